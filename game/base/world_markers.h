// The world-space controls over parts of the map that are not yet working rooms, spawned from the
// pool under the world-UI layers (WorldUiMgr, game/state/world_ui_mgr.h):
//   BuildPlotConstUI  "BuildPlotConst"  over a land waiting to open: the survival-day condition,
//                                       a click area that starts the unlock, the waiting decoration
//   WaitBuildUI       the cost rows of the fixed rooms of the two door plots
//   TowerUI_Adv       "TowerUI_Adv"     the construction countdown over a tower being built
//   ExploreUI         "ExploreUI"       the garage's send button, or a returned car's collect button
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/state/state_types.h"
#include "game/state/room_types.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BuildingItem;
class RoomUnderConst;

class BuildPlotConstUI : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> constRoot;  // the condition block; doubles as the click area
    engine::Ref<engine::ui::Text> dayText;
    RoomTabState curState = RoomTabState::RS_lock;
    int index = 0;  // land index 0..6; the land's id is index + 1
    engine::Ref<engine::GameObject> landStateObj;
    engine::Ref<engine::GameObject> landEffObj;
    std::string landStatePrefabKey;
    int landStateSpawnGen = 0;
    engine::Ref<engine::ui::Button> unlockButton;

    // The plot UI's local position in the always-shown layer, by land index.
    static glm::vec3 LocalPositionOf(int landIndex);

    void OnInit(RoomTabState state, int landIndex);
    void RefreshLiveDayView();
    void ClearLandStatePrefab();
    void OnClickUnlock();
    bool IsUnlockConditionsMet() const;
    int LandId() const { return index + 1; }
    void OnDestroy() override;

private:
    void SetUpClickArea();
    void RefreshCondition();
    void RefreshDecoration();
    void RefreshDecorationVisibility();
    bool clickWired_ = false;
};

class WaitBuildUI : public engine::Behaviour {
public:
    // One cost row: the resource it shows and the row's text ("<color=…>held</color>/needed").
    struct CostRow {
        engine::Ref<engine::GameObject> row;
        engine::Ref<engine::ui::Text> text;
        int resId = 0;
        int count = 0;
    };
    engine::Ref<engine::GameObject> commonConstItem;  // the template row
    std::vector<CostRow> commonConstItemList;
    int buildBaseId = 0;  // 20 for RL_1_1, 21 for RL_1_2; 0 before OnInit
    std::vector<ResType> resTypes;

    void Awake() override;
    void OnInit(BuildingItem* building);
    void OnDestroy() override;
    // The text of one row for the current stock.
    static std::string CostText(int resId, int count);

private:
    void FillRow(std::size_t p, int id, int count);
    void Refresh();
    int listener_ = 0;
};

class TowerUI_Adv : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> numText;
    engine::Ref<engine::ui::Image> buildingCDFilled;
    engine::Ref<RoomUnderConst> underConst;
    engine::Ref<engine::Transform> follow;

    void OnInit(RoomUnderConst* construction, engine::Transform* followTarget);
    void Update() override;
    void Refresh();
    // "hh:mm:ss" of the remaining seconds rounded up; negatives read 00:00:00.
    static std::string FormatRemaining(float remainingSeconds);
    // 1 − remaining / total, clamped to 0..1; a total below 0.001 counts as 0.001.
    static float FillOf(float remainingSeconds, float totalSeconds);
};

// What the garage's buttons ask of the expedition room.
class IExploreUiRoom {
public:
    virtual ~IExploreUiRoom() = default;
    // Grants a waiting car's reward, sets it idle and removes its collect button.
    virtual void OnClickReceiveAward(int carIndex) = 0;
    // Whether any car slot holds a car waiting for its reward.
    virtual bool AnyCarWaitingAward() const = 0;
    virtual engine::Behaviour* RoomBehaviour() = 0;
};

class ExploreUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> exploreBtn;
    engine::Ref<engine::ui::Button> getAwardBtn;
    IExploreUiRoom* room_Explore = nullptr;
    engine::Ref<engine::Behaviour> roomLife;
    int carIndex = -1;
    bool isReceiveUI = false;

    void Awake() override;
    void OnInit(IExploreUiRoom* room);
    void OnInit_Receive(IExploreUiRoom* room, int car);
    void OnClickExplore();
    void OnClickGetAward();
    void RefreshButtonVisibilityForCurrentCar();

private:
    void ShowButtons(bool send, bool collect);
    void Bind(IExploreUiRoom* room);
    bool wired_ = false;
};

}  // namespace game
