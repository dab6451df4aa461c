// common/ScopedValue.h -- a variable set for a scope and put back as it was when it ends (or,
// given `after`, set to that: a mode whose end state is fixed, as the default mouse pointer).
#pragma once

#include <utility>

namespace common {

template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable_(variable), saved_(std::move(variable)) {
        variable_ = std::move(value);
    }
    ScopedValue(T& variable, T value, T after) : variable_(variable), saved_(std::move(after)) {
        variable_ = std::move(value);
    }
    ~ScopedValue() { variable_ = std::move(saved_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable_;
    T saved_;
};

} // namespace common
