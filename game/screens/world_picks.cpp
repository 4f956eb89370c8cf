/*
 * Turns taps on tagged world objects into screens. RegisterWorldPicks binds each tag to a handler,
 * which RaycastClickMgr calls with the tapped object and a point. A handler looks for the
 * component it expects and ignores the tap if that is absent. Room, plot and tower handlers leave
 * their target in GlobalMethod before opening a screen by name, so that order has to be kept.
 * Other screens receive their target in a data object.
 */
#include "game/screens/world_picks.h"

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "game/base/building_item.h"
#include "game/base/land_unllock_mgr.h"
#include "game/base/room_base.h"
#include "game/base/room_state_assart.h"
#include "game/base/room_state_build.h"
#include "game/base/unlock_room_game_manager.h"
#include "game/base/wait_unlock.h"
#include "game/config/tables.h"
#include "game/defence/tower.h"
#include "game/defence/tower_item.h"
#include "game/defence/tower_wait_unlock.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/scene/raycast_click_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/build_confim_condition_panel.h"
#include "game/screens/build_confim_panel.h"
#include "game/screens/room_under_build_panel.h"
#include "game/screens/tips_panel.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/room_types.h"
#include "game/state/save_records.h"

namespace game {

namespace {

void Show(const char* name, std::shared_ptr<UIData> data = nullptr) {
    // Without a UI manager the request is dropped.
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName(name, std::move(data));
}

void FlyTo(glm::vec3 at, int buildId) {
    if (CarmerMgr* cam = CarmerMgr::Ins()) cam->MoveToTargetBuild_ShowUI(at, buildId);
}

void TapPlot(engine::GameObject& go, glm::vec3) {
    // Hidden on a tap on any plot, before it is known whether the plot can be used.
    if (Tips_Panel* tips = Tips_Panel::Ins()) tips->HideGuidePoint_3D_Obj();
    if (auto* office = go.GetComponent<UnlockRoom_GameManager>()) {
        office->Click();
    } else if (auto* plot = go.GetComponent<WaitUnlock>()) {
        // Stored before the layout is examined, so both the select and the confirm route find the
        // tapped plot.
        GlobalMethod::Ins()->waitUnlock = plot;
        const RoomLayout layout = plot->GetRoomLayout();
        // These two layouts skip the selection list, as each has one fixed building: 20 for RL_1_1
        // and 21 for RL_1_2. A refusal by CanClickDoorPlot ends the tap without a message.
        if (layout == RoomLayout::RL_1_1 || layout == RoomLayout::RL_1_2) {
            if (!WaitUnlock::CanClickDoorPlot(layout)) return;
            ShowConfirmBuildPanel(layout == RoomLayout::RL_1_1 ? 20 : 21);
        } else {
            Show("Build_Select_Panel");
        }
    }
}

void TapRoom(engine::GameObject& go, glm::vec3 at) {
    if (auto* room = go.GetComponent<RoomBase>()) {
        // A room without its save record has nothing to show.
        if (!room->curRoomSave()) return;
        GlobalMethod::Ins()->clickRoomBase = room;
        FlyTo(at, room->curRoomSave()->RoomId);
        Show("BuildingMain_Panel");
    } else if (go.name().find("room_22") != std::string::npos &&
               GameDataMgr::Ins()->IsGuideStep_trigger(GuideStep::TriggerHero)) {
        // Reached by an object without RoomBase whose name contains "room_22", and only if the
        // TriggerHero check passes. The hero id is recorded before the shared panel data is passed
        // on.
        GlobalMethod::SetRecordHeroID(1111, true);
        Show("HeroDataPanel", GlobalMethod::m_HeroDataPanelData);
    }
}

void TapTowerPlot(engine::GameObject& go, glm::vec3 at) {
    if (auto* plot = go.GetComponent<TowerWaitUnlock>()) {
        GlobalMethod::Ins()->towerWaitUnlock = plot;
        // Tower plots and towers both pass -2 here, where TapRoom passes a room id and TapDoor
        // passes -1.
        FlyTo(at, -2);
        Show("Tower_Build_Panel");
    }
}

void TapTower(engine::GameObject& go, glm::vec3 at) {
    if (auto* tower = go.GetComponent<Tower>()) {
        GlobalMethod::Ins()->clickTower = tower;
        FlyTo(at, -2);
        Show("Tower_Main_Panel");
    }
}

void TapDoor(engine::GameObject&, glm::vec3 at) {
    const GuideStep step = GameDataMgr::Ins()->GetGuideStep();
    // During these two guide steps the tap is ignored before the camera moves.
    if (step == GuideStep::FirstSigninGame || step == GuideStep::BuildKitchen) return;
    FlyTo(at, -1);
    Show("Wall_Main_Panel");
}

void TapBuildingSite(engine::GameObject& go, glm::vec3) {
    // The search goes up through the parents, so the tapped object may be a child of the site. A
    // site with no build health left, or without its building item, opens nothing.
    auto* build = go.GetComponentInParent<RoomState_Build>();
    if (build && build->buildHpLeft > 0 && build->buildingItem) {
        auto data = std::make_shared<RoomUnderBuild_PanelData>();
        data->build = build;
        Show("RoomUnderBuild_Panel", data);
    }
}

void TapHeroRoom(engine::GameObject&, glm::vec3) {
    // The data screen needs a save record for hero 1111; until there is one, the draw screen opens
    // instead.
    if (GameDataMgr::Ins()->GetHeroDataSave(1111)) {
        GlobalMethod::SetRecordHeroID(1111, true);
        Show("HeroDataPanel", GlobalMethod::m_HeroDataPanelData);
    } else {
        Show("HeroDraw_Panel_hero22");
    }
}

}  // namespace

void ShowConfirmBuildPanel(int buildID) {
    // Keep this a reference: the panels receive the row's address, and a local copy would be gone
    // when this function returns.
    const BuildBase_ExcleField& row = BuildBase_ExcleData::GetDataByID(buildID);
    // Required by CheckMeetCondition as an output but not used here; the condition panel gets the
    // row alone.
    short failIndex = 0;
    if (GlobalMethod::CheckMeetCondition(row, failIndex)) {
        auto data = std::make_shared<BuildConfim_PanelData>();
        data->baseExcleFieldData = &row;
        data->isOpenBySelect = false;
        Show("BuildConfim_Panel", data);
    } else {
        auto data = std::make_shared<BuildConfim_Condition_PanelData>();
        data->baseExcleFieldData = &row;
        Show("BuildConfim_Condition_Panel", data);
    }
}

void RegisterWorldPicks() {
    // The tag strings have to match those on the scene objects exactly.
    RaycastClickMgr::SetTagHandler("WaitUnlock", TapPlot);
    RaycastClickMgr::SetTagHandler("Room", TapRoom);
    RaycastClickMgr::SetTagHandler("TowerUnlock", TapTowerPlot);
    RaycastClickMgr::SetTagHandler("Tower", TapTower);
    RaycastClickMgr::SetTagHandler("Door", TapDoor);
    // The tapped object plays no part here: the call passes 0 whichever object carries the tag.
    RaycastClickMgr::SetTagHandler("UnlockLand", [](engine::GameObject&, glm::vec3) { LandUnllockMgr::TryStartUnlockLand(0); });
    RaycastClickMgr::SetTagHandler("RoomAssart", [](engine::GameObject& go, glm::vec3) {
        if (auto* assart = go.GetComponent<RoomState_Assart>()) assart->UnlockSmallPlot();
    });
    RaycastClickMgr::SetTagHandler("RoomUnder", TapBuildingSite);
    RaycastClickMgr::SetTagHandler("zhaopai", [](engine::GameObject&, glm::vec3) { Show("Rename_Panel"); });
    RaycastClickMgr::SetTagHandler("HeroRoom", TapHeroRoom);
}

}  // namespace game
