// RoomState_Build: a construction site. It counts the construction time down in whole seconds,
// keeps the remaining seconds in the slot's save (the save is the authority), shows a countdown
// marker, and when the time is used up plays the completion effect and sound and turns the slot
// into the room. It ends exactly once: completed, or dropped by its slot.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/config/tables.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace engine::render {
class Material;
}
namespace engine::anim {
class Animation;
class SkeletonGraphic;
}

namespace game {

class BuildingItem;
class UnderConstTimeUI;

class RoomState_Build : public engine::Behaviour {
public:
    engine::Ref<UnderConstTimeUI> underConstTimeUI;
    engine::Ref<engine::GameObject> buildRole;
    int buildHpLeft = 0;
    int passiveHpPerSecond = 1;
    engine::Ref<BuildingItem> buildingItem;
    bool _buildEnded = false;
    float _passiveHpAccSec = 0;
    const LandAssart_ExcleField* landAssart_Excle = nullptr;
    std::unique_ptr<std::vector<std::shared_ptr<engine::render::Material>>> _roomLockMats;

    int buildHpTotal() const;
    int GetDisplayBuildTimeLeft() const;
    void OnInit(BuildingItem* item);
    void CompleteBuild();
    void ForceDespawnClear();
    void GuideSetBuildTime(int seconds);
    // One frame of the countdown with the frame's scaled time step.
    void Tick(float dt);
    void Update() override;
    void OnDestroy() override;
    // The screens that show a site (the clearing and build progress screen, the construction
    // screen) hide when it ends; set by the screens, empty: skipped.
    static inline FnSeam<void(RoomState_Build*)> onSiteEnded{"RoomState_Build::onSiteEnded"};

private:
    void SpawnTimeUI();
    void BindRoomLockBrightnessEvent(const char* childName);
    void UnbindRoomLockBrightnessEvent();
    void ApplyRoomLockBrightness(float brightness);
    bool listening_ = false;
    bool timeUiSpawning_ = false;  // a marker spawn is under way
    bool timeUiOnLayer_ = false;   // the marker stands on the world UI layer (not under the site)
};

}  // namespace game
