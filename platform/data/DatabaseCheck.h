// platform/data/DatabaseCheck.h -- whether an SQLite database is whole when it is opened.
//
// SQLite opens some damage as if nothing were wrong: a file whose last page is cut short
// reads as zeros there, and a hot journal it cannot make sense of is deleted without a word
// (the half-made transaction it should have undone then stays in the file). OpenConvertingJet
// looks for both before it opens a file, and runs SQLite's own check after; what it finds is
// raised as ErrDamagedDatabase and the file is left as it was.
#pragma once

#include <string>

namespace data {

class Connection;

// The error a damaged database raises; its description names the file and the damage.
inline constexpr int ErrDamagedDatabase = 3049;

// The damage the SQLite file at `path` and the rollback journal beside it show before they
// are opened: a size that is not a whole number of pages or short of the pages the header
// counts, or a journal SQLite would take as hot but could not roll back cleanly (a damaged
// header, a page record cut short or failing its checksum). Empty when there is none, and for
// a file that is not SQLite (left to the opening). A journal SQLite can roll back is fine: the
// size of the file is then the journal's to mend. The file is read through SQLite, so that a
// connection of this process that has it open keeps its locks.
std::string DamageOnDisk(const std::string& path);

// The file at `path` begins as an SQLite database does; read as DamageOnDisk reads it.
bool LooksLikeSQLite(const std::string& path);

// SQLite's own check of the open database (quick_check): empty, or the first thing found.
std::string DamageInside(Connection& conn);

} // namespace data
