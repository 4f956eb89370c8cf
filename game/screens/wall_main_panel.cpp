/*
 * Fills and refreshes the wall dialog and carries out the upgrade. Build has to run before OnShow,
 * which writes to the widgets at once. OnShow fetches the save record and the day, then FlashLevel
 * picks the table row that the attack, cost and crew steps read. While the panel is shown and the
 * wall is below the top level, Update repeats the price and button refresh about once a second.
 * OnUpgradeClick pays, raises the level and runs the same refresh steps again.
 */
#include "game/screens/wall_main_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_factory.h"
#include "game/base/building_mgr.h"
#include "game/base/chapter_map_controller.h"
#include "game/defence/city_wall_door.h"
#include "game/defence/city_wall_mgr.h"
#include "game/framework/audio/game_sounds.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/state/function_merge.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"
#include "game/state/tower_save.h"

namespace game {

using tower_ui::Line;

namespace {
constexpr int kTaskUpgradeWall_X_Number_TO_Y_Level = 13;
float OneDecimal(float v) { return std::round(v * 10.f) / 10.f; }
// The values compared are already rounded to one decimal, so they differ by about 0.1 or not at
// all. The tolerance only absorbs float noise.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
std::string Shown(float v) { return fmt::format("{:.1f}", v); }
}  // namespace

// The crew control's "+" and "-" on the wall door: "+" posts an idle survivor through the base's
// staffing (which picks the survivor and walks it to its post) and a refusal shows its tip, as
// every room's "+" does (nobody free: "no one to send"); "-" sends one defender home.
void Wall_Main_Panel::ChangeWallDoorCrew(bool add) {
    CityWallMgr* wall = CityWallMgr::Current();
    CityWall_Door* door = wall ? wall->Door() : nullptr;
    BuildingMgr* rooms = BuildingMgr::InsIfExists();
    // With the wall, its door or the building manager absent, the tap ends here without a tip.
    if (!door || !rooms) return;
    if (!add) {
        rooms->DismissEmployee(door);
        return;
    }
    const AddWorkerFailReason reason = rooms->AddEmployee(door);
    if (reason != AddWorkerFailReason::None) GlobalMethod::Ins()->ShowAddWorkerFailTip(reason);
}

std::pair<int, int> Wall_Main_Panel::WallDoorCrew(int places) {
    if (CityWallMgr* wall = CityWallMgr::Current())
        if (CityWall_Door* door = wall->Door()) return {door->GetCurWorker(), door->GetMaxWorker()};
    return {0, places};
}

Wall_Main_Panel::Wall_Main_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void Wall_Main_Panel::Build(Wall_Main_Panel& p) {
    using engine::ui::UIFactory;
    // The listeners that touch the panel capture this Ref and test it before use, instead of
    // holding a raw pointer to p.
    engine::Ref<Wall_Main_Panel> self = &p;
    engine::Transform* box = tower_ui::Box(p.transform(), {660, 940});
    tower_ui::Label(box, "Title", {-120, 420}, {300, 50}, 34)->SetText(Line(3));
    p.WallCurLevel_Text = tower_ui::Label(box, "WallCurLevel_Text", {120, 420}, {200, 50}, 32);
    tower_ui::Label(box, "DayName", {-150, 360}, {240, 40}, 24)->SetText(Line(18, {""}));
    p.LiveDayNumber_Text = tower_ui::Label(box, "LiveDayNumber_Text", {0, 360}, {120, 40}, 28);
    tower_ui::Label(box, "AttackName", {-200, 290}, {180, 36}, 22)->SetText(Line(11));
    tower_ui::Label(box, "SpeedName", {0, 290}, {180, 36}, 22)->SetText(Line(12));
    tower_ui::Label(box, "ReloadName", {200, 290}, {180, 36}, 22)->SetText(Line(13));
    p.AttackNumber_Text = tower_ui::Label(box, "AttackNumber_Text", {-200, 250}, {180, 40}, 30);
    p.SpeedNumber_Text = tower_ui::Label(box, "SpeedNumber_Text", {0, 250}, {180, 40}, 30);
    p.ChangeAmounNumber_Text = tower_ui::Label(box, "ChangeAmounNumber_Text", {200, 250}, {180, 40}, 30);
    p.AttackIconPropertyCurNumber_Text = tower_ui::Label(box, "AttackIconPropertyCurNumber_Text", {-120, 180}, {160, 40}, 28);
    p.AttackIconPropertyArror_Obj = tower_ui::Label(box, "AttackIconPropertyArror_Obj", {0, 180}, {60, 40}, 28)->gameObject();
    p.AttackIconPropertyArror_Obj->GetComponent<engine::ui::Text>()->SetText("->");
    p.AttackIconPropertyNextNumber_Text = tower_ui::Label(box, "AttackIconPropertyNextNumber_Text", {120, 180}, {160, 40}, 28);
    p.CostItem_Obj = UIFactory::Node("CostItem_Obj", box, {0, 110}, {620, 60});
    // One row for each of the three cost cells UpgradeCosts can return, at x = -200, 0 and 200.
    // ShowCosts fills them from the left and hides the rest.
    for (int i = 0; i < 3; ++i)
        p.matCostItemList.emplace_back(tower_ui::CostRow(p.CostItem_Obj->transform(), "Cost" + std::to_string(i), {-200.f + 200.f * i, 0}));
    // Both upgrade buttons share one place and size, and SetBtnState shows one of them at a time.
    // Move or resize them together, or the button will jump when the balance changes.
    p.Upgrade_Btn = tower_ui::Btn(box, "Upgrade_Btn", Line(8), {0, 30}, {280, 80});
    p.UpgradeGray_Btn = tower_ui::Btn(box, "UpgradeGray_Btn", Line(8), {0, 30}, {280, 80}, {0.45f, 0.45f, 0.45f, 1});
    // Needs AddButton to give the button a child named "Text" that holds the label; SetBtnState
    // rewrites it later.
    p.Upgrade_Text = p.Upgrade_Btn->transform()->Find("Text")->gameObject()->GetComponent<engine::ui::Text>();
    p.Upgrade_Btn->onClick.AddListener([self] {
        if (self) self->OnUpgradeClick();
    });
    p.UpgradeGray_Btn->onClick.AddListener([] {
        GameSounds::PlayMusicEff(MusicType_UI::M_Click);
        tower_ui::TipMaterials();
    });
    tower_ui::Label(box, "CrewName", {-200, -60}, {200, 40}, 24)->SetText(Line(14));
    p.WorkerNumber_Text = tower_ui::Label(box, "WorkerNumber_Text", {0, -60}, {120, 40}, 28);
    p.ReduceWorker_Btn = tower_ui::Btn(box, "ReduceWorker_Btn", "-", {110, -60}, {60, 50}, {0.3f, 0.4f, 0.7f, 1});
    p.AddWorker_Btn = tower_ui::Btn(box, "AddWorker_Btn", "+", {190, -60}, {60, 50}, {0.3f, 0.4f, 0.7f, 1});
    // Each listener copies add. A capture by reference would dangle once the loop is over.
    for (bool add : {true, false})
        (add ? p.AddWorker_Btn : p.ReduceWorker_Btn)->onClick.AddListener([self, add] {
            GameSounds::PlayMusicEff(MusicType_UI::M_Click);
            // The change comes before the refresh, so the count and the attack are read with the
            // new crew.
            changeDoorCrew(add);
            if (self) self->FlashWorker(), self->FlashDemage();
        });
    tower_ui::Label(box, "EnemyName", {0, -140}, {600, 40}, 24)->SetText(Line(17));
    p.monsterParent = UIFactory::Node("Enemies", box, {0, -250}, {620, 160});
    p.Close_Btn = tower_ui::Btn(box, "Close_Btn", "X", {290, 430}, {60, 60}, {0.6f, 0.2f, 0.2f, 1});
    p.Close_Btn->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
}

void Wall_Main_Panel::OnShow(const std::shared_ptr<UIData>&) {
    // The record is kept as a pointer, so later refreshes see a level raised elsewhere in the same
    // record.
    cityWallSave = GameDataMgr::Ins()->GetWallSaveData();
    SceneData* scene = GameDataMgr::Ins()->GetCurSceneData();
    liveDay = scene ? scene->liveDay : 0;
    LiveDayNumber_Text->SetText(std::to_string(liveDay));
    // Has to run before the other refresh steps, since it sets wallBaseExcleField. Without a row
    // UpgradeCosts is empty, an empty list counts as covered, and the upgrade would look
    // affordable.
    FlashLevel();
    FlashProperty();
    FlashDemage();
    SetBtnState();
    FlashWorker();
    FlashEnemy();
    curTime = 0.f;
    startUpdate = true;
    engine::Log::Info(fmt::format("Wall_Main_Panel: wall level {}, day {}, {} kinds tonight", cityWallSave ? cityWallSave->level : 0,
                                  liveDay, tempList.size()));
}

void Wall_Main_Panel::OnHide() { startUpdate = false; }

void Wall_Main_Panel::Update() {
    if (!startUpdate) return;
    // Frame time is summed up to one second and then cleared, not reduced by one: 0.98 + 0.05 =
    // 1.03 starts again from 0. The interval is therefore slightly longer than a second, which is
    // enough to follow a balance that changes while the panel is open.
    curTime += engine::Time::deltaTime();
    if (curTime < 1.f) return;
    curTime = 0.f;
    if (!IsMaxLev()) {
        FlashProperty();
        SetBtnState();
    }
}

// A missing record counts as not at the top, so callers that need the record test it separately.
bool Wall_Main_Panel::IsMaxLev() const { return cityWallSave && cityWallSave->level >= kMaxLevel; }

void Wall_Main_Panel::FlashLevel() {
    const int level = cityWallSave ? cityWallSave->level : 1;
    // Levels count from 1 and table rows from 0, so level 3 reads index 2. The max keeps a level
    // of 0 from asking for index -1. The address of the row is stored, so the table has to stay in
    // place while the panel uses it.
    wallBaseExcleField = &WallBase_ExcleData::GetDataByIndex(std::max(0, level - 1));
    WallCurLevel_Text->SetText(fmt::format("Lv.{0}", level));
}

float Wall_Main_Panel::GetBuffAttck(float base) const {
    // Rounded after the buff, so FlashDemage compares and stores the number the player sees.
    return OneDecimal(GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttack_16, DoorBuffTarget{}, base));
}

tower_ui::Costs Wall_Main_Panel::UpgradeCosts() const {
    // The price of the next level stands in the current level's row: at level 3 the costs come
    // from index 2, while FlashProperty takes the next attack from index 3.
    const WallBase_ExcleField* r = wallBaseExcleField;
    return r ? tower_ui::FromPairs({&r->PutUpCost1, &r->PutUpCost2, &r->PutUpCost3}) : tower_ui::Costs{};
}

int Wall_Main_Panel::GetCostTypeCount() const { return static_cast<int>(UpgradeCosts().size()); }

void Wall_Main_Panel::FlashProperty() {
    const bool top = IsMaxLev();
    AttackIconPropertyArror_Obj->SetActive(!top);
    AttackIconPropertyNextNumber_Text->gameObject()->SetActive(!top);
    CostItem_Obj->SetActive(!top);
    // At the top level the next row must not be read: level 10 would ask for index 10, one past
    // the row of level 10 itself.
    if (top || !cityWallSave) return;
    const auto& next = WallBase_ExcleData::GetDataByIndex(cityWallSave->level);
    AttackIconPropertyNextNumber_Text->SetText(Shown(GetBuffAttck(static_cast<float>(next.Atk))));
    tower_ui::ShowCosts(matCostItemList, UpgradeCosts());
}

void Wall_Main_Panel::FlashDemage() {
    if (!wallBaseExcleField) return;
    const float attack = GetBuffAttck(static_cast<float>(wallBaseExcleField->Atk));
    const float speed = OneDecimal(tower_ui::ShownSpeed(wallBaseExcleField->FireSpeedShowUI, 0));
    // The records start at -1, so the first showing writes the numbers directly. Later changes
    // count from the last value: 12.0 to 15.5 runs for a quarter of a second, while an unchanged
    // value is just written again. OnHide does not clear the records, so a panel shown again
    // continues from them.
    if (recordDamage <= 0.f || Near(recordDamage, attack)) {
        AttackNumber_Text->SetText(Shown(attack));
        AttackIconPropertyCurNumber_Text->SetText(Shown(attack));
    } else {
        GlobalMethod::DoNumberTween(AttackNumber_Text.get(), recordDamage, attack, "", 0.25f);
        GlobalMethod::DoNumberTween(AttackIconPropertyCurNumber_Text.get(), recordDamage, attack, "", 0.25f);
    }
    if (recordSpeed <= 0.f || Near(recordSpeed, speed)) SpeedNumber_Text->SetText(Shown(speed) + "/s");
    else GlobalMethod::DoNumberTween(SpeedNumber_Text.get(), recordSpeed, speed, "/s", 0.25f);
    // Stored only now, because the tweens above need the old values as their start.
    recordDamage = attack;
    recordSpeed = speed;
    ChangeAmounNumber_Text->SetText(fmt::format("{0}s", Shown(OneDecimal(wallBaseExcleField->AtkRelo))));
}

void Wall_Main_Panel::SetBtnState() {
    if (IsMaxLev()) {
        // The normal button stays visible at the top level and reads "Max"; OnUpgradeClick answers
        // it with the click sound alone.
        Upgrade_Btn->gameObject()->SetActive(true);
        UpgradeGray_Btn->gameObject()->SetActive(false);
        Upgrade_Text->SetText("Max");
        return;
    }
    const bool covered = tower_ui::Covered(UpgradeCosts());
    Upgrade_Btn->gameObject()->SetActive(covered);
    UpgradeGray_Btn->gameObject()->SetActive(!covered);
    Upgrade_Text->SetText(Line(8));
}

void Wall_Main_Panel::FlashWorker() {
    // The row's Worker number is handed in as the places to show when there is no door to ask.
    const std::pair<int, int> crew = doorCrew(wallBaseExcleField ? wallBaseExcleField->Worker : 0);
    WorkerNumber_Text->SetText(fmt::format("{0}/{1}", crew.first, crew.second));
}

std::vector<int> Wall_Main_Panel::GetMonsterIDList(int day) {
    std::vector<int> out;
    for (const auto& row : StageWave_ExcleData::GetArray()) {
        // Stopping here relies on the table being sorted by id in rising order. The id is the day,
        // and several rows may share it.
        if (row.id > day) break;
        if (row.id == day && std::find(out.begin(), out.end(), row.EnemyID) == out.end()) out.push_back(row.EnemyID);
    }
    // Highest quality first; the stable sort keeps table order among equals. If a day lists 5, 7,
    // 5 and 7 has the higher quality, the duplicate is dropped above and the result is {7, 5}.
    std::stable_sort(out.begin(), out.end(), [](int a, int b) {
        return EnemyBase_ExcleData::GetDataByID(a).Quality > EnemyBase_ExcleData::GetDataByID(b).Quality;
    });
    return out;
}

void Wall_Main_Panel::FlashEnemy() {
    tempList = GetMonsterIDList(liveDay);
    // Icons are added when a day needs more and are never removed, so showing the panel again
    // reuses them.
    while (monsterItemList.size() < tempList.size()) {
        // Six icons to a row, 96 apart. Index 7 is column 1 of row 1: x = -240 + 96 = -144 and y =
        // 40 - 96 = -56.
        const float x = -240.f + 96.f * static_cast<float>(monsterItemList.size() % 6);
        const float y = 40.f - 96.f * static_cast<float>(monsterItemList.size() / 6);
        auto* img = engine::ui::UIFactory::AddImage("Monster" + std::to_string(monsterItemList.size()), monsterParent->transform(),
                                                    {1, 1, 1, 1}, {x, y}, {84, 84});
        monsterItemList.emplace_back(img);
    }
    // Runs over all icons, not just tonight's, so those left from a longer list are hidden.
    for (std::size_t i = 0; i < monsterItemList.size(); ++i) {
        engine::ui::Image* img = monsterItemList[i].get();
        img->gameObject()->SetActive(i < tempList.size());
        // Through the monster head set, so its atlas is loaded (a bare sprite name draws a placeholder).
        if (i < tempList.size()) ImageExtension::Load_Monster_Small_HeadIcon(img, tempList[i], "");
    }
}

void Wall_Main_Panel::OnUpgradeClick() {
    if (IsMaxLev() || !cityWallSave) {
        GameSounds::PlayMusicEff(MusicType_UI::M_Click);
        return;
    }
    // The balance is read again at the click; all costs are taken or none.
    if (!tower_ui::TakeAll(UpgradeCosts())) {
        tower_ui::TipMaterials();
        // The balance may have dropped since the last refresh, so the button is switched at once
        // and not at the next tick of Update.
        SetBtnState();
        return;
    }
    GameSounds::PlayMusicEff(MusicType_UI::M_BuildingUpgrade);
    CityWallMgr* wall = CityWallMgr::Current();
    // When WallUpgrade succeeds it has to raise the level in this same record, because the lines
    // below read the new level from cityWallSave.
    if (!wall || !wall->WallUpgrade()) {
        // No wall manager up (a screen opened without the chapter): the record alone rises.
        cityWallSave->level += 1;
        // The level has already risen, so level - 1 is the new level's row: going from 3 to 4
        // reads index 3.
        cityWallSave->curHP = WallBase_ExcleData::GetDataByIndex(cityWallSave->level - 1).Hp;
    }
    engine::Log::Info(fmt::format("Wall_Main_Panel: wall upgraded to level {}", cityWallSave->level));
    if (ChapterMapController* map = ChapterMapController::Ins()) map->ShowWallBand(cityWallSave->level);
    // Same order as in OnShow: the row first, then everything read from it.
    FlashLevel();
    FlashProperty();
    FlashDemage();
    SetBtnState();
    FlashWorker();
    if (auto* tasks = StateHooks::Get().tasks.get()) tasks->SetTaskData(kTaskUpgradeWall_X_Number_TO_Y_Level, 0);
    engine::Ref<Wall_Main_Panel> self = this;
    // The effect arrives through a callback, so the panel is held as a Ref and tested again inside
    // it.
    FunctionMerge::Spawn("WallUpgradeEff", [self](engine::Transform* t) {
        if (!t) return;
        if (!self) {
            // With the panel gone nothing would keep hold of the effect, so it is handed back at
            // once.
            FunctionMerge::Despawn(t);
            return;
        }
        // One effect is kept at a time; the previous one is released before its reference is
        // overwritten.
        if (self->lastRecordPary) FunctionMerge::Despawn(self->lastRecordPary.get());
        self->lastRecordPary = t;
        // Position used when there is no door. Otherwise the door's position is taken with its
        // height set to 0: (3, 2, 9) becomes (3, 0, 9).
        glm::vec3 at{-66.5f, 0.f, 9.f};
        if (CityWallMgr* wall = CityWallMgr::Current())
            if (CityWall_Door* door = wall->Door()) at = door->transform()->position() * glm::vec3(1, 0, 1);
        t->SetPosition(at);
    });
}

// ---- registration of the tower and wall screens ----

void RegisterTowerScreens();

}  // namespace game
