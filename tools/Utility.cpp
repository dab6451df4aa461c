// tools/Utility.cpp -- the tools program's own helpers.
#include "tools/Utility.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/ProgramSettings.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/settings/Ini.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Layout.h"

namespace tools {

// Reads settings and record files, keeps progress bars within their range, and stops a tag repair
// from running beside other copies. The last works as a chain: LogsHeldByOtherCopies probes the
// logs, RunningCopyName turns a held log into a readable name, OtherCopiesText joins the names,
// and RunRepairAlone shows that text or runs the work. Record files are read by
// ReadWholeRecordsInBlocks, from which ReadWholeRecords fills one string. Directory and file name
// are joined as they stand, so a dataDir has to end in its separator.
bool GetIniSetting(std::string section, const std::string& key, std::string& value) {
    if (section.empty()) section = "System Info";
    if (!common::DataFileExists("System.ini", common::DataDir)) return false;
    const std::string read =
        settings::GetPrivateProfileString(section, key, "", 255, common::DataFilePath("Quorlix.ini"));
    // The default is "" too, so a key that is missing and one stored without a value both end
    // here.
    if (read.empty()) return false;
    value = common::TrimNull(read);
    return true;
}

std::string StoredDataDir() { return common::GetProgramSetting("DataDir", ""); }

void SetProgressMax(ui::ProgressBar& bar, int64_t length) {
    // Strictly above, so the minimum stays below the maximum: a length of 0 on a bar from 0 to 100
    // leaves 100 in force.
    if (length > bar.Min()) bar.SetMax(static_cast<double>(length));
}

void SetProgressValue(ui::ProgressBar& bar, int64_t value) {
    // On a bar from 0 to 1280, 5000 becomes 1280 and -3 becomes 0. The clamp needs a minimum no
    // higher than the maximum, which SetProgressMax preserves.
    bar.SetValue(std::clamp(static_cast<double>(value), bar.Min(), bar.Max()));
}

// Finds running copies by trying to open each log: a refusal with permission denied is the sign
// that somebody holds it. The file's mere presence proves nothing, since a log outlives its
// program.
std::vector<std::string> LogsHeldByOtherCopies(const std::string& dataDir) {
    std::string own;
    // Without an open log of our own, `own` stays empty and no name is skipped below.
    if (common::LogFileNum != files::NoFile && files::IsOpen(common::LogFileNum))
        own = files::FileOf(common::LogFileNum).Path();
    std::vector<std::string> held;
    std::vector<std::string> names;
    try {
        names = files::DirAll(dataDir + "XV*.LOG");
    } catch (const basic::RuntimeError&) {
        // A directory that cannot be listed gives the same empty answer as one without logs.
        return held;
    }
    for (const std::string& name : names) {
        const std::string path = dataDir + name;
        std::error_code ec;
        // Our own log refuses an open as well: it is told apart as the same file.
        if (!own.empty() && std::filesystem::equivalent(path, own, ec)) continue;
        try {
            // Only whether the open succeeds matters; the opened file is not kept.
            files::File::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared);
        } catch (const basic::RuntimeError& e) {
            // Other errors, such as a log deleted since the listing, do not count as held.
            if (e.Number() == basic::ErrPermissionDenied) held.push_back(name);
        }
    }
    // Sorted so that the names reach the message in the same order whatever order the directory
    // lists them in.
    std::sort(held.begin(), held.end());
    return held;
}

bool OpenExclusive(const std::string& dataDir, const std::string& name, files::Access access, int& fileNumber,
                   const std::string& title) {
    fileNumber = files::NoFile;
    try {
        files::Open(dataDir + name, files::Mode::Binary, access, files::Lock::ReadWrite, fileNumber);
        return true;
    } catch (const basic::RuntimeError& e) {
        fileNumber = files::NoFile;
        const std::string why = e.Number() == basic::ErrPermissionDenied
                                    ? " is open in another program. Close it there and try again."
                                    : " cannot be opened (Error " + std::to_string(e.Number()) + ": " +
                                          e.Description() + ").";
        ui::MsgBox(name + why + " Nothing was changed.", ui::vbCritical + ui::vbOKOnly, title);
        return false;
    }
}

std::string ReadWholeRecords(int fileNumber, size_t recordLength) {
    std::string records;
    // Reserves the whole size at once so that appending blocks need not regrow the string: 1000
    // bytes in records of 344 make 2 records, 688 bytes.
    records.reserve(static_cast<size_t>(files::WholeRecords(files::FileOf(fileNumber).Length(),
                                                            static_cast<int64_t>(recordLength))) *
                    recordLength);
    ReadWholeRecordsInBlocks(fileNumber, recordLength,
                             [&](std::string_view block, int64_t) { records.append(block); });
    return records;
}

int64_t ReadWholeRecordsInBlocks(int fileNumber, size_t recordLength,
                                 const std::function<void(std::string_view records, int64_t offset)>& take,
                                 size_t blockBytes) {
    files::File& file = files::FileOf(fileNumber);
    // The length is taken once, so records appended during the read are not picked up.
    const int64_t whole =
        files::WholeRecords(file.Length(), static_cast<int64_t>(recordLength)) * static_cast<int64_t>(recordLength);
    // The block is rounded down to whole records so that none straddles two blocks: 1048576 bytes
    // at 344 a record give 3048 records, 1048512 bytes. A record longer than blockBytes still gets
    // a block of its own size. recordLength is a divisor and must not be 0.
    const size_t block = std::max<size_t>(1, blockBytes / recordLength) * recordLength;
    const auto buffer = std::make_unique_for_overwrite<char[]>(block);
    int64_t done = 0;
    while (done < whole) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(whole - done, static_cast<int64_t>(block)));
        const size_t got = file.ReadInto(done, buffer.get(), want);
        // Only the bytes the read filled, in whole records.
        const size_t records = got / recordLength * recordLength;
        // The view points into the buffer that the next read overwrites, so `take` has to copy
        // whatever it wants to keep.
        if (records > 0) take(std::string_view(buffer.get(), records), done);
        done += static_cast<int64_t>(records);
        // A short read ends the loop, which also keeps a read of 0 bytes from repeating forever.
        // With records of 100, 250 bytes got of 1000 wanted hand over 200 and stop.
        if (got < want) break;
    }
    return done;
}

// Compares `read` with `mine` and copies only the differing positions: onFile "AxC", read "A C"
// and mine "B C" give "BxC", the stored x surviving because both encodings agree there. Bytes past
// the shortest of the three stay as stored.
std::string WithChangedBytes(std::string onFile, const std::string& read, const std::string& mine) {
    for (size_t i = 0; i < onFile.size() && i < read.size() && i < mine.size(); ++i)
        if (read[i] != mine[i]) onFile[i] = mine[i];
    return onFile;
}

std::string RunningCopyName(const std::string& dataDir, const std::string& log) {
    // The start lines come first: the head of the log is all it takes, however long it grew.
    constexpr size_t StartLinesLength = 16384;
    const common::LogWriter writer = common::WriterOfLog(files::PeekHead(dataDir + log, StartLinesLength));
    // The program is tested first, because a station alone would not tell the clerk what to close.
    if (writer.program.empty()) return log;
    if (writer.station.empty()) return writer.program + " with log " + log;
    return writer.program + " on station " + writer.station;
}

std::vector<std::string> OtherCopiesRunning(const std::string& dataDir) {
    std::vector<std::string> copies;
    for (const std::string& log : LogsHeldByOtherCopies(dataDir)) copies.push_back(RunningCopyName(dataDir, log));
    return copies;
}

std::string OtherCopiesText(const std::vector<std::string>& copies) {
    std::string names;
    for (const std::string& copy : copies) names += (names.empty() ? "" : ", ") + copy;
    return "Other copies of the programs are running on this data directory (" + names +
           "). Close them on every workstation first.";
}

bool RunRepairAlone(const std::string& dataDir, const std::string& title, ui::CommandButton& button,
                    const std::function<bool()>& work) {
    // The test comes before the button and pointer are touched, so a refusal leaves the window
    // ready for another try.
    if (const std::vector<std::string> running = OtherCopiesRunning(dataDir); !running.empty()) {
        ui::MsgBox(OtherCopiesText(running), ui::vbCritical + ui::vbOKOnly, title);
        return false;
    }
    button.Enabled = false;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    const bool done = work();
    ui::Screen.SetMousePointer(ui::vbDefault);
    // After a success the button stays disabled, so the finished repair is not started again from
    // it.
    if (!done) button.Enabled = true;
    return done;
}

void LayOutRepairWindow(ui::Form& form, ui::Label& warning, int warningHeight, ui::Label& note,
                        std::initializer_list<ui::ProgressBar*> bars, ui::Label& status, ui::CommandButton& rebuild,
                        std::function<void()> onRebuild, ui::CommandButton& cancel, std::function<void()> onCancel) {
    form.UseSavedState();
    // Only Cancel is given a key; passing no button for OK, like WithDefault(false) below, keeps
    // Rebuild from being the default choice.
    form.UseOkCancelKeys(nullptr, &cancel);
    warning.WordWrap = true;
    note.Caption = "This is a lengthy process and will seem to take forever to complete.";
    note.WordWrap = true;
    rebuild.UseRole(common::OkRole.WithCaption("Rebuild").WithTip("").WithDefault(false), std::move(onRebuild));
    cancel.UseRole(common::CancelRole.WithTip(""), std::move(onCancel));

    // The order of these calls is the order of the rows from top to bottom; Fit comes last, when
    // everything has been added.
    ui::Layout lay(form);
    lay.Wide(warning, 5700, warningHeight);
    lay.Wide(note, 5700, 435);
    for (ui::ProgressBar* bar : bars) lay.Wide(*bar, 5700, 255);
    lay.Wide(status, 5700);
    lay.Buttons({&rebuild, &cancel});
    lay.Fit();
}

} // namespace tools
