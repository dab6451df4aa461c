// platform/qt/Properties.cpp -- what every control's widget takes from the model whatever
// its kind: its parent, place, visibility, enabled state, tip, font, colours and pointer.
#include "platform/qt/Impl.h"

#include "platform/qt/Text.h"
#include "platform/ui/Controls.h"

#include <QApplication>

#include <algorithm>

namespace qt {

namespace {

bool SameFont(const ui::Font& a, const ui::Font& b) {
    return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
           a.Underline == b.Underline && a.Strikethrough == b.Strikethrough;
}

} // namespace

// A control inside a menu, or one whose container has no view or no widget yet, falls back to the
// form's client area. The parent is looked up on every sync, so it moves into its container once
// that has a widget.
QWidget* QtBackend::Impl::ParentFor(FormView& fv, const ui::Control& c) {
    if (c.Container && c.kind() != ui::Kind::Menu) {
        auto it = fv.byControl.find(c.Container);
        if (it != fv.byControl.end() && it->second->w) return it->second->w;
    }
    return fv.window->client;
}

// Most setters are called only when the value differs, so repeating a sync of an unchanged control
// costs little.
void QtBackend::Impl::SyncControl(FormView& fv, ControlView& cv) {
    if (!cv.w || cv.dead) return;
    ui::Control& c = *cv.c;
    QWidget* w = cv.w;
    QWidget* parent = ParentFor(fv, c);
    // Qt hides a widget when its parent changes and places it relative to the new one, so this
    // must precede the geometry and visibility steps.
    if (w->parentWidget() != parent) w->setParent(parent);
    QRect r(TwipsToPixels(c.Left), TwipsToPixels(c.Top), TwipsToPixels(c.Width), TwipsToPixels(c.Height));
    if (cv.kind == ui::Kind::Line) {
        auto& l = static_cast<ui::Line&>(c);
        int pad = std::max(1, l.BorderWidth);
        // Both corners are inclusive: at 15 twips to the pixel, a level line at Y1 = Y2 = 300 with
        // a pad of 1 covers rows 19 to 21.
        r = QRect(QPoint(TwipsToPixels(std::min(l.X1, l.X2)) - pad, TwipsToPixels(std::min(l.Y1, l.Y2)) - pad),
                  QPoint(TwipsToPixels(std::max(l.X1, l.X2)) + pad, TwipsToPixels(std::max(l.Y1, l.Y2)) + pad));
    } else if (cv.kind == ui::Kind::StatusBar && parent == fv.window->client) {
        // A status bar keeps to the foot of its window across the whole width.
        int h = TwipsToPixels(c.Height);
        r = QRect(0, parent->height() - h, parent->width(), h);
    }
    if (w->geometry() != r) w->setGeometry(r);
    bool visible = c.Visible;
    if (c.Container && c.Container->kind() == ui::Kind::TabControl) {
        auto* tabs = static_cast<const ui::TabControl*>(c.Container);
        int tab = tabs->TabOf(c);
        // A negative index leaves the control's own Visible in force.
        if (tab >= 0 && tab != tabs->Tab()) visible = false;
    }
    // isVisible would be false for every control of a hidden window; isVisibleTo ignores whether
    // the parent itself is shown.
    if (w->isVisibleTo(parent) != visible) w->setVisible(visible);
    if (w->isEnabled() != c.Enabled) w->setEnabled(c.Enabled);
    QString tip = FromCp1252(c.ToolTipText);
    if (w->toolTip() != tip) w->setToolTip(tip);
    // The flag forces the first application, when cv.font does not yet describe the widget.
    if (!cv.fontSet || !SameFont(cv.font, c.Font)) {
        w->setFont(WindowFont(c.Font));
        cv.font = c.Font;
        cv.fontSet = true;
    }
    if (!cv.colorsSet || cv.back != c.BackColor || cv.fore != c.ForeColor) {
        const QPalette& app = QApplication::palette();
        QPalette p = w->palette();
        QColor bg = ToQColor(c.BackColor, app), fg = ToQColor(c.ForeColor, app);
        // Widgets differ in the role they paint from, so each colour goes to three; the other
        // roles keep their values.
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, bg);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, fg);
        w->setPalette(p);
        cv.back = c.BackColor;
        cv.fore = c.ForeColor;
        cv.colorsSet = true;
    }
    if (c.MousePointer != ui::vbDefault) w->setCursor(CursorOf(c.MousePointer));
    else if (w->testAttribute(Qt::WA_SetCursor)) w->unsetCursor();
    SyncKind(cv);
}

} // namespace qt
