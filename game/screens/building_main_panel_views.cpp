/*
 * Builds the detail views of the clicked room and keeps their numbers, icons and bed or car
 * pictures in step with the game state. BuildingMainViews::Make creates the nodes and wires the
 * fields; later, Flash redraws a view and FlashOutputAndCostTime its numbers. The number refreshes
 * get the room through Room, which remembers the last id to tell whether the room changed, and
 * pass values to WriteRoomNumber, which either writes them at once or lets them run from the old
 * value. The controllers therefore hold the values they last showed, and these must be updated
 * along with the text.
 */
#include "game/framework/l10n/text_pairs.h"
#include "game/screens/building_main_panel_views.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui_factory.h"
#include "game/base/room_base.h"
#include "game/base/room_medical.h"
#include "game/framework/util/math_extension.h"
#include "game/framework/widgets/image_extension.h"
#include "game/screens/build_select_panel.h"
#include "game/screens/dish_panel.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/save_records.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {
// Values closer than 0.0001 count as equal, so rounding noise in a recomputed float does not start
// a tween.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
// The inner braces take the precision from the second argument: Digits(2.5, 2) gives "2.50".
std::string Digits(float v, int digits) { return fmt::format("{:.{}f}", v, digits); }
const Color kInk{0.2f, 0.24f, 0.33f, 1};

// The text starts empty; callers set a fixed caption themselves or keep the pointer for a later
// refresh.
engine::ui::Text* Label(const char* name, engine::Transform* parent, int size, glm::vec2 pos, glm::vec2 box,
                        TextAnchor a = TextAnchor::MiddleLeft) {
    auto* t = UIFactory::AddText(name, parent, "", size, pos, box, kInk);
    t->alignment = a;
    return t;
}
// A picture of the room detail set ("BuildingMainIcon") filling its cell.
engine::GameObject* Picture(const char* name, engine::Transform* parent, const char* sprite) {
    auto* image = UIFactory::AddImage(name, parent, Color::white(), {0, 0}, {80, 80});
    FunctionMergeSprites::LoadSprite(image, "BuildingMainIcon", sprite);
    return image->gameObject();
}
}  // namespace

// Shows a value and remembers it in last. For the same room, going from 4 to 6 starts a tween from
// 4 to 6; after a room change, with an unchanged value or with a negative last, the text is
// written directly, so one room's number never runs into another's. Without a text nothing happens
// and last keeps its value.
void WriteRoomNumber(engine::ui::Text* text, float& last, float value, bool roomChanged, int digits,
                     const std::string& suffix) {
    if (!text) return;
    if (roomChanged || Near(last, value) || last < 0) text->SetText(Digits(value, digits) + suffix);
    else GlobalMethod::DoNumberTween(text, last, value, suffix, 0.25f);
    // Stores the target at once, even while a tween is still running, so the next call starts from
    // 6 in the example and not from the number on screen.
    last = value;
}

// Returns the clicked room, or null, and reports whether it differs from the one seen by the
// previous call on this view. The report is used up by the call: a second call for the same room
// gives false. With no room the id becomes 0, so the next room with a nonzero id counts as a
// change.
RoomBase* BuildingMain_Panel_ViewBase::Room(bool& changed) {
    RoomBase* room = GlobalMethod::Ins()->clickRoomBase.get();
    const engine::InstanceId id = room ? room->GetInstanceID() : 0;
    changed = id != clickRoomHashCode;
    clickRoomHashCode = id;
    return room;
}

// ---------------------------------------------------------------- normal

void BuildingMain_Panel_NormalCostItem::Flash(int id, float amount) {
    if (costMatNumber) costMatNumber->SetText(Digits(amount, 1));
    ImageExtension::Load_Mat_Small_Icon(costMatIcon.get(), id);
}

// Meant to run once per view: a second run would add the click listener again and open the dish
// panel twice. isInit records that it has run.
void BuildingMain_Panel_NormalController::Init() {
    isInit = true;
    engine::Ref<BuildingMain_Panel_NormalController> self = this;
    if (canteenBtn)
        canteenBtn->onClick.AddListener([] {
            // Looks the room up at the click, not at Init, because the same view serves one room
            // after another.
            RoomBase* room = GlobalMethod::Ins()->clickRoomBase.get();
            if (room && room->Kind() == RoomType::canteen) FunctionMerge::ShowUI<Dish_Panel>(std::make_shared<Dish_PanelData>());
        });
    FunctionMergeSprites::LoadSprite(outputFoodIcon.get(), "PeopleStateIcon", "People_State_Hunger");
}

// Full refresh. It stores buildLevelData, which the number refresh below reads but does not fetch,
// so this has to run first whenever another room is clicked.
void BuildingMain_Panel_NormalController::Flash() {
    RoomBase* room = GlobalMethod::Ins()->clickRoomBase.get();
    if (!room) return;
    const bool canteen = room->Kind() == RoomType::canteen;
    build_ui::SetActive(canteenBtn.get(), canteen);
    buildLevelData = GlobalMethod::Ins()->GetClickBuildLevelExcleData();
    // This room kind has a fixed picture in place of a material icon. For other kinds without a
    // level row the icon stays as it was.
    if (room->Kind() == RoomType::guangBo) FunctionMergeSprites::LoadSprite(outPutIconImg.get(), "BuildMaterial_SmallIcon", "EffectBonus3");
    else if (buildLevelData) ImageExtension::Load_Mat_Small_Icon(outPutIconImg.get(), buildLevelData->OutPutMatID);
    FlashOutputAndCostTime();
}

void BuildingMain_Panel_NormalController::FlashOutputAndCostTime() {
    bool changed = false;
    RoomBase* room = Room(changed);
    if (!room) return;
    const bool canteen = room->Kind() == RoomType::canteen;
    // The brackets and the food icon belong to the canteen's output alone; other kinds show a bare
    // number.
    build_ui::SetActive(outputKuoHao1.get(), canteen);
    build_ui::SetActive(outputKuoHao2.get(), canteen);
    build_ui::SetActive(outputFoodIcon.get(), canteen);
    if (canteen) {
        CanteenDishSaveData* dish = GameDataMgr::Ins()->GetCanteenDishSaveData(-1);
        const auto& rows = CanteenDish_ExcleData::GetArray();
        const int id = dish ? dish->curID : 1;
        // curID counts from 1 and the array from 0. With 8 rows, curID 3 picks rows[2], while 0 or
        // 9 falls back to rows[0]; an empty table gives null, which FlashCanteen handles.
        canteenDishExcleData = id >= 1 && id <= static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(id - 1)]
                                                                              : (rows.empty() ? nullptr : &rows[0]);
        FlashCanteen(*room, changed);
    } else {
        FlashOthers(*room, changed);
    }
}

void BuildingMain_Panel_NormalController::SetCostTimeText(float costTime, bool changed) {
    WriteRoomNumber(timeNumberText.get(), recordTimeNumber, costTime, changed, 2, "s");
}

// The output here is the satiety of the chosen dish after buffs, not the level row's output; only
// the cycle time still comes from buildLevelData. Without a dish row the output is 0 and the cost
// group is hidden.
void BuildingMain_Panel_NormalController::FlashCanteen(RoomBase& room, bool changed) {
    GlobalMethod& hub = *GlobalMethod::Ins();
    if (outPutNameText) outPutNameText->SetText(build_ui::Line(text_pairs::SatietyWord));
    const float output = canteenDishExcleData
                             ? GlobalBuffMgr::GetBuffed(BuffEffectType::FoodSatietyGain_12,
                                                        static_cast<float>(canteenDishExcleData->Recovery))
                             : 0.f;
    float time = 0;
    hub.GetBuildCostTime(time, buildLevelData);
    engine::Log::Info(fmt::format("特殊加成产出：{0}", output));
    WriteRoomNumber(outPutNumberText.get(), recordOutPutNumber, output, changed, 2, "");
    SetCostTimeText(time, changed);
    costList.clear();
    // Recovers the dish id from the row's place in the array: a pointer to rows[2] gives 2 + 1 =
    // 3. This works only while canteenDishExcleData points into that array. It also means that
    // after a fallback the cost belongs to the dish shown and not to the saved id.
    const int dishId = canteenDishExcleData ? static_cast<int>(canteenDishExcleData - &CanteenDish_ExcleData::GetArray()[0]) + 1 : 1;
    const std::vector<int> cost = hub.GetCanteenCost(dishId);
    // A second material id of 0 means that the dish uses one material, so the second cell is
    // hidden.
    const bool two = canteenDishExcleData && canteenDishExcleData->CostMatID.size() > 1 && canteenDishExcleData->CostMatID[1] != 0;
    build_ui::SetActive(costGroup.get(), canteenDishExcleData != nullptr);
    for (std::size_t i = 0; i < NormalCostItems.size(); ++i) {
        auto* item = NormalCostItems[i].get();
        const bool show = canteenDishExcleData && (i == 0 || two) && i < canteenDishExcleData->CostMatID.size();
        build_ui::SetActive(item, show);
        // An amount missing from the cost list is shown as 0 while the icon still appears.
        if (show) item->Flash(canteenDishExcleData->CostMatID[i], i < cost.size() ? static_cast<float>(cost[i]) : 0.f);
    }
    (void)room;
}

// Shows output, cycle time and material use for rooms other than the canteen. Output must be final
// before the cost loop, since each amount is a ratio multiplied by it.
void BuildingMain_Panel_NormalController::FlashOthers(RoomBase& room, bool changed) {
    GlobalMethod& hub = *GlobalMethod::Ins();
    if (outPutNameText) outPutNameText->SetText(build_ui::Line(text_pairs::OutputWord));
    float output = 0, time = 0;
    hub.GetBuildOutPutAndCostTime(output, time, buildLevelData);
    // This kind shows its row's OutPopEff, which replaces the computed output for the number and
    // for the cost amounts below.
    if (room.Kind() == RoomType::guangBo && buildLevelData) output = static_cast<float>(buildLevelData->OutPopEff);
    WriteRoomNumber(outPutNumberText.get(), recordOutPutNumber, output, changed, 1, "");
    SetCostTimeText(time, changed);
    costList.clear();
    std::vector<int> ids;
    const BuildCost_ExcleField* costRow = nullptr;
    const std::vector<float> ratio = hub.GetBuildMatCountArray(room, costRow);
    if (costRow) {
        // ratio[i] belongs to CostMatID[i]. With a ratio of 0.5 and an output of 12 the cell shows
        // 6. An id of 0 is an unused slot, and a missing ratio counts as 0, which ends in the
        // logged skip.
        for (std::size_t i = 0; i < costRow->CostMatID.size(); ++i) {
            if (costRow->CostMatID[i] == 0) continue;
            const float amount = (i < ratio.size() ? ratio[i] : 0.f) * output;
            if (std::fabs(amount) < 1e-5f) {
                engine::Log::Error("配置错误，有消耗ID，但是没有消耗转换比例 (BuildCost row " + std::to_string(costRow->ID) + ")");
                continue;
            }
            // Both lists grow together, so ids[i] and costList[i] describe the same material even
            // when slots before it were skipped.
            ids.push_back(costRow->CostMatID[i]);
            costList.push_back(amount);
        }
    }
    // A room that consumes nothing per cycle shows no cost line.
    build_ui::SetActive(costGroup.get(), !costList.empty());
    build_ui::SetActive(costNameText.get(), !costList.empty());
    for (std::size_t i = 0; i < NormalCostItems.size(); ++i) {
        auto* item = NormalCostItems[i].get();
        // Costs fill the cells from the left. A material beyond the number of cells is not shown,
        // though it stays in costList.
        const bool show = i < costList.size() && (i == 0 || costList.size() >= 2);
        build_ui::SetActive(item, show);
        if (show) item->Flash(ids[i], costList[i]);
    }
}

// ---------------------------------------------------------------- two-line

void BuildingMain_Panel_TwoLineController::FlashOutputAndCostTime() {
    bool changed = false;
    // Called even though the room itself is not used here: it stops the refresh when nothing is
    // clicked and sets changed for the two numbers.
    if (!Room(changed)) return;
    GlobalMethod& hub = *GlobalMethod::Ins();
    const BuildLevel_ExcleField* row = hub.GetClickBuildLevelExcleData();
    if (row) ImageExtension::Load_Mat_Small_Icon(outPutImg.get(), row->OutPutMatID);
    float output = 0, time = 0;
    hub.GetBuildOutPutAndCostTime(output, time, row);
    WriteRoomNumber(outPutNumberText.get(), recordOutPutNumber, output, changed, 1, "");
    WriteRoomNumber(timeNumberText.get(), recordTimeNumber, time, changed, 1, "s");
}

// ---------------------------------------------------------------- beds

void BuildingMain_Panel_BedOnlyBedItem::Flash(int state) {
    // Switches the three pictures of one bunk: 3 is empty, 2 is two sleepers, and 1 is one
    // sleeper, where the empty picture stays on together with the single one.
    switch (state) {
        case 3:
            build_ui::SetActive(EmptyObj.get(), true);
            build_ui::SetActive(OnePersionObj.get(), false);
            build_ui::SetActive(TwoPersionObj.get(), false);
            break;
        case 2:
            build_ui::SetActive(EmptyObj.get(), false);
            build_ui::SetActive(OnePersionObj.get(), false);
            build_ui::SetActive(TwoPersionObj.get(), true);
            break;
        case 1:
            build_ui::SetActive(EmptyObj.get(), true);
            build_ui::SetActive(OnePersionObj.get(), true);
            build_ui::SetActive(TwoPersionObj.get(), false);
            break;
        // An unknown state returns before shown is set, so the pictures and shown still agree on
        // the last valid state.
        default: engine::Log::Error("BUG bunk state " + std::to_string(state)); return;
    }
    shown = state;
}

void BuildingMain_Panel_BedOnlyController::Init() { isInit = true; }

// Sleepers fill the bunks in pairs from the first one on. With cur = 5, bunks 0 and 1 give 2, bunk
// 2 gives 1 for the odd sleeper, and bunk 3 and later give 3. The results are the states that the
// bunk item's Flash accepts.
int BuildingMain_Panel_BedOnlyController::BunkState(int i, int cur) {
    if (i < cur / 2) return 2;
    if (cur % 2 == 1 && i == cur / 2) return 1;
    return 3;
}

void BuildingMain_Panel_BedOnlyController::Flash() {
    bool changed = false;
    RoomBase* room = Room(changed);
    if (!room) return;
    // The room's worker places are its sleeping places, so the worker counts serve as bed counts.
    // This call needs the first value of changed, before the id is reset below.
    FlashBedInfo(room->maxWorker(), room->curWorker(), changed);
    clickRoomHashCode = 0;  // the numbers below see the same room change
    // With the remembered id at 0, any room with a nonzero id counts as changed, so a full refresh
    // writes time and rest effect at once even if the same room was shown before.
    Room(changed);
    float time = 0;
    GlobalMethod::Ins()->GetBuildCostTime(time, GlobalMethod::Ins()->GetClickBuildLevelExcleData());
    const BuildLevel_ExcleField* row = GlobalMethod::Ins()->GetClickBuildLevelExcleData();
    WriteRoomNumber(timeCostText.get(), recordTimeNumber, time, changed, 1, "s");
    WriteRoomNumber(fatigueCostText.get(), recordSleepEffectNumber, row ? row->OutSleepEff : 0.f, changed, 1, "");
}

// Number refresh without touching the bunks. The id is not reset here, so for the same room a new
// time or effect runs from the old value.
void BuildingMain_Panel_BedOnlyController::FlashOutputAndCostTime() {
    bool changed = false;
    if (!Room(changed)) return;
    const BuildLevel_ExcleField* row = GlobalMethod::Ins()->GetClickBuildLevelExcleData();
    float time = 0;
    GlobalMethod::Ins()->GetBuildCostTime(time, row);
    WriteRoomNumber(timeCostText.get(), recordTimeNumber, time, changed, 1, "s");
    WriteRoomNumber(fatigueCostText.get(), recordSleepEffectNumber, row ? row->OutSleepEff : 0.f, changed, 1, "");
}

// Shows occupied and total places and draws one cell for every two places; max = 8 gives 4 bunks.
void BuildingMain_Panel_BedOnlyController::FlashBedInfo(int max, int cur, bool changed) {
    if (bedCountText) {
        if (max == recordSetNumber || changed) bedCountText->SetText(fmt::format("{0}/{1}", cur, max));
        else GlobalMethod::DoNumberTween(bedCountText.get(), cur, max, "", 0.25f);
    }
    recordSetNumber = max;
    const int bunks = std::max(0, max / 2);
    engine::Transform* parent = bedParent ? bedParent.get() : transform();
    // Cells are made only when a room needs more than any before it, and are reused afterwards.
    while (static_cast<int>(BedItemList.size()) < bunks) {
        const int i = static_cast<int>(BedItemList.size());
        // Six cells to a row: cell 7 lies at x = -240 + 96 * 1 = -144 and y = -40 - 96 * 1 = -136.
        auto* cell = UIFactory::AddImage("BedItem", parent, {0.85f, 0.82f, 0.75f, 1},
                                         {-240.f + 96.f * static_cast<float>(i % 6), -40.f - 96.f * static_cast<float>(i / 6)},
                                         {86, 86});
        auto* it = cell->gameObject()->AddComponent<BuildingMain_Panel_BedOnlyBedItem>();
        it->TwoPersionBedImg = cell;
        ImageExtension::LoadBuildSpecIcon(cell, BuildSpecIconTyle::SleepBedUnlock);
        it->EmptyObj = Picture("EmptyObj", cell->transform(), "Bunk_Empty");
        it->OnePersionObj = Picture("OnePersionObj", cell->transform(), "Bunk_One");
        it->TwoPersionObj = Picture("TwoPersionObj", cell->transform(), "Bunk_Two");
        BedItemList.emplace_back(it);
    }
    for (int i = 0; i < static_cast<int>(BedItemList.size()); ++i) {
        auto* it = BedItemList[static_cast<std::size_t>(i)].get();
        // Cells left from a larger room are hidden, not destroyed, and their state is not updated
        // until they are needed again.
        build_ui::SetActive(it, i < bunks);
        if (i < bunks) it->Flash(BunkState(i, cur));
    }
}

// ---------------------------------------------------------------- medical

void BuildingMain_Panel_MedicalController::Init() { isInit = true; }

std::vector<bool> BuildingMain_Panel_MedicalController::Beds(RoomBase& room) {
    // The medical room's own beds (true: free); its staff places are not beds.
    if (auto* medical = dynamic_cast<Room_Medical*>(&room)) return medical->bedList;
    // Another kind of room has no such beds; the empty list makes FlashBedInfo write 0/0 and hide
    // the cells.
    return {};
}

void BuildingMain_Panel_MedicalController::Flash() {
    bool changed = false;
    RoomBase* room = Room(changed);
    if (!room) return;
    FlashBedInfo(Beds(*room), changed);
    // Room has already used up the change above. Resetting the id lets the number refresh, which
    // calls Room itself, see a change again and write its values without a tween.
    clickRoomHashCode = 0;
    FlashOutputAndCostTime();
}

void BuildingMain_Panel_MedicalController::FlashOutputAndCostTime() {
    bool changed = false;
    RoomBase* room = Room(changed);
    if (!room) return;
    const BuildLevel_ExcleField* row = GlobalMethod::Ins()->GetClickBuildLevelExcleData();
    float time = 0;
    GlobalMethod::Ins()->GetBuildCostTime(time, row);
    // The effect is per place and is multiplied by the places, counted as at least 1: 2.5 with 4
    // places shows 10, and with 0 places still 2.5.
    const float health = row ? row->OutHealthyEff * static_cast<float>(std::max(room->maxWorker(), 1)) : 0.f;
    WriteRoomNumber(timeText.get(), recordTimeNumber, time, changed, 2, "s");
    WriteRoomNumber(costText.get(), recordHealthyCount, health, changed, 2, "");
}

void BuildingMain_Panel_MedicalController::FlashBedInfo(const std::vector<bool>& beds, bool changed) {
    const int count = static_cast<int>(beds.size());
    // False marks an occupied bed, so counting false gives the patients: {false, true, false} has
    // 2 patients in 3 beds and shows 2/3.
    const int patients = static_cast<int>(std::count(beds.begin(), beds.end(), false));
    if (bedCountText) {
        if (count == recordBedCount || changed) bedCountText->SetText(fmt::format("{0}/{1}", patients, count));
        else GlobalMethod::DoNumberTween(bedCountText.get(), patients, count, "", 0.25f);
    }
    recordBedCount = count;
    // Update compares against this count to decide whether the beds need redrawing.
    recordTreadCount = patients;
    engine::Transform* parent = bedParent ? bedParent.get() : transform();
    while (static_cast<int>(ItemList.size()) < count) {
        const int i = static_cast<int>(ItemList.size());
        auto* cell = UIFactory::AddImage("MedicalItem", parent, {0.85f, 0.9f, 0.95f, 1},
                                         {-240.f + 96.f * static_cast<float>(i % 6), -40.f}, {86, 86});
        auto* it = cell->gameObject()->AddComponent<BuildingMain_Panel_MedicalItem>();
        it->emptyObj = Picture("emptyObj", cell->transform(), "MedBed_Empty");
        it->usedObj = Picture("usedObj", cell->transform(), "MedBed_Used");
        ItemList.emplace_back(it);
    }
    for (int i = 0; i < static_cast<int>(ItemList.size()); ++i) {
        auto* it = ItemList[static_cast<std::size_t>(i)].get();
        build_ui::SetActive(it, i < count);
        if (i >= count) continue;
        // The cells show how many beds are taken, not which ones: with the beds {false, true,
        // false}, cells 0 and 1 are used and cell 2 is empty.
        const bool used = i < patients;  // occupied beds first
        build_ui::SetActive(it->usedObj.get(), used);
        build_ui::SetActive(it->emptyObj.get(), !used);
    }
}

// Starts the countdown that Update runs; a negative value means that no check is pending.
void BuildingMain_Panel_MedicalController::OnEnable() { waitLeft = 1.f; }
void BuildingMain_Panel_MedicalController::OnDisable() { waitLeft = -1.f; }

// Makes one check, about a second after the view was enabled. The step that takes waitLeft below 0
// goes on to the check, and later frames stop at the first line until OnEnable sets it again.
void BuildingMain_Panel_MedicalController::Update() {
    if (waitLeft < 0) return;
    waitLeft -= engine::Time::deltaTime();
    if (waitLeft >= 0) return;
    RoomBase* room = GlobalMethod::Ins()->clickRoomBase.get();
    if (!room) return;
    const std::vector<bool> beds = Beds(*room);
    // Redraws only when the number of patients differs from the one shown; a patient who merely
    // changed beds would not alter the picture.
    if (static_cast<int>(std::count(beds.begin(), beds.end(), false)) != recordTreadCount) FlashBedInfo(beds, false);
}

// ---------------------------------------------------------------- garage

void BuildingMain_Panel_ExploreOnlyController::Flash() {
    FlashOutputAndCostTime();
    FlashCarInfo();
}

void BuildingMain_Panel_ExploreOnlyController::FlashOutputAndCostTime() {
    bool changed = false;
    RoomBase* room = Room(changed);
    if (!room) return;
    const BuildLevel_ExcleField* row = GlobalMethod::Ins()->GetClickBuildLevelExcleData();
    float time = 0;
    GlobalMethod::Ins()->GetBuildCostTime(time, row);
    // The row's DiscoverValue is buffed for this kind of room and then reduced to two decimals,
    // before WriteRoomNumber compares it with the last one. Without a row the base value is 0.
    const float power = MathExtension::ConvertTwoDecimal(
        GlobalBuffMgr::GetBuffed(BuffEffectType::RoomExploreValue_104, RoomBuffTarget{static_cast<int>(room->Kind())},
                                 row ? static_cast<float>(row->DiscoverValue) : 0.f),
        2);
    WriteRoomNumber(timeNumberText.get(), recordTimeNumber, time, changed, 2, "s");
    WriteRoomNumber(powerNumberText.get(), recordPowerNumber, power, changed, 2, "");
}

void BuildingMain_Panel_ExploreOnlyController::FlashCarInfo() {
    // The loop below indexes three places without further checks, so any other count stops here.
    // Make creates exactly three.
    if (itemArray.size() != 3) {
        engine::Log::Error("BUG garage view has " + std::to_string(itemArray.size()) + " car places");
        return;
    }
    ExploreSaveData* save = GameDataMgr::Ins()->GetExploreSaveData();
    const std::size_t n = save ? save->carFleetSaveList.size() : 0;
    for (std::size_t i = 0; i < 3; ++i) {
        // Cars fill the places from the left: a fleet of 2 shows cars in places 0 and 1 and an
        // empty third. A missing save counts as no cars, and cars beyond the third are not shown.
        build_ui::SetActive(itemArray[i]->carIcon.get(), i < n);
        build_ui::SetActive(itemArray[i]->emptyIcon.get(), i >= n);
    }
}

// ---------------------------------------------------------------- building

namespace {
// The rows of the two bed views: time, effect, occupancy and the bed pictures.
struct BedRows {
    engine::ui::Text* time;
    engine::ui::Text* effect;
    engine::ui::Text* count;
    engine::Transform* beds;
};
// Creates the layout shared by the sleeping and medical views, which differ in the two captions.
// The captions are fixed, while the returned texts start empty and are filled by the controllers.
BedRows MakeBedRows(engine::Transform* t, const char* timeName, const char* effectName) {
    Label("timeName", t, 24, {-200, 110}, {200, 40})->SetText(timeName);
    Label("effectName", t, 24, {-200, 70}, {200, 40})->SetText(effectName);
    // The values are matched to the fields of BedRows by position, so the order here must follow
    // the struct: time, effect, count, beds.
    return {Label("timeText", t, 26, {0, 110}, {160, 40}), Label("effectText", t, 26, {0, 70}, {160, 40}),
            Label("bedCountText", t, 26, {200, 110}, {160, 40}), UIFactory::Node("beds", t, {0, 20}, {600, 200})->transform()};
}
}  // namespace

// Creates all views under one parent and returns pointers to their controllers. It only builds and
// wires: Init, which attaches the dish button's listener, and the first refresh are left to the
// caller.
BuildingMainViews BuildingMainViews::Make(engine::Transform* parent) {
    BuildingMainViews v;
    // The view nodes share one position and size, so they overlap unless just one of them is
    // active.
    auto node = [parent](const char* name) { return UIFactory::Node(name, parent, {0, 0}, {640, 260}); };
    {
        engine::GameObject* go = node("normalController");
        auto* c = go->AddComponent<BuildingMain_Panel_NormalController>();
        engine::Transform* t = go->transform();
        c->outPutNameText = Label("outPutNameText", t, 24, {-200, 90}, {200, 40});
        c->outPutIconImg = UIFactory::AddImage("outPutIconImg", t, Color::white(), {-60, 90}, {44, 44});
        // The field keeps the game object, because the refresh switches the whole bracket on and
        // off; the text is fetched back once to write the sign.
        c->outputKuoHao1 = Label("outputKuoHao1", t, 26, {-20, 90}, {20, 40})->gameObject();
        static_cast<engine::ui::Text*>(c->outputKuoHao1->GetComponent<engine::ui::Text>())->SetText("(");
        c->outputFoodIcon = UIFactory::AddImage("outputFoodIcon", t, Color::white(), {10, 90}, {36, 36});
        c->outPutNumberText = Label("outPutNumberText", t, 26, {90, 90}, {120, 40});
        c->outputKuoHao2 = Label("outputKuoHao2", t, 26, {160, 90}, {20, 40})->gameObject();
        static_cast<engine::ui::Text*>(c->outputKuoHao2->GetComponent<engine::ui::Text>())->SetText(")");
        c->timeNameText = Label("timeNameText", t, 24, {-200, 40}, {200, 40});
        c->timeNameText->SetText("Cycle");
        c->timeNumberText = Label("timeNumberText", t, 26, {0, 40}, {200, 40});
        c->costNameText = Label("costNameText", t, 24, {-200, -10}, {200, 40});
        c->costNameText->SetText("Uses");
        c->costGroup = UIFactory::Node("costGroup", t, {60, -10}, {360, 50});
        // Two cells, at x = -100 and x = 70. The refreshes loop over NormalCostItems, so this
        // count limits how many materials can be shown.
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* cell = UIFactory::Node("NormalCostItem", c->costGroup->transform(), {-100.f + 170.f * static_cast<float>(i), 0}, {160, 50});
            auto* item = cell->AddComponent<BuildingMain_Panel_NormalCostItem>();
            item->costMatIcon = UIFactory::AddImage("costMatIcon", cell->transform(), Color::white(), {-55, 0}, {40, 40});
            item->costMatNumber = Label("costMatNumber", cell->transform(), 24, {20, 0}, {100, 40});
            c->NormalCostItems.emplace_back(item);
        }
        c->canteenBtn = UIFactory::AddButton("canteenBtn", t, "Dishes", {0, -80}, {200, 64}, {0.9f, 0.6f, 0.2f, 1});
        v.normal = c;
    }
    {
        engine::GameObject* go = node("twoLineController");
        auto* c = go->AddComponent<BuildingMain_Panel_TwoLineController>();
        engine::Transform* t = go->transform();
        Label("outputName", t, 24, {-200, 60}, {200, 40})->SetText("Output");
        c->outPutImg = UIFactory::AddImage("outPutImg", t, Color::white(), {-60, 60}, {44, 44});
        c->outPutNumberText = Label("outPutNumberText", t, 26, {110, 60}, {200, 40});
        Label("timeName", t, 24, {-200, 0}, {200, 40})->SetText("Cycle");
        c->timeNumberText = Label("timeNumberText", t, 26, {0, 0}, {200, 40});
        v.twoLine = c;
    }
    {
        engine::GameObject* go = node("bedOnlyController");
        auto* c = go->AddComponent<BuildingMain_Panel_BedOnlyController>();
        BedRows rows = MakeBedRows(go->transform(), "Sleep", "Rest");
        c->timeCostText = rows.time;
        c->fatigueCostText = rows.effect;
        c->bedCountText = rows.count;
        // Bunk cells are created under this node on the first refresh that needs them; without it
        // they would go directly under the view.
        c->bedParent = rows.beds;
        v.bed = c;
    }
    {
        engine::GameObject* go = node("medicalController");
        auto* c = go->AddComponent<BuildingMain_Panel_MedicalController>();
        BedRows rows = MakeBedRows(go->transform(), "Treatment", "Health");
        c->timeText = rows.time;
        c->costText = rows.effect;
        c->bedCountText = rows.count;
        c->bedParent = rows.beds;
        v.medical = c;
    }
    {
        engine::GameObject* go = node("exploreController");
        auto* c = go->AddComponent<BuildingMain_Panel_ExploreOnlyController>();
        engine::Transform* t = go->transform();
        Label("timeName", t, 24, {-200, 90}, {200, 40})->SetText("Trip");
        c->timeNumberText = Label("timeNumberText", t, 26, {0, 90}, {200, 40});
        Label("powerName", t, 24, {-200, 50}, {200, 40})->SetText("Power");
        c->powerNumberText = Label("powerNumberText", t, 26, {0, 50}, {200, 40});
        // The count must stay at three, because FlashCarInfo refuses any other number of places.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* cell = UIFactory::AddImage("ExploreOnlyItem", t, {0.85f, 0.85f, 0.85f, 1},
                                                           {-150.f + 150.f * static_cast<float>(i), -40}, {120, 90})
                                           ->gameObject();
            auto* it = cell->AddComponent<BuildingMain_Panel_ExploreOnlyItem>();
            it->emptyIcon = Picture("emptyIcon", cell->transform(), "Car_Empty");
            it->carIcon = Picture("carIcon", cell->transform(), "Car_Icon");
            c->itemArray.emplace_back(it);
        }
        v.explore = c;
    }
    return v;
}

}  // namespace game
