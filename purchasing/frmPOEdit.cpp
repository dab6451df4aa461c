// purchasing/frmPOEdit.cpp -- the purchase-order editor: the window, its display routine,
// keys, layout and the association line.
#include "purchasing/frmPOEdit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/fonts/FontMetrics.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormCheck.h"
#include "common/WindowState.h"
#include "common/ShellServices.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/WindowUtilities.h"
#include "purchasing/PartStickers.h"
#include "stores/WorkOrders.h"
#include "purchasing/PoDetail.h"
#include "stores/PoLinks.h"
#include "stores/PurchaseOrders.h"
#include "stores/WoRecords.h"

namespace purchasing {

using PurchaseOrders::CurrPo;
using PurchaseOrders::CurrPoLink;

namespace {

// Shows the shared order CurrPo in locked boxes and one detail list, and ties the buttons to the
// commands that change it. Loading fetches the order's link record; each activation refills the
// boxes and calls LoadPoDetail, which recomputes the total and stores a line's slot with its rows.
// A changed association waits in CurrPoLink until SaveLinkIfChanged writes it. Form_Resize refits
// fonts and minimum size when the shared font factor differs from the one last laid out, then
// PlaceControls positions everything.
constexpr ui::Color POEditCyan = ui::RGB(0xC0, 0xFF, 0xFF);

// The buttons of the frame, left to right: the upper row (the first seven), then the lower.
constexpr ui::CommandButton frmPOEdit::*FrameButtons[] = {
    &frmPOEdit::cmdOK,     &frmPOEdit::cmdClosePO,   &frmPOEdit::cmdEdit,      &frmPOEdit::cmdParts,
    &frmPOEdit::cmdNotes,  &frmPOEdit::cmdSublets,   &frmPOEdit::cmdCredits,   &frmPOEdit::cmdCancel,
    &frmPOEdit::cmdChgHeader, &frmPOEdit::cmdDelete, &frmPOEdit::cmdChgVendor, &frmPOEdit::cmdReorder,
    &frmPOEdit::cmdInventory, &frmPOEdit::cmdPrint,  &frmPOEdit::cmdHelp};
// PlaceControls splits FrameButtons at this index, so moving a button to the other row means
// changing the array and this count together. The lower row holds 15 - 7 = 8 buttons, the number
// RowsWidth and the width limit in PlaceControls count with.
constexpr size_t UpperRowCount = 7;

// A button of the editor's frame, drawn in its own colour.
ui::ButtonRole Coloured(const char* caption, const char* tip, ui::Color colour) {
    return ui::ButtonRole{.Caption = caption, .ToolTipText = tip}.WithColour(colour);
}

// The header's captions, column by column ("" beside the city line).
constexpr std::array<const char*, 14> Captions = {"Vendor", "Address", "",        "Phone(s)", "Tax ID #",
                                                  "P.O. #", "Vendor Inv. #", "Shipping", "Total", "Employee",
                                                  "Status", "Date",     "Method",   "Actual"};

constexpr int ButtonGap = 105;
constexpr int DetailRowColumns = 88; // a money row of the detail list

// The width wanted at the shared font factor: factor 1 gives 180 + 945 = 1125, factor 3 gives
// 1485. PlaceControls may make the buttons narrower to fit the frame.
int ButtonWidth() { return 180 * common::FontFactor + 945; }
int ButtonHeight() { return 300 + 75 * common::FontFactor; }
int BoxHeight() { return 210 + 75 * common::FontFactor; }
// The window's width that holds the lower row of buttons at their full width.
int RowsWidth() { return 8 * ButtonWidth() + 7 * ButtonGap + 120 + 240 + 120; }
// The inner height that shows the header, ten lines of the detail list and the frame.
int RowsHeight() {
    // Repeats the vertical sums of PlaceControls: five header rows, the association row, then the
    // list. At factor 1 a box is 285 high and the list starts at 60 + 1575 + 30 + 285 + 60 = 2010.
    // A spacing changed in one place must change in the other, or the minimum height no longer
    // shows ten lines.
    const int listTop = 60 + 5 * (BoxHeight() + 30) + 30 + BoxHeight() + 60;
    const int listLines = static_cast<int>(10 * fonts::LineHeightTwips(2.0 * common::FontFactor + 6));
    return listTop + listLines + 60 + (2 * ButtonHeight() + 3 * 75) + 60;
}

// The header's caption font at the font factor, and the width of the captions from..to with
// the gap after them.
ui::Font HeaderCaptionFont() {
    ui::Font f;
    f.Name = "MS Sans Serif";
    f.Size = 2.0 * common::FontFactor + 6;
    return f;
}
// `to` is one past the last caption, so (0, 5) covers the vendor column. Of the 90 added,
// PlaceControls keeps 60 as the gap before the box and leaves 30 to the label as slack.
int CaptionColumnWidth(int from, int to) {
    const ui::Font font = HeaderCaptionFont();
    double w = 0;
    for (int i = from; i < to; ++i) w = std::max(w, ui::ShownWidth(Captions[static_cast<size_t>(i)], font));
    return static_cast<int>(std::ceil(w)) + 90;
}
int HeaderCaptionsWidth() { return CaptionColumnWidth(0, 5) + CaptionColumnWidth(5, 10) + CaptionColumnWidth(10, 14); }

// A box that holds `chars` wide characters whole.
int BoxWidthFor(size_t chars, const ui::Font& boxFont) {
    return static_cast<int>(std::ceil(ui::ShownWidth(std::string(chars, 'N'), boxFont))) + 150;
}
// The vendor's box holds a name of its 32 characters whole; it takes 44 of each 100 twips
// the header's boxes share.
int VendorBoxWidth(const ui::Font& boxFont) { return BoxWidthFor(32, boxFont); }
// Turns the 44 percent share round: a vendor box of 4400 needs 4400 * 100 / 44 = 10000 for the
// three boxes together. The added 1 makes up for the fraction integer division drops, so that
// boxRoom * 44 / 100 in PlaceControls does not come out below the vendor's width.
int HeaderLeastInner(const ui::Font& boxFont) { return HeaderCaptionsWidth() + 4 * 60 + VendorBoxWidth(boxFont) * 100 / 44 + 1; }

// Day number 0 shows today's date, for display only: nothing is written back to the order. Other
// day numbers use the file's own numbering and pass through DateFromFile before they are
// formatted.
std::string StatusDateText(int32_t dayNumber) {
    if (dayNumber == 0) return basic::Format(static_cast<double>(os::Today()), "Short Date");
    return basic::Format(static_cast<double>(common::DateFromFile(dayNumber)), "mm/dd/yyyy");
}

} // namespace

frmPOEdit::frmPOEdit() : ui::Form("frmPOEdit") {
    Caption = "Add/Edit Purchase Order";
    UseMinimumSize(9990, 6570);
    Use(ui::SavedState | ui::GlobalKeys);
    BackColor = POEditCyan;
    Font.Name = "Courier New";
    SetWidth(9735);
    SetHeight(6180);

    for (size_t i = 0; i < Captions.size(); ++i) {
        ui::Label& l = Label1[static_cast<int>(i)];
        l.Caption = Captions[i];
        l.BackColor = POEditCyan;
        l.Alignment = ui::vbRightJustify;
    }
    // These boxes only display CurrPo. Locked and left out of the tab order, they take no typing,
    // so an activation can overwrite them without losing input; the order's values change through
    // the commands.
    for (ui::TextBox* b : {&Vendor, &Address, &CityStateZip, &Phones, &TaxIdNumber, &PONumber, &VendorInvNumber,
                           &Shipping, &Total, &Employee, &Status, &StatusDate, &Method, &CalcTotal}) {
        b->Locked = true;
        b->TabStop = false;
    }
    for (ui::TextBox* b : {&Shipping, &Total, &CalcTotal}) b->Alignment = ui::vbRightJustify;
    Frame1.BackColor = POEditCyan;
    lblAssociation.BackColor = POEditCyan;
    lblAssociation.Caption = "Not Associated";
    cmdAssociate.Caption = "Change->";
    cmdAssociate.Style = 1;
    cmdAssociate.BackColor = ui::RGB(0x80, 0xFF, 0xFF);
    PoDetail.Font.Name = "Courier New";

    cmdOK.UseRole(Coloured("OK", "Save Changes <F10>", ui::RGB(0x00, 0xFF, 0x00)), [this] { cmdOK_Click(); });
    cmdClosePO.UseRole(Coloured("Close PO", "Close PO <Ctrl+F10>", ui::RGB(0x80, 0xFF, 0x80)),
                       [this] { cmdClosePO_Click(); });
    cmdEdit.UseRole(Coloured("Edit", "Edit Current Item <F4>", ui::RGB(0xFF, 0xC0, 0x80)), [this] { cmdEdit_Click(); });
    cmdParts.UseRole(Coloured("Add Parts", "Add Parts <F5>", ui::RGB(0xC0, 0xC0, 0xFF)), [this] { cmdParts_Click(); });
    cmdNotes.UseRole(Coloured("Add Notes", "Add Notes <F7>", ui::RGB(0xFF, 0xFF, 0xC0)), [this] { cmdNotes_Click(); });
    cmdSublets.UseRole(Coloured("Add Sublets", "Add Sublet <F8>", ui::RGB(0xC0, 0xFF, 0xC0)),
                       [this] { cmdSublets_Click(); });
    cmdCredits.UseRole(Coloured("Add Credits", "Add Credit <F9>", ui::RGB(0xC0, 0xFF, 0xFF)),
                       [this] { cmdCredits_Click(); });
    // Esc discards before the focused box sees it, as the other keys press their buttons.
    cmdCancel.UseRole(Coloured("Cancel", "Discard Changes <Esc>", ui::RGB(0xFF, 0x00, 0x00)).WithKey(ui::vbKeyEscape),
                      [this] { cmdCancel_Click(); });
    cmdChgHeader.UseRole(Coloured("Chg Header", "Change Header Info", ui::RGB(0xFF, 0x80, 0x00)),
                         [this] { cmdChgHeader_Click(); });
    cmdDelete.UseRole(Coloured("Delete", "Delete Current Item <Del>", ui::RGB(0xC0, 0x00, 0x00)),
                      [this] { cmdDelete_Click(); });
    cmdChgVendor.UseRole(Coloured("Chg Vendor", "Change Vendor <Ctrl+F2>", ui::RGB(0xFF, 0x80, 0x00)),
                         [this] { cmdChgVendor_Click(); });
    cmdReorder.UseRole(Coloured("Reorder", "Pull Reorder <Ctrl+F8>", ui::RGB(0xFF, 0xC0, 0xFF)),
                       [this] { cmdReorder_Click(); });
    cmdInventory.UseRole(Coloured("Inventory", "Browse Inventory <Ctrl+F9>", ui::RGB(0xFF, 0x80, 0xFF)),
                         [this] { cmdInventory_Click(); });
    cmdPrint.UseRole(Coloured("Print P.O.", "Print Purchase Order <Alt+F2>", ui::RGB(0xFF, 0xFF, 0x00)),
                     [this] { cmdPrint_Click(); });
    cmdHelp.UseRole(common::HelpRole.WithColour(ui::RGB(0xC0, 0xFF, 0xC0)), [this] { cmdHelp_Click(); });
    // The frame becomes the buttons' container before PlaceControls runs, because the positions
    // given there count from the frame's corner, starting at 60, 75.
    for (auto button : FrameButtons) (this->*button).Container = &Frame1;
    cmdOK.Font.Name = "Arial";
    cmdCancel.Font.Name = "Arial";
    cmdAssociate.Click = [this] { cmdAssociate_Click(); };
    PoDetail.DblClick = [this] { PoDetail_DblClick(); };
    cmdPrint.MouseUp = [this](int Button, int, float, float) {
        if (Button == ui::vbRightButton) common::PopupMainMenu(*this);
    };
    // The frame covers part of the form, so it hands its clicks on; a right click there opens the
    // same font menu as one on the bare form.
    Frame1.MouseUp = [this](int Button, int Shift, float X, float Y) { Form_MouseUp(Button, Shift, X, Y); };
    PlaceControls();
}

// CurrPo must hold the order before the window loads, since its number selects the link record
// fetched here.
void frmPOEdit::Form_Load() {
    ResetPartStickerQueue();
    OkPressed = false;
    HeaderChanged = false;
    CurrPoLink = PurchaseOrders::GetPOLink(CurrPo.PONumber);
    ShowAssociation();
    // ShowAssociation sets Changed and LinkChanged, as it also serves the operator's own changes.
    // The flags are therefore cleared after that call: LinkChanged when the order has no
    // association, Changed in either case. Clearing them earlier would make a freshly loaded order
    // look edited.
    if (cmdAssociate.Caption == "Change->") LinkChanged = false;
    Changed = false;
}

void frmPOEdit::Form_Activate() {
    // The font factor is shared between windows and may have changed while this one was inactive,
    // so the layout is brought up to date before the fields are filled.
    if (LayoutFontFactor != common::FontFactor) Form_Resize();
    PONumber.SetText(common::SixDigits(CurrPo.PONumber));
    if (PrintOnly) {
        common::SetStatus("Printing purchase order " + PONumber.Text());
        Caption = "Print Purchase Order";
    } else if (ViewOnly) {
        common::SetStatus("Viewing purchase order " + PONumber.Text());
        Caption = "View Purchase Order";
    } else {
        common::SetStatus("Processing purchase order " + PONumber.Text());
    }

    const Vendors::VendorRec& v = CurrPo.Vendor;
    Vendor.SetText(common::TrimNull(v.VendorName));
    Address.SetText(common::TrimNull(v.Address));
    CityStateZip.SetText(common::TrimNull(v.City) + ", " + common::TrimNull(v.State) + " " + common::TrimNull(v.Zip));
    std::string phones = common::TrimNull(v.Phone1);
    if (!common::TrimNull(v.Phone1Ext).empty()) phones += " Ext. " + common::TrimNull(v.Phone1Ext);
    if (!common::TrimNull(v.Phone2).empty()) phones += " " + common::TrimNull(v.Phone2);
    Phones.SetText(phones);
    TaxIdNumber.SetText(v.TaxIdNumber);
    VendorInvNumber.SetText(CurrPo.VendorInvoiceNumber);

    // A status of "0" counts as OPEN and is replaced in CurrPo itself, so the tests below see one
    // spelling. Changed is set because the order in memory now differs from what was read.
    if (basic::Trim(CurrPo.Status) == "0") {
        CurrPo.Status = "OPEN";
        Changed = true;
    }
    Status.SetText(CurrPo.Status);
    const std::string status = basic::Trim(CurrPo.Status);
    const auto& dates = CurrPo.Totals.Date;
    // The paid date is the default for a status that none of the tests below name, such as PAID.
    // CLOSED and ON ACCT share the closed date.
    int32_t day = dates[PurchaseOrders::PoDatePaid];
    if (status == "OPEN") day = dates[PurchaseOrders::PoDateOpen];
    else if (status == "CLOSED" || status == "ON ACCT") day = dates[PurchaseOrders::PoDateClosed];
    StatusDate.SetText(StatusDateText(day));

    // An order that is not OPEN loses the commands that alter its lines or header, but keeps OK,
    // Close PO and the association unless it is also view-only. Nothing here switches a button
    // back on.
    if (status != "OPEN" || ViewOnly) {
        for (ui::CommandButton* b : {&cmdChgVendor, &cmdCredits, &cmdDelete, &cmdEdit, &cmdNotes, &cmdParts,
                                     &cmdReorder, &cmdSublets, &cmdChgHeader})
            b->Enabled = false;
    }
    if (ViewOnly) {
        cmdClosePO.Enabled = false;
        cmdOK.Enabled = false;
        cmdCancel.Caption = "Close";
        // A view-only order is never saved, so its link cannot be changed either.
        cmdAssociate.Enabled = false;
    }

    // The method comes from the order record, so it is checked against the table before it is used
    // as an index; a negative or too large number shows an empty box.
    const int method = CurrPo.Totals.PaymentMethod;
    Method.SetText(method >= 0 && method < static_cast<int>(WorkOrders::PayMethodNames.size())
                       ? WorkOrders::PayMethodNames[static_cast<size_t>(method)]
                       : "");
    Shipping.SetText(Dollars(CurrPo.Totals.POShipping));
    Total.SetText(Dollars(CurrPo.Totals.POInputTotal));
    Employee.SetText(CurrPo.Employee);
    LoadPoDetail();
}

void frmPOEdit::RedrawAfterDialog() {
    // The window became active again when the dialog closed, before the command changed the
    // order: show the order as the command left it.
    if (Visible()) Form_Activate();
}

// Builds up to four sections in a fixed order: parts, sublets, credits, notes. A header is added
// just before the first line of its section, so an empty section leaves no trace. Slot numbers
// start again in each of the three line lists, so a row's item data identifies a line only
// together with its section, which SectionOf finds.
void frmPOEdit::LoadPoDetail() {
    using WorkOrders::IsDoneKey;
    using WorkOrders::IsFreeKey;
    const int keep = PoDetail.ListIndex();
    PoDetail.Clear();
    int64_t total = 0;
    const auto add = [this](const std::string& text, int32_t slot) {
        PoDetail.AddItem(text);
        PoDetail.SetItemData(PoDetail.NewIndex(), slot);
    };
    // Free, done and blank keys mark slots with nothing to show. The loops step over them instead
    // of stopping, so a gap in the middle of a list does not hide the lines after it.
    const auto isLine = [](const std::string& key) {
        return !IsFreeKey(key) && !IsDoneKey(key) && !basic::Trim(key).empty();
    };

    bool partShown = false;
    for (size_t i = 0, end = WorkOrders::ListEnd(CurrPo.Parts); i < end; ++i) {
        const PurchaseOrders::PoPartLine& p = CurrPo.Parts[i];
        const std::string state = basic::Trim(p.State);
        // Part lines in state D or X are left out of both the rows and the total.
        if (!isLine(p.PartNumber) || state == "D" || state == "X") continue;
        // A header carries the slot of its section's first line, so Edit on it reaches it.
        if (!partShown) add(PartsHeader, static_cast<int32_t>(i));
        add(PartRow(p), static_cast<int32_t>(i));
        total += ExtendedCost(p);
        partShown = true;
    }
    // Assigned anew at each refill, after Form_Activate has disabled buttons, so the status and
    // view-only tests must be repeated here or a closed order would get the button back. A single
    // shown part line also blocks a change of vendor.
    cmdChgVendor.Enabled = !partShown && basic::Trim(CurrPo.Status) == "OPEN" && !ViewOnly;

    bool header = false;
    for (size_t i = 0, end = WorkOrders::ListEnd(CurrPo.Sublets); i < end; ++i) {
        const PurchaseOrders::PoSubletLine& s = CurrPo.Sublets[i];
        if (!isLine(s.Vendor)) continue;
        if (!header) add(SubletsHeader, static_cast<int32_t>(i));
        header = true;
        add(SubletRow(s), static_cast<int32_t>(i));
        // The description rows carry the same slot as the sublet's main row, so picking any of
        // them leads back to the same line.
        for (const std::string& piece : DescriptionPieces(s.Description)) add(basic::Trim(piece), static_cast<int32_t>(i));
        total += s.Cost;
    }

    header = false;
    for (size_t i = 0, end = WorkOrders::ListEnd(CurrPo.Credits); i < end; ++i) {
        const PurchaseOrders::PoCreditLine& c = CurrPo.Credits[i];
        if (IsFreeKey(c.Description) || IsDoneKey(c.Description)) continue;
        if (!header) add(CreditsHeader, static_cast<int32_t>(i));
        header = true;
        for (const std::string& row : CreditRows(c)) add(row, static_cast<int32_t>(i));
        // Credits are stored as positive amounts to take off: parts of 10000, sublets of 5000 and
        // a credit of 3000 give 12000.
        total -= c.Amount;
    }
    // The sum runs in 64 bits and is limited only when stored in the 32-bit field: 3000000000
    // becomes 2147483647 instead of wrapping to a negative total.
    CurrPo.Totals.POTotal = static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
    CalcTotal.SetText(Dollars(CurrPo.Totals.POTotal));

    // The first note decides whether the section appears at all; later blank notes are skipped one
    // by one. Notes have no slot, hence the -1.
    if (!basic::Trim(CurrPo.Notes[0]).empty()) {
        add(NotesHeader, -1);
        for (const std::string& n : CurrPo.Notes)
            if (!basic::Trim(n).empty()) add(basic::Trim(n), -1);
    }
    // The selection is restored by position, not by line: if row 9 was selected and only nine rows
    // remain, row 8 is taken, and -1 (none) becomes row 0. The count test is needed because an
    // empty list would hand clamp an upper bound below its lower one.
    if (PoDetail.ListCount() > 0) PoDetail.SetListIndex(std::clamp(keep, 0, PoDetail.ListCount() - 1));
    common::SetListScrollWidth(PoDetail, *this);
}

// Walks up from the row to the nearest header, known by its four leading underscores; a header row
// returns itself. The header texts must keep that prefix for the line commands to find their
// section.
int frmPOEdit::SectionOf(int row) const {
    for (int r = row; r >= 0; --r)
        if (PoDetail.List(r).starts_with("____")) return r;
    return -1;
}

// LinkType W shows a work order, C a customer, and anything else, including the X set by clearing,
// counts as no association. The button's caption doubles as the state: Form_Load and
// cmdAssociate_Click compare it, so its wording must change in all three places together.
void frmPOEdit::ShowAssociation() {
    const std::string type = basic::Trim(CurrPoLink.LinkType);
    if (type == "W") {
        lblAssociation.Caption = "WO # " + CurrPoLink.LinkNum + " " + CurrPoLink.CustName;
        cmdAssociate.Caption = "Clear->";
    } else if (type == "C") {
        lblAssociation.Caption = CurrPoLink.CustName + " (" + CurrPoLink.LinkNum + ")";
        cmdAssociate.Caption = "Clear->";
    } else {
        lblAssociation.Caption = "Not Associated";
        cmdAssociate.Caption = "Change->";
    }
    Changed = true;
    LinkChanged = true;
}

void frmPOEdit::cmdAssociate_Click() {
    if (!cmdAssociate.Enabled) return;
    if (cmdAssociate.Caption == "Clear->") {
        // The link is marked X rather than dropped, so that the next save still has a record to
        // write and the cleared state reaches the file.
        CurrPoLink.LinkType = "X";
        ShowAssociation();
        return;
    }
    if (AskPoLink()) ShowAssociation();
}

void frmPOEdit::SaveLinkIfChanged() {
    // A view-only or print-only window saves nothing.
    if (!Editing() || !LinkChanged) return;
    // A link record without an order number gets this order's number just before saving, in the
    // same six-digit form as the PONumber box.
    if (basic::Trim(CurrPoLink.PONumber).empty())
        CurrPoLink.PONumber = common::SixDigits(CurrPo.PONumber);
    PurchaseOrders::SavePOLink();
}

void frmPOEdit::cmdHelp_Click() { common::ShowHelp("Add-Edit Purchaseorders.pdf", "Quorlix Manual PDF/"); }

void frmPOEdit::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    if (Button != ui::vbRightButton) return;
    const int before = common::FontFactor;
    common::PopupFontMenu(*this);
    if (common::FontFactor != before) Form_Resize();
}

void frmPOEdit::Form_Resize() {
    if (LayoutFontFactor != common::FontFactor) {
        common::ApplyFontSize(*this);
        // Named again after ApplyFontSize, so the list surely has its fixed-width font before the
        // width of an 88-column row is measured in it.
        PoDetail.Font.Name = "Courier New";
        // Recorded before the size calls below, so a resize they set off finds the factor up to
        // date and only places the controls.
        LayoutFontFactor = common::FontFactor;
        // The lower row of buttons and a whole money row of the detail list always fit.
        const int listWidth = common::ListWidthForLine(PoDetail, *this, DetailRowColumns) + 240 + Width() - ScaleWidth();
        // And the vendor's name whole, while the screen holds it.
        const int header = std::min(HeaderLeastInner(Vendor.Font) + 240 + Width() - ScaleWidth(), ui::Screen.AvailableWidth());
        // Up to factor 1 the buttons do not raise the minimum: RowsWidth is then 8 * 1125 + 735 +
        // 480 = 10215, but the larger of 9990 and the header's need applies, and PlaceControls
        // narrows the buttons. Larger factors must also hold the button row and a whole money row.
        UseMinimumSize(common::FontFactor <= 1 ? std::max(9990, header) : std::max({9990, RowsWidth(), listWidth, header}),
                       std::max(6570, RowsHeight() + Height() - ScaleHeight()));
        // A larger font enlarges the window now, not at the operator's next resize.
        if (WindowState() == ui::vbNormal) {
            if (Width() < MinimumWidth()) SetWidth(MinimumWidth());
            if (Height() < MinimumHeight()) SetHeight(MinimumHeight());
        }
    }
    PlaceControls();
}

void frmPOEdit::PlaceControls() {
    const int inner = std::max(0, ScaleWidth() - 240);
    // The lower row of eight buttons always fits the frame.
    const int bw = std::min(ButtonWidth(), (inner - 120 - 7 * ButtonGap) / 8);
    const int bh = ButtonHeight(), h = BoxHeight();

    // Three labelled columns: the vendor block, the order's figures, its status.
    struct Column {
        int first, count;
        std::vector<ui::TextBox*> boxes;
    };
    const Column columns[] = {{0, 5, {&Vendor, &Address, &CityStateZip, &Phones, &TaxIdNumber}},
                              {5, 5, {&PONumber, &VendorInvNumber, &Shipping, &Total, &Employee}},
                              {10, 4, {&Status, &StatusDate, &Method, &CalcTotal}}};
    // Must subtract the same captions and gaps that HeaderLeastInner adds, or the minimum width no
    // longer fits the vendor's name. The floor of 3000 keeps the shares positive in a very narrow
    // window.
    const int boxRoom = std::max(3000, inner - HeaderCaptionsWidth() - 4 * 60);
    int boxWidths[] = {boxRoom * 44 / 100, boxRoom * 30 / 100, boxRoom * 26 / 100};
    // Short of the room the vendor's name needs whole (a window as wide as the screen lets
    // it), the figures' boxes keep what an amount, a number or a date needs, and the vendor's
    // block takes the rest.
    if (const int vendor = VendorBoxWidth(Vendor.Font); boxWidths[0] < vendor) {
        const int figure = BoxWidthFor(14, Vendor.Font);
        // 30 and 26 are the two columns' shares of the 56 left beside the vendor. With boxRoom
        // 8000 and a vendor need of 4500, the remaining 3500 splits into 1875 and 1625. If a
        // figure needs 2000, both columns get 2000 and the vendor's block is cut to 4000.
        boxWidths[1] = std::max(figure, (boxRoom - vendor) * 30 / 56);
        boxWidths[2] = std::max(figure, (boxRoom - vendor) * 26 / 56);
        boxWidths[0] = boxRoom - boxWidths[1] - boxWidths[2];
    }
    int left = 120;
    for (int c = 0; c < 3; ++c) {
        const Column& col = columns[c];
        const int lw = CaptionColumnWidth(col.first, col.first + col.count);
        for (int r = 0; r < col.count; ++r) {
            const int top = 60 + r * (h + 30);
            Label1[col.first + r].Move(left, top + 30, lw - 60, h - 30);
            col.boxes[static_cast<size_t>(r)]->Move(left + lw, top, boxWidths[c], h);
        }
        left += lw + boxWidths[c] + 60;
    }

    const int assocTop = 60 + 5 * (h + 30) + 30;
    cmdAssociate.Move(120, assocTop, bw, h);
    lblAssociation.Move(120 + bw + 105, assocTop + 30, std::max(0, inner - bw - 225), h - 30);

    const int frameHeight = 2 * bh + 3 * 75;
    // The frame keeps to the bottom edge, but in a window too low for everything it is pushed down
    // rather than over the header and the association line.
    const int frameTop = std::max(assocTop + h + 600, ScaleHeight() - frameHeight - 60);
    Frame1.Move(120, frameTop, inner, frameHeight);
    for (size_t i = 0; i < std::size(FrameButtons); ++i) {
        const bool upper = i < UpperRowCount;
        // Lower-row buttons count from column 0 again: cmdDelete, index 9, lands in column 9 - 7 =
        // 2.
        const int column = static_cast<int>(upper ? i : i - UpperRowCount);
        (this->*FrameButtons[i]).Move(60 + column * (bw + ButtonGap), upper ? 75 : 75 + bh + 75, bw, bh);
    }

    const int listTop = assocTop + h + 60;
    PoDetail.Move(120, listTop, inner, std::max(600, frameTop - 60 - listTop));
    common::SetListScrollWidth(PoDetail, *this);
}

void frmPOEdit::PoDetail_DblClick() {
    // The list still takes double clicks when Edit is disabled, as in a closed or view-only order,
    // so the button's state is tested here.
    if (cmdEdit.Enabled) cmdEdit_Click();
}

} // namespace purchasing
