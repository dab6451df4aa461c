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

} // namespace

double TextWidthTwips(std::string_view text, std::string_view face, double points, bool bold) {
    double em = points * TwipsPerPoint;
    // The same few faces are asked of over and over: the last answer is kept.
    thread_local std::string lastFace;
    thread_local bool lastFixed = false;
    if (face != lastFace) {
        lastFace.assign(face);
        lastFixed = IsFixedPitch(face);
    }
    if (lastFixed) {
        size_t printable = 0;
        for (unsigned char c : text)
            if (c >= 32) ++printable;
        return static_cast<double>(printable) * 0.6 * em;
    }
    // Every byte's width in one table, control characters 0: long lists are measured line
    // by line.
    struct ByteWidths {
        short regular[256], bold[256];
        ByteWidths() {
            for (int c = 0; c < 256; ++c) {
                regular[c] = c < 32 ? 0 : c <= 126 ? SansRegular[c - 32] : SansOther;
                bold[c] = c < 32 ? 0 : c <= 126 ? SansBold[c - 32] : SansOther;
            }
        }
    };
    static const ByteWidths widths;
    const short* table = bold ? widths.bold : widths.regular;
    long units = 0;
    for (unsigned char c : text) units += table[c];
    return static_cast<double>(units) * em / 1000.0;
}

double LineHeightTwips(double points) { return 1.2 * points * TwipsPerPoint; }

} // namespace fonts
