// A box collider on a new object at a position and layer: the bodies the physics tests place.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/core.h"
#include "engine/physics/collider.h"

namespace physics_test {

inline engine::BoxCollider* PlaceBox(const char* name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.f), int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(pos);
    auto* b = go->AddComponent<engine::BoxCollider>();
    b->size = size;
    return b;
}

}  // namespace physics_test
