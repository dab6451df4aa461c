// stores/InvPartFiles.h -- the inventory's tag and master files written from master records,
// for the tests of the windows that take parts. Test code only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Globals.h"
#include "stores/InvRecords.h"
#include "stores/Inventory.h"
#include "testing/FileBytes.h"

namespace Inventory::test {

// The tag and master files of the data directory holding these parts, part i's master at
// i * 344; each tag carries its master's number, description, stock and four prices.
inline void WritePartFiles(const std::vector<InvMastRec>& parts) {
    std::string tags, masts;
    for (size_t i = 0; i < parts.size(); ++i) {
        const InvMastRec& m = parts[i];
        InvTagRec t;
        t.StockNumber = m.StockNumber;
        t.Description = m.Description;
        t.InStock = m.QtyInStock;
        t.Pricing0 = m.Pricing[0];
        t.Pricing1 = m.Pricing[1];
        t.Pricing2 = m.Pricing[2];
        t.Pricing3 = m.Pricing[3];
        t.Tag = static_cast<int32_t>(i * InvMastRecLen);
        tags += EncodeInvTag(t);
        masts += EncodeInvMast(m);
    }
    testsupport::WriteFileBytes(common::DataDir + InvTagFileName, tags);
    testsupport::WriteFileBytes(common::DataDir + InvMastFileName, masts);
}

} // namespace Inventory::test
