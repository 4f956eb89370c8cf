// The tower screens: the build screen of the next plot (Tower_Build_Panel), the tower screen in
// three parts (Tower_Main_Panel: name, level and properties on top, crew and skills in the
// middle, upgrade or advance at the bottom), the advance screen (Tower_Advance_Panel) and the
// weapon detail (TowerWeaponInfo_Panel). They read the picked plot or tower through the rule hub.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_base.h"
#include "game/screens/list_items.h"
#include "game/screens/tower_screen_parts.h"

namespace game {

class Tower;
class TowerItem;

// One build condition of a plot: wall level, a building's level, towers of a level.
class Tower_Build_ConditionItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> conditionText;
    engine::Ref<engine::ui::Image> metMark, unmetMark;
    // Shown while the condition is unmet: hides the build screen and leads the camera to what
    // the condition asks for (the wall, the building, a tower).
    engine::Ref<engine::ui::Button> gotoBtn;
    int index = -1, buildKind = 0;
    void FlashBuildCondtion(const TowerCond_ExcleField& row, int index, bool& met);
    void OnGoto();
};

struct Tower_Build_PanelData : UIData {};
class Tower_Build_Panel : public UIBase {
public:
    Tower_Build_Panel();
    static void Build(Tower_Build_Panel& p);
    void OnShow(const std::shared_ptr<UIData>& data) override;
    void OnHide() override;
    void Update() override;

    engine::Ref<engine::ui::Button> Close_Btn, Build_Btn;
    engine::Ref<engine::ui::Text> ToweName_Text;
    std::vector<engine::Ref<Tower_Build_ConditionItem>> conditionItemArray;
    std::vector<engine::Ref<MatCostItem>> towerCostItemArray;
    const TowerBase_ExcleField* towerBaseExcleData = nullptr;
    int towerCondIndex = 1;
    const TowerCond_ExcleField* buildCondExcleData = nullptr;
    bool haveRequestMat = true, meetCondition = true;
    float curTime = 0.f;
    bool startUpdate = false;

    void FlashConditionItem();
    void FlashTowerCostItem();
    void SetBuildBtnState();
    void RefreshBuildStateImmediately();
    void OnBuildClick();
    engine::ui::Button* GetGuideBuildBtn() const { return Build_Btn.get(); }
    tower_ui::Costs BuildCosts() const;
};

struct Tower_Main_PanelData : UIData {};
class Tower_Main_Panel : public UIBase {
public:
    Tower_Main_Panel();
    static void Build(Tower_Main_Panel& p);
    void OnShow(const std::shared_ptr<UIData>& data) override;
    void OnHide() override;
    void Update() override;

    // top part
    engine::Ref<engine::ui::Text> TowerNameText, GunNameText, TowerCurLevelText;
    engine::Ref<engine::ui::Text> AttackNumberText, SpeedNumberText, ChangeAmounNumberText, NextGainText;
    engine::Ref<engine::ui::Image> programFillimg;
    engine::Ref<engine::ui::Button> towerIconBtn;
    // The level band's five steps: the preview of the step the next upgrade fills (shown while
    // the upgrade can be paid), and the flashes an upgrade plays on the bar and the tower icon.
    static constexpr int kBandSteps = 5;
    static constexpr float kUpgradeFxSeconds = 0.6f;
    std::array<engine::Ref<engine::ui::Image>, kBandSteps> upgradeBlendObjArray;
    std::array<glm::vec2, kBandSteps> EffPosArray{};
    engine::Ref<engine::ui::Image> upgradeEffTrans, workbenchPS;
    float upgradeFxLeft = 0.f;
    void ShowUpgradeBlend(bool show);
    void OnUpgrade();
    int clickRoomHashCode = -1;
    float recordDamage = -1.f, recordSpeed = -1.f;
    // middle part
    engine::Ref<engine::ui::Text> WorkerNumberText;
    engine::Ref<engine::ui::Button> AddWorkerBtn, ReduceWorkerBtn;
    struct SkillItem {
        engine::Ref<engine::ui::Button> icon;
        engine::Ref<engine::ui::Image> lockedImg;
        int m_skillID = -1;
        bool isActiceSkill = false;
        bool unlocked = false;
    };
    std::array<SkillItem, 4> skillItemArray;  // the kind row's skills, up to four
    engine::Ref<engine::GameObject> SkillDescObj, skillLocedObj;
    engine::Ref<engine::ui::Text> skillNameText, skillDescText;
    bool showSkillDescObj = true;
    int recordLastShowIndex = -1;
    // bottom part
    engine::Ref<engine::ui::Button> GreenUpgradeBtn, YellowUpgradeBtn, GaryUpgradeBtn, Close_Btn, Delete_Btn;
    std::vector<engine::Ref<MatCostItem>> towerMatItemList;
    float curTime = 0.f;
    bool startUpdate = false;
    bool canClosePanel = true;

    Tower* ClickTower() const;
    void FlashTop();
    void FlashProperty();
    void FlashMid();
    void FlashDown();
    tower_ui::Costs UpgradeCosts() const;
    bool AtTopLevel() const;
    void OnUpgradeClick();
    void OnTowerUpgrade();
    void OnTowerAdvance();
    void ShowSkillDescObj(int index, int skillID, bool unlock);
    void HideSkillDescObj();
    engine::Transform* GetUpgradeBtnTrans() const { return GreenUpgradeBtn ? GreenUpgradeBtn->transform() : nullptr; }
    engine::ui::Button* GetGuideAddWorkerBtn() const { return AddWorkerBtn.get(); }
    // The skill text with its numbers.
    static std::string SkillDescription(const TowerSkill_ExcleField& row);
};

struct Tower_Advance_PanelData : UIData {};
class Tower_Advance_Panel : public UIBase {
public:
    enum class E_ConditonNotice { Meet = 0, RequestMat = 1, RequsetBuildLev = 2, RequestWallLev = 3, RequestTowerCount = 4 };
    Tower_Advance_Panel();
    static void Build(Tower_Advance_Panel& p);
    void OnShow(const std::shared_ptr<UIData>& data) override;
    void Update() override;

    engine::Ref<engine::ui::Text> Title_Text;
    engine::Ref<engine::ui::Button> Cancle_Btn, Confirm_Btn;
    std::array<engine::Ref<engine::ui::Button>, 2> towerItems;
    std::array<engine::Ref<engine::ui::Image>, 2> selectedImg;
    std::array<engine::Ref<engine::ui::Text>, 3> conditionTexts;
    std::vector<engine::Ref<MatCostItem>> towerMatItemList;
    E_ConditonNotice conditonNotice = E_ConditonNotice::Meet;
    const TowerBase_ExcleField* curTowerBaseExcleData = nullptr;
    const TowerBase_ExcleField* targetTowerBaseExcleData = nullptr;
    int targerTowerID = 0;
    short recordClickIndex = -1;
    float curTime = 0.f;
    bool startUpdate = false;

    int GetTargetAdvacneCount() const;
    void OnTowerClick(int index);
    void FalshConditon();
    void FlashRequesMat();
    void SetConfirmBtnState();
    void OnConfirm();
    tower_ui::Costs AdvanceCosts() const;
};

struct TowerWeaponInfo_PanelData : UIData {};
class TowerWeaponInfo_Panel : public UIBase {
public:
    TowerWeaponInfo_Panel();
    static void Build(TowerWeaponInfo_Panel& p);
    void OnShow(const std::shared_ptr<UIData>& data) override;
    engine::Ref<engine::ui::Image> WeaponIcon_Img;
    engine::Ref<engine::ui::Text> WeaponDesc_Text;
    engine::Ref<engine::ui::Button> Confirm_Btn, Close_Btn;
    std::array<engine::Ref<engine::ui::Text>, 5> itemArray;
    // "{0} (+{1})" with two decimals; a negative buff part shows 0.
    static std::string BuffedValue(float base, float buffed, const char* unit);
};

void RegisterTowerScreens();

}  // namespace game
