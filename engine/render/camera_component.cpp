#include "engine/render/camera_component.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() = default;
Camera::~Camera() { std::erase(Cameras(), this); }

void Camera::OnEnable() {
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}
void Camera::OnDisable() { std::erase(Cameras(), this); }

render::CameraView Camera::View() const {
    render::CameraView v = settings;
    if (Transform* t = transform()) {
        v.position = t->position();
        const glm::vec3 e = t->eulerAngles();
        v.pitch = e.x;
        v.yaw = e.y;
    }
    return v;
}

bool Camera::StackContains(const Camera* c) const {
    return std::any_of(cameraStack.begin(), cameraStack.end(), [c](const Ref<Camera>& r) { return r.get() == c; });
}

void Camera::AddToStack(Camera* c) {
    if (c && c != this && !StackContains(c)) cameraStack.emplace_back(c);
}

Camera* Camera::main() {
    std::vector<Camera*> all = allCameras();
    for (Camera* c : all)
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Cameras())
        if (!c->IsDead() && c->isActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

}  // namespace engine
