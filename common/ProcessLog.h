// common/ProcessLog.h -- the per-process log and the file helpers every store uses.
//
// Each running copy logs into its own "XV" + month character + day + nnn + ".LOG" of the data
// directory, held exclusively until it exits. Every error of the log is ignored. Only the
// start lines are read back: the tools tell the clerk which copies to close by them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/Files.h"

namespace common {

// The open log (-1 = none) and the byte offset where its next line goes.
extern int LogFileNum;
extern int64_t LogPosition;

// Shared numbers of the archived work-order tag file ZRINCTAG.DAT and of the receiving log
// ZRRCVLOG.DAT (-1 = none); CloseFile clears them.
extern int ArchWoTagFileNum;
extern int RcvFileNum;

// "XV" + month character ("1".."9", "a".."c") + two-digit day of the given date serial.
std::string LogPrefix(int dateSerial);

// Deletes the logs of other days (one another copy holds open stays), creates the first
// free log of today and returns its number. All 1000 names taken ends the program with
// "More than 1000 network users - can not continue!". Any other failure gives -1.
int OpenLogFile();

// Appends "mm/dd/yyyy HH:mm:ss " + text + CR LF; nothing when fileNumber is -1. Errors are
// ignored, the position advances all the same.
void WriteLog(std::string_view text, int& fileNumber);

// How each program's log begins: its start line first, and later "<startedAs> started on
// <station>." once the program knows its workstation.
struct ProgramLog {
    std::string_view program;   // the program's own name, as the clerk knows it
    std::string_view startLine;
    std::string_view startedAs;
};
inline constexpr ProgramLog QuorlixLog{"Quorlix", "Quorlix Started.", "Quorlix"};
inline constexpr ProgramLog SchedulerLog{"XVSched", "Quorlix Appointment Scheduler Started.",
                                         "Quorlix Appointment Scheduler"};
inline constexpr ProgramLog ToolsLog{"XVTools", "Quorlix Tools started.", "Quorlix Tools"};

std::string StationLine(const ProgramLog& log, std::string_view station);
// Writes StationLine; nothing for a workstation without a name.
void LogStation(const ProgramLog& log, std::string_view station, int& fileNumber);

// Who writes a log, as its whole lines tell: the program when the first is a start line,
// its station when a later one is that program's station line; "" for what they do not tell.
struct LogWriter {
    std::string program;
    std::string station;
};
LogWriter WriterOfLog(std::string_view bytes);

// The 20-character time-stamp field of a log line for a date-time.
std::string LogTimeStamp(double dateTime);

// Closes the file, logs which number was closed, sets the variable to -1.
void CloseFile(int& fileNumber);

// Closes a numbered file through CloseFile when the scope ends, however it ends. It keeps
// the caller's variable, not a copy of the number, so a close made through that variable
// elsewhere (it is then -1) is never repeated.
class FileCloser {
public:
    explicit FileCloser(int& fileNumber) : fileNumber_(&fileNumber) {}
    ~FileCloser() { Close(); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

    // Closes now, at the point the caller's order of work needs it; the scope's end then
    // does nothing more, even when the variable holds a new open by then.
    void Close() {
        if (fileNumber_ != nullptr) CloseFile(*fileNumber_);
        fileNumber_ = nullptr;
    }
    // Leaves the file open: it goes on to its keeper, or was never this scope's to close.
    void Release() { fileNumber_ = nullptr; }

private:
    int* fileNumber_;
};

// Forces DataDir + name to disk; never fails.
void FlushFile(std::string_view name);

// Hands out the shared number for ZRINCTAG.DAT (closing a previous one first).
int OpenArchWoTagFile(std::string_view caller);

void ResetFilePointers();

// Opens DataDir + name under fileNumber like files::Open, for the lookup loaders that open
// their files exclusively for a moment. A file another copy holds (error 70) is tried again
// every 100 ms for about two seconds; then "<NAME> locked by another user." with OK to try
// again or Cancel, titled with the caller's name and the error ("Error 70: ..."). Cancel,
// and every other error, raise to the caller.
void OpenDataFileRetrying(const std::string& name, files::Mode mode, files::Access access,
                          files::Lock lock, int& fileNumber, int recordLength,
                          std::string_view caller);

} // namespace common
