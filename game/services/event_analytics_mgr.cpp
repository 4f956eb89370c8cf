/*
 * Counts start-up calls in a static counter; repeated calls add up.
 */
#include "game/services/event_analytics_mgr.h"

namespace game {

void EventAnalyticsMgr::Init() { ++initCount; }

}  // namespace game
