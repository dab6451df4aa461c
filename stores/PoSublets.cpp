// stores/PoSublets.cpp -- the purchase-order sublets offered to a work order.
#include "stores/PoSublets.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"

namespace PurchaseOrders {

// Reads the open index and the sublet section of a work file into lists of their own, without
// touching the current order. The index is read record by record through DecodePoTag, and a work
// file line by line, with ParsePoSubletLine cutting each sublet line into fields. A FileCloser
// holds each opened file, so it is also closed when a read throws.
std::vector<PoTagRec> ReadPoIndexShared() {
    int fn = files::NoFile;
    files::Open(common::DataDir + OpenPoFileName, files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
    std::vector<PoTagRec> tags;
    common::FileCloser closeIndex(fn);
    const int64_t count = PoRecordCount(files::LOF(fn));
    std::string rec(PoTagRecLen, '\0');
    // A record that cannot be read is skipped, so a place in the list equals the record number
    // less one only while no read has failed.
    for (int64_t n = 1; n <= count; ++n)
        if (files::GetAt(fn, (n - 1) * static_cast<int64_t>(PoTagRecLen), rec)) tags.push_back(DecodePoTag(rec));
    return tags;
}

PoSubletLine ParsePoSubletLine(const std::string& line) {
    PoSubletLine s;
    s.Vendor = basic::Trim(basic::Mid(line, 1, 31));
    s.VendorInvoice = basic::Trim(basic::Mid(line, 32, 10));
    s.Cost = basic::CLng(basic::Val(basic::Mid(line, 42, 12)));
    s.Price = basic::CLng(basic::Val(basic::Mid(line, 54, 12)));
    // The cut to 64 characters comes before the trim, so leading blanks count towards the 64.
    s.Description = basic::Trim(basic::Left(basic::Mid(line, 66), 64));
    return s;
}

std::vector<PoSubletLine> ReadPoSubletsShared(const std::string& fileName) {
    const std::string path = common::DataDir + fileName;
    // Input mode would not complain about a missing file the same way on every system.
    if (!files::FileExists(path)) basic::Raise(basic::ErrFileNotFound);
    int fn = files::NoFile;
    files::Open(path, files::Mode::Input, files::Access::Read, files::Lock::Shared, fn);
    std::vector<PoSubletLine> lines;
    common::FileCloser closeWorkFile(fn);
    bool inSublets = false;
    while (!files::Eof(fn)) {
        const std::string line = files::LineInput(fn);
        if (!inSublets) {
            // The heading itself is passed over too, and the first sublet is the line after it.
            inSublets = basic::Trim(line) == "[Sublets]";
            continue;
        }
        // Only a line of no length ends the section here; one made of blanks is still parsed as a
        // sublet.
        if (line.empty() || basic::Trim(line) == "[Credits]") break;
        lines.push_back(ParsePoSubletLine(line));
    }
    return lines;
}

} // namespace PurchaseOrders
