// common/Version.h -- the program's own version and the data directory's minimum (Version.ini).
#pragma once

#include <string>
#include <string_view>

namespace common {

// The build's version numbers (App.Major, App.Minor, App.Revision).
int AppMajor();
int AppMinor();
int AppRevision();

// AppMajor() + 2000, minor and revision joined by points ("2005.0.0").
std::string ProgramVersionText();

// Version.ini's FileVersion of section Quorlix; "2000.1.1" when the key is missing,
// "2005.1.1" when the file is.
std::string GetRequiredVersion();

// True when `required` is at most major.minor.revision, compared field by field as numbers.
// Parts are split at the first and the last point and read as leading numbers; parts that
// are missing (fewer than two points, an empty text) count as 0.
bool VersionAllows(std::string_view required, int major, int minor, int revision);

// Sets `required` to the data directory's minimum and returns whether this program may run.
bool CheckDataVersion(std::string& required);

} // namespace common
