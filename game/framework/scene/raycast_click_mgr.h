// RaycastClickMgr: turns a tap on the shelter into a screen. It watches the first finger, tells
// a tap from a drag or a press on the interface, casts a ray from the main camera and dispatches
// on the tag of what it hits. The subsystem that owns a tag registers what a tap on it does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/collider.h"

namespace game {

class RaycastClickMgr : public engine::Behaviour {
public:
    static constexpr float allowFingerMoveDistance = 20.f;
    static constexpr float clickDuration = 1.5f;
    static constexpr float allowMouseMoveDistance = 0.02f;
    static constexpr float kRayLength = 1500.f;
    static constexpr float kClickInterval = 1.f;

    engine::Ray m_ray;
    engine::RaycastHit m_raycastHit;
    bool isMouseMoved = false;
    glm::vec2 beganTouchVec2{0.f};
    float beganTouchTime = 0.f;
    std::uint32_t raylayerMask = 129;  // layers 0 and 7
    float ContinuousClick = 0.f;

    void Awake() override;
    void Update() override;
    void ClickByTouch();
    // The same rules for a mouse pointer; the frame step does not use it (the mouse is touch 0).
    void ClickByMouse();
    void ScreenPointToRay(glm::vec3 inputPos);
    // Hands the hit object and its world position to its tag's handler (none: nothing happens).
    void HitTag();

    using TagHandler = std::function<void(engine::GameObject& hit, glm::vec3 worldPos)>;
    // What a tap on objects of `tag` does; an empty handler removes the tag's.
    static void SetTagHandler(const std::string& tag, TagHandler handler);
    static bool HasTagHandler(const std::string& tag);

private:
    static std::map<std::string, TagHandler, std::less<>>& TagHandlers();
};

}  // namespace game
