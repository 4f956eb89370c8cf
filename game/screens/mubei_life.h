// Mubei_Life: a dead survivor's grave (the "mubei" template carries it) stands 10 s of scaled
// game time from each spawn, then goes back to the pool.
#pragma once

#include "engine/core/component.h"

namespace game {

class Mubei_Life : public engine::Behaviour {
public:
    static constexpr float lifeTime = 10.f;
    float left = lifeTime;
    void OnEnable() override;
    void Update() override;
    // Registers the component with the registry (the template names it).
    static void Register();
};

}  // namespace game
