// AutoDespawn returns a pooled object to its pool a while after it is activated; SetBgAlpha
// darkens a background image.
#pragma once

#include "engine/core/component.h"

namespace game {

class AutoDespawn : public engine::Behaviour {
public:
    float destroyTime = 5.0f;
    void OnEnable() override;
    void OnDisable() override;
    void Despawn();
};

class SetBgAlpha : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace game
