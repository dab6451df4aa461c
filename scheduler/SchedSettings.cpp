// scheduler/SchedSettings.cpp -- the print and status options of XVSched.ini.
#include "scheduler/SchedSettings.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Strings.h"
#include "platform/settings/Ini.h"
#include "common/DataFiles.h"
#include "common/Globals.h"

namespace scheduler {

// Keeps the print and status options in two global records and moves them to and from XVSched.ini,
// one key at a time. Loading gives each read a fallback, so a missing file or key yields a usable
// value, and print values that do not convert are ignored. Saving writes whatever the globals
// hold, so the matching load has to come first or the file's settings are overwritten. The print
// keys are spelled out in both the load and the save, while the status keys come from one shared
// list.
PrintOptionsRec PrintOptions;
StatusOptionsRec StatusOptions;

namespace {

const char* const PrintSection = "Print Options";
const char* const StatusSection = "Status Options";

// Asked for at each read and write, so no path is kept here that could go stale.
std::string IniPath() { return common::DataFilePath("XVSched.ini"); }

// The size passed on counts the closing null, as in the Windows call of the same name: 5
// characters need 6, one status letter needs 2.
std::string Read(const char* section, const char* key, const char* def, size_t maxChars) {
    return settings::GetPrivateProfileString(section, key, def, maxChars + 1, IniPath());
}

void Write(const char* section, const char* key, const std::string& value) {
    settings::WritePrivateProfileString(section, key, value, IniPath());
}

// The value passed in doubles as the default, so a missing key reads back as what it already was.
// Five characters are just enough for "False".
void ReadBool(const char* key, bool& value) {
    const std::string text = Read(PrintSection, key, value ? "True" : "False", 5);
    try {
        value = basic::CBool(std::string_view(text));
    } catch (const std::exception&) {
        // Not a yes or no in the file: the setting keeps the value it had.
    }
}

// Works like ReadBool: the current number is the fallback, and at most five characters are read,
// so 99999 is the largest count.
void ReadCount(const char* key, int& value) {
    const std::string text = Read(PrintSection, key, std::to_string(value).c_str(), 5);
    try {
        value = basic::CLng(std::string_view(text));
    } catch (const std::exception&) {
        // Not a number in the file: the setting keeps the value it had.
    }
}

const char* BoolText(bool v) { return v ? "True" : "False"; }

// The one list of status keys, for load and save alike; a key added here is handled by both. The
// members are passed by reference, so the visitor can fill them as well as read them.
template <class Options, class Visit>
void EachStatusKey(Options& o, Visit visit) {
    visit("ScheduledToArrived", o.ScheduledToArrived);
    visit("ScheduledToInProgress", o.ScheduledToInProgress);
    visit("ArrivedToInProgress", o.ArrivedToInProgress);
    visit("ScheduledToComplete", o.ScheduledToComplete);
    visit("ArrivedToComplete", o.ArrivedToComplete);
    visit("InProgressToComplete", o.InProgressToComplete);
    visit("ContinuedAutoSchedule", o.ContinuedAutoSchedule);
    visit("RescheduledAllow", o.RescheduledAllow);
}

} // namespace

// Starts from a new record rather than the global, so a key gone from the file returns to its
// default and not to the last loaded value. The global is replaced only once every key is read.
void LoadPrintOptions() {
    PrintOptionsRec o; // the defaults
    ReadBool("PrintCustomerOnWorksheet", o.PrintCustomerOnWorksheet);
    ReadBool("PrintCommentsOnWorksheet", o.PrintCommentsOnWorksheet);
    ReadBool("PrintNotesOnWorksheet", o.PrintNotesOnWorksheet);
    ReadBool("PrintVehSummaryOnWorksheet", o.PrintVehSummaryOnWorksheet);
    ReadCount("VehSummaryYears", o.VehSummaryYears);
    ReadCount("VehSummaryLaborLines", o.VehSummaryLaborLines);
    ReadCount("BlankLinesPerLabor", o.BlankLinesPerLabor);
    ReadCount("BlankPartLines", o.BlankPartLines);
    ReadBool("PrintDisclosure", o.PrintDisclosure);
    ReadBool("PreviewWorksheet", o.PreviewWorksheet);
    ReadBool("PreviewEstimate", o.PreviewEstimate);
    ReadBool("ShowPrinterDialog", o.ShowPrinterDialog);
    ReadBool("ShowPartNumbersOnEst", o.ShowPartNumbersOnEst);
    PrintOptions = o;
}

// Each key must be spelled exactly as in LoadPrintOptions, or the saved value is never read back.
void SavePrintOptions() {
    const PrintOptionsRec& o = PrintOptions;
    Write(PrintSection, "PrintCustomerOnWorksheet", BoolText(o.PrintCustomerOnWorksheet));
    Write(PrintSection, "PrintCommentsOnWorksheet", BoolText(o.PrintCommentsOnWorksheet));
    Write(PrintSection, "PrintNotesOnWorksheet", BoolText(o.PrintNotesOnWorksheet));
    Write(PrintSection, "PrintVehSummaryOnWorksheet", BoolText(o.PrintVehSummaryOnWorksheet));
    Write(PrintSection, "VehSummaryYears", std::to_string(o.VehSummaryYears));
    Write(PrintSection, "VehSummaryLaborLines", std::to_string(o.VehSummaryLaborLines));
    Write(PrintSection, "BlankLinesPerLabor", std::to_string(o.BlankLinesPerLabor));
    Write(PrintSection, "BlankPartLines", std::to_string(o.BlankPartLines));
    Write(PrintSection, "PrintDisclosure", BoolText(o.PrintDisclosure));
    Write(PrintSection, "PreviewWorksheet", BoolText(o.PreviewWorksheet));
    Write(PrintSection, "PreviewEstimate", BoolText(o.PreviewEstimate));
    Write(PrintSection, "ShowPrinterDialog", BoolText(o.ShowPrinterDialog));
    Write(PrintSection, "ShowPartNumbersOnEst", BoolText(o.ShowPartNumbersOnEst));
}

void LoadStatusOptions() {
    // The fallback is always "A", not the current value, so loading again resets any status option
    // that the file lacks.
    EachStatusKey(StatusOptions, [](const char* key, std::string& value) { value = Read(StatusSection, key, "A", 1); });
}

void SaveStatusOptions() {
    EachStatusKey(StatusOptions, [](const char* key, const std::string& value) { Write(StatusSection, key, value); });
}

// Trailing blanks are cut from the computer name, and a name that is empty or all blanks gives the
// shared default section.
std::string StationSection() {
    const std::string name = basic::RTrim(common::ComputerName);
    return name.empty() ? "XVSched Defaults" : name;
}

} // namespace scheduler
