#include "platform/qt/Desktop.h"

#include <QApplication>
#include <QBuffer>
#include <QTimer>
#include <QWidget>

#include "platform/os/WindowRegistry.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtPrint.h"

namespace qt {

struct Desktop::State {
    State(int& argc, char** argv) : app(argc, argv) {}
    QApplication app; // first: the backends need it
    QtBackend windows;
    PrintBackend printing;
    QTimer activationPoll;
};

Desktop::Desktop(int& argc, char** argv) : state_(std::make_unique<State>(argc, argv)) {}

Desktop::~Desktop() = default;

std::string Desktop::WindowImagePng(const ui::Form& form) const {
    QWidget* w = state_->windows.WindowOf(form);
    if (!w) return "";
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    w->grab().save(&buffer, "PNG");
    return png.toStdString();
}

void Desktop::RaiseOnActivation(std::function<ui::Form*()> target) {
    os::SetActivateHandler([this, target = std::move(target)](int) {
        ui::Form* form = target();
        QWidget* w = form ? state_->windows.WindowOf(*form) : nullptr;
        if (!w) return;
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
    });
    QObject::connect(&state_->activationPoll, &QTimer::timeout,
                     [] { os::PollActivationRequests(); });
    state_->activationPoll.start(250);
}

int Desktop::Exec() { return state_->app.exec(); }

} // namespace qt
