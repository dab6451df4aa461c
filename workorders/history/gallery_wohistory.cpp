// workorders/history/gallery_wohistory.cpp -- the history window, the number prompt, the sublet and
// purchase-order parts pickers and the follow-ups dialog in the window gallery.
#include <memory>

#include "common/DayNumbers.h"
#include "stores/StartValues.h"
#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "stores/FollowUps.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/WoArchive.h"
#include "stores/WoFile.h"
#include "stores/WoIndex.h"
#include "stores/WorkOrders.h"
#include "testing/FileBytes.h"
#include "testing/gallery/Gallery.h"
#include "stores/PoLinks.h"
#include "workorders/dialogs/frmPickAPo.h"
#include "workorders/dialogs/frmSubList.h"
#include "workorders/dialogs/frmWOFollowup.h"
#include "workorders/history/frmWOHist.h"
#include "workorders/dialogs/frmWoPoNum.h"

namespace {

using namespace WorkOrders;

// Turns a calendar date into the day number the stores keep: the serial is cut to a whole number
// first, then shifted by the common base, so the dates below can be given as year, month and day.
int32_t Day(int y, int m, int d) { return static_cast<int32_t>(basic::DateSerial(y, m, d)) + common::DayNumberBase; }

// Fills the shared CurrWo from scratch, so each call destroys the order before it. Callers take
// what they need with BuildCurrWoTag and BuildWoText before calling again. The tag is not built
// here, only the order itself.
void SmithOrder(int32_t number, const std::string& status, const char* last = "SMITH", const char* first = "JOHN") {
    ClearWo();
    CurrWo.WorkorderNumber = number;
    CurrWo.Status = status;
    CurrWo.Type = "Repair";
    CurrWo.Pricing = "Retail";
    CurrWo.Customer.CustomerNumber = 31;
    CurrWo.Customer.Lastname = last;
    CurrWo.Customer.Firstname = first;
    CurrWo.Customer.Address = "12 ELM STREET";
    CurrWo.Customer.City = "SPRINGFIELD";
    CurrWo.Customer.State = "IL";
    CurrWo.Customer.Zip = "62701";
    CurrWo.Customer.HomePhone = "217-555-0142";
    CurrWo.Vehicle.Year = "2016";
    CurrWo.Vehicle.Make = "FORD";
    CurrWo.Vehicle.Model = "F150";
    CurrWo.Vehicle.EngineSize = "5.0L";
    CurrWo.Vehicle.Transmission = "AUTO";
    CurrWo.Vehicle.VIN = "1FTEW1EF5GFA12345";
    CurrWo.Vehicle.LicenseNumber = "SMT 421";
    CurrWo.Vehicle.State = "IL";
    CurrWo.Vehicle.Mileage = 84210;
    WoTotalsRec& t = CurrWo.Totals;
    t.Date[DateOpen] = Day(2024, 3, 18);
    // An open order has no closing day, which is kept as 0; any other status closes the day after
    // it was opened.
    t.Date[DateClosed] = status == "OPEN" ? 0 : Day(2024, 3, 19);
    // Amounts are in cents and agree with the lines below: parts 649 + 9151 = 9800 at a cost of
    // 310 + 5090 = 5400. Change a line and these must follow.
    t.Subtotal[CatParts] = 9800;
    t.Cost[CatParts] = 5400;
    t.Subtotal[CatLabor] = 21750;
    t.Cost[CatLabor] = 8100;
    t.TaxRate = {82500, 0, 0, 0};
    // The tax falls on the parts alone: 9800 at 8.25% is 808.5, rounded to 809. The total is then
    // 9800 + 21750 + 809 = 32359.
    t.WorkorderTax = 809;
    t.WorkorderTotal = 32359;
    CurrWo.Parts[0] = WoPartLine{"PF-2231", "OIL FILTER", 1, 310, 649, 649};
    // The brake pads go in as the second line, and the resize then drops whatever ClearWo left
    // behind it. The "done" line has to come last, since it marks the end of the parts.
    CurrWo.Parts.insert(CurrWo.Parts.begin() + 1, WoPartLine{"BP-880", "FRONT BRAKE PADS", 1, 5090, 9151, 9151});
    CurrWo.Parts.resize(2);
    CurrWo.Parts.push_back(WoPartLine{"done", "", 0, 0, 0, 0});
    CurrWo.Labor[0].Text[0] = "REPLACE FRONT BRAKE PADS";
    CurrWo.Labor[0].Text[1] = "ROAD TEST";
    CurrWo.Labor[0].EmployeeNumber = 7;
    // Hours are in hundredths: 150 is 1.5 hours, and at 145.00 an hour that makes the 217.50 in
    // Amount and in the labour subtotal.
    CurrWo.Labor[0].Hours = 150;
    CurrWo.Labor[0].Rate = 14500;
    CurrWo.Labor[0].Amount = 21750;
    // The same shape as the parts: one real line, then a blank one whose first text is "done" to
    // end the list.
    CurrWo.Labor.resize(1);
    CurrWo.Labor.push_back(WoLaborLine{});
    CurrWo.Labor.back().Text[0] = "done";
    CurrWo.Notes[0][0] = "CUSTOMER WAITING.";
}

// One archived order and one open order of the same customer.
void WriteHistory(const gallery::Shop& shop) {
    // The archived order under a name as long as an order keeps, which the history shows whole.
    SmithOrder(1031, "PAID", "MONTGOMERY-WASHINGTON", "ELIZABETH");
    // The tag and the text must both be taken now, because the second SmithOrder call overwrites
    // CurrWo and the next BuildCurrWoTag overwrites CurrWoTag.
    BuildCurrWoTag();
    const std::string archived = BuildWoText();
    ArchWoTagRec a;
    a.WorkorderNumber = 1031;
    a.CustomerName = CurrWoTag.CustomerName;
    a.CustomerNumber = 31;
    a.VIN = CurrWoTag.VIN;
    a.License = CurrWoTag.License;
    // The archive file will hold just this one order, so its text starts at byte 0.
    a.ArchiveOffset = 0;
    SmithOrder(1042, "OPEN");
    BuildCurrWoTag();
    ArchWoTagRec b = a;
    b.WorkorderNumber = 1042;
    // An offset of -1 says that the order has no text in the archive; it is read from its own work
    // file instead.
    b.ArchiveOffset = -1;
    testsupport::WriteFileBytes(shop.DataDir + "ZRINVOIC.DAT", archived);
    testsupport::WriteFileBytes(shop.DataDir + "ZRINCTAG.DAT", EncodeArchWoTag(a) + EncodeArchWoTag(b));
    // The empty first tag stands for the slot the archived order gave up, so order 1042 sits in
    // the second slot of the open index.
    testsupport::WriteFileBytes(shop.DataDir + "ZROPENWO.DAT", EncodeWoTag(WoTagRec{}) + EncodeWoTag(CurrWoTag));
    testsupport::WriteFileBytes(shop.DataDir + WoFileName(1042), BuildWoText());
    // Leaves no current order behind, so that the window opens without one.
    ClearWo();
    CurrWoTag = {};
}

// Once per shop: the entries share it.
void WritePos(const gallery::Shop& shop) {
    // Keeps the data folder last written to. A second entry using the same shop returns at once,
    // while a shop with another folder gets its own files.
    static std::string writtenFor;
    if (writtenFor == shop.DataDir) return;
    writtenFor = shop.DataDir;
    using namespace PurchaseOrders;
    // Builds one purchase order in the shared CurrPo and stores it. Both lists end with a "done"
    // line, and all fields must be set before the two writes, which take the order from CurrPo.
    auto po = [](int32_t number, const char* vendor, const char* status, const char* inv) {
        ClearPo();
        CurrPo.PONumber = number;
        CurrPo.Status = status;
        CurrPo.Vendor.VendorName = vendor;
        CurrPo.VendorInvoiceNumber = inv;
        CurrPo.Parts = {{"BP-880", "FRONT BRAKE PADS", 2, 2, 5090, 0, "N"},
                        {"PF-2231", "OIL FILTER", 6, 6, 310, 0, "N"},
                        {"done", "", 0, 0, 0, 0, ""}};
        CurrPo.Sublets = {{"MACHINE SHOP INC", "MS-77", 4000, 6000, "TURN FRONT ROTORS", "N"},
                          {"done", "", 0, 0, "", ""}};
        WriteActivePoFile();
        WritePOFile();
    };
    po(2201, "NAPA AUTO PARTS", "CLOSED", "88120");
    po(2202, "RADIATOR PLUS", "ON ACCT", "R-4410");
    // The widest an order row takes: a vendor's name of 31 characters, an invoice number of 10
    // and a link to a work order of a customer's name of 32.
    po(2203, "CONSOLIDATED FLEET PARTS SUPPLY", "CLOSED", "INV-2026-8");
    GetPOLink(2203);   // loads the links
    // Both numbers are padded to six digits, so order 2203 is written "002203". The name is cut at
    // 32 characters to fill its field.
    CurrPoLink = {"002203", "W", "001424", "DE LA CRUZ WHITFIELD,MARY ELIZAB"};
    SavePOLink();
}

// Writes the stock tags and their master records side by side, one of each per part, then fills
// the tag cache from the new files.
void WriteParts(const gallery::Shop& shop) {
    std::string tags, masts;
    const struct {
        const char* number;
        const char* desc;
        int16_t qty;
    } parts[] = {{"BP-880", "FRONT BRAKE PADS", 4}, {"PF-2231", "OIL FILTER", 14}};
    int i = 0;
    for (const auto& p : parts) {
        Inventory::InvTagRec t;
        t.StockNumber = p.number;
        t.Description = p.desc;
        t.InStock = p.qty;
        // Each tag points at its master record by byte offset: 0 for the first part, one record
        // length for the second. Both strings must therefore grow in the same order.
        t.Tag = static_cast<int32_t>(i++ * Inventory::InvMastRecLen);
        tags += Inventory::EncodeInvTag(t);
        Inventory::InvMastRec m;
        m.StockNumber = p.number;
        m.Description = p.desc;
        m.QtyInStock = p.qty;
        masts += Inventory::EncodeInvMast(m);
    }
    testsupport::WriteFileBytes(shop.DataDir + Inventory::InvTagFileName, tags);
    testsupport::WriteFileBytes(shop.DataDir + Inventory::InvMastFileName, masts);
    // The cache comes after the files because it is loaded from them. The loop has no body: each
    // call loads a further block, and a true result ends it.
    Inventory::AllocateInvTagCache();
    int32_t added = 0;
    while (!Inventory::LoadInvTagBlocks(1000, added)) {
    }
}

// The start values and files must be in place before the form loads. The search is then run
// through the button's handler, so the picture shows a found order and not an empty window.
gallery::Entry history{"frmWOHist", [](gallery::Shop& shop) {
    StartValues::SetAll();
    WriteHistory(shop);
    auto f = std::make_unique<workorders::frmWOHist>();
    f->Load();
    f->srchName.SetText("MONTGOMERY-WASHINGTON");
    f->cmdSearch_Click();
    return f;
}};

// Writes no store files: the number is only text typed into the box after loading, and nothing
// looks it up here.
gallery::Entry woPoNum{"frmWoPoNum", [](gallery::Shop&) {
    auto f = std::make_unique<workorders::frmWoPoNum>();
    f->WoMode = false;
    f->Load();
    f->WoPoNum.SetText("2201");
    return f;
}};

gallery::Entry subList{"frmSubList", [](gallery::Shop& shop) {
    WritePos(shop);
    return std::make_unique<workorders::frmSubList>();
}};

// The parts files come first so that the stock cache is filled. The first row can be chosen only
// once Load has run, and the pick then acts on that row.
gallery::Entry pickAPo{"frmPickAPo", [](gallery::Shop& shop) {
    WriteParts(shop);
    WritePos(shop);
    auto f = std::make_unique<workorders::frmPickAPo>();
    f->Load();
    f->PoPartList.SetListIndex(0);
    f->cmdPick1_Click();
    return f;
}};

// Both follow-ups belong to the order SmithOrder leaves in CurrWo. The later date is created
// first, so the order of creation differs from the order of the dates.
gallery::Entry followups{"frmWOFollowup", [](gallery::Shop&) {
    SmithOrder(1042, "OPEN");
    WoLaborLine l;
    l.Text[0] = "REPLACE FRONT BRAKE PADS";
    l.Text[1] = "ROAD TEST";
    l.EmployeeNumber = 7;
    l.Hours = 150;
    l.Rate = 14500;
    l.Amount = 21750;
    l.FollowupDate = Day(2024, 9, 14);
    FollowUps::CreateFollowUp(CurrWo, l);
    // The line is reused: only its text and date change, while the employee, hours and amounts
    // stay as they were for the first follow-up.
    l.Text = {"CHANGE OIL AND FILTER", "", "", "", "", "", "", ""};
    l.FollowupDate = Day(2024, 6, 18);
    FollowUps::CreateFollowUp(CurrWo, l);
    return std::make_unique<workorders::frmWOFollowup>();
}};

} // namespace
