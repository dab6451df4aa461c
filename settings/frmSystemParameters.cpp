// settings/frmSystemParameters.cpp -- the system parameters dialog.
#include "settings/frmSystemParameters.h"

#include <optional>

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"
#include "settings/SettingsInput.h"

namespace settings {

namespace {

// Edits the shop's rates, surcharges, taxes, markups and texts in the shared system record, along
// with the backup command, which is kept apart from it. Loading turns the stored scaled integers
// into text, and OK turns the text back. Every number is converted before the record is fetched
// for update, so a refused entry leaves all of it unchanged. A surcharge uses its sign to tell a
// percentage from a dollar amount, and the two helper functions for it must stay exact opposites.
constexpr double Percent = 10000; // percent fields are stored times 10000

// Four decimals show the stored value in full: 82500 becomes "8.2500".
std::string PercentText(int32_t stored) { return basic::Format(stored / Percent, "0.0000"); }

// A surcharge box: 0 or more is percent; below 0 a fixed amount of -value / 10000 dollars.
void ShowSurcharge(int32_t stored, ui::TextBox& box, ui::ControlArray<ui::OptionButton>& kind) {
    // The sign selects the unit: 75000 is shown as 7.5000 with "%", and -50000 as 5.00 with "$".
    const bool dollars = stored < 0;
    // The cast comes before the minus sign, because negating the lowest int32_t as an integer
    // would overflow.
    box.SetText(dollars ? common::TwoDecimals(-static_cast<double>(stored) / Percent) : PercentText(stored));
    // The text is set before the option, since the option's Click handler reformats whatever the
    // box holds.
    kind[dollars ? 1 : 0].SetValue(true);
}

// The surcharge as stored: percent times 10000, or a fixed amount as -(dollars x 10000).
std::optional<int32_t> TypedSurcharge(const ui::TextBox& box, const ui::ControlArray<ui::OptionButton>& kind) {
    // With "%" chosen, 7.5 becomes 75000; with "$", 5.00 becomes 50000 and is stored as -50000.
    // Zero has no sign, so 0 dollars is stored as 0 and appears as a percentage the next time.
    if (!kind[1].Value()) return TypedLong(box.Text(), Percent);
    const std::optional<int32_t> amount = TypedCents(box.Text(), Percent);
    // An empty result means the text did not fit and goes on to the caller. INT32_MIN is refused
    // as well, because it has no positive counterpart in 32 bits.
    if (!amount || *amount == INT32_MIN) return std::nullopt;
    return -*amount;
}

} // namespace

frmSystemParameters::frmSystemParameters() : ui::Form("frmSystemParameters") {
    Caption = "System Parameters";
    UseOkCancelKeys(&OKButton, &CancelButton);
    UseMinimumSize(8910, 6900);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    OKButton.UseRole(ContinueRole, [this] { OKButton_Click(); });
    CancelButton.UseRole(StopRole, [this] { CancelButton_Click(); });
    // Style 2 is the drop-down list: the user can pick an entry but not type one, so the list
    // index is enough when saving.
    surcharge_is_sublet.Style = 2;
    cbBackupCmdWait.Caption = "Wait for completion?";
    for (auto* kind : {&optLaborSurcharge, &optPartsSurcharge}) {
        (*kind)[0].Caption = "%";
        (*kind)[1].Caption = "$";
    }
    // The two frames are there for grouping, not for show. Each holds its own pair of options, so
    // the labor unit can be changed without clearing the parts unit.
    fraLaborSurcharge.BorderStyle = fraPartsSurcharge.BorderStyle = 0;
    for (int i = 0; i < 2; ++i) {
        optLaborSurcharge[i].Container = &fraLaborSurcharge;
        optPartsSurcharge[i].Container = &fraPartsSurcharge;
    }
    // Index 1 is the "$" option throughout this dialog.
    optLaborSurcharge.On(&ui::OptionButton::Click,
                         [this](int Index) { ShowSurchargeKind(labor_surcharge_percent, Index == 1); });
    optPartsSurcharge.On(&ui::OptionButton::Click,
                         [this](int Index) { ShowSurchargeKind(parts_surcharge_percent, Index == 1); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 2000;
    lblShopRate.Caption = "Default Shop Rate ($/hr)";
    lay.Row(lblShopRate, shop_rate, 1000);
    lblLaborSurcharge.Caption = "Labor Surcharge";
    lay.Row(lblLaborSurcharge, labor_surcharge_percent, 1000);
    lay.Options(fraLaborSurcharge, {&optLaborSurcharge[0], &optLaborSurcharge[1]}, true);
    lblPartsSurcharge.Caption = "Parts Surcharge";
    lay.Row(lblPartsSurcharge, parts_surcharge_percent, 1000);
    lay.Options(fraPartsSurcharge, {&optPartsSurcharge[0], &optPartsSurcharge[1]}, true);
    lblSurchargeDescription.Caption = "Surcharge Description";
    lay.Row(lblSurchargeDescription, surcharge_description, 2400);
    lblSurchargeIsSublet.Caption = "Surcharge is a Sublet";
    lay.Row(lblSurchargeIsSublet, surcharge_is_sublet, 1000);
    const char* taxLabels[] = {"Parts Tax Rate (%)", "Labor Tax Rate (%)", "Sublet Tax Rate (%)", "Waste Tax Rate (%)"};
    for (int i = 0; i < 4; ++i) {
        lblTaxRate[i].Caption = taxLabels[i];
        lay.Row(lblTaxRate[i], tax_rate[i], 1000);
    }
    lay.NextColumn();
    lay.CaptionWidth = 2100;
    const char* markupLabels[] = {"Wholesale markup", "Resale markup", "Retail markup"};
    for (int i = 0; i < 3; ++i) {
        lblMarkup[i].Caption = markupLabels[i];
        lay.Row(lblMarkup[i], markups[i], 1000);
    }
    lblLateCharge.Caption = "Vavoz Statement Late %";
    lay.Row(lblLateCharge, vavoz_late_charge_percent, 1000);
    lblHandMsg.Caption = "Have a Nice Day Message";
    lay.Row(lblHandMsg, hand_msg1, 3600).Row(hand_msg2, 3600);
    lblTerms.Caption = "Vavoz Statement Terms";
    lay.Row(lblTerms, vavoz_terms, 3600);
    lblShellCommand.Caption = "Shell Command Line";
    lay.Row(lblShellCommand, shell_command_line, 3600);
    lblBackupCmd.Caption = "Backup Command Line";
    lay.Row(lblBackupCmd, txtBackupCmd, 3600).Row(cbBackupCmdWait, 2400);
    lay.Buttons({&OKButton, &CancelButton});
    lay.Fit();
    // Set explicitly because it differs from the layout: the two message lines come before the
    // late charge, which stands above them on the screen.
    TabOrder({&shop_rate, &labor_surcharge_percent, &optLaborSurcharge[0], &optLaborSurcharge[1],
              &parts_surcharge_percent, &optPartsSurcharge[0], &optPartsSurcharge[1], &surcharge_description,
              &surcharge_is_sublet, &tax_rate[0], &tax_rate[1], &tax_rate[2], &tax_rate[3], &markups[0], &markups[1],
              &markups[2], &hand_msg1, &hand_msg2, &vavoz_late_charge_percent, &vavoz_terms, &shell_command_line,
              &txtBackupCmd, &cbBackupCmdWait, &OKButton, &CancelButton});
}

void frmSystemParameters::Form_Load() {
    const common::SysRecord& r = common::SysRec;
    // Emptied first, so loading again does not double the entries. "Yes" must stay at index 0, as
    // loading and saving both rely on it.
    surcharge_is_sublet.Clear();
    surcharge_is_sublet.AddItem("Yes");
    surcharge_is_sublet.AddItem("No");
    shop_rate.SetText(common::CentsText(r.shop_rate));
    ShowSurcharge(r.labor_surcharge_percent, labor_surcharge_percent, optLaborSurcharge);
    ShowSurcharge(r.parts_surcharge_percent, parts_surcharge_percent, optPartsSurcharge);
    surcharge_description.SetText(common::TrimNull(r.surcharge_description));
    // Anything but 'Y' in the record is shown as "No".
    surcharge_is_sublet.SetListIndex(r.surcharge_is_sublet == 'Y' ? 0 : 1);
    for (int i = 0; i < 4; ++i) tax_rate[i].SetText(PercentText(r.tax_rate[static_cast<size_t>(i)]));
    // The three boxes stand for levels 1 to 3 of the record's markups; level 0 is not shown.
    for (int i = 0; i < 3; ++i) markups[i].SetText(PercentText(r.markups[static_cast<size_t>(i) + 1]));
    hand_msg1.SetText(common::TrimNull(r.hand_msg1));
    hand_msg2.SetText(common::TrimNull(r.hand_msg2));
    vavoz_terms.SetText(common::TrimNull(r.vavoz_terms));
    vavoz_late_charge_percent.SetText(PercentText(r.vavoz_late_charge_percent));
    shell_command_line.SetText(common::TrimNull(r.shell_command_line));
    // The backup command and its wait flag have their own functions for reading and saving and are
    // not fields of the record.
    txtBackupCmd.SetText(common::GetBackupCmd());
    cbBackupCmdWait.SetValue(common::GetBackupCmdWait() ? ui::vbChecked : ui::vbUnchecked);
}

void frmSystemParameters::Form_Activate() { common::SetStatus("Updating System Parameters"); }

// Changes the format and not the amount: 7.5000 percent becomes 7.50 dollars. Digits beyond the
// second decimal are lost on the way, so 8.1234 turns into 8.12 and, switched back, into 8.1200.
void frmSystemParameters::ShowSurchargeKind(ui::TextBox& box, bool dollars) {
    box.SetText(basic::Format(basic::Val(box.Text()), dollars ? "0.00" : "0.0000"));
}

void frmSystemParameters::OKButton_Click() {
    // Every number is read before the record is held: one that does not fit refuses the OK.
    bool refused = false;
    // Passes a converted number through, or reports its label and moves the focus to its box.
    // `refused` makes that happen for the first bad entry alone, although the remaining ones are
    // still converted.
    const auto check = [&](std::optional<int32_t> value, const ui::Label& label, ui::TextBox& box) {
        if (!refused && !value) {
            refused = true;
            RefuseNumber(label.Caption, Caption);
            box.SetFocus();
        }
        // The 0 merely fills the variable; after a refusal the method returns before storing it.
        return value.value_or(0);
    };
    const int32_t shopRate = check(TypedCents(shop_rate.Text()), lblShopRate, shop_rate);
    const int32_t labor = check(TypedSurcharge(labor_surcharge_percent, optLaborSurcharge), lblLaborSurcharge,
                                labor_surcharge_percent);
    const int32_t parts = check(TypedSurcharge(parts_surcharge_percent, optPartsSurcharge), lblPartsSurcharge,
                                parts_surcharge_percent);
    int32_t taxes[4], marks[3];
    for (int i = 0; i < 4; ++i) taxes[i] = check(TypedLong(tax_rate[i].Text(), Percent), lblTaxRate[i], tax_rate[i]);
    for (int i = 0; i < 3; ++i) marks[i] = check(TypedLong(markups[i].Text(), Percent), lblMarkup[i], markups[i]);
    const int32_t late = check(TypedLong(vavoz_late_charge_percent.Text(), Percent), lblLateCharge,
                               vavoz_late_charge_percent);
    // Leaves before the record is held, with the dialog still open and the focus on the refused
    // box.
    if (refused) return;

    // Fetches the record again for update, so fields this dialog does not edit are written back as
    // they are now and not as they were at loading. The handle must reach PutSysRec, and nothing
    // in between waits for the user.
    const int fp = common::GetSysRec(true);
    common::SysRecord& r = common::SysRec;
    r.shop_rate = shopRate;
    r.labor_surcharge_percent = labor;
    r.parts_surcharge_percent = parts;
    r.surcharge_description = basic::Trim(surcharge_description.Text());
    r.surcharge_is_sublet = surcharge_is_sublet.ListIndex() == 0 ? 'Y' : 'N';
    for (size_t i = 0; i < 4; ++i) r.tax_rate[i] = taxes[i];
    for (size_t i = 0; i < 3; ++i) r.markups[i + 1] = marks[i]; // the Cost level keeps its value
    r.hand_msg1 = basic::Trim(hand_msg1.Text());
    r.hand_msg2 = basic::Trim(hand_msg2.Text());
    r.vavoz_terms = basic::Trim(vavoz_terms.Text());
    r.vavoz_late_charge_percent = late;
    r.shell_command_line = basic::Trim(shell_command_line.Text());
    common::PutSysRec(fp);
    // Saved after the record and outside its hold.
    common::SaveBackupCmd(basic::Trim(txtBackupCmd.Text()));
    common::SaveBackupCmdWait(cbBackupCmdWait.Value() == ui::vbChecked);
    Hide();
}

// Nothing needs undoing, because the shared record is not changed before OK has accepted every
// number.
void frmSystemParameters::CancelButton_Click() { Hide(); }

} // namespace settings
