#include "engine/anim/pose.h"

#include <deque>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace engine::anim {

// Buffers for steps nested deeper than the shallow ones; a deque keeps each where it is while
// more are added.
PoseBuffer* PoseScratch::Deep(std::size_t depth) {
    static std::deque<PoseBuffer> deep;
    while (deep.size() <= depth - kShallow) deep.emplace_back();
    return &deep[depth - kShallow];
}

PoseBuffer::Entry& PoseBuffer::At(Transform* target) {
    for (Entry& e : entries_)
        if (e.target == target) return e;
    return entries_.emplace_back(Entry{target});
}

void PoseBuffer::Add(Transform* target, const ClipTrack& tr, float t, float w) {
    Entry& a = At(target);
    if (!tr.position.empty()) a.pos += Sample(tr.position, t) * w, a.posW += w;
    if (!tr.rotation.empty()) a.rot += Sample(tr.rotation, t) * w, a.rotW += w;
    if (!tr.scale.empty()) a.scale += Sample(tr.scale, t) * w, a.scaleW += w;
    if (!tr.alpha.empty()) a.alpha += Sample(tr.alpha, t) * w, a.alphaW += w;
    if (!tr.sprite.empty() && w > a.spriteW) {
        a.sprite = SampleSprite(tr.sprite, t);
        a.spriteW = w;
        // A track's frames are resolved together the first time one is needed, and their cuts
        // wanted together: a sprite cut when shown is then made for the whole cycle in one go,
        // not one read of its atlas a key.
        if (a.sprite && !a.sprite->sprite)
            for (const SpriteKey& k : tr.sprite)
                if (!k.sprite && (k.sprite = AnimationClip::ResolveSprite(k.name)) && k.sprite->texture)
                    k.sprite->texture->Want();
    }
}

namespace {
// Blends one channel of `up` (a weighted sum) over `low` with weight w, as weighted sums of 1.
template <class V>
void OverlayChannel(V& low, float& lowW, const V& up, float upW, float w) {
    if (upW <= 0.f) return;
    const V upV = up / upW;
    if (lowW <= 0.f || w >= 1.f) {
        low = upV;
    } else {
        low = (low / lowW) * (1.f - w) + upV * w;
    }
    lowW = 1.f;
}
}  // namespace

void PoseBuffer::Overlay(const PoseBuffer& upper, float w) {
    if (w <= 0.f) return;
    for (const Entry& u : upper.entries_) {
        Entry& a = At(u.target);
        OverlayChannel(a.pos, a.posW, u.pos, u.posW, w);
        OverlayChannel(a.rot, a.rotW, u.rot, u.rotW, w);
        OverlayChannel(a.scale, a.scaleW, u.scale, u.scaleW, w);
        OverlayChannel(a.alpha, a.alphaW, u.alpha, u.alphaW, w);
        if (u.sprite && (w >= 0.5f || !a.sprite)) {
            a.sprite = u.sprite;
            a.spriteW = u.spriteW;
        }
    }
}

void PoseBuffer::Apply() const {
    for (const Entry& a : entries_) {
        const glm::vec3 pos = a.posW > 0 ? a.pos / a.posW : glm::vec3(0.f);
        const glm::quat rot = a.rotW > 0 ? math::Euler(a.rot / a.rotW) : glm::quat(1.f, 0.f, 0.f, 0.f);
        const glm::vec3 scale = a.scaleW > 0 ? a.scale / a.scaleW : glm::vec3(1.f);
        a.target->SetLocalPose(a.posW > 0 ? &pos : nullptr, a.rotW > 0 ? &rot : nullptr, a.scaleW > 0 ? &scale : nullptr);
        if (a.alphaW > 0) AnimationTargets::SetAlpha(a.target, a.alpha / a.alphaW);
        if (a.sprite) {
            if (!a.sprite->sprite) a.sprite->sprite = AnimationClip::ResolveSprite(a.sprite->name);
            if (a.sprite->sprite) AnimationTargets::SetSprite(a.target, a.sprite->sprite);
        }
    }
}

}  // namespace engine::anim
