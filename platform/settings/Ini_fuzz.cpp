// An INI file of any bytes: read without a crash, and a written key reads back as written.
#include "platform/settings/Ini.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Writes the fuzzer's bytes to an INI file, looks up a few names in it, then writes one key and
// aborts if it reads back differently. The file's folder is made once per process, and each run
// fills and removes the same path.
const std::string& IniPath() {
    static const std::string path = [] {
        char folder[] = "/tmp/inifuzz.XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        return std::string(folder) + "/Quorlix.ini";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = IniPath();
    {
        // The inner block closes the stream, so the lookups find all the bytes on disk.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const char* sections[] = {"Quorlix Defaults", "Printers", "a", ""};
    for (const char* s : sections)
        for (const char* k : {"DataDir", "FontFactor", "x"})
            settings::GetPrivateProfileString(s, k, "none", 256, path);
    // A refused write is accepted; what must not happen is a reported success with another value
    // read back.
    if (settings::WritePrivateProfileString("Fuzz Section", "FuzzKey", "the value", path) &&
        settings::GetPrivateProfileString("Fuzz Section", "FuzzKey", "", 256, path) != "the value")
        std::abort();
    std::remove(path.c_str());
    return 0;
}
