// platform/qt/Windows.cpp -- a form's top-level window: built with its controls, brought up
// to date from the form (caption, border, size, state, menu bar, stacking, focus), kept on
// the screen.
#include "platform/qt/Impl.h"

#include "platform/qt/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/User.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace qt {

// Keeps a form's model and its top-level window in step, in both directions. Build creates the
// window and hooks its close, resize, state and activation events, which pass user actions to the
// model through Run. SyncForm goes the other way and brings window, menus, controls, stacking and
// focus up to date from the form. The syncing flag separates the two: while it is set, the resize,
// state and activation hooks ignore the events that the sync itself causes. The applied values in
// FormView record what both sides last agreed on. FormWindow lays out menu bar and client area and
// keeps its frame on the screen.
Qt::CursorShape CursorOf(int pointer) {
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case ui::vbHourglass: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case ui::vbArrowHourglass: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

// ---- The window ------------------------------------------------------------------------------

FormWindow::FormWindow() : QWidget(nullptr, Qt::Window) {
    client = new QWidget(this);
    client->setAutoFillBackground(true);
}

// The client area takes what the menu bar leaves: in a window 300 high with a bar of 22, it starts
// at 22 and is 278 high. It must run again whenever the bar's height changes, not only on a
// resize.
void FormWindow::PlaceChildren() {
    int mh = MenuHeight();
    if (menuBar) menuBar->setGeometry(0, 0, width(), mh);
    client->setGeometry(0, mh, width(), std::max(0, height() - mh));
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The model decides: Form_QueryUnload and Form_Unload may refuse.
    e->ignore();
    if (onClose) onClose();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    // The children are placed first because the onResize hook reads the client's size. Only
    // spontaneous events, those from the window system, are reported; resizes made by the program
    // are not.
    PlaceChildren();
    if (e->spontaneous() && onResize) onResize();
}

void FormWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && e->spontaneous() && onStateChange) onStateChange();
    QWidget::changeEvent(e);
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && onActivate) onActivate();
    // The window manager gives the frame its size only once the window is mapped: look
    // again then, and whenever it moves the window.
    if (e->type() == QEvent::Show || e->type() == QEvent::Move) PostKeepOnScreen();
    return QWidget::event(e);
}

void FormWindow::KeepOnScreen() {
    if (!isVisible() || isMaximized() || isMinimized() || isFullScreen()) return;
    QRect frame = frameGeometry();
    const QRect inner = geometry();
    if (frame == inner) {
        // Not framed yet: Qt holds the frame's place as the window's own, and the frame
        // the window manager gave the windows before makes it larger. Taking that place
        // for the client's would move the window by the frame's width, and a window
        // manager framing it after that move leaves its title bar above the screen.
        frame = QRect(inner.topLeft(), inner.size().grownBy(LastFrame()));
    } else {
        // With a real frame at hand, its margins are remembered for windows that are not framed
        // yet.
        LastFrame() = QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                               frame.right() - inner.right(), frame.bottom() - inner.bottom());
    }
    // The screen holding the frame's centre wins, then the one at its top left corner, then the
    // primary one.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QPoint to = InsideArea(frame, screen->availableGeometry());
    if (to != frame.topLeft()) move(to); // a top-level's move places its frame
}

// The top left corner is bounded last, so a frame larger than the area keeps its title bar in
// reach: 1200 wide at x 50 in an area from 0 to 1000, it is first pulled to -200 and then set to
// 0.
QPoint FormWindow::InsideArea(const QRect& frame, const QRect& area) {
    int x = frame.left(), y = frame.top();
    if (x + frame.width() > area.left() + area.width()) x = area.left() + area.width() - frame.width();
    if (y + frame.height() > area.top() + area.height()) y = area.top() + area.height() - frame.height();
    return {std::max(x, area.left()), std::max(y, area.top())};
}

// One set of margins shared by all form windows; the starting numbers serve until a framed window
// has been measured.
QMargins& FormWindow::LastFrame() {
    static QMargins frame(4, 24, 4, 4);
    return frame;
}

// A burst of move events leads to one check, run once control returns to the event loop. The timer
// is bound to this window, so it does not fire after the window is destroyed.
void FormWindow::PostKeepOnScreen() {
    if (keepPosted_) return;
    keepPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        keepPosted_ = false;
        KeepOnScreen();
    });
}

// ---- Building and bringing up to date -------------------------------------------------------

FormView& QtBackend::Impl::Build(ui::Form& form) {
    auto fv = std::make_unique<FormView>();
    fv->form = &form;
    fv->window = new FormWindow();
    fv->window->setObjectName(QString::fromStdString(form.Name));
    FormView* raw = fv.get();
    // Window and client area both lead to the same view.
    byWindow[fv->window] = raw;
    byWindow[fv->window->client] = raw;
    fv->window->onClose = [this, raw] {
        if (raw->dead) return;
        Run([raw] { ui::User::CloseBox(*raw->form); });
    };
    fv->window->onResize = [this, raw] {
        // In a maximized or minimized window the size is not the form's normal size and must not
        // replace it.
        if (raw->dead || syncing || raw->form->WindowState() != ui::vbNormal) return;
        QSize s = raw->window->client->size();
        if (s == raw->appliedSize) return;
        // Recorded before the model hears of it, so the next sync does not take the user's size
        // for a change to apply.
        raw->appliedSize = s;
        ui::Form& f = *raw->form;
        int w = PixelsToTwips(s.width()) + self.FrameWidth(f);
        int h = PixelsToTwips(s.height()) + self.FrameHeight(f);
        Run([&f, w, h] { ui::User::Resize(f, w, h); f.Refresh(); });
    };
    fv->window->onStateChange = [this, raw] {
        if (raw->dead || syncing) return;
        Qt::WindowStates s = raw->window->windowState();
        // A window minimized from the maximized state carries both flags, so minimized is tested
        // first.
        int state = (s & Qt::WindowMinimized) ? ui::vbMinimized : (s & Qt::WindowMaximized) ? ui::vbMaximized : ui::vbNormal;
        raw->appliedState = state;
        Run([raw, state] {
            // The old state must be read before SetWindowState replaces it.
            bool restored = raw->form->WindowState() == ui::vbMinimized && state != ui::vbMinimized;
            raw->form->SetWindowState(state);
            if (restored) raw->form->Refresh(); // Form_Paint after the window is back
        });
    };
    fv->window->onActivate = [this, raw] {
        if (raw->dead || syncing) return;
        // Activations we asked for (or stale ones arriving after) are the model's already.
        if (expectActivation && sinceActivation.elapsed() < 500) {
            if (expectActivation == raw->window) expectActivation = nullptr;
            return;
        }
        expectActivation = nullptr;
        if (!raw->form->Visible() || ui::Screen.ActiveForm() == raw->form) return;
        Run([raw] { raw->form->SetFocus(); });
    };
    // Taken before the move, which leaves fv empty.
    FormView& ref = *fv;
    forms[&form] = std::move(fv);
    Reconcile(ref);
    return ref;
}

void QtBackend::Impl::SyncAll() {
    if (syncing) return;
    frameSync.stop();
    // The views are gathered first, so the loop does not depend on the map staying unchanged while
    // forms are synced.
    std::vector<FormView*> all;
    for (auto& kv : forms)
        if (!kv.second->dead) all.push_back(kv.second.get());
    for (FormView* fv : all) SyncForm(*fv);
}

void QtBackend::Impl::SyncForm(FormView& fv) {
    if (fv.dead || syncing) return;
    // Must be cleared at the end: a return added in between would leave it set and block later
    // syncs.
    syncing = true;
    ui::Form& f = *fv.form;
    FormWindow* win = fv.window;
    Reconcile(fv);
    RebuildMenus(fv);
    if (!fv.captionSet || fv.appliedCaption != f.Caption) {
        win->setWindowTitle(FromCp1252(f.Caption));
        fv.appliedCaption = f.Caption;
        fv.captionSet = true;
    }
    Qt::WindowFlags flags = Qt::Window;
    if (f.BorderStyle == 3 || f.BorderStyle == 4 || f.BorderStyle == 5) flags = Qt::Dialog;
    if (f.BorderStyle == 0) flags |= Qt::FramelessWindowHint;
    flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (f.ControlBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (f.ControlBox && f.MinButton && f.BorderStyle != 3) flags |= Qt::WindowMinimizeButtonHint;
    if (f.ControlBox && f.MaxButton && f.BorderStyle != 3) flags |= Qt::WindowMaximizeButtonHint;
    // setWindowFlags hides the window, so it is called only on a change, and a window that was
    // visible is shown again.
    if (win->windowFlags() != flags) {
        bool shown = win->isVisible();
        win->setWindowFlags(flags);
        if (shown) win->show();
    }
    // Geometry of the normal state: the client area holds ScaleWidth by ScaleHeight.
    if (f.WindowState() == ui::vbNormal) {
        // At 15 twips per pixel, a scale of 4800 by 3600 gives a client of 320 by 240; a menu bar
        // of 22 makes the window 262 high.
        QSize client(TwipsToPixels(f.ScaleWidth()), TwipsToPixels(f.ScaleHeight()));
        if (client != fv.appliedSize || win->client->size() != client) {
            fv.appliedSize = client;
            win->resize(client.width(), client.height() + win->MenuHeight());
            win->PlaceChildren();
        }
        QPoint pos(TwipsToPixels(f.Left()), TwipsToPixels(f.Top()));
        // Compared with the last position taken from the model, not with where the window is, so a
        // window moved by the user or by KeepOnScreen is not pulled back on each sync.
        if (pos != fv.appliedPos) {
            fv.appliedPos = pos;
            win->move(pos);
            win->KeepOnScreen();
        }
    }
    // While the form is hidden or held, appliedState is left alone, so a state set meanwhile takes
    // effect once the window may be shown.
    if (f.Visible() && !fv.holdMap && fv.appliedState != f.WindowState()) {
        fv.appliedState = f.WindowState();
        if (f.WindowState() == ui::vbMinimized) win->showMinimized();
        else if (f.WindowState() == ui::vbMaximized) win->showMaximized();
        else win->showNormal();
    }
    QPalette pal = win->client->palette();
    pal.setColor(QPalette::Window, ToQColor(f.BackColor, QApplication::palette()));
    win->client->setPalette(pal);
    win->client->setFont(WindowFont(f.Font));
    if (f.MousePointer != ui::vbDefault) win->client->setCursor(CursorOf(f.MousePointer));
    else win->client->unsetCursor();
    for (auto& cv : fv.controls) SyncControl(fv, *cv);
    SyncStacking(fv);
    for (ui::Control* c : f.Controls())
        if (c->kind() == ui::Kind::Menu) UpdateMenu(fv, *static_cast<ui::Menu*>(c));
    if (win->menuBar) {
        bool any = false;
        for (ui::Menu* m : f.MenuBar()) any = any || m->Visible;
        // isVisibleTo ignores whether the window itself is shown; isVisible would be false for
        // every bar in a hidden window.
        if (win->menuBar->isVisibleTo(win) != any) win->menuBar->setVisible(any);
        // The bar's height follows its items, which may arrive after the first resize.
        const int height = win->MenuHeight();
        if (win->menuBar->geometry().height() != height || win->client->y() != height)
            win->PlaceChildren();
    }
    // Shown only after its contents are up to date, and before SyncFocus, which skips widgets that
    // are not visible.
    if (f.Visible() && !fv.holdMap && !win->isVisible()) win->show();
    SyncFocus(fv);
    if (ui::Screen.ActiveForm() != lastActive && ui::Screen.ActiveForm() == &f && f.Visible() && !fv.holdMap &&
        QApplication::activeWindow() != win) {
        lastActive = &f;
        // Set before the request, so that onActivate recognizes the resulting event as the model's
        // own.
        expectActivation = win;
        sinceActivation.start();
        win->raise();
        win->activateWindow();
    }
    syncing = false;
}

// Controls brought forward or sent back by ZOrder: each group of sibling widgets is raised
// in stacking order (until then Qt's order of creation is the model's own).
void QtBackend::Impl::SyncStacking(FormView& fv) {
    std::vector<int64_t> stack;
    std::vector<ControlView*> order;
    for (auto& cv : fv.controls) {
        if (!cv->w || cv->dead) continue;
        stack.push_back(cv->c->StackOrder());
        order.push_back(cv.get());
    }
    if (stack == fv.appliedStack) return;
    fv.appliedStack = stack;
    // Once a control has had a nonzero order, the flag stays set, so a later return to zeros is
    // still applied.
    fv.stacked = fv.stacked || std::any_of(stack.begin(), stack.end(), [](int64_t s) { return s != 0; });
    if (!fv.stacked) return;
    // The last widget raised ends on top. Orders 0, 5, 0, -1 are raised as -1, the two zeros in
    // their existing sequence, then 5; the stable sort keeps equal ones in place.
    std::stable_sort(order.begin(), order.end(),
                     [](const ControlView* a, const ControlView* b) { return a->c->StackOrder() < b->c->StackOrder(); });
    for (ControlView* cv : order) cv->w->raise();
}

void QtBackend::Impl::SyncFocus(FormView& fv) {
    ui::Control* active = fv.form->ActiveControl();
    if (!active) return;
    auto it = fv.byControl.find(active);
    if (it == fv.byControl.end() || !it->second->w) return;
    QWidget* target = it->second->w;
    QWidget* now = fv.window->focusWidget();
    // The focus may sit in a child of a composite control, such as a date picker's edit field;
    // moving it to the outer widget would take it from the part in use.
    if (now && (now == target || target->isAncestorOf(now))) return;
    if (target->isVisible()) target->setFocus(Qt::OtherFocusReason);
}

} // namespace qt
