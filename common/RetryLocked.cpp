// common/RetryLocked.cpp -- one way for every store to wait out another workstation's hold.
#include "common/RetryLocked.h"

#include "platform/os/Clock.h"

namespace common {

int RetryLocked(const std::function<void()>& attempt,
                const std::function<bool(const basic::RuntimeError&)>& ask) {
    int asked = 0;
    for (int quiet = 0;;) {
        try {
            attempt();
            return asked;
        } catch (const basic::RuntimeError& e) {
            if (e.Number() != basic::ErrPermissionDenied) throw;
            if (++quiet < QuietLockTries) {
                os::Sleep(QuietLockPauseMs);
                continue;
            }
            quiet = 0;
            ++asked;
            if (!ask(e)) throw;
        }
    }
}

} // namespace common
