// inventory/frmDeptManuf.h -- the department and manufacturer lists: changes collected as
// pending operations (each can be undone) and written when the operator saves.
//
// Saving reads each list file again under the write hold and applies this window's
// operations to what is there, so that names another workstation added meanwhile stay.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

// What a list's pending rows do to a list of names: "Add X", "Chg A" + "New B", "Del X".
std::vector<std::string> ApplyPendingRows(std::vector<std::string> names,
                                          const std::vector<std::string>& rows);

class frmDeptManuf : public ui::Form {
public:
    ui::TabControl SSTab1{this, "SSTab1"};
    ui::ListBox listDept{this, "listDept"};
    ui::ListBox listDeptMod{this, "listDeptMod"};
    ui::TextBox txtDept{this, "txtDept"};
    ui::Label lblDOperation{this, "lblDOperation"};
    ui::CommandButton cmdDeptAdd{this, "cmdDeptAdd"};
    ui::CommandButton cmdDeptChg{this, "cmdDeptChg"};
    ui::CommandButton cmdDeptDel{this, "cmdDeptDel"};
    ui::CommandButton cmdDeptUndo{this, "cmdDeptUndo"};
    ui::CommandButton cmdDeptUpdOk{this, "cmdDeptUpdOk"};
    ui::CommandButton cmdDeptUpdCancel{this, "cmdDeptUpdCancel"};
    ui::ListBox listManu{this, "listManu"};
    ui::ListBox listManuMod{this, "listManuMod"};
    ui::TextBox txtManu{this, "txtManu"};
    ui::Label lblMOperation{this, "lblMOperation"};
    ui::CommandButton cmdManuAdd{this, "cmdManuAdd"};
    ui::CommandButton cmdManuChg{this, "cmdManuChg"};
    ui::CommandButton cmdManuDel{this, "cmdManuDel"};
    ui::CommandButton cmdManuUndo{this, "cmdManuUndo"};
    ui::CommandButton cmdManuUpdOk{this, "cmdManuUpdOk"};
    ui::CommandButton cmdManuUpdCancel{this, "cmdManuUpdCancel"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    frmDeptManuf();

    // One tab's controls and words.
    struct Side {
        ui::ListBox& list;
        ui::ListBox& mod;
        ui::TextBox& txt;
        ui::Label& op;
        ui::CommandButton &add, &chg, &del, &undo, &ok, &cancel;
        bool dept;
    };

private:
    void Form_Load() override;
    void Browse(Side& s);
    void List_Click(Side& s);
    void Mod_Click(Side& s);
    void Add_Click(Side& s);
    void Chg_Click(Side& s);
    void Del_Click(Side& s);
    void Undo_Click(Side& s);
    void Ok_Click(Side& s);
    void AddName(Side& s, const std::string& name, int mark);
    void RemoveName(Side& s, const std::string& name, int mark);
    void Buttons(Side& s, bool add, bool chg, bool del, bool undo, bool okCancel);
    bool WriteList(Side& s);
    void cmdSave_Click();
    void cmdClose_Click();
    void Focus(ui::Control& c);

    Side dept_, manu_;
    bool loading_ = false;
};

} // namespace inventory
