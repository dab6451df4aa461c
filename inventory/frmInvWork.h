// inventory/frmInvWork.h -- "Inventory Worksheet": the count sheet of a physical inventory.
// The parts of ZRINVENT.DAT that pass the department, manufacturer, vendor, location,
// stocked and zero-count filters, with their alternate numbers and current counts when
// asked, sorted by any column and printed with a field of underscores for the count. It
// reads data files only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class InvMasterScan;

class frmInvWork : public ui::Form {
public:
    ui::Label Label1_0{this, "Label1", 0}, Label1_1{this, "Label1", 1}, Label1_2{this, "Label1", 2};
    ui::Label Label1_6{this, "Label1", 6};
    ui::ComboBox DeptList{this, "DeptList"};
    ui::ComboBox ManuList{this, "ManuList"};
    ui::ComboBox VendList{this, "VendList"};
    ui::TextBox txtLocation{this, "txtLocation"};
    ui::PictureBox Frame1{this, "Frame1"};
    ui::OptionButton optStocked{this, "optStocked"};
    ui::OptionButton optNotStocked{this, "optNotStocked"};
    ui::OptionButton optStockBoth{this, "optStockBoth"};
    ui::Label Label1_3{this, "Label1", 3};
    ui::PictureBox Frame2{this, "Frame2"};
    ui::OptionButton optShowAltYes{this, "optShowAltYes"};
    ui::OptionButton optShowAltNo{this, "optShowAltNo"};
    ui::Label Label1_4{this, "Label1", 4};
    ui::PictureBox Frame3{this, "Frame3"};
    ui::OptionButton optSupp0Yes{this, "optSupp0Yes"};
    ui::OptionButton optSupp0No{this, "optSupp0No"};
    ui::Label Label1_7{this, "Label1", 7};
    ui::PictureBox Frame5{this, "Frame5"};
    ui::OptionButton optIncludeCurrYes{this, "optIncludeCurrYes"};
    ui::OptionButton optIncludeCurrNo{this, "optIncludeCurrNo"};
    ui::ListView ListView1{this, "ListView1"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    bool CancelRequested = false;
    int16_t ColPart = 0, ColAlt = 0, ColDesc = 0, ColLoc = 0, ColCount = 0, ColMark = 0;

    frmInvWork();

    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    static constexpr int YieldEvery = 100;

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void ListView1_ColumnClick(ui::ColumnHeader& column);
    void SizeColumns();
    void EnableChoices(bool on);
    // The steps of an update.
    struct UpdateChoices;
    void MakeListColumns();
    UpdateChoices ChosenUpdate() const;
    void ListChosenParts(InvMasterScan& scan, int64_t count, const UpdateChoices& chosen);
    void EndUpdate(bool printWas);
    void InitWorksheetPrint();
    void PrintWorksheetHeader(bool newPage);
    std::string WorksheetLine(const std::string& part, const std::string& desc, const std::string& loc,
                              const std::string& count, const std::string& mark, const std::string& notes) const;

    bool listHasAlt_ = false, listHasCount_ = false;   // the columns of the last update
    int16_t PageNo = 0, LineNo = 0;
};

} // namespace inventory
