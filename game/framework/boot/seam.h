// Seam<I>: one typed slot for a neighbour a subsystem calls before (or without) its owner. The
// owner sets it (`slot = &impl`) and clears it (`slot = nullptr`); callers test it like a
// pointer and skip the call while it is empty. Every slot carries its full name
// ("StateHooks::buildings") and joins one list, so Seams::EmptySlots() names what is missing.
#pragma once

#include <string>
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

template <class I>
class Seam final : public SeamBase {
public:
    explicit Seam(const char* name, I* impl = nullptr) : SeamBase(name), impl_(impl) {}
    Seam(const Seam& other) : SeamBase(other), impl_(other.impl_) {}
    Seam& operator=(const Seam& other) {
        impl_ = other.impl_;
        return *this;
    }
    Seam& operator=(I* impl) {
        impl_ = impl;
        return *this;
    }
    operator I*() const { return impl_; }
    I* operator->() const { return impl_; }
    I* get() const { return impl_; }
    bool filled() const override { return impl_ != nullptr; }

private:
    I* impl_;
};

class Seams {
public:
    // Names of every slot now empty, sorted, each once.
    static std::vector<std::string> EmptySlots();
    // Names of every slot, sorted, each once.
    static std::vector<std::string> AllSlots();
};

}  // namespace game
