// shell/newdatadir.cpp -- `newdatadir [--demo [--seed N]] DIR`: makes a data directory the
// main program starts on; with --demo, filled with a small fictional shop to try it on.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/os/Clock.h"
#include "shell/DemoShop.h"
#include "common/NewDataDir.h"

namespace {

// Parses the command line, creates the data directory, then fills it either as a new shop or as a
// demo shop. Exit status 2 means the arguments were refused before anything was created, 1 that a
// later step failed, and 0 success.
int Usage() {
    std::fprintf(stderr, "usage: newdatadir [--demo [--seed N]] DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool demo = false;
    unsigned long seed = 1;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--demo") {
            demo = true;
        } else if (a == "--seed" && i + 1 < argc) {
            // Parsing must stop at the end of the text: "12x" leaves end at the x and is refused.
            char* end = nullptr;
            seed = std::strtoul(argv[++i], &end, 10);
            if (!end || *end != '\0') return Usage();
        } else if (!a.empty() && a[0] != '-' && dir.empty()) {
            // Taken only while dir is empty, so a second directory name falls through to the usage
            // message.
            dir = a;
        } else {
            return Usage();
        }
    }
    if (dir.empty()) return Usage();
    std::string error;
    // Must come first, since both ways of filling work on the directory it creates.
    if (!common::CreateDataDir(dir, error)) {
        std::fprintf(stderr, "newdatadir: %s\n", error.c_str());
        return 1;
    }
    if (!demo && !shell::StartNewShop(dir, error)) {
        std::fprintf(stderr, "newdatadir: %s\n", error.c_str());
        return 1;
    }
    if (demo && !shell::FillDemoShop(dir, static_cast<uint32_t>(seed), os::Today(), error)) {
        std::fprintf(stderr, "newdatadir: the demo shop could not be written: %s\n", error.c_str());
        return 1;
    }
    std::printf(demo ? "Demo shop %s created.\n" : "Data directory %s created.\n", dir.c_str());
    return 0;
}
