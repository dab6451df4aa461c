// customers/frmCustSearch.cpp -- the customer search window.
#include "customers/frmCustSearch.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Text.h"
#include "common/WindowUtilities.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "customers/Customers.h"

namespace customers {

using namespace Customers; // the customer store

namespace {

// The smallest window size in twips, and also the size the window starts with. The constructor's
// first placement of the list and message line is calculated from it.
constexpr int MinWidth = 7575;
constexpr int MinHeight = 4275;
// A background step's time: a keystroke meanwhile waits no longer than this.
constexpr auto TickBudget = std::chrono::milliseconds(8);

// An empty field never matches, not even an empty search text. Otherwise this is a plain substring
// test: "FORD" contains "OR", but not "or".
bool Contains(std::string_view hay, std::string_view needle) {
    if (hay.empty()) return false;
    return needle.empty() || hay.find(needle) != std::string_view::npos;
}

} // namespace

// Takes the customer number out of a list line, where it stands in the six characters from offset
// 39 on. A line of 45 characters ending in "000123" gives 123; a shorter line or a non-numeric
// field gives -1, which callers treat as no customer. It depends on the layout of the list lines,
// so both must change together.
int32_t CustomerNumberOfLine(std::string_view line) {
    if (line.size() < 45) return -1;
    const std::string digits(line.substr(39, 6));
    if (!basic::IsNumeric(digits)) return -1;
    return basic::CLng(digits);
}

frmCustSearch::frmCustSearch() : ui::Form("frmCustSearch") {
    Caption = "Customer Search";
    UseMinimumSize(MinWidth, MinHeight);
    Use(ui::SavedState | ui::GlobalKeys | ui::FontFactor);
    SetWidth(MinWidth);
    SetHeight(MinHeight);

    lblName.Caption = "Lastname,Firstname";
    lblNumber.Caption = "Customer #";
    lblLicense.Caption = "License #";
    lblVIN.Caption = "VIN #";
    lblPhone.Caption = "Phone #";
    lblSlow.Caption = "(Slow)";
    lblYearMakeModel.Caption = "Year/Make/Model";
    const std::pair<ui::TextBox*, int> boxes[] = {
        {&NameKey, 31}, {&Number, 6}, {&License, 10}, {&VIN, 20},
        {&Phone, 14},   {&Year, 4},   {&Make, 20},    {&Model, 20},
    };
    for (auto [box, maxLength] : boxes) {
        box->MaxLength = maxLength;
        box->UpperCase = true;
        box->Font.Name = "Courier New";
        box->Font.Size = 9;
        // The pointer is captured by value, so the handler stays valid after the loop and its
        // array are gone.
        box->GotFocus = [this, box] { Box_GotFocus(*box); };
        box->UseF1Empties();
    }
    CustList.Sorted = true;
    CustList.Font.Name = "Courier New";
    CustList.Font.Size = 9;
    Msg.Locked = true;
    Msg.TabStop = false;

    // F10 selects while Select is enabled, otherwise it searches.
    cmdSearch.UseRole(ui::ButtonRole{.Caption = "Search", .ToolTipText = "Search <F10>"}.WithKeyWhileDisabled(),
                      [this] { cmdSearch_Click(); });
    cmdSelect.UseRole(ui::ButtonRole{.Caption = "Select"}.WithKey(ui::vbKeyF10), [this] { cmdSelect_Click(); });
    cmdNew.UseRole({.Caption = "New", .ToolTipText = "Add <Insert>"}, [this] { cmdNew_Click(); });
    cmdClear.UseRole({.Caption = "Clear", .ToolTipText = "Clear <F2>"}, [this] { cmdClear_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });

    // Rows of the search boxes; the list, the message line and the buttons follow the
    // window's size (Form_Resize).
    const int capLeft = 120, boxLeft = 1800, rowH = 315, gap = 45;
    int top = 120;
    // Places one label and its box and moves down by 360 twips. The five rows start at 120, 480,
    // 840, 1200 and 1560, which leaves 1920 for Year/Make/Model.
    auto row = [&](ui::Label& lbl, ui::TextBox& box, int chars) {
        lbl.Move(capLeft, top + 30, boxLeft - capLeft - 60, 225);
        box.Move(boxLeft, top, chars * 110 + 120, rowH);
        top += rowH + gap;
    };
    row(lblName, NameKey, 31);
    row(lblNumber, Number, 6);
    row(lblLicense, License, 10);
    row(lblVIN, VIN, 20);
    row(lblPhone, Phone, 14);
    lblSlow.Move(Phone.Left + Phone.Width + 60, Phone.Top + 30, 600, 225);
    lblYearMakeModel.Move(capLeft, top + 30, boxLeft - capLeft - 60, 225);
    Year.Move(boxLeft, top, 4 * 110 + 120, rowH);
    Make.Move(Year.Left + Year.Width + 60, top, 20 * 110 + 120, rowH);
    Model.Move(Make.Left + Make.Width + 60, top, 20 * 110 + 120, rowH);
    top += rowH + gap;
    CustList.Move(120, top + 60, MinWidth - 2280, MinHeight - 3315);
    Msg.Move(120, MinHeight - 795, MinWidth - 360, 285);
    // Applies the size-dependent positions once now, so the first layout follows the same rules as
    // later ones and the buttons get their places.
    Form_Resize();


    // Enter moves on down the boxes to Search; from the number to the licence box only
    // while that one is enabled.
    UseEnterMovesOn({&NameKey, &Number});
    Number.UseEnterMovesTo([this]() -> ui::Control* { return License.Enabled ? &License : &VIN; });
    UseEnterMovesOn({&License, &VIN, &Phone, &Year, &Make, &Model, &cmdSearch});
    CustList.DblClick = [this] { cmdSelect_Click(); };
    CustList.GotFocus = [this] { CustList_GotFocus(); };
    OrderTimer.SetEnabled(false);
    OrderTimer.SetInterval(1);   // each step switches it on again while work is left
    OrderTimer.Tick = [this] { OrderTimer_Timer(); };
}

frmCustSearch::~frmCustSearch() = default;

void frmCustSearch::Form_Load() {
    // Only the caption differs in this case; the box still searches the vehicles' licence number
    // field.
    if (VavozVersion()) lblLicense.Caption = "Unit #";
    NewCustomer = false;
    cmdSearch.Enabled = true;
    // Select and the list stay off until a search has found something.
    cmdSelect.Enabled = false;
    CustList.Enabled = false;
    Msg.SetText("");
    // The first step waits for the timer's first tick: the window is shown first.
    OrderTimer.SetEnabled(true);
}

// The customers may have changed while another window was in front.
void frmCustSearch::Form_Activate() { OrderTimer.SetEnabled(true); }

// The timer is stopped with the window, so that no further ordering step is started for it.
void frmCustSearch::Form_Unload(bool& Cancel) {
    (void)Cancel;
    OrderTimer.SetEnabled(false);
}

// Does one slice of ordering the names. The timer is switched off first and on again only if
// MakeOrderInSteps reports that work is left, so ticks stop by themselves once the order is
// complete. Form_Activate and each search start it again.
void frmCustSearch::OrderTimer_Timer() {
    OrderTimer.SetEnabled(false);
    if (!names_.MakeOrderInSteps(NameMeasure(), std::chrono::steady_clock::now() + TickBudget)) OrderTimer.SetEnabled(true);
}

void frmCustSearch::Form_Resize() {
    // A minimized window has no useful size to lay the controls out in.
    if (WindowState() == ui::vbMinimized) return;
    using common::FontScaled;
    // The margin is subtracted from the window's width, so a small window could give a negative
    // value; zero is the lower limit.
    CustList.Width = std::max(0, Width() - FontScaled(2280));
    CustList.Height = std::max(0, Height() - FontScaled(3315));
    Msg.Top = Height() - FontScaled(795);
    Msg.Width = std::max(0, Width() - FontScaled(360));
    // The buttons stand in a column at the right, each beside one of the name to phone rows,
    // so that the Year/Make/Model row below them runs clear of Close.
    const int left = Width() - FontScaled(2040);
    int top = FontScaled(120);
    // With an unscaled font the tops are 120, 480, 840, 1200 and 1560, the same as the five label
    // rows. Close then ends at 1890, above the Year/Make/Model row at 1920.
    for (ui::CommandButton* b : {&cmdSearch, &cmdSelect, &cmdNew, &cmdClear, &cmdCancel}) {
        b->Move(left, top, FontScaled(1455), FontScaled(330));
        top += FontScaled(360);
    }
}

void frmCustSearch::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    // Closing through the window's own close box or system menu counts as choosing nobody. Other
    // reasons for unloading leave Selected as it was.
    if (UnloadMode == ui::vbFormControlMenu) Selected = false;
}

void frmCustSearch::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift; (void)X; (void)Y;
    if (Button != ui::vbRightButton) return;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    common::PopupMainMenu(*this);
    ui::Screen.SetMousePointer(ui::vbDefault);
}

// Entering a search box makes Search the active command and turns Select off; CustList_GotFocus
// does the opposite. Since F10 serves both buttons, the focus decides which one it runs.
void frmCustSearch::Box_GotFocus(ui::TextBox& box) {
    common::SelectAllText(box);
    cmdSearch.Enabled = true;
    cmdSelect.Enabled = false;
}

void frmCustSearch::CustList_GotFocus() {
    cmdSearch.Enabled = false;
    cmdSelect.Enabled = true;
}

void frmCustSearch::ShowMessage(const std::string& text) {
    Msg.SetText(text);
    // The search runs inside the click handler, so the message is painted at once instead of after
    // the work is done.
    Msg.Refresh();
}

// Runs one kind of search, chosen by the first filled box in the order name, number, licence, VIN,
// phone, then year, make and model together. With both a name and a phone number entered, the
// phone number is ignored.
void frmCustSearch::cmdSearch_Click() {
    if (CustTagCache.empty()) {
        ShowMessage("Retrieving customer records...");
        LoadCustomerTags();
    }
    ShowMessage("Search in progress...");
    CustList.Clear();
    CustList.Enabled = false;
    found_.clear();
    // -1 means the width of the lines is not known. A successful name search replaces it, and the
    // end of this method then uses that width instead of measuring the list.
    shownTwips_ = -1;

    const std::string name = basic::Trim(NameKey.Text());
    const std::string number = basic::Trim(Number.Text());
    const std::string licence = basic::Trim(License.Text());
    const std::string vin = basic::Trim(VIN.Text());
    const std::string phone = basic::Trim(Phone.Text());
    const std::string year = basic::Trim(Year.Text());
    const std::string make = basic::Trim(Make.Text());
    const std::string model = basic::Trim(Model.Text());

    int32_t count = 0;
    std::string kind;
    if (!name.empty()) {
        kind = "Customer Name";
        count = SearchByName();
    } else if (!number.empty()) {
        kind = "Customer #";
        const double value = basic::Val(number);
        // The value is checked against the 32-bit range before CLng converts it; a number outside
        // it simply finds nothing.
        count = value >= -2147483648.0 && value <= 2147483647.0 ? SearchByNumber(basic::CLng(value)) : 0;
    } else if (!licence.empty()) {
        kind = "License #";
        count = SearchByLicense();
    } else if (!vin.empty()) {
        kind = "VIN #";
        count = SearchByVIN();
    } else if (!phone.empty()) {
        kind = "Phone #";
        count = SearchByPhone();
    } else if (!year.empty() || !make.empty() || !model.empty()) {
        kind = "Year/Make/Model";
        count = SearchByYearMakeModel();
    }
    // The number, vehicle and phone searches collect their lines in found_, and this puts them
    // into the list. After a name search found_ is empty and nothing is added.
    FlushLines();
    // What the search left unsorted, or the customers it loaded, ordered in the background.
    OrderTimer.SetEnabled(true);

    // Str puts a blank before a number that is not negative, so the text reads "Found 3 matching"
    // without a blank after "Found".
    ShowMessage("Found" + basic::Str(count) + " matching " + kind + " records.");
    if (count < 1) {
        if (Visible()) NameKey.SetFocus();
        return;
    }
    // The list is enabled before it gets the focus, as a disabled control cannot take it. The
    // focus in turn runs CustList_GotFocus, which turns Select on.
    CustList.Enabled = true;
    if (CustList.ListCount() > 0) CustList.SetListIndex(0);
    if (Visible()) CustList.SetFocus();
    if (shownTwips_ >= 0) common::SetListScrollExtent(CustList, shownTwips_);
    else common::SetListScrollWidth(CustList, *this);
}

void frmCustSearch::FlushLines() {
    // Each line is added at the end, so the order given by ListOrder is the order shown. The
    // strings are moved out of found_, which is why it is cleared right after.
    for (uint32_t i : ListOrder(found_)) CustList.AddItem(std::move(found_[i]), CustList.ListCount());
    found_.clear();
}

std::string frmCustSearch::NameOrderFonts() const {
    // The fonts the widths were measured in count as part of what the lines were made from.
    return Font.Name + '/' + std::to_string(Font.Size) + '/' + (Font.Bold ? "b" : "") + CustList.Font.Name + '/' +
           std::to_string(CustList.Font.Size);
}

// Pairs the font key with a function that builds the line meter, so a meter is made only when that
// function is called. Find and the background steps must both use this, so that they work with the
// same key.
NameSearch::Measure frmCustSearch::NameMeasure() {
    return {NameOrderFonts(), [this] { return std::make_shared<const common::ListLineMeter>(CustList, *this); }};
}

int32_t frmCustSearch::SearchByName() {
    const std::string text = basic::Trim(NameKey.Text());
    const long p = basic::InStr(text, ",");
    // InStr counts from 1, so p >= 2 means at least one character before the comma. "SMITH,JO" has
    // p = 6 and splits into "SMITH" and "JO". Without a comma, or with one in first place, the
    // whole text serves as both last and first name.
    if (p >= 2) {
        SearchLast = basic::Trim(text.substr(0, static_cast<size_t>(p - 1)));
        SearchFirst = basic::Trim(text.substr(static_cast<size_t>(p)));
    } else {
        SearchLast = text;
        SearchFirst = text;
    }
    const bool split = p >= 2;
    const std::string last = ui::UpperText(SearchLast);
    const std::string first = ui::UpperText(SearchFirst);

    const int32_t count = names_.Find(last, first, split, NameMeasure());
    if (count > 0) {
        shownTwips_ = names_.ShownTwips();
        // The list gets its lines from names_ through this function and not by way of found_.
        CustList.SetLines(static_cast<int>(names_.ShownCount()), [this](int i) { return names_.ShownLine(i); });
    }
    return count;
}

// Adds the customer with this number and returns 1, or returns 0 if there is no such tag. An index
// at or past CustTagCount() means not found. SearchVehicles also uses it to list a vehicle's
// owner, so a vehicle without a known owner is not counted.
int32_t frmCustSearch::SearchByNumber(int32_t customerNumber) {
    const int32_t i = CustTagIndex(customerNumber);
    if (i >= CustTagCount()) return 0;
    AddCustToList(i);
    return 1;
}

bool frmCustSearch::EnsureVehiclesLoaded() {
    // A negative count means the vehicles have not been loaded; zero is a loaded but empty file
    // and is not read again.
    if (Vehicles::VehCount >= 0) return true;
    ShowMessage("Loading vehicle information...");
    try {
        Vehicles::LoadAllVehicles();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The vehicle file could not be read: " + e.Description(), ui::vbExclamation, Name);
        // After the message the caller reports zero matches, and since the search goes no further
        // the window stays usable.
        return false;
    }
    ShowMessage("Search in progress...");
    return true;
}

// Vehicles in file order, deleted ones included; every non-empty criterion must be
// contained (exact letter case) in its field. Each match lists its owner once more.
int32_t frmCustSearch::SearchVehicles(std::string_view licence, std::string_view vin, std::string_view year,
                                      std::string_view make, std::string_view model) {
    if (!EnsureVehiclesLoaded()) return 0;
    int32_t count = 0;
    const int32_t n = Vehicles::VehCount;
    // The index is held below both the count and the size of the cache, so a cache shorter than
    // VehCount is not read past its end.
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(Vehicles::VehCache.size()); ++i) {
        const Vehicles::VehRec& v = Vehicles::VehCache[static_cast<size_t>(i)];
        // A blank criterion must be skipped here, because Contains rejects an empty field even for
        // an empty search text. Without that test, a licence search would drop vehicles that have
        // no VIN.
        if (!licence.empty() && !Contains(v.LicenseNumber, licence)) continue;
        if (!vin.empty() && !Contains(v.VIN, vin)) continue;
        if (!year.empty() && !Contains(v.Year, year)) continue;
        if (!make.empty() && !Contains(v.Make, make)) continue;
        if (!model.empty() && !Contains(v.Model, model)) continue;
        // A customer with two matching vehicles appears twice and adds 2 to the count.
        count += SearchByNumber(v.CustomerNumber);
    }
    return count;
}

int32_t frmCustSearch::SearchByLicense() {
    return SearchVehicles(basic::Trim(License.Text()), {}, {}, {}, {});
}

int32_t frmCustSearch::SearchByVIN() {
    return SearchVehicles({}, basic::Trim(VIN.Text()), {}, {}, {});
}

// The filled boxes narrow each other: "99" with "FORD" finds vehicles whose year contains 99 and
// whose make contains FORD.
int32_t frmCustSearch::SearchByYearMakeModel() {
    return SearchVehicles({}, {}, basic::Trim(Year.Text()), basic::Trim(Make.Text()), basic::Trim(Model.Text()));
}

// Tries the home phone held in the tag first and reads the full record only if that does not
// match, which can mean one read for nearly every customer. The text must occur as typed,
// punctuation included: "5551234" does not find "555-1234".
int32_t frmCustSearch::SearchByPhone() {
    const std::string phone = basic::Trim(Phone.Text());
    int32_t count = 0;
    const int32_t n = CustTagCount();
    for (int32_t i = 0; i < n; ++i) {
        const CustTagRec& tag = CustTagCache[static_cast<size_t>(i)];
        bool match = Contains(tag.HomePhone.View(), phone);
        if (!match) {
            // ReadCustomer works on the tag in CurrCust, so it is set first. The search thereby
            // replaces the current customer; cmdSelect_Click reads the chosen one afresh.
            CurrCust.Tag = tag;
            if (ReadCustomer()) {
                const CustRec& r = CurrCust.Record;
                match = Contains(r.HomePhone, phone) || Contains(r.WorkPhone, phone) ||
                        Contains(r.WorkExt, phone) || Contains(r.OtherPhone, phone);
            }
        }
        if (match) {
            AddCustToList(i);
            ++count;
        }
    }
    return count;
}

// Collects into found_ instead of the list, so that FlushLines can put the lines of a whole search
// in order before showing them.
void frmCustSearch::AddCustToList(int32_t index) { AppendCustLines(index, found_); }

void frmCustSearch::cmdSelect_Click() {
    if (CustList.ListCount() == 0) {
        ui::MsgBox("No items in list.", ui::vbOKOnly, Name);
        return;
    }
    if (CustList.ListIndex() < 0) {
        ui::MsgBox("No item currently selected.", ui::vbOKOnly, Name);
        return;
    }
    // The line's text is the only link back to the customer. FindCustTag looks the number up
    // before ReadCustomer, which takes no number of its own.
    const int32_t number = CustomerNumberOfLine(CustList.List(CustList.ListIndex()));
    if (number < 0 || FindCustTag(number) >= CustTagCount()) {
        ui::MsgBox("ERROR: Could not locate customer tag record!", ui::vbCritical, Name + ": Fatal Error");
        return;
    }
    // A record that could not be read is not handed on: the editor would show, and could
    // save, the previous customer's data under this one.
    if (!ReadCustomer()) return;
    Selected = true;
    NewCustomer = false;
    Hide();
}

// Selected is true here as well, so NewCustomer has to be tested to tell a new customer from one
// picked in the list. No record is read on this path.
void frmCustSearch::cmdNew_Click() {
    Selected = true;
    NewCustomer = true;
    Hide();
}

void frmCustSearch::cmdCancel_Click() {
    Selected = false;
    Hide();
}

// Empties the search boxes but leaves the lines of the last search in the list. The two buttons
// are set directly, because the focus is moved only while the window is visible.
void frmCustSearch::cmdClear_Click() {
    cmdSearch.Enabled = true;
    cmdSelect.Enabled = false;
    for (ui::TextBox* box : {&NameKey, &Number, &License, &VIN, &Phone, &Year, &Make, &Model}) box->SetText("");
    Msg.SetText("Fill in one of the items, then click [Search].");
    if (Visible()) NameKey.SetFocus();
}

} // namespace customers
