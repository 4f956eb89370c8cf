// ChapterMapController: the chapter map's fixed scenery. The shelter door and its lamps follow
// the day segments and the brightness, the ground and trees darken with the brightness, the
// field shadow fades, and the overgrowth over every locked land comes and goes with the lands.
// Its OnInit starts the clock, the slot manager, the first render, the battle manager and the
// land manager in that order, then the name plates and the manager's office.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/config/seam.h"
#include "game/state/clock_hooks.h"
#include "game/state/room_types.h"

namespace engine {
class Transform;
class GameObject;
class BoxCollider;
}  // namespace engine
namespace engine::render {
class Material;
}
namespace engine::anim {
class Animator;
class Animation;
}  // namespace engine::anim
namespace engine::ui {
class Text;
}

namespace game {

// A name plate of the shelter (over the door and on the wall): the player's shelter name, shown
// as typed (rich text off, so a name with markup is shown as it stands).
class ShelterNameUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> nameText;
    void OnInit();
};

class ChapterMapController : public engine::Behaviour {
public:
    static constexpr int BuildLayoutLand6Index = 5;
    static constexpr const char* ShelterDoorAnimOpen1 = "open";
    static constexpr const char* ShelterDoorAnimClose1 = "close";
    static constexpr const char* ShelterDoorAnimOpen2 = "open2";
    static constexpr const char* ShelterDoorAnimClose2 = "close2";
    static constexpr const char* ShelterDoorAnimHurt = "hurt";
    static constexpr const char* DoorDengGlowAnim = "DoorDeng";

    engine::Ref<engine::GameObject> landBlock6UnlockedPlotRoot;
    std::vector<engine::Ref<engine::Transform>> landLayoutObject;
    std::vector<std::shared_ptr<engine::render::Material>> wallMates;
    std::shared_ptr<engine::render::Material> fieldMates;
    std::vector<engine::Ref<engine::Transform>> buildLayoutState1;
    std::vector<engine::Ref<engine::Transform>> buildLayoutStateRuntime;
    std::vector<std::string> buildLayoutStateRuntimeKey;
    std::array<engine::Ref<engine::Transform>, 2> doorPlate{};
    std::array<engine::Ref<engine::Transform>, 2> wallPlate{};
    engine::Ref<engine::BoxCollider> doorPlateCollider;
    engine::Ref<engine::anim::Animator> doorAnimator;
    engine::Ref<engine::anim::Animation> doorAnimation;  // the door art's own clips, when no Animator
    engine::Ref<engine::anim::Animation> doorDengGlowAnimator;
    engine::Ref<engine::Transform> deng1, deng2, deng1Glow, deng2Glow;
    engine::Ref<engine::Transform> sandbag;
    // What the door played last (state, layer).
    std::string lastDoorState;
    int lastDoorLayer = -1;

    static ChapterMapController* Ins();

    void OnInit();
    // The wall and its door drawn for the wall's level band: timber for levels 1-3, brick 4-6,
    // concrete 7-9, steel 10 (`WallBand` 1..4).
    static int WallBand(int wallLevel);
    void ShowWallBand(int wallLevel);
    void RefreshBuildLayoutState();
    void RefreshBuildLayoutStateRuntime(int index, const std::string& templateName, engine::Transform* anchor);
    void GetWallMaterials();
    virtual void SetBrightnessByTimeState(float b);
    virtual void SetFieldBrightness(float f);
    void RefreshDoorDengGlowByBrightness(float b);
    void RefreshDoorDengGlow(bool isNight);
    void RefreshShelterDoorAnimator();
    void RefreshShelterDoorAnimator(bool open);
    void PlayWallHurtAnim(float monsterZ);
    static int GetShelterDoorAnimLayerByWorldZ(float z);
    static bool DoorOpenIn(DayTime segment);
    void ShowSandbag();
    void SetDoorPlateActive();
    // The two name plates, on the world UI canvas over the door plate and the wall plate.
    std::array<engine::Ref<ShelterNameUI>, 2> shelterNameUI{};
    static constexpr float kNamePlateLift = 120.f;
    void SpawnShelterNamePlates();
    // After a rename: both plates show the new name.
    void RefreshShelterNames();

    // The chapter's start-up steps that belong to other areas, in the map's order; set at boot
    // by their owners, empty: skipped.
    struct StartSteps {
        FnSeam<void()> buildingMgr{"ChapterMapController::startSteps.buildingMgr"};
        FnSeam<void()> combatMgr{"ChapterMapController::startSteps.combatMgr"};
        // The manager hero's office: its lock, or the office with its hero once owned.
        FnSeam<void()> managerOffice{"ChapterMapController::startSteps.managerOffice"};
    };
    static StartSteps& startSteps();

    void Awake() override;
    void OnDestroy() override;

private:
    void FindSceneParts();
    bool TowerTriggerReached() const;
    void PlayDoor(const char* state, int layer);
};

}  // namespace game
