// workorders/editor/frmWOEditClosing.cpp -- the editor's Totals command (surcharge, totals, status,
// payment method, split payments, commit) and the figure fields.
#include <cmath>
#include <memory>
#include <set>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WorkOrders.h"
#include "workorders/editor/WoEditLines.h"
#include "workorders/dialogs/frmPayMethod.h"
#include "workorders/dialogs/frmPaySplit10.h"
#include "workorders/editor/frmWOEdit.h"
#include "workorders/dialogs/frmWOExtra.h"
#include "workorders/dialogs/frmWOStatus.h"
#include "workorders/dialogs/frmWOTotals.h"

namespace workorders {

using WorkOrders::CurrWo;

namespace {

// The order's vehicle in its customer's chain takes the closing date. The walk ends at
// the chain's end, at a vehicle that cannot be read, and at a link back into the chain.
void StampVehicleDate() {
    using Customers::CurrCust;
    if (CurrCust.Record.CustomerNumber != CurrWo.Customer.CustomerNumber) {
        if (Customers::FindCustTag(CurrWo.Customer.CustomerNumber) >= Customers::CustTagCount()) return;
        if (!Customers::ReadCustomer()) return;
    }
    const std::string vin = common::TrimNull(CurrWo.Vehicle.VIN);
    const std::string licence = common::TrimNull(CurrWo.Vehicle.LicenseNumber);
    std::set<int32_t> seen;
    for (int32_t offset = CurrCust.Record.FirstVehicle; offset != -1 && seen.insert(offset).second;) {
        if (!Vehicles::ReadVehicle(offset) || Vehicles::CurrVeh.CustomerNumber != CurrCust.Record.CustomerNumber) return;
        if (common::TrimNull(Vehicles::CurrVeh.VIN) == vin &&
            common::TrimNull(Vehicles::CurrVeh.LicenseNumber) == licence) {
            const int32_t closed = CurrWo.Totals.Date[WorkOrders::DateClosed];
            Vehicles::CurrVeh.Date = closed;
            if (Vehicles::WriteVehicle()) CurrWo.Vehicle.Date = closed;
            return;
        }
        offset = Vehicles::CurrVeh.NextVehicle;
    }
}

} // namespace

void frmWOEdit::ShowWoTotals() {
    total1.SetText(common::GroupedCents(CurrWo.Totals.WorkorderTotal));
    wo_po_tax.SetText(common::GroupedCents(CurrWo.Totals.WorkorderTax));
    total2.SetText(basic::Trim(status.Text()) == "PAID" ? std::string("0.00") : common::GroupedCents(CurrWo.Balance));
}

void frmWOEdit::cmdTotals_Click() {
    if (!cmdTotals.Enabled) return;
    RecalcWoTotals(false);
    const common::SysRecord& sys = common::SysRec;
    if (!ViewOnly && (sys.parts_surcharge_percent != 0 || sys.labor_surcharge_percent != 0)) {
        const int answer = ui::MsgBox(HasSurchargeLine ? "Would you like to recalculate the surcharge amount?"
                                                       : "Would you like to calculate and apply a surcharge?",
                                      ui::vbYesNoCancel | ui::vbQuestion, "Workorder Edit");
        if (answer == ui::vbCancel) return;
        if (answer == ui::vbYes) ApplySurcharge();
    }

    // Every closing dialog left with Cancel puts the order back as it was here, so a
    // half-closed order is never kept.
    const WorkOrders::WorkorderRec before = CurrWo;
    const bool changedBefore = Changed;
    const std::string statusBefore = status.Text();
    auto putBack = [&] {
        CurrWo = before;
        Changed = changedBefore;
        status.SetText(statusBefore);
        ShowWoTotals();
    };

    auto totals = std::make_unique<frmWOTotals>();
    totals->ReadOnly = basic::Trim(status.Text()) == "PAID" || ViewOnly;
    const int32_t oldTotal = CurrWo.Totals.WorkorderTotal;
    totals->Show(ui::vbModal);
    const bool totalsOk = totals->OkPressed;
    totals->Unload();
    if (!totalsOk) return;
    CurrWo.Balance -= oldTotal - CurrWo.Totals.WorkorderTotal;
    Changed = true;
    ShowWoTotals();

    const std::string oldStatus = CurrWo.Status;
    auto statusDialog = std::make_unique<frmWOStatus>();
    statusDialog->Show(ui::vbModal);
    const bool statusOk = statusDialog->OkPressed;
    statusDialog->Unload();
    if (!statusOk) {
        putBack();
        return;
    }
    const bool leftOpen = oldStatus == "OPEN" && CurrWo.Status != "OPEN";
    status.SetText(CurrWo.Status);

    if (CurrWo.Status == "PAID") {
        auto method = std::make_unique<frmPayMethod>();
        method->Show(ui::vbModal);
        const bool ok = method->OkPressed;
        method->Unload();
        if (!ok) {
            putBack();
            return;
        }
    } else if (CurrWo.Status == "ON ACCT") {
        CurrWo.Totals.PaymentMethod = WorkOrders::PayMethodSplit;
    }
    if (CurrWo.Totals.PaymentMethod == WorkOrders::PayMethodSplit) {
        auto splits = std::make_unique<frmPaySplit10>();
        splits->Show(ui::vbModal);
        const bool ok = splits->OkPressed;
        splits->Unload();
        if (!ok) {
            putBack();
            return;
        }
    }

    // Only a completed command stamps the vehicle.
    if (leftOpen) {
        try {
            StampVehicleDate();
        } catch (const basic::RuntimeError&) {
            // The vehicle keeps its date; the stores have said why.
        }
    }
    ShowWoTotals();
    StatusChanged = true;
    // The stock is committed once the work-order command loop has saved the order.
    OkPressed = true;
    Hide();
}

void frmWOEdit::ApplySurcharge() {
    const common::SysRecord& sys = common::SysRec;
    // The old line: the first one listed whose vendor is the word itself, deleted from its
    // own section (a vendor that only begins with the word, or a part, is no surcharge).
    for (int i = 0; i < WoDetail.ListCount(); ++i) {
        if (basic::Left(WoDetail.List(i), 9) != "SURCHARGE") continue;
        const std::string section = SectionOfLine(WoDetail, i);
        const bool sublet = section == "____Sublets____";
        if (!sublet && section != "____Waste/Misc____") continue;
        const std::vector<WorkOrders::WoExtraLine>& list = sublet ? CurrWo.Sublets : CurrWo.Waste;
        const int32_t item = WoDetail.ItemData(i);
        if (item < 0 || static_cast<size_t>(item) >= list.size() ||
            common::TrimNull(list[static_cast<size_t>(item)].Vendor) != "SURCHARGE")
            continue;
        WoDetail.SetListIndex(i);
        if (sublet) DeleteSubletLine(false);
        else DeleteWasteLine(false);
        break;
    }
    const WorkOrders::WoTotalsRec& t = CurrWo.Totals;
    const int32_t parts = SurchargePart(sys.parts_surcharge_percent, t.Subtotal[WorkOrders::CatParts]);
    const int32_t labor = SurchargePart(sys.labor_surcharge_percent, t.Subtotal[WorkOrders::CatLabor]);
    CurrExtraRec = ExtraRec{};
    CurrExtraRec.Cost = 0;
    CurrExtraRec.Desc1 = common::TrimNull(sys.surcharge_description);
    CurrExtraRec.Price = parts + labor;
    CurrExtraRec.Vendor = "SURCHARGE";
    CurrExtraRec.VendorInvoice = "";
    if (sys.surcharge_is_sublet == 'Y') {
        CurrExtraRec.Taxable = t.TaxRate[2] > 0 ? "Yes" : "No";
        StoreCurrSubletRec();
    } else {
        CurrExtraRec.Taxable = t.TaxRate[3] > 0 ? "Yes" : "No";
        StoreCurrWasteRec();
    }
    Changed = true;
}

} // namespace workorders
