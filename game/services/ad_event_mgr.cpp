/*
 * Routes a tap on an object tagged "AirSupply" to the onOfferOpened seam, if one is set, and logs
 * the event type as a number either way.
 */
#include "game/services/ad_event_mgr.h"

#include <string>

#include "engine/core/log.h"
#include "game/framework/scene/raycast_click_mgr.h"

namespace game {

void ADEventMgr::OnHomePanelUIEnvenClick(ADTriggerEventType type) {
    if (onOfferOpened) onOfferOpened(type);
    engine::Log::Info("AD_Event_Panel " + std::to_string(static_cast<int>(type)));
}

void ADEventMgr::RegisterPicks() {
    RaycastClickMgr::SetTagHandler("AirSupply", [](engine::GameObject&, glm::vec3) {
        OnHomePanelUIEnvenClick(ADTriggerEventType::AirSupply);
    });
}

}  // namespace game
