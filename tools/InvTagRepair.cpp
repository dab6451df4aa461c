// tools/InvTagRepair.cpp -- the tag rebuild and the pointer repair.
#include "tools/InvTagRepair.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/basic/Bytes.h"
#include "platform/files/Files.h"
#include "stores/InvRecords.h"
#include "tools/Utility.h"

namespace tools {

using namespace Inventory;

constexpr std::string_view SentinelNumber = SentinelStockNumber;

namespace {

// Numbers (views into the file's bytes) and a value each, in one flat table: half a million
// parts are looked up without a node and a pointer chase apiece.
class NumberTable {
public:
    explicit NumberTable(size_t expected) {
        size_t capacity = 16;
        while (capacity < expected * 2) capacity <<= 1;
        slots_.resize(capacity);
    }
    // The value kept for `key`, put there as `value` when the key is new (inserted true).
    int32_t Emplace(std::string_view key, int32_t value, bool& inserted) {
        Slot& s = SlotOf(key);
        inserted = s.key == nullptr;
        if (inserted) s = {key.data(), static_cast<uint32_t>(key.size()), value};
        return s.value;
    }
    const int32_t* Find(std::string_view key) const {
        const Slot& s = const_cast<NumberTable*>(this)->SlotOf(key);
        return s.key ? &s.value : nullptr;
    }

private:
    struct Slot {
        const char* key = nullptr;
        uint32_t len = 0;
        int32_t value = 0;
    };
    // The key's slot, or the empty one where it would go (the table is never more than half full).
    Slot& SlotOf(std::string_view key) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(key) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (!s.key || (s.len == key.size() && std::memcmp(s.key, key.data(), key.size()) == 0)) return s;
        }
    }
    std::vector<Slot> slots_;
};

} // namespace

Inventory::InvTagRec TagOfMaster(const Inventory::InvMastRec& master, int64_t masterOffset) {
    Inventory::InvTagRec t;
    t.StockNumber = master.StockNumber;
    t.Description = master.Description;
    Inventory::TakeMastersFigures(t, master);
    t.Tag = static_cast<int32_t>(masterOffset);
    return t;
}

std::string BuildInvTags(std::string_view masters, TagRebuildCounts& counts) {
    InvTagBuilder builder(static_cast<int64_t>(masters.size()));
    builder.Add(masters, 0);
    return builder.Finish(counts);
}

InvTagBuilder::InvTagBuilder(int64_t masterBytes) : sentinel_(SentinelTag()) {
    const size_t expected = static_cast<size_t>(std::max<int64_t>(masterBytes, 0)) / InvMastRecLen + 1;
    tags_.reserve(expected * InvTagRecLen);
    tags_ += EncodeInvTag(sentinel_);
    size_t capacity = 16;
    while (capacity < expected * 2) capacity <<= 1;
    taken_.assign(capacity, 0);
}

bool InvTagBuilder::IsFirst(std::string_view number, bool deleted) {
    const size_t hash = std::hash<std::string_view>{}(number);
    const uint64_t high = static_cast<uint64_t>(static_cast<uint32_t>(hash ^ (hash >> 32))) << 32;
    const size_t mask = taken_.size() - 1;
    for (size_t i = (high >> 32) & mask;; i = (i + 1) & mask) {
        const uint64_t slot = taken_[i];
        if (slot == 0) {
            if (deleted) return true;
            taken_[i] = high | (tags_.size() / InvTagRecLen);
            if (++kept_ * 2 > taken_.size()) Grow();
            return true;
        }
        if ((slot & ~uint64_t{0xFFFFFFFF}) == high &&
            TagStockNumber(std::string_view(tags_).substr((slot & 0xFFFFFFFF) * InvTagRecLen, InvTagRecLen)) == number)
            return false;
    }
}

// Only when more records come than the size given said: the table stays at most half full.
void InvTagBuilder::Grow() {
    std::vector<uint64_t> old(taken_.size() * 2, 0);
    old.swap(taken_);
    const size_t mask = taken_.size() - 1;
    for (const uint64_t slot : old)
        if (slot != 0) {
            size_t i = (slot >> 32) & mask;
            while (taken_[i] != 0) i = (i + 1) & mask;
            taken_[i] = slot;
        }
}

void InvTagBuilder::Add(std::string_view masters, int64_t offset) {
    for (size_t at = 0; at + InvMastRecLen <= masters.size(); at += InvMastRecLen) {
        const std::string_view rec = masters.substr(at, InvMastRecLen);
        if (files::IsCutRecord(rec)) continue;   // a slot nobody saved whole is no record
        ++counts_.MasterRecords;
        const std::string_view number = TagStockNumber(rec);   // the same field in both records
        if (number.empty()) continue;
        const auto masterOffset = static_cast<int32_t>(offset + static_cast<int64_t>(at));
        if (number == SentinelNumber) {
            sentinel_.Tag = masterOffset;
            continue;
        }
        // A deleted record's tag makes no later one a duplicate.
        if (!IsFirst(number, MastDeleted(rec) == 1)) {
            ++counts_.Duplicates;
            continue;
        }
        // The tag of TagOfMaster, the texts as stored, padding and all.
        AppendTagOfMaster(tags_, rec, masterOffset);
        ++counts_.TagRecords;
    }
}

std::string InvTagBuilder::Finish(TagRebuildCounts& counts) {
    tags_.replace(0, InvTagRecLen, EncodeInvTag(sentinel_));
    counts = counts_;
    return std::move(tags_);
}

int64_t RebuildTagFile(int masterFile, int tagFile, TagRebuildCounts& counts) {
    InvTagBuilder builder(files::FileOf(masterFile).Length());
    const int64_t read = ReadWholeRecordsInBlocks(
        masterFile, InvMastRecLen, [&](std::string_view records, int64_t at) { builder.Add(records, at); });
    files::RewriteWhole(files::FileOf(tagFile), builder.Finish(counts));
    return read;
}

std::string TagRebuildSummary(const TagRebuildCounts& counts) {
    return "Complete!\r\rInventory records = " + std::to_string(counts.MasterRecords) +
           "\rTag records = " + std::to_string(counts.TagRecords) + "\rDuplicates = " +
           std::to_string(counts.Duplicates) + "\r\rInventory Tag Version = 1";
}

PointerRepair RepairTagPointers(std::string_view masters, std::string_view tags) {
    // The first master record of each number field, all 21 bytes compared.
    NumberTable first(masters.size() / InvMastRecLen + 1);
    bool added = false;
    for (size_t offset = 0; offset + InvMastRecLen <= masters.size(); offset += InvMastRecLen) {
        const std::string_view rec = masters.substr(offset, InvMastRecLen);
        if (!files::IsCutRecord(rec)) first.Emplace(MastStockNumberField(rec), static_cast<int32_t>(offset), added);
    }

    PointerRepair out;
    for (size_t offset = 0; offset + InvTagRecLen <= tags.size(); offset += InvTagRecLen) {
        const std::string_view rec = tags.substr(offset, InvTagRecLen);
        const std::string_view number = TagStockNumber(rec);
        if (number.empty()) {
            ++out.Counts.Deleted;
            continue;
        }
        const int32_t* found = first.Find(TagStockNumberField(rec));
        if (!found) {
            ++out.Counts.Bad;
            out.NotFound.emplace_back(number);
            continue;
        }
        if (*found == basic::GetI32(rec, TagOffTag)) {
            ++out.Counts.NotNeeded;
            continue;
        }
        const InvTagRec read = DecodeInvTag(rec);
        InvTagRec mine = read;
        mine.Tag = *found;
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
