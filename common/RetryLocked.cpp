// common/RetryLocked.cpp -- one way for every store to wait out another workstation's hold.
#include "common/RetryLocked.h"

#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"

namespace common {

namespace {

// Runs an action until it succeeds, pausing between quiet tries and calling `ask` once these run
// out. The public retry functions share one loop and differ in what an error other than a hold
// does: go to the caller, go to `ask` at once, or get the same quiet tries as a hold.
enum class Others { Raise, Ask, Quiet };

int Retry(const std::function<void()>& attempt,
          const std::function<bool(const basic::RuntimeError&)>& ask, Others others) {
    int asked = 0;
    for (int quiet = 0;;) {
        try {
            attempt();
            return asked;
        } catch (const basic::RuntimeError& e) {
            const bool held = e.Number() == basic::ErrPermissionDenied;
            if (!held && others == Others::Raise) throw;
            // With 200 tries, failures 1 to 199 each sleep and try again, and the 200th falls
            // through to `ask` without a pause. The count then starts over, so each yes buys
            // another full round.
            if ((held || others == Others::Quiet) && ++quiet < QuietLockTries) {
                os::Sleep(QuietLockPauseMs);
                continue;
            }
            quiet = 0;
            ++asked;
            if (!ask(e)) throw;
        }
    }
}

} // namespace

int RetryLocked(const std::function<void()>& attempt,
                const std::function<bool(const basic::RuntimeError&)>& ask) {
    return Retry(attempt, ask, Others::Raise);
}

int RetryAsking(const std::function<void()>& attempt,
                const std::function<bool(const basic::RuntimeError&)>& ask) {
    return Retry(attempt, ask, Others::Ask);
}

bool RetryOrCancel(const std::function<void()>& attempt,
                   const std::function<bool(const basic::RuntimeError&)>& ask) {
    bool refused = false;
    try {
        Retry(
            attempt,
            [&](const basic::RuntimeError& e) {
                // Remembering the answer separates an error raised because `ask` said no, which
                // becomes false, from one raised by `ask` itself, which still goes to the caller.
                refused = !ask(e);
                return !refused;
            },
            Others::Ask);
    } catch (const basic::RuntimeError&) {
        if (!refused) throw;
        return false;
    }
    return true;
}

int RetryQuietly(const std::function<void()>& attempt,
                 const std::function<bool(const basic::RuntimeError&)>& ask) {
    return Retry(attempt, ask, Others::Quiet);
}

void AskOperatorWhenFolderHeld() {
    files::AskWhenFolderHeld([](const std::string& folder) {
        return ui::MsgBox(files::FolderHeldText(folder) + "\r\rClick Retry to try again, or Cancel to stop.",
                          ui::vbRetryCancel + ui::vbExclamation, "Data folder") == ui::vbRetry;
    });
}

} // namespace common
