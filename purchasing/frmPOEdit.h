// purchasing/frmPOEdit.h -- "Add/Edit Purchase Order": one purchase order of CurrPo, edited,
// viewed read-only, or loaded without being shown to print it.
//
// The window shows CurrPo and changes it in memory; its caller reads the work file before
// and writes it after an accepted edit. Every activation (first showing, each dialog closed,
// a direct call) refills the fields and the detail list from CurrPo. Receiving into stock
// (PostPoReceiving) is the one place where the editor changes the inventory.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/Files.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "purchasing/PoDialogLinks.h"

namespace purchasing {

class frmPOEdit : public ui::Form {
public:
    // Public members, set by the caller before loading and read back after the showing.
    bool OkPressed = false;      // left with OK or Close PO
    bool PrintOnly = false;      // loaded only to print; never shown
    bool ViewOnly = false;       // read-only display
    // The work file the caller holds open and locked while the order is edited;
    // files::NoFile when there is none (print-only and view-only use).
    int PoFileNum = files::NoFile;

    // Header fields, in three labelled columns.
    ui::ControlArray<ui::Label> Label1{this, "Label1", 14};
    ui::TextBox Vendor{this, "Vendor"}, Address{this, "Address"}, CityStateZip{this, "CityStateZip"},
        Phones{this, "Phones"}, TaxIdNumber{this, "TaxIdNumber"};
    ui::TextBox PONumber{this, "PONumber"}, VendorInvNumber{this, "VendorInvNumber"}, Shipping{this, "Shipping"},
        Total{this, "Total"}, Employee{this, "Employee"};
    ui::TextBox Status{this, "Status"}, StatusDate{this, "StatusDate"}, Method{this, "Method"},
        CalcTotal{this, "CalcTotal"};
    ui::CommandButton cmdAssociate{this, "cmdAssociate"};
    ui::Label lblAssociation{this, "lblAssociation"};
    ui::ListBox PoDetail{this, "PoDetail"};

    // The command buttons, in two rows of the frame.
    ui::Frame Frame1{this, "Frame1"};
    ui::CommandButton cmdOK{this, "cmdOK"}, cmdClosePO{this, "cmdClosePO"}, cmdEdit{this, "cmdEdit"},
        cmdParts{this, "cmdParts"}, cmdNotes{this, "cmdNotes"}, cmdSublets{this, "cmdSublets"},
        cmdCredits{this, "cmdCredits"};
    ui::CommandButton cmdCancel{this, "cmdCancel"}, cmdChgHeader{this, "cmdChgHeader"},
        cmdDelete{this, "cmdDelete"}, cmdChgVendor{this, "cmdChgVendor"}, cmdReorder{this, "cmdReorder"},
        cmdInventory{this, "cmdInventory"}, cmdPrint{this, "cmdPrint"}, cmdHelp{this, "cmdHelp"};

    frmPOEdit();

    // The display routine: every field and the detail list from CurrPo, POTotal recomputed.
    void Form_Activate() override;
    // Posts unsaved changes when the operator agrees, then prints CurrPo.
    void cmdPrint_Click();

    // The commands, each acting only while its button is enabled.
    void cmdParts_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdNotes_Click();
    void cmdSublets_Click();
    void cmdCredits_Click();
    void cmdReorder_Click();
    void cmdInventory_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdChgVendor_Click();
    void cmdChgHeader_Click();
    void cmdClosePO_Click();
    void cmdHelp_Click();
    void cmdAssociate_Click();
    void PoDetail_DblClick();

    // The line routines (the dispatch hands them the row of the line's first row).
    void StorePartLine(const std::string& ordered, const std::string& received, const std::string& cost,
                       const std::string& listPrice);
    void EditPartLine(int row);
    void DeletePartLine(int row);
    void StoreSubletLine();
    void StoreCreditLine();
    void EditSubletLine(int row);
    void DeleteSubletLine(int row);
    void EditCreditLine(int row);
    void DeleteCreditLine(int row);
    void DeleteNotes(int row);

    // Receiving into stock, and the wait for a part the background load has not reached.
    // Returns the number of lines taken into or out of stock.
    int PostPoReceiving();
    int32_t WaitForInventoryPart(const std::string& partNumber);

    // The detail list from CurrPo, with POTotal recomputed (the activation's steps 9 to 13).
    void LoadPoDetail();
    // The activation's redraw once a command that opened a dialog has changed the order.
    void RedrawAfterDialog();

    // The line being entered in the sublet and credit dialogs.
    PoExtraFields ExtraRec;
    PoCreditFields CreditRec;

    bool IsChanged() const { return Changed; }
    bool IsHeaderChanged() const { return HeaderChanged; }

private:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_MouseUp(int Button, int Shift, float X, float Y) override;

    void ShowAssociation();
    void SaveLinkIfChanged();
    // Writes the work file and the index entry, and holds the work file again; false, with
    // the operator told, when the order could not be written.
    bool SavePo();
    // Posts the pending lines and saves the order at once, so that stock and work file
    // always agree; false when the save failed.
    bool PostAndSave();
    bool PendingStickers();
    bool Editing() const { return !ViewOnly && !PrintOnly; }
    void PlaceControls();
    // The row of the header of the section that holds `row` (-1 when none).
    int SectionOf(int row) const;

    bool Changed = false;        // changes not yet saved
    bool LinkChanged = false;    // the association is written at the next save
    bool HeaderChanged = false;  // the vendor invoice number changed; read by the posting
    int LayoutFontFactor = 0;
};

// With the receiving log open for writing (RcvFileNum): gives this order's entries in the
// receiving chain of CurrPart the vendor invoice number `invoice` and the date `dayNumber`.
// Entries that carry the number already keep their date; the walk stops, with a message, at
// an entry of another part.
void RewriteReceivedInvoice(const std::string& invoice, int32_t dayNumber);

} // namespace purchasing
