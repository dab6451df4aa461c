// customers/frmCustSearch.cpp -- the customer search window.
#include "customers/frmCustSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

#include "common/Amounts.h"
#include "common/ButtonRoles.h"
#include "common/MainWindowLink.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Text.h"
#include "common/WindowUtilities.h"
#include "stores/Customers.h"
#include "stores/Vehicles.h"
#include "customers/Customers.h"

namespace customers {

using namespace Customers; // the customer store


namespace {

constexpr int MinWidth = 7575;
constexpr int MinHeight = 4275;

// Case tables of Windows-1252, built once: the searches fold every character they look at.
struct CaseTables {
    char upper[256], lower[256];
    CaseTables() {
        for (int c = 0; c < 256; ++c) {
            upper[c] = ui::UpperChar(static_cast<char>(c));
            lower[c] = ui::LowerChar(static_cast<char>(c));
        }
    }
};
const CaseTables& Case() {
    static const CaseTables tables;
    return tables;
}

// Containment as the name search counts it: nothing is contained in an empty text, an
// empty text in every other one; letters compared without case. `hay` is a key in upper
// case (FoldedKeys), `needle` is upper case.
bool ContainsNoCase(std::string_view hay, bool hayEmpty, std::string_view needle) {
    if (hayEmpty) return false;
    return needle.empty() || hay.find(needle) != std::string_view::npos;
}

bool Contains(std::string_view hay, std::string_view needle) {
    if (hay.empty()) return false;
    return needle.empty() || hay.find(needle) != std::string_view::npos;
}

// A key split at its first comma into last part and first part; a key without a comma
// (or a search without one) gives its whole text to both.
struct KeyParts {
    std::string_view last, first;
};
KeyParts Split(std::string_view key, bool split) {
    const size_t comma = split ? key.find(',') : std::string_view::npos;
    if (comma == std::string_view::npos) return {key, key};
    return {key.substr(0, comma), key.substr(comma + 1)};
}

// The list line of cached tag `index` and, when it has a spouse, the spouse's line, added
// to `text` side by side, each line's start put in `starts`. With a meter, the widest of
// them as ListLineTwips measures it, from the widths of their parts.
double AddCustLines(int32_t index, std::string& text, std::vector<uint32_t>& starts,
                    const common::ListLineMeter* meter = nullptr) {
    const CustTagRec& tag = CustTagCache[static_cast<size_t>(index)];
    // A shop's numbers have six digits: written here without a string of their own.
    char digits[6];
    std::string other;
    std::string_view number;
    if (tag.CustomerNumber >= 0 && tag.CustomerNumber <= 999999) {
        int32_t n = tag.CustomerNumber;
        for (size_t i = 6; i-- > 0; n /= 10) digits[i] = static_cast<char>('0' + n % 10);
        number = std::string_view(digits, sizeof digits);
    } else {
        other = common::SixDigits(tag.CustomerNumber);
        number = other;
    }
    const common::ListLineMeter::Units numberUnits = meter ? meter->Of(number) : common::ListLineMeter::Units{};
    double widest = 0;
    const auto put = [&](std::string_view shown, size_t width, std::string_view mark) {
        starts.push_back(static_cast<uint32_t>(text.size()));
        shown = shown.substr(0, width);
        text.append(shown);
        text.append(width - shown.size(), ' ');
        text.append(mark);
        text.append(number);
        if (meter)
            widest = std::max(widest, meter->Twips(meter->Of(shown) + meter->Of(' ', width - shown.size()) +
                                                   meter->Of(mark) + numberUnits));
    };
    const std::string_view name = tag.NameKey.View();
    put(name, 38, " ");

    // No spouse line for an empty spouse key or a lone comma. A key that starts with its
    // comma shows the customer's own last name before it (GetCustTagName), and none when the
    // name key has no last name.
    const std::string_view spouse = tag.SpouseKey.View();
    if (spouse.empty() || spouse == ",") return widest;
    if (spouse[0] != ',') {
        put(spouse, 37, "S ");
        return widest;
    }
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos || comma == 0) return widest;
    char display[sizeof tag.NameKey.Bytes + sizeof tag.SpouseKey.Bytes];
    std::memcpy(display, name.data(), comma);
    std::memcpy(display + comma, spouse.data(), spouse.size());
    put(std::string_view(display, comma + spouse.size()), 37, "S ");
    return widest;
}

void AppendCustLines(int32_t index, std::vector<std::string>& out) {
    std::string text;
    std::vector<uint32_t> starts;
    AddCustLines(index, text, starts);
    starts.push_back(static_cast<uint32_t>(text.size()));
    for (size_t k = 0; k + 1 < starts.size(); ++k) out.push_back(text.substr(starts[k], starts[k + 1] - starts[k]));
}

// Whether the case table folds plain ASCII as usual (capitals to small letters, nothing else
// changed): then eight such bytes are folded at once.
bool AsciiFoldsPlainly() {
    static const bool plain = [] {
        for (int c = 0; c < 128; ++c)
            if (Case().lower[c] != static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c)) return false;
        return true;
    }();
    return plain;
}

// `words` eight-byte words at `p` folded as Case().lower folds each byte.
void FoldLine(unsigned char* p, size_t words) {
    constexpr uint64_t Ones = 0x0101010101010101ULL, High = 0x80 * Ones;
    const bool plain = AsciiFoldsPlainly();
    for (size_t w = 0; w < words; ++w, p += 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        if (plain && (v & High) == 0) {
            // Each byte under 128: the high bit of b + 63 is set from 'A' on, of b + 37 past 'Z'.
            const uint64_t capitals = ((v + (0x80 - 'A') * Ones) ^ (v + (0x80 - 'Z' - 1) * Ones)) & High;
            v |= capitals >> 2;
            std::memcpy(p, &v, 8);
        } else {
            for (size_t k = 0; k < 8; ++k) p[k] = static_cast<unsigned char>(Case().lower[p[k]]);
        }
    }
}

// Eight bytes from `p` as a number that orders as the bytes do.
uint64_t BigEndian64(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return __builtin_bswap64(w);
}

// A line's number beside one word of its sort key.
struct LineWord {
    uint64_t word;
    uint32_t line;
};

// `a` sorted by word, equal words kept in order, a byte at a time from the lowest; a byte
// that all share is passed over. Returns where the result stands, `a` or `b`.
LineWord* SortByBytes(LineWord* a, LineWord* b, size_t n) {
    std::array<std::array<uint32_t, 256>, 8> counts{};
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < 8; ++k) ++counts[k][(a[i].word >> (8 * k)) & 0xFF];
    for (size_t k = 0; k < 8; ++k) {
        std::array<uint32_t, 256>& at = counts[k];
        if (at[(a[0].word >> (8 * k)) & 0xFF] == n) continue;
        uint32_t sum = 0;
        for (uint32_t& c : at) sum += std::exchange(c, sum);
        for (size_t i = 0; i < n; ++i) b[at[(a[i].word >> (8 * k)) & 0xFF]++] = a[i];
        std::swap(a, b);
    }
    return a;
}

// Sorts lines by the words of their keys (`words` numbers a line in `keys`, compared in
// turn), lines equal in all of them by their numbers. One word at a time: the lines equal
// in it then by the next, and lines all alike in a word (the blanks after most names) pass
// on at once.
class LineWordSort {
public:
    // `a` and `b` have room for the most lines sorted at once.
    LineWordSort(const uint64_t* keys, size_t words, LineWord* a, LineWord* b) : keys_(keys), words_(words), a_(a), b_(b) {}
    // `lines` in ascending order, sorted in place, from word `word` on.
    void Sort(uint32_t* lines, size_t n, size_t word = 0) { Sort(lines, n, word, a_, b_); }

private:
    uint64_t Word(uint32_t line, size_t w) const { return keys_[size_t{line} * words_ + w]; }
    bool Less(uint32_t x, uint32_t y, size_t from) const {
        for (size_t w = from; w < words_; ++w)
            if (Word(x, w) != Word(y, w)) return Word(x, w) < Word(y, w);
        return x < y;
    }
    // Every step keeps lines equal in a word in the order they came: ascending.
    void Sort(uint32_t* lines, size_t n, size_t word, LineWord* a, LineWord* b) {
        for (; n > 1 && word < words_; ++word) {
            if (n <= 16) {
                for (size_t i = 1; i < n; ++i)
                    for (size_t j = i; j > 0 && Less(lines[j], lines[j - 1], word); --j) std::swap(lines[j], lines[j - 1]);
                return;
            }
            const uint64_t first = Word(lines[0], word);
            bool alike = true;
            for (size_t i = 0; i < n; ++i) {
                a[i] = {Word(lines[i], word), lines[i]};
                alike = alike && a[i].word == first;
            }
            if (alike) continue;
            LineWord* sorted = a;
            if (n <= 256)
                std::sort(a, a + n, [](const LineWord& x, const LineWord& y) { return x.word != y.word ? x.word < y.word : x.line < y.line; });
            else
                sorted = SortByBytes(a, b, n);
            LineWord* spare = sorted == a ? b : a;
            for (size_t i = 0; i < n; ++i) lines[i] = sorted[i].line;
            // A run's own sort writes only its own places of `sorted` and `spare`.
            for (size_t from = 0; from < n;) {
                size_t to = from + 1;
                while (to < n && sorted[to].word == sorted[from].word) ++to;
                if (to - from > 1) Sort(lines + from, to - from, word + 1, sorted + from, spare + from);
                from = to;
            }
            return;
        }
    }

    const uint64_t* keys_;
    size_t words_;
    LineWord *a_, *b_;
};

// The list's own order (case-insensitive, the whole line; equal lines as given) of the lines
// of `text` starting at `starts` (one more at the end). Every line is 45 characters as a
// rule: then each is folded into six numbers that compare as its bytes do, put among the
// lines of its first character at once (a count of each), and each such part sorted by
// those numbers where it lies: a shop's lines are too many for the processor's cache, one
// letter's mostly are not.
std::vector<uint32_t> ListOrder(std::string_view text, const std::vector<uint32_t>& starts) {
    constexpr size_t Width = 45, Words = 6;
    const size_t n = starts.empty() ? 0 : starts.size() - 1;
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    bool fixed = true;
    for (size_t i = 0; i < n && fixed; ++i) fixed = starts[i + 1] - starts[i] == Width;
    if (!fixed) {
        std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            return ui::CompareNoCase(text.substr(starts[a], starts[a + 1] - starts[a]),
                                     text.substr(starts[b], starts[b + 1] - starts[b])) < 0;
        });
        return order;
    }
    const auto firstOf = [&](size_t i) { return static_cast<unsigned char>(Case().lower[static_cast<unsigned char>(text[starts[i]])]); };
    std::array<uint32_t, 257> at{};
    for (size_t i = 0; i < n; ++i) ++at[firstOf(i) + 1u];
    size_t largest = 0;
    for (size_t c = 1; c < at.size(); ++c) {
        largest = std::max<size_t>(largest, at[c]);
        at[c] += at[c - 1];
    }
    // By place: the line's words, and which line it is; places of one first character
    // ascend as their lines do, so that sorting places keeps equal lines in order.
    // Written whole below: not cleared first (new[] of numbers leaves them as they are).
    const std::unique_ptr<uint64_t[]> keys(new uint64_t[n * Words]);
    const std::unique_ptr<uint32_t[]> lineAt(new uint32_t[n]);
    std::array<uint32_t, 257> next = at;
    unsigned char folded[Words * 8] = {};
    for (size_t i = 0; i < n; ++i) {
        const size_t p = next[firstOf(i)]++;
        std::memcpy(folded, text.data() + starts[i], Width);
        FoldLine(folded, Words);
        for (size_t w = 0; w < Words; ++w) keys[p * Words + w] = BigEndian64(folded + w * 8);
        lineAt[p] = static_cast<uint32_t>(i);
    }
    const std::unique_ptr<LineWord[]> a(new LineWord[largest]), b(new LineWord[largest]);
    LineWordSort sort(keys.get(), Words, a.get(), b.get());
    for (size_t c = 0; c + 1 < at.size(); ++c) sort.Sort(order.data() + at[c], at[c + 1] - at[c]);
    for (uint32_t& k : order) k = lineAt[k];
    return order;
}

std::vector<uint32_t> ListOrder(const std::vector<std::string>& lines) {
    std::string text;
    std::vector<uint32_t> starts;
    for (const std::string& line : lines) {
        starts.push_back(static_cast<uint32_t>(text.size()));
        text += line;
    }
    starts.push_back(static_cast<uint32_t>(text.size()));
    return ListOrder(text, starts);
}

// What the name search's lines are made of, for every cached tag.
std::string CachedNameKeys() {
    std::string keys;
    keys.reserve(CustTagCache.size() * 64);
    for (const CustTagRec& tag : CustTagCache) {
        keys += tag.NameKey.View();
        keys += '\0';
        keys += tag.SpouseKey.View();
        keys += '\0';
        keys.append(reinterpret_cast<const char*>(&tag.CustomerNumber), sizeof tag.CustomerNumber);
    }
    return keys;
}

// Whether `keys` is what CachedNameKeys() gives now, found without making it: the check runs
// at every search.
bool CachedNameKeysAre(std::string_view keys) {
    size_t at = 0;
    const auto next = [&](std::string_view part) {
        if (keys.size() - at < part.size() || keys.compare(at, part.size(), part) != 0) return false;
        at += part.size();
        return true;
    };
    const std::string_view nul("\0", 1);
    for (const CustTagRec& tag : CustTagCache) {
        const std::string_view number(reinterpret_cast<const char*>(&tag.CustomerNumber), sizeof tag.CustomerNumber);
        if (!next(tag.NameKey.View()) || !next(nul) || !next(tag.SpouseKey.View()) || !next(nul) || !next(number))
            return false;
    }
    return at == keys.size();
}

// Eight bytes as a little-endian word: byte 0 is the lowest.
uint64_t Load64(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// 0x80 in each byte of `w` that is zero, and nowhere else.
uint64_t ZeroBytes(uint64_t w) {
    const uint64_t t = (w & 0x7F7F7F7F7F7F7F7FULL) + 0x7F7F7F7F7F7F7F7FULL;
    return ~(t | w | 0x7F7F7F7F7F7F7F7FULL);
}

// The tag whose keys hold byte `p` of the folded text, looked for from tag `k` on (whose
// keys start at or before `p`): mostly `k` or one close by, so a gallop from there.
size_t TagAt(const std::vector<uint32_t>& at, size_t k, size_t p) {
    if (at[k + 1] > p) return k;
    size_t hi = k + 2;
    for (size_t step = 2; hi < at.size() && at[hi] <= p; step *= 2) {
        k = hi;
        hi = k + step;
    }
    hi = std::min(hi, at.size());
    return static_cast<size_t>(std::upper_bound(at.begin() + static_cast<long>(k) + 1, at.begin() + static_cast<long>(hi), p) -
                               at.begin()) - 1;
}

// The tags whose folded keys (`text`, each tag's keys from at[k] to at[k + 1]) contain
// `needle`, in tag order, once each. Every key ends in a NUL and `needle` holds none, so a
// find never runs from one key into the next. The text is looked at eight places at a time
// for the needle's first two bytes, not one key at a time: most keys hold neither, and
// after a find the rest of that tag's keys need no look.
void TagsContaining(std::string_view text, const std::vector<uint32_t>& at, std::string_view needle,
                    std::vector<int32_t>& out) {
    const char* const b = text.data();
    const size_t len = text.size();
    const bool two = needle.size() > 1;
    const uint64_t first = static_cast<unsigned char>(needle[0]) * 0x0101010101010101ULL;
    const uint64_t second = two ? static_cast<unsigned char>(needle[1]) * 0x0101010101010101ULL : 0;
    size_t pos = 0, k = 0;   // the tag holding byte pos, or the one starting there
    const auto found = [&](size_t p) {
        k = TagAt(at, k, p);
        out.push_back(static_cast<int32_t>(k));
        return at[++k];
    };
    while (pos + 9 <= len) {
        uint64_t hits = ZeroBytes(Load64(b + pos) ^ first);
        if (two) hits &= ZeroBytes(Load64(b + pos + 1) ^ second);
        if (hits == 0) {
            pos += 8;
            continue;
        }
        const size_t p = pos + static_cast<size_t>(__builtin_ctzll(hits)) / 8;
        if (needle.size() > 2 && text.compare(p, needle.size(), needle) != 0) pos = p + 1;
        else pos = found(p);
    }
    while (pos < len) {
        const size_t p = text.find(needle, pos);
        if (p == std::string_view::npos) break;
        pos = found(p);
    }
}

} // namespace

int32_t CustomerNumberOfLine(std::string_view line) {
    if (line.size() < 45) return -1;
    const std::string digits(line.substr(39, 6));
    if (!basic::IsNumeric(digits)) return -1;
    return basic::CLng(digits);
}

frmCustSearch::frmCustSearch() : ui::Form("frmCustSearch") {
    Caption = "Customer Search";
    UseMinimumSize(MinWidth, MinHeight);
    Use(ui::SavedState | ui::GlobalKeys | ui::FontFactor);
    SetWidth(MinWidth);
    SetHeight(MinHeight);

    lblName.Caption = "Lastname,Firstname";
    lblNumber.Caption = "Customer #";
    lblLicense.Caption = "License #";
    lblVIN.Caption = "VIN #";
    lblPhone.Caption = "Phone #";
    lblSlow.Caption = "(Slow)";
    lblYearMakeModel.Caption = "Year/Make/Model";
    const std::pair<ui::TextBox*, int> boxes[] = {
        {&NameKey, 31}, {&Number, 6}, {&License, 10}, {&VIN, 20},
        {&Phone, 14},   {&Year, 4},   {&Make, 20},    {&Model, 20},
    };
    for (auto [box, maxLength] : boxes) {
        box->MaxLength = maxLength;
        box->UpperCase = true;
        box->Font.Name = "Courier New";
        box->Font.Size = 9;
        box->GotFocus = [this, box] { Box_GotFocus(*box); };
        box->UseF1Empties();
    }
    CustList.Sorted = true;
    CustList.Font.Name = "Courier New";
    CustList.Font.Size = 9;
    Msg.Locked = true;
    Msg.TabStop = false;

    // F10 selects while Select is enabled, otherwise it searches.
    cmdSearch.UseRole(ui::ButtonRole{.Caption = "Search", .ToolTipText = "Search <F10>"}.WithKeyWhileDisabled(),
                      [this] { cmdSearch_Click(); });
    cmdSelect.UseRole(ui::ButtonRole{.Caption = "Select"}.WithKey(ui::vbKeyF10), [this] { cmdSelect_Click(); });
    cmdNew.UseRole({.Caption = "New", .ToolTipText = "Add <Insert>"}, [this] { cmdNew_Click(); });
    cmdClear.UseRole({.Caption = "Clear", .ToolTipText = "Clear <F2>"}, [this] { cmdClear_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Cancel <Esc>"), [this] { cmdCancel_Click(); });

    // Rows of the search boxes; the list, the message line and the buttons follow the
    // window's size (Form_Resize).
    const int capLeft = 120, boxLeft = 1800, rowH = 315, gap = 45;
    int top = 120;
    auto row = [&](ui::Label& lbl, ui::TextBox& box, int chars) {
        lbl.Move(capLeft, top + 30, boxLeft - capLeft - 60, 225);
        box.Move(boxLeft, top, chars * 110 + 120, rowH);
        top += rowH + gap;
    };
    row(lblName, NameKey, 31);
    row(lblNumber, Number, 6);
    row(lblLicense, License, 10);
    row(lblVIN, VIN, 20);
    row(lblPhone, Phone, 14);
    lblSlow.Move(Phone.Left + Phone.Width + 60, Phone.Top + 30, 600, 225);
    lblYearMakeModel.Move(capLeft, top + 30, boxLeft - capLeft - 60, 225);
    Year.Move(boxLeft, top, 4 * 110 + 120, rowH);
    Make.Move(Year.Left + Year.Width + 60, top, 20 * 110 + 120, rowH);
    Model.Move(Make.Left + Make.Width + 60, top, 20 * 110 + 120, rowH);
    top += rowH + gap;
    CustList.Move(120, top + 60, MinWidth - 2280, MinHeight - 3315);
    Msg.Move(120, MinHeight - 795, MinWidth - 360, 285);
    Form_Resize();


    // Enter moves on down the boxes to Search; from the number to the licence box only
    // while that one is enabled.
    UseEnterMovesOn({&NameKey, &Number});
    Number.UseEnterMovesTo([this]() -> ui::Control* { return License.Enabled ? &License : &VIN; });
    UseEnterMovesOn({&License, &VIN, &Phone, &Year, &Make, &Model, &cmdSearch});
    CustList.DblClick = [this] { cmdSelect_Click(); };
    CustList.GotFocus = [this] { CustList_GotFocus(); };
}

void frmCustSearch::Form_Load() {
    if (VavozVersion()) lblLicense.Caption = "Unit #";
    NewCustomer = false;
    cmdSearch.Enabled = true;
    cmdSelect.Enabled = false;
    CustList.Enabled = false;
    Msg.SetText("");
}

void frmCustSearch::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    using common::FontScaled;
    CustList.Width = std::max(0, Width() - FontScaled(2280));
    CustList.Height = std::max(0, Height() - FontScaled(3315));
    Msg.Top = Height() - FontScaled(795);
    Msg.Width = std::max(0, Width() - FontScaled(360));
    // The buttons stand in a column at the right, each beside one of the name to phone rows,
    // so that the Year/Make/Model row below them runs clear of Close.
    const int left = Width() - FontScaled(2040);
    int top = FontScaled(120);
    for (ui::CommandButton* b : {&cmdSearch, &cmdSelect, &cmdNew, &cmdClear, &cmdCancel}) {
        b->Move(left, top, FontScaled(1455), FontScaled(330));
        top += FontScaled(360);
    }
}

void frmCustSearch::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    if (UnloadMode == ui::vbFormControlMenu) Selected = false;
}

void frmCustSearch::Form_MouseUp(int Button, int Shift, float X, float Y) {
    (void)Shift; (void)X; (void)Y;
    if (Button != ui::vbRightButton) return;
    ui::Screen.SetMousePointer(ui::vbHourglass);
    common::PopupMainMenu(*this);
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmCustSearch::Box_GotFocus(ui::TextBox& box) {
    common::SelectAllText(box);
    cmdSearch.Enabled = true;
    cmdSelect.Enabled = false;
}

void frmCustSearch::CustList_GotFocus() {
    cmdSearch.Enabled = false;
    cmdSelect.Enabled = true;
}

void frmCustSearch::ShowMessage(const std::string& text) {
    Msg.SetText(text);
    Msg.Refresh();
}

void frmCustSearch::cmdSearch_Click() {
    if (CustTagCache.empty()) {
        ShowMessage("Retrieving customer records...");
        LoadCustomerTags();
    }
    ShowMessage("Search in progress...");
    CustList.Clear();
    CustList.Enabled = false;
    found_.clear();
    shownTwips_ = -1;

    const std::string name = basic::Trim(NameKey.Text());
    const std::string number = basic::Trim(Number.Text());
    const std::string licence = basic::Trim(License.Text());
    const std::string vin = basic::Trim(VIN.Text());
    const std::string phone = basic::Trim(Phone.Text());
    const std::string year = basic::Trim(Year.Text());
    const std::string make = basic::Trim(Make.Text());
    const std::string model = basic::Trim(Model.Text());

    int32_t count = 0;
    std::string kind;
    if (!name.empty()) {
        kind = "Customer Name";
        count = SearchByName();
    } else if (!number.empty()) {
        kind = "Customer #";
        const double value = basic::Val(number);
        count = value >= -2147483648.0 && value <= 2147483647.0 ? SearchByNumber(basic::CLng(value)) : 0;
    } else if (!licence.empty()) {
        kind = "License #";
        count = SearchByLicense();
    } else if (!vin.empty()) {
        kind = "VIN #";
        count = SearchByVIN();
    } else if (!phone.empty()) {
        kind = "Phone #";
        count = SearchByPhone();
    } else if (!year.empty() || !make.empty() || !model.empty()) {
        kind = "Year/Make/Model";
        count = SearchByYearMakeModel();
    }
    FlushLines();

    ShowMessage("Found" + basic::Str(count) + " matching " + kind + " records.");
    if (count < 1) {
        if (Visible()) NameKey.SetFocus();
        return;
    }
    CustList.Enabled = true;
    if (CustList.ListCount() > 0) CustList.SetListIndex(0);
    if (Visible()) CustList.SetFocus();
    if (shownTwips_ >= 0) common::SetListScrollExtent(CustList, shownTwips_);
    else common::SetListScrollWidth(CustList, *this);
}

void frmCustSearch::FlushLines() {
    for (uint32_t i : ListOrder(found_)) CustList.AddItem(std::move(found_[i]), CustList.ListCount());
    found_.clear();
}

void frmCustSearch::EnsureNameOrder() {
    // The fonts the widths were measured in count as part of what the lines were made from.
    std::string fonts = Font.Name + '/' + std::to_string(Font.Size) + '/' + (Font.Bold ? "b" : "") +
                        CustList.Font.Name + '/' + std::to_string(CustList.Font.Size);
    if (nameOrder_.LineCount() > 0 && fonts == nameOrder_.fonts) {
        if (nameOrder_.changes == CustTagCache.Changes()) return;
        // The cache was changed or read again: the lines stand while it holds the same keys.
        if (CachedNameKeysAre(nameOrder_.keys)) {
            nameOrder_.changes = CustTagCache.Changes();
            return;
        }
    }
    // Every line side by side in one text: a shop's lines are too many to hold one by one.
    std::string text;
    std::vector<uint32_t> starts;   // in tag order
    std::vector<uint32_t> firstLine;   // by cached tag, where its lines start in `starts`
    firstLine.reserve(CustTagCache.size() + 1);
    starts.reserve(CustTagCache.size() * 2 + 1);
    text.reserve(CustTagCache.size() * 64);
    std::vector<uint32_t> twips(CustTagCache.size());   // by cached tag, its lines' widest
    const common::ListLineMeter meter(CustList, *this);
    for (int32_t i = 0; i < CustTagCount(); ++i) {
        firstLine.push_back(static_cast<uint32_t>(starts.size()));
        twips[static_cast<size_t>(i)] = static_cast<uint32_t>(std::round(AddCustLines(i, text, starts, &meter)));
    }
    firstLine.push_back(static_cast<uint32_t>(starts.size()));
    starts.push_back(static_cast<uint32_t>(text.size()));
    const std::vector<uint32_t> order = ListOrder(text, starts);
    std::vector<uint32_t> place(order.size());
    for (size_t at = 0; at < order.size(); ++at) place[order[at]] = static_cast<uint32_t>(at);
    nameOrder_.tags.resize(CustTagCache.size());
    for (size_t i = 0; i < nameOrder_.tags.size(); ++i) {
        NameOrder::TagLines& t = nameOrder_.tags[i];
        t.first = place[firstLine[i]];
        t.last = place[firstLine[i + 1] - 1];
        t.twips = twips[i];
    }
    // The lines stay where they were made; the list's order names them.
    nameOrder_.lines.clear();
    nameOrder_.lines.reserve(order.size());
    for (uint32_t k : order) nameOrder_.lines.push_back({starts[k], starts[k + 1] - starts[k]});
    nameOrder_.text = std::move(text);
    nameOrder_.keys = CachedNameKeys();
    nameOrder_.changes = CustTagCache.Changes();
    nameOrder_.fonts = std::move(fonts);
}

void frmCustSearch::EnsureFoldedKeys() {
    if (folded_.made && folded_.changes == CustTagCache.Changes()) return;
    const char* upper = Case().upper;
    folded_.text.clear();
    folded_.text.reserve(CustTagCache.size() * 40);
    folded_.at.clear();
    folded_.spouseAt.clear();
    folded_.at.reserve(CustTagCache.size() + 1);
    folded_.spouseAt.reserve(CustTagCache.size());
    const auto put = [&](std::string_view key) {
        const size_t at = folded_.text.size();
        folded_.text.resize(at + key.size() + 1);   // the NUL after the key included
        char* out = folded_.text.data() + at;
        for (char c : key) *out++ = upper[static_cast<unsigned char>(c)];
    };
    for (const CustTagRec& tag : CustTagCache) {
        folded_.at.push_back(static_cast<uint32_t>(folded_.text.size()));
        put(tag.NameKey.View());
        folded_.spouseAt.push_back(static_cast<uint32_t>(folded_.text.size()));
        put(tag.SpouseKey.View());
    }
    folded_.at.push_back(static_cast<uint32_t>(folded_.text.size()));
    folded_.changes = CustTagCache.Changes();
    folded_.made = true;
}

int32_t frmCustSearch::SearchByName() {
    const std::string text = basic::Trim(NameKey.Text());
    const long p = basic::InStr(text, ",");
    if (p >= 2) {
        SearchLast = basic::Trim(text.substr(0, static_cast<size_t>(p - 1)));
        SearchFirst = basic::Trim(text.substr(static_cast<size_t>(p)));
    } else {
        SearchLast = text;
        SearchFirst = text;
    }
    const bool split = p >= 2;
    const std::string last = ui::UpperText(SearchLast);
    const std::string first = ui::UpperText(SearchFirst);

    EnsureFoldedKeys();
    const std::string_view folded(folded_.text);
    // A search finds a tag only where its keys hold the needle: the last part when the text
    // is split (never empty then), else the whole text. Those tags are found in one pass
    // over the keys; the split search then applies its rules to each of them.
    const std::string& needle = split ? last : first;
    hits_.clear();
    const bool prefind = !needle.empty() && needle.find('\0') == std::string::npos;
    if (prefind) {
        TagsContaining(folded, folded_.at, needle, hits_);
    } else {
        hits_.resize(static_cast<size_t>(CustTagCount()));
        std::iota(hits_.begin(), hits_.end(), 0);
    }
    if (split || !prefind)
        std::erase_if(hits_, [&](int32_t i) { return !NameMatches(static_cast<size_t>(i), split, last, first); });
    const int32_t count = static_cast<int32_t>(hits_.size());
    // The found customers' lines, in the list's order, shown from the lines made once: each
    // marks its lines' places, and the marks are read in order.
    if (count > 0) {
        EnsureNameOrder();
        shownBits_.assign((nameOrder_.LineCount() + 63) / 64, 0);
        shownTwips_ = 0;
        // A tag has one line or two: its first and its last are marked either way, so
        // that whether it has a spouse line costs no guess.
        uint32_t widest = 0;
        for (int32_t i : hits_) {
            const NameOrder::TagLines& t = nameOrder_.tags[static_cast<size_t>(i)];
            shownBits_[t.first / 64] |= uint64_t{1} << (t.first % 64);
            shownBits_[t.last / 64] |= uint64_t{1} << (t.last % 64);
            widest = std::max(widest, t.twips);
        }
        shownTwips_ = widest;
        if (shown_.size() < nameOrder_.LineCount()) shown_.resize(nameOrder_.LineCount());
        int shown = 0;
        for (size_t w = 0; w < shownBits_.size(); ++w)
            for (uint64_t bits = shownBits_[w]; bits != 0; bits &= bits - 1)
                shown_[static_cast<size_t>(shown++)] = static_cast<int32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits)));
        CustList.SetLines(shown, [this](int i) {
            return std::string(nameOrder_.Line(static_cast<size_t>(shown_[static_cast<size_t>(i)])));
        });
    }
    return count;
}

bool frmCustSearch::NameMatches(size_t k, bool split, std::string_view last, std::string_view first) const {
    const std::string_view folded(folded_.text);
    const size_t spouseAt = folded_.spouseAt[k];
    const auto spouseKey = [&] { return folded.substr(spouseAt, folded_.at[k + 1] - 1 - spouseAt); };
    // An empty first part of the name key still holds an empty text; an empty last part,
    // and an empty spouse key or part of it, hold nothing.
    const std::string_view nameKey = folded.substr(folded_.at[k], spouseAt - 1 - folded_.at[k]);
    if (!split) {   // both parts are the whole key and the same text: one look a key
        if (ContainsNoCase(nameKey, false, first)) return true;
        const std::string_view spouse = spouseKey();
        return ContainsNoCase(spouse, spouse.empty(), first);
    }
    const KeyParts np = Split(nameKey, split);
    if (ContainsNoCase(np.first, false, first) && ContainsNoCase(np.last, np.last.empty(), last)) return true;
    const KeyParts sp = Split(spouseKey(), split);
    return ContainsNoCase(sp.first, sp.first.empty(), first) && ContainsNoCase(sp.last, sp.last.empty(), last);
}

int32_t frmCustSearch::SearchByNumber(int32_t customerNumber) {
    const int32_t i = CustTagIndex(customerNumber);
    if (i >= CustTagCount()) return 0;
    AddCustToList(i);
    return 1;
}

bool frmCustSearch::EnsureVehiclesLoaded() {
    if (Vehicles::VehCount >= 0) return true;
    ShowMessage("Loading vehicle information...");
    try {
        Vehicles::LoadAllVehicles();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The vehicle file could not be read: " + e.Description(), ui::vbExclamation, Name);
        return false;
    }
    ShowMessage("Search in progress...");
    return true;
}

// Vehicles in file order, deleted ones included; every non-empty criterion must be
// contained (exact letter case) in its field. Each match lists its owner once more.
int32_t frmCustSearch::SearchVehicles(std::string_view licence, std::string_view vin, std::string_view year,
                                      std::string_view make, std::string_view model) {
    if (!EnsureVehiclesLoaded()) return 0;
    int32_t count = 0;
    const int32_t n = Vehicles::VehCount;
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(Vehicles::VehCache.size()); ++i) {
        const Vehicles::VehRec& v = Vehicles::VehCache[static_cast<size_t>(i)];
        if (!licence.empty() && !Contains(v.LicenseNumber, licence)) continue;
        if (!vin.empty() && !Contains(v.VIN, vin)) continue;
        if (!year.empty() && !Contains(v.Year, year)) continue;
        if (!make.empty() && !Contains(v.Make, make)) continue;
        if (!model.empty() && !Contains(v.Model, model)) continue;
        count += SearchByNumber(v.CustomerNumber);
    }
    return count;
}

int32_t frmCustSearch::SearchByLicense() {
    return SearchVehicles(basic::Trim(License.Text()), {}, {}, {}, {});
}

int32_t frmCustSearch::SearchByVIN() {
    return SearchVehicles({}, basic::Trim(VIN.Text()), {}, {}, {});
}

int32_t frmCustSearch::SearchByYearMakeModel() {
    return SearchVehicles({}, {}, basic::Trim(Year.Text()), basic::Trim(Make.Text()), basic::Trim(Model.Text()));
}

int32_t frmCustSearch::SearchByPhone() {
    const std::string phone = basic::Trim(Phone.Text());
    int32_t count = 0;
    const int32_t n = CustTagCount();
    for (int32_t i = 0; i < n; ++i) {
        const CustTagRec& tag = CustTagCache[static_cast<size_t>(i)];
        bool match = Contains(tag.HomePhone.View(), phone);
        if (!match) {
            CurrCust.Tag = tag;
            if (ReadCustomer()) {
                const CustRec& r = CurrCust.Record;
                match = Contains(r.HomePhone, phone) || Contains(r.WorkPhone, phone) ||
                        Contains(r.WorkExt, phone) || Contains(r.OtherPhone, phone);
            }
        }
        if (match) {
            AddCustToList(i);
            ++count;
        }
    }
    return count;
}

void frmCustSearch::AddCustToList(int32_t index) { AppendCustLines(index, found_); }

void frmCustSearch::cmdSelect_Click() {
    if (CustList.ListCount() == 0) {
        ui::MsgBox("No items in list.", ui::vbOKOnly, Name);
        return;
    }
    if (CustList.ListIndex() < 0) {
        ui::MsgBox("No item currently selected.", ui::vbOKOnly, Name);
        return;
    }
    const int32_t number = CustomerNumberOfLine(CustList.List(CustList.ListIndex()));
    if (number < 0 || FindCustTag(number) >= CustTagCount()) {
        ui::MsgBox("ERROR: Could not locate customer tag record!", ui::vbCritical, Name + ": Fatal Error");
        return;
    }
    // A record that could not be read is not handed on: the editor would show, and could
    // save, the previous customer's data under this one.
    if (!ReadCustomer()) return;
    Selected = true;
    NewCustomer = false;
    Hide();
}

void frmCustSearch::cmdNew_Click() {
    Selected = true;
    NewCustomer = true;
    Hide();
}

void frmCustSearch::cmdCancel_Click() {
    Selected = false;
    Hide();
}

void frmCustSearch::cmdClear_Click() {
    cmdSearch.Enabled = true;
    cmdSelect.Enabled = false;
    for (ui::TextBox* box : {&NameKey, &Number, &License, &VIN, &Phone, &Year, &Make, &Model}) box->SetText("");
    Msg.SetText("Fill in one of the items, then click [Search].");
    if (Visible()) NameKey.SetFocus();
}

} // namespace customers
