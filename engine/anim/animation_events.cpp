#include "engine/anim/animation_events.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine::anim {

AnimationEvents& AnimationEvents::Of(GameObject* go) {
    if (auto* e = go->GetComponent<AnimationEvents>()) return *e;
    return *go->AddComponent<AnimationEvents>();
}

void AnimationEvents::Add(std::string fn, const Object* owner, Handler handler) {
    if (fn.empty() || !handler) return;
    Entry e{std::move(fn), Ref<Object>(const_cast<Object*>(owner)), owner != nullptr, false, std::move(handler)};
    // Entries whose owner died since are dropped here (a raise only skips them), so an object
    // whose handlers are added afresh for every owner keeps a short list.
    if (!raising_) CompactChanged();
    (raising_ ? pending_ : entries_).push_back(std::move(e));
}

void AnimationEvents::RemoveOwner(const Object* owner) {
    for (Entry& e : entries_)
        if (e.owned && e.owner.get() == owner) e.dead = marked_ = true;
    std::erase_if(pending_, [&](const Entry& e) { return e.owned && e.owner.get() == owner; });
    Compact();
}

void AnimationEvents::Remove(std::string_view fn) {
    for (Entry& e : entries_)
        if (e.fn == fn) e.dead = marked_ = true;
    std::erase_if(pending_, [&](const Entry& e) { return e.fn == fn; });
    Compact();
}

bool AnimationEvents::Has(std::string_view fn) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.fn == fn && Live(e); }) ||
           std::any_of(pending_.begin(), pending_.end(), [&](const Entry& e) { return e.fn == fn && Live(e); });
}

void AnimationEvents::Compact() {
    if (!raising_ && (marked_ || !pending_.empty())) CompactChanged();
}

void AnimationEvents::CompactChanged() {
    std::erase_if(entries_, [this](const Entry& e) { return !Live(e); });
    for (Entry& e : pending_) entries_.push_back(std::move(e));
    pending_.clear();
    marked_ = false;
}

bool AnimationEvents::Raise(const AnimationEvent& ev) {
    Compact();
    // While handlers run, additions wait in pending_ and removals only mark, so the entry a
    // handler runs from stays where it is.
    ++raising_;
    bool any = false;
    const Ref<AnimationEvents> self(this);
    for (Entry& e : entries_) {
        if (e.fn != ev.fn || !Live(e)) continue;
        any = true;
        e.handler(ev);
        if (!self) return true;  // a handler destroyed the object: stop here
    }
    --raising_;
    Compact();
    return any;
}

}  // namespace engine::anim
