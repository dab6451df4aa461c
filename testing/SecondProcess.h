// testing/SecondProcess.h -- a second running copy for the tests of two workstations: a
// forked child that runs a body and reports by its exit code, and one-byte signals between
// the two. Test code only.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"

namespace testsupport {

// `body` runs in a child process, whose exit code is 0 when it returned true, 1 when false,
// 2 when it threw.
inline pid_t Spawn(const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A program of its own holds none of this one's files (their locks stay here).
        files::CloseAll();
        int code = 2;
        try {
            code = body() ? 0 : 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "second process: %s\n", e.what());
        } catch (...) {
        }
        ::_exit(code);
    }
    return pid;
}

// The child's exit code (128 + the signal when one ended it; -1 when it cannot be waited for).
inline int Join(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs `body` in a child process that ends, as a kill would, right after the step `step` of
// the code under test, which calls `stepDone` after each step; true when the child got there.
inline bool EndsAfterStep(std::function<void(int)>& stepDone, int step, const std::function<void()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        stepDone = [step](int done) {
            if (done == step) ::_exit(0);
        };
        try {
            body();
        } catch (...) {
            // the step was not reached: the exit code below says so
        }
        ::_exit(1);
    }
    return pid > 0 && Join(pid) == 0;
}

// Whether another program's open of `path` with `access` and `lock` is refused now (error
// 70, the share modes of the opens this one holds); a second process tries it.
inline bool OpenRefusedElsewhere(const std::string& path, files::Access access, files::Lock lock) {
    const pid_t pid = Spawn([&] {
        int fn = files::NoFile;
        try {
            files::Open(path, files::Mode::Binary, access, lock, fn);
        } catch (const basic::RuntimeError& e) {
            return e.Number() == basic::ErrPermissionDenied;
        }
        files::Close(fn);
        return false;
    });
    const int code = Join(pid);
    EXPECT_TRUE(code == 0 || code == 1) << "the second open of " << path << " ended with " << code;
    return code == 0;
}

// For each file of `folder` named, whether another program's open with `access` and
// `lock` was refused while this process wrote the file (asked at its first write), for as
// long as the object lives.
class RefusedWhileWritten {
public:
    RefusedWhileWritten(std::string folder, std::vector<std::string> names, files::Access access, files::Lock lock)
        : folder_(std::move(folder)), names_(std::move(names)) {
        files::RecordWritesAndForces([this, access, lock](const std::string& event) {
            for (const std::string& name : names_)
                if (event.starts_with("write " + name + " ") && !refused_.count(name))
                    refused_[name] = OpenRefusedElsewhere(folder_ + name, access, lock);
        });
    }
    ~RefusedWhileWritten() { files::RecordWritesAndForces({}); }
    RefusedWhileWritten(const RefusedWhileWritten&) = delete;
    RefusedWhileWritten& operator=(const RefusedWhileWritten&) = delete;
    // 1 when refused, 0 when opened, -1 when the file was not written.
    int operator[](const std::string& name) const {
        const auto at = refused_.find(name);
        return at == refused_.end() ? -1 : at->second;
    }

private:
    std::string folder_;
    std::vector<std::string> names_;
    std::map<std::string, bool> refused_;
};

// One-byte signals between the two processes.
struct Channel {
    int fds[2] = {-1, -1};
    Channel() { EXPECT_EQ(::pipe(fds), 0); }
    ~Channel() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    void Signal() const {
        const char c = 1;
        (void)!::write(fds[1], &c, 1);
    }
    void Await() const {
        char c;
        (void)!::read(fds[0], &c, 1);
    }
};

} // namespace testsupport
