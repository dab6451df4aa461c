// platform/qt/PlainRuns.cpp -- a font's pair advances, taken from Qt's shaping once.
#include "platform/qt/PlainRuns.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QHash>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>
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

// The offsets of a layout table's lookups (from its start), or nothing for a short table.
std::optional<std::vector<qsizetype>> Lookups(const TableBytes& b) {
    auto list = b.At(8, 2);
    auto count = list ? b.At(*list, 2) : std::nullopt;
    if (!count) return std::nullopt;
    std::vector<qsizetype> at;
    for (quint32 i = 0; i < *count; ++i) {
        auto off = b.At(*list + 2 + 2 * i, 2);
        if (!off) return std::nullopt;
        at.push_back(*list + *off);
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

// Every lookup of the positioning table moves the first glyph of a pair on by an advance,
// looking at every glyph: the only thing such a font's shaping does to a Latin text.
bool OnlyPairAdvances(const QByteArray& gpos) {
    const TableBytes b{gpos};
    auto lookups = Lookups(b);
    if (!lookups || !HasKernFeature(b)) return false;
    constexpr quint32 PairPos = 2, Extension = 9, XAdvance = 0x0004;
    for (qsizetype at : *lookups) {
        auto type = b.At(at, 2), flags = b.At(at + 2, 2), subtables = b.At(at + 4, 2);
        if (!type || !flags || !subtables || *flags != 0 || (*type != PairPos && *type != Extension)) return false;
        for (quint32 s = 0; s < *subtables; ++s) {
            auto off = b.At(at + 6 + 2 * s, 2);
            if (!off) return false;
            qsizetype sub = at + *off;
            if (*type == Extension) {
                auto inner = b.At(sub + 2, 2), to = b.At(sub + 4, 4);
                if (inner != PairPos || !to) return false;
                sub += *to;
            }
            auto first = b.At(sub + 4, 2), second = b.At(sub + 6, 2);
            if (!first || !second || (*first & ~XAdvance) != 0 || *second != 0) return false;
        }
    }
    return true;
}

// Substitutions, contexts and Apple's layout tables are the shaper's work: such a font is
// left to it. A font without positioning tables is set by its advances alone.
bool PairsOnly(const QRawFont& raw) {
    for (const char* tag : {"morx", "mort", "kerx", "trak"})
        if (!raw.fontTable(tag).isEmpty()) return false;
    const QByteArray gsub = raw.fontTable("GSUB");
    if (!gsub.isEmpty()) {
        auto lookups = Lookups(TableBytes{gsub});
        if (!lookups || !lookups->empty()) return false;
    }
    const QByteArray gpos = raw.fontTable("GPOS");
    if (gpos.isEmpty()) return raw.fontTable("kern").isEmpty();
    return OnlyPairAdvances(gpos);
}

QString Printable(int index) { return QString(QChar(char16_t(PlainRuns::First + index))); }

// The letters in an order that holds each pair of them, either way round and doubled, once:
// each letter, then it before every later one and that one after it, and the first again.
std::vector<int> EveryPairOnce() {
    std::vector<int> letters;
    for (int a = 0; a < PlainRuns::Count; ++a) {
        letters.push_back(a);
        for (int b = a + 1; b < PlainRuns::Count; ++b) {
            letters.push_back(a);
            letters.push_back(b);
        }
    }
    letters.push_back(0);
    return letters;
}

// Letters to a layout, well short of a text Qt sets in more than one run.
constexpr size_t Stretch = 1500;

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
    if (!runs->raw_.isValid() || !PairsOnly(runs->raw_)) return nullptr;
    QString all;
    for (int i = 0; i < Count; ++i) all += Printable(i);
    const QList<quint32> glyphs = runs->raw_.glyphIndexesForString(all);
    if (glyphs.size() != Count) return nullptr;
    for (int i = 0; i < Count; ++i) {
        if (glyphs[i] == 0) return nullptr;
        runs->glyph_[i] = glyphs[i];
    }
    const QFontMetricsF metrics(font);
    for (int i = 0; i < Count; ++i) runs->alone_[i] = metrics.horizontalAdvance(Printable(i));
    // Every pair of letters once, a stretch of the sequence to a layout, each stretch from
    // the last one's final letter: every advance but a line's last is that of its glyph
    // before the next one. A pair not seen, or a glyph the shaper changed or moved off the
    // line, leaves the font to the shaper.
    const std::vector<int> letters = EveryPairOnce();
    std::vector<bool> seen(static_cast<size_t>(Count) * Count, false);
    size_t pairs = 0;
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
        if (shaped.size() != 1) return nullptr;
        const QList<quint32> ids = shaped[0].glyphIndexes();
        const QList<QPointF> at = shaped[0].positions();
        if (ids.size() != static_cast<qsizetype>(to - from) || at.size() != ids.size()) return nullptr;
        for (qsizetype k = 0; k < ids.size(); ++k) {
            if (ids[k] != runs->glyph_[letters[from + k]] || at[k].y() != at[0].y()) return nullptr;
            if (k + 1 == ids.size()) break;
            const size_t pair = static_cast<size_t>(letters[from + k]) * Count + letters[from + k + 1];
            if (!seen[pair]) ++pairs;
            seen[pair] = true;
            runs->before_[pair] = at[k + 1].x() - at[k].x();
        }
    }
    if (pairs != seen.size()) return nullptr;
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
