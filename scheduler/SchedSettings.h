// scheduler/SchedSettings.h -- XVSched.ini in the data directory: how estimates and worksheets
// print ([Print Options]) and which status changes happen by themselves ([Status Options]).
//
// Both sections are read again before each use (a print, the option dialog); several
// workstations share the file and the last Save wins. The workstation's font factor and
// backup command are in XVSched.ini too, through the common getters (common/QuorlixIni.h),
// which read it while common::InScheduler is set.
#pragma once

#include <string>

namespace scheduler {

struct PrintOptionsRec {
    bool PrintCustomerOnWorksheet = true;
    bool PrintCommentsOnWorksheet = true;
    bool PrintNotesOnWorksheet = false;
    bool PrintVehSummaryOnWorksheet = true;
    int VehSummaryYears = 1;
    int VehSummaryLaborLines = 1;
    int BlankLinesPerLabor = 3;
    int BlankPartLines = 3;
    bool PrintDisclosure = false;
    bool PreviewWorksheet = true;
    bool PreviewEstimate = true;
    bool ShowPrinterDialog = true;
    bool ShowPartNumbersOnEst = true;

    bool operator==(const PrintOptionsRec&) const = default;
};

// Each one character as stored: "Y" yes, "N" no, "A" ask, "E" refuse; the users compare
// exactly, so any other text ("y", "") matches none of them.
struct StatusOptionsRec {
    std::string ScheduledToArrived = "A";
    std::string ScheduledToInProgress = "A";
    std::string ArrivedToInProgress = "A";
    std::string ScheduledToComplete = "A";
    std::string ArrivedToComplete = "A";
    std::string InProgressToComplete = "A";
    std::string ContinuedAutoSchedule = "A";
    std::string RescheduledAllow = "A";

    bool operator==(const StatusOptionsRec&) const = default;
};

extern PrintOptionsRec PrintOptions;
extern StatusOptionsRec StatusOptions;

// [Print Options]: each value's first five characters; a Boolean that is not "True"/"False"
// (or a number) and a count that is not a whole number keep their defaults.
void LoadPrintOptions();
void SavePrintOptions();      // all 13 keys, Booleans as "True"/"False"
// [Status Options]: the first character of each value, "A" when missing.
void LoadStatusOptions();
void SaveStatusOptions();

// The station section of XVSched.ini: ComputerName without its trailing blanks, or
// "XVSched Defaults" when that is empty.
std::string StationSection();

} // namespace scheduler
