// common/ProcessLog.cpp -- process log and file helpers.
#include "common/ProcessLog.h"

#include <cstdio>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "common/RetryLocked.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "common/Fatal.h"
#include "common/Globals.h"
#include "common/ProgramSettings.h"

namespace common {

int LogFileNum = -1;
int64_t LogPosition = 0;
int ArchWoTagFileNum = -1;
int RcvFileNum = -1;

std::string LogPrefix(int dateSerial) {
    static const char months[] = "123456789abc";
    char day[3];
    std::snprintf(day, sizeof day, "%02d", basic::Day(dateSerial));
    return std::string("XV") + months[basic::Month(dateSerial) - 1] + day;
}

int OpenLogFile() {
    const std::string prefix = LogPrefix(os::Today());
    try {
        for (const std::string& name : files::DirAll(DataDir + "XV*.LOG")) {
            if (basic::UCase(name.substr(0, prefix.size())) == basic::UCase(prefix)) continue;
            try {
                files::Kill(DataDir + name);
            } catch (const basic::RuntimeError&) {
                // Another copy still holds it open: it stays.
            }
        }
    } catch (const basic::RuntimeError&) {
        // The data folder could not be listed: the old logs stay until a later start.
    }

    // Each name is created exclusively, so two copies starting together never share a log.
    for (int n = 0; n <= 999; ++n) {
        char num[4];
        std::snprintf(num, sizeof num, "%03d", n);
        int fileNumber = -1;
        try {
            if (!files::OpenNew(DataDir + prefix + num + ".LOG", files::Mode::Binary,
                                files::Access::ReadWrite, files::Lock::ReadWrite, fileNumber))
                continue;
        } catch (const basic::RuntimeError&) {
            return -1; // the data directory refuses new files: run without a log
        }
        LogPosition = 0;
        return fileNumber;
    }
    FatalMessage("More than 1000 network users - can not continue!", "QuorlixMain");
    return -1;
}

std::string LogTimeStamp(double dateTime) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d %02d:%02d:%02d ", basic::Month(dateTime),
                  basic::Day(dateTime), basic::Year(dateTime), basic::Hour(dateTime),
                  basic::Minute(dateTime), basic::Second(dateTime));
    return stamp;
}

void WriteLog(std::string_view text, int& fileNumber) {
    if (fileNumber == -1) return;
    std::string line = LogTimeStamp(os::Now());
    line += text;
    line += "\r\n";
    try {
        files::PutAt(fileNumber, LogPosition, line);
    } catch (const basic::RuntimeError&) {
        // The log records what was done and never stops it: a line it cannot take is lost.
    }
    LogPosition += static_cast<int64_t>(line.size());
}

std::string StationLine(const ProgramLog& log, std::string_view station) {
    return std::string(log.startedAs) + " started on " + std::string(station) + ".";
}

void LogStation(const ProgramLog& log, std::string_view station, int& fileNumber) {
    if (!station.empty()) WriteLog(StationLine(log, station), fileNumber);
}

namespace {

constexpr size_t LogStampWidth = 20;
constexpr size_t StationWidth = 20;

// The texts of the log's whole lines, time stamps cut off; a line being written is not yet one.
std::vector<std::string_view> WholeLogTexts(std::string_view bytes) {
    std::vector<std::string_view> texts;
    for (size_t end; (end = bytes.find("\r\n")) != std::string_view::npos; bytes.remove_prefix(end + 2))
        texts.push_back(end >= LogStampWidth ? bytes.substr(LogStampWidth, end - LogStampWidth) : std::string_view());
    return texts;
}

// A station as a program writes it: a workstation's name, never text of another kind.
bool IsStationName(std::string_view name) {
    if (name.empty() || name.size() > StationWidth || name.front() == ' ' || name.back() == ' ') return false;
    for (char c : name)
        if (c < ' ' || c > '~') return false;
    return true;
}

} // namespace

LogWriter WriterOfLog(std::string_view bytes) {
    const std::vector<std::string_view> texts = WholeLogTexts(bytes);
    LogWriter writer;
    if (texts.empty()) return writer;
    for (const ProgramLog* log : {&QuorlixLog, &SchedulerLog, &ToolsLog}) {
        if (texts.front() != log->startLine) continue;
        writer.program = log->program;
        const std::string head = std::string(log->startedAs) + " started on ";
        for (size_t i = 1; i < texts.size(); ++i) {
            const std::string_view text = texts[i];
            if (text.size() <= head.size() || text.compare(0, head.size(), head) != 0 || text.back() != '.') continue;
            const std::string_view station = text.substr(head.size(), text.size() - head.size() - 1);
            if (IsStationName(station)) writer.station = station;
            break;
        }
        break;
    }
    return writer;
}

void CloseFile(int& fileNumber) {
    if (fileNumber == -1) return;
    // fileNumber may be one of the globals themselves: decide which before clearing it.
    const int closed = fileNumber;
    const bool isLog = closed == LogFileNum;
    const bool isArchTag = closed == ArchWoTagFileNum;
    const bool isRcv = closed == RcvFileNum;
    files::Close(closed);
    fileNumber = -1;
    const std::string num = std::to_string(closed);
    if (isLog) {
        LogFileNum = -1; // closing the log itself writes no line
    } else if (isArchTag) {
        ArchWoTagFileNum = -1;
        WriteLog("Archived Wo Tag File pointer = " + num + " Closed.", LogFileNum);
    } else if (isRcv) {
        RcvFileNum = -1;
        WriteLog("Receiving File pointer = " + num + " Closed.", LogFileNum);
    } else {
        WriteLog("CloseFile: Closed file with pointer = " + num, LogFileNum);
    }
}

void FlushFile(std::string_view name) {
    try {
        if (DataDir.empty()) DataDir = common::GetProgramSetting("DataDir", "");
        files::FlushFile(DataDir + std::string(name));
    } catch (...) {
        // The file is written whole already; unflushed, it reaches the disk in the
        // system's own time.
    }
}

int OpenArchWoTagFile(std::string_view caller) {
    if (ArchWoTagFileNum != -1) {
        WriteLog(std::string(caller) + ": ZRINCTAG already open", LogFileNum);
        CloseFile(ArchWoTagFileNum);
    }
    ArchWoTagFileNum = files::FreeFile();
    WriteLog("Archived WO Tag File Pointer = " + std::to_string(ArchWoTagFileNum) +
                 " requested by " + std::string(caller),
             LogFileNum);
    return ArchWoTagFileNum;
}

void ResetFilePointers() {
    ArchWoTagFileNum = -1;
    RcvFileNum = -1;
}

void OpenDataFileRetrying(const std::string& name, files::Mode mode, files::Access access,
                          files::Lock lock, int& fileNumber, int recordLength,
                          std::string_view caller) {
    RetryLocked(
        [&] { files::Open(DataDir + name, mode, access, lock, fileNumber, recordLength); },
        [&](const basic::RuntimeError& e) {
            return ui::MsgBox(basic::UCase(name) + " locked by another user.\r\n" +
                                  "Click OK to try again, or CANCEL to exit.",
                              ui::vbOKCancel | ui::vbExclamation,
                              std::string(caller) + " " + e.what()) == ui::vbOK;
        });
}

} // namespace common
