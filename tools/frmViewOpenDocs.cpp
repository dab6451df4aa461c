// tools/frmViewOpenDocs.cpp -- the open work-order and purchase-order viewers.
#include "tools/frmViewOpenDocs.h"


#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/ProcessLog.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "stores/PoRecords.h"
#include "stores/PurchaseOrders.h"
#include "stores/WoIndex.h"
#include "stores/WoRecords.h"
#include "tools/OpenDocuments.h"
#include "tools/Utility.h"

namespace tools {

namespace {

// Shows the open index of work orders or purchase orders in one grid, with the kind choosing the
// file, the columns and the captions. LoadRows makes a row of each index record and remembers its
// file name in named_; FindOrphanFiles then adds a row for each work file that named_ does not
// cover, filled by ReadWorkFileInfo. LoadRows has to run first, because it creates the table and
// empties named_, and the grid is bound only at the end of the second pass.
bool IsWo(OpenDocKind kind) { return kind == OpenDocKind::WorkOrders; }

// The rest of a line from its 1-based column, trimmed (and cut at a NUL).
std::string From(const std::string& line, long column) { return common::TrimNull(basic::Mid(line, column)); }

} // namespace

// Makes one pass down the file, so the keys must stand in the order in which they are asked for.
// When one is missing the function returns what it has so far: a work order without "Lastname="
// gives its Status and an empty Name.
WorkFileInfo ReadWorkFileInfo(OpenDocKind kind, const std::string& path) {
    WorkFileInfo info;
    int fn = files::NoFile;
    try {
        files::Open(path, files::Mode::Input, files::Access::Read, files::Lock::ReadWrite, fn);
    } catch (const basic::RuntimeError& e) {
        info.Name = e.Number() == basic::ErrPermissionDenied ? "(held by another program)" : "(cannot be opened)";
        return info;
    }
    // Declared only after the open has succeeded, so that there is a file to close on each of the
    // returns below.
    common::FileCloser close(fn);
    // Forward only; a line looked for that is not there ends the reading at the file's end.
    auto readTo = [fn](const char* key, std::string& line) {
        const size_t n = std::char_traits<char>::length(key);
        while (!files::Eof(fn)) {
            line = files::LineInput(fn);
            // The key must start the line and match in case. Its "=" matters: "Vendor=" does not
            // match a line that begins "VendorInvoiceNumber=".
            if (line.compare(0, n, key) == 0) return true;
        }
        return false;
    };
    try {
        std::string line;
        if (IsWo(kind)) {
            if (!readTo("Status=", line)) return info;
            // Column 8 is the first one after the seven characters of "Status=", so "Status=OPEN"
            // gives "OPEN". The other columns are found the same way from the length of their
            // keys.
            info.Status = From(line, 8);
            if (!readTo("Lastname=", line)) return info;
            const std::string last = From(line, 10);
            // The first name is taken from the line right after "Lastname=" without a look at its
            // key. At the end of the file it is empty, and the Name then ends in the comma.
            const std::string first = files::Eof(fn) ? std::string() : From(files::LineInput(fn), 11);
            info.Name = last + "," + first;
        } else {
            if (!readTo("VendorInvoiceNumber=", line)) return info;
            info.Invoice = From(line, 21);
            if (!readTo("Status=", line)) return info;
            info.Status = From(line, 8);
            if (!readTo("Vendor=", line)) return info;
            info.Name = From(line, 8);
        }
    } catch (const basic::RuntimeError&) {
        // Only Name is replaced; a Status or Invoice read before the error stays in the result.
        info.Name = "(cannot be read)";
    }
    return info;
}

// The kind also chooses the form name and the settings name, so the two viewers keep their
// settings apart. DataGrid1 is declared before frame_, and so it exists when frame_ takes it.
frmViewOpenDocs::frmViewOpenDocs(OpenDocKind kind)
    : ui::Form(IsWo(kind) ? "frmViewOpenWO" : "frmViewOpenPO"),
      kind_(kind),
      frame_(*this, DataGrid1, {IsWo(kind) ? "ViewOpenWO" : "ViewOpenPO", false, 660}) {
    Caption = IsWo(kind) ? "View ZROPENWO.DAT" : "View ZROPENPO.DAT";
    DataGrid1.Move(120, 120, 4500, 4000);
    DataGrid1.HeadClick = [this](int column) { frame_.SortOnColumn(column); };
}

void frmViewOpenDocs::Form_Load() {
    frame_.ApplySettings();
    // Read once, so that the index and the search for orphans use the same directory.
    const std::string dataDir = StoredDataDir();
    LoadRows(dataDir);
    FindOrphanFiles(dataDir);
}

void frmViewOpenDocs::LoadRows(const std::string& dataDir) {
    data::Recordset& t = frame_.Table;
    t = data::Recordset();
    t.AppendField("Tag", data::FieldType::Integer);
    // The number and name columns differ by kind, and InvNum exists for purchase orders only. Code
    // that fills a row must make the same choice of names.
    if (IsWo(kind_)) {
        t.AppendField("WoNum", data::FieldType::Integer);
        t.AppendField("Cust", data::FieldType::Text, 32);
    } else {
        t.AppendField("PoNum", data::FieldType::Integer);
        t.AppendField("Vendor", data::FieldType::Text, 32);
        t.AppendField("InvNum", data::FieldType::Text, 20);
    }
    t.AppendField("Stat", data::FieldType::Text, 20);
    t.AppendField("File", data::FieldType::Text, 255);
    t.AppendField("Missing", data::FieldType::Text, 20);
    t.Open();
    // Names left from an earlier load would hide files that are orphans now.
    named_.clear();

    const std::string indexName = IsWo(kind_) ? WorkOrders::OpenWoFileName : PurchaseOrders::OpenPoFileName;
    const size_t length = IsWo(kind_) ? WorkOrders::WoTagRecLen : PurchaseOrders::PoTagRecLen;
    std::string records;
    ReadRecordFile(dataDir, indexName, length, records, Caption);
    const std::string_view all(records);
    // A last piece shorter than one record is passed over and gives no row.
    for (size_t offset = 0; offset + length <= all.size(); offset += length) {
        const std::string_view rec = all.substr(offset, length);
        int number = 0, status = 0;
        std::string file;
        t.AddNew();
        if (IsWo(kind_)) {
            const WorkOrders::WoTagRec tag = WorkOrders::DecodeWoTag(rec);
            number = tag.WorkorderNumber;
            status = tag.Status;
            file = common::TrimNull(tag.FileName);
            t["Cust"] = common::TrimNull(tag.CustomerName);
        } else {
            const PurchaseOrders::PoTagRec tag = PurchaseOrders::DecodePoTag(rec);
            number = tag.PONumber;
            status = tag.Status;
            file = common::TrimNull(tag.FileName);
            t["Vendor"] = common::TrimNull(tag.Vendor);
            t["InvNum"] = common::TrimNull(tag.VendorInvoiceNumber);
        }
        // The row's Tag is the byte offset of its index record; orphan rows carry -1 instead.
        t["Tag"] = static_cast<int>(offset);
        t[IsWo(kind_) ? "WoNum" : "PoNum"] = number;
        t["Stat"] = StatusWord(status);
        t["File"] = file;
        // Upper case, so that a name matches whatever case each holds.
        named_.push_back(basic::UCase(file));
        // A paid document's work file is expected to be gone: it is not looked for.
        if (status == 2) t["Missing"] = "Paid";
        else t["Missing"] = !file.empty() && common::DataFileExists(file, dataDir) ? "" : "Missing";
        t.Update();
    }
}

void frmViewOpenDocs::FindOrphanFiles(const std::string& dataDir) {
    data::Recordset& t = frame_.Table;
    const char letter = IsWo(kind_) ? 'W' : 'I';
    std::vector<std::string>& named = named_;
    // Work files by the name they are written under: the letter and seven digits.
    for (const std::string& name : FindWorkFiles(dataDir, letter)) {
        // Eight characters are the letter and the seven digits, so the extension plays no part:
        // "W0001041.PVN" is looked for as "W0001041". The search accepts it anywhere in a stored
        // name, so a name with a folder before it matches too.
        const std::string first8 = basic::UCase(name.substr(0, 8));
        bool found = false;
        for (const std::string& file : named)
            if (file.find(first8) != std::string::npos) {
                found = true;
                break;
            }
        if (found) continue;
        const WorkFileInfo info = ReadWorkFileInfo(kind_, dataDir + name);
        t.AddNew();
        t["Tag"] = -1;
        // An orphan has no index record, so its number comes from its file name: "W0001044.PVN"
        // gives "0001044" and then 1044.
        t[IsWo(kind_) ? "WoNum" : "PoNum"] = static_cast<int>(basic::Val(basic::Mid(name, 2, 7)));
        if (IsWo(kind_)) {
            t["Cust"] = info.Name;
        } else {
            t["Vendor"] = info.Name;
            t["InvNum"] = info.Invoice;
        }
        t["Stat"] = info.Status;
        t["File"] = name;
        t["Missing"] = "Orphan";
        t.Update();
        // With its own name remembered, a further file with the same first eight characters is not
        // listed as a second orphan.
        named.push_back(basic::UCase(name));
    }
    // The lists name the columns of both kinds, though the table holds either Cust or Vendor and
    // InvNum. Binding waits until the orphans are in, and the sort on column 0, the Tag, follows
    // it.
    frame_.Bind({"Cust", "Vendor", "InvNum"}, {"Cust", "Vendor", "File"});
    frame_.SortOnColumn(0);
    if (t.RecordCount() > 0) t.MoveFirst();
}

void frmViewOpenDocs::Form_Resize() { frame_.Resize(); }

void frmViewOpenDocs::Form_Unload(bool&) { frame_.SaveSettings(); }

} // namespace tools
