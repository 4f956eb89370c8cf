// EventSystem: pointer events for the UI. Hit tests topmost first; graphics that are raycast
// targets stop the pointer, the others let it pass to what is below.
#pragma once

#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/rect.h"

namespace engine::ui {

class Graphic;

struct PointerEventData {
    int pointerId = 0;  // touch finger id (the mouse is 0)
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    glm::vec2 pressPosition{0.f};
    Ref<GameObject> pointerEnter;     // handler object under the pointer
    Ref<GameObject> pointerPress;     // object that got the down
    Ref<GameObject> rawPointerPress;  // graphic hit at press time
    Ref<GameObject> pointerDrag;      // object getting drag events
    Ref<GameObject> hovered;          // graphic object under the pointer
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    bool used = false;
    void Use() { used = true; }
};

// Handlers: a component implementing one of these on the hit object or one of its parents
// receives the event (the nearest one up the chain).
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
struct ISelectHandler { virtual ~ISelectHandler() = default; virtual void OnSelect() = 0; };
struct IDeselectHandler { virtual ~IDeselectHandler() = default; virtual void OnDeselect() = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&, glm::vec2 wheel) = 0; };

// What the last UI pass drew, in draw order: the hit test walks it backwards.
struct RaycastEntry {
    Graphic* graphic;
    Rect screenBounds;        // axis-aligned box on screen (pixels, y up)
    Rect clip;                // clip of masks above it (screen)
    bool hasClip = false;
    bool blocks = true;       // raycast target under groups that block raycasts
    int depth = 0;            // draw index
};

class EventSystem : public Behaviour {
public:
    static EventSystem* current();

    int pixelDragThreshold = 10;

    // The graphics under a screen point, topmost first (stops at the first one that blocks).
    std::vector<Graphic*> RaycastAll(glm::vec2 screen);
    // The topmost graphic under a point that takes the pointer, or null.
    Graphic* Raycast(glm::vec2 screen);
    // Whether the pointer (finger id; -1 or 0 the mouse) was over UI in this frame's processing.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // Feeds the frame's touches (Input) through the UI. The engine hook calls it once a frame.
    void Process();
    // A synthetic pointer for tests and scripted input: down/move/up at screen points.
    void PointerDown(int id, glm::vec2 screen);
    void PointerMove(int id, glm::vec2 screen);
    void PointerUp(int id, glm::vec2 screen);
    void Scroll(glm::vec2 screen, glm::vec2 wheel);

    void OnEnable() override;
    void OnDisable() override;
    ~EventSystem() override;

    // The raycast list; the UI pass rebuilds it.
    static std::vector<RaycastEntry>& RaycastList();

private:
    PointerEventData& Pointer(int id);
    void UpdateHover(PointerEventData& p, GameObject* hit);
    std::map<int, PointerEventData> pointers_;
    std::map<int, bool> over_;
    Ref<GameObject> selected_;
};

// Finds the nearest component on `go` or its parents implementing handler H (enabled behaviours).
template <class H>
GameObject* FindHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        for (auto& c : g->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (dynamic_cast<H*>(c.get()) && !c->IsDead() && (!b || b->isActiveAndEnabled())) return g;
        }
    return nullptr;
}

// Calls `fn` on every enabled handler H on `go` (not its parents). Returns whether any ran.
template <class H, class F>
bool Execute(GameObject* go, F&& fn) {
    if (!go) return false;
    std::vector<H*> hs;
    for (auto& c : go->components()) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (auto* h = dynamic_cast<H*>(c.get()); h && !c->IsDead() && (!b || b->isActiveAndEnabled())) hs.push_back(h);
    }
    for (H* h : hs) fn(*h);
    return !hs.empty();
}

}  // namespace engine::ui
