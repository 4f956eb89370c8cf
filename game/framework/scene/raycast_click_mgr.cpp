/*
 * Follows one press from start to release and turns it into at most one handler call. Update feeds
 * ClickByTouch, which uses isMouseMoved as the mark that the press is no longer a tap. A release
 * that still counts goes through ScreenPointToRay, which stores the hit, and then HitTag, which
 * reads that stored hit and picks the handler by tag. The handler table is static and so shared by
 * every instance.
 */
#include "game/framework/scene/raycast_click_mgr.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/ui/event_system.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/scene/carmer_mgr.h"

namespace game {

using engine::input::Input;
using engine::input::TouchPhase;

namespace {
bool OverUi(int pointerId) {
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    return es && es->IsPointerOverGameObject(pointerId);
}
IScreenEffectHooks* Effects() { return FrameworkHooks::Get().screenEffects; }
}  // namespace

void RaycastClickMgr::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void RaycastClickMgr::Update() {
    if (!engine::ui::EventSystem::current()) return;
    ClickByTouch();
}

void RaycastClickMgr::ClickByTouch() {
    if (Input::TouchCount() <= 0) return;
    const engine::input::Touch t = Input::GetTouch(0);
    const glm::vec3 pos(t.position, 0.f);
    switch (t.phase) {
        case TouchPhase::Began:
            if (auto* fx = Effects()) fx->PlayClick(pos);
            if (OverUi(t.fingerId)) {
                // A press that begins on the interface is marked as moved from the start, so its
                // release cannot reach the scene behind.
                isMouseMoved = true;
            } else {
                isMouseMoved = false;
                beganTouchVec2 = t.position;
                beganTouchTime = engine::Time::time();
            }
            break;
        case TouchPhase::Moved:
            if (auto* fx = Effects()) fx->PlayDrag(pos);
            // Measured from the starting point, not from the last frame, and never reset during
            // the press: a finger that strays over 20 units and comes back is still a drag.
            if (glm::length(t.position - beganTouchVec2) > allowFingerMoveDistance) isMouseMoved = true;
            break;
        case TouchPhase::Ended:
            // A press begun at 10.0 s still counts at 11.5 s but not at 11.6 s.
            if (!isMouseMoved && engine::Time::time() - beganTouchTime <= clickDuration) ScreenPointToRay(pos);
            if (auto* fx = Effects()) fx->StopDrag();
            break;
        default:
            break;
    }
}

void RaycastClickMgr::ClickByMouse() {
    const glm::vec3 pos(Input::MousePosition(), 0.f);
    if (Input::GetMouseButtonDown(0)) {
        if (auto* fx = Effects()) fx->PlayClick(pos);
        isMouseMoved = OverUi(-1);
    } else if (Input::GetMouseButton(0)) {
        if (auto* fx = Effects()) fx->PlayDrag(pos);
        if (std::abs(Input::GetAxis("Mouse X")) >= allowMouseMoveDistance ||
            std::abs(Input::GetAxis("Mouse Y")) >= allowMouseMoveDistance)
            isMouseMoved = true;
    }
    // Tested apart from the chain above, so a press and release within the same frame still gives
    // a click.
    if (Input::GetMouseButtonUp(0)) {
        if (!isMouseMoved) ScreenPointToRay(pos);
        if (auto* fx = Effects()) fx->StopDrag();
    }
}

void RaycastClickMgr::ScreenPointToRay(glm::vec3 inputPos) {
    CarmerMgr* mgr = CarmerMgr::Ins();
    engine::Camera* cam = mgr ? mgr->MainCamera() : nullptr;
    if (!cam) return;
    m_ray = engine::Physics::ScreenPointToRay(*cam, glm::vec2(inputPos));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(m_ray, hit, kRayLength, raylayerMask)) return;
    m_raycastHit = hit;
    HitTag();
}

void RaycastClickMgr::HitTag() {
    const float now = engine::Time::time();
    // A hit at 5.0 s blocks one at 5.8 s, but the blocked one does not restart the wait, so 6.0 s
    // is accepted again.
    if (now - ContinuousClick < kClickInterval) return;
    // Set before the handler lookup, so a hit on an object without a handler starts the wait too.
    ContinuousClick = now;
    engine::Transform* node = m_raycastHit.transform;
    if (!node) return;
    engine::GameObject* go = node->gameObject();
    auto it = TagHandlers().find(go->tag());
    if (it == TagHandlers().end() || !it->second) return;
    it->second(*go, node->position());
}

void RaycastClickMgr::SetTagHandler(const std::string& tag, TagHandler handler) {
    if (handler) TagHandlers()[tag] = std::move(handler);
    else TagHandlers().erase(tag);
}

bool RaycastClickMgr::HasTagHandler(const std::string& tag) { return TagHandlers().contains(tag); }

std::map<std::string, RaycastClickMgr::TagHandler, std::less<>>& RaycastClickMgr::TagHandlers() {
    // A function-local static is built at the first call, so handlers can be registered even
    // during static initialisation.
    static std::map<std::string, TagHandler, std::less<>> handlers;
    return handlers;
}

}  // namespace game
