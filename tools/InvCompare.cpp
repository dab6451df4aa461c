// tools/InvCompare.cpp -- the inventory file comparison and its print layout.
#include "tools/InvCompare.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/ProcessLog.h"
#include "platform/basic/Bytes.h"
#include "platform/files/Files.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Controls.h"
#include "stores/InvRecords.h"
#include "tools/Utility.h"

namespace tools {

using namespace Inventory;

namespace {

// Turns two files into lists of parts and the lists into a recordset of differences, which a
// report layout then prints. LoadPartList reads a file in large chunks, splits them into tags or
// masters and adds the accepted ones to a PartList. CompareLists sorts both lists in place and
// walks them side by side with one index each, which works only while the sort and the comparison
// use the same character order. MakeCompareReport binds its text boxes to the recordset's fields
// by name and keeps a pointer to the recordset, which must therefore outlive the report.
constexpr size_t TagBlockBytes = 16384;   // 128 tags
// Counted in units of the file's kind: for tags 64 * 16384 = 1,048,576 bytes, for masters 64
// records.
constexpr size_t BlocksARead = 64;        // read a megabyte at a time, stepped block by block

// Lets the loops report their progress without asking each time whether there is a bar.
void Step(ui::ProgressBar* progress, int64_t value) {
    if (progress) SetProgressValue(*progress, value);
}

// A text field as basic::GetText reads it (up to the first NUL, trimmed of blanks), without
// a copy.
std::string_view TextIn(std::string_view rec, size_t off, size_t len) {
    // The result points into `rec` and is good only as long as its buffer. "  AB " followed by a
    // NUL and leftovers gives "AB".
    std::string_view s = rec.substr(off, len);
    s = s.substr(0, s.find('\0'));
    const size_t b = s.find_first_not_of(' ');
    // A field of blanks only must end here: npos as a start would make substr throw.
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A tag with neither number nor description still counts when its Tag is above 0, and goes in
// under an empty number. The views into the read buffer may be passed on, since Add copies their
// text.
void AddTag(PartList& parts, std::string_view tag) {
    const std::string_view key = TextIn(tag, 0, StockNumberLen);
    const std::string_view desc = TextIn(tag, TagOffDescription, TagDescriptionLen);
    if (!desc.empty() || !key.empty() || basic::GetI32(tag, TagOffTag) > 0)
        parts.Add(key, desc, basic::GetI16(tag, TagOffInStock));
}

} // namespace

// Both go together, as each part's DescAt is a position in texts_.
void PartList::Clear() {
    texts_.clear();
    parts_.clear();
}

// 24 characters a description is only an estimate. When the text outgrows it the buffer moves,
// which does no harm because parts hold offsets, not pointers.
void PartList::Reserve(size_t parts) {
    parts_.reserve(parts);
    texts_.reserve(parts * 24);
}

void PartList::Add(std::string_view key, std::string_view desc, int16_t qty) {
    key = key.substr(0, KeyLen);
    desc = desc.substr(0, UINT8_MAX);   // a description's field is 39 characters
    // The braces zero the whole Key. SortByKey compares all 24 bytes, so the ones after the number
    // must be NUL.
    Part p{};
    std::copy(key.begin(), key.end(), p.Key.begin());
    p.KeyLen = static_cast<uint8_t>(key.size());
    p.DescLen = static_cast<uint8_t>(desc.size());
    p.Qty = qty;
    // Taken before the text is appended, so it is where this description starts.
    p.DescAt = static_cast<uint32_t>(texts_.size());
    texts_ += desc;
    parts_.push_back(p);
}

namespace {

// The first eight characters from `at` as a number ordered as the characters are.
uint64_t OrderedWord(const std::array<char, 24>& key, size_t at) {
    // On a little-endian machine the swap puts the first character in the highest byte: "AB"
    // becomes 0x4142000000000000. The word is unsigned, so characters above 127 sort after the
    // plain ones.
    uint64_t w;
    std::memcpy(&w, key.data() + at, sizeof w);
    return __builtin_bswap64(w);
}

} // namespace

void PartList::SortByKey() {
    // By character code, as std::string compares: three words of the NUL-padded number.
    const auto before = [](const Part& a, const Part& b) {
        // The first word that differs decides. "P-1000000" and "P-10000000" share "P-100000"; then
        // "0" padded with NULs is below "00", so the shorter number comes first.
        for (size_t at = 0; at < 24; at += 8) {
            const uint64_t x = OrderedWord(a.Key, at), y = OrderedWord(b.Key, at);
            if (x != y) return x < y;
        }
        return false;
    };
    // A tag file is kept in part-number order: then there is nothing to sort.
    if (!std::is_sorted(parts_.begin(), parts_.end(), before)) std::stable_sort(parts_.begin(), parts_.end(), before);
}

void LoadPartList(InventoryFileKind kind, const std::string& path, PartList& parts, ui::ProgressBar* progress) {
    parts.Clear();
    int fn = files::NoFile;
    files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, fn);
    common::FileCloser closer(fn);
    files::File& file = files::FileOf(fn);
    const size_t unit = kind == InventoryFileKind::Tags ? TagBlockBytes : InvMastRecLen;
    const int64_t length = file.Length();
    // Rounded up, so a cut last unit is read too: 130 tags are 16640 bytes and make 2 blocks.
    const int64_t units = (length + static_cast<int64_t>(unit) - 1) / static_cast<int64_t>(unit);
    if (progress) {
        progress->SetMin(0);
        progress->SetMax(std::max(1.0, std::nearbyint(static_cast<double>(length) / static_cast<double>(unit)) + 1));
    }
    parts.Reserve(kind == InventoryFileKind::Tags ? static_cast<size_t>(length) / InvTagRecLen
                                                  : static_cast<size_t>(length) / InvMastRecLen);
    std::string buffer;
    for (int64_t first = 0; first < units; first += static_cast<int64_t>(BlocksARead)) {
        const int64_t count = std::min<int64_t>(static_cast<int64_t>(BlocksARead), units - first);
        // Zeroed anew for each chunk, so that a short last read leaves no bytes of the chunk
        // before it in the tail.
        buffer.assign(static_cast<size_t>(count) * unit, '\0');
        file.ReadAt(first * static_cast<int64_t>(unit), buffer);   // past the end: zeros
        for (int64_t n = 0; n < count; ++n) {
            Step(progress, first + n + 1);
            const std::string_view block = std::string_view(buffer).substr(static_cast<size_t>(n) * unit, unit);
            if (kind == InventoryFileKind::Masters) {
                // Tested before decoding, because a cut slot can still hold a readable number. A
                // short tail that no later append has filled up and marked is not caught here and
                // is decoded with its zero padding.
                if (files::IsCutRecord(block)) continue;
                const InvMastRec m = DecodeInvMast(block);
                if (!m.StockNumber.empty() || !m.Description.empty()) parts.Add(m.StockNumber, m.Description, m.QtyInStock);
                continue;
            }
            // The zeros after a cut last block decode as blank tags with Tag 0, which AddTag
            // drops.
            for (size_t at = 0; at < TagBlockBytes; at += InvTagRecLen) AddTag(parts, block.substr(at, InvTagRecLen));
        }
    }
    // The last step can stop short of the maximum: exactly 2 blocks give a maximum of 3 but a last
    // step of 2.
    if (progress) progress->SetValue(progress->Max());
    closer.Close();
}

void CompareLists(PartList& list1, PartList& list2, data::Recordset& differences, ui::ProgressBar* progress) {
    // Starts from a new recordset, so a second comparison into the same one carries over no fields
    // or rows.
    differences = data::Recordset();
    differences.AppendField("Part1", data::FieldType::Text, 21);
    differences.AppendField("Qty1", data::FieldType::Integer);
    differences.AppendField("Part2", data::FieldType::Text, 21);
    differences.AppendField("Qty2", data::FieldType::Integer);
    differences.AppendField("Desc", data::FieldType::Text, 39);
    differences.Open();
    // Field positions, which must follow the order of the AppendField calls above.
    enum { Part1 = 0, Qty1 = 1, Part2 = 2, Qty2 = 3, Desc = 4 };
    const size_t n1 = list1.Size(), n2 = list2.Size();
    if (progress) {
        progress->SetMin(0);
        progress->SetValue(0);
        progress->SetMax(static_cast<double>(n1 + n2 + 1));
    }
    list1.SortByKey();
    list2.SortByKey();
    // A null list means that the part is missing there, and its number and quantity stay unset.
    // The description comes from the first list whenever the part is in it.
    const auto add = [&](const PartList* one, size_t r1, const PartList* two, size_t r2) {
        differences.AddNew();
        if (one) {
            differences[Part1] = data::Value(std::string(one->Key(r1)));
            differences[Qty1] = data::Value(one->Qty(r1));
        }
        if (two) {
            differences[Part2] = data::Value(std::string(two->Key(r2)));
            differences[Qty2] = data::Value(two->Qty(r2));
        }
        differences[Desc] = data::Value(std::string(one ? one->Desc(r1) : two->Desc(r2)));
        differences.Update();
    };
    size_t i = 0, j = 0;
    while (i < n1 || j < n2) {
        // A list that has run out counts as the greater one, so the rest of the other is listed.
        // With D, D against D, E the first D's pair off, then D is below E and goes in as found
        // only in list 1.
        const int order = i >= n1 ? 1 : j >= n2 ? -1 : list1.Key(i).compare(list2.Key(j));
        if (order > 0) {
            add(nullptr, 0, &list2, j++);
        } else if (order < 0) {
            add(&list1, i++, nullptr, 0);
        } else {
            // Both move on even when no row is written, which is how repeated numbers are paired
            // one to one.
            if (list1.Qty(i) != list2.Qty(j)) add(&list1, i, &list2, j);
            ++i;
            ++j;
        }
        Step(progress, static_cast<int64_t>(i + j));
    }
    differences.UpdateBatch();
    // Adding rows leaves the last one current; readers are to start at the first. An empty list
    // has no row to move to.
    if (differences.RecordCount() > 0) differences.MoveFirst();
}

std::unique_ptr<print::ReportLayout> MakeCompareReport(data::Recordset& differences, const std::string& file1,
                                                       const std::string& file2) {
    using namespace print;
    auto rpt = std::make_unique<ReportLayout>();
    rpt->Caption = "Inventory Comparison";
    rpt->ReportWidth = 11526;
    rpt->BaseFont = Font{"Arial", 8.25};
    rpt->LeftMargin = rpt->RightMargin = 360;
    Section& head = rpt->PageHeader;
    head.Height = 1008;
    head.Add(MakeLabel("Label6", 0, 0, 576, 288, "File 1: "));
    head.Add(MakeLabel("lblFile1", 576, 0, 8064, 288, "Filename 1"));
    head.Add(MakeLabel("Label7", 0, 288, 570, 285, "File 2: "));
    head.Add(MakeLabel("lblFile2", 576, 288, 8070, 285, "Filename 2"));
    head.Add(MakeLabel("Label8", 9504, 0, 1872, 288, "Page %p of %P", rptJustifyRight));
    head.Add(MakeLabel("Label1", 144, 720, 1440, 285, "Part 1"));
    head.Add(MakeLabel("Label2", 2304, 720, 570, 285, "Qty 1"));
    head.Add(MakeLabel("Label3", 3168, 720, 1440, 285, "Part 2"));
    head.Add(MakeLabel("Label4", 5472, 720, 585, 285, "Qty 2"));
    head.Add(MakeLabel("Label5", 6336, 720, 1440, 285, "Description"));
    head.Add(MakeLine("Line2", 0, 1008, 11520, 1008));
    Section& detail = rpt->Detail;
    detail.Height = 288;
    const Font fixed{"Courier New", 9.75};
    // The field names must be those CompareLists gives its recordset; the control names don't run
    // in column order.
    const struct {
        const char* name;
        const char* field;
        double left, width;
        int align;
    } cells[] = {{"Text1", "Part1", 0, 2160, rptJustifyLeft},   {"Text3", "Qty1", 2304, 720, rptJustifyRight},
                 {"Text2", "Part2", 3024, 2160, rptJustifyLeft}, {"Text4", "Qty2", 5472, 720, rptJustifyRight},
                 {"Text5", "Desc", 6336, 5190, rptJustifyLeft}};
    for (const auto& c : cells) detail.Add(MakeTextBox(c.name, c.left, 0, c.width, 285, c.field, c.align)).Font = fixed;
    detail.Add(MakeLine("Line1", 0, 288, 11520, 288));
    const std::pair<const char*, double> rules[] = {{"Line8", 0},    {"Line3", 2160}, {"Line4", 3024},
                                                    {"Line5", 5328}, {"Line6", 6192}, {"Line7", 11520}};
    for (const auto& [name, x] : rules) detail.Add(MakeLine(name, x, 0, x, 288));
    rpt->DataSource = &differences;
    // Replaces the placeholder captions given to the two labels in the page header above.
    rpt->Sections("Section2").Control("lblFile1").Caption = file1;
    rpt->Sections("Section2").Control("lblFile2").Caption = file2;
    return rpt;
}

} // namespace tools
