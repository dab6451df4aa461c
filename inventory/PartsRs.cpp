// inventory/PartsRs.cpp -- the in-memory part list.
#include "inventory/PartsRs.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"

namespace inventory {

namespace {

struct FieldInfo {
    const char* Name;
    size_t Offset;   // of the text in PartRow; 0 for the numbers
    size_t Width;    // 0 for the numbers
};

const FieldInfo FieldTable[PartsFieldCount] = {
    {"SortKey", offsetof(PartRow, SortKey), sizeof(PartRow::SortKey)},
    {"Part", offsetof(PartRow, Part), sizeof(PartRow::Part)},
    {"Description", offsetof(PartRow, Description), sizeof(PartRow::Description)},
    {"Qty", offsetof(PartRow, Qty), sizeof(PartRow::Qty)},
    {"Retail1", offsetof(PartRow, Retail1), sizeof(PartRow::Retail1)},
    {"Retail", offsetof(PartRow, Retail), sizeof(PartRow::Retail)},
    {"Resale", offsetof(PartRow, Resale), sizeof(PartRow::Resale)},
    {"Wholesale", offsetof(PartRow, Wholesale), sizeof(PartRow::Wholesale)},
    {"Cost", offsetof(PartRow, Cost), sizeof(PartRow::Cost)},
    {"Tag", 0, 0},
    {"Index", 0, 0},
    {"Offset", 0, 0},
    {"IsStocked", offsetof(PartRow, IsStocked), sizeof(PartRow::IsStocked)},
};

bool IsTextField(int f) { return FieldTable[f].Width > 0; }

unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string UpperText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
    return out;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = Upper(static_cast<unsigned char>(a[i]));
        const unsigned char y = Upper(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Glob match against an upper-cased pattern with * and % (the general recordset's rule).
bool LikeMatch(std::string_view text, std::string_view pat) {
    size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pat.size() && (pat[p] == '*' || pat[p] == '%')) {
            starP = p++;
            starT = t;
        } else if (p < pat.size() && pat[p] == static_cast<char>(Upper(static_cast<unsigned char>(text[t])))) {
            ++p;
            ++t;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pat.size() && (pat[p] == '*' || pat[p] == '%')) ++p;
    return p == pat.size();
}

// Whether the upper-cased `needle` occurs anywhere in `text`, letter case ignored: the
// search-as-you-type test over every part, so it avoids the glob's backtracking.
bool ContainsNoCase(std::string_view text, std::string_view needle) {
    if (needle.empty()) return true;
    if (needle.size() > text.size()) return false;
    const unsigned char first = static_cast<unsigned char>(needle[0]);
    const size_t last = text.size() - needle.size();
    for (size_t i = 0; i <= last; ++i) {
        if (Upper(static_cast<unsigned char>(text[i])) != first) continue;
        size_t k = 1;
        while (k < needle.size() &&
               Upper(static_cast<unsigned char>(text[i + k])) == static_cast<unsigned char>(needle[k]))
            ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

[[noreturn]] void BadCriteria(std::string_view text) { basic::Raise(data::ErrArgumentsWrong, std::string(text)); }

} // namespace

// ---- Row texts ----------------------------------------------------------------------------

std::string_view RowText(const PartRow& r, int field) {
    const FieldInfo& f = FieldTable[field];
    const char* p = reinterpret_cast<const char*>(&r) + f.Offset;
    const void* nul = std::memchr(p, '\0', f.Width);
    return std::string_view(p, nul ? static_cast<const char*>(nul) - p : f.Width);
}

bool SetRowText(PartRow& r, int field, std::string_view text) {
    const FieldInfo& f = FieldTable[field];
    if (text.size() > f.Width) return false;
    char* p = reinterpret_cast<char*>(&r) + f.Offset;
    std::memset(p, 0, f.Width);
    std::memcpy(p, text.data(), text.size());
    return true;
}

namespace {
int64_t RowNumber(const PartRow& r, int field) {
    switch (field) {
    case fldTag: return r.Tag;
    case fldIndex: return r.Index;
    default: return r.Offset;
    }
}
} // namespace

// ---- Filter clauses -----------------------------------------------------------------------

struct PartsRecordset::Clause {
    enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like, Contains } op = Op::Eq;
    int field = 0;
    std::string text;       // upper-cased literal (for Contains: the inner text)
    int64_t number = 0;     // for the number fields
    bool numeric = false;   // the literal is a number (a number field's comparison)

    bool Passes(const PartRow& r) const {
        int c;
        if (IsTextField(field)) {
            const std::string_view v = RowText(r, field);
            if (op == Op::Contains) return ContainsNoCase(v, text);
            if (op == Op::Like) return LikeMatch(v, text);
            // Trailing blanks do not count, as for fixed-length texts.
            std::string_view t = v;
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
            std::string_view l = text;
            while (!l.empty() && l.back() == ' ') l.remove_suffix(1);
            c = CompareNoCase(t, l);
        } else {
            const int64_t v = RowNumber(r, field);
            if (op == Op::Like || op == Op::Contains) return LikeMatch(std::to_string(v), text);
            c = v < number ? -1 : (v > number ? 1 : 0);
        }
        switch (op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        default: return c >= 0;
        }
    }
};

namespace {

struct CriteriaReader {
    std::string_view s;
    size_t i = 0;

    void Blanks() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    bool AtEnd() {
        Blanks();
        return i >= s.size();
    }
    std::string_view Word() {
        Blanks();
        if (i < s.size() && s[i] == '[') {
            const size_t close = s.find(']', i);
            if (close == std::string_view::npos) BadCriteria(s);
            std::string_view w = s.substr(i + 1, close - i - 1);
            i = close + 1;
            return w;
        }
        const size_t b = i;
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
        return s.substr(b, i - b);
    }
    std::string_view Operator() {
        Blanks();
        const size_t b = i;
        while (i < s.size() && (s[i] == '=' || s[i] == '<' || s[i] == '>')) ++i;
        if (i > b) return s.substr(b, i - b);
        return Word();
    }
    // A quoted literal (doubled quotes inside) or a number; `quoted` tells which.
    std::string Literal(bool& quoted) {
        Blanks();
        std::string out;
        if (i < s.size() && s[i] == '\'') {
            quoted = true;
            for (++i;; ++i) {
                if (i >= s.size()) BadCriteria(s);
                if (s[i] == '\'') {
                    if (i + 1 < s.size() && s[i + 1] == '\'') {
                        out += '\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    return out;
                }
                out += s[i];
            }
        }
        quoted = false;
        const size_t b = i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        if (i == b) BadCriteria(s);
        return std::string(s.substr(b, i - b));
    }
};

} // namespace

// ---- The recordset ------------------------------------------------------------------------

PartsRecordset::PartsRecordset() = default;
PartsRecordset::~PartsRecordset() = default;

void PartsRecordset::Create(bool withIsStocked, size_t expectedRows) {
    rows_.clear();
    view_.clear();
    rows_.reserve(expectedRows);
    withIsStocked_ = withIsStocked;
    filterText_.clear();
    sortText_.clear();
    filter_.clear();
    sortKeys_.clear();
    pos_ = 0;
    open_ = true;
    ++revision_;
}

void PartsRecordset::Close() {
    rows_ = {};
    view_ = {};
    filter_.clear();
    sortKeys_.clear();
    filterText_.clear();
    sortText_.clear();
    open_ = false;
    ++revision_;
}

const char* PartsRecordset::FieldName(int field) {
    if (field < 0 || field >= PartsFieldCount) basic::Raise(data::ErrItemNotFound);
    return FieldTable[field].Name;
}

int PartsRecordset::FieldIndex(std::string_view name) const {
    for (int f = 0; f < FieldCount(); ++f)
        if (EqualsNoCase(FieldTable[f].Name, name)) return f;
    return -1;
}

void PartsRecordset::RequireOpen() const {
    if (!open_) basic::Raise(data::ErrObjectClosed);
}

void PartsRecordset::RequireCurrent() const {
    RequireOpen();
    if (pos_ < 0 || pos_ >= static_cast<long>(view_.size())) basic::Raise(data::ErrNoCurrentRecord);
}

int PartsRecordset::RequireField(std::string_view name) const {
    const int f = FieldIndex(name);
    if (f < 0) basic::Raise(data::ErrItemNotFound, std::string(name));
    return f;
}

bool PartsRecordset::IsBOF() const { return pos_ < 0 || view_.empty(); }
bool PartsRecordset::IsEOF() const { return pos_ >= static_cast<long>(view_.size()); }

void PartsRecordset::MoveFirst() {
    RequireOpen();
    pos_ = 0;
    ++revision_;
}

void PartsRecordset::MoveLast() {
    RequireOpen();
    pos_ = view_.empty() ? 0 : static_cast<long>(view_.size()) - 1;
    ++revision_;
}

void PartsRecordset::MoveNext() {
    if (IsEOF()) basic::Raise(data::ErrNoCurrentRecord);
    ++pos_;
    ++revision_;
}

void PartsRecordset::MovePrevious() {
    if (pos_ < 0) basic::Raise(data::ErrNoCurrentRecord);
    --pos_;
    ++revision_;
}

void PartsRecordset::Move(long n) {
    RequireOpen();
    pos_ = std::clamp(pos_ + n, -1L, static_cast<long>(view_.size()));
    ++revision_;
}

long PartsRecordset::AbsolutePosition() const {
    if (pos_ >= static_cast<long>(view_.size())) return -3;
    if (pos_ < 0) return -2;
    return pos_ + 1;
}

void PartsRecordset::SetAbsolutePosition(long position) {
    RequireOpen();
    if (position < 1 || position > static_cast<long>(view_.size())) basic::Raise(data::ErrArgumentsWrong);
    pos_ = position - 1;
    ++revision_;
}

PartsFieldRef PartsRecordset::Fields(std::string_view name) {
    RequireOpen();
    return PartsFieldRef(this, RequireField(name));
}

const PartRow& PartsRecordset::RowAt(long row) const {
    RequireOpen();
    if (row < 0 || row >= static_cast<long>(view_.size())) basic::Raise(data::ErrNoCurrentRecord);
    return rows_[static_cast<size_t>(view_[static_cast<size_t>(row)])];
}

std::string PartsRecordset::TextAt(long row, int field) const {
    const PartRow& r = RowAt(row);
    if (field < 0 || field >= FieldCount()) basic::Raise(data::ErrItemNotFound);
    if (IsTextField(field)) return std::string(RowText(r, field));
    return std::to_string(RowNumber(r, field));
}

PartRow& PartsRecordset::CurrentRow() {
    RequireCurrent();
    return rows_[static_cast<size_t>(view_[static_cast<size_t>(pos_)])];
}

void PartsRecordset::AddNew(const PartRow& row) {
    RequireOpen();
    rows_.push_back(row);
    view_.push_back(static_cast<int32_t>(rows_.size() - 1));
    pos_ = static_cast<long>(view_.size()) - 1;
    ++revision_;
}

void PartsRecordset::AppendLoaded(const PartRow& row) { rows_.push_back(row); }

void PartsRecordset::Delete() {
    PartRow& r = CurrentRow();
    r.Deleted = true;
    view_.erase(view_.begin() + pos_);
    ++revision_;
}

bool PartsRecordset::Passes(const PartRow& r) const {
    if (r.Deleted) return false;
    for (const Clause& c : filter_)
        if (!c.Passes(r)) return false;
    return true;
}

void PartsRecordset::SetFilter(std::string_view criteria) {
    RequireOpen();
    std::vector<Clause> compiled;
    CriteriaReader in{criteria};
    const bool none = in.AtEnd() || criteria.find_first_not_of(" \t0") == std::string_view::npos;
    while (!none) {
        Clause c;
        c.field = RequireField(in.Word());
        const std::string_view op = in.Operator();
        if (op == "=") c.op = Clause::Op::Eq;
        else if (op == "<>") c.op = Clause::Op::Ne;
        else if (op == "<") c.op = Clause::Op::Lt;
        else if (op == ">") c.op = Clause::Op::Gt;
        else if (op == "<=") c.op = Clause::Op::Le;
        else if (op == ">=") c.op = Clause::Op::Ge;
        else if (EqualsNoCase(op, "like")) c.op = Clause::Op::Like;
        else BadCriteria(criteria);
        bool quoted = false;
        std::string lit = in.Literal(quoted);
        if (IsTextField(c.field) || c.op == Clause::Op::Like) {
            c.text = UpperText(lit);
            // "*text*" with no wildcard inside is the plain substring test.
            if (c.op == Clause::Op::Like && c.text.size() >= 2 && c.text.front() == '*' &&
                c.text.back() == '*' &&
                c.text.find_first_of("*%", 1) == c.text.size() - 1) {
                c.op = Clause::Op::Contains;
                c.text = c.text.substr(1, c.text.size() - 2);
            }
        } else {
            try {
                c.number = std::stoll(lit);
            } catch (...) {
                basic::Raise(data::ErrMultipleStep);
            }
        }
        compiled.push_back(std::move(c));
        if (in.AtEnd()) break;
        if (!EqualsNoCase(in.Word(), "and")) BadCriteria(criteria);
    }
    filter_ = std::move(compiled);
    filterText_ = none ? std::string() : std::string(criteria);
    RebuildView();
}

void PartsRecordset::SetSort(std::string_view keys) {
    RequireOpen();
    std::vector<std::pair<int, bool>> parsed;
    size_t start = 0;
    while (start <= keys.size()) {
        size_t comma = keys.find(',', start);
        if (comma == std::string_view::npos) comma = keys.size();
        CriteriaReader in{keys.substr(start, comma - start)};
        if (!in.AtEnd()) {
            const int f = RequireField(in.Word());
            bool desc = false;
            if (!in.AtEnd()) {
                const std::string_view dir = in.Word();
                if (EqualsNoCase(dir, "DESC")) desc = true;
                else if (!EqualsNoCase(dir, "ASC")) BadCriteria(keys);
                if (!in.AtEnd()) BadCriteria(keys);
            }
            parsed.emplace_back(f, desc);
        }
        start = comma + 1;
    }
    sortKeys_ = std::move(parsed);
    size_t b = keys.find_first_not_of(" \t");
    size_t e = keys.find_last_not_of(" \t");
    sortText_ = b == std::string_view::npos ? std::string() : std::string(keys.substr(b, e - b + 1));
    RebuildView();
}

void PartsRecordset::RebuildView() {
    RequireOpen();
    view_.clear();
    view_.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        if (Passes(rows_[i])) view_.push_back(static_cast<int32_t>(i));
    if (!sortKeys_.empty()) {
        // The first key's first eight capitals as one number settle most comparisons.
        const int f0 = sortKeys_[0].first;
        std::vector<uint64_t> prefix;
        if (IsTextField(f0)) {
            prefix.resize(rows_.size());
            for (int32_t i : view_) {
                const std::string_view t = RowText(rows_[static_cast<size_t>(i)], f0);
                uint64_t p = 0;
                for (size_t k = 0; k < 8; ++k)
                    p = (p << 8) | (k < t.size() ? Upper(static_cast<unsigned char>(t[k])) : 0);
                prefix[static_cast<size_t>(i)] = p;
            }
        }
        const auto& keys = sortKeys_;
        std::stable_sort(view_.begin(), view_.end(), [&](int32_t a, int32_t b) {
            const PartRow& ra = rows_[static_cast<size_t>(a)];
            const PartRow& rb = rows_[static_cast<size_t>(b)];
            for (size_t j = 0; j < keys.size(); ++j) {
                const int f = keys[j].first;
                int c;
                if (j == 0 && !prefix.empty() && prefix[static_cast<size_t>(a)] != prefix[static_cast<size_t>(b)]) {
                    c = prefix[static_cast<size_t>(a)] < prefix[static_cast<size_t>(b)] ? -1 : 1;
                } else if (IsTextField(f)) {
                    c = CompareNoCase(RowText(ra, f), RowText(rb, f));
                } else {
                    const int64_t x = RowNumber(ra, f), y = RowNumber(rb, f);
                    c = x < y ? -1 : (x > y ? 1 : 0);
                }
                if (c != 0) return keys[j].second ? c > 0 : c < 0;
            }
            return false;
        });
    }
    pos_ = 0;
    ++revision_;
}

// ---- Fields -------------------------------------------------------------------------------

std::string PartsFieldRef::Text() const {
    const PartRow& r = rs_->CurrentRow();
    if (IsTextField(field_)) return std::string(RowText(r, field_));
    return std::to_string(RowNumber(r, field_));
}

int64_t PartsFieldRef::Int64() const {
    const PartRow& r = rs_->CurrentRow();
    if (!IsTextField(field_)) return RowNumber(r, field_);
    try {
        return std::stoll(std::string(RowText(r, field_)));
    } catch (...) {
        basic::Raise(basic::ErrTypeMismatch);
    }
}

int32_t PartsFieldRef::Long() const {
    const int64_t v = Int64();
    if (v < INT32_MIN || v > INT32_MAX) basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(v);
}

PartsFieldRef& PartsFieldRef::operator=(std::string_view text) {
    PartRow& r = rs_->CurrentRow();
    if (IsTextField(field_)) {
        if (!SetRowText(r, field_, text)) basic::Raise(data::ErrMultipleStep);
    } else {
        try {
            *this = static_cast<int64_t>(std::stoll(std::string(text)));
        } catch (const basic::RuntimeError&) {
            throw;
        } catch (...) {
            basic::Raise(data::ErrMultipleStep);
        }
    }
    ++rs_->revision_;
    return *this;
}

PartsFieldRef& PartsFieldRef::operator=(int64_t value) {
    PartRow& r = rs_->CurrentRow();
    switch (field_) {
    case fldTag: r.Tag = value; break;
    case fldIndex: r.Index = value; break;
    case fldOffset:
        if (value < INT32_MIN || value > INT32_MAX) basic::Raise(data::ErrMultipleStep);
        r.Offset = static_cast<int32_t>(value);
        break;
    default:
        if (!SetRowText(r, field_, std::to_string(value))) basic::Raise(data::ErrMultipleStep);
    }
    ++rs_->revision_;
    return *this;
}

} // namespace inventory
