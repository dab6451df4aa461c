// platform/qt/Desktop.h -- a program's session on the desktop: the Qt application, the
// window and printing backends, and what the desktop needs beyond them (window images,
// and bringing a window to the front when another program asks through the window
// registry).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Form;
}

namespace qt {

class Desktop {
public:
    Desktop(int& argc, char** argv);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The form's window as PNG bytes; "" when it has none.
    std::string WindowImagePng(const ui::Form& form) const;

    // When another program asks (os::FindWindowByTitle with activate), the form that
    // `target` names is restored and raised. Requests are polled four times a second.
    void RaiseOnActivation(std::function<ui::Form*()> target);

    // Runs the event loop until the last window closes; the program's exit code.
    int Exec();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace qt
