// customers/Customers.cpp -- the customer command loop.
#include "customers/Customers.h"

#include "customers/frmCustEdit.h"
#include "customers/frmCustSearch.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/settings/Settings.h"
#include "common/WindowUtilities.h"
#include "common/ProgramSettings.h"
#include "stores/Customers.h"

namespace customers {

using namespace Customers; // the customer store

bool WoCustSelect = false;
bool CustEditResult = false;
frmCustSearch* CustSearchForm = nullptr;

bool VavozVersion() {
    try {
        return basic::CBool(common::GetProgramSetting("VavozVersion", "False"));
    } catch (const basic::RuntimeError&) {
        return false;
    }
}

namespace {

// Clears the global reference on every way out of the loop.
struct SearchFormScope {
    explicit SearchFormScope(frmCustSearch* f) { CustSearchForm = f; }
    ~SearchFormScope() { CustSearchForm = nullptr; }
};

void RunEditor(bool createEditor, std::unique_ptr<frmCustEdit>& editor, bool isNew) {
    if (createEditor) editor = std::make_unique<frmCustEdit>();
    if (isNew) InitCustRec();
    editor->IsNew = isNew;
    editor->Load();
    // A prefill that is not empty counts as a change.
    if (isNew && CustSearchForm && !editor->NoList) {
        if (!CustSearchForm->SearchLast.empty()) editor->Lastname.SetText(CustSearchForm->SearchLast);
        // A name searched without a comma is the last name alone (the search takes it for
        // both parts): the first name stays empty.
        if (!CustSearchForm->SearchFirst.empty() && CustSearchForm->SearchFirst != CustSearchForm->SearchLast)
            editor->Firstname.SetText(CustSearchForm->SearchFirst);
    }
    editor->Show(ui::vbModal);
    CustEditResult = editor->Saved;
    if (createEditor) {
        editor->Unload();
        editor.reset();
    }
}

} // namespace

void NewCustomer(bool createEditor, std::unique_ptr<frmCustEdit>& editor) {
    RunEditor(createEditor, editor, true);
}

void EditCustomer(bool createEditor, std::unique_ptr<frmCustEdit>& editor) {
    RunEditor(createEditor, editor, false);
}

bool CustomerMaintenance(const std::string& initialName) {
    auto search = std::make_unique<frmCustSearch>();
    SearchFormScope scope(search.get());
    search->Caption = "Customer Search";
    search->Load();
    search->NameKey.SetText(initialName);
    CustEditResult = false;

    bool result = false;
    for (;;) {
        common::SetStatus("Performing Customer Maintenance...");
        search->Show(ui::vbModal);
        if (!search->Selected) {
            result = false;
            break;
        }
        std::unique_ptr<frmCustEdit> editor;
        if (search->NewCustomer) {
            NewCustomer(true, editor);
            search->NewCustomer = false;
        } else {
            EditCustomer(true, editor);
        }
        result = CustEditResult;
        if (WoCustSelect) break;
    }
    search->Unload();
    return result;
}

} // namespace customers
