// platform/fonts/FontMetrics.h -- text widths from fixed metric tables, never from a font
// system, so that printed layout and the fit of window captions come out the same on every
// machine. "Courier New" (any face whose name holds "Courier") is drawn in Liberation Mono,
// every other face ("Arial", "MS Sans Serif") in Liberation Sans, whose advance widths these
// are.
#pragma once

#include <cstddef>
#include <cstdint>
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

// A byte's entry in a meter's table: its units in the low bits, and one more line break (CR
// or LF) above them, so that a single sum measures a line and finds whether it breaks.
namespace byteunits {
inline constexpr int BreakShift = 40;
inline constexpr uint64_t UnitsMask = (uint64_t{1} << BreakShift) - 1;
// A part this long can neither carry its units into the breaks nor count past the top.
inline constexpr size_t PartBytes = size_t{1} << 23;

// The units of `text` by a table of entries, and whether it holds a line break: four bytes
// summed side by side, as a report measures every line it prints.
inline long Sum(const uint64_t* table, std::string_view text, bool& breaks) {
    long units = 0;
    breaks = false;
    do {
        const std::string_view part = text.substr(0, PartBytes);
        text.remove_prefix(part.size());
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(part.data());
        const size_t n = part.size();
        uint64_t sums[4] = {0, 0, 0, 0};
        size_t i = 0;
        for (; i + 4 <= n; i += 4)
            for (size_t k = 0; k < 4; ++k) sums[k] += table[bytes[i + k]];
        for (; i < n; ++i) sums[0] += table[bytes[i]];
        const uint64_t sum = sums[0] + sums[1] + sums[2] + sums[3];
        units += static_cast<long>(sum & UnitsMask);
        breaks = breaks || (sum >> BreakShift) != 0;
    } while (!text.empty());
    return units;
}
} // namespace byteunits

class TextMeter {
public:
    TextMeter(std::string_view face, double points, bool bold);
    long Units(unsigned char c) const { return static_cast<long>(units_[c] & byteunits::UnitsMask); }
    long Units(std::string_view text) const {
        bool breaks;
        return byteunits::Sum(units_, text, breaks);
    }
    // Units(text), and whether the text holds a line break.
    long Units(std::string_view text, bool& breaks) const { return byteunits::Sum(units_, text, breaks); }
    double Twips(long units) const { return TwipsOf(units, fixed_, em_); }
    double Twips(std::string_view text) const { return Twips(Units(text)); }

private:
    const uint64_t* units_;
    bool fixed_;
    double em_;
};

// One line of text: 1.2 em, so that a 10-point line is the 1/6-inch cell of 240 twips.
double LineHeightTwips(double points);

} // namespace fonts
