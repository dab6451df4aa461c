// workorders/editor/WoPartsTestShop.h -- the work-order shop with parts: tag and master files, kits,
// the part list loaded, and an open order of customer SMITH in CurrWo. Test code only.
#pragma once

#include <string>
#include <vector>

#include "inventory/frmInvList.h"
#include "platform/ui/User.h"
#include "stores/InvKits.h"
#include "stores/InvPartFiles.h"
#include "stores/InvRecords.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"
#include "workorders/editor/WoExtraRec.h"
#include "workorders/WoTestShop.h"
#include "workorders/editor/frmWOEdit.h"

namespace workorders::test {

class WoPartsShopTest : public WoShopTest {
protected:
    struct Part {
        std::string Number, Description;
        int16_t Qty = 0;
        std::array<int32_t, 4> Pricing{};
        std::string Location;
        int32_t DisposalFee = 0;
        uint8_t HasACore = 0;
    };

    void SetUp() override {
        WoShopTest::SetUp();
        Inventory::ResetInventoryState();
        Inventory::ResetInvUpdateState();
        ASSERT_TRUE(Inventory::ChooseInvUpdFileName());
        CurrExtraRec = ExtraRec{};
        WorkOrders::ClearWo();
        auto& wo = WorkOrders::CurrWo;
        wo.WorkorderNumber = 42;
        wo.Status = "OPEN";
        wo.Type = "Repair";
        wo.Pricing = "Retail";
        wo.Customer.Lastname = "SMITH";
        wo.Customer.Firstname = "PAT";
        wo.Totals.Date[WorkOrders::DateOpen] = 739600;
        wo.Totals.TaxRate = {60000, 0, 0, 0};   // 6 % on parts only
    }
    void TearDown() override {
        inventory::UnloadInvListForm();
        Inventory::ResetInventoryState();
        Inventory::ResetInvUpdateState();
        WoShopTest::TearDown();
    }

    // The tag and master files (part i's master at i * 344) and the part list loaded.
    void MakeParts(const std::vector<Part>& parts) {
        std::vector<Inventory::InvMastRec> masts;
        for (const Part& p : parts) {
            Inventory::InvMastRec m;
            m.StockNumber = p.Number;
            m.Description = p.Description;
            m.QtyInStock = p.Qty;
            m.Pricing = p.Pricing;
            m.Location = p.Location;
            m.DisposalFee = p.DisposalFee;
            m.HasACore = p.HasACore;
            masts.push_back(m);
        }
        Inventory::test::WritePartFiles(masts);
        Inventory::AllocateInvTagCache();
        inventory::frmInvList& list = inventory::InvListForm();
        list.Load();
        list.FinishLoadNow();
    }

    // ZRINVKIT.DAT with these kits: each a kit part and its component lines ("OIL(5)").
    static void MakeKits(const std::vector<std::pair<std::string, std::vector<std::string>>>& kits) {
        std::string bytes;
        for (const auto& [part, lines] : kits) {
            Inventory::InvKitRec kit;
            kit.KitPart = part;
            for (size_t i = 0; i < lines.size(); ++i) {
                kit.KitLines[i] = lines[i];
                kit.KitLines[i].resize(Inventory::KitLineLen, '\0');
            }
            bytes += Inventory::EncodeInvKit(kit);
        }
        testsupport::WriteFileBytes(common::DataDir + Inventory::InvKitFileName, bytes);
    }

    // The operator picks `number` in the part list, then closes it.
    void PickFromPartList(const std::string& number) {
        ui_.ExpectModal<inventory::frmInvList>("frmInvList", [number](inventory::frmInvList& l) {
            EXPECT_EQ(l.Caption, "Add part to workorder");
            l.SelIndex = Inventory::FindInvTag(number);
            l.SelTag = -1;
            l.PartChosen = true;
            l.Hide();
        });
    }
    void ClosePartList() {
        ui_.ExpectModal<inventory::frmInvList>("frmInvList",
                                               [](inventory::frmInvList& l) { ui::User::Click(l.cmdClose); });
    }

    static int16_t StockOnFile(const std::string& number) {
        const int32_t index = Inventory::FindInvTag(number);
        Inventory::InvTagRec tag;
        EXPECT_TRUE(Inventory::ReadInventoryTag(index, tag));
        return tag.InStock;
    }

    // Every line of the plain detail list, joined by line ends.
    static std::string DetailText(const ui::ListBox& list) {
        std::string text;
        for (int i = 0; i < list.ListCount(); ++i) text += list.List(i) + "\n";
        return text;
    }
};

} // namespace workorders::test
