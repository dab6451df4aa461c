// platform/qt/Impl.h -- the backend's own state, shared by its files in this folder only:
// the window of a form, the widgets of a loaded form, and the backend's running state.
//
//     QtBackend.cpp  the model's calls into the backend: forms shown and gone, timers, modal runs
//     Windows.cpp    a form's window: built, brought up to date, kept on the screen, focused
//     Controls.cpp   the table of control kinds: how each is made, connected and brought up to date
//     Properties.cpp what every control shares: place, visibility, font, colours, pointer
//     Menus.cpp      the menu bar and pop-up menus
//     Input.cpp      keys, clicks and focus into the model; where a widget moved, read back
//     Dialogs.cpp    message boxes, the input box, the file and printer dialogs
//     Style.cpp      the desktop's style with Windows' marks on it
#pragma once

#include "platform/qt/Internal.h"
#include "platform/qt/QtBackend.h"
#include "platform/ui/Form.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMargins>
#include <QMenuBar>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QKeyEvent;
class QMenu;

namespace ui {
class Menu;
class Timer;
} // namespace ui

namespace qt {

// The top-level window of a form.
class FormWindow : public QWidget {
public:
    std::function<void()> onClose, onResize, onStateChange, onActivate;
    QMenuBar* menuBar = nullptr;
    QWidget* client = nullptr;

    FormWindow();
    int MenuHeight() const { return menuBar && menuBar->isVisibleTo(this) ? menuBar->sizeHint().height() : 0; }
    void PlaceChildren();
    // Keeps the whole frame, title bar first, inside the available area of a screen that
    // exists (the primary one when the window stands on none).
    void KeepOnScreen();
    // Where a frame's top left goes so that it lies inside `area`; one too large for it keeps
    // its title bar and left edge inside.
    static QPoint InsideArea(const QRect& frame, const QRect& area);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool keepPosted_ = false;
    static QMargins& LastFrame();
    void PostKeepOnScreen();
};

struct FormView {
    ui::Form* form = nullptr;
    FormWindow* window = nullptr;
    std::vector<std::unique_ptr<ControlView>> controls;
    std::unordered_map<const ui::Control*, ControlView*> byControl;
    std::vector<const ui::Control*> known;
    std::vector<std::pair<const ui::Control*, const ui::Control*>> menuShape;
    QEventLoop* loop = nullptr;
    bool dead = false;
    // Shown by the model but not mapped yet: Show maps it once it knows whether it is modal,
    // since a window mapped, unmapped and mapped again at once may stay unmapped under a
    // window manager.
    bool holdMap = false;
    QSize appliedSize;
    QPoint appliedPos{-1, -1};
    int appliedState = -1;
    std::string appliedCaption;
    bool captionSet = false;
    std::vector<int64_t> appliedStack; // the controls' StackOrder last applied
    bool stacked = false;              // some control was brought forward or sent back
    std::vector<QMetaObject::Connection> conns;
};

struct QtBackend::Impl : public QObject {
    QtBackend& self;
    std::unordered_map<const ui::Form*, std::unique_ptr<FormView>> forms;
    std::unordered_map<const QWidget*, ControlView*> byWidget;
    std::unordered_map<const QWidget*, FormView*> byWindow;
    std::vector<std::unique_ptr<FormView>> graveyard;
    std::vector<std::unique_ptr<ControlView>> removed;
    struct TimerEntry {
        QTimer* q = nullptr;
        const ui::Form* form = nullptr;
    };
    std::unordered_map<ui::Timer*, TimerEntry> timers;
    int depth = 0;
    bool syncing = false;
    bool syncPosted = false;
    bool cleanupPending = false;
    bool overrideCursor = false;
    QWidget* expectActivation = nullptr;
    const ui::Form* lastActive = nullptr; // the form whose window we last activated
    QElapsedTimer sinceActivation;
    const QEvent* lastKey = nullptr;
    QPointer<QWidget> lastKeyWidget;

    explicit Impl(QtBackend& s);
    ~Impl() override;

    // -- running model code --
    // With `only`, just that form is synced at once and the others within a frame.
    template <class F>
    void Run(F&& fn, const ui::Form* only = nullptr) {
        ++depth;
        try {
            fn();
        } catch (const std::exception& e) {
            Report(e.what());
        } catch (...) {
            Report("Unknown error");
        }
        --depth;
        if (only) {
            if (FormView* fv = ViewOf(*only)) SyncForm(*fv);
            PostFrameSync();
        } else {
            SyncAll();
        }
        if (depth == 0 && (cleanupPending || !graveyard.empty() || !removed.empty())) PostCleanup();
    }
    // A later sync of every form, at most one a frame however often it is asked for.
    QTimer frameSync;
    void PostFrameSync();
    static constexpr int FrameMs = 16;
    void Report(const std::string& text);
    void PostCleanup();
    void PostSync();

    FormView* ViewOf(const ui::Form& f) {
        auto it = forms.find(&f);
        return it == forms.end() || it->second->dead ? nullptr : it->second.get();
    }
    // The control (or form) a widget belongs to, walking up from inner parts of widgets.
    ControlView* ControlOf(const QWidget* w);
    FormView* FormOf(const QWidget* w);
    QWidget* ActiveWindow();

    // -- building --
    FormView& Build(ui::Form& form);
    void Reconcile(FormView& fv);
    void CreateControl(FormView& fv, ui::Control* c);
    void RemoveControl(FormView& fv, const ui::Control* c);
    void Kill(ControlView& cv);
    void RebuildMenus(FormView& fv);
    void PopulateMenu(FormView& fv, QMenu* qm, ui::Menu& menu);
    void UpdateMenu(FormView& fv, ui::Menu& m);
    void Connect(ControlView& cv);

    // -- model to widgets --
    void SyncAll();
    void SyncForm(FormView& fv);
    void SyncControl(FormView& fv, ControlView& cv);
    void SyncKind(ControlView& cv);
    void SyncStacking(FormView& fv);
    void SyncFocus(FormView& fv);
    QWidget* ParentFor(FormView& fv, const ui::Control& c);
    void PullSelection(ControlView& cv);
    void KeepSelectionThroughClick(ControlView& cv);
    void RestoreSelectionAfterClick(ControlView& cv);
    void ReadBack(ControlView& cv);

    // -- input --
    bool eventFilter(QObject* obj, QEvent* e) override;
    bool KeyEvent(QWidget* w, QKeyEvent* e, bool press);
    bool NativeKey(const ControlView* cv, const QKeyEvent* e) const;
    bool MenuAccessKey(FormView& fv, int keyCode);
    void Clipboard(ControlView& cv, const QKeyEvent* e);
    void TimerTick(ui::Timer* t);
};

// Visual Basic's MousePointer as Qt's cursor.
Qt::CursorShape CursorOf(int pointer);

// A menu item's shortcut as the menu shows it ("Ctrl+P"), empty without one.
QString ShortcutText(const ui::Menu& m);

// The desktop's style with a focus mark on the control that has the keyboard (Style.cpp),
// installed once for the application.
void UseFocusMarkStyle();

} // namespace qt
