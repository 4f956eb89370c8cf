// ADEventMgr: the advertisement events. Stand-in until the advertising service lands: only the
// world pick's entry point, which records the ask.
#pragma once

#include <functional>

#include "game/config/seam.h"
#include "game/state/state_types.h"

namespace game {

class ADEventMgr {
public:
    static void OnHomePanelUIEnvenClick(ADTriggerEventType type);
    static inline FnSeam<void(ADTriggerEventType)> onOfferOpened{"ADEventMgr::onOfferOpened"};
    // A tap on the air supply crate ("AirSupply") opens its offer.
    static void RegisterPicks();
};

}  // namespace game
