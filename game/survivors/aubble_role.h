// The two bubbles over a survivor: the need bubble (Aubble_RoleAtts, template "Aubble_RoleState"
// on the world UI's "RoleState_Parent" layer) shows the worst bad state; the countdown bubble
// (Aubble_RoleCD, template "Aubble_RoleCD" on "RoleCD_Parent") fills while the survivor drinks,
// eats, sleeps, is treated or drinks water. Role_Base spawns both (role_base_visuals.cpp) and
// keeps one of each.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

class Role_Base;
class ComSprite;

enum class RoleCDType : int { drink = 0, therapy = 1, sleep = 2, eat = 3, drinkWater = 4 };

// Keeps a bubble on its anchor, a point that follows from one source transform's pose alone.
// Placing a bubble again on the point it was placed on, under the same parents, writes the same
// local position, so while neither the source nor the bubble has changed since the last placing
// (their versions count every change of them or of a transform above them) nothing is done: a
// survivor asleep, eating or at work holds still for minutes.
struct BubblePlacement {
    engine::InstanceId source = 0;  // the source's id (never reused), 0 before the first placing
    std::uint64_t sourceVersion = 0;
    std::uint64_t placedVersion = 0;

    // `anchor()` gives the point; it is asked only when the bubble moves.
    template <class Anchor>
    void Place(engine::Transform& bubble, const engine::Transform& from, Anchor&& anchor);
    void Forget() { source = 0; }
};

template <class Anchor>
void BubblePlacement::Place(engine::Transform& bubble, const engine::Transform& from, Anchor&& anchor) {
    const engine::InstanceId id = from.GetInstanceID();
    const std::uint64_t fromVersion = from.version();
    if (id == source && fromVersion == sourceVersion && bubble.version() == placedVersion) return;
    bubble.SetPosition(anchor());
    source = id;
    sourceVersion = fromVersion;
    placedVersion = bubble.version();
}

class Aubble_RoleAtts : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "Aubble_RoleState";
    static constexpr float camSizeScaleMin = 15.f;
    static constexpr float bubbleScaleMin = 1.0f;
    static constexpr float bubbleScaleMax = 2.667f;
    static constexpr float statusPollInterval = 1.0f;

    engine::Ref<ComSprite> icon_Sprite;  // 0 injured, 1 hungry, 2 exhausted, 3 thirsty
    engine::Ref<Role_Base> role;
    float nextStatusPollTime = 0;
    int iconIndex = -1;  // what the bubble shows; -1 while it shows nothing

    void OnInit(Role_Base* role);
    // Shows the worst state, or removes the bubble when none holds.
    void RestAttsUI();
    void LateUpdate() override;

    // The icon for a needs record: 0 injured, else 1 hungry (not while eating), else 2 exhausted,
    // else 3 thirsty; -1 when nothing is bad.
    static int IconFor(const Role_Base& role);
    // Uniform scale by the camera's orthographic size: 1.0 at 15 and below, 2.667 at 25 and above.
    static float ScaleFor(float orthoSize);

private:
    void Bind();
    void Rescale();
    void Remove();
    BubblePlacement placement_;
};

class Aubble_RoleCD : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "Aubble_RoleCD";

    engine::Ref<engine::ui::Image> cd_Img;  // the radial fill
    engine::Ref<ComSprite> cd_Sprite, icon_Sprite;
    std::function<void(Role_Base*)> aubble_action;
    float curTime = 0, maxCd = 0;
    float startFill = 0;
    RoleCDType cdType = RoleCDType::drink;
    bool follow = false;
    engine::Ref<engine::Transform> uiPos;
    bool begin = false;
    engine::Ref<Role_Base> role;
    float fill = 0;  // what cd_Img shows (a run that never draws keeps it here alone)
    bool bound = false;  // initialised for a survivor and not yet withdrawn

    void OnInit(Role_Base* role, float time, std::function<void(Role_Base*)> action, RoleCDType cdType);
    void OnInit(Role_Base* role, float time, std::function<void(Role_Base*)> action);
    void OnInit(Role_Base* role, engine::Transform* uiPos, float time, std::function<void(Role_Base*)> action);
    void OnInit(Role_Base* role, engine::Transform* uiPos, float time, std::function<void(Role_Base*)> action,
                RoleCDType cdType);
    void Update() override;

    // Where the fill's parent sits for a kind (the sleep bubble by the bed's side).
    static glm::vec3 FillOffsetFor(RoleCDType type, int bedIndex);

private:
    void Bind();
    void SetFill(float f);
    void StepFill(float f);  // the frame's fill
    BubblePlacement placement_;
};

}  // namespace game
