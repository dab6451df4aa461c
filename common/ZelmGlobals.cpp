// common/ZelmGlobals.cpp -- InitGlobals.
#include "common/ZelmGlobals.h"

#include "platform/basic/Convert.h"
#include "common/LookupLists.h"
#include "common/QuorlixIni.h"

namespace common {

std::array<std::string, 4> PriceLevelNames;
std::array<std::string, 10> PayPeriodNames;
std::array<int32_t, 10> OvertimeHours{};
int16_t PayPeriodCount = 0;
std::array<std::string, 13> PayMethodNames;

int VendorCount = -1;
int EmployeeCount = -1;
int VehCount = -1;
int OpenPoCount = -1;
bool LaborKitsLoaded = false;
bool QuietWoOpen = false;
bool VendorListShown = false;

bool WOListHasVehicles = true;
bool RepairCodesOnLabor = false;
bool DisableAutomaticVINCleaning = false;
bool PrintWorkorderNotesAtTop = false;

namespace {

// The switch's value from Quorlix.ini; `notFound` when the key is missing or its value is
// neither True/False nor a number.
bool ReadSwitch(const char* section, const char* key, bool notFound) {
    std::string sec = section, value;
    if (!GetIniSetting(sec, key, value)) return notFound;
    try {
        return basic::CBool(std::string_view(value));
    } catch (...) {
        return notFound;
    }
}

} // namespace

void InitGlobals() {
    PriceLevelNames = {"Cost", "Wholesale", "Resale", "Retail"};

    PayPeriodNames = {"None",      "Weekly",       "BiWeekly", "SemiMonthly", "Monthly",
                      "Quarterly", "SemiAnnually", "Annually", "Daily",       ""};
    OvertimeHours = {0, 40, 80, 80, 160, 480, 960, 1920, 8, 0};
    PayPeriodCount = 9;

    PayMethodNames = {" None   ", "Visa/MC ", "Cash    ", "Check   ", "Amer Ex ",
                      "Discover", "Other   ", "NSF     ", "Split   ", "Other 1 ",
                      "Other 2 ", "Other 3 ", "Other 4 "};

    MakeTable.clear();
    ModelTable.clear();
    VendorCount = -1;
    EmployeeCount = -1;
    VehCount = -1;
    OpenPoCount = -1;
    LaborKitsLoaded = false;
    QuietWoOpen = false;
    VendorListShown = false;

    WOListHasVehicles = ReadSwitch("Workorders", "WOListHasVehicles", true);
    RepairCodesOnLabor = ReadSwitch("Workorders", "RepairCodesOnLabor", false);
    DisableAutomaticVINCleaning = ReadSwitch("Vehicles", "DisableAutomaticVINCleaning", false);
    PrintWorkorderNotesAtTop = ReadSwitch("Workorders", "PrintWorkorderNotesAtTop", false);
}

} // namespace common
