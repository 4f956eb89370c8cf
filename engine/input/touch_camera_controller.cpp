/*
 * Steers the camera from touches and the wheel by working on the ground plane. Update skips quiet
 * frames and otherwise calls Steer, which picks between pinch, drag and wheel and ends in Pan or
 * SetZoom. Both pass the new position through ClampToBounds, which casts the screen centre onto
 * the ground to see where the camera looks. The drag and pinch flags carry a gesture from one
 * frame to the next.
 */
#include "engine/input/touch_camera_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"

namespace engine::input {

namespace {
// Without a current event system nothing counts as interface, so gestures go through.
bool OverUi(int finger) {
    ui::EventSystem* es = ui::EventSystem::current();
    return es && es->IsPointerOverGameObject(finger);
}

// A camera view placed at `position` (same angles and size as the camera).
render::CameraView ViewAt(const Camera& cam, glm::vec3 position) {
    render::CameraView v = cam.View();
    v.position = position;
    return v;
}

// Runs during static initialisation; the constant exists only to trigger the registration.
[[maybe_unused]] const bool kRegistered = [] {
    ComponentRegistry::Register<TouchCameraController>("TouchCameraController")
        .Field("boundaryMin", &TouchCameraController::boundaryMin)
        .Field("boundaryMax", &TouchCameraController::boundaryMax)
        .Field("camZoomMin", &TouchCameraController::camZoomMin)
        .Field("camZoomMax", &TouchCameraController::camZoomMax)
        .Field("groundLevel", &TouchCameraController::groundLevel);
    ComponentRegistry::Register<TouchInputController>("TouchInputController").Field("canMove",
                                                                                   &TouchInputController::canMove);
    return true;
}();
}  // namespace

Camera* TouchCameraController::camera() const { return GetComponent<Camera>(); }

// A nearly level ray is rejected before the division, and a negative t means the plane lies behind
// the origin. From height 10 with direction y -0.5 and ground 0, t is 20.
bool TouchCameraController::RaycastGround(const Ray& ray, glm::vec3& hit) const {
    if (std::abs(ray.direction.y) < 1e-6f) return false;
    const float t = (groundLevel - ray.origin.y) / ray.direction.y;
    if (t < 0.f) return false;
    hit = ray.GetPoint(t);
    return true;
}

bool TouchCameraController::GroundUnderScreenPoint(glm::vec2 sp, glm::vec3 cameraPosition, glm::vec3& hit) const {
    const Camera* cam = camera();
    if (!cam) return false;
    const render::Ray r = ViewAt(*cam, cameraPosition).ScreenPointToRay(sp, Screen::size());
    return RaycastGround(Ray(r.origin, r.direction), hit);
}

// Moving the camera level shifts its ground point by the same amount, so the overshoot can be
// applied directly: a centre at x 23 with a limit of 20 moves the camera by -3. Height is
// unchanged, the y of the boundary fields holds z, and a view that misses the ground is returned
// as it came.
glm::vec3 TouchCameraController::ClampToBounds(glm::vec3 pos) const {
    glm::vec3 centre;
    const glm::vec2 mid(Screen::width() * 0.5f, Screen::height() * 0.5f);
    if (!GroundUnderScreenPoint(mid, pos, centre)) return pos;
    // std::clamp needs its low limit first, so min and max allow corners entered in either order.
    const float x = std::clamp(centre.x, std::min(boundaryMin.x, boundaryMax.x), std::max(boundaryMin.x, boundaryMax.x));
    const float z = std::clamp(centre.z, std::min(boundaryMin.y, boundaryMax.y), std::max(boundaryMin.y, boundaryMax.y));
    return pos + glm::vec3(x - centre.x, 0.f, z - centre.z);
}

float TouchCameraController::ClampZoom(float size) const {
    return std::clamp(size, std::min(camZoomMin, camZoomMax), std::max(camZoomMin, camZoomMax));
}

void TouchCameraController::SetZoom(float size) {
    if (Camera* cam = camera()) {
        cam->settings.orthographicSize = ClampZoom(size);
        transform()->SetPosition(ClampToBounds(transform()->position()));
    }
}

// Both points are cast from the same camera position. If the finger goes from ground x 5 to x 3,
// the camera moves by +2, which brings x 5 under the finger again. If either point misses the
// ground, the camera stays put.
void TouchCameraController::Pan(glm::vec2 from, glm::vec2 to) {
    const glm::vec3 pos = transform()->position();
    glm::vec3 a, b;
    if (!GroundUnderScreenPoint(from, pos, a) || !GroundUnderScreenPoint(to, pos, b)) return;
    // Move by the ground offset so the point that was under the finger stays under it.
    transform()->SetPosition(ClampToBounds(pos + (a - b)));
}

void TouchCameraController::Update() {
    // No finger, no wheel and no gesture under way: nothing below would change (the common
    // frame, and every frame of a run without input).
    if (!dragging_ && !pinching_ && Input::TouchCount() == 0 && Input::MouseScrollDelta().y == 0.f) return;
    Steer();
}

[[gnu::noinline]] void TouchCameraController::Steer() {
    // Ending the gesture here means a pinch that goes on after canMove returns measures its
    // distance afresh.
    if (auto* gate = GetComponent<TouchInputController>(); gate && !gate->canMove) {
        dragging_ = pinching_ = false;
        return;
    }
    if (!camera()) return;
    const int count = Input::TouchCount();
    if (count >= 2) {
        const Touch t0 = Input::GetTouch(0), t1 = Input::GetTouch(1);
        const float d = glm::length(t0.position - t1.position);
        // The first frame of a pinch only records the distance. Later frames scale by the change
        // since the previous one: from 200 to 250 pixels apart, size 10 becomes 8.
        if (!pinching_) {
            pinching_ = true;
            pinchDistance_ = d;
        } else if (pinchDistance_ > 1e-3f && d > 1e-3f) {
            SetZoom(camera()->settings.orthographicSize * (pinchDistance_ / d));
            pinchDistance_ = d;
        }
        dragging_ = false;
    } else {
        pinching_ = false;
        if (count == 1) {
            const Touch t = Input::GetTouch(0);
            if (t.phase == TouchPhase::Began) {
                // Decided once, when the touch begins, so a drag that started on the interface
                // never pans, even after it leaves it.
                blocked_ = OverUi(t.fingerId);
                dragging_ = false;
            } else if (t.phase == TouchPhase::Moved && !blocked_) {
                if (glm::length(t.deltaPosition) > 0.f) {
                    dragging_ = true;
                    Pan(t.position - t.deltaPosition, t.position);
                }
            } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
                dragging_ = false;
            }
        } else {
            dragging_ = false;
        }
    }
    const float wheel = Input::MouseScrollDelta().y;
    // Notches multiply: with a factor of 0.9, size 10 becomes 9 at +1 and about 11.1 at -1.
    if (wheel != 0.f && !OverUi(-1)) SetZoom(camera()->settings.orthographicSize * std::pow(wheelZoomFactor, wheel));
}

void TouchCameraController::OnDisable() { dragging_ = pinching_ = false; }

}  // namespace engine::input
