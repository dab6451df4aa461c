// testing/WriteOrder.h -- the writes and forces of the file layer in their order, and what a
// power cut could lose of them that a kill could not. Test code only.
//
// A kill keeps every byte the system was given; a power cut keeps only what was forced, and
// may keep a later write while losing an earlier one. A sequence of writes to several files
// leaves after a power cut only what a kill could leave when each file's writes are forced
// before another file is written, and a new name's folder is forced before another file is
// written; and nothing it told the operator is lost when all is forced by then.
#pragma once

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/Files.h"

namespace testsupport {

class WriteOrder {
public:
    WriteOrder() {
        files::RecordWritesAndForces([this](const std::string& event) { events_.push_back(event); });
    }
    ~WriteOrder() { files::RecordWritesAndForces(nullptr); }
    WriteOrder(const WriteOrder&) = delete;
    WriteOrder& operator=(const WriteOrder&) = delete;

    const std::vector<std::string>& Events() const { return events_; }
    void Clear() { events_.clear(); }

    // The events naming one of `names` (any letter case), in order.
    std::vector<std::string> Of(const std::set<std::string>& names) const {
        std::vector<std::string> out;
        for (const std::string& e : events_)
            if (Watched(names, NameOf(e))) out.push_back(e);
        return out;
    }

    // What a power cut could lose of the writes to `names` so far, one line each: a write
    // to one file while another's was not forced yet, a write while a new name's folder was
    // not forced, and a write not forced by now. Empty when the order is sound.
    std::vector<std::string> Unforced(const std::set<std::string>& names) const { return UnforcedIn(events_, names); }

    // The same over any list of events in the layer's words.
    static std::vector<std::string> UnforcedIn(const std::vector<std::string>& events,
                                               const std::set<std::string>& names) {
        std::vector<std::string> faults;
        std::vector<std::string> pending;   // files written and not forced since, in order
        std::string madeName;               // a name made whose folder was not forced since
        for (const std::string& e : events) {
            if (e.rfind("force folder ", 0) == 0) {
                madeName.clear();
                continue;
            }
            const std::string name = NameOf(e);
            if (!Watched(names, name)) continue;
            const std::string kind = e.substr(0, e.find(' '));
            if (kind == "force") {
                pending.erase(std::remove(pending.begin(), pending.end(), name), pending.end());
            } else if (kind == "make") {
                madeName = name;
            } else if (kind == "write" || kind == "length") {
                for (const std::string& p : pending)
                    if (p != name) faults.push_back(name + " written while " + p + " was not forced");
                if (!madeName.empty() && madeName != name)
                    faults.push_back(name + " written before the folder of the new " + madeName);
                if (std::find(pending.begin(), pending.end(), name) == pending.end()) pending.push_back(name);
            }
        }
        for (const std::string& p : pending) faults.push_back(p + " not forced at the end");
        if (!madeName.empty()) faults.push_back("the folder of the new " + madeName + " not forced at the end");
        return faults;
    }

private:
    static std::string Upper(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    static std::string NameOf(const std::string& event) {
        std::istringstream in(event);
        std::string kind, name;
        in >> kind >> name;
        return Upper(name);
    }
    static bool Watched(const std::set<std::string>& names, const std::string& name) {
        for (const std::string& n : names)
            if (Upper(n) == name) return true;
        return false;
    }

    std::vector<std::string> events_;
};

} // namespace testsupport
