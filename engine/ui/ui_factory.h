// Short builders for UI trees made in code: screens, demo panels and tests.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "engine/math/color.h"

namespace engine::ui {

class Canvas;
class Image;
class Text;
class Button;
class ScrollRect;

struct UIFactory {
    // A UI object under `parent` (a RectTransform), centred, `size` canvas units.
    static GameObject* Node(const std::string& name, Transform* parent, glm::vec2 pos = {0, 0},
                            glm::vec2 size = {100, 100});
    // A node stretched over its parent.
    static GameObject* Fill(const std::string& name, Transform* parent);
    // A root canvas with a scaler for the 720 x 1280 design (match 0) and, when missing, an event system.
    static Canvas* RootCanvas(const std::string& name, int sortingOrder = 0);
    static Image* AddImage(const std::string& name, Transform* parent, Color color, glm::vec2 pos, glm::vec2 size);
    static Text* AddText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                         glm::vec2 pos, glm::vec2 size, Color color = Color::white());
    // An image with a button and a centred label child named "Text".
    static Button* AddButton(const std::string& name, Transform* parent, const std::string& label, glm::vec2 pos,
                             glm::vec2 size, Color color = {0.25f, 0.45f, 0.75f, 1.f});
    // A vertical scroll view: "<name>" (image, ScrollRect, mask) > "Content" (top-anchored).
    static ScrollRect* AddScrollView(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size,
                                     float contentHeight);
};

}  // namespace engine::ui
