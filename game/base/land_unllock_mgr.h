// LandUnllockMgr: opening the chapter's lands. It shows an unlock sign over every land that may
// be opened now and opens a land (fireworks, the land's first plot states) when the shelter has
// survived the land's days. One per chapter, on the scene's land-manager object.
#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/state/clock_hooks.h"
#include "game/state/room_types.h"

namespace engine {
class Transform;
}

namespace game {

class LandUnllockMgr : public engine::Behaviour, public IClockLandMarkerHooks {
public:
    static constexpr int kLands = 7;
    // The unlock signs shown, one cell per land (null: none).
    std::array<engine::Ref<engine::Transform>, kLands> buildPlotConstUIArr{};

    // The running chapter's manager, or null.
    static LandUnllockMgr* Ins();

    void OnInit();
    void UnlockLand();
    // Opens `requestedLandId` (1-based), or with 0 the first land that may be opened.
    static bool TryStartUnlockLand(int requestedLandId);
    static glm::vec3 GetSceneFireworksPos(int landId);
    void RefreshLiveDayUnlockUI() override;
    engine::Transform* GetCurShowBuildPlotTrans() const;
    static glm::vec3 GetCurShowBuildPlotWorldPostion();
    engine::Transform* PendingUnlockCoordinates() const;

    // The chapter's land list read as states (missing lands count as RS_lock).
    static std::array<RoomTabState, kLands> ReadLandStates();

    void Awake() override;
    void OnDestroy() override;

private:
    bool StartUnlock(int requestedLandId);
    void ShowMarker(int index);
    void RemoveMarker(int index);
};

}  // namespace game
