// platform/qt/QtPlainRuns_test.cpp -- texts set from a font's pair advances draw as the
// painter's own shaping draws them, and measure as QFontMetrics measures them.
#include "platform/qt/PlainRuns.h"

#include <QFontMetrics>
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
    for (const char* t : {"Customer 1234", "Vehicle 976", "AVATAR Ty To. Wa", "  two  spaces ", "x", " ", "1/2\" (j) {_}~"})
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
