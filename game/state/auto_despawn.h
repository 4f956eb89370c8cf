// AutoDespawn returns a pooled object to its pool a while after it is activated; SetBgAlpha
// darkens a background image.
#pragma once

#include "engine/core/component.h"

namespace game {

// The wait is kept as a due time checked each frame rather than a timer, so the battle's many
// short-lived effects make no timer records as they come and go.
class AutoDespawn : public engine::Behaviour {
public:
    float destroyTime = 5.0f;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Despawn();

private:
    double dueAt_ = -1.0;  // game time at which the object goes back; < 0 while not waiting
};

class SetBgAlpha : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace game
