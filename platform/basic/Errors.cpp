/*
 * Maps run-time error numbers to their texts and throws them as exceptions. Both Raise overloads
 * construct a RuntimeError, and the overload that takes just a number looks its text up through
 * ErrorText. The number and the bare description stay readable separately from the combined what()
 * text.
 */
#include "platform/basic/Errors.h"

namespace basic {

std::string ErrorText(int number) {
    switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 59: return "Bad record length";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 64: return "Bad file name";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 74: return "Can't rename with different drive";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 380: return "Invalid property value";
    case 381: return "Invalid property array index";
    case 424: return "Object required";
    case 429: return "ActiveX component can't create object";
    // A number without its own case still gets a text, so building an error from an unlisted
    // number works; 1000, for example, yields this general description.
    default: return "Application-defined or object-defined error";
    }
}

RuntimeError::RuntimeError(int number) : RuntimeError(number, ErrorText(number)) {}

// The base class is initialised before the members, so what() is composed while description still
// holds its text. Only afterwards is the string moved into description_; moving it earlier would
// leave the message without its text.
RuntimeError::RuntimeError(int number, std::string description)
    : std::runtime_error("Error " + std::to_string(number) + ": " + description),
      number_(number), description_(std::move(description)) {}

void Raise(int number) { throw RuntimeError(number); }
void Raise(int number, const std::string& description) { throw RuntimeError(number, description); }

} // namespace basic
