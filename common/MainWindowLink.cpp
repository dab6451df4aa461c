// common/MainWindowLink.cpp -- the main window's menus for the windows below it.
#include "common/MainWindowLink.h"

#include "platform/ui/Application.h"

namespace common {

namespace {
MainWindowLink& Link() {
    static MainWindowLink link;
    return link;
}
} // namespace

void SetMainWindowLink(MainWindowLink link) { Link() = std::move(link); }

void PopupMainMenu(ui::Form& form, float x, float y) {
    if (Link().PopupMenu) Link().PopupMenu(form, x, y);
}

void PopupFontMenu(ui::Form& form) {
    if (Link().FontMenu) Link().FontMenu(form);
}

void PopupEditMenu(ui::Form& form) {
    if (Link().EditMenu) Link().EditMenu(form);
}

void ShowNotAvailable() { ui::MsgBox(NotAvailableText); }

} // namespace common
