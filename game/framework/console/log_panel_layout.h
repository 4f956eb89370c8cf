// The developer console's layout, built in code and registered as the object template
// "FrameworkAssets/LogPanel".
#pragma once

namespace engine {
class GameObject;
class Transform;
}

namespace game {

// Registers the template (once; later calls do nothing).
void RegisterLogPanelLayout();
engine::GameObject* BuildLogPanel(engine::Transform* parent);

}  // namespace game
