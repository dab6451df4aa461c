// stores/InvKits.cpp -- the kit and labor-kit readers.
#include "stores/InvKits.h"

#include <algorithm>
#include <map>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/ui/Application.h"
#include "common/DataFiles.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "stores/Inventory.h"

namespace Inventory {

// Reads and writes two files of fixed-length records, kits and the links from labor codes to kits,
// by stepping through them one record length at a time. ReadInvKit and KitNumbers get their file
// from OpenInvKitFile, which turns a failed open into a message and 0. LoadLaborKits copies the
// links that name a kit into LaborKitRs, and LaborKitsLoaded decides whether a later call reads
// the file again. SaveLaborKitLinks changes only the file: a set already loaded keeps its rows
// until the flag is cleared and LoadLaborKits runs again.
data::Recordset LaborKitRs;
bool LaborKitsLoaded = false;

int OpenInvKitFile(bool exclusive) {
    int fn = files::NoFile;
    try {
        if (exclusive)
            files::Open(common::DataDir + InvKitFileName, files::Mode::Binary,
                        files::Access::ReadWrite, files::Lock::ReadWrite, fn);
        else
            files::Open(common::DataDir + InvKitFileName, files::Mode::Binary, files::Access::Read,
                        files::Lock::Shared, fn);
        return fn;
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("Could not open ") + InvKitFileName +
                       (exclusive ? " for exclusive access." : " for shared access.") + "\r" +
                       std::to_string(e.Number()) + ": " + e.Description(),
                   ui::vbOKOnly, ui::App.Title);
        // 0 means failure and differs from files::NoFile, which tells ReadInvKit to open the file
        // itself.
        return 0;
    }
}

// Scans from the start and stops at the first match, so a later record with the same number is not
// reached. The stored number is trimmed but kitNumber is not: "K1 " with a trailing space finds
// nothing. kit is assigned only once kitNumber is no longer needed, so kitNumber may be a view
// into kit.
int32_t ReadInvKit(std::string_view kitNumber, InvKitRec& kit, int fileNumber) {
    InvKitRec blank;
    blank.KitPart = std::string(kitNumber);
    int fn = fileNumber;
    if (fileNumber == files::NoFile) {
        fn = OpenInvKitFile(false);
        if (fn == 0) {
            kit = blank;
            return KitFileUnavailable;
        }
    }
    InvKitRec found = blank;
    int32_t result = -1;
    common::FileCloser closeKits(fn);
    // Releasing the closer turns the Close below into a no-op for a file the caller passed in.
    if (fileNumber != files::NoFile) closeKits.Release();   // the caller's open stays
    std::string rec(InvKitRecLen, '\0');
    for (int64_t offset = 0; files::GetAt(fn, offset, rec); offset += InvKitRecLen) {
        if (common::TrimNull(std::string_view(rec).substr(0, StockNumberLen)) == kitNumber) {
            found = DecodeInvKit(rec);
            result = static_cast<int32_t>(offset);
            break;
        }
    }
    closeKits.Close();
    kit = found;
    return result;
}

void LoadLaborKits() {
    if (LaborKitsLoaded) return;
    // A load made before the inventory finished leaves the set open with the flag still false, so
    // this point can be reached with an open set.
    LaborKitRs.Close();
    LaborKitRs.AppendField("Code", data::FieldType::Text, 5);
    LaborKitRs.AppendField("Kit", data::FieldType::Text, 21);
    LaborKitRs.Open();

    int fn = files::NoFile;
    // An open error is not caught here. It reaches the caller with LaborKitRs empty and the flag
    // false, so the next call tries again.
    files::Open(common::DataDir + LaborKitFileName, files::Mode::Binary, files::Access::Read,
                files::Lock::Shared, fn);
    common::FileCloser closeLaborKits(fn);
    std::string rec(LaborKitRecLen, '\0');
    for (int64_t offset = 0; files::GetAt(fn, offset, rec); offset += LaborKitRecLen) {
        const LaborKitRec k = DecodeLaborKit(rec);
        // A kit field of only NULs or spaces counts as no kit.
        if (common::TrimNull(k.Kit).empty()) continue;
        LaborKitRs.AddNew();
        LaborKitRs["Code"] = k.Code;
        LaborKitRs["Kit"] = k.Kit;
        LaborKitRs.Update();
    }
    closeLaborKits.Close();
    LaborKitRs.UpdateBatch();
    LaborKitsLoaded = InvList.InvLoaded;
}

std::vector<std::string> KitNumbers() {
    std::vector<std::string> numbers;
    // Without a kit file the list is simply empty, and no open is tried.
    if (!common::OptionalDataFileExists(InvKitFileName)) return numbers;
    int fn = OpenInvKitFile(false);
    if (fn == 0) return numbers;
    common::FileCloser closeKits(fn);
    std::string rec(InvKitRecLen, '\0');
    for (int64_t offset = 0; files::GetAt(fn, offset, rec); offset += InvKitRecLen) {
        std::string number = common::TrimNull(std::string_view(rec).substr(0, StockNumberLen));
        if (!number.empty()) numbers.push_back(std::move(number));
    }
    return numbers;
}

LaborKitRec LaborKitLink(std::string_view code, std::string_view kit) {
    return LaborKitRec{basic::LSet(code, 5), basic::LSet(kit, StockNumberLen)};
}

// Must equal the code width in LaborKitLink, so that the map key matches the code as stored.
constexpr size_t KitLinkCodeLen = 5;

void SaveLaborKitLinks(const std::vector<LaborKitRec>& changed) {
    files::UpdateWhole(common::DataDir + LaborKitFileName, [&](std::string& text) {
        // Keyed by the code padded with spaces, which is also the order the file is written in;
        // a link read from the file goes back as its own bytes.
        std::map<std::string, std::string> links;
        // Only whole records are taken; a shorter tail is dropped from the rewritten file.
        for (size_t at = 0; at + LaborKitRecLen <= text.size(); at += LaborKitRecLen) {
            const std::string_view rec = std::string_view(text).substr(at, LaborKitRecLen);
            const std::string code = common::TrimNull(DecodeLaborKit(rec).Code);
            // "AC" filled with NULs and "AC" filled with spaces give the same key, and the later
            // record wins.
            if (!code.empty()) links[basic::LSet(code, KitLinkCodeLen)] = std::string(rec);
        }
        for (const LaborKitRec& k : changed) {
            const std::string code = common::TrimNull(k.Code);
            if (!code.empty())
                links[basic::LSet(code, KitLinkCodeLen)] =
                    EncodeLaborKit(LaborKitLink(code, common::TrimNull(k.Kit).empty() ? " None" : k.Kit));
        }
        // The map holds its own copies of the records, so the text can be cleared before it is
        // rebuilt in key order.
        text.clear();
        for (const auto& [code, rec] : links) text += rec;
    });
}

} // namespace Inventory
