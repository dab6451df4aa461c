// settings/frmPrinterSetup.cpp -- the printer setup dialog.
#include "settings/frmPrinterSetup.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/print/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/PrintUtil.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "settings/SettingsInput.h"

namespace settings {

namespace {

// Shows the form and printer choices from the system record, the user's settings and the shared
// printer slots, and stores them on OK. Storing runs in a fixed order: check the numbers, rewrite
// ZRWINPRT.DAT, write the system record, then save the remaining settings and refresh the slots in
// memory. The first two steps can stop the whole save while nothing has been stored. The new text
// of the printer file is worked out by a function that touches neither controls nor disk, which
// SavePrinterFile runs inside the file update.
constexpr size_t NameField = 20; // a workstation's block starts with its name in 20 characters
constexpr const char* PrinterCrLf = "\r\n";

// Accepts lines ending in LF or CR LF. A final line end adds no extra line, but empty lines in
// between are kept: "A\r\n\r\n" gives "A" and "", and an empty text gives no lines.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Index 0 is Yes and 1 is No, the order in which LoadYesNoCombos adds them.
void ShowYesNo(ui::ComboBox& list, bool yes) { list.SetListIndex(yes ? 0 : 1); }
// A list with nothing selected has index -1 and so counts as No.
bool IsYes(const ui::ComboBox& list) { return list.ListIndex() == 0; }
char YesNoByte(const ui::ComboBox& list) { return IsYes(list) ? 'Y' : 'N'; }

// One printer choice as it stands in the file: a printer "Laser" with duplex ticked gives
// "Laser,True".
std::string Entry(const ui::ComboBox& printer, const ui::CheckBox& duplex) {
    return printer.Text() + (duplex.Value() == ui::vbChecked ? ",True" : ",False");
}

// A margin box as a whole number of twips; nothing for a fraction or a number too large.
std::optional<int> WholeTwips(const std::string& text) {
    double v = 0;
    try {
        v = basic::Val(text);
    } catch (const basic::RuntimeError&) {
        return std::nullopt;
    }
    // 720 passes; 7.5 fails because its floor is 7; 40000 fails on size. The limit also keeps the
    // cast to int within range.
    if (v != std::floor(v) || std::fabs(v) > 32767) return std::nullopt;
    return static_cast<int>(v);
}

} // namespace

// Builds the whole new file text. The first three lines are the shop's defaults for report,
// invoice and label printer; after them come three lines for each workstation, each starting with
// its name. If A saves over defaults D, block A and block B, the result is D, the new block A,
// then B.
std::string RewritePrinterFile(const std::string& old, bool existed, bool systemDefaults,
                               const std::array<std::string, 3>& entries, const std::string& computerName) {
    // For a file that did not exist, the old text is ignored whatever it holds.
    const std::vector<std::string> lines = existed ? LinesOf(old) : std::vector<std::string>{};
    std::string out;
    for (size_t i = 0; i < 3; ++i) {
        // A new file needs defaults, so the first workstation to save supplies them. Later they
        // change only when the system defaults box is ticked. A file with fewer than three lines
        // is padded with empty ones, so the workstation blocks still start at index 3.
        const bool own = !existed || systemDefaults;
        out += (own ? entries[i] : (i < lines.size() ? lines[i] : std::string())) + PrinterCrLf;
    }
    // computerName must arrive filled out to NameField characters. With a shorter name, the
    // comparison below would set name plus printer text against the bare name, find no match, and
    // leave the old lines beside the new.
    for (const std::string& e : entries) out += computerName + e + PrinterCrLf;
    // The other workstations' choices stay, also when this one sets the shop's defaults.
    for (size_t i = 3; i < lines.size(); ++i)
        if (lines[i].compare(0, NameField, computerName, 0, NameField) != 0) out += lines[i] + PrinterCrLf;
    // Every line leaves with CR LF, whichever ending it was read with.
    return out;
}

frmPrinterSetup::frmPrinterSetup() : ui::Form("frmPrinterSetup") {
    Caption = "Printer Setup";
    UseOkCancelKeys(&OKButton, &CancelButton);
    UseMinimumSize(7980, 6525);
    Use(ui::SavedState | ui::GlobalKeys);
    OKButton.UseRole(ContinueRole, [this] { OKButton_Click(); });
    CancelButton.UseRole(StopRole, [this] { CancelButton_Click(); });
    for (ui::ComboBox* list : YesNoLists()) list->Style = 2;
    for (ui::ComboBox* list : {&Combo1, &Combo2, &Combo3, &comboWOStyle}) list->Style = 2;
    use_pre_printed_forms.Click = [this] { use_pre_printed_forms_Click(); };
    comboWOStyle.Click = [this] { comboWOStyle_Click(); };
    for (ui::TextBox* box : {&default_wo_copies, &form_length, &invoice_printer_device, &label_printer_device,
                             &lines_from_tof, &printer_device, &tof_offset})
        box->GotFocus = [box] { common::SelectAllText(*box); };
    // In plain digits four characters reach from -999 to 9999, well inside the limit of
    // WholeTwips.
    txtTop.MaxLength = txtLeft.MaxLength = 4;
    txtTop.ToolTipText = "Twips (1440 per inch) to shift the lines down";
    txtLeft.ToolTipText = "Twips (1440 per inch) to shift the lines right";
    labelWOStyle.Caption = "Style";
    lblTopMargin.Caption = "Top Margin";
    lblLeftMargin.Caption = "Left Margin";
    PostcardsTypeFrame.Caption = "Postcards Type";
    optTractorFeed.Caption = "Tractor-feed (3 across)";
    optAvery5389.Caption = "Avery #5389 (2 per page)";
    optAvery8387.Caption = "Avery #8387 (4 per page)";
    optTractorFeed.Container = optAvery5389.Container = optAvery8387.Container = &PostcardsTypeFrame;
    lblDOS.Caption = "DOS";
    lblWindows.Caption = "Windows";
    lblDuplex.Caption = "Duplex";
    cbSystemDefaultPrinters.Caption = "System Default Printers";
    cbSystemDefaultPrinters.ToolTipText = "Check this box to set the Quorlix default printers";

    ui::Layout lay(*this);
    lay.CaptionWidth = 2100;
    const char* labels[] = {"Pre-printed forms",     "Side-by-side forms",        "Show hours on W.O.",
                            "Show List price",       "Print Checklist",           "Offset from TOF",
                            "Offset to 1st line",    "Print Followups on WO",     "Separate Followup Section",
                            "Show Part Numbers on WO", "Graphic lines",           "5160/5389 forms",
                            "W.O. Form Length",      "Default WO Copies"};
    ui::Control* controls[] = {&use_pre_printed_forms, &side_by_side,   &show_hours,     &show_list,
                               &print_check_list,      &tof_offset,     &lines_from_tof, &print_followups_on_wo,
                               &separate_followup_section, &show_part_numbers_on_wo, &graphic_print,
                               &three_wide_labels,     &form_length,    &default_wo_copies};
    // Captions and controls are paired by position, so both arrays need the same order and 14
    // entries: index 5 puts "Offset from TOF" beside tof_offset.
    for (int i = 0; i < 14; ++i) {
        Label1[i].Caption = labels[i];
        lay.Row(Label1[i], *controls[i], 900);
    }
    lay.NextColumn();
    lay.CaptionWidth = 1200;
    lay.Row(labelWOStyle, comboWOStyle, 1400);
    lay.Row(lblTopMargin, txtTop, 700).Row(lblLeftMargin, txtLeft, 700);
    optTractorFeed.Width = optAvery5389.Width = optAvery8387.Width = 2400;
    lay.Options(PostcardsTypeFrame, {&optTractorFeed, &optAvery5389, &optAvery8387});
    lay.Space();
    lblDOS.Width = printer_device.Width = invoice_printer_device.Width = label_printer_device.Width = 700;
    lblWindows.Width = Combo1.Width = Combo2.Width = Combo3.Width = 2000;
    lblDuplex.Width = 700;
    Check1.Width = Check2.Width = Check3.Width = 300;
    lay.CaptionWidth = 1100;
    // Replaces the 700 set above. At 1920 wide and right-justified, the heading spans the 1100 of
    // the printer captions as well as the 700 of the device boxes under it.
    lblDOS.Width = 700 + 1100 + 120;
    lblDOS.Alignment = ui::vbRightJustify;
    lay.Across({&lblDOS, &lblWindows, &lblDuplex});
    const char* printers[] = {"Report Printer", "Invoice Printer", "Label Printer"};
    ui::TextBox* devices[] = {&printer_device, &invoice_printer_device, &label_printer_device};
    ui::ComboBox* lists[] = {&Combo1, &Combo2, &Combo3};
    ui::CheckBox* duplex[] = {&Check1, &Check2, &Check3};
    // Row i takes element i of every array, so the report, invoice and label order must be the
    // same in all of them.
    for (int i = 0; i < 3; ++i) {
        lblPrinter[i].Caption = printers[i];
        lblPrinter[i].Width = 1100;
        lay.Across({&lblPrinter[i], devices[i], lists[i], duplex[i]});
    }
    lay.Row(cbSystemDefaultPrinters, 2600);
    lay.Buttons({&OKButton, &CancelButton});
    lay.Fit();
}

// A list must be named here to receive its style and its Yes and No items. The order does not
// matter, since all ten are treated alike.
std::array<ui::ComboBox*, 10> frmPrinterSetup::YesNoLists() {
    return {&use_pre_printed_forms, &side_by_side,  &show_hours,    &show_list,        &print_check_list,
            &print_followups_on_wo, &separate_followup_section, &show_part_numbers_on_wo, &graphic_print,
            &three_wide_labels};
}

void frmPrinterSetup::LoadYesNoCombos() {
    for (ui::ComboBox* list : YesNoLists()) {
        // Cleared first, so that a second load does not double the items.
        list->Clear();
        list->AddItem("Yes");
        list->AddItem("No");
    }
}

void frmPrinterSetup::Form_Load() {
    // Comes before print::Printers() and ShopPrinters are read further down.
    common::LoadPrintersIfDeferred();
    const common::SysRecord& r = common::SysRec;
    // The items must exist before ShowYesNo can select one of them.
    LoadYesNoCombos();
    comboWOStyle.Clear();
    for (const char* style : {"Left", "Center", "Graphical"}) comboWOStyle.AddItem(style);
    // Only 'Y' shows as Yes. Any other byte shows as No, and OK then writes it back as 'N'.
    ShowYesNo(use_pre_printed_forms, r.use_pre_printed_forms == 'Y');
    ShowYesNo(side_by_side, r.side_by_side == 'Y');
    ShowYesNo(show_hours, r.show_hours == 'Y');
    ShowYesNo(show_list, r.show_list == 'Y');
    ShowYesNo(print_check_list, r.print_check_list == 'Y');
    ShowYesNo(graphic_print, r.graphic_print == 'Y');
    ShowYesNo(three_wide_labels, r.three_wide_labels == 'Y');
    tof_offset.SetText(std::to_string(r.tof_offset));
    lines_from_tof.SetText(std::to_string(r.lines_from_tof));
    form_length.SetText(std::to_string(r.form_length));
    printer_device.SetText(common::TrimNull(r.printer_device));
    invoice_printer_device.SetText(common::TrimNull(r.invoice_printer_device));
    label_printer_device.SetText(common::TrimNull(r.label_printer_device));

    // 0 selects tractor feed and 2 Avery #8387; any other value, not just 1, falls to Avery #5389.
    const int postcards = common::GetPostcardsType();
    (postcards == 0 ? optTractorFeed : postcards == 2 ? optAvery8387 : optAvery5389).SetValue(true);

    // "-1" means the user has no count of their own, and the shop's count from the system record
    // is shown instead. Since OK stores whatever the box holds, the user's own count takes
    // precedence from then on.
    const std::string copies = GetSetting("Quorlix", "Settings", "DefaultWoCopies", "-1");
    default_wo_copies.SetText(copies == "-1" ? std::to_string(r.default_wo_copies) : copies);

    ui::ComboBox* lists[] = {&Combo1, &Combo2, &Combo3};
    ui::CheckBox* duplex[] = {&Check1, &Check2, &Check3};
    const int slots[] = {common::ReportSlot, common::InvoiceSlot, common::LabelSlot};
    // Each installed printer is added to all three lists, and in each list the one named in the
    // matching shared slot is selected. A slot naming a printer that is not installed selects
    // nothing here.
    for (const print::PrinterInfo& p : print::Printers()) {
        for (size_t i = 0; i < 3; ++i) {
            lists[i]->AddItem(p.DeviceName);
            const common::PrinterSlot& slot = common::ShopPrinters[static_cast<size_t>(slots[i])];
            if (slot.DeviceName != p.DeviceName) continue;
            // Selects the item just added, which relies on AddItem putting it at the end.
            lists[i]->SetListIndex(lists[i]->ListCount() - 1);
            if (slot.Duplex) duplex[i]->SetValue(ui::vbChecked);
        }
    }

    style_ = common::GetWOHeaderStyle();
    // Styles 1 to 3 become indexes 0 to 2, so style 2 selects "Center". A value outside that range
    // selects nothing.
    comboWOStyle.SetListIndex(style_ >= 1 && style_ <= 3 ? style_ - 1 : -1);
    // Both handlers are called directly, so that the visible controls match the loaded values even
    // if setting an index raised no Click.
    comboWOStyle_Click();
    use_pre_printed_forms_Click();
    ShowYesNo(print_followups_on_wo, common::GetPrintFollowupsOnWO());
    ShowYesNo(separate_followup_section, common::GetSeparateFollowupSection());
    ShowYesNo(show_part_numbers_on_wo, common::GetShowPartNumbersOnWO());
    // The loaded margins are kept in the members, so that OK can tell whether either was changed.
    common::GetWOMargins(topMargin_, leftMargin_);
    txtTop.SetText(std::to_string(topMargin_));
    txtLeft.SetText(std::to_string(leftMargin_));
}

void frmPrinterSetup::Form_Activate() { common::SetStatus("Updating Printer Setup"); }

// Only visibility changes: a hidden style list keeps its selection, and OK still stores it.
void frmPrinterSetup::use_pre_printed_forms_Click() {
    const bool preprinted = IsYes(use_pre_printed_forms);
    labelWOStyle.Visible = comboWOStyle.Visible = !preprinted;
}

void frmPrinterSetup::comboWOStyle_Click() {
    // Index 2 is "Graphical", the third item Form_Load adds. The margin boxes are checked on OK
    // even while hidden.
    const bool graphical = comboWOStyle.ListIndex() == 2;
    lblTopMargin.Visible = txtTop.Visible = lblLeftMargin.Visible = txtLeft.Visible = graphical;
}

// Returns false after telling the user why, and the caller must then store nothing further.
bool frmPrinterSetup::SavePrinterFile() {
    const std::array<std::string, 3> entries = {Entry(Combo1, Check1), Entry(Combo2, Check2), Entry(Combo3, Check3)};
    // An empty text could also come from an existing empty file, so existence is asked separately
    // and passed on.
    const bool existed = common::DataFileExists("ZRWINPRT.DAT");
    const bool systemDefaults = cbSystemDefaultPrinters.Value() == ui::vbChecked;
    try {
        // Read, changed and written under one hold, so that a block another workstation
        // writes at the same moment is never lost.
        files::UpdateWhole(common::DataDir + "ZRWINPRT.DAT", [&](std::string& text) {
            text = RewritePrinterFile(text, existed, systemDefaults, entries, common::ComputerName);
        });
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("The printer file ZRWINPRT.DAT could not be saved (") + e.what() +
                       ").\r\nAnother workstation may be using it; nothing was saved. Try again in a moment.",
                   ui::vbExclamation + ui::vbOKOnly, Caption);
        return false;
    }
    return true;
}

// Brings the printer slots in memory in line with the controls, so the new choices apply in this
// program without reading the file again.
void frmPrinterSetup::UpdateShopPrinters() {
    const std::vector<print::PrinterInfo> installed = print::Printers();
    const std::pair<int, std::pair<ui::ComboBox*, ui::CheckBox*>> slots[] = {
        {common::ReportSlot, {&Combo1, &Check1}},
        {common::InvoiceSlot, {&Combo2, &Check2}},
        {common::LabelSlot, {&Combo3, &Check3}}};
    for (const auto& [n, controls] : slots) {
        common::PrinterSlot& slot = common::ShopPrinters[static_cast<size_t>(n)];
        slot.DeviceName = controls.first->Text();
        slot.Duplex = controls.second->Value() == ui::vbChecked;
        // Stays -1 when no installed printer has the chosen name. The search does not stop at a
        // match, so of two printers with one name the later index is kept.
        slot.PrinterIndex = -1;
        for (size_t i = 0; i < installed.size(); ++i)
            if (installed[i].DeviceName == slot.DeviceName) slot.PrinterIndex = static_cast<int32_t>(i);
    }
}

void frmPrinterSetup::OKButton_Click() {
    // Every number first: one that does not fit its field stores nothing at all.
    const std::optional<int16_t> tof = TypedInteger(tof_offset.Text());
    const std::optional<int16_t> first = TypedInteger(lines_from_tof.Text());
    const std::optional<int16_t> length = TypedInteger(form_length.Text());
    const std::optional<int> top = WholeTwips(txtTop.Text()), left = WholeTwips(txtLeft.Text());
    // Each pair holds true when its number was refused. The first such pair is reported by its
    // caption and ends the save.
    const std::pair<bool, const char*> checks[] = {
        {!tof, "Offset from TOF"}, {!first, "Offset to 1st line"}, {!length, "W.O. Form Length"}};
    for (const auto& [bad, label] : checks) {
        if (!bad) continue;
        ui::MsgBox(std::string("\"") + label + "\" must be a whole number from -32768 to 32767.\r\nNothing was saved.",
                   ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    if (!top || !left) {
        ui::MsgBox("The margins must be whole numbers of twips (1440 per inch).\r\nNothing was saved.",
                   ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    // The printer file first: when another workstation holds it, nothing else is stored.
    if (!SavePrinterFile()) return;

    // The optionals were all checked above, so none of the assignments up to PutSysRec can meet an
    // empty one. r refers to the shared record, which makes the new values visible to the rest of
    // the program too.
    const int fp = common::GetSysRec(true);
    common::SysRecord& r = common::SysRec;
    r.use_pre_printed_forms = YesNoByte(use_pre_printed_forms);
    r.side_by_side = YesNoByte(side_by_side);
    r.show_hours = YesNoByte(show_hours);
    r.show_list = YesNoByte(show_list);
    r.print_check_list = YesNoByte(print_check_list);
    r.tof_offset = *tof;
    r.lines_from_tof = *first;
    r.printer_device = basic::Trim(printer_device.Text());
    r.invoice_printer_device = basic::Trim(invoice_printer_device.Text());
    r.label_printer_device = basic::Trim(label_printer_device.Text());
    r.graphic_print = YesNoByte(graphic_print);
    r.three_wide_labels = YesNoByte(three_wide_labels);
    r.form_length = *length;
    common::PutSysRec(fp);
    // The reverse of the mapping in Form_Load: 0 for tractor feed, 2 for Avery #8387, otherwise 1.
    common::SavePostcardsType(optTractorFeed.Value() ? 0 : optAvery8387.Value() ? 2 : 1);
    // Goes to the user's settings; the count in the system record is left as it was.
    SaveSetting("Quorlix", "Settings", "DefaultWoCopies", default_wo_copies.Text());

    UpdateShopPrinters();
    // Turns the index back into the style number: "Left", index 0, is stored as 1, and no
    // selection, index -1, as 0.
    int style = comboWOStyle.ListIndex() + 1;
    common::SaveWOHeaderStyle(style);
    // A change to either margin saves both; if neither differs from the loaded values, the stored
    // margins are not rewritten.
    if (*left != leftMargin_ || *top != topMargin_) common::SaveWOMargins(*top, *left);
    common::SavePrintFollowupsOnWO(IsYes(print_followups_on_wo));
    common::SaveSeparateFollowupSection(IsYes(separate_followup_section));
    common::SaveShowPartNumbersOnWO(IsYes(show_part_numbers_on_wo));
    Hide();
}

void frmPrinterSetup::CancelButton_Click() { Hide(); }

} // namespace settings
