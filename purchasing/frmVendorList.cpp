// purchasing/frmVendorList.cpp -- first step: the window's members, filled in next.
#include "purchasing/frmVendorList.h"

namespace purchasing {

frmVendorList::frmVendorList() : ui::Form("frmVendorList") {}

void frmVendorList::cmdNew_Click() { }
void frmVendorList::cmdDelete_Click() { }
void frmVendorList::cmdEdit_Click() { }
void frmVendorList::cmdSelect_Click() { }
void frmVendorList::cmdCancel_Click() { }
void frmVendorList::Form_Load() { }
void frmVendorList::Form_Activate() { }
void frmVendorList::Form_Resize() { }
void frmVendorList::Form_Unload(bool& Cancel) { (void)Cancel; }
void frmVendorList::Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
void frmVendorList::VendorList_DblClick() { }
void frmVendorList::AddNewVendor() { }
void frmVendorList::EditSelectedVendor() { }
void frmVendorList::DeleteSelectedVendor() { }
bool frmVendorList::CheckSelected() { return false; }

frmVendorList* LoadedVendorList = nullptr;
bool VendorChosen = false;
bool VendorViewActive = false;
void VendorMaintenance(bool maintMode) { (void)maintMode; }
void ViewVendors() {}

} // namespace purchasing
