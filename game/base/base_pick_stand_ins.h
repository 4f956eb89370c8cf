// Stand-ins of the shelter-base pieces that world picking and the camera touch: a locked plot
// (WaitUnlock), a built room (RoomBase), the manager-office plot, a plot being cleared or built,
// and the land unlocking. Only the members read by them; the base's owners replace these.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/base/room_types.h"

namespace game {

struct RoomSave;

class WaitUnlock : public engine::Behaviour {
public:
    RoomLayout roomLayout = RoomLayout::RL_None;
    // Whether a door plot may be clicked now (tutorial off, or its guide is at its first step).
    static bool CanClickDoorPlot(RoomLayout layout);
    static inline std::function<bool(RoomLayout)> canClickDoorPlotHook;
};

class RoomBase : public engine::Behaviour {
public:
    RoomSave* curRoomSave = nullptr;
    int curWorker = 0;
    int maxWorker = 0;
};

class UnlockRoom_GameManager : public engine::Behaviour {
public:
    void Click();
};

class RoomState_Assart : public engine::Behaviour {
public:
    void UnlockSmallPlot() { ++unlockAsks; }
    int unlockAsks = 0;
};

class RoomState_Build : public engine::Behaviour {
public:
    int buildHpLeft = 0;
    engine::Behaviour* buildingItem = nullptr;
};

class LandUnllockMgr {
public:
    static bool TryStartUnlockLand(int requestedLandId);
    static glm::vec3 GetCurShowBuildPlotWorldPostion();
    static inline int unlockAsks = 0;
    static inline glm::vec3 nextPlot{0.f};
};

// Lets scene files carry these components ("WaitUnlock" with "roomLayout").
void RegisterBasePickComponents();

}  // namespace game
