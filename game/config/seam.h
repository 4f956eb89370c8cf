// Seam<I>: one typed slot for a neighbour a subsystem calls before (or without) its owner. The
// owner sets it (`slot = &impl`) and clears it (`slot = nullptr`); callers test it like a
// pointer and skip the call while it is empty. FnSeam<Sig>: the same for one function, set,
// tested and called like a std::function. Every slot carries its full name
// ("StateHooks::buildings", "RoomWater::takeOneWater") and joins one list, so
// Seams::EmptySlots() names what is missing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class SeamBase {
public:
    const char* name() const { return name_; }
    virtual bool filled() const = 0;

protected:
    explicit SeamBase(const char* name);
    SeamBase(const SeamBase& other);
    SeamBase& operator=(const SeamBase&) { return *this; }  // a slot keeps its own name and place
    virtual ~SeamBase();

private:
    const char* name_;
};

// A slot may carry a working default (`fallback`): it serves while nothing is set, clearing
// the slot goes back to it, and the slot is never listed empty. assigned() is what was set.
template <class I>
class Seam final : public SeamBase {
public:
    explicit Seam(const char* name, I* impl = nullptr, I* fallback = nullptr)
        : SeamBase(name), impl_(impl), fallback_(fallback) {}
    Seam(const Seam& other) : SeamBase(other), impl_(other.impl_), fallback_(other.fallback_) {}
    Seam& operator=(const Seam& other) {
        impl_ = other.impl_;
        return *this;
    }
    Seam& operator=(I* impl) {
        impl_ = impl;
        return *this;
    }
    operator I*() const { return get(); }
    I* operator->() const { return get(); }
    I* get() const { return impl_ ? impl_ : fallback_; }
    I* assigned() const { return impl_; }
    bool filled() const override { return get() != nullptr; }

private:
    I* impl_;
    I* fallback_;
};

// A function slot. `slot = fn;` sets it, `slot = nullptr;` clears it, `if (slot) slot(args);`
// calls it. A slot may carry a working default (the packed bundle's loader, the platform clock):
// the default serves while nothing is set, clearing the slot goes back to it, and a slot with a
// default is never listed empty. assigned() is what was set (empty while the default serves);
// version() counts the assignments, for a reader that caches what the slot gave it.
template <class Sig>
class FnSeam;

template <class R, class... A>
class FnSeam<R(A...)> final : public SeamBase {
public:
    using Fn = std::function<R(A...)>;
    explicit FnSeam(const char* name, Fn fallback = nullptr) : SeamBase(name), fallback_(std::move(fallback)) {}
    FnSeam(const FnSeam& other) : SeamBase(other), fn_(other.fn_), fallback_(other.fallback_) {}
    // A copy assigned takes what the other slot had set; this slot keeps its own default.
    FnSeam& operator=(const FnSeam& other) { return *this = other.fn_; }
    FnSeam& operator=(Fn fn) {
        fn_ = std::move(fn);
        ++version_;
        return *this;
    }
    explicit operator bool() const { return fn_ || fallback_; }
    friend bool operator==(const FnSeam& slot, std::nullptr_t) { return !slot; }
    R operator()(A... args) const { return fn_ ? fn_(std::forward<A>(args)...) : fallback_(std::forward<A>(args)...); }
    const Fn& assigned() const { return fn_; }
    bool hasDefault() const { return static_cast<bool>(fallback_); }
    unsigned version() const { return version_; }
    bool filled() const override { return static_cast<bool>(*this); }

private:
    Fn fn_;
    Fn fallback_;
    unsigned version_ = 0;
};

class Seams {
public:
    // Names of every slot now empty, sorted, each once.
    static std::vector<std::string> EmptySlots();
    // Names of every slot, sorted, each once.
    static std::vector<std::string> AllSlots();
};

}  // namespace game
