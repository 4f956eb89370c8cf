// Canvas (root of a UI tree), CanvasScaler (match width or height), CanvasGroup, RectMask2D.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/math/rect.h"

namespace engine {
class Camera;
}

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    using KindOwner = Canvas;
    Canvas() { AddKind(KindBitOf<Canvas>()); }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // ScreenSpaceCamera: drawn when this camera is drawn
    int sortingOrder = 0;
    float scaleFactor = 1.f;   // canvas units -> pixels (the scaler writes it)
    float planeDistance = 100.f;

    // No canvas above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units (origin at the canvas pivot) -> screen pixels, y up.
    glm::mat4 CanvasToScreen() const;
    // Root canvases: size the rect to the screen in canvas units (scaler first).
    void UpdateRootRect();

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

    // Enabled root canvases, by sorting order then creation.
    static std::vector<Canvas*> RootCanvases();
    // The same into `out` (cleared first; its storage kept).
    static void RootCanvases(std::vector<Canvas*>& out);
};

class CanvasScaler : public Behaviour {
public:
    using KindOwner = CanvasScaler;
    CanvasScaler() { AddKind(KindBitOf<CanvasScaler>()); }
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{720.f, 1280.f};
    float matchWidthOrHeight = 0.f;  // 0 follows width, 1 follows height
    float scaleFactor = 1.f;         // ConstantPixelSize

    // The factor for a screen of `screen` pixels: 2^lerp(log2(w/rw), log2(h/rh), match).
    float ComputeScaleFactor(glm::vec2 screen) const;
    void Apply();  // writes the canvas's scaleFactor and root rect
};

class CanvasGroup : public Behaviour {
public:
    using KindOwner = CanvasGroup;
    CanvasGroup() { AddKind(KindBitOf<CanvasGroup>()); }
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Clips the graphics below it to its rect (scroll views).
class RectMask2D : public Behaviour {
public:
    using KindOwner = RectMask2D;
    RectMask2D() { AddKind(KindBitOf<RectMask2D>()); }
};

// Effective group state of a node: alpha product and flags, walking up to the first group
// that ignores its parents.
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Transform* t);

}  // namespace engine::ui
