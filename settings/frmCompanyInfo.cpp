// settings/frmCompanyInfo.cpp -- the company information dialog.
#include "settings/frmCompanyInfo.h"

#include "platform/basic/Strings.h"
#include "platform/ui/Layout.h"
#include "common/FixedText.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "settings/SettingsInput.h"

namespace settings {

namespace {

// The longest company name stored, so that its NUL always fits the 32-byte field.
constexpr int CompanyNameLength = 31;

} // namespace

// Lays out twelve labelled boxes for the company fields of the system record. Form_Load fills them
// from common::SysRec, and only OKButton_Click writes them back.
frmCompanyInfo::frmCompanyInfo() : ui::Form("frmCompanyInfo") {
    Caption = "Company Info";
    UseMinimumSize(6630, 5625);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    // Neither F10 nor Esc is a key of this dialog, whatever the tips say.
    OKButton.UseRole(ContinueRole.WithKey(0), [this] { OKButton_Click(); });
    CancelButton.UseRole(StopRole, [this] { CancelButton_Click(); });

    // The labels, boxes and widths are three parallel lists in one order: entry 4 is "Company
    // State", its box and a width of 600. A new field needs an entry at the same place in each,
    // and the loop's count of 12 raised.
    const char* labels[] = {"Company Name",      "Extra Company Info", "Company Address", "Company City",
                            "Company State",     "Company Zip",        "State Regulation #", "Company Phone 1",
                            "Company Phone 2",   "Federal ID Number",  "State ID Number",  "Local ID Number"};
    ui::TextBox* boxes[] = {&company_name,   &extra_company_name, &company_address, &company_city,
                            &company_state,  &company_zip,        &state_reg_number, &company_phone1,
                            &company_phone2, &fed_id_number,      &state_id_number,  &local_id_number};
    const int widths[] = {4200, 4800, 4200, 2800, 600, 1500, 2800, 2000, 2000, 2800, 2800, 2800};
    ui::Layout lay(*this);
    lay.CaptionWidth = 1700;
    for (int i = 0; i < 12; ++i) {
        Label1[i].Caption = labels[i];
        lay.Row(Label1[i], *boxes[i], widths[i]);
    }
    lay.Buttons({&OKButton, &CancelButton});
    lay.Fit();
}

// Shows the record as it stands in memory, without reading it again. TrimNull takes the stored
// texts' padding off before they reach the boxes.
void frmCompanyInfo::Form_Load() {
    const common::SysRecord& r = common::SysRec;
    using common::TrimNull;
    company_name.SetText(TrimNull(r.company_name));
    extra_company_name.SetText(TrimNull(r.extra_company_name));
    company_address.SetText(TrimNull(r.company_address));
    company_city.SetText(TrimNull(r.company_city));
    company_state.SetText(TrimNull(r.company_state));
    company_zip.SetText(TrimNull(r.company_zip));
    state_reg_number.SetText(TrimNull(r.state_reg_number));
    company_phone1.SetText(TrimNull(r.company_phone1));
    company_phone2.SetText(TrimNull(r.company_phone2));
    fed_id_number.SetText(TrimNull(r.fed_id_number));
    state_id_number.SetText(TrimNull(r.state_id_number));
    local_id_number.SetText(TrimNull(r.local_id_number));
    common::SetUpperCase(company_state);
}

void frmCompanyInfo::Form_Activate() { common::SetStatus("Updating Company Info"); }

// Reads the record again under a hold, replaces the twelve shown fields and writes it back. A
// field not shown here that was changed elsewhere while the dialog was open survives; a change
// made elsewhere to one of the twelve is replaced by the text in its box.
void frmCompanyInfo::OKButton_Click() {
    // Under the hold, so that the fields this dialog does not show keep what others wrote.
    const int fp = common::GetSysRec(true);
    // Refers to the shared record that GetSysRec has just filled, so the boxes must be copied in
    // after that call, or the read would overwrite them.
    common::SysRecord& r = common::SysRec;
    // The record's writer adds the NUL and cuts every other text to its field.
    r.company_name = basic::Left(basic::Trim(company_name.Text()), CompanyNameLength);
    r.extra_company_name = basic::Trim(extra_company_name.Text());
    r.company_address = basic::Trim(company_address.Text());
    r.company_city = basic::Trim(company_city.Text());
    r.company_state = basic::Trim(company_state.Text());
    r.company_zip = basic::Trim(company_zip.Text());
    r.state_reg_number = basic::Trim(state_reg_number.Text());
    r.company_phone1 = basic::Trim(company_phone1.Text());
    r.company_phone2 = basic::Trim(company_phone2.Text());
    r.fed_id_number = basic::Trim(fed_id_number.Text());
    r.state_id_number = basic::Trim(state_id_number.Text());
    r.local_id_number = basic::Trim(local_id_number.Text());
    // Takes the handle that GetSysRec returned. Nothing between the two calls returns early, and a
    // check added there would have to deal with the hold.
    common::PutSysRec(fp);
    Hide();
}

// Nothing needs undoing, since the boxes do not touch SysRec before OK.
void frmCompanyInfo::CancelButton_Click() { Hide(); }

} // namespace settings
