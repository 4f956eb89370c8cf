// Bounds: an axis-aligned box (centre and extents), Ray and Plane.
#pragma once

#include <optional>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // always unit length

    Ray() = default;
    Ray(glm::vec3 o, glm::vec3 d);
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(glm::vec3 c, glm::vec3 size) : center(c), extents(size * 0.5f) {}
    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void SetMinMax(glm::vec3 mn, glm::vec3 mx);
    bool Contains(glm::vec3 p) const;  // edges included
    bool Intersects(const Bounds& o) const;
    void Encapsulate(glm::vec3 p);
    void Encapsulate(const Bounds& b);
    void Expand(float amount);
    glm::vec3 ClosestPoint(glm::vec3 p) const;
    float SqrDistance(glm::vec3 p) const;
    // Distance along the ray to the box (0 when the origin is inside), nothing on a miss.
    std::optional<float> IntersectRay(const Ray& r) const;
};

struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
    float distance = 0;                   // from the origin along the normal, signed as dot(n, p) + d = 0

    Plane() = default;
    Plane(glm::vec3 inNormal, glm::vec3 inPoint);
    Plane(glm::vec3 inNormal, float d);
    float GetDistanceToPoint(glm::vec3 p) const { return glm::dot(normal, p) + distance; }
    bool GetSide(glm::vec3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    glm::vec3 ClosestPointOnPlane(glm::vec3 p) const { return p - normal * GetDistanceToPoint(p); }
    // Distance along the ray to the plane; nothing when parallel or behind the origin.
    std::optional<float> Raycast(const Ray& r) const;
};

}  // namespace engine
