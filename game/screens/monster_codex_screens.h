// The monster codex: every EnemyBase kind by tier (MonsterCard_Panel and its cards), one
// monster's card (MonsterCard_Detail_Panel with its attribute lines) and the banner that
// introduces a newly met kind (MonsterUnlock_Panel). A kind is met once it is in the chapter's
// monster save dictionary.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_base.h"
#include "game/screens/list_items.h"

namespace game {

namespace monster_codex {
// Whether the chapter has met `id` (in its monster save dictionary).
bool HasMet(int id);
// Indexes of the EnemyBase rows of tier `quality` (1..3), in table order.
std::vector<int> RowIndexesOfTier(int quality);
// "SSS" for 3, "S" for 2, "A" for 1; any other tier logs and reads "A".
std::string TierGrade(int quality);
}  // namespace monster_codex

struct MonsterCard_PanelData : UIData {};

class MonsterCard_Item : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> unlockBGObj, lockedBGObj;
    engine::Ref<engine::ui::Image> unlockIcon, lockedIcon;
    engine::Ref<engine::ui::Text> unlockName;
    engine::Ref<engine::ui::Button> unlockBtn, lockBtn;
    int m_enemyBaseExcleIndex = -1;
    const EnemyBase_ExcleField* emenyBaseExcleData = nullptr;
    bool met = false;

    void Flash(int enemyBaseExcleIndex, int type);
    void OnItemClick();
};

class MonsterCard_Panel : public UIBase {
public:
    MonsterCard_Panel();
    static void Build(MonsterCard_Panel& p);
    static MonsterCard_Panel* Ins;
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnDestroy() override;
    void SelectTab(int i);
    void FalshBtns(int i);
    void FlashItem(int i);
    void FlashNameColor(int i);

    engine::Ref<engine::ui::Button> Blue_Btn[3];
    engine::Ref<engine::GameObject> Write_Obj[3];
    engine::Ref<engine::ui::Text> BtnName_Text[3];
    engine::Ref<engine::ui::Button> Close_Btn;
    engine::Ref<engine::Transform> itemParent;
    std::vector<engine::Ref<MonsterCard_Item>> itemCardList;
    static inline short initIndex = 0;  // the tab chosen last, kept between openings
    std::vector<int> recordIndexList;
};

class MonsterCard_Detail_Item : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> armorType;
    engine::Ref<engine::ui::Image> fillImg;
    void Flash(int index, const EnemyBase_ExcleField& row);
};

class MonsterCard_Detail_Panel : public UIBase {
public:
    MonsterCard_Detail_Panel();
    static void Build(MonsterCard_Detail_Panel& p);
    void OnShow(const std::shared_ptr<UIData>& uiData) override;

    engine::Ref<engine::ui::Button> Close_Btn;
    engine::Ref<engine::ui::Text> MonsterName_Text, Quilty_Text, MonsterDesc_Text, SkillName_Text, SkillDesc_Text;
    engine::Ref<engine::GameObject> UnLocked_Obj, Locked_Obj, Skill_Obj;
    engine::Ref<engine::ui::Image> MonsterUnlock_img, MonsterLocked_Img, SkillIcon_img;
    std::vector<engine::Ref<MonsterCard_Detail_Item>> monsterCardDetailItemArray;
    int shownId = 0;
};

struct MonsterUnlock_PanelData : UIData {
    explicit MonsterUnlock_PanelData(int id) : monsterID(id) {}
    int monsterID = 0;
};

class MonsterUnlock_Panel : public UIBase {
public:
    static constexpr float kHoldSeconds = 0.8f;
    MonsterUnlock_Panel();
    static void Build(MonsterUnlock_Panel& p);
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override { holdLeft = -1.f; }
    void Update() override;  // LaterHide and the background clip
    bool Flash(int id);
    void SetMonsterType();
    void SetMonsetSkill();
    void OnCloseClick();

    engine::Ref<engine::ui::Button> Close_Btn;
    engine::Ref<engine::ui::Image> MonsterIcon_Img, SkillIcon_Img;
    engine::Ref<engine::ui::Text> MonsterName_Text, Type1_Text, Type2_Text, Type3_Text, MonsterDesc_Text;
    engine::Ref<engine::ui::Text> SkillName_Text, SkillDesc_Text;
    engine::Ref<engine::GameObject> Skill_Obj;
    const EnemyBase_ExcleField* enemyBaseExcle = nullptr;
    bool canHide = false;
    float holdLeft = -1.f;
    // The background's skeletal clip: "One" once, then "Loop".
    std::string clip;
    float clipLeft = 0.f;
};

// Registers the three codex screens.
void RegisterMonsterCodexScreens();

}  // namespace game
