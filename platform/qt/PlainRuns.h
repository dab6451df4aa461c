// platform/qt/PlainRuns.h -- short texts of printable ASCII set in glyphs without the shaper.
//
// Qt shapes every text it draws, and for a grid's few dozen short cell texts the shaping
// costs about as much as the drawing. Where a font's layout tables do no more to printable
// ASCII than kern pairs of its glyphs (their other rules act on other letters or on marks
// only), such a text's glyphs are its letters' own and each glyph's advance depends on that
// glyph and the next one only: a table of those advances, taken from Qt's own shaping once
// per font, sets the same glyphs in the same places.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QRect>
#include <QRawFont>
#include <QStringView>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

namespace qt {

class PlainRuns {
public:
    static constexpr int First = 0x20, Count = 0x7F - First;

    // The table of a font as drawn on a device of that resolution, kept for the program's
    // life (the GUI thread's); null where the font's tables substitute or place glyphs other
    // than by kerning pairs, where a letter is missing from it, or where its texts are
    // decorated, spaced or recased.
    static std::shared_ptr<const PlainRuns> For(const QFont& font, const QPaintDevice& device);

    // The text's glyphs placed from its origin on the base line, and its width as
    // QFontMetrics measures it; false for an empty text or one holding anything but
    // printable ASCII.
    bool Set(QStringView text, QGlyphRun& run, int& width) const;
    // The pixels the ink of a text Set placed may cover about its origin (a whole pixel), on
    // a surface of any kind: empty for a text of spaces, nothing where the glyphs' ink could
    // not be measured or the text is not printable ASCII.
    std::optional<QRect> Ink(QStringView text) const;

    // A font's layout tables as its file holds them, empty where it has none; `apple` where
    // it has any of Apple's (morx, mort, kerx, trak).
    struct LayoutTables {
        QByteArray gsub, gpos, gdef, kern;
        bool apple = false;
    };
    // Whether the rules a shaper applies unasked do no more to a text of the glyphs `ours`
    // (sorted) alone than move a glyph by an advance for the one after it.
    static bool PairsOnly(const LayoutTables& tables, const std::vector<quint32>& ours);

private:
    static std::shared_ptr<const PlainRuns> Make(const QFont& deviceFont);
    // Calls each(i, letter, x) for every character of the text with its letter's index and
    // its glyph's place on the line; false, and a stop, at one that is not printable ASCII.
    template <class Each>
    bool Place(QStringView text, Each&& each) const {
        qreal x = 0;
        int prev = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int c = text[i].unicode() - First;
            if (c < 0 || c >= Count) return false;
            if (prev >= 0) x += before_[static_cast<size_t>(prev) * Count + c];
            each(i, c, x);
            prev = c;
        }
        return true;
    }
    void MeasureInk();
    QRawFont raw_;
    std::array<quint32, Count> glyph_{};
    std::array<qreal, Count> alone_{};            // advance of a text's last glyph
    std::array<qreal, Count * Count> before_{};   // advance of a glyph followed by another
    bool inked_ = false;                          // each glyph's ink measured
    std::array<int, Count> inkLeft_{}, inkRight_{};   // its columns [left, right) about its origin
    int inkTop_ = 0, inkBottom_ = 0;              // the rows [top, bottom) of any, about the base line
};

} // namespace qt
