// RoleAnima_Rand: varies a working survivor's animation, playing a random one of its
// workstation's clips every 3 to 5 seconds while it works (not while harvesting).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine::anim {
class Animator;
}

namespace game {

class Role_Base;

class RoleAnima_Rand : public engine::Behaviour {
public:
    engine::Ref<Role_Base> role;
    std::vector<std::string> animaNames;
    engine::Ref<engine::anim::Animator> animat;
    bool begin = false;  // set by BeginRandAnimat only (which brings the step back)
    int animaIndex = 0;
    float curTime = 0;
    float randTime = 0;

    void OnInit(Role_Base* role, engine::anim::Animator* animator);
    // Varies between the two clips (the same one twice plays only it); the names are copied
    // into the kept list.
    void BeginRandAnimat(std::string_view first, std::string_view second);
    void StopRandAnimat() { begin = false; }
    // Plays a random name of the list and draws the next change (3 to 5 s).
    void RandAnimat();
    void Tick(float dt);
    void Update() override;
};

// The strike of a chopping clip on a hero's model: the same as the survivor body's.
class HeroRoleAnimatEvent : public engine::Behaviour {
public:
    engine::Ref<Role_Base> roleBase;
    void OnInit(Role_Base* role);
    void PlayChopTreeAnim();
};

// For models that need no answer to the chopping clip's strike.
class NullRoleAnimatEvent : public engine::Behaviour {
public:
    void Awake() override;
    void PlayChopTreeAnim() {}
};

// A dormant debug logger for survivors sent between rooms; nothing switches it on in the game.
struct DbgRedispatch {
    static inline bool On = false;
    static void Log(const std::string& msg);
    static void Log(const Role_Base* role, const std::string& msg);
};

}  // namespace game
