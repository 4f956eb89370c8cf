// TouchCameraController: pans an orthographic camera over the ground with one finger (or the
// mouse as touch 0), zooms with a pinch or the wheel within limits, and keeps the ground point
// at the screen centre inside the camera bounds. TouchInputController: the on/off switch
// other code flips to let the player move the camera.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/math/bounds.h"

namespace engine {
class Camera;
}

namespace engine::input {

class TouchInputController : public Behaviour {
public:
    using KindOwner = TouchInputController;  // the camera controller asks for it every frame
    TouchInputController() { AddKind(KindBitOf<TouchInputController>()); }
    bool canMove = true;
};

class TouchCameraController : public Behaviour {
public:
    // Ground-plane rectangle (x, z) that the screen centre's ground point stays in.
    glm::vec2 boundaryMin{-20.f, -20.f};
    glm::vec2 boundaryMax{20.f, 20.f};
    float camZoomMin = 4.f;
    float camZoomMax = 30.f;
    float groundLevel = 0.f;
    // Size factor per wheel notch (below 1 zooms in on a positive notch).
    float wheelZoomFactor = 0.9f;

    bool isDragging() const { return dragging_; }
    bool isPinching() const { return pinching_; }

    Camera* camera() const;
    // Where a ray meets the ground plane; false when it runs parallel to or away from it.
    bool RaycastGround(const Ray& ray, glm::vec3& hit) const;
    // The ground point under a screen pixel for a camera at `cameraPosition`.
    bool GroundUnderScreenPoint(glm::vec2 screenPoint, glm::vec3 cameraPosition, glm::vec3& hit) const;
    // A camera position moved so that the screen centre's ground point lies in the bounds.
    glm::vec3 ClampToBounds(glm::vec3 cameraPosition) const;
    float ClampZoom(float size) const;
    void SetZoom(float size);

    void Update() override;
    void OnDisable() override;

private:
    // A frame with a finger, the wheel or a gesture under way (Update's quiet frame stays short).
    void Steer();
    void Pan(glm::vec2 from, glm::vec2 to);
    bool dragging_ = false;
    bool pinching_ = false;
    bool blocked_ = false;  // the current touch began over the interface
    float pinchDistance_ = 0.f;
};

}  // namespace engine::input
