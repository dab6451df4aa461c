// bench/InventoryBenchShop.h -- what the inventory benchmarks' shops share: a data directory
// of their own (removed when the program ends), data files written whole, the vendor file
// and the tag cache loaded from the tag file.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "stores/Inventory.h"
#include "stores/Vendors.h"

namespace benchshop {

// The data directory and the settings of one benchmark program.
struct DataDir {
    std::filesystem::path dir;
    explicit DataDir(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir / "config");
        setenv("QUORLIX_CONFIG_HOME", (dir / "config").c_str(), 1);
        common::DataDir = dir.string() + "/";
    }
    ~DataDir() { std::filesystem::remove_all(dir); }
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;
};

inline void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(common::DataDir + name, std::ios::binary) << bytes;
}

inline void WriteVendors(const std::vector<const char*>& names) {
    std::string vendors;
    for (const char* v : names) {
        Vendors::VendorRec rec;
        rec.VendorName = v;
        vendors += Vendors::EncodeVendor(rec);
    }
    WriteFile(Vendors::VendorFileName, vendors);
}

// The whole tag file in the cache, as the part list's background load leaves it.
inline void LoadTagCache() {
    Inventory::AllocateInvTagCache();
    int32_t added = 0;
    while (!Inventory::LoadInvTagBlocks(1 << 20, added)) {
    }
}

} // namespace benchshop
