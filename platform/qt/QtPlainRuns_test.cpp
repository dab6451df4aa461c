// platform/qt/QtPlainRuns_test.cpp -- texts set from a font's pair advances draw as the
// painter's own shaping draws them, and measure as QFontMetrics measures them.
#include "platform/qt/PlainRuns.h"

#include <QFontMetrics>
#include <QRawFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

QImage Canvas(int width) {
    QImage image(width, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Every printable letter before and after every other, a few lines of them.
std::vector<QString> EveryPair() {
    std::vector<QString> lines;
    for (int a = 0x20; a < 0x7F; a += 8) {
        QString line;
        for (int l = a; l < std::min(a + 8, 0x7F); ++l)
            for (int b = 0x20; b < 0x7F; ++b) line += QChar(char16_t(l)) + QString(QChar(char16_t(b)));
        lines.push_back(line);
    }
    return lines;
}

QFont Font(const char* family, qreal points, bool bold = false, bool italic = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

TEST(QtPlainRunsTest, ATextSetFromTheTableDrawsAndMeasuresAsThePaintersOwn) {
    struct Case {
        const char* what;
        QFont font;
    };
    const std::vector<Case> fonts = {
        {"the window font", Font("Liberation Sans", 8.25)},
        {"bold", Font("Liberation Sans", 8.25, true)},
        {"italic", Font("Liberation Sans", 8.25, false, true)},
        {"bold italic, larger", Font("Liberation Sans", 14, true, true)},
        {"ten points", Font("Liberation Sans", 10)},
        {"fixed pitch, no kerning table", Font("Liberation Mono", 8.25)},
    };
    std::vector<QString> texts = EveryPair();
    // Texts without a letter (a grid's figures) are shaped in no script: Liberation Sans 2
    // kerns "11" there as among letters.
    for (const char* t : {"Customer 1234", "Vehicle 976", "AVATAR Ty To. Wa", "  two  spaces ", "x", " ", "1/2\" (j) {_}~",
                          "1111", "$1,111.11", "(11) 11-11"})
        texts.push_back(QString::fromLatin1(t));
    for (const Case& c : fonts) {
        SCOPED_TRACE(c.what);
        QImage probe = Canvas(8);
        const auto runs = qt::PlainRuns::For(c.font, probe);
        ASSERT_NE(runs, nullptr);
        const QFont drawn(c.font, &probe);
        const QFontMetrics metrics(drawn);
        for (const QString& text : texts) {
            SCOPED_TRACE(text.left(40).toStdString());
            QGlyphRun run;
            int width = -1;
            ASSERT_TRUE(runs->Set(text, run, width));
            EXPECT_EQ(width, metrics.horizontalAdvance(text));
            QImage shaped = Canvas(metrics.horizontalAdvance(text) + 40), set = shaped;
            {
                QPainter p(&shaped);
                p.setFont(c.font);
                p.drawText(QPoint(7, 30), text);
            }
            {
                QPainter p(&set);
                p.drawGlyphRun(QPointF(7, 30), run);
            }
            EXPECT_TRUE(shaped == set);
        }
    }
}

// Where a text's ink is drawn, on a clear surface and on opaque ones of any colours, against
// where the table says it may be: a cell with room for that much needs no clip.
TEST(QtPlainRunsTest, ATextsInkLiesWhereTheTableSaysOnAnySurface) {
    struct Surface {
        const char* what;
        QImage::Format format;
        QColor ground, pen;
    };
    const std::vector<Surface> surfaces = {
        {"clear", QImage::Format_ARGB32_Premultiplied, Qt::transparent, Qt::black},
        {"black on white", QImage::Format_RGB32, Qt::white, Qt::black},
        {"white on black", QImage::Format_RGB32, Qt::black, Qt::white},
        {"navy on cream", QImage::Format_RGB32, QColor(255, 250, 220), QColor(0, 0, 128)},
    };
    // Every letter, each way round, and a few a cell shows.
    QString letters, backwards;
    for (char16_t c = 0x21; c < 0x7F; ++c) {
        letters += QChar(c);
        backwards.prepend(QChar(c));
    }
    std::vector<QString> texts = {letters, backwards};
    for (const char* t : {"Customer 1234", "Vehicle 976", "jam", "(j)", "f", "W", "_x", "1/2\" {_}~"})
        texts.push_back(QString::fromLatin1(t));
    for (const QFont& font : {Font("Liberation Sans", 8.25), Font("Liberation Sans", 8.25, false, true),
                              Font("Liberation Sans", 14, true, true), Font("Liberation Mono", 8.25)}) {
        SCOPED_TRACE(font.toString().toStdString());
        QImage probe = Canvas(8);
        const auto runs = qt::PlainRuns::For(font, probe);
        ASSERT_NE(runs, nullptr);
        EXPECT_EQ(runs->Ink(QStringLiteral("   ")), QRect());
        for (const QString& text : texts) {
            SCOPED_TRACE(text.left(40).toStdString());
            const std::optional<QRect> ink = runs->Ink(text);
            ASSERT_TRUE(ink.has_value());
            ASSERT_FALSE(ink->isEmpty());
            QGlyphRun run;
            int width = 0;
            ASSERT_TRUE(runs->Set(text, run, width));
            const QPoint origin(40, 40);
            for (const Surface& s : surfaces) {
                SCOPED_TRACE(s.what);
                QImage image(width + 80, 80, s.format);
                image.fill(s.ground);
                const QRgb ground = image.pixel(0, 0);
                {
                    QPainter p(&image);
                    p.setPen(s.pen);
                    p.drawGlyphRun(origin, run);
                }
                QRect drawn;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (image.pixel(x, y) != ground) drawn |= QRect(x - origin.x(), y - origin.y(), 1, 1);
                EXPECT_FALSE(drawn.isEmpty());
                EXPECT_TRUE(ink->contains(drawn)) << "drawn " << drawn.x() << "," << drawn.y() << " " << drawn.width() << "x"
                                                  << drawn.height() << ", said " << ink->x() << "," << ink->y() << " "
                                                  << ink->width() << "x" << ink->height();
            }
        }
    }
    QImage probe = Canvas(8);
    EXPECT_EQ(qt::PlainRuns::For(Font("Liberation Sans", 8.25), probe)->Ink(QStringLiteral("caf\u00E9")), std::nullopt);
}

// What the shaper does more than kern pairs with: a font that joins letters (DejaVu Sans sets
// "fi" as one glyph), decorations and spacing drawn with the text, letters outside the table.
TEST(QtPlainRunsTest, WhatTheTableCannotStandForIsLeftToTheShaper) {
    QImage probe = Canvas(8);
    QFont underlined = Font("Liberation Sans", 8.25), spaced = underlined, capitals = underlined;
    underlined.setUnderline(true);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    capitals.setCapitalization(QFont::SmallCaps);
    struct Case {
        const char* what;
        QFont font;
    };
    for (const Case& c : std::vector<Case>{{"joined letters", Font("DejaVu Sans", 8.25)},
                                           {"underlined", underlined},
                                           {"spaced", spaced},
                                           {"small capitals", capitals}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qt::PlainRuns::For(c.font, probe), nullptr);
    }
    const auto runs = qt::PlainRuns::For(Font("Liberation Sans", 8.25), probe);
    ASSERT_NE(runs, nullptr);
    for (const QString& text : {QString(), QStringLiteral("caf\u00E9"), QStringLiteral("a\tb"), QStringLiteral("1\u00A0000"),
                                QStringLiteral("line\n"), QStringLiteral("\u20AC5")}) {
        SCOPED_TRACE(text.toStdString());
        QGlyphRun run;
        int width = -1;
        EXPECT_FALSE(runs->Set(text, run, width));
    }
}

} // namespace

namespace layout {

QByteArray U16(quint32 v) {
    const char bytes[2] = {char(v >> 8 & 0xFF), char(v & 0xFF)};
    return QByteArray(bytes, 2);
}

// A coverage table (format 1) of the glyphs.
QByteArray Coverage(std::initializer_list<quint32> glyphs) {
    QByteArray b = U16(1) + U16(quint32(glyphs.size()));
    for (quint32 g : glyphs) b += U16(g);
    return b;
}

// A layout table as a font file holds it: no scripts, one feature of one lookup of one subtable.
QByteArray Table(const char* feature, quint32 type, quint32 flags, const QByteArray& subtable) {
    QByteArray b = U16(1) + U16(0) + U16(10) + U16(12) + U16(26);           // header: scripts, features, lookups
    b += U16(0);                                                             // no scripts
    b += U16(1) + QByteArray(feature, 4) + U16(8) + U16(0) + U16(1) + U16(0); // the feature, its lookup 0
    b += U16(1) + U16(4) + U16(type) + U16(flags) + U16(1) + U16(8);         // the lookup, its subtable
    return b + subtable;
}

// Pair positioning (format 1) of the first glyphs listed, with its two value formats.
QByteArray Pairs(std::initializer_list<quint32> first, quint32 format1 = 0x0004, quint32 format2 = 0) {
    return U16(1) + U16(10) + U16(format1) + U16(format2) + U16(0) + Coverage(first);
}
// A ligature substitution from the first glyphs listed (its ligatures are not read).
QByteArray Ligatures(std::initializer_list<quint32> first) { return U16(1) + U16(6) + U16(0) + Coverage(first); }
// A single substitution (format 1) of the glyphs listed.
QByteArray Single(std::initializer_list<quint32> of) { return U16(1) + U16(6) + U16(0) + Coverage(of); }
// A chained context given by coverages (format 3): two input glyphs, one after them.
QByteArray Chain(const QByteArray& in1, const QByteArray& in2, const QByteArray& after) {
    const quint32 at = 16;   // the coverages after the fixed fields
    QByteArray b = U16(3) + U16(0) + U16(2) + U16(at) + U16(at + quint32(in1.size())) + U16(1) +
                   U16(at + quint32(in1.size() + in2.size())) + U16(0);
    return b + in1 + in2 + after;
}
// A mark-to-base attachment of the marks listed to the bases listed.
QByteArray MarkToBase(std::initializer_list<quint32> marks, std::initializer_list<quint32> bases) {
    const QByteArray m = Coverage(marks);
    return U16(1) + U16(12) + U16(12 + quint32(m.size())) + U16(0) + U16(0) + U16(0) + m + Coverage(bases);
}
// GDEF whose glyph classes make `glyph` a mark.
QByteArray MarkClass(quint32 glyph) {
    return U16(1) + U16(0) + U16(12) + U16(0) + U16(0) + U16(0) + U16(2) + U16(1) + U16(glyph) + U16(glyph) + U16(3);
}

} // namespace layout

// The rules of a font's tables against what the table stands for: kerning of pairs, and
// whatever else acts only on letters or marks that printable ASCII lacks (Liberation Sans 2's
// marks, its composition of letters with marks, its discretionary ligatures).
TEST(QtPlainRunsTest, OnlyRulesThatActOnPrintableAsciiAndDoMoreThanKernPairsLeaveAFontToTheShaper) {
    using namespace layout;
    // Ours are the glyphs 3 to 97, as printable ASCII in the font; 300 and up are a mark's and others'.
    std::vector<quint32> ours;
    for (quint32 g = 3; g < 98; ++g) ours.push_back(g);
    using Tables = qt::PlainRuns::LayoutTables;
    const QByteArray kern = Table("kern", 2, 0, Pairs({36, 57}));
    struct Case {
        const char* what;
        Tables tables;
        bool plain;
    };
    const std::vector<Case> cases = {
        {"no layout tables", {}, true},
        {"pairs kerned", {{}, kern, {}, {}}, true},
        {"pairs kerned past marks", {{}, Table("kern", 2, 0x0008, Pairs({36})), {}, {}}, true},
        {"... where one of ours is a mark", {{}, Table("kern", 2, 0x0008, Pairs({36})), MarkClass(40), {}}, false},
        {"pairs kerned past base glyphs", {{}, Table("kern", 2, 0x0002, Pairs({36})), {}, {}}, false},
        {"the second glyph of a pair moved", {{}, Table("kern", 2, 0, Pairs({36}, 0x0004, 0x0004)), {}, {}}, false},
        {"a pair's first glyph moved up", {{}, Table("kern", 2, 0, Pairs({36}, 0x0002)), {}, {}}, false},
        {"a glyph moved alone", {{}, Table("kern", 1, 0, Single({36})), {}, {}}, false},
        {"marks attached to ours", {{}, Table("mark", 4, 0, MarkToBase({300, 301}, {36, 37})), {}, {}}, true},
        {"one of ours attached as a mark", {{}, Table("mark", 4, 0, MarkToBase({36}, {37})), {}, {}}, false},
        {"letters composed with marks", {Table("ccmp", 4, 0, Ligatures({300, 301})), kern, {}, {}}, true},
        {"ligatures of ours", {Table("liga", 4, 0, Ligatures({41})), kern, {}, {}}, false},
        {"ligatures of ours only when asked", {Table("dlig", 4, 0, Ligatures({41})), kern, {}, {}}, true},
        {"figures as superiors only when asked", {Table("sups", 1, 0, Single({19, 20})), kern, {}, {}}, true},
        {"figures of a language's own", {Table("locl", 1, 0, Single({19, 20})), kern, {}, {}}, false},
        {"a stylistic set", {Table("ss01", 1, 0, Single({19})), kern, {}, {}}, true},
        {"a context that needs a mark", {Table("ccmp", 6, 0, Chain(Coverage({76}), Coverage({77}), Coverage({300}))), kern, {}, {}},
         true},
        {"a context of ours", {Table("calt", 6, 0, Chain(Coverage({76}), Coverage({77}), Coverage({78}))), kern, {}, {}}, false},
        {"the old kerning table beside kerning pairs", {{}, kern, {}, "old"}, true},
        {"the old kerning table alone", {{}, {}, {}, "old"}, false},
        {"the old kerning table beside marks only", {{}, Table("mark", 4, 0, MarkToBase({300}, {36})), {}, "old"}, false},
        {"Apple's tables", {{}, kern, {}, {}, true}, false},
        {"a table cut short", {{}, kern.left(kern.size() - 4), {}, {}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(qt::PlainRuns::PairsOnly(c.tables, ours), c.plain) << c.what;
}

// The faces the programs draw in take the table, whichever version of them Qt found (both
// 1.07 and 2.x of Liberation are set pair by pair).
TEST(QtPlainRunsTest, TheProgramsFacesTakeTheTableInEveryStyle) {
    QImage probe = Canvas(8);
    for (const char* family : {"Liberation Sans", "Liberation Mono"})
        for (bool bold : {false, true})
            for (bool italic : {false, true}) {
                const QFont font = Font(family, 8.25, bold, italic);
                const QRawFont raw = QRawFont::fromFont(QFont(font, &probe));
                const QByteArray head = raw.fontTable("head");
                // The font's revision (16.16) from its header, to tell the versions apart.
                const double revision =
                    head.size() >= 8 ? double(quint32(quint8(head[4])) << 24 | quint32(quint8(head[5])) << 16 |
                                              quint32(quint8(head[6])) << 8 | quint8(head[7])) / 65536
                                     : 0;
                SCOPED_TRACE(raw.familyName().toStdString() + " " + raw.styleName().toStdString() + " " +
                             std::to_string(revision));
                EXPECT_EQ(raw.familyName(), QString::fromLatin1(family));
                EXPECT_NE(qt::PlainRuns::For(font, probe), nullptr);
            }
}
