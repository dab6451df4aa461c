// inventory/InvMaintTestFixture.h -- a shop with a few parts, the part list loaded, and the
// scripted operator, for the part maintenance windows' tests.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "inventory/frmInvList.h"
#include "common/WindowState.h"
#include "common/LookupLists.h"
#include "stores/InvTestFixture.h"

// Base for the part window tests. SetUp moves the configuration into the test's directory and
// gives departments and manufacturers both in memory and on file; a test then calls LoadShop, and
// usually SelectPart, before it opens a window. TearDown undoes the process-wide state: the shared
// list form, the name lists and the environment variable.
class InvMaintTest : public InvStoreTest {
protected:
    void SetUp() override {
        InvStoreTest::SetUp();
        const char* old = std::getenv("QUORLIX_CONFIG_HOME");
        hadConfig_ = old != nullptr;
        // Copied before setenv, which may invalidate the pointer from getenv. hadConfig_ tells an
        // unset variable from an empty one, so TearDown knows whether to restore or unset it.
        if (old) oldConfig_ = old;
        setenv("QUORLIX_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        common::InstallWindowBehaviour();
        ASSERT_TRUE(Inventory::ChooseInvUpdFileName());
        common::DeptNames = {"ABRASIVES", "BRAKES", "FILTERS"};
        common::ManufNames = {"ACME", "BOSCH"};
        WriteBytes(Path("ZRDEPART.DAT"), common::JoinNameLine(common::DeptNames) + "\r\n");
        WriteBytes(Path("ZRMANUFA.DAT"), common::JoinNameLine(common::ManufNames) + "\r\n");
    }
    void TearDown() override {
        for (const std::string& f : ui_.Failures()) ADD_FAILURE() << f;
        inventory::UnloadInvListForm();
        common::DeptNames.clear();
        common::ManufNames.clear();
        if (hadConfig_) setenv("QUORLIX_CONFIG_HOME", oldConfig_.c_str(), 1);
        else unsetenv("QUORLIX_CONFIG_HOME");
        InvStoreTest::TearDown();
    }

    // The parts written to the files, then the part list loaded from them.
    inventory::frmInvList& LoadShop(const std::vector<Part>& parts) {
        MakeParts(parts, false);
        // The master records carry the tags' prices, as the store writes them.
        std::string masts = ReadBytes(Path(Inventory::InvMastFileName));
        for (size_t i = 0; i < parts.size(); ++i) {
            // Record i starts at i times the record length, so the third part (i = 2) lies two
            // lengths in. Changes gather in masts and reach the file in one write after the loop.
            Inventory::InvMastRec m = MastOnFile(static_cast<int64_t>(i * Inventory::InvMastRecLen));
            const Inventory::InvTagRec t = TagOnFile(static_cast<int64_t>(i * Inventory::InvTagRecLen));
            m.Pricing = {t.Pricing0, t.Pricing1, t.Pricing2, t.Pricing3};
            masts.replace(i * Inventory::InvMastRecLen, Inventory::InvMastRecLen, Inventory::EncodeInvMast(m));
        }
        WriteBytes(Path(Inventory::InvMastFileName), masts);
        Inventory::AllocateInvTagCache();
        inventory::frmInvList& list = inventory::InvListForm();
        list.Load();
        // The list loads while the scripted clock advances; after 100 steps without InvLoaded the
        // test is marked failed, but the list is still returned.
        for (int tick = 0; tick < 100 && !list.InvLoaded; ++tick) ui_.Advance(1);
        EXPECT_TRUE(list.InvLoaded);
        return list;
    }

    // Points the part list at cache entry `index`, as a Select there does.
    static void SelectPart(int32_t index) {
        inventory::frmInvList& list = inventory::InvListForm();
        list.SelIndex = index;
        list.SelTag = Inventory::InvTagCache[index].Tag;
        // With a filter on, the wanted row might be absent. The walk stops on the row whose Index
        // matches, or at EOF if there is none.
        list.PartsRs.SetFilter("");
        for (list.PartsRs.MoveFirst(); !list.PartsRs.IsEOF(); list.PartsRs.MoveNext())
            if (list.PartsRs["Index"].Long() == index) break;
    }

    // Position of the part's tag record in its file. The number must be on file, since FindInvTag
    // gives -1 for an unknown one and the result is used as an index unchecked.
    static int32_t Offset(const std::string& number) {
        return Inventory::InvTagOffsets[Inventory::FindInvTag(number)];
    }
    // Position of the part's master record, as MastOnFile takes it; the number must be on file
    // here too.
    static int32_t Master(const std::string& number) {
        return Inventory::InvTagCache[Inventory::FindInvTag(number)].Tag;
    }

    bool hadConfig_ = false;
    std::string oldConfig_;
};
