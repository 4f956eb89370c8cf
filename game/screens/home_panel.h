// Home_Panel: the chapter's main HUD: the row of feature buttons (tasks, technology, survivors,
// heroes, monster codex, resources, settings, the shop and its two offers, the production boost),
// the current-task line with its markers, the red points, the production-boost indicator with its
// time left and the night-attack entry with its countdown. Its show starts the day/night clock.
// The HUD's direct children keep their order: the tutorial shows the task area alone as child 2.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/framework/ui/ui_base.h"
#include "game/state/state_types.h"

namespace game {

struct TaskSaveData;
struct TaskItemSaveData;
struct ADEvent_TriggerEventSaveData;

struct Home_PanelData : UIData {};

class Home_Panel : public UIBase {
public:
    static constexpr float oneSecondTimer = 1.f;
    static constexpr float halfSecondTimer = 0.5f;
    static constexpr int kTaskAreaIndex = 2;

    Home_Panel();
    static void Build(Home_Panel& panel);

    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void Update() override;

    void SetPurchaseStore_BtnState();
    void SetAD_Free_BtnState();
    void SetMonthlyCard_BtnState();
    void FlashGemCount();
    void FlashTaskName();
    void UpgradeTaskCompletCount(TaskItemSaveData* item);
    void SetTaskBtnState();
    void CheckTechRedPoint();
    void CheckHeroRedPoint();
    void ShowZombieAttackEven(bool show);
    void ShowAdIncreseProduceObj();
    void HideAdIncreseProduceObj();
    void SetUpdateAdIncreseProduceTimeText(bool on) { startUpdateAdIncreseProduceTime = on; }
    void RefreshDailyDiamondTips();
    void SetSystemUnlock_UI(SystemUnlockType type, bool unlock);
    void CheckSystemUnlock();
    void GuideBegin();
    void GuideEnd();
    void ShowTaskButton();
    // New monster kinds met in the camera's view (the notice list shows them).
    void ShowZomboUnlockItem(const std::vector<int>& monsterIds) { zombieUnlockIds = monsterIds; }
    void HideZombiUnlockItem() { zombieUnlockIds.clear(); }
    void OnTaskLineClick();

    engine::Transform* GetTopPos(int index) const;
    engine::Transform* GetSystemIconTrans(SystemUnlockType type) const;
    glm::vec3 GetIncreseProduce_TransIconPos() const { return increseProduceIconPos; }
    engine::ui::Button* GetTaskButton() const { return TaskText_Btn.get(); }
    engine::ui::Button* GetTaskPageButton() const { return TaskPage_Btn.get(); }
    engine::ui::Button* GetHeroBtn() const { return Hero_Btn.get(); }
    engine::ui::Button* GetTechBtn() const { return Tech_Btn.get(); }
    engine::ui::Button* GetIncomeIncreaseBtn() const { return IncomeIncrease_Btn.get(); }
    engine::Transform* GetTaskDescTransform() const { return TaskDesc_Text ? TaskDesc_Text->transform() : nullptr; }

    // Whether the technology red point would show now (the rules, on the chapter's save).
    static bool TechRedPointDue();
    static bool HeroRedPointDue();

    // Buttons.
    engine::Ref<engine::ui::Button> TaskText_Btn, TaskPage_Btn, NightAttack_Btn, MonsterCard_Btn, Manager_Btn, Tech_Btn,
        Hero_Btn, Setting_Btn, Res_Btn, PurchaseStort_Btn, AdFree_Btn, MonthCary_Btn, IncomeIncrease_Btn;
    // Groups shown by the system unlocks (Tech 0, Manager 1, Hero 2).
    engine::Ref<engine::GameObject> TechGroup_obj, ManagerGroup_obj, HeroGroup_obj;
    engine::Ref<engine::GameObject> TaskArea_obj, NightAttack_obj, IncreseProduce_obj, StoreGroup_obj;
    engine::Ref<engine::GameObject> TaskRedPoint_Obj, TaskCompleterPoint_Obj, TechRedPoint_obj, HeroRedPoint_obj,
        DailyDiamondTips_obj;
    engine::Ref<engine::ui::Image> TaskBg_Img;
    engine::Ref<engine::ui::Text> TaskDesc_Text, Gem_Text, NightAttackTime_Text, IncreseProduceTime_Text;

    TaskSaveData* taskSaveData = nullptr;
    TaskItemSaveData* taskCompleteItemSave = nullptr;
    TaskItemSaveData* taskWaitCompleteItemSave = nullptr;
    bool isCurTaskStageComplete = false;
    ADEvent_TriggerEventSaveData* adIncreseProduceEvent = nullptr;
    bool startUpdateAdIncreseProduceTime = false;
    bool isShowZombieAttackEven = false;
    glm::vec3 increseProduceIconPos{0.f};
    float curOneSecondTimer = 1.f;
    float curHalfSecondTimer = 0.5f;
    bool _heroRedPointListenActive = false;
    bool heroRedPointShown = false;
    bool techRedPointShown = false;
    // The task line's animation last played ("animation" looping, "animation2" once).
    std::string taskLineAnimation;
    std::vector<int> zombieUnlockIds;
    // Times the daily-diamond refresh ran (it repeats every 60 s while the HUD is shown).
    int dailyDiamondRefreshes = 0;

private:
    void BindButtons();
    void OnHeroRedPointResRefresh() { CheckHeroRedPoint(); }
    void SubscribeHeroRedPoint();
    bool store_ = true;
};

}  // namespace game
