// platform/qt/Text.cpp -- the code page, fonts, colours and units at the Qt boundary.
#include "platform/qt/Text.h"

#include "platform/qt/Internal.h"
#include "platform/ui/Control.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <cmath>

namespace qt {

namespace {

// 0x80..0x9F of Windows-1252. The five unassigned bytes keep their C1 code points, so that
// every byte survives the round trip.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Lowers ASCII letters only, whatever the locale; bytes from 0x80 up pass unchanged.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

} // namespace

QString FromCp1252(std::string_view bytes) {
    QString out;
    out.resize(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; without the cast, high bytes would be negative and miss the
        // table.
        auto b = static_cast<unsigned char>(bytes[i]);
        out[static_cast<qsizetype>(i)] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

// The range 0x80..0x9F must go through the table: U+0081 is found there and gives 0x81, but U+0080
// is absent and gives -1, since byte 0x80 stands for U+20AC.
int Cp1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

std::string ToCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        // A surrogate pair is one character, so its second half is skipped and the pair yields a
        // single '?'. Text with such pairs therefore becomes shorter than its count of UTF-16
        // units.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        int b = Cp1252Byte(c);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

QString WindowFontFamily(std::string_view name) {
    // Matching ignores case but needs the whole name, unlike PrintFontFamily: "Courier 10 Pitch"
    // prints as Liberation Mono, yet is requested under its own name in a window.
    std::string n = Lower(name);
    if (n == "courier new" || n == "courier") return QStringLiteral("Liberation Mono");
    // "MS Sans Serif" gets the face whose widths the caption check measures, so that what
    // fits there fits on screen.
    if (n == "arial" || n == "ms sans serif" || n.empty()) return QStringLiteral("Liberation Sans");
    return FromCp1252(name);
}

QFont WindowFont(const ui::Font& f) {
    QFont font(WindowFontFamily(f.Name));
    // Qt accepts only point sizes above zero, so a missing or negative size falls back to 8.25.
    font.setPointSizeF(f.Size > 0 ? f.Size : 8.25);
    font.setBold(f.Bold);
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.Strikethrough);
    return font;
}

QString PrintFontFamily(std::string_view name) {
    return Lower(name).find("courier") != std::string::npos ? QStringLiteral("Liberation Mono")
                                                            : QStringLiteral("Liberation Sans");
}

QColor ToQColor(ui::Color color, const QPalette& p) {
    if (color & 0x80000000u) {
        // Only the low byte selects the system colour: 0x8000000F gives the palette's Button
        // colour. Indexes not listed take the Window colour.
        switch (color & 0xFF) {
        case 0x05: return p.color(QPalette::Base);            // window background
        case 0x08: return p.color(QPalette::Text);            // window text
        case 0x0D: return p.color(QPalette::Highlight);
        case 0x0E: return p.color(QPalette::HighlightedText);
        case 0x0F: return p.color(QPalette::Button);          // button face
        case 0x12: return p.color(QPalette::ButtonText);
        case 0x11: return p.color(QPalette::Disabled, QPalette::Text); // grey text
        case 0x18: return p.color(QPalette::ToolTipBase);
        case 0x17: return p.color(QPalette::ToolTipText);
        case 0x07: case 0x09: case 0x13: return p.color(QPalette::WindowText);
        default: return p.color(QPalette::Window);
        }
    }
    // Red is in the lowest byte, so 0x000000FF is pure red and 0x00FF0000 pure blue.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

double TwipsPerPixel() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // The horizontal density serves both axes. Without a screen, 96 is assumed.
    double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// Rounds to the nearest pixel, so twips may not survive a round trip: at 15 per pixel, 100 twips
// give 7 pixels, which convert back to 105.
int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel())); }
int PixelsToTwips(int pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixel())); }

QDateTime SerialToDateTime(double serial) {
    double day = std::trunc(serial);
    double frac = std::fabs(serial - day);
    QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(day));
    int ms = static_cast<int>(std::lround(frac * 86400000.0));
    // A fraction just below 1 can round up to a full day, which QTime would wrap to midnight at
    // the start of the same date; the last millisecond is used instead.
    if (ms >= 86400000) ms = 86400000 - 1;
    return QDateTime(date, QTime(0, 0).addMSecs(ms));
}

double DateTimeToSerial(const QDateTime& dt) {
    double day = static_cast<double>(QDate(1899, 12, 30).daysTo(dt.date()));
    double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before day 0 the time is subtracted, mirroring SerialToDateTime: day -1 at 06:00 gives
    // -1.25.
    return day >= 0 ? day + frac : day - frac;
}

// ---- Helpers shared with the Sync files ---------------------------------------------------

Qt::Alignment AlignOf(int vb) {
    switch (vb) {
    case ui::vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Only a carriage return directly before a line feed is dropped; a lone one stays. ToWidgetPos and
// ToModelPos repeat this test and must change with it, or selections drift from the text.
QString ToWidgetLines(const std::string& text) {
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
    return FromCp1252(lf);
}
// In "ab\r\ncd", position 4 becomes 3, and positions 2 and 3, on either side of the carriage
// return, both become 2. A position past the end counts as the end.
int ToWidgetPos(const std::string& text, int pos) {
    int out = 0;
    for (int i = 0; i < pos && i < static_cast<int>(text.size()); ++i)
        if (!(text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n')) ++out;
    return out;
}
// The reverse of ToWidgetPos: in "ab\r\ncd", widget position 3 gives 4. Position 2 gives 2, before
// the pair, so the result does not fall between the two line-end characters.
int ToModelPos(const std::string& text, int widgetPos) {
    int seen = 0, i = 0;
    for (; i < static_cast<int>(text.size()) && seen < widgetPos; ++i)
        if (!(text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n')) ++seen;
    return i;
}

} // namespace qt
