// platform/qt/QtBackend.cpp -- forms as Qt windows, controls as widgets, input as ui::User.
//
// The model is the only holder of state. Widgets are brought up to date from it by
// SyncForm after every call into the model (an input event, a timer tick, a notification
// from the model), with `syncing` set so that the signals this raises are ignored. Input
// goes the other way: keys are taken in an application-wide event filter before Qt's
// shortcuts and sent to ui::User::Key; clicks, picks and selections arrive as the widgets'
// signals and are sent to the matching ui::User call.
#include "platform/qt/QtBackend.h"

#include "platform/basic/Errors.h"
#include "platform/data/Recordset.h"
#include "platform/print/Printer.h"
#include "platform/qt/DateEdit.h"
#include "platform/qt/GridView.h"
#include "platform/qt/Internal.h"
#include "platform/qt/Models.h"
#include "platform/qt/QtPrint.h"
#include "platform/qt/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/User.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace qt {

// ---- Message boxes and keys -------------------------------------------------------------

MsgBoxShape MsgBoxShapeOf(int buttons) {
    using B = QMessageBox;
    MsgBoxShape s;
    std::vector<int> order;
    switch (buttons & 7) {
    case ui::vbOKCancel: order = {B::Ok, B::Cancel}; s.EscapeButton = B::Cancel; break;
    case ui::vbAbortRetryIgnore: order = {B::Abort, B::Retry, B::Ignore}; break;
    case ui::vbYesNoCancel: order = {B::Yes, B::No, B::Cancel}; s.EscapeButton = B::Cancel; break;
    case ui::vbYesNo: order = {B::Yes, B::No}; break;
    case ui::vbRetryCancel: order = {B::Retry, B::Cancel}; s.EscapeButton = B::Cancel; break;
    default: order = {B::Ok}; s.EscapeButton = B::Ok; break;
    }
    for (int b : order) s.Buttons |= b;
    size_t def = static_cast<size_t>((buttons >> 8) & 3);
    s.DefaultButton = order[def < order.size() ? def : 0];
    switch (buttons & 0x70) {
    case ui::vbCritical: s.Icon = B::Critical; break;
    case ui::vbQuestion: s.Icon = B::Question; break;
    case ui::vbExclamation: s.Icon = B::Warning; break;
    case ui::vbInformation: s.Icon = B::Information; break;
    default: s.Icon = B::NoIcon; break;
    }
    return s;
}

int MsgBoxResult(int standardButton) {
    switch (standardButton) {
    case QMessageBox::Ok: return ui::vbOK;
    case QMessageBox::Cancel: return ui::vbCancel;
    case QMessageBox::Abort: return ui::vbAbort;
    case QMessageBox::Retry: return ui::vbRetry;
    case QMessageBox::Ignore: return ui::vbIgnore;
    case QMessageBox::Yes: return ui::vbYes;
    case QMessageBox::No: return ui::vbNo;
    default: return ui::vbCancel;
    }
}

VbKey VbKeyOf(int key, int modifiers, const QString& text) {
    VbKey k;
    if (modifiers & Qt::ShiftModifier) k.Shift |= ui::vbShiftMask;
    if (modifiers & Qt::ControlModifier) k.Shift |= ui::vbCtrlMask;
    if (modifiers & Qt::AltModifier) k.Shift |= ui::vbAltMask;
    bool keypad = (modifiers & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) k.KeyCode = key;
    else if (key >= Qt::Key_0 && key <= Qt::Key_9) k.KeyCode = keypad ? 96 + (key - Qt::Key_0) : key;
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F24) k.KeyCode = ui::vbKeyF1 + (key - Qt::Key_F1);
    else {
        switch (key) {
        case Qt::Key_Return: case Qt::Key_Enter: k.KeyCode = ui::vbKeyReturn; break;
        case Qt::Key_Escape: k.KeyCode = ui::vbKeyEscape; break;
        case Qt::Key_Tab: k.KeyCode = ui::vbKeyTab; break;
        case Qt::Key_Backtab: k.KeyCode = ui::vbKeyTab; k.Shift |= ui::vbShiftMask; break;
        case Qt::Key_Backspace: k.KeyCode = ui::vbKeyBack; break;
        case Qt::Key_Space: k.KeyCode = ui::vbKeySpace; break;
        case Qt::Key_PageUp: k.KeyCode = ui::vbKeyPageUp; break;
        case Qt::Key_PageDown: k.KeyCode = ui::vbKeyPageDown; break;
        case Qt::Key_End: k.KeyCode = ui::vbKeyEnd; break;
        case Qt::Key_Home: k.KeyCode = ui::vbKeyHome; break;
        case Qt::Key_Left: k.KeyCode = ui::vbKeyLeft; break;
        case Qt::Key_Up: k.KeyCode = ui::vbKeyUp; break;
        case Qt::Key_Right: k.KeyCode = ui::vbKeyRight; break;
        case Qt::Key_Down: k.KeyCode = ui::vbKeyDown; break;
        case Qt::Key_Insert: k.KeyCode = ui::vbKeyInsert; break;
        case Qt::Key_Delete: k.KeyCode = ui::vbKeyDelete; break;
        case Qt::Key_Shift: k.KeyCode = ui::vbKeyShift; break;
        case Qt::Key_Control: k.KeyCode = ui::vbKeyControl; break;
        case Qt::Key_Alt: k.KeyCode = ui::vbKeyMenu; break;
        case Qt::Key_Asterisk: k.KeyCode = keypad ? 106 : 56; break;
        case Qt::Key_Plus: k.KeyCode = keypad ? 107 : 187; break;
        case Qt::Key_Minus: case Qt::Key_Underscore: k.KeyCode = keypad ? 109 : 189; break;
        case Qt::Key_Period: case Qt::Key_Greater: k.KeyCode = keypad ? 110 : 190; break;
        case Qt::Key_Slash: case Qt::Key_Question: k.KeyCode = keypad ? 111 : 191; break;
        case Qt::Key_Semicolon: case Qt::Key_Colon: k.KeyCode = 186; break;
        case Qt::Key_Equal: k.KeyCode = 187; break;
        case Qt::Key_Comma: case Qt::Key_Less: k.KeyCode = 188; break;
        case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: k.KeyCode = 192; break;
        case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: k.KeyCode = 219; break;
        case Qt::Key_Backslash: case Qt::Key_Bar: k.KeyCode = 220; break;
        case Qt::Key_BracketRight: case Qt::Key_BraceRight: k.KeyCode = 221; break;
        case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: k.KeyCode = 222; break;
        default: {
            // Shifted digits and other printing keys: the code of the character's key.
            static const char* shifted = ")!@#$%^&*(";
            for (int i = 0; i < 10; ++i)
                if (key == shifted[i]) k.KeyCode = '0' + i;
            if (!k.KeyCode && key > 0 && key < 0x100) k.KeyCode = key;
            break;
        }
        }
    }
    // The character only for plain typing; with Ctrl the model makes the control codes.
    if (!(k.Shift & (ui::vbCtrlMask | ui::vbAltMask)) && text.size() == 1) {
        int b = Cp1252Byte(text[0].unicode());
        if (b >= 32 || b == '\b' || b == '\r' || b == 27) k.Ascii = b;
    }
    // A character from a key of no code of its own (a dead key, an input method) comes as
    // Windows' VK_PACKET.
    if (!k.KeyCode && k.Ascii >= 32) k.KeyCode = 231;
    return k;
}

// ---- Helpers shared with the Sync files ---------------------------------------------------

Qt::Alignment AlignOf(int vb) {
    switch (vb) {
    case ui::vbRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case ui::vbCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QString ToWidgetLines(const std::string& text) {
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
    return FromCp1252(lf);
}
int ToWidgetPos(const std::string& text, int pos) {
    int out = 0;
    for (int i = 0; i < pos && i < static_cast<int>(text.size()); ++i)
        if (!(text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n')) ++out;
    return out;
}
int ToModelPos(const std::string& text, int widgetPos) {
    int seen = 0, i = 0;
    for (; i < static_cast<int>(text.size()) && seen < widgetPos; ++i)
        if (!(text[i] == '\r' && i + 1 < static_cast<int>(text.size()) && text[i + 1] == '\n')) ++seen;
    return i;
}

namespace {

int QtKeyOf(int vbKey) {
    if ((vbKey >= 'A' && vbKey <= 'Z') || (vbKey >= '0' && vbKey <= '9')) return vbKey;
    if (vbKey >= ui::vbKeyF1 && vbKey <= ui::vbKeyF1 + 23) return Qt::Key_F1 + (vbKey - ui::vbKeyF1);
    switch (vbKey) {
    case ui::vbKeyDelete: return Qt::Key_Delete;
    case ui::vbKeyInsert: return Qt::Key_Insert;
    case ui::vbKeyReturn: return Qt::Key_Return;
    case ui::vbKeyEscape: return Qt::Key_Escape;
    case ui::vbKeyBack: return Qt::Key_Backspace;
    case ui::vbKeyHome: return Qt::Key_Home;
    case ui::vbKeyEnd: return Qt::Key_End;
    default: return 0;
    }
}

QString ShortcutText(const ui::Menu& m) {
    int key = QtKeyOf(m.ShortcutKey);
    if (!key) return {};
    int mods = 0;
    if (m.ShortcutShift & ui::vbShiftMask) mods |= Qt::ShiftModifier;
    if (m.ShortcutShift & ui::vbCtrlMask) mods |= Qt::ControlModifier;
    if (m.ShortcutShift & ui::vbAltMask) mods |= Qt::AltModifier;
    return QKeySequence(key | mods).toString(QKeySequence::NativeText);
}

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

// The desktop's own style with a focus mark on the button that has the keyboard, as on
// Windows: a dotted rectangle inside it, whatever colour the button has.
class FocusMarkStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus)) return;
        painter->save();
        QPen pen(option->palette.color(QPalette::ButtonText), 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(3, 3, -4, -4));
        painter->restore();
    }
    // A tall vertical scroll bar (a grid's, a long list's) is drawn a band of lines at a
    // time: the raster engine hands each fill over 96 lines to its thread pool in pieces,
    // and waiting for them cost more than the fills. Each band is the whole bar drawn into an
    // image as high as the band, whose edges cut it; the groove is opaque, so a band holds
    // what the bar would have left on the window.
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        constexpr int Band = 64;
        const QRect r = option->rect;
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        const bool banded = cc == CC_ScrollBar && bar && bar->orientation == Qt::Vertical && r.height() > Band && r.width() > 0 &&
                            painter->transform().type() <= QTransform::TxTranslate && painter->device() &&
                            painter->device()->devicePixelRatio() == 1 && painter->opacity() == 1.0 &&
                            painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                            option->palette.button().color().alpha() == 255 && !styleHint(SH_ScrollBar_Transient, option, widget);
        if (!banded) {
            QProxyStyle::drawComplexControl(cc, option, painter, widget);
            return;
        }
        QImage band(r.width(), Band, QImage::Format_ARGB32_Premultiplied);
        for (int y = r.top(); y <= r.bottom(); y += Band) {
            band.fill(Qt::transparent);
            {
                QPainter p(&band);
                p.setRenderHints(painter->renderHints());
                p.setPen(painter->pen());
                p.setBrush(painter->brush());
                p.setFont(painter->font());
                p.translate(-r.left(), -y);
                QProxyStyle::drawComplexControl(cc, option, &p, widget);
            }
            painter->drawImage(QPoint(r.left(), y), band, QRect(0, 0, r.width(), std::min(Band, r.bottom() + 1 - y)));
        }
    }
};

bool SameFont(const ui::Font& a, const ui::Font& b) {
    return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
           a.Underline == b.Underline && a.Strikethrough == b.Strikethrough;
}

// The top-level window of a form.
class FormWindow : public QWidget {
public:
    std::function<void()> onClose, onResize, onStateChange, onActivate;
    QMenuBar* menuBar = nullptr;
    QWidget* client = nullptr;

    FormWindow() : QWidget(nullptr, Qt::Window) {
        client = new QWidget(this);
        client->setAutoFillBackground(true);
    }
    int MenuHeight() const { return menuBar && menuBar->isVisibleTo(this) ? menuBar->sizeHint().height() : 0; }
    void PlaceChildren() {
        int mh = MenuHeight();
        if (menuBar) menuBar->setGeometry(0, 0, width(), mh);
        client->setGeometry(0, mh, width(), std::max(0, height() - mh));
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        // The model decides: Form_QueryUnload and Form_Unload may refuse.
        e->ignore();
        if (onClose) onClose();
    }
    void resizeEvent(QResizeEvent* e) override {
        PlaceChildren();
        if (e->spontaneous() && onResize) onResize();
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange && e->spontaneous() && onStateChange) onStateChange();
        QWidget::changeEvent(e);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowActivate && onActivate) onActivate();
        // The window manager gives the frame its size only once the window is mapped: look
        // again then, and whenever it moves the window.
        if (e->type() == QEvent::Show || e->type() == QEvent::Move) PostKeepOnScreen();
        return QWidget::event(e);
    }

public:
    // Keeps the whole frame, title bar first, inside the available area of a screen that
    // exists (the primary one when the window stands on none).
    void KeepOnScreen() {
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
            LastFrame() = QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                   frame.right() - inner.right(), frame.bottom() - inner.bottom());
        }
        QScreen* screen = QGuiApplication::screenAt(frame.center());
        if (!screen) screen = QGuiApplication::screenAt(frame.topLeft());
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        const QPoint to = InsideArea(frame, screen->availableGeometry());
        if (to != frame.topLeft()) move(to); // a top-level's move places its frame
    }
    // Where a frame's top left goes so that it lies inside `area`; one too large for it keeps
    // its title bar and left edge inside.
    static QPoint InsideArea(const QRect& frame, const QRect& area) {
        int x = frame.left(), y = frame.top();
        if (x + frame.width() > area.left() + area.width()) x = area.left() + area.width() - frame.width();
        if (y + frame.height() > area.top() + area.height()) y = area.top() + area.height() - frame.height();
        return {std::max(x, area.left()), std::max(y, area.top())};
    }

private:
    bool keepPosted_ = false;
    static QMargins& LastFrame() {
        static QMargins frame(4, 24, 4, 4);
        return frame;
    }
    void PostKeepOnScreen() {
        if (keepPosted_) return;
        keepPosted_ = true;
        QTimer::singleShot(0, this, [this] {
            keepPosted_ = false;
            KeepOnScreen();
        });
    }
};

} // namespace

// ---- State --------------------------------------------------------------------------------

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

    explicit Impl(QtBackend& s) : self(s) {
        qApp->installEventFilter(this);
        QObject::connect(&frameSync, &QTimer::timeout, this, [this] { SyncAll(); });
    }
    ~Impl() override {
        qApp->removeEventFilter(this);
        for (auto& kv : timers) delete kv.second.q;
        for (auto& kv : forms) delete kv.second->window;
        for (auto& fv : graveyard) delete fv->window;
    }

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
    void PostFrameSync() {
        if (frameSync.isActive()) return;
        frameSync.setSingleShot(true);
        frameSync.start(FrameMs);
    }
    static constexpr int FrameMs = 16;
    void Report(const std::string& text) {
        if (self.UnhandledError) {
            self.UnhandledError(text);
            return;
        }
        std::fprintf(stderr, "%s\n", text.c_str());
        QMessageBox::critical(nullptr, FromCp1252(ui::App.Title), FromCp1252(text));
        std::exit(1);
    }
    void PostCleanup() {
        cleanupPending = true;
        QTimer::singleShot(0, this, [this] {
            if (depth != 0) return; // Run posts again when the outermost procedure ends
            cleanupPending = false;
            for (auto& fv : graveyard) fv->window->deleteLater();
            graveyard.clear();
            removed.clear();
        });
    }
    void PostSync() {
        if (syncPosted) return;
        syncPosted = true;
        QTimer::singleShot(0, this, [this] {
            syncPosted = false;
            SyncAll();
        });
    }

    FormView* ViewOf(const ui::Form& f) {
        auto it = forms.find(&f);
        return it == forms.end() || it->second->dead ? nullptr : it->second.get();
    }
    // The control (or form) a widget belongs to, walking up from inner parts of widgets.
    ControlView* ControlOf(const QWidget* w) {
        for (; w; w = w->parentWidget()) {
            auto it = byWidget.find(w);
            if (it != byWidget.end()) return it->second->dead ? nullptr : it->second;
            if (byWindow.count(w)) return nullptr;
        }
        return nullptr;
    }
    FormView* FormOf(const QWidget* w) {
        for (; w; w = w->parentWidget()) {
            auto it = byWindow.find(w);
            if (it != byWindow.end()) return it->second->dead ? nullptr : it->second;
            // A window of its own (a message box, an input box, a drop-down) is parented to a
            // form's window but is none of the form's controls: its keys are its own.
            if (w->isWindow()) return nullptr;
        }
        return nullptr;
    }
    QWidget* ActiveWindow() {
        ui::Form* f = ui::Screen.ActiveForm();
        FormView* fv = f ? ViewOf(*f) : nullptr;
        return fv && fv->window->isVisible() ? fv->window : nullptr;
    }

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

// ---- Building windows -----------------------------------------------------------------------

FormView& QtBackend::Impl::Build(ui::Form& form) {
    auto fv = std::make_unique<FormView>();
    fv->form = &form;
    fv->window = new FormWindow();
    fv->window->setObjectName(QString::fromStdString(form.Name));
    FormView* raw = fv.get();
    byWindow[fv->window] = raw;
    byWindow[fv->window->client] = raw;
    fv->window->onClose = [this, raw] {
        if (raw->dead) return;
        Run([raw] { ui::User::CloseBox(*raw->form); });
    };
    fv->window->onResize = [this, raw] {
        if (raw->dead || syncing || raw->form->WindowState() != ui::vbNormal) return;
        QSize s = raw->window->client->size();
        if (s == raw->appliedSize) return;
        raw->appliedSize = s;
        ui::Form& f = *raw->form;
        int w = PixelsToTwips(s.width()) + self.FrameWidth(f);
        int h = PixelsToTwips(s.height()) + self.FrameHeight(f);
        Run([&f, w, h] { ui::User::Resize(f, w, h); f.Refresh(); });
    };
    fv->window->onStateChange = [this, raw] {
        if (raw->dead || syncing) return;
        Qt::WindowStates s = raw->window->windowState();
        int state = (s & Qt::WindowMinimized) ? ui::vbMinimized : (s & Qt::WindowMaximized) ? ui::vbMaximized : ui::vbNormal;
        raw->appliedState = state;
        Run([raw, state] {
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
    FormView& ref = *fv;
    forms[&form] = std::move(fv);
    Reconcile(ref);
    return ref;
}

void QtBackend::Impl::Reconcile(FormView& fv) {
    const std::vector<ui::Control*>& now = fv.form->Controls();
    bool same = now.size() == fv.known.size() && std::equal(now.begin(), now.end(), fv.known.begin());
    if (same) return;
    for (const ui::Control* old : fv.known)
        if (std::find(now.begin(), now.end(), old) == now.end()) RemoveControl(fv, old);
    for (ui::Control* c : now)
        if (!fv.byControl.count(c)) CreateControl(fv, c);
    fv.known.assign(now.begin(), now.end());
    // Keep the views in the form's order, so containers come before what they hold.
    std::stable_sort(fv.controls.begin(), fv.controls.end(), [&](const auto& a, const auto& b) {
        return std::find(now.begin(), now.end(), a->c) < std::find(now.begin(), now.end(), b->c);
    });
}

void QtBackend::Impl::Kill(ControlView& cv) {
    cv.dead = true;
    for (auto& c : cv.conns) QObject::disconnect(c);
    cv.conns.clear();
    // The control may be destroyed already: nothing may read it from here on.
    if (cv.model) cv.model->Detach();
    if (auto* d = dynamic_cast<DrawnWidget*>(cv.w)) d->paint = nullptr;
    if (auto* cb = dynamic_cast<ComboWidget*>(cv.w)) cb->onDropDown = nullptr;
    if (auto* grid = dynamic_cast<GridView*>(cv.w)) grid->scrolled = nullptr;
    if (cv.w) {
        byWidget.erase(cv.w);
        cv.w->hide();
        cv.w->deleteLater();
        cv.w = nullptr;
    }
}

void QtBackend::Impl::RemoveControl(FormView& fv, const ui::Control* c) {
    auto it = fv.byControl.find(c);
    if (it == fv.byControl.end()) return;
    ControlView* cv = it->second;
    fv.byControl.erase(it);
    Kill(*cv);
    auto pos = std::find_if(fv.controls.begin(), fv.controls.end(), [&](const auto& p) { return p.get() == cv; });
    if (pos != fv.controls.end()) {
        removed.push_back(std::move(*pos));
        fv.controls.erase(pos);
    }
}

void QtBackend::Impl::CreateControl(FormView& fv, ui::Control* c) {
    auto cv = std::make_unique<ControlView>();
    cv->c = c;
    cv->kind = c->kind();
    QWidget* parent = fv.window->client;
    using K = ui::Kind;
    switch (cv->kind) {
    case K::Label: cv->w = new QLabel(parent); break;
    case K::TextBox:
        if (static_cast<ui::TextBox*>(c)->MultiLine) cv->w = new QPlainTextEdit(parent);
        else cv->w = new QLineEdit(parent);
        break;
    case K::CommandButton: {
        auto* b = new QPushButton(parent);
        b->setAutoDefault(false);
        cv->w = b;
        break;
    }
    case K::CheckBox: cv->w = new QCheckBox(parent); break;
    case K::OptionButton: {
        auto* r = new QRadioButton(parent);
        r->setAutoExclusive(false); // the model keeps the group
        cv->w = r;
        break;
    }
    case K::Frame: cv->w = new QGroupBox(parent); break;
    case K::ListBox: case K::DirList: {
        auto* v = new QListView(parent);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setUniformItemSizes(true);
        auto* m = new TextListModel();
        m->setParent(v);
        if (cv->kind == K::ListBox) {
            auto* l = static_cast<ui::ListBox*>(c);
            m->Count = [l] { return l->ListCount(); };
            m->Text = [l](int i) { return l->List(i); };
            m->Check = [l](int i) { return l->Style == 1 ? (l->Selected(i) ? Qt::Checked : Qt::Unchecked) : -1; };
            m->RowSize = [l, v] {
                QFontMetrics fm(v->font());
                return QSize(std::max(v->viewport()->width(), l->HorizontalExtent), fm.height() + 2);
            };
        } else {
            auto* d = static_cast<ui::DirList*>(c);
            auto ups = [d] { int k = 1; while (k < 64 && !d->List(-k - 1).empty()) ++k; return k; };
            m->Count = [d, ups] { return ups() + d->ListCount(); };
            m->Text = [d, ups](int r) {
                int u = ups();
                if (r < u) return d->List(-(u - r));
                std::string full = d->List(r - u);
                size_t slash = full.find_last_of('/');
                return slash == std::string::npos ? full : full.substr(slash + 1);
            };
        }
        m->Prime();
        v->setModel(m);
        cv->model = m;
        cv->w = v;
        break;
    }
    case K::ComboBox: case K::DriveList: {
        auto* cb = new ComboWidget(parent);
        auto* m = new TextListModel();
        m->setParent(cb);
        if (cv->kind == K::ComboBox) {
            auto* box = static_cast<ui::ComboBox*>(c);
            m->Count = [box] { return box->ListCount(); };
            m->Text = [box](int i) { return box->List(i); };
            cb->setEditable(box->Style != 2);
            if (cb->lineEdit()) cb->setInsertPolicy(QComboBox::NoInsert);
        } else {
            auto* d = static_cast<ui::DriveList*>(c);
            m->Count = [d] { return d->ListCount(); };
            m->Text = [d](int i) { return d->List(i); };
        }
        m->Prime();
        cb->setModel(m);
        cv->model = m;
        cv->w = cb;
        break;
    }
    case K::Line: case K::Shape: case K::Image: case K::PictureBox: {
        auto* d = new DrawnWidget(parent);
        if (cv->kind == K::Line || cv->kind == K::Shape) d->setAttribute(Qt::WA_TransparentForMouseEvents);
        cv->w = d;
        break;
    }
    case K::ListView: {
        auto* v = new QTreeView(parent);
        v->setRootIsDecorated(false);
        v->setUniformRowHeights(true);
        v->setItemsExpandable(false);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto* m = new ListViewModel(*static_cast<ui::ListView*>(c));
        m->setParent(v);
        m->Prime();
        v->setModel(m);
        v->header()->setSectionsClickable(true);
        v->header()->setStretchLastSection(false);
        cv->model = m;
        cv->w = v;
        break;
    }
    case K::StatusBar: {
        // A status bar keeps the desktop's colours whatever its form's background is.
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::NoFrame);
        f->setPalette(QApplication::palette());
        f->setAutoFillBackground(true);
        cv->w = f;
        break;
    }
    case K::ProgressBar: {
        auto* p = new QProgressBar(parent);
        p->setRange(0, 10000);
        p->setTextVisible(false);
        cv->w = p;
        break;
    }
    case K::MonthView: {
        // A month view is laid out at its small design size: three-letter day names would
        // be cut to an ellipsis there. Its weeks run Sunday to Saturday, as the programs'
        // own weeks do, whatever the locale says.
        auto* cal = new QCalendarWidget(parent);
        cal->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        cal->setFirstDayOfWeek(Qt::Sunday);
        cv->w = cal;
        break;
    }
    case K::DatePicker: {
        auto* box = new QWidget(parent);
        cv->dateCheck = new QCheckBox(box);
        cv->dateEdit = new DateEdit(box);
        cv->dateEdit->setCalendarPopup(true);
        box->setFocusProxy(cv->dateEdit);
        cv->w = box;
        break;
    }
    case K::TabControl: {
        auto* box = new QWidget(parent);
        cv->tabBar = new QTabBar(box);
        cv->tabBar->setFocusPolicy(Qt::StrongFocus);
        box->setFocusProxy(cv->tabBar);
        cv->w = box;
        break;
    }
    case K::DataGrid: case K::FlexGrid: {
        auto* t = cv->kind == K::DataGrid ? new GridView(parent) : new QTableView(parent);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        t->setVerticalHeader(NewHiddenRowHeader(t));
        t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Below the font's own minimum a row height would be raised again by Qt, and each
        // refresh would set it anew, resizing every row of a large grid.
        t->verticalHeader()->setMinimumSectionSize(1);
        t->verticalHeader()->hide();
        t->setWordWrap(false);
        ControlModel* m;
        if (cv->kind == K::DataGrid) {
            m = new RecordsetModel(*static_cast<ui::DataGrid*>(c));
            t->setItemDelegate(NewGridCellDelegate(t));
            t->verticalHeader()->setDefaultSectionSize(std::max(1, TwipsToPixels(static_cast<ui::DataGrid*>(c)->RowHeight)));
        } else {
            m = new FlexGridModel(*static_cast<ui::FlexGrid*>(c));
            t->horizontalHeader()->hide();
            t->verticalHeader()->setDefaultSectionSize(TwipsToPixels(240));
        }
        m->setParent(t);
        m->Prime();
        t->setModel(m);
        // A header's size follows its captions, never the cells; the stock header takes every
        // change of cells (each refresh of a grid with rows) for one that may resize it, and
        // measures its captions again at the next layout.
        for (QHeaderView* h : {t->horizontalHeader(), t->verticalHeader()})
            QObject::disconnect(m, &QAbstractItemModel::dataChanged, h, nullptr);
        cv->model = m;
        cv->w = t;
        break;
    }
    case K::RichTextBox: {
        auto* t = new QTextEdit(parent);
        t->setAcceptRichText(false);
        cv->w = t;
        break;
    }
    case K::Menu: case K::Timer: case K::CommonDialog:
        break; // menus live in the menu bar; timers and dialogs have no widget
    }
    ControlView* raw = cv.get();
    if (cv->w) {
        cv->w->setObjectName(QString::fromStdString(c->Index >= 0 ? c->Name + "(" + std::to_string(c->Index) + ")" : c->Name));
        byWidget[cv->w] = raw;
        if (!c->Focusable()) cv->w->setFocusPolicy(Qt::NoFocus);
        cv->w->hide();
    }
    fv.byControl[c] = raw;
    fv.controls.push_back(std::move(cv));
    Connect(*raw);
}

// The widgets' signals: the operator's picks and clicks, sent to the model.
void QtBackend::Impl::Connect(ControlView& cv) {
    using K = ui::Kind;
    ControlView* v = &cv;
    ui::Control* c = cv.c;
    auto live = [this, v] { return !syncing && !v->dead; };
    auto& conns = cv.conns;
    switch (cv.kind) {
    case K::CommandButton: case K::CheckBox: case K::OptionButton:
        conns.push_back(QObject::connect(static_cast<QAbstractButton*>(cv.w), &QAbstractButton::clicked, this, [=, this] {
            if (live()) Run([c] { ui::User::Click(*c); });
        }));
        break;
    case K::ListBox: {
        auto* view = static_cast<QListView*>(cv.w);
        auto* l = static_cast<ui::ListBox*>(c);
        conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, this, [=, this](const QModelIndex& i) {
            if (!live()) return;
            Run([l, i] { if (l->Style == 1) ui::User::Check(*l, i.row()); else ui::User::Pick(*l, i.row()); });
        }));
        conns.push_back(QObject::connect(view, &QAbstractItemView::doubleClicked, this, [=, this] {
            if (live()) Run([l] { l->DblClick(); });
        }));
        break;
    }
    case K::DirList: {
        auto* view = static_cast<QListView*>(cv.w);
        auto* d = static_cast<ui::DirList*>(c);
        auto ups = [d] { int k = 1; while (k < 64 && !d->List(-k - 1).empty()) ++k; return k; };
        conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, this, [=, this](const QModelIndex& i) {
            if (!live()) return;
            Run([=] {
                if (!ui::User::Focus(*d)) return;
                int u = ups();
                if (i.row() >= u) d->SetListIndex(i.row() - u);
                d->Click();
            });
        }));
        conns.push_back(QObject::connect(view, &QAbstractItemView::doubleClicked, this, [=, this](const QModelIndex& i) {
            if (!live()) return;
            Run([=] {
                int u = ups();
                d->SetPath(i.row() < u ? d->List(-(u - i.row())) : d->List(i.row() - u));
                d->DblClick();
            });
        }));
        break;
    }
    case K::ComboBox: case K::DriveList: {
        auto* cb = static_cast<ComboWidget*>(cv.w);
        if (cv.kind == K::ComboBox) {
            auto* box = static_cast<ui::ComboBox*>(c);
            cb->onDropDown = [=, this] { if (live()) Run([box] { if (ui::User::Focus(*box)) box->DropDown(); }); };
            conns.push_back(QObject::connect(cb, &QComboBox::activated, this, [=, this](int i) {
                if (live()) Run([box, i] { if (ui::User::Focus(*box) && i >= 0 && i < box->ListCount()) box->SetListIndex(i); });
            }));
            if (cb->lineEdit()) {
                // Edits that bypass the keys (pasting from the context menu, input methods).
                conns.push_back(QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, this, [=, this](const QString& t) {
                    if (!live()) return;
                    std::string now = ToCp1252(t);
                    Run([box, now] {
                        if (box->Text() == now) return;
                        box->SetSelStart(0);
                        box->SetSelLength(static_cast<int>(box->Text().size()));
                        box->SetSelText(now);
                    });
                }));
            }
        } else {
            auto* d = static_cast<ui::DriveList*>(c);
            conns.push_back(QObject::connect(cb, &QComboBox::activated, this, [=, this](int i) {
                if (live()) Run([d, i] { if (ui::User::Focus(*d) && i >= 0 && i < d->ListCount()) d->SetListIndex(i); });
            }));
        }
        break;
    }
    case K::TextBox: {
        auto* t = static_cast<ui::TextBox*>(c);
        if (auto* le = qobject_cast<QLineEdit*>(cv.w)) {
            conns.push_back(QObject::connect(le, &QLineEdit::textEdited, this, [=, this](const QString& s) {
                if (!live()) return;
                std::string now = ToCp1252(s);
                Run([t, now] {
                    if (t->Text() == now || t->Locked) return;
                    t->SetSelStart(0);
                    t->SetSelLength(static_cast<int>(t->Text().size()));
                    t->SetSelText(now);
                });
            }));
            conns.push_back(QObject::connect(le, &QLineEdit::selectionChanged, this, [=, this] { if (live()) PullSelection(*v); }));
            conns.push_back(QObject::connect(le, &QLineEdit::cursorPositionChanged, this, [=, this] { if (live()) PullSelection(*v); }));
        } else {
            auto* pe = static_cast<QPlainTextEdit*>(cv.w);
            conns.push_back(QObject::connect(pe, &QPlainTextEdit::cursorPositionChanged, this, [=, this] { if (live()) PullSelection(*v); }));
        }
        break;
    }
    case K::RichTextBox:
        conns.push_back(QObject::connect(static_cast<QTextEdit*>(cv.w), &QTextEdit::cursorPositionChanged, this, [=, this] {
            if (live()) PullSelection(*v);
        }));
        break;
    case K::ListView: {
        auto* view = static_cast<QTreeView*>(cv.w);
        auto* lv = static_cast<ui::ListView*>(c);
        conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, this, [=, this](const QModelIndex& i) {
            if (live()) Run([lv, i] { if (i.row() < lv->ItemCount()) ui::User::ClickItem(*lv, i.row() + 1); });
        }));
        conns.push_back(QObject::connect(view, &QAbstractItemView::doubleClicked, this, [=, this] {
            if (live()) Run([lv] { lv->DblClick(); });
        }));
        conns.push_back(QObject::connect(view->header(), &QHeaderView::sectionClicked, this, [=, this](int col) {
            if (live()) Run([lv, col] { if (col < lv->ColumnCount()) ui::User::ClickColumn(*lv, col + 1); });
        }));
        break;
    }
    case K::StatusBar: {
        // Date and time panels keep themselves current.
        auto* tick = new QTimer(cv.w);
        tick->start(1000);
        conns.push_back(QObject::connect(tick, &QTimer::timeout, this, [=, this] {
            if (live() && static_cast<ui::StatusBar*>(c)->ShowsClock()) SyncStatusBar(*v);
        }));
        break;
    }
    case K::DataGrid: {
        auto* view = static_cast<QTableView*>(cv.w);
        auto* g = static_cast<ui::DataGrid*>(c);
        // Clicks on rows go through the event filter, which sees Ctrl and Shift.
        conns.push_back(QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [=, this](int col) {
            if (live()) Run([g, col] { ui::User::ClickHead(*g, col); });
        }));
        static_cast<GridView*>(view)->scrolled = [=, this](int top) {
            if (live()) Run([g, top] { g->SetFirstRow(top); });
        };
        break;
    }
    case K::FlexGrid: {
        auto* view = static_cast<QTableView*>(cv.w);
        auto* g = static_cast<ui::FlexGrid*>(c);
        conns.push_back(QObject::connect(view, &QAbstractItemView::clicked, this, [=, this](const QModelIndex& i) {
            if (live()) Run([=] { if (ui::User::Focus(*g)) g->ClickedCell(i.row(), i.column()); g->Click(); });
        }));
        conns.push_back(QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [=, this](int top) {
            if (live()) Run([g, top] { if (g->Rows() > 0) g->SetTopRow(std::clamp(top, 0, g->Rows() - 1)); });
        }));
        break;
    }
    case K::MonthView: {
        auto* cal = static_cast<QCalendarWidget*>(cv.w);
        auto* m = static_cast<ui::MonthView*>(c);
        conns.push_back(QObject::connect(cal, &QCalendarWidget::selectionChanged, this, [=, this] {
            if (!live()) return;
            double serial = DateTimeToSerial(QDateTime(cal->selectedDate(), QTime(0, 0)));
            Run([m, serial] { m->SetValue(serial); });
        }));
        conns.push_back(QObject::connect(cal, &QCalendarWidget::clicked, this, [=, this](QDate d) {
            if (!live()) return;
            double serial = DateTimeToSerial(QDateTime(d, QTime(0, 0)));
            Run([m, serial] { ui::User::ClickDate(*m, serial); });
        }));
        // The calendar's activation is the double-click (Enter goes to the model's keys).
        conns.push_back(QObject::connect(cal, &QCalendarWidget::activated, this, [=, this](QDate d) {
            if (!live()) return;
            double serial = DateTimeToSerial(QDateTime(d, QTime(0, 0)));
            Run([m, serial] {
                m->DateDblClick(serial);
                m->DblClick();
            });
        }));
        break;
    }
    case K::DatePicker: {
        auto* p = static_cast<ui::DatePicker*>(c);
        conns.push_back(QObject::connect(cv.dateEdit, &QDateTimeEdit::dateTimeChanged, this, [=, this](const QDateTime& dt) {
            if (!live()) return;
            double serial = DateTimeToSerial(dt);
            Run([p, serial] { if (serial >= p->MinDate && serial <= p->MaxDate + 1) p->SetValue(serial); });
        }));
        conns.push_back(QObject::connect(cv.dateCheck, &QCheckBox::clicked, this, [=, this](bool on) {
            if (!live()) return;
            double serial = DateTimeToSerial(v->dateEdit->dateTime());
            Run([p, on, serial] {
                if (!on) p->SetNull();
                else p->SetValue(serial);
            });
        }));
        break;
    }
    case K::TabControl: {
        auto* tabs = static_cast<ui::TabControl*>(c);
        conns.push_back(QObject::connect(cv.tabBar, &QTabBar::tabBarClicked, this, [=, this](int i) {
            if (live() && i >= 0) Run([tabs, i] { ui::User::ClickTab(*tabs, i); });
        }));
        conns.push_back(QObject::connect(cv.tabBar, &QTabBar::currentChanged, this, [=, this](int i) {
            if (live() && i >= 0 && i != tabs->Tab()) Run([tabs, i] { ui::User::ClickTab(*tabs, i); });
        }));
        break;
    }
    default:
        break;
    }
}

// ---- Menus ---------------------------------------------------------------------------------------

namespace {
bool MenuReachable(const ui::Menu& m) {
    for (const ui::Control* p = &m; p; p = p->Container)
        if (!p->Visible || !p->Enabled) return false;
    return true;
}
} // namespace

void QtBackend::Impl::RebuildMenus(FormView& fv) {
    std::vector<std::pair<const ui::Control*, const ui::Control*>> shape;
    for (ui::Control* c : fv.form->Controls())
        if (c->kind() == ui::Kind::Menu) shape.emplace_back(c, c->Container);
    if (shape == fv.menuShape && (fv.window->menuBar || shape.empty())) return;
    fv.menuShape = shape;
    if (!fv.window->menuBar) {
        fv.window->menuBar = new QMenuBar(fv.window);
        // Menus are drawn in the window font's face at 8 points, as the menus of the
        // original desktop were.
        fv.window->menuBar->setFont(WindowFont(ui::Font{}));
    }
    QMenuBar* bar = fv.window->menuBar;
    for (auto& cv : fv.controls)
        if (cv->kind == ui::Kind::Menu) {
            for (auto& c : cv->conns) QObject::disconnect(c);
            cv->conns.clear();
            cv->action = nullptr;
            cv->menu = nullptr;
        }
    bar->clear();
    for (QObject* child : bar->children())
        if (auto* m = qobject_cast<QMenu*>(child)) m->deleteLater();
    for (ui::Menu* top : fv.form->MenuBar()) {
        ControlView* cv = fv.byControl[top];
        if (!cv) continue;
        if (!top->Items().empty()) {
            cv->menu = new QMenu(bar);
            cv->action = bar->addMenu(cv->menu);
            PopulateMenu(fv, cv->menu, *top);
        } else {
            cv->action = bar->addAction(QString());
            ui::Menu* item = top;
            cv->conns.push_back(QObject::connect(cv->action, &QAction::triggered, this, [this, item] {
                if (!syncing) Run([item] { if (MenuReachable(*item)) item->Click(); });
            }));
        }
    }
    bar->setVisible(!shape.empty());
}

void QtBackend::Impl::PopulateMenu(FormView& fv, QMenu* qm, ui::Menu& menu) {
    ControlView* owner = fv.byControl[&menu];
    ui::Menu* dropping = &menu;
    // A menu that drops down runs its own Click first, so it can set up its items.
    owner->conns.push_back(QObject::connect(qm, &QMenu::aboutToShow, this, [this, dropping, &fv] {
        if (syncing) return;
        Run([dropping] { dropping->Click(); });
        if (!fv.dead)
            for (ui::Menu* item : dropping->Items()) UpdateMenu(fv, *item);
    }));
    for (ui::Menu* item : menu.Items()) {
        ControlView* cv = fv.byControl[item];
        if (!cv) continue;
        if (item->IsSeparator()) {
            cv->action = qm->addSeparator();
        } else if (!item->Items().empty()) {
            cv->menu = qm->addMenu(QString());
            cv->action = cv->menu->menuAction();
            PopulateMenu(fv, cv->menu, *item);
        } else {
            cv->action = qm->addAction(QString());
            cv->conns.push_back(QObject::connect(cv->action, &QAction::triggered, this, [this, item] {
                if (!syncing) Run([item] { if (MenuReachable(*item)) item->Click(); });
            }));
        }
    }
}

void QtBackend::Impl::UpdateMenu(FormView& fv, ui::Menu& m) {
    auto it = fv.byControl.find(&m);
    if (it == fv.byControl.end() || !it->second->action) return;
    QAction* a = it->second->action;
    if (!m.IsSeparator()) {
        QString text = FromCp1252(m.Caption);
        QString keys = ShortcutText(m);
        // The shortcut is shown, not registered: keys reach the model, which runs it.
        if (!keys.isEmpty()) text += QLatin1Char('\t') + keys;
        if (a->text() != text) a->setText(text);
        if (m.Checked && !a->isCheckable()) a->setCheckable(true);
        if (a->isCheckable() && a->isChecked() != m.Checked) a->setChecked(m.Checked);
    }
    if (a->isVisible() != m.Visible) a->setVisible(m.Visible);
    if (a->isEnabled() != m.Enabled) a->setEnabled(m.Enabled);
}

// ---- Model to widgets ---------------------------------------------------------------------------

void QtBackend::Impl::SyncAll() {
    if (syncing) return;
    frameSync.stop();
    std::vector<FormView*> all;
    for (auto& kv : forms)
        if (!kv.second->dead) all.push_back(kv.second.get());
    for (FormView* fv : all) SyncForm(*fv);
}

QWidget* QtBackend::Impl::ParentFor(FormView& fv, const ui::Control& c) {
    if (c.Container && c.kind() != ui::Kind::Menu) {
        auto it = fv.byControl.find(c.Container);
        if (it != fv.byControl.end() && it->second->w) return it->second->w;
    }
    return fv.window->client;
}

void QtBackend::Impl::SyncForm(FormView& fv) {
    if (fv.dead || syncing) return;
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
    if (win->windowFlags() != flags) {
        bool shown = win->isVisible();
        win->setWindowFlags(flags);
        if (shown) win->show();
    }
    // Geometry of the normal state: the client area holds ScaleWidth by ScaleHeight.
    if (f.WindowState() == ui::vbNormal) {
        QSize client(TwipsToPixels(f.ScaleWidth()), TwipsToPixels(f.ScaleHeight()));
        if (client != fv.appliedSize || win->client->size() != client) {
            fv.appliedSize = client;
            win->resize(client.width(), client.height() + win->MenuHeight());
            win->PlaceChildren();
        }
        QPoint pos(TwipsToPixels(f.Left()), TwipsToPixels(f.Top()));
        if (pos != fv.appliedPos) {
            fv.appliedPos = pos;
            win->move(pos);
            win->KeepOnScreen();
        }
    }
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
        if (win->menuBar->isVisibleTo(win) != any) win->menuBar->setVisible(any);
        // The bar's height follows its items, which may arrive after the first resize.
        const int height = win->MenuHeight();
        if (win->menuBar->geometry().height() != height || win->client->y() != height)
            win->PlaceChildren();
    }
    if (f.Visible() && !fv.holdMap && !win->isVisible()) win->show();
    SyncFocus(fv);
    if (ui::Screen.ActiveForm() != lastActive && ui::Screen.ActiveForm() == &f && f.Visible() && !fv.holdMap &&
        QApplication::activeWindow() != win) {
        lastActive = &f;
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
    fv.stacked = fv.stacked || std::any_of(stack.begin(), stack.end(), [](int64_t s) { return s != 0; });
    if (!fv.stacked) return;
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
    if (now && (now == target || target->isAncestorOf(now))) return;
    if (target->isVisible()) target->setFocus(Qt::OtherFocusReason);
}

void QtBackend::Impl::SyncControl(FormView& fv, ControlView& cv) {
    if (!cv.w || cv.dead) return;
    ui::Control& c = *cv.c;
    QWidget* w = cv.w;
    QWidget* parent = ParentFor(fv, c);
    if (w->parentWidget() != parent) w->setParent(parent);
    QRect r(TwipsToPixels(c.Left), TwipsToPixels(c.Top), TwipsToPixels(c.Width), TwipsToPixels(c.Height));
    if (cv.kind == ui::Kind::Line) {
        auto& l = static_cast<ui::Line&>(c);
        int pad = std::max(1, l.BorderWidth);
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
        if (tab >= 0 && tab != tabs->Tab()) visible = false;
    }
    if (w->isVisibleTo(parent) != visible) w->setVisible(visible);
    if (w->isEnabled() != c.Enabled) w->setEnabled(c.Enabled);
    QString tip = FromCp1252(c.ToolTipText);
    if (w->toolTip() != tip) w->setToolTip(tip);
    if (!cv.fontSet || !SameFont(cv.font, c.Font)) {
        w->setFont(WindowFont(c.Font));
        cv.font = c.Font;
        cv.fontSet = true;
    }
    if (!cv.colorsSet || cv.back != c.BackColor || cv.fore != c.ForeColor) {
        const QPalette& app = QApplication::palette();
        QPalette p = w->palette();
        QColor bg = ToQColor(c.BackColor, app), fg = ToQColor(c.ForeColor, app);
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

void QtBackend::Impl::SyncKind(ControlView& cv) {
    using K = ui::Kind;
    switch (cv.kind) {
    case K::Label: SyncLabel(cv); break;
    case K::TextBox: SyncTextBox(cv); break;
    case K::RichTextBox: SyncRichTextBox(cv); break;
    case K::CommandButton: SyncCommandButton(cv); break;
    case K::CheckBox: SyncCheckBox(cv); break;
    case K::OptionButton: SyncOptionButton(cv); break;
    case K::Frame: SyncFrame(cv); break;
    case K::ListBox: SyncListBox(cv); break;
    case K::DirList: SyncDirList(cv); break;
    case K::ComboBox: SyncComboBox(cv); break;
    case K::DriveList: SyncDriveList(cv); break;
    case K::Line: SyncLine(cv); break;
    case K::Shape: SyncShape(cv); break;
    case K::Image: case K::PictureBox: SyncPicture(cv); break;
    case K::ListView: SyncListView(cv); break;
    case K::StatusBar: SyncStatusBar(cv); break;
    case K::ProgressBar: SyncProgressBar(cv); break;
    case K::MonthView: SyncMonthView(cv); break;
    case K::DatePicker: SyncDatePicker(cv); break;
    case K::TabControl: SyncTabControl(cv); break;
    case K::DataGrid: SyncDataGrid(cv); break;
    case K::FlexGrid: SyncFlexGrid(cv); break;
    default: break;
    }
}

void QtBackend::Impl::KeepSelectionThroughClick(ControlView& cv) {
    cv.pressSelStart = -1;
    if (cv.dead || cv.kind != ui::Kind::TextBox || !qobject_cast<QLineEdit*>(cv.w)) return;
    auto& t = static_cast<ui::TextBox&>(*cv.c);
    if (t.Parent().ActiveControl() != &t || t.SelLength() == 0) return;
    cv.pressSelStart = t.SelStart();
    cv.pressSelLength = t.SelLength();
}

void QtBackend::Impl::RestoreSelectionAfterClick(ControlView& cv) {
    const int start = cv.pressSelStart, length = cv.pressSelLength;
    cv.pressSelStart = -1;
    auto* le = qobject_cast<QLineEdit*>(cv.w);
    // A drag chose its own selection.
    if (cv.dead || !le || le->hasSelectedText()) return;
    auto* t = static_cast<ui::TextBox*>(cv.c);
    Run([t, start, length] {
        t->SetSelStart(start);
        t->SetSelLength(length);
    });
}

// The caret and selection the operator set in a text widget, into the model.
void QtBackend::Impl::PullSelection(ControlView& cv) {
    auto set = [](auto& box, int start, int length) {
        if (box.SelStart() == start && box.SelLength() == length) return;
        box.SetSelStart(start);
        box.SetSelLength(length);
    };
    if (cv.kind == ui::Kind::TextBox) {
        auto& t = static_cast<ui::TextBox&>(*cv.c);
        if (auto* le = qobject_cast<QLineEdit*>(cv.w)) {
            if (le->hasSelectedText()) set(t, le->selectionStart(), le->selectionLength());
            else set(t, le->cursorPosition(), 0);
        } else {
            QTextCursor cur = static_cast<QPlainTextEdit*>(cv.w)->textCursor();
            int a = ToModelPos(t.Text(), cur.selectionStart()), b = ToModelPos(t.Text(), cur.selectionEnd());
            set(t, a, b - a);
        }
    } else if (cv.kind == ui::Kind::RichTextBox) {
        auto& t = static_cast<ui::RichTextBox&>(*cv.c);
        QTextCursor cur = static_cast<QTextEdit*>(cv.w)->textCursor();
        int a = ToModelPos(t.Text(), cur.selectionStart()), b = ToModelPos(t.Text(), cur.selectionEnd());
        set(t, a, b - a);
    } else if (cv.kind == ui::Kind::ComboBox) {
        auto& b = static_cast<ui::ComboBox&>(*cv.c);
        if (QLineEdit* le = static_cast<QComboBox*>(cv.w)->lineEdit()) {
            if (le->hasSelectedText()) set(b, le->selectionStart(), le->selectionLength());
            else set(b, le->cursorPosition(), 0);
        }
    }
}

// Where keyboard navigation inside a native widget left its current item, into the model.
void QtBackend::Impl::ReadBack(ControlView& cv) {
    if (cv.dead || !cv.w) return;
    switch (cv.kind) {
    case ui::Kind::TextBox: case ui::Kind::RichTextBox: case ui::Kind::ComboBox:
        PullSelection(cv);
        break;
    case ui::Kind::ListView: {
        auto& lv = static_cast<ui::ListView&>(*cv.c);
        int row = static_cast<QTreeView*>(cv.w)->currentIndex().row();
        if (row >= 0 && row < lv.ItemCount() && lv.IndexOf(lv.SelectedItem()) != row + 1) {
            ui::ListItem& item = lv.Items(row + 1);
            lv.SetSelectedItem(&item);
            lv.ItemClick(item);
        }
        break;
    }
    case ui::Kind::DataGrid: {
        auto& g = static_cast<ui::DataGrid&>(*cv.c);
        auto* view = static_cast<GridView*>(cv.w);
        QModelIndex i = view->currentIndex();
        if (!i.isValid() || !g.IsBound()) break;
        const int row = view->GridRow(i.row());
        if (row >= g.RowCount()) break;
        bool rowMoved = g.CurrentRecord() != row + 1;
        if (rowMoved) g.SetCurrentRecord(row + 1);
        if (i.column() != g.Col()) g.SetCol(i.column()); // raises RowColChange
        else if (rowMoved) g.RowColChange();
        break;
    }
    case ui::Kind::FlexGrid: {
        auto& g = static_cast<ui::FlexGrid&>(*cv.c);
        QModelIndex i = static_cast<QTableView*>(cv.w)->currentIndex();
        if (!i.isValid()) break;
        if (i.row() != g.Row()) g.SetRow(i.row());
        if (i.column() != g.Col()) g.SetCol(i.column());
        break;
    }
    default:
        break;
    }
}

// ---- Input -----------------------------------------------------------------------------------------

// Keys some widgets must handle themselves: typing a date, moving in a calendar.
bool QtBackend::Impl::NativeKey(const ControlView* cv, const QKeyEvent* e) const {
    if (!cv) return false;
    if (cv->kind != ui::Kind::DatePicker && cv->kind != ui::Kind::MonthView) return false;
    int k = e->key();
    bool alt = e->modifiers() & Qt::AltModifier;
    bool fkey = k >= Qt::Key_F1 && k <= Qt::Key_F24;
    return !(alt || fkey || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return ||
             k == Qt::Key_Enter || k == Qt::Key_Escape);
}

bool QtBackend::Impl::MenuAccessKey(FormView& fv, int keyCode) {
    if (!fv.window->menuBar) return false;
    for (ui::Menu* m : fv.form->MenuBar()) {
        const std::string& cap = m->Caption;
        size_t amp = cap.find('&');
        if (amp == std::string::npos || amp + 1 >= cap.size() || !m->Visible || !m->Enabled) continue;
        char ch = cap[amp + 1];
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        if (ch != keyCode) continue;
        auto it = fv.byControl.find(m);
        if (it == fv.byControl.end() || !it->second->action) continue;
        // A menu drops down; a command of its own on the menu bar runs at once, as on Windows.
        if (m->Items().empty()) it->second->action->trigger();
        else fv.window->menuBar->setActiveAction(it->second->action);
        return true;
    }
    return false;
}

// Copy, cut and paste in a text box, on the model's text and selection.
void QtBackend::Impl::Clipboard(ControlView& cv, const QKeyEvent* e) {
    if (cv.kind != ui::Kind::TextBox && cv.kind != ui::Kind::RichTextBox && cv.kind != ui::Kind::ComboBox) return;
    bool copy = e->matches(QKeySequence::Copy), cut = e->matches(QKeySequence::Cut), paste = e->matches(QKeySequence::Paste);
    if (!copy && !cut && !paste) return;
    auto apply = [&](auto& box, bool locked, int maxLength) {
        if (copy || cut) {
            if (box.SelLength() > 0) self.SetClipboardText(box.SelText());
            if (cut && !locked && box.SelLength() > 0) box.SetSelText("");
            return;
        }
        if (locked) return;
        std::string add = self.ClipboardText();
        if (cv.kind == ui::Kind::ComboBox || (cv.kind == ui::Kind::TextBox && !static_cast<ui::TextBox&>(*cv.c).MultiLine)) {
            size_t nl = add.find_first_of("\r\n");
            if (nl != std::string::npos) add.resize(nl);
        }
        if (maxLength > 0) {
            int room = maxLength - (static_cast<int>(box.Text().size()) - box.SelLength());
            if (room < static_cast<int>(add.size())) add.resize(static_cast<size_t>(std::max(0, room)));
        }
        box.SetSelText(add);
    };
    if (cv.kind == ui::Kind::TextBox) {
        auto& t = static_cast<ui::TextBox&>(*cv.c);
        apply(t, t.Locked, t.MaxLength);
    } else if (cv.kind == ui::Kind::RichTextBox) {
        auto& t = static_cast<ui::RichTextBox&>(*cv.c);
        apply(t, t.Locked, 0);
    } else {
        auto& b = static_cast<ui::ComboBox&>(*cv.c);
        if (b.Style != 2) apply(b, b.Locked, b.MaxLength);
    }
}

// A window behind a modal one takes no keys: they belong to the modal window, even when
// the focus was left on the window behind (no window manager moved it, or one forced it).
static bool BlockedByModal(const QWidget* w) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && w->window() != modal && !modal->isAncestorOf(w);
}

bool QtBackend::Impl::KeyEvent(QWidget* w, QKeyEvent* e, bool press) {
    FormView* fv = FormOf(w);
    if (!fv || syncing) return false;
    if (BlockedByModal(w)) return true;
    ControlView* cv = ControlOf(w);
    if (NativeKey(cv, e)) return false;
    if (!press) return true; // KeyUp comes with the press, as the model raises it
    // A key the widget left alone is offered to its parents in turn; take it once.
    if (e == lastKey && lastKeyWidget && w != lastKeyWidget && w->isAncestorOf(lastKeyWidget)) return false;
    lastKey = e;
    lastKeyWidget = w;
    VbKey k = VbKeyOf(e->key(), static_cast<int>(e->modifiers()), e->text());
    if (!k.KeyCode) return true;
    ui::Form* form = fv->form;
    int key = e->key();
    bool nav = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
               key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // Navigation the model does not do itself is left to the widget and read back after.
    bool native = false;
    if (nav && cv) {
        switch (cv->kind) {
        case ui::Kind::ListBox: case ui::Kind::ComboBox: native = false; break;
        case ui::Kind::TextBox:
            native = static_cast<ui::TextBox*>(cv->c)->MultiLine || (k.Shift & ui::vbShiftMask);
            break;
        default: native = true; break;
        }
    }
    bool menuKey = (k.Shift & ui::vbAltMask) && !(k.Shift & ui::vbCtrlMask) && MenuAccessKey(*fv, k.KeyCode);
    if (menuKey) return true;
    ++depth;
    try {
        if (cv && cv->c->Focusable() && form->ActiveControl() != cv->c && !ui::User::Focus(*cv->c)) {
            --depth;
            SyncAll();
            return true;
        }
        if (cv) PullSelection(*cv);
        ui::User::Key(*form, k.KeyCode, k.Shift, k.Ascii);
        if (cv && !cv->dead && !fv->dead && form->ActiveControl() == cv->c) Clipboard(*cv, e);
    } catch (const std::exception& ex) {
        Report(ex.what());
    }
    --depth;
    if (native && cv && !cv->dead) {
        // Let the widget move, then take its new place into the model.
        QTimer::singleShot(0, this, [this, cv] { if (!cv->dead) Run([this, cv] { ReadBack(*cv); }); });
        return false;
    }
    SyncAll();
    if (depth == 0 && (cleanupPending || !graveyard.empty() || !removed.empty())) PostCleanup();
    return true;
}

bool QtBackend::Impl::eventFilter(QObject* obj, QEvent* e) {
    if (!obj->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(obj);
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // Keys in our windows go to the model before any Qt shortcut sees them.
        if (FormOf(w) && (BlockedByModal(w) || !NativeKey(ControlOf(w), static_cast<QKeyEvent*>(e)))) {
            e->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: return KeyEvent(w, static_cast<QKeyEvent*>(e), true);
    case QEvent::KeyRelease: return KeyEvent(w, static_cast<QKeyEvent*>(e), false);
    case QEvent::FocusIn: {
        if (syncing) return false;
        ControlView* cv = ControlOf(w);
        if (cv) cv->pressSelStart = -1;   // kept only for the click that brings the focus now
        if (!cv || !cv->c->Focusable() || cv->c->Parent().ActiveControl() == cv->c) return false;
        ui::Control* c = cv->c;
        Run([c] { ui::User::Focus(*c); }); // a Validate that cancels puts the focus back
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason) KeepSelectionThroughClick(*cv);
        return false;
    }
    case QEvent::ContextMenu:
        return ControlOf(w) != nullptr; // pop-up menus are the programs' own (MouseUp)
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick: {
        if (syncing) return false;
        ControlView* cv = ControlOf(w);
        if (!cv) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        ui::Control* c = cv->c;
        QPoint at = cv->w->mapFromGlobal(me->globalPosition().toPoint());
        float x = static_cast<float>(PixelsToTwips(at.x())), y = static_cast<float>(PixelsToTwips(at.y()));
        int shift = VbKeyOf(0, static_cast<int>(me->modifiers()), QString()).Shift;
        if (e->type() == QEvent::MouseButtonRelease && cv->pressSelStart >= 0) RestoreSelectionAfterClick(*cv);
        if (me->button() == Qt::RightButton) {
            if (e->type() == QEvent::MouseButtonPress) Run([=] { c->MouseDown(ui::vbRightButton, shift, x, y); });
            else if (e->type() == QEvent::MouseButtonRelease) Run([=] { c->MouseUp(ui::vbRightButton, shift, x, y); });
            return true;
        }
        if (cv->kind == ui::Kind::DataGrid && me->button() == Qt::LeftButton &&
            w == static_cast<QTableView*>(cv->w)->viewport()) {
            // A row click with the keys held, as the model chooses rows; Qt's own selection
            // never sees it.
            auto* g = static_cast<ui::DataGrid*>(c);
            if (e->type() == QEvent::MouseButtonPress) {
                auto* view = static_cast<GridView*>(cv->w);
                QModelIndex i = view->indexAt(me->position().toPoint());
                if (i.isValid() && view->GridRow(i.row()) < g->RowCount()) {
                    int row = view->GridRow(i.row()), col = i.column();
                    Run([=] {
                        ui::User::ClickRow(*g, row, shift);
                        if (col < g->ColumnCount() && col != g->Col()) g->SetCol(col);
                    });
                }
            } else if (e->type() == QEvent::MouseButtonDblClick) {
                Run([g] { g->DblClick(); });
            }
            return true;
        }
        bool passive = cv->kind == ui::Kind::Label || cv->kind == ui::Kind::Image || cv->kind == ui::Kind::PictureBox ||
                       cv->kind == ui::Kind::Frame;
        if (passive && me->button() == Qt::LeftButton) {
            if (e->type() == QEvent::MouseButtonRelease) Run([c] { ui::User::Click(*c); });
            else if (e->type() == QEvent::MouseButtonDblClick) Run([c] { c->DblClick(); });
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// A tick mostly changes its own form, and a 1 ms timer of a hidden form (the part list's
// background load) would otherwise resynchronise every visible form on every tick; whatever
// it did to the other forms shows within a frame.
void QtBackend::Impl::TimerTick(ui::Timer* t) {
    const ui::Form* own = &t->Parent();
    Run([t] { t->Tick(); }, own);
}

// ---- The backend ---------------------------------------------------------------------------------------

QtBackend::QtBackend() : impl_(std::make_unique<Impl>(*this)) {
    previous_ = ui::SetBackend(this);
    if (!dynamic_cast<FocusMarkStyle*>(QApplication::style())) QApplication::setStyle(new FocusMarkStyle);
}

QtBackend::~QtBackend() {
    ui::SetBackend(previous_);
    if (impl_->overrideCursor) QGuiApplication::restoreOverrideCursor();
}

QWidget* QtBackend::WindowOf(const ui::Form& form) const {
    FormView* fv = impl_->ViewOf(form);
    return fv ? fv->window : nullptr;
}

QWidget* QtBackend::WidgetOf(const ui::Control& control) const {
    FormView* fv = impl_->ViewOf(control.Parent());
    if (!fv) return nullptr;
    impl_->SyncForm(*fv);
    auto it = fv->byControl.find(&control);
    return it == fv->byControl.end() ? nullptr : it->second->w;
}

void QtBackend::SyncAll() { impl_->SyncAll(); }

void QtBackend::FormLoaded(ui::Form& form) {
    if (!impl_->ViewOf(form)) impl_->Build(form);
    for (ui::Control* c : form.Controls())
        if (c->kind() == ui::Kind::Timer) TimerChanged(*static_cast<ui::Timer*>(c));
    impl_->PostSync();
}

void QtBackend::FormShown(ui::Form& form) {
    FormView* fv = impl_->ViewOf(form);
    if (!fv) fv = &impl_->Build(form);
    fv->appliedState = -1;
    fv->holdMap = true;
    impl_->SyncForm(*fv);
    // Should Show not reach FormReady (an error on the way), the window still appears.
    QPointer<QWidget> win = fv->window;
    QTimer::singleShot(0, impl_.get(), [this, win, &form] {
        FormView* again = win ? impl_->ViewOf(form) : nullptr;
        if (!again || !again->holdMap || again->loop) return;
        again->holdMap = false;
        impl_->PostSync();
    });
}

void QtBackend::FormReady(ui::Form& form) {
    FormView* fv = impl_->ViewOf(form);
    if (!fv || form.ShownModal()) return; // RunModal maps it, as modal
    fv->holdMap = false;
    impl_->SyncForm(*fv);
}

void QtBackend::FormHidden(ui::Form& form) {
    if (impl_->lastActive == &form) impl_->lastActive = nullptr;
    FormView* fv = impl_->ViewOf(form);
    if (!fv) return;
    fv->holdMap = false;
    fv->window->hide();
    if (fv->loop) fv->loop->quit();
}

void QtBackend::FormUnloaded(ui::Form& form) {
    for (auto it = impl_->timers.begin(); it != impl_->timers.end();) {
        if (it->second.form == &form) {
            delete it->second.q;
            it = impl_->timers.erase(it);
        } else {
            ++it;
        }
    }
    auto it = impl_->forms.find(&form);
    if (it == impl_->forms.end()) return;
    std::unique_ptr<FormView> fv = std::move(it->second);
    impl_->forms.erase(it);
    fv->dead = true;
    for (auto& cv : fv->controls) impl_->Kill(*cv);
    for (auto& c : fv->conns) QObject::disconnect(c);
    fv->window->onClose = nullptr;
    fv->window->onResize = nullptr;
    fv->window->onStateChange = nullptr;
    fv->window->onActivate = nullptr;
    fv->window->hide();
    impl_->byWindow.erase(fv->window);
    impl_->byWindow.erase(fv->window->client);
    if (impl_->lastActive == &form) impl_->lastActive = nullptr;
    if (fv->loop) fv->loop->quit();
    impl_->graveyard.push_back(std::move(fv));
    impl_->PostCleanup();
    // As in Visual Basic, the program ends when its last form is unloaded, hidden forms
    // included (before the event loop runs this does nothing).
    if (impl_->forms.empty()) QCoreApplication::quit();
}

void QtBackend::FormChanged(ui::Form& form) {
    // Controls may be half built or half destroyed here: look at them later.
    for (auto it = impl_->timers.begin(); it != impl_->timers.end();) {
        const auto& all = form.Controls();
        bool gone = it->second.form == &form &&
                    std::find(all.begin(), all.end(), static_cast<ui::Control*>(it->first)) == all.end();
        if (gone) {
            delete it->second.q;
            it = impl_->timers.erase(it);
        } else {
            ++it;
        }
    }
    impl_->PostSync();
}

void QtBackend::FocusChanged(ui::Form& form, ui::Control*) {
    FormView* fv = impl_->ViewOf(form);
    if (!fv || impl_->syncing) return;
    impl_->syncing = true;
    impl_->SyncFocus(*fv);
    impl_->syncing = false;
}

void QtBackend::Repaint(ui::Form& form) {
    FormView* fv = impl_->ViewOf(form);
    if (!fv) return;
    impl_->SyncForm(*fv);
    fv->window->repaint();
}

void QtBackend::RunModal(ui::Form& form) {
    FormView* fv = impl_->ViewOf(form);
    if (!fv || !form.Loaded() || !form.Visible()) return;
    QWidget* win = fv->window;
    // Qt takes a window's modality only while it is hidden; one shown before as modeless is
    // unmapped first.
    if (win->isVisible()) win->hide();
    win->setWindowModality(Qt::ApplicationModal);
    fv->holdMap = false;
    impl_->SyncAll();
    if (!win->isVisible()) win->show();
    win->activateWindow();
    QEventLoop loop;
    fv->loop = &loop;
    ++impl_->depth;
    loop.exec(QEventLoop::DialogExec);
    --impl_->depth;
    // The view may be gone (unloaded); look it up again.
    if (FormView* again = impl_->ViewOf(form)) {
        again->loop = nullptr;
        again->window->setWindowModality(Qt::NonModal);
    } else {
        for (auto& dead : impl_->graveyard)
            if (dead->loop == &loop) dead->loop = nullptr;
    }
    impl_->SyncAll();
}

namespace {

// Esc and the close box do nothing on a box without a cancelling button (Yes/No,
// Abort/Retry/Ignore), as on Windows.
class NoEscape : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) { e->ignore(); return true; }
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return true;
        return false;
    }
};

} // namespace

int QtBackend::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    impl_->SyncAll();
    MsgBoxShape s = MsgBoxShapeOf(buttons);
    QMessageBox box(static_cast<QMessageBox::Icon>(s.Icon), FromCp1252(title), ToWidgetLines(prompt),
                    static_cast<QMessageBox::StandardButtons>(s.Buttons), impl_->ActiveWindow());
    box.setDefaultButton(static_cast<QMessageBox::StandardButton>(s.DefaultButton));
    NoEscape guard;
    if (s.EscapeButton) box.setEscapeButton(static_cast<QMessageBox::StandardButton>(s.EscapeButton));
    else box.installEventFilter(&guard);
    if (buttons & ui::vbSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The box takes the keyboard, also where no window manager would give it the focus.
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    ++impl_->depth;
    box.exec();
    --impl_->depth;
    QAbstractButton* clicked = box.clickedButton();
    int pressed = clicked ? static_cast<int>(box.standardButton(clicked)) : s.EscapeButton;
    impl_->SyncAll();
    return MsgBoxResult(pressed ? pressed : s.DefaultButton);
}

std::optional<std::string> QtBackend::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) {
    impl_->SyncAll();
    QInputDialog dlg(impl_->ActiveWindow());
    dlg.setWindowTitle(FromCp1252(title));
    dlg.setLabelText(ToWidgetLines(prompt));
    dlg.setTextValue(FromCp1252(defaultText));
    ++impl_->depth;
    int result = dlg.exec();
    --impl_->depth;
    impl_->SyncAll();
    if (result != QDialog::Accepted) return std::nullopt;
    return ToCp1252(dlg.textValue());
}

namespace {

// "Text (*.txt)|*.txt|All files|*.*" as Qt's "Text (*.txt);;All files (*.*)".
QStringList NameFilters(const std::string& filter) {
    QStringList parts = FromCp1252(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

} // namespace

bool QtBackend::ShowDialog(ui::CommonDialog& d, ui::DialogKind kind) {
    impl_->SyncAll();
    QWidget* parent = impl_->ActiveWindow();
    if (kind == ui::DialogKind::Printer) {
        print::PrinterDialog pd;
        if (!d.DialogTitle.empty()) pd.Title = d.DialogTitle;
        std::vector<print::PrinterInfo> printers = print::Printers();
        std::string want = d.PrinterName.empty() ? print::CurrentPrinter().DeviceName() : d.PrinterName;
        for (size_t i = 0; i < printers.size(); ++i)
            if (printers[i].DeviceName == want) pd.PrinterIndex = static_cast<int>(i);
        pd.Copies = std::max(1, d.Copies);
        pd.Orientation = d.Orientation == print::vbPRORLandscape ? print::vbPRORLandscape : print::vbPRORPortrait;
        pd.AllPages = (d.Flags & 2) == 0; // cdlPDPageNums
        pd.MinPage = std::max(1, d.Min);
        pd.MaxPage = std::max(pd.MinPage, d.Max);
        pd.FromPage = std::max(pd.MinPage, d.FromPage);
        pd.ToPage = std::max(pd.FromPage, d.ToPage);
        ++impl_->depth;
        bool ok = RunPrinterDialog(pd);
        --impl_->depth;
        impl_->SyncAll();
        if (!ok) return false;
        if (pd.PrinterIndex >= 0 && pd.PrinterIndex < static_cast<int>(printers.size()))
            d.PrinterName = printers[static_cast<size_t>(pd.PrinterIndex)].DeviceName;
        d.Copies = pd.Copies;
        d.Orientation = pd.Orientation;
        d.FromPage = pd.FromPage;
        d.ToPage = pd.ToPage;
        d.Flags = pd.AllPages ? (d.Flags & ~2) : (d.Flags | 2);
        return true;
    }
    QFileDialog dlg(parent, FromCp1252(d.DialogTitle), FromCp1252(d.InitDir));
    QStringList filters = NameFilters(d.Filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        int i = std::clamp(d.FilterIndex - 1, 0, static_cast<int>(filters.size()) - 1);
        dlg.selectNameFilter(filters[i]);
    }
    dlg.setAcceptMode(kind == ui::DialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(kind == ui::DialogKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!d.DefaultExt.empty()) dlg.setDefaultSuffix(FromCp1252(d.DefaultExt));
    if (!d.FileName.empty()) dlg.selectFile(FromCp1252(d.FileName));
    // A file the flags refuse keeps the dialog open, with Windows' words for why.
    QString chosen;
    for (;;) {
        ++impl_->depth;
        int result = dlg.exec();
        --impl_->depth;
        impl_->SyncAll();
        if (result != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
        chosen = dlg.selectedFiles().front();
        std::string problem = ui::FileChoiceProblem(d, kind, ToCp1252(chosen));
        if (problem.empty()) break;
        QMessageBox::warning(&dlg, dlg.windowTitle(), ToWidgetLines(problem));
    }
    d.FileName = ToCp1252(chosen);
    d.FileTitle = ToCp1252(QFileInfo(chosen).fileName());
    int fi = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
    if (fi >= 0) d.FilterIndex = fi + 1;
    return true;
}

ui::Menu* QtBackend::PopupMenu(ui::Form& form, ui::Menu& menu, float x, float y) {
    impl_->SyncAll();
    QMenu popup;
    std::unordered_map<QAction*, ui::Menu*> chosen;
    std::function<void(QMenu*, ui::Menu&)> fill = [&](QMenu* qm, ui::Menu& m) {
        for (ui::Menu* item : m.Items()) {
            if (!item->Visible) continue;
            if (item->IsSeparator()) { qm->addSeparator(); continue; }
            QString text = FromCp1252(item->Caption);
            QString keys = ShortcutText(*item);
            if (!keys.isEmpty()) text += QLatin1Char('\t') + keys;
            if (!item->Items().empty()) {
                QMenu* sub = qm->addMenu(text);
                sub->setEnabled(item->Enabled);
                ui::Menu* dropping = item;
                QObject::connect(sub, &QMenu::aboutToShow, [this, dropping] { impl_->Run([dropping] { dropping->Click(); }); });
                fill(sub, *item);
                continue;
            }
            QAction* a = qm->addAction(text);
            a->setEnabled(item->Enabled);
            if (item->Checked) { a->setCheckable(true); a->setChecked(true); }
            chosen[a] = item;
        }
    };
    fill(&popup, menu);
    QPoint at = QCursor::pos();
    FormView* fv = impl_->ViewOf(form);
    if (fv && x >= 0 && y >= 0)
        at = fv->window->client->mapToGlobal(QPoint(TwipsToPixels(static_cast<int>(x)), TwipsToPixels(static_cast<int>(y))));
    ++impl_->depth;
    QAction* picked = popup.exec(at);
    --impl_->depth;
    auto it = chosen.find(picked);
    return it == chosen.end() ? nullptr : it->second;
}

void QtBackend::TimerChanged(ui::Timer& t) {
    bool runs = t.IsEnabled() && t.Interval() > 0 && t.Parent().Loaded();
    auto it = impl_->timers.find(&t);
    if (!runs) {
        if (it != impl_->timers.end()) {
            delete it->second.q;
            impl_->timers.erase(it);
        }
        return;
    }
    if (it == impl_->timers.end()) {
        Impl::TimerEntry e;
        e.q = new QTimer();
        e.form = &t.Parent();
        ui::Timer* timer = &t;
        Impl* impl = impl_.get();
        QObject::connect(e.q, &QTimer::timeout, impl, [impl, timer] { impl->TimerTick(timer); });
        it = impl_->timers.emplace(&t, e).first;
    }
    it->second.q->start(t.Interval()); // every change restarts the countdown
}

void QtBackend::DoEvents() {
    impl_->SyncAll();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtBackend::Beep() { QApplication::beep(); }

void QtBackend::MousePointerChanged(int pointer) {
    if (pointer == ui::vbDefault) {
        if (impl_->overrideCursor) QGuiApplication::restoreOverrideCursor();
        impl_->overrideCursor = false;
        return;
    }
    QCursor cursor(CursorOf(pointer));
    if (impl_->overrideCursor) QGuiApplication::changeOverrideCursor(cursor);
    else QGuiApplication::setOverrideCursor(cursor);
    impl_->overrideCursor = true;
}

std::string QtBackend::ClipboardText() { return ToCp1252(QGuiApplication::clipboard()->text()); }

void QtBackend::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(FromCp1252(text)); }

ui::ScreenInfo QtBackend::Screen() {
    ui::ScreenInfo s;
    QScreen* screen = QGuiApplication::primaryScreen();
    int tpp = static_cast<int>(TwipsPerPixel() + 0.5);
    s.TwipsPerPixelX = s.TwipsPerPixelY = tpp;
    if (screen) {
        s.Width = PixelsToTwips(screen->geometry().width());
        s.Height = PixelsToTwips(screen->geometry().height());
    }
    return s;
}

} // namespace qt
