// workorders/dialogs/gallery_wodialogs.cpp -- the work-order line and closing dialogs in the window
// gallery, each on a small order of the fixture shop.
#include <memory>

#include "common/Employees.h"
#include "common/SystemRecords.h"
#include "stores/StartValues.h"
#include "common/DayNumbers.h"
#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "stores/InvKits.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/WorkOrders.h"
#include "testing/gallery/Gallery.h"
#include "workorders/dialogs/frmLabor.h"
#include "workorders/dialogs/frmNotes.h"
#include "workorders/dialogs/frmPayMethod.h"
#include "workorders/dialogs/frmPaySplit10.h"
#include "workorders/dialogs/frmSpelling.h"
#include "workorders/dialogs/frmWOKit.h"
#include "workorders/dialogs/frmWOPart.h"
#include "workorders/dialogs/frmWOPricing.h"
#include "workorders/dialogs/frmWOStatus.h"
#include "workorders/dialogs/frmWOTotals.h"
#include "workorders/dialogs/frmWOType.h"

namespace {

using namespace WorkOrders;

// Registers sample windows for the gallery, each through an entry whose function prepares data and
// returns a new form. Most of that data sits in global records such as CurrWo, CurrLaborRec and
// CurrPart, which the entries share, so an entry sets the values it relies on before it builds its
// form. Employees, part tags and the kit are written as encoded records into the shop's data
// directory. Forms with modes of their own, such as the part and notes dialogs, get those set
// after construction.
int32_t Day(int y, int m, int d) { return static_cast<int32_t>(basic::DateSerial(y, m, d)) + common::DayNumberBase; }

// An order with parts, labor, a sublet and a credit.
void TypicalOrder() {
    CurrWo.WorkorderNumber = 1042;
    CurrWo.Status = "CLOSED";
    CurrWo.Pricing = "Retail";
    WoTotalsRec& t = CurrWo.Totals;
    // CurrWo is shared by several entries, so the totals start from an empty record; otherwise
    // split payments set by the frmPaySplit10 entry would remain.
    t = WoTotalsRec{};
    t.Date[DateOpen] = Day(2024, 3, 18);
    t.Date[DateClosed] = Day(2024, 3, 19);
    // Amounts are in cents: 18450 is 184.50.
    t.Subtotal[CatParts] = 18450;
    t.Cost[CatParts] = 11020;
    t.Subtotal[CatLabor] = 26100;
    t.Cost[CatLabor] = 9800;
    t.Subtotal[CatSublet] = 4500;
    t.Cost[CatSublet] = 3000;
    t.Subtotal[CatWaste] = 350;
    t.Subtotal[CatCredit] = 1000;
    t.TaxRate = {82500, 0, 82500, 82500};
    // Discount rates are in millionths and index 1 is labor: 50000 is 5 %, which takes 1305 off
    // the 26100 of labor.
    t.Discount[1] = 50000;
    t.WorkorderTax = 1894;
    // The total agrees with the figures above: charges of 49400, less 1305 labor discount and 1000
    // credit, plus 1894 tax, give 48989. Change one and the others must follow.
    t.WorkorderTotal = 48989;
    CurrWo.PaymentComment = "CHECK 2231";
    WoLaborLine l;
    l.Text[0] = "REPLACE FRONT PADS";
    l.Hours = 180;
    WoLaborLine done;
    done.Text[0] = "done";
    // The list is replaced rather than appended to, so opening several entries does not pile up
    // lines.
    CurrWo.Labor = {l, done};
}

void WriteEmployees(const gallery::Shop& shop) {
    auto emp = [](int32_t n, const char* name) {
        common::EmployeeRec e;
        e.EmpNumber = n;
        e.EmpName = name;
        // The name is filled with NULs to 32 characters before it is encoded.
        e.EmpName.resize(32, '\0');
        return common::EncodeEmployee(e);
    };
    int fp = -1;
    files::Open(shop.DataDir + common::EmployeeFileName, files::Mode::Binary, files::Access::Write, files::Lock::Shared,
                fp);
    // Both records go out in one write, back to back from the start of the file.
    files::PutAt(fp, 0, emp(7, "SMITH, JOE") + emp(12, "DOE, ANN"));
    files::Close(fp);
}

// A kit part in CurrPart with its two components in the shop's files.
void KitPart(const gallery::Shop& shop) {
    auto tag = [](const char* number, const char* desc, int16_t qty, int32_t offset) {
        Inventory::InvTagRec t;
        t.StockNumber = number;
        t.Description = desc;
        t.InStock = qty;
        t.Tag = offset;
        return Inventory::EncodeInvTag(t);
    };
    int fp = -1;
    files::Open(shop.DataDir + Inventory::InvTagFileName, files::Mode::Binary, files::Access::Write,
                files::Lock::Shared, fp);
    // The two stock numbers here are the ones the kit's lines name below, so both components can
    // be found.
    files::PutAt(fp, 0, tag("PADS-F", "FRONT BRAKE PADS", 6, 0) + tag("SHIMS", "SHIM SET", 2, 344));
    files::Close(fp);
    // The tag file is written and closed before this point, because the cache is filled from it.
    Inventory::AllocateInvTagCache();
    int32_t added = 0;
    // Each call loads a further batch; the loop has no body and runs until the call reports that
    // it is done.
    while (!Inventory::LoadInvTagBlocks(1000, added)) {
    }
    Inventory::InvKitRec kit;
    kit.KitPart = "BRAKE-KIT";
    kit.KitLines[0] = "PADS-F(1)";
    // Kit lines are padded with NULs to KitLineLen before the record is encoded.
    kit.KitLines[0].resize(Inventory::KitLineLen, '\0');
    kit.KitLines[1] = "SHIMS(2)";
    kit.KitLines[1].resize(Inventory::KitLineLen, '\0');
    files::Open(shop.DataDir + Inventory::InvKitFileName, files::Mode::Binary, files::Access::Write,
                files::Lock::Shared, fp);
    files::PutAt(fp, 0, Inventory::EncodeInvKit(kit));
    files::Close(fp);
    // An empty master record clears whatever another entry left in CurrPart.
    Inventory::CurrPart.Mast = Inventory::InvMastRec{};
    Inventory::CurrPart.Mast.StockNumber = "BRAKE-KIT";
    Inventory::CurrPart.Mast.Description = "FRONT BRAKE KIT";
    // The same kit number and a location starting with "KIT:" go into the current part, which the
    // kit dialog is opened on.
    Inventory::CurrPart.Mast.Location = "KIT:(89.95,109.00)";
    Inventory::CurrPart.Mast.DisposalFee = 150;
}

gallery::Entry totals{"frmWOTotals", [](gallery::Shop&) {
    TypicalOrder();
    return std::make_unique<workorders::frmWOTotals>();
}};

gallery::Entry status{"frmWOStatus", [](gallery::Shop&) {
    TypicalOrder();
    return std::make_unique<workorders::frmWOStatus>();
}};

gallery::Entry payMethod{"frmPayMethod", [](gallery::Shop&) {
    StartValues::SetAll();   // the payment method names
    CurrWoTag.Totals.PaymentMethod = 3;
    return std::make_unique<workorders::frmPayMethod>();
}};

gallery::Entry paySplit{"frmPaySplit10", [](gallery::Shop&) {
    StartValues::SetAll();
    TypicalOrder();
    // This must follow TypicalOrder, which sets the status to CLOSED.
    CurrWo.Status = "PAID";
    WoTotalsRec& t = CurrWo.Totals;
    t.SplitType[0] = 2;
    t.SplitAmount[0] = 20000;
    t.SplitDate[0] = Day(2024, 3, 19);
    t.SplitType[1] = 1;
    // The two payments, 20000 and 28989, add up to the order's total of 48989.
    t.SplitAmount[1] = 28989;
    t.SplitDate[1] = Day(2024, 3, 20);
    return std::make_unique<workorders::frmPaySplit10>();
}};

gallery::Entry labor{"frmLabor", [](gallery::Shop& shop) {
    TypicalOrder();
    // The file must hold employee 7, whom the labor line below refers to.
    WriteEmployees(shop);
    common::SysRec.shop_rate = 14500;
    workorders::LaborAddMode = false;
    CurrLaborRec = WoLaborLine{};
    CurrLaborRec.EmployeeNumber = 7;
    // Hours are in hundredths: 1.80 hours at 145.00 come to 261.00, the 26100 in Amount.
    CurrLaborRec.Hours = 180;
    CurrLaborRec.Rate = 14500;
    CurrLaborRec.Amount = 26100;
    CurrLaborRec.Text[0] = "REPLACE FRONT BRAKE PADS AND RESURFACE BOTH FRONT ROTORS, CHECK";
    CurrLaborRec.Text[1] = "CALIPER SLIDES";
    CurrLaborRec.Text[2] = "ROAD TEST";
    CurrLaborRec.FollowupDays = 180;
    // This is 180 days after the order's open date of March 18, in step with FollowupDays.
    CurrLaborRec.FollowupDate = Day(2024, 9, 14);
    return std::make_unique<workorders::frmLabor>();
}};

gallery::Entry notes{"frmNotes", [](gallery::Shop&) {
    CurrWo.WorkorderNumber = 1042;
    CurrNoteRec = {"CUSTOMER WILL WAIT. CALL 555-0142 WHEN READY.", "KEYS IN DROP BOX.", "", "", "", "", "", "", "Y"};
    auto f = std::make_unique<workorders::frmNotes>();
    f->NoteMode = "WO";
    return f;
}};

gallery::Entry part{"frmWOPart", [](gallery::Shop&) {
    Inventory::CurrPart.Mast = Inventory::InvMastRec{};
    Inventory::CurrPart.Mast.StockNumber = "PF-2231";
    Inventory::CurrPart.Mast.Description = "OIL FILTER";
    Inventory::CurrPart.Mast.Pricing = {310, 420, 520, 649};
    Inventory::CurrPart.Mast.QtyInStock = 14;
    Inventory::CurrPart.Mast.DisposalFee = 0;
    Inventory::InvList.PricingLevel = 3;
    auto f = std::make_unique<workorders::frmWOPart>();
    f->AddMode = true;
    f->NonStock = false;
    // The mode flags are set first, since this call prepares the dialog for them; AskCorePart
    // keeps the same order.
    f->Form_Activate_At_Load();
    return f;
}};

gallery::Entry kit{"frmWOKit", [](gallery::Shop& shop) {
    KitPart(shop);
    auto f = std::make_unique<workorders::frmWOKit>();
    f->AddMode = true;
    return f;
}};

gallery::Entry woType{"frmWOType", [](gallery::Shop&) {
    WoTypeChoice = "Repair";
    return std::make_unique<workorders::frmWOType>();
}};

gallery::Entry pricing{"frmWOPricing", [](gallery::Shop&) {
    PricingChoice = "Retail";
    auto f = std::make_unique<workorders::frmWOPricing>();
    f->CancelAllowed = true;
    return f;
}};

gallery::Entry spelling{"frmSpelling", [](gallery::Shop&) {
    auto f = std::make_unique<workorders::frmSpelling>();
    // The misspelled word comes first, then the suggestions offered for it.
    f->ShowWord("ROTRS", {"ROTORS", "ROTOR", "ROTS"});
    return f;
}};

} // namespace
