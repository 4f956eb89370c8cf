/*
 * Geometry for boxes, rays and planes. Box methods work from the corners given by min and max, and
 * changes by corner go back through SetMinMax to centre and extents.
 */
#include "engine/math/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Ray::Ray(glm::vec3 o, glm::vec3 d) : origin(o) {
    float len = glm::length(d);
    // A zero vector cannot be normalised, so it becomes +z and the unit length rule holds.
    direction = len > 0 ? d / len : glm::vec3(0, 0, 1);
}

void Bounds::SetMinMax(glm::vec3 mn, glm::vec3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
}

bool Bounds::Contains(glm::vec3 p) const {
    glm::vec3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    glm::vec3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

void Bounds::Encapsulate(glm::vec3 p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
// Two opposite corners are enough to cover an axis-aligned box.
void Bounds::Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
}
// amount is added to the full size, so 2 moves each face out by 1.
void Bounds::Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

glm::vec3 Bounds::ClosestPoint(glm::vec3 p) const { return glm::clamp(p, min(), max()); }
float Bounds::SqrDistance(glm::vec3 p) const {
    glm::vec3 d = p - ClosestPoint(p);
    return glm::dot(d, d);
}

// Narrows the range of distances at which the ray is inside all three slabs; an empty range is a
// miss. Starting tmin at 0 gives 0 for an origin inside and rejects boxes behind it.
std::optional<float> Bounds::IntersectRay(const Ray& r) const {
    float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
    glm::vec3 mn = min(), mx = max();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its faces, so only the origin's place decides,
        // and the division is avoided.
        if (std::fabs(r.direction[i]) < 1e-12f) {
            if (r.origin[i] < mn[i] || r.origin[i] > mx[i]) return std::nullopt;
            continue;
        }
        float inv = 1.0f / r.direction[i];
        float t1 = (mn[i] - r.origin[i]) * inv, t2 = (mx[i] - r.origin[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

Plane::Plane(glm::vec3 inNormal, glm::vec3 inPoint) : normal(glm::normalize(inNormal)) {
    // For an upward normal through y 3 this gives -3, so a point at y 5 is 2 away.
    distance = -glm::dot(normal, inPoint);
}
Plane::Plane(glm::vec3 inNormal, float d) : normal(glm::normalize(inNormal)), distance(d) {}

std::optional<float> Plane::Raycast(const Ray& r) const {
    float vdot = glm::dot(r.direction, normal);
    float ndot = -glm::dot(r.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-12f) return std::nullopt;
    float t = ndot / vdot;
    if (t < 0) return std::nullopt;
    return t;
}

}  // namespace engine
