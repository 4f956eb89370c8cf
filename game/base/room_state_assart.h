// RoomState_Assart: a plot being cleared. Stand-in until the plot clearing lands: it counts the
// asks to open its small plot, and carries the calls its slot makes (bind, refresh, despawn).
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace game {

class BuildingItem;

class RoomState_Assart : public engine::Behaviour {
public:
    void UnlockSmallPlot() { ++unlockAsks; }
    int unlockAsks = 0;

    // The slot's calls.
    void OnInit(BuildingItem* item) { slot = item; }
    void RefreshUnlockUI() { ++refreshAsks; }
    // Removes its models and its own object.
    void DespawnAllModel() { engine::Object::Destroy(gameObject()); }
    BuildingItem* slot = nullptr;
    int refreshAsks = 0;
};

}  // namespace game
