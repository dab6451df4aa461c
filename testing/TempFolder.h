// testing/TempFolder.h -- private folders for tests that need files of their own.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace testsupport {

// A new folder, readable by this user only, under the temporary directory; its path has no
// final "/". Each call gives another folder.
inline std::string MakeTempFolder(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a folder from " + tmpl);
    return tmpl;
}

// Removes the folder and everything in it; a folder already gone is no error.
inline void RemoveFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

} // namespace testsupport
