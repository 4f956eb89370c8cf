#include "game/survivors/survivor_hooks.h"

namespace game {

SurvivorHooks& SurvivorHooks::Get() {
    static SurvivorHooks hooks;
    return hooks;
}

const char* SurvivorEventName(SurvivorEventKind kind) {
    switch (kind) {
        case SurvivorEventKind::StateChange: return "state";
        case SurvivorEventKind::Arrival: return "arrival";
        case SurvivorEventKind::Death: return "death";
        case SurvivorEventKind::Hire: return "hire";
        case SurvivorEventKind::Dismissal: return "dismissal";
        case SurvivorEventKind::Meal: return "meal";
        case SurvivorEventKind::Sleep: return "sleep";
    }
    return "?";
}

}  // namespace game
