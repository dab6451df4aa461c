// platform/qt/PlainRuns.cpp -- a font's pair advances, taken from Qt's shaping once.
#include "platform/qt/PlainRuns.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QHash>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace qt {

namespace {

// Big-endian fields of a font table, or nothing past its end.
struct TableBytes {
    const QByteArray& t;
    std::optional<quint32> At(qsizetype at, int size) const {
        if (at < 0 || at + size > t.size()) return std::nullopt;
        quint32 v = 0;
        for (int i = 0; i < size; ++i) v = v << 8 | static_cast<quint8>(t[at + i]);
        return v;
    }
};

// A coverage table's glyphs, or nothing for a format it is not.
std::optional<std::vector<quint32>> Covered(const TableBytes& b, qsizetype at) {
    auto format = b.At(at, 2), count = b.At(at + 2, 2);
    if (!format || !count) return std::nullopt;
    std::vector<quint32> glyphs;
    for (quint32 i = 0; i < *count; ++i) {
        if (*format == 1) {
            auto g = b.At(at + 4 + 2 * i, 2);
            if (!g) return std::nullopt;
            glyphs.push_back(*g);
        } else if (*format == 2) {
            auto first = b.At(at + 4 + 6 * i, 2), last = b.At(at + 6 + 6 * i, 2);
            if (!first || !last || *last < *first) return std::nullopt;
            for (quint32 g = *first; g <= *last; ++g) glyphs.push_back(g);
        } else {
            return std::nullopt;
        }
    }
    return glyphs;
}

// Whether the coverage table at `at` lists one of `ours` (sorted); nothing for bytes that are not one.
std::optional<bool> CoversOurs(const TableBytes& b, qsizetype at, const std::vector<quint32>& ours) {
    auto glyphs = Covered(b, at);
    if (!glyphs) return std::nullopt;
    for (quint32 g : *glyphs)
        if (std::binary_search(ours.begin(), ours.end(), g)) return true;
    return false;
}

// Features a shaper applies only when a text asks for them (discretionary ligatures, small
// capitals, numeral styles, fractions, stylistic sets); every other one is taken as applied.
bool AppliedUnasked(quint32 tag) {
    static constexpr const char off[][5] = {"aalt", "c2sc", "case", "dlig", "dnom", "frac", "hist", "hlig", "lnum",
                                            "nalt", "numr", "onum", "ordn", "ornm", "pnum", "salt", "sinf", "smcp",
                                            "subs", "sups", "swsh", "titl", "tnum", "zero"};
    for (const char* t : off)
        if (tag == (quint32(quint8(t[0])) << 24 | quint32(quint8(t[1])) << 16 | quint32(quint8(t[2])) << 8 | quint8(t[3])))
            return false;
    const quint32 two = tag >> 16;
    const bool numbered = (tag >> 8 & 0xFF) >= '0' && (tag >> 8 & 0xFF) <= '9' && (tag & 0xFF) >= '0' && (tag & 0xFF) <= '9';
    return !(numbered && (two == ('s' << 8 | 's') || two == ('c' << 8 | 'v')));
}

// The offsets (from the table's start) of the lookups of every feature a shaper applies
// unasked, in any script, each once; nothing for a short table.
std::optional<std::vector<qsizetype>> AppliedLookups(const TableBytes& b) {
    auto features = b.At(6, 2), lookups = b.At(8, 2);
    auto featureCount = features ? b.At(*features, 2) : std::nullopt;
    auto lookupCount = lookups ? b.At(*lookups, 2) : std::nullopt;
    if (!featureCount || !lookupCount) return std::nullopt;
    std::vector<bool> applied(*lookupCount, false);
    for (quint32 f = 0; f < *featureCount; ++f) {
        auto tag = b.At(*features + 2 + 6 * f, 4), off = b.At(*features + 6 + 6 * f, 2);
        if (!tag || !off) return std::nullopt;
        if (!AppliedUnasked(*tag)) continue;
        const qsizetype feature = *features + *off;
        auto count = b.At(feature + 2, 2);
        if (!count) return std::nullopt;
        for (quint32 i = 0; i < *count; ++i) {
            auto index = b.At(feature + 4 + 2 * i, 2);
            if (!index || *index >= *lookupCount) return std::nullopt;
            applied[*index] = true;
        }
    }
    std::vector<qsizetype> at;
    for (quint32 i = 0; i < *lookupCount; ++i) {
        if (!applied[i]) continue;
        auto off = b.At(*lookups + 2 + 2 * i, 2);
        if (!off) return std::nullopt;
        at.push_back(*lookups + *off);
    }
    return at;
}

bool HasKernFeature(const TableBytes& b) {
    auto list = b.At(6, 2);
    auto count = list ? b.At(*list, 2) : std::nullopt;
    if (!count) return false;
    for (quint32 i = 0; i < *count; ++i)
        if (b.At(*list + 2 + 6 * i, 4) == 0x6B65726Eu) return true; // 'kern'
    return false;
}

// Whether a subtable may act on a text of `ours` alone: only where its first coverage (the
// glyph it acts on: a mark, for the attachments) lists one of them, and for a context given
// by coverages, only where every glyph of the context may be one of them. Nothing for bytes
// that are not a subtable.
std::optional<bool> MayAct(const TableBytes& b, qsizetype sub, bool positioning, quint32 type,
                           const std::vector<quint32>& ours) {
    const bool context = positioning ? type == 7 || type == 8 : type == 5 || type == 6;
    const bool chained = positioning ? type == 8 : type == 6;
    auto format = b.At(sub, 2);
    if (!format) return std::nullopt;
    if (!context || *format != 3) {
        auto coverage = b.At(sub + 2, 2);
        if (!coverage) return std::nullopt;
        return CoversOurs(b, sub + *coverage, ours);
    }
    std::vector<qsizetype> coverages;
    if (chained) {
        qsizetype at = sub + 2;
        for (int part = 0; part < 3; ++part) {   // what goes before, the input, what follows
            auto count = b.At(at, 2);
            if (!count) return std::nullopt;
            for (quint32 i = 0; i < *count; ++i) coverages.push_back(at + 2 + 2 * i);
            at += 2 + 2 * qsizetype(*count);
        }
    } else {
        auto count = b.At(sub + 2, 2);
        if (!count) return std::nullopt;
        for (quint32 i = 0; i < *count; ++i) coverages.push_back(sub + 6 + 2 * i);
    }
    for (qsizetype field : coverages) {
        auto off = b.At(field, 2);
        auto covers = off ? CoversOurs(b, sub + *off, ours) : std::nullopt;
        if (!covers) return std::nullopt;
        if (!*covers) return false;
    }
    return true;
}

// Whether some glyph of `ours` is not a base glyph in the font's own classes (a mark, a
// ligature or a component), which a lookup's flags may then skip.
bool AnyOfOursClassed(const QByteArray& gdef, const std::vector<quint32>& ours) {
    const TableBytes b{gdef};
    auto classes = b.At(4, 2);
    if (!classes || *classes == 0) return false;
    const qsizetype at = *classes;
    auto format = b.At(at, 2);
    auto classOf = [&](quint32 g) -> std::optional<quint32> {
        if (format == 1u) {
            auto first = b.At(at + 2, 2), count = b.At(at + 4, 2);
            if (!first || !count) return std::nullopt;
            if (g < *first || g >= *first + *count) return 0;
            return b.At(at + 6 + 2 * (g - *first), 2);
        }
        auto count = b.At(at + 2, 2);
        if (format != 2u || !count) return std::nullopt;
        for (quint32 i = 0; i < *count; ++i) {
            auto first = b.At(at + 4 + 6 * i, 2), last = b.At(at + 6 + 6 * i, 2);
            if (!first || !last) return std::nullopt;
            if (g >= *first && g <= *last) return b.At(at + 8 + 6 * i, 2);
        }
        return 0;
    };
    for (quint32 g : ours) {
        auto c = classOf(g);
        if (!c || *c > 1) return true;
    }
    return false;
}

// Every lookup of a layout table that may act on a text of `ours` alone moves the first
// glyph of a pair on by an advance, looking at every glyph; substitutions do nothing to it.
bool OnlyPairAdvances(const QByteArray& table, bool positioning, const std::vector<quint32>& ours, bool oursClassed) {
    const TableBytes b{table};
    auto lookups = AppliedLookups(b);
    if (!lookups) return false;
    constexpr quint32 PairPos = 2, XAdvance = 0x0004, RightToLeft = 0x0001, IgnoreBaseGlyphs = 0x0002;
    const quint32 extension = positioning ? 9 : 7;
    for (qsizetype at : *lookups) {
        auto type = b.At(at, 2), flags = b.At(at + 2, 2), subtables = b.At(at + 4, 2);
        if (!type || !flags || !subtables) return false;
        for (quint32 s = 0; s < *subtables; ++s) {
            auto off = b.At(at + 6 + 2 * s, 2);
            if (!off) return false;
            qsizetype sub = at + *off;
            quint32 kind = *type;
            if (kind == extension) {
                auto inner = b.At(sub + 2, 2), to = b.At(sub + 4, 4);
                if (!inner || !to) return false;
                kind = *inner;
                sub += *to;
            }
            auto acts = MayAct(b, sub, positioning, kind, ours);
            if (!acts) return false;
            if (!*acts) continue;
            // Flags that skip marks or ligatures skip none of ours, unless the font says
            // one of ours is such a glyph.
            if (!positioning || kind != PairPos || (*flags & IgnoreBaseGlyphs) ||
                (oursClassed && (*flags & ~RightToLeft) != 0))
                return false;
            auto first = b.At(sub + 4, 2), second = b.At(sub + 6, 2);
            if (!first || !second || (*first & ~XAdvance) != 0 || *second != 0) return false;
        }
    }
    return true;
}

} // namespace

// Substitutions, contexts and Apple's layout tables are the shaper's work: such a font is
// left to it. A font without positioning tables is set by its advances alone; the old
// kerning table, which a shaper applies where the positioning table has no kerning, is
// left to the shaper too.
bool PlainRuns::PairsOnly(const LayoutTables& t, const std::vector<quint32>& ours) {
    if (t.apple) return false;
    const bool classed = AnyOfOursClassed(t.gdef, ours);
    if (!t.gsub.isEmpty() && !OnlyPairAdvances(t.gsub, false, ours, classed)) return false;
    if (!t.kern.isEmpty() && (t.gpos.isEmpty() || !HasKernFeature(TableBytes{t.gpos}))) return false;
    return t.gpos.isEmpty() || OnlyPairAdvances(t.gpos, true, ours, classed);
}

namespace {

QString Printable(int index) { return QString(QChar(char16_t(PlainRuns::First + index))); }

// The letters in an order that holds each pair of them, either way round and doubled, once:
// each letter, then it before every later one and that one after it, and the first again.
std::vector<int> EveryPairOnce(const std::vector<int>& of) {
    std::vector<int> letters;
    for (size_t a = 0; a < of.size(); ++a) {
        letters.push_back(of[a]);
        for (size_t b = a + 1; b < of.size(); ++b) {
            letters.push_back(of[a]);
            letters.push_back(of[b]);
        }
    }
    letters.push_back(of[0]);
    return letters;
}

// Letters to a layout, well short of a text Qt sets in more than one run.
constexpr size_t Stretch = 1500;

// The letters shaped as Qt shapes a text, a stretch of them to a layout, each stretch from
// the last one's final letter: each(pair, advance) for every letter but the last, with the
// advance of its glyph before the next one. False where the shaper changed a glyph or moved
// one off the line.
template <class Each>
bool ShapeInStretches(const QFont& font, const std::array<quint32, PlainRuns::Count>& glyph,
                      const std::vector<int>& letters, Each&& each) {
    for (size_t from = 0; from + 1 < letters.size(); from += Stretch) {
        const size_t to = std::min(from + Stretch + 1, letters.size());
        QString text;
        for (size_t k = from; k < to; ++k) text += Printable(letters[k]);
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> shaped = line.isValid() ? line.glyphRuns() : QList<QGlyphRun>();
        if (shaped.size() != 1) return false;
        const QList<quint32> ids = shaped[0].glyphIndexes();
        const QList<QPointF> at = shaped[0].positions();
        if (ids.size() != static_cast<qsizetype>(to - from) || at.size() != ids.size()) return false;
        for (qsizetype k = 0; k < ids.size(); ++k) {
            if (ids[k] != glyph[letters[from + k]] || at[k].y() != at[0].y()) return false;
            if (k + 1 == ids.size()) break;
            each(static_cast<size_t>(letters[from + k]) * PlainRuns::Count + letters[from + k + 1], at[k + 1].x() - at[k].x());
        }
    }
    return true;
}

} // namespace

std::shared_ptr<const PlainRuns> PlainRuns::For(const QFont& font, const QPaintDevice& device) {
    static QHash<QString, std::shared_ptr<const PlainRuns>> made;
    const QString key = font.key() + QLatin1Char('@') + QString::number(device.logicalDpiX()) + QLatin1Char('x') +
                        QString::number(device.logicalDpiY());
    auto found = made.constFind(key);
    if (found != made.constEnd()) return *found;
    std::shared_ptr<const PlainRuns> runs = Make(QFont(font, &device));
    made.insert(key, runs);
    return runs;
}

std::shared_ptr<const PlainRuns> PlainRuns::Make(const QFont& font) {
    if (font.underline() || font.strikeOut() || font.overline() || font.letterSpacing() != 0 || font.wordSpacing() != 0 ||
        font.capitalization() != QFont::MixedCase)
        return nullptr;
    auto runs = std::make_shared<PlainRuns>();
    runs->raw_ = QRawFont::fromFont(font);
    if (!runs->raw_.isValid()) return nullptr;
    QString all;
    for (int i = 0; i < Count; ++i) all += Printable(i);
    const QList<quint32> glyphs = runs->raw_.glyphIndexesForString(all);
    if (glyphs.size() != Count) return nullptr;
    for (int i = 0; i < Count; ++i) {
        if (glyphs[i] == 0) return nullptr;
        runs->glyph_[i] = glyphs[i];
    }
    std::vector<quint32> ours(runs->glyph_.begin(), runs->glyph_.end());
    std::sort(ours.begin(), ours.end());
    const QRawFont& raw = runs->raw_;
    LayoutTables tables{raw.fontTable("GSUB"), raw.fontTable("GPOS"), raw.fontTable("GDEF"), raw.fontTable("kern"), false};
    for (const char* tag : {"morx", "mort", "kerx", "trak"}) tables.apple = tables.apple || !raw.fontTable(tag).isEmpty();
    if (!PairsOnly(tables, ours)) return nullptr;
    const QFontMetricsF metrics(font);
    for (int i = 0; i < Count; ++i) runs->alone_[i] = metrics.horizontalAdvance(Printable(i));
    // Every pair of letters once: every advance but a line's last is that of its glyph before
    // the next one. A pair not seen, or a glyph the shaper changed or moved off the line,
    // leaves the font to the shaper.
    std::vector<int> every(Count), others;
    for (int i = 0; i < Count; ++i) {
        every[i] = i;
        if (!std::isalpha(First + i)) others.push_back(i);
    }
    std::vector<bool> seen(static_cast<size_t>(Count) * Count, false);
    size_t pairs = 0;
    if (!ShapeInStretches(font, runs->glyph_, EveryPairOnce(every), [&](size_t pair, qreal advance) {
            if (!seen[pair]) ++pairs;
            seen[pair] = true;
            runs->before_[pair] = advance;
        }))
        return nullptr;
    if (pairs != seen.size()) return nullptr;
    // A text without a letter is shaped in no script of its own, by the font's default one
    // where it has its own rules: its pairs must advance as they do among letters.
    bool same = true;
    if (!ShapeInStretches(font, runs->glyph_, EveryPairOnce(others),
                          [&](size_t pair, qreal advance) { same = same && runs->before_[pair] == advance; }) ||
        !same)
        return nullptr;
    runs->MeasureInk();
    return runs;
}

// Every glyph drawn once, apart, from a whole pixel on a clear surface and on both opaque
// ones (the raster engine may choose another glyph format for an opaque one, and a faint
// edge can round away on one ground but not on the other): each glyph's ink is every pixel
// any of them changed.
void PlainRuns::MeasureInk() {
    const int pad = qCeil((raw_.ascent() + raw_.descent()) / 2) + 2;
    int step = 2 * pad;
    for (qreal a : alone_) step = std::max(step, qCeil(a) + 2 * pad);
    const int base = pad + qCeil(raw_.ascent());
    const QSize size(step * Count, base + qCeil(raw_.descent()) + pad);
    QList<quint32> ids;
    QList<QPointF> at;
    for (int k = 0; k < Count; ++k) {
        ids.append(glyph_[k]);
        at.append(QPointF(k * step + pad, base));
    }
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(ids);
    run.setPositions(at);
    std::array<int, Count> left, right;
    left.fill(std::numeric_limits<int>::max());
    right.fill(std::numeric_limits<int>::min());
    int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    struct Surface {
        QImage::Format format;
        QColor ground, pen;
    };
    for (const Surface& s : {Surface{QImage::Format_ARGB32_Premultiplied, Qt::transparent, Qt::black},
                             Surface{QImage::Format_RGB32, Qt::white, Qt::black}, Surface{QImage::Format_RGB32, Qt::black, Qt::white}}) {
        QImage image(size, s.format);
        image.fill(s.ground);
        const QRgb ground = image.pixel(0, 0);
        {
            QPainter p(&image);
            p.setPen(s.pen);
            p.drawGlyphRun(QPointF(0, 0), run);
        }
        for (int y = 0; y < size.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                if (line[x] == ground) continue;
                const int k = x / step, dx = x - (k * step + pad);
                // Ink at the edge of a glyph's room may be its neighbour's: not told apart.
                if (x % step == 0 || x % step == step - 1 || y == 0 || y == size.height() - 1) return;
                left[k] = std::min(left[k], dx);
                right[k] = std::max(right[k], dx + 1);
                top = std::min(top, y - base);
                bottom = std::max(bottom, y - base + 1);
            }
        }
    }
    inkLeft_ = left;
    inkRight_ = right;
    inkTop_ = top;
    inkBottom_ = bottom;
    inked_ = true;
}

std::optional<QRect> PlainRuns::Ink(QStringView text) const {
    if (!inked_) return std::nullopt;
    int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
    const bool placed = Place(text, [&](qsizetype, int c, qreal x) {
        if (inkLeft_[c] >= inkRight_[c]) return;
        // A glyph off a whole pixel is drawn as from a place within it, or from the next
        // pixel: its ink moves right by a pixel at most.
        const int whole = qFloor(x);
        left = std::min(left, whole + inkLeft_[c]);
        right = std::max(right, whole + inkRight_[c] + (x != whole ? 1 : 0));
    });
    if (!placed) return std::nullopt;
    if (left >= right) return QRect();
    return QRect(left, inkTop_, right - left, inkBottom_ - inkTop_);
}

bool PlainRuns::Set(QStringView text, QGlyphRun& run, int& width) const {
    const qsizetype n = text.size();
    if (n == 0) return false;
    QList<quint32> glyphs(n);
    QList<QPointF> places(n);
    qreal end = 0;
    const bool placed = Place(text, [&](qsizetype i, int c, qreal x) {
        glyphs[i] = glyph_[c];
        places[i] = QPointF(x, 0);
        end = x + alone_[c];
    });
    if (!placed) return false;
    width = qRound(end);
    run = QGlyphRun();
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(places);
    return true;
}

} // namespace qt
