// settings/gallery_settings.cpp -- the settings windows in the gallery, on the fixture shop
// with a filled-in company and its numbers.
#include <filesystem>
#include <memory>

#include "common/Passwords.h"
#include "common/SystemRecords.h"
#include "testing/FileBytes.h"
#include "settings/frmCompanyInfo.h"
#include "settings/frmGlobalSwitches.h"
#include "settings/frmPasswords.h"
#include "settings/frmPrinterSetup.h"
#include "settings/frmWODisclaimer.h"
#include "settings/frmOtherSystemParams.h"
#include "settings/frmSystemParameters.h"
#include "testing/gallery/Gallery.h"

namespace settings {
namespace {

// The shop's record with a company filled in while a window loads, put back afterwards:
// the other windows of the gallery share it.
class ShopRecordShown {
public:
    ShopRecordShown() : kept_(common::SysRec) {
        common::SysRecord& r = common::SysRec;
        r.company_name = "Granite State Auto Repair";
        r.extra_company_name = "Foreign & Domestic - Since 1962";
        r.company_address = "1450 Lafayette Road";
        r.company_city = "Portsmouth";
        r.company_state = "NH";
        r.company_zip = "03801";
        r.state_reg_number = "NH-INSP-20417";
        r.company_phone1 = "(603) 555-0100";
        r.company_phone2 = "(603) 555-0101";
        r.fed_id_number = "02-5550100";
        r.state_id_number = "NH-88213";
        r.next_workorder_number = 10452;
        r.next_estimate_number = 2210;
        r.next_purchaseorder_number = 873;
        r.next_customer_number = 3318;
        r.next_employee_number = 14;
        r.prompt_timeout = 60;
        r.shop_rate = 9500;
        r.labor_surcharge_percent = 30000;
        r.parts_surcharge_percent = -25000;
        r.surcharge_description = "Shop supplies";
        r.surcharge_is_sublet = 'N';
        r.tax_rate = {0, 0, 0, 0};
        r.markups = {0, 250000, 400000, 600000};
        r.hand_msg1 = "Thank you for your business!";
        r.hand_msg2 = "Have a nice day.";
        r.vavoz_late_charge_percent = 15000;
        r.vavoz_terms = "Net 30 days. 1.5% per month on past due balances.";
    }
    ~ShopRecordShown() { common::SysRec = kept_; }

private:
    common::SysRecord kept_;
};

template <class F>
std::unique_ptr<ui::Form> Loaded() {
    ShopRecordShown shown;
    auto f = std::make_unique<F>();
    f->Load();
    return f;
}

gallery::Entry companyInfo{"frmCompanyInfo", [](gallery::Shop&) { return Loaded<frmCompanyInfo>(); }};
gallery::Entry systemParameters{"frmSystemParameters",
                                [](gallery::Shop&) { return Loaded<frmSystemParameters>(); }};
gallery::Entry otherParams{"frmOtherSystemParams", [](gallery::Shop&) { return Loaded<frmOtherSystemParams>(); }};
gallery::Entry printerSetup{"frmPrinterSetup", [](gallery::Shop&) { return Loaded<frmPrinterSetup>(); }};
gallery::Entry switches{"frmGlobalSwitches", [](gallery::Shop&) { return Loaded<frmGlobalSwitches>(); }};

// Three areas guarded; the boxes show only their masks.
gallery::Entry passwords{"frmPasswords", [](gallery::Shop&) {
    const common::PasswordRecord kept = common::PasswordRec;
    common::PasswordRec.Password[common::PwdPayroll] = "payday";
    common::PasswordRec.Password[common::PwdSystem] = "owner";
    common::PasswordRec.Password[common::PwdSecurity] = "owner2";
    auto f = std::make_unique<frmPasswords>();
    f->Load();
    common::PasswordRec = kept;
    return std::unique_ptr<ui::Form>(std::move(f));
}};

// The shop's disclaimer while the window reads it; the other windows of the gallery print
// without one, as before.
gallery::Entry disclaimer{"frmWODisclaimer", [](gallery::Shop& shop) {
    const std::string path = shop.DataDir + "disclaim.txt";
    testsupport::WriteFileBytes(path,
                                "I hereby authorize the above repair work to be done along with the necessary\r\n"
                                "materials. You and your employees may operate the vehicle for testing and\r\n"
                                "inspection. An express mechanic's lien is acknowledged on the vehicle to\r\n"
                                "secure the amount of repairs thereto.\r\n"
                                "Not responsible for loss or damage to cars or articles left in cars.\r\n");
    auto f = std::make_unique<frmWODisclaimer>();
    f->Load();
    std::filesystem::remove(path);
    return std::unique_ptr<ui::Form>(std::move(f));
}};

} // namespace
} // namespace settings
