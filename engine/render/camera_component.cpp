#include "engine/render/camera_component.h"

#include <algorithm>
#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/tags.h"
#include "engine/core/transform.h"

namespace engine {

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}

// Camera::main()'s last answer. It stands while no camera joined or left the list (`listSerial`)
// and no tag changed; a listed camera stops counting only through its OnDisable, which comes
// right after it (or its object) is switched off, so a kept camera is checked again itself,
// and an answer made while a listed camera was in that gap is not kept.
struct MainKept {
    std::uint64_t listSerial = 1;
    std::uint64_t keptList = 0, keptTags = 0;
    Camera* camera = nullptr;
};
MainKept& Main() {
    static MainKept kept;
    return kept;
}

int MainCameraTag() {
    static const int tag = Tags::Add("MainCamera");  // built in: kept by Tags::Reset
    return tag;
}

// Enabled, alive and on an object active in the hierarchy.
bool Counts(const Camera* c) { return c->isActiveAndEnabled(); }

// The first enabled camera tagged "MainCamera" in creation order; `settled` is false when a
// listed camera did not count for another reason than its tag.
Camera* FindMain(bool& settled) {
    Camera* best = nullptr;
    settled = true;
    const int tag = MainCameraTag();
    for (Camera* c : Cameras()) {
        if (!Counts(c)) {
            settled = false;
            continue;
        }
        if (c->gameObject()->tagIndex() == tag && (!best || c->GetInstanceID() < best->GetInstanceID())) best = c;
    }
    return best;
}
}  // namespace

Camera::Camera() { AddKind(KindBitOf<Camera>()); }
Camera::~Camera() {
    std::erase(Cameras(), this);
    ++Main().listSerial;
}

void Camera::OnEnable() {
    if (std::find(Cameras().begin(), Cameras().end(), this) == Cameras().end()) Cameras().push_back(this);
    ++Main().listSerial;
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
    ++Main().listSerial;
}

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
    // Asked every frame by every HP bar and wall soldier: the answer is kept (see MainKept).
    MainKept& k = Main();
    if (k.keptList == k.listSerial && k.keptTags == GameObject::tagSerial() && (!k.camera || Counts(k.camera))) {
#ifndef NDEBUG
        bool settled = false;
        assert(FindMain(settled) == k.camera);
#endif
        return k.camera;
    }
    bool settled = false;
    Camera* best = FindMain(settled);
    k.camera = best;
    k.keptList = settled ? k.listSerial : 0;
    k.keptTags = GameObject::tagSerial();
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
