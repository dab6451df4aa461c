// common/newdatadir.cpp -- `newdatadir DIR`: makes a data directory the main program starts on.
#include <cstdio>
#include <string>

#include "common/NewDataDir.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: newdatadir DIR\n");
        return 2;
    }
    std::string error;
    if (!common::CreateDataDir(argv[1], error)) {
        std::fprintf(stderr, "newdatadir: %s\n", error.c_str());
        return 1;
    }
    std::printf("Data directory %s created.\n", argv[1]);
    return 0;
}
