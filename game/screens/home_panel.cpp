/*
 * Builds and drives the home HUD: feature buttons, the task line, red points and two countdowns.
 * OnInit finds the save data and binds the buttons, OnShow redraws what may have changed while the
 * panel was away, and Update rewrites the countdown texts at fixed intervals. FlashTaskName picks
 * the task to show and stores that choice in a few fields, which OnTaskLineClick and
 * UpgradeTaskCompletCount then read, so it must run again after the task state changes. The
 * red-point rules only compute a result; separate Check methods store and display it.
 */
#include "game/screens/home_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_factory.h"
#include "game/config/game_const.h"
#include "game/config/tables.h"
#include "game/framework/boot/debug_switches.h"
#include "game/framework/l10n/text_pairs.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/util/date_help.h"
#include "game/state/ad_event_save.h"
#include "game/state/clock_hooks.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/res_refresh_event_mgr.h"
#include "game/state/state_hooks.h"
#include "game/state/task_save.h"
#include "game/state/technology_save.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {
// Background colours of the task line. Green marks a finished task or a finished stage; grey marks
// a task still in progress and also the state where the whole chapter is done.
const engine::Color kGrey{0.35f, 0.37f, 0.4f, 0.95f};
const engine::Color kGreen{0.2f, 0.55f, 0.25f, 0.95f};

// Opening by name keeps the HUD free of the other panels' headers. Without a UI manager the click
// has no effect.
void ShowByName(const char* name) {
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName(name);
}

// A round HUD button with its icon; its name is the button's.
engine::ui::Button* HudButton(const std::string& name, engine::Transform* parent, glm::vec2 pos, const std::string& icon,
                              engine::Ref<engine::GameObject>* redPoint = nullptr) {
    // The icon image is both the picture and the button's click area, so the two have the same
    // size.
    auto* bg = UIFactory::AddImage(name, parent, engine::Color::white(), pos, {72, 72});
    FunctionMergeSprites::LoadSprite(bg, "HudIcon", icon);
    auto* b = bg->gameObject()->AddComponent<engine::ui::Button>();
    b->targetGraphic = bg;
    // Only callers that pass a pointer get a red dot. It starts hidden and is handed back through
    // the pointer, so that a Check method can switch it later.
    if (redPoint) {
        auto* dot = UIFactory::AddImage("RedPoint", bg->transform(), engine::Color::white(), {26, 26}, {20, 20});
        FunctionMergeSprites::LoadSprite(dot, "UICommon", "Red_Dot");
        // Decoration only: the dot must not become a click target on top of the button.
        dot->raycastTarget = false;
        dot->gameObject()->SetActive(false);
        *redPoint = dot->gameObject();
    }
    return b;
}

// A group holding one button (the system unlocks show and hide the group).
engine::GameObject* Group(const std::string& name, engine::Transform* parent, glm::vec2 pos) {
    // Slightly larger than the 72-unit button inside. Hiding the group leaves the red dot's own
    // on/off state alone, so unlocks and red points can be set in either order.
    return UIFactory::Node(name, parent, pos, {80, 80});
}

// Read through one function so that the handlers and the visibility of the store buttons follow
// the same switch.
bool StoreOn() { return DebugSwitches::isHaveStore; }
}  // namespace

Home_Panel::Home_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Home;
    showMode = UIShowMode::Null;
    isTopUI = true;
}

// The order in which root children are created matters: ShowTaskButton finds the task area by
// child index. Add new root children after it, or that index will point at something else.
void Home_Panel::Build(Home_Panel& p) {
    engine::Transform* root = p.transform();
    // 0: the left column of feature buttons.
    engine::Transform* left = UIFactory::Node("LeftColumn", root, {-310, 250}, {90, 500})->transform();
    p.MonsterCard_Btn = HudButton("MonsterCard_Btn", left, {0, 210}, "Icon_MonsterCard");
    engine::GameObject* mgr = Group("ManagerGroup", left, {0, 120});
    p.Manager_Btn = HudButton("Manager_Btn", mgr->transform(), {0, 0}, "Icon_Manager");
    p.ManagerGroup_obj = mgr;
    engine::GameObject* hero = Group("HeroGroup", left, {0, 30});
    p.Hero_Btn = HudButton("Hero_Btn", hero->transform(), {0, 0}, "Icon_Hero", &p.HeroRedPoint_obj);
    p.HeroGroup_obj = hero;
    engine::GameObject* tech = Group("TechGroup", left, {0, -60});
    p.Tech_Btn = HudButton("Tech_Btn", tech->transform(), {0, 0}, "Icon_Tech", &p.TechRedPoint_obj);
    p.TechGroup_obj = tech;
    // 1: the right column: settings, resources, the shop group, the production boost.
    engine::Transform* right = UIFactory::Node("RightColumn", root, {310, 250}, {90, 500})->transform();
    p.Setting_Btn = HudButton("Setting_Btn", right, {0, 210}, "Icon_Setting");
    p.Res_Btn = HudButton("Res_Btn", right, {0, 120}, "Icon_Res");
    engine::GameObject* store = UIFactory::Node("StoreGroup", right, {0, -60}, {90, 260});
    // The layout group places the store buttons, which is why all three are created at {0, 0}.
    // Moving one means changing the order or the spacing, not its position.
    store->AddComponent<engine::ui::VerticalLayoutGroup>()->spacing = 8;
    p.StoreGroup_obj = store;
    p.PurchaseStort_Btn = HudButton("PurchaseStort_Btn", store->transform(), {0, 0}, "Icon_Shop");
    p.AdFree_Btn = HudButton("AdFree_Btn", store->transform(), {0, 0}, "Icon_AdFree");
    p.MonthCary_Btn = HudButton("MonthCary_Btn", store->transform(), {0, 0}, "Icon_MonthCard");
    auto* gem = UIFactory::AddText("Gem_Text", right, "0", 22, {0, 170}, {120, 30});
    gem->alignment = TextAnchor::MiddleCenter;
    p.Gem_Text = gem;
    // 2: the task area (kept as child 2 for the tutorial).
    auto* area = UIFactory::AddImage("TaskArea", root, engine::Color{0, 0, 0, 0}, {-40, -500}, {600, 90});
    // The area is a fully transparent image, so it must not take clicks; otherwise an invisible
    // 600 by 90 band would cover whatever lies behind it.
    area->raycastTarget = false;
    p.TaskArea_obj = area->gameObject();
    auto* line = UIFactory::AddImage("TaskText_Btn", area->transform(), kGrey, {-40, 0}, {480, 70});
    p.TaskBg_Img = line;
    // The whole background bar is the button. The description on top has its raycast turned off so
    // that the text is not a click target itself.
    p.TaskText_Btn = line->gameObject()->AddComponent<engine::ui::Button>();
    p.TaskText_Btn->targetGraphic = line;
    auto* desc = UIFactory::AddText("TaskDesc", line->transform(), "", 24, {10, 0}, {440, 64});
    desc->alignment = TextAnchor::MiddleLeft;
    desc->raycastTarget = false;
    p.TaskDesc_Text = desc;
    auto* red = UIFactory::AddImage("TaskRedPoint", line->transform(), engine::Color::white(), {226, 26}, {20, 20});
    FunctionMergeSprites::LoadSprite(red, "UICommon", "Red_Dot");
    red->raycastTarget = false;
    p.TaskRedPoint_Obj = red->gameObject();
    // Sits at the same spot as the red dot above. FlashTaskName turns on one of the two and turns
    // off the other, so they do not overlap once the line has been drawn.
    auto* done = UIFactory::AddImage("TaskCompleterPoint", line->transform(), engine::Color::white(), {226, 26}, {24, 24});
    FunctionMergeSprites::LoadSprite(done, "UICommon", "Icon_Check");
    done->raycastTarget = false;
    p.TaskCompleterPoint_Obj = done->gameObject();
    p.TaskPage_Btn = HudButton("TaskPage_Btn", area->transform(), {250, 0}, "Icon_Task");
    // 3: the night-attack entry with its countdown.
    engine::GameObject* night = UIFactory::Node("NightAttack", root, {-300, -380}, {110, 110});
    p.NightAttack_obj = night;
    p.NightAttack_Btn = HudButton("NightAttack_Btn", night->transform(), {0, 10}, "Icon_NightAttack");
    auto* nt = UIFactory::AddText("NightAttackTime", night->transform(), "00:00", 22, {0, -40}, {110, 30}, {1, 0.45f, 0.4f, 1});
    nt->alignment = TextAnchor::MiddleCenter;
    p.NightAttackTime_Text = nt;
    // 4: the production-boost indicator and its button.
    engine::GameObject* boost = UIFactory::Node("IncreseProduce", root, {300, -380}, {110, 110});
    p.IncreseProduce_obj = boost;
    auto* bt = UIFactory::AddText("IncreseProduceTime", boost->transform(), "00:00", 22, {0, -40}, {110, 30});
    bt->alignment = TextAnchor::MiddleCenter;
    p.IncreseProduceTime_Text = bt;
    // A child of the root and not of the boost node, so hiding the running boost's countdown
    // leaves this button available.
    p.IncomeIncrease_Btn = HudButton("IncomeIncrease_Btn", root, {300, -260}, "Icon_IncomeIncrease");
    // 5: the daily-diamond marker over the shop.
    auto* dd = UIFactory::AddImage("DailyDiamondTips", root, engine::Color::white(), {334, 216}, {18, 18});
    FunctionMergeSprites::LoadSprite(dd, "UICommon", "Red_Dot");
    dd->raycastTarget = false;
    p.DailyDiamondTips_obj = dd->gameObject();
}

// Adds listeners without removing earlier ones, so a second call on the same panel would make each
// click act twice. The task-line handler needs the panel and captures a reference that it tests
// before use; the others capture nothing.
void Home_Panel::BindButtons() {
    engine::Ref<Home_Panel> self = this;
    if (TaskText_Btn) TaskText_Btn->onClick.AddListener([self] {
        if (self) self->OnTaskLineClick();
    });
    if (TaskPage_Btn) TaskPage_Btn->onClick.AddListener([] {
        FunctionMerge::PlayMusicEff(MusicType_UI::M_OpenUIPanel);
        ShowByName("Task_Panel");
    });
    if (NightAttack_Btn) NightAttack_Btn->onClick.AddListener([] { ShowByName("ZombieAttack_Pop"); });
    if (MonsterCard_Btn) MonsterCard_Btn->onClick.AddListener([] { ShowByName("MonsterCard_Panel"); });
    if (Manager_Btn) Manager_Btn->onClick.AddListener([] { ShowByName("Manager_Panel"); });
    if (Tech_Btn) Tech_Btn->onClick.AddListener([] { ShowByName("Technology_Panel"); });
    if (Hero_Btn) Hero_Btn->onClick.AddListener([] { ShowByName("HeroAllPanel"); });
    if (Setting_Btn) Setting_Btn->onClick.AddListener([] { ShowByName("Setting_Panel"); });
    if (Res_Btn) Res_Btn->onClick.AddListener([] { ShowByName("Home_Res_Panel"); });
    // Reads store_, so OnInit must set that field before calling this method. With the store off
    // the three buttons get no handler, and the Set..State methods hide them as well.
    if (store_) {
        if (PurchaseStort_Btn) PurchaseStort_Btn->onClick.AddListener([] { ShowByName("StoreShop_Panel"); });
        if (AdFree_Btn) AdFree_Btn->onClick.AddListener([] { ShowByName("StorePanel_NoAds"); });
        if (MonthCary_Btn) MonthCary_Btn->onClick.AddListener([] { ShowByName("StorePanel_VIP"); });
    }
    if (IncomeIncrease_Btn) IncomeIncrease_Btn->onClick.AddListener([] {
        FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
        ShowByName("AD_ConstIncreaseEvent_Panel");
    });
}

void Home_Panel::OnInit() {
    SceneData* scene = GameDataMgr::Ins()->GetCurSceneData();
    // A pointer into the scene's save data, not a copy. FlashTaskName fetches it again, so a
    // change of scene is picked up on the next redraw.
    taskSaveData = scene ? &scene->taskSaveData : nullptr;
    store_ = StoreOn();
    BindButtons();
    SetPurchaseStore_BtnState();
    SetAD_Free_BtnState();
    SetMonthlyCard_BtnState();
    isShowZombieAttackEven = false;
    // Both timed entries start hidden. ShowZombieAttackEven and ShowAdIncreseProduceObj bring them
    // back when there is something to count down.
    if (NightAttack_obj) NightAttack_obj->SetActive(false);
    if (IncreseProduce_obj) IncreseProduce_obj->SetActive(false);
    startUpdateAdIncreseProduceTime = false;
    adIncreseProduceEvent = nullptr;
    // Takes the first production event in the list. The list keeps ownership and this panel only
    // borrows the pointer, which stays null when there is no such event or no scene.
    if (scene)
        for (auto& e : scene->AdEventSaveData.adEventTriggerEventList)
            if (e && e->adTriggerEventType == ADTriggerEventType::ProductIncrease) {
                adIncreseProduceEvent = e.get();
                break;
            }
    if (IncreseProduce_obj) increseProduceIconPos = IncreseProduce_obj->transform()->position();
    SetTaskBtnState();
    CheckTechRedPoint();
    SubscribeHeroRedPoint();
}

void Home_Panel::OnShow(const std::shared_ptr<UIData>&) {
    GlobalMethod::Ins()->StartCaculateDayOrNight = true;
    // The hook may not be installed, hence the null check; the HUD then opens without the
    // catch-up.
    if (IClockArrivalHooks* a = ClockHooks::Get().arrivals) a->TryCatchUpDailyAutoIfMissed();
    // Store buttons may have been switched on or off since the last layout pass. Rebuilding now
    // puts them in place before the panel is first drawn.
    if (StoreGroup_obj) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(StoreGroup_obj->transform()->AsRect());
    FlashGemCount();
    FlashTaskName();
    ShowAdIncreseProduceObj();
    CheckSystemUnlock();
    CheckHeroRedPoint();
    // Cancelling first keeps a single timer running even if OnShow is called twice with no OnHide
    // between.
    CancelInvoke("RefreshDailyDiamondTips");
    engine::Ref<Home_Panel> self = this;
    // Runs first after 1 second and then every 60. The captured reference is tested because the
    // call may come after the panel is gone.
    InvokeRepeating("RefreshDailyDiamondTips", [self] {
        if (self) self->RefreshDailyDiamondTips();
    }, 1.f, 60.f);
}

// Must use the same name string as OnShow, since the name is what identifies the repeating call.
void Home_Panel::OnHide() { CancelInvoke("RefreshDailyDiamondTips"); }

// Two independent timers limit how often texts are rebuilt. Each is reset to 0 and drops the
// remainder, which does not add up to a wrong display: the remaining time is read from the event
// or the data manager and not counted here.
void Home_Panel::Update() {
    const float dt = engine::Time::deltaTime();
    curOneSecondTimer += dt;
    if (curOneSecondTimer >= oneSecondTimer) {
        curOneSecondTimer = 0.f;
        if (startUpdateAdIncreseProduceTime && adIncreseProduceEvent && IncreseProduceTime_Text)
            IncreseProduceTime_Text->SetText(DateHelp::ConvertSecondToFormat(static_cast<int>(adIncreseProduceEvent->duration), false));
    }
    curHalfSecondTimer += dt;
    if (curHalfSecondTimer >= halfSecondTimer) {
        curHalfSecondTimer = 0.f;
        if (isShowZombieAttackEven && NightAttackTime_Text)
            NightAttackTime_Text->SetText(DateHelp::ConvertSecondToFormat(GameDataMgr::Ins()->GetZombieAttackLeftTime(), false));
    }
}

// ---- store buttons ----

void Home_Panel::SetPurchaseStore_BtnState() {
    if (PurchaseStort_Btn) PurchaseStort_Btn->gameObject()->SetActive(StoreOn());
}

// Shown only while the store is on and ads have not been removed yet. Missing game data counts as
// not bought, so the button then stays visible. The monthly-card button below follows the same
// pattern with its own flag.
void Home_Panel::SetAD_Free_BtnState() {
    const GameData* d = GameDataMgr::Ins()->data.get();
    if (AdFree_Btn) AdFree_Btn->gameObject()->SetActive(StoreOn() && !(d && d->storeSave.freeAds));
}

void Home_Panel::SetMonthlyCard_BtnState() {
    const GameData* d = GameDataMgr::Ins()->data.get();
    if (MonthCary_Btn) MonthCary_Btn->gameObject()->SetActive(StoreOn() && !(d && d->storeSave.campGiftPurchased));
}

void Home_Panel::FlashGemCount() {
    if (Gem_Text) Gem_Text->SetText(std::to_string(GameDataMgr::Ins()->GetResNum(ResType::Diamond)));
}

// ---- the task line ----

void Home_Panel::SetTaskBtnState() {
    // No scene data is treated like a locked task system: the area is hidden.
    if (TaskArea_obj) TaskArea_obj->SetActive(taskSaveData && taskSaveData->isSystemUnlock);
}

// Chooses what the line shows in a fixed order: chapter finished, then a task with state 1, then
// one with state 2, then stage finished. OnTaskLineClick tests the same cases in the same order,
// so keep the two in step.
void Home_Panel::FlashTaskName() {
    SceneData* scene = GameDataMgr::Ins()->GetCurSceneData();
    taskSaveData = scene ? &scene->taskSaveData : nullptr;
    // Cleared before the early return below, so a click can never act on a task from an earlier
    // redraw.
    taskCompleteItemSave = taskWaitCompleteItemSave = nullptr;
    isCurTaskStageComplete = false;
    if (!taskSaveData || !TaskDesc_Text) return;
    IHudTaskHooks* tasks = StateHooks::Get().hudTasks;
    auto mark = [this](bool red) {
        if (TaskRedPoint_Obj) TaskRedPoint_Obj->SetActive(red);
        if (TaskCompleterPoint_Obj) TaskCompleterPoint_Obj->SetActive(!red);
    };
    auto bg = [this](bool green) {
        if (TaskBg_Img) TaskBg_Img->SetColor(green ? kGreen : kGrey);
    };
    // Without the task manager the line names the stage's state.
    auto name = [tasks](TaskItemSaveData& item) {
        // Fallback text built from the first entry of each amount list, with an empty list
        // counting as 0. A task of type 3 with 2 of 5 done reads "3 2/5".
        if (tasks) return tasks->SetTaskName(item);
        const std::int64_t done = item.completetAmount.empty() ? 0 : item.completetAmount.front();
        const std::int64_t need = item.targetAmount.empty() ? 0 : item.targetAmount.front();
        return fmt::format("{0} {1}/{2}", static_cast<int>(item.taskType), done, need);
    };
    // Returns with both task pointers null and the stage flag false, so the click handler has to
    // test completeAllTask itself before anything else.
    if (taskSaveData->completeAllTask) {
        bg(false);
        taskLineAnimation = "animation2";
        mark(false);
        TaskDesc_Text->SetText(TranstionMgr::GetTranstion(text_pairs::HudChapterTasksDone));
        return;
    }
    // The whole list is searched for state 1 before state 2 is considered, so a finished task wins
    // over an earlier unfinished one. With states 2, 1 the line shows the second task.
    for (auto& t : taskSaveData->taskItemList)
        if (t && t->taskCompleteState == 1) {
            taskCompleteItemSave = t.get();
            break;
        }
    if (taskCompleteItemSave) {
        bg(true);
        TaskDesc_Text->SetText(name(*taskCompleteItemSave));
        mark(false);
        taskLineAnimation = "animation";
        return;
    }
    // Reached only when nothing is waiting to be collected. The first task in list order with
    // state 2 is shown, with the red dot in place of the check mark.
    for (auto& t : taskSaveData->taskItemList)
        if (t && t->taskCompleteState == 2) {
            taskWaitCompleteItemSave = t.get();
            break;
        }
    if (taskWaitCompleteItemSave) {
        bg(false);
        TaskDesc_Text->SetText(name(*taskWaitCompleteItemSave));
        mark(true);
        taskLineAnimation = "animation2";
        return;
    }
    // No task has state 1 or 2, so the stage counts as finished. An empty task list ends here too.
    // A click in this state opens the task panel.
    isCurTaskStageComplete = true;
    bg(true);
    taskLineAnimation = "animation";
    TaskDesc_Text->SetText(TranstionMgr::GetTranstion(text_pairs::HudStageComplete));
    mark(false);
}

// Called when a task's progress changes; redraws only if that task is the one on the line. Tasks
// are compared by address, so pass the object held in taskItemList and not a copy. While a
// finished task or a finished stage is shown there is no progress to update, and the call returns
// at once.
void Home_Panel::UpgradeTaskCompletCount(TaskItemSaveData* item) {
    if (taskCompleteItemSave || isCurTaskStageComplete) return;
    if (!taskWaitCompleteItemSave) {
        engine::Log::Error("BUG");
        return;
    }
    if (item != taskWaitCompleteItemSave) {
        engine::Log::Info("没有需要等待完成的任务");
        return;
    }
    FlashTaskName();
}

void Home_Panel::OnTaskLineClick() {
    IHudTaskHooks* tasks = StateHooks::Get().hudTasks;
    if (taskSaveData && taskSaveData->completeAllTask) {
        FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
        engine::Log::Info("已完成本章子全部任务");
        return;
    }
    if (taskCompleteItemSave) {
        FunctionMerge::PlayMusicEff(MusicType_UI::M_GetReward_General);
        // The reward goes through the task hook. Without the hook the click only plays its sound
        // and redraws.
        if (tasks) tasks->OnTaskCompleteClick(*taskCompleteItemSave);
        // Collecting may change the task list, so the line is chosen afresh and the old pointer is
        // not used after this point.
        FlashTaskName();
        return;
    }
    if (isCurTaskStageComplete) {
        FunctionMerge::PlayMusicEff(MusicType_UI::M_OpenUIPanel);
        ShowByName("Task_Panel");
        return;
    }
    if (taskWaitCompleteItemSave) {
        FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
        if (tasks) tasks->OnGoToBtnClick(*taskWaitCompleteItemSave);
        return;
    }
    // Reached when no state is set, for instance when there is no task save and FlashTaskName has
    // left every field cleared.
    engine::Log::Error("BUG::");
}

// ---- red points ----

bool Home_Panel::TechRedPointDue() {
    GameDataMgr& g = *GameDataMgr::Ins();
    const SceneData* scene = g.GetCurSceneData();
    const GameData* d = g.data.get();
    if (!scene || !d) return false;
    const TechnologySaveData& tech = scene->technologySaveData;
    const int points = g.GetResNum(ResType::TechPoint);
    const auto& rows = Tech_ExcleData::GetArray();
    // Before any technology has an entry, only the first step of the first table row is compared
    // with the points held. Empty tables or cost lists give no red point.
    if (tech.unlockDic.empty()) return !rows.empty() && !rows.front().UpgradeCost.empty() && points >= rows.front().UpgradeCost[0];
    if (!d->systemUnlock[0]) return false;
    for (const auto& [id, level] : tech.unlockDic) {
        // These four ids are not paid with tech points, so they skip the cost comparison below. At
        // level 0, one true entry anywhere in the pass array is enough.
        if (id == 9 || id == 16 || id == 25 || id == 30) {
            // Paid with technology passes: only a technology not yet learnt asks for one.
            if (level == 0 && std::any_of(tech.purchaseTechPointArray.begin(), tech.purchaseTechPointArray.end(), [](bool b) { return b; }))
                return true;
            continue;
        }
        // Ids count from 1 and rows from 0, so id 1 reads rows[0]. Ids outside the table are
        // skipped before the subtraction, which keeps the index valid.
        if (level > 4 || id < 1 || id > static_cast<int>(rows.size())) continue;
        const auto& row = rows[static_cast<std::size_t>(id - 1)];
        // The current level is also the index of the next step's cost: at level 2 the price is
        // UpgradeCost[2]. The size test covers rows whose cost list is shorter than MaxLev. One
        // affordable technology is enough to end the search.
        if (level < row.MaxLev && static_cast<std::size_t>(level) < row.UpgradeCost.size() &&
            row.UpgradeCost[static_cast<std::size_t>(level)] <= points)
            return true;
    }
    return false;
}

// The result is stored even when the dot object is missing, so the field can be read without the
// widget.
void Home_Panel::CheckTechRedPoint() {
    techRedPointShown = TechRedPointDue();
    if (TechRedPoint_obj) TechRedPoint_obj->SetActive(techRedPointShown);
}

bool Home_Panel::HeroRedPointDue() {
    GameDataMgr& g = *GameDataMgr::Ins();
    const GameData* d = g.data.get();
    if (!d) return false;
    // Hero experience is one shared pool, so each hero is tested against the full amount. The
    // question is whether at least one upgrade is possible, not whether all are at once.
    const int exp = g.GetResNum(ResType::HeroExp);
    const auto& growth = HeroLevelGrowth_ExcleData::GetArray();
    // Looks up a row by hero and star together and returns null if the table has none, which
    // callers must handle.
    auto growthRow = [&growth](int heroId, int star) -> const HeroLevelGrowth_ExcleField* {
        for (const auto& r : growth)
            if (r.Id == heroId && r.StarLevel == star) return &r;
        return nullptr;
    };
    for (const auto& [id, hero] : d->heroSaveDic) {
        // The table counts stars from 0 and the save from 1. A hero with heroStar 2 has its
        // current row at StarLevel 1 and its next one at StarLevel 2, which is why the lookup
        // further down passes heroStar unchanged.
        const auto* cur = growthRow(id, hero.heroStar - 1);
        if (!cur) continue;
        if (hero.heroLevel < cur->MaxLevel) {
            // Finds the row for the hero's exact level. A cost of 0 or less is not treated as a
            // free upgrade, and a level without a row gives no red point.
            for (const auto& lv : HeroLevel_ExcleData::GetArray())
                if (lv.lv == hero.heroLevel) {
                    if (lv.UpExp > 0 && exp >= lv.UpExp) return true;
                    break;
                }
            continue;  // below its level cap a hero is not checked for a star
        }
        // Stays 0 if the hero is not in the base table, and the test below then rules out a star
        // upgrade.
        int maxStar = 0;
        for (const auto& b : HeroBase_ExcleData::GetArray())
            if (b.HeroID == id) maxStar = b.maxStar;
        // The fragment price is on the row of the star to be reached. At heroStar 2 with a maximum
        // of 5 and a StarUpFrag of 20, holding 20 fragments lights the dot and 19 does not.
        if (hero.heroStar < maxStar)
            if (const auto* next = growthRow(id, hero.heroStar); next && hero.heroFragCount >= next->StarUpFrag) return true;
    }
    return false;
}

void Home_Panel::CheckHeroRedPoint() {
    heroRedPointShown = HeroRedPointDue();
    if (HeroRedPoint_obj) HeroRedPoint_obj->SetActive(heroRedPointShown);
}

// The flag makes repeated calls harmless, so one panel registers its listener once.
void Home_Panel::SubscribeHeroRedPoint() {
    if (_heroRedPointListenActive) return;
    _heroRedPointListenActive = true;
    // Experience and fragments are the two resources HeroRedPointDue reads. A fragment resource
    // has the same number as its hero id, hence the cast; ids that are not fragment resources are
    // left out.
    std::vector<ResType> ids{ResType::HeroExp};
    for (const auto& b : HeroBase_ExcleData::GetArray())
        if (IsHeroFragRes(b.HeroID)) ids.push_back(static_cast<ResType>(b.HeroID));
    ResRefreshEventMgr::Ins()->AddListener(ResCallback::Bind(this, &Home_Panel::OnHeroRedPointResRefresh), ids);
}

// ---- entries and indicators ----

void Home_Panel::ShowZombieAttackEven(bool show) {
    isShowZombieAttackEven = show;
    if (NightAttack_obj) NightAttack_obj->SetActive(show);
    // Filling the timer makes the next Update write the time at once; otherwise an old text would
    // stay visible for up to one interval.
    if (show) curHalfSecondTimer = halfSecondTimer;
}

// Needs an event that was found and is active. As with the night attack, the timer is filled so
// that the countdown text is fresh on the next frame.
void Home_Panel::ShowAdIncreseProduceObj() {
    const bool on = adIncreseProduceEvent && adIncreseProduceEvent->isActive;
    if (IncreseProduce_obj) IncreseProduce_obj->SetActive(on);
    if (on) {
        startUpdateAdIncreseProduceTime = true;
        curOneSecondTimer = oneSecondTimer;
    }
}

// Stops the text updates but keeps the event pointer, so ShowAdIncreseProduceObj can show the same
// event again.
void Home_Panel::HideAdIncreseProduceObj() {
    startUpdateAdIncreseProduceTime = false;
    if (IncreseProduce_obj) IncreseProduce_obj->SetActive(false);
}

void Home_Panel::RefreshDailyDiamondTips() {
    ++dailyDiamondRefreshes;
    if (DailyDiamondTips_obj) DailyDiamondTips_obj->SetActive(false);
}

// Only these three systems have a group on the HUD; other types are ignored. This changes
// visibility alone and leaves the save untouched.
void Home_Panel::SetSystemUnlock_UI(SystemUnlockType type, bool unlock) {
    switch (type) {
        case SystemUnlockType::Tech:
            if (TechGroup_obj) TechGroup_obj->SetActive(unlock);
            break;
        case SystemUnlockType::Manager:
            if (ManagerGroup_obj) ManagerGroup_obj->SetActive(unlock);
            break;
        case SystemUnlockType::Hero:
            if (HeroGroup_obj) HeroGroup_obj->SetActive(unlock);
            break;
        default: break;
    }
}

void Home_Panel::CheckSystemUnlock() {
    GameDataMgr& g = *GameDataMgr::Ins();
    GameData* d = g.data.get();
    const auto& c = *GameConst::Ins();
    // One row per system: what is measured and the value it must reach. Tech and Manager go by
    // base level, Hero by the number of unlocked land plots.
    const struct {
        SystemUnlockType type;
        int measure;
        int threshold;
    } systems[] = {{SystemUnlockType::Tech, g.GetBaseLevel(), c.SystemUnlcokTech},
                   {SystemUnlockType::Manager, g.GetBaseLevel(), c.SystemUnlcokMgr},
                   {SystemUnlockType::Hero, GlobalMethod::GetUnlockLandLayoutCount_NoDoorLand(), c.SystemUnlcokHero}};
    for (const auto& s : systems) {
        const auto i = static_cast<std::size_t>(s.type);
        // A threshold below 2 needs no separate unlock, so the saved flag is set here. The flag is
        // written to the save data and nothing in this method clears it.
        if (d && s.threshold < 2 && i < d->systemUnlock.size()) d->systemUnlock[i] = true;
        const bool saved = d && i < d->systemUnlock.size() && d->systemUnlock[i];
        // Both the measure and the saved flag are required. With a threshold of 3, a base level of
        // 3 and no saved flag the entry stays hidden. The isCloseGuide switch shows all three
        // whatever the save says.
        SetSystemUnlock_UI(s.type, DebugSwitches::isCloseGuide || (s.measure >= s.threshold && saved));
    }
}

// Hides the direct children and not the panel itself, so the panel stays active and ShowTaskButton
// can bring back a single part.
void Home_Panel::GuideBegin() {
    for (engine::Transform* c : transform()->children()) c->gameObject()->SetActive(false);
}

void Home_Panel::GuideEnd() {
    for (engine::Transform* c : transform()->children()) c->gameObject()->SetActive(true);
}

void Home_Panel::ShowTaskButton() {
    // The child count is tested first, so a panel that has not been built yet is left alone and
    // not indexed past its end.
    if (transform()->childCount() > kTaskAreaIndex) transform()->children()[kTaskAreaIndex]->gameObject()->SetActive(true);
}

// Maps a fixed number to a HUD anchor. An unknown number or a widget that was not built gives
// null, which the caller must check.
engine::Transform* Home_Panel::GetTopPos(int index) const {
    switch (index) {
        case 0: return Res_Btn ? Res_Btn->transform() : nullptr;
        case 1: return PurchaseStort_Btn ? PurchaseStort_Btn->transform() : nullptr;
        case 2: return TechGroup_obj ? TechGroup_obj->transform() : nullptr;
        case 3: return HeroGroup_obj ? HeroGroup_obj->transform() : nullptr;
        default: return nullptr;
    }
}

// Returns the button inside the group, while GetTopPos returns the group for tech and hero. A
// system without its own icon falls back to the task page button.
engine::Transform* Home_Panel::GetSystemIconTrans(SystemUnlockType type) const {
    switch (type) {
        case SystemUnlockType::Tech: return Tech_Btn ? Tech_Btn->transform() : nullptr;
        case SystemUnlockType::Manager: return Manager_Btn ? Manager_Btn->transform() : nullptr;
        case SystemUnlockType::Hero: return Hero_Btn ? Hero_Btn->transform() : nullptr;
        default: return TaskPage_Btn ? TaskPage_Btn->transform() : nullptr;
    }
}

// The rule hub's way to the HUD is defined with the HUD, which the hub sits below.
Home_Panel* GlobalMethod::HomePanel() {
    UIMgr* ui = UIMgr::Ins();
    // Gives the panel only while it is showing. A loaded but hidden HUD gives null as well, so
    // callers must test the result each time and should not keep it.
    return ui && ui->IsShowing<Home_Panel>() ? ui->GetUIByAllLoadedDic<Home_Panel>() : nullptr;
}

}  // namespace game
