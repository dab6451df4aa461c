// common/QuorlixIni.h -- the settings files of the data directory: Quorlix.ini (workstation
// settings, print options, global switches) and System.ini (postcard type, tag version).
//
// The workstation's own section is named by the trimmed ComputerName; "Quorlix Defaults"
// holds the shop's defaults. Values that do not convert count as missing.
//
// In the scheduler (InScheduler) the font factor and the backup command are kept in
// XVSched.ini, defaults in "XVSched Defaults" (also the station section of a workstation
// without a name), and an unreadable BackupCmdWait means True; the header style is always 3
// and the three print switches are False.
#pragma once

#include <string>

namespace common {

int GetFontFactor();                 // 1 to 9; writes FontFactor=1 to the defaults when none
void SaveFontFactor(int& factor);    // outside 1..9 becomes 1

std::string GetBackupCmd();
void SaveBackupCmd(const std::string& command); // an empty command writes nothing
bool GetBackupCmdWait();
void SaveBackupCmdWait(bool wait);

int GetWOHeaderStyle();              // 1 Left, 2 Center, 3 Graphical; missing is written as 1
void SaveWOHeaderStyle(int& style);  // outside 1..3 becomes 1
void GetWOMargins(int& top, int& left);
void SaveWOMargins(int top, int left);

bool GetPrintFollowupsOnWO();
void SavePrintFollowupsOnWO(bool value);
bool GetSeparateFollowupSection();
void SaveSeparateFollowupSection(bool value);
bool GetShowPartNumbersOnWO();
void SaveShowPartNumbersOnWO(bool value);

// The global switches of this workstation, read once at start-up by ReadGlobalSwitches
// (section "Workorders", DisableAutomaticVINCleaning in "Vehicles"); a missing or
// unconvertible value gives the default shown. What each switch does belongs to its reader.
extern bool WOListHasVehicles;            // true: the work-order list shows the vehicles
extern bool RepairCodesOnLabor;           // false: labor lines carry no repair code
extern bool DisableAutomaticVINCleaning;  // false
extern bool PrintWorkorderNotesAtTop;     // false
void ReadGlobalSwitches();

int GetPostcardsType();              // System.ini, else derived from SysRec's postcard flags
void SavePostcardsType(int type);

// The generic pair for Quorlix.ini: an empty section becomes "System Info" (also in the
// caller's variable). The getter returns false, leaving `value` alone, when the file, the
// key or a value is missing.
bool GetIniSetting(std::string& section, const std::string& key, std::string& value);
void SaveIniSetting(std::string& section, const std::string& key, const std::string& value);

// The same for System.ini.
bool GetSysIniSetting(std::string& section, const std::string& key, std::string& value);
void SaveSysIniSetting(std::string& section, const std::string& key, const std::string& value);

} // namespace common
