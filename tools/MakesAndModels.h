// tools/MakesAndModels.h -- the makes-and-models file ZRMAKMOD.DAT cleaned up in place of
// its links, or recreated from make and model pairs: the work of frmBldMandM and
// frmRecreateMAndM without their windows. Both take and give whole files' bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// The whole records of the file last loaded by the clean-up, in file order (index k is the
// record at byte 29 * k).
extern std::vector<std::string> MakeTable;
void LoadMakes(std::string_view file);

struct MakeCleanCounts {
    int64_t Total = 0;
    int64_t Makes = 0;
    int64_t Models = 0;
    int64_t Deleted = 0;
};

// The file rewritten from MakeTable make by make: each make (a name, Link1 -1) in file
// order, directly followed by its models in file order, every link from the new places. A
// model belongs to the make its Link1 leads back to, through other models too; a record
// whose Link1 leads nowhere (a blank record, a cycle, outside the file) is dropped, as are
// blank records. Names keep their stored bytes. `makeNames` gets each make's name in order.
std::string CleanMakesAndModels(MakeCleanCounts& counts, std::vector<std::string>* makeNames = nullptr);

// "Complete!", the total and the three counts, lines ending in CR.
std::string MakeCleanSummary(const MakeCleanCounts& counts);

// One row of the recreation's working set.
struct MakeModelPair {
    std::string Make;
    std::string Model;
    bool operator==(const MakeModelPair&) const = default;
};

// The pairs a file's makes' chains reach (the main program's reading), appended to `set`.
void LoadMakesAndModels(std::string_view file, std::vector<MakeModelPair>& set);
// Sorted by character code, make then model (as the duplicate test compares), each pair once,
// rows with neither make nor model left out.
void RemoveDuplicates(std::vector<MakeModelPair>& set);
// The new file of a sorted set: one make record per make, its models after it, each model's
// Link1 the record before it in the chain; names filled with one NUL and then blanks.
std::string WriteNewFile(const std::vector<MakeModelPair>& set);

} // namespace tools
