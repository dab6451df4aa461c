// workorders/editor/frmWOEdit.h -- the work-order editor: one order of CurrWo, edited, viewed
// read-only, or loaded without being shown to print it.
//
// The window never reads or writes the work file: its user loads CurrWo before and saves it
// after. Every activation (first showing, each dialog closed, a direct call) refills the
// window from CurrWo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "stores/Inventory.h"
#include "stores/WoRecords.h"

namespace workorders {

class frmLabor;

class frmWOEdit : public ui::Form {
public:
    // Public flags, read and set by the editor's users.
    bool OkPressed = false;      // left with the changes accepted (OK or the totals command)
    bool Changed = false;        // the line commands changed the order
    bool PrintOnly = false;      // loaded only to print (set before loading)
    bool ViewOnly = false;       // shown read-only (set before showing)
    bool AskToPrint = true;      // printing asks its questions first
    bool StatusChanged = false;  // the totals command was completed in this showing

    // The header block: customer and vehicle on the left, the order's figures in the
    // middle and on the right (labels in row order per column).
    ui::Label Label12{this, "Label12"}, Label13{this, "Label13"}, Label14{this, "Label14"},
        Label16{this, "Label16"}, Label17{this, "Label17"};
    ui::TextBox custname{this, "custname"};
    ui::TextBox spousename{this, "spousename"};
    ui::TextBox address{this, "address"};
    ui::TextBox citystatezip{this, "citystatezip"};
    ui::TextBox phonenumbers{this, "phonenumbers"};
    ui::CommandButton cmdEmail{this, "cmdEmail"};
    ui::TextBox txtEmail{this, "txtEmail"};
    ui::TextBox yearmakemodel{this, "yearmakemodel"};
    ui::TextBox engmiles{this, "engmiles"};
    ui::CommandButton cmdHelp{this, "cmdHelp"};
    ui::TextBox licvin{this, "licvin"};

    ui::Label Label1{this, "Label1"}, Label2{this, "Label2"}, Label5{this, "Label5"},
        Label7{this, "Label7"}, Label15{this, "Label15"}, Label18{this, "Label18"},
        Label9{this, "Label9"}, Label11{this, "Label11"};
    ui::TextBox workorder_number{this, "workorder_number"};
    ui::TextBox status{this, "status"};
    ui::TextBox method{this, "method"};
    ui::TextBox total1{this, "total1"};
    ui::TextBox wo_po_tax{this, "wo_po_tax"};
    ui::TextBox tax_id_number{this, "tax_id_number"};
    ui::TextBox salesperson{this, "salesperson"};
    ui::TextBox paymentcomment{this, "paymentcomment"};

    ui::Label Label3{this, "Label3"}, Label4{this, "Label4"}, Label6{this, "Label6"},
        Label10{this, "Label10"}, Label8{this, "Label8"};
    ui::TextBox workorder_type{this, "workorder_type"};
    ui::TextBox status_date{this, "status_date"};
    ui::TextBox done{this, "done"};
    ui::TextBox total2{this, "total2"};
    ui::TextBox pricing{this, "pricing"};

    // The command buttons, in the frame's columns.
    ui::Frame Frame1{this, "Frame1"};
    ui::CommandButton OKButton{this, "OKButton"}, CancelButton{this, "CancelButton"},
        cmdTotals{this, "cmdTotals"};
    ui::CommandButton cmdEdit{this, "cmdEdit"}, cmdCustomer{this, "cmdCustomer"},
        cmdVehicle{this, "cmdVehicle"};
    ui::CommandButton cmdSParts{this, "cmdSParts"}, cmdNParts{this, "cmdNParts"},
        cmdDelete{this, "cmdDelete"};
    ui::CommandButton cmdLabor{this, "cmdLabor"}, cmdCannedLabor{this, "cmdCannedLabor"},
        cmdPOParts{this, "cmdPOParts"};
    ui::CommandButton cmdNotes{this, "cmdNotes"}, cmdCannedNotes{this, "cmdCannedNotes"},
        cmdFollowups{this, "cmdFollowups"};
    ui::CommandButton cmdSublet{this, "cmdSublet"}, cmdCannedChklst{this, "cmdCannedChklst"},
        cmdInventory{this, "cmdInventory"};
    ui::CommandButton cmdCredit{this, "cmdCredit"}, cmdToggleCost{this, "cmdToggleCost"},
        cmdPOs{this, "cmdPOs"};
    ui::CommandButton cmdWasteMisc{this, "cmdWasteMisc"}, cmdHistory{this, "cmdHistory"},
        cmdPrintWO{this, "cmdPrintWO"};

    // The detail area: the plain list and the cost list, line for line the same items, and
    // the cost figures in the top row (seen only while the cost list is shown).
    ui::ListBox WoDetail{this, "WoDetail"};
    ui::ListBox WoDetailC{this, "WoDetailC"};
    ui::Label lblCost{this, "lblCost"}, lblPrice{this, "lblPrice"}, lblProfit{this, "lblProfit"},
        lblMargin{this, "lblMargin"};
    bool HasSurchargeLine = false;  // a Sublets or Waste/Misc line is the SURCHARGE line

    // The stock movements of this edit, in the order made; applied by CommitWoInventory.
    std::vector<Inventory::PartChangeRec> PartChanges;

    frmWOEdit();

    // Refills every field from CurrWo; runs at each activation and may be called directly
    // to fill a window that is loaded but not shown.
    void Form_Activate() override;
    // Prints CurrWo: the copies from the settings, the questions when AskToPrint, the
    // invoice printer.
    void cmdPrintWO_Click();

    // The detail list of the order's lines: rebuilt from CurrWo, the selection put back at
    // WoDetailPos, the cost figures refreshed.
    void LoadWoDetailInfo();

    // Lays the window out from its size and FontFactor.
    void Form_Resize() override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;

private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void OKButton_Click();
    void CancelButton_Click();
    void cmdPrintWO_MouseUp(int Button, int Shift, float X, float Y);
    bool AskPrintWo();
    bool DiscardChanges();
    // Runs a button's Click when the button is enabled.
    static void Press(ui::CommandButton& button);
    void Frame1_MouseUp(int Button, int Shift, float X, float Y);
    void WoDetail_MouseUp(int Button, int Shift, float X, float Y);
    void WoDetail_DblClick();
    void WoDetailC_DblClick();

public:
    // The order's figures, lines and checks that every line command keeps up to date.
    void ShowWoCustomer();
    void ShowWoVehicle();
    void ShowWoTotals();
    // Recomputes the figures from the lines; differences are written (asking first when
    // interactive). A PAID order is never changed.
    void RecalcWoTotals(bool interactive);
    // Cost, price, profit and margin of the order, shown in the four cost labels.
    void ShowCostPrice();
    // Takes lines WoDetailPos..WoDetailEnd out of both lists, and a header left empty.
    void RemoveWoDetailLines();
    void CheckFollowups();
    // Applies PartChanges to the inventory. The Workorders command sets OrderSaved and runs
    // it once the order is safely saved: OK and the totals command only accept the order,
    // and a call before the save, or a second one, does nothing.
    void CommitWoInventory();
    bool OrderSaved = false;

    // The detail list (its lines, the Edit and Delete dispatch by section, the font menu).
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdToggleCost_Click();

    // Section builders, in the list's order; each appends its header and lines to both lists.
    void LoadPartsDetail();
    void AddLaborLines();
    void AddSubletLines();
    void AddWasteLines();
    void AddCreditLines();
    void AddPaymentLines();
    void AddNoteLines();
    void AddDiscountLines();
    void AddChecklistLines();

    // The per-section routines the dispatcher hands the selected line to. Each reads the
    // selected line of WoDetail and its item index (ItemData) itself.
    void EditWoPart();
    void DeleteWoPart();
    void EditLaborLine();
    void DeleteLaborLine();
    void EditSubletLine();
    void DeleteSubletLine(bool ask);
    void EditWasteLine();
    void DeleteWasteLine(bool ask);
    void EditCreditLine();
    void DeleteCreditLine();
    void EditNotes();
    void DeleteNotes();

    // Store CurrExtraRec (workorders/editor/WoExtraRec.h) as a new sublet or waste/misc line (the
    // surcharge and the disposal fee use them too); offer the inventory kit of the canned
    // labor item just stored.
    void StoreCurrSubletRec();
    void StoreCurrWasteRec();
    void OfferLaborKit();
    // The code of the canned labor item just stored (frmCanLaborList's txtCode), which the
    // canned-labor command sets before OfferLaborKit.
    std::string CannedLaborCode;

    // Part lines: stored or merged and booked; a kit with its components; the disposal fee
    // as a waste/misc line; one stock movement recorded; the first line of a part number;
    // a line freed and taken out of the figures.
    // StoreWoPart is false, with a message and nothing changed, for a quantity or an amount
    // beyond what a line holds.
    bool StoreWoPart(const std::string& partNumber, const std::string& quantity, const std::string& sale,
                     const std::string& list, const std::string& description, int32_t cost);
    void AddWoKit();
    void AddDisposalFee(int32_t quantity, int32_t fee);
    void RecordPartChange(int32_t tagIndex, int32_t qty, int32_t cost, int32_t price, const std::string& partNumber);
    void FindPartLine(const std::string& partNumber, int16_t& index) const;
    void RemovePartLine(int16_t index, int32_t price);

    // The commands of the button frame.
    void cmdSParts_Click();
    void cmdNParts_Click();
    void cmdPOParts_Click();
    void cmdInventory_Click();
    void cmdLabor_Click();
    // The labor dialog on CurrLaborRec (a new line, or a canned one to finish); true when
    // its line was stored on the order.
    bool StoreLaborFromDialog(bool addMode);
    // The notes dialog in `mode` (a new note, or canned lines to finish) into the first free
    // note slot.
    void StoreNoteFromDialog(bool addMode, const char* mode);
    void cmdCannedLabor_Click();
    void cmdNotes_Click();
    void cmdCannedNotes_Click();
    void cmdFollowups_Click();
    void cmdSublet_Click();
    void cmdCannedChklst_Click();
    void cmdCredit_Click();
    void cmdWasteMisc_Click();
    void cmdHistory_Click();
    void cmdPOs_Click();
    void cmdCustomer_Click();
    void cmdVehicle_Click();
    void cmdTotals_Click();
    void cmdEmail_Click();
    void cmdHelp_Click();

private:
    bool IsLoading = false;
    bool FirstActivation = false;
    int LoadedFontFactor = 0;
    bool InventoryCommitted = false;
    // Every button of the frame `width` x `height`, its column and row `gap` apart.
    void PlaceButtons(int width, int height, int gap);
    // Part-line commands' shared steps.
    bool PartMayBeAdded(const std::string& partNumber, const std::string& cost, const std::string& sale,
                        const std::string& list, bool& metDuplicate);
    void SetPartListPricing();

public:
    int PartChangeCount = 0;     // stock movements recorded in this edit

    // ---- Labor, sublet, waste/misc, credit, note and checklist lines, the totals and the
    // header commands: what their routines need beyond the members above.
public:
    // Stores CurrLaborRec as a new labor line (the follow-up dialog uses it too); replaces
    // the line being edited by it; the place for a new line under the Labor section.
    void StoreCurrLaborRec();
    void ReplaceWoLabor();
    void PositionUnderLabor();
    // Rebuilds the Notes section of the detail lists in place.
    void LoadWoNotesDetail();
    void StoreCurrCreditRec();
    // Takes CurrVeh over as the order's vehicle.
    void SetWoVehicle();
    // The item of the selected detail line (its index in its section's list; its first and
    // last list lines in WoDetailPos and WoDetailEnd); the selection after a delete.
    bool SelectedItem(int16_t& index);
    void SelectAfterDelete();

private:
    void ApplySurcharge();
    void RemoveLaborLine(int16_t index);
    void RemoveWoNote(int16_t slot);
    frmLabor* LaborDialog = nullptr;   // the labor dialog of the running labor command
    int16_t WoItemIndex = -1;          // the line being edited, in its section's list
};

// The whole discount of a set of figures, in cents.
int32_t CalcTotalDiscount(const WorkOrders::WoTotalsRec& totals);

// The Parts section's line of a part line in the plain list (86 columns) and in the cost
// list (86 columns, the description cut to 27).
std::string PartDetailLine(const WorkOrders::WoPartLine& line);
std::string PartDetailCostLine(const WorkOrders::WoPartLine& line);

// The cost view's figures of a set of figures: cents, and the margin in percent.
struct CostFigures {
    int64_t Cost = 0, Price = 0, Profit = 0;
    double Margin = 0;
};
CostFigures WoCostFigures(const WorkOrders::WoTotalsRec& totals);

// The shop's cost of `hours` hundredths of labor sold at `shopRate` cents per hour by
// mechanic `mechanicNumber` of the employee table (0 for none or an unknown number).
int32_t GetMechanicLaborCost(int32_t hours, int32_t shopRate, int32_t mechanicNumber);

// The detail line to select after a rebuild, and the last line of the item a delete
// routine takes out (RemoveWoDetailLines removes WoDetailPos..WoDetailEnd).
extern int16_t WoDetailPos;
extern int16_t WoDetailEnd;
// The index, in its CurrWo list, of the line being edited or deleted (-1 none).
extern int16_t WoItemIndex;

// The section headers of the detail list, in the list's order.
inline constexpr const char* WoDetailHeaders[] = {
    "____Parts____", "____Labor____", "____Sublets____", "____Waste/Misc____", "____Credits____",
    "____Payments/Charges____", "____Notes____", "____Discount____", "____Checklist____"};

// The program's one editor while an edit or a printout uses it (nullptr otherwise); the
// follow-up dialog reaches the editor of the order through it.
extern frmWOEdit* WoEditor;

// The payment-method word shown for a PaymentMethod code ("0" outside 0 to 12).
std::string PayMethodWord(int code);

} // namespace workorders
