/*
 * Turns touches, the mouse and the wheel into handler calls on game objects. Each event is hit
 * tested against the shared list of drawn graphics, and its handler is then searched for from the
 * hit object upwards. State is kept per pointer id between calls: a down stores the press and drag
 * targets, moves use them, and the up uses and clears them. The calls for one pointer therefore
 * have to come in the order down, move, up.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> v;
    return v;
}
}  // namespace

std::vector<RaycastEntry>& EventSystem::RaycastList() {
    static std::vector<RaycastEntry> list;
    return list;
}

// Systems stand in the order they were enabled, so the earliest one wins. One that is disabled and
// enabled again goes to the back.
EventSystem* EventSystem::current() {
    for (EventSystem* e : Systems())
        if (!e->IsDead() && e->isActiveAndEnabled()) return e;
    return nullptr;
}

EventSystem::~EventSystem() { std::erase(Systems(), this); }
void EventSystem::OnEnable() {
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) Systems().push_back(this);
}
void EventSystem::OnDisable() { std::erase(Systems(), this); }

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) {
    UISystem::Prepare();
    std::vector<Graphic*> out;
    const auto& list = RaycastList();
    // Later entries were drawn over earlier ones, hence the backward walk. The box and clip tests
    // are cheap and come before the conversion to local coordinates.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!it->screenBounds.Contains(screen) && !(screen == it->screenBounds.max())) continue;
        if (it->hasClip && !it->clip.Contains(screen)) continue;
        Graphic* g = it->graphic;
        glm::vec2 local;
        ScreenPointToLocalPointInRectangle(g->rectTransform(), screen, local);
        if (!g->IsRaycastLocationValid(local)) continue;
        out.push_back(g);
        if (it->blocks) break;
    }
    return out;
}

Graphic* EventSystem::Raycast(glm::vec2 screen) {
    auto all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

// A negative id means the mouse, whose entry is 0. An id without an entry gives false and adds
// none.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    if (pointerId < 0) pointerId = 0;
    auto it = over_.find(pointerId);
    return it != over_.end() && it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    if (selected_.get() == go) return;
    GameObject* old = selected_.get();
    // Stored before the handlers run, so one that asks for the selection sees the new object, and
    // one that selects the same object again returns at once.
    selected_ = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

PointerEventData& EventSystem::Pointer(int id) {
    // Makes the entry on first use. A map does not move its elements, so this reference holds
    // while handlers add other pointers.
    PointerEventData& p = pointers_[id];
    p.pointerId = id;
    p.used = false;
    return p;
}

void EventSystem::UpdateHover(PointerEventData& p, GameObject* hit) {
    GameObject* enter = hit ? FindHandler<IPointerEnterHandler>(hit) : nullptr;
    GameObject* exitTarget = p.pointerEnter.get();
    p.hovered = hit;
    // Handler objects are compared, not hits, so moving between two children of one button sends
    // neither exit nor enter. The raw hit is still stored, as PointerUp looks for its click target
    // from there.
    if (enter == exitTarget) return;
    if (exitTarget) Execute<IPointerExitHandler>(exitTarget, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    p.pointerEnter = enter;
    if (enter) Execute<IPointerEnterHandler>(enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::PointerDown(int id, glm::vec2 screen) {
    PointerEventData& p = Pointer(id);
    p.delta = {0, 0};
    p.position = screen;
    p.pressPosition = screen;
    Graphic* g = Raycast(screen);
    GameObject* hit = g ? g->gameObject() : nullptr;
    over_[id] = hit != nullptr;
    UpdateHover(p, hit);
    GameObject* down = hit ? FindHandler<IPointerDownHandler>(hit) : nullptr;
    GameObject* click = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
    if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // Without a down handler the click handler's object stands in, so PointerUp has something to
    // compare the release with.
    p.pointerPress = down ? down : click;
    p.rawPointerPress = hit;
    p.eligibleForClick = true;
    p.dragging = false;
    GameObject* drag = hit ? FindHandler<IDragHandler>(hit) : nullptr;
    // Fixed at the press, so the drag goes on reaching this object after the pointer has left it.
    p.pointerDrag = drag;
    if (drag) Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
    // Selection follows presses: an input field gains focus, everything else loses it.
    GameObject* sel = hit ? FindHandler<ISelectHandler>(hit) : nullptr;
    SetSelectedGameObject(sel);
}

void EventSystem::PointerMove(int id, glm::vec2 screen) {
    PointerEventData& p = Pointer(id);
    // Taken before the position is overwritten, as it is the step since the last event.
    p.delta = screen - p.position;
    p.position = screen;
    Graphic* g = Raycast(screen);
    GameObject* hit = g ? g->gameObject() : nullptr;
    over_[id] = hit != nullptr;
    UpdateHover(p, hit);
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    // Measured from the press, not from the last move. With a threshold of 10, going from (0, 0)
    // to (6, 0) starts nothing, and (6, 8) starts the drag. Once started it continues even when
    // the pointer comes back.
    if (!p.dragging && glm::length(screen - p.pressPosition) >= static_cast<float>(pixelDragThreshold)) {
        p.dragging = true;
        if (GameObject* b = FindHandler<IBeginDragHandler>(drag))
            Execute<IBeginDragHandler>(b, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        // A drag takes the pointer away from whatever was pressed.
        if (p.pointerPress && p.pointerPress.get() != drag) {
            Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            // Cleared so that PointerUp does not send a second up to the same object.
            p.pointerPress = nullptr;
        }
        // Also holds when the pressed object is the dragged one: releasing after a drag is not a
        // click.
        p.eligibleForClick = false;
    }
    // Looked at afresh, since the handlers called above may have ended the drag.
    if (p.dragging && p.pointerDrag)
        Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::PointerUp(int id, glm::vec2 screen) {
    // A release at a new place first counts as a move, so hover and drag are up to date before the
    // targets below are read.
    if (pointers_[id].position != screen) PointerMove(id, screen);
    PointerEventData& p = Pointer(id);
    GameObject* hit = p.hovered.get();
    if (GameObject* press = p.pointerPress.get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        GameObject* click = hit ? FindHandler<IPointerClickHandler>(hit) : nullptr;
        // A click needs the release to lead to the object that was pressed. Sliding off a button
        // and letting go sends it the up alone.
        if (p.eligibleForClick && click == press) {
            ++p.clickCount;
            Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
        }
    }
    if (p.dragging && p.pointerDrag) {
        if (GameObject* e = FindHandler<IEndDragHandler>(p.pointerDrag.get()))
            Execute<IEndDragHandler>(e, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    // Cleared after the callbacks, which still read these fields through the event data.
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
    if (id != 0) UpdateHover(p, nullptr);  // a lifted finger hovers nothing; the mouse stays
}

void EventSystem::Scroll(glm::vec2 screen, glm::vec2 wheel) {
    Graphic* g = Raycast(screen);
    if (!g) return;
    if (GameObject* h = FindHandler<IScrollHandler>(g->gameObject())) {
        PointerEventData& p = Pointer(0);
        Execute<IScrollHandler>(h, [&](IScrollHandler& s) { s.OnScroll(p, wheel); });
    }
}

void EventSystem::Process() {
    using input::Input;
    using input::TouchPhase;
    UISystem::Prepare();
    bool mouseTouched = false;
    for (const input::Touch& t : Input::Touches()) {
        // Finger 0 shares its entry with the mouse, so the mouse pass below is left out in a frame
        // where that finger is reported.
        if (t.fingerId == 0) mouseTouched = true;
        switch (t.phase) {
            case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Stationary: {
                // The UI can move under a resting finger, so the over flag is refreshed although
                // no event is sent.
                Graphic* g = Raycast(t.position);
                over_[t.fingerId] = g != nullptr;
                break;
            }
            case TouchPhase::Ended:
            case TouchPhase::Canceled: PointerUp(t.fingerId, t.position); break;
        }
    }
    if (!mouseTouched && Input::MousePresent()) {
        const glm::vec2 m = Input::MousePosition();
        PointerEventData& p = Pointer(0);
        Graphic* g = Raycast(m);
        over_[0] = g != nullptr;
        if (p.position != m) {
            p.delta = m - p.position;
            p.position = m;
        }
        // Runs for a resting mouse too, so graphics that appear or move under it still get enter
        // and exit.
        UpdateHover(p, g ? g->gameObject() : nullptr);
    }
    if (Input::MouseScrollDelta() != glm::vec2(0.f)) Scroll(Input::MousePosition(), Input::MouseScrollDelta());
}

}  // namespace engine::ui
