// common/LookupLists.cpp -- departments, manufacturers, checklist and the makes tables.
#include "common/LookupLists.h"

#include <algorithm>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/DataFiles.h"
#include "common/Globals.h"
#include "common/MakeModelRec.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "common/frmDept.h"

namespace common {

// A name's position in these two lists is what AddDepartment and AddManufacturer return, so a new
// name goes at the end and moves no other.
std::vector<std::string> DeptNames;
std::vector<std::string> ManufNames;
std::vector<CheckListEntry> CheckListTable;
std::vector<MakeEntry> MakeTable;
std::vector<ModelEntry> ModelTable;

namespace {

// What differs between the department and the manufacturer list.
struct NameList {
    // A reference to the global table, so assigning to it through a const NameList still replaces
    // DeptNames or ManufNames.
    std::vector<std::string>& names;
    const char* file;
    const char* emptyPrompt;
    const char* emptyTitle;
    const char* loader;
    // Passed along when the file is opened for saving, and also the start of the title of
    // AddName's lock message.
    const char* saver;
};

NameList Departments() {
    return {DeptNames, "ZRDEPART.DAT", "There are no departments on file.",
            "Department file is empty", "LoadDepartments", "SaveDepartments"};
}

NameList Manufacturers() {
    return {ManufNames, "ZRMANUFA.DAT", "There are no manufacturers on file.",
            "Manufacturers file is empty", "LoadManufacturers", "SaveManufacturers"};
}

// The first line of the file, "" for an empty file; `wasEmpty` tells which.
std::string ReadNameLine(const NameList& list, bool& wasEmpty) {
    int fp = -1;
    OpenDataFileRetrying(list.file, files::Mode::Input, files::Access::Read,
                         files::Lock::ReadWrite, fp, files::DefaultRecordLength, list.loader);
    std::string line;
    // The length is tested before any read because an empty file has no line to give.
    wasEmpty = files::LOF(fp) == 0;
    FileCloser closeList(fp);
    if (!wasEmpty) line = files::LineInput(fp);
    return line;
}

void LoadNames(const NameList& list) {
    bool wasEmpty = false;
    std::string line = ReadNameLine(list, wasEmpty);
    // The file was closed when ReadNameLine returned, so it is not held against other workstations
    // while this message waits for the operator. An empty file then leaves an empty list.
    if (wasEmpty) ui::MsgBox(list.emptyPrompt, ui::vbExclamation, list.emptyTitle);
    list.names = SplitNameLine(line);
}

void SaveNames(const NameList& list) {
    int fp = -1;
    // Output mode starts the file afresh, so the whole list is written from memory. AddName does
    // not come through here, because it must build on what the file holds at that moment.
    OpenDataFileRetrying(list.file, files::Mode::Output, files::Access::Write,
                         files::Lock::ReadWrite, fp, files::DefaultRecordLength, list.saver);
    FileCloser closeList(fp);
    files::Print(fp, JoinNameLine(list.names));
}

int16_t AddName(const NameList& list, frmDept& dlg) {
    dlg.Show(ui::vbModal);
    // Stays -1 when the dialog is closed without being accepted; the file is then not touched.
    int16_t result = -1;
    if (dlg.Accepted) {
        const std::string name = basic::Trim(dlg.DeptName.Text());
        // Another workstation may add names at the same moment: the list is read, changed
        // and written under one hold, so that neither copy's name is lost.
        RetryLocked(
            [&] {
                files::UpdateWhole(DataDir + list.file, [&](std::string& text) {
                    const size_t end = text.find_first_of("\r\n");
                    // The table takes the file's current names, including those added elsewhere
                    // since the load, so the position worked out below fits the file as well.
                    list.names = SplitNameLine(text.substr(0, end));
                    auto found = std::find(list.names.begin(), list.names.end(), name);
                    // For a new name, find returns the end, which is the position push_back gives
                    // it: with three names on file, an existing second name yields 1 and a new
                    // name yields 3.
                    result = static_cast<int16_t>(found - list.names.begin());
                    // The name is already listed, so the text stays as read and the name is not
                    // added twice. The comparison is exact, including upper and lower case.
                    if (found != list.names.end()) return;
                    list.names.push_back(name);
                    text = JoinNameLine(list.names);
                });
            },
            [&](const basic::RuntimeError& e) {
                return ui::MsgBox(basic::UCase(list.file) + std::string(" locked by another user.\r\n") +
                                      "Click OK to try again, or CANCEL to exit.",
                                  ui::vbOKCancel | ui::vbExclamation,
                                  std::string(list.saver) + " " + e.what()) == ui::vbOK;
            });
    }
    dlg.Unload();
    return result;
}

} // namespace

std::vector<std::string> SplitNameLine(const std::string& line) {
    std::vector<std::string> names;
    // Fields are cut by width alone, and the last may be short: a line three characters longer
    // than two fields gives three names. A blank field in between is kept as an empty name, so
    // that later names keep their positions.
    for (size_t p = 0; p < line.size(); p += ListNameWidth)
        names.push_back(basic::Trim(line.substr(p, ListNameWidth)));
    return names;
}

std::string JoinNameLine(const std::vector<std::string>& names) {
    std::string line;
    for (const std::string& n : names) {
        // Longer names are cut and shorter ones padded, so that name i starts at i *
        // ListNameWidth, which SplitNameLine relies on.
        std::string field = n.substr(0, ListNameWidth);
        field.resize(ListNameWidth, ' ');
        line += field;
    }
    return line;
}

void LoadDepartments() { LoadNames(Departments()); }
void LoadManufacturers() { LoadNames(Manufacturers()); }
void SaveDepartments() { SaveNames(Departments()); }
void SaveManufacturers() { SaveNames(Manufacturers()); }

int16_t AddDepartment() {
    frmDept dlg;
    return AddName(Departments(), dlg);
}

int16_t AddManufacturer() {
    frmDept dlg;
    // The department dialog serves here too; its wording must be changed before AddName shows it
    // modally.
    dlg.Caption = "Add Manufacturer";
    dlg.Label1.Caption = "Manufacturer";
    return AddName(Manufacturers(), dlg);
}

void LoadCheckList() {
    // A missing or empty file leaves CheckListTable as it was.
    if (!OptionalDataFileExists("CHECKLST.TXT")) return;
    if (files::FileLen(DataDir + "CHECKLST.TXT") == 0) return;
    int fp = -1;
    OpenDataFileRetrying("CHECKLST.TXT", files::Mode::Input, files::Access::Read,
                         files::Lock::ReadWrite, fp, files::DefaultRecordLength, "LoadCheckList");
    // Entries are gathered here and moved into the table only after the last line, so an error
    // while reading leaves the old checklist whole.
    std::vector<CheckListEntry> entries;
    FileCloser closeCheckList(fp);
    while (!files::Eof(fp)) {
        std::string line = basic::Trim(files::LineInput(fp));
        if (line.empty()) continue;
        CheckListEntry e;
        // Only the text before the first comma is kept: "Check brakes,1" gives "Check brakes".
        // Without a comma, find returns npos and substr takes the whole line.
        e.Text = basic::Trim(line.substr(0, line.find(',')));
        entries.push_back(std::move(e));
    }
    closeCheckList.Close();
    CheckListTable = std::move(entries);
}

void LoadMakes() {
    MakeTable.clear();
    ModelTable.clear();
    // A whole-file rewrite cut off by a crash (the tools' repairs) left the old file beside
    // it; while its writer still holds the file, the open below waits as usual.
    try {
        files::RestoreSideCopy(DataDir + "ZRMAKMOD.DAT");
    } catch (const basic::RuntimeError&) {
        // No side copy to put back, or it is still held: the file is read as it stands.
    }
    int fp = -1;
    OpenDataFileRetrying("ZRMAKMOD.DAT", files::Mode::Binary, files::Access::Read,
                         files::Lock::ReadWrite, fp, static_cast<int>(MakeModelRecSize),
                         "LoadMakes");
    std::string all;
    FileCloser closeMakes(fp);
    // The string is sized first, because its length tells GetAt how many bytes to read.
    all.assign(static_cast<size_t>(files::LOF(fp)), '\0');
    if (!all.empty()) files::GetAt(fp, 0, all);
    // The records are all in memory now, so the file is released before they are parsed.
    closeMakes.Close();
    ParseMakesAndModels(all, MakeTable, ModelTable);
}

void ParseMakesAndModels(std::string_view all, std::vector<MakeEntry>& makes, std::vector<ModelEntry>& models) {
    makes.clear();
    models.clear();
    const int64_t len = static_cast<int64_t>(all.size());
    // The division drops a partial record at the end: three records and a few bytes count as 3.
    const int64_t count = len / static_cast<int64_t>(MakeModelRecSize);
    auto recordAt = [&](int64_t off) {
        return DecodeMakeModelRec(all.substr(static_cast<size_t>(off), MakeModelRecSize));
    };
    // A chain ends at -1, at an offset past the file or off a record boundary, and where it
    // comes back to a record it has already passed.
    auto validLink = [&](int64_t p) {
        // All three tests are needed before recordAt may use an offset. In a file of exactly three
        // records, the starts of records 0, 1 and 2 pass, while the offset just after record 2
        // fails because no whole record fits there.
        return p >= 0 && p % static_cast<int64_t>(MakeModelRecSize) == 0 &&
               p + static_cast<int64_t>(MakeModelRecSize) <= len;
    };

    for (int64_t i = 0; i < count; ++i) {
        MakeModelRec rec = recordAt(i * static_cast<int64_t>(MakeModelRecSize));
        // A Link1 of -1 marks a make, and its Link2 leads to its first model. A Link2 at or past
        // the end of the file drops the make altogether, whereas -1 keeps it with no models.
        if (rec.Name.empty() || rec.Link1 != -1 || rec.Link2 >= len) continue;
        makes.push_back({rec.Name, rec.Link1, rec.Link2});
        int64_t p = rec.Link2;
        // Started anew for each make and indexed by record number; validLink keeps that number
        // below count. If record 2 links to 4 and 4 back to 2, both models are added once and the
        // loop ends.
        std::vector<bool> passed(static_cast<size_t>(count), false);
        while (validLink(p) && !passed[static_cast<size_t>(p / MakeModelRecSize)]) {
            passed[static_cast<size_t>(p / MakeModelRecSize)] = true;
            MakeModelRec model = recordAt(p);
            // Models are tied to their make by name and stand in chain order, not file order.
            models.push_back({rec.Name, model.Name});
            p = model.Link2;
        }
    }
}

} // namespace common
