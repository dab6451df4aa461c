// testing/DamagedJet.h -- the Jet sample with one byte changed, in the ways that make libmdb
// crash or run away: fixtures for the conversion and for a start-up on such a file.
#pragma once

#include <cstddef>
#include <string>

#include <sys/wait.h>

#include "platform/data/JetConversion.h"
#include "testing/FileBytes.h"

namespace testsupport {

struct DamagedJet {
    const char* what;
    size_t offset;   // in the sample
    char byte;
    const char* told;   // how the conversion's refusal ends, in every build
};

// Byte 55 of a Jet 4 table definition numbers the row of its page-usage map: 0xFF names a
// row that is not there, and libmdb reads the map through a null pointer. Page 2 defines
// the list of tables, page 15 a user table. The byte in page 26 makes the length of a
// record in a block of column properties 0: libmdb reads that record again and again,
// keeping a copy each time.
inline constexpr DamagedJet kDamagedJets[] = {
    {"the table list's usage map (a crash reading the catalog)", 2 * 4096 + 55, '\xFF',
     "the reading stopped on signal 11 (Segmentation fault)."},
    {"a table's usage map (a crash reading its data pages)", 15 * 4096 + 55, '\xFF',
     "the reading stopped on signal 11 (Segmentation fault)."},
    {"a property block (an endless loop that eats memory)", 108712, '\0',
     "reading it needs more memory than the conversion may use."},
};

inline std::string DamagedJetSample(const std::string& sample, const DamagedJet& d) {
    std::string bytes = ReadFileBytes(sample);
    bytes.at(d.offset) = d.byte;
    return bytes;
}

// No child of this process still runs: the reader a conversion started has ended (and may
// have been waited for).
inline bool ReaderEnded() {
    siginfo_t info{};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

// Limits that end the runaway reading in seconds rather than minutes, while in scope.
struct QuickJetLimits {
    data::JetConversionLimits saved = data::GetJetConversionLimits();
    QuickJetLimits() { data::SetJetConversionLimits({256 << 20, 5}); }
    ~QuickJetLimits() { data::SetJetConversionLimits(saved); }
};

} // namespace testsupport
