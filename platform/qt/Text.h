// platform/qt/Text.h -- where the model's values meet Qt's: text, fonts, colours, twips.
//
// The model holds text as Windows-1252 bytes; Qt holds UTF-16. Every conversion between
// them goes through FromCp1252 and ToCp1252, so there is one place that knows the code
// page. Each byte maps to exactly one UTF-16 unit, so character positions (SelStart) are
// the same on both sides.
#pragma once

#include "platform/ui/Constants.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

class QPalette;

namespace ui { struct Font; }
namespace print { struct Font; }

namespace qt {

QString FromCp1252(std::string_view bytes);
// Characters outside Windows-1252 become '?'.
std::string ToCp1252(const QString& text);
// One character of Qt's text as its Windows-1252 byte (0..255), or -1 outside the code page.
int Cp1252Byte(char16_t c);

// Window fonts: "Courier New" is Liberation Mono, "Arial" Liberation Sans, "MS Sans Serif"
// the desktop's sans-serif font; any other name is asked of the font system as it stands.
QString WindowFontFamily(std::string_view name);
QFont WindowFont(const ui::Font& font);
// Printed fonts: faces whose name holds "Courier" are Liberation Mono, all others
// Liberation Sans, because the document's fixed metrics are those two fonts'.
QString PrintFontFamily(std::string_view name);

// A model colour (0x00BBGGRR, or a system colour with the high bit set) in this palette.
QColor ToQColor(ui::Color color, const QPalette& palette);

// Twips per pixel of the primary screen: 15 at 96 dots per inch.
double TwipsPerPixel();
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

// Visual Basic date serials (days since 30 December 1899, time as the fraction).
QDateTime SerialToDateTime(double serial);
double DateTimeToSerial(const QDateTime& dt);

} // namespace qt
