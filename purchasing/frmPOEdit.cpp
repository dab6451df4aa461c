// purchasing/frmPOEdit.cpp -- first step: the window's members, filled in next.
#include "purchasing/frmPOEdit.h"

namespace purchasing {

frmPOEdit::frmPOEdit() : ui::Form("frmPOEdit") {}

void frmPOEdit::Form_Activate() { }
void frmPOEdit::cmdPrint_Click() { }
void frmPOEdit::cmdParts_Click() { }
void frmPOEdit::cmdEdit_Click() { }
void frmPOEdit::cmdDelete_Click() { }
void frmPOEdit::cmdNotes_Click() { }
void frmPOEdit::cmdSublets_Click() { }
void frmPOEdit::cmdCredits_Click() { }
void frmPOEdit::cmdReorder_Click() { }
void frmPOEdit::cmdInventory_Click() { }
void frmPOEdit::cmdOK_Click() { }
void frmPOEdit::cmdCancel_Click() { }
void frmPOEdit::cmdChgVendor_Click() { }
void frmPOEdit::cmdChgHeader_Click() { }
void frmPOEdit::cmdClosePO_Click() { }
void frmPOEdit::cmdHelp_Click() { }
void frmPOEdit::cmdAssociate_Click() { }
void frmPOEdit::PoDetail_DblClick() { }
void frmPOEdit::StorePartLine(const std::string& ordered, const std::string& received, const std::string& cost,
                       const std::string& listPrice) { (void)ordered; (void)received; (void)cost; (void)listPrice; }
void frmPOEdit::EditPartLine(int row) { (void)row; }
void frmPOEdit::DeletePartLine(int row) { (void)row; }
void frmPOEdit::StoreSubletLine() { }
void frmPOEdit::StoreCreditLine() { }
void frmPOEdit::EditSubletLine(int row) { (void)row; }
void frmPOEdit::DeleteSubletLine(int row) { (void)row; }
void frmPOEdit::EditCreditLine(int row) { (void)row; }
void frmPOEdit::DeleteCreditLine(int row) { (void)row; }
void frmPOEdit::DeleteNotes(int row) { (void)row; }
void frmPOEdit::PostPoReceiving() { }
int32_t frmPOEdit::WaitForInventoryPart(const std::string& partNumber) { (void)partNumber; return -1; }
void frmPOEdit::Form_Load() { }
void frmPOEdit::Form_Resize() { }
void frmPOEdit::Form_Unload(bool& Cancel) { (void)Cancel; }
void frmPOEdit::Form_QueryUnload(bool& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
void frmPOEdit::Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
void frmPOEdit::Form_MouseUp(int Button, int Shift, float X, float Y) { (void)Button; (void)Shift; (void)X; (void)Y; }
void frmPOEdit::ShowAssociation() { }
void frmPOEdit::SaveLinkIfChanged() { }
void frmPOEdit::SavePo() { }
bool frmPOEdit::PendingStickers() { return false; }
void frmPOEdit::Press(ui::CommandButton& button) { (void)button; }

} // namespace purchasing
