// tools/Utility.h -- the helpers of the tools program that the main program's services do
// not already give: day numbers without today's fall-back, the INI read behind System.ini,
// the data directory as stored, a progress range that an empty file cannot break, and the
// test whether another running copy of the three programs holds its log, and which copy it is.
//
// The file-presence test with its waits is common::DataFileExists(name, directory).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/DayNumbers.h"
#include "platform/files/Files.h"

namespace ui {
class CommandButton;
class Form;
class Label;
class ProgressBar;
}

namespace tools {

// A stored day number as a date serial and back: plain arithmetic, never today's date.
constexpr int32_t DayToDate(int32_t dayNumber) { return dayNumber - common::DayNumberBase; }
constexpr int32_t DateToDay(int32_t dateSerial) { return dateSerial + common::DayNumberBase; }

// [section] key of Quorlix.ini in common::DataDir (an empty section becomes "System Info").
// Read only while System.ini is in the data directory; false, with `value` left alone, when
// it is not, or when nothing was read.
bool GetIniSetting(std::string section, const std::string& key, std::string& value);

// "DataDir" of application Quorlix as stored, "" when none.
std::string StoredDataDir();

// Sets the bar's maximum to `length` when that is above its minimum; an empty file leaves
// the range as it was.
void SetProgressMax(ui::ProgressBar& bar, int64_t length);
// Sets the bar's value, kept inside its range.
void SetProgressValue(ui::ProgressBar& bar, int64_t value);

// The names of the logs ("XV*.LOG") in `dataDir` that another running copy of Quorlix,
// XVSched or XVTools holds: every one but this process's own log (common::LogFileNum) that
// refuses an open with error 70. A log left by a crashed copy is not held and not named.
std::vector<std::string> LogsHeldByOtherCopies(const std::string& dataDir);

// Opens dataDir + name for binary access, denying every other open, once and without
// retrying. False, after a message naming the file titled `title`, when it cannot be opened
// (another program holds it, or another error); fileNumber then stays -1.
bool OpenExclusive(const std::string& dataDir, const std::string& name, files::Access access, int& fileNumber,
                   const std::string& title);

// The whole records of an open file (a cut last record is left out), read as
// ReadWholeRecordsInBlocks reads them: a file cut meanwhile ends at its last whole record read.
std::string ReadWholeRecords(int fileNumber, size_t recordLength);

// The same read block by block into one buffer of about `blockBytes`, made once and never
// zero-filled: `take` is handed each block's whole records with the byte offset of the
// first. A file cut meanwhile ends at the last whole record read. The bytes handed over.
int64_t ReadWholeRecordsInBlocks(int fileNumber, size_t recordLength,
                                 const std::function<void(std::string_view records, int64_t offset)>& take,
                                 size_t blockBytes = size_t{1} << 20);

// `onFile` with the bytes that `mine` changed from `read`, both encoded by a record's codec
// from what `onFile` decodes to: a record written back with one field changed and every
// other byte as stored.
std::string WithChangedBytes(std::string onFile, const std::string& read, const std::string& mine);

// The copy holding `log` in `dataDir` as the clerk knows it, from what its log tells:
// "Quorlix on station FRONT-DESK", "XVSched with log XVc19001.LOG" when the log names no
// station, and the log's name alone when it does not even name its program.
std::string RunningCopyName(const std::string& dataDir, const std::string& log);

// RunningCopyName of every log LogsHeldByOtherCopies finds, in the same order.
std::vector<std::string> OtherCopiesRunning(const std::string& dataDir);

// "Other copies of the programs are running on this data directory (Quorlix on station
// FRONT-DESK, XVa05001.LOG, ...). Close them on every workstation first."
std::string OtherCopiesText(const std::vector<std::string>& copies);

// A tag repair's run: refused with OtherCopiesText while other copies hold their logs in
// `dataDir` (they address parts by cached tag positions and master offsets); else `work`
// under the busy pointer with `button` disabled, enabled again when it fails. True when
// `work` ran and succeeded.
bool RunRepairAlone(const std::string& dataDir, const std::string& title, ui::CommandButton& button,
                    const std::function<bool()>& work);

// The design the two tag repairs share, one under the other: the warning (its caption set
// by the caller), the note that it takes long, the progress bars, the status line, and
// Rebuild and Cancel (Esc).
void LayOutRepairWindow(ui::Form& form, ui::Label& warning, int warningHeight, ui::Label& note,
                        std::initializer_list<ui::ProgressBar*> bars, ui::Label& status, ui::CommandButton& rebuild,
                        std::function<void()> onRebuild, ui::CommandButton& cancel, std::function<void()> onCancel);

} // namespace tools
