/*
 * Builds and runs the dialog that manages survivors in three tabs (room staffing, satisfaction and
 * needs, resource flow per minute), plus a static explanation dialog opened from the first tab.
 * Build creates the widgets and stores them in the panel's fields, OnInit attaches the clicks, and
 * OnShow picks the tab, so they have to run in that order. Flash switches the tab buttons and
 * pages and hands over to the refresh method of the visible tab, which reads the game state
 * afresh; nothing is cached but drawn sprites, row objects and the row-to-room list. Update
 * repeats the refresh of the first two tabs on a timer. The thresholds and number format sit in
 * people_rules, apart from any widget.
 */
#include "game/screens/manager_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/base/building_item.h"
#include "game/base/building_mgr.h"
#include "game/base/room_base.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/config/tables.h"
#include "game/framework/util/color_mgr.h"
#include "game/screens/hero_screen_parts.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/global_method.h"
#include "game/state/room_production_stats_mgr.h"
#include "game/survivors/ai_controller.h"

namespace game {

using engine::ui::UIFactory;
using namespace hero_ui;
using people_rules::Stage;

namespace {

constexpr engine::Color kRed{0.996f, 0.227f, 0.227f, 1};     // #FE3A3A
constexpr engine::Color kYellow{0.996f, 0.62f, 0.227f, 1};   // #FE9E3A
constexpr engine::Color kGreenText{0.114f, 0.788f, 0.063f, 1};  // #1DC910
constexpr engine::Color kRowLight{0.933f, 0.949f, 0.973f, 1};  // #EEF2F8
constexpr engine::Color kRowInk{0.169f, 0.2f, 0.29f, 1};       // #2B334A
constexpr engine::Color kGreyBtn{0.55f, 0.55f, 0.58f, 1};

// Green is the fallthrough, so a value other than Red or Yellow is drawn green as well.
engine::Color StageColour(Stage s) { return s == Stage::Red ? kRed : s == Stage::Yellow ? kYellow : kGreenText; }

// The needs line: normal, or the debuff's efficiency loss and the count of those who have it.
std::string NeedLine(const std::vector<Role_Base*>& list, int debuffId, bool (*has)(const RoleAtts&), bool& bad) {
    // Null entries, the dead and those without attributes are skipped, and the flag is tested
    // again through has, so a list entry whose flag is not set does not count. The result also
    // goes out through bad, which the caller uses to colour the line.
    int n = 0;
    for (Role_Base* r : list)
        if (r && !r->m_die && r->workState() != WorkState::death && r->roleAtts() && has(*r->roleAtts())) ++n;
    bad = n > 0;
    if (!bad) return T(28, 16);
    // The rate stays 1 when no table row has this id, and the loss then reads -0%. If several rows
    // share the id, the last one wins.
    float rate = 1.f;
    for (const auto& d : EmployeeDebuff_ExcleData::GetArray())
        if (d.ID == debuffId) rate = d.WorkEfficiencyRate;
    // Rounding matters here: a rate of 0.8 gives (1 - 0.8) * 100 = 19.999998 in float, which a
    // bare cast would cut to 19, while lround gives 20. The text takes two lines, loss first and
    // head count below.
    return TranstionMgr::GetTranstion(28, 18, {fmt::format("-{0}%", static_cast<int>(std::lround((1.f - rate) * 100.f)))}) +
           "\n" + TranstionMgr::GetTranstion(28, 19, {n});
}

}  // namespace

// ---------------------------------------------------------------- rules

namespace people_rules {

// Upper bounds are inclusive: 30 is Red, 31 and 70 are Yellow, 71 is Green. FlashPeopleState uses
// the stage's integer value as an index into sprite names and text ids, so the order Red, Yellow,
// Green must stay in step with those lists.
Stage SatisfactionStage(int value) { return value <= 30 ? Stage::Red : value <= 70 ? Stage::Yellow : Stage::Green; }
// The share is a fraction, not a percentage: 0.2 is still Red, 0.5 still Yellow, 0.51 Green.
Stage NeedStage(float share) { return share <= 0.2f ? Stage::Red : share <= 0.5f ? Stage::Yellow : Stage::Green; }

// Only these two kinds depend on the slot state; any other room is listed whatever its slot says.
// FlashPeople passes RS_unlock for a room without a building save, so a dorm or explore room in
// that case stays off the tab.
bool ListedOnPeopleTab(int roomId, RoomTabState slotState) {
    const bool dormOrGarage = roomId == static_cast<int>(RoomType::dorm) || roomId == static_cast<int>(RoomType::explore);
    return !(dormOrGarage && slotState == RoomTabState::RS_unlock);
}

std::string FormatPerMin(float amount) {
    // The amount is rounded to hundredths first, so that float noise does not turn a whole number
    // into a decimal: 12.004 becomes 12.00 and takes the whole-number path, 12.34 goes on and
    // prints 12.3. Under the default rounding mode nearbyint sends halves to the even neighbour,
    // so 0.25 prints 0.2.
    const double two = std::nearbyint(static_cast<double>(amount) * 100.0) / 100.0;
    if (two == std::floor(two)) return FunctionMerge::NumberExtension(static_cast<std::int64_t>(two));
    return fmt::format("{0:.1f}", std::nearbyint(two * 10.0) / 10.0);
}

}  // namespace people_rules

// ---------------------------------------------------------------- screen

Manager_Panel::Manager_Panel() { uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog; }

// Fills the panel's fields but attaches no clicks and shows no live data. Texts that depend on the
// game state start empty and are written by the refresh methods.
void Manager_Panel::Build(Manager_Panel& p) {
    engine::Transform* b = Box(p, {690, 1120});
    const int tabs[3] = {1, 8, 17};  // people, satisfaction, resources (sheet 28)
    // Each tab is a plain image and a blue button at the same spot, of which FlashBtnState shows
    // one. The label hangs on the box rather than on the button, so it stays visible when the
    // button is switched off. The x positions come out as -220, 0 and 220.
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 pos{-220.f + 220.f * static_cast<float>(i), 470.f};
        p.Write_Obj[i] = UIFactory::AddImage(fmt::format("Write1Btn{0}_Obj", i + 1), b, {0.92f, 0.92f, 0.9f, 1}, pos, {200, 70})
                             ->gameObject();
        p.PeopleBlue_Btn[i] = UIFactory::AddButton(fmt::format("PeopleBlue{0}_Btn", i + 1), b, "", pos, {200, 70}, kBlue);
        p.PeopleBlue_Obj[i] = p.PeopleBlue_Btn[i]->gameObject();
        Label(fmt::format("PeopleBlue{0}_Text", i + 1), b, T(28, tabs[i]), 26, pos, {190, 60});
    }
    p.Close_Btn = UIFactory::AddButton("Close_Btn", b, "X", {300, 530}, {60, 60}, kClose);
    // tab 0
    p.PeopleMgr_Obj = UIFactory::Node("PeopleMgr_Obj", b, {0, -40}, {660, 980});
    engine::Transform* t0 = p.PeopleMgr_Obj->transform();
    p.peopleWorkingText = Label("peopleWorkingText", t0, "", 24, {-230, 400}, {190, 36});
    p.peopleIdleText = Label("peopleIdleText", t0, "", 24, {-30, 400}, {190, 36});
    p.peopleSickText = Label("peopleSickText", t0, "", 24, {170, 400}, {190, 36});
    // Beside the counts, clear of the room rows below.
    p.infoBtn = UIFactory::AddButton("infoBtn", t0, "?", {295, 400}, {50, 50}, kBlue);
    p.setAllPeopleBtn = UIFactory::AddButton("setAllPeopleBtn", t0, T(28, 7), {0, -440}, {280, 70}, kGreen);
    // An empty container: FlashPeople adds rows to it as rooms need them.
    p.peopleRows = UIFactory::Node("peopleRows", t0, {0, 0}, {640, 760})->transform();
    // tab 1
    p.PeopleStateMgr_Obj = UIFactory::Node("PeopleStateMgr_Obj", b, {0, -40}, {660, 980});
    engine::Transform* t1 = p.PeopleStateMgr_Obj->transform();
    p.stageIcon = UIFactory::AddImage("stageIcon", t1, engine::Color::white(), {-280, 330}, {70, 70});
    p.fillText = Label("fillText", t1, "", 34, {0, 360}, {400, 50});
    p.stageFill = UIFactory::AddImage("stageFill", t1, kGreenText, {0, 300}, {500, 30});
    // The filled type with a horizontal method is what makes SetFillAmount show as the length of
    // the bar.
    p.stageFill->SetType(engine::ui::Image::Type::Filled);
    p.stageFill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    p.fillDescText = Label("fillDescText", t1, "", 26, {0, 250}, {600, 40});
    p.stageDescText = Label("stageDescText", t1, "", 22, {0, 200}, {600, 40});
    // The three image and text parameters are references to the panel's own fields, so each call
    // below stores its widgets where FlashPeopleState looks for them. The text box is 60 high
    // because NeedLine returns two lines when someone is affected.
    auto bar = [t1](const char* name, float y, engine::Ref<engine::ui::Image>& bg, engine::Ref<engine::ui::Image>& fill,
                    engine::Ref<engine::ui::Text>& text) {
        bg = UIFactory::AddImage(std::string(name) + "FillBG", t1, engine::Color::white(), {0, y}, {500, 26});
        fill = UIFactory::AddImage(std::string(name) + "FillImg", t1, engine::Color::white(), {0, y}, {500, 26});
        fill->SetType(engine::ui::Image::Type::Filled);
        fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        text = Label(std::string(name) + "DescText", t1, "", 22, {0, y - 50}, {600, 60});
    };
    bar("water", 100, p.waterFillBG, p.waterFill, p.waterDescText);
    bar("hunger", -40, p.hungerFillBG, p.hungerFill, p.hungerDescText);
    bar("sleep", -180, p.sleepFillBG, p.sleepFill, p.sleepDescText);
    p.sickCountText = Label("sickCountText", t1, "", 24, {0, -320}, {600, 40});
    Label("sickDescText", t1, T(28, 21), 20, {0, -360}, {600, 36});
    // tab 2
    p.ResoureMgr_Obj = UIFactory::Node("ResoureMgr_Obj", b, {0, -40}, {660, 980});
    engine::Transform* t2 = p.ResoureMgr_Obj->transform();
    p.foodStateImg = UIFactory::AddImage("foodStateImg", t2, engine::Color::white(), {-220, 450}, {56, 56});
    p.waterStateImg = UIFactory::AddImage("waterStateImg", t2, engine::Color::white(), {0, 450}, {56, 56});
    p.electricityStateImg = UIFactory::AddImage("electricityStateImg", t2, engine::Color::white(), {220, 450}, {56, 56});
    p.foodStateText = Label("foodStateText", t2, "", 22, {-220, 400}, {200, 36});
    p.waterStateText = Label("waterStateText", t2, "", 22, {0, 400}, {200, 36});
    p.electricityStateText = Label("electricityStateText", t2, "", 22, {220, 400}, {200, 36});
    p.resRows = UIFactory::Node("resRows", t2, {0, -20}, {640, 800})->transform();
}

void Manager_Panel::OnInit() {
    Ins = this;
    // The listeners hold this reference instead of a raw pointer and test it when they run, so a
    // click handler that outlives the panel does nothing.
    engine::Ref<Manager_Panel> self = this;
    if (Close_Btn) Close_Btn->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
    for (int i = 0; i < 3; ++i)
        if (PeopleBlue_Btn[i]) PeopleBlue_Btn[i]->onClick.AddListener([self, i] {
            if (!self) return;
            Sound(MusicType_UI::M_Click);  // the people tabs' click
            // Only the index changes here; Flash derives the buttons, the visible page and its
            // content from it.
            self->showIndex = i;
            self->Flash();
        });
    if (infoBtn) infoBtn->onClick.AddListener([] {
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("PeopleStateDetail_Panel");
    });
    if (setAllPeopleBtn) setAllPeopleBtn->onClick.AddListener([self] {
        Sound(MusicType_UI::M_Click);
        // The refresh follows the dispatch so that the new head counts appear at once instead of
        // at the next timed refresh. The panel reference is tested after the dispatch, not before
        // it.
        GlobalMethod::Ins()->OnDispatchEmployeesToAllRooms();
        if (self) self->FlashPeople();
    });
}

void Manager_Panel::OnDestroy() {
    // Cleared only if it still points here: when a second panel has already put itself in Ins, the
    // end of the first must not wipe that.
    if (Ins == this) Ins = nullptr;
    UIBase::OnDestroy();
}

void Manager_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    // Null data or data of another type leaves m_panelData as it was. The index is then taken from
    // it again, so once a caller has passed data, reopening without any returns to that caller's
    // tab and not to the one last clicked. With no data at all, showIndex keeps its value.
    if (auto d = std::dynamic_pointer_cast<Manager_PanelData>(uiData)) m_panelData = d;
    if (m_panelData) showIndex = m_panelData->showIndex;
    Flash();
}

void Manager_Panel::Flash() {
    engine::Log::Info(fmt::format("Manager_Panel: tab {0}", showIndex));
    FlashBtnState();
    FlashController();
}

void Manager_Panel::FlashBtnState() {
    // An index outside 0 to 2 leaves the buttons as they are, while FlashController hides all
    // three pages for it.
    if (showIndex < 0 || showIndex > 2) return;
    for (int i = 0; i < 3; ++i) {
        // The current tab shows its plain image and the other two their buttons, so the open tab
        // cannot be clicked again.
        if (Write_Obj[i]) Write_Obj[i]->SetActive(i == showIndex);
        if (PeopleBlue_Obj[i]) PeopleBlue_Obj[i]->SetActive(i != showIndex);
    }
}

void Manager_Panel::FlashController() {
    // All three pages are set on every call, so it does not matter which one was open before. Only
    // the page that is now visible is refreshed.
    if (PeopleMgr_Obj) PeopleMgr_Obj->SetActive(showIndex == 0);
    if (PeopleStateMgr_Obj) PeopleStateMgr_Obj->SetActive(showIndex == 1);
    if (ResoureMgr_Obj) ResoureMgr_Obj->SetActive(showIndex == 2);
    if (showIndex == 0) FlashPeople();
    else if (showIndex == 1) FlashPeopleState();
    else if (showIndex == 2) FlashResources();
}

// Both timers run on unscaled time, so the tabs keep refreshing when the game's time scale is
// zero. The resource tab has no timer and is read again only through Flash.
void Manager_Panel::Update() {
    if (showIndex == 0) {
        curTime += engine::Time::unscaledDeltaTime();
        if (curTime > 1.f) FlashPeople();
    } else if (showIndex == 1 && engine::Time::unscaledTime() >= nextRefreshTime) {
        FlashPeopleState();
    }
}

void Manager_Panel::FlashPeople() {
    // Reset here and not in Update, so a refresh caused by a click also restarts the one-second
    // wait.
    curTime = 0;
    AIController* roster = AIController::Existing();
    int sick = 0;
    if (roster)
        for (Role_Base* r : roster->allRole_worker) sick += r && r->UnableWork() ? 1 : 0;
    if (peopleWorkingText)
        peopleWorkingText->SetText(fmt::format("{0} {1}", T(28, 4), roster ? roster->haveJop_worker.size() : 0));
    if (peopleIdleText) peopleIdleText->SetText(fmt::format("{0} {1}", T(28, 5), roster ? roster->notJop_worker.size() : 0));
    if (peopleSickText) peopleSickText->SetText(fmt::format("{0} {1}", T(28, 6), sick));
    std::vector<RoomBase*> rooms;
    if (auto* mgr = BuildingMgr::InsIfExists())
        for (const auto& r : mgr->allRoom) {
            RoomBase* room = r.get();
            // Rooms without a save are dropped here, and the row code below relies on it when it
            // reads RoomId with no further check.
            if (!room || !room->curRoomSave()) continue;
            const BuildingSave* slot = room->buildingSave();
            if (people_rules::ListedOnPeopleTab(room->curRoomSave()->RoomId, slot ? slot->tabState : RoomTabState::RS_unlock))
                rooms.push_back(room);
        }
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        // Rows are a pool that only grows: row i is built once and then shows whichever room is at
        // position i. Two columns are filled left to right; for i = 3 the x is 160 and the y is
        // 340 - 64 * 1 = 276.
        if (i >= peopleItems.size()) {
            auto* row = UIFactory::AddImage(fmt::format("Manager_Panel_PeopleItem_{0}", i), peopleRows.get(),
                                            {0.22f, 0.22f, 0.25f, 1},
                                            {(i % 2 == 0 ? -160.f : 160.f), 340.f - 64.f * static_cast<float>(i / 2)}, {310, 56});
            UIFactory::AddImage("iconImg", row->transform(), engine::Color::white(), {-133, 0}, {40, 40})->raycastTarget = false;
            Label("buildNameText", row->transform(), "", 20, {-58, 0}, {110, 40});
            UIFactory::AddImage("outputImg", row->transform(), engine::Color::white(), {10, 0}, {26, 26})->raycastTarget = false;
            Label("workers", row->transform(), "", 22, {90, 0}, {60, 40});
            // The row's worker buttons: a change refreshes the whole tab.
            engine::Ref<Manager_Panel> self = this;
            // The handler keeps the row index, not the room, because the row may show another room
            // after a later refresh. It looks the room up in peopleRooms at the moment of the
            // click; the range test covers a list that has become shorter, the null test a room
            // that is gone.
            auto wire = [self, i](engine::ui::Button* b, bool add) {
                b->onClick.AddListener([self, i, add] {
                    if (!self || i >= self->peopleRooms.size()) return;
                    RoomBase* room = self->peopleRooms[i].get();
                    if (!room) return;
                    FunctionMerge::PlayMusicEff(MusicType_UI::M_Click);
                    if (add) GlobalMethod::Ins()->OnAddWorker(*room);
                    else GlobalMethod::Ins()->OnReduceWorker(*room);
                    self->FlashPeople();
                });
            };
            // The worker control as on the room screen: grey forms where nothing can change, a red
            // dot on "+" while an idle survivor could be hired.
            UIFactory::AddImage("ReduceWorkerGaryBtn", row->transform(), kGreyBtn, {48, 0}, {36, 40});
            UIFactory::AddImage("AddWorkerGaryBtn", row->transform(), kGreyBtn, {135, 0}, {36, 40});
            wire(UIFactory::AddButton("ReduceWorkerBlueBtn", row->transform(), "-", {48, 0}, {36, 40}), false);
            engine::ui::Button* add = UIFactory::AddButton("AddWorkerBlueBtn", row->transform(), "+", {135, 0}, {36, 40});
            wire(add, true);
            auto* dot = UIFactory::AddImage("redPointObj", add->transform(), engine::Color::white(), {14, 16}, {14, 14});
            FunctionMergeSprites::LoadSprite(dot, "UICommon", "Red_Dot");
            dot->raycastTarget = false;
            peopleItems.push_back(row->gameObject());
        }
        engine::GameObject* row = peopleItems[i].get();
        if (!row) continue;
        row->SetActive(true);
        const int id = rooms[i]->curRoomSave()->RoomId;
        const auto& build = BuildBase_ExcleData::GetDataByID(id);
        // The child is found by name and used without a null check, so the name must match the one
        // given when the row was built; the same goes for "workers" below.
        row->transform()->Find("buildNameText")->gameObject()->GetComponent<engine::ui::Text>()->SetText(
            build.BuildName.size() >= 2 ? TranstionMgr::GetTranstion(build.BuildName[0], build.BuildName[1]) : "");
        // The kind's icon, and the small icon of what its first level makes (none: hidden).
        if (engine::Transform* icon = row->transform()->Find("iconImg"))
            FunctionMergeSprites::LoadSprite(icon->gameObject()->GetComponent<engine::ui::Image>(), "BuildSelectIcon", build.BuildIcon);
        if (engine::Transform* out = row->transform()->Find("outputImg")) {
            const int made = BuildLevel_ExcleData::GetDataBySameID(id, 0).OutPutMatID;
            out->gameObject()->SetActive(made != 0);
            if (made != 0) {
                auto* img = out->gameObject()->GetComponent<engine::ui::Image>();
                FunctionMergeSprites::SetResIcon_SmallIcon(img, made);
                // Set after the sprite call so that the icon ends at 26 by 26 whatever that call
                // leaves, and preserveAspect then fits the picture inside.
                if (auto* rt = out->AsRect()) rt->SetSizeDelta({26, 26});
                if (img) img->preserveAspect = true;
            }
        }
        const int cur = rooms[i]->curWorker(), max = rooms[i]->maxWorker();
        row->transform()->Find("workers")->gameObject()->GetComponent<engine::ui::Text>()->SetText(
            fmt::format("{0}/{1}", cur, max));
        auto show = [row](const char* name, bool on) {
            if (engine::Transform* t = row->transform()->Find(name)) t->gameObject()->SetActive(on);
        };
        // Each blue button and its grey twin have opposite conditions, so exactly one of a pair is
        // visible. With 0/2 workers "-" is grey and "+" blue, with 2/2 the reverse, and with 0/0
        // both are grey.
        show("ReduceWorkerBlueBtn", cur > 0);
        show("ReduceWorkerGaryBtn", cur <= 0);
        show("AddWorkerBlueBtn", cur < max);
        show("AddWorkerGaryBtn", cur >= max);
        if (engine::Transform* add = row->transform()->Find("AddWorkerBlueBtn"))
            if (engine::Transform* dot = add->Find("redPointObj"))
                dot->gameObject()->SetActive(cur < max && GlobalMethod::Ins()->IsCanAddWorker(rooms[i]));
    }
    // Has to be replaced on each refresh with the same order as the rows, since the click handlers
    // translate row index to room through it.
    peopleRooms.assign(rooms.begin(), rooms.end());
    // Surplus rows are hidden and kept for the time when more rooms are listed.
    for (std::size_t i = rooms.size(); i < peopleItems.size(); ++i)
        if (peopleItems[i]) peopleItems[i]->SetActive(false);
}

void Manager_Panel::FlashPeopleState() {
    // Moving the deadline here means a refresh that comes from a tab click also postpones the
    // timed one.
    nextRefreshTime = engine::Time::unscaledTime() + RefreshInterval;
    GlobalMethod& hub = *GlobalMethod::Ins();
    // Rounded before the stage is chosen, so the colour agrees with the number shown: 30.4 shows
    // 30 and is Red, 30.6 shows 31 and is Yellow.
    int value = static_cast<int>(std::nearbyint(hub.GetAllRoleSatisfaction()));
    if (value > 100) {
        engine::Log::Warning("计算居民满意度出现问题");
        value = 100;
    }
    const Stage stage = people_rules::SatisfactionStage(value);
    const int idx = static_cast<int>(stage);
    if (fillText) fillText->SetText(fmt::format("{0}/100", value));
    if (stageFill) {
        stageFill->SetColor(StageColour(stage));
        stageFill->SetFillAmount(static_cast<float>(value) / 100.f);
    }
    if (fillDescText) {
        // These texts are stored from best to worst, the reverse of the stage index: Red (0) reads
        // id 12, Yellow 11, Green 10. The description below does the same with 15, 14 and 13.
        fillDescText->SetText(T(28, 12 - idx));
        fillDescText->SetColor(StageColour(stage));
    }
    if (stageDescText) stageDescText->SetText(T(28, 15 - idx));
    // The sprite is loaded only when the stage differs from the one last drawn, which spares a
    // load on each timed refresh. Colour, text and fill amount are written every time.
    if (stageIcon && idx != drawnStage) {
        static const char* const faces[3] = {"PeopleState_Angry", "PeopleState_Soso", "PeopleState_Happy"};
        FunctionMergeSprites::LoadSprite(stageIcon.get(), "MangerPanel_PeopleState", faces[idx]);
        drawnStage = idx;
    }
    // Draws one need bar, with i selecting its entry in drawnNeedStage, so each bar remembers its
    // own stage. The stage uses the raw share and the bar length the clamped one: 0.35 is Yellow
    // at 35% length, 1.2 is Green at full length.
    auto need = [this](int i, engine::ui::Image* bg, engine::ui::Image* fill, float share) {
        if (!fill) return;
        const int st = static_cast<int>(people_rules::NeedStage(share));
        if (st != drawnNeedStage[i]) {
            static const char* const fills[3] = {"Fill_Red", "Fill_Yellow", "Fill_Green"};
            FunctionMergeSprites::LoadSprite(fill, "MangerPanel_PeopleState", fills[st]);
            if (bg) FunctionMergeSprites::LoadSprite(bg, "MangerPanel_PeopleState", st == 0 ? "ProgramBG_Red" : "ProgramBGNormal");
            drawnNeedStage[i] = st;
        }
        fill->SetFillAmount(std::clamp(share, 0.f, 1.f));
    };
    need(0, waterFillBG.get(), waterFill.get(), hub.NeedDrinkingWaterPer());
    need(1, hungerFillBG.get(), hungerFill.get(), hub.NeedHaveMealPer());
    need(2, sleepFillBG.get(), sleepFill.get(), hub.NeedSleepPer());
    AIController* roster = AIController::Existing();
    // Stands in for the lists when there is no roster; NeedLine then counts nobody and returns the
    // normal text.
    static const std::vector<Role_Base*> none;
    bool bad = false;
    // The flag is captured by reference and read inside the body. In the calls below NeedLine runs
    // as an argument, so it has set the flag for its own line before the colour is chosen. Copying
    // the flag into the lambda would break this.
    auto line = [&bad](engine::ui::Text* t, const std::string& s) {
        if (!t) return;
        t->SetText(s);
        ColorMgr* c = ColorMgr::Ins();
        t->SetColor(bad ? c->Manager_Panel_PeopleStateMgr_Red : c->Manager_Panel_PeopleStateMgr_Normal);
    };
    line(waterDescText.get(), NeedLine(roster ? roster->dehydrated_worker : none, 201,
                                       [](const RoleAtts& a) { return a.dehydrated1 || a.dehydrated2; }, bad));
    line(hungerDescText.get(), NeedLine(roster ? roster->hungry_worker : none, 301,
                                        [](const RoleAtts& a) { return a.hungry1 || a.hungry2; }, bad));
    line(sleepDescText.get(), NeedLine(roster ? roster->exhausted_worker : none, 102,
                                       [](const RoleAtts& a) { return a.exhausted; }, bad));
    const int sick = hub.GetSickPeopleCount();
    // The colour markup is added only for a non-zero count, so a plain 0 keeps the label's own
    // colour.
    if (sickCountText)
        sickCountText->SetText(TranstionMgr::GetTranstion(
            28, 20, {sick == 0 ? std::string("0") : fmt::format("<color=#FF1515>{0}</color>", sick)}));
}

void Manager_Panel::FlashResources() {
    auto* stats = engine::FindObjectOfType<RoomProductionStatsMgr>();
    auto face = [stats](engine::ui::Image* img, engine::ui::Text* t, ResType id) {
        if (!t || !stats) return;
        const int f = stats->GetSupplyFaceIndex(id);
        // An index outside the three faces leaves the earlier icon and text in place. The valid
        // ones map to text ids 23 (happy) to 25 (unhappy).
        if (f < 0 || f > 2) return;
        static const char* const faces[3] = {"PeopleEmoji_Happy", "PeopleEmoji_Normal", "PeopleEmoji_UnHappy"};
        if (img) FunctionMergeSprites::LoadSprite(img, "PeopleEmoji", faces[f]);
        t->SetText(T(28, 23 + f));
    };
    face(foodStateImg.get(), foodStateText.get(), ResType::Food);
    face(waterStateImg.get(), waterStateText.get(), ResType::Water);
    face(electricityStateImg.get(), electricityStateText.get(), static_cast<ResType>(13));
    // Holds the table's sort order next to the output, so that sorting needs no table lookup per
    // comparison.
    struct Entry {
        ResType id;
        float out;
        int order;
    };
    std::vector<Entry> entries;
    if (stats)
        stats->GetTotalOutputPerMin().ForEach([&entries](ResType id, float v) {
            const auto& rows = ResourceType_ExcleData::GetArray();
            // The id serves as the position in the table's array. One beyond its end, or a
            // negative one that turns huge in the cast, gets order 0 instead of reading outside
            // the array.
            const auto i = static_cast<std::size_t>(id);
            entries.push_back({id, v, i < rows.size() ? rows[i].order : 0});
        });
    // Stable, so resources with equal order keep the sequence in which the totals listed them.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Same growing pool as on the people tab, but in one column with a step of 52: row 2 sits
        // at 350 - 104 = 246.
        if (i >= resItems.size()) {
            // Light rows: the table's row colours are dark ink for a light ground. Fifteen chapter
            // resources fit the tab.
            auto* row = UIFactory::AddImage(fmt::format("Manager_Panel_ResoureMatItem_{0}", i), resRows.get(), kRowLight,
                                            {0, 350.f - 52.f * static_cast<float>(i)}, {620, 46});
            UIFactory::AddImage("icon", row->transform(), engine::Color::white(), {-280, 0}, {38, 38})->raycastTarget = false;
            Label("totalText", row->transform(), "", 22, {-160, 0}, {180, 40})->SetColor(kRowInk);
            Label("produceTimeText", row->transform(), "", 22, {30, 0}, {190, 40})->SetColor(kRowInk);
            // No ink colour here, because the refresh below picks this text's colour on every
            // pass.
            Label("costTimeText", row->transform(), "", 22, {215, 0}, {170, 40});
            auto* dot = UIFactory::AddImage("redPoint", row->transform(), engine::Color::white(), {298, 12}, {16, 16});
            FunctionMergeSprites::LoadSprite(dot, "UICommon", "Red_Dot");
            dot->raycastTarget = false;
            resItems.push_back(row->gameObject());
        }
        engine::GameObject* row = resItems[i].get();
        if (!row) continue;
        row->SetActive(true);
        const Entry& e = entries[i];
        float use = 0.f;
        // Tells a resource that has no consumption entry, shown as "--", from one whose entry is
        // zero, shown as a rate of 0.
        bool hasUse = false;
        if (stats)
            stats->GetTotalConsumePerMin().ForEach([&](ResType id, float v) {
                if (id == e.id) use = v, hasUse = true;
            });
        auto text = [row](const char* n) { return row->transform()->Find(n)->gameObject()->GetComponent<engine::ui::Text>(); };
        if (engine::Transform* icon = row->transform()->Find("icon")) {
            auto* img = icon->gameObject()->GetComponent<engine::ui::Image>();
            FunctionMergeSprites::SetResIcon_SmallIcon(img, static_cast<int>(e.id));
            if (auto* rt = icon->AsRect()) rt->SetSizeDelta({38, 38});
            if (img) img->preserveAspect = true;
        }
        auto* mgr = GameDataMgr::InsIfAlive();
        text("totalText")->SetText(FunctionMerge::NumberExtension(mgr ? mgr->GetResNum(e.id) : 0));
        text("produceTimeText")->SetText(people_rules::FormatPerMin(e.out) + "/Min");
        auto* cost = text("costTimeText");
        cost->SetText(hasUse ? people_rules::FormatPerMin(use) + "/Min" : std::string("--"));
        ColorMgr* colours = ColorMgr::Ins();
        // Marks a resource that is used faster than it is made: output 3 against use 5 turns red
        // with a dot, 5 against 5 does not. The raw values are compared, not the printed ones, so
        // 4.999 against 5 is marked although both print as 5/Min.
        const bool short_ = use > 0 && e.out < use;
        cost->SetColor(short_ ? colours->Manager_Panel_ResoureMatItem_Red : colours->Manager_Panel_ResoureMatItem_Normal);
        if (engine::Transform* dot = row->transform()->Find("redPoint")) dot->gameObject()->SetActive(short_);
    }
    for (std::size_t i = entries.size(); i < resItems.size(); ++i)
        if (resItems[i]) resItems[i]->SetActive(false);
}

// ---------------------------------------------------------------- the explanation

PeopleStateDetail_Panel::PeopleStateDetail_Panel() { uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog; }

// The text is fixed at build time, so this dialog needs no refresh. The five lines take text ids 2
// to 6 and run from y = 180 down to -100.
void PeopleStateDetail_Panel::Build(PeopleStateDetail_Panel& p) {
    engine::Transform* b = Box(p, {600, 700});
    Label("Title", b, T(28, 1), 34, {0, 290}, {500, 50});
    for (int i = 0; i < 5; ++i) Label(fmt::format("Line{0}", i), b, T(28, 2 + i), 24, {0, 180.f - 70.f * i}, {520, 50});
    p.Close_Btn = UIFactory::AddButton("Close_Btn", b, "X", {260, 310}, {60, 60}, kClose);
}

void PeopleStateDetail_Panel::OnInit() {
    engine::Ref<PeopleStateDetail_Panel> self = this;
    if (Close_Btn) Close_Btn->onClick.AddListener([self] {
        if (self) self->CloseSelf();
    });
}

// Pairs each screen type with its Build function. Both are registered together because the "?"
// button of the first opens the second by name.
void RegisterPeopleScreens() {
    UIScreenRegistry::Register<Manager_Panel>(Manager_Panel::Build);
    UIScreenRegistry::Register<PeopleStateDetail_Panel>(PeopleStateDetail_Panel::Build);
}

}  // namespace game
