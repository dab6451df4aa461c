// common/QuorlixIni.cpp -- getters and setters of Quorlix.ini and System.ini.
#include "common/QuorlixIni.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Strings.h"
#include "platform/settings/Ini.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/SystemRecords.h"

namespace common {

// Keeps typed settings in ini files of the data directory, giving a default where a value is
// missing or does not convert. Workstation settings go through ReadStation and WriteStation, whose
// file and section depend on InScheduler and ComputerName at the time of the call; the print
// options go through ReadIni and WriteIni. The getters keep nothing between calls. The four
// switches here are the exception: they take their values from the file only when
// ReadGlobalSwitches runs.
bool WOListHasVehicles = true;
bool RepairCodesOnLabor = false;
bool DisableAutomaticVINCleaning = false;
bool PrintWorkorderNotesAtTop = false;

namespace {

const char* const Defaults = "Quorlix Defaults";
const char* const SchedDefaults = "XVSched Defaults";
const char* const PrinterSetup = "Printer Setup";

std::string IniPath() { return DataFilePath("Quorlix.ini"); }
std::string SysIniPath() { return DataFilePath("System.ini"); }
std::string Workstation() { return TrimNull(ComputerName); }

// The workstation settings (font factor, backup command) live in the program's own file:
// the scheduler keeps them in XVSched.ini, so that the shared system-parameters window
// edits the right ones.
std::string StationIniPath() { return DataFilePath(InScheduler ? "XVSched.ini" : "Quorlix.ini"); }
std::string StationDefaults() { return InScheduler ? SchedDefaults : Defaults; }
std::string StationSection() {
    const std::string name = Workstation();
    return InScheduler && name.empty() ? std::string(SchedDefaults) : name;
}
// The size handed on counts a terminator as well, so maxChars is the longest text that can come
// back: 1 for the font factor means a single character.
std::string ReadStation(const std::string& section, const char* key, const char* def, size_t maxChars) {
    return settings::GetPrivateProfileString(section, key, def, maxChars + 1, StationIniPath());
}
void WriteStation(const std::string& section, const char* key, const std::string& value) {
    settings::WritePrivateProfileString(section, key, value, StationIniPath());
}

// Reads at most maxChars characters (a buffer of maxChars + 1).
std::string ReadIni(const std::string& section, const std::string& key, const std::string& def,
                    size_t maxChars) {
    return settings::GetPrivateProfileString(section, key, def, maxChars + 1, IniPath());
}

void WriteIni(const std::string& section, const std::string& key, const std::string& value) {
    settings::WritePrivateProfileString(section, key, value, IniPath());
}

// A number, or `fallback` for text that is not one.
int ToNumber(const std::string& text, int fallback) {
    if (!basic::IsNumeric(text)) return fallback;
    try {
        return basic::CLng(text);
    } catch (...) {
        return fallback;   // a number out of range counts as none
    }
}

// "True"/"False" in any case or a number (0 is False); `fallback` for anything else.
bool ToBool(const std::string& text, bool fallback) {
    try {
        return basic::CBool(std::string_view(text));
    } catch (...) {
        return fallback;   // neither a truth value nor a number
    }
}

const char* BoolText(bool v) { return v ? "True" : "False"; }

// The default does two jobs: it is the text for a missing key and, converted, the result for text
// that is no truth value, so "maybe" under a default of "True" gives true. Five characters are
// just enough for "False", the longer word BoolText writes; a smaller limit would make a saved
// False unreadable.
bool GetPrintOption(const char* key, const char* def) {
    if (InScheduler) return false; // no follow-ups, no part numbers on the scheduler's prints
    std::string text = ReadIni(PrinterSetup, key, def, 5);
    return ToBool(text, ToBool(def, false));
}

bool GetGeneric(const std::string& path, const char* fileName, std::string& section,
                const std::string& key, std::string& value) {
    // This comes before the file check, so the caller's section is filled in even when the result
    // is false.
    if (section.empty()) section = "System Info";
    if (!OptionalDataFileExists(fileName)) return false;
    // With an empty default, a missing key and a key without a value look alike, and both count as
    // not found.
    std::string read = settings::GetPrivateProfileString(section, key, "", 256, path);
    if (read.empty()) return false;
    value = TrimNull(read);
    return true;
}

} // namespace

int GetFontFactor() {
    // Zero stands for "no value" here: a missing key, text such as "x" and a stored 0 all move on
    // to the defaults section. As one character is read, "12" gives 1 and the result cannot pass
    // 9.
    int f = ToNumber(ReadStation(StationSection(), "FontFactor", "0", 1), 0);
    if (f == 0) f = ToNumber(ReadStation(StationDefaults(), "FontFactor", "0", 1), 0);
    if (f != 0) return f;
    // The 1 goes into the defaults, not into the station's section, so other stations without a
    // factor of their own find it there too.
    WriteStation(StationDefaults(), "FontFactor", "1");
    return 1;
}

void SaveFontFactor(int& factor) {
    // The correction is made in the caller's variable, so a window can show the factor that was
    // really stored.
    if (factor < 1 || factor > 9) factor = 1;
    WriteStation(StationSection(), "FontFactor", std::to_string(factor));
}

std::string GetBackupCmd() {
    const std::string station = StationSection();
    std::string cmd = TrimNull(ReadStation(station, "BackupCmd", "", 255));
    // In the scheduler a workstation without a name already reads the defaults section, so a
    // second read would only repeat the first.
    if (cmd.empty() && station != StationDefaults())
        cmd = TrimNull(ReadStation(StationDefaults(), "BackupCmd", "", 255));
    return cmd;
}

void SaveBackupCmd(const std::string& command) {
    // A blank command leaves the stored one in place, so this function cannot be used to clear it.
    if (basic::Trim(command).empty()) return;
    WriteStation(StationSection(), "BackupCmd", InScheduler ? basic::Trim(command) : command);
}

bool GetBackupCmdWait() {
    const std::string station = StationSection();
    std::string text = ReadStation(station, "BackupCmdWait", "", 5);
    // The default "True" applies only when the key is missing from the defaults section as well. A
    // key that is there without a value still gives empty text, which does not convert, so the
    // result is then false outside the scheduler and true inside it.
    if (text.empty() && station != StationDefaults())
        text = ReadStation(StationDefaults(), "BackupCmdWait", "True", 5);
    // The scheduler takes a value it cannot read as waiting.
    return ToBool(text, InScheduler);
}

void SaveBackupCmdWait(bool wait) { WriteStation(StationSection(), "BackupCmdWait", BoolText(wait)); }

int GetWOHeaderStyle() {
    if (InScheduler) return 3; // the scheduler prints work orders through the report layout
    // Only 0 is replaced by 1. The range 1 to 3 is enforced on saving, not here, so a stored 5 is
    // returned as 5 and callers must be ready for it.
    int style = ToNumber(ReadIni(PrinterSetup, "WOHeaderStyle", "0", 1), 0);
    if (style != 0) return style;
    WriteIni(PrinterSetup, "WOHeaderStyle", "1");
    return 1;
}

void SaveWOHeaderStyle(int& style) {
    if (style < 1 || style > 3) style = 1;
    WriteIni(PrinterSetup, "WOHeaderStyle", std::to_string(style));
}

void GetWOMargins(int& top, int& left) {
    // Four characters are read, so 12345 gives 1234. Text that is no number gives 0, and each
    // margin falls back on its own.
    top = ToNumber(ReadIni(PrinterSetup, "WOTopMargin", "0", 4), 0);
    left = ToNumber(ReadIni(PrinterSetup, "WOLeftMargin", "0", 4), 0);
}

void SaveWOMargins(int top, int left) {
    WriteIni(PrinterSetup, "WOTopMargin", std::to_string(top));
    WriteIni(PrinterSetup, "WOLeftMargin", std::to_string(left));
}

bool GetPrintFollowupsOnWO() { return GetPrintOption("PrintFollowupsOnWO", "True"); }
void SavePrintFollowupsOnWO(bool v) { WriteIni(PrinterSetup, "PrintFollowupsOnWO", BoolText(v)); }
bool GetSeparateFollowupSection() { return GetPrintOption("SeparateFollowupSection", "False"); }
void SaveSeparateFollowupSection(bool v) {
    WriteIni(PrinterSetup, "SeparateFollowupSection", BoolText(v));
}
bool GetShowPartNumbersOnWO() { return GetPrintOption("ShowPartNumbersOnWO", "True"); }
void SaveShowPartNumbersOnWO(bool v) { WriteIni(PrinterSetup, "ShowPartNumbersOnWO", BoolText(v)); }

int GetPostcardsType() {
    if (OptionalDataFileExists("System.ini")) {
        std::string text = settings::GetPrivateProfileString(PrinterSetup, "Postcards Type", "",
                                                             256, SysIniPath());
        // A numeric value in System.ini wins over the record's flags and is not checked against a
        // range. A number too large to convert gives 1 without a look at the flags.
        if (!text.empty() && basic::IsNumeric(text)) return ToNumber(text, 1);
    }
    // This flag is tested first, so a record with both flags set gives 1, the same as a record
    // with neither.
    if (SysRec.postcards_avery_5389 == 'Y') return 1;
    if (SysRec.postcards_tractor_feed == 'Y') return 0;
    return 1;
}

void SavePostcardsType(int type) {
    settings::WritePrivateProfileString(PrinterSetup, "Postcards Type", std::to_string(type),
                                        SysIniPath());
}

bool GetIniSetting(std::string& section, const std::string& key, std::string& value) {
    return GetGeneric(IniPath(), "Quorlix.ini", section, key, value);
}

void SaveIniSetting(std::string& section, const std::string& key, const std::string& value) {
    if (section.empty()) section = "System Info";
    WriteIni(section, key, value);
}

bool GetSysIniSetting(std::string& section, const std::string& key, std::string& value) {
    return GetGeneric(SysIniPath(), "System.ini", section, key, value);
}

void SaveSysIniSetting(std::string& section, const std::string& key, const std::string& value) {
    if (section.empty()) section = "System Info";
    settings::WritePrivateProfileString(section, key, value, SysIniPath());
}

namespace {

bool ReadSwitch(const char* section, const char* key, bool notFound) {
    // GetIniSetting may change its section argument, so it needs a string of its own here rather
    // than the literal.
    std::string sec = section, value;
    if (!GetIniSetting(sec, key, value)) return notFound;
    return ToBool(value, notFound);
}

} // namespace

void ReadGlobalSwitches() {
    // The defaults repeat the initial values of the variables above, so a run without Quorlix.ini
    // changes nothing; change a default in both places. Calling this again puts a switch back to
    // its default if its key has gone from the file.
    WOListHasVehicles = ReadSwitch("Workorders", "WOListHasVehicles", true);
    RepairCodesOnLabor = ReadSwitch("Workorders", "RepairCodesOnLabor", false);
    DisableAutomaticVINCleaning = ReadSwitch("Vehicles", "DisableAutomaticVINCleaning", false);
    PrintWorkorderNotesAtTop = ReadSwitch("Workorders", "PrintWorkorderNotesAtTop", false);
}

} // namespace common
