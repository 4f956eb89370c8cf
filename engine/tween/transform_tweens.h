// Ready-made tweens of a transform's or UI rectangle's values, bound to that transform.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/tween.h"

namespace engine {
class Transform;
class RectTransform;
}  // namespace engine

namespace engine::tween {

Tween DOMove(Transform* t, glm::vec3 to, float duration);
Tween DOLocalMove(Transform* t, glm::vec3 to, float duration);
Tween DOLocalMoveY(Transform* t, float to, float duration);
Tween DOScale(Transform* t, glm::vec3 to, float duration);
Tween DOScale(Transform* t, float to, float duration);
Tween DORotateQuaternion(Transform* t, glm::quat to, float duration);
Tween DOLocalRotateQuaternion(Transform* t, glm::quat to, float duration);
Tween DOAnchorPos(RectTransform* r, glm::vec2 to, float duration);
Tween DOSizeDelta(RectTransform* r, glm::vec2 to, float duration);

}  // namespace engine::tween
