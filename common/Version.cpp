// common/Version.cpp -- version check against Version.ini.
#include "common/Version.h"

#include "platform/basic/Convert.h"
#include "platform/settings/Ini.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/Globals.h"

namespace common {

// Holds the program's build numbers against the minimum that the data directory's Version.ini asks
// for. CheckDataVersion gets that minimum from GetRequiredVersion, hands it back to the caller and
// lets VersionAllows decide. The minimum's major number is written with 2000 included, so the
// build's own is raised by 2000 before the two are compared.
int AppMajor() { return QUORLIX_VERSION_MAJOR; }
int AppMinor() { return QUORLIX_VERSION_MINOR; }
int AppRevision() { return QUORLIX_VERSION_PATCH; }

std::string ProgramVersionText() {
    return std::to_string(AppMajor() + 2000) + "." + std::to_string(AppMinor()) + "." +
           std::to_string(AppRevision());
}

std::string GetRequiredVersion() {
    if (!OptionalDataFileExists("Version.ini")) return "2005.1.1";
    // The size 11 leaves ten characters of text: 2010.10.1234 arrives as 2010.10.12 and is
    // compared as revision 12.
    return TrimNull(settings::GetPrivateProfileString("Quorlix", "FileVersion", "2000.1.1", 11,
                                                      DataFilePath("Version.ini")));
}

namespace {

// The leading number of a part ("01" is 1, "8a" is 8, "x" is 0).
double LeadingNumber(std::string_view part) {
    try {
        return basic::Fix(basic::Val(part));
    } catch (...) {
        return 0;   // a part Val cannot read counts as 0, as text does
    }
}

} // namespace

bool VersionAllows(std::string_view required, int major, int minor, int revision) {
    size_t first = required.find('.');
    size_t last = required.rfind('.');
    // Without a point `first` is npos, and the whole text is read as the major number.
    double reqMajor = LeadingNumber(required.substr(0, first));
    double reqMinor = 0, reqRevision = 0;
    if (first != std::string_view::npos && last != first) {
        reqMinor = LeadingNumber(required.substr(first + 1, last - first - 1));
        reqRevision = LeadingNumber(required.substr(last + 1));
    } else if (first != std::string_view::npos) {
        reqMinor = LeadingNumber(required.substr(first + 1));
    }
    // The first field that differs decides: 2010.10.0 is refused on 2010.8.1 because 10 is not
    // below 8.
    if (reqMajor != major) return reqMajor < major;
    if (reqMinor != minor) return reqMinor < minor;
    return reqRevision <= revision;
}

bool CheckDataVersion(std::string& required) {
    required = GetRequiredVersion();
    return VersionAllows(required, AppMajor() + 2000, AppMinor(), AppRevision());
}

} // namespace common
