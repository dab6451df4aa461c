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

// One line of text: 1.2 em, so that a 10-point line is the 1/6-inch cell of 240 twips.
double LineHeightTwips(double points);

} // namespace fonts
