// common/MakesModels.h -- the writers of ZRMAKMOD.DAT: makes with chains of models.
//
// Records are only ever appended and freed, never reused or moved. Each procedure holds the
// file exclusively for its whole read-and-write and raises to the caller when it cannot
// open it. The in-memory tables are reloaded by the caller (LoadMakes) after a delete.
#pragma once

#include <string>

namespace common {

// Appends a make (name trimmed, cut to 21) and adds it to MakeTable.
void AddMake(const std::string& make);

// Puts a model at the head of the chain of the make named exactly `make`, and adds it to
// ModelTable. False, with nothing written, when no such make is on file.
bool AddModel(const std::string& make, const std::string& model);

// Unlinks and frees a model; both names upper case, compared without case. False when the
// make or the model is not found.
bool DeleteModel(const std::string& make, const std::string& model);

// Frees the make named exactly `make`. False when it is not on file.
bool DeleteMake(const std::string& make);

} // namespace common
