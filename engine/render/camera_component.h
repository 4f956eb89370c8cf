// Camera: a component that places a CameraView at its transform and carries a camera stack.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace engine {

class Camera : public Behaviour {
public:
    using KindOwner = Camera;  // found by kind bit: controllers look it up every frame
    Camera();
    ~Camera() override;

    // Projection and stack settings; position, pitch and yaw follow the transform.
    render::CameraView settings;
    // Overlay cameras drawn after this base camera (URP-style stack).
    std::vector<Ref<Camera>> cameraStack;

    // The view at the transform's pose: pitch = euler x, yaw = euler y. The settings placed at the transform. Refreshed on every call into storage the camera
    // keeps, so drawing a frame copies no strings.
    const render::CameraView& View() const;
    bool IsOverlay() const { return settings.renderType == render::CameraView::RenderType::Overlay; }
    bool StackContains(const Camera* c) const;
    void AddToStack(Camera* c);  // once only

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras of the loaded scenes in creation order.
    static std::vector<Camera*> allCameras();
    // The same into `out` (cleared first), keeping its storage.
    static void AllCameras(std::vector<Camera*>& out);

    void OnEnable() override;
    void OnDisable() override;

private:
    mutable render::CameraView view_;
    // The transform's position and angles as of its version (a copy keeps none: its transform
    // is another one).
    struct Placement {
        bool kept = false;
        std::uint64_t version = 0;
        glm::vec3 position{0.f};
        float pitch = 0.f, yaw = 0.f;
        Placement() = default;
        Placement(const Placement&) {}
        Placement& operator=(const Placement&) {
            kept = false;
            return *this;
        }
    };
    mutable Placement place_;
};

}  // namespace engine
