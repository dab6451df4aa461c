// stores/PoLinks.cpp -- the purchase-order link store.
#include "stores/PoLinks.h"

#include <map>

#include "platform/basic/Bytes.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/UndoOnError.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "common/Amounts.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"

namespace PurchaseOrders {

// Keeps purchase-order links as fixed-length records in an append-only file, mirrored by an
// in-memory table with one row per order number. GetPOLink and SavePOLink load the table on first
// use, then find an order through a filter on the shared recordset, which they clear again before
// returning. A save takes its data from CurrPoLink, appends it to the file through UpdatePOLink
// and changes the row only after that, with PoLinkOffset carrying the new record's position from
// one step to the other.
data::Recordset PoLinkRs;
bool PoLinksLoaded = false;
PoLinkRec CurrPoLink;
int32_t PoLinkOffset = 0;

// The fields lie end to end at 0, 6, 7 and 13, and 13 + 32 gives the 45 of PoLinkRecLen.
// DecodePoLink reads the same positions, so the two must change together.
std::string EncodePoLink(const PoLinkRec& l) {
    std::string rec(PoLinkRecLen, '\0');
    basic::PutText(rec, 0, 6, l.PONumber);
    basic::PutText(rec, 6, 1, l.LinkType);
    basic::PutText(rec, 7, 6, l.LinkNum);
    basic::PutText(rec, 13, 32, l.CustName);
    return rec;
}

PoLinkRec DecodePoLink(std::string_view rec) {
    PoLinkRec l;
    l.PONumber = basic::GetText(rec, 0, 6);
    l.LinkType = basic::GetText(rec, 6, 1);
    l.LinkNum = basic::GetText(rec, 7, 6);
    l.CustName = basic::GetText(rec, 13, 32);
    return l;
}

namespace {

constexpr int WriterWaitMs = 100;
constexpr int WriterTries = 50;

std::string LinkPath() { return common::DataDir + PoLinkFileName; }

// "001234" gives 1234. A value that CLng refuses becomes 0 instead of raising, so one odd record
// does not stop a load.
int32_t NumberOf(std::string_view text) {
    try {
        return basic::CLng(basic::Val(text));
    } catch (const basic::RuntimeError&) {
        return 0;
    }
}

void NewLinkRecordset() {
    PoLinkRs = data::Recordset();
    PoLinkRs.AppendField("PONumber", data::FieldType::Integer);
    PoLinkRs.AppendField("LinkType", data::FieldType::FixedText, 1);
    PoLinkRs.AppendField("LinkNum", data::FieldType::FixedText, 6);
    PoLinkRs.AppendField("CustName", data::FieldType::Text, 32);
    PoLinkRs.AppendField("Offset", data::FieldType::Integer);
    PoLinkRs.Open();
}

// Writes to the current row, so the caller must first have called AddNew or placed the table on
// the order's row.
void SetRow(int32_t number, const PoLinkRec& l, int32_t offset) {
    PoLinkRs["PONumber"] = data::Value(number);
    PoLinkRs["LinkType"] = data::Value(l.LinkType);
    PoLinkRs["LinkNum"] = data::Value(l.LinkNum);
    PoLinkRs["CustName"] = data::Value(l.CustName);
    PoLinkRs["Offset"] = data::Value(offset);
    PoLinkRs.Update();
}

// Opens the link file for appending, keeping other writers (not readers) out.
int OpenLinkFileForAppend() {
    for (int tries = 1;; ++tries) {
        int fn = files::NoFile;
        try {
            files::Open(LinkPath(), files::Mode::Binary, files::Access::ReadWrite,
                        files::Lock::Write, fn);
            return fn;
        } catch (const basic::RuntimeError& e) {
            // Only a refused permission is taken as another writer at work; other errors go out at
            // once, and so does the fiftieth refusal, after 49 waits of 100 ms, or 4.9 seconds.
            if (e.Number() != basic::ErrPermissionDenied || tries >= WriterTries) throw;
            os::Sleep(WriterWaitMs);
        }
    }
}

} // namespace

void LoadPOLinks() {
    NewLinkRecordset();
    PoLinksLoaded = true;
    if (!common::OptionalDataFileExists(PoLinkFileName) || files::FileLen(LinkPath()) == 0) return;

    // The last record of an order decides its link, so a cleared link is not brought back
    // by an older record of the same order.
    struct Last {
        PoLinkRec rec;
        int32_t offset;
    };
    std::map<int32_t, Last> last;
    std::vector<int32_t> order;   // first appearance of each number, for file order
    int fn = files::NoFile;
    files::Open(LinkPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
    common::FileCloser closeLinks(fn);
    std::string rec(PoLinkRecLen, '\0');
    // Ends at the first read that does not fill a whole record, so a cut-off tail adds no row.
    for (int64_t offset = 0; files::GetAt(fn, offset, rec); offset += PoLinkRecLen) {
        const PoLinkRec l = DecodePoLink(rec);
        const int32_t number = NumberOf(l.PONumber);
        if (!last.count(number)) order.push_back(number);
        // Records of orders 5, 7 and 5 at offsets 0, 45 and 90 leave 5, 7 in order and offset 90
        // in last[5].
        last[number] = Last{l, static_cast<int32_t>(offset)};
    }
    closeLinks.Close();

    for (int32_t number : order) {
        const Last& l = last[number];
        PoLinkRs.AddNew();
        SetRow(number, l.rec, l.offset);
    }
}

PoLinkRec GetPOLink(int32_t poNumber) {
    if (!PoLinksLoaded) LoadPOLinks();
    // A cleared order still has a row, of type "X". Filtering it out makes it look like an order
    // without a row, so its old number and name are not returned.
    PoLinkRs.SetFilter(data::Criteria("PONumber", "=", data::Value(poNumber)) + " and " +
                       data::Criteria("LinkType", "<>", "X"));
    PoLinkRec result;
    result.LinkType = "X";
    if (!PoLinkRs.IsEOF()) {
        result.PONumber = common::SixDigits(PoLinkRs["PONumber"].Double());
        result.LinkType = PoLinkRs["LinkType"].Text();
        result.LinkNum = PoLinkRs["LinkNum"].Text();
        result.CustName = PoLinkRs["CustName"].Text();
        PoLinkOffset = PoLinkRs["Offset"].Long();
    }
    PoLinkRs.SetFilter("");
    return result;
}

void SavePOLink() {
    if (!PoLinksLoaded) LoadPOLinks();
    // Six characters is the width of the field on file, so the row gets the number a later load
    // would read.
    const int32_t number = NumberOf(CurrPoLink.PONumber.substr(0, 6));
    PoLinkRs.SetFilter(data::Criteria("PONumber", "=", data::Value(number)));
    // Unlike the filter in GetPOLink, this one lets cleared rows through, so linking a cleared
    // order again reuses its row. When one is found, the table stands on it for SetRow below.
    const bool found = !PoLinkRs.IsEOF();
    if (!found && common::TrimNull(CurrPoLink.LinkType) == "X") {
        PoLinkRs.SetFilter("");
        return;
    }
    {
        // The append comes before the row change: if it raises, the row keeps its old link and the
        // filter is lifted on the way out.
        basic::UndoOnError showAll([] { PoLinkRs.SetFilter(""); });
        UpdatePOLink();
    }
    if (!found) PoLinkRs.AddNew();
    SetRow(number, CurrPoLink, PoLinkOffset);
    PoLinkRs.SetFilter("");
}

void UpdatePOLink() {
    common::DataFileExists(PoLinkFileName);   // gives a file another copy is creating a moment
    int fn = OpenLinkFileForAppend();
    common::WriteLog(std::string("UpdatePOLink: Opened ") + PoLinkFileName + " (update,fp=" +
                        std::to_string(fn) + ")",
                    common::LogFileNum);
    common::FileCloser closeLinks(fn);
    // Taken after the open, when no other writer can move the end. A length of 46 leaves a
    // remainder of 1, so 44 is added and the record goes to 90; LoadPOLinks steps by 45 and finds
    // records only at such multiples.
    int64_t offset = files::LOF(fn);
    // A partial last record is left behind.
    if (offset % static_cast<int64_t>(PoLinkRecLen) != 0)
        offset += static_cast<int64_t>(PoLinkRecLen) - offset % static_cast<int64_t>(PoLinkRecLen);
    files::PutAt(fn, offset, EncodePoLink(CurrPoLink));
    PoLinkOffset = static_cast<int32_t>(offset);
    closeLinks.Close();
    common::FlushFile(PoLinkFileName);
}

// With PoLinksLoaded false, the next lookup or save reads the file again.
void ResetPoLinkState() {
    PoLinkRs = data::Recordset();
    PoLinksLoaded = false;
    CurrPoLink = PoLinkRec{};
    PoLinkOffset = 0;
}

} // namespace PurchaseOrders
