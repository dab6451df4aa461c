// stores/WorkFileText.cpp -- the value texts of the work files.
#include "stores/WorkFileText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/basic/UndoOnError.h"
#include "platform/files/Files.h"
#include "common/RetryLocked.h"
#include "common/Globals.h"
#include "common/ProcessLog.h"
#include "common/DayNumbers.h"

namespace WorkFileText {

std::string LeftCol(std::string_view s, size_t width) {
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string RightCol(std::string_view s, size_t width) {
    if (s.size() >= width) return std::string(s.substr(0, width));
    return std::string(width - s.size(), ' ') + std::string(s);
}

namespace {

// The lead-ins of a reason that already names its section.
constexpr std::string_view ReasonStart = "the figure ";
constexpr std::string_view UnnamedStart = "a figure in its ";

// Marks a figure that is not a number, for TooLargeReason.
constexpr std::string_view NotANumberMark = "\x01not a number:";
// How a reason given whole starts ("its section [X] is not known"); no figure does.
constexpr std::string_view WholeReasonStart = "its ";

// Blanks around, then an optional sign, digits with at most one ".", an optional exponent:
// the figures these files hold. A blank field is 0, as it always read.
bool IsWhollyAFigure(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return true;
    s = s.substr(first, s.find_last_not_of(" \t") - first + 1);
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
        return i - from;
    };
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t mantissa = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return false;
    }
    return i == s.size();
}

// Most figures are whole numbers of a few digits: read without the general parse, to the
// same value.
bool PlainWhole(std::string_view s, int64_t& v) {
    // Blanks skipped by hand: find_first_not_of looks each byte up in its set.
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    size_t first = 0, last = s.size();
    while (first < last && blank(s[first])) ++first;
    if (first == last) return false;
    while (blank(s[last - 1])) --last;
    s = s.substr(first, last - first);
    const bool negative = s[0] == '-';
    if (negative) s.remove_prefix(1);
    if (s.empty() || s.size() > 9) return false;
    int64_t n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    v = negative ? -n : n;
    return true;
}

template <class Int>
Int ReadFigure(std::string_view s) {
    // A blank field is 0, as it always read.
    if (s.find_first_not_of(' ') == std::string_view::npos) return 0;
    int64_t whole = 0;
    const bool plain = PlainWhole(s, whole);
    // Nine digits at most: a whole number that fits is its own value.
    if (plain && whole >= std::numeric_limits<Int>::min() && whole <= std::numeric_limits<Int>::max())
        return static_cast<Int>(whole);
    // Refused like a figure too large: "19x96" read as 19 would be saved back as the order.
    if (!plain && !IsWhollyAFigure(s)) basic::Raise(basic::ErrOverflow, std::string(NotANumberMark) + basic::Trim(s));
    double v = static_cast<double>(whole);
    try {
        if (!plain) v = basic::Val(s);
        if constexpr (sizeof(Int) == 2) return basic::CInt(v);
        else return basic::CLng(v);
    } catch (const basic::RuntimeError& e) {
        if (e.Number() != basic::ErrOverflow) throw;
        basic::Raise(basic::ErrOverflow, basic::Trim(s));
    }
}

} // namespace

int32_t ReadNumber(std::string_view s) { return ReadFigure<int32_t>(s); }

int16_t ReadQuantity(std::string_view s) { return ReadFigure<int16_t>(s); }

bool IsTooLarge(const basic::RuntimeError& e) { return e.Number() == basic::ErrOverflow; }

std::string TooLargeReason(const basic::RuntimeError& e, std::string_view section) {
    const std::string& figure = e.Description();
    if (figure.compare(0, WholeReasonStart.size(), WholeReasonStart) == 0) return figure;
    if (figure.compare(0, NotANumberMark.size(), NotANumberMark) == 0)
        return std::string(ReasonStart) + figure.substr(NotANumberMark.size()) + " in its " + std::string(section) +
               " section is not a number";
    if (figure.compare(0, ReasonStart.size(), ReasonStart) == 0 ||
        figure.compare(0, UnnamedStart.size(), UnnamedStart) == 0)
        return figure;
    const std::string where = " in its " + std::string(section) + " section does not fit";
    if (figure.empty() || figure == basic::ErrorText(basic::ErrOverflow)) return "a figure" + where;
    return std::string(ReasonStart) + figure + where;
}

void RaiseDamaged(std::string_view reason) { basic::Raise(basic::ErrOverflow, std::string(reason)); }

bool IsSectionHeaderPlace(std::string_view line, const std::vector<std::string_view>& headers) {
    if (!line.empty() && line[0] == '\0') return true;
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return true;
    for (std::string_view h : headers)
        if (line.substr(0, h.size()) == h) return true;
    return false;
}

static std::string Blanked(std::string_view text, const char* breaks) {
    std::string out(text);
    for (size_t at = out.find_first_of(breaks); at != std::string::npos; at = out.find_first_of(breaks, at + 1))
        out[at] = ' ';
    return out;
}

std::string OneLine(std::string_view text) { return Blanked(text, "\r\n"); }
std::string OneField(std::string_view text) { return Blanked(text, "\r\n\t"); }

bool HoldsGluedKey(std::string_view value, bool (*isKey)(std::string_view)) {
    for (size_t eq = value.find('='); eq != std::string_view::npos; eq = value.find('=', eq + 1))
        for (size_t from = 0; from < eq; ++from)
            if (isKey(value.substr(from, eq - from))) return true;
    return false;
}

bool HoldsHeader(std::string_view text, const std::vector<std::string_view>& headers) {
    if (text.find('[') == std::string_view::npos) return false;
    for (std::string_view h : headers)
        if (text.find(h) != std::string_view::npos) return true;
    return false;
}

bool HeaderHoldsMore(std::string_view line, std::string_view header) {
    return line.size() > header.size() && line.find_first_not_of(' ', header.size()) != std::string_view::npos;
}

bool IsFigureColumn(std::string_view field) {
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    size_t at = first;
    if (field[at] == '-') ++at;
    if (at >= field.size()) return false;
    for (; at < field.size(); ++at)
        if (field[at] < '0' || field[at] > '9') return false;
    return true;
}

bool HoldsFigureColumns(std::string_view line, size_t first, size_t count, size_t width) {
    for (size_t at = first - 1; at + count * width <= line.size(); ++at) {
        size_t k = 0;
        while (k < count && IsFigureColumn(line.substr(at + k * width, width))) ++k;
        if (k == count) return true;
    }
    return false;
}

void RaiseGlued(std::string_view line) {
    RaiseDamaged("its line \"" + std::string(line.substr(0, 60)) + "\" holds two lines run together");
}

void RaiseTooLarge(const basic::RuntimeError& e, std::string_view section) {
    basic::Raise(basic::ErrOverflow, TooLargeReason(e, section));
}

int32_t ReadNumberOrZero(std::string_view s) {
    try {
        return ReadNumber(s);
    } catch (const basic::RuntimeError&) {
        return 0;
    }
}

namespace {

// "mm/dd/yyyy" of a real calendar day, as the writers put every date: its serial without
// the general parse (which reads it to the same day). False for any other text.
bool PlainDate(std::string_view s, int32_t& serial) {
    if (s.size() != 10 || s[2] != '/' || s[5] != '/') return false;
    int digits[8], n = 0;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (s[i] < '0' || s[i] > '9') return false;
        digits[n++] = s[i] - '0';
    }
    const int m = digits[0] * 10 + digits[1], d = digits[2] * 10 + digits[3];
    const int y = digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7];
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || m < 1 || m > 12 || d < 1) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > days[m - 1] + (m == 2 && leap ? 1 : 0)) return false;
    serial = static_cast<int32_t>(basic::DateSerial(y, m, d));
    return true;
}

} // namespace

int32_t ReadDate(std::string_view s) {
    int32_t serial = 0;
    if (!PlainDate(s, serial)) serial = static_cast<int32_t>(basic::CDate(s));
    return common::DateToFile(serial);
}

std::string WorkFileDamage(std::string_view text, std::string_view ending,
                           const std::vector<std::string_view>& headers) {
    if (text.empty()) return "it is empty";
    if (text.find("\r\n") == std::string_view::npos) return "its lines do not end in CR LF";
    if (text.size() < ending.size() || text.substr(text.size() - ending.size()) != ending)
        return "it is cut short";
    // A NUL belongs only to the ending: the rest of a block a crash left unwritten. Other
    // control bytes are text an operator typed, which the programs write and read back.
    const size_t endingAt = text.size() - ending.size();
    // Sixteen bytes at a time: only those holding a NUL are looked at one by one.
    using Bytes = unsigned char __attribute__((vector_size(16)));
    constexpr size_t step = sizeof(Bytes);
    for (size_t at = 0; at < text.size();) {
        if (at + step <= text.size()) {
            Bytes block;
            std::memcpy(&block, text.data() + at, step);
            const auto other = block == 0;
            uint64_t halves[2];
            std::memcpy(halves, &other, step);
            if ((halves[0] | halves[1]) == 0) {
                at += step;
                continue;
            }
        }
        for (const size_t end = std::min(at + step, text.size()); at < end; ++at) {
            const unsigned char c = static_cast<unsigned char>(text[at]);
            if (c != 0 || at >= endingAt) continue;
            return "it holds the control byte " + std::to_string(c) + " at byte " + std::to_string(at);
        }
    }
    // Every header that stands as a whole line after the first: only the line starts that
    // begin as some header does are compared, each with the headers of its own length.
    bool startsHeader[256] = {};
    size_t longest = 0;
    for (std::string_view h : headers)
        if (!h.empty()) {
            startsHeader[static_cast<unsigned char>(h[0])] = true;
            longest = std::max(longest, h.size());
        }
    const auto headerWithoutEmptyLine = [&](size_t at) {
        if (at >= text.size() || !startsHeader[static_cast<unsigned char>(text[at])]) return false;
        size_t after = at;
        const size_t stop = std::min(text.size(), at + longest + 1);
        while (after < stop && text[after] != '\r' && text[after] != '\n') ++after;
        if (after >= text.size() || (text[after] != '\r' && text[after] != '\n')) return false;
        const std::string_view line = text.substr(at, after - at);
        for (std::string_view h : headers)
            if (h.size() == line.size() && !h.empty() && line == h && (at < 4 || text.substr(at - 4, 4) != "\r\n\r\n"))
                return true;
        return false;
    };
    // Each line ends in CR LF: a CR or an LF alone is a line end lost, whose two lines would
    // read as one value and the second be dropped. One walk over the line ends, sixteen
    // bytes at a time, finds all three faults; an LF alone is told first, then a CR alone,
    // then a header.
    constexpr size_t npos = std::string_view::npos;
    size_t loneCr = npos, headerAt = npos;
    const auto lineEnd = [&](size_t at) {
        if (text[at] == '\n') {
            if (at == 0 || text[at - 1] != '\r') return false;
            if (headerAt == npos && headerWithoutEmptyLine(at + 1)) headerAt = at + 1;
        } else if (loneCr == npos && (at + 1 >= text.size() || text[at + 1] != '\n')) {
            loneCr = at;
        }
        return true;
    };
    const auto loneLf = [](size_t at) { return "its line ending at byte " + std::to_string(at) + " lost its CR"; };
    size_t at = 0;
    for (; at + step <= text.size(); at += step) {
        Bytes block;
        std::memcpy(&block, text.data() + at, step);
        const auto ends = (block == '\r') | (block == '\n');
        uint64_t halves[2];
        std::memcpy(halves, &ends, step);
        // Each byte of a half is 0 or 0xFF, the first byte lowest: the lowest set bit is the
        // first line end.
        static_assert(std::endian::native == std::endian::little);
        for (size_t half = 0; half < 2; ++half)
            for (uint64_t bits = halves[half]; bits != 0;) {
                const unsigned bit = static_cast<unsigned>(__builtin_ctzll(bits));
                bits &= ~(uint64_t{0xFF} << (bit & ~7u));
                const size_t end = at + 8 * half + bit / 8;
                if (!lineEnd(end)) return loneLf(end);
            }
    }
    for (; at < text.size(); ++at)
        if ((text[at] == '\r' || text[at] == '\n') && !lineEnd(at)) return loneLf(at);
    if (loneCr != npos) return "its line ending at byte " + std::to_string(loneCr) + " lost its LF";
    if (headerAt != npos) return "its sections are not separated by empty lines ended in CR LF";
    return "";
}

int64_t AppendToArchive(const std::string& archiveName, std::string_view text) {
    return AppendToArchive(archiveName, text, nullptr);
}

int64_t AppendToArchive(const std::string& archiveName, std::string_view text,
                        const std::function<void(int64_t offset)>& beforeWrite) {
    int fn = files::NoFile;
    // Another workstation's append holds the archive for a moment: wait it out quietly,
    // and hand a longer hold to the caller.
    common::RetryLocked(
        [&] {
            files::Open(common::DataDir + archiveName, files::Mode::Append, files::Access::Write,
                        files::Lock::ReadWrite, fn);
        },
        [](const basic::RuntimeError&) { return false; });
    const int64_t offset = files::LOF(fn);
    if (offset + static_cast<int64_t>(text.size()) > INT32_MAX) {
        common::CloseFile(fn);
        return -1;
    }
    common::FileCloser closer(fn);
    if (beforeWrite) beforeWrite(offset);
    {
        basic::UndoOnError cutOff([&] {
            try {
                files::SetLength(fn, offset);
            } catch (const basic::RuntimeError&) {
                // The cut-off text stays at the end; the error on its way out says nothing
                // was stored.
            }
        });
        files::Print(fn, text);
    }
    closer.Close();
    common::FlushFile(archiveName);
    return offset;
}

bool ArchiveHoldsCopyAt(const std::string& archiveName, int64_t offset, const std::string& text) {
    const std::string path = common::DataDir + archiveName;
    if (offset < 0 || !files::FileExists(path)) return false;
    try {
        std::string copy(text.size(), '\0');
        bool same = false;
        common::RetryLocked(
            [&] {
                files::File archive =
                    files::File::OpenExisting(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared);
                same = archive.ReadAt(offset, copy) && copy == text;
            },
            [](const basic::RuntimeError&) { return false; });
        return same;
    } catch (const basic::RuntimeError&) {
        return false; // unreadable: the caller appends a copy of its own
    }
}

int64_t ArchiveCopyAtTheEnd(const std::string& archiveName, const std::string& text) {
    const std::string path = common::DataDir + archiveName;
    try {
        if (!files::FileExists(path)) return -1; // no archive yet, nothing to wait for
        files::File archive =
            files::File::OpenExisting(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared);
        const int64_t at = archive.Length() - static_cast<int64_t>(text.size());
        std::string copy(text.size(), '\0');
        return at >= 0 && archive.ReadAt(at, copy) && copy == text ? at : -1;
    } catch (const basic::RuntimeError&) {
        return -1; // unreadable: the caller appends a copy of its own
    }
}

} // namespace WorkFileText
