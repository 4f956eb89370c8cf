// The night battle's screens: the wave preview opened from the HUD before the attack
// (ZombieAttack_Pop), the battle HUD with the enemy counts and the bullet bar
// (ZombieAttack_StartFight_Panel), the start and boss banners over it
// (ZombieAttack_FightWarning_Panel) and the result screen with its reward or advice
// (ZombieAttack_Reward_Panel). None of them owns game state: they read the day, the stage and
// wave tables and the bullet balance, and change only bullets, diamonds and the stage reward.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_base.h"
#include "game/screens/list_items.h"

namespace game {

// ---- the rules the screens show, kept apart so they read plainly ----
namespace zombie_attack {

// Bullet bar thresholds for a weapon room holding `maxBullets`.
struct BulletBar {
    int max = 0;
    int red = 0;     // at most this many left: red
    int yellow = 0;  // at most this many left: yellow
    int refill = 0;  // bullets one refill grants
};
// From the game constants' FightBulletWaring and FightBulletAdd (percent of the maximum),
// rounded to the nearest integer, halves to even; the red threshold in single precision.
BulletBar Thresholds(int maxBullets, int warningPercent, int addPercent);
// 0 none (no weapon room), 1 green, 2 yellow, 3 red.
short StateFor(const BulletBar& bar, int left);

// Boss and other monsters of `day`: the StageWave rows of that id in table order, the walk
// stopping at the first greater id.
struct EnemyCounts {
    int boss = 0;
    int monster = 0;
};
EnemyCounts CountsOfDay(int day);
// The (type, amount) rewards of a stage row: the leading non-zero types, paired by position.
std::vector<std::pair<int, int>> StageRewards(const Stage_ExcleField& row);

}  // namespace zombie_attack

// ---- banners ----
struct ZombieAttack_FightWarning_PanelData : UIData {};

class ZombieAttack_FightWarning_Panel : public UIBase {
public:
    static constexpr float kBossBannerSeconds = 2.f;
    ZombieAttack_FightWarning_Panel();
    static void Build(ZombieAttack_FightWarning_Panel& p);
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override { bossHideLeft = -1.f; }
    void ShowStartFightObj();
    void HideStartFightObj();
    void ShowBossComing();
    void Update() override;  // LaterHideBossWaring

    engine::Ref<engine::GameObject> StartFight_Obj, BossComing_Obj;
    float bossHideLeft = -1.f;
};

// ---- battle HUD ----
struct ZombieAttack_StartFight_PanelData : UIData {};

class ZombieAttack_StartFight_Panel : public UIBase {
public:
    static constexpr float kStartBannerSeconds = 2.f;
    ZombieAttack_StartFight_Panel();
    static void Build(ZombieAttack_StartFight_Panel& p);
    void OnInit() override;
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void Update() override;  // LaterHideStartFight

    void OnZombieDie(bool isBoss);
    void FlashBulletState(int leftAmount);
    void OnMaxBulletChange();
    void SetCurLevTotalEnemy();
    void SetBossCount();
    void SetMonsterCount();
    void SetMaxBulletCount();
    void ShowStartFight();
    void LaterHideStartFight();
    void SetBulletState();
    void OnWatchAdClick();
    void OnGemAddClick();

    engine::Ref<engine::GameObject> Top_Obj;
    engine::Ref<engine::ui::Text> Day_Text, BossCount_Text, MonsterCount_Text;
    engine::Ref<engine::GameObject> BulletState_Obj;
    engine::Ref<engine::ui::Image> FilleGreen_img, FilleYellow_img, FilleRed_img;
    engine::Ref<engine::GameObject> FilleGreen_obj, FilleYellow_obj, FilleRed_obj;
    engine::Ref<engine::ui::Text> CurBullet_Text, MaxBullet_Text;
    engine::Ref<engine::GameObject> WatchAD_Obj;
    engine::Ref<engine::ui::Button> WatchAD_Btn;
    engine::Ref<engine::GameObject> GemAdd_Obj;
    engine::Ref<engine::ui::Button> GemAdd_Btn;
    engine::Ref<engine::ui::Text> GemAdd_Text, AddBullet_Text;

    int maxBulletAmount = 0;
    int bulletRedWarningAmount = 0, bulletYellowWarningAmount = 0;
    int watchAdGetBulletCount = 0;
    int liveDay = 1;
    int bossCount = 0, monsterCount = 0;
    short curState = 0;
    float startFightLeft = -1.f;
};

// ---- wave preview ----
struct ZombieAttack_PopData : UIData {};

class ZombieAttack_Pop : public UIBase {
public:
    static constexpr float kTimeTextPeriod = 0.25f;
    ZombieAttack_Pop();
    static void Build(ZombieAttack_Pop& p);
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void Update() override;  // IE_FlashTimeText
    void IE_FlashTimeText();
    void DestoryItem();
    void FlashRewardItem();
    void FlashMonsterItem();

    engine::Ref<engine::ui::Button> Close_Btn;
    engine::Ref<engine::ui::Text> LevelName_Text, DayNum_Text, LeftTime_Text;
    engine::Ref<engine::Transform> rewardParent, monsterParent;
    std::vector<engine::Ref<RewardItem>> rewardItemList;
    std::vector<engine::Ref<MonsterItem>> monsterItemList;
    Stage_ExcleField stageExcleData{};
    int levelDay = 0;
    std::vector<int> monsterIDList;
    bool timeTextRunning = false;
    float timeTextLeft = 0.f;
};

// ---- result ----
struct ZombieAttack_Reward_PanelData : UIData {
    explicit ZombieAttack_Reward_PanelData(bool success) : isSuccess(success) {}
    bool isSuccess = false;
};

class ZombieAttack_Reward_SuccItem : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> cellBG, matIcon;
    engine::Ref<engine::ui::Text> matText;
    int m_matID = 0, m_matCount = 0;
    void Flash(int matID, int matCount, bool deleteReward);
    std::pair<int, int> GetMatIdAndCount() const { return {m_matID, m_matCount}; }
};

class ZombieAttak_Reward_FailItem : public engine::Behaviour {
public:
    enum Advice : short { DoorCrew = 0, WeaponRoom = 1, Towers = 2 };
    short index = 0;
    engine::Ref<engine::ui::Button> gotoBtn;
    void Init(int i) { index = static_cast<short>(i); }
    void OnGoto();
};

class ZombieAttack_Reward_Panel : public UIBase {
public:
    ZombieAttack_Reward_Panel();
    static void Build(ZombieAttack_Reward_Panel& p);
    void OnShow(const std::shared_ptr<UIData>& uiData) override;
    void OnHide() override;
    void OnDestroy() override;
    void Update() override;  // the close-arming and countdown routines

    void FlashSuccess();
    void FlashFail();
    void SetBtnState();
    void GetReward(int rate);
    void LaterHidePanel();
    void IFlashCloseTimer();
    void OnCloseClick();
    void OnConfirmClick();
    void OnDoubleClick();
    void OnFailConfirmClick();

    std::shared_ptr<ZombieAttack_Reward_PanelData> m_panelData;
    engine::Ref<engine::ui::Button> Close_Btn, FailConfirm_Btn, Confirm_Btn, Double_Btn;
    engine::Ref<engine::GameObject> WatchADImg_Obj;
    engine::Ref<engine::GameObject> FillLight_Obj, SuccessLight_Obj, Faill_Obj, Success_Obj;
    engine::Ref<engine::ui::Text> SuccessDay_text, Title_Text, ClickClose_Text;
    engine::Ref<engine::Transform> rewardParent, faillItemParent;
    std::vector<engine::Ref<ZombieAttack_Reward_SuccItem>> rewardItemList;
    std::vector<engine::Ref<ZombieAttak_Reward_FailItem>> failItemArray;
    bool isInit = false;
    bool canClose = false;
    short curCloseTimer = 0;
    bool isGetReward = false;
    // Routines: seconds until the close button arms, until the next countdown tick.
    float closeArmLeft = -1.f, countdownTickLeft = -1.f;
    // The skeletal clip shown ("Win" / "Lose"): the screen's animation plays it.
    std::string animation;
    // The reward entries granted by the last payment (type, amount), for the log and tests.
    std::vector<std::pair<int, int>> lastPaid;

private:
    bool shown_ = false;
};

// Registers the four screens and fills ClockHooks::zombieScreens and StateHooks::battleScreens.
void RegisterZombieAttackScreens();

}  // namespace game
