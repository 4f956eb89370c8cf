/*
 * Builds and runs the screens around a night attack: the preview of the coming wave, the start and
 * boss banners, the battle HUD with its enemy counts and bullet bar, and the result screen that
 * pays the stage reward. RegisterZombieAttackScreens hands the Build functions to the screen
 * registry and installs one hooks object, through which the clock and battle code show, hide and
 * update the screens. Build makes the widgets, OnShow resets the state for the current day, and
 * Update drives countdowns kept in float fields. Opening the HUD also opens the banner screen. The
 * rules for thresholds, counts and rewards are free functions in zombie_attack, which the panels
 * share.
 */
#include "game/screens/zombie_attack_screens.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/color.h"
#include "engine/ui/ui_factory.h"
#include "game/config/defence_rules.h"
#include "game/config/game_const.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/defence/tower.h"
#include "game/defence/tower_item.h"
#include "game/base/room_base.h"
#include "game/screens/building_main_panel.h"
#include "game/screens/tips_panel.h"
#include "game/screens/tower_panels.h"
#include "game/screens/wall_main_panel.h"
#include "game/framework/l10n/text_pairs.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/framework/util/date_help.h"
#include "game/framework/widgets/image_extension.h"
#include "game/state/clock_hooks.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/hub_hooks.h"
#include "game/state/room_save.h"
#include "game/state/state_hooks.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {

// Serves as the kind for looking up the weapon room's level row, and as the room id for a
// weapon-room slot that has no save yet.
constexpr int kWeaponRoomKind = 20;

// Nearest integer, halves to even (the default rounding mode).
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }
// The double overload keeps the yellow mark's product in double up to the rounding; without it the
// call in Thresholds would narrow to float first. Both overloads follow the thread's current
// rounding mode, so halves go to even just as long as nobody changes that mode: 12.5 gives 12 and
// 13.5 gives 14.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// A string that does not parse gives white instead of an error, so a mistyped colour shows up as a
// white element.
engine::Color Hex(const char* html) {
    return engine::ColorUtility::ParseHtmlString(html).value_or(engine::Color::white());
}

std::string DayText(int day) { return fmt::format("Day {0}", day); }

// Takes a text pair and translates it at the moment of showing. With no hub screens registered the
// text goes to the log, so callers need no check of their own.
void ShowTip(engine::TextPair pair) {
    const std::string text = TranstionMgr::GetTranstion(pair);
    if (auto* hub = StateHooks::Get().hubScreens.get())
        hub->ShowTipText(text);
    else
        engine::Log::Info("tip: " + text);
}

// A rewarded video through the registered player; without one the video counts as failed.
void PlayAd(const char* placement, std::function<void()> onSuccess) {
    // Shared by both failure paths: the player gets it as its failure callback, and it is called
    // directly when no player is registered. In the second case onSuccess is dropped without being
    // run, so nothing is granted.
    auto onFail = [] { ShowTip(text_pairs::VideoNotReady); };
    if (auto* ads = StateHooks::Get().rewardedVideo.get()) {
        ads->PlayAd(placement, std::move(onSuccess), onFail);
        return;
    }
    engine::Log::Warning(std::string("ZombieAttack: no rewarded-video player for ") + placement);
    onFail();
}


// Days count from 1 and rows from 0, so day 1 reads row 0. A day below 1 returns null quietly,
// while a day past the end of the table is also logged as an error. Callers must handle null.
const Stage_ExcleField* StageRowOfDay(int day) {
    const int index = day - 1;
    if (index < 0 || index >= Stage_ExcleData::GetArrayLenth()) {
        if (day >= 1) engine::Log::Error(fmt::format("ZombieAttack: no Stage row for day {0}", day));
        return nullptr;
    }
    return &Stage_ExcleData::GetDataByIndex(index);
}

int CurrentDay() { return GameDataMgr::Ins()->GetPlayerLiveDay(); }
int Bullets() { return GameDataMgr::Ins()->GetResNum(ResType::Bullet); }

// A node with a background image, hidden or shown.
engine::GameObject* Group(const char* name, engine::Transform* parent, glm::vec2 pos, glm::vec2 size,
                          engine::Color color) {
    return UIFactory::AddImage(name, parent, color, pos, size)->gameObject();
}

// The picture is cut horizontally by the fill amount set later, so the node keeps its full size
// while the visible part shrinks.
engine::ui::Image* FillBar(const char* name, engine::Transform* parent, engine::Color color, glm::vec2 size) {
    auto* img = UIFactory::AddImage(name, parent, color, {0, 0}, size);
    img->SetType(engine::ui::Image::Type::Filled);
    img->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    img->SetFillOrigin(0);
    return img;
}

// A reward cell: background, icon, amount.
template <class Item>
Item* MakeRewardCell(engine::Transform* parent, int i) {
    // Cells run four to a row, 120 apart: i = 3 lands at x 180, and i = 5 wraps to x -60 in the
    // second row. Item can be any component with cellBG, matIcon and matText; the amount stays
    // empty until its Flash fills it.
    auto* bg = UIFactory::AddImage("Reward" + std::to_string(i), parent, {0.3f, 0.3f, 0.35f, 1},
                                   {-180.f + 120.f * static_cast<float>(i % 4), -60.f * static_cast<float>(i / 4)},
                                   {100, 100});
    auto* item = bg->gameObject()->template AddComponent<Item>();
    item->cellBG = bg;
    item->matIcon = UIFactory::AddImage("Icon", bg->transform(), engine::Color::white(), {0, 8}, {70, 70});
    item->matText = UIFactory::AddText("Num", bg->transform(), "", 24, {0, -36}, {100, 30});
    item->matText->alignment = TextAnchor::MiddleCenter;
    return item;
}

}  // namespace

// ---------------------------------------------------------------- rules

namespace zombie_attack {

// Turns the percentages into bullet numbers. With 50 bullets, a warning of 25 and an add of 50,
// red is 12.5 rounded to 12, yellow is 25 and refill is 25. Yellow is fixed at half the maximum
// and does not come from the config.
BulletBar Thresholds(int maxBullets, int warningPercent, int addPercent) {
    BulletBar b;
    b.max = maxBullets;
    b.red = RoundEven(static_cast<float>(warningPercent) / 100.f * static_cast<float>(maxBullets));
    b.yellow = RoundEven(static_cast<double>(maxBullets) * 0.5);
    b.refill = RoundEven(static_cast<float>(addPercent) / 100.f * static_cast<float>(maxBullets));
    return b;
}

// Returns 0 for no bar, 1 for green, 2 for yellow and 3 for red. Red is tested first because a
// count under the red mark is normally under the yellow one too. With red 12 and yellow 25, 12
// left gives 3, 13 and 25 give 2, and 26 gives 1.
short StateFor(const BulletBar& bar, int left) {
    if (bar.max == 0) return 0;
    if (left <= bar.red) return 3;
    if (left <= bar.yellow) return 2;
    return 1;
}

EnemyCounts CountsOfDay(int day) {
    EnemyCounts c;
    for (const auto& row : StageWave_ExcleData::GetArray()) {
        // Stopping here relies on the wave rows being sorted by id. For day 2 and ids 1, 2, 2, 3
        // the first row is skipped, two are added up and the loop ends at 3; a day 2 row placed
        // after that would not be counted.
        if (row.id > day) break;
        if (row.id != day) continue;
        (row.IsBoss ? c.boss : c.monster) += row.EnemyNum;
    }
    return c;
}

// A reward type of 0 ends the list, even if later entries are filled: types {3, 0, 5} with amounts
// {10, 0, 7} give just (3, 10). Columns of unequal length are cut to the shorter one. A default
// row with empty columns gives no rewards.
std::vector<std::pair<int, int>> StageRewards(const Stage_ExcleField& row) {
    std::vector<std::pair<int, int>> out;
    const std::size_t n = std::min(row.StageRewardType.size(), row.StageRewardNum.size());
    for (std::size_t i = 0; i < n && row.StageRewardType[i] != 0; ++i)
        out.emplace_back(row.StageRewardType[i], row.StageRewardNum[i]);
    return out;
}

}  // namespace zombie_attack

// ---------------------------------------------------------------- banners

ZombieAttack_FightWarning_Panel::ZombieAttack_FightWarning_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::FightPanel;
    OpenAudio = false;
}

void ZombieAttack_FightWarning_Panel::Build(ZombieAttack_FightWarning_Panel& p) {
    engine::Transform* root = p.transform();
    auto* start = UIFactory::AddImage("StartFight_Obj", root, {0.55f, 0.08f, 0.05f, 0.85f}, {0, 200}, {720, 140});
    ImageExtension::LoadInto(start, "ZombieAttackUI", "Banner_StartFight");
    UIFactory::AddText("Text", start->transform(), TranstionMgr::GetTranstion(text_pairs::BannerStartFight), 48, {0, 0}, {700, 120})->alignment =
        TextAnchor::MiddleCenter;
    p.StartFight_Obj = start->gameObject();
    auto* boss = UIFactory::AddImage("BossComing_Obj", root, {0.45f, 0.0f, 0.25f, 0.85f}, {0, 200}, {720, 140});
    ImageExtension::LoadInto(boss, "ZombieAttackUI", "Banner_BossComing");
    UIFactory::AddText("Text", boss->transform(), TranstionMgr::GetTranstion(text_pairs::BannerBossComing), 48, {0, 0}, {700, 120})->alignment =
        TextAnchor::MiddleCenter;
    p.BossComing_Obj = boss->gameObject();
    // Both banners occupy the same place, so they start hidden and the show methods keep them from
    // being up together.
    start->gameObject()->SetActive(false);
    boss->gameObject()->SetActive(false);
}

void ZombieAttack_FightWarning_Panel::OnShow(const std::shared_ptr<UIData>&) {
    // The screen object is reused, so a boss banner left from an earlier battle is cleared before
    // the start banner goes up.
    if (BossComing_Obj) BossComing_Obj->SetActive(false);
    ShowStartFightObj();
}

void ZombieAttack_FightWarning_Panel::ShowStartFightObj() {
    if (StartFight_Obj) StartFight_Obj->SetActive(true);
}

void ZombieAttack_FightWarning_Panel::HideStartFightObj() {
    if (StartFight_Obj) StartFight_Obj->SetActive(false);
}

void ZombieAttack_FightWarning_Panel::ShowBossComing() {
    HideStartFightObj();
    if (BossComing_Obj) BossComing_Obj->SetActive(true);
    // A second boss during the banner restarts the full time rather than adding to it.
    bossHideLeft = kBossBannerSeconds;
    // Update drops itself from the walk when idle, so the timer would not run down without asking
    // for updates again.
    SetUpdateWanted(true);
    engine::Log::Info("ZombieAttack: the boss is coming");
}

void ZombieAttack_FightWarning_Panel::Update() {
    // With no boss banner up it leaves the walk until ShowBossComing puts one up.
    if (bossHideLeft < 0.f) {
        SetUpdateWanted(false);
        return;
    }
    bossHideLeft -= engine::Time::deltaTime();
    if (bossHideLeft > 0.f) return;
    // Any negative value means that no banner is timed. Setting it explicitly also covers a
    // countdown that ended on exactly 0, which the idle test would not recognise; the next Update
    // then leaves the walk.
    bossHideLeft = -1.f;
    if (BossComing_Obj) BossComing_Obj->SetActive(false);
}

// ---------------------------------------------------------------- battle HUD

ZombieAttack_StartFight_Panel::ZombieAttack_StartFight_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::FightPanel;
    OpenAudio = false;
}

void ZombieAttack_StartFight_Panel::Build(ZombieAttack_StartFight_Panel& p) {
    engine::Transform* root = p.transform();
    engine::GameObject* top = Group("Top_Obj", root, {0, 470}, {640, 90}, {0.08f, 0.08f, 0.1f, 0.75f});
    p.Top_Obj = top;
    p.Day_Text = UIFactory::AddText("Day_Text", top->transform(), "", 30, {-220, 0}, {180, 60});
    auto* bossIcon = UIFactory::AddImage("BossIcon", top->transform(), engine::Color::white(), {-50, 0}, {56, 56});
    ImageExtension::LoadInto(bossIcon, "ZombieAttackUI", "Icon_Boss");
    p.BossCount_Text = UIFactory::AddText("BossCount_Text", top->transform(), "0", 30, {20, 0}, {90, 60});
    auto* zombieIcon = UIFactory::AddImage("MonsterIcon", top->transform(), engine::Color::white(), {110, 0}, {56, 56});
    ImageExtension::LoadInto(zombieIcon, "ZombieAttackUI", "Icon_Zombie");
    p.MonsterCount_Text = UIFactory::AddText("MonsterCount_Text", top->transform(), "0", 30, {190, 0}, {110, 60});

    engine::GameObject* bar = Group("BulletState_Obj", root, {0, 400}, {520, 40}, {0.1f, 0.1f, 0.1f, 0.8f});
    p.BulletState_Obj = bar;
    auto* bulletIcon = UIFactory::AddImage("BulletIcon", bar->transform(), engine::Color::white(), {-290, 0}, {44, 44});
    ImageExtension::LoadInto(bulletIcon, "ZombieAttackUI", "Icon_Bullet");
    // The three fills lie on top of each other at the same size, and SetBulletState keeps one of
    // them active. The count texts are added after them.
    p.FilleGreen_img = FillBar("FilleGreen", bar->transform(), Hex("#2fbf3f"), {510, 32});
    p.FilleYellow_img = FillBar("FilleYellow", bar->transform(), Hex("#f0a020"), {510, 32});
    p.FilleRed_img = FillBar("FilleRed", bar->transform(), Hex("#d02020"), {510, 32});
    p.FilleGreen_obj = p.FilleGreen_img->gameObject();
    p.FilleYellow_obj = p.FilleYellow_img->gameObject();
    p.FilleRed_obj = p.FilleRed_img->gameObject();
    p.CurBullet_Text = UIFactory::AddText("CurBullet_Text", bar->transform(), "0", 26, {-60, 0}, {120, 36});
    p.CurBullet_Text->alignment = TextAnchor::MiddleRight;
    p.MaxBullet_Text = UIFactory::AddText("MaxBullet_Text", bar->transform(), "/0", 26, {60, 0}, {120, 36});
    p.MaxBullet_Text->alignment = TextAnchor::MiddleLeft;

    engine::GameObject* refill = UIFactory::Node("WatchAD_Obj", bar->transform(), {0, -70}, {520, 80});
    p.WatchAD_Obj = refill;
    p.WatchAD_Btn = UIFactory::AddButton("WatchAD_Btn", refill->transform(),
                                         TranstionMgr::GetTranstion(text_pairs::WatchVideo), {-80, 0}, {220, 64},
                                         {0.2f, 0.6f, 0.25f, 1});
    p.AddBullet_Text = UIFactory::AddText("AddBullet_Text", refill->transform(), "", 28, {140, 0}, {160, 60});
    // The gem button takes the same spot as the video button, so just one of the two may be
    // active; SetBulletState chooses by the free-ads flag.
    engine::GameObject* gem = UIFactory::Node("GemAdd_Obj", refill->transform(), {-80, 0}, {220, 64});
    p.GemAdd_Obj = gem;
    p.GemAdd_Btn = UIFactory::AddButton("GemAdd_Btn", gem->transform(), "", {0, 0}, {220, 64}, {0.25f, 0.35f, 0.8f, 1});
    p.GemAdd_Text = UIFactory::AddText("GemAdd_Text", gem->transform(), "", 28, {0, 0}, {200, 60});
    p.GemAdd_Text->alignment = TextAnchor::MiddleCenter;
}

void ZombieAttack_StartFight_Panel::OnInit() {
    // The listeners hold a checked Ref instead of a raw this, so a click that arrives after the
    // panel is destroyed does nothing.
    engine::Ref<ZombieAttack_StartFight_Panel> self = this;
    if (WatchAD_Btn) WatchAD_Btn->onClick.AddListener([self] {
        if (self) self->OnWatchAdClick();
    });
    if (GemAdd_Btn) GemAdd_Btn->onClick.AddListener([self] {
        if (self) self->OnGemAddClick();
    });
}

void ZombieAttack_StartFight_Panel::OnShow(const std::shared_ptr<UIData>&) {
    // The banners live on a separate screen, opened here if it is not already up. Its own OnShow
    // puts the start banner on, LaterHideStartFight takes that banner down, and OnHide closes the
    // screen again.
    if (UIMgr* ui = UIMgr::Ins(); ui && !ui->IsShowing<ZombieAttack_FightWarning_Panel>())
        ui->ShowUI<ZombieAttack_FightWarning_Panel>();
    // Zeroing must come before SetCurLevTotalEnemy, which adds to the counters; otherwise the
    // enemies left from the last battle would be counted into this one. liveDay must be set before
    // it too, since it selects the wave rows.
    bossCount = monsterCount = 0;
    liveDay = CurrentDay();
    if (Day_Text) Day_Text->SetText(DayText(liveDay));
    // The HUD stays hidden while the start banner shows. Top_Obj has to be off before
    // OnMaxBulletChange runs, because that method lights the bullet bar whenever Top_Obj is
    // active.
    for (engine::GameObject* go : {Top_Obj.get(), BulletState_Obj.get(), WatchAD_Obj.get(), GemAdd_Obj.get()})
        if (go) go->SetActive(false);
    curState = 0;
    SetCurLevTotalEnemy();
    SetBossCount();
    SetMonsterCount();
    OnMaxBulletChange();
    ShowStartFight();
    engine::Log::Info(fmt::format("ZombieAttack_StartFight_Panel: day {0} bosses {1} monsters {2} bullets {3}/{4}",
                                  liveDay, bossCount, monsterCount, Bullets(), maxBulletAmount));
}

void ZombieAttack_StartFight_Panel::OnHide() {
    // Stops the pending countdown, so that Update cannot bring the HUD parts up for a battle that
    // has already been left.
    startFightLeft = -1.f;
    if (UIMgr* ui = UIMgr::Ins(); ui && ui->IsShowing<ZombieAttack_FightWarning_Panel>())
        ui->HideUI<ZombieAttack_FightWarning_Panel>();
}

void ZombieAttack_StartFight_Panel::SetCurLevTotalEnemy() {
    const zombie_attack::EnemyCounts c = zombie_attack::CountsOfDay(liveDay);
    bossCount += c.boss;
    monsterCount += c.monster;
}

void ZombieAttack_StartFight_Panel::SetBossCount() {
    if (BossCount_Text) BossCount_Text->SetText(std::to_string(bossCount));
}

void ZombieAttack_StartFight_Panel::SetMonsterCount() {
    if (MonsterCount_Text) MonsterCount_Text->SetText(std::to_string(monsterCount));
}

void ZombieAttack_StartFight_Panel::ShowStartFight() {
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Battle_Start);
    // The countdown and the update request go together: Update removes itself from the walk once
    // the countdown is negative.
    startFightLeft = kStartBannerSeconds;
    SetUpdateWanted(true);
}

// Ends the opening phase by swapping the start banner for the HUD. It may find the banner screen
// already closed, in which case just the HUD part is done.
void ZombieAttack_StartFight_Panel::LaterHideStartFight() {
    startFightLeft = -1.f;
    if (auto* warn = UIMgr::Ins() ? UIMgr::Ins()->GetShowingUI<ZombieAttack_FightWarning_Panel>() : nullptr)
        warn->HideStartFightObj();
    if (Top_Obj) Top_Obj->SetActive(true);
    // A maximum of 0 means there is no weapon room level to measure against, so the bar stays
    // hidden and the enemy counts show alone.
    if (BulletState_Obj) BulletState_Obj->SetActive(maxBulletAmount != 0);
    // Reads the stock afresh, so the bar appears with the current count and not the one from when
    // the screen opened.
    FlashBulletState(Bullets());
}

void ZombieAttack_StartFight_Panel::Update() {
    // With the start banner gone it leaves the walk until ShowStartFight shows it again.
    if (startFightLeft < 0.f) {
        SetUpdateWanted(false);
        return;
    }
    startFightLeft -= engine::Time::deltaTime();
    // LaterHideStartFight sets the countdown to -1, so it runs once and the next Update leaves the
    // walk.
    if (startFightLeft <= 0.f) LaterHideStartFight();
}

void ZombieAttack_StartFight_Panel::OnZombieDie(bool isBoss) {
    // The reference lets one piece of code lower either counter. A kill beyond the number planned
    // for the day would give -1; it is logged and put back to 0, so the HUD does not show a
    // negative number.
    int& count = isBoss ? bossCount : monsterCount;
    --count;
    if (count < 0) {
        count = 0;
        engine::Log::Error(isBoss ? "BUG::Boss数量为负数" : "BUG::怪物数量为负数");
    }
    if (isBoss)
        SetBossCount();
    else
        SetMonsterCount();
    engine::Log::Info(fmt::format("ZombieAttack_StartFight_Panel: left bosses {0} monsters {1}", bossCount, monsterCount));
}

// The maximum comes from the level row of the built weapon room, looked up by its big and small
// level. No save, no room or no matching row gives 0, which the rest of the panel reads as having
// no bar.
void ZombieAttack_StartFight_Panel::SetMaxBulletCount() {
    BuildingSave* save = GameDataMgr::Ins()->GetBulletBuildingSaveData();
    if (save && save->curRoom) {
        const BuildLevel_ExcleField* row =
            GlobalMethod::Ins()->BuildLevelExcleData(kWeaponRoomKind, save->curRoom->level_big, save->curRoom->level_small);
        maxBulletAmount = row ? row->MAX : 0;
        return;
    }
    engine::Log::Info("未建造弹药房，最大子弹数量为0");
    maxBulletAmount = 0;
}

// Recomputes all that depends on the weapon room's level. The order matters: the maximum feeds the
// thresholds, and FlashBulletState reads both from the fields, so it comes last.
void ZombieAttack_StartFight_Panel::OnMaxBulletChange() {
    SetMaxBulletCount();
    // Top_Obj being active marks the end of the start banner. Before that the bar is left hidden,
    // and LaterHideStartFight decides about it.
    if (BulletState_Obj && Top_Obj && Top_Obj->activeSelf()) BulletState_Obj->SetActive(maxBulletAmount != 0);
    const auto& c = *GameConst::Ins();
    const zombie_attack::BulletBar bar = zombie_attack::Thresholds(maxBulletAmount, c.FightBulletWaring, c.FightBulletAdd);
    bulletRedWarningAmount = bar.red;
    bulletYellowWarningAmount = bar.yellow;
    if (MaxBullet_Text) MaxBullet_Text->SetText(fmt::format("/{0}", maxBulletAmount));
    watchAdGetBulletCount = bar.refill;
    if (AddBullet_Text)
        AddBullet_Text->SetText(TranstionMgr::GetTranstion(text_pairs::BulletRefillAmount, {watchAdGetBulletCount}));
    FlashBulletState(Bullets());
}

// Redraws the bar for a given count. Battle hooks pass the count in, while the other callers read
// the stock. With no maximum it returns before the division below and leaves the texts and state
// untouched.
void ZombieAttack_StartFight_Panel::FlashBulletState(int leftAmount) {
    if (maxBulletAmount == 0) return;
    if (CurBullet_Text) CurBullet_Text->SetText(std::to_string(leftAmount));
    const zombie_attack::BulletBar bar{maxBulletAmount, bulletRedWarningAmount, bulletYellowWarningAmount,
                                       watchAdGetBulletCount};
    curState = zombie_attack::StateFor(bar, leftAmount);
    // The casts come before the division because integers would cut the result: 30 of 50 must give
    // 0.6, not 0.
    const float fill = static_cast<float>(leftAmount) / static_cast<float>(maxBulletAmount);
    // Just the fill of the current state is updated, since the other two are hidden. A fill that
    // comes up later gets its amount in the same call that activates it.
    engine::ui::Image* img = curState == 3 ? FilleRed_img.get() : curState == 2 ? FilleYellow_img.get() : FilleGreen_img.get();
    if (img) img->SetFillAmount(fill);
    SetBulletState();
}

void ZombieAttack_StartFight_Panel::SetBulletState() {
    if (curState == 0) return;
    if (FilleGreen_obj) FilleGreen_obj->SetActive(curState == 1);
    if (FilleYellow_obj) FilleYellow_obj->SetActive(curState == 2);
    if (FilleRed_obj) FilleRed_obj->SetActive(curState == 3);
    // Static, so the strings are parsed on the first use and not again on each bullet change. They
    // colour the number and differ from the fill colours set in Build.
    static const engine::Color kGreen = Hex("#11ff33"), kYellow = Hex("#fe6216"), kRed = Hex("#ff3030");
    if (CurBullet_Text) CurBullet_Text->SetColor(curState == 1 ? kGreen : curState == 2 ? kYellow : kRed);
    const bool red = curState == 3;
    // The refill offer belongs to the red state and goes away once the count climbs past the red
    // mark. Its buttons are children of this node, so the early return below can leave them as
    // they are.
    if (WatchAD_Obj) WatchAD_Obj->SetActive(red);
    if (!red) return;
    const bool freeAds = GameDataMgr::Ins()->GetFreeAds();
    if (WatchAD_Btn) WatchAD_Btn->gameObject()->SetActive(!freeAds);
    // With free ads the refill is sold for diamonds instead of a video, and the button carries the
    // price.
    if (GemAdd_Obj) GemAdd_Obj->SetActive(freeAds);
    if (freeAds && GemAdd_Text) GemAdd_Text->SetText(std::to_string(GameConst::Ins()->BuyBullet));
}

void ZombieAttack_StartFight_Panel::OnWatchAdClick() {
    // The buttons exist only while the bar shows: no weapon room, no refill.
    if (maxBulletAmount <= 0) return;
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    // The video's result may come long after the click, when the panel could already be gone, so
    // the callback keeps a Ref and tests it.
    engine::Ref<ZombieAttack_StartFight_Panel> self = this;
    PlayAd("ad_AddBullet", [self] {
        if (!self) return;
        // The number passed is an amount to add, not a new total. It is read when the video ends,
        // so a weapon room upgraded in the meantime gives its newer refill.
        GameDataMgr::Ins()->SetResNum(ResType::Bullet, self->watchAdGetBulletCount, true);
        self->FlashBulletState(Bullets());
    });
}

void ZombieAttack_StartFight_Panel::OnGemAddClick() {
    if (maxBulletAmount <= 0) return;
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    const int price = GameConst::Ins()->BuyBullet;
    GameDataMgr& data = *GameDataMgr::Ins();
    // A balance equal to the price is enough: with a price of 50, having 50 passes and 49 shows
    // the tip. The check precedes both changes, so a refusal alters nothing.
    if (data.GetResNum(ResType::Diamond) < price) {
        ShowTip(text_pairs::NotEnoughDiamonds);
        return;
    }
    // The negative amount spends the diamonds, and the next call adds the bullets. The bar is
    // redrawn after both, which also withdraws the offer if the count has left the red range.
    data.SetResNum(ResType::Diamond, -price, false);
    data.SetResNum(ResType::Bullet, watchAdGetBulletCount, true);
    FlashBulletState(Bullets());
}

// ---------------------------------------------------------------- wave preview

ZombieAttack_Pop::ZombieAttack_Pop() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    animType = UIAnimType::Scale;
}

void ZombieAttack_Pop::Build(ZombieAttack_Pop& p) {
    engine::Transform* root = p.transform();
    // The shade fills the root and is added before the box, so it lies behind the box and over
    // whatever is under the screen.
    UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.55f});
    auto* box = UIFactory::AddImage("Box", root, {0.16f, 0.14f, 0.13f, 0.97f}, {0, 0}, {640, 760});
    engine::Transform* b = box->transform();
    p.DayNum_Text = UIFactory::AddText("DayNum_Text", b, "", 40, {0, 330}, {600, 56});
    p.DayNum_Text->alignment = TextAnchor::MiddleCenter;
    p.LevelName_Text = UIFactory::AddText("LevelName_Text", b, "", 30, {0, 275}, {600, 44});
    p.LevelName_Text->alignment = TextAnchor::MiddleCenter;
    p.LeftTime_Text = UIFactory::AddText("LeftTime_Text", b, "", 34, {0, 220}, {600, 48}, Hex("#ff6040"));
    p.LeftTime_Text->alignment = TextAnchor::MiddleCenter;
    p.rewardParent = UIFactory::Node("Rewards", b, {0, 100}, {600, 140})->transform();
    p.monsterParent = UIFactory::Node("Monsters", b, {0, -120}, {600, 260})->transform();
    p.Close_Btn = UIFactory::AddButton("Close_Btn", b, TranstionMgr::GetTranstion(1, 4), {0, -320}, {240, 72});
    engine::Ref<ZombieAttack_Pop> self = &p;
    p.Close_Btn->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
}

void ZombieAttack_Pop::OnShow(const std::shared_ptr<UIData>&) {
    levelDay = CurrentDay();
    const Stage_ExcleField* row = StageRowOfDay(levelDay);
    // A day with no stage row gets an empty one, so the reward code below finds no entries and
    // needs no null check of its own.
    stageExcleData = row ? *row : Stage_ExcleField{};
    if (DayNum_Text) DayNum_Text->SetText(DayText(levelDay));
    if (LevelName_Text) LevelName_Text->SetText(row ? TranstionMgr::GetTranstion(row->StageName) : std::string());
    timeTextRunning = true;
    // Zero makes the first Update refresh the time at once and start the regular period from
    // there. The direct call below fills the text before that, so the screen opens with a time and
    // the log line has one to print.
    timeTextLeft = 0.f;
    IE_FlashTimeText();
    // FlashMonsterItem adds cells without looking for old ones, so the lists must be emptied
    // before the two fill calls.
    DestoryItem();
    FlashRewardItem();
    FlashMonsterItem();
    engine::Log::Info(fmt::format("ZombieAttack_Pop: day {0}, {1} rewards, {2} monster kinds, attack in {3}",
                                  levelDay, zombie_attack::StageRewards(stageExcleData).size(), monsterIDList.size(),
                                  LeftTime_Text ? LeftTime_Text->text() : std::string()));
}

void ZombieAttack_Pop::OnHide() {
    DestoryItem();
    timeTextRunning = false;
}

void ZombieAttack_Pop::IE_FlashTimeText() {
    // An attack that is already due may report a time below zero; the clamp shows it as 0.
    const int left = std::max(0, GameDataMgr::Ins()->GetZombieAttackLeftTime());
    if (LeftTime_Text) LeftTime_Text->SetText(DateHelp::ConvertSecondToFormat(left, false));
}

void ZombieAttack_Pop::Update() {
    if (!timeTextRunning) return;
    timeTextLeft -= engine::Time::deltaTime();
    if (timeTextLeft > 0.f) return;
    // The period restarts from its full length and the overshoot of the last frame is dropped.
    // That is enough for a display, because the remaining time is read from the game data and not
    // counted here.
    timeTextLeft = kTimeTextPeriod;
    IE_FlashTimeText();
}

// Cells already gone are skipped through their empty Ref. The lists are cleared afterwards so that
// the next show starts counting cells from index 0.
void ZombieAttack_Pop::DestoryItem() {
    for (auto& r : rewardItemList)
        if (r) engine::Object::Destroy(r->gameObject());
    for (auto& m : monsterItemList)
        if (m) engine::Object::Destroy(m->gameObject());
    rewardItemList.clear();
    monsterItemList.clear();
}

void ZombieAttack_Pop::FlashRewardItem() {
    const auto rewards = zombie_attack::StageRewards(stageExcleData);
    // The list size before the insertion is the new cell's index, which fixes its place in the
    // grid. Cells are added until there is one for each reward.
    while (rewardItemList.size() < rewards.size())
        rewardItemList.emplace_back(MakeRewardCell<RewardItem>(rewardParent.get(), static_cast<int>(rewardItemList.size())));
    for (std::size_t i = 0; i < rewardItemList.size(); ++i) {
        RewardItem* item = rewardItemList[i].get();
        const bool shown = i < rewards.size();
        item->gameObject()->SetActive(shown);
        if (shown) item->Flash(rewards[i].first, rewards[i].second);
    }
}

void ZombieAttack_Pop::FlashMonsterItem() {
    // The kinds come from the enemy rules for the day, not from the counts of CountsOfDay, so a
    // cell stands for a kind and not for a number of enemies.
    monsterIDList = enemy_rules::PreviewKinds(levelDay);
    for (std::size_t i = 0; i < monsterIDList.size(); ++i) {
        const int id = monsterIDList[i];
        // Four cells to a row, 150 apart, with rows 140 apart: i = 5 gives x = -225 + 150 = -75
        // and y = 60 - 140 = -80.
        const float x = -225.f + 150.f * static_cast<float>(i % 4), y = 60.f - 140.f * static_cast<float>(i / 4);
        auto* bg = UIFactory::AddImage("Monster" + std::to_string(i), monsterParent.get(), {0.3f, 0.3f, 0.3f, 1}, {x, y},
                                       {120, 120});
        // The button has to be on the cell before Awake is called further down, because that is
        // where the item looks for it.
        bg->gameObject()->AddComponent<engine::ui::Button>();
        auto* icon = UIFactory::AddImage("Icon", bg->transform(), engine::Color::white(), {0, 0}, {100, 100});
        auto* mark = UIFactory::AddText("Mark", bg->transform(), "?", 60, {0, 0}, {100, 100});
        mark->alignment = TextAnchor::MiddleCenter;
        auto* item = bg->gameObject()->AddComponent<MonsterItem>();
        item->cellBG = bg;
        item->monsterIcon = icon;
        item->markObj = mark->gameObject();
        item->Awake();  // picks the cell's button up now that its parts are set
        item->Flash(id);
        monsterItemList.emplace_back(item);
    }
}

// ---------------------------------------------------------------- result

void ZombieAttack_Reward_SuccItem::Flash(int matID, int matCount, bool deleteReward) {
    m_matID = matID;
    // The cut rounds down, so a fraction is lost: 7 at a rate of 0.5 gives 3. It happens before
    // the count is stored, which keeps the stored number and the one on the cell equal.
    if (deleteReward) matCount = static_cast<int>(std::floor(GameConst::Ins()->BuildDeleteRate * static_cast<float>(matCount)));
    m_matCount = matCount;
    ImageExtension::Load_Mat_Middle_Icon(matIcon.get(), matID);
    if (matText) matText->SetText(std::to_string(matCount));
    ImageExtension::LoadCellByQuality(cellBG.get(), matID);
}

// Acts on one advice row of the lost-battle screen: it leads the player to the place that can be
// improved, then closes the result. The lambdas capture the managers and checked Refs but not this
// row, since the camera flight may end after the result screen has closed.
void ZombieAttak_Reward_FailItem::OnGoto() {
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    UIMgr* ui = UIMgr::Ins();
    CarmerMgr* cam = CarmerMgr::Ins();
    // Opens the screen, then points the finger at the button `button` gives once it is built.
    auto open = [ui](const char* screen, std::function<engine::Transform*(UIBase*)> button = {}) {
        engine::Log::Info(std::string("ZombieAttack_Reward_Panel: advice opens ") + screen);
        if (!ui) return;
        // The finger is placed in the callback, because the target button exists only after the
        // screen is built. With no screen, no button getter or a getter that returns null, the
        // screen just opens without a finger. The screen name is kept as a raw pointer, which is
        // fine for the string literals passed here.
        ui->ShowUIByName(screen, nullptr, [ui, button, screen](UIBase* b) {
            engine::Transform* target = b && button ? button(b) : nullptr;
            if (!target) return;
            // The tips layer carries the finger; a run that never opened it opens it now.
            if (!Tips_Panel::Ins()) ui->ShowUI<Tips_Panel>();
            if (Tips_Panel* tips = Tips_Panel::Ins()) {
                tips->ShowGuideFinger(target, true);
                engine::Log::Info(std::string("ZombieAttack_Reward_Panel: the finger points at ") + screen + "/" +
                                  target->gameObject()->name());
            }
        });
    };
    // With a camera manager the screen opens when the flight is over; without one it opens at
    // once, so the advice still leads somewhere.
    auto flyThenOpen = [cam](glm::vec3 at, int buildId, std::function<void()> then) {
        if (cam)
            cam->MoveToTargetBuild_ShowUI(at, buildId, std::move(then));
        else
            then();
    };
    GameDataMgr& data = *GameDataMgr::Ins();
    switch (index) {
        case DoorCrew: {
            // With a free post the player is sent to the wall's add-worker button; a full wall
            // leaves the tasks as the way to grow stronger.
            CityWallMgr* wall = CityWallMgr::Current();
            CityWall_Door* door = wall ? wall->Door() : nullptr;
            // For example, 2 workers of 3 sends the player to the wall, and 3 of 3 to the tasks. A
            // missing wall or door also ends at the tasks.
            if (door && door->GetCurWorker() < door->GetMaxWorker()) {
                flyThenOpen(door->transform()->position(), -1, [open] {
                    open("Wall_Main_Panel", [](UIBase* b) {
                        auto* p = dynamic_cast<Wall_Main_Panel*>(b);
                        return p ? p->GetAndBlueBtnTrans() : nullptr;
                    });
                });
            } else {
                open("Task_Panel");
            }
            break;
        }
        case WeaponRoom: {
            bool unlocked = false;
            // The call reports through unlocked whether the slot can be used, so the flag has to
            // be read after it. A missing slot is logged, and the result screen still closes
            // below.
            IHubSlot* slot = data.GetWeaponBuildItem(unlocked);
            if (!slot) {
                engine::Log::Error("ZombieAttack_Reward_Panel: the map has no weapon-room slot");
                break;
            }
            const int roomId = slot->Save() ? slot->Save()->ConstRoomId : kWeaponRoomKind;
            auto* room = dynamic_cast<RoomBase*>(slot->Room());
            // Both conditions are needed to open the upgrade screen: the slot is unlocked and a
            // room stands on it. Otherwise the camera moves to the slot and points an arrow at it.
            if (unlocked && room) {
                engine::Ref<RoomBase> target = room;
                flyThenOpen(slot->WorldPosition(), roomId, [open, target] {
                    // The room could be removed during the flight, so the Ref is tested again on
                    // arrival. clickRoomBase is set before the screen is requested, so it already
                    // names this room while the screen is being built.
                    if (!target) return;
                    GlobalMethod::Ins()->clickRoomBase = target;
                    open("BuildingMain_Panel", [](UIBase* b) {
                        auto* p = dynamic_cast<BuildingMain_Panel*>(b);
                        return p ? p->GetUpgradeBtnTrans() : nullptr;
                    });
                });
            } else if (cam) {
                cam->MoveToTargetCellAndShowGuideArror(slot->WorldPosition(), roomId, 0.15f);
            }
            break;
        }
        case Towers: {
            // An existing tower of the lowest level is preferred. A missing item, or one whose
            // tower is null, falls through to a locked plot where one can be built, and if there
            // is no such plot either, that is logged. dynamic_cast of a null pointer gives null,
            // so both lookups may return nothing.
            if (auto* item = dynamic_cast<TowerItem*>(data.GetTowerLowerLevelItem()); item && item->tower) {
                engine::Ref<Tower> target = item->tower;
                flyThenOpen(item->transform()->position(), -2, [open, target] {
                    if (!target) return;
                    GlobalMethod::Ins()->clickTower = target;
                    open("Tower_Main_Panel", [](UIBase* b) {
                        auto* p = dynamic_cast<Tower_Main_Panel*>(b);
                        return p ? p->GetUpgradeBtnTrans() : nullptr;
                    });
                });
            } else if (auto* plot = dynamic_cast<TowerItem*>(data.GetTower_LockedCell())) {
                if (cam) cam->MoveToTargetCellAndShowGuideArror(plot->transform()->position(), -2, 0.15f);
            } else {
                engine::Log::Error("找不到可以建造塔的地基");
            }
            break;
        }
        default: break;
    }
    // Runs after each case, including those that found no target. The advice rows belong to the
    // lost side of the screen, so OnHide has no reward to pay here.
    if (ui && ui->IsShowing<ZombieAttack_Reward_Panel>()) ui->HideUI<ZombieAttack_Reward_Panel>();
}

ZombieAttack_Reward_Panel::ZombieAttack_Reward_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    animType = UIAnimType::Scale;
}

void ZombieAttack_Reward_Panel::Build(ZombieAttack_Reward_Panel& p) {
    engine::Transform* root = p.transform();
    UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.6f});
    auto* box = UIFactory::AddImage("Box", root, {0.15f, 0.13f, 0.12f, 0.97f}, {0, 0}, {640, 820});
    engine::Transform* b = box->transform();
    auto* winLight = UIFactory::AddImage("SuccessLight_Obj", b, {1, 0.85f, 0.3f, 0.35f}, {0, 300}, {560, 200});
    ImageExtension::LoadInto(winLight, "ZombieAttackUI", "Result_WinLight");
    auto* loseLight = UIFactory::AddImage("FillLight_Obj", b, {0.6f, 0.1f, 0.1f, 0.35f}, {0, 300}, {560, 200});
    ImageExtension::LoadInto(loseLight, "ZombieAttackUI", "Result_LoseLight");
    p.SuccessLight_Obj = winLight->gameObject();
    p.FillLight_Obj = loseLight->gameObject();
    p.Title_Text = UIFactory::AddText("Title_Text", b, "", 52, {0, 310}, {600, 80});
    p.Title_Text->alignment = TextAnchor::MiddleCenter;
    p.SuccessDay_text = UIFactory::AddText("SuccessDay_text", b, "", 32, {0, 230}, {600, 50});
    p.SuccessDay_text->alignment = TextAnchor::MiddleCenter;

    engine::GameObject* win = UIFactory::Node("Success_Obj", b, {0, -20}, {600, 420});
    p.Success_Obj = win;
    p.rewardParent = UIFactory::Node("Rewards", win->transform(), {0, 110}, {600, 200})->transform();
    p.Confirm_Btn = UIFactory::AddButton("Confirm_Btn", win->transform(), TranstionMgr::GetTranstion(1, 8), {-140, -130},
                                         {240, 80});
    p.Double_Btn = UIFactory::AddButton("Double_Btn", win->transform(), TranstionMgr::GetTranstion(text_pairs::DoubleWord), {140, -130},
                                        {240, 80}, {0.2f, 0.6f, 0.25f, 1});
    // The mark is a child of the double button, so it can be hidden on its own when no video is
    // needed while the button stays.
    p.WatchADImg_Obj = UIFactory::AddText("WatchADImg_Obj", p.Double_Btn->transform(), "▶", 26, {-95, 0}, {40, 40})->gameObject();

    engine::GameObject* lose = UIFactory::Node("Faill_Obj", b, {0, -20}, {600, 420});
    p.Faill_Obj = lose;
    p.faillItemParent = UIFactory::Node("Advice", lose->transform(), {0, 90}, {600, 300})->transform();
    // The order of the pictures and texts is the order of the rows, and FlashFail gives row i the
    // index i. It must match the values OnGoto switches on, or a row would lead to another row's
    // place.
    static const char* kAdvice[] = {"Advice_Door", "Advice_Weapon", "Advice_Tower"};
    static const engine::TextPair kAdviceText[] = {text_pairs::AdviceDoorCrew, text_pairs::AdviceWeaponRoom,
                                                   text_pairs::AdviceTowers};
    for (int i = 0; i < 3; ++i) {
        auto* row = UIFactory::AddImage(std::string("FailItem") + std::to_string(i), p.faillItemParent.get(),
                                        {0.25f, 0.22f, 0.2f, 1}, {0, 100.f - 100.f * static_cast<float>(i)}, {580, 90});
        auto* icon = UIFactory::AddImage("Icon", row->transform(), engine::Color::white(), {-240, 0}, {72, 72});
        ImageExtension::LoadInto(icon, "ZombieAttackUI", kAdvice[i]);
        UIFactory::AddText("Text", row->transform(), TranstionMgr::GetTranstion(kAdviceText[i]), 26, {-20, 0}, {340, 80});
        auto* item = row->gameObject()->AddComponent<ZombieAttak_Reward_FailItem>();
        item->gotoBtn = UIFactory::AddButton("gotoBtn", row->transform(), TranstionMgr::GetTranstion(1, 35), {210, 0},
                                             {140, 64});
        engine::Ref<ZombieAttak_Reward_FailItem> ref = item;
        item->gotoBtn->onClick.AddListener([ref] {
            if (ref) ref->OnGoto();
        });
        p.failItemArray.emplace_back(item);
    }
    p.FailConfirm_Btn = UIFactory::AddButton("FailConfirm_Btn", lose->transform(), TranstionMgr::GetTranstion(1, 1),
                                             {0, -150}, {240, 80});

    p.ClickClose_Text = UIFactory::AddText("ClickClose_Text", b, "", 26, {0, -300}, {600, 40}, {0.8f, 0.8f, 0.8f, 1});
    p.ClickClose_Text->alignment = TextAnchor::MiddleCenter;
    p.Close_Btn = UIFactory::AddButton("Close_Btn", b, "X", {280, 370}, {70, 70}, {0.5f, 0.15f, 0.15f, 1});

    engine::Ref<ZombieAttack_Reward_Panel> self = &p;
    // Ties a button to a member function through a checked Ref. The arrow-star operator needs a
    // raw pointer, hence the get() once the Ref has been tested.
    auto bind = [self](engine::ui::Button* btn, void (ZombieAttack_Reward_Panel::*fn)()) {
        btn->onClick.AddListener([self, fn] {
            if (self) (self.get()->*fn)();
        });
    };
    bind(p.Close_Btn.get(), &ZombieAttack_Reward_Panel::OnCloseClick);
    bind(p.FailConfirm_Btn.get(), &ZombieAttack_Reward_Panel::OnFailConfirmClick);
    bind(p.Confirm_Btn.get(), &ZombieAttack_Reward_Panel::OnConfirmClick);
    bind(p.Double_Btn.get(), &ZombieAttack_Reward_Panel::OnDoubleClick);
}

void ZombieAttack_Reward_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    m_panelData = std::dynamic_pointer_cast<ZombieAttack_Reward_PanelData>(uiData);
    // Opened without data of the expected type, the screen counts as a loss, so no reward can be
    // paid by mistake.
    if (!m_panelData) m_panelData = std::make_shared<ZombieAttack_Reward_PanelData>(false);
    // The panel is reused from night to night. Without this reset GetReward would treat the new
    // night as already paid, and canClose would skip the one-second delay.
    isGetReward = false;
    canClose = false;
    shown_ = true;
    lastPaid.clear();
    const auto& c = *GameConst::Ins();
    // Entry 0 of the config holds the seconds for a win and entry 1 those for a loss, with 5 used
    // when the entry is missing. One is added because the first number is written at once: 5 gives
    // 6, shown as 6, 5, 4, 3, 2, 1 before the screen closes.
    auto closeTime = [&c](std::size_t i) -> short {
        return static_cast<short>((i < c.DefanceCloseTime.size() ? c.DefanceCloseTime[i] : 5) + 1);
    };
    const bool win = m_panelData->isSuccess;
    if (SuccessLight_Obj) SuccessLight_Obj->SetActive(win);
    if (Success_Obj) Success_Obj->SetActive(win);
    if (FillLight_Obj) FillLight_Obj->SetActive(!win);
    if (Faill_Obj) Faill_Obj->SetActive(!win);
    if (win) {
        FlashSuccess();
        curCloseTimer = closeTime(0);
        animation = "Win";
        if (Title_Text) Title_Text->SetText(TranstionMgr::GetTranstion(text_pairs::NightWon));
    } else {
        FlashFail();
        curCloseTimer = closeTime(1);
        animation = "Lose";
        if (Title_Text) Title_Text->SetText(TranstionMgr::GetTranstion(text_pairs::NightLost));
    }
    FunctionMerge::PlayMusicEff(win ? MusicType_UI::M_Battle_Victory : MusicType_UI::M_Battle_Failure);
    if (SuccessDay_text) SuccessDay_text->SetText(DayText(CurrentDay()));
    // For one second the close button does nothing, so a tap meant for the battle does not dismiss
    // the result. The confirm and double buttons do not wait for this.
    closeArmLeft = 1.f;
    countdownTickLeft = 0.f;  // the first tick writes the countdown at once
    SetBtnState();
    engine::Log::Info(fmt::format("ZombieAttack_Reward_Panel: {0} day {1}, closes in {2} s (frame {3})", win ? "won" : "lost",
                                  CurrentDay(), curCloseTimer, engine::Time::frameCount()));
}

void ZombieAttack_Reward_Panel::FlashSuccess() {
    const Stage_ExcleField* row = StageRowOfDay(CurrentDay());
    const auto rewards = row ? zombie_attack::StageRewards(*row) : std::vector<std::pair<int, int>>{};
    // Cells are kept between nights and added when there are too few. If an earlier night had 3
    // rewards and this one has 2, the third cell is hidden but still holds its old amount, which
    // is why GetReward skips inactive cells.
    while (rewardItemList.size() < rewards.size())
        rewardItemList.emplace_back(
            MakeRewardCell<ZombieAttack_Reward_SuccItem>(rewardParent.get(), static_cast<int>(rewardItemList.size())));
    for (std::size_t i = 0; i < rewardItemList.size(); ++i) {
        ZombieAttack_Reward_SuccItem* item = rewardItemList[i].get();
        const bool shown = i < rewards.size();
        item->gameObject()->SetActive(shown);
        if (shown) item->Flash(rewards[i].first, rewards[i].second, false);
    }
}

void ZombieAttack_Reward_Panel::FlashFail() {
    // The rows have the same meaning each night, so they get their index on the first loss and
    // keep it.
    if (isInit) return;
    isInit = true;
    for (std::size_t i = 0; i < failItemArray.size(); ++i)
        if (failItemArray[i]) failItemArray[i]->Init(static_cast<int>(i));
}

// With free ads the single claim is hidden and the double button remains, without its video mark.
// OnHide follows the same rule when it pays an unclaimed win.
void ZombieAttack_Reward_Panel::SetBtnState() {
    const bool freeAds = GameDataMgr::Ins()->GetFreeAds();
    if (Confirm_Btn) Confirm_Btn->gameObject()->SetActive(!freeAds);
    if (WatchADImg_Obj) WatchADImg_Obj->SetActive(!freeAds);
}

// Pays what the visible cells hold, multiplied by rate: a cell of 30 at rate 2 adds 60. The
// amounts come from the cells and not from the stage table, so FlashSuccess must have run first.
// lastPaid keeps the list of what was given.
void ZombieAttack_Reward_Panel::GetReward(int rate) {
    if (isGetReward) return;
    // Set before paying, so that the hide which follows a claim finds the reward taken and does
    // not pay it a second time.
    isGetReward = true;
    lastPaid.clear();
    for (auto& item : rewardItemList) {
        if (!item || !item->gameObject()->activeSelf()) continue;
        const auto [id, count] = item->GetMatIdAndCount();
        GameDataMgr::Ins()->SetResNum(id, rate * count, true);
        lastPaid.emplace_back(id, rate * count);
    }
    engine::Log::Info(fmt::format("ZombieAttack_Reward_Panel: stage reward paid x{0} ({1} entries)", rate, lastPaid.size()));
}

// Common way out for the buttons and the countdown. The timers are stopped first, so Update does
// not ask for another close; a win that is still unclaimed is then paid by OnHide.
void ZombieAttack_Reward_Panel::LaterHidePanel() {
    closeArmLeft = countdownTickLeft = -1.f;
    if (UIMgr* ui = UIMgr::Ins(); ui && ui->IsShowing<ZombieAttack_Reward_Panel>()) ui->HideUI<ZombieAttack_Reward_Panel>();
}

void ZombieAttack_Reward_Panel::IFlashCloseTimer() {
    // Writes the number first and lowers it afterwards, so 1 stays on screen for a full second and
    // the tick that finds 0 closes the screen. Re-arming the tick here is what keeps the countdown
    // going.
    if (curCloseTimer > 0) {
        if (ClickClose_Text)
            ClickClose_Text->SetText(TranstionMgr::GetTranstion(text_pairs::ResultClosesIn, {static_cast<int>(curCloseTimer)}));
        --curCloseTimer;
        countdownTickLeft = 1.f;
        return;
    }
    LaterHidePanel();
}

void ZombieAttack_Reward_Panel::Update() {
    const float dt = engine::Time::deltaTime();
    // Both timers use a negative value for stopped, and 0 counts as running. That is how the
    // countdown, set to 0 in OnShow, fires on the first Update.
    if (closeArmLeft >= 0.f) {
        closeArmLeft -= dt;
        if (closeArmLeft <= 0.f) {
            closeArmLeft = -1.f;
            canClose = true;
        }
    }
    if (countdownTickLeft >= 0.f) {
        countdownTickLeft -= dt;
        // This call either re-arms the tick for another second or closes the screen, which sets
        // both timers to -1. In both cases the tick does not fire again in the next frame by
        // accident.
        if (countdownTickLeft <= 0.f) IFlashCloseTimer();
    }
}

void ZombieAttack_Reward_Panel::OnCloseClick() {
    if (!canClose) return;
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    LaterHidePanel();
}

void ZombieAttack_Reward_Panel::OnConfirmClick() {
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    // The claim must come before the hide; the other way round, OnHide would pay first at its own
    // rate and this call would do nothing.
    GetReward(1);
    LaterHidePanel();
}

void ZombieAttack_Reward_Panel::OnDoubleClick() {
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    engine::Ref<ZombieAttack_Reward_Panel> self = this;
    PlayAd("ad_BattleSuccess", [self] {
        // If the countdown closed the screen before the video ended, OnHide has already paid, and
        // the flag stops a second payment.
        if (!self || self->isGetReward) return;
        self->GetReward(2);
        self->LaterHidePanel();
    });
}

void ZombieAttack_Reward_Panel::OnFailConfirmClick() {
    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
    // Nothing is claimed on this path, since the button sits on the lost side of the screen.
    LaterHidePanel();
}

void ZombieAttack_Reward_Panel::OnHide() {
    closeArmLeft = countdownTickLeft = -1.f;
    // A won night pays its reward exactly once, however the screen closes.
    if (shown_ && m_panelData && m_panelData->isSuccess && !isGetReward)
        GetReward(GameDataMgr::Ins()->GetFreeAds() ? 2 : 1);
    // Cleared last, because the payment above depends on it. Afterwards a second hide, or the
    // destruction of an already hidden panel, pays nothing.
    shown_ = false;
}

void ZombieAttack_Reward_Panel::OnDestroy() {
    // Gone with the screen still up (the game closing, the chapter changing): the reward is paid
    // now rather than lost.
    if (shown_) OnHide();
    // The base clean-up comes last, so the reward is paid while the panel is still whole.
    UIBase::OnDestroy();
}

// ---------------------------------------------------------------- hooks

namespace {

// The battle's relays ask this on every shot and kill: the screen's name is made once, so asking
// builds no string.
template <class T>
T* ShowingScreen() {
    static const std::string name(engine::TypeName<T>());
    UIMgr* ui = UIMgr::Ins();
    // Being loaded is not enough: a hidden screen keeps its object, and the relays must not touch
    // it. The lookup in the loaded screens follows once the name is known to be showing.
    if (!ui || !ui->IsShowingName(name)) return nullptr;
    return dynamic_cast<T*>(ui->GetUIByAllLoadedDic(name));
}

// One object serves both the clock's and the battle's interface and holds no state of its own.
// Apart from ShowZombieAttackReward, the relays look their screen up on each call and do nothing
// when it is not showing, so callers may report kills and shots at any time.
class ZombieScreenHooks final : public IClockZombieScreenHooks, public IStateBattleScreenHooks {
public:
    void HideZombieAttackPopIfShowing() override {
        if (ShowingScreen<ZombieAttack_Pop>()) UIMgr::Ins()->HideUI<ZombieAttack_Pop>();
    }
    void HideStartFightPanelIfLoaded() override {
        if (ShowingScreen<ZombieAttack_StartFight_Panel>()) UIMgr::Ins()->HideUI<ZombieAttack_StartFight_Panel>();
    }
    void ShowZombieAttackReward(bool isSuccess) override {
        UIMgr* ui = UIMgr::Ins();
        if (!ui) return;
        // A result still on screen is closed first, so that its OnHide can pay an unclaimed win
        // before OnShow replaces the data and resets the paid flag.
        if (ui->IsShowing<ZombieAttack_Reward_Panel>()) ui->HideUI<ZombieAttack_Reward_Panel>();
        ui->ShowUI<ZombieAttack_Reward_Panel>({}, std::make_shared<ZombieAttack_Reward_PanelData>(isSuccess));
    }
    void ShowBossComing() override {
        // The boss banner depends on the banner screen the HUD opened; with that screen closed the
        // announcement is dropped, not queued.
        if (auto* warn = ShowingScreen<ZombieAttack_FightWarning_Panel>()) warn->ShowBossComing();
    }
    void OnZombieDie(bool isBoss) override {
        if (auto* hud = ShowingScreen<ZombieAttack_StartFight_Panel>()) hud->OnZombieDie(isBoss);
    }
    void OnBulletChange(int leftCount) override {
        if (auto* hud = ShowingScreen<ZombieAttack_StartFight_Panel>()) hud->FlashBulletState(leftCount);
    }
};

}  // namespace

void RegisterZombieAttackScreens() {
    // The hook tables keep plain pointers to this object, so it is static and outlives the call.
    // Both tables point to the same instance, and calling the function again sets the same
    // addresses.
    static ZombieScreenHooks hooks;
    UIScreenRegistry::Register<ZombieAttack_FightWarning_Panel>(ZombieAttack_FightWarning_Panel::Build);
    UIScreenRegistry::Register<ZombieAttack_StartFight_Panel>(ZombieAttack_StartFight_Panel::Build);
    UIScreenRegistry::Register<ZombieAttack_Pop>(ZombieAttack_Pop::Build);
    UIScreenRegistry::Register<ZombieAttack_Reward_Panel>(ZombieAttack_Reward_Panel::Build);
    ClockHooks::Get().zombieScreens = &hooks;
    StateHooks::Get().battleScreens = &hooks;
}

}  // namespace game
