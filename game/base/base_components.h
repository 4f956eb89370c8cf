// The base's components that scene files may carry, and the brightness materials of its objects.
#pragma once

#include <initializer_list>

#include <memory>
#include <vector>

namespace engine {
class Transform;
}
namespace engine::render {
class Material;
}

namespace game {

// "WaitUnlock" (with "roomLayout") and "UnlockRoom_GameManager".
void RegisterBasePickComponents();

// The materials that carry "_Brightness" for every sprite renderer below root (inactive ones
// too): a renderer without a material gets one of its own for the object, shared by its other
// bare renderers, so day and night reach every sprite of the object and of nothing else.
// The child reached by child indices from `t` (0 -> 3 -> 1 ...); none when one is missing.
engine::Transform* ChildAt(engine::Transform* t, std::initializer_list<int> path);

void CollectBrightnessMaterials(engine::Transform* root, std::vector<std::shared_ptr<engine::render::Material>>& out);

}  // namespace game
