// settings/gallery_settings.cpp -- the settings windows in the gallery, on the fixture shop
// with a filled-in company and its numbers.
#include <filesystem>
#include <memory>

#include "common/Passwords.h"
#include "common/SystemRecords.h"
#include "testing/FileBytes.h"
#include "settings/frmCanLabor.h"
#include "settings/frmCanLaborList.h"
#include "settings/frmCanNoteList.h"
#include "settings/frmCompanyInfo.h"
#include "settings/frmReOpen.h"
#include "settings/frmRepairCode.h"
#include "stores/WorkOrders.h"
#include "settings/frmEditChklst.h"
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
    // The whole record is copied before the first assignment; r is a reference to the shared
    // record, so each line below changes what the other windows would see.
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
        // Money is held in whole cents: 9500 is a rate of 95.00.
        r.shop_rate = 9500;
        r.labor_surcharge_percent = 30000;
        r.parts_surcharge_percent = -25000;
        r.surcharge_description = "Shop supplies";
        r.surcharge_is_sublet = 'N';
        r.tax_rate = {0, 0, 0, 0};
        r.markups = {0, 250000, 400000, 600000};
        r.hand_msg1 = "Thank you for your business!";
        r.hand_msg2 = "Have a nice day.";
        // Percents are stored times 10000, so 15000 is the 1.5% that the terms text below names;
        // the two have to be changed together.
        r.vavoz_late_charge_percent = 15000;
        r.vavoz_terms = "Net 30 days. 1.5% per month on past due balances.";
    }
    // Done in the destructor so that the record also comes back when a window throws while
    // loading.
    ~ShopRecordShown() { common::SysRec = kept_; }

private:
    common::SysRecord kept_;
};

// F needs a default constructor and ui::Form as its base. The record is put back as this function
// returns, so the window keeps the sample company only in what it took over during Load; anything
// it reads from the record later is the shared one again.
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
gallery::Entry checklist{"frmEditChklst", [](gallery::Shop&) { return Loaded<frmEditChklst>(); }};
gallery::Entry switches{"frmGlobalSwitches", [](gallery::Shop&) { return Loaded<frmGlobalSwitches>(); }};

// Three areas guarded; the boxes show only their masks.
gallery::Entry passwords{"frmPasswords", [](gallery::Shop&) {
    // A copy of the full record, put back right after Load. The window has to have taken what it
    // shows by then.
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
    // The name is joined on without a separator, so DataDir must already end in one.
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


// A few canned items and notes of a shop, read while the list loads.
gallery::Entry cannedLabor{"frmCanLaborList", [](gallery::Shop& shop) {
    const std::string path = shop.DataDir + "ZRCANLAB.DAT";
    // The amount is right-aligned against a code padded to five characters, and a tab parts the
    // two description lines, so the spacing inside these strings matters. Hours are in hundredths:
    // 150 at 9500 cents gives 150 * 9500 / 100 = 14250.
    testsupport::WriteFileBytes(path,
                                "150         9500               14250BRK1 Replace front brake pads\tResurface rotors\r\n"
                                "50          9500                4750OIL  Change oil and filter\r\n"
                                "100         9500                9500ALIGNFront end alignment\tCheck tire wear\r\n"
                                "25          9500                2375ROT  Rotate tires\r\n");
    auto f = std::make_unique<frmCanLaborList>();
    // Set before Load, so that the mode already stands when the window's load code runs.
    f->MaintMode = true;
    f->Load();
    std::filesystem::remove(path);
    return std::unique_ptr<ui::Form>(std::move(f));
}};

gallery::Entry cannedItem{"frmCanLabor", [](gallery::Shop&) {
    // Loaded does not fit here, because AddMode has to be set before Load and the texts put in
    // after it. The filled-in record stays in place until the function returns.
    ShopRecordShown shown;
    auto f = std::make_unique<frmCanLabor>();
    f->AddMode = false;
    f->Load();
    f->Hours.SetText("1.50");
    f->ShopRate.SetText("95.00");
    // The trailing space pads the code to five characters, as the codes in the canned labor file
    // are.
    f->txtCode.SetText("BRK1 ");
    f->Desc[0].SetText("REPLACE FRONT BRAKE PADS");
    f->Desc[1].SetText("RESURFACE ROTORS");
    // Comes after the texts, so the window ends up marked as unchanged whatever setting them did
    // to the flag.
    f->Changed = false;
    return std::unique_ptr<ui::Form>(std::move(f));
}};

gallery::Entry cannedNotes{"frmCanNoteList", [](gallery::Shop& shop) {
    const std::string path = shop.DataDir + "ZRCANNOT.DAT";
    // The tab separates a note's two lines; the middle note has none and so shows the one-line
    // case.
    testsupport::WriteFileBytes(path,
                                "Customer declined recommended repairs\tSee estimate for details\r\n"
                                "Road tested - no problems found\r\n"
                                "Vehicle needs an alignment\tTires show uneven wear\r\n");
    auto f = std::make_unique<frmCanNoteList>();
    f->MaintMode = true;
    f->Load();
    std::filesystem::remove(path);
    return std::unique_ptr<ui::Form>(std::move(f));
}};

gallery::Entry repairCode{"frmRepairCode", [](gallery::Shop&) {
    auto f = std::make_unique<frmRepairCode>();
    f->Load();
    // Filled in after Load, so that nothing the load code does to the boxes can wipe the sample.
    f->txtRepairCode.SetText("BRK");
    f->txtRepairCodeDesc.SetText("BRAKE SYSTEM REPAIR");
    return std::unique_ptr<ui::Form>(std::move(f));
}};

gallery::Entry reopenPrompt{"frmReOpen", [](gallery::Shop&) {
    auto f = std::make_unique<frmReOpen>();
    // The caption goes in before Load and the number after it: the window loads already knowing
    // which kind of number it asks for.
    f->lblWOorPO.Caption = "Paid Workorder Number";
    f->Load();
    f->txtNumber.SetText("10388");
    return std::unique_ptr<ui::Form>(std::move(f));
}};

// A paid order of the archive.
gallery::Entry reopenWo{"frmReOpenWO", [](gallery::Shop&) {
    // wo is a reference to the shared current order while kept is a full copy, so the assignment
    // near the end restores everything set in between.
    WorkOrders::WorkorderRec& wo = WorkOrders::CurrWo;
    const WorkOrders::WorkorderRec kept = wo;
    // Starts from a blank order, so no field of the order that was current before shows through
    // where the lines below set nothing.
    wo = WorkOrders::WorkorderRec{};
    wo.WorkorderNumber = 10388;
    wo.Status = "PAID";
    wo.Type = "Repair";
    wo.Pricing = "Retail";
    wo.PaymentComment = "Paid in full";
    // In cents, like the other amounts: 48712 is 487.12, of which 18.73 is tax.
    wo.Totals.WorkorderTotal = 48712;
    wo.Totals.WorkorderTax = 1873;
    wo.Totals.PaymentMethod = 2;
    wo.Customer.Firstname = "Dana";
    wo.Customer.Lastname = "Whitfield";
    wo.Customer.Spouse = "Lee";
    wo.Customer.SpouseLastname = "Whitfield";
    wo.Customer.Address = "22 Elm Street";
    wo.Customer.City = "Portsmouth";
    wo.Customer.State = "NH";
    wo.Customer.Zip = "03801";
    wo.Customer.HomePhone = "(603) 555-0142";
    wo.Customer.WorkPhone = "(603) 555-0190";
    wo.Customer.WorkExt = "12";
    wo.Customer.Salesperson = "Mike";
    wo.Vehicle.Year = "2016";
    wo.Vehicle.Make = "Ford";
    wo.Vehicle.Model = "Escape";
    wo.Vehicle.LicenseNumber = "4471 KD";
    wo.Vehicle.State = "NH";
    wo.Vehicle.VIN = "1FMCU9GX5GUA10442";
    wo.Vehicle.EngineSize = "2.5L";
    wo.Vehicle.Transmission = "AUTO";
    wo.Vehicle.Mileage = 84210;
    auto f = std::make_unique<frmReOpenWO>();
    f->Load();
    wo = kept;
    return std::unique_ptr<ui::Form>(std::move(f));
}};

} // namespace
} // namespace settings
