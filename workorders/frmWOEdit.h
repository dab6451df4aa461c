// workorders/frmWOEdit.h -- the work-order editor: one order of CurrWo, edited, viewed
// read-only, or loaded without being shown to print it.
//
// The window never reads or writes the work file: its user loads CurrWo before and saves it
// after. Every activation (first showing, each dialog closed, a direct call) refills the
// window from CurrWo.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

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

    // Header fields.
    ui::Label Label1{this, "Label1"}, Label2{this, "Label2"}, Label5{this, "Label5"},
        Label3{this, "Label3"}, Label4{this, "Label4"}, Label6{this, "Label6"},
        Label8{this, "Label8"}, Label11{this, "Label11"}, Label15{this, "Label15"};
    ui::TextBox workorder_number{this, "workorder_number"};
    ui::TextBox status{this, "status"};
    ui::TextBox method{this, "method"};
    ui::TextBox workorder_type{this, "workorder_type"};
    ui::TextBox status_date{this, "status_date"};
    ui::TextBox done{this, "done"};
    ui::TextBox pricing{this, "pricing"};
    ui::TextBox tax_id_number{this, "tax_id_number"};
    ui::TextBox paymentcomment{this, "paymentcomment"};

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

    // The detail area: the plain list and the cost list, line for line the same items.
    ui::ListBox WoDetail{this, "WoDetail"};
    ui::ListBox WoDetailC{this, "WoDetailC"};
    bool HasSurchargeLine = false;  // a Sublets or Waste/Misc line is the SURCHARGE line

    frmWOEdit();

    // Refills every field from CurrWo; runs at each activation and may be called directly
    // to fill a window that is loaded but not shown.
    void Form_Activate() override;
    // Prints CurrWo: the copies from the settings, the questions when AskToPrint, the
    // invoice printer.
    void cmdPrintWO_Click();

    // The detail list of the order's lines (rebuilt at each activation).
    void LoadWoDetailInfo();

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
    void LayOut();

public:
    // The order's figures, lines and checks that every line command keeps up to date.
    void ShowWoCustomer();
    void ShowWoVehicle();
    void ShowWoTotals();
    void RecalcWoTotals(bool interactive);
    void ShowCostPrice();
    void RemoveWoDetailLines();
    void CheckFollowups();
    void CommitWoInventory();

    // The detail list (its lines, the Edit and Delete dispatch by section, the font menu).
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdToggleCost_Click();

    // Section builders, in the list's order; each appends its header and lines to both lists.
    void AddPartLines();
    void AddLaborLines();
    void AddSubletLines();
    void AddWasteLines();
    void AddCreditLines();
    void AddPaymentLines();
    void AddNoteLines();
    void AddDiscountLines();
    void AddChecklistLines();

    // The per-section routines the dispatcher hands the selected line to.
    void EditPartLine();
    void DeletePartLine();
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

    // Store CurrExtraRec as a new sublet or waste/misc line (the surcharge and the disposal
    // fee use them too); offer the inventory kit of the canned labor item just stored.
    void StoreCurrSubletRec();
    void StoreCurrWasteRec();
    void OfferLaborKit();

    // The commands of the button frame.
    void cmdSParts_Click();
    void cmdNParts_Click();
    void cmdPOParts_Click();
    void cmdInventory_Click();
    void cmdLabor_Click();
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

private:
    bool IsLoading = false;
    bool FirstActivation = false;
    int LoadedFontFactor = 0;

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
    void cmdEmail_Click();
    void cmdHelp_Click();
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

// The detail line to select after a rebuild, and the last line of the item a delete
// routine takes out (RemoveWoDetailLines removes WoDetailPos..WoDetailEnd).
extern int16_t WoDetailPos;
extern int16_t WoDetailEnd;

// The program's one editor while an edit or a printout uses it (nullptr otherwise); the
// follow-up dialog reaches the editor of the order through it.
extern frmWOEdit* WoEditor;

// The payment-method word shown for a PaymentMethod code ("0" outside 0 to 12).
std::string PayMethodWord(int code);

} // namespace workorders
