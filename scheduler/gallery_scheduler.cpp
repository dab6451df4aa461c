// scheduler/gallery_scheduler.cpp -- the scheduler's option dialogs and main window in the gallery.
#include <memory>

#include "platform/os/Clock.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/SystemRecords.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedDatabase.h"
#include "scheduler/SchedSettings.h"
#include "scheduler/SchedStartUp.h"
#include "scheduler/SchedViews.h"
#include "scheduler/frmMain.h"
#include "scheduler/frmPrintOptions.h"
#include "scheduler/frmStatusOptions.h"
#include "testing/gallery/Gallery.h"

namespace scheduler {
namespace {

// Opens the two option dialogs on freshly reset option records, and the main window on a small set
// of booked estimates. GalleryMain's Form_Load does the work of the start-up: it selects the
// database, sets which statuses count and show, books the estimates and only then loads the week
// and switches to the week view. GalleryDetail runs all of that first and goes on to the detail
// view, so a change to GalleryMain alters both pictures.
gallery::Entry printOptions{"frmPrintOptions", [](gallery::Shop&) {
    PrintOptions = PrintOptionsRec{};
    PrintOptions.PrintNotesOnWorksheet = true;
    PrintOptions.VehSummaryYears = 2;
    PrintOptions.VehSummaryLaborLines = 4;
    return std::make_unique<frmPrintOptions>();
}};

gallery::Entry statusOptions{"frmStatusOptions", [](gallery::Shop&) {
    // Reset first, so that options not named below stand at their defaults whatever was opened
    // before.
    StatusOptions = StatusOptionsRec{};
    StatusOptions.ScheduledToArrived = "Y";
    StatusOptions.ScheduledToInProgress = "E";
    StatusOptions.ArrivedToComplete = "N";
    StatusOptions.RescheduledAllow = "N";
    return std::make_unique<frmStatusOptions>();
}};

} // namespace
} // namespace scheduler

// The main window on a few estimates of this week, as the start-up leaves it; the start
// itself (data directory, log, update file) is the program's and stays out of the gallery.
namespace scheduler {
namespace {

class GalleryMain : public frmMain {
protected:
    void Form_Load() override {
        StartedDate = common::TodayText();
        // Stays set while the controls, rows and month are filled, and is dropped before the
        // window is sized and the view clicks run.
        Loading = true;
        de().SetDatabase(common::DataDir + "XVSched.mdb");
        StatusCountsHours.fill(true);
        // Has to follow the fill, which would set these three again. Of tomorrow's two rows only
        // the 900 then counts, as 9.00 hours; the cancelled 100 does not.
        StatusCountsHours[EstCancelled] = StatusCountsHours[EstRescheduled] = StatusCountsHours[EstEstimateOnly] = false;
        for (int k = 0; k < 10; ++k) mnuShowStat[k].Checked = true;
        cbShowLabor.SetValue(ui::vbChecked);
        Caption = "XVSched: " + common::TrimNull(common::SysRec.company_name) + " (" + common::DataDir + ")";
        // Read once, so that the bookings, the calendar and the week all rest on the same date.
        const int32_t today = os::Today();
        // Days are relative to today, so the weekday decides what the week shows: on the first day
        // of a week the rows at -2 and -1 fall in the week before.
        const struct {
            int day;
            int16_t status;
            int hours;
            const char* job;
        } rows[] = {{-2, EstCompleted, 350, "Replace timing belt\tWater pump"}, {-1, EstArrived, 120, "Oil change"},
                    {0, EstScheduled, 250, "Front brakes"},  {0, EstInProgress, 600, "Diagnose rattle"},
                    {1, EstScheduled, 900, "Clutch"},        {1, EstCancelled, 100, "Wipers"}};
        for (const auto& r : rows) {
            const int32_t n = CreateEstimate(today + r.day, r.status);
            // This command takes the text first and the estimate number last, the reverse of
            // AddLabor below. Only today's two estimates get a comment.
            de().Run("SetComments", {std::string(r.day == 0 ? "Customer waits" : ""), n}).Close();
            // 250 hundredths of an hour at 9500 give 250 * 95 = 23750.
            de().Run("AddLabor", {n, 1, std::string(r.job), r.hours, 9500, r.hours * 95, 1}).Close();
        }
        MonthView1.SetValue(today);
        // Comes after the bookings, so that the week is read with them in it.
        LoadWeekView(today);
        Loading = false;
        Move(0, 0, 11700, 8100);
        frameWeek_Click(WeekdayIndexOf(today));
        cmdWeekView_Click();
    }
    // Left empty so that the unload code of frmMain does not run for a window that never went
    // through the real start.
    void Form_Unload(bool&) override {}
};

gallery::Entry mainWindow{"XVSched_frmMain", [](gallery::Shop&) { return std::make_unique<GalleryMain>(); }};

// The detail view of today's first estimate with a part of the widest price the line holds.
class GalleryDetail : public GalleryMain {
protected:
    void Form_Load() override {
        // Must come first: the detail view opened next needs the estimates that this load books.
        GalleryMain::Form_Load();
        cmdDetailView_Click();
        AddPartLineToList(-1, "ENG-50L-REMAN-0004521", "REMANUFACTURED ENGINE", 1, 1234567, 900000);
        AddPartLineToList(-1, "PF-2231", "OIL FILTER", 12, 899, 310);
    }
};

gallery::Entry detailView{"XVSched_frmMain-detail", [](gallery::Shop&) { return std::make_unique<GalleryDetail>(); }};

} // namespace
} // namespace scheduler
