/*
 * Builds each tween from a getter and a setter lambda over one transform, then binds it with
 * SetTarget so that Kill(target) finds it. The getter runs when the tween first starts, not here,
 * so the start value is what the transform holds at that moment, after any delay. The pointer must
 * not be null, since both lambdas dereference it.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/rect_transform.h"

namespace engine::tween {

// Each getter/setter captures the raw pointer; the target binding kills the tween before
// the transform goes, so the setter never sees a dead one.

Tween DOMove(Transform* t, glm::vec3 to, float d) {
    return To([t] { return t->position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, to, d).SetTarget(t);
}
Tween DOLocalMove(Transform* t, glm::vec3 to, float d) {
    return To([t] { return t->localPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); }, to, d).SetTarget(t);
}
Tween DOLocalMoveY(Transform* t, float to, float d) {
    return To([t] { return t->localPosition().y; },
              [t](float y) {
                  // Reads the position afresh at each write and changes y alone, so x and z set
                  // meanwhile by other code survive.
                  glm::vec3 p = t->localPosition();
                  p.y = y;
                  t->SetLocalPosition(p);
              },
              to, d)
        .SetTarget(t);
}
Tween DOScale(Transform* t, glm::vec3 to, float d) {
    return To([t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, to, d).SetTarget(t);
}
// glm::vec3(to) gives all three axes the same scale.
Tween DOScale(Transform* t, float to, float d) { return DOScale(t, glm::vec3(to), d); }
Tween DORotateQuaternion(Transform* t, glm::quat to, float d) {
    return To([t] { return t->rotation(); }, [t](glm::quat q) { t->SetRotation(q); }, to, d).SetTarget(t);
}
Tween DOLocalRotateQuaternion(Transform* t, glm::quat to, float d) {
    return To([t] { return t->localRotation(); }, [t](glm::quat q) { t->SetLocalRotation(q); }, to, d).SetTarget(t);
}
Tween DOAnchorPos(RectTransform* r, glm::vec2 to, float d) {
    return To([r] { return r->anchoredPosition; }, [r](glm::vec2 v) { r->SetAnchoredPosition(v); }, to, d).SetTarget(r);
}
Tween DOSizeDelta(RectTransform* r, glm::vec2 to, float d) {
    return To([r] { return r->sizeDelta; }, [r](glm::vec2 v) { r->SetSizeDelta(v); }, to, d).SetTarget(r);
}

}  // namespace engine::tween
