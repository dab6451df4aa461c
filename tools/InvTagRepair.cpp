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

// Builds a new tag file from the master file, or finds the tags whose master offset is wrong and
// prepares their corrected records. Both jobs take the masters in pieces of whole records, in file
// order, because the first master of a number is the one that counts. InvTagBuilder and
// FirstMasters each look numbers up in a table of 64-bit slots: zero is free, the high half holds
// hash bits and the low half the place of an entry. For a repair FirstMasters has to be filled
// completely before tags are checked against it; the changed records are collected for the caller
// and not written here.
constexpr std::string_view SentinelNumber = SentinelStockNumber;


// Tag is the byte offset of the master record in its file, not a record number.
Inventory::InvTagRec TagOfMaster(const Inventory::InvMastRec& master, int64_t masterOffset) {
    Inventory::InvTagRec t;
    t.StockNumber = master.StockNumber;
    t.Description = master.Description;
    Inventory::TakeMastersFigures(t, master);
    t.Tag = static_cast<int32_t>(masterOffset);
    return t;
}

// Takes the whole master file as one piece at offset 0; RebuildTagFile feeds the same builder
// block by block.
std::string BuildInvTags(std::string_view masters, TagRebuildCounts& counts) {
    InvTagBuilder builder(static_cast<int64_t>(masters.size()));
    builder.Add(masters, 0);
    return builder.Finish(counts);
}

namespace {

// An open-addressed table's size for `expected` entries: a power of two, at most half full.
size_t SlotsFor(size_t expected) {
    // A power of two lets a mask replace the division, and the free half guarantees that a probe
    // meets an empty slot and ends. 8 entries get 16 slots, 9 get 32.
    size_t capacity = 16;
    while (capacity < expected * 2) capacity <<= 1;
    return capacity;
}

} // namespace

InvTagBuilder::InvTagBuilder(int64_t masterBytes) : sentinel_(SentinelTag()) {
    // One more than the whole masters, which leaves room for the sentinel's tag; a negative length
    // counts as an empty file.
    const size_t expected = static_cast<size_t>(std::max<int64_t>(masterBytes, 0)) / InvMastRecLen + 1;
    tags_.reserve(expected * InvTagRecLen);
    // The sentinel's tag takes place 0 at once, though its offset may still change. Other tags
    // therefore start at place 1, and a used slot cannot be zero even when its hash half is.
    tags_ += EncodeInvTag(sentinel_);
    taken_.assign(SlotsFor(expected), 0);
}

// True when no tag entered so far has this number. For a record that is not deleted it also enters
// the place the next tag will get, so the caller must append that tag before calling again.
bool InvTagBuilder::IsFirst(std::string_view number, bool deleted) {
    const size_t hash = std::hash<std::string_view>{}(number);
    const uint64_t high = static_cast<uint64_t>(static_cast<uint32_t>(hash ^ (hash >> 32))) << 32;
    const size_t mask = taken_.size() - 1;
    // The probe starts from the same 32 bits the slot stores, which is what lets GrowSlots move a
    // slot without knowing its number.
    for (size_t i = (high >> 32) & mask;; i = (i + 1) & mask) {
        const uint64_t slot = taken_[i];
        if (slot == 0) {
            // A deleted number is not entered, so a later live master of that number still gets
            // its tag. After a live one the deleted record is itself a duplicate.
            if (deleted) return true;
            taken_[i] = high | (tags_.size() / InvTagRecLen);
            if (++kept_ * 2 > taken_.size()) Grow();
            return true;
        }
        // The stored hash half is compared first, so a tag is read only when that matches; the
        // number then decides, as different numbers can share a hash.
        if ((slot & ~uint64_t{0xFFFFFFFF}) == high &&
            TagStockNumber(std::string_view(tags_).substr((slot & 0xFFFFFFFF) * InvTagRecLen, InvTagRecLen)) == number)
            return false;
    }
}

namespace {

// An open-addressed table of slots (the hash's high half, then the place) made twice as big,
// each slot placed again by its hash.
void GrowSlots(std::vector<uint64_t>& slots) {
    // After the swap `old` holds the filled table and `slots` the empty one of double size.
    std::vector<uint64_t> old(slots.size() * 2, 0);
    old.swap(slots);
    const size_t mask = slots.size() - 1;
    for (const uint64_t slot : old)
        if (slot != 0) {
            // No numbers are compared here: the entries are already distinct, so the first free
            // slot will do.
            size_t i = (slot >> 32) & mask;
            while (slots[i] != 0) i = (i + 1) & mask;
            slots[i] = slot;
        }
}

} // namespace

// Only when more records come than the size given said: the table stays at most half full.
void InvTagBuilder::Grow() { GrowSlots(taken_); }

// `offset` is the place of this piece in the file, and the piece must start on a record boundary.
// A remainder shorter than a record is ignored.
void InvTagBuilder::Add(std::string_view masters, int64_t offset) {
    for (size_t at = 0; at + InvMastRecLen <= masters.size(); at += InvMastRecLen) {
        const std::string_view rec = masters.substr(at, InvMastRecLen);
        if (files::IsCutRecord(rec)) continue;   // a slot nobody saved whole is no record
        // Counted before the number is looked at, so masters without a number and the sentinel's
        // are included here but appear neither as tags nor as duplicates.
        ++counts_.MasterRecords;
        const std::string_view number = TagStockNumber(rec);   // the same field in both records
        if (number.empty()) continue;
        const auto masterOffset = static_cast<int32_t>(offset + static_cast<int64_t>(at));
        if (number == SentinelNumber) {
            // The sentinel's tag exists already, so its master just supplies the offset; with
            // several such masters the last one stands.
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
    // The encoded tag has the length of the one it replaces, so the tags behind it keep their
    // places.
    tags_.replace(0, InvTagRecLen, EncodeInvTag(sentinel_));
    counts = counts_;
    // Moves the tags out, so the builder is used up after this call.
    return std::move(tags_);
}

int64_t RebuildTagFile(int masterFile, int tagFile, TagRebuildCounts& counts) {
    // The file's length only sizes the table in advance; masters added meanwhile are still taken
    // in, because the table can grow.
    InvTagBuilder builder(files::FileOf(masterFile).Length());
    const int64_t read = ReadWholeRecordsInBlocks(
        masterFile, InvMastRecLen, [&](std::string_view records, int64_t at) { builder.Add(records, at); });
    // The tag file is rewritten after the last master has been read, so a read that throws leaves
    // the old tags in place.
    files::RewriteWhole(files::FileOf(tagFile), builder.Finish(counts));
    return read;
}

std::string TagRebuildSummary(const TagRebuildCounts& counts) {
    // The tag count leaves out the sentinel's tag, so the file holds one record more than this
    // says.
    return "Complete!\r\rInventory records = " + std::to_string(counts.MasterRecords) +
           "\rTag records = " + std::to_string(counts.TagRecords) + "\rDuplicates = " +
           std::to_string(counts.Duplicates) + "\r\rInventory Tag Version = 1";
}

namespace {

constexpr size_t NumberFieldLen = 21;
// An entry is the 21-byte number field followed by the 4-byte offset of its master.
constexpr size_t NumberEntryLen = NumberFieldLen + 4;

// A number field's hash from three overlapping words: a probe costs a few multiplies, not a
// pass over the bytes one by one.
uint64_t HashOfNumberField(const char* field) {
    uint64_t a, b, c;
    // memcpy because the field can start at any address. The third word covers bytes 13 to 20,
    // overlapping the second, so that the last five are hashed without reading past the field.
    std::memcpy(&a, field, 8);
    std::memcpy(&b, field + 8, 8);
    std::memcpy(&c, field + NumberFieldLen - 8, 8);
    uint64_t h = a * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 29) ^ b) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 32) ^ c) * 0x94D049BB133111EBull;
    return h ^ (h >> 31);
}

} // namespace

FirstMasters::FirstMasters(int64_t masterBytes) {
    const size_t expected = static_cast<size_t>(std::max<int64_t>(masterBytes, 0)) / InvMastRecLen + 1;
    entries_.reserve(expected * NumberEntryLen);
    slots_.assign(SlotsFor(expected), 0);
}

// Pieces must come in file order, since the first master of a number is kept. Masters with an
// empty number are entered too, but RepairTagPiece does not look those up.
void FirstMasters::Add(std::string_view masters, int64_t offset) {
    for (size_t at = 0; at + InvMastRecLen <= masters.size(); at += InvMastRecLen) {
        const std::string_view rec = masters.substr(at, InvMastRecLen);
        if (files::IsCutRecord(rec)) continue;
        const char* field = MastStockNumberField(rec).data();
        // The low half is cleared to make room for the entry's place.
        const uint64_t high = HashOfNumberField(field) & ~uint64_t{0xFFFFFFFF};
        const size_t mask = slots_.size() - 1;
        for (size_t i = (high >> 32) & mask;; i = (i + 1) & mask) {
            const uint64_t slot = slots_[i];
            if (slot == 0) {
                // The place is stored plus one, because the first entry has place 0 and its slot
                // could otherwise look free; the readers take the one off again.
                slots_[i] = high | (entries_.size() / NumberEntryLen + 1);
                entries_.append(field, NumberFieldLen);
                const auto masterOffset = static_cast<int32_t>(offset + static_cast<int64_t>(at));
                // Stored as raw bytes behind the field. Entries are 25 bytes long, so the offset
                // is seldom aligned and Find copies it out with memcpy.
                entries_.append(reinterpret_cast<const char*>(&masterOffset), 4);
                if (++kept_ * 2 > slots_.size()) Grow();
                break;
            }
            if ((slot & ~uint64_t{0xFFFFFFFF}) == high &&
                std::memcmp(entries_.data() + ((slot & 0xFFFFFFFF) - 1) * NumberEntryLen, field, NumberFieldLen) == 0)
                break;   // the first master of the number stands
        }
    }
}

int64_t FirstMasters::Find(std::string_view numberField) const {
    // The hash and the comparison read 21 bytes whatever the view's length, so another length is
    // turned away first.
    if (numberField.size() != NumberFieldLen) return -1;
    const uint64_t high = HashOfNumberField(numberField.data()) & ~uint64_t{0xFFFFFFFF};
    const size_t mask = slots_.size() - 1;
    for (size_t i = (high >> 32) & mask;; i = (i + 1) & mask) {
        const uint64_t slot = slots_[i];
        // An empty slot ends the search: Add would have used it had the number been there.
        if (slot == 0) return -1;
        if ((slot & ~uint64_t{0xFFFFFFFF}) != high) continue;
        const char* entry = entries_.data() + ((slot & 0xFFFFFFFF) - 1) * NumberEntryLen;
        if (std::memcmp(entry, numberField.data(), NumberFieldLen) == 0) {
            int32_t masterOffset;
            std::memcpy(&masterOffset, entry + NumberFieldLen, 4);
            return masterOffset;
        }
    }
}

// Only when more records come than the size given said: the table stays at most half full.
void FirstMasters::Grow() { GrowSlots(slots_); }

// Puts each whole tag into exactly one of the four counts, so together they give the number of
// tags. `offset` is the place of this piece in the tag file.
void RepairTagPiece(const FirstMasters& first, std::string_view tags, int64_t offset, PointerRepair& out) {
    for (size_t at = 0; at + InvTagRecLen <= tags.size(); at += InvTagRecLen) {
        const std::string_view rec = tags.substr(at, InvTagRecLen);
        const std::string_view number = TagStockNumber(rec);
        if (number.empty()) {
            ++out.Counts.Deleted;
            continue;
        }
        // The lookup takes the whole field, padding included; `number` serves for the empty test
        // and for the list of those not found.
        const int64_t found = first.Find(TagStockNumberField(rec));
        // -1 means no master has the number. Offset 0 is a real place, the first master's.
        if (found < 0) {
            ++out.Counts.Bad;
            out.NotFound.emplace_back(number);
            continue;
        }
        // The pointer is read straight from the record, so tags that are already right are not
        // decoded.
        if (found == basic::GetI32(rec, TagOffTag)) {
            ++out.Counts.NotNeeded;
            continue;
        }
        // `read` and `mine` differ in Tag alone, which tells the merge what changed against the
        // stored bytes.
        const InvTagRec read = DecodeInvTag(rec);
        InvTagRec mine = read;
        mine.Tag = static_cast<int32_t>(found);
        out.Changed.emplace_back(offset + static_cast<int64_t>(at),
                                 MergeInvTagChanges(std::string(rec), EncodeInvTag(read), EncodeInvTag(mine)));
        ++out.Counts.Updated;
    }
}

// The table has to hold the masters completely before the first tag is checked, or a tag could be
// reported as bad because its master had not been added yet.
PointerRepair RepairTagPointers(std::string_view masters, std::string_view tags) {
    FirstMasters first(static_cast<int64_t>(masters.size()));
    first.Add(masters, 0);
    PointerRepair out;
    RepairTagPiece(first, tags, 0, out);
    return out;
}

// The table stays unchanged during a repair, so one reading of the masters can serve several calls
// of RepairTagFilePointers.
FirstMasters ReadFirstMasters(int masterFile, int64_t& bytesRead) {
    FirstMasters first(files::FileOf(masterFile).Length());
    bytesRead = ReadWholeRecordsInBlocks(masterFile, InvMastRecLen,
                                         [&](std::string_view records, int64_t at) { first.Add(records, at); });
    return first;
}

PointerRepair RepairTagFilePointers(const FirstMasters& first, int tagFile, int64_t& bytesRead) {
    PointerRepair out;
    // `at` is the block's place in the file, so the offsets in `out.Changed` are file offsets the
    // caller can write to.
    bytesRead = ReadWholeRecordsInBlocks(
        tagFile, InvTagRecLen, [&](std::string_view records, int64_t at) { RepairTagPiece(first, records, at, out); });
    return out;
}

std::string PointerRepairSummary(const PointerRepairCounts& c) {
    return "Updated " + std::to_string(c.Updated) + " tag records.\rUpdate not needed for " +
           std::to_string(c.NotNeeded) + " records.\rFound " + std::to_string(c.Deleted) +
           " deleted records.\rCould not update " + std::to_string(c.Bad) + " bad records.";
}

} // namespace tools
