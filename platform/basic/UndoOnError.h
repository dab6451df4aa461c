// platform/basic/UndoOnError.h -- what a scope undoes when an error leaves it: `undo` runs
// then, and not when the scope ends normally. It replaces catch (...) { undo; throw; }.
//
//     files::Open(temp, ...);
//     basic::UndoOnError dropTemp([&] { ::unlink(temp.c_str()); });
//     WriteEverything();          // an error here removes temp on its way out
//
// `undo` must not throw: it runs while the error is on its way out, and the error is the one
// the caller hears of.
#pragma once

#include <exception>
#include <utility>

namespace basic {

template <class Undo>
class UndoOnError {
public:
    explicit UndoOnError(Undo undo) : undo_(std::move(undo)), errors_(std::uncaught_exceptions()) {}
    ~UndoOnError() {
        if (std::uncaught_exceptions() > errors_) undo_();
    }
    UndoOnError(const UndoOnError&) = delete;
    UndoOnError& operator=(const UndoOnError&) = delete;

private:
    Undo undo_;
    int errors_;
};

} // namespace basic
