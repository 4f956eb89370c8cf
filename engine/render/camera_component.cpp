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

Camera::Camera() { AddKind(KindBitOf<Camera>()); }
Camera::~Camera() { std::erase(Cameras(), this); }

void Camera::OnEnable() {
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
}
void Camera::OnDisable() { std::erase(Cameras(), this); }

const render::CameraView& Camera::View() const {
    render::CameraView& v = view_;
    v = settings;
    if (Transform* t = transform()) {
        // The placement is kept while neither the transform nor one above it changed (its
        // version): the same chain gives the same bits, and the angles cost two arc functions.
        const std::uint64_t version = t->version();
        Placement& p = place_;
        if (!p.kept || version != p.version || IsDead()) {
            p.position = t->position();
            const glm::vec3 e = t->eulerAngles();
            p.pitch = e.x;
            p.yaw = e.y;
            p.version = version;
            p.kept = true;
        }
        v.position = p.position;
        v.pitch = p.pitch;
        v.yaw = p.yaw;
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
    // The first in creation order, without building the list (asked every frame).
    Camera* best = nullptr;
    for (Camera* c : Cameras())
        if (!c->IsDead() && c->isActiveAndEnabled() && c->gameObject() && c->gameObject()->CompareTag("MainCamera") &&
            (!best || c->GetInstanceID() < best->GetInstanceID()))
            best = c;
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Cameras())
        if (!c->IsDead() && c->isActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

}  // namespace engine
