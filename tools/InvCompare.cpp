// tools/InvCompare.cpp -- the inventory file comparison and its print layout.
#include "tools/InvCompare.h"

#include <cmath>

#include "common/ProcessLog.h"
#include "platform/files/Files.h"
#include "platform/print/ReportLayout.h"
#include "platform/ui/Controls.h"
#include "stores/InvRecords.h"
#include "tools/Utility.h"

namespace tools {

using namespace Inventory;

namespace {

constexpr size_t TagBlockBytes = 16384;   // 128 tags

void NewPartList(data::Recordset& parts) {
    parts = data::Recordset();
    parts.AppendField("PartKey", data::FieldType::Text, 21);
    parts.AppendField("Desc", data::FieldType::Text, 39);
    parts.AppendField("Qty", data::FieldType::Integer);
    parts.Open();
}

void AddPart(data::Recordset& parts, const std::string& key, const std::string& desc, int qty) {
    parts.AddNew();
    parts["PartKey"] = key;
    parts["Desc"] = desc;
    parts["Qty"] = qty;
    parts.Update();
}

void Step(ui::ProgressBar* progress, int64_t value) {
    if (progress) SetProgressValue(*progress, value);
}

} // namespace

void LoadPartList(InventoryFileKind kind, const std::string& path, data::Recordset& parts, ui::ProgressBar* progress) {
    NewPartList(parts);
    int fn = files::NoFile;
    files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::ReadWrite, fn);
    common::FileCloser closer(fn);
    files::File& file = files::FileOf(fn);
    const size_t unit = kind == InventoryFileKind::Tags ? TagBlockBytes : InvMastRecLen;
    const int64_t length = file.Length();
    const int64_t units = (length + static_cast<int64_t>(unit) - 1) / static_cast<int64_t>(unit);
    if (progress) {
        progress->SetMin(0);
        progress->SetMax(std::max(1.0, std::nearbyint(static_cast<double>(length) / static_cast<double>(unit)) + 1));
    }
    std::string buffer(unit, '\0');
    for (int64_t n = 0; n < units; ++n) {
        Step(progress, n + 1);
        std::fill(buffer.begin(), buffer.end(), '\0');
        file.ReadAt(n * static_cast<int64_t>(unit), buffer);   // past the end: zeros
        if (kind == InventoryFileKind::Masters) {
            if (files::IsCutRecord(buffer)) continue;
            const InvMastRec m = DecodeInvMast(buffer);
            if (!m.StockNumber.empty() || !m.Description.empty()) AddPart(parts, m.StockNumber, m.Description, m.QtyInStock);
            continue;
        }
        for (size_t at = 0; at < TagBlockBytes; at += InvTagRecLen) {
            const InvTagRec t = DecodeInvTag(std::string_view(buffer).substr(at, InvTagRecLen));
            if (!t.Description.empty() || !t.StockNumber.empty() || t.Tag > 0)
                AddPart(parts, t.StockNumber, t.Description, t.InStock);
        }
    }
    if (progress) progress->SetValue(progress->Max());
    closer.Close();
}

void CompareLists(data::Recordset& list1, data::Recordset& list2, data::Recordset& differences,
                  ui::ProgressBar* progress) {
    differences = data::Recordset();
    differences.AppendField("Part1", data::FieldType::Text, 21);
    differences.AppendField("Qty1", data::FieldType::Integer);
    differences.AppendField("Part2", data::FieldType::Text, 21);
    differences.AppendField("Qty2", data::FieldType::Integer);
    differences.AppendField("Desc", data::FieldType::Text, 39);
    differences.Open();
    // A list not read yet counts as empty.
    const long n1 = list1.IsOpen() ? list1.RecordCount() : 0, n2 = list2.IsOpen() ? list2.RecordCount() : 0;
    if (progress) {
        progress->SetMin(0);
        progress->SetValue(0);
        progress->SetMax(static_cast<double>(n1 + n2 + 1));
    }
    if (n1 > 0) list1.SetSort("PartKey", data::TextCompare::Binary);
    if (n2 > 0) list2.SetSort("PartKey", data::TextCompare::Binary);
    enum { Key = 0, Desc = 1, Qty = 2 };
    const auto add = [&](const data::Recordset* one, long r1, const data::Recordset* two, long r2) {
        differences.AddNew();
        if (one) {
            differences["Part1"] = one->ValueAt(r1, Key);
            differences["Qty1"] = one->ValueAt(r1, Qty);
        }
        if (two) {
            differences["Part2"] = two->ValueAt(r2, Key);
            differences["Qty2"] = two->ValueAt(r2, Qty);
        }
        differences["Desc"] = one ? one->ValueAt(r1, Desc) : two->ValueAt(r2, Desc);
        differences.Update();
    };
    long i = 0, j = 0;
    while (i < n1 || j < n2) {
        const int order = i >= n1   ? 1
                          : j >= n2 ? -1
                                    : list1.ValueAt(i, Key).Text().compare(list2.ValueAt(j, Key).Text());
        if (order > 0) {
            add(nullptr, 0, &list2, j++);
            Step(progress, i + j);
        } else if (order < 0) {
            add(&list1, i++, nullptr, 0);
            Step(progress, i + j);
        } else {
            if (list1.ValueAt(i, Qty).Long() != list2.ValueAt(j, Qty).Long()) add(&list1, i, &list2, j);
            ++i;
            ++j;
            Step(progress, i + j);
        }
    }
    differences.UpdateBatch();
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
    rpt->Sections("Section2").Control("lblFile1").Caption = file1;
    rpt->Sections("Section2").Control("lblFile2").Caption = file2;
    return rpt;
}

} // namespace tools
