// WaitUnlock: an empty, cleared plot on which the player chooses the room to build (also carried
// by the lock objects of the two door plots). It darkens with the day/night brightness, shows the
// door plots' plus marker by the tutorial, and starts construction when a room is chosen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/config/tables.h"
#include "game/state/room_types.h"

namespace engine {
class Transform;
class BoxCollider;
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

class WaitUnlock : public engine::Behaviour {
public:
    engine::Ref<BuildingItem> buildingItem;
    std::vector<std::shared_ptr<engine::render::Material>> wallMates;
    std::unique_ptr<std::vector<std::shared_ptr<engine::render::Material>>> _roomLock1Mats;
    engine::Ref<engine::Transform> lockIcon;  // set by template data only
    engine::Ref<engine::Transform> _doorPlus;
    engine::Ref<engine::BoxCollider> _boxCollider;
    engine::Ref<engine::GameObject> waitUnlockEffect;
    const BuildBase_ExcleField* buildBase_Excle = nullptr;  // left empty
    // Scene data may give the layout of a plot that has no slot (picking reads it then).
    RoomLayout roomLayout = RoomLayout::RL_None;

    RoomLayout GetRoomLayout() const;
    void OnInit(BuildingItem* item);
    void Click(int roomId);
    void SetBrightnessByTimeState(float brightness);
    void CollectRoomLock1Materials(const std::string& childName);
    void Despawn();
    void RefreshDoorPlusState();
    void RefreshWaitUnlockEffectVisible();
    void OnDestroy() override;

    static bool IsDoorPlot(RoomLayout key);
    static bool IsDoorPlotTriggered(RoomLayout key);
    static bool ShouldShowDoorPlus(RoomLayout key);
    // Whether a door plot may be clicked now (guide switched off, or its trigger reached and no
    // other guide running).
    static bool CanClickDoorPlot(RoomLayout key);
    static void RefreshDoorPlotPlus(RoomLayout key);
    static void RefreshAllDoorPlotPlus();

    // The tutorial's running guide, as the door plots read it; filled by the tutorial, empty
    // means "no guide is running".
    struct GuideView {
        FnSeam<bool()> isBeginGuide{"WaitUnlock::guideView.isBeginGuide"};
        FnSeam<int()> curTriggerGuide{"WaitUnlock::guideView.curTriggerGuide"};
        FnSeam<int()> guideCount{"WaitUnlock::guideView.guideCount"};
        // Whether the guides are off; default: the developer switch (DebugSwitches::isCloseGuide).
        FnSeam<bool()> isCloseGuide{"WaitUnlock::guideView.isCloseGuide", &WaitUnlock::GuidesSwitchedOff};
    };
    static GuideView& guideView();
    static bool GuidesSwitchedOff();
    // The rule CanClickDoorPlot asks; default: the guide's (tests and tools override the whole rule).
    static bool CanClickDoorPlotInGuide(RoomLayout key);
    static inline FnSeam<bool(RoomLayout)> canClickDoorPlotHook{"WaitUnlock::canClickDoorPlotHook",
                                                                 &WaitUnlock::CanClickDoorPlotInGuide};

private:
    bool listening_ = false;
};

}  // namespace game
