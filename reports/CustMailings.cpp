// reports/CustMailings.cpp -- labels, postcards, listing and export of the customer list.
#include "reports/CustMailings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/Quoting.h"
#include "common/SystemRecords.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "platform/print/ReportLayout.h"

namespace reports {

namespace {

std::string Text(data::Recordset& rs, const char* field) { return rs[field].Text(); }

print::Printer& P() { return print::CurrentPrinter(); }
void Line(const std::string& text) { P().Print(text); }
void EmptyLines(int n) {
    for (int i = 0; i < n; ++i) P().Print("");
}
std::string Blanks(size_t n) { return std::string(n, ' '); }
// A four-up field: trimmed, cut to the width and filled with blanks to it.
std::string CardField(const std::string& text, size_t width) {
    std::string s = basic::Left(basic::Trim(text), static_cast<long>(width));
    s.resize(width, ' ');
    return s;
}

// "first last", or the last name alone without a first one.
std::string Joined(const std::string& first, const std::string& last, const char* between = " ") {
    // Only the first name is tested: "ANNA" with an empty last name keeps the blank after it,
    // while two empty names give an empty text, as for a customer without a spouse.
    return first.empty() ? last : first + between + last;
}

// The second text of each box names a column of NewListingTable, so a column renamed there must be
// renamed here and in AddListingRow as well.
std::unique_ptr<print::ReportLayout> MakeCustList() {
    using print::MakeLabel;
    using print::MakeTextBox;
    auto rpt = NewListingLayout("Customer Listing");
    const print::Font bold{.Name = "Arial", .Size = 9.75, .Bold = true};

    print::Section& d = rpt->Detail;
    // The lowest caption starts at 1296 and is 300 high, which ends exactly at 1596; a further row
    // of boxes needs a taller section.
    d.Height = 1596;
    AddListingBoxes(d, {
        {"Text1", "FullName", 0, 144, 5760},       {"Text3", "SpouseFullName", 0, 432, 5760},
        {"Text5", "Address", 0, 720, 5760},        {"Text6", "City", 0, 1008, 2880},
        {"Text7", "State", 2880, 1008, 435},       {"Text8", "Zip", 3312, 1008, 2445},
        {"Text14", "Comment", 0, 1296, 5760},      {"Text9", "HomePhone", 7200, 144, 2880},
        {"Text10", "WorkPhoneFull", 7200, 432, 2880}, {"Text12", "OtherPhone", 7200, 720, 2880},
        {"Text13", "Date", 7200, 1008, 2880},      {"Text15", "tax_id_number", 7200, 1296, 2880}
    });
    // Has to follow AddListingBoxes, which creates Text1 and gives it the plain font replaced
    // here.
    d.Control("Text1").Font = bold;
    struct Caption {
        const char* name;
        const char* text;
        double top, height;
    };
    static const Caption captions[] = {{"Label2", "Home:", 144, 285}, {"Label5", "Work:", 432, 300},
                                       {"Label6", "Other:", 720, 300}, {"Label7", "Veh. Date:", 1008, 300},
                                       {"Label8", "Tax ID:", 1296, 300}};
    // The captions end at 6336 + 858 = 7194, just short of the phone and date boxes at 7200.
    for (const Caption& c : captions) d.Add(MakeLabel(c.name, 6336, c.top, 858, c.height, c.text));
    return rpt;
}

} // namespace

void AddListingBoxes(print::Section& detail, std::initializer_list<ListingBox> boxes) {
    const print::Font font{.Name = "Arial", .Size = 9.75};
    // Add hands back the control it has just taken in, so the font is set on the section's own
    // box.
    for (const ListingBox& b : boxes)
        detail.Add(print::MakeTextBox(b.Name, b.Left, b.Top, b.Width, 285, b.Field)).Font = font;
}

std::unique_ptr<print::ReportLayout> NewListingLayout(const std::string& title) {
    using print::MakeLabel;
    auto rpt = std::make_unique<print::ReportLayout>();
    rpt->Caption = title;
    rpt->ReportWidth = 10800;
    rpt->BaseFont = print::Font{.Name = "Arial", .Size = 8.25};
    // 10800 twips of sections on the 12240 of a letter sheet: 720 a side.
    rpt->MarginsFromSheetEdge = true;
    rpt->LeftMargin = rpt->RightMargin = rpt->TopMargin = rpt->BottomMargin = 720;
    const print::Font big{.Name = "Arial", .Size = 9.75};
    rpt->PageHeader.Name = "PageHeader";
    rpt->PageHeader.Height = 720;
    rpt->PageHeader.Add(MakeLabel("lblCompany", 1008, 0, 5760, 285, "Company Name")).Font = big;
    rpt->PageHeader.Add(MakeLabel("Label1", 8352, 0, 2445, 285, title, print::rptJustifyRight)).Font = big;
    rpt->PageHeader.Add(MakeLabel("Label3", 1008, 288, 1440, 240, "%d"));
    rpt->PageHeader.Add(MakeLabel("Label4", 9360, 288, 1440, 240, "Page %p", print::rptJustifyRight));
    // The name is read when the layout initializes, not when it is built, so SysRec must be filled
    // before the first use. The callback captures nothing and works on the layout it is given, so
    // it does not depend on this function's locals.
    rpt->DataReport_Initialize = [](print::ReportLayout& r) {
        r.Sections("PageHeader").Control("lblCompany").Caption = common::TrimNull(common::SysRec.company_name);
    };
    rpt->Detail.Name = "Section1";
    // The rule lies at the very top of the section, so it is drawn above each row; boxes added by
    // callers belong below it (the customer listing starts at 144).
    rpt->Detail.Add(print::MakeLine("Line1", 0, 0, 10800, 0));
    return rpt;
}

void VisitOutputRows(data::Recordset& rs, bool selectedOnly, const std::vector<data::Bookmark>& selected,
                     const std::function<void(data::Recordset&)>& visit) {
    if (!rs.IsOpen()) return;
    if (!selectedOnly) {
        // An empty list stands at both ends at once and is left here, before MoveFirst. In the
        // loop below MoveNext starts from wherever `visit` leaves the list, so `visit` must not
        // move the current row.
        if (rs.IsBOF() && rs.IsEOF()) return;
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) visit(rs);
        return;
    }
    // Taken as a copy, since the next line clears the list's own. It is declared before `putBack`,
    // which refers to it, and so is still there when the destructor runs.
    const std::string filter = rs.Filter();
    rs.SetFilter("");
    // The filter comes back even when a row's output fails part-way.
    struct PutBack {
        data::Recordset& rs;
        const std::string& filter;
        ~PutBack() {
            // An empty filter and "0" both count as no filter, and the list then stays cleared.
            // Only the filter is restored; the current row is not put back.
            if (!filter.empty() && filter != "0") rs.SetFilter(filter);
        }
    } putBack{rs, filter};
    // Bookmarks are taken as they come, without sorting or removing repeats: a row chosen twice is
    // visited twice.
    for (data::Bookmark b : selected) {
        rs.SetBookmark(b);
        visit(rs);
    }
}

namespace {
// A field's text as Text() gives it, without a copy of its own where the field holds a
// text: a shop's labels are many.
class FieldText {
public:
    FieldText(data::Recordset& rs, int field) : FieldText(rs[field].GetValue()) {}
    // For a text, `text_` points into the value passed in, so the view holds only while that value
    // exists unchanged. Other values are turned into text in `own_`, and the view points there.
    explicit FieldText(const data::Value& v) {
        if (const std::string* text = v.TextIf()) {
            text_ = *text;
        } else {
            own_ = v.Text();
            text_ = own_;
        }
    }
    // A copy's `text_` would still point at the first object's `own_` or value, hence no copying.
    FieldText(const FieldText&) = delete;
    FieldText& operator=(const FieldText&) = delete;
    std::string_view View() const { return text_; }

private:
    std::string own_;
    std::string_view text_;
};

// `line` made of the parts.
void SetLine(std::string& line, std::initializer_list<std::string_view> parts) {
    // Put together where it costs nothing first, then written once.
    char formed[128];
    // `length` is the number of bytes formed so far: "JOHN", " " and "SMITH" make 4 + 1 + 5 = 10.
    // The test before each copy keeps the total within 128, and exactly 128 still fits because no
    // terminator is stored.
    size_t length = 0;
    for (std::string_view p : parts) {
        if (length + p.size() > sizeof formed) {
            // Too long for the buffer: start again from the first part, directly in `line`. The
            // parts must therefore not be views into `line` itself, as clearing it would spoil
            // them.
            line.clear();
            for (std::string_view q : parts) line += q;
            return;
        }
        std::memcpy(formed + length, p.data(), p.size());
        length += p.size();
    }
    line.assign(formed, length);
}

// The texts a label is made of, in CustLabelFields' order.
using LabelTexts = std::array<std::string_view, 8>;

// Separators are written whatever the parts hold, so an empty city, state and zip still give a
// last line of a comma and two blanks. The recorded labels of the test include such rows.
void FormLabelLines(const LabelTexts& t, LabelLines& label) {
    SetLine(label[0], {t[0], " ", t[1]});
    SetLine(label[1], {t[2], " ", t[3]});
    SetLine(label[2], {t[4]});
    SetLine(label[3], {t[5], ", ", t[6], " ", t[7]});
}

// A customer's label lines written over `label`, as CustLabelLines gives them.
void WriteLabelLines(data::Recordset& rs, const CustLabelFields& f, LabelLines& label) {
    // The fields were found in this list (CustLabelFields), so the row's values are read
    // in place, the row checked once; a shop's list holds texts, read without a copy.
    const data::Value* row = rs.CurrentRowValues();
    // This order must stay that of LabelTexts, since FormLabelLines picks the parts by position
    // alone.
    const int fields[8] = {f.First, f.Last, f.Spouse, f.SpouseLast, f.Address, f.City, f.State, f.Zip};
    LabelTexts texts;
    for (size_t k = 0; k < texts.size(); ++k) {
        const std::string* text = row[fields[k]].TextIf();
        if (!text) {
            // A Null or a number among them: each field's Text().
            std::array<std::string, 8> own;
            // Starts over from the first field, replacing the views already taken. The views now
            // point into `own`, so the lines have to be formed inside this block, before `own`
            // goes.
            for (size_t j = 0; j < texts.size(); ++j) texts[j] = own[j] = row[fields[j]].Text();
            return FormLabelLines(texts, label);
        }
        texts[k] = *text;
    }
    FormLabelLines(texts, label);
}

int FieldOf(data::Recordset& rs, const char* name) { return rs[name].Index(); }

// Each row of a list stands on its own in memory, and so does a long text: a walk through
// the list asks for a row's fields some rows ahead and for their texts half as far, or each
// label waits on memory.
constexpr long FieldsAhead = 16, TextsAhead = 8;

void FetchAhead(data::Recordset& rs, long rows, const CustLabelFields& f) {
    // AbsolutePosition counts from 1, RowValues from 0. On the first row of a 10-row list `at` is
    // 0: the texts of row 8 are asked for, but row 16 does not exist and its pointer stays null.
    const long at = rs.AbsolutePosition() - 1;
    const data::Value* fieldsRow = at + FieldsAhead < rows ? rs.RowValues(at + FieldsAhead) : nullptr;
    const data::Value* textsRow = at + TextsAhead < rows ? rs.RowValues(at + TextsAhead) : nullptr;
    for (int field : {f.First, f.Last, f.Spouse, f.SpouseLast, f.Address, f.City, f.State, f.Zip}) {
        // A prefetch is only a hint and changes no label. The text line below does read the values
        // of its row, which were themselves asked for 8 rows earlier.
        if (fieldsRow) __builtin_prefetch(fieldsRow + field);
        if (textsRow)
            if (const std::string* text = textsRow[field].TextIf()) __builtin_prefetch(text->data());
    }
}
} // namespace

// Holds positions, not values: one object serves all rows of this list, but not a list whose
// fields stand in another order.
CustLabelFields::CustLabelFields(data::Recordset& rs)
    : First(FieldOf(rs, "Firstname")), Last(FieldOf(rs, "Lastname")), Spouse(FieldOf(rs, "Spouse")),
      SpouseLast(FieldOf(rs, "SpouseLast")), Address(FieldOf(rs, "Address")), City(FieldOf(rs, "City")),
      State(FieldOf(rs, "State")), Zip(FieldOf(rs, "Zip")) {}

// Looks up all eight names on each call; a loop over many rows should keep one CustLabelFields and
// use the other overload.
LabelLines CustLabelLines(data::Recordset& rs) { return CustLabelLines(rs, CustLabelFields(rs)); }

LabelLines CustLabelLines(data::Recordset& rs, const CustLabelFields& f) {
    LabelLines label;
    WriteLabelLines(rs, f, label);
    return label;
}

// Keeps a reference to the list, which must outlive the source. With chosen rows the list stays
// unfiltered until the destructor runs, for other users of it too.
CustLabelSource::CustLabelSource(data::Recordset& rs, bool selectedOnly, std::vector<data::Bookmark> selected)
    : rs_(rs), selectedOnly_(selectedOnly), selected_(std::move(selected)) {
    if (!rs_.IsOpen()) {
        done_ = true;
        return;
    }
    if (selectedOnly_) {
        filter_ = rs_.Filter();
        rs_.SetFilter("");
        filterCleared_ = true;
    } else if (rs_.IsBOF() && rs_.IsEOF()) {
        done_ = true;
    } else {
        // Counted once, before the walk; both Count() and the bound in FetchAhead rest on it.
        // MoveFirst then leaves the list on the row that the first Next() takes without moving.
        rows_ = rs_.RecordCount();
        rs_.MoveFirst();
    }
}

CustLabelSource::~CustLabelSource() {
    if (filterCleared_ && !filter_.empty() && filter_ != "0") rs_.SetFilter(filter_);
}

// In list order the caller must leave the current row alone between calls, because each call steps
// on from it. Reaching the end sets `done_`, after which Count() gives 0, so the count has to be
// asked for before the walk.
bool CustLabelSource::Next(LabelLines& label) {
    if (done_) return false;
    if (selectedOnly_) {
        // `given_` is both the number of labels given and the index of the next bookmark.
        if (given_ == selected_.size()) return false;
        rs_.SetBookmark(selected_[given_]);
    } else {
        if (given_ > 0) rs_.MoveNext();
        if (rs_.IsEOF()) {
            done_ = true;
            return false;
        }
    }
    ++given_;
    // Looked up only once there is a row, so an empty list or selection needs no fields at all.
    if (!fields_) fields_.emplace(rs_);
    // Reading ahead pays only in list order; the next chosen row may be anywhere.
    if (!selectedOnly_) FetchAhead(rs_, rows_, *fields_);
    WriteLabelLines(rs_, *fields_, label);
    return true;
}

// ---- Postcards ------------------------------------------------------------------------------

CardLines ReturnAddress() {
    const common::SysRecord& s = common::SysRec;
    return {common::TrimNull(s.company_name), common::TrimNull(s.company_address),
            common::TrimNull(s.company_city) + ", " + common::TrimNull(s.company_state) + " " +
                common::TrimNull(s.company_zip)};
}

// `incomplete` is only ever set to true, so one flag can gather the result over many cards; the
// caller clears it first.
CardLines CardAddress(data::Recordset& rs, bool& incomplete) {
    const std::string first = Text(rs, "Firstname"), last = Text(rs, "Lastname");
    const std::string address = Text(rs, "Address"), city = Text(rs, "City");
    const std::string state = Text(rs, "State"), zip = Text(rs, "Zip");
    const std::string name = first + " " + last;
    // One of the two names is enough: an empty first name gives " SMITH", which passes, while two
    // empty names leave a single blank that trims to nothing.
    if (basic::Trim(name).empty() || address.empty() || city.empty() || state.empty() || zip.empty())
        incomplete = true;
    return {name, address, city + ", " + state + " " + zip};
}

void PrintCardsTwoUp(const CardLines& from, const std::vector<CardLines>& cards) {
    for (size_t k = 0; k < cards.size(); ++k) {
        EmptyLines(9);
        for (const std::string& l : from) Line(Blanks(12) + l);
        EmptyLines(4);
        for (const std::string& l : cards[k]) Line(Blanks(32) + l);
        if (k % 2 == 0) EmptyLines(3);   // the upper card of a sheet
        else P().NewPage();
    }
}

namespace {

// The blanks before a right-hand card's lines: `wanted`, or fewer where its longest line
// (of `width` at most) would run past the printable width after `before` characters (a
// Letter sheet turned on a printer that cannot mark its edges), so that the card's lines move
// left together rather than lose their last characters.
size_t RightCardGap(size_t wanted, size_t before, const CardLines& lines, size_t width) {
    // Measured as printed, cut to `width`, but without the trailing blanks, which may run past the
    // edge unharmed.
    size_t longest = 0;
    for (const std::string& l : lines) longest = std::max(longest, basic::RTrim(CardField(l, width)).size());
    print::Printer& p = print::CurrentPrinter();
    const double perChar = p.TextWidth("0");
    // The small addition keeps a quotient that should be 106 but comes out a hair below from being
    // floored to 105. A character width of 0 gives no room and so the smallest gap.
    const double fits = perChar > 0 ? std::floor(p.ScaleWidth() / perChar + 1e-9) : 0;
    // Worked in doubles because the room can be negative. With `wanted` 4, `before` 54 and a
    // longest line of 50, a page of 106 characters leaves a gap of 2, one of 132 the full 4, and
    // one of 100 the minimum of 1.
    const double room = fits - static_cast<double>(before + longest);
    return static_cast<size_t>(std::clamp(room, 1.0, static_cast<double>(wanted)));
}

} // namespace

void PrintCardsFourUp(const CardLines& from, const std::vector<CardLines>& cards) {
    int row = 0;
    // The return address is the same on every card, so its gap is found once; `before` is the left
    // margin of 4 plus the left field of 50. The gap of the customers' addresses is found anew for
    // each pair.
    const size_t fromGap = RightCardGap(4, 4 + 50, from, 50);
    for (size_t k = 0; k < cards.size(); k += 2) {
        // With an odd number of cards the last one stands alone on the left, and its right-hand
        // fields, return address included, are printed as blanks.
        const bool right = k + 1 < cards.size();
        const size_t toGap = right ? RightCardGap(16, 16 + 38, cards[k + 1], 38) : 16;
        EmptyLines(4);
        for (const std::string& l : from)
            Line(Blanks(4) + CardField(l, 50) + Blanks(fromGap) + CardField(right ? l : "", 50));
        EmptyLines(4);
        for (size_t i = 0; i < 3; ++i)
            Line(Blanks(16) + CardField(cards[k][i], 38) + Blanks(toGap) + CardField(right ? cards[k + 1][i] : "", 38));
        // Two rows fill a sheet: five cards make rows one and two on the first sheet and row three
        // on a second, which is left open. A row is 14 lines, and 8 more lead to the lower one.
        if (++row % 2 == 1) EmptyLines(8);
        else P().NewPage();
    }
}

// ---- Listing --------------------------------------------------------------------------------

data::Recordset NewListingTable() {
    // These names are shared with AddListingRow, which fills them, and with the boxes of
    // MakeCustList, which show them.
    data::Recordset table;
    for (const char* f : {"FullName", "SpouseFullName", "Address", "City", "State", "Zip", "HomePhone",
                          "WorkPhoneFull", "OtherPhone"})
        table.AppendField(f, data::FieldType::Text, 100);
    table.AppendField("Date", data::FieldType::Date);
    table.AppendField("Comment", data::FieldType::Text, 100);
    table.AppendField("tax_id_number", data::FieldType::Text, 100);
    table.Open();
    return table;
}

void AddListingRow(data::Recordset& table, data::Recordset& rs) {
    table.AddNew();
    table["FullName"] = Joined(Text(rs, "Firstname"), Text(rs, "Lastname"));
    table["SpouseFullName"] = Joined(Text(rs, "Spouse"), Text(rs, "SpouseLast"));
    for (const char* f : {"Address", "City", "State", "Zip", "HomePhone", "OtherPhone", "Comment", "tax_id_number"})
        table[f] = Text(rs, f);
    const std::string ext = Text(rs, "WorkExt");
    // "555-0100" with extension "12" becomes "555-0100 x12"; the export writes the same pair
    // without the blank.
    table["WorkPhoneFull"] = ext.empty() ? Text(rs, "WorkPhone") : Text(rs, "WorkPhone") + " x" + ext;
    // Handed over as a value, not through Text() like the others, since this column is of type
    // Date.
    table["Date"] = rs["VehicleDate"].GetValue();
    table.Update();
}

print::ReportLayout& rptCustList() {
    // One layout for the whole program: a data source or margin set on it stays until changed, so
    // a caller must take its table off again before the table goes.
    static std::unique_ptr<print::ReportLayout> rpt = MakeCustList();
    return *rpt;
}

// ---- Export ---------------------------------------------------------------------------------

namespace {
// The order must match the first twelve names in CsvColumns, or the headings stand over the wrong
// columns. WorkExt has no heading because it is written into the WorkPhone column.
const char* const CsvHeaders[12] = {"Firstname", "Lastname", "Spouse",    "SpouseLast", "Address",    "City",
                                    "State",     "Zip",      "HomePhone", "WorkPhone",  "OtherPhone", "Email"};
}

std::string CsvHeader() {
    std::string line;
    // CsvField returns at least its two quotes, so the line is empty only before the first
    // heading.
    for (const char* h : CsvHeaders) line += (line.empty() ? "" : ",") + CsvField(h);
    return line + "\r\n";
}

std::string CsvLine(data::Recordset& rs) {
    std::string line;
    // Finds all thirteen fields anew for a single line; for many rows keep one CsvColumns and call
    // AppendLine.
    CsvColumns(rs).AppendLine(line, rs);
    return line;
}

namespace {
// Positions in the `names` list of the constructor below; they move if a column is put in before
// them.
constexpr int CsvWorkPhone = 9, CsvWorkExt = 12;

} // namespace

CsvColumns::CsvColumns(data::Recordset& rs) {
    static const char* const names[13] = {"Firstname", "Lastname",  "Spouse",    "SpouseLast", "Address",
                                          "City",      "State",     "Zip",       "HomePhone",  "WorkPhone",
                                          "OtherPhone", "email",    "WorkExt"};
    for (int i = 0; i < 13; ++i) fields_[i] = rs[names[i]].Index();
}

void CsvColumns::AppendLine(std::string& text, data::Recordset& rs) const {
    const FieldText ext(rs, fields_[CsvWorkExt]);
    // Stops at 12, leaving out the work extension, which has no column of its own.
    for (int i = 0; i < 12; ++i) {
        if (i > 0) text += ',';
        text += '"';
        common::AppendCsvText(text, FieldText(rs, fields_[i]).View());
        // The extension goes in before the closing quote, so the two stay one field:
        // "555-0100x12".
        if (i == CsvWorkPhone && !ext.View().empty()) {
            text += 'x';
            common::AppendCsvText(text, ext.View());
        }
        text += '"';
    }
    text += "\r\n";
}

void WriteExportFile(const std::string& text) {
    // The file's previous content is ignored and replaced. The path is a plain joining of the two
    // texts, so DataDir has to end in its own separator.
    files::UpdateWhole(common::DataDir + ExportFileName, [&](std::string& file) { file = text; });
}

} // namespace reports
