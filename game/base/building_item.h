// BuildingItem: one building slot of the chapter map. It shows exactly one object for its saved
// state (a room, a construction site, a waiting plot, a clearing object or a lock) and switches
// that object when the state changes.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/tables.h"
#include "game/state/hub_hooks.h"
#include "game/state/room_types.h"

namespace engine {
class Transform;
}

namespace game {

struct BuildingSave;
struct RoomSave;
class RoomBase;
class WaitUnlock;
class RoomState_Assart;
class RoomState_Build;

class BuildingItem : public engine::Behaviour, public IHubSlot {
public:
    int RoomId = 0;  // set only by scene data: the slot's tag for camera guidance
    RoomLayout roomLayout = RoomLayout::RL_None;
    engine::Ref<engine::Transform> door1;
    engine::Ref<engine::Transform> door2;
    BuildingSave* buildingSave = nullptr;  // shared with the game state, never copied
    const BuildBase_ExcleField* building_Excle = nullptr;
    engine::Ref<engine::Transform> buildingModel;
    engine::Ref<RoomBase> room;
    engine::Ref<WaitUnlock> waitUnlock;
    engine::Ref<engine::Transform> waitUnlockRuinLock;
    engine::Ref<engine::Transform> lockModeld;
    engine::Ref<RoomState_Assart> roomState_Assart;
    engine::Ref<RoomState_Build> roomState_Build;
    bool playWaitUnlockAppearAnim = false;  // set only by scene data
    bool deletingRoom = false;

    RoomSave* roomSave() const;

    void OnInit(RoomLayout _roomLayout);
    void SetBuildingState(RoomTabState _state);
    void SetBuildingState(RoomTabState _state, std::function<void()> onRoomReady);
    void ConstructionRoom(int roomId);
    void UnlockRoom();
    void RW_OnUnlockRoom();
    void DespawnModel();

    // ---- demolition (building_mgr_plots.cpp) ----
    // May the room go? `reason` is the tip line to show when not ([2, 53] unless a rule says).
    bool CanBuildDelete(int& reason) const;
    // Takes the room down to a waiting plot with its ruin; false (with its tip) when refused.
    bool TryBuildDelete();
    // A dormitory's residents die homeless; false at the first that cannot.
    bool TryDismissDormResidents();
    void CompleteBuildDelete();

    // ---- IHubSlot ----
    RoomLayout Layout() const override { return roomLayout; }
    BuildingSave* Save() override { return buildingSave; }
    IHubRoom* Room() override;
    glm::vec3 WorldPosition() const override;

    // Bumped by every state switch: a spawn that completes after a later switch is stale and its
    // object goes straight back to the pool.
    unsigned spawnGeneration() const { return spawnGeneration_; }

private:
    void SpawnStateObject(RoomTabState state, std::function<void()> onRoomReady);
    void OnRoomSpawned(engine::Transform* t, std::function<void()> onRoomReady);
    void OnWaitUnlockSpawned(engine::Transform* t);
    void OnLockSpawned(engine::Transform* t);
    void ShowBadRoomAsWaitingPlot(const char* why, int roomId);
    unsigned spawnGeneration_ = 0;
};

}  // namespace game
