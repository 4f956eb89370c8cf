// AutoDespawn returns a pooled object to its pool a while after it is activated; SetBgAlpha
// darkens a background image.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Transform;
}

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

// A one-shot effect goes back to its pool `seconds` after each spawn, so a played effect is not
// left standing in the world (the same object from the pool again keeps its wait).
void DespawnAfter(engine::Transform* obj, float seconds);

class SetBgAlpha : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace game
