// Cameras: the tilted orthographic world camera over the x/z ground plane, the UI overlay, the stack.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/color.h"

namespace engine::render {

struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec3 GetPoint(float d) const { return origin + direction * d; }
};

// Screen coordinates here are pixels with the origin at the bottom-left and y up, as the
// game's input and UI maths use. The renderer flips to y-down when it draws.
class CameraView {
public:
    enum class RenderType { Base, Overlay };

    // Placement. The world camera looks down at `pitch` degrees from the horizontal and turns
    // `yaw` degrees about the world up axis (y). World is left-handed: x right, y up, z forward.
    glm::vec3 position{0.f, 10.f, -10.f};
    float pitch = 45.f;
    float yaw = 0.f;
    bool orthographic = true;
    float orthographicSize = 5.f;  // half the view height in world units
    float fieldOfView = 60.f;      // perspective only
    float nearClip = 0.3f;
    float farClip = 1000.f;
    glm::vec4 viewport{0.f, 0.f, 1.f, 1.f};  // normalised x, y, w, h
    RenderType renderType = RenderType::Base;
    float depth = 0.f;             // draw order among base cameras
    std::uint32_t cullingMask = 0xffffffffu;
    Color background{0.1f, 0.1f, 0.12f, 1.f};
    bool clearColor = true;
    std::string name;

    // Unit axes of the camera: forward = (cos p·sin y, −sin p, cos p·cos y).
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    // World point -> screen pixel (x, y up) and view depth along forward (z).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const;
    // The three axes at once, for many points projected by one view (the same values).
    struct Axes {
        glm::vec3 forward, right, up;
    };
    Axes ViewAxes() const { return {Forward(), Right(), Up()}; }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen, const Axes& axes) const;
    // The projection of this view onto one screen, worked out once for many points: Project gives
    // what WorldToScreenPoint gives, point by point (the same operations on the same values).
    class Projector {
    public:
        glm::vec3 Project(const glm::vec3& world) const {
            const glm::vec3 d = world - position_;
            const float z = glm::dot(d, axes_.forward);
            if (orthographic_) {
                glm::vec3 s{0.f, 0.f, z};
                ProjectOrthoXY(world.x, world.y, world.z, s.x, s.y);
                return s;
            }
            float nx = glm::dot(d, axes_.right), ny = glm::dot(d, axes_.up);
            const float zz = std::abs(z) < 1e-6f ? 1e-6f : z;
            nx = nx * t_ / (aspect_ * zz);
            ny = ny * t_ / zz;
            return {x_ + (nx * 0.5f + 0.5f) * w_, y_ + (ny * 0.5f + 0.5f) * h_, z};
        }
        bool orthographic() const { return orthographic_; }
        // Orthographic only: the screen x and y of the point (wx, wy, wz), by the operations of
        // Project, with `V` a float or a vector of floats (as many points at once as it has lanes).
        template <class V>
        void ProjectOrthoXY(const V& wx, const V& wy, const V& wz, V& sx, V& sy) const {
            const V dx = wx - position_.x, dy = wy - position_.y, dz = wz - position_.z;
            const V nx = (dx * axes_.right.x + dy * axes_.right.y + dz * axes_.right.z) / halfWidth_;
            const V ny = (dx * axes_.up.x + dy * axes_.up.y + dz * axes_.up.z) / halfHeight_;
            sx = x_ + (nx * 0.5f + 0.5f) * w_;
            sy = y_ + (ny * 0.5f + 0.5f) * h_;
        }

    private:
        friend class CameraView;
        Axes axes_;
        glm::vec3 position_;
        bool orthographic_;
        float x_, y_, w_, h_, aspect_;
        float halfWidth_, halfHeight_;  // orthographic: world units from the centre to the edges
        float t_;                       // perspective: 1 / tan(fieldOfView / 2)
    };
    Projector ProjectorFor(glm::ivec2 screen, const Axes& axes) const;
    // Orthographic only: screen pixels per world unit along the camera's right and up axes (a world
    // vector v moves a projected point by (dot(v, right), dot(v, up)) times these).
    glm::vec2 PixelsPerUnit(glm::ivec2 screen) const;
    // Screen pixel (x, y up) plus distance from the camera plane -> world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint, glm::ivec2 screen) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::ivec2 screen) const;
    // Orthographic only: the affine map world -> screen pixel (x, y up; z = view depth), so flat
    // things in the world (world-space canvases) draw through the same 2D path as the UI.
    glm::mat4 WorldToScreenMatrix(glm::ivec2 screen) const;
    // Where a screen ray meets the ground plane y = `height` (false when parallel).
    bool ScreenToGround(glm::vec2 screenPoint, glm::ivec2 screen, float height, glm::vec3& out) const;
};

// A base camera and the overlay cameras drawn on top of it, in order.
class CameraStack {
public:
    void SetBase(CameraView* base) { base_ = base; }
    CameraView* Base() const { return base_; }
    bool Contains(const CameraView* cam) const;
    // Adds an overlay at the end unless it is already there. Returns whether it was added.
    bool AddOverlay(CameraView* cam);
    void RemoveOverlay(const CameraView* cam);
    const std::vector<CameraView*>& Overlays() const { return overlays_; }
    // Base first, then the overlays in stack order.
    std::vector<CameraView*> DrawOrder() const;

private:
    CameraView* base_ = nullptr;
    std::vector<CameraView*> overlays_;
};

}  // namespace engine::render
