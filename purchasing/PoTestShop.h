// purchasing/PoTestShop.h -- the fixture of the purchasing windows' tests: the work-order
// windows' shop (data directory, settings, clock, headless backend) with parts, vendors and
// purchase orders put on file through the stores. Test code only.
#pragma once

#include <string>
#include <vector>

#include "common/SystemRecords.h"
#include "purchasing/frmPOEdit.h"
#include "stores/Inventory.h"
#include "stores/InvRecords.h"
#include "stores/InvUpdates.h"
#include "stores/PoArchive.h"
#include "stores/PoFile.h"
#include "stores/PoLinks.h"
#include "stores/PoLists.h"
#include "stores/PurchaseOrders.h"
#include "stores/RcvLog.h"
#include "stores/Vendors.h"
#include "workorders/WoTestShop.h"

namespace purchasing::test {

class PoShopTest : public workorders::test::WoShopTest {
protected:
    void SetUp() override {
        WoShopTest::SetUp();
        Vendors::ResetVendorState();
        PurchaseOrders::ResetPoLinkState();
        PurchaseOrders::ResetPurchaseOrderState();
        Inventory::ResetInventoryState();
        Inventory::ResetInvUpdateState();
    }
    void TearDown() override {
        Inventory::ResetInventoryState();
        Inventory::ResetInvUpdateState();
        WoShopTest::TearDown();
    }

    struct Part {
        std::string Number;
        int16_t Qty = 0;
        int32_t Cost = 1000;
        int32_t Retail = 2000;
        uint8_t HasACore = 0;
    };

    // Writes the tag and master files (part i's master record at i * 344) and loads the
    // cache as the part list's background load does. Markups: 25 % wholesale, 50 % resale.
    void MakeParts(const std::vector<Part>& parts) {
        std::string tags, masts;
        for (size_t i = 0; i < parts.size(); ++i) {
            Inventory::InvTagRec t;
            t.StockNumber = parts[i].Number;
            t.Description = parts[i].Number + " PART";
            t.InStock = parts[i].Qty;
            t.Pricing0 = parts[i].Cost;
            t.Pricing1 = parts[i].Cost + 1;
            t.Pricing2 = parts[i].Cost + 2;
            t.Pricing3 = parts[i].Retail;
            t.Tag = static_cast<int32_t>(i * Inventory::InvMastRecLen);
            tags += Inventory::EncodeInvTag(t);
            Inventory::InvMastRec m;
            m.StockNumber = t.StockNumber;
            m.Description = t.Description;
            m.QtyInStock = parts[i].Qty;
            m.Pricing = {t.Pricing0, t.Pricing1, t.Pricing2, t.Pricing3};
            m.MarkupPercent = {0, 250000, 500000, 0};
            m.HasACore = parts[i].HasACore;
            masts += Inventory::EncodeInvMast(m);
        }
        testsupport::WriteFileBytes(Path(Inventory::InvTagFileName), tags);
        testsupport::WriteFileBytes(Path(Inventory::InvMastFileName), masts);
        Inventory::AllocateInvTagCache();
        int32_t added = 0;
        while (!Inventory::LoadInvTagBlocks(1000, added)) {
        }
        Inventory::InvList.InvLoaded = true;
    }

    Inventory::InvTagRec TagOnFile(size_t part) const {
        return Inventory::DecodeInvTag(testsupport::ReadFileBytes(Path(Inventory::InvTagFileName))
                                           .substr(part * Inventory::InvTagRecLen, Inventory::InvTagRecLen));
    }
    Inventory::InvMastRec MastOnFile(size_t part) const {
        return Inventory::DecodeInvMast(testsupport::ReadFileBytes(Path(Inventory::InvMastFileName))
                                            .substr(part * Inventory::InvMastRecLen, Inventory::InvMastRecLen));
    }
    // The part's receiving chain on file, newest first.
    std::vector<Inventory::RcvLogRec> Receipts(size_t part) const {
        std::vector<Inventory::RcvLogRec> out;
        const std::string log = testsupport::ReadFileBytes(Path(Inventory::RcvLogFileName));
        for (int32_t at = MastOnFile(part).RcvHead; at >= 0 && static_cast<size_t>(at) + 84 <= log.size() && out.size() < 50;) {
            out.push_back(Inventory::DecodeRcvLog(std::string_view(log).substr(static_cast<size_t>(at), 84)));
            at = out.back().Link;
        }
        return out;
    }

    static void AddVendor(const std::string& name, const std::string& city = "SPRINGFIELD") {
        Vendors::LoadVendors();
        Vendors::AddVendor(name);
        Vendors::CurrVendor.City = city;
        Vendors::CurrVendor.Phone1 = "555-0100";
        Vendors::SaveVendor(static_cast<int16_t>(Vendors::VendorCache.size() - 1));
    }

    // A new open order of the first vendor, on file as the purchase-order command makes it.
    // The editor's tests' shop: two parts, a vendor and its open order 1.
    void MakeOrderShop() {
        MakeParts({{"FILTER-1", 5, 1000, 2000}, {"BELT-2", 0, 500, 900}});
        AddVendor("ACME PARTS");
        FilePo(1);
    }

    static int32_t FilePo(int32_t number, int32_t inputTotal = 0, const std::string& status = "OPEN") {
        using namespace PurchaseOrders;
        ClearPo();
        CurrPo.PONumber = number;
        CurrPo.Status = status;
        if (!Vendors::VendorCache.empty()) CurrPo.Vendor = Vendors::VendorCache.front();
        CurrPo.Employee = "PAT";
        CurrPo.Totals.Date[PoDateOpen] = 739000;
        CurrPo.Totals.POInputTotal = inputTotal;
        WriteActivePoFile();
        AddArchivedPoTag();
        WritePOFile();
        return CurrPoTagRecNo;
    }

    // The order read back from its work file as the command loop opens it for editing: the
    // work file stays held in `held`.
    static bool OpenPo(int32_t number, int& held) {
        using namespace PurchaseOrders;
        LoadPOList();
        for (PoList* list : {&OpenPoList(), &ClosedPoList()})
            for (int i = 0; i < std::min(list->Count, PoListSlots); ++i)
                if (list->Tags[static_cast<size_t>(i)].PONumber == number) {
                    CurrPoTag = list->Tags[static_cast<size_t>(i)];
                    CurrPoTagRecNo = list->RecNos[static_cast<size_t>(i)];
                    return ReadPOFile(true, held);
                }
        return false;
    }

    // What the command loop does after the editor hid itself with OK.
    static void SaveAfterOk(frmPOEdit& edit) {
        common::CloseFile(edit.PoFileNum);
        PurchaseOrders::WritePOFile();
        PurchaseOrders::RewriteActivePoFile();
    }

    // Makes part `number` current, as the part list's choice does.
    static void ChoosePart(const std::string& number) {
        const int32_t index = Inventory::FindInvTag(number);
        ASSERT_GE(index, 0) << number;
        int32_t offset = -1;
        ASSERT_TRUE(Inventory::ReadInventory(offset, index));
    }

    // The order's part lines as read back from its work file.
    static std::vector<PurchaseOrders::PoPartLine> PartsOnFile() {
        const PurchaseOrders::PurchaseOrderRec kept = PurchaseOrders::CurrPo;
        int fn = files::NoFile;
        std::vector<PurchaseOrders::PoPartLine> out;
        if (PurchaseOrders::ReadPOFile(false, fn))
            for (size_t i = 0; i < WorkOrders::ListEnd(PurchaseOrders::CurrPo.Parts); ++i)
                out.push_back(PurchaseOrders::CurrPo.Parts[i]);
        PurchaseOrders::CurrPo = kept;
        return out;
    }
};

} // namespace purchasing::test
