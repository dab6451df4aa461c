// testing/ErrorOf.h -- the run-time error number a call raises, for tables of error cases.
#pragma once

#include <utility>

#include "platform/basic/Errors.h"

namespace testsupport {

// The Visual Basic error number `call` raised; 0 when it returned normally.
template <class F>
int ErrorOf(F&& call) {
    try {
        std::forward<F>(call)();
    } catch (const basic::RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

} // namespace testsupport
