/*
 * Turns a camera's pose and lens settings into matrices, screen projections and picking rays, and
 * keeps the draw order of a base camera and its overlays. The view maths starts from three axes
 * derived from pitch and yaw, and the pixel conversions share one viewport rectangle. Matrices and
 * rays are worked out from the current fields on each call, while a Projector holds a snapshot of
 * them.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace engine::render {

// Positive pitch tips the view down, hence the minus on y: pitch 45 and yaw 0 give about (0,
// -0.71, 0.71).
glm::vec3 CameraView::Forward() const {
    const float p = glm::radians(pitch), y = glm::radians(yaw);
    return {std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
}

// Pitch plays no part: the camera tilts about this axis, so it stays level and the view has no
// roll.
glm::vec3 CameraView::Right() const {
    const float y = glm::radians(yaw);
    return {std::cos(y), 0.f, -std::sin(y)};
}

glm::vec3 CameraView::Up() const {
    const float p = glm::radians(pitch), y = glm::radians(yaw);
    return {std::sin(p) * std::sin(y), std::cos(p), std::sin(p) * std::cos(y)};
}

glm::mat4 CameraView::ViewMatrix() const {
    // Rows are the camera axes; maps world to (right, up, forward) coordinates.
    const glm::vec3 r = Right(), u = Up(), f = Forward();
    // glm indexes as m[column][row], so each axis fills a row; the last column sends the camera's
    // own position to the origin.
    glm::mat4 m(1.f);
    m[0][0] = r.x; m[1][0] = r.y; m[2][0] = r.z;
    m[0][1] = u.x; m[1][1] = u.y; m[2][1] = u.z;
    m[0][2] = f.x; m[1][2] = f.y; m[2][2] = f.z;
    m[3][0] = -glm::dot(r, position);
    m[3][1] = -glm::dot(u, position);
    m[3][2] = -glm::dot(f, position);
    return m;
}

glm::mat4 CameraView::ProjectionMatrix(float aspect) const {
    // Keeps the divisions by aspect finite when a caller passes zero.
    aspect = std::max(aspect, 1e-6f);
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        glm::mat4 m(1.f);
        m[0][0] = 1.f / w;
        m[1][1] = 1.f / h;
        // Depth runs from -1 at nearClip to 1 at farClip, the OpenGL range.
        m[2][2] = 2.f / (farClip - nearClip);
        m[3][2] = -(farClip + nearClip) / (farClip - nearClip);
        return m;
    }
    const float t = 1.f / std::tan(glm::radians(fieldOfView) * 0.5f);
    glm::mat4 m(0.f);
    m[0][0] = t / aspect;
    m[1][1] = t;
    m[2][2] = (farClip + nearClip) / (farClip - nearClip);
    // Copies view depth into w, so the perspective divide shrinks far things; after it, nearClip
    // lands on -1 and farClip on 1.
    m[2][3] = 1.f;
    m[3][2] = -2.f * farClip * nearClip / (farClip - nearClip);
    return m;
}

namespace {
struct PixelRect {
    float x, y, w, h;
};
// Width and height are at least one pixel, so a zero-sized screen still gives finite aspects and
// divisions.
PixelRect ViewportPixels(const glm::vec4& vp, glm::ivec2 screen) {
    return {vp.x * screen.x, vp.y * screen.y, std::max(1.f, vp.z * screen.x), std::max(1.f, vp.w * screen.y)};
}
}  // namespace

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const {
    return WorldToScreenPoint(world, screen, ViewAxes());
}

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen, const Axes& axes) const {
    return ProjectorFor(screen, axes).Project(world);
}

// The axes must belong to the current pitch and yaw; the result does not follow later changes to
// the view. At 1920x1080 with orthographicSize 5, halfWidth_ is about 8.89.
CameraView::Projector CameraView::ProjectorFor(glm::ivec2 screen, const Axes& axes) const {
    const PixelRect px = ViewportPixels(viewport, screen);
    Projector p;
    p.axes_ = axes;
    p.position_ = position;
    p.orthographic_ = orthographic;
    p.x_ = px.x;
    p.y_ = px.y;
    p.w_ = px.w;
    p.h_ = px.h;
    p.aspect_ = px.w / px.h;
    p.halfWidth_ = orthographicSize * p.aspect_;
    p.halfHeight_ = orthographicSize;
    p.t_ = orthographic ? 0.f : 1.f / std::tan(glm::radians(fieldOfView) * 0.5f);
    return p;
}

glm::vec3 CameraView::ScreenToWorldPoint(const glm::vec3& sp, glm::ivec2 screen) const {
    const Ray ray = ScreenPointToRay({sp.x, sp.y}, screen);
    if (orthographic) return ray.origin + ray.direction * sp.z;
    // Perspective: the distance is measured along forward, not along the ray.
    const float cosA = glm::dot(ray.direction, Forward());
    // A ray 60 degrees off forward has cosine 0.5, so it runs twice sp.z to reach that depth.
    return position + ray.direction * (sp.z / std::max(cosA, 1e-6f));
}

glm::vec2 CameraView::PixelsPerUnit(glm::ivec2 screen) const {
    const PixelRect px = ViewportPixels(viewport, screen);
    const float aspect = px.w / px.h;
    // The aspect cancels out, so both values are equal: 1080 pixels high with size 5 gives 108
    // pixels per unit.
    return {0.5f * px.w / (orthographicSize * aspect), 0.5f * px.h / orthographicSize};
}

glm::mat4 CameraView::WorldToScreenMatrix(glm::ivec2 screen) const {
    const PixelRect px = ViewportPixels(viewport, screen);
    const float aspect = px.w / px.h;
    const float sx = 0.5f * px.w / (orthographicSize * aspect), sy = 0.5f * px.h / orthographicSize;
    // Applied after the view matrix: scales to pixels and moves the origin to the viewport's
    // centre, leaving z as view depth.
    glm::mat4 toPixels(1.f);
    toPixels[0][0] = sx;
    toPixels[1][1] = sy;
    toPixels[3][0] = px.x + 0.5f * px.w;
    toPixels[3][1] = px.y + 0.5f * px.h;
    return toPixels * ViewMatrix();
}

Ray CameraView::ScreenPointToRay(glm::vec2 sp, glm::ivec2 screen) const {
    const PixelRect px = ViewportPixels(viewport, screen);
    const float aspect = px.w / px.h;
    // Maps the viewport to -1..1, undoing the projection's last step: x = 1440 in a 1920-wide
    // viewport gives 0.5.
    const float nx = ((sp.x - px.x) / px.w) * 2.f - 1.f;
    const float ny = ((sp.y - px.y) / px.h) * 2.f - 1.f;
    Ray r;
    if (orthographic) {
        r.origin = position + Right() * (nx * orthographicSize * aspect) + Up() * (ny * orthographicSize) +
                   Forward() * nearClip;
        r.direction = Forward();
    } else {
        const float t = std::tan(glm::radians(fieldOfView) * 0.5f);
        r.origin = position;
        r.direction = glm::normalize(Forward() + Right() * (nx * t * aspect) + Up() * (ny * t));
    }
    return r;
}

bool CameraView::ScreenToGround(glm::vec2 sp, glm::ivec2 screen, float height, glm::vec3& out) const {
    const Ray r = ScreenPointToRay(sp, screen);
    // A nearly level ray would make the division below blow up; `out` is left untouched then.
    if (std::abs(r.direction.y) < 1e-6f) return false;
    const float d = (height - r.origin.y) / r.direction.y;
    out = r.GetPoint(d);
    return true;
}

bool CameraStack::Contains(const CameraView* cam) const {
    return cam && (cam == base_ || std::find(overlays_.begin(), overlays_.end(), cam) != overlays_.end());
}

// Contains also checks the base, so the base camera is refused as an overlay, as are null and
// duplicates. The stack stores plain pointers and does not own the cameras.
bool CameraStack::AddOverlay(CameraView* cam) {
    if (!cam || Contains(cam)) return false;
    overlays_.push_back(cam);
    return true;
}

void CameraStack::RemoveOverlay(const CameraView* cam) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), cam), overlays_.end());
}

std::vector<CameraView*> CameraStack::DrawOrder() const {
    std::vector<CameraView*> out;
    if (base_) out.push_back(base_);
    out.insert(out.end(), overlays_.begin(), overlays_.end());
    return out;
}

}  // namespace engine::render
