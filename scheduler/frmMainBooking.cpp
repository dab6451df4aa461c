// scheduler/frmMainBooking.cpp -- the main window's commands that book and move estimates:
// new estimate, customer and vehicle, status, reschedule, find, technician hours and the
// shop's capacity.
#include <cmath>

#include "platform/basic/Format.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "common/DayNumbers.h"
#include "customers/VehicleMaintenance.h"
#include "scheduler/EstBooking.h"
#include "scheduler/frmEstStatus.h"
#include "scheduler/frmFind.h"
#include "scheduler/frmMain.h"
#include "scheduler/frmReschedule.h"
#include "scheduler/frmExceptionDays.h"
#include "scheduler/frmStdHours.h"
#include "scheduler/frmTechHours.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "stores/WorkOrders.h"
#include "workorders/WoLinks.h"

namespace scheduler {

namespace {

int32_t DayOf(const ui::Control& c) {
    try {
        return static_cast<int32_t>(std::stol(c.Tag));
    } catch (const std::exception&) {
        return 0;
    }
}

// The hourglass while a command runs, the default pointer however it ends.
struct Hourglass {
    explicit Hourglass(ui::Form& f) : form(f) { form.MousePointer = ui::vbHourglass; }
    ~Hourglass() { form.MousePointer = ui::vbDefault; }
    ui::Form& form;
};

} // namespace

void frmMain::cmdNewEstimate_Click() {
    // The day the day view shows, also after a click in another day box.
    if (DayOf(frameDay) > 0) ViewDate = DayOf(frameDay);
    if (ViewDate < os::Today() &&
        ui::MsgBox("Warning.\r\rThe scheduled date is in the past.\r\rAre you sure you wish to schedule\r\ra new "
                   "estimate for " + basic::Format(ViewDate, "mm/dd/yyyy") + " ?",
                   ui::vbQuestion | ui::vbYesNo, "New Estimate") != ui::vbYes)
        return;
    const int16_t status = ui::MsgBox("Is this an Estimate Only?\r\r(Will not be \"Scheduled\")",
                                      ui::vbQuestion | ui::vbYesNo, "New Estimate") == ui::vbYes
                               ? EstEstimateOnly
                               : EstScheduled;
    cmdDetailView_Click();
    ClearDetailView();
    if (!workorders::ChooseNewWoCustomer()) {
        ui::MsgBox("New Estimate cancelled.\r\rPrevious estimate redisplayed.", ui::vbInformation | ui::vbOKOnly,
                   "New Estimate - Cancelled");
        cmdDetailView_Click();
        return;
    }
    WorkOrders::ClearWo();
    WorkOrders::ClearCheckListValues();
    WorkOrders::CurrWo.Type = "Estimate";
    CurrEstNum = CreateEstimate(ViewDate, status);
    WorkOrders::CurrWo.WorkorderNumber = CurrEstNum;
    WorkOrders::CurrWo.Status = "OPEN";
    int32_t day = ViewDate;
    WorkOrders::CurrWo.Totals.Date[WorkOrders::DateOpen] = common::DateToFile(day);
    WorkOrders::CurrWo.Totals.PaymentMethod = 0;
    ApplyEstimateCustomer();
    SelectEstimateVehicle();
    LoadEstimate(CurrEstNum);
    EstimateRec.TotalHours = EstimateRec.TotalLabor = 0; // a new estimate has no labor yet
    AddEstimateToDayList();
    AddEstimateToWeekDay(DayViewIndex);
    cmdDetailView_Click();
}

void frmMain::cmdCustomerEdit_Click() {
    if (CurrEstNum <= 0) return;
    if (!workorders::ChooseNewWoCustomer()) return;
    ClearCustomerVehicleLabels();
    ApplyEstimateCustomer();
    EstimateRec.CustomerNumber = Customers::CurrCust.Record.CustomerNumber;
    if (!SelectEstimateVehicle()) ShowEstimateVehicle(); // the old vehicle stays, and is shown
}

bool frmMain::SelectEstimateVehicle() {
    const Vehicles::VehRec saved = Vehicles::CurrVeh;
    const int32_t savedOffset = Vehicles::CurrVehOffset;
    Vehicles::InitVehRec();
    customers::VehicleMaintenance();
    if (customers::VehicleChoice() != 3) {
        Vehicles::CurrVeh = saved;
        Vehicles::CurrVehOffset = savedOffset;
        return false;
    }
    WorkOrders::CurrWo.Customer = Customers::CurrCust.Record;
    WorkOrders::CurrWo.Vehicle = Vehicles::CurrVeh;
    StoreVehRecInEst();
    ShowEstimateVehicle();
    SaveEstVehicle(CurrEstNum);
    return true;
}

void frmMain::cmdVehicleEdit_Click() {
    if (CurrEstNum <= 0) return;
    const bool parts = listParts.ListCount() >= 1, labor = listLabor.ListCount() >= 1;
    int answer = ui::vbYes;
    if (parts || labor) {
        const std::string sentence = parts && labor ? "There are parts and labor already on the estimate."
                                     : parts        ? "There are parts already on the estimate."
                                                    : "There are labor items already on the estimate.";
        answer = ui::MsgBox(sentence + "\rDid you want to keep them for the new vehicle?", ui::vbYesNoCancel,
                            "Vehicle Edit");
        if (answer == ui::vbCancel) return;
    }
    FindEstimateCustomer(EstimateRec.CustomerNumber);
    // The lines go only once another vehicle was chosen, and then from the estimate too:
    // emptied lists over stored rows would come back at the next showing.
    if (!SelectEstimateVehicle() || answer != ui::vbNo) return;
    DeleteEstimateLines(CurrEstNum);
    ClearLineLists();
    CalcEstimateTotals();
}

void frmMain::cmdChangeStatus_Click() {
    if (EstimateRec.EstimateNumber <= 0) return;
    Hourglass wait(*this);
    frmEstStatus dialog;
    dialog.Show(ui::vbModal);
    dialog.Unload();
    UpdateEstimateListEntries(EstStatusName(EstimateRec.Status, EstimateRec.SchedDate));
}

void frmMain::cmdReschedule_Click() {
    if (EstimateRec.EstimateNumber <= 0) return;
    Hourglass wait(*this);
    frmReschedule dialog;
    dialog.Show(ui::vbModal);
    const bool ok = dialog.OkPressed;
    const int32_t day = dialog.NewDate;
    const int32_t copy = dialog.NewEstimate;
    dialog.Unload();
    if (!ok) return;
    MonthView1.SetValue(day);
    LoadWeekView(day);
    // The estimate goes on as its copy on the new day: the detail view shows that one, not
    // the old estimate as it was before the move.
    LoadEstimate(copy);
    ShowEstimateDetail();
    cmdDayView_Click();
}

void frmMain::cmdFind_Click() {
    frmFind dialog;
    dialog.Show(ui::vbModal);
    if (dialog.Selected) {
        LoadEstimate(dialog.SelectedEstimate);
        const int32_t day = EstimateRec.SchedDate;
        LoadWeekView(day);
        for (int i = 0; i < 7; ++i)
            if (DayOf(frameWeek[i]) == day) DayViewIndex = i;
        frameDay.Caption = basic::Format(day, "long date");
        frameDay.Tag = std::to_string(day);
        LoadEstimate(dialog.SelectedEstimate); // the week view loaded others meanwhile
        MonthView1.SetValue(day);
        ShowEstimateDetail();
        cmdDetailView_Click();
    }
    dialog.Unload();
}

void frmMain::cmdTechHours_Click() {
    Hourglass wait(*this);
    frmTechHours window;
    window.SelectMode = false;
    window.ShowDate = DayOf(frameDay);
    window.Show(ui::vbModal);
    window.Unload();
}

void frmMain::mnuStandardHours_Click() {
    frmStdHours dialog;
    dialog.Show(ui::vbModal);
    dialog.Unload();
}

void frmMain::mnuSpecialDays_Click() {
    frmSpecialDays dialog;
    dialog.Show(ui::vbModal);
    dialog.Unload();
}

} // namespace scheduler
