// stores/WorkFileText.cpp -- the value texts of the work files.
#include "stores/WorkFileText.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/Utilities.h"

namespace WorkFileText {

std::string LeftCol(std::string_view s, size_t width) {
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string RightCol(std::string_view s, size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

int32_t ReadNumber(std::string_view s) { return basic::CLng(basic::Val(s)); }

int32_t ReadNumberOrZero(std::string_view s) {
    try {
        return ReadNumber(s);
    } catch (const basic::RuntimeError&) {
        return 0;
    }
}

int32_t ReadDate(std::string_view s) {
    int32_t serial = static_cast<int32_t>(basic::CDate(s));
    return common::DateToFile(serial);
}

int64_t AppendToArchive(const std::string& archiveName, std::string_view text) {
    int fn = files::NoFile;
    files::Open(common::DataDir + archiveName, files::Mode::Append, files::Access::Write,
                files::Lock::ReadWrite, fn);
    const int64_t offset = files::LOF(fn);
    if (offset + static_cast<int64_t>(text.size()) > INT32_MAX) {
        common::CloseFile(fn);
        return -1;
    }
    try {
        files::Print(fn, text);
    } catch (...) {
        try {
            files::SetLength(fn, offset);
        } catch (const basic::RuntimeError&) {
        }
        common::CloseFile(fn);
        throw;
    }
    common::CloseFile(fn);
    common::FlushFile(archiveName);
    return offset;
}

} // namespace WorkFileText
