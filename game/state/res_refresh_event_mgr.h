// ResRefreshEventMgr: the per-resource change channel that screens and rooms listen on.
#pragma once

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <typeindex>
#include <vector>

#include "game/framework/util/singleton.h"
#include "game/state/state_types.h"

namespace game {

// A listener: its target object and handler identify it, so a callback built anew from the same
// object and handler removes the registered one.
class ResCallback {
public:
    ResCallback() = default;
    // Any callable, identified by (target, handlerKey).
    ResCallback(const void* target, std::uintptr_t handlerKey, std::function<void()> fn)
        : target_(target), type_(typeid(void)), fn_(std::move(fn)) {
        std::memcpy(key_.data(), &handlerKey, sizeof handlerKey);
    }
    // obj->method(), identified by the object and the member function.
    template <class T>
    static ResCallback Bind(T* obj, void (T::*method)()) {
        ResCallback c;
        c.target_ = obj;
        c.type_ = typeid(T);
        static_assert(sizeof(method) <= sizeof(c.key_));
        std::memcpy(c.key_.data(), &method, sizeof(method));
        c.fn_ = [obj, method] { (obj->*method)(); };
        return c;
    }
    // The callback is skipped once `life` has expired (its owner is gone).
    ResCallback& TiedTo(std::weak_ptr<const void> life) {
        life_ = std::move(life);
        tied_ = true;
        return *this;
    }

    bool SameAs(const ResCallback& o) const { return target_ == o.target_ && type_ == o.type_ && key_ == o.key_; }
    bool Alive() const { return fn_ && (!tied_ || !life_.expired()); }
    void operator()() const { fn_(); }

private:
    const void* target_ = nullptr;
    std::type_index type_{typeid(void)};
    std::array<unsigned char, 32> key_{};
    std::function<void()> fn_;
    std::weak_ptr<const void> life_;
    bool tied_ = false;
};

class ResRefreshEventMgr : public ProcessSingleton<ResRefreshEventMgr> {
public:
    void AddListener(ResType type, ResCallback callback);
    void AddListener(ResCallback callback, std::span<const ResType> types);
    void RemoveListener(ResType type, const ResCallback& callback);
    void RemoveListener(const ResCallback& callback, std::span<const ResType> types);
    // Calls the type's listeners in registration order. The walk runs over a snapshot, so a
    // listener may add or remove registrations; one removed during the walk is not called.
    void Notify(ResType type);
    std::size_t ListenerCount(ResType type) const;

private:
    struct Entry {
        ResCallback callback;
        bool removed = false;
    };
    std::map<ResType, std::vector<std::shared_ptr<Entry>>> listeners;
    // One walk copy per nesting depth, kept for reuse (a deque, so a deeper one never moves them).
    std::deque<std::vector<std::shared_ptr<Entry>>> snapshots_;
    std::size_t depth_ = 0;
};

}  // namespace game
