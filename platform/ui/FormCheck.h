// platform/ui/FormCheck.h -- what a shown form must hold: every caption fits its control as
// the screen draws it, so does the value of a box the operator cannot type in, a combo box's
// choice, every line of a list, and every figure or one-word text (a code, a "LAST,FIRST"
// name) in a text box, a grid's shown cells and a list's columns, every text of a column that
// shows a name or code whole (`GridColumn::Whole`, `ColumnHeader::Whole`); and every button or
// menu item the operator can reach does something. The headless backend runs it on each form a
// test shows; the gallery too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Form;
struct Font;

// One line per problem, naming the form, the control and what is wrong; empty when the
// form is sound.
std::vector<std::string> CheckForm(const Form& form);

// An amount, count, phone number, date or time: digits with their signs and separators, what
// a clerk reads and must see whole.
bool IsFigure(std::string_view text);

// What a grid cell or list column takes beside its text, in twips.
inline constexpr int CellPadding = 90;

// The width in twips the screen takes for `text` in `font`, by the fixed metrics at the whole
// pixel size the screen draws the font at, with the pixels of rounding a caption needs beside
// it. Layouts that size a control to its text measure with this, as the check does.
double ShownWidth(const std::string& text, const Font& font);
// Its parts, for measuring many texts: the point size the screen draws `font` at, and the
// twips of rounding beside the text.
double ShownPoints(const Font& font);
int ShownSlack();

// The caption as drawn: '&' marks the access key and "&&" stands for one '&'.
std::string DrawnCaption(const std::string& caption);

} // namespace ui
