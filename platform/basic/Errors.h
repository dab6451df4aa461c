// platform/basic/Errors.h -- run-time errors with Visual Basic's numbers and texts.
#pragma once

#include <stdexcept>
#include <string>

namespace basic {

// The error numbers the programs test for; texts are Visual Basic's own.
enum ErrorNumber : int {
    ErrReturnWithoutGosub = 3,
    ErrInvalidCall = 5,
    ErrOverflow = 6,
    ErrOutOfMemory = 7,
    ErrSubscript = 9,
    ErrTypeMismatch = 13,
    ErrBadFileNumber = 52,
    ErrFileNotFound = 53,
    ErrBadFileMode = 54,
    ErrFileAlreadyOpen = 55,
    ErrDeviceIO = 57,
    ErrFileExists = 58,
    ErrBadRecordLength = 59,
    ErrDiskFull = 61,
    ErrInputPastEnd = 62,
    ErrBadRecordNumber = 63,
    ErrBadFileName = 64,
    ErrTooManyFiles = 67,
    ErrPermissionDenied = 70,
    ErrDiskNotReady = 71,
    ErrRenameAcrossDisks = 74,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrObjectRequired = 424,
    ErrCantCreateObject = 429,
    ErrInvalidPropertyValue = 380,
    ErrInvalidPropertyArrayIndex = 381,
};

// The description Visual Basic gives for an error number ("Permission denied").
std::string ErrorText(int number);

// A run-time error. what() is "Error <n>: <description>", the text the programs show.
class RuntimeError : public std::runtime_error {
public:
    explicit RuntimeError(int number);
    RuntimeError(int number, std::string description);
    int Number() const { return number_; }
    const std::string& Description() const { return description_; }

private:
    int number_;
    std::string description_;
};

[[noreturn]] void Raise(int number);
[[noreturn]] void Raise(int number, const std::string& description);

} // namespace basic
