#include "platform/ui/FormCheck.h"

#include "platform/fonts/FontMetrics.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace ui {

namespace {

// What a control's frame takes beside its text, in twips.
constexpr int ButtonPadding = 90;   // borders and the focus rectangle
constexpr int CheckBoxBox = 270;    // the box or circle and the gap after it
constexpr int TextBoxPadding = 120; // the frame and the text's margins
constexpr int ComboBoxButton = 450; // the frame, the margins and the drop-down button

// The width the screen draws: at a whole number of pixels to the em (a 14-point font is 19
// pixels at 96 dpi, not 18.7), and `slack` pixels of rounding beside the text (a caption's
// label takes two, a box's text drawn inside its margins one).
double Width(const std::string& text, const Font& font, int slack = 2) {
    return fonts::TextWidthTwips(text, font.Name, ShownPoints(font), font.Bold) +
           slack * std::max(1, Screen.TwipsPerPixelX());
}

// What a clerk must read whole wherever it stands: a figure, or one word (a code, a part
// number, a VIN, a "LAST,FIRST" name). Other texts of several words (a description, a note)
// may end under a column's edge, unless the column says it shows a name or code whole.
bool OneWordOrFigure(const std::string& shown) { return IsFigure(shown) || shown.find(' ') == std::string::npos; }

// The number of lines `text` takes when wrapped at word breaks to `width`; a word wider
// than the width gets a line of its own.
int WrappedLines(const std::string& text, const Font& font, double width) {
    int lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++lines;
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t sp = para.find(' ', i);
            std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i + 1);
            std::string trial = line + word;
            if (!line.empty() && Width(trial, font) > width + 1 && Width(line + word.substr(0, word.find_last_not_of(' ') + 1), font) > width + 1) {
                ++lines;
                line = word;
            } else {
                line = trial;
            }
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        if (end == std::string::npos) break;
        start = end + ((text.compare(end, 2, "\r\n") == 0) ? 2 : 1);
    }
    return lines;
}

std::string Where(const Form& form, const Control& c) {
    std::string name = form.Name + "." + c.Name;
    if (c.Index >= 0) name += "(" + std::to_string(c.Index) + ")";
    return name;
}

// Checks one caption against the room it has: one line at the control's width, or as many
// wrapped lines as its height holds when `wraps`.
void CheckCaption(const Form& form, const Control& c, const std::string& caption, int room, bool wraps,
                  std::vector<std::string>& problems) {
    std::string drawn = DrawnCaption(caption);
    if (drawn.empty() || room <= 0) {
        if (!drawn.empty())
            problems.push_back(Where(form, c) + ": caption \"" + drawn + "\" has no room");
        return;
    }
    double need = Width(drawn, c.Font);
    bool oneLine = drawn.find_first_of("\r\n") == std::string::npos;
    if (oneLine && need <= room + 1) return;
    // A word wider than the control cannot wrap: its end is cut.
    double widestWord = 0;
    std::string widest;
    for (size_t i = 0; i < drawn.size();) {
        const size_t end = std::min(drawn.find_first_of(" \r\n", i), drawn.size());
        if (end > i) {
            const std::string word = drawn.substr(i, end - i);
            if (const double w = Width(word, c.Font); w > widestWord) widestWord = w, widest = word;
        }
        i = end + 1;
    }
    if (wraps && widestWord > room + 1) {
        problems.push_back(Where(form, c) + ": caption \"" + drawn + "\" has the word \"" + widest + "\" of " +
                           std::to_string(std::lround(widestWord)) + " twips, has " + std::to_string(room) + " (" +
                           std::to_string(std::lround(widestWord - room)) + " missing)");
        return;
    }
    if (wraps) {
        double lineHeight = fonts::LineHeightTwips(c.Font.Size);
        int available = std::max(1, static_cast<int>(std::floor((c.Height + 1) / lineHeight)));
        int lines = WrappedLines(drawn, c.Font, room);
        if (lines <= available) return;
        if (available > 1) problems.push_back(Where(form, c) + ": caption \"" + drawn + "\" needs " + std::to_string(lines) +
                           " lines, has room for " + std::to_string(available));
        if (available > 1) return;
    }
    long missing = std::lround(need - room);
    problems.push_back(Where(form, c) + ": caption \"" + drawn + "\" needs " + std::to_string(std::lround(need)) +
                       " twips, has " + std::to_string(room) + " (" + std::to_string(missing) + " missing)");
}

// A shown text against the room it has; `where` names the control and the cell. Only a
// figure or one word when `wholeText` is false. False when it is cut.
bool CheckText(const std::string& where, const std::string& text, const Font& font, int room, bool wholeText,
               std::vector<std::string>& problems) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return true;
    const std::string shown = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (shown.find_first_of("\r\n") != std::string::npos) return true; // several lines scroll
    if (!wholeText && !OneWordOrFigure(shown)) return true;
    const double need = Width(shown, font, 1);
    if (need <= room + 1) return true;
    problems.push_back(where + (IsFigure(shown) ? ": figure \"" : ": text \"") + shown + "\" needs " +
                       std::to_string(std::lround(need)) + " twips, has " + std::to_string(std::max(0, room)) + " (" +
                       std::to_string(std::lround(need - room)) + " missing)");
    return false;
}

// A list box scrolls sideways as far as its HorizontalExtent: every line must fit in that or
// in the list itself.
void CheckListLines(const Form& form, const ListBox& l, std::vector<std::string>& problems) {
    constexpr int ScrollBarAndBorders = 300;
    const int extent = l.HorizontalExtent * std::max(1, Screen.TwipsPerPixelX());
    const int room = std::max(l.Width - ScrollBarAndBorders, extent) - CellPadding;
    for (int i = 0; i < std::min(l.ListCount(), 1000); ++i) {
        const std::string line = l.List(i);
        const size_t end = line.find_last_not_of(' ');
        if (end == std::string::npos) continue;
        const double need = Width(line.substr(0, end + 1), l.Font, 1);
        if (need <= room + 1) continue;
        const size_t word = line.find_last_of(' ', end);
        const std::string last = line.substr(word == std::string::npos ? 0 : word + 1, end + 1 - (word == std::string::npos ? 0 : word + 1));
        problems.push_back(Where(form, l) + " line " + std::to_string(i + 1) + (IsFigure(last) ? ": figure \"" : ": text \"") +
                           last + "\" ends at " + std::to_string(std::lround(need)) + " twips, the list shows " +
                           std::to_string(room) + " (" + std::to_string(std::lround(need - room)) + " missing)");
        return; // one cut line names the list
    }
}

// A window that stands as wide as the screen lets it: what it still lacks, its yielding
// columns give up.
bool AtScreenWidth(const Form& form) {
    return form.WindowState() == vbMaximized || form.Width() + 2 * Screen.TwipsPerPixelX() >= Screen.AvailableWidth();
}

void CheckGridCells(const Form& form, const DataGrid& g, std::vector<std::string>& problems) {
    const int end = g.FirstRow() + g.VisibleRows();
    for (int col = 0; col < g.ColumnCount(); ++col) {
        const GridColumn& column = const_cast<DataGrid&>(g).Columns(col);
        if (!column.Visible || column.Width <= 0) continue;
        // Cut with an ellipsis and shown whole in the cell's tip.
        if (column.Yields && column.Cut && AtScreenWidth(form)) continue;
        // The first cut figure of a column is enough to name it.
        for (int row = g.FirstRow(); row < end; ++row)
            if (!CheckText(Where(form, g) + " row " + std::to_string(row + 1) + " column \"" + column.Caption + "\"",
                             g.CellText(row, col), g.Font, column.Width - CellPadding, column.Whole, problems))
                break;
    }
}

void CheckListColumns(const Form& form, const ListView& v, std::vector<std::string>& problems) {
    if (v.View != 3) return; // only the report view has columns
    auto& list = const_cast<ListView&>(v);
    for (int col = 1; col <= v.ColumnCount(); ++col) {
        const ColumnHeader& column = list.Columns(col);
        if (column.Width <= 0) continue;
        for (int i = 1; i <= v.ItemCount(); ++i) {
            if (!CheckText(Where(form, v) + " item " + std::to_string(i) + " column \"" + column.Text + "\"",
                           std::string(v.Cell(i, col - 1)), v.Font, column.Width - CellPadding, column.Whole, problems))
                break;
        }
    }
}

void CheckFlexCells(const Form& form, const FlexGrid& g, std::vector<std::string>& problems) {
    for (int col = 0; col < g.Cols(); ++col) {
        const int width = g.ColWidth(col);
        if (width <= 0) continue;
        for (int row = 0; row < g.Rows(); ++row)
            if (!CheckText(Where(form, g) + " cell " + std::to_string(row) + "," + std::to_string(col),
                             g.TextMatrix(row, col), g.Font, width - CellPadding, false, problems))
                break;
    }
}

// A control shows only while it and every frame it stands in are visible.
bool Shown(const Control& c) {
    for (const Control* p = &c; p; p = p->Container)
        if (!p->Visible) return false;
    return true;
}

bool LeafMenu(const Menu& m) { return m.Items().empty() && !m.IsSeparator(); }

} // namespace

bool IsFigure(std::string_view text) {
    bool digit = false;
    for (unsigned char ch : text) {
        if (std::isdigit(ch)) digit = true;
        else if (ch == 0 || !std::strchr(" .,-+$%()/:", ch)) return false;
    }
    return digit;
}

double ShownWidth(const std::string& text, const Font& font) { return Width(text, font); }

double ShownPoints(const Font& font) {
    const int twipsPerPixel = std::max(1, Screen.TwipsPerPixelX());
    const double pixels = std::max(1.0, std::round(font.Size * fonts::TwipsPerPoint / twipsPerPixel));
    return pixels * twipsPerPixel / fonts::TwipsPerPoint;
}

int ShownSlack() { return 2 * std::max(1, Screen.TwipsPerPixelX()); }

std::string DrawnCaption(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}

std::vector<std::string> CheckForm(const Form& form) {
    std::vector<std::string> problems;
    for (const Control* c : form.Controls()) {
        if (!c->Visible) continue;
        if (c->kind() != Kind::Menu && !Shown(*c)) continue;
        switch (c->kind()) {
        case Kind::Label: {
            auto& l = static_cast<const Label&>(*c);
            if (l.AutoSize) break;
            // Without mnemonics every '&' is drawn as itself.
            std::string caption = l.Caption;
            if (!l.UseMnemonic)
                for (size_t i = caption.find('&'); i != std::string::npos; i = caption.find('&', i + 2))
                    caption.insert(i, 1, '&');
            // Blanks after a left-aligned caption (a heading padded to its columns) show nothing.
            if (l.Alignment == vbLeftJustify) caption.erase(caption.find_last_not_of(' ') + 1);
            CheckCaption(form, l, caption, l.Width, true, problems);
            break;
        }
        case Kind::CommandButton: {
            auto& b = static_cast<const CommandButton&>(*c);
            if (b.Enabled && !b.Click) problems.push_back(Where(form, b) + ": button has no Click handler");
            CheckCaption(form, b, b.Caption, b.Width - ButtonPadding, true, problems);
            break;
        }
        case Kind::CheckBox: {
            auto& b = static_cast<const CheckBox&>(*c);
            CheckCaption(form, b, b.Caption, b.Width - CheckBoxBox, true, problems);
            break;
        }
        case Kind::OptionButton: {
            auto& b = static_cast<const OptionButton&>(*c);
            CheckCaption(form, b, b.Caption, b.Width - CheckBoxBox, true, problems);
            break;
        }
        case Kind::TextBox: {
            auto& b = static_cast<const TextBox&>(*c);
            if (!b.MultiLine && b.PasswordChar.empty())
                // A box the clerk cannot type in shows a value: all of it must show.
                CheckText(Where(form, b), b.Text(), b.Font, b.Width - TextBoxPadding, b.Locked || !b.Enabled, problems);
            break;
        }
        case Kind::ComboBox: {
            auto& b = static_cast<const ComboBox&>(*c);
            CheckText(Where(form, b), b.Text(), b.Font, b.Width - ComboBoxButton, true, problems);
            break;
        }
        case Kind::ListBox:
            CheckListLines(form, static_cast<const ListBox&>(*c), problems);
            break;
        case Kind::DataGrid:
            CheckGridCells(form, static_cast<const DataGrid&>(*c), problems);
            break;
        case Kind::ListView:
            CheckListColumns(form, static_cast<const ListView&>(*c), problems);
            break;
        case Kind::FlexGrid:
            CheckFlexCells(form, static_cast<const FlexGrid&>(*c), problems);
            break;
        case Kind::Menu: {
            auto& m = static_cast<const Menu&>(*c);
            if (m.Enabled && LeafMenu(m) && !m.Click)
                problems.push_back(Where(form, m) + ": menu item has no Click handler");
            break;
        }
        default:
            break;
        }
    }
    return problems;
}

} // namespace ui
