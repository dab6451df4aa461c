// platform/os/WindowRegistry.cpp -- the per-user folder of published window captions.
//
// Layout of the folder: "<pid>.win" per publishing process, its first line the process's
// start time (so that a recycled pid is not taken for the old program), then one line per
// window, "<id>\t<caption>" with "%", TAB, CR and LF in the caption escaped as %XX.
// Activation requests are files "<pid>.act.<requester pid>.<n>" holding a window id.
// Files are written under a temporary name starting with "." and renamed into place.
#include "platform/os/WindowRegistry.h"

#include "platform/basic/Strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace os {

namespace {

struct Published {
    pid_t owner = 0; // the process the windows belong to (a forked child starts empty)
    int nextId = 1;
    std::map<int, std::string> captions;
    ActivateHandler handler;
    unsigned requestCount = 0;
    bool exitHookSet = false;
};

Published& Registry() {
    static Published state;
    if (state.owner != getpid()) {
        state.owner = getpid();
        state.nextId = 1;
        state.captions.clear();
    }
    return state;
}

bool ContainsNoCase(const std::string& text, const std::string& part) {
    auto same = [](char a, char b) {
        return basic::LCaseChar(a) == basic::LCaseChar(b);
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

std::string Escape(const std::string& s) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c < 0x20 || c == '%') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Field 22 of /proc/<pid>/stat: when the process started, in clock ticks since boot.
std::string StartTimeOf(pid_t pid) {
    std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    size_t pos = stat.rfind(')'); // the command name may hold blanks and parentheses
    if (pos == std::string::npos)
        return "";
    std::istringstream fields(stat.substr(pos + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    return field;
}

bool WriteAtomically(const std::string& folder, const std::string& name, const std::string& text) {
    std::string temp = folder + "/." + name + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = close(fd) == 0 && ok;
    if (!ok || rename(temp.c_str(), (folder + "/" + name).c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

void WithdrawAtExit() { WithdrawAllWindows(); }

// Rewrites this process's file from its list of windows.
void Republish() {
    Published& p = Registry();
    std::string folder = WindowRegistryFolder();
    if (folder.empty())
        return;
    std::string name = std::to_string(getpid()) + ".win";
    if (p.captions.empty()) {
        unlink((folder + "/" + name).c_str());
        return;
    }
    if (!p.exitHookSet) {
        p.exitHookSet = true;
        std::atexit(WithdrawAtExit);
    }
    std::string text = StartTimeOf(getpid()) + "\n";
    for (const auto& [id, caption] : p.captions)
        text += std::to_string(id) + "\t" + Escape(caption) + "\n";
    WriteAtomically(folder, name, text);
}

struct Window {
    pid_t pid;
    int id;
    std::string caption;
};

// Removes the activation requests left for a process that has ended.
void RemoveRequestsFor(const std::string& folder, pid_t pid) {
    std::string prefix = std::to_string(pid) + ".act.";
    DIR* d = opendir(folder.c_str());
    if (!d)
        return;
    while (dirent* e = readdir(d))
        if (std::string(e->d_name).rfind(prefix, 0) == 0)
            unlink((folder + "/" + e->d_name).c_str());
    closedir(d);
}

// The windows of one process's file, or nothing when that process has ended (its file and
// requests are then removed).
std::vector<Window> WindowsOf(const std::string& folder, pid_t pid) {
    std::vector<Window> windows;
    std::string path = folder + "/" + std::to_string(pid) + ".win";
    std::istringstream lines(ReadFile(path));
    std::string started, line;
    std::getline(lines, started);
    bool alive = (kill(pid, 0) == 0 || errno == EPERM) && !started.empty() &&
                 StartTimeOf(pid) == started;
    if (!alive) {
        unlink(path.c_str());
        RemoveRequestsFor(folder, pid);
        return windows;
    }
    while (std::getline(lines, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        windows.push_back({pid, std::atoi(line.substr(0, tab).c_str()), Unescape(line.substr(tab + 1))});
    }
    return windows;
}

// The pids of the processes with a window file, in ascending order.
std::vector<pid_t> PublishingProcesses(const std::string& folder) {
    std::vector<pid_t> pids;
    DIR* d = opendir(folder.c_str());
    if (!d)
        return pids;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".win") == 0 && name[0] != '.') {
            pid_t pid = static_cast<pid_t>(std::atol(name.c_str()));
            if (pid > 0 && std::to_string(pid) + ".win" == name)
                pids.push_back(pid);
        }
    }
    closedir(d);
    std::sort(pids.begin(), pids.end());
    return pids;
}

void RequestActivation(const std::string& folder, const Window& w) {
    Published& p = Registry();
    std::string name = std::to_string(w.pid) + ".act." + std::to_string(getpid()) + "." +
                       std::to_string(++p.requestCount);
    WriteAtomically(folder, name, std::to_string(w.id) + "\n");
}

} // namespace

std::string WindowRegistryFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime && *runtime ? std::string(runtime) + "/quorlix"
                                             : "/tmp/quorlix-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    // Anyone could have made the folder in /tmp first: use it only when it is ours alone.
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0)
        return "";
    return folder;
}

int PublishWindow(const std::string& caption) {
    Published& p = Registry();
    int id = p.nextId++;
    p.captions[id] = caption;
    Republish();
    return id;
}

void SetWindowCaption(int windowId, const std::string& caption) {
    Published& p = Registry();
    auto it = p.captions.find(windowId);
    if (it == p.captions.end() || it->second == caption)
        return;
    it->second = caption;
    Republish();
}

void WithdrawWindow(int windowId) {
    if (Registry().captions.erase(windowId))
        Republish();
}

void WithdrawAllWindows() {
    Registry().captions.clear();
    Republish();
}

bool FindWindowByTitle(const std::string& text, bool activate) {
    if (text.find_first_not_of(" \t") == std::string::npos)
        return false;
    std::string folder = WindowRegistryFolder();
    if (folder.empty())
        return false;
    for (pid_t pid : PublishingProcesses(folder)) {
        for (const Window& w : WindowsOf(folder, pid)) {
            if (!ContainsNoCase(w.caption, text))
                continue;
            if (activate) {
                if (w.pid == getpid()) {
                    ActivateHandler handler = Registry().handler;
                    if (handler)
                        handler(w.id);
                } else {
                    RequestActivation(folder, w);
                }
            }
            return true;
        }
    }
    return false;
}

void SetActivateHandler(ActivateHandler handler) { Registry().handler = std::move(handler); }

int PollActivationRequests() {
    std::string folder = WindowRegistryFolder();
    if (folder.empty())
        return 0;
    std::string prefix = std::to_string(getpid()) + ".act.";
    std::vector<std::string> requests;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name).rfind(prefix, 0) == 0)
                requests.push_back(e->d_name);
        closedir(d);
    }
    std::sort(requests.begin(), requests.end());
    for (const std::string& name : requests) {
        std::string path = folder + "/" + name;
        int id = std::atoi(ReadFile(path).c_str());
        unlink(path.c_str());
        ActivateHandler handler = Registry().handler;
        if (handler && Registry().captions.count(id))
            handler(id);
    }
    return static_cast<int>(requests.size());
}

} // namespace os
