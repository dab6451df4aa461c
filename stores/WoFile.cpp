// stores/WoFile.cpp -- writer and readers of the work file.
#include "stores/WoFile.h"

#include <algorithm>
#include <array>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/DataFiles.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Splitting.h"
#include "common/QuorlixIni.h"
#include "stores/WoFigures.h"
#include "stores/WoArchive.h"
#include "stores/WoIndex.h"
#include "stores/WorkFileText.h"

namespace WorkOrders {

using common::TrimNull;
using WorkFileText::LeftCol;
using WorkFileText::ReadDate;
using WorkFileText::ReadNumber;   // a number too large for its field skips its line
using WorkFileText::RightCol;

// ---- Reading lines ----------------------------------------------------------------------

bool WoTextReader::AtEnd() const {
    if (inMemory_) return pos_ >= text_.size();
    return files::Eof(fileNumber_);
}

std::string WoTextReader::ReadLine() {
    std::string line;
    ReadLine(line);
    return line;
}

void WoTextReader::ReadLine(std::string& line) {
    if (!inMemory_) {
        line = files::LineInput(fileNumber_);
        return;
    }
    line.assign(ReadLineView());
}

std::string_view WoTextReader::ReadLineView() {
    if (!inMemory_) {
        line_ = files::LineInput(fileNumber_);
        return line_;
    }
    if (pos_ >= text_.size()) basic::Raise(basic::ErrInputPastEnd);
    size_t end = text_.find('\r', pos_);
    if (end == std::string_view::npos) end = text_.size();
    const std::string_view line = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < text_.size()) {            // the CR, and the LF of a CR LF
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    }
    return line;
}

// ---- Values -----------------------------------------------------------------------------

static std::string Fmt(int32_t n, std::string_view pattern) {
    return basic::Format(static_cast<double>(n), pattern);
}

static std::string FmtDate(int32_t dayNumber) {
    return basic::Format(static_cast<double>(common::DateFromFile(dayNumber)), "mm/dd/yyyy");
}

// Columns counted from 1; past the end of the line they read as empty.
static std::string_view ColumnView(std::string_view line, size_t first, size_t width = std::string::npos) {
    if (first - 1 >= line.size()) return {};
    return line.substr(first - 1, width);
}

static std::string Column(std::string_view line, size_t first, size_t width = std::string::npos) {
    return std::string(ColumnView(line, first, width));
}

static std::string PayMethodName(uint8_t code) {
    if (code < PayMethodNames.size()) return PayMethodNames[code];
    return {};   // a code without a name
}

static bool LookupPayMethod(std::string_view name, uint8_t& code) {
    for (size_t i = 0; i < PayMethodNames.size(); ++i)
        if (PayMethodNames[i] == name) {
            code = static_cast<uint8_t>(i);
            return true;
        }
    return false;
}

// ---- Writer -----------------------------------------------------------------------------

static bool IsSectionHeaderLine(std::string_view line);

// A note line that reads as a section header would end the notes there: it is written
// after one blank, which the reader takes off again.
static std::string HeaderLikeNoteKept(const std::string& line) {
    return IsSectionHeaderLine(line) ? " " + line : line;
}

namespace {

struct TextOut {
    std::string text;
    void Line(std::string_view s) {
        text += WorkFileText::OneLine(s);
        text += "\r\n";
    }
    void Key(std::string_view key, std::string_view value) {
        text += key;
        text += '=';
        text += WorkFileText::OneLine(value);
        text += "\r\n";
    }
    void KeyIf(std::string_view key, const std::string& value) {
        const std::string text = TrimNull(WorkFileText::OneLine(value));
        if (!text.empty()) Key(key, text);
    }
    void NumberIf(std::string_view key, int32_t n) {
        if (n != 0) Key(key, Fmt(n, "########"));
    }
};

void WriteWorkorder(TextOut& o, const WorkorderRec& wo) {
    o.Line("[Workorder]");
    o.Key("WorkorderNumber", common::SixDigits(wo.WorkorderNumber));
    o.Key("Status", basic::RTrim(wo.Status));
    o.Key("Type", basic::RTrim(wo.Type));
    o.Key("Pricing", basic::RTrim(wo.Pricing));
    o.KeyIf("TimeIn", wo.TimeIn);
    o.KeyIf("TimeOut", wo.TimeOut);
    o.KeyIf("TimePromised", wo.TimePromised);
    o.Line("");
}

void WriteTotals(TextOut& o, WorkorderRec& wo) {
    WoTotalsRec& t = wo.Totals;
    o.Line("[Totals]");
    static constexpr std::string_view dateKeys[] = {"DateOpen", "DateClosed", "DatePaid"};
    for (int i = 0; i < 3; ++i)
        if (t.Date[i] > 0) o.Key(dateKeys[i], FmtDate(t.Date[i]));
    static const char* const rateKeys[] = {"PartsTaxRate", "LaborTaxRate", "SubletTaxRate",
                                           "WasteTaxRate"};
    for (int i = 0; i < 4; ++i) o.NumberIf(rateKeys[i], t.TaxRate[i]);

    // The file always carries figures that agree with its lines.
    SumWoSublets(t, wo.Sublets);
    SumWoWaste(t, wo.Waste);
    SumWoCredits(t, wo.Credits);

    o.NumberIf("PartsCost", t.Cost[CatParts]);
    o.NumberIf("LaborCost", t.Cost[CatLabor]);
    o.NumberIf("SubletCost", t.Cost[CatSublet]);
    o.NumberIf("NonTaxSubletCost", t.Cost[CatNonTaxSublet]);
    o.NumberIf("WasteCost", t.Cost[CatWaste]);
    o.NumberIf("NonTaxWasteCost", t.Cost[CatNonTaxWaste]);
    o.NumberIf("PartsSubtotal", t.Subtotal[CatParts]);
    o.NumberIf("LaborSubtotal", t.Subtotal[CatLabor]);
    o.NumberIf("SubletSubtotal", t.Subtotal[CatSublet]);
    o.NumberIf("NonTaxSubletSubtotal", t.Subtotal[CatNonTaxSublet]);
    o.NumberIf("WasteSubtotal", t.Subtotal[CatWaste]);
    o.NumberIf("NonTaxWasteSubtotal", t.Subtotal[CatNonTaxWaste]);
    o.NumberIf("CreditSubtotal", t.Subtotal[CatCredit]);
    o.NumberIf("FuelSubtotal", t.Subtotal[CatFuel]);
    static const char* const discKeys[] = {"PartsDiscount", "LaborDiscount", "SubletDiscount",
                                           "WasteDiscount"};
    for (int i = 0; i < 4; ++i) o.NumberIf(discKeys[i], t.Discount[i]);
    o.NumberIf("DollarDiscount", t.DollarDiscount);
    o.NumberIf("WorkorderTax", t.WorkorderTax);
    o.NumberIf("WorkorderTotal", t.WorkorderTotal);

    const std::string method = PayMethodName(t.PaymentMethod);
    o.Key("PaymentMethod", method);
    o.KeyIf("PaymentComment", wo.PaymentComment);
    if (TrimNull(method) == "Split") {
        for (int i = 0; i < SplitCount; ++i) {
            const std::string n = std::to_string(i + 1);
            o.Key("SplitType" + n, PayMethodName(t.SplitType[i]));
            o.Key("SplitAmount" + n, Fmt(t.SplitAmount[i], "0"));
            if (i == 0 && t.SplitDate[0] == 0) {
                int32_t today = os::Today();
                t.SplitDate[0] = common::DateToFile(today);
            }
            o.Key("SplitDate" + n, t.SplitDate[i] == 0 ? std::string(10, ' ')
                                                      : FmtDate(t.SplitDate[i]));
        }
    }
    o.Line("");
}

void WriteCustomer(TextOut& o, const WorkorderRec& wo) {
    const CustRec& c = wo.Customer;
    o.Line("[Customer]");
    o.Key("CustomerNumber", Fmt(c.CustomerNumber, "######"));
    o.KeyIf("Lastname", c.Lastname);
    o.KeyIf("Firstname", c.Firstname);
    o.KeyIf("Spouse", c.Spouse);
    o.KeyIf("SpouseLastname", c.SpouseLastname);
    o.KeyIf("Address", c.Address);
    o.KeyIf("City", c.City);
    o.KeyIf("State", c.State);
    o.KeyIf("Zip", c.Zip);
    o.KeyIf("Phone1", c.HomePhone);
    o.KeyIf("Phone2", c.WorkPhone);
    o.KeyIf("Phone2ext", c.WorkExt);
    o.KeyIf("Phone3", c.OtherPhone);
    o.KeyIf("TaxIDNumber", c.TaxIDNumber);
    o.KeyIf("Salesperson", c.Salesperson);
    o.KeyIf("EmailAddress", wo.EmailAddress);
    o.Line("");
}

void WriteVehicle(TextOut& o, const WorkorderRec& wo) {
    const VehRec& v = wo.Vehicle;
    // A sales order has no vehicle; a vehicle whose make the shop's tables lack still has
    // its VIN, year and licence.
    if (TrimNull(v.Make).empty() && TrimNull(v.VIN).empty() && TrimNull(v.Year).empty() &&
        TrimNull(v.LicenseNumber).empty())
        return;
    o.Line("[Vehicle]");
    o.KeyIf("Year", v.Year);
    o.Key("Make", TrimNull(WorkFileText::OneLine(v.Make)));
    o.KeyIf("Model", v.Model);
    o.KeyIf("Engine", v.EngineSize);
    o.KeyIf("Transmission", v.Transmission);
    o.KeyIf("VIN", v.VIN);
    o.KeyIf("LicenseNumber", v.LicenseNumber);
    o.KeyIf("State", v.State);
    o.Key("Mileage", Fmt(v.Mileage, "######"));
    if (v.Date != 0) o.Key("Date", FmtDate(v.Date));
    for (int i = 0; i < 4; ++i) o.KeyIf("VComment" + std::to_string(i + 1), v.VComment[i]);
    o.Key("OrigMileage", Fmt(v.OrigMileage, "0"));
    o.Key("OrigDate", (v.OrigDate != 0 && v.OrigMileage != 0) ? FmtDate(v.OrigDate) : "");
    o.Line("");
}

// Writers skip deleted items and items without a key.
template <class Line>
bool IsWritten(const Line& l) {
    const std::string key = TrimNull(ListKey(l));
    return !key.empty() && key != "free";
}

void WriteParts(TextOut& o, const WorkorderRec& wo) {
    o.Line("[Parts]");
    for (size_t i = 0, end = ListEnd(wo.Parts); i < end; ++i) {
        const WoPartLine& p = wo.Parts[i];
        if (!IsWritten(p)) continue;
        // Up to a NUL, as the records' fields are read: a NUL would end the order.
        o.Line(LeftCol(p.StockNumber, 20) + LeftCol(std::string_view(p.Description).substr(0, p.Description.find('\0')), 38) +
               RightCol(Fmt(p.Quantity, "#####"), 5) + RightCol(Fmt(p.Cost, "############"), 12) +
               RightCol(Fmt(p.Price, "############"), 12) +
               RightCol(Fmt(p.List, "############"), 12));
    }
    o.Line("");
}

std::string FollowupFields(const WoLaborLine& l) {
    if (l.FollowupMiles < 1 && l.FollowupDays < 1 && l.FollowupDate == 0)
        return LeftCol("0", 7) + "\t" + LeftCol("0", 5) + "\t" + std::string(7, ' ');
    return RightCol(Fmt(l.FollowupMiles, "0"), 7) + "\t" + RightCol(Fmt(l.FollowupDays, "0"), 5) +
           "\t" + RightCol(Fmt(l.FollowupDate, "0"), 7);
}

void WriteLabor(TextOut& o, const WorkorderRec& wo) {
    o.Line("[Labor]");
    for (size_t i = 0, end = ListEnd(wo.Labor); i < end; ++i) {
        const WoLaborLine& l = wo.Labor[i];
        if (!IsWritten(l)) continue;
        std::string line;
        if (DateOnLabor) line = LeftCol(l.WorkDate, 10);
        line += LeftCol(common::SixDigits(l.EmployeeNumber), 6);
        line += RightCol(Fmt(l.Hours, "############"), 12);
        line += RightCol(Fmt(l.Rate, "############"), 12);
        line += RightCol(Fmt(l.Cost, "###########0"), 12);
        line += RightCol(Fmt(l.Amount, "############"), 12);
        std::string rest;
        for (int k = 0; k < 8; ++k) {
            if (k > 0) rest += '\t';
            rest += TrimNull(WorkFileText::OneField(l.Text[k]));
        }
        rest += '\t';
        rest += FollowupFields(l);
        if (common::RepairCodesOnLabor) {
            rest += '\t';
            rest += l.RepairCode;
        }
        o.Line(line + basic::RTrim(rest));
    }
    o.Line("");
}

void WriteExtras(TextOut& o, const char* header, const std::vector<WoExtraLine>& list) {
    o.Line(header);
    for (size_t i = 0, end = ListEnd(list); i < end; ++i) {
        const WoExtraLine& x = list[i];
        if (!IsWritten(x)) continue;
        const std::string taxable = x.Taxable.empty() ? " " : x.Taxable.substr(0, 1);
        o.Line(LeftCol(x.Vendor, 31) + LeftCol(x.VendorInvoice, 10) + taxable +
               RightCol(Fmt(x.Cost, "###########0"), 12) +
               RightCol(Fmt(x.Price, "###########0"), 12) + TrimNull(x.Description));
    }
    o.Line("");
}

void WriteCredits(TextOut& o, const WorkorderRec& wo) {
    o.Line("[Credits]");
    for (size_t i = 0, end = ListEnd(wo.Credits); i < end; ++i) {
        const WoCreditLine& c = wo.Credits[i];
        if (IsFreeKey(c.Text1)) continue;
        std::string line = LeftCol(Fmt(c.Amount, "###########0"), 12) + TrimNull(WorkFileText::OneField(c.Text1));
        for (const std::string* t : {&c.Text2, &c.Text3, &c.Text4})
            if (const std::string text = TrimNull(WorkFileText::OneField(*t)); !text.empty()) line += "\t" + text;
        o.Line(line);
    }
    o.Line("");
}

void WriteNotes(TextOut& o, const WorkorderRec& wo) {
    o.Line("[Notes]");
    for (int n = 0; n < 30; ++n) {
        std::array<std::string, NoteTexts> texts;
        int last = -1;
        for (int k = 0; k < NoteTexts; ++k)
            if (!(texts[k] = TrimNull(WorkFileText::OneField(wo.Notes[n][k]))).empty()) last = k;
        if (last < 0) continue;
        std::string line;
        for (int k = 0; k <= last; ++k) {
            if (k > 0) line += '\t';
            line += texts[k];
        }
        o.Line(HeaderLikeNoteKept(line));
    }
    o.Line("");
}

void WriteCheckList(TextOut& o) {
    o.Line("[Check List]");
    if (WoCheckListSet) {
        for (common::CheckListEntry& e : common::CheckListTable) {
            if (!e.Selected) continue;
            if (!e.Text.empty() && e.Text[0] == '[') {
                o.Line(e.Text);
                continue;
            }
            if (e.Value1.empty()) e.Value1 = " ";
            if (e.Value2.empty()) e.Value2 = " ";
            o.Line(e.Text + "," + e.Value1 + "," + e.Value2);
        }
    }
    o.Line("");
}

} // namespace

std::string BuildWoText() {
    TextOut o;
    WriteWorkorder(o, CurrWo);
    WriteTotals(o, CurrWo);
    WriteCustomer(o, CurrWo);
    WriteVehicle(o, CurrWo);
    WriteParts(o, CurrWo);
    WriteLabor(o, CurrWo);
    WriteExtras(o, "[Sublets]", CurrWo.Sublets);
    WriteExtras(o, "[Waste]", CurrWo.Waste);
    WriteCredits(o, CurrWo);
    WriteNotes(o, CurrWo);
    WriteCheckList(o);
    o.text += '\0';
    return o.text;
}

// ---- The edit lock ----------------------------------------------------------------------

namespace {
int editLockFile = files::NoFile;
std::string editLockName;   // the work-file name it holds, as CurrWoTag gave it
} // namespace

int HeldWoFile(std::string_view name) {
    if (editLockFile == files::NoFile || !files::IsOpen(editLockFile)) return files::NoFile;
    if (basic::UCase(editLockName) != basic::UCase(TrimNull(name))) return files::NoFile;
    // The number may have been closed and handed out again for another file.
    const std::string held = files::FindFile(common::DataDir + editLockName);
    if (held.empty() || files::FileOf(editLockFile).Path() != held) return files::NoFile;
    return editLockFile;
}

std::string WoFileName(int32_t number) {
    if (number < 0 || number > 9999999) return "W" + Fmt(number, "0000000") + ".pvn";
    std::string name = "W0000000.pvn";
    for (size_t i = 8; i-- > 1 && number > 0; number /= 10) name[i] = static_cast<char>('0' + number % 10);
    return name;
}

void SaveWo() {
    const std::string name = TrimNull(CurrWoTag.FileName);
    const std::string text = BuildWoText();
    const int held = HeldWoFile(name);
    // Either the old or the new text is whole on disk at every moment, and the order stays
    // held against other workstations throughout.
    if (held != files::NoFile) {
        files::RewriteWhole(files::FileOf(held), text);
        return;
    }
    int fn = files::NoFile;
    files::Open(common::DataDir + name, files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::ReadWrite, fn);
    common::FileCloser closeWorkFile(fn);
    files::RewriteWhole(files::FileOf(fn), text);
}

// ---- Key and value sections -------------------------------------------------------------

static constexpr std::string_view SectionHeaders[] = {"[Workorder]", "[Totals]",  "[Customer]",
                                                      "[Vehicle]",   "[Parts]",   "[Labor]",
                                                      "[Sublets]",   "[Waste]",   "[Credits]",
                                                      "[Notes]",     "[Check List]"};
static const std::vector<std::string_view> KnownSections(std::begin(SectionHeaders), std::end(SectionHeaders));

static std::string_view HeaderPart(std::string_view line) {
    const size_t p = line.find(']');
    if (p == std::string_view::npos) return {};
    return line.substr(0, p + 1);
}

static std::string HeaderOf(std::string_view line) { return std::string(HeaderPart(line)); }

// A whole line that is one of the headers.
static bool IsSectionHeaderLine(std::string_view line) { return WorkFileText::IsOneOf(line, SectionHeaders); }

bool IsWoSectionHeaderLine(std::string_view line) { return IsSectionHeaderLine(line); }

static bool IsSectionHeader(std::string_view line) {
    if (line.empty() || line[0] != '[') return false;
    const std::string_view h = HeaderPart(line);
    for (std::string_view s : SectionHeaders)
        if (h == s) return true;
    return false;
}

// A section ends at an empty line, at the NUL that ends the order, or at the end of the text.
static bool NextSectionLine(WoTextReader& in, std::string& line) {
    if (in.AtEnd()) {
        line.clear();
        return false;
    }
    in.ReadLine(line);
    return !line.empty() && line[0] != '\0';
}

// The same as a view (see ReadLineView).
static bool NextSectionLine(WoTextReader& in, std::string_view& line) {
    if (in.AtEnd()) {
        line = {};
        return false;
    }
    line = in.ReadLineView();
    return !line.empty() && line[0] != '\0';
}

// Reads key=value lines until the section ends. A line that cannot be taken (no "=", a
// date that is no date) ends the reading as a figure too large does: skipped, it would be
// dropped by the next save. A section header met on the way ends the section and is left
// in `line`.
template <class Apply>
static void ReadKeyValues(WoTextReader& in, std::string& line, bool (*isKey)(std::string_view), Apply apply,
                          std::string firstLine = {}) {
    bool pending = !firstLine.empty();
    std::string_view each;   // the lines are looked at where they stand
    for (;;) {
        if (pending) {
            each = firstLine;
            pending = false;
        } else if (!NextSectionLine(in, each)) {
            line.assign(each);
            return;
        }
        if (IsSectionHeader(each)) {
            line.assign(each);
            return;
        }
        std::string_view key, value;
        try {
            common::SplitKeyValue(each, key, value);
            apply(key, value);
        } catch (const basic::RuntimeError& e) {
            if (WorkFileText::IsTooLarge(e)) throw;
            WorkFileText::RaiseDamaged("its line \"" + std::string(each.substr(0, 60)) + "\" cannot be read");
        }
        if (WorkFileText::HoldsGluedKey(value, isKey) || WorkFileText::HoldsHeader(value, KnownSections))
            WorkFileText::RaiseGlued(each);
    }
}

// The keys each key and value section's writer writes.
using WorkFileText::IsOneOf;

static bool IsWorkorderKey(std::string_view key) {
    static constexpr std::string_view keys[] = {"WorkorderNumber", "Status",  "Type",        "Pricing",
                                                "TimeIn",          "TimeOut", "TimePromised"};
    return IsOneOf(key, keys);
}

static bool IsCustomerKey(std::string_view key) {
    static constexpr std::string_view keys[] = {
        "CustomerNumber", "Lastname", "Firstname", "Spouse", "SpouseLastname", "Address",     "City",       "State",
        "Zip",            "Phone1",   "Phone2",    "Phone2ext", "Phone3",      "TaxIDNumber", "Salesperson", "EmailAddress"};
    return IsOneOf(key, keys);
}

static bool IsVehicleKey(std::string_view key) {
    static constexpr std::string_view keys[] = {
        "Year", "Make",    "Model",       "Engine",   "Transmission", "VIN",       "LicenseNumber", "State",
        "Mileage", "Date", "OrigMileage", "OrigDate", "VComment1",    "VComment2", "VComment3",     "VComment4"};
    return IsOneOf(key, keys);
}

static bool IsTotalsKey(std::string_view key);

static void ApplyWorkorderKey(std::string_view key, std::string_view value) {
    if (key == "WorkorderNumber") {
        // A blank number would read as order 0, whose save then fails.
        if (basic::Trim(value).empty()) WorkFileText::RaiseDamaged("its WorkorderNumber is empty");
        CurrWo.WorkorderNumber = ReadNumber(value);
    } else if (key == "Status") {
        CurrWo.Status = value;
    } else if (key == "Type") {
        CurrWo.Type = value;
        WoTypeChoice = value;
    } else if (key == "Pricing") {
        CurrWo.Pricing = value;
        PricingChoice = value;
    } else if (key == "TimeIn") {
        CurrWo.TimeIn = LeftCol(value, 6);
    } else if (key == "TimeOut") {
        CurrWo.TimeOut = LeftCol(value, 6);
    } else if (key == "TimePromised") {
        CurrWo.TimePromised = LeftCol(value, 6);
    }
}

static void ReadWorkorder(WoTextReader& in, std::string& line) {
    std::string first = line.size() > 11 ? line.substr(11) : std::string();
    ReadKeyValues(in, line, IsWorkorderKey, ApplyWorkorderKey, first);
}

void ReadWorkorderSection(WoTextReader& in, std::string& line) {
    ReadKeyValues(in, line, IsWorkorderKey, ApplyWorkorderKey);
}

static bool TotalsKeyWithIndex(std::string_view key, std::string_view stem, int& index) {
    if (key.size() <= stem.size() || key.size() > stem.size() + 2 || key.compare(0, stem.size(), stem) != 0)
        return false;
    index = 0;
    for (char c : key.substr(stem.size())) {
        if (c < '0' || c > '9') return false;
        index = index * 10 + (c - '0');
    }
    return index >= 1 && index <= SplitCount;
}

// The figures of the [Totals] section, each by its key.
struct TotalsSlot {
    std::string_view key;
    int32_t& (*field)(WoTotalsRec&);
};
static constexpr TotalsSlot TotalsSlots[] = {
    {"PartsTaxRate", [](WoTotalsRec& t) -> int32_t& { return t.TaxRate[0]; }},
    {"LaborTaxRate", [](WoTotalsRec& t) -> int32_t& { return t.TaxRate[1]; }},
    {"SubletTaxRate", [](WoTotalsRec& t) -> int32_t& { return t.TaxRate[2]; }},
    {"WasteTaxRate", [](WoTotalsRec& t) -> int32_t& { return t.TaxRate[3]; }},
    {"PartsCost", [](WoTotalsRec& t) -> int32_t& { return t.Cost[CatParts]; }},
    {"LaborCost", [](WoTotalsRec& t) -> int32_t& { return t.Cost[CatLabor]; }},
    {"SubletCost", [](WoTotalsRec& t) -> int32_t& { return t.Cost[CatSublet]; }},
    {"NonTaxSubletCost", [](WoTotalsRec& t) -> int32_t& { return t.Cost[CatNonTaxSublet]; }},
    {"WasteCost", [](WoTotalsRec& t) -> int32_t& { return t.Cost[CatWaste]; }},
    {"NonTaxWasteCost", [](WoTotalsRec& t) -> int32_t& { return t.Cost[CatNonTaxWaste]; }},
    {"PartsSubtotal", [](WoTotalsRec& t) -> int32_t& { return t.Subtotal[CatParts]; }},
    {"LaborSubtotal", [](WoTotalsRec& t) -> int32_t& { return t.Subtotal[CatLabor]; }},
    {"SubletSubtotal", [](WoTotalsRec& t) -> int32_t& { return t.Subtotal[CatSublet]; }},
    {"NonTaxSubletSubtotal", [](WoTotalsRec& t) -> int32_t& { return t.Subtotal[CatNonTaxSublet]; }},
    {"WasteSubtotal", [](WoTotalsRec& t) -> int32_t& { return t.Subtotal[CatWaste]; }},
    {"NonTaxWasteSubtotal", [](WoTotalsRec& t) -> int32_t& { return t.Subtotal[CatNonTaxWaste]; }},
    {"CreditSubtotal", [](WoTotalsRec& t) -> int32_t& { return t.Subtotal[CatCredit]; }},
    {"FuelSubtotal", [](WoTotalsRec& t) -> int32_t& { return t.Subtotal[CatFuel]; }},
    {"PartsDiscount", [](WoTotalsRec& t) -> int32_t& { return t.Discount[0]; }},
    {"LaborDiscount", [](WoTotalsRec& t) -> int32_t& { return t.Discount[1]; }},
    {"SubletDiscount", [](WoTotalsRec& t) -> int32_t& { return t.Discount[2]; }},
    {"WasteDiscount", [](WoTotalsRec& t) -> int32_t& { return t.Discount[3]; }},
    {"DollarDiscount", [](WoTotalsRec& t) -> int32_t& { return t.DollarDiscount; }},
    {"WorkorderTax", [](WoTotalsRec& t) -> int32_t& { return t.WorkorderTax; }},
};

static void ApplySplitKey(std::string_view key, std::string_view value) {
    WoTotalsRec& t = CurrWo.Totals;
    if (int i; TotalsKeyWithIndex(key, "SplitType", i)) {
        LookupPayMethod(value, t.SplitType[i - 1]);
    } else if (TotalsKeyWithIndex(key, "SplitAmount", i)) {
        const int32_t amount = ReadNumber(value);
        const int32_t balance = basic::CLng(static_cast<double>(CurrWo.Balance) - amount);
        t.SplitAmount[i - 1] = amount;
        CurrWo.Balance = balance;
    } else if (TotalsKeyWithIndex(key, "SplitDate", i)) {
        if (i == 1 || !basic::Trim(value).empty()) t.SplitDate[i - 1] = ReadDate(value);
    }
}

static void ApplyTotalsKey(std::string_view key, std::string_view value) {
    WoTotalsRec& t = CurrWo.Totals;
    // Most lines are the splits' (no other key starts so).
    if (key.compare(0, 5, "Split") == 0) return ApplySplitKey(key, value);
    for (const TotalsSlot& s : TotalsSlots)
        if (key.size() == s.key.size() && key[0] == s.key[0] && key == s.key) {
            s.field(t) = ReadNumber(value);
            return;
        }
    static constexpr std::string_view dateKeys[] = {"DateOpen", "DateClosed", "DatePaid"};
    for (int i = 0; i < 3; ++i)
        if (key == dateKeys[i]) {
            t.Date[i] = ReadDate(value);
            return;
        }
    if (key == "WorkorderTotal") {
        t.WorkorderTotal = ReadNumber(value);
        CurrWo.Balance = t.WorkorderTotal;
    } else if (key == "PaymentMethod") {
        LookupPayMethod(value, t.PaymentMethod);
    } else if (key == "PaymentComment") {
        CurrWo.PaymentComment = LeftCol(value, 32);
    }
}

static bool IsTotalsKey(std::string_view key) {
    static constexpr std::string_view keys[] = {"DateOpen",      "DateClosed",    "DatePaid",      "WorkorderTotal",
                                                "PaymentMethod", "PaymentComment"};
    int index = 0;
    if (IsOneOf(key, keys) || TotalsKeyWithIndex(key, "SplitType", index) ||
        TotalsKeyWithIndex(key, "SplitAmount", index) || TotalsKeyWithIndex(key, "SplitDate", index))
        return true;
    for (const TotalsSlot& slot : TotalsSlots)
        if (slot.key == key) return true;
    return false;
}

static void ReadTotals(WoTextReader& in, std::string& line) { ReadKeyValues(in, line, IsTotalsKey, ApplyTotalsKey); }

// Text into a fixed-length field of `width` characters, as the record keeps it.
static std::string FieldText(std::string_view value, size_t width) {
    return std::string(value.substr(0, width));
}

static void ReadCustomer(WoTextReader& in, std::string& line) {
    CustRec& c = CurrWo.Customer;
    ReadKeyValues(in, line, IsCustomerKey, [&](std::string_view key, std::string_view value) {
        if (key == "CustomerNumber") c.CustomerNumber = ReadNumber(value);
        else if (key == "Lastname") c.Lastname = FieldText(value, 21);
        else if (key == "Firstname") c.Firstname = FieldText(value, 21);
        else if (key == "Spouse") c.Spouse = FieldText(value, 21);
        else if (key == "SpouseLastname") c.SpouseLastname = FieldText(value, 21);
        else if (key == "Address") c.Address = FieldText(value, 33);
        else if (key == "City") c.City = FieldText(value, 21);
        else if (key == "State") c.State = FieldText(value, 3);
        else if (key == "Zip") c.Zip = FieldText(value, 11);
        else if (key == "Phone1") c.HomePhone = FieldText(value, 15);
        else if (key == "Phone2") c.WorkPhone = FieldText(value, 15);
        else if (key == "Phone2ext") c.WorkExt = FieldText(value, 6);
        else if (key == "Phone3") c.OtherPhone = FieldText(value, 15);
        else if (key == "TaxIDNumber") c.TaxIDNumber = FieldText(value, 21);
        else if (key == "Salesperson") c.Salesperson = FieldText(value, 32);
        else if (key == "EmailAddress") CurrWo.EmailAddress = value;
    });
    if (WoFileReading.LinkCustomer) LinkWoCustomer(CurrWo.Customer);
}

static void ApplyVehicleKey(VehRec& v, std::string_view key, std::string_view value) {
    if (key == "Year") v.Year = FieldText(value, 6);
    else if (key == "Make") v.Make = FieldText(value, 21);
    else if (key == "Model") v.Model = FieldText(value, 21);
    else if (key == "Engine") v.EngineSize = FieldText(value, 13);
    else if (key == "Transmission") v.Transmission = FieldText(value, 13);
    else if (key == "VIN") v.VIN = FieldText(WoFileReading.CleanVin ? CleanWoVin(std::string(value)) : basic::Trim(value), 21);
    else if (key == "LicenseNumber") v.LicenseNumber = FieldText(value, 11);
    else if (key == "State") v.State = FieldText(value, 3);
    else if (key == "Mileage") v.Mileage = ReadNumber(value);
    else if (key == "Date") v.Date = ReadDate(value);
    else if (key == "OrigMileage") v.OrigMileage = ReadNumber(value);
    else if (key == "OrigDate") v.OrigDate = basic::Trim(value).empty() ? 0 : ReadDate(value);
    else if (key.size() == 9 && key.compare(0, 8, "VComment") == 0 && key[8] >= '1' && key[8] <= '4')
        v.VComment[key[8] - '1'] = FieldText(value, 65);
}

static void ReadVehicle(WoTextReader& in, std::string& line) {
    VehRec& v = CurrWo.Vehicle;
    ReadKeyValues(in, line, IsVehicleKey, [&](std::string_view key, std::string_view value) {
        ApplyVehicleKey(v, key, value);
    });
}

// ---- Item sections ----------------------------------------------------------------------

// Reads one item per line until the section ends and puts the "done" entry after the
// last. A line that cannot be read is skipped, not the section; a figure too large ends
// the reading.
template <class Line, class Parse>
static void ReadItems(WoTextReader& in, std::string& line, std::vector<Line>& list, Parse parse,
                      bool (*glued)(std::string_view)) {
    list.clear();
    std::string_view each;
    while (NextSectionLine(in, each)) {
        if (glued(each)) WorkFileText::RaiseGlued(each);
        try {
            Line item;
            parse(each, item);
            list.push_back(std::move(item));
        } catch (const basic::RuntimeError& e) {
            if (WorkFileText::IsTooLarge(e)) throw;
            // Any other error costs this line only, as the layout's readers always did.
        }
    }
    line.assign(each);
    Line done;
    ListKey(done) = "done";
    list.push_back(done);
    list.emplace_back();   // one spare entry behind the last item
}

// What the writers never write in one item line, and two lines run together bring.
static size_t Tabs(std::string_view line) { return static_cast<size_t>(std::count(line.begin(), line.end(), '\t')); }
// A part line's columns end at 99.
static bool GluedPart(std::string_view line) { return line.size() > 99; }
// Eight texts, three follow-up figures and a repair code: eleven TABs at most, whichever
// layout the station that wrote it had.
static bool GluedLabor(std::string_view line) { return Tabs(line) > 11; }
// Four texts.
static bool GluedCredit(std::string_view line) { return Tabs(line) > 3; }
// A sublet's or waste's description holding a whole line's columns: vendor, invoice,
// taxable mark and the two figures standing right in their twelve.
static bool GluedExtra(std::string_view line) {
    return line.size() >= 66 + 66 && WorkFileText::HoldsFigureColumns(line.substr(66), 43, 2);
}

static void ParsePart(std::string_view line, WoPartLine& p) {
    p.StockNumber = Column(line, 1, 20);
    p.Description = Column(line, 21, 38);
    p.Quantity = WorkFileText::ReadQuantity(ColumnView(line, 59, 5));
    p.Cost = ReadNumber(ColumnView(line, 64, 12));
    p.Price = ReadNumber(ColumnView(line, 76, 12));
    p.List = ReadNumber(ColumnView(line, 88, 12));
}

static void ParseLabor(std::string_view line, WoLaborLine& l) {
    size_t base = 0;
    if (DateOnLabor) {
        l.WorkDate = Column(line, 1, 10);
        base = 10;
    }
    l.EmployeeNumber = ReadNumber(ColumnView(line, base + 1, 6));
    l.Hours = ReadNumber(ColumnView(line, base + 7, 12));
    l.Rate = ReadNumber(ColumnView(line, base + 19, 12));
    l.Cost = ReadNumber(ColumnView(line, base + 31, 12));
    l.Amount = ReadNumber(ColumnView(line, base + 43, 12));

    size_t p = base + 54;   // 0-based index of column 55
    int index = 0, tabs = 0;
    while (p < line.size()) {
        const char c = line[p++];
        if (c == '\t') {
            if (++tabs == 8) break;
            ++index;
        } else {
            l.Text[index] += c;
        }
    }
    for (std::string& t : l.Text) t = basic::Trim(t);
    if (tabs == 8) {
        const size_t q = p + 1;   // the column after the eighth TAB
        l.FollowupMiles = ReadNumber(ColumnView(line, q, 7));
        l.FollowupDays = ReadNumber(ColumnView(line, q + 8, 5));
        l.FollowupDate = ReadNumber(ColumnView(line, q + 14, 8));
        if (common::RepairCodesOnLabor) l.RepairCode = basic::Trim(ColumnView(line, q + 22));
    }
}

static void ParseExtra(std::string_view line, WoExtraLine& x) {
    x.Vendor = Column(line, 1, 31);
    x.VendorInvoice = Column(line, 32, 10);
    x.Taxable = Column(line, 42, 1);
    x.Cost = ReadNumber(ColumnView(line, 43, 12));
    x.Price = ReadNumber(ColumnView(line, 55, 12));
    x.Description = Column(line, 67);
}

static void ParseCredit(std::string_view line, WoCreditLine& c) {
    c.Amount = ReadNumber(ColumnView(line, 1, 12));
    std::string* texts[] = {&c.Text1, &c.Text2, &c.Text3, &c.Text4};
    int index = 0;
    for (size_t p = 12; p < line.size(); ++p) {
        if (line[p] == '\t' && index < 3) ++index;
        else *texts[index] += line[p];
    }
}

static void ReadNotes(WoTextReader& in, std::string& line) {
    int count = 0;
    while (NextSectionLine(in, line) && !basic::Trim(line).empty()) {
        if (Tabs(line) > NoteTexts - 1) WorkFileText::RaiseGlued(line);
        if (count >= NoteCount) continue;   // no room for more notes: the rest are ignored
        Note& note = CurrWo.Notes[count++];
        note = Note{};
        int index = 0;
        const std::string_view kept(line);
        for (char c : line[0] == ' ' && IsSectionHeaderLine(kept.substr(1)) ? kept.substr(1) : kept) {
            if (c == '\t') {
                if (++index == NoteTexts) break;
            } else {
                note[index] += c;
            }
        }
    }
}

void MatchCheckListLine(const std::string& line, size_t& from, bool missingHeadingEndsSearch) {
    auto& table = common::CheckListTable;
    std::string text = line;
    bool found = false;
    if (text[0] == '[') {
        if (text.back() == ',') text = text.substr(0, text.find(']') + 1);
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].Text == text) {
                table[i].Selected = true;
                from = i;
                found = true;
                break;
            }
        if (!found && missingHeadingEndsSearch) from = table.size();
    } else {
        std::string name = text, v1, v2;
        if (size_t c1 = text.find(','); c1 != std::string::npos) {
            name = text.substr(0, c1);
            std::string rest = text.substr(c1 + 1);
            if (size_t c2 = rest.find(','); c2 != std::string::npos) {
                v1 = rest.substr(0, c2);
                v2 = rest.substr(c2 + 1);
            } else {
                v1 = rest;
            }
        }
        name = basic::Trim(name);
        for (size_t i = from; i < table.size(); ++i)
            if (table[i].Text == name) {
                table[i].Selected = true;
                table[i].Value1 = basic::Trim(v1);
                table[i].Value2 = basic::Trim(v2);
                found = true;
                break;
            }
        text = name;
    }
    if (!found && WoFileReading.TellUnknownCheckListItems)
        ui::MsgBox("Couldn't locate " + text + " in checklist.  Item skipped.", ui::vbExclamation | ui::vbOKOnly,
                   "LoadCheckListValues");
}

// A checklist line two lines were run into: a heading with more than commas after it, or
// an item whose answers hold another item of the list ("Rear pads,") or a heading.
static bool CheckListLineGlued(std::string_view text) {
    if (text[0] == '[') {
        const size_t close = text.find(']');
        return close != std::string_view::npos && text.find_first_not_of(", ", close + 1) != std::string_view::npos;
    }
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view answers = text.substr(comma + 1);
    for (const common::CheckListEntry& e : common::CheckListTable) {
        if (e.Text.empty()) continue;
        const size_t at = answers.find(e.Text);
        if (at == std::string_view::npos) continue;
        if (e.Text[0] == '[') return true;
        if (at + e.Text.size() < answers.size() && answers[at + e.Text.size()] == ',') return true;
    }
    return false;
}

// Takes the checklist answers of the order; lines are matched to CheckListTable entries.
static void LoadCheckListValues(WoTextReader& in, std::string& line) {
    WoCheckListSet = false;
    size_t from = 0;   // items are looked for from their category on
    while (!in.AtEnd()) {
        in.ReadLine(line);
        if (!line.empty() && line[0] == '\0') return;
        if (line.compare(0, 11, "[Workorder]") == 0) return;
        const std::string text = basic::Trim(line);
        if (text.empty()) continue;
        if (CheckListLineGlued(text)) WorkFileText::RaiseGlued(text);
        WoCheckListSet = true;
        MatchCheckListLine(text, from, false);
    }
}

// Reads the section `header` starts; true for a key and value section, which may have met
// the next header without its empty line.
static bool LoadOneSection(WoTextReader& in, std::string& line, std::string_view header) {
    if (header == "[Workorder]") ReadWorkorder(in, line);
    else if (header == "[Totals]") ReadTotals(in, line);
    else if (header == "[Customer]") ReadCustomer(in, line);
    else if (header == "[Vehicle]") ReadVehicle(in, line);
    else {
        if (header == "[Parts]") ReadItems(in, line, CurrWo.Parts, ParsePart, GluedPart);
        else if (header == "[Labor]") ReadItems(in, line, CurrWo.Labor, ParseLabor, GluedLabor);
        else if (header == "[Sublets]") ReadItems(in, line, CurrWo.Sublets, ParseExtra, GluedExtra);
        else if (header == "[Waste]") ReadItems(in, line, CurrWo.Waste, ParseExtra, GluedExtra);
        else if (header == "[Credits]") ReadItems(in, line, CurrWo.Credits, ParseCredit, GluedCredit);
        else if (header == "[Notes]") ReadNotes(in, line);
        else if (header == "[Check List]") LoadCheckListValues(in, line);
        return false;
    }
    return true;
}

void LoadWoSection(WoTextReader& in, std::string& line) {
    const std::vector<std::string_view>& known = KnownSections;
    for (;;) {
        // A section the layout does not know would be skipped, and dropped at the next save.
        if (!WorkFileText::IsSectionHeaderPlace(line, known))
            WorkFileText::RaiseDamaged("its section " + basic::Trim(line) + " is not known");
        const std::string header = HeaderOf(line);
        // Only [Workorder] takes its first key on its own line.
        if (header != "[Workorder]" && IsSectionHeader(line) && WorkFileText::HeaderHoldsMore(line, header))
            WorkFileText::RaiseGlued(line);
        bool keyValues = false;
        try {
            keyValues = LoadOneSection(in, line, header);
        } catch (const basic::RuntimeError& e) {
            if (WorkFileText::IsTooLarge(e)) WorkFileText::RaiseTooLarge(e, header);
            throw;
        }
        if (!keyValues) return;
        // A key and value section that met the next header without its empty line hands
        // that header on, so that the next section is still read as such.
        if (!IsSectionHeader(line) || HeaderOf(line) == "[Workorder]") return;
    }
}

// ---- Opening ----------------------------------------------------------------------------

static void ReadAll(WoTextReader& in) {
    if (in.AtEnd()) return;
    std::string line;
    in.ReadLine(line);
    while (!in.AtEnd()) {
        LoadWoSection(in, line);
        if (!in.AtEnd()) in.ReadLine(line);
    }
}

std::string WoTextDamage(std::string_view text) {
    return WorkFileText::WorkFileDamage(text, std::string_view("\r\n\0", 3), KnownSections);
}

// Reads the order from its whole text. A damaged file is refused with a message naming it,
// and read no further, so that it is never saved back.
static bool ReadText(std::string_view text, const std::string& path, const std::string& title) {
    std::string damage = WoTextDamage(text);
    if (damage.empty()) {
        try {
            WoTextReader in{std::string_view(text)};
            ReadAll(in);
        } catch (const basic::RuntimeError& e) {
            if (!WorkFileText::IsTooLarge(e)) throw;
            damage = e.Description();
        }
    }
    if (!damage.empty()) {
        ClearWo();
        ClearCheckListValues();
        ui::MsgBox("The work order file " + path + " is damaged (" + damage + ") and cannot be opened.",
                   ui::vbCritical | ui::vbOKOnly, title);
        return false;
    }
    return true;
}

// Reads the order through a Binary handle, from its first byte.
static bool ReadHeld(int fileNumber, const std::string& title) {
    std::string text(static_cast<size_t>(files::LOF(fileNumber)), '\0');
    files::GetAt(fileNumber, 0, text);
    return ReadText(text, files::FileOf(fileNumber).Path(), title);
}

bool ReadCurrWoText(std::string_view text, const std::string& path) {
    ClearWo();
    ClearCheckListValues();
    return ReadText(text, path, "GetCurrWoRec(" + path.substr(path.rfind('/') + 1) + ")");
}

// An order another workstation archived meanwhile is said to be so, not edited: true then.
static bool TellArchivedMeanwhile(const std::string& title) {
    if (!CurrWoLeftTheIndex()) return false;
    ClearWo();
    ClearCheckListValues();
    ui::MsgBox("Work order " + std::to_string(CurrWoTag.WorkorderNumber) +
                   " was archived by another workstation meanwhile.",
               ui::vbExclamation | ui::vbOKOnly, title);
    return true;
}

// A missing work file: archived meanwhile, or Retry and Cancel. True for another try.
static bool RetryMissingWorkFile(const std::string& name, const std::string& title) {
    if (TellArchivedMeanwhile(title)) return false;
    return ui::MsgBox("File not found: " + common::DataDir + name + "\r" +
                          "Click Retry to try again, or Cancel to skip.",
                      ui::vbRetryCancel, title) != ui::vbCancel;
}

// Opens the work file `name` as the edit lock (keepOpen) or for a shared reading, into fn.
// False when the operator gave up, or QuietWoOpen met a file it could not open.
static bool OpenWorkFile(const std::string& name, bool keepOpen, const std::string& title, int& fn) {
    bool missing = false;
    auto open = [&] {
        // A rewrite cut off by a crash left the last whole text beside the file.
        files::RestoreSideCopy(common::DataDir + name);
        // The edit lock is a read-write open, so that SaveWo can rewrite through it. A mere
        // reading shares the file with other readers; an editor's hold still refuses it. A
        // missing file is not made: another workstation may have just archived the order.
        files::OpenExisting(common::DataDir + name, files::Mode::Binary,
                            keepOpen ? files::Access::ReadWrite : files::Access::Read,
                            keepOpen ? files::Lock::ReadWrite : files::Lock::Write, fn);
    };
    for (;;) {
        missing = false;
        if (QuietWoOpen) {
            try {
                open();   // the history window gives up at once
            } catch (const basic::RuntimeError&) {
                return false;
            }
        } else if (!common::RetryOrCancel(open, [&](const basic::RuntimeError& e) {
                       if (e.Number() == basic::ErrFileNotFound && WoFileReading.WaitForMissingFile) {
                           missing = true;
                           return false;
                       }
                       return ui::MsgBox(std::string("File locked by another user.") + "\r" +
                                             "Click Retry to try again, or Cancel to skip.",
                                         ui::vbRetryCancel, title) != ui::vbCancel;
                   })) {
            if (!missing || !RetryMissingWorkFile(name, title)) return false;
            continue;
        }
        return true;
    }
}

// Reads the order from the work file just opened as fn; with keepOpen the file stays held
// as the order's edit lock (its number in fileNumber), else it is closed.
static bool ReadOpenedWorkFile(int fn, bool keepOpen, const std::string& name, const std::string& title,
                               int& fileNumber) {
    common::FileCloser closeWorkFile(fn);
    if (keepOpen && TellArchivedMeanwhile(title)) return false;
    // An order a crash left both archived and open is finished here, not edited.
    if (keepOpen && FinishCutArchive(fn, title)) {
        closeWorkFile.Close();
        ClearWo();
        ClearCheckListValues();
        return false;
    }
    if (!ReadHeld(fn, title)) {
        closeWorkFile.Close();
        ClearWo();
        return false;
    }
    if (keepOpen) {
        closeWorkFile.Release();   // held on as the order's edit lock
        fileNumber = fn;
        editLockFile = fn;
        editLockName = name;
    } else {
        closeWorkFile.Close();
    }
    return true;
}

bool GetCurrWoRec(bool keepOpen, int& fileNumber) {
    ClearWo();
    ClearCheckListValues();
    const std::string name = TrimNull(CurrWoTag.FileName);
    const std::string title = "GetCurrWoRec(" + name + ")";
    // An index entry a crash left without its work file is told in plain words; the
    // data-file maintenance tools repair the index.
    if (name.empty()) {
        ui::MsgBox("Work order " + std::to_string(CurrWoTag.WorkorderNumber) +
                       " is in the open work order index without a work file.",
                   ui::vbCritical | ui::vbOKOnly, title);
        return false;
    }
    // An archiving cut short after it deleted the work file is finished, not waited for.
    if (FinishLeftEntry(title)) {
        ClearWo();
        return false;
    }
    while (WoFileReading.WaitForMissingFile && !common::DataFileExists(name))
        if (!RetryMissingWorkFile(name, title)) return false;
    // This process's own edit lock of the order is read through, and stays held.
    if (int held = HeldWoFile(name); held != files::NoFile) {
        if (!ReadHeld(held, title)) return false;
        if (keepOpen) fileNumber = held;
        return true;
    }
    int fn = files::NoFile;
    if (!OpenWorkFile(name, keepOpen, title, fn)) return false;
    return ReadOpenedWorkFile(fn, keepOpen, name, title, fileNumber);
}

bool GetWoVehicle(std::string_view fileName, VehRec& vehicle) {
    vehicle = VehRec{};
    ClearWoVehicle(vehicle);
    const std::string name = TrimNull(fileName);
    if (!common::DataFileExists(name)) return false;
    int fn = files::NoFile;
    try {
        files::Open(common::DataDir + name, files::Mode::Input, files::Access::Read,
                    files::Lock::Shared, fn);
    } catch (const basic::RuntimeError&) {
        return false;
    }
    bool found = false;
    common::FileCloser closeWorkFile(fn);
    WoTextReader in(fn);
    std::string line;
    while (!in.AtEnd()) {
        line = in.ReadLine();
        if (line.compare(0, 9, "[Vehicle]") == 0) {
            found = true;
            try {
                ReadKeyValues(in, line, IsVehicleKey, [&vehicle](std::string_view key, std::string_view value) {
                    ApplyVehicleKey(vehicle, key, value);
                });
            } catch (const basic::RuntimeError& e) {
                // a mileage too large: no vehicle rather than one with its mileage 0
                if (!WorkFileText::IsTooLarge(e)) throw;
                vehicle = VehRec{};
                ClearWoVehicle(vehicle);
                found = false;
            }
            break;
        }
    }
    return found;
}

std::string GetWoVehicleDesc(std::string_view fileName) {
    VehRec v;
    if (!GetWoVehicle(fileName, v)) return {};
    return TrimNull(v.Year) + " " + TrimNull(v.Make) + " " + TrimNull(v.Model);
}

} // namespace WorkOrders
