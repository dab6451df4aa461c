// purchasing/frmPOList.cpp -- first step: the window's members, filled in next.
#include "purchasing/frmPOList.h"

namespace purchasing {

frmPOList::frmPOList() : ui::Form("frmPOList") {}

void frmPOList::Form_Activate() { }
void frmPOList::zLoadOpenPo() { }
void frmPOList::LoadClosedPo() { }
void frmPOList::Form_Load() { }
void frmPOList::Form_Resize() { }
void frmPOList::Form_Unload(bool& Cancel) { (void)Cancel; }
void frmPOList::Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
void frmPOList::Form_MouseUp(int Button, int Shift, float X, float Y) { (void)Button; (void)Shift; (void)X; (void)Y; }
void frmPOList::Option1_Click() { }
void frmPOList::Option2_Click() { }
void frmPOList::cmdSelect_Click() { }
void frmPOList::cmdNew_Click() { }
void frmPOList::cmdOld_Click() { }
void frmPOList::cmdClose_Click() { }
void frmPOList::cmdPrint_Click() { }
void frmPOList::cmdHelp_Click() { }
void frmPOList::DataGrid1_HeadClick(int ColIndex) { (void)ColIndex; }
void frmPOList::ShowPoList(bool closed) { (void)closed; }
void frmPOList::PreparePoGrid() { }
void frmPOList::ApplyPoListFilter() { }
void frmPOList::SortPoList() { }
void frmPOList::SetSortCaptions(int column) { (void)column; }
void frmPOList::SizePoListColumns() { }

} // namespace purchasing
