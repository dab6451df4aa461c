// workorders/editor/frmWOEditHeader.cpp -- the editor's customer and vehicle fields and the
// commands that reach outside the order: customer, vehicle, e-mail, help, history, POs.
#include "platform/basic/Strings.h"
#include "common/MainWindowLink.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/Passwords.h"
#include "common/ShellServices.h"
#include "common/SystemRecords.h"
#include "customers/Customers.h"
#include "customers/VehicleMaintenance.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WorkOrders.h"
#include "workorders/WoLinks.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/history/frmWOHist.h"
#include "workorders/dialogs/frmWOPricing.h"
#include "workorders/dialogs/frmWOType.h"

namespace workorders {

using common::TrimNull;
using WorkOrders::CurrWo;

void frmWOEdit::ShowWoCustomer() {
    const Customers::CustRec& c = CurrWo.Customer;
    custname.SetText(TrimNull(c.Firstname) + " " + TrimNull(c.Lastname));
    spousename.SetText(TrimNull(c.Lastname) != TrimNull(c.SpouseLastname)
                           ? TrimNull(c.Spouse) + " " + TrimNull(c.SpouseLastname)
                           : TrimNull(c.Spouse));
    address.SetText(TrimNull(c.Address));
    citystatezip.SetText(TrimNull(c.City) + ", " + TrimNull(c.State) + " " + TrimNull(c.Zip));
    std::string phones;
    const std::string home = TrimNull(c.HomePhone), work = TrimNull(c.WorkPhone);
    const std::string ext = TrimNull(c.WorkExt), other = TrimNull(c.OtherPhone);
    if (!home.empty()) phones += home + " ";
    if (!work.empty()) {
        if (work != home) phones += work + " ";
        if (!ext.empty()) phones += "Ext. " + ext + " ";
    }
    if (!other.empty()) phones += other + " ";
    phonenumbers.SetText(phones);
    salesperson.SetText(TrimNull(c.Salesperson));
    txtEmail.SetText(CurrWo.EmailAddress);
}

void frmWOEdit::ShowWoVehicle() {
    const Vehicles::VehRec& v = CurrWo.Vehicle;
    std::string ymm;
    if (!TrimNull(v.Year).empty()) ymm += TrimNull(v.Year) + " ";
    if (!TrimNull(v.Make).empty()) ymm += TrimNull(v.Make) + " ";
    if (!TrimNull(v.Model).empty()) ymm += TrimNull(v.Model);
    yearmakemodel.SetText(ymm);
    std::string lic;
    if (!TrimNull(v.LicenseNumber).empty())
        lic = std::string(common::VavozVersion ? "Unit: " : "Lic: ") + TrimNull(v.State) + " " +
              TrimNull(v.LicenseNumber) + " ";
    if (!TrimNull(v.VIN).empty()) lic += "VIN: " + TrimNull(v.VIN);
    licvin.SetText(lic);
    std::string eng;
    if (!TrimNull(v.EngineSize).empty()) eng += "Eng: " + TrimNull(v.EngineSize) + " ";
    if (!TrimNull(v.Transmission).empty()) eng += "Tran: " + TrimNull(v.Transmission) + " ";
    if (v.Mileage != 0) eng += "Miles:" + (v.Mileage > 0 ? " " + std::to_string(v.Mileage) : std::to_string(v.Mileage));
    engmiles.SetText(eng);
}

void frmWOEdit::SetWoVehicle() {
    CurrWo.Vehicle = Vehicles::CurrVeh;
    ShowWoVehicle();
    Changed = true;
}

void frmWOEdit::cmdCustomer_Click() {
    if (!cmdCustomer.Enabled) return;
    struct PickMode {
        PickMode() { customers::WoCustSelect = true; }
        ~PickMode() { customers::WoCustSelect = false; }
    } pickMode;
    const Customers::CustRec& old = CurrWo.Customer;
    if (!customers::CustomerMaintenance(TrimNull(old.Lastname) + "," + TrimNull(old.Firstname))) return;
    if (customers::CustEditResult) {
        CurrWo.Customer = Customers::CurrCust.Record;
        CurrWo.EmailAddress = Customers::CurrCust.EmailAddress;
        const bool exempt = !TrimNull(CurrWo.Customer.TaxIDNumber).empty();
        for (size_t i = 0; i < 4; ++i) CurrWo.Totals.TaxRate[i] = exempt ? 0 : common::SysRec.tax_rate[i];
        ShowWoCustomer();
        Changed = true;
    }
    const std::string oldType = CurrWo.Type;
    if (!ChooseWoType()) return;
    const std::string type = WorkOrders::WoTypeChoice;
    if (type != oldType) {
        Changed = true;
        CurrWo.Type = type;
        workorder_type.SetText(type);
        WorkOrders::CurrWoTag.Type = WorkOrders::WoTypeCode(type);
    }
    const std::string oldLevel = pricing.Text();
    if (!ChooseWoPricing()) return;
    if (WorkOrders::PricingChoice != oldLevel) {
        Changed = true;
        pricing.SetText(WorkOrders::PricingChoice);
        CurrWo.Pricing = WorkOrders::PricingChoice;
    }
    const bool wasSales = basic::Left(oldType, 5) == "Sales";
    const bool isSales = basic::Left(type, 5) == "Sales";
    if (!wasSales && isSales) {
        Vehicles::InitVehRec();
        SetWoVehicle();
    } else if (!isSales) {
        Customers::CurrCust.Record = CurrWo.Customer;
        Customers::CurrCust.EmailAddress = CurrWo.EmailAddress;
        customers::VehicleMaintenance();
        if (customers::VehicleChoice() == 3) SetWoVehicle();
    }
}

void frmWOEdit::cmdVehicle_Click() {
    if (!cmdVehicle.Enabled) return;
    // An order whose customer is no longer on file has no vehicles to offer.
    if (Customers::FindCustTag(CurrWo.Customer.CustomerNumber) >= Customers::CustTagCount()) {
        ui::MsgBox("The customer of this workorder is not on file.", ui::vbExclamation, Name);
        return;
    }
    if (!Customers::ReadCustomer()) return;
    customers::VehicleMaintenance();
    if (customers::VehicleChoice() == 3) SetWoVehicle();
}

void frmWOEdit::cmdEmail_Click() {
    const std::string address = basic::Trim(txtEmail.Text());
    if (address.empty()) {
        // A beep alone is lost on a desktop without a bell: the clerk is told why.
        ui::Beep();
        ui::MsgBox("This customer has no e-mail address.", ui::vbInformation, Caption);
        return;
    }
    MousePointer = ui::vbHourglass;
    common::SendEmail(address, "Message from " + TrimNull(common::SysRec.company_name), "");
    MousePointer = ui::vbDefault;
}

void frmWOEdit::cmdHelp_Click() { common::ShowHelp("Workorders menu.pdf", "Quorlix Manual PDF/"); }

void frmWOEdit::cmdHistory_Click() {
    if (!cmdHistory.Enabled) return;
    // The history window reads other orders' checklists into the shared table.
    const std::vector<common::CheckListEntry> table = common::CheckListTable;
    const bool used = WorkOrders::WoCheckListSet;
    ShowWoHistory(true);
    common::CheckListTable = table;
    WorkOrders::WoCheckListSet = used;
}

void frmWOEdit::cmdPOs_Click() {
    if (!cmdPOs.Enabled) return;
    const int16_t answer = common::CheckGroupPassword(
        common::PasswordRec.Password[static_cast<size_t>(common::PwdPurchaseOrders)], "Purchase Orders");
    if (answer != common::PwdNone && answer != common::PwdRight) return;
    if (OpenPurchaseOrders) OpenPurchaseOrders();
    else common::ShowNotAvailable();
}

} // namespace workorders
