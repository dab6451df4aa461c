// common/LookupLists.h -- the lists held for the whole run: departments, manufacturers, the
// work-order checklist, and the makes with their models.
//
// ZRDEPART.DAT and ZRMANUFA.DAT are one line of 20-character fields (names left-justified,
// space-filled, no line end). CHECKLST.TXT is a text file edited outside the program.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

inline constexpr size_t ListNameWidth = 20;

extern std::vector<std::string> DeptNames;  // count = size()
extern std::vector<std::string> ManufNames;

struct CheckListEntry {
    bool Selected = false;
    std::string Text;   // "[" starts a category heading
    std::string Value1;
    std::string Value2;
};
extern std::vector<CheckListEntry> CheckListTable;

struct MakeEntry {
    std::string Name;
    int32_t Link1 = -1;
    int32_t Link2 = -1;
};
struct ModelEntry {
    std::string MakeName;
    std::string ModelName;
};
// The last index of each is size() - 1 (-1 when empty). The models of a make follow one
// another in chain order; makes' groups in file order.
extern std::vector<MakeEntry> MakeTable;
extern std::vector<ModelEntry> ModelTable;

void LoadDepartments();
void LoadManufacturers();
void SaveDepartments();
void SaveManufacturers();
// Ask for a new name with frmDept; the index of the new entry, or -1 when cancelled.
int16_t AddDepartment();
int16_t AddManufacturer();
void LoadCheckList();
void LoadMakes();
// The makes of a makes-and-models file's bytes (a name, Link1 -1, Link2 inside the file) in
// file order, and the models each one's chain reaches, as LoadMakes takes them; a chain ends
// at -1, outside the file, off a record boundary, or at a record it has already passed.
void ParseMakesAndModels(std::string_view all, std::vector<MakeEntry>& makes, std::vector<ModelEntry>& models);

// The names of a list line cut into 20-character pieces, each trimmed.
std::vector<std::string> SplitNameLine(const std::string& line);
// The names fitted to 20 characters each and joined.
std::string JoinNameLine(const std::vector<std::string>& names);

} // namespace common
