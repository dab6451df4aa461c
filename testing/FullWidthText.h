// testing/FullWidthText.h -- a text that fills a fixed-length field to its last byte, for
// the tests of fields at their full width. Test code only.
#pragma once

#include <string>

namespace testsupport {

// `width` characters from `first` on, none blank, ending in '9': a field read one short or
// spilling into the next shows.
inline std::string FullWidthText(size_t width, char first) {
    std::string t(width, ' ');
    for (size_t k = 0; k < width; ++k) t[k] = static_cast<char>(first + k % 20);
    t[width - 1] = '9';
    return t;
}

} // namespace testsupport
