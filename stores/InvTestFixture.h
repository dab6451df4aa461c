// stores/InvTestFixture.h -- a data directory with parts, a scripted operator, a fixed clock
// and second processes for the inventory store's tests.
#pragma once

#include "testing/FileBytes.h"
#include "testing/SecondProcess.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/basic/Dates.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Headless.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/SystemRecords.h"
#include "stores/InvKits.h"
#include "stores/InvRecords.h"
#include "stores/InvUpdates.h"
#include "stores/Inventory.h"

// Gives each test an empty data folder and resets the process-wide state that the stores keep
// between calls. Tests that skip MakeParts start with no inventory files at all.
class InvStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::MakeTempFolder("inv12");
        // The slash at the end is needed, as file names are appended to DataDir directly.
        common::DataDir = dir_.string() + "/";
        // 20 March 2024, 10:30:00.
        os::SetTestClock(basic::DateSerial(2024, 3, 20) + basic::TimeSerial(10, 30, 0));
        // -1 stands for no open log; the shutdown code tests for it before closing the log.
        common::LogFileNum = -1;
        common::ResetFilePointers();
        common::SysRec = common::SysRecord{};
        Inventory::LaborKitsLoaded = false;
        Inventory::ResetInventoryState();
        Inventory::ResetInvUpdateState();
    }
    void TearDown() override {
        // Files are closed before their folder is removed, and the state is reset so that no
        // queued row or file name reaches the next test.
        files::CloseAll();
        common::ResetFilePointers();
        Inventory::ResetInventoryState();
        Inventory::ResetInvUpdateState();
        // Without this, later tests in the same process would go on seeing the fixed time.
        os::UseSystemClock();
        testsupport::RemoveFolder(dir_);
    }

    std::string Path(const std::string& name) const { return common::DataDir + name; }

    static std::string ReadBytes(const std::string& path) { return testsupport::ReadFileBytes(path); }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        testsupport::WriteFileBytes(path, bytes);
    }

    struct Part {
        std::string Number;
        std::string Description;
        int16_t Qty = 0;
    };

    // Writes the tag and master files, part i's master at i * 344, and loads the cache.
    void MakeParts(const std::vector<Part>& parts, bool load = true) {
        std::string tags, masts;
        for (size_t i = 0; i < parts.size(); ++i) {
            Inventory::InvTagRec t;
            t.StockNumber = parts[i].Number;
            t.Description = parts[i].Description;
            t.InStock = parts[i].Qty;
            // Part 0 gets the prices 100 to 103, part 1 gets 200 to 203, and so on, so a price
            // tells both its part and its level.
            t.Pricing0 = 100 * static_cast<int32_t>(i + 1);
            t.Pricing1 = t.Pricing0 + 1;
            t.Pricing2 = t.Pricing0 + 2;
            t.Pricing3 = t.Pricing0 + 3;
            // Must match the order in which the masters are appended below: part 2's master starts
            // at byte 688.
            t.Tag = static_cast<int32_t>(i * Inventory::InvMastRecLen);
            tags += Inventory::EncodeInvTag(t);
            Inventory::InvMastRec m;
            // Only number, description and quantity agree with the tag. The master's prices stay
            // 0, which matters to a test that copies figures from master to tag.
            m.StockNumber = parts[i].Number;
            m.Description = parts[i].Description;
            m.QtyInStock = parts[i].Qty;
            m.Location = "BIN " + std::to_string(i);
            masts += Inventory::EncodeInvMast(m);
        }
        WriteBytes(Path(Inventory::InvTagFileName), tags);
        WriteBytes(Path(Inventory::InvMastFileName), masts);
        // Loading comes after both files are written. With `load` false only the files exist, and
        // the test calls LoadCache itself when it needs the cache.
        if (load) LoadCache();
    }

    // Loads in steps until LoadInvTagBlocks returns true, then sets InvLoaded itself.
    static void LoadCache() {
        Inventory::AllocateInvTagCache();
        int32_t added = 0;
        while (!Inventory::LoadInvTagBlocks(1000, added)) {
        }
        Inventory::InvList.InvLoaded = true;
    }

    // Reads the file anew on each call, so it shows what was written and not what the cache holds.
    // The offset is in bytes: part i's tag is at i * 128.
    Inventory::InvTagRec TagOnFile(int64_t offset) const {
        return Inventory::DecodeInvTag(
            ReadBytes(Path(Inventory::InvTagFileName)).substr(offset, Inventory::InvTagRecLen));
    }
    // Takes a byte offset as a tag's Tag field holds it, i * 344 for part i.
    Inventory::InvMastRec MastOnFile(int64_t offset) const {
        return Inventory::DecodeInvMast(
            ReadBytes(Path(Inventory::InvMastFileName)).substr(offset, Inventory::InvMastRecLen));
    }

    // A second running copy (testing/SecondProcess.h).
    static pid_t Spawn(const std::function<bool()>& body) { return testsupport::Spawn(body); }
    static int Join(pid_t pid) { return testsupport::Join(pid); }
    using Channel = testsupport::Channel;

    // As a member it exists before SetUp runs and until after TearDown.
    ui::HeadlessBackend ui_;
    std::filesystem::path dir_;
};
