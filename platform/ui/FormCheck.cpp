#include "platform/ui/FormCheck.h"

#include "platform/fonts/FontMetrics.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

#include <cmath>

namespace ui {

namespace {

// What a control's frame takes beside its text, in twips.
constexpr int ButtonPadding = 90;   // borders and the focus rectangle
constexpr int CheckBoxBox = 270;    // the box or circle and the gap after it

double Width(const std::string& text, const Font& font) {
    return fonts::TextWidthTwips(text, font.Name, font.Size, font.Bold);
}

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

bool LeafMenu(const Menu& m) { return m.Items().empty() && !m.IsSeparator(); }

} // namespace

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
        switch (c->kind()) {
        case Kind::Label: {
            auto& l = static_cast<const Label&>(*c);
            if (l.AutoSize) break;
            // Without mnemonics every '&' is drawn as itself.
            std::string caption = l.Caption;
            if (!l.UseMnemonic)
                for (size_t i = caption.find('&'); i != std::string::npos; i = caption.find('&', i + 2))
                    caption.insert(i, 1, '&');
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
