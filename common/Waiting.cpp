// common/Waiting.cpp -- waiting for the clock's next second and for a started program.
#include "common/Waiting.h"

#include <string>

#include "platform/basic/Errors.h"
#include "platform/os/Clock.h"
#include "platform/os/Process.h"
#include "platform/ui/Application.h"

namespace common {

void WaitOneSecond() {
    const std::string start = os::TimeText();
    // Short sleeps rather than a spin; under the test clock each one advances the clock.
    while (os::TimeText() == start) os::Sleep(10);
}

int32_t WaitForProcess(int pid) {
    os::ExitStatus st = os::WaitForExit(pid);
    if (st.osError != 0) {
        ui::MsgBox("Err " + std::to_string(st.osError) + ": " + basic::ErrorText(st.osError));
    }
    return st.exitCode;
}

} // namespace common
