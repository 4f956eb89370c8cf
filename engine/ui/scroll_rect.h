// ScrollRect: drags content inside a viewport, with inertia, elastic edges and a normalised position.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/rect_transform.h"
#include "engine/math/rect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class ScrollRect : public Behaviour, public IInitializePotentialDragHandler, public IBeginDragHandler,
                   public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.f;
    UIEvent<glm::vec2> onValueChanged;

    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool dragging() const { return dragging_; }

    // 0..1 per axis: 0 = left / bottom edge of the content in view, 1 = right / top.
    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 v);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e, glm::vec2 wheel) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Bounds of the view and the content in the viewport's space.
    Rect ViewBounds();
    Rect ContentBounds();

private:
    RectTransform* View();
    glm::vec2 CalculateOffset(glm::vec2 delta);
    void SetContentAnchoredPosition(glm::vec2 p);
    void SetNormalizedPositionAxis(float v, int axis);
    void Notify();

    glm::vec2 pointerStartLocal_{0.f};
    glm::vec2 contentStartPosition_{0.f};
    glm::vec2 prevPosition_{0.f};
    glm::vec2 velocity_{0.f};
    glm::vec2 lastNotified_{-1.f};
    bool dragging_ = false;
};

// Smooth damping of a value towards a target (critically damped spring).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

}  // namespace engine::ui
