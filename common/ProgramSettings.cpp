// common/ProgramSettings.cpp -- the main program's own per-user settings.
#include "common/ProgramSettings.h"

#include "platform/settings/Settings.h"

namespace common {

namespace {
// Both functions pass the caller's key to the settings store under one fixed application and
// section pair, so what one saves the other reads back by the same key.
constexpr const char* ProgramApp = "Quorlix";
constexpr const char* ProgramSection = "Settings";
} // namespace

std::string GetProgramSetting(const std::string& key, const std::string& fallback) {
    return settings::GetSetting(ProgramApp, ProgramSection, key, fallback);
}

void SaveProgramSetting(const std::string& key, const std::string& value) {
    settings::SaveSetting(ProgramApp, ProgramSection, key, value);
}

} // namespace common
