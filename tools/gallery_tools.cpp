// tools/gallery_tools.cpp -- the tools program's windows in the gallery, the viewers on a
// small damaged inventory of their own (a deleted part, a tag pointing at another part's
// master, one past the master file's end).
#include <filesystem>
#include <memory>

#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/frmXVHelp.h"
#include "platform/basic/Format.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Application.h"
#include "stores/InvRecords.h"
#include "stores/PoRecords.h"
#include "stores/RcvLog.h"
#include "testing/FileBytes.h"
#include "testing/gallery/Gallery.h"
#include "tools/Utility.h"
#include "tools/frmBldInvPtrs.h"
#include "tools/frmBldInvTag.h"
#include "tools/InvTagRepair.h"
#include "tools/frmCompareFiles.h"
#include "tools/frmImport1.h"
#include "tools/frmMain.h"
#include "tools/frmModSettings.h"
#include "tools/frmRebuildCores.h"
#include "tools/frmViewInvTag.h"
#include "tools/frmViewPaidPO.h"
#include "tools/frmViewRecvLog.h"
#include "tools/frmCompareWoTotals.h"
#include "tools/frmReapplyPO.h"
#include "tools/frmRebuildActWOTags.h"
#include "tools/frmViewOpenDocs.h"
#include "tools/frmBldMandM.h"
#include "tools/frmBldPRHist.h"
#include "tools/frmExpCust.h"
#include "stores/PoFile.h"
#include "stores/PurchaseOrders.h"
#include "stores/WoRecords.h"

namespace tools {
namespace {

// The fixture folder beside the shop, with the viewers' files.
std::string ViewerFolder(const gallery::Shop& shop) {
    // The folder name is joined on directly, so shop.DataDir must end with a separator. An
    // existing folder is no error, and the files are written anew on each call, so one window's
    // changes to them do not reach the next.
    const std::string dir = shop.DataDir + "tools-gallery/";
    std::filesystem::create_directories(dir);
    using namespace Inventory;
    // Gives the encoded bytes of one record, so that records joined with + make up a whole file.
    // Fields not set here keep the defaults of InvTagRec.
    auto tag = [](const char* part, const char* desc, int32_t master, int16_t stock) {
        InvTagRec t;
        t.StockNumber = part;
        t.Description = desc;
        // The byte offset of the part's record in ZRINVENT.DAT. It has to be worked out again by
        // hand when a master is inserted or removed below.
        t.Tag = master;
        t.InStock = stock;
        return EncodeInvTag(t);
    };
    auto mast = [](const char* part, uint8_t deleted, int32_t rcv, int32_t usage, uint8_t core = 0,
                   int16_t stock = 0) {
        InvMastRec m;
        m.StockNumber = part;
        m.HasACore = core;
        m.QtyInStock = stock;
        m.Deleted = deleted;
        m.RcvHead = rcv;
        m.UsageHead = usage;
        return EncodeInvMast(m);
    };
    // Masters lie 344 bytes apart, so 688 is the third one, FR-221. BP-7 points there as well and
    // SP-44 points at ALT-90's record at 1376: both show "*****". GSK-5 at 3440 lies past the nine
    // masters, which end at 3096.
    testsupport::WriteFileBytes(dir + "ZRINVTAG.DAT",
                                tag("000-000-000", "--NOT A PART--", 0, 0) + tag("PH-3600", "OIL FILTER", 344, 12) +
                                    tag("FR-221", "AIR FILTER", 688, 4) + tag("WX-10", "WIPER BLADE 18IN", 1032, 0) +
                                    tag("BP-7", "BRAKE PADS FRONT", 688, 2) + tag("SP-44", "SPARK PLUG", 1376, 16) +
                                    tag("ALT-90", "ALTERNATOR", 1376, 2) + tag("ALT-90/C", "ALTERNATOR CORE", 1720, 1) +
                                    tag("STR-12", "STARTER", 2064, 1) + tag("GSK-5", "GASKET SET", 3440, 5));
    // The order fixes the offsets used by the tags above. WX-10 is the deleted one, and CAL-4 and
    // CAL-4/C have no tag that points at them. The third and fourth numbers are the heads of the
    // part's receiving and usage chains, with -1 where there is none.
    testsupport::WriteFileBytes(dir + "ZRINVENT.DAT", mast("000-000-000", 0, -1, -1) + mast("PH-3600", 0, 84, 152) +
                                                          mast("FR-221", 0, 0, -1) + mast("WX-10", 1, -1, 76) +
                                                          mast("ALT-90", 0, -1, -1, 1, 2) + mast("ALT-90/C", 0, -1, -1, 0, 1) +
                                                          mast("STR-12", 0, -1, -1, 1, 1) + mast("CAL-4", 0, -1, -1, 1, 3) +
                                                          mast("CAL-4/C", 0, -1, -1, 0, 2));
    auto receipt = [](const char* part, int32_t po, int32_t date, int16_t qty, int32_t cost, int32_t link) {
        RcvLogRec r;
        r.Part = part;
        r.Vendor = "MIDWEST AUTO PARTS";
        // The number is appended to "A-10", so order 118 gives the invoice "A-10118".
        r.InvNum = "A-10" + std::to_string(po);
        r.PoNum = po;
        r.DateR = date;
        r.QtyO = qty;
        r.QtyR = qty;
        r.Cost = cost;
        r.Link = link;
        return EncodeRcvLog(r);
    };
    // Entries are 84 bytes long, so the second one starts at 84, and the third names it in its
    // link. The last entry has the day number 0, which the viewer shows as "0" and not as a date.
    testsupport::WriteFileBytes(dir + "ZRRCVLOG.DAT", receipt("FR-221", 118, DateToDay(46300), 6, 899, -1) +
                                                          receipt("PH-3600", 118, DateToDay(46300), 12, 349, -1) +
                                                          receipt("PH-3600", 121, DateToDay(46350), 12, 365, 84) +
                                                          receipt("SP-44", 0, 0, 4, 275, -1));
    auto paid = [](int32_t po, const char* vendor, const char* invoice, int16_t status) {
        PurchaseOrders::ArchPoTagRec t;
        t.PONumber = po;
        t.Vendor = vendor;
        t.VendorInvoiceNumber = invoice;
        t.Status = status;
        return PurchaseOrders::EncodeArchPoTag(t);
    };
    // The statuses 1, 2 and 3 all occur, to put different status words in the grid, and the last
    // tag has an empty invoice number.
    testsupport::WriteFileBytes(dir + "ZRPURTAG.DAT", paid(112, "MIDWEST AUTO PARTS", "A-1012", 2) +
                                                          paid(115, "CITY BRAKE SUPPLY", "77310", 1) +
                                                          paid(118, "MIDWEST AUTO PARTS", "A-1018", 2) +
                                                          paid(119, "TRI-STATE TIRE", "", 3));
    return dir;
}

// Loads the form on the fixture folder, then puts the shop's directory back.
template <class F>
std::unique_ptr<ui::Form> LoadedOn(const std::string& dir) {
    // The setting is shared by the whole program, so its value is kept before it is changed.
    const std::string before = StoredDataDir();
    // Has to be in place before Load, because the viewers ask for the stored directory in
    // Form_Load. They pass it on from there, which is why the old value can return right after the
    // load.
    settings::SaveSetting("Quorlix", "Settings", "DataDir", dir);
    auto f = std::make_unique<F>();
    f->Load();
    settings::SaveSetting("Quorlix", "Settings", "DataDir", before);
    return f;
}

// Unlike LoadedOn, this leaves the setting on the shop's folder after the window is built.
gallery::Entry mainWindow{"XVTools_frmMain", [](gallery::Shop& shop) {
    settings::SaveSetting("Quorlix", "Settings", "DataDir", shop.DataDir);
    auto f = std::make_unique<frmMain>();
    f->Load();
    common::CloseFile(common::LogFileNum);   // its log is not the gallery's to keep
    // Set after Load, so that it replaces whatever the loading put into the label.
    f->Label1.Caption = "Current data directory: " + shop.DataDir;
    return f;
}};

// Loads on the shop's own directory; the damaged inventory is not needed here.
gallery::Entry modSettings{"frmModSettings", [](gallery::Shop& shop) {
    return LoadedOn<frmModSettings>(shop.DataDir);
}};

gallery::Entry viewInvTag{"frmViewInvTag", [](gallery::Shop& shop) {
    auto f = LoadedOn<frmViewInvTag>(ViewerFolder(shop));
    f->SetWidth(9600);
    return f;
}};

gallery::Entry viewRecvLog{"frmViewRecvLog", [](gallery::Shop& shop) {
    auto f = LoadedOn<frmViewRecvLog>(ViewerFolder(shop));
    f->SetWidth(11000);
    // LoadedOn returns a pointer to the base class. The cast holds because the object was made as
    // a frmViewRecvLog just above; the other casts in this file rest on the same match of types.
    auto& v = static_cast<frmViewRecvLog&>(*f);
    // Comes after Load, since the filter behind txtPart.Change works on the table that Load fills.
    // Of the four entries the two for PH-3600 begin with this text.
    v.txtPart.SetText("PH");
    return f;
}};

gallery::Entry viewPaidPO{"frmViewPaidPO", [](gallery::Shop& shop) {
    auto f = LoadedOn<frmViewPaidPO>(ViewerFolder(shop));
    f->SetWidth(7600);
    return f;
}};

// Only opens the window; no button is pressed here.
gallery::Entry bldInvTag{"frmBldInvTag", [](gallery::Shop& shop) {
    return LoadedOn<frmBldInvTag>(ViewerFolder(shop));
}};

gallery::Entry bldInvPtrs{"frmBldInvPtrs", [](gallery::Shop& shop) {
    return LoadedOn<frmBldInvPtrs>(ViewerFolder(shop));
}};

gallery::Entry rebuildCores{"frmRebuildCores", [](gallery::Shop& shop) {
    auto f = LoadedOn<frmRebuildCores>(ViewerFolder(shop));
    auto& cores = static_cast<frmRebuildCores&>(*f);
    // The scans read the folder the window loaded on.
    cores.cmdScanMaster.Click();
    // Pressed second, after the scan of the master file.
    cores.cmdScan.Click();
    return f;
}};

gallery::Entry compareInv{"frmCompareInv", [](gallery::Shop& shop) {
    const std::string dir = ViewerFolder(shop);
    // The rebuilt tag file beside the damaged one.
    TagRebuildCounts counts;
    // The new tags are built from the master file alone, so they owe nothing to the damaged tags.
    // The counts are required by the call but not used afterwards.
    testsupport::WriteFileBytes(dir + "ZRINVTAG.NEW", BuildInvTags(testsupport::ReadFileBytes(dir + "ZRINVENT.DAT"), counts));
    // The window gets both files by full path, so the DataDir setting is not switched for it.
    auto f = std::make_unique<frmCompareFiles>(InventoryFileKind::Tags);
    f->Load();
    f->txtFilename1.SetText(dir + "ZRINVTAG.DAT");
    f->txtFilename2.SetText(dir + "ZRINVTAG.NEW");
    f->cmdCompare.Click();
    return f;
}};

gallery::Entry compareInvent{"frmCompareInvent", [](gallery::Shop& shop) {
    const std::string dir = ViewerFolder(shop);
    // The master file beside a copy with one part fewer and one count changed.
    std::string masters = testsupport::ReadFileBytes(dir + "ZRINVENT.DAT");
    // Starting one record in drops the first master, 000-000-000, and leaves eight of the nine.
    std::string other = masters.substr(Inventory::InvMastRecLen);
    // The first record of the shortened copy is PH-3600. Its stock is 0 in the fixture and so
    // becomes 4 in the copy.
    Inventory::InvMastRec changed = Inventory::DecodeInvMast(other.substr(0, Inventory::InvMastRecLen));
    changed.QtyInStock += 4;
    // Exactly one record length is replaced, so the records after it keep their places.
    other.replace(0, Inventory::InvMastRecLen, Inventory::EncodeInvMast(changed));
    testsupport::WriteFileBytes(dir + "ZRINVENT.OLD", other);
    auto f = std::make_unique<frmCompareFiles>(InventoryFileKind::Masters);
    f->Load();
    f->txtFilename1.SetText(dir + "ZRINVENT.DAT");
    f->txtFilename2.SetText(dir + "ZRINVENT.OLD");
    f->cmdCompare.Click();
    return f;
}};

gallery::Entry import1{"frmImport1", [](gallery::Shop& shop) {
    const std::string dir = ViewerFolder(shop);
    // The rows hold a comma inside quotes, the part AB 123 twice, a description in lower case and
    // a last row without the closing comma that the others have.
    testsupport::WriteFileBytes(dir + "import.csv", "Part1,Part2,Description,Cost,Retail,Qty,\r\n"
                                                    "AB,123,\"BOLT, HEX 1/2\",12.5,20,3,\r\n"
                                                    "AB,123,BOLT again,1,2,3,\r\n"
                                                    "CD,9,5W30 OIL,4.25,6.99,24,\r\n"
                                                    "EF,10,oil filter,3,5.5,2,\r\n"
                                                    "GH,1,UNFINISHED,1,2,3\r\n");
    const std::string before = StoredDataDir();
    settings::SaveSetting("Quorlix", "Settings", "DataDir", dir);
    auto f = std::make_unique<frmImport1>();
    f->Load();
    f->txtFileName.SetText(dir + "import.csv");
    // Runs while the setting still points at the fixture folder. LoadedOn would have put the old
    // directory back before this step, so its steps are written out here.
    f->Preview();
    settings::SaveSetting("Quorlix", "Settings", "DataDir", before);
    return f;
}};

// The open documents beside their indexes: work files of orders 1041 to 1043 (1042's lost,
// 1044 in no entry), purchase orders 118 and 121.
std::string OpenDocsFolder(const gallery::Shop& shop) {
    // Adds to the viewers' folder rather than making a second one, so the inventory files lie
    // beside the open documents.
    const std::string dir = ViewerFolder(shop);
    // Status, Lastname and Firstname stand in the order in which ReadWorkFileInfo looks for them,
    // with Firstname directly after Lastname. The closing NUL is added as a string of one
    // character, because a literal "\0" would count as empty and add nothing.
    auto workFile = [](int32_t number, const char* status, int32_t labor, const char* last, const char* first) {
        return "[Workorder]\r\nWorkorderNumber=" + basic::Format(static_cast<double>(number), "000000") +
               "\r\nStatus=" + status + "\r\nType=Repair\r\n\r\n[Totals]\r\nLaborCost=" + std::to_string(labor) +
               "\r\n\r\n[Customer]\r\nCustomerNumber=77\r\nLastname=" + last + "\r\nFirstname=" + first +
               "\r\n\r\n" + std::string(1, '\0');
    };
    auto entry = [](int32_t number, const char* name, uint8_t status, int32_t labor) {
        WorkOrders::WoTagRec t;
        t.WorkorderNumber = number;
        t.CustomerName = name;
        t.Status = status;
        t.Totals.Cost[1] = labor;
        // Seven digits after the letter, so 1041 gives "W0001041.pvn". The files below end in
        // ".PVN"; the viewer compares the names in upper case.
        t.FileName = "W" + basic::Format(static_cast<double>(number), "0000000") + ".pvn";
        return WorkOrders::EncodeWoTag(t);
    };
    // In the viewer 1042 shows as "Missing" because no file is written for it, and 1038 shows as
    // "Paid" because its status is 2, though it has no file either.
    testsupport::WriteFileBytes(dir + "ZROPENWO.DAT", entry(1041, "HANSEN,ERIK", 0, 12500) +
                                                          entry(1042, "OKAFOR,GRACE", 1, 8000) +
                                                          entry(1043, "BRANDT,LUIS", 4, 4250) +
                                                          entry(1038, "MILLER,ANN", 2, 0));
    testsupport::WriteFileBytes(dir + "W0001041.PVN", workFile(1041, "OPEN", 12500, "HANSEN", "ERIK"));
    // The labor here is 3900 while the index entry says 4250, which gives the comparison of totals
    // a difference to find. For 1041 both say 12500.
    testsupport::WriteFileBytes(dir + "W0001043.PVN", workFile(1043, "ON ACCT", 3900, "BRANDT", "LUIS"));
    // No index entry names this file, so it becomes the orphan row with the number 1044.
    testsupport::WriteFileBytes(dir + "W0001044.PVN", workFile(1044, "OPEN", 0, "NGUYEN", "THI"));
    auto poTag = [](int32_t number, const char* vendor, const char* invoice, int16_t status) {
        PurchaseOrders::PoTagRec t;
        t.PONumber = number;
        t.Vendor = vendor;
        t.VendorInvoiceNumber = invoice;
        t.Status = status;
        t.FileName = PurchaseOrders::PoFileName(number);
        return PurchaseOrders::EncodePoTag(t);
    };
    // Order 119 is in the index but gets no file below, and 121 gets a file but no entry: one is
    // missing and the other an orphan. Only 118 has both.
    testsupport::WriteFileBytes(dir + "ZROPENPO.DAT", poTag(118, "MIDWEST AUTO PARTS", "A-1018", 0) +
                                                          poTag(119, "TRI-STATE TIRE", "", 1));
    using namespace PurchaseOrders;
    const std::string savedDir = common::DataDir;
    // WritePOFile takes no path or record; it works from globals, so the directory is switched
    // around the loop and put back after it.
    common::DataDir = dir;
    for (int32_t number : {118, 121}) {
        // Empties the shared order first, so that nothing of 118 is carried into 121.
        ClearPo();
        CurrPo.PONumber = number;
        CurrPo.Status = "OPEN";
        CurrPo.VendorInvoiceNumber = number == 118 ? "A-1018" : "A-1021";
        CurrPo.Vendor.VendorName = "MIDWEST AUTO PARTS";
        CurrPo.Totals.Date[0] = DateToDay(46300);
        CurrPoTag.FileName = PoFileName(number);
        WritePOFile();
    }
    common::DataDir = savedDir;
    // Leaves no fixture order in the globals for the windows built later.
    ClearPo();
    return dir;
}

gallery::Entry rebuildActWOTags{"frmRebuildActWOTags", [](gallery::Shop& shop) {
    auto f = LoadedOn<frmRebuildActWOTags>(OpenDocsFolder(shop));
    // Written by hand to show the label as it looks during a run; no rebuild is started.
    static_cast<frmRebuildActWOTags&>(*f).lblStatus.Caption = "W0001043.PVN";
    return f;
}};

gallery::Entry compareWoTotals{"frmCompareWoTotals", [](gallery::Shop& shop) {
    auto f = LoadedOn<frmCompareWoTotals>(OpenDocsFolder(shop));
    static_cast<frmCompareWoTotals&>(*f).cmdCompare.Click();
    return f;
}};

// Repeats the steps of LoadedOn, which cannot serve here: it makes its form without arguments, and
// frmViewOpenDocs needs a kind.
std::unique_ptr<ui::Form> OpenDocsViewer(const gallery::Shop& shop, OpenDocKind kind, int width) {
    const std::string dir = OpenDocsFolder(shop);
    const std::string before = StoredDataDir();
    settings::SaveSetting("Quorlix", "Settings", "DataDir", dir);
    auto f = std::make_unique<frmViewOpenDocs>(kind);
    f->Load();
    settings::SaveSetting("Quorlix", "Settings", "DataDir", before);
    f->SetWidth(width);
    return f;
}

gallery::Entry viewOpenWO{"frmViewOpenWO", [](gallery::Shop& shop) {
    return OpenDocsViewer(shop, OpenDocKind::WorkOrders, 9300);
}};

gallery::Entry viewOpenPO{"frmViewOpenPO", [](gallery::Shop& shop) {
    return OpenDocsViewer(shop, OpenDocKind::PurchaseOrders, 9000);
}};

gallery::Entry reapplyPO{"frmReapplyPO", [](gallery::Shop& shop) {
    const std::string dir = OpenDocsFolder(shop);
    const std::string savedDir = common::DataDir;
    // This window is given its folder through common::DataDir and not through the setting. The
    // value must stay until the search for order 118 has run, and is put back after that.
    common::DataDir = dir;
    auto f = std::make_unique<frmReapplyPO>();
    f->Load();
    f->txtPONumber.SetText("118");
    f->cmdFind.Click();
    f->Check1.SetValue(ui::vbChecked);
    common::DataDir = savedDir;
    return f;
}};

gallery::Entry bldPRHist{"frmBldPRHist", [](gallery::Shop& shop) {
    // The caption and the list lines that follow are set by hand to look like a finished run; the
    // build itself is not started.
    auto f = LoadedOn<frmBldPRHist>(ViewerFolder(shop));
    auto& w = static_cast<frmBldPRHist&>(*f);
    w.Label2.Caption = "Complete.";
    for (const char* line : {"000003 HANSEN, ERIK updated.", "000007 OKAFOR, GRACE", "000012 BRANDT, LUIS updated."})
        w.List2.AddItem(line);
    return f;
}};

gallery::Entry bldMandM{"frmBldMandM", [](gallery::Shop& shop) {
    return LoadedOn<frmBldMandM>(ViewerFolder(shop));
}};

gallery::Entry recreateMAndM{"frmRecreateMAndM", [](gallery::Shop& shop) {
    auto f = LoadedOn<frmRecreateMAndM>(ViewerFolder(shop));
    auto& w = static_cast<frmRecreateMAndM&>(*f);
    // Both boxes are ticked for the picture only, with no button pressed after them.
    w.ckIncludeExisting.SetValue(ui::vbChecked);
    w.ckIncludeArchived.SetValue(ui::vbChecked);
    return f;
}};

gallery::Entry expCust{"frmExpCust", [](gallery::Shop& shop) {
    const std::string before = StoredDataDir();
    settings::SaveSetting("Quorlix", "Settings", "DataDir", shop.DataDir);
    auto f = std::make_unique<frmExpCust>();
    // Uses Show where the other entries use Load, and does so before the old directory is put
    // back.
    f->Show();
    settings::SaveSetting("Quorlix", "Settings", "DataDir", before);
    return f;
}};

gallery::Entry help{"XVTools_frmHelp", [](gallery::Shop&) {
    // Set before Load and left at this value, because App is shared by the whole program. The help
    // file and the caption are given to the window only after it has loaded.
    ui::App.Path = std::string(QUORLIX_BUILD_DIR) + "/shell";
    auto f = std::make_unique<common::frmXVHelp>("frmHelp");
    f->Load();
    f->HelpFile = "frmImport1.xvh";
    f->Caption = "About: Import Inventory 1";
    return f;
}};

} // namespace
} // namespace tools
