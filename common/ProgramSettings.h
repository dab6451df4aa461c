// common/ProgramSettings.h -- the main program's own per-user settings (application
// "Quorlix", section "Settings"), which its windows keep their choices under.
#pragma once

#include <string>

namespace common {

// The stored value, `fallback` when there is none.
std::string GetProgramSetting(const std::string& key, const std::string& fallback);
// Raises as settings::SaveSetting does when the store cannot be written.
void SaveProgramSetting(const std::string& key, const std::string& value);

} // namespace common
