// payroll/W2History.h -- the W-2 print history ZRW2HIST.DAT: for each employee and tax
// year, the day each of the six copies was last printed.
//
// The file is shared by every workstation. Its record length (28 bytes in the older files,
// 32 with the tax year) is told from the file itself: a 32-byte record holds a four-digit
// year at offset 4, where the older layout holds a day number or -1. Only a file that
// cannot tell (empty, or fitting both ways) falls back on the per-user setting
// frmW2Version. A save re-reads the file under its exclusive hold and lays this window's
// stamps over what is on file, so that another workstation's prints made meanwhile stay.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace payroll {

inline constexpr const char* W2HistFileName = "ZRW2HIST.DAT";
inline constexpr size_t W2HistRecLen = 32;
inline constexpr size_t W2HistOldRecLen = 28;
inline constexpr int32_t W2OldTaxYear = 2002;   // every record of the older layout
inline constexpr int32_t W2AllEmployees = -1;   // the row of an "all employees" printing
inline constexpr int W2Copies = 6;

// The copies by index, in the order of the window's copy buttons.
extern const std::array<const char*, W2Copies> W2CopyNames;

struct W2HistRec {
    int32_t EmpNum = 0;
    int32_t TaxYear = 0;
    std::array<int32_t, W2Copies> Date{-1, -1, -1, -1, -1, -1};   // day numbers, -1 never

    bool operator==(const W2HistRec&) const = default;
};

std::string EncodeW2Hist(const W2HistRec& rec);                  // 32 bytes
W2HistRec DecodeW2Hist(std::string_view bytes);                  // 32 bytes
W2HistRec DecodeW2HistOld(std::string_view bytes);               // 28 bytes, tax year 2002

// The record length the file's bytes hold: 32 or 28; `setting` (frmW2Version: 1 the older
// layout, anything else 32) decides only where the bytes fit both or neither.
size_t W2HistLayoutOf(std::string_view bytes, int setting);
// Every whole record of the bytes, in file order.
std::vector<W2HistRec> DecodeW2HistFile(std::string_view bytes, int setting);

// The history as one window holds it from its load to its unload.
class W2History {
public:
    // Reads the file shared (a missing file is an empty history). Raises the open's error.
    void Load(int setting);

    const std::vector<W2HistRec>& Rows() const { return rows_; }
    // The row of that employee and year, or null.
    const W2HistRec* Find(int32_t empNum, int32_t taxYear) const;
    // Stamps `day` as the print date of `copy` (0 to 5), adding the row when there is none.
    void Mark(int32_t empNum, int32_t taxYear, int copy, int32_t day);
    bool Changed() const { return !stamps_.empty(); }

    // Writes the history back whole (32-byte records) under the file's exclusive hold: the
    // file is read again there and this window's stamps are laid over it; then sets
    // frmW2Version to "2". Raises error 70 while another workstation holds the file, and
    // the write's error; a failed save leaves the old file whole.
    void Save(int setting);

    // The rows on file with this window's stamps laid over them (what Save writes).
    std::vector<W2HistRec> MergedOver(std::vector<W2HistRec> onFile) const;

private:
    struct Stamp {
        int32_t EmpNum, TaxYear;
        int Copy;
        int32_t Day;
    };
    static void Apply(std::vector<W2HistRec>& rows, const Stamp& s);
    std::vector<W2HistRec> rows_;
    std::vector<Stamp> stamps_;
};

// The setting frmW2Version (1 when absent).
int W2HistSetting();

} // namespace payroll
