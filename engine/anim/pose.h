// PoseBuffer: what the playing clips write into their targets this frame, blended by weight.
// Shared by the legacy Animation and the Animator. A pose lives only inside one step, so the
// steps borrow their buffers from one shared set (PoseScratch) that keeps its storage: it grows to
// the largest pose once, and a new animator, or an old one playing a bigger clip, allocates nothing.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/animation_clip.h"

namespace engine {
class Transform;
}

namespace engine::anim {

class PoseBuffer {
public:
    void Clear() { entries_.clear(); }
    // Adds one track's keys at clip time t with weight w.
    void Add(Transform* target, const ClipTrack& track, float t, float w);
    // Lays `upper` over this pose with weight w (0..1): channels `upper` animates move towards
    // its values; channels only this pose has stay. A layer over the layers below it.
    void Overlay(const PoseBuffer& upper, float w);
    // Writes the blended values into the targets.
    void Apply() const;
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        Transform* target;
        glm::vec3 pos{0.f}, rot{0.f}, scale{0.f};
        float posW = 0, rotW = 0, scaleW = 0, alpha = 0, alphaW = 0;
        const SpriteKey* sprite = nullptr;
        float spriteW = -1;
    };
    Entry& At(Transform* target);
    std::vector<Entry> entries_;
};

// A pose buffer borrowed for one step, cleared. Borrowed again while held (a step that steps
// another animator), the next buffer of the set is lent, so nested steps never share one.
// Cheap to make: every animator's step makes two (the animation steps run on the main thread).
class PoseScratch {
public:
    PoseScratch() : buffer_(lent_ < kShallow ? &shallow_[lent_] : Deep(lent_)) {
        ++lent_;
        buffer_->Clear();
    }
    ~PoseScratch() { --lent_; }
    PoseScratch(const PoseScratch&) = delete;
    PoseScratch& operator=(const PoseScratch&) = delete;
    PoseBuffer& operator*() const { return *buffer_; }
    PoseBuffer* operator->() const { return buffer_; }

private:
    static constexpr std::size_t kShallow = 8;  // steps nested deeper borrow from Deep
    static inline PoseBuffer shallow_[kShallow];
    static inline std::size_t lent_ = 0;
    static PoseBuffer* Deep(std::size_t depth);
    PoseBuffer* buffer_;
};

}  // namespace engine::anim
