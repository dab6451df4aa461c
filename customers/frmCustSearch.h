// customers/frmCustSearch.h -- the customer search: eight search boxes, a sorted result
// list with the customer number at column 40, Select, New, Clear and Close.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/WindowUtilities.h"
#include "customers/NameSearch.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace customers {

class frmCustSearch : public ui::Form {
public:
    bool Selected = false;      // closed by Select (customer in CurrCust) or New
    bool NewCustomer = false;   // closed by New
    std::string SearchLast;     // parts of the most recent name search
    std::string SearchFirst;

    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::Label lblName{this, "lblName"};
    ui::TextBox NameKey{this, "NameKey"};
    ui::Label lblNumber{this, "lblNumber"};
    ui::TextBox Number{this, "Number"};
    ui::Label lblLicense{this, "lblLicense"};
    ui::TextBox License{this, "License"};
    ui::Label lblVIN{this, "lblVIN"};
    ui::TextBox VIN{this, "VIN"};
    ui::Label lblPhone{this, "lblPhone"};
    ui::TextBox Phone{this, "Phone"};
    ui::Label lblSlow{this, "lblSlow"};
    ui::Label lblYearMakeModel{this, "lblYearMakeModel"};
    ui::TextBox Year{this, "Year"};
    ui::TextBox Make{this, "Make"};
    ui::TextBox Model{this, "Model"};
    ui::CommandButton cmdSearch{this, "cmdSearch"};
    ui::ListBox CustList{this, "CustList"};
    ui::CommandButton cmdSelect{this, "cmdSelect"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdClear{this, "cmdClear"};
    ui::CommandButton cmdNew{this, "cmdNew"};
    ui::TextBox Msg{this, "Msg"};
    // Makes the name search's order in the background while the window is open.
    ui::Timer OrderTimer{this, "OrderTimer"};

    frmCustSearch();
    ~frmCustSearch() override;

    // The search routines: each adds the lines of the customers it finds and returns how
    // many customers it found.
    int32_t SearchByName();
    int32_t SearchByNumber(int32_t customerNumber);
    int32_t SearchByLicense();
    int32_t SearchByVIN();
    int32_t SearchByPhone();
    int32_t SearchByYearMakeModel();
    // Adds the customer line (and the spouse line) of cached tag `index`.
    void AddCustToList(int32_t index);

    void cmdSearch_Click();
    void cmdSelect_Click();
    void cmdNew_Click();
    void cmdClear_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;
    void OrderTimer_Timer();
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Resize() override;
    void CustList_GotFocus();
    void Box_GotFocus(ui::TextBox& box);
    void ShowMessage(const std::string& text);
    bool EnsureVehiclesLoaded();
    int32_t SearchVehicles(std::string_view licence, std::string_view vin, std::string_view year,
                           std::string_view make, std::string_view model);
    void FlushLines();
    std::string NameOrderFonts() const;

    // Lines found by the running search; put into the sorted list in one pass at its end,
    // so that a search finding many customers does not insert into the list one by one.
    std::vector<std::string> found_;
    NameSearch names_;
    NameSearch::Measure NameMeasure();
    double shownTwips_ = -1;             // their widest; -1 when the list holds its own lines
};

// The customer number held at column 40 of a result line; -1 when the line is shorter.
int32_t CustomerNumberOfLine(std::string_view line);


} // namespace customers
