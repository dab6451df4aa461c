// stores/PurchaseOrders.cpp -- the current purchase order and the open index.
#include "stores/PurchaseOrders.h"

#include "platform/basic/Bytes.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/RetryLocked.h"
#include "stores/PoFile.h"
#include "stores/WoRecords.h"

namespace PurchaseOrders {

// Keeps the order in hand and its index entry as state shared by the whole process, and moves
// entries between that state and the open index. The writers send CurrPoTag to the file, two of
// them after rebuilding it from CurrPo. Each write opens the index exclusively, puts one record
// and closes it, inside a wrapper that repeats the whole step while the file is locked.
// GetNewPoRec goes the other way, from the index to CurrPoTag and on to the work file. It does not
// set CurrPoTagRecNo, which must be right before an entry is rewritten.
PurchaseOrderRec CurrPo;
PoTagRec CurrPoTag;
// Zero means no record, and PutRecord refuses it.
int32_t CurrPoTagRecNo = 0;
// Starts at -1 because 0 is a real byte offset, that of the first tag.
int32_t CurrPoArchTagPos = -1;

using common::TrimNull;

void ClearPoNotes() {
    for (std::string& n : CurrPo.Notes) n.clear();
}

void ClearPo() {
    PurchaseOrderRec& po = CurrPo;
    po.PONumber = 0;
    po.Status.clear();
    po.Employee.clear();
    po.VendorInvoiceNumber.clear();
    po.POPaymentComment.clear();

    PoTotalsRec& t = po.Totals;
    t.Date = {};
    t.TaxRate[0] = t.TaxRate[2] = 0;
    t.Cost[PoParts] = t.Cost[PoSublet] = t.Cost[PoFuel] = 0;
    t.Subtotal[PoParts] = t.Subtotal[PoSublet] = t.Subtotal[PoCredit] = t.Subtotal[PoFuel] = 0;
    t.Discount[0] = t.Discount[2] = 0;
    t.POTax = t.POTotal = 0;
    t.PaymentMethod = 0;
    t.POInputTax = t.POInputTotal = t.POShipping = 0;

    // The nine vendor fields the work file carries.
    Vendors::VendorRec& v = po.Vendor;
    for (std::string* f : {&v.VendorName, &v.Address, &v.City, &v.State, &v.Zip, &v.Phone1,
                           &v.Phone1Ext, &v.Phone2, &v.TaxIdNumber})
        f->clear();

    ClearPoNotes();
    ResetPoList(po.Parts);
    ResetPoList(po.Credits);
    ResetPoList(po.Sublets);
    ResetPoList(po.Fuel);
}

std::string PoFileName(int32_t number) {
    return "I" + basic::Format(static_cast<double>(number), "0000000") + ".pvn";
}

int16_t PoStatusCode(const std::string& word, int16_t previous) {
    // A marker for an unknown word; it must stay outside the real status codes.
    constexpr uint8_t Unknown = 255;
    const uint8_t code = WorkOrders::WoStatusCode(word, Unknown);
    return code == Unknown ? previous : static_cast<int16_t>(code);
}

void BuildCurrPoTag() {
    PoTagRec& t = CurrPoTag;
    t.PONumber = CurrPo.PONumber;
    t.Vendor = TrimNull(CurrPo.Vendor.VendorName);
    t.VendorInvoiceNumber = TrimNull(CurrPo.VendorInvoiceNumber);
    // The tag's old status is the fallback, so an unknown word leaves it as it was. The tag should
    // therefore already belong to this order, or the status of another one stays in it.
    t.Status = PoStatusCode(CurrPo.Status, t.Status);
    t.Totals = CurrPo.Totals;
    t.FileName = PoFileName(t.PONumber);
}

int64_t PoRecordCount(int64_t length) {
    constexpr int64_t Len = PoTagRecLen;
    // Rounds to the nearest record in whole numbers by adding half a record before dividing. With
    // 171-byte records, 256 bytes give 683 / 342 = 1 and 257 bytes give 685 / 342 = 2.
    return (2 * length + Len) / (2 * Len);
}

namespace {

std::string IndexPath() { return common::DataDir + OpenPoFileName; }

// Runs one write of the index. While another copy holds the file the failure is logged and
// the write tried again, quietly and without end; any other failure is logged and raised.
template <class Step>
void WithIndexRetry(const char* procedure, Step step) {
    common::RetryLocked(
        [&] {
            try {
                step();
            } catch (const basic::RuntimeError& e) {
                // Sits inside the retried step, so each failed attempt gets its own log line.
                common::WriteLog(std::string(procedure) + ": " + std::to_string(e.Number()) + " " +
                                     e.Description(),
                                 common::LogFileNum);
                // The error must go on to RetryLocked, which decides between another try and
                // giving up.
                throw;
            }
        },
        [](const basic::RuntimeError&) { return true; });
    // Reached only after a successful write, when the step has already closed the file.
    common::FlushFile(OpenPoFileName);
}

int OpenIndexForWrite() {
    int fn = files::NoFile;
    files::Open(IndexPath(), files::Mode::Binary, files::Access::Write, files::Lock::ReadWrite, fn);
    return fn;
}

// Writes `tag` as record recNo (from 1) of the open index and closes it.
void PutRecord(int& fn, int64_t recNo, const PoTagRec& tag) {
    // Takes over the closing before the number is checked, so a refused record number does not
    // leave the index open and locked.
    common::FileCloser closeIndex(fn);
    if (recNo < 1) basic::Raise(basic::ErrBadRecordNumber);
    files::PutAt(fn, (recNo - 1) * static_cast<int64_t>(PoTagRecLen), EncodePoTag(tag));
}

void WriteAt(const char* procedure, int32_t recNo) {
    WithIndexRetry(procedure, [recNo] {
        int fn = OpenIndexForWrite();
        PutRecord(fn, recNo, CurrPoTag);
    });
}

} // namespace

void WriteActivePoFile() {
    BuildCurrPoTag();
    WithIndexRetry("WriteActivePoFile", [] {
        int fn = OpenIndexForWrite();
        common::FileCloser closeIndex(fn);   // until PutRecord takes the close over
        // Counted under the exclusive lock and anew on each try, so two workstations cannot pick
        // the same number. A file of 342 bytes holds two records, and the new one becomes number 3
        // at offset 342.
        const int64_t recNo = PoRecordCount(files::LOF(fn)) + 1;
        PutRecord(fn, recNo, CurrPoTag);
        // Set after the write, so a failed append leaves the old number in place.
        CurrPoTagRecNo = static_cast<int32_t>(recNo);
    });
}

void RewriteActivePoFile() {
    BuildCurrPoTag();
    WriteAt("RewriteActivePoFile", CurrPoTagRecNo);
}

// CurrPo is not consulted, so a change made directly to the tag, such as a PONumber of 0, reaches
// the file instead of being rebuilt away.
void PutActivePoFileRec() { WriteAt("PutActivePoFileRec", CurrPoTagRecNo); }

bool GetNewPoRec(int32_t number, const std::string& title, bool showMessage) {
    bool found = false;
    PoTagRec tag;
    // Zero is turned away because it would match the first free slot. A missing index counts as
    // not found, not as an error.
    if (number != 0 && files::FileExists(IndexPath())) {
        int fn = files::NoFile;
        files::Open(IndexPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
        common::FileCloser closeIndex(fn);
        std::string rec(PoTagRecLen, '\0');
        for (int64_t offset = 0; files::GetAt(fn, offset, rec); offset += PoTagRecLen) {
            // Only the leading number is read from each record, and the full decoding waits for
            // the match.
            if (basic::GetI32(rec, 0) == number) {
                tag = DecodePoTag(rec);
                found = true;
                break;
            }
        }
    }
    if (!found) {
        if (showMessage)
            ui::MsgBox("Purchase order #" + std::to_string(number) + " not found.",
                       ui::vbExclamation | ui::vbOKOnly, title);
        return false;
    }
    // The index is closed by now, and the tag changes only once an entry was found. If the work
    // file then cannot be read, CurrPoTag already holds the new entry although the result is
    // false.
    CurrPoTag = tag;
    int unused = files::NoFile;
    return ReadPOFile(false, unused);
}

void ResetPurchaseOrderState() {
    // ClearPo alone leaves some figure slots and vendor fields as they are, so a fresh record
    // comes first. ClearPo then gives the lists their end markers, which a fresh record lacks.
    CurrPo = PurchaseOrderRec{};
    ClearPo();
    CurrPoTag = PoTagRec{};
    CurrPoTagRecNo = 0;
    CurrPoArchTagPos = -1;
}

} // namespace PurchaseOrders
