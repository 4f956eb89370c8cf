// Small helpers the base's world-space markers share: the world UI layer they live on, placing a
// marker over a point of the map, reading its parts by name, and a tap area on a part.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace engine {
class Behaviour;
}

namespace game {

enum class WorldUiLayer {
    Constant,   // plot and site markers, the garage's buttons, always shown
    RoleState,  // labels of the need-bubble band (the armoury's bullets, the canteen's stock)
    WorkCd,     // the work-bubble band (the bar's glasses)
};

// The layer's node, or null without a chapter world UI (tests, a chapter without its canvas).
engine::Transform* WorldUiLayerNode(WorldUiLayer layer);

// Spawns the pooled template on the layer; rooms come up before the chapter's world UI, so
// while the layer is missing the owner asks again every half second (for 30 s, then logs once).
// `done` runs only while the owner lives; otherwise the object goes back to the pool.
void SpawnOnWorldUi(engine::Behaviour* owner, const std::string& templateName, WorldUiLayer layer,
                    std::function<void(engine::Transform*)> done);

// Stands the marker over `world`, lifted by `lift` units of its layer.
void PlaceOverWorld(engine::Transform* marker, glm::vec3 world, float lift);

template <class T>
T* ChildPart(engine::Transform* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// The part's button (made, with a see-through hit image when the part has no image).
engine::ui::Button* TapAreaOf(engine::Transform* part);

// A filled horizontal bar from the left.
void MakeHorizontalFill(engine::ui::Image* image);

// A room's stock label: a pooled template whose child 0's child 0 carries the text, over a map
// point. The room keeps it and gives it back when it goes.
class WorldLabel {
public:
    void Spawn(engine::Behaviour* owner, const std::string& templateName, WorldUiLayer layer, glm::vec3 world, float lift,
               std::function<void()> onReady);
    void Set(const std::string& text);
    void Release();
    bool Shown() const { return view_.get() != nullptr; }
    engine::Transform* view() const { return view_.get(); }

private:
    engine::Ref<engine::Transform> view_;
    engine::Ref<engine::ui::Text> text_;
    std::string pending_;
    int generation_ = 0;
};

// Sets the text only when it changed (layout is redone on every change).
void SetTextIfChanged(engine::ui::Text* text, const std::string& value);

}  // namespace game
