/*
 * Computes scalar easing, angle and rotation values with glm, from plain arguments and with no
 * state kept between calls. Angles come in and go out in degrees and turn to radians only around
 * the trigonometric calls. The larger helpers lean on the small ones: DeltaAngle and PingPong wrap
 * through Repeat, and RotateTowards depends on Angle giving an exact zero for rotations that
 * nearly match.
 */
#include "engine/math/mathf.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::math {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends would divide by zero, so they give 0.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
float MoveTowards(float c, float t, float d) {
    if (std::fabs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}
// floor wraps negatives upward, so Repeat(-30, 360) is -30 + 360 = 330; the clamp absorbs rounding
// at the ends.
float Repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
bool Approximately(float a, float b) {
    // The fixed floor lets 0 equal 0, where the relative tolerance is 0 and the strict test would
    // fail.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
float DeltaAngle(float c, float t) {
    float d = Repeat(t - c, 360.0f);
    // Takes the short way round: from 10 to 350 the wrapped 340 becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
float Round(float v) { return std::nearbyint(v); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

glm::quat Euler(glm::vec3 d) {
    glm::vec3 r = d * Deg2Rad;
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 ToEuler(glm::quat q) {
    q = glm::normalize(q);
    // Inverse of qy * qx * qz: rotation matrix R = Ry Rx Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // With x at 90 degrees either way, y and z turn about the same axis and the atan2 arguments
    // vanish, so z is fixed at 0 and y takes the whole turn.
    if (std::fabs(sx) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9999f) deg = 0.0f;
        return deg;
    };
    return {wrap(x * Rad2Deg), wrap(y * Rad2Deg), wrap(z * Rad2Deg)};
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) { return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis)); }

float Angle(glm::quat a, glm::quat b) {
    // q and -q are the same rotation, hence fabs; min keeps acos in its domain.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so the x axis, then the z axis,
    // stands in.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(1, 0, 0), f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(glm::vec3 a, glm::vec3 b) {
    float den = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (den < 1e-15f) return 0.0f;
    return std::acos(std::clamp(glm::dot(a, b) / den, -1.0f, 1.0f)) * Rad2Deg;
}

glm::vec3 MoveTowards(glm::vec3 c, glm::vec3 t, float d) {
    glm::vec3 v = t - c;
    float len = glm::length(v);
    if (len <= d || len == 0.0f) return t;
    return c + v / len * d;
}

}  // namespace engine::math
