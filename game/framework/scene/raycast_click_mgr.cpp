#include "game/framework/scene/raycast_click_mgr.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera_component.h"
#include "engine/ui/event_system.h"
#include "game/base/room_base.h"
#include "game/base/wait_unlock.h"
#include "game/base/room_state_build.h"
#include "game/base/room_state_assart.h"
#include "game/base/unlock_room_game_manager.h"
#include "game/base/land_unllock_mgr.h"
#include "game/state/room_types.h"
#include "game/config/tables.h"
#include "game/defence/tower_wait_unlock.h"
#include "game/defence/tower.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/tips_panel.h"
#include "game/screens/partic_eff_panel.h"
#include "game/services/ad_event_mgr.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/save_records.h"

namespace game {

using engine::input::Input;
using engine::input::TouchPhase;

namespace {
bool OverUi(int pointerId) {
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    return es && es->IsPointerOverGameObject(pointerId);
}
ParticEff_Panel* Effects() { return ParticEff_Panel::Ins(); }
void Show(const char* name) {
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName(name);
}
void Show(const char* name, std::shared_ptr<UIData> data) {
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName(name, std::move(data));
}
}  // namespace

// Argument records of the screens picking opens (their screens come with their subsystems).
struct HeroDataPanelData : UIData {
    int heroCfgId = 0;
    bool previewUnownedAsMaxed = false;
};
struct BuildConfim_PanelData : UIData {
    const BuildBase_ExcleField* _baseExcleFieldData = nullptr;
    bool _isOpenBySelect = false;
};
struct BuildConfim_Condition_PanelData : UIData {
    const BuildBase_ExcleField* _baseExcleFieldData = nullptr;
};
struct RoomUnderBuild_PanelData : UIData {
    engine::Ref<RoomState_Build> _build;
};

void RaycastClickMgr::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void RaycastClickMgr::Update() {
    if (!engine::ui::EventSystem::current()) return;
    ClickByTouch();
}

void RaycastClickMgr::ClickByTouch() {
    if (Input::TouchCount() <= 0) return;
    const engine::input::Touch t = Input::GetTouch(0);
    const glm::vec3 pos(t.position, 0.f);
    switch (t.phase) {
        case TouchPhase::Began:
            if (auto* fx = Effects()) fx->PlayCliclScreenEff(pos);
            if (OverUi(t.fingerId)) {
                isMouseMoved = true;
            } else {
                isMouseMoved = false;
                beganTouchVec2 = t.position;
                beganTouchTime = engine::Time::time();
            }
            break;
        case TouchPhase::Moved:
            if (auto* fx = Effects()) fx->PlayDragScreenEff(pos);
            if (glm::length(t.position - beganTouchVec2) > allowFingerMoveDistance) isMouseMoved = true;
            break;
        case TouchPhase::Ended:
            if (!isMouseMoved && engine::Time::time() - beganTouchTime <= clickDuration) ScreenPointToRay(pos);
            if (auto* fx = Effects()) fx->StopDragScreenEff();
            break;
        default:
            break;
    }
}

void RaycastClickMgr::ClickByMouse() {
    const glm::vec3 pos(Input::MousePosition(), 0.f);
    if (Input::GetMouseButtonDown(0)) {
        if (auto* fx = Effects()) fx->PlayCliclScreenEff(pos);
        isMouseMoved = OverUi(-1);
    } else if (Input::GetMouseButton(0)) {
        if (auto* fx = Effects()) fx->PlayDragScreenEff(pos);
        if (std::abs(Input::GetAxis("Mouse X")) >= allowMouseMoveDistance ||
            std::abs(Input::GetAxis("Mouse Y")) >= allowMouseMoveDistance)
            isMouseMoved = true;
    }
    if (Input::GetMouseButtonUp(0)) {
        if (!isMouseMoved) ScreenPointToRay(pos);
        if (auto* fx = Effects()) fx->StopDragScreenEff();
    }
}

void RaycastClickMgr::ScreenPointToRay(glm::vec3 inputPos) {
    CarmerMgr* mgr = CarmerMgr::Ins();
    engine::Camera* cam = mgr ? mgr->MainCamera() : nullptr;
    if (!cam) return;
    m_ray = engine::Physics::ScreenPointToRay(*cam, glm::vec2(inputPos));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(m_ray, hit, kRayLength, raylayerMask)) return;
    m_raycastHit = hit;
    HitTag();
}

void RaycastClickMgr::HitTag() {
    const float now = engine::Time::time();
    if (now - ContinuousClick < kClickInterval) return;
    ContinuousClick = now;
    engine::Transform* node = m_raycastHit.transform;
    if (!node) return;
    engine::GameObject* go = node->gameObject();
    GlobalMethod& hub = GlobalMethod::Ins();
    CarmerMgr* cam = CarmerMgr::Ins();
    const glm::vec3 at = node->position();

    if (go->CompareTag("WaitUnlock")) {
        if (Tips_Panel* tips = Tips_Panel::Ins()) tips->HideGuidePoint_3D_Obj();
        if (auto* office = go->GetComponent<UnlockRoom_GameManager>()) {
            office->Click();
        } else if (auto* plot = go->GetComponent<WaitUnlock>()) {
            hub.waitUnlock = plot;
            const RoomLayout layout = plot->roomLayout;
            if (layout == RoomLayout::RL_1_1 || layout == RoomLayout::RL_1_2) {
                if (!WaitUnlock::CanClickDoorPlot(layout)) return;
                ShowConfirmBuildPanel(layout == RoomLayout::RL_1_1 ? 20 : 21);
            } else {
                Show("Build_Select_Panel");
            }
        }
    } else if (go->CompareTag("Room")) {
        if (auto* room = go->GetComponent<RoomBase>()) {
            // A room without its save record has nothing to show.
            if (!room->curRoomSave) return;
            hub.clickRoomBase = room;
            cam->MoveToTargetBuild_ShowUI(at, room->curRoomSave->RoomId);
            Show("BuildingMain_Panel");
        } else if (go->name().find("room_22") != std::string::npos &&
                   GameDataMgr::Ins().IsGuideStep_trigger(GuideStep::TriggerHero)) {
            auto data = std::make_shared<HeroDataPanelData>();
            data->heroCfgId = 1111;
            Show("HeroDataPanel", data);
        }
    } else if (go->CompareTag("TowerUnlock")) {
        if (auto* plot = go->GetComponent<TowerWaitUnlock>()) {
            hub.towerWaitUnlock = plot;
            cam->MoveToTargetBuild_ShowUI(at, -2);
            Show("Tower_Build_Panel");
        }
    } else if (go->CompareTag("Tower")) {
        if (auto* tower = go->GetComponent<Tower>()) {
            hub.clickTower = tower;
            cam->MoveToTargetBuild_ShowUI(at, -2);
            Show("Tower_Main_Panel");
        }
    } else if (go->CompareTag("Door")) {
        const GuideStep step = GameDataMgr::Ins().GetGuideStep();
        if (step == GuideStep::FirstSigninGame || step == GuideStep::BuildKitchen) return;
        cam->MoveToTargetBuild_ShowUI(at, -1);
        Show("Wall_Main_Panel");
    } else if (go->CompareTag("UnlockLand")) {
        LandUnllockMgr::TryStartUnlockLand(0);
    } else if (go->CompareTag("AirSupply")) {
        ADEventMgr::OnHomePanelUIEnvenClick(ADTriggerEventType::AirSupply);
    } else if (go->CompareTag("RoomAssart")) {
        if (auto* assart = go->GetComponent<RoomState_Assart>()) assart->UnlockSmallPlot();
    } else if (go->CompareTag("RoomUnder")) {
        auto* build = go->GetComponentInParent<RoomState_Build>();
        if (build && build->buildHpLeft > 0 && build->buildingItem) {
            auto data = std::make_shared<RoomUnderBuild_PanelData>();
            data->_build = build;
            Show("RoomUnderBuild_Panel", data);
        }
    } else if (go->CompareTag("zhaopai")) {
        Show("Rename_Panel");
    } else if (go->CompareTag("HeroRoom")) {
        if (GameDataMgr::Ins().GetHeroDataSave(1111)) {
            GlobalMethod::SetRecordHeroID(1111, true);
            auto data = std::make_shared<HeroDataPanelData>();
            data->heroCfgId = GlobalMethod::m_HeroDataPanelData.heroCfgId;
            data->previewUnownedAsMaxed = GlobalMethod::m_HeroDataPanelData.previewUnownedAsMaxed;
            Show("HeroDataPanel", data);
        } else {
            Show("HeroDraw_Panel_hero22");
        }
    }
}

void RaycastClickMgr::ShowConfirmBuildPanel(int buildID) {
    const BuildBase_ExcleField& row = BuildBase_ExcleData::GetDataByID(buildID);
    short failIndex = 0;
    if (GlobalMethod::CheckMeetCondition(row, failIndex)) {
        auto data = std::make_shared<BuildConfim_PanelData>();
        data->_baseExcleFieldData = &row;
        data->_isOpenBySelect = false;
        Show("BuildConfim_Panel", data);
    } else {
        auto data = std::make_shared<BuildConfim_Condition_PanelData>();
        data->_baseExcleFieldData = &row;
        Show("BuildConfim_Condition_Panel", data);
    }
}

}  // namespace game
