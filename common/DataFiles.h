// common/DataFiles.h -- the data-file presence test: whether a file of the data directory is
// there, looked for again while another station may be writing it.
#pragma once

#include <string>
#include <string_view>

namespace common {

// True when DataDir + TrimNull(name) is a plain file (the name matched without regard to
// case). A missing file is looked for three more times (the scheduler: two), one
// WaitOneSecond apart.
bool DataFileExists(std::string_view name);
// The same in `directory` (its trailing separator included; empty: the working directory).
bool DataFileExists(std::string_view name, std::string_view directory);
// One look, no waiting: for a file a shop may simply not have (an optional settings file,
// the database), where the waits of DataFileExists would only slow every start.
bool OptionalDataFileExists(std::string_view name);

// DataDir + name in the spelling the file has on disk (any letter case), or as given when
// there is no such file yet. For the INI functions, which take names literally.
std::string DataFilePath(std::string_view name);

} // namespace common
