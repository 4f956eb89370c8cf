// AnimationEvents: the handlers of an object's clip events, by name. Components on the
// animated object register the names they answer; the object's Animator raises each event of
// its playing clips here.
//
//   AnimationEvents::Of(gameObject()).Add("AnimatEvent_AtkHit", this, [this](const AnimationEvent&) { Hit(); });
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::anim {

class AnimationClip;

struct AnimationEvent {
    std::string_view fn;
    std::string_view arg;
    std::string_view state;
    const AnimationClip* clip = nullptr;
    int layer = 0;
    float t = 0;  // normalised time of the event in its clip
};

class AnimationEvents : public Component {
public:
    using Handler = std::function<void(const AnimationEvent&)>;
    using KindOwner = AnimationEvents;  // found by kind bit: an animator looks it up for every event

    AnimationEvents() { AddKind(KindBitOf<AnimationEvents>()); }
    // A copy (an instantiated template) starts empty: handlers belong to the original's components.
    AnimationEvents(const AnimationEvents& o) : Component(o) {}

    // The object's registry, added when it has none.
    static AnimationEvents& Of(GameObject* go);

    // Handlers of one name run in the order they were added. `owner` (may be null) ties the
    // handler to a component: once the owner is destroyed the handler is dropped.
    void Add(std::string fn, const Object* owner, Handler handler);
    void RemoveOwner(const Object* owner);
    void Remove(std::string_view fn);
    bool Has(std::string_view fn) const;
    // Runs every live handler of the name; false when there was none.
    bool Raise(const AnimationEvent& e);

private:
    struct Entry {
        std::string fn;
        Ref<Object> owner;
        bool owned = false;
        bool dead = false;
        Handler handler;
    };
    bool Live(const Entry& e) const { return !e.dead && (!e.owned || e.owner.get()); }
    // Drops the marked entries and takes the pending ones in (only after a removal or an
    // addition while raising: otherwise there is nothing to do; an entry whose owner died is
    // skipped where it stands and dropped at the next change).
    void Compact();
    void CompactChanged();
    std::vector<Entry> entries_;
    std::vector<Entry> pending_;  // added while handlers run
    int raising_ = 0;
    bool marked_ = false;  // some entry was marked dead since the last compact
};

}  // namespace engine::anim
