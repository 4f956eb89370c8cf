// Scalar and rotation helpers on glm: clamps, lerps, rounding, and Euler angles in the
// engine's z-x-y order (degrees).
#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
bool Approximately(float a, float b);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
// Whole numbers with halves to even (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float v);
float Round(float v);
int FloorToInt(float v);
int CeilToInt(float v);
float Sign(float v);  // 1 for zero and positives
float SmoothStep(float from, float to, float t);

// Rotation of `degrees` about z, then x, then y.
glm::quat Euler(glm::vec3 degrees);
inline glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
// Back to degrees in [0, 360).
glm::vec3 ToEuler(glm::quat q);
glm::quat AngleAxis(float degrees, glm::vec3 axis);
float Angle(glm::quat a, glm::quat b);  // degrees
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));
glm::quat RotateTowards(glm::quat from, glm::quat to, float maxDegrees);
float Angle(glm::vec3 from, glm::vec3 to);  // degrees
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);

}  // namespace engine::math
