// payroll/W2History.cpp -- the W-2 print history file.
#include "payroll/W2History.h"

#include "common/Globals.h"
#include "common/WindowState.h"
#include "platform/basic/Bytes.h"
#include "platform/basic/Convert.h"
#include "platform/files/Files.h"
#include "platform/settings/Settings.h"

namespace payroll {

// Keeps the print dates of the W-2 copies in memory and on disk. Load decodes the whole file into
// rows, whichever of the two record lengths it has; Mark changes the rows and also notes the
// change as a stamp. Save does not write the rows it loaded but replays the stamps over what the
// file holds at that moment, so the stamps must last until a save has succeeded. Writing is done
// in the 32-byte layout alone, which converts an older file at its first save.
const std::array<const char*, W2Copies> W2CopyNames = {
    "Copy A for Social Security Administration",
    "Copy 1 for State, City, or Local Tax Department",
    "Copy D For Employer",
    "Copy B To Be Filed with Employee's FEDERAL Tax Return",
    "Copy C for EMPLOYEE'S RECORDS",
    "Copy 2 To Be Filed with Employee's State, City, or Local Income Tax Return",
};

namespace {

std::string HistPath() { return common::DataDir + W2HistFileName; }

// A four-digit year can never be a day number (those start at 693974) nor -1.
bool HoldsTaxYears(std::string_view bytes) {
    const size_t records = bytes.size() / W2HistRecLen;
    // Without a whole record there is no evidence of tax years, and the loop below would otherwise
    // answer true.
    if (records == 0) return false;
    for (size_t k = 0; k < records; ++k) {
        const int32_t year = basic::GetI32(bytes, k * W2HistRecLen + 4);
        if (year < 1000 || year > 9999) return false;
    }
    return true;
}

} // namespace

std::string EncodeW2Hist(const W2HistRec& rec) {
    std::string b(W2HistRecLen, '\0');
    basic::PutI32(b, 0, rec.EmpNum);
    basic::PutI32(b, 4, rec.TaxYear);
    for (size_t i = 0; i < W2Copies; ++i) basic::PutI32(b, 8 + 4 * i, rec.Date[i]);
    return b;
}

W2HistRec DecodeW2Hist(std::string_view bytes) {
    W2HistRec r;
    r.EmpNum = basic::GetI32(bytes, 0);
    r.TaxYear = basic::GetI32(bytes, 4);
    for (size_t i = 0; i < W2Copies; ++i) r.Date[i] = basic::GetI32(bytes, 8 + 4 * i);
    return r;
}

// This layout has no year field, so the dates begin at offset 4 instead of 8.
W2HistRec DecodeW2HistOld(std::string_view bytes) {
    W2HistRec r;
    r.EmpNum = basic::GetI32(bytes, 0);
    r.TaxYear = W2OldTaxYear;
    for (size_t i = 0; i < W2Copies; ++i) r.Date[i] = basic::GetI32(bytes, 4 + 4 * i);
    return r;
}

size_t W2HistLayoutOf(std::string_view bytes, int setting) {
    // Length alone may not decide: 224 bytes are 7 records of 32 or 8 of 28.
    const bool fits32 = bytes.size() % W2HistRecLen == 0, fits28 = bytes.size() % W2HistOldRecLen == 0;
    const bool years = HoldsTaxYears(bytes);
    if (years && (fits32 || !fits28)) return W2HistRecLen;
    // A single record without a plausible year is enough to get here. The setting below is left
    // with files under 28 bytes and with those that show years but divide only by 28.
    if (!years && bytes.size() >= W2HistOldRecLen) return W2HistOldRecLen;
    return setting == 1 ? W2HistOldRecLen : W2HistRecLen;
}

std::vector<W2HistRec> DecodeW2HistFile(std::string_view bytes, int setting) {
    const size_t len = W2HistLayoutOf(bytes, setting);
    std::vector<W2HistRec> rows;
    rows.reserve(bytes.size() / len);
    // An incomplete record at the end is dropped: 60 bytes in the older layout give two rows, and
    // the last 4 bytes are ignored.
    for (size_t at = 0; at + len <= bytes.size(); at += len)
        rows.push_back(len == W2HistRecLen ? DecodeW2Hist(bytes.substr(at, len)) : DecodeW2HistOld(bytes.substr(at, len)));
    return rows;
}

int W2HistSetting() {
    const std::string v = settings::GetSetting(common::WindowSettingsApp, "Settings", "frmW2Version", "1");
    return basic::IsNumeric(v) ? static_cast<int>(basic::Val(v)) : 1;
}

void W2History::Load(int setting) {
    // Cleared before the file is opened, so a failed open leaves an empty history and no stamps.
    rows_.clear();
    stamps_.clear();
    if (!files::FileExists(HistPath())) return;
    files::File f = files::File::OpenExisting(HistPath(), files::Mode::Binary, files::Access::Read, files::Lock::Shared);
    std::string bytes(static_cast<size_t>(f.Length()), '\0');
    f.ReadAt(0, bytes);
    rows_ = DecodeW2HistFile(bytes, setting);
}

// The pointer leads into rows_ and must not be kept across Load, Mark or Save, which can move or
// replace the rows.
const W2HistRec* W2History::Find(int32_t empNum, int32_t taxYear) const {
    for (const W2HistRec& r : rows_)
        if (r.EmpNum == empNum && r.TaxYear == taxYear) return &r;
    return nullptr;
}

void W2History::Apply(std::vector<W2HistRec>& rows, const Stamp& s) {
    for (W2HistRec& r : rows)
        if (r.EmpNum == s.EmpNum && r.TaxYear == s.TaxYear) {
            r.Date[static_cast<size_t>(s.Copy)] = s.Day;
            return;
        }
    // The new row keeps -1 for the other five copies.
    W2HistRec r;
    r.EmpNum = s.EmpNum;
    r.TaxYear = s.TaxYear;
    r.Date[static_cast<size_t>(s.Copy)] = s.Day;
    rows.push_back(r);
}

void W2History::Mark(int32_t empNum, int32_t taxYear, int copy, int32_t day) {
    // An unknown copy leaves no stamp, so Changed does not report it.
    if (copy < 0 || copy >= W2Copies) return;
    const Stamp s{empNum, taxYear, copy, day};
    stamps_.push_back(s);
    Apply(rows_, s);
}

std::vector<W2HistRec> W2History::MergedOver(std::vector<W2HistRec> onFile) const {
    // Stamps are applied in the order they were made, so the later of two for the same copy wins.
    for (const Stamp& s : stamps_) Apply(onFile, s);
    return onFile;
}

void W2History::Save(int setting) {
    std::vector<W2HistRec> written;
    files::UpdateWhole(HistPath(), [&](std::string& text) {
        // Decoded inside the callback, from the text UpdateWhole hands over under its hold; rows
        // read earlier could lack another station's prints.
        written = MergedOver(DecodeW2HistFile(text, setting));
        text.clear();
        for (const W2HistRec& r : written) text += EncodeW2Hist(r);
    });
    // Reached only when the write raised no error. After a failure rows and stamps are unchanged,
    // and Save can be called again.
    rows_ = std::move(written);
    stamps_.clear();
    settings::SaveSetting(common::WindowSettingsApp, "Settings", "frmW2Version", "2");
}

} // namespace payroll
