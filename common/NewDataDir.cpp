// common/NewDataDir.cpp -- the project's initialiser of a data directory.
#include "common/NewDataDir.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/files/Files.h"
#include "platform/settings/Ini.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "common/PasswordRec.h"
#include "common/ScopedValue.h"
#include "common/SysRec.h"
#include "common/TaxRec.h"
#include "common/Version.h"

namespace common {

namespace {

// Record files and text lists the stores open and expect to find, empty at first.
constexpr const char* EmptyFiles[] = {
    "ZRDEPART.DAT", "ZRMANUFA.DAT", "CHECKLST.TXT", "ZRMAKMOD.DAT", "ZROPENWO.DAT",
    "ZRINVOIC.DAT", "ZRINCTAG.DAT", "ZRINVTAG.DAT", "ZRINVENT.DAT", "ZRRCVLOG.DAT",
    "ZRUSEHST.DAT", "ZRCSTTAG.DAT", "ZRCSTDAT.DAT", "ZRVEHICL.DAT", "ZRVENDOR.DAT",
    "ZRPOLINK.DAT", "ZROPENPO.DAT", "ZRPURCHA.DAT", "ZRPURTAG.DAT", "ZRFOLLOW.DAT",
    "ZRINVKIT.DAT", "ZRLABKIT.DAT", "ZREMPLOY.DAT", "ZRPAYROL.DAT", "ZRCANLAB.DAT",
    "ZRCANNOT.DAT", "disclaim.txt",
};

// Writes a new file; a file already there (any letter case) is left as it is.
void WriteNewFile(const std::string& path, std::string_view bytes) {
    files::File f = files::File::OpenNew(path, files::Mode::Binary, files::Access::Write,
                                         files::Lock::ReadWrite);
    if (!f.IsOpen()) return;
    if (!bytes.empty()) f.WriteAt(0, bytes);
    f.Sync();
}

void WriteIni(const std::string& path, const char* section, const char* key,
              const std::string& value) {
    if (!settings::WritePrivateProfileString(section, key, value, path))
        basic::Raise(basic::ErrPathFileAccess, "cannot write " + path);
}

// The short lists a new shop starts with, so that its first start asks nothing; the shop
// edits them in the program.
const std::vector<std::string> StarterDepartments = {"ENGINE", "BRAKES", "ELECTRICAL", "SUSPENSION",
                                                     "FILTERS", "FLUIDS", "TIRES", "EXHAUST"};
const std::vector<std::string> StarterManufacturers = {"ACMELINE", "BRIGHTFORGE", "CORVANE", "DUNMORE",
                                                       "ELKRIDGE", "FERNWELL", "GLIMMERTON"};

// Writes a starter list through the lookup-list store, into a list file still empty.
void WriteStarterList(const std::string& base, const char* file, std::vector<std::string>& names,
                      const std::vector<std::string>& starter, void (*save)()) {
    if (files::FileLen(base + file) != 0) return;
    ScopedValue dir(DataDir, base);
    ScopedValue list(names, starter);
    save();
}

} // namespace

SysRecord DefaultSysRec() {
    SysRecord r;
    r.next_workorder_number = 1;
    r.next_estimate_number = 1;
    r.next_purchaseorder_number = 1;
    r.next_customer_number = 1;
    r.next_employee_number = 1;
    r.company_name = "My Shop";
    r.form_length = 66; // an 11-inch form at six lines to the inch
    r.default_wo_copies = 1;
    return r;
}

bool CreateDataDir(const std::string& dir, std::string& error) {
    std::string base = dir;
    if (base.empty()) {
        error = "No directory given.";
        return false;
    }
    if (base.back() != '/') base += '/';
    try {
        std::filesystem::create_directories(base);
        if (files::FileExists(base + "ZRSYSTEM.DAT")) {
            error = base + " already holds ZRSYSTEM.DAT; nothing was changed.";
            return false;
        }
        const SysRecord sys = DefaultSysRec();
        WriteNewFile(base + "ZRSYSTAX.DAT", EncodeTaxRec(sys.tax_record));
        WriteNewFile(base + "ZRPASSWD.DAT", EncodePasswordRec(PasswordRecord{}));
        for (const char* name : EmptyFiles) WriteNewFile(base + name, "");
        WriteStarterList(base, "ZRDEPART.DAT", DeptNames, StarterDepartments, SaveDepartments);
        WriteStarterList(base, "ZRMANUFA.DAT", ManufNames, StarterManufacturers, SaveManufacturers);
        if (!files::FileExists(base + "Quorlix.ini")) {
            WriteIni(base + "Quorlix.ini", "Quorlix Defaults", "FontFactor", "1");
            WriteIni(base + "Quorlix.ini", "Quorlix Defaults", "BackupCmdWait", "True");
        }
        // Present, so that its readers do not wait out the test for a missing file; the
        // stores write the stocked flag into every tag.
        if (!files::FileExists(base + "System.ini")) {
            WriteIni(base + "System.ini", "Inventory", "InventoryTagVersion", "1");
            WriteIni(base + "System.ini", "Printer Setup", "Postcards Type", "1");
        }
        if (!files::FileExists(base + "Version.ini"))
            WriteIni(base + "Version.ini", "Quorlix", "FileVersion", ProgramVersionText());
        CreateDeliveredDatabase(base + "Quorlix.mdb");
        CreateSchedulerDatabase(base + "XVSched.mdb");
        // Last, so that a directory left half-made is not yet taken for a data directory.
        WriteNewFile(base + "ZRSYSTEM.DAT", EncodeSysRec(sys));
    } catch (const basic::RuntimeError& e) {
        error = "cannot write in " + base + ": " + e.what();
        return false;
    } catch (const std::filesystem::filesystem_error& e) {
        error = "cannot create " + base + ": " + e.code().message() + ".";
        return false;
    }
    return true;
}

} // namespace common
