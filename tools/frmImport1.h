// tools/frmImport1.h -- "Import Inventory 1": Preview reads the name lists, the tag file and
// a comma-separated import file and lists what would be added; Update appends the new parts
// to the master and tag files and adds the new departments and the maker to their lists.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "tools/InvImport.h"

namespace tools {

class frmImport1 : public ui::Form {
public:
    frmImport1();

    ui::Label Label1{this, "Label1"};
    ui::TextBox txtFileName{this, "txtFileName"};
    ui::CommandButton cmdBrowse{this, "cmdBrowse"};
    ui::CommandButton cmdPreview{this, "cmdPreview"};
    ui::CommandButton cmdUpdate{this, "cmdUpdate"};
    ui::CommandButton cmdAbout{this, "cmdAbout"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::ListBox List1{this, "List1"};
    ui::ControlArray<ui::Label> Label2{this, "Label2", 2};
    ui::ListBox List2{this, "List2"};
    ui::ListBox List3{this, "List3"};
    ui::CommonDialog CommonDialog1{this, "CommonDialog1"};

    int32_t RecordsAdded = 0;

    // Preview's loading and listing, without its closing message; false when a file failed.
    bool Preview();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdBrowse_Click();
    void cmdPreview_Click();
    void cmdUpdate_Click();
    void cmdAbout_Click();

    bool LoadInvTags();
    bool LoadImportFile();
    void AddDeptIfNew(const std::string& name);
    bool OpenInvFile(const char* name, const char* what, int& fileNumber);
    bool SaveNameList(const char* name, const std::vector<std::string>& names);
    void Say(const std::string& line) { List1.AddItem(line); }

    std::string dataDir_;
    std::vector<std::string> manufNames_, deptNames_, newDepts_;
    ImportSet imports_;
    int32_t existing_ = 0, importLines_ = 0, skipped_ = 0;
};

} // namespace tools
