/*
 * Reads a 2D skeleton from JSON and plays it on a canvas as one UI image per slot. Parse checks
 * the text and turns each animation into an AnimationClip whose tracks are addressed by slot name.
 * Initialize builds the child images, and ApplySkin gives them the sprites and alpha of the chosen
 * skin. Pose then lays the clips of the current tracks over the setup values. Each Update goes
 * through Step, which advances all tracks, poses once and only then raises completions, so
 * handlers may start other animations.
 */
#include "engine/anim/skeleton_graphic.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_layout.h"

namespace engine::anim {

namespace {
// A missing key counts as success and leaves the caller's default in out. The contains test has to
// come first, because operator[] on a const json object must not be given an absent key. A number
// that is not finite as a float is refused.
bool ReadNumber(const nlohmann::json& o, const char* k, float& out, bool allowNegative = true) {
    if (!o.contains(k)) return true;
    if (!o[k].is_number()) return false;
    out = o[k].get<float>();
    return std::isfinite(out) && (allowNegative || out >= 0.f);
}
}  // namespace

// Returns null on the first problem, with a message that names the place, such as slots[2].name.
// The error pointer may be null.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& e) -> std::shared_ptr<SkeletonData> {
        if (error) *error = e;
        return nullptr;
    };
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // tests.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("skeleton: not a JSON object");
    auto d = std::make_shared<SkeletonData>();
    if (j.contains("atlas")) {
        if (!j["atlas"].is_string()) return fail("atlas: not a string");
        d->atlas = j["atlas"].get<std::string>();
    }
    if (!j.contains("slots") || !j["slots"].is_array() || j["slots"].empty()) return fail("slots: missing or empty");
    for (std::size_t i = 0; i < j["slots"].size(); ++i) {
        const nlohmann::json& s = j["slots"][i];
        const std::string at = "slots[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return fail(at + ".name: missing");
        SkeletonSlot slot;
        slot.name = s["name"].get<std::string>();
        // Names must be unique because skins, tracks and slotIndex_ all find a slot by name.
        for (const auto& other : d->slots)
            if (other.name == slot.name) return fail(at + ".name: \"" + slot.name + "\" twice");
        float x = 0, y = 0, sx = 1, sy = 1;
        if (!ReadNumber(s, "x", x) || !ReadNumber(s, "y", y) || !ReadNumber(s, "rotation", slot.rotation) ||
            !ReadNumber(s, "scaleX", sx) || !ReadNumber(s, "scaleY", sy))
            return fail(at + ": x, y, rotation, scaleX, scaleY must be numbers");
        if (!ReadNumber(s, "width", slot.width, false) || !ReadNumber(s, "height", slot.height, false))
            return fail(at + ": width and height must not be negative");
        if (!ReadNumber(s, "alpha", slot.alpha)) return fail(at + ".alpha: not a number");
        slot.position = {x, y, 0};
        slot.scale = {sx, sy, 1};
        d->slots.push_back(slot);
    }
    auto hasSlot = [&](const std::string& n) {
        for (const auto& s : d->slots)
            if (s.name == n) return true;
        return false;
    };
    // At least one skin is required: Initialize falls back to the first one without checking that
    // it exists.
    if (!j.contains("skins") || !j["skins"].is_object() || j["skins"].empty()) return fail("skins: missing or empty");
    for (auto it = j["skins"].begin(); it != j["skins"].end(); ++it) {
        const std::string at = "skins." + it.key();
        if (!it->is_object()) return fail(at + ": not an object");
        // Creates the entry even when the skin lists no slots, so an empty skin is valid and hides
        // every slot.
        auto& skin = d->skins[it.key()];
        for (auto s = it->begin(); s != it->end(); ++s) {
            if (!hasSlot(s.key())) return fail(at + "." + s.key() + ": no such slot");
            if (!s->is_string() || s->get<std::string>().empty()) return fail(at + "." + s.key() + ": not a sprite name");
            skin[s.key()] = s->get<std::string>();
        }
    }
    if (j.contains("animations")) {
        if (!j["animations"].is_object()) return fail("animations: not an object");
        for (auto it = j["animations"].begin(); it != j["animations"].end(); ++it) {
            const std::string at = "animations." + it.key();
            if (!it->is_object()) return fail(at + ": not an object");
            if (!it->contains("duration") || !(*it)["duration"].is_number()) return fail(at + ".duration: missing");
            // Rewrites the animation in the form AnimationClip reads: duration becomes length and
            // each slot becomes a track with the slot name as its path. The wrap mode is fixed to
            // clamp because looping is decided per play and worked out in Pose.
            nlohmann::json clip = {{"name", it.key()}, {"length", (*it)["duration"]}, {"wrapMode", "clamp"},
                                   {"tracks", nlohmann::json::array()}};
            if (it->contains("slots")) {
                if (!(*it)["slots"].is_object()) return fail(at + ".slots: not an object");
                for (auto s = (*it)["slots"].begin(); s != (*it)["slots"].end(); ++s) {
                    if (!hasSlot(s.key())) return fail(at + ".slots." + s.key() + ": no such slot");
                    if (!s->is_object()) return fail(at + ".slots." + s.key() + ": not an object");
                    nlohmann::json t = *s;
                    t["path"] = s.key();
                    clip["tracks"].push_back(std::move(t));
                }
            }
            std::string e;
            auto c = AnimationClip::FromJson(clip, &e);
            if (!c) {
                // Name the field in the skeleton's own terms.
                if (e.rfind("length", 0) == 0) e = "duration" + e.substr(6);
                return fail(at + "." + e);
            }
            d->animations[it.key()] = std::move(c);
        }
    }
    return d;
}

const AnimationClip* SkeletonData::FindAnimation(std::string_view name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : it->second.get();
}

// Pairs each sprite name with the place that uses it, written as a path such as skins.default.arm.
// A sprite used in several places is listed once for each.
std::vector<std::pair<std::string, std::string>> SkeletonData::SpriteUses() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [skin, slots] : skins)
        for (const auto& [slot, sprite] : slots) out.emplace_back("skins." + skin + "." + slot, sprite);
    for (const auto& [name, clip] : animations)
        for (const ClipTrack& t : clip->tracks)
            for (const SpriteKey& k : t.sprite) out.emplace_back("animations." + name + ".slots." + t.path + ".sprite", k.name);
    return out;
}

// Only the authored fields are copied. The slot images and tracks belong to the original's
// children, so a copy has to build its own through Initialize.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& o)
    : Behaviour(o), skeletonDataAsset(o.skeletonDataAsset), initialSkinName(o.initialSkinName),
      startingAnimation(o.startingAnimation), startingLoop(o.startingLoop), timeScale(o.timeScale),
      spriteResolver(o.spriteResolver) {}

// A resolver, when set, replaces the library entirely: its answer is returned even if it is null.
render::SpritePtr SkeletonGraphic::Sprite(const std::string& name) const {
    const std::string atlas = skeletonDataAsset ? skeletonDataAsset->atlas : std::string();
    if (spriteResolver) return spriteResolver(atlas, name);
    return render::SpriteLibrary::Instance().Find(name);
}

void SkeletonGraphic::Clear() {
    // A slot's object may already have been destroyed elsewhere, in which case its reference is
    // empty and there is nothing left to destroy.
    for (Slot& s : slots_)
        if (s.transform) Object::Destroy(s.transform->gameObject());
    slots_.clear();
    slotIndex_.clear();
    tracks_.clear();
    valid_ = false;
}

// Does nothing on a graphic already built unless overwrite is set. Without a data asset it still
// clears, and the graphic stays invalid, so Step ignores it.
void SkeletonGraphic::Initialize(bool overwrite) {
    if (valid_ && !overwrite) return;
    Clear();
    if (!skeletonDataAsset) return;
    const SkeletonData& d = *skeletonDataAsset;
    skin_ = initialSkinName;
    // An empty or unknown skin name falls back to "default", then to the first skin in the map.
    if (skin_.empty() || !d.skins.count(skin_)) skin_ = d.skins.count("default") ? "default" : d.skins.begin()->first;
    for (const SkeletonSlot& s : d.slots) {
        GameObject* go = GameObject::CreateUI(s.name, transform());
        auto* img = go->AddComponent<ui::Image>();
        img->raycastTarget = false;
        RectTransform* rt = go->rectTransform();
        rt->sizeDelta = {s.width, s.height};
        rt->MarkDirty();
        slotIndex_[s.name] = slots_.size();
        // The slot keeps a pointer into the asset's slot list, so that data must stay alive and
        // unchanged until the slots are cleared. After changing the asset, call Initialize with
        // overwrite.
        slots_.push_back({img, go->transform(), &s});
    }
    valid_ = true;
    ApplySkin();
    Pose();
    // Comes last because SetAnimation applies the skin and poses, which needs the slots in place.
    if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

// Puts sprite and alpha back to the setup. Pose resets only position, rotation and scale, so
// without this call a sprite or alpha set by an earlier animation would remain.
void SkeletonGraphic::ApplySkin() {
    if (!skeletonDataAsset) return;
    auto it = skeletonDataAsset->skins.find(skin_);
    for (Slot& s : slots_) {
        if (!s.image) continue;
        render::SpritePtr sp;
        if (it != skeletonDataAsset->skins.end())
            if (auto a = it->second.find(s.setup->name); a != it->second.end()) sp = Sprite(a->second);
        s.image->SetSprite(sp);
        // A slot for which the skin gives no sprite gets alpha 0 and so does not show.
        s.image->SetColor({1, 1, 1, sp ? s.setup->alpha : 0.f});
    }
}

ui::Image* SkeletonGraphic::SlotImage(std::string_view slot) const {
    auto it = slotIndex_.find(slot);
    return it == slotIndex_.end() ? nullptr : slots_[it->second].image.get();
}

// Replaces whatever plays on the track at once, without blending. The returned entry is owned by
// the track, so the pointer should not be kept past the next change of that track. An unknown name
// or a track outside 0 to 15 is logged and gives null.
TrackEntry* SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loop) {
    const AnimationClip* clip = skeletonDataAsset ? skeletonDataAsset->FindAnimation(name) : nullptr;
    if (!clip || track < 0 || track > 15) {
        Log::Error("SkeletonGraphic: no animation \"" + name + "\" on " + gameObject()->name());
        return nullptr;
    }
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    auto e = std::make_shared<TrackEntry>();
    e->name_ = name;
    e->clip_ = skeletonDataAsset->animations.find(name)->second;
    e->loop_ = loop;
    // A play started from the end of the animation before it keeps the time that end overshot,
    // so a chain of plays stays on the clock.
    if (dispatchingTrack_ == track) e->time_ = carryOver_;
    tracks_[static_cast<std::size_t>(track)] = e;
    // Back to the setup pose, then the new animation's first frame.
    ApplySkin();
    Pose();
    return e.get();
}

// The entry has no clip, so Pose and Step pass over it: the track adds nothing to the pose and
// never completes.
TrackEntry* SkeletonGraphic::SetEmptyAnimation(int track, float mixDuration) {
    if (track < 0 || track > 15) return nullptr;
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    auto e = std::make_shared<TrackEntry>();
    e->name_ = "<empty>";
    e->mixDuration = mixDuration;
    tracks_[static_cast<std::size_t>(track)] = e;
    ApplySkin();
    Pose();
    return e.get();
}

// Null both for an index out of range and for a track that was skipped when the list grew, as when
// track 3 is set first.
TrackEntry* SkeletonGraphic::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].get();
}

void SkeletonGraphic::ClearTracks() {
    tracks_.clear();
    ApplySkin();
    Pose();
}

// Starts from the setup on every call, so nothing accumulates from frame to frame. Tracks are
// applied in index order, and a higher one replaces a channel that a lower one also animates; they
// do not add up.
void SkeletonGraphic::Pose() {
    for (Slot& s : slots_) {
        if (!s.transform) continue;
        s.position = s.setup->position;
        s.rotation = math::Euler({0, 0, s.setup->rotation});
        s.scale = s.setup->scale;
    }
    for (const auto& e : tracks_) {
        if (!e || !e->clip_) continue;
        const float len = e->clip_->length;
        float t = e->time_;
        // For a clip of length 2 at time 5, a looping entry shows time 1 and one that does not
        // loop holds at 2. The length test keeps fmod from dividing by zero.
        if (len > 0.f) t = e->loop_ ? std::fmod(t, len) : std::min(t, len);
        for (const ClipTrack& tr : e->clip_->tracks) {
            auto it = slotIndex_.find(tr.path);
            if (it == slotIndex_.end()) continue;
            Slot& s = slots_[it->second];
            if (!s.transform) continue;
            // Keys are relative to the setup: position and rotation are added and scale is
            // multiplied, so a setup rotation of 10 with a key of 20 gives 30 degrees. Alpha and
            // sprite keys replace the setup value instead.
            if (!tr.position.empty()) s.position = s.setup->position + anim::Sample(tr.position, t);
            if (!tr.rotation.empty()) s.rotation = math::Euler({0, 0, s.setup->rotation + anim::Sample(tr.rotation, t).z});
            if (!tr.scale.empty()) s.scale = s.setup->scale * anim::Sample(tr.scale, t);
            if (!s.image) continue;
            if (!tr.sprite.empty()) {
                const SpriteKey* k = SampleSprite(tr.sprite, t);
                // The found sprite is stored in the key, so later frames, and other graphics
                // sharing the clip, skip the lookup. A null result is looked up again the next
                // time.
                if (!k->sprite) k->sprite = Sprite(k->name);
                if (s.image->sprite() != k->sprite) s.image->SetSprite(k->sprite);
            }
            if (!tr.alpha.empty()) {
                const float a = anim::Sample(tr.alpha, t);
                // Setting the colour only on a change avoids touching the image each frame while
                // the alpha holds still.
                if (s.image->color().a != a) s.image->SetColor({1, 1, 1, a});
            }
        }
    }
    // Written once per slot after all tracks, including slots no track moves, which returns those
    // to their setup pose.
    for (Slot& s : slots_)
        if (s.transform) s.transform->SetLocalPose(&s.position, &s.rotation, &s.scale);
}

void SkeletonGraphic::Step(float dt) {
    if (!valid_ || tracks_.empty()) return;
    dt *= timeScale;
    // Advance first, then raise the completions, so a handler sees the new times.
    struct Done {
        int track;
        // Shares ownership, so the entry outlives its own Complete call even when the handler
        // replaces the track.
        std::shared_ptr<TrackEntry> entry;
        int times;
        float overshoot;
    };
    // The first four completions of a step need no heap memory; further ones go into the vector.
    // Raising the array first keeps them in track order.
    Done done[4];
    std::vector<Done> more;
    int nDone = 0;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        // A reference into tracks_ is enough here because no handler runs inside this loop, so the
        // vector cannot be resized under it.
        const std::shared_ptr<TrackEntry>& e = tracks_[i];
        if (!e || !e->clip_) continue;
        const float prev = e->time_;
        e->time_ += dt * e->timeScale;
        const float len = e->clip_->length;
        int times = 0;
        float overshoot = 0;
        if (e->loop_) {
            // Counts the loop ends crossed in this step. With length 1, going from 0.9 to 2.1
            // gives 2 - 0 = 2 completions. Time running backwards gives a negative count, which
            // raises nothing.
            if (len > 0.f) times = static_cast<int>(std::floor(e->time_ / len) - std::floor(prev / len));
            else times = 1;
        } else if (!e->completedOnce_ && e->time_ >= len) {
            times = 1;
            e->completedOnce_ = true;
            // A clip of length 1 that moves from 0.95 to 1.05 overshoots by 0.05, and an animation
            // started from its handler on the same track begins at 0.05. For loops the overshoot
            // stays 0.
            overshoot = e->time_ - len;
        }
        if (times > 0) {
            Done d{static_cast<int>(i), e, times, overshoot};
            if (nDone < 4) done[nDone++] = d;
            else more.push_back(d);
        }
    }
    // Poses before the handlers run, so they find the slots at the new times.
    Pose();
    auto raise = [&](Done& d) {
        for (int k = 0; k < d.times; ++k) {
            // Also ends the repeats when a handler clears the tracks or rebuilds the graphic,
            // since GetCurrent then no longer gives this entry.
            if (GetCurrent(d.track) != d.entry.get()) break;  // a handler replaced the track
            dispatchingTrack_ = d.track;
            carryOver_ = d.overshoot;
            d.entry->Complete.Invoke(d.entry.get());
            // Reset after each call, so that a SetAnimation made outside a handler starts at time
            // 0 rather than at an old overshoot.
            dispatchingTrack_ = -1;
        }
    };
    for (int i = 0; i < nDone; ++i) raise(done[i]);
    for (Done& d : more) raise(d);
}

void SkeletonGraphic::Update() { Step(Time::deltaTime()); }

}  // namespace engine::anim
