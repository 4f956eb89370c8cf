// NotCopied<T>: a member that a copy of its owner does not take. Components are copied when an
// object is cloned from a template, and a clone starts with none of its original's pending work
// (walks under way, delayed steps), as it starts with none of its timers; pending work is often
// move-only (inline continuations), which is why the member would otherwise forbid the copy.
#pragma once

#include <utility>

namespace game {

template <class T>
struct NotCopied {
    T value{};
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied(NotCopied&&) noexcept = default;
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied& operator=(NotCopied&&) noexcept = default;
    T& operator*() { return value; }
    const T& operator*() const { return value; }
    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

}  // namespace game
