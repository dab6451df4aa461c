// purchasing/gallery_podialogs.cpp -- the purchase-order dialogs and the purchasing reports
// in the gallery, on a few vendors and orders of the fixture shop.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/basic/Dates.h"
#include "common/DayNumbers.h"
#include "common/SystemRecords.h"
#include "stores/Inventory.h"
#include "stores/PoArchive.h"
#include "stores/PoLinks.h"
#include "stores/PurchaseOrders.h"
#include "stores/Vendors.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"
#include "purchasing/PartStickers.h"
#include "purchasing/frmMarkPOsPaid.h"
#include "purchasing/frmMessage.h"
#include "purchasing/frmPOLink.h"
#include "purchasing/frmPOPart.h"
#include "purchasing/frmPOStatus.h"
#include "purchasing/frmPOTotals.h"
#include "purchasing/frmPaidPO.h"
#include "purchasing/frmPayables.h"
#include "purchasing/frmReOpenPO.h"
#include "purchasing/frmVendorPrint.h"
#include "testing/FileBytes.h"
#include "testing/gallery/Gallery.h"

namespace purchasing {
namespace {

using namespace PurchaseOrders;

// Registers the purchasing dialogs and reports with the gallery, each entry building its window on
// sample data. The dialogs take theirs from shared records in memory such as CurrPo, which AnOrder
// fills anew. Four report windows read files instead: ShopFilesKept saves the shop's files,
// WriteVendorsAndOrders replaces them, the window loads and runs its view, and the files go back
// when the entry returns. March supplies the dates, turning a day of March 2024 into the day
// number the orders store.
int32_t March(int day) { return static_cast<int32_t>(basic::DateSerial(2024, 3, day)) + common::DayNumberBase; }

// Apart from the name, the contact and the third phone the sample vendors are alike. The third
// phone is empty by default, so lists can show vendors with and without one.
Vendors::VendorRec Vendor(const char* name, const char* contact, const char* phone3 = "") {
    Vendors::VendorRec v;
    v.VendorName = name;
    v.Contact = contact;
    v.Address = "77 Depot Road";
    v.City = "Dover";
    v.State = "NH";
    v.Zip = "03820";
    v.Phone1 = "(603) 555-0170";
    v.Phone1Ext = "12";
    v.Phone2 = "(603) 555-0171";
    v.Phone3 = phone3;
    v.TaxIdNumber = "02-5550170";
    return v;
}

// The shop's vendor, index and tag files as they were, put back when the report has read
// ours: the other windows of the gallery share the shop, and an index entry without its
// work file would make them ask.
class ShopFilesKept {
public:
    // The names are appended straight to dataDir, which must therefore end in a separator. A file
    // that does not exist is kept as an empty string, so that kept_ stays in step with Names.
    explicit ShopFilesKept(std::string dataDir) : dir_(std::move(dataDir)) {
        for (const char* name : Names) {
            const std::string path = dir_ + name;
            kept_.push_back(std::filesystem::exists(path) ? testsupport::ReadFileBytes(path) : std::string());
        }
    }
    // The files are written back before the reload, and the count is set to -1 so that the vendors
    // are read again; otherwise the next window would still find the three sample vendors in
    // memory. A file that was missing comes back as an empty one.
    ~ShopFilesKept() {
        for (size_t i = 0; i < kept_.size(); ++i) testsupport::WriteFileBytes(dir_ + Names[i], kept_[i]);
        Vendors::VendorCount = -1;
        Vendors::LoadVendors();
    }

private:
    // The position in this array pairs a file with its bytes in kept_. A further file the samples
    // overwrite has to be added here to be put back.
    static constexpr const char* Names[] = {Vendors::VendorFileName, OpenPoFileName, PoArchiveTagFileName};
    std::string dir_;
    std::vector<std::string> kept_;
};

// Three vendors, their closed and on-account orders in the index and paid ones in the tags.
void WriteVendorsAndOrders(const std::string& dataDir) {
    const Vendors::VendorRec vendors[] = {Vendor("Granite State Parts", "Pat Lyle"),
                                          Vendor("Seacoast Supply", "Dana Roy", "(603) 555-0199"),
                                          Vendor("Bay Brake & Clutch", "Lee Ames")};
    std::string bytes;
    // The encoded records follow one another without a separator, so a vendor's place here is its
    // slot in the file.
    for (const Vendors::VendorRec& v : vendors) bytes += Vendors::EncodeVendor(v);
    testsupport::WriteFileBytes(dataDir + Vendors::VendorFileName, bytes);
    Vendors::VendorCount = -1;
    Vendors::LoadVendors();

    struct Order {
        int32_t number;
        int vendor;
        int16_t status;
        int day;
        const char* invoice;
        int32_t parts, sublet, tax, ship, total;
        int16_t method;
    };
    // The total is parts, sublet, tax and shipping added up; keep it so when changing a figure.
    // For 1101 that is 18450 + 0 + 1107 + 850 = 20407.
    const Order orders[] = {{1101, 0, PoClosed, 4, "A1701", 18450, 0, 1107, 850, 20407, 0},
                            {1102, 0, PoOnAcct, 7, "A1733", 6200, 4500, 0, 0, 10700, 0},
                            {1103, 1, PoClosed, 11, "S-220", 3300, 0, 0, 600, 3900, 0},
                            {1104, 2, PoClosed, 14, "77812", 12800, 0, 768, 0, 13568, 0}};
    std::string index, tags;
    for (const Order& o : orders) {
        PoTagRec t;
        t.PONumber = o.number;
        t.Vendor = vendors[o.vendor].VendorName;
        t.VendorInvoiceNumber = o.invoice;
        t.Status = o.status;
        // Opened three days before closing; the archived copy below is paid two days after. Order
        // 1101 runs March 1, 4 and 6, and the last payment falls on March 16, so a report on the
        // whole of March covers every date.
        t.Totals.Date[PoDateOpen] = March(o.day - 3);
        t.Totals.Date[PoDateClosed] = March(o.day);
        t.Totals.Cost[PoParts] = o.parts;
        t.Totals.Cost[PoSublet] = o.sublet;
        t.Totals.POInputTax = o.tax;
        t.Totals.POShipping = o.ship;
        t.Totals.POInputTotal = o.total;
        t.FileName = PoFileName(o.number);
        index += EncodePoTag(t);
        ArchPoTagRec a;
        // Each order also yields a paid one, numbered 100 lower to keep the two apart: 1101 gives
        // 1001.
        a.PONumber = o.number - 100;
        a.Vendor = t.Vendor;
        a.VendorInvoiceNumber = t.VendorInvoiceNumber;
        a.Status = PoPaid;
        // The totals are copied first and the payment added after, or the copy would wipe the
        // payment date and method.
        a.Totals = t.Totals;
        a.Totals.Date[PoDatePaid] = March(o.day + 2);
        // Both methods occur in the report: odd order numbers get 3, even ones 1.
        a.Totals.PaymentMethod = static_cast<int16_t>(o.number % 2 ? 3 : 1);
        a.ArchiveOffset = 0;
        tags += EncodeArchPoTag(a);
    }
    testsupport::WriteFileBytes(dataDir + OpenPoFileName, index);
    testsupport::WriteFileBytes(dataDir + PoArchiveTagFileName, tags);
    common::SysRec.company_name = "Harbor Street Auto";
}

// Fills CurrPo in memory and writes no file. ClearPo comes first because an earlier entry may have
// left its own order there. The dates, shipping, tax and total agree with order 1101 of the report
// samples.
void AnOrder() {
    ClearPo();
    CurrPo.PONumber = 1101;
    CurrPo.Status = "CLOSED";
    CurrPo.Vendor = Vendor("Granite State Parts", "Pat Lyle");
    CurrPo.VendorInvoiceNumber = "A1701";
    CurrPo.Employee = "RICK";
    CurrPo.POPaymentComment = "CHECK 5512";
    CurrPo.Totals.Date[PoDateOpen] = March(1);
    CurrPo.Totals.Date[PoDateClosed] = March(4);
    CurrPo.Totals.POShipping = 850;
    CurrPo.Totals.POInputTax = 1107;
    CurrPo.Totals.POInputTotal = 20407;
    Vendors::CurrVendor = CurrPo.Vendor;
}

gallery::Entry totals{"frmPOTotals", [](gallery::Shop&) {
    AnOrder();
    auto f = std::make_unique<frmPOTotals>();
    // Set before Load, so that the flag already holds while the window loads.
    f->ChangeHeader = true;
    f->Load();
    return f;
}};

gallery::Entry status{"frmPOStatus", [](gallery::Shop&) {
    AnOrder();
    auto f = std::make_unique<frmPOStatus>();
    f->Load();
    return f;
}};

// The window is not loaded here; its three captions and the part number are given directly, and
// the part in the text must match PartNumber.
gallery::Entry message{"frmMessage", [](gallery::Shop&) {
    auto f = std::make_unique<frmMessage>();
    f->Msg[0].Caption = "NOTICE";
    f->Msg[1].Caption = "Inventory data for BP-4471 not yet loaded.";
    f->Msg[2].Caption = "This message will disappear when inventory data available.";
    f->PartNumber = "BP-4471";
    return f;
}};

gallery::Entry part{"frmPOPart", [](gallery::Shop&) {
    // The stock item is put in the shared inventory records before the window is made, and the
    // quantities go straight into its boxes.
    Inventory::CurrTag.StockNumber = "BP-4471";
    Inventory::CurrTag.Description = "FRONT BRAKE PADS CERAMIC";
    Inventory::CurrMast.Pricing = {3450, 0, 0, 5995};
    auto f = std::make_unique<frmPOPart>();
    f->AddMode = true;
    f->QuantityOrdered.SetText("4");
    f->QuantityReceived.SetText("4");
    return f;
}};

gallery::Entry labels{"frm3x10Labels", [](gallery::Shop&) {
    auto f = std::make_unique<frm3x10Labels>();
    f->StartPos = 12;
    return f;
}};

gallery::Entry reopen{"frmReOpenPO", [](gallery::Shop&) {
    AnOrder();
    // AnOrder leaves a closed order; status, payment date and method together turn it into a paid
    // one.
    CurrPo.Status = "PAID";
    CurrPo.Totals.Date[PoDatePaid] = March(6);
    CurrPo.Totals.PaymentMethod = 3;
    auto f = std::make_unique<frmReOpenPO>();
    f->Load();
    return f;
}};

gallery::Entry vendorPrint{"frmVendorPrint", [](gallery::Shop& shop) {
    // Must stand before the samples are written, or it would save those instead of the shop's
    // files. It lasts until the entry returns; the vendor rows are copies made by Load, so they
    // outlive the files they came from.
    ShopFilesKept kept(shop.DataDir);
    WriteVendorsAndOrders(shop.DataDir);
    auto f = std::make_unique<frmVendorPrint>();
    f->Load();
    return f;
}};

gallery::Entry payables{"frmPayables", [](gallery::Shop& shop) {
    ShopFilesKept kept(shop.DataDir);
    WriteVendorsAndOrders(shop.DataDir);
    auto f = std::make_unique<frmPayables>();
    f->Load();
    // The dates go in after Load and the view runs before the return, while the sample files are
    // still in place.
    f->DateStart.SetText("03/01/2024");
    f->DateStop.SetText("03/31/2024");
    f->cmdView_Click();
    return f;
}};

gallery::Entry paid{"frmPaidPO", [](gallery::Shop& shop) {
    ShopFilesKept kept(shop.DataDir);
    WriteVendorsAndOrders(shop.DataDir);
    auto f = std::make_unique<frmPaidPO>();
    f->Load();
    // The sample payments fall on March 6, 9, 13 and 16, all inside this range.
    f->DateStart.SetText("03/01/2024");
    f->DateStop.SetText("03/31/2024");
    f->cmdView_Click();
    return f;
}};

gallery::Entry markPaid{"frmMarkPOsPaid", [](gallery::Shop& shop) {
    ShopFilesKept kept(shop.DataDir);
    WriteVendorsAndOrders(shop.DataDir);
    auto f = std::make_unique<frmMarkPOsPaid>();
    f->Load();
    f->DateStop.SetText("03/31/2024");
    f->Comment.SetText("CHECK 5512");
    // The preview is run here and not the marking itself.
    f->cmdPreview_Click();
    return f;
}};

// The work orders of the shop as the gallery has them.
gallery::Entry link{"frmPOLink", [](gallery::Shop& shop) {
    AnOrder();
    // Beside them the widest a row takes: a name cut to 32 characters, a plate of 11 and a VIN.
    WorkOrders::WoTagRec t;
    t.WorkorderNumber = 1424;
    t.CustomerName = "DE LA CRUZ WHITFIELD,MARY ELIZAB";
    t.License = "NH-4872-TRK";
    t.VIN = "1FTFW1ET5DFC10312";
    const std::string path = shop.DataDir + WorkOrders::OpenWoFileName;
    const std::string bytes = std::filesystem::exists(path) ? testsupport::ReadFileBytes(path) : std::string();
    // This entry does not put the file back, so the row stays in the shop's index. It is appended
    // to the rows already there, and looking for the name first keeps a second run from adding it
    // twice.
    if (bytes.find(t.CustomerName) == std::string::npos) testsupport::WriteFileBytes(path, bytes + WorkOrders::EncodeWoTag(t));
    return std::make_unique<frmPOLink>();
}};

} // namespace
} // namespace purchasing
