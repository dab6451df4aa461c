// platform/data/JetReader.cpp -- quorlix-readjet JET SQLITE MEMORYBYTES: reads one Jet
// database into a new SQLite file. The conversion starts it as a process of its own under
// its limits (os::RunProgramInLimitedChild), so that a damaged file that crashes libmdb, loops
// or eats memory ends only this process, and nothing of the caller's threads comes along.
#include "platform/data/JetConversion.h"
#include "platform/os/LimitedChild.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 4) return 64;
    os::LimitOwnMemory(std::strtoll(argv[3], nullptr, 10));
    std::string message;
    const int status = data::ReadJetDatabaseAsReader(argv[1], argv[2], message);
    os::HandOverMessage(message);
    ::_exit(status);   // no clean-up to wait for: the parent reads the file
}
