// common/DataFiles.cpp -- the data-file presence test.
#include "common/DataFiles.h"

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/Waiting.h"

namespace common {

// Joins a directory and a file name and asks the files layer whether the file is there. The
// general test retries with a pause before each new look, while the optional one looks once.
bool DataFileExists(std::string_view name) { return DataFileExists(name, DataDir); }

bool DataFileExists(std::string_view name, std::string_view directory) {
    const std::string path = std::string(directory) + TrimNull(name);
    if (files::FileExists(path)) return true;
    const int moreLooks = InScheduler ? 2 : 3;
    for (int look = 0; look < moreLooks; ++look) {
        WaitOneSecond();
        if (files::FileExists(path)) return true;
    }
    return false;
}

bool OptionalDataFileExists(std::string_view name) {
    return files::FileExists(DataDir + TrimNull(name));
}

std::string DataFilePath(std::string_view name) {
    try {
        // The name is not passed through TrimNull here, unlike in the presence tests. A
        // RuntimeError falls back to the plain joined path.
        return files::ResolveForCreate(DataDir + std::string(name));
    } catch (const basic::RuntimeError&) {
        return DataDir + std::string(name);
    }
}

} // namespace common
