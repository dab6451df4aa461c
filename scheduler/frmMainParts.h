// scheduler/frmMainParts.h -- the few small helpers the main window's files share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "scheduler/SchedStartUp.h"

namespace scheduler {

// Runs a step the window goes on without when it fails (a setting not stored, a control not
// placed): the error ends that step only.
template <class F>
void IgnoringErrors(F step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// A list line that continues the entry above it.
inline bool StartsWithBlank(const std::string& line) { return !line.empty() && line[0] == ' '; }

// An estimate of this status counts in the day's scheduled hours.
inline bool CountsHours(int16_t status) {
    return status >= 0 && status < 10 && StatusCountsHours[static_cast<size_t>(status)];
}

} // namespace scheduler
