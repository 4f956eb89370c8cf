/*
 * Runs the look of the shelter's outer scene: gate, lamps, name plates, sandbag, the trees on
 * lands still closed, and ground brightness. OnInit finds the scene's transforms once, starts the
 * other managers in a fixed order and then applies the current state; the refresh methods repeat
 * single parts of that later. Trees and name plates are spawned through callbacks, so each
 * callback checks that its result is still wanted before storing it. Brightness reaches the scene
 * through wallMates, a list rebuilt when the set of trees changes.
 */
#include "game/base/chapter_map_controller.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/base/base_components.h"
#include "game/base/chapter_scene_col.h"
#include "game/base/land_unllock_mgr.h"
#include "game/base/world_ui_views.h"
#include "engine/ui/text.h"
#include "game/state/day_time_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"

namespace game {

namespace {
// Held as a Ref and registered by Awake and again by OnInit, so Ins() can return null before the
// first of them and after OnDestroy.
engine::Ref<ChapterMapController>& Alive() {
    static engine::Ref<ChapterMapController> alive;
    return alive;
}

void AddMaterials(engine::Transform* root, std::vector<std::shared_ptr<engine::render::Material>>& out, bool) {
    CollectBrightnessMaterials(root, out);
}
}  // namespace

ChapterMapController* ChapterMapController::Ins() { return Alive().get(); }

ChapterMapController::StartSteps& ChapterMapController::startSteps() {
    static StartSteps s;
    return s;
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)ChapterMapController::startSteps(), true);

void ChapterMapController::Awake() { Alive() = this; }

void ChapterMapController::OnDestroy() {
    // Only the registered controller clears the entry. If a new one has already run Awake when the
    // old one is destroyed, the new one stays registered.
    if (Alive().get() == this) Alive() = nullptr;
}

// Morning, noon and afternoon open the gate; any other segment, such as dawn or night, closes it.
bool ChapterMapController::DoorOpenIn(DayTime segment) {
    return segment == DayTime::morning || segment == DayTime::noon || segment == DayTime::afternoon;
}

// Each band excludes its lower bound and includes its upper one: 20 gives layer 2 and 20.5 gives
// layer 1. Positions at or below -10 or above 28 fall back to layer 0.
int ChapterMapController::GetShelterDoorAnimLayerByWorldZ(float z) {
    if (z > 20.f && z <= 28.f) return 1;
    if (z > 14.5f && z <= 20.f) return 2;
    if (z > 9.5f && z <= 14.5f) return 3;
    if (z > 5.5f && z <= 9.5f) return 4;
    if (z > -3.f && z <= 5.5f) return 5;
    if (z > -10.f && z <= -3.f) return 6;
    return 0;
}

// Any part missing from the scene stays null, and the methods using it test for that, so an
// incomplete scene loses effects and does not stop the start.
void ChapterMapController::FindSceneParts() {
    engine::Transform* t = transform();
    doorAnimator = GetComponent<engine::anim::Animator>();
    if (engine::Transform* door = t->Find("ShelterDoor")) doorAnimation = door->GetComponent<engine::anim::Animation>();
    engine::Transform* lamps = t->Find("cj/chengnei/chengqiang/DoorDeng");
    // Scenes without a separate lamp node carry the lamps directly under the wall.
    if (!lamps) lamps = t->Find("cj/chengnei/chengqiang");
    if (!doorDengGlowAnimator && lamps) doorDengGlowAnimator = lamps->GetComponent<engine::anim::Animation>();
    if (lamps) {
        deng1 = lamps->Find("deng_1");
        deng2 = lamps->Find("deng_2");
        if (deng1) deng1Glow = deng1->Find("glow");
        if (deng2) deng2Glow = deng2->Find("glow");
    }
    // In both pairs entry 0 is the normal plate and entry 1 the one shown while a free rename is
    // on offer; SetDoorPlateActive relies on this order.
    doorPlate = {t->Find("cj/zhaopai/zhaopai_2"), t->Find("cj/zhaopai/zhaopai_1")};
    wallPlate = {t->Find("cj/chengnei/chengqiang/chengqiang_5"), t->Find("cj/chengnei/chengqiang/chengqiang_4")};
    if (doorPlate[0] && doorPlate[0]->parent()) doorPlateCollider = doorPlate[0]->parent()->GetComponent<engine::BoxCollider>();
    sandbag = t->Find("luzhang");
    buildLayoutState1.clear();
    landBlock6UnlockedPlotRoot = nullptr;
    if (engine::Transform* shu = t->Find("cj/chengnei/shu")) {
        // These children are found by position, not by name: number 2 holds the anchors of the
        // closed lands' trees, number 3 the root shown when land 6 is open. Reordering them in the
        // scene would swap their roles.
        if (shu->childCount() > 2)
            for (int i = 0; i < shu->GetChild(2)->childCount(); ++i) buildLayoutState1.push_back(shu->GetChild(2)->GetChild(i));
        if (shu->childCount() > 3) landBlock6UnlockedPlotRoot = shu->GetChild(3)->gameObject();
    }
    // One slot and one key per anchor. The two lists must stay the same length, because
    // RefreshBuildLayoutStateRuntime checks its index against the first and uses it for both.
    buildLayoutStateRuntime.assign(buildLayoutState1.size(), nullptr);
    buildLayoutStateRuntimeKey.assign(buildLayoutState1.size(), std::string());
    landLayoutObject.clear();
    if (engine::Transform* pos = engine::GameObject::Find("RoomPos") ? engine::GameObject::Find("RoomPos")->transform() : nullptr)
        for (int i = 0; i < pos->childCount(); ++i) landLayoutObject.push_back(pos->GetChild(i));
}

void ChapterMapController::OnInit() {
    Alive() = this;
    // Comes before every other step, since the plates, the gate, the lamps and the sandbag below
    // all work on the transforms found here.
    FindSceneParts();
    GetWallMaterials();
    DayTimeMgr* day = DayTimeMgr::Ins();
    day->OnInit();
    if (startSteps().buildingMgr) startSteps().buildingMgr();
    day->BeginRender();
    if (startSteps().combatMgr) startSteps().combatMgr();
    if (LandUnllockMgr* land = engine::FindObjectOfType<LandUnllockMgr>()) land->OnInit();
    // Each plate is placed by its callback over a transform from FindSceneParts. Plates that
    // arrive after the call below apply the visibility themselves through ShelterNameUI::OnInit.
    SpawnShelterNamePlates();
    SetDoorPlateActive();
    if (startSteps().managerOffice) startSteps().managerOffice();
    RefreshShelterDoorAnimator();
    if (CityWallSave* wall = GameDataMgr::Ins()->GetCityWallSave(-1)) ShowWallBand(wall->level);
    RefreshDoorDengGlow(day->brightness <= 0.5f);
    if (sandbag) sandbag->gameObject()->SetActive(TowerTriggerReached());
    if (engine::GameObject* r1 = engine::GameObject::Find("RoomPos/Region4/room_1")) r1->transform()->SetLocalPosition({-9.73f, 0.f, 20.71f});
    if (engine::GameObject* r2 = engine::GameObject::Find("RoomPos/Region4/room_2")) r2->transform()->SetLocalPosition({9.7f, 0.f, 21.f});
    RefreshBuildLayoutState();
}

// Rebuilds the list from nothing, so materials of removed trees drop out. Trees still loading are
// missing from it and add their own materials on arrival.
void ChapterMapController::GetWallMaterials() {
    wallMates.clear();
    fieldMates = nullptr;
    engine::Transform* t = transform();
    if (engine::Transform* shadow = t->Find("touying")) {
        std::vector<std::shared_ptr<engine::render::Material>> own;
        CollectBrightnessMaterials(shadow, own);
        // Only the first shadow material is kept; SetFieldBrightness fades that one.
        if (!own.empty()) fieldMates = own.front();
    }
    AddMaterials(t->Find("cj/chengnei/dimian/l1"), wallMates, true);
    AddMaterials(t->Find("cj/chengnei/dimian/l2"), wallMates, true);
    AddMaterials(t->Find("cj/chengnei/shu/lv_0"), wallMates, true);
    if (landBlock6UnlockedPlotRoot) AddMaterials(landBlock6UnlockedPlotRoot->transform(), wallMates, true);
    for (const auto& o : buildLayoutStateRuntime) AddMaterials(o.get(), wallMates, true);
}

void ChapterMapController::SetBrightnessByTimeState(float b) {
    for (auto& m : wallMates)
        if (m) m->SetFloat("_Brightness", b);
}

// The fade runs opposite to the value given: 0.3 sets _Fade to 0.7.
void ChapterMapController::SetFieldBrightness(float f) {
    if (fieldMates) fieldMates->SetFloat("_Fade", 1.f - f);
}

void ChapterMapController::RefreshBuildLayoutState() {
    const auto lands = LandUnllockMgr::ReadLandStates();
    for (int i = 0; i < static_cast<int>(lands.size()); ++i) {
        const bool open = lands[static_cast<std::size_t>(i)] == RoomTabState::RS_unlock;
        // An open land gets a null anchor and an empty name, which makes the call below remove its
        // tree and spawn none. A closed land with index 0 asks for "RoomWaitOpenTree1".
        engine::Transform* anchor = !open && i < static_cast<int>(buildLayoutState1.size()) ? buildLayoutState1[static_cast<std::size_t>(i)].get() : nullptr;
        RefreshBuildLayoutStateRuntime(i, open ? std::string() : fmt::format("RoomWaitOpenTree{0}", i + 1), anchor);
    }
    // Must follow the loop, so that materials of trees just removed are no longer listed, and
    // precede the brightness call, which writes to this list.
    GetWallMaterials();
    DayTimeMgr* day = engine::FindObjectOfType<DayTimeMgr>();
    SetBrightnessByTimeState(day ? day->brightness : 1.f);
    if (landBlock6UnlockedPlotRoot)
        landBlock6UnlockedPlotRoot->SetActive(lands[BuildLayoutLand6Index] == RoomTabState::RS_unlock);
}

void ChapterMapController::RefreshBuildLayoutStateRuntime(int i, const std::string& name, engine::Transform* anchor) {
    if (i < 0 || i >= static_cast<int>(buildLayoutStateRuntime.size())) return;
    auto& cur = buildLayoutStateRuntime[static_cast<std::size_t>(i)];
    auto& key = buildLayoutStateRuntimeKey[static_cast<std::size_t>(i)];
    // Skips the work only if the tree is actually there. While one is still loading, a repeated
    // call spawns another, and the callback sends back whichever arrives second.
    if (cur && key == name) return;
    if (cur) cur = FunctionMerge::Despawn(cur.get());
    // Stored before the spawn, because the callback compares this key with the name it was started
    // for.
    key = name;
    if (name.empty() || !anchor) return;
    engine::Ref<ChapterMapController> self = this;
    FunctionMerge::Spawn(name, anchor, [self, i, name](engine::Transform* t) {
        if (!t) return;
        // If the land opens while its tree is loading, the key has become empty and no longer
        // matches, so the late tree is sent back. The same happens if the slot is already filled;
        // the first test covers a controller destroyed in the meantime.
        if (!self || self->buildLayoutStateRuntimeKey[static_cast<std::size_t>(i)] != name ||
            self->buildLayoutStateRuntime[static_cast<std::size_t>(i)]) {
            FunctionMerge::Despawn(t);
            return;
        }
        self->buildLayoutStateRuntime[static_cast<std::size_t>(i)] = t;
        std::vector<std::shared_ptr<engine::render::Material>> mats;
        AddMaterials(t, mats, true);
        DayTimeMgr* day = engine::FindObjectOfType<DayTimeMgr>();
        // The brightness was last applied before this tree existed, so it is set here by hand;
        // joining wallMates below lets the tree follow later changes.
        for (auto& m : mats)
            if (m) m->SetFloat("_Brightness", day ? day->brightness : 1.f);
        self->wallMates.insert(self->wallMates.end(), mats.begin(), mats.end());
    });
}

// Exactly 0.5 already counts as night, the same limit OnInit uses.
void ChapterMapController::RefreshDoorDengGlowByBrightness(float b) { RefreshDoorDengGlow(b <= 0.5f); }

void ChapterMapController::RefreshDoorDengGlow(bool isNight) {
    if (isNight) {
        if (deng1Glow) deng1Glow->gameObject()->SetActive(true);
        if (deng2Glow) deng2Glow->gameObject()->SetActive(true);
        if (doorDengGlowAnimator) {
            doorDengGlowAnimator->SetEnabled(true);
            doorDengGlowAnimator->Play(DoorDengGlowAnim);
        }
        return;
    }
    if (doorDengGlowAnimator) doorDengGlowAnimator->SetEnabled(false);
    // Stopping the animation can leave the lamps tilted in mid-swing, so both are set back to the
    // identity rotation.
    if (deng1) deng1->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (deng2) deng2->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    if (deng1Glow) deng1Glow->gameObject()->SetActive(false);
    if (deng2Glow) deng2Glow->gameObject()->SetActive(false);
}

// Missing game data and a missing entry both count as not reached. Looking it up with find adds no
// entry to the dictionary.
bool ChapterMapController::TowerTriggerReached() const {
    const GameData* d = GameDataMgr::Ins()->data.get();
    if (!d) return false;
    auto it = d->guideStepTriggerDic.find(GuideStep::TriggerTower);
    return it != d->guideStepTriggerDic.end() && it->second;
}

// The state and layer are recorded even if neither player exists. The Animator is preferred; the
// plain Animation is the fallback and ignores the layer.
void ChapterMapController::PlayDoor(const char* state, int layer) {
    lastDoorState = state;
    lastDoorLayer = layer;
    if (doorAnimator) doorAnimator->PlayFromStart(state, layer);
    else if (doorAnimation) doorAnimation->Play(state);
}

void ChapterMapController::RefreshShelterDoorAnimator() {
    DayTimeMgr* day = engine::FindObjectOfType<DayTimeMgr>();
    // Without a day manager the gate is shown open.
    RefreshShelterDoorAnimator(day ? DoorOpenIn(day->dayTime) : true);
}

void ChapterMapController::RefreshShelterDoorAnimator(bool open) {
    const bool late = TowerTriggerReached();
    PlayDoor(open ? (late ? ShelterDoorAnimOpen2 : ShelterDoorAnimOpen1) : (late ? ShelterDoorAnimClose2 : ShelterDoorAnimClose1), 0);
}

void ChapterMapController::PlayWallHurtAnim(float z) {
    if (!doorAnimator && !doorAnimation) return;
    // Until the tower step of the guide is reached, hits play on layer 0 wherever they land. After
    // that the position picks the layer: z = 7 lies between 5.5 and 9.5 and gives layer 4.
    PlayDoor(ShelterDoorAnimHurt, TowerTriggerReached() ? GetShelterDoorAnimLayerByWorldZ(z) : 0);
}

void ChapterMapController::ShowSandbag() {
    if (!sandbag) return;
    sandbag->gameObject()->SetActive(true);
    // Starts one unit up, and the tween drops it to the ground in half a second.
    sandbag->SetLocalPosition({0.f, 1.f, 0.f});
    engine::tween::DOLocalMoveY(sandbag.get(), 0.f, 0.5f);
}

void ChapterMapController::SetDoorPlateActive() {
    const GameData* d = GameDataMgr::Ins()->data.get();
    // Without game data this is false, so the normal plates are shown.
    const bool freeRename = d && d->changeShelterNameFree;
    auto show = [](const engine::Ref<engine::Transform>& t, bool on) {
        if (t) t->gameObject()->SetActive(on);
    };
    show(doorPlate[1], freeRename);
    show(wallPlate[1], freeRename);
    show(doorPlate[0], !freeRename);
    show(wallPlate[0], !freeRename);
    for (const auto& plate : shelterNameUI)
        if (plate) plate->gameObject()->SetActive(!freeRename);
    if (doorPlateCollider) {
        // The click area follows the plate that is visible, since the two differ in shape and
        // position.
        doorPlateCollider->size = freeRename ? glm::vec3(10.f, 1.f, 6.f) : glm::vec3(10.f, 5.f, 1.5f);
        doorPlateCollider->center = freeRename ? glm::vec3(0.f, 0.5f, 0.15f) : glm::vec3(-1.6f, 7.f, -1.11f);
    }
}

// May be run again at any time: the text part is looked up once, while the name is read anew on
// each call. RefreshShelterNames depends on this.
void ShelterNameUI::OnInit() {
    if (!nameText) nameText = ChildPart<engine::ui::Text>(transform(), "nameText");
    if (nameText) {
        // With rich text off, a name containing markup is shown literally and not interpreted.
        nameText->supportRichText = false;
        nameText->SetText(GameDataMgr::Ins()->GetShelterName());
    }
    if (ChapterMapController* map = ChapterMapController::Ins()) map->SetDoorPlateActive();
}

void ChapterMapController::SpawnShelterNamePlates() {
    ChapterSceneCol* col = ChapterSceneCol::Ins();
    engine::Transform* canvas = col ? col->worldUiCanvas.get() : nullptr;
    if (!canvas) return;
    engine::Ref<ChapterMapController> self = this;
    for (int i = 0; i < 2; ++i) {
        FunctionMerge::Spawn("ShelterNameUI", canvas, [self, i](engine::Transform* t) {
            if (!t) return;
            // The plate is returned if the controller is gone or the slot was filled by an earlier
            // spawn, so each slot holds one plate at most.
            if (!self || self->shelterNameUI[static_cast<std::size_t>(i)]) {
                FunctionMerge::Despawn(t);
                return;
            }
            // Entry 0 over the door's plate, entry 1 on the wall's.
            const engine::Ref<engine::Transform>& anchor = i == 0 ? self->doorPlate[0] : self->wallPlate[0];
            if (anchor) PlaceOverWorld(t, anchor->position(), kNamePlateLift);
            auto* plate = t->GetComponent<ShelterNameUI>();
            if (!plate) plate = t->gameObject()->AddComponent<ShelterNameUI>();
            // Must be stored before OnInit, which calls SetDoorPlateActive: that method walks
            // shelterNameUI and would miss this plate, leaving it visible during a free rename.
            self->shelterNameUI[static_cast<std::size_t>(i)] = plate;
            plate->OnInit();
        });
    }
}

void ChapterMapController::RefreshShelterNames() {
    for (const auto& plate : shelterNameUI)
        if (plate) plate->OnInit();
}

}  // namespace game
