// tools/InvTagRepair.cpp -- the tag rebuild and the pointer repair.
#include "tools/InvTagRepair.h"

#include "platform/files/Files.h"
#include <unordered_map>
#include <unordered_set>

#include "stores/InvRecords.h"

namespace tools {

using namespace Inventory;

constexpr std::string_view SentinelNumber = SentinelStockNumber;

Inventory::InvTagRec TagOfMaster(const Inventory::InvMastRec& master, int64_t masterOffset) {
    Inventory::InvTagRec t;
    t.StockNumber = master.StockNumber;
    t.Description = master.Description;
    t.Pricing0 = master.Pricing[0];
    t.Pricing1 = master.Pricing[1];
    t.Pricing2 = master.Pricing[2];
    t.Pricing3 = master.Pricing[3];
    t.InStock = master.QtyInStock;
    t.Tag = static_cast<int32_t>(masterOffset);
    t.IsStocked = master.IsStocked;
    return t;
}

std::string BuildInvTags(std::string_view masters, TagRebuildCounts& counts) {
    counts = TagRebuildCounts{};
    InvTagRec sentinel = SentinelTag();
    std::string tags;
    tags.reserve((masters.size() / InvMastRecLen + 1) * InvTagRecLen);
    tags += EncodeInvTag(sentinel);
    // The numbers already given a tag; a deleted record's tag adds none.
    std::unordered_set<std::string_view> taken{SentinelNumber};
    for (size_t offset = 0; offset + InvMastRecLen <= masters.size(); offset += InvMastRecLen) {
        const std::string_view rec = masters.substr(offset, InvMastRecLen);
        if (files::IsCutRecord(rec)) continue;   // a slot nobody saved whole is no record
        ++counts.MasterRecords;
        const std::string_view number = TagStockNumber(rec);   // the same field in both records
        if (number.empty()) continue;
        if (number == SentinelNumber) {
            sentinel.Tag = static_cast<int32_t>(offset);
            continue;
        }
        if (taken.contains(number)) {
            ++counts.Duplicates;
            continue;
        }
        const InvMastRec m = DecodeInvMast(rec);
        if (m.Deleted != 1) taken.insert(number);
        InvTagRec t = TagOfMaster(m, static_cast<int64_t>(offset));
        // The texts as stored, padding and all.
        t.StockNumber = std::string(MastStockNumberField(rec));
        t.Description = std::string(MastDescriptionField(rec));
        tags += EncodeInvTag(t);
        ++counts.TagRecords;
    }
    tags.replace(0, InvTagRecLen, EncodeInvTag(sentinel));
    return tags;
}

std::string TagRebuildSummary(const TagRebuildCounts& counts) {
    return "Complete!\r\rInventory records = " + std::to_string(counts.MasterRecords) +
           "\rTag records = " + std::to_string(counts.TagRecords) + "\rDuplicates = " +
           std::to_string(counts.Duplicates) + "\r\rInventory Tag Version = 1";
}

PointerRepair RepairTagPointers(std::string_view masters, std::string_view tags) {
    // The first master record of each number field, all 21 bytes compared.
    std::unordered_map<std::string_view, int32_t> first;
    for (size_t offset = 0; offset + InvMastRecLen <= masters.size(); offset += InvMastRecLen) {
        const std::string_view rec = masters.substr(offset, InvMastRecLen);
        if (!files::IsCutRecord(rec)) first.emplace(MastStockNumberField(rec), static_cast<int32_t>(offset));
    }

    PointerRepair out;
    for (size_t offset = 0; offset + InvTagRecLen <= tags.size(); offset += InvTagRecLen) {
        const std::string_view rec = tags.substr(offset, InvTagRecLen);
        const std::string_view number = TagStockNumber(rec);
        if (number.empty()) {
            ++out.Counts.Deleted;
            continue;
        }
        auto found = first.find(TagStockNumberField(rec));
        if (found == first.end()) {
            ++out.Counts.Bad;
            out.NotFound.emplace_back(number);
            continue;
        }
        const InvTagRec read = DecodeInvTag(rec);
        if (found->second == read.Tag) {
            ++out.Counts.NotNeeded;
            continue;
        }
        InvTagRec mine = read;
        mine.Tag = found->second;
        out.Changed.emplace_back(static_cast<int64_t>(offset),
                                 MergeInvTagChanges(std::string(rec), EncodeInvTag(read), EncodeInvTag(mine)));
        ++out.Counts.Updated;
    }
    return out;
}

std::string PointerRepairSummary(const PointerRepairCounts& c) {
    return "Updated " + std::to_string(c.Updated) + " tag records.\rUpdate not needed for " +
           std::to_string(c.NotNeeded) + " records.\rFound " + std::to_string(c.Deleted) +
           " deleted records.\rCould not update " + std::to_string(c.Bad) + " bad records.";
}

} // namespace tools
