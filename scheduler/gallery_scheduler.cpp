// scheduler/gallery_scheduler.cpp -- the scheduler's option dialogs in the gallery.
#include <memory>

#include "scheduler/SchedSettings.h"
#include "scheduler/frmPrintOptions.h"
#include "scheduler/frmStatusOptions.h"
#include "testing/gallery/Gallery.h"

namespace scheduler {
namespace {

gallery::Entry printOptions{"frmPrintOptions", [](gallery::Shop&) {
    PrintOptions = PrintOptionsRec{};
    PrintOptions.PrintNotesOnWorksheet = true;
    PrintOptions.VehSummaryYears = 2;
    PrintOptions.VehSummaryLaborLines = 4;
    return std::make_unique<frmPrintOptions>();
}};

gallery::Entry statusOptions{"frmStatusOptions", [](gallery::Shop&) {
    StatusOptions = StatusOptionsRec{};
    StatusOptions.ScheduledToArrived = "Y";
    StatusOptions.ScheduledToInProgress = "E";
    StatusOptions.ArrivedToComplete = "N";
    StatusOptions.RescheduledAllow = "N";
    return std::make_unique<frmStatusOptions>();
}};

} // namespace
} // namespace scheduler
