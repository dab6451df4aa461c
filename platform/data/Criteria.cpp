// platform/data/Criteria.cpp -- ADO's criteria language for Filter and Find, and Sort keys.
//
//   criteria := term { "or" term }
//   term     := factor { "and" factor }
//   factor   := "(" criteria ")" | field op value
//   op       := = | <> | < | > | <= | >= | like
//   value    := 'text' ('' inside is one quote) | number | #date# | Null | True | False
//
// A clause compares in the field's own terms: a text field as text without regard to
// case (a number literal as it is written, so WO = 000042 finds "000042"), a numeric or
// date field as a number (a quoted literal converted), like always on the text, with
// * and % each matching any run of characters.
#include "platform/data/DateText.h"
#include "platform/data/Internal.h"

#include "platform/basic/Errors.h"

#include <cctype>
#include <cstdlib>

namespace data {
namespace detail {

namespace {

// One set of operators serves the whole path: Clause picks one from the token's spelling,
// SetLiteral prepares the literal to suit it, and Holds turns a three-way comparison into its
// answer. Like bypasses Holds in CompareHolds and Matches, since a pattern gives no ordering.
enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };

enum class NodeKind { And, Or, Compare };

} // namespace

// A node is either a run, which uses only `terms`, or a single comparison, which uses the rest.
// Everything convertible in the literal is worked out once at parse time, so testing a row only
// has to convert the cell. The node owns its strings and does not refer back to the criteria text.
struct Criterion {
    NodeKind kind = NodeKind::Compare;
    std::vector<std::shared_ptr<Criterion>> terms; // And, Or: every term of one run
    // Compare:
    int field = -1;
    // With isNull set, only Eq and Ne can occur; SetLiteral refuses the other operators against
    // Null.
    Op op = Op::Eq;
    bool isNull = false;          // the literal Null
    bool textField = false;       // compare as text
    // Upper case is an invariant that CompareTextUpper, BeginsWithUpper and LikeMatch depend on:
    // they fold the cell's characters but not these.
    std::string text;             // literal as text (upper case for text fields)
    double number = 0;            // literal as number (numeric and date fields)
    // When neither this, isNull nor textField is set, the clause is on a Variant field and
    // CompareValues decides, using `literal`.
    bool numericLiteral = false;  // a numeric field's literal converted to a number
    Value literal;                // for Variant fields
    // A like pattern of plain characters and closing wildcards only: the text begins with `start`.
    bool likeStart = false;
    // Already upper case, with brackets removed. It is empty for a pattern such as *, which then
    // matches every text that is not Null.
    std::string start;
};

namespace {

enum class Tok { End, Ident, Op, Text, Number, Date, LParen, RParen };

struct Token {
    Tok kind = Tok::End;
    std::string text;
};

// The error carries the whole criteria string, not the offending token. It never returns, so
// callers need no value to hand back after it.
[[noreturn]] void Refuse(std::string_view criteria) {
    RaiseData(ErrArgumentsWrong, std::string(criteria));
}

// Whether `pat` is plain characters (a bracketed one stands for itself) followed by nothing
// but wildcards, with the characters in `start`.
bool LikeStartOf(std::string_view pat, std::string& start) {
    start.clear();
    size_t p = 0;
    while (p < pat.size() && pat[p] != '*' && pat[p] != '%') {
        // Must be the same test LikeMatch uses, or the quick path and the full matcher would
        // disagree on one pattern. Only a bracket pair around exactly one character counts; any
        // other "[" is an ordinary character.
        const bool bracketed = p + 2 < pat.size() && pat[p] == '[' && pat[p + 2] == ']';
        start += bracketed ? pat[p + 1] : pat[p];
        p += bracketed ? 3 : 1;
    }
    if (p == pat.size()) return false;
    for (; p < pat.size(); ++p)
        if (pat[p] != '*' && pat[p] != '%') return false;
    return true;
}

// Cuts the criteria into tokens on demand. It keeps only a view, so the text must outlive it, and
// after the last token it goes on returning End.
class Lexer {
public:
    explicit Lexer(std::string_view s) : s_(s) {}

    Token Next() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n')) ++i_;
        Token t;
        if (i_ >= s_.size()) return t;
        char c = s_[i_];
        if (c == '(') { ++i_; t.kind = Tok::LParen; return t; }
        if (c == ')') { ++i_; t.kind = Tok::RParen; return t; }
        if (c == '\'') return Quoted();
        if (c == '#') {
            size_t end = s_.find('#', i_ + 1);
            if (end == std::string_view::npos) Refuse(s_);
            t.kind = Tok::Date;
            t.text = std::string(s_.substr(i_ + 1, end - i_ - 1));
            i_ = end + 1;
            return t;
        }
        // Brackets let a field name hold spaces or punctuation; the name is everything up to the
        // first "]", without the brackets.
        if (c == '[') {
            size_t end = s_.find(']', i_ + 1);
            if (end == std::string_view::npos) Refuse(s_);
            t.kind = Tok::Ident;
            t.text = std::string(s_.substr(i_ + 1, end - i_ - 1));
            i_ = end + 1;
            return t;
        }
        if (c == '<' || c == '>' || c == '=') {
            t.kind = Tok::Op;
            t.text = c;
            ++i_;
            // Takes the longest operator: "<" may be followed by "=" or ">", while ">" and "="
            // accept only "=". "==" therefore comes out as one token, which Clause refuses.
            if (i_ < s_.size() && (s_[i_] == '=' || (c == '<' && s_[i_] == '>'))) t.text += s_[i_++];
            return t;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            size_t start = i_;
            if (c == '-' || c == '+') ++i_;
            while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) ++i_;
            if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
                // An "e" belongs to the number only if digits follow, with or without a sign. In
                // "12e+" the position goes back to the "e", leaving the number 12 and a new token
                // starting at "e".
                size_t save = i_++;
                if (i_ < s_.size() && (s_[i_] == '-' || s_[i_] == '+')) ++i_;
                if (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
                    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
                } else {
                    i_ = save;
                }
            }
            t.kind = Tok::Number;
            // The spelling is kept rather than the value because a text field compares with the
            // digits as written, leading zeros included.
            t.text = std::string(s_.substr(start, i_ - start));
            double d;
            // The scan above accepts shapes such as "-" or "1.2.3", so the conversion has the last
            // word here. SetLiteral relies on this and does not check its own conversion of the
            // same text.
            if (!TextToNumber(t.text, &d)) Refuse(s_);
            return t;
        }
        // Bytes from 0x80 up count as letters, so names with characters outside ASCII need no
        // brackets.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            size_t start = i_;
            while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' ||
                                      static_cast<unsigned char>(s_[i_]) >= 0x80))
                ++i_;
            t.kind = Tok::Ident;
            t.text = std::string(s_.substr(start, i_ - start));
            return t;
        }
        Refuse(s_);
    }

private:
    // Entered with the position on the opening quote. 'O''Neil' yields O'Neil: a quote directly
    // followed by another adds one quote and goes on, any other quote ends the literal. Running
    // out of text is refused.
    Token Quoted() {
        Token t;
        t.kind = Tok::Text;
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) Refuse(s_);
            char c = s_[i_++];
            if (c == '\'') {
                if (i_ < s_.size() && s_[i_] == '\'') {
                    t.text += '\'';
                    ++i_;
                    continue;
                }
                return t;
            }
            t.text += c;
        }
    }

    std::string_view s_;
    size_t i_ = 0;
};

bool IsTextType(FieldType t) {
    return t == FieldType::Text || t == FieldType::FixedText || t == FieldType::Memo;
}

// Recursive descent with one token of lookahead. tok_ is always the next unconsumed token, and
// each method leaves it just past what it parsed.
class Parser {
public:
    Parser(std::string_view text, const std::vector<FieldDef>& fields)
        : text_(text), lex_(text), fields_(fields) {
        tok_ = lex_.Next();
    }

    std::shared_ptr<Criterion> Parse() {
        auto c = Or();
        // Whatever is left after a complete expression, such as a stray ")" or a second clause
        // without a joining word, refuses the whole text.
        if (tok_.kind != Tok::End) Refuse(text_);
        return c;
    }

private:
    bool IsWord(const char* w) const { return tok_.kind == Tok::Ident && EqualsNoCase(tok_.text, w); }
    void Advance() { tok_ = lex_.Next(); }

    // A run of terms joined by one word is one node, so a long list of "or" terms costs no
    // depth; only parentheses nest, and they are refused beyond MaxNesting.
    template <typename Term>
    std::shared_ptr<Criterion> Run(NodeKind kind, const char* word, Term term) {
        auto first = term();
        // A lone term is returned as it is, so And and Or nodes from the parser always have at
        // least two terms.
        if (!IsWord(word)) return first;
        auto n = std::make_shared<Criterion>();
        n->kind = kind;
        n->terms.push_back(std::move(first));
        while (IsWord(word)) {
            Advance();
            n->terms.push_back(term());
        }
        return n;
    }

    // Or takes And runs as its terms, which makes "and" bind tighter: A = 1 or B = 2 and C = 3
    // becomes Or(A = 1, And(B = 2, C = 3)).
    std::shared_ptr<Criterion> Or() { return Run(NodeKind::Or, "or", [this] { return And(); }); }
    std::shared_ptr<Criterion> And() { return Run(NodeKind::And, "and", [this] { return Factor(); }); }

    static constexpr int MaxNesting = 100;

    std::shared_ptr<Criterion> Factor() {
        if (tok_.kind == Tok::LParen) {
            // The count is of parentheses open at once, since it drops again at each closing one.
            // This bounds the recursion here and also in Matches, TextFields and FirstField, which
            // walk the finished tree.
            if (++nesting_ > MaxNesting) Refuse(text_);
            Advance();
            auto c = Or();
            if (tok_.kind != Tok::RParen) Refuse(text_);
            Advance();
            --nesting_;
            return c;
        }
        return Clause();
    }

    std::shared_ptr<Criterion> Clause() {
        if (tok_.kind != Tok::Ident || IsWord("and") || IsWord("or")) Refuse(text_);
        auto c = std::make_shared<Criterion>();
        c->field = FieldOf(tok_.text);
        Advance();
        if (tok_.kind == Tok::Op) {
            const std::string& o = tok_.text;
            c->op = o == "=" ? Op::Eq : o == "<>" ? Op::Ne : o == "<" ? Op::Lt : o == ">" ? Op::Gt
                  : o == "<=" ? Op::Le : o == ">=" ? Op::Ge : (Refuse(text_), Op::Eq);
        } else if (IsWord("like")) {
            c->op = Op::Like;
        } else {
            Refuse(text_);
        }
        Advance();
        // SetLiteral reads the value from tok_, so the token may only be passed afterwards. It
        // also needs `field` and `op` to be set already.
        SetLiteral(*c);
        Advance();
        return c;
    }

    int FieldOf(const std::string& name) {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (EqualsNoCase(fields_[i].Name, name)) return static_cast<int>(i);
        RaiseData(ErrItemNotFound, name);
    }

    // Settles which of the comparisons in CompareHolds the clause will use, from the field's type,
    // the operator and the literal's kind.
    void SetLiteral(Criterion& c) {
        FieldType type = fields_[c.field].Type;
        // Like makes any field compare as text, so a numeric or date cell is turned into text
        // before it meets the pattern.
        c.textField = IsTextType(type) || c.op == Op::Like;
        switch (tok_.kind) {
        case Tok::Text: c.literal = Value(tok_.text); break;
        case Tok::Number: {
            double d;
            TextToNumber(tok_.text, &d);
            c.literal = Value(d);
            break;
        }
        case Tok::Date: {
            double serial;
            if (!ParseDateText(tok_.text, &serial)) Refuse(text_);
            c.literal = Value::Date(serial);
            break;
        }
        case Tok::Ident:
            if (EqualsNoCase(tok_.text, "Null")) {
                if (c.op != Op::Eq && c.op != Op::Ne) Refuse(text_);
                c.isNull = true;
                // Leaves the text and number members unset, which is why readers of the node must
                // test isNull before them.
                return;
            }
            if (EqualsNoCase(tok_.text, "True") || EqualsNoCase(tok_.text, "False")) {
                c.literal = Value(EqualsNoCase(tok_.text, "True"));
                break;
            }
            Refuse(text_);
        default: Refuse(text_);
        }
        if (c.textField) {
            // A number literal stands as it is written; a date as its short date.
            c.text = tok_.kind == Tok::Date ? c.literal.Text() : tok_.text;
            // True and False go through the value's own text form, so the spelling used in the
            // criteria does not matter.
            if (tok_.kind == Tok::Ident) c.text = c.literal.Text();
            c.text = ToUpperAscii(c.text);
            if (c.op == Op::Like) c.likeStart = LikeStartOf(c.text, c.start);
            return;
        }
        if (type == FieldType::Variant) return;
        // A numeric, boolean or date field: the literal as a number, or refused.
        try {
            // A quoted literal on a date field is read as a date to get its serial; every other
            // combination converts directly to a number. A conversion error becomes a refusal of
            // the criteria instead of escaping as a runtime error.
            if (type == FieldType::Date && c.literal.Kind() == ValueKind::Text)
                c.number = c.literal.DateSerial();
            else
                c.number = c.literal.Double();
        } catch (const basic::RuntimeError&) {
            Refuse(text_);
        }
        c.numericLiteral = true;
    }

    std::string_view text_;
    Lexer lex_;
    const std::vector<FieldDef>& fields_;
    Token tok_;
    int nesting_ = 0;
};

// As LikeMatch with a pattern LikeStartOf took apart.
bool BeginsWithUpper(std::string_view text, std::string_view upperStart) {
    if (text.size() < upperStart.size()) return false;
    for (size_t i = 0; i < upperStart.size(); ++i)
        if (UpperAscii(text[i]) != upperStart[i]) return false;
    return true;
}

bool LikeHolds(const Criterion& c, std::string_view text) {
    return c.likeStart ? BeginsWithUpper(text, c.start) : LikeMatch(text, c.text);
}

// Returns -1, 0 or 1. Bytes compare as unsigned, so those from 0x80 up sort after ASCII, and a
// text that is a prefix of the other sorts first: "AB" before "ABC". Only ASCII letters are
// folded.
int CompareTextUpper(std::string_view value, std::string_view upperLiteral) {
    size_t n = value.size() < upperLiteral.size() ? value.size() : upperLiteral.size();
    for (size_t i = 0; i < n; ++i) {
        int a = static_cast<unsigned char>(UpperAscii(value[i]));
        int b = static_cast<unsigned char>(upperLiteral[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (value.size() == upperLiteral.size()) return 0;
    return value.size() < upperLiteral.size() ? -1 : 1;
}

bool Holds(Op op, int cmp) {
    switch (op) {
    case Op::Eq: return cmp == 0;
    case Op::Ne: return cmp != 0;
    case Op::Lt: return cmp < 0;
    case Op::Gt: return cmp > 0;
    case Op::Le: return cmp <= 0;
    case Op::Ge: return cmp >= 0;
    case Op::Like: return cmp == 0;
    }
    return false;
}

bool CompareHolds(const Criterion& c, const Value& v) {
    // Both sides are yes-or-no answers: "= Null" holds when the cell is Null, "<> Null" when it is
    // not.
    if (c.isNull) return (c.op == Op::Eq) == v.IsNull();
    // A Null cell fails every other comparison, <> included, so Qty <> 5 leaves out rows where Qty
    // is Null.
    if (v.IsNull()) return false;
    if (c.textField) {
        // Holds the converted text for as long as `s` views it; a cell that is already text is
        // viewed in place without a copy.
        std::string own;
        std::string_view s;
        if (const std::string* t = v.TextIf()) {
            s = *t;
        } else {
            own = v.Text();
            s = own;
        }
        if (c.op == Op::Like) return LikeHolds(c, s);
        return Holds(c.op, CompareTextUpper(s, c.text));
    }
    if (c.numericLiteral) {
        double d;
        try {
            d = v.Double();
        } catch (const basic::RuntimeError&) {
            // A cell that cannot be read as a number matches nothing, not even <>.
            return false;
        }
        return Holds(c.op, d < c.number ? -1 : (d > c.number ? 1 : 0));
    }
    return Holds(c.op, CompareValues(v, c.literal));
}

} // namespace

// Raises an error on a bad clause or unknown field, so a returned tree is complete. Field indexes
// are positions in `fields`; the rows later given to Matches must use the same order.
std::shared_ptr<Criterion> CompileCriteria(std::string_view text, const std::vector<FieldDef>& fields) {
    Parser p(text, fields);
    return p.Parse();
}

// The field of the leftmost comparison, found by following first terms downwards.
int FirstField(const Criterion& c) {
    if (c.kind == NodeKind::Compare) return c.field;
    return c.terms.empty() ? -1 : FirstField(*c.terms.front());
}

// Adds the fields whose comparisons Matches can answer from a TextColumn; the condition mirrors
// the one there, so the two must change together. It appends without clearing, and a field used in
// two clauses appears twice.
void TextFields(const Criterion& c, std::vector<int>& fields) {
    if (c.kind == NodeKind::Compare) {
        if (c.textField && !c.isNull && c.field >= 0) fields.push_back(c.field);
        return;
    }
    for (const auto& t : c.terms) TextFields(*t, fields);
}

// The same test as the overload below, but text comparisons read the column at `row` when it is
// usable. Other clauses read `values`, which must hold that row's cells for them. And stops at the
// first failure, Or at the first success.
bool Matches(const Criterion& c, size_t row, const std::vector<Value>& values, const std::vector<TextColumn>& columns) {
    switch (c.kind) {
    case NodeKind::And:
        for (const auto& t : c.terms)
            if (!Matches(*t, row, values, columns)) return false;
        return true;
    case NodeKind::Or:
        for (const auto& t : c.terms)
            if (Matches(*t, row, values, columns)) return true;
        return false;
    case NodeKind::Compare: {
        const size_t f = static_cast<size_t>(c.field);
        if (c.textField && !c.isNull && f < columns.size() && columns[f].usable) {
            // As CompareHolds compares a text cell.
            const TextColumn& col = columns[f];
            if (col.isNull[row]) return false;
            if (c.op == Op::Like) return LikeHolds(c, col.Text(row));
            return Holds(c.op, CompareTextUpper(col.Text(row), c.text));
        }
        return CompareHolds(c, values[f]);
    }
    }
    return false;
}

bool Matches(const Criterion& c, const std::vector<Value>& values) {
    switch (c.kind) {
    case NodeKind::And:
        for (const auto& t : c.terms)
            if (!Matches(*t, values)) return false;
        return true;
    case NodeKind::Or:
        for (const auto& t : c.terms)
            if (Matches(*t, values)) return true;
        return false;
    case NodeKind::Compare: return CompareHolds(c, values[static_cast<size_t>(c.field)]);
    }
    return false;
}

// Gives field index and descending flag in order of priority: "City DESC, [Ship Date]" gives City
// with true, then Ship Date with false. Blank text gives no keys.
std::vector<std::pair<int, bool>> ParseSortKeys(std::string_view text, const std::vector<FieldDef>& fields) {
    std::vector<std::pair<int, bool>> keys;
    size_t i = 0;
    // The bound includes text.size() so that the empty part after a final comma is still examined:
    // "City," is refused rather than read as one key.
    while (i <= text.size()) {
        size_t comma = text.find(',', i);
        if (comma == std::string_view::npos) comma = text.size();
        std::string part(text.substr(i, comma - i));
        i = comma + 1;
        // The name (bracketed or not), then ASC or DESC.
        size_t b = part.find_first_not_of(" \t");
        if (b == std::string::npos) {
            if (comma == text.size() && keys.empty()) break;
            RaiseData(ErrArgumentsWrong, std::string(text));
        }
        std::string name, rest;
        if (part[b] == '[') {
            size_t e = part.find(']', b);
            if (e == std::string::npos) RaiseData(ErrArgumentsWrong, std::string(text));
            name = part.substr(b + 1, e - b - 1);
            rest = part.substr(e + 1);
        } else {
            size_t e = part.find_first_of(" \t", b);
            name = part.substr(b, e == std::string::npos ? std::string::npos : e - b);
            rest = e == std::string::npos ? "" : part.substr(e);
        }
        size_t rb = rest.find_first_not_of(" \t");
        size_t re = rest.find_last_not_of(" \t");
        // All that follows the name, trimmed, must be a single direction word, so "City ASC x" is
        // refused.
        std::string dir = rb == std::string::npos ? "" : rest.substr(rb, re - rb + 1);
        bool desc = false;
        if (EqualsNoCase(dir, "DESC")) desc = true;
        else if (!dir.empty() && !EqualsNoCase(dir, "ASC")) RaiseData(ErrArgumentsWrong, std::string(text));
        int index = -1;
        for (size_t f = 0; f < fields.size(); ++f)
            if (EqualsNoCase(fields[f].Name, name)) index = static_cast<int>(f);
        if (index < 0) RaiseData(ErrItemNotFound, name);
        keys.emplace_back(index, desc);
        if (comma == text.size()) break;
    }
    return keys;
}

} // namespace detail

// `pat` must already be upper case, as only the text is folded here. The scan is greedy and
// remembers just the latest wildcard, which is enough: once a later one is reached, an earlier one
// never needs to take more.
bool LikeMatch(std::string_view text, std::string_view pat) {
    size_t t = 0, p = 0, starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        const bool bracketed = p + 2 < pat.size() && pat[p] == '[' && pat[p + 2] == ']';
        const char want = bracketed ? pat[p + 1] : (p < pat.size() ? pat[p] : '\0');
        if (!bracketed && p < pat.size() && (pat[p] == '*' || pat[p] == '%')) {
            while (p < pat.size() && (pat[p] == '*' || pat[p] == '%')) starP = p++;
            if (p == pat.size()) return true;   // a closing wildcard takes whatever text is left
            starT = t;
        } else if (p < pat.size() &&
                   want == detail::UpperAscii(text[t])) {
            p += bracketed ? 3 : 1;
            ++t;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last wildcard takes one more character and the rest of the pattern
            // is tried again. With *B on "abcb", the B matches at position 1 but text remains, so
            // the scan resumes at 2 and succeeds at 3.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pat.size() && (pat[p] == '*' || pat[p] == '%')) ++p;
    // The text is used up, so what remains of the pattern may only be wildcards: AB* matches "ab",
    // ABC does not.
    return p == pat.size();
}


} // namespace data
