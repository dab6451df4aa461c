// platform/qt/QtBackend.cpp -- forms as Qt windows, controls as widgets, input as ui::User.
//
// The model is the only holder of state. Widgets are brought up to date from it by
// SyncForm after every call into the model (an input event, a timer tick, a notification
// from the model), with `syncing` set so that the signals this raises are ignored. Input
// goes the other way: keys are taken in an application-wide event filter before Qt's
// shortcuts and sent to ui::User::Key; clicks, picks and selections arrive as the widgets'
// signals and are sent to the matching ui::User call. This file holds the model's calls
// into the backend; Impl.h names the files that hold the rest.
#include "platform/qt/QtBackend.h"

#include "platform/qt/Impl.h"
#include "platform/qt/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormCheck.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace qt {

// ---- Running model code ---------------------------------------------------------------------

QtBackend::Impl::Impl(QtBackend& s) : self(s) {
    qApp->installEventFilter(this);
    QObject::connect(&frameSync, &QTimer::timeout, this, [this] { SyncAll(); });
}

QtBackend::Impl::~Impl() {
    qApp->removeEventFilter(this);
    for (auto& kv : timers) delete kv.second.q;
    for (auto& kv : forms) delete kv.second->window;
    for (auto& fv : graveyard) delete fv->window;
}

void QtBackend::Impl::PostFrameSync() {
    if (frameSync.isActive()) return;
    frameSync.setSingleShot(true);
    frameSync.start(FrameMs);
}

void QtBackend::Impl::Report(const std::string& text) {
    if (self.UnhandledError) {
        self.UnhandledError(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    QMessageBox::critical(nullptr, FromCp1252(ui::App.Title), FromCp1252(text));
    std::exit(1);
}

void QtBackend::Impl::PostCleanup() {
    cleanupPending = true;
    QTimer::singleShot(0, this, [this] {
        if (depth != 0) return; // Run posts again when the outermost procedure ends
        cleanupPending = false;
        for (auto& fv : graveyard) fv->window->deleteLater();
        graveyard.clear();
        removed.clear();
    });
}

void QtBackend::Impl::PostSync() {
    if (syncPosted) return;
    syncPosted = true;
    QTimer::singleShot(0, this, [this] {
        syncPosted = false;
        SyncAll();
    });
}

ControlView* QtBackend::Impl::ControlOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        auto it = byWidget.find(w);
        if (it != byWidget.end()) return it->second->dead ? nullptr : it->second;
        if (byWindow.count(w)) return nullptr;
    }
    return nullptr;
}

FormView* QtBackend::Impl::FormOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        auto it = byWindow.find(w);
        if (it != byWindow.end()) return it->second->dead ? nullptr : it->second;
        // A window of its own (a message box, an input box, a drop-down) is parented to a
        // form's window but is none of the form's controls: its keys are its own.
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

QWidget* QtBackend::Impl::ActiveWindow() {
    ui::Form* f = ui::Screen.ActiveForm();
    FormView* fv = f ? ViewOf(*f) : nullptr;
    return fv && fv->window->isVisible() ? fv->window : nullptr;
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
    UseFocusMarkStyle();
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
    // A live run names a file that collects what ui::CheckForm finds in each window shown.
    if (const char* log = std::getenv("QUORLIX_FORM_CHECK_LOG"); log && *log) {
        std::ofstream out(log, std::ios::app);
        for (const std::string& problem : ui::CheckForm(form)) out << problem << '\n';
    }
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

void QtBackend::Prepare(ui::Form& form) {
    FormView* fv = impl_->ViewOf(form);
    if (!fv || form.Visible()) return;
    impl_->SyncForm(*fv);
    fv->window->ensurePolished();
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
        s.AvailableWidth = PixelsToTwips(screen->availableGeometry().width());
        s.AvailableHeight = PixelsToTwips(screen->availableGeometry().height());
    }
    return s;
}

} // namespace qt
