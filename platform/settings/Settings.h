// platform/settings/Settings.h -- the per-user settings store (what the registry was).
//
// One INI file per application name: <config home>/<AppName>/settings.ini, where the
// config home is $QUORLIX_CONFIG_HOME when set, else $XDG_CONFIG_HOME, else ~/.config.
// Section and key names match without regard to case, as registry names do, and may hold
// any characters (window captions become keys): the file stores them escaped, so a name
// or value reads back exactly as it was saved.
//
// A save takes a lock on the file, re-reads it, changes only the keys being saved and
// replaces the file atomically, so two programs saving at exit lose nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace settings {

// The value saved under app/section/key, or `defaultValue` when there is none (a
// missing or unreadable file included). Never raises.
std::string GetSetting(const std::string& appName, const std::string& section,
                       const std::string& key, const std::string& defaultValue = "");

// Saves `value` under app/section/key, creating the file and section as needed.
// Raises basic::RuntimeError 5 for an empty application, section or key name, and 75
// when the file cannot be written (the stored values then stay as they were).
void SaveSetting(const std::string& appName, const std::string& section,
                 const std::string& key, const std::string& value);

// Saves several keys of one section in one replacement of the file, so that a crash or
// another program never finds some of them saved and the others not. Raises like
// SaveSetting (an empty key name included); nothing is saved then.
void SaveSettings(const std::string& appName, const std::string& section,
                  const std::vector<std::pair<std::string, std::string>>& keysAndValues);

// Removes one key, or with an empty `key` the whole section. Removing what is not there
// does nothing. Raises like SaveSetting.
void DeleteSetting(const std::string& appName, const std::string& section,
                   const std::string& key = "");

// Every key of the section with its value, in the order they stand in the file; empty
// when the section is missing.
std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& appName,
                                                                const std::string& section);

// The file that holds the application's settings (it need not exist yet).
std::string SettingsFilePath(const std::string& appName);

} // namespace settings
