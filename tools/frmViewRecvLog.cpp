// tools/frmViewRecvLog.cpp -- the receiving-log viewer.
#include "tools/frmViewRecvLog.h"

#include "platform/files/Files.h"
#include <cstdio>

#include "common/WindowUtilities.h"
#include "platform/basic/Dates.h"
#include "stores/RcvLog.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Lists the entries of the receiving log in a grid that can be filtered by part and sorted by
// column. LoadRows decodes the file record by record into frame_.Table, with the order number and
// the date turned into text by the two helpers here, and binds the table at the end. Form_Load
// holds frame_.Loading true from before the settings are applied until the rows are in.
constexpr const char* ViewRecvLogTitle = "View ZRRCVLOG.DAT";

// Pads with zeros to six places: 118 becomes "000118" and -5 becomes "-00005". The longest 32-bit
// value has 11 characters with its sign, which fits both the buffer and the PoNum column.
std::string PoNumberText(int32_t number) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", static_cast<int>(number));
    return text;
}

} // namespace

std::string ReceivedDateText(int32_t dayNumber) {
    // Zero and negative numbers are not turned into a date: 0 is shown as "0".
    if (dayNumber < 1) return std::to_string(dayNumber);
    const double serial = DayToDate(dayNumber);
    char text[16];
    // With the year first and zeros for padding, the order of these texts is also the order of the
    // dates.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", basic::Year(serial), basic::Month(serial),
                  basic::Day(serial));
    return text;
}

frmViewRecvLog::frmViewRecvLog() : ui::Form("frmViewRecvLog") {
    Caption = ViewRecvLogTitle;
    LayOutFilterLine(Label2, txtPart, lblSort, DataGrid1);
    frame_.SortLabel = &lblSort;
    txtPart.Change = [this] { frame_.ApplyPartFilter(txtPart.Text()); };
    DataGrid1.HeadClick = [this](int column) { frame_.SortOnColumn(column); };
}

void frmViewRecvLog::Form_Load() {
    frame_.Loading = true;
    frame_.ApplySettings();
    LoadRows(StoredDataDir());
    frame_.Loading = false;
    common::SetUpperCase(txtPart);
}

void frmViewRecvLog::LoadRows(const std::string& dataDir) {
    data::Recordset& t = frame_.Table;
    t = data::Recordset();
    t.AppendField("Offset", data::FieldType::Integer);
    t.AppendField("Part", data::FieldType::Text, 21);
    t.AppendField("Link", data::FieldType::Integer);
    t.AppendField("Vendor", data::FieldType::Text, 32);
    t.AppendField("InvNum", data::FieldType::Text, 11);
    // Six digits as a rule; a number of more digits, or a negative one, is shown whole.
    t.AppendField("PoNum", data::FieldType::Text, 11);
    t.AppendField("DateR", data::FieldType::Text, 11);
    t.AppendField("QtyO", data::FieldType::Integer);
    t.AppendField("QtyR", data::FieldType::Integer);
    t.AppendField("Cost", data::FieldType::Currency);
    t.Open();

    std::string entries;
    ReadRecordFile(dataDir, Inventory::RcvLogFileName, Inventory::RcvLogRecLen, entries, ViewRecvLogTitle);
    const std::string_view all(entries);
    for (size_t offset = 0; offset + Inventory::RcvLogRecLen <= all.size(); offset += Inventory::RcvLogRecLen) {
        const std::string_view rec = all.substr(offset, Inventory::RcvLogRecLen);
        // A cut record gives no row, but the offset still moves on by its length, so the rows
        // after it keep their true positions.
        if (files::IsCutRecord(rec)) continue;
        const Inventory::RcvLogRec r = Inventory::DecodeRcvLog(rec);
        t.AddNew();
        t["Offset"] = static_cast<int>(offset);
        t["Part"] = r.Part;
        // Link is matched by eye against the Offset column, so both must stay byte positions. In
        // the gallery's log the entry at 168 has the Link 84, which leads to the same part's entry
        // at 84.
        t["Link"] = r.Link;
        t["Vendor"] = r.Vendor;
        t["InvNum"] = r.InvNum;
        t["PoNum"] = PoNumberText(r.PoNum);
        t["DateR"] = ReceivedDateText(r.DateR);
        t["QtyO"] = static_cast<int>(r.QtyO);
        t["QtyR"] = static_cast<int>(r.QtyR);
        // The log holds the cost in hundredths: 899 becomes 8.99. Dividing by 100.0 rather than
        // 100 keeps the fraction.
        t["Cost"] = r.Cost / 100.0;
        t.Update();
    }
    if (t.RecordCount() > 0) t.MoveFirst();
    frame_.Bind({"Part", "Vendor", "InvNum", "PoNum"}, {"Vendor"});
}

void frmViewRecvLog::Form_Resize() { frame_.Resize(); }

void frmViewRecvLog::Form_Unload(bool&) { frame_.SaveSettings(); }

} // namespace tools
