// common/MainWindowLink.h -- how a window reaches the menus of its program's main window,
// which lies above every window folder. Each program sets the link once when its main window
// loads and clears it when that window goes; unset, the calls do nothing.
//
//     common::SetMainWindowLink({.PopupMenu = [this](ui::Form& f, float x, float y) { ... },
//                                .FontMenu = ..., .EditMenu = ...});
//     ...
//     common::PopupMainMenu(*this);        // a right click in a window
#pragma once

#include <functional>

namespace ui {
class Form;
}

namespace common {

struct MainWindowLink {
    // The main window's pop-up menu (printer setup, refresh customers) over `form`, at x, y
    // twips of its client area, or at the mouse when they are negative.
    std::function<void(ui::Form& form, float x, float y)> PopupMenu{};
    // The font-size menu over `form` at the mouse; the chosen entry sets the font size.
    std::function<void(ui::Form& form)> FontMenu{};
    // The edit menu (Copy) over `form` at the mouse.
    std::function<void(ui::Form& form)> EditMenu{};
};

void SetMainWindowLink(MainWindowLink link);
void PopupMainMenu(ui::Form& form, float x = -1, float y = -1);
void PopupFontMenu(ui::Form& form);
void PopupEditMenu(ui::Form& form);

// "This function is not available yet.": the one answer of a command whose window is not
// part of the program.
inline constexpr const char* NotAvailableText = "This function is not available yet.";
void ShowNotAvailable();

} // namespace common
