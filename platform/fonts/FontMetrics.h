// platform/fonts/FontMetrics.h -- text widths from fixed metric tables, never from a font
// system, so that printed layout and the fit of window captions come out the same on every
// machine. "Courier New" (any face whose name holds "Courier") is drawn in Liberation Mono,
// every other face ("Arial", "MS Sans Serif") in Liberation Sans, whose advance widths these
// are.
#pragma once

#include <string_view>

namespace fonts {

constexpr double TwipsPerPoint = 20.0;

// Width of `text` in twips at `points`: 0.6 em a character for a Courier face, else the
// Liberation Sans advance widths (regular or bold) for ASCII and 0.556 em for other bytes.
// Control characters have no width.
double TextWidthTwips(std::string_view text, std::string_view face, double points, bool bold);

// TextWidthTwips of one face, size and weight, for measuring many texts: a text's width is
// the sum of its bytes' whole units, so texts can be measured in parts and the parts added.
// Twips(Units(text)) is exactly TextWidthTwips(text, face, points, bold).
// Whole units (1000 an em, or characters of a fixed face) in twips at an em of `em` twips.
inline double TwipsOf(long units, bool fixed, double em) {
    return fixed ? static_cast<double>(units) * 0.6 * em : static_cast<double>(units) * em / 1000.0;
}

class TextMeter {
public:
    TextMeter(std::string_view face, double points, bool bold);
    long Units(unsigned char c) const { return units_[c]; }
    long Units(std::string_view text) const {
        long units = 0;
        for (unsigned char c : text) units += units_[c];
        return units;
    }
    double Twips(long units) const { return TwipsOf(units, fixed_, em_); }
    double Twips(std::string_view text) const { return Twips(Units(text)); }

private:
    const short* units_;
    bool fixed_;
    double em_;
};

// One line of text: 1.2 em, so that a 10-point line is the 1/6-inch cell of 240 twips.
double LineHeightTwips(double points);

} // namespace fonts
