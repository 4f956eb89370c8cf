#include "game/survivors/survivor_hooks.h"

#include "game/survivors/role_base.h"

namespace game {

void ISurvivorBaseHooks::WalkInRoom(Role_Base& role, glm::vec3 to, InRoomAction then) {
    role.WalkInRoomTo(to, std::move(then));
}

namespace {
// Made out of line on first use, so that the look-up every survivor makes every frame stays a
// test and a load.
[[gnu::noinline]] SurvivorHooks& MakeSurvivorHooks() {
    static SurvivorHooks hooks;
    return hooks;
}
}  // namespace
SurvivorHooks& SurvivorHooks::Get() {
    static SurvivorHooks& hooks = MakeSurvivorHooks();
    return hooks;
}
// Its slots join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSurvivorHooksListed = ((void)SurvivorHooks::Get(), true);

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
