// tools/MakesAndModels.cpp -- the makes-and-models clean-up and recreation.
#include "tools/MakesAndModels.h"

#include <algorithm>

#include "common/FixedText.h"
#include "common/LookupLists.h"
#include "common/MakeModelRec.h"

namespace tools {

using common::MakeModelRec;
using common::MakeModelRecSize;

// Repairs a file of 29-byte make and model records in two separate ways. The clean-up needs
// LoadMakes first: it fills MakeTable, from which CleanMakesAndModels lets OwnersOf trace each
// record to its make and then writes every make with its models behind it. The recreation leaves
// MakeTable alone: LoadMakesAndModels appends pairs to the caller's set, RemoveDuplicates sorts
// it, and WriteNewFile relies on that order. The two writers link differently: the clean-up gives
// each model's Link1 the offset of its make, WriteNewFile the offset of the record just before.
std::vector<std::string> MakeTable;

void LoadMakes(std::string_view file) {
    MakeTable.clear();
    // A tail shorter than a record is left out, so each entry is a full 29 bytes: 358 bytes give
    // 12 records and 10 bytes ignored.
    for (size_t at = 0; at + MakeModelRecSize <= file.size(); at += MakeModelRecSize)
        MakeTable.emplace_back(file.substr(at, MakeModelRecSize));
}

namespace {

constexpr int64_t NoMake = -1;

// The table index of the make each record belongs to (a make its own), or NoMake.
std::vector<int64_t> OwnersOf(const std::vector<MakeModelRec>& recs) {
    const int64_t n = static_cast<int64_t>(recs.size());
    // Both are negative and differ from NoMake, so no mark can be taken for a table index.
    constexpr int64_t Unknown = -2, OnPath = -3;
    std::vector<int64_t> owner(recs.size(), Unknown);
    std::vector<int64_t> path;
    for (int64_t start = 0; start < n; ++start) {
        if (owner[start] != Unknown) continue;
        // Back along Link1 to a make, to a record already resolved, or to a link that leads
        // nowhere; a record met again on the same walk is a cycle. Each record is walked once.
        path.clear();
        // A walk that breaks off without setting found leaves its whole path without a make.
        int64_t i = start, found = NoMake;
        for (;;) {
            if (owner[i] != Unknown) {
                // OnPath marks are replaced when a walk ends, so one met here belongs to this
                // walk.
                found = owner[i] == OnPath ? NoMake : owner[i];
                break;
            }
            const MakeModelRec& r = recs[i];
            // Tested before Link1, as a blank record may also hold -1 there and would pass for a
            // make.
            if (r.Name.empty()) break;
            if (r.Link1 == -1) {
                found = i;
                break;
            }
            owner[i] = OnPath;
            path.push_back(i);
            const int64_t p = r.Link1;
            constexpr int64_t len = static_cast<int64_t>(MakeModelRecSize);
            // With 12 records the highest link followed is 319 (11 * 29); 30 is refused, being
            // inside a record.
            if (p < 0 || p % len != 0 || p / len >= n) break;
            i = p / len;
        }
        for (int64_t j : path) owner[j] = found;
        // A start that is itself a make or blank never went onto the path.
        if (owner[start] == Unknown) owner[start] = found;
    }
    return owner;
}

// Encodes the links with an empty name, then lays the first 21 stored bytes over it, so that bytes
// behind a name's NUL survive.
std::string Record(std::string_view nameBytes, int32_t link1, int32_t link2) {
    MakeModelRec r;
    r.Link1 = link1;
    r.Link2 = link2;
    std::string bytes = common::EncodeMakeModelRec(r);
    bytes.replace(0, common::MakeModelNameWidth, nameBytes.substr(0, common::MakeModelNameWidth));
    return bytes;
}

} // namespace

std::string CleanMakesAndModels(MakeCleanCounts& counts, std::vector<std::string>* makeNames) {
    counts = MakeCleanCounts{};
    counts.Total = static_cast<int64_t>(MakeTable.size());
    std::vector<MakeModelRec> recs;
    recs.reserve(MakeTable.size());
    for (const std::string& raw : MakeTable) recs.push_back(common::DecodeMakeModelRec(raw));
    const std::vector<int64_t> owner = OwnersOf(recs);
    std::vector<std::vector<int64_t>> models(recs.size());
    // Ascending j keeps each make's models in file order.
    for (size_t j = 0; j < recs.size(); ++j)
        if (owner[j] != NoMake && owner[j] != static_cast<int64_t>(j)) models[owner[j]].push_back(static_cast<int64_t>(j));

    std::string file;
    for (size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].Name.empty() || recs[i].Link1 != -1) continue;
        if (makeNames) makeNames->push_back(recs[i].Name);
        const int32_t makeAt = static_cast<int32_t>(file.size());
        const std::vector<int64_t>& mine = models[i];
        file += Record(MakeTable[i], -1, mine.empty() ? -1 : makeAt + static_cast<int32_t>(MakeModelRecSize));
        ++counts.Makes;
        for (size_t k = 0; k < mine.size(); ++k) {
            // file.size() is where this model is about to go, so the next one lies one record
            // further.
            const int32_t next = k + 1 < mine.size() ? static_cast<int32_t>(file.size() + MakeModelRecSize) : -1;
            file += Record(MakeTable[mine[k]], makeAt, next);
            ++counts.Models;
        }
    }
    counts.Deleted = counts.Total - counts.Makes - counts.Models;
    return file;
}

std::string MakeCleanSummary(const MakeCleanCounts& c) {
    return "Complete!\rTotal records = " + std::to_string(c.Total) + "\rMake records = " + std::to_string(c.Makes) +
           "\rModel records = " + std::to_string(c.Models) + "\rDeleted = " + std::to_string(c.Deleted);
}

// Rows come from the models alone; a make with no entry there adds none.
void LoadMakesAndModels(std::string_view file, std::vector<MakeModelPair>& set) {
    std::vector<common::MakeEntry> makes;
    std::vector<common::ModelEntry> models;
    common::ParseMakesAndModels(file, makes, models);
    for (const common::ModelEntry& m : models)
        set.push_back({common::TrimNull(m.MakeName), common::TrimNull(m.ModelName)});
}

void RemoveDuplicates(std::vector<MakeModelPair>& set) {
    std::sort(set.begin(), set.end(), [](const MakeModelPair& a, const MakeModelPair& b) {
        return a.Make != b.Make ? a.Make < b.Make : a.Model < b.Model;
    });
    // unique drops only neighbours that are equal, hence the sort before it.
    set.erase(std::unique(set.begin(), set.end()), set.end());
    set.erase(std::remove_if(set.begin(), set.end(),
                             [](const MakeModelPair& p) { return p.Make.empty() && p.Model.empty(); }),
              set.end());
}

// Rows of one make must stand together, or that make is written twice.
std::string WriteNewFile(const std::vector<MakeModelPair>& set) {
    std::string file;
    auto put = [&file](const std::string& name, int32_t link1, int32_t link2) {
        MakeModelRec r;
        r.Name = name.substr(0, common::MakeModelNameWidth);
        r.Link1 = link1;
        r.Link2 = link2;
        file += common::EncodeMakeModelRec(r, common::MakeModelNameFill::NulThenBlanks);
    };
    constexpr int32_t Len = static_cast<int32_t>(MakeModelRecSize);
    for (size_t i = 0; i < set.size();) {
        size_t end = i;
        while (end < set.size() && set[end].Make == set[i].Make) ++end;
        std::vector<const std::string*> models;
        for (size_t k = i; k < end; ++k)
            if (!set[k].Model.empty()) models.push_back(&set[k].Model);
        int32_t before = static_cast<int32_t>(file.size());
        put(set[i].Make, -1, models.empty() ? -1 : before + Len);
        for (size_t k = 0; k < models.size(); ++k) {
            const int32_t at = static_cast<int32_t>(file.size());
            // FORD at 0 with F150 and F250: F150 at 29 links to 0 and 58, F250 at 58 to 29 and -1.
            put(*models[k], before, k + 1 < models.size() ? at + Len : -1);
            before = at;
        }
        i = end;
    }
    return file;
}

} // namespace tools
