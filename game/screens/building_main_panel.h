// BuildingMain_Panel: the screen of one finished room (the clicked one): name, level and level
// progress, what the next step adds, the kind view of its output (building_main_panel_views.h),
// workers, the posted hero, the upgrade or advance with its materials, demolition and, for the
// canteen, the dish choice.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/anim/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/seam.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_base.h"
#include "game/screens/building_main_panel_views.h"
#include "game/screens/list_items.h"

namespace game {

class RoomBase;

struct BuildingMain_PanelData : UIData {};

// The level texts of a room at (big, small): current, next (empty when hidden), arrow shown.
struct RoomLevelTexts {
    std::string cur, next;
    bool arrow = false;
};
RoomLevelTexts LevelTexts(int big, int small);

class BuildingMain_Panel_TopCommonItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> iconImg;
    engine::Ref<engine::ui::Text> numberText;
    const BuildLevel_ExcleField* buildExcleData = nullptr;
    void Flash(int index, const BuildLevel_ExcleField& row);
};

class BuildingMain_Panel_TopCommon : public engine::Behaviour {
public:
    // How long the level bar takes to fill when a step completes while the screen is open.
    static constexpr float kFillSeconds = 0.15f;
    engine::Ref<engine::ui::Text> BuildNameText, CurLevText, NextLevText, workbenchNameText;
    engine::Ref<engine::GameObject> yellowArrow, arrorStageTrans;
    engine::Ref<engine::ui::Image> workbenchIconImg, fillImg;
    engine::Ref<engine::ui::Button> deleteBtn;
    engine::Ref<BuildingMain_Panel_TopCommonItem> item1, item2;
    std::vector<engine::Ref<engine::GameObject>> upgradeBlendObjArray;  // one highlight per step
    // The three bursts: round the workbench icon, over the step just filled (moved to
    // effMovePosArray[step]) and for a new stage; loaded once, at Init.
    engine::Ref<engine::anim::ParticleSystem> workBenchPartic, upgradePartic, advancePartic;
    engine::Ref<engine::Transform> upgradeParticParentTrans;
    std::vector<glm::vec3> effMovePosArray;
    int lastBigLev = -1, lastSmallLev = -1;

    void Init();
    void OnShow();
    void Flash();
    void OnUpgrade();
    void OnAdvanceFlash();
    void ShowUpgradeBlend(bool show);
    void SetIncreaseInfo();
    void StopEffects();
    // Whether this dormitory is the chapter's only one (it keeps its delete button hidden).
    static bool IsLastCanTingRoom();
};

class BuildingMain_Panel_MidCommon : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> WorkerNumberText;
    engine::Ref<engine::ui::Button> AddWorkerBlueBtn, ReduceWorkerBlueBtn;
    engine::Ref<engine::GameObject> AddWorkerGaryBtn, ReduceWorkerGaryBtn, redPointObj;
    std::function<void()> m_OnClickAction;
    float waitLeft = -1;
    // One slot per workplace: a worker's slot shows its worst need, a free one is dim.
    engine::Ref<engine::Transform> workerSlotParent;
    std::vector<engine::Ref<engine::ui::Image>> workerSlots;
    void Init();
    void Flash();
    // The need picture of a worker's slot ("PeopleNotice" set) for its worst need state.
    static const char* NeedIcon(int negativeState);
    void OnEnable() override { waitLeft = 1.f; }
    void OnDisable() override { waitLeft = -1.f; }
    void Update() override;
};

class BuildingMain_Panel_DownCommon : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> downCommonUpgradeGreenBtn, downCommonUpgradeYellowBtn, downCommonUpgradeGaryBtn;
    engine::Ref<engine::ui::Text> upgradeGreenText, upgradeGrayText;
    std::vector<engine::Ref<MatCostItem>> matCostItemList;
    engine::Ref<engine::GameObject> costItemObj;
    float curTime = 0;
    bool startUpdate = false;
    const BuildLevel_ExcleField* buildLevExcleData = nullptr;
    int shownType = 0;  // the button last shown: 1 green, 2 yellow, 3 grey

    void Init();
    // The grey button: the guide's answer, or the shortage tip while the guide has no slot filled.
    static void OnLackResGrayBtnClick();
    void Flash();
    void ShowDiffCorlor(int type, bool max);
    // Every non-zero upgrade material is covered.
    bool IsMeetCondtion() const;
    void SetCost();
    void OnUpgradeClick();
    void OnAdvanceClick();
    void Update() override;
    engine::ui::Button* GetAddBlueBtn() const { return downCommonUpgradeGreenBtn.get(); }
    engine::ui::Button* GetAddYellowBtn() const { return downCommonUpgradeYellowBtn.get(); }
};

class BuildingMain_Panel : public UIBase {
public:
    BuildingMain_Panel();
    static BuildingMain_Panel* Ins() { return ins_; }
    static void Build(BuildingMain_Panel& p);
    // The hero posted to a room (hero deployment's; empty: none).
    static inline FnSeam<int(RoomBase&)> deployedHeroOf{"BuildingMain_Panel::deployedHeroOf"};

    engine::Ref<engine::ui::Button> closeBtn, Hero_Btn, HeroEmpty_Btn;
    engine::Ref<engine::GameObject> HaveHero_Obj, HeroEmpty_Obj;
    engine::Ref<engine::Transform> Hero_SP;  // the posted hero's skeleton
    engine::Ref<engine::ui::Text> HeroLev_Text, HeroOutName_Text, HeroOutPut_Text;
    engine::Ref<engine::ui::Image> HeroOutPutMat_Img;
    engine::Ref<BuildingMain_Panel_TopCommon> topCommonController;
    engine::Ref<BuildingMain_Panel_MidCommon> midCommonController;
    engine::Ref<BuildingMain_Panel_DownCommon> downCommonController;
    engine::Ref<BuildingMain_Panel_NormalController> normalController;
    engine::Ref<BuildingMain_Panel_TwoLineController> twoLineController;
    engine::Ref<BuildingMain_Panel_BedOnlyController> bedOnlyController;
    engine::Ref<BuildingMain_Panel_MedicalController> medicalController;
    engine::Ref<BuildingMain_Panel_ExploreOnlyController> exploreController;
    short uiShowType = 0;
    engine::InstanceId recordHeroSpHashCode = -1;
    int recordHeroLevel = -1;
    bool guideFingerOnUpgrade = false;  // set by a go-to opening: the finger goes to the upgrade button

    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void OnDestroy() override;
    void CommomFlashAll();
    void OnUpgrade();
    void OnAdvance();
    void FlashTopCommonAndDownCommon();
    void FlashDiffTypeController();
    void FlashOutputAndCostTime();
    void FlashHeroInfo();
    void ShowUpgradeBlend(bool show);
    engine::Transform* GetUpgradeBtnTrans() const;
    engine::ui::Button* GetGuideButton(int index) const;
    engine::ui::Button* GetCanteenBtn() const;
    void GuideFlash();
    static int GetHeroIDByRoomID(int roomID);
    void SetEffectNameText(int) {}

private:
    BuildingMain_Panel_ViewBase* CurrentView() const;
    static inline BuildingMain_Panel* ins_ = nullptr;
};

}  // namespace game
