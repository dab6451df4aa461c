// platform/ui/Backend.cpp -- the backend in use.
#include "platform/ui/Backend.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Headless.h"

namespace ui {

namespace {

Backend* current = nullptr;

// Used when no backend was installed: a headless backend without a script, so anything
// modal fails loudly instead of blocking.
Backend& Fallback() {
    static HeadlessBackend* fallback = [] {
        static HeadlessBackend b;
        SetBackend(nullptr); // it installed itself; keep it only as the fallback
        return &b;
    }();
    return *fallback;
}

} // namespace

int Backend::FrameHeight(const Form& form) {
    // Caption bar and borders; a visible menu bar adds its height.
    for (Menu* m : form.MenuBar())
        if (m->Visible) return 420 + 300;
    return 420;
}

Backend& CurrentBackend() { return current ? *current : Fallback(); }

Backend* SetBackend(Backend* backend) {
    Backend* old = current;
    current = backend;
    return old;
}

} // namespace ui
