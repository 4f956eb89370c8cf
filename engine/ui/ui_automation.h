// Widget paths ("UIRoot/Dialog/Setting_Panel/BtnClose") and a driver that clicks, drags and reads
// texts by path through the real hit test (tests, scripted runs, the tutorial's checks).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

class UIAutomation {
public:
    // Names from the root down, joined by '/'.
    static std::string PathOf(const GameObject* go);
    // The object at a path from a scene root, or from a root canvas (inactive objects included);
    // null when any step is missing.
    static GameObject* Find(std::string_view path);
    // Screen point (pixels, y up) at the centre of the object's rect; none without a rect.
    static std::optional<glm::vec2> CentreOf(std::string_view path);

    // Press and release at the widget's centre through the event system. True when the object
    // at the path (or one of its children) was the one hit, i.e. nothing covered it.
    static bool Click(std::string_view path);
    static bool ClickAt(glm::vec2 screen);
    // Press at the centre, move by `delta` pixels in `steps` moves, release.
    static bool Drag(std::string_view path, glm::vec2 delta, int steps = 8);
    // The text of the Text on the object, or of the first Text below it; none when there is none.
    static std::optional<std::string> ReadText(std::string_view path);
};

}  // namespace engine::ui
