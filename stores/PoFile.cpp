// stores/PoFile.cpp -- writer and readers of the purchase-order work file.
#include "stores/PoFile.h"
#include "stores/PoPosting.h"

#include <array>

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/Splitting.h"
#include "stores/Inventory.h"
#include "stores/PoArchive.h"
#include "stores/WorkFileText.h"

namespace PurchaseOrders {

using common::TrimNull;
using WorkFileText::LeftCol;
using WorkFileText::ReadDate;   // a value that is no date raises: the line is passed over
using WorkFileText::ReadNumber;   // a figure too large raises: the order is refused
using WorkFileText::RightCol;

// Turns the current purchase order, CurrPo, into the sectioned text of its work file and reads
// such text back. Saving builds the whole text in memory, closes it with a NUL line and rewrites
// the file under a lock. Opening first finishes interrupted rewrites, postings and archivings,
// then loads the file whole, checks it for damage and hands each section to its reader. The
// section readers share one `line`: what a reader leaves there tells ReadPoSections whether the
// next header is already in hand. Column widths and key names are fixed on both sides, so writer
// and reader must change together.
PoFileReadingWay PoFileReading;

// Once the end is met, further calls return an empty line without touching the input. In archived
// text a line starting with NUL ends the order, and so does "[PO]", taken as the start of the next
// order; the order's own "[PO]" must therefore be consumed before its lines are read through here.
std::string PoLines::ReadLine() {
    if (ended_) return {};
    std::string line = in_.ReadLine();
    if (archived_ && ((!line.empty() && line[0] == '\0') || line == "[PO]")) {
        ended_ = true;
        return {};
    }
    return line;
}

// ---- Values -----------------------------------------------------------------------------

namespace {

// The index is the stored payment code and the word is what goes into the file, so reordering or
// rewording entries changes the meaning of existing files. The leading blank in " None" is written
// as it stands.
const char* const PayMethodWords[] = {" None",    "Visa/MC", "Cash",    "Check",  "Amer Ex",
                                      "Discover", "Other",   "NSF",     "Split",  "Other 1",
                                      "Other 2",  "Other 3", "Other 4"};

std::string Whole(int32_t n) { return std::to_string(n); }
std::string WholeOrBlank(int32_t n) { return n == 0 ? std::string() : std::to_string(n); }

// Counterpart of ReadPoDate: a stored day number is DayNumberBase above the date serial, so the
// base comes off here and goes back on there. TodayForOddDates picks the conversion in both
// directions, so it affects written text as well as reading.
std::string DateText(int32_t dayNumber) {
    const int32_t serial = PoFileReading.TodayForOddDates ? common::DateFromFile(dayNumber)
                                                          : dayNumber - common::DayNumberBase;
    return basic::Format(static_cast<double>(serial), "mm/dd/yyyy");
}

// The cast drops any time of day, leaving a whole day number. Text that is no date raises in
// CDate, which ReadUntilHeader catches, so the date field keeps its earlier value.
int32_t ReadPoDate(std::string_view value) {
    if (PoFileReading.TodayForOddDates) return ReadDate(value);
    return static_cast<int32_t>(basic::CDate(value)) + common::DayNumberBase;
}

// Refuses the order when bad lines are not to be passed over.
void BadLine(const std::string& reason) {
    // With PassOverBadLines set this returns normally, so a caller must be ready to carry on after
    // it, by skipping the line or keeping what was read so far.
    if (!PoFileReading.PassOverBadLines) WorkFileText::RaiseDamaged(reason);
}

std::string Cut(const std::string& s, size_t width) { return s.substr(0, width); }

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Shared by the header test, the glued-line checks and the damage check. A new section has to be
// added here as well as in BuildSections and ReadSection; a section missing here makes the reader
// refuse the order.
constexpr std::string_view SectionHeaders[] = {"[PO]",      "[Totals]",  "[Vendor]", "[Parts]",
                                              "[Sublets]", "[Credits]", "[Fuel]",   "[Notes]"};

bool IsKnownHeader(std::string_view line) { return WorkFileText::IsOneOf(line, SectionHeaders); }

// ---- Writer -----------------------------------------------------------------------------

struct Section {
    const char* header;
    std::string text;   // header line, lines, empty line
};

// Collects lines ended with CR LF. Key writes its line even for an empty value, while KeyIf and
// FigureIf leave out empty text and zeros, which the reader then takes as "field not mentioned".
struct TextOut {
    std::string text;
    void Line(std::string_view s) {
        text += WorkFileText::OneLine(s);
        text += "\r\n";
    }
    void Key(std::string_view key, std::string_view value) {
        text += key;
        text += WorkFileText::OneLine(value);
        text += "\r\n";
    }
    void KeyIf(std::string_view key, const std::string& value) {
        // Trimmed after OneLine, so a value that has nothing left once flattened is left out too.
        const std::string text = TrimNull(WorkFileText::OneLine(value));
        if (!text.empty()) Key(key, text);
    }
    void FigureIf(std::string_view key, int32_t n) {
        if (n != 0) Key(key, Whole(n));
    }
};

// All seven keys are written even when empty or zero. The closing empty line is essential:
// ReadPOSection stops at it, not at the next header.
std::string PoSectionText(const PurchaseOrderRec& po) {
    TextOut o;
    o.Line("[PO]");
    o.Key("PONumber=", common::SixDigits(po.PONumber));
    o.Key("Employee=", TrimNull(po.Employee));
    o.Key("VendorInvoiceNumber=", TrimNull(po.VendorInvoiceNumber));
    o.Key("Status=", TrimNull(po.Status));
    o.Key("POShipping=", Whole(po.Totals.POShipping));
    o.Key("POInputTax=", Whole(po.Totals.POInputTax));
    o.Key("POInputTotal=", Whole(po.Totals.POInputTotal));
    o.Line("");
    return o.text;
}

// Zero figures and dates are omitted, and the reader leaves a field alone when its key is absent,
// so a zero survives a save and reload because ReadPOFile clears CurrPo first. Of the tax rates
// and discounts, entries 0 (parts) and 2 (sublet) go to the file.
std::string TotalsSectionText(const PurchaseOrderRec& po) {
    const PoTotalsRec& t = po.Totals;
    TextOut o;
    o.Line("[Totals]");
    static const char* const dateKeys[] = {"DateOpen=", "DateClosed=", "DatePaid="};
    for (int i = 0; i < 3; ++i)
        if (t.Date[i] != 0) o.Key(dateKeys[i], DateText(t.Date[i]));
    o.FigureIf("PartsTaxRate=", t.TaxRate[0]);
    o.FigureIf("SubletTaxRate=", t.TaxRate[2]);
    o.FigureIf("PartsCost=", t.Cost[PoParts]);
    o.FigureIf("SubletCost=", t.Cost[PoSublet]);
    o.FigureIf("FuelCost=", t.Cost[PoFuel]);
    o.FigureIf("PartsSubtotal=", t.Subtotal[PoParts]);
    o.FigureIf("SubletSubtotal=", t.Subtotal[PoSublet]);
    o.FigureIf("CreditSubtotal=", t.Subtotal[PoCredit]);
    o.FigureIf("FuelSubtotal=", t.Subtotal[PoFuel]);
    o.FigureIf("PartsDiscount=", t.Discount[0]);
    o.FigureIf("SubletDiscount=", t.Discount[2]);
    o.FigureIf("POTax=", t.POTax);
    o.FigureIf("POTotal=", t.POTotal);
    o.Key("PaymentMethod=", PoPayMethodWord(t.PaymentMethod));
    o.KeyIf("POPaymentComment=", po.POPaymentComment);
    o.Line("");
    return o.text;
}

std::string VendorSectionText(const PurchaseOrderRec& po) {
    const Vendors::VendorRec& v = po.Vendor;
    TextOut o;
    o.Line("[Vendor]");
    o.KeyIf("Vendor=", v.VendorName);
    o.KeyIf("Address=", v.Address);
    o.KeyIf("City=", v.City);
    o.KeyIf("State=", v.State);
    o.KeyIf("Zip=", v.Zip);
    o.KeyIf("phone1=", v.Phone1);
    o.KeyIf("Extension=", v.Phone1Ext);
    o.KeyIf("Phone2=", v.Phone2);
    o.KeyIf("TaxIDNumber=", v.TaxIdNumber);
    o.Line("");
    return o.text;
}

// Writes the entries before the end marker that `keep` accepts, one line each.
template <class Line, class Keep, class Format>
std::string ItemSectionText(const char* header, const std::vector<Line>& list, Keep keep,
                            Format format) {
    TextOut o;
    o.Line(header);
    // ListEnd stops before the "done" marker that ReadItems appends, so neither the marker nor the
    // spare entry behind it reaches the file.
    for (size_t i = 0, end = WorkOrders::ListEnd(list); i < end; ++i)
        if (keep(list[i])) o.Line(format(list[i]));
    o.Line("");
    return o.text;
}

// A line with a blank key or a key marked free is an unused slot and is not saved.
bool HasKey(const std::string& key) {
    return !TrimNull(key).empty() && !WorkOrders::IsFreeKey(key);
}

std::string PartsSectionText(const PurchaseOrderRec& po) {
    return ItemSectionText(
        "[Parts]", po.Parts,
        [](const PoPartLine& p) {
            // Lines in state "D" or "X" are left out, so they are gone after the next reload; the
            // state itself is not stored, and ParsePart gives each part read back the state "O".
            const std::string state = TrimNull(p.State);
            return HasKey(p.PartNumber) && state != "D" && state != "X";
        },
        [](const PoPartLine& p) {
            // The widths add up to 20 + 38 + 5 + 5 + 12 = 80, so the figures start at columns 59,
            // 64 and 69, where ParsePart looks for them. GluedPart refuses anything longer than
            // 80.
            return LeftCol(TrimNull(p.PartNumber), 20) + LeftCol(TrimNull(p.Description), 38) +
                   RightCol(WholeOrBlank(p.QuantityOrdered), 5) +
                   RightCol(WholeOrBlank(p.QuantityReceived), 5) +
                   RightCol(WholeOrBlank(p.Cost), 12);
        });
}

std::string SubletsSectionText(const PurchaseOrderRec& po) {
    return ItemSectionText(
        "[Sublets]", po.Sublets, [](const PoSubletLine& s) { return HasKey(s.Vendor); },
        [](const PoSubletLine& s) {
            // Fixed columns of 31 + 10 + 12 + 12 = 65 characters come first, and the description
            // runs free from column 66. It has to stay last, since nothing marks its end but the
            // line end.
            return LeftCol(TrimNull(s.Vendor), 31) + LeftCol(TrimNull(s.VendorInvoice), 10) +
                   RightCol(Whole(s.Cost), 12) + RightCol(Whole(s.Price), 12) +
                   TrimNull(s.Description);
        });
}

std::string CreditsSectionText(const PurchaseOrderRec& po) {
    return ItemSectionText(
        "[Credits]", po.Credits, [](const PoCreditLine&) { return true; },
        [](const PoCreditLine& c) { return LeftCol(Whole(c.Amount), 12) + c.Description; });
}

std::string FuelSectionText(const PurchaseOrderRec& po) {
    return ItemSectionText(
        "[Fuel]", po.Fuel, [](const PoFuelLine& f) { return !TrimNull(f.Text).empty(); },
        [](const PoFuelLine& f) {
            // Three figures of 12 columns fill columns 1 to 36; the text follows from column 37
            // with no width limit.
            return RightCol(Whole(f.Figure1), 12) + RightCol(Whole(f.Figure2), 12) +
                   RightCol(Whole(f.Figure3), 12) + f.Text;
        });
}

std::string NotesSectionText(const PurchaseOrderRec& po) {
    TextOut o;
    o.Line("[Notes]");
    std::array<std::string, PoNoteCount> texts;
    // Index of the last note with text, or -1 when all are blank. Trailing blank notes are
    // dropped, but blank ones in between keep their TAB so that later notes stay in place: notes 0
    // and 2 filled with A and C give "A", TAB, TAB, "C".
    int last = -1;
    for (int i = 0; i < PoNoteCount; ++i)
        if (!(texts[i] = TrimNull(WorkFileText::OneField(po.Notes[i]))).empty()) last = i;
    if (last >= 0) {
        std::string line;
        for (int i = 0; i <= last; ++i) {
            if (i > 0) line += '\t';
            line += texts[i];
        }
        // A line that reads as a header would end the order's notes, or the archived order:
        // one blank before it, which the reader trims.
        if (IsKnownHeader(line)) line.insert(0, " ");
        o.Line(line);
    }
    o.Line("");
    return o.text;
}

// Sections appear in the file in this order. [Totals] and [Vendor] must be followed by another
// section, because ReadUntilHeader ends at a header line. The end mark is built with an explicit
// length of 1, since a plain "\0" literal would give an empty string; after the empty line of
// [Notes] the text ends in CR LF, NUL, CR LF, the ending ReadPOFile checks for.
std::vector<Section> BuildSections(const PurchaseOrderRec& po) {
    return {{"[PO]", PoSectionText(po)},           {"[Totals]", TotalsSectionText(po)},
            {"[Vendor]", VendorSectionText(po)},   {"[Parts]", PartsSectionText(po)},
            {"[Sublets]", SubletsSectionText(po)}, {"[Credits]", CreditsSectionText(po)},
            {"[Fuel]", FuelSectionText(po)},       {"[Notes]", NotesSectionText(po)},
            {"the end mark", std::string(1, '\0') + "\r\n"}};
}

} // namespace

// Codes outside 1 to 12 come out as " None", so an unknown code such as 13 is read back as 0.
std::string PoPayMethodWord(int16_t code) {
    if (code >= 1 && code <= 12) return PayMethodWords[code];
    return PayMethodWords[0];
}

// Compares the trimmed word exactly, case included. Entry 0 is not searched: "None" and words not
// in the table both fall through to 0.
int16_t PoPayMethodCode(const std::string& word) {
    const std::string w = basic::Trim(word);
    for (int16_t i = 1; i <= 12; ++i)
        if (w == PayMethodWords[i]) return i;
    return 0;
}

bool IsPoSectionHeaderLine(std::string_view line) { return IsKnownHeader(line); }

std::string BuildPoText() {
    std::string text;
    for (const Section& s : BuildSections(CurrPo)) text += s.text;
    return text;
}

void WritePOFile() {
    const std::string name = TrimNull(CurrPoTag.FileName);
    std::string text;
    // The text is complete before the file is opened, so an error while building it leaves the
    // file on disk untouched.
    for (const Section& s : BuildSections(CurrPo)) text += s.text;
    int fn = files::NoFile;
    try {
        files::Open(common::DataDir + name, files::Mode::Binary, files::Access::ReadWrite,
                    files::Lock::ReadWrite, fn);
        // Either the old or the new text is whole on disk at every moment.
        files::RewriteWhole(files::FileOf(fn), text);
        // A posting marker is older than this text: gone before another station may read it.
        PostingSaved();
    } catch (const basic::RuntimeError& e) {
        // The caller must know that this save did not happen.
        common::CloseFile(fn);
        // The message is put together and logged before raising again under the same error number,
        // so a caller that tests the number still sees the original cause.
        const std::string what = "could not write " + name + ": " + e.Description();
        common::WriteLog("WritePOFile: " + what, common::LogFileNum);
        basic::Raise(e.Number(), what);
    }
    common::CloseFile(fn);
}

// ---- Key and value sections -------------------------------------------------------------

namespace {


// The keys each key and value section's writer writes, and the values a lost line end grew
// (see WorkFileText::HoldsGluedKey).
bool IsPoKey(std::string_view key) {
    // Must list the same names that PoSectionText writes, without the "=", because RefuseIfGlued
    // uses them to spot a second key swallowed by a value.
    static constexpr std::string_view keys[] = {"PONumber", "Employee",   "VendorInvoiceNumber", "Status",
                                                "POShipping", "POInputTax", "POInputTotal"};
    return WorkFileText::IsOneOf(key, keys);
}

bool IsPoTotalsKey(std::string_view key) {
    static constexpr std::string_view keys[] = {
        "DateOpen",       "DateClosed",     "DatePaid",     "PartsTaxRate",  "SubletTaxRate",
        "PartsCost",      "SubletCost",     "FuelCost",     "PartsSubtotal", "SubletSubtotal",
        "CreditSubtotal", "FuelSubtotal",   "PartsDiscount", "SubletDiscount", "POTax",
        "POTotal",        "PaymentMethod",  "POPaymentComment"};
    return WorkFileText::IsOneOf(key, keys);
}

bool IsVendorKey(std::string_view key) {
    static constexpr std::string_view keys[] = {"Vendor", "Address", "City",   "State",      "Zip",
                                                "phone1", "Extension", "Phone2", "TaxIDNumber"};
    return WorkFileText::IsOneOf(key, keys);
}

const std::vector<std::string_view>& KnownHeaders() {
    static const std::vector<std::string_view> known(std::begin(SectionHeaders), std::end(SectionHeaders));
    return known;
}

// Two lines that lost the line end between them would otherwise be taken as one long value and the
// second key would be lost unnoticed. This raises whatever PassOverBadLines says.
void RefuseIfGlued(const std::string& line, const std::string& value, bool (*isKey)(std::string_view)) {
    if (WorkFileText::HoldsGluedKey(value, isKey) || WorkFileText::HoldsHeader(value, KnownHeaders()))
        WorkFileText::RaiseGlued(line);
}

// A key=value line split at its first "="; false for a line without one.
bool SplitLine(const std::string& line, std::string& key, std::string& value) {
    if (line.find('=') == std::string::npos) return false;
    common::SplitKeyValue(line, key, value);
    return true;
}

// Reads key=value lines until the next header, which is left in `line`. A value that
// cannot be taken (a date that is no date) leaves its field as it was; a figure too large
// ends the reading.
template <class Apply>
void ReadUntilHeader(PoLines& in, std::string& line, bool (*isKey)(std::string_view), Apply apply) {
    while (!in.AtEnd()) {
        line = in.ReadLine();
        if (StartsWith(line, "[")) return;
        std::string key, value;
        if (!SplitLine(line, key, value)) {
            if (!line.empty()) BadLine("its line " + line + " has no \"=\"");
            continue;
        }
        // Kept outside the try below, so that a glued line refuses the order and is not passed
        // over as an unreadable value.
        RefuseIfGlued(line, value, isKey);
        // A blank value leaves the field as it was, just like a missing key.
        if (basic::Trim(value).empty()) continue;
        try {
            apply(key, value);
        } catch (const basic::RuntimeError& e) {
            // A figure too large goes on up to RunSection, which adds the section's name; other
            // errors concern this one line and are left to BadLine.
            if (WorkFileText::IsTooLarge(e)) throw;
            BadLine("its value " + key + "=" + value + " cannot be read");
        }
    }
    // Reached when the text runs out before another header, which a complete order does not do
    // after [Totals] or [Vendor].
    BadLine("it ends inside a section");
}

void ApplyTotalsKey(const std::string& key, const std::string& value) {
    PoTotalsRec& t = CurrPo.Totals;
    struct Slot {
        const char* key;
        int32_t* field;
    };
    // Maps the figure keys to their fields. The names must match those in TotalsSectionText and
    // IsPoTotalsKey; a key found in none of the branches here is ignored without an error.
    const Slot slots[] = {
        {"PartsTaxRate", &t.TaxRate[0]},           {"SubletTaxRate", &t.TaxRate[2]},
        {"PartsCost", &t.Cost[PoParts]},           {"SubletCost", &t.Cost[PoSublet]},
        {"FuelCost", &t.Cost[PoFuel]},             {"PartsSubtotal", &t.Subtotal[PoParts]},
        {"SubletSubtotal", &t.Subtotal[PoSublet]}, {"CreditSubtotal", &t.Subtotal[PoCredit]},
        {"FuelSubtotal", &t.Subtotal[PoFuel]},     {"PartsDiscount", &t.Discount[0]},
        {"SubletDiscount", &t.Discount[2]},        {"POTax", &t.POTax},
        {"POTotal", &t.POTotal},
    };
    for (const Slot& s : slots)
        if (key == s.key) {
            *s.field = ReadNumber(value);
            return;
        }
    static const char* const dateKeys[] = {"DateOpen", "DateClosed", "DatePaid"};
    for (int i = 0; i < 3; ++i)
        if (key == dateKeys[i]) {
            t.Date[i] = ReadPoDate(value);
            return;
        }
    if (key == "PaymentMethod") t.PaymentMethod = PoPayMethodCode(value);
    else if (key == "POPaymentComment") CurrPo.POPaymentComment = Cut(value, 31);
}

// Each value is cut to its field's width, for example a state to 3 characters; keys not named here
// are ignored.
void ApplyVendorKey(const std::string& key, const std::string& value) {
    Vendors::VendorRec& v = CurrPo.Vendor;
    if (key == "Vendor") v.VendorName = Cut(value, 32);
    else if (key == "Address") v.Address = Cut(value, 33);
    else if (key == "City") v.City = Cut(value, 21);
    else if (key == "State") v.State = Cut(value, 3);
    else if (key == "Zip") v.Zip = Cut(value, 11);
    else if (key == "phone1") v.Phone1 = Cut(value, 15);
    else if (key == "Extension") v.Phone1Ext = Cut(value, 6);
    else if (key == "Phone2") v.Phone2 = Cut(value, 15);
    else if (key == "TaxIDNumber") v.TaxIdNumber = Cut(value, 21);
}

// ---- Item sections ----------------------------------------------------------------------

// One entry per line up to the section's empty line (a NUL line or the end of the text
// also ends it), then the end marker and one spare entry.
template <class Line, class Parse>
void ReadItems(PoLines& in, std::string& line, std::vector<Line>& list, Parse parse,
               bool (*glued)(std::string_view)) {
    // Entries from an earlier read are dropped first, so a section that occurs twice leaves the
    // lines of its last occurrence.
    list.clear();
    bool ended = false;
    while (!in.AtEnd()) {
        line = in.ReadLine();
        // Only the empty line counts as a proper end. A NUL line also stops the loop, but leaves
        // `ended` false and so is reported through BadLine.
        if (line.empty()) ended = true;
        if (line.empty() || line[0] == '\0') break;
        if (glued(line)) WorkFileText::RaiseGlued(line);
        Line item;
        parse(line, item);
        list.push_back(std::move(item));
    }
    if (!ended) BadLine("it ends inside a section");
    // The list is never left empty: a section without lines gives two entries, the one whose key
    // is "done" and the spare. Code such as ListEnd relies on the marker to find where the real
    // entries stop.
    list.emplace_back();
    ListKey(list.back()) = "done";
    list.emplace_back();
}

// What the writer never writes in one item line, and two lines run together bring: a part
// line past its 80 columns, a credit past the 76 the reader takes, a sublet's description or
// a fuel line's text holding a whole line's figure columns.
bool GluedPart(std::string_view line) { return line.size() > 80; }
bool GluedCredit(std::string_view line) { return line.size() > 76; }
// The first 65 columns are the sublet's own. If the rest again holds 2 figures from column 42 on,
// it is a second sublet line and not a description.
bool GluedSublet(std::string_view line) { return line.size() > 65 && WorkFileText::HoldsFigureColumns(line.substr(65), 42, 2); }
// Same test behind the 36 figure columns, looking for 3 figures from column 1 of the rest.
bool GluedFuel(std::string_view line) { return line.size() > 36 && WorkFileText::HoldsFigureColumns(line.substr(36), 1, 3); }

// Mid counts from 1, so the pairs are start column and width: 59,5 covers columns 59 to 63 and the
// next field starts at 64.
void ParsePart(const std::string& line, PoPartLine& p) {
    p.PartNumber = basic::Trim(basic::Mid(line, 1, 20));
    p.Description = basic::Mid(line, 21, 38);
    p.QuantityOrdered = ReadNumber(basic::Trim(basic::Mid(line, 59, 5)));
    p.QuantityReceived = ReadNumber(basic::Trim(basic::Mid(line, 64, 5)));
    p.Cost = ReadNumber(basic::Trim(basic::Mid(line, 69, 12)));
    // Needs the part number set above. The list price is not in the file; it comes from the
    // inventory tag when ListPriceFromTags is set and the tag is found, and is 0 otherwise.
    const int32_t index = PoFileReading.ListPriceFromTags ? Inventory::FindInvTag(p.PartNumber) : -1;
    p.ListPrice = index >= 0 ? Inventory::InvTagCache[index].Pricing3 : 0;
    p.State = "O";
}

// Start columns follow the widths in SubletsSectionText: 1 + 31 = 32, 32 + 10 = 42, 42 + 12 = 54,
// 54 + 12 = 66. Vendor and invoice keep their column padding here, which the writer takes through
// TrimNull. Taxable is not in the file and starts as "N".
void ParseSublet(const std::string& line, PoSubletLine& s) {
    s.Vendor = basic::Mid(line, 1, 31);
    s.VendorInvoice = basic::Mid(line, 32, 10);
    s.Taxable = "N";
    s.Cost = ReadNumber(basic::Mid(line, 42, 12));
    s.Price = ReadNumber(basic::Mid(line, 54, 12));
    s.Description = basic::Trim(basic::Mid(line, 66));
}

void ParseCredit(const std::string& line, PoCreditLine& c) {
    c.Amount = ReadNumber(basic::Mid(line, 1, 12));
    c.Description = basic::Trim(basic::Mid(line, 13, 64));
}

void ParseFuel(const std::string& line, PoFuelLine& f) {
    f.Figure1 = ReadNumber(basic::Mid(line, 1, 12));
    f.Figure2 = ReadNumber(basic::Mid(line, 13, 12));
    f.Figure3 = ReadNumber(basic::Mid(line, 25, 12));
    f.Text = basic::Trim(basic::Mid(line, 37));
}

// One line of notes, split at TABs, then the section's empty line.
void ReadNotes(PoLines& in, std::string& line) {
    if (in.AtEnd()) return;
    line = in.ReadLine();
    // A blank line means the order has no notes, and the notes in CurrPo are then left as they
    // are; otherwise they are cleared first, because the line may hold fewer fields than
    // PoNoteCount.
    if (!basic::Trim(line).empty()) {
        ClearPoNotes();
        size_t start = 0;
        for (int i = 0; i < PoNoteCount; ++i) {
            const size_t tab = line.find('\t', start);
            const std::string field =
                line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            // Trimming also removes the blank the writer puts before notes that read as a header.
            // Fields past PoNoteCount are ignored.
            CurrPo.Notes[i] = Cut(basic::Trim(field), 64);
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
    }
    // Steps over the empty line that closes the section, so ReadPoSections goes on with what
    // follows it.
    if (!in.AtEnd()) line = in.ReadLine();
}

void ReadSection(PoLines& in, std::string& line, const std::string& header) {
    if (header == "[PO]") ReadPOSection(in, line);
    else if (header == "[Totals]") ReadUntilHeader(in, line, IsPoTotalsKey, ApplyTotalsKey);
    else if (header == "[Vendor]") ReadUntilHeader(in, line, IsVendorKey, ApplyVendorKey);
    else if (header == "[Parts]") ReadItems(in, line, CurrPo.Parts, ParsePart, GluedPart);
    else if (header == "[Sublets]") ReadItems(in, line, CurrPo.Sublets, ParseSublet, GluedSublet);
    else if (header == "[Credits]") ReadItems(in, line, CurrPo.Credits, ParseCredit, GluedCredit);
    else if (header == "[Fuel]") ReadItems(in, line, CurrPo.Fuel, ParseFuel, GluedFuel);
    else if (header == "[Notes]") ReadNotes(in, line);
}

void RunSection(PoLines& in, std::string& line) {
    // A copy is needed, since the section readers overwrite `line` while the error below must
    // still name the section that was being read.
    const std::string header = line;
    try {
        ReadSection(in, line, header);
    } catch (const basic::RuntimeError& e) {
        if (WorkFileText::IsTooLarge(e)) WorkFileText::RaiseTooLarge(e, header);
        throw;
    }
}

} // namespace

// Ends at the first empty line, which is left in `line`. Unlike ReadUntilHeader it has no try
// around the values, so an error from ReadNumber ends the reading of the order even when bad lines
// are passed over.
void ReadPOSection(PoLines& in, std::string& line) {
    while (!in.AtEnd()) {
        line = in.ReadLine();
        if (line.empty()) return;
        std::string key, value;
        if (!SplitLine(line, key, value)) {
            BadLine("its line " + line + " has no \"=\"");
            continue;
        }
        RefuseIfGlued(line, value, IsPoKey);
        if (key == "PONumber") CurrPo.PONumber = ReadNumber(value);
        else if (key == "Employee") CurrPo.Employee = Cut(value, 31);
        else if (key == "VendorInvoiceNumber") CurrPo.VendorInvoiceNumber = Cut(value, 10);
        else if (key == "Status") CurrPo.Status = value;
        else if (key == "POShipping") CurrPo.Totals.POShipping = ReadNumber(value);
        else if (key == "POInputTax") CurrPo.Totals.POInputTax = ReadNumber(value);
        else if (key == "POInputTotal") CurrPo.Totals.POInputTotal = ReadNumber(value);
    }
    BadLine("it ends inside a section");
}

// Expects the first line already read into `line`, and loops with `line` holding the next
// candidate for a header. Sections are recognised by name, so their order in the text does not
// matter here.
void ReadPoSections(PoLines& in, std::string& line) {
    const std::vector<std::string_view>& known = KnownHeaders();
    while (!in.AtEnd()) {
        // A section the layout does not know would be skipped, and dropped at the next save.
        if (!WorkFileText::IsSectionHeaderPlace(line, known))
            WorkFileText::RaiseDamaged("its section " + basic::Trim(line) + " is not known");
        // So would a header that a lost line end ran into its first line.
        for (std::string_view h : known)
            if (StartsWith(line, h) && WorkFileText::HeaderHoldsMore(line, h)) WorkFileText::RaiseGlued(line);
        if (!IsKnownHeader(line)) {
            line = in.ReadLine();
            continue;
        }
        RunSection(in, line);
        if (in.AtEnd()) return;
        // ReadUntilHeader stops with the next header in `line`, and reading on would lose that
        // section. The other readers stop at their closing line, which has to be stepped over.
        if (!StartsWith(line, "[")) line = in.ReadLine();
    }
}

namespace {

// A post-and-save of this order cut short is finished before the order is read. While
// another station holds the work file its editor may be posting: left to it.
void FinishCutPostingOf(const std::string& path) {
    if (!files::FileExists(PostingMarkerPath(path))) return;
    std::string said;
    {
        files::File held;
        try {
            held = files::File::OpenExisting(path, files::Mode::Binary, files::Access::ReadWrite, files::Lock::ReadWrite);
        } catch (const basic::RuntimeError&) {
            return;   // the open after this says why
        }
        // The order number comes from the tag, because CurrPo has been cleared and not yet read.
        // `held` ends with this block, before the message waits for the user and before ReadPOFile
        // opens the file itself.
        said = FinishCutPosting(held, path, CurrPoTag.PONumber);
    }
    if (!said.empty()) ui::MsgBox(said, ui::vbInformation | ui::vbOKOnly, "Purchase Order");
}

} // namespace

// Returns true with CurrPo filled. With keepOpen the file stays open and locked, and the caller
// takes over fileNumber and must close it; otherwise it is closed here and fileNumber is not set.
// When the read fails, CurrPo is left cleared and the user has been told why.
bool ReadPOFile(bool keepOpen, int& fileNumber) {
    ClearPo();
    const std::string name = TrimNull(CurrPoTag.FileName);
    const std::string path = common::DataDir + name;
    int fn = files::NoFile;
    std::string damage, whole;
    try {
        // A rewrite cut off by a crash left the last whole text beside the file.
        files::RestoreSideCopy(path);
        if (!files::FileExists(path)) {
            // An archiving cut short after it deleted the work file is finished here.
            if (FinishCutPoArchive(nullptr, fn)) return false;
            basic::Raise(basic::ErrFileNotFound);
        }
        // Done before the open below: it needs the file for itself, and it may change what is then
        // read.
        FinishCutPostingOf(path);
        files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, fn);
        whole.assign(static_cast<size_t>(files::LOF(fn)), '\0');
        files::GetAt(fn, 0, whole);
        // The whole text is checked before any field is taken from it. The length 5 is given
        // explicitly because the ending contains a NUL, at which a plain literal would stop.
        damage = WorkFileText::WorkFileDamage(
            whole, std::string_view("\r\n\0\r\n", 5),
            KnownHeaders());
        // The raise serves to reach the handler below, where the text in `damage` selects the
        // message shown.
        if (!damage.empty()) basic::Raise(basic::ErrBadFileMode);
        // The reader works on a view of `whole`, so `whole` must stay alive and unchanged until
        // the sections are read.
        WorkOrders::WoTextReader text{std::string_view(whole)};
        PoLines in(text, false);
        if (in.AtEnd()) basic::Raise(basic::ErrInputPastEnd);
        std::string line = in.ReadLine();
        ReadPoSections(in, line);
    } catch (const basic::RuntimeError& e) {
        common::CloseFile(fn);
        // Sections read before the error have already filled parts of CurrPo; clearing it keeps a
        // half-read order from being shown or saved.
        ClearPo();
        if (damage.empty() && WorkFileText::IsTooLarge(e)) damage = WorkFileText::TooLargeReason(e, "[PO]");
        if (!damage.empty())
            ui::MsgBox("The purchase order file " + path + " is damaged (" + damage +
                           ") and cannot be opened.",
                       ui::vbCritical | ui::vbOKOnly);
        else
            ui::MsgBox("File " + path + " locked by another user.  Try again later.",
                       ui::vbExclamation | ui::vbOKOnly);
        return false;
    }
    // A paid order still in the open list: an archiving cut short after its tag pointed at
    // the copy is finished, not edited.
    if (CurrPo.Status == "PAID" && FinishCutPoArchive(&whole, fn)) {
        ClearPo();
        return false;
    }
    if (keepOpen) fileNumber = fn;
    else common::CloseFile(fn);
    return true;
}

} // namespace PurchaseOrders
