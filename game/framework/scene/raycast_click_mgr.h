// RaycastClickMgr: turns a tap on the shelter into a screen. It watches the first finger, tells
// a tap from a drag or a press on the interface, casts a ray from the main camera and dispatches
// on the tag of what it hits.
#pragma once

#include <cstdint>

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
    void HitTag();
    void ShowConfirmBuildPanel(int buildID);
};

}  // namespace game
