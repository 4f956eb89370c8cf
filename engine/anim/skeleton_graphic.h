// SkeletonGraphic: our stand-in for a 2D skeletal animation shown inside the UI. Skeleton data
// (JSON) holds slots with their setup pose, skins mapping slots to sprites and named
// animations keyed per slot; the graphic builds one image per slot and plays tracks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace engine::anim {

struct SkeletonSlot {
    std::string name;
    glm::vec3 position{0.f};
    float rotation = 0;  // degrees
    glm::vec3 scale{1.f};
    float width = 100, height = 100;
    float alpha = 1;
};

class SkeletonData {
public:
    std::string atlas;  // the bundle (sprite set) that holds the attachments
    std::vector<SkeletonSlot> slots;
    std::map<std::string, std::map<std::string, std::string>> skins;  // skin -> slot -> sprite
    std::map<std::string, AnimationClipPtr, std::less<>> animations;  // tracks named after slots

    // On failure: null, and `error` names the field at fault.
    static std::shared_ptr<SkeletonData> Parse(std::string_view text, std::string* error);
    const AnimationClip* FindAnimation(std::string_view name) const;
    // Every sprite name the skins and animations use, with the field naming it.
    std::vector<std::pair<std::string, std::string>> SpriteUses() const;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

class TrackEntry {
public:
    const std::string& animationName() const { return name_; }
    const AnimationClip* animation() const { return clip_.get(); }
    bool loop() const { return loop_; }
    float trackTime() const { return time_; }
    float animationEnd() const { return clip_ ? clip_->length : 0.f; }
    float mixDuration = 0;
    float timeScale = 1;
    // Raised each time the animation reaches its end (every loop of a looping one).
    ui::UIEvent<TrackEntry*> Complete;

private:
    friend class SkeletonGraphic;
    std::string name_;
    AnimationClipPtr clip_;
    bool loop_ = false;
    float time_ = 0;
    bool completedOnce_ = false;
};

class SkeletonGraphic : public Behaviour {
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& o);

    SkeletonDataPtr skeletonDataAsset;
    std::string initialSkinName;   // empty: "default", else the first skin
    std::string startingAnimation; // played looping by Initialize when set
    bool startingLoop = true;
    float timeScale = 1;
    // How attachment names become sprites (default: the sprite library).
    std::function<render::SpritePtr(const std::string& atlas, const std::string& name)> spriteResolver;

    bool IsValid() const { return valid_; }
    // (Re)builds the slots from the data; overwrite drops what an earlier call built.
    void Initialize(bool overwrite);
    void Clear();

    // --- the animation state ---
    // Null (logged, track unchanged) for an unknown name.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* GetCurrent(int track) const;
    void ClearTracks();

    const std::string& skinName() const { return skin_; }
    // The image of a slot (null before Initialize or for an unknown slot).
    ui::Image* SlotImage(std::string_view slot) const;

    // Advances the tracks by dt and poses the slots.
    void Step(float dt);
    void Update() override;

private:
    void Pose();
    void ApplySkin();
    render::SpritePtr Sprite(const std::string& name) const;

    struct Slot {
        Ref<ui::Image> image;
        Ref<Transform> transform;
        const SkeletonSlot* setup = nullptr;
        // The pose being made by Pose(), set on the transform once at its end.
        glm::vec3 position{0.f}, scale{1.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    };
    std::vector<Slot> slots_;
    std::map<std::string, std::size_t, std::less<>> slotIndex_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::string skin_;
    bool valid_ = false;
    int dispatchingTrack_ = -1;
    float carryOver_ = 0;
};

}  // namespace engine::anim
