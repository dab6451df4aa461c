// settings/frmPrinterSetup.h -- "Printer Setup": this workstation's Report, Invoice and Label
// printers (ZRWINPRT.DAT), the print options of the system record, the work-order print
// settings of Quorlix.ini, the postcard stock of System.ini and the user's copy count.
#pragma once

#include <array>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

// ZRWINPRT.DAT as the dialog rewrites it: the three default lines (the dialog's own
// `entries` when the file did not exist or `systemDefaults` is set, else the old ones), this
// workstation's block, then the other workstations' lines in their old order.
std::string RewritePrinterFile(const std::string& old, bool existed, bool systemDefaults,
                               const std::array<std::string, 3>& entries, const std::string& computerName);

class frmPrinterSetup : public ui::Form {
public:
    ui::ControlArray<ui::Label> Label1{this, "Label1", 14};
    ui::ComboBox use_pre_printed_forms{this, "use_pre_printed_forms"};
    ui::ComboBox side_by_side{this, "side_by_side"};
    ui::ComboBox show_hours{this, "show_hours"};
    ui::ComboBox show_list{this, "show_list"};
    ui::ComboBox print_check_list{this, "print_check_list"};
    ui::TextBox tof_offset{this, "tof_offset"};
    ui::TextBox lines_from_tof{this, "lines_from_tof"};
    ui::ComboBox print_followups_on_wo{this, "print_followups_on_wo"};
    ui::ComboBox separate_followup_section{this, "separate_followup_section"};
    ui::ComboBox show_part_numbers_on_wo{this, "show_part_numbers_on_wo"};
    ui::ComboBox graphic_print{this, "graphic_print"};
    ui::ComboBox three_wide_labels{this, "three_wide_labels"};
    ui::TextBox form_length{this, "form_length"};
    ui::TextBox default_wo_copies{this, "default_wo_copies"};
    ui::Label labelWOStyle{this, "labelWOStyle"};
    ui::ComboBox comboWOStyle{this, "comboWOStyle"};
    ui::Label lblTopMargin{this, "lblTopMargin"};
    ui::TextBox txtTop{this, "txtTop"};
    ui::Label lblLeftMargin{this, "lblLeftMargin"};
    ui::TextBox txtLeft{this, "txtLeft"};
    ui::Frame PostcardsTypeFrame{this, "PostcardsTypeFrame"};
    ui::OptionButton optTractorFeed{this, "optTractorFeed"};
    ui::OptionButton optAvery5389{this, "optAvery5389"};
    ui::OptionButton optAvery8387{this, "optAvery8387"};
    ui::Label lblDOS{this, "lblDOS"};
    ui::Label lblWindows{this, "lblWindows"};
    ui::Label lblDuplex{this, "lblDuplex"};
    ui::ControlArray<ui::Label> lblPrinter{this, "lblPrinter", 3};
    ui::TextBox printer_device{this, "printer_device"};
    ui::TextBox invoice_printer_device{this, "invoice_printer_device"};
    ui::TextBox label_printer_device{this, "label_printer_device"};
    ui::ComboBox Combo1{this, "Combo1"};
    ui::ComboBox Combo2{this, "Combo2"};
    ui::ComboBox Combo3{this, "Combo3"};
    ui::CheckBox Check1{this, "Check1"};
    ui::CheckBox Check2{this, "Check2"};
    ui::CheckBox Check3{this, "Check3"};
    ui::CheckBox cbSystemDefaultPrinters{this, "cbSystemDefaultPrinters"};
    ui::CommandButton OKButton{this, "OKButton"};
    ui::CommandButton CancelButton{this, "CancelButton"};
    frmPrinterSetup();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void LoadYesNoCombos();
    void use_pre_printed_forms_Click();
    void comboWOStyle_Click();
    void OKButton_Click();
    void CancelButton_Click();
    // ZRWINPRT.DAT rewritten under one hold; false (after saying so) when another open has it.
    bool SavePrinterFile();
    void UpdateShopPrinters();

    std::array<ui::ComboBox*, 10> YesNoLists();
    // As read at load: only changed margins are written back.
    int style_ = 1, topMargin_ = 0, leftMargin_ = 0;
};

} // namespace settings
