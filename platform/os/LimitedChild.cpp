// platform/os/LimitedChild.cpp -- fork, limits, and the wait with a deadline.
#include "platform/os/LimitedChild.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORLIX_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORLIX_ASAN 1
#endif
#ifdef QUORLIX_ASAN
#include <sanitizer/common_interface_defs.h>
// The allocator's interface (GCC installs no header of it).
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void* p);
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
}
#endif
#include <algorithm>
#include <atomic>
#include <new>
#include <sys/mman.h>
#include <sys/syscall.h>

namespace os {

namespace {

constexpr size_t kLongestMessage = 64 * 1024;
constexpr int kMessageFd = 3;
constexpr int kExceptionStatus = 70;
constexpr int kOutOfMemoryStatus = 71;

int64_t MappedBytes() {
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return static_cast<int64_t>(pages) * sysconf(_SC_PAGESIZE);
}

void WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, std::min(text.size() - done, kLongestMessage - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
        if (done >= kLongestMessage) return;
    }
}

void SetLimit(int resource, rlim_t value) {
    rlimit r{value, value};
    ::setrlimit(resource, &r);
}

// The memory the child may take beyond what it had mapped when its limit was set, and a
// quarter of it in whole pages.
int64_t allowance = 0, quarter = 0;

// Whether less than a quarter of the allowance is left: a mapping of that size (reserved,
// never touched) fails. System calls only: asked from a signal handler.
bool AtMemoryLimit() {
    const long at = ::syscall(SYS_mmap, nullptr, quarter, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (at == -1) return errno == ENOMEM;
    ::syscall(SYS_munmap, at, quarter);
    return false;
}

// A failed allocation ends a library's work by an abort, or by a read through the null it
// was handed: at the limit, the child ends as out of memory instead.
void EndAtLimit(int signal) {
    if (AtMemoryLimit()) ::_exit(kOutOfMemoryStatus);
    ::raise(signal);   // delivered with the default action once this returns
}

#ifdef QUORLIX_ASAN
// The sanitizer's allocator fails at once under an address-space limit, or never meets it:
// the heap's bytes are counted instead, and the child ends once they pass the allowance.
std::atomic<int64_t> heapBytes{0};
void CountAllocation(const volatile void*, size_t size) {
    if (heapBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) + static_cast<int64_t>(size) > allowance)
        ::_exit(kOutOfMemoryStatus);
}
void CountFree(const volatile void* p) {
    heapBytes.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(p)),
                        std::memory_order_relaxed);
}
#endif

// The address-space limit `ceiling`, `memoryBytes` beyond what was mapped, and its meeting
// told as such.
void GuardMemory(int64_t memoryBytes, int64_t ceiling) {
    const int64_t page = ::sysconf(_SC_PAGESIZE);
    allowance = memoryBytes;
    quarter = std::max<int64_t>(page, (memoryBytes / 4 + page - 1) / page * page);
    static char altStack[64 * 1024];   // a stack overflow's SIGSEGV needs one of its own
    stack_t st{};
    st.ss_sp = altStack;
    st.ss_size = sizeof altStack;
    ::sigaltstack(&st, nullptr);
    struct sigaction sa{};
    sa.sa_handler = EndAtLimit;
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGABRT, &sa, nullptr);
    ::sigaction(SIGSEGV, &sa, nullptr);
#ifdef QUORLIX_ASAN
    (void)ceiling;
    heapBytes = 0;
    __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountFree);
#else
    SetLimit(RLIMIT_AS, static_cast<rlim_t>(ceiling));
#endif
}

// The child's side, before it runs its work or its program: nothing of the parent's signal
// handling (a fuzzer's or a sanitizer's handlers would report the child's crash as the
// parent's), none of its descriptors (an inherited data file would keep its share locks for
// the child's lifetime), no core file, the time limit. System calls only, so that it is
// sound in a child forked from many threads.
void PrepareChild(int messageFd, pid_t parent, int seconds) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    for (int s = 1; s < NSIG; ++s)
        if (s != SIGKILL && s != SIGSTOP) ::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (messageFd != kMessageFd) {
        ::dup2(messageFd, kMessageFd);
        ::close(messageFd);
    } else {
        ::fcntl(kMessageFd, F_SETFD, 0);   // kept open across an exec
    }
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (null > 2 && null != kMessageFd) ::close(null);
    }
    ::close_range(kMessageFd + 1, ~0U, 0);
    SetLimit(RLIMIT_CORE, 0);
    SetLimit(RLIMIT_CPU, static_cast<rlim_t>(seconds) + 1);
}

[[noreturn]] void BeChild(const std::function<int(std::string&)>& work, int messageFd, pid_t parent,
                          int64_t memoryBytes, int64_t ceiling, int seconds) {
    PrepareChild(messageFd, parent, seconds);
#ifdef QUORLIX_ASAN
    __sanitizer_set_death_callback(nullptr);
#endif
    GuardMemory(memoryBytes, ceiling);

    std::string message;
    int status = kExceptionStatus;
    try {
        status = work(message);
    } catch (const std::bad_alloc&) {
        ::_exit(kOutOfMemoryStatus);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        // Nothing to say of it: the parent hears of it by the exit status alone.
    }
    WriteAll(kMessageFd, message);
    ::_exit(status);
}

// Kills and reaps a child that is still there on the way out of the wait.
struct Reaper {
    pid_t pid = -1;
    int status = 0;
    bool Wait() {
        int rc;
        do
            rc = ::waitpid(pid, &status, 0);
        while (rc < 0 && errno == EINTR);
        pid = -1;
        return rc >= 0;
    }
    ~Reaper() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            Wait();
        }
    }
};

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

namespace {

// Waits for the child started on `child` (its message on `readEnd`) as RunInLimitedChild says.
ChildEnd WaitForChild(Reaper& child, int readEnd, ChildLimits limits, const std::function<bool()>& whileWaiting) {
    ChildEnd end;
    // The pipe ends when the child does (or closes it on the way out).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
    bool timedOut = false, stopped = false;
    const int64_t longestPoll = whileWaiting ? 50 : 1000;
    char buf[4096];
    for (;;) {
        if (whileWaiting && !whileWaiting()) {
            stopped = true;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{readEnd, POLLIN, 0};
        int rc = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), longestPoll)));
        if (rc < 0 && errno != EINTR) break;
        if (rc <= 0) continue;
        ssize_t n = ::read(readEnd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (end.message.size() < kLongestMessage)
            end.message.append(buf, std::min(static_cast<size_t>(n), kLongestMessage - end.message.size()));
    }
    if (timedOut || stopped) {
        ::kill(child.pid, SIGKILL);
        child.Wait();
        end.how = stopped ? ChildEnd::How::Stopped : ChildEnd::How::TimedOut;
        return end;
    }
    if (!child.Wait()) return end;
    if (WIFEXITED(child.status)) {
        end.code = WEXITSTATUS(child.status);
        end.how = end.code == kOutOfMemoryStatus ? ChildEnd::How::OutOfMemory : ChildEnd::How::Exited;
    } else {
        end.how = ChildEnd::How::Signalled;
        end.code = WIFSIGNALED(child.status) ? WTERMSIG(child.status) : 0;
    }
    return end;
}

} // namespace

ChildEnd RunInLimitedChild(const std::function<int(std::string& message)>& work, ChildLimits limits,
                           const std::function<bool()>& whileWaiting) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    Fd readEnd{fds[0]}, writeEnd{fds[1]};
    const int64_t ceiling = MappedBytes() + limits.memoryBytes;
    const pid_t parent = ::getpid();
    Reaper child;
    child.pid = ::fork();
    if (child.pid < 0) return {};
    if (child.pid == 0) BeChild(work, writeEnd.fd, parent, limits.memoryBytes, ceiling, limits.seconds);
    ::close(writeEnd.fd);
    writeEnd.fd = -1;
    return WaitForChild(child, readEnd.fd, limits, whileWaiting);
}

ChildEnd RunProgramInLimitedChild(const std::string& program, const std::vector<std::string>& args,
                                  ChildLimits limits, const std::function<bool()>& whileWaiting) {
    // Everything the child needs is made before the fork: between the fork and the exec it
    // makes system calls only, since another thread may have held any lock (the allocator's,
    // iconv's) at the fork.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    words.push_back(std::to_string(limits.memoryBytes));
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {};
    Fd readEnd{fds[0]}, writeEnd{fds[1]};
    const pid_t parent = ::getpid();
    Reaper child;
    child.pid = ::fork();
    if (child.pid < 0) return {};
    if (child.pid == 0) {
        PrepareChild(writeEnd.fd, parent, limits.seconds);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(writeEnd.fd);
    writeEnd.fd = -1;
    ChildEnd end = WaitForChild(child, readEnd.fd, limits, whileWaiting);
    if (end.how == ChildEnd::How::Exited && end.code == 127 && end.message.empty()) end.how = ChildEnd::How::NotStarted;
    return end;
}

void LimitOwnMemory(int64_t memoryBytes) { GuardMemory(memoryBytes, MappedBytes() + memoryBytes); }

void HandOverMessage(const std::string& message) { WriteAll(kMessageFd, message); }

std::string DescribeChildEnd(const ChildEnd& end, ChildLimits limits) {
    switch (end.how) {
    case ChildEnd::How::Exited: return "exited with status " + std::to_string(end.code);
    case ChildEnd::How::Signalled:
        return "stopped on signal " + std::to_string(end.code) + " (" + ::strsignal(end.code) + ")";
    case ChildEnd::How::TimedOut: return "did not finish within " + std::to_string(limits.seconds) + " seconds";
    case ChildEnd::How::Stopped: return "was stopped";
    case ChildEnd::How::OutOfMemory:
        return "needed more than its " + std::to_string(limits.memoryBytes >> 20) + " MiB of memory";
    case ChildEnd::How::NotStarted: break;
    }
    return "could not be started";
}

} // namespace os
