#include "platform/fonts/FontMetrics.h"

#include <string>

namespace fonts {

namespace {

// Advance widths of Liberation Sans for the bytes 32..126, in 1/1000 em.
constexpr short SansRegular[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' '../
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0..?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778, // @..O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P.._
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `..o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,       // p..~
};
constexpr short SansBold[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
};
constexpr short SansOther = 556;   // bytes above 126: an average letter

// As tolower in the C locale, without a library call per letter: every text measured asks.
char AsciiLower(unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); }

bool IsFixedPitch(std::string_view face) {
    std::string_view key = "courier";
    if (face.size() < key.size()) return false;
    for (size_t i = 0; i + key.size() <= face.size(); ++i) {
        size_t k = 0;
        while (k < key.size() &&
               AsciiLower(static_cast<unsigned char>(face[i + k])) == key[k])
            ++k;
        if (k == key.size()) return true;
    }
    return false;
}

// Every byte's share of a width in one table: a character of a fixed-pitch face counts
// one (control characters none), the other faces' bytes their advance widths; CR and LF
// are counted as line breaks besides.
struct ByteUnits {
    uint64_t fixed[256], regular[256], bold[256];
    ByteUnits() {
        for (int c = 0; c < 256; ++c) {
            const uint64_t breaks = c == '\r' || c == '\n' ? uint64_t{1} << byteunits::BreakShift : 0;
            fixed[c] = breaks | (c < 32 ? 0 : 1);
            regular[c] = breaks | (c < 32 ? 0 : c <= 126 ? SansRegular[c - 32] : SansOther);
            bold[c] = breaks | (c < 32 ? 0 : c <= 126 ? SansBold[c - 32] : SansOther);
        }
    }
};
const ByteUnits& Tables() {
    static const ByteUnits units;
    return units;
}

const uint64_t* UnitsOf(bool fixed, bool bold) {
    return fixed ? Tables().fixed : bold ? Tables().bold : Tables().regular;
}


} // namespace

double TextWidthTwips(std::string_view text, std::string_view face, double points, bool bold) {
    // The same few faces are asked of over and over, often two in turn: the last two
    // answers are kept.
    thread_local std::string lastFace[2];
    thread_local bool lastFixed[2] = {false, false};
    thread_local int newest = 0;
    int k = face == lastFace[newest] ? newest : face == lastFace[1 - newest] ? 1 - newest : -1;
    if (k < 0) {
        k = 1 - newest;
        lastFace[k].assign(face);
        lastFixed[k] = IsFixedPitch(face);
    }
    newest = k;
    bool breaks;
    return TwipsOf(byteunits::Sum(UnitsOf(lastFixed[k], bold), text, breaks), lastFixed[k], points * TwipsPerPoint);
}

TextMeter::TextMeter(std::string_view face, double points, bool bold)
    : units_(UnitsOf(IsFixedPitch(face), bold)), fixed_(IsFixedPitch(face)), em_(points * TwipsPerPoint) {}


double LineHeightTwips(double points) { return 1.2 * points * TwipsPerPoint; }

} // namespace fonts
