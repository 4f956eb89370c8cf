/*
 * Draws the detail screen of the clicked room: its level and progress, hero, worker row, a view
 * chosen by the room kind, and the cost and button of the next step. The parts share no copy of
 * the room; they look up the clicked room and its save through GlobalMethod whenever they draw or
 * handle a click. Build makes the nodes, OnInit attaches the listeners, and OnShow picks the view
 * and draws everything. A paid upgrade or advance charges the materials, raises the level through
 * GlobalMethod and then redraws the parts. While the screen is open, the cost part redraws itself
 * about once a second.
 */
#include "game/framework/l10n/text_pairs.h"
#include "game/screens/building_main_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_factory.h"
#include "game/base/room_base.h"
#include "game/base/room_weapon.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/scene/carmer_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/screens/build_select_panel.h"
#include "game/screens/building_main_panel_delete.h"
#include "game/screens/hero_screen_parts.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/save_records.h"
#include "game/state/screen_seams.h"
#include "game/state/state_hooks.h"
#include "game/survivors/role_base.h"
#include "game/screens/tips_panel.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {
// The task kind passed to SetTaskData; a stage advance reports under it as well as a plain
// upgrade.
constexpr int kTaskUpgradeRoom = 2;
const Color kInk{0.2f, 0.24f, 0.33f, 1};

// Looked up afresh on each call, so a redraw or a click follows whichever room is clicked at that
// moment. Null when no room is clicked.
RoomBase* Clicked() { return GlobalMethod::Ins()->clickRoomBase.get(); }
RoomSave* ClickedSave() {
    // Null both when no room is clicked and when the room has no save, so callers that need just
    // the save can make this one check.
    RoomBase* r = Clicked();
    return r ? r->curRoomSave() : nullptr;
}
// Makes an empty text in the screen's ink colour; callers write the content later, mostly from a
// Flash method.
engine::ui::Text* Label(const char* name, engine::Transform* parent, int size, glm::vec2 pos, glm::vec2 box,
                        TextAnchor a = TextAnchor::MiddleLeft) {
    auto* t = UIFactory::AddText(name, parent, "", size, pos, box, kInk);
    t->alignment = a;
    return t;
}
// Does nothing while no task system is hooked up, so upgrading works without one.
void ReportUpgradeTask(int roomId) {
    if (auto* tasks = StateHooks::Get().tasks.get()) tasks->SetTaskData(kTaskUpgradeRoom, roomId);
}
}  // namespace

// Level texts for a stage `big` (0 to 5) and a step `small` (0 to 4), with stages shown from 1.
// (2, 1) gives "Lv.3" and no next text, since a plain step changes no stage. (2, 4) gives "Lv.3",
// an arrow and "Lv.4", because the next step is an advance. (4, 4) gives "Lv.5", an arrow and
// "Max".
RoomLevelTexts LevelTexts(int big, int small) {
    RoomLevelTexts t;
    // Tested first, so at the top stage `small` no longer matters and no arrow is drawn.
    if (big >= 5) {
        t.cur = "  Lv.5";
        t.next = "  Max";
    } else if (big == 4 && small == 4) {
        t.cur = fmt::format("  Lv.{0}", big + 1);
        t.next = "Max";
        t.arrow = true;
    } else if (small == 4) {
        t.cur = fmt::format("  Lv.{0}", big + 1);
        t.next = fmt::format("Lv.{0}", big + 2);
        t.arrow = true;
    } else {
        t.cur = fmt::format("  Lv.{0}", big + 1);
    }
    return t;
}

// ---------------------------------------------------------------- top part

void BuildingMain_Panel_TopCommonItem::Flash(int index, const BuildLevel_ExcleField& row) {
    // Keeps a pointer to the caller's row, not a copy, so the row has to outlive this item.
    buildExcleData = &row;
    const std::string& value = index == 0 ? row.ShowUIvalue1 : row.ShowUIvalue2;
    const std::string& type = index == 0 ? row.ShowUItype1 : row.ShowUItype2;
    if (numberText) numberText->SetText(value);
    // The type text doubles as the icon name. The one exception is the literal "OutPutMatID",
    // which means the icon of the material that the row's OutPutMatID field gives.
    if (type == "OutPutMatID") ImageExtension::Load_Mat_Small_Icon(iconImg.get(), row.OutPutMatID);
    else ImageExtension::LoadBuildSpecIcon(iconImg.get(), type);
}

namespace {
// Loads an effect template under `parent` at `at`, stopped, and hands back its particles.
void LoadTopEffect(const char* name, engine::Transform* parent, glm::vec3 at,
                   std::function<void(engine::anim::ParticleSystem*)> done) {
    // Without a loader or a parent, `done` is not called and the effect pointer stays as it was;
    // Play and StopEffects both accept a null one.
    AssetsLoaderMgr* assets = AssetsLoaderMgr::Ins();
    if (!assets || !parent) return;
    // Held as a Ref so the callback can tell whether the parent still exists by the time the
    // template arrives.
    engine::Ref<engine::Transform> host = parent;
    assets->LoadGameobj(name, [host, at, done = std::move(done)](engine::Transform* t) {
        if (!t) return;
        // With the parent gone nothing would own the loaded object, so it is destroyed here rather
        // than left in the scene.
        if (!host) {
            engine::Object::Destroy(t->gameObject());
            return;
        }
        t->SetParent(host.get(), false);
        t->SetLocalPosition(at);
        // Searches inactive children too. The result may be null and is handed on as it is.
        auto* ps = t->gameObject()->GetComponentInChildren<engine::anim::ParticleSystem>(true);
        if (ps) ps->Stop(true);
        t->gameObject()->SetActive(false);  // shown only while it plays
        done(ps);
    });
}
void Play(engine::anim::ParticleSystem* ps) {
    if (!ps) return;
    // The effect object is kept inactive between bursts, so it has to be switched on before
    // playing. Stopping first makes a burst that is still running start over instead of carrying
    // on.
    ps->gameObject()->SetActive(true);
    ps->Stop(true);
    ps->Play();
}
}  // namespace

void BuildingMain_Panel_TopCommon::Init() {
    if (deleteBtn)
        deleteBtn->onClick.AddListener([] {
            FunctionMerge::ShowUI<BuildingMain_Delete_Panel>(std::make_shared<BuildingMain_Delete_PanelData>(1));
        });
    // The load callbacks can run after this component is gone, so they capture a Ref and test it
    // before storing the particles.
    engine::Ref<BuildingMain_Panel_TopCommon> self = this;
    // The bench and advance effects sit on the workbench icon, or on this component's own node
    // when there is no icon.
    engine::Transform* bench = workbenchIconImg ? workbenchIconImg->transform() : transform();
    LoadTopEffect("BuildingMain_WorkBenchEff", bench, glm::vec3(0.f), [self](engine::anim::ParticleSystem* ps) {
        if (self) self->workBenchPartic = ps;
    });
    LoadTopEffect("BuildingMain_AdvanceEff", bench, glm::vec3(0.f), [self](engine::anim::ParticleSystem* ps) {
        if (self) self->advancePartic = ps;
    });
    // Parented to a node of its own, which OnUpgrade moves along the bar, so the burst can play
    // over any step without being loaded again.
    LoadTopEffect("BuildingMain_UpgradeEff", upgradeParticParentTrans.get(), glm::vec3(0.f),
                  [self](engine::anim::ParticleSystem* ps) {
                      if (self) self->upgradePartic = ps;
                  });
}

// Stops and hides whichever of the three effects have been loaded; those still loading are null
// and skipped.
void BuildingMain_Panel_TopCommon::StopEffects() {
    for (auto* ps : {workBenchPartic.get(), upgradePartic.get(), advancePartic.get()})
        if (ps) {
            ps->Stop(true);
            ps->gameObject()->SetActive(false);
        }
}

// True when fewer than two built dorm rooms are left, which also covers none at all. Slots without
// a curRoom are not counted. OnShow uses this to take the delete button away from the last one.
bool BuildingMain_Panel_TopCommon::IsLastCanTingRoom() {
    int count = 0;
    if (auto* slots = GameDataMgr::Ins()->GetRoomTabSaveList(-1))
        for (const auto& [layout, save] : *slots)
            if (save.curRoom && save.curRoom->RoomId == static_cast<int>(RoomType::dorm)) ++count;
    engine::Log::Info("当前餐厅数量：" + std::to_string(count));
    return count < 2;
}

void BuildingMain_Panel_TopCommon::OnShow() {
    RoomBase* room = Clicked();
    RoomSave* save = ClickedSave();
    if (!room || !save) return;
    if (const BuildBase_ExcleField* row = build_ui::FindBuildBase(save->RoomId))
        if (BuildNameText) BuildNameText->SetText(build_ui::PairText(row->BuildName));
    const RoomType kind = room->Kind();
    // Explore and weapon rooms can't be demolished from here. The dorm count runs last and just
    // for dorm rooms, so other kinds skip the walk through the saves and its log line.
    const bool noDelete = kind == RoomType::explore || kind == RoomType::weapon || (kind == RoomType::dorm && IsLastCanTingRoom());
    build_ui::SetActive(deleteBtn.get(), !noDelete);
    // Records the level the screen opened with. Flash compares against it to tell a redraw of the
    // same level from a step taken since, so this has to run before the first Flash, as
    // BuildingMain_Panel::OnShow arranges.
    lastSmallLev = save->level_small;
    lastBigLev = save->level_big;
    OnAdvanceFlash();
    // OnAdvanceFlash sets the stage icon and name but also starts two effects. Stopping them right
    // after it keeps the screen from opening with an advance burst; in the reverse order they
    // would play.
    StopEffects();
    ShowUpgradeBlend(false);
}

void BuildingMain_Panel_TopCommon::Flash() {
    RoomSave* save = ClickedSave();
    if (!save) return;
    const int big = save->level_big, small = save->level_small;
    const RoomLevelTexts t = LevelTexts(big, small);
    if (CurLevText) CurLevText->SetText(t.cur);
    if (NextLevText) NextLevText->SetText(t.next);
    // An empty next text means a plain step, so its label is hidden and only the current level
    // shows.
    build_ui::SetActive(NextLevText.get(), !t.next.empty());
    build_ui::SetActive(yellowArrow.get(), t.arrow);
    build_ui::SetActive(arrorStageTrans.get(), big < 5);
    const bool sameAsShown = big == lastBigLev && small == lastSmallLev;
    if (fillImg) {
        engine::ui::Image* bar = fillImg.get();
        // Ends a fill still running from an earlier step, which would otherwise go on overwriting
        // the amount set below. It finds that tween because the tween is given the bar as its
        // target.
        engine::tween::Kill(bar);
        // Sets the bar at once for an unchanged level or an ordinary step: going from (2, 1) to
        // (2, 2) shows 2 / 5 = 0.4. A step count of 0 after a change means an advance, so (2, 4)
        // to (3, 0) takes the animated branch, as does reaching the top stage.
        if (sameAsShown || (big < 5 && small != 0)) {
            bar->SetFillAmount(big >= 5 ? 1.f : static_cast<float>(small) / 5.f);
        } else {
            // A step finished while the screen is open: the bar fills up in 0.15 s, and a new
            // stage (below the top) then starts empty.
            engine::Ref<engine::ui::Image> ref = bar;
            // Read before the tween starts and captured by value. At the top stage it is false, so
            // the bar stays full when the fill ends.
            const bool restart = big < 5;
            engine::tween::Float(bar->fillAmount(), 1.f, kFillSeconds, [ref](float v) {
                if (ref) ref->SetFillAmount(v);
            }).SetTarget(bar).OnComplete([ref, restart] {
                if (ref && restart) ref->SetFillAmount(0.f);
            });
        }
    }
    // The top stage has no next step to hint at, and the hint row was already hidden above.
    if (big < 5) SetIncreaseInfo();
}

void BuildingMain_Panel_TopCommon::SetIncreaseInfo() {
    // Null when there is no such row; both hints and their parent are then hidden.
    const BuildLevel_ExcleField* row = GlobalMethod::Ins()->GetClickBuildLevelExcleData_AddSmall_1();
    const bool one = row && !row->ShowUItype1.empty();
    const bool two = row && !row->ShowUItype2.empty();
    build_ui::SetActive(item1.get(), one);
    build_ui::SetActive(item2.get(), two);
    // Narrows what Flash set: below the top stage the row is still hidden when neither value has a
    // type, so no empty strip is left.
    build_ui::SetActive(arrorStageTrans.get(), one || two);
    if (one && item1) item1->Flash(0, *row);
    if (two && item2) item2->Flash(1, *row);
}

void BuildingMain_Panel_TopCommon::OnUpgrade() {
    RoomSave* save = ClickedSave();
    if (!save) return;
    engine::Log::Info(fmt::format("room detail: upgraded to ({0}, {1})", save->level_big, save->level_small));
    // Expects the level to be raised already, since the step below is worked out from the new
    // value.
    Play(workBenchPartic.get());
    // The step just filled, counted from 0. Reaching (2, 3) gives 2, the third segment, whose
    // centre is at x = -152 + 2 * 76 = 0. A step count of 0 gives -1, and then no burst plays.
    const int step = save->level_small - 1;
    if (upgradePartic && step >= 0 && step < static_cast<int>(effMovePosArray.size())) {
        // Moved before Play, so the burst starts over the new segment and not the last one used.
        if (upgradeParticParentTrans) upgradeParticParentTrans->SetLocalPosition(effMovePosArray[static_cast<std::size_t>(step)]);
        Play(upgradePartic.get());
        engine::Log::Info(fmt::format("room detail: the upgrade burst plays over step {0}", step + 1));
    }
}

void BuildingMain_Panel_TopCommon::OnAdvanceFlash() {
    RoomSave* save = ClickedSave();
    if (!save) return;
    const BuildBase_ExcleField* base = build_ui::FindBuildBase(save->RoomId);
    // Stage names count from 1, so level_big 2 loads "Stage_3"; anything from 5 up stays on
    // "Stage_6".
    const std::string stage = save->level_big >= 5 ? "Stage_6" : fmt::format("Stage_{0}", save->level_big + 1);
    if (base) FunctionMergeSprites::LoadSprite(workbenchIconImg.get(), base->StageIcon, stage);
    if (const BuildLevel_ExcleField* row = GlobalMethod::Ins()->GetClickBuildLevelExcleData())
        if (workbenchNameText) workbenchNameText->SetText(build_ui::PairText(row->AdvName));
    // These play on every call, which is why OnShow stops them again after using this method to
    // set the icon.
    Play(workBenchPartic.get());
    Play(advancePartic.get());
}

// Lights the segment the next step would fill: at (2, 3) that is index 3, the fourth. All the
// others are switched off in the same pass, and without a save the index is -1, so none is lit.
void BuildingMain_Panel_TopCommon::ShowUpgradeBlend(bool show) {
    RoomSave* save = ClickedSave();
    const int at = save ? save->level_small : -1;
    for (std::size_t i = 0; i < upgradeBlendObjArray.size(); ++i)
        build_ui::SetActive(upgradeBlendObjArray[i].get(), show && static_cast<int>(i) == at);
}

// ---------------------------------------------------------------- workers

void BuildingMain_Panel_MidCommon::Init() {
    engine::Ref<BuildingMain_Panel_MidCommon> self = this;
    // Shared by both buttons and copied into each listener, so it outlives Init. The worker change
    // comes first, then the redraw of this row, then m_OnClickAction, through which the panel
    // refreshes output and time; both redraws therefore see the new worker count.
    auto act = [self](bool add) {
        if (!self) return;
        RoomBase* room = Clicked();
        if (!room) return;
        if (add) GlobalMethod::Ins()->OnAddWorker(*room);
        else GlobalMethod::Ins()->OnReduceWorker(*room);
        self->Flash();
        if (self->m_OnClickAction) self->m_OnClickAction();
    };
    if (AddWorkerBlueBtn) AddWorkerBlueBtn->onClick.AddListener([act] { act(true); });
    if (ReduceWorkerBlueBtn) ReduceWorkerBlueBtn->onClick.AddListener([act] { act(false); });
}

// Maps a worker's most severe state to a sprite in the "PeopleNotice" set; a state not listed gets
// the green one.
const char* BuildingMain_Panel_MidCommon::NeedIcon(int negativeState) {
    switch (static_cast<NegativeState>(negativeState)) {
        case NegativeState::injured: return "PeopleNotice_Sick";
        case NegativeState::exhausted: return "PeopleNotice_Sleep";
        case NegativeState::hungry: return "PeopleNotice_Food";
        case NegativeState::dehydrated: return "PeopleNotice_Water";
        default: return "PeopleNotice_Green";
    }
}

void BuildingMain_Panel_MidCommon::Flash() {
    RoomBase* room = Clicked();
    if (!room) return;
    const int cur = room->curWorker(), max = room->maxWorker();
    if (WorkerNumberText) WorkerNumberText->SetText(fmt::format("{0}/{1}", cur, max));
    // Each button has a grey twin in the same place, and the paired conditions are exact
    // opposites, so one of the two is always shown. The grey ones are plain images without a click
    // listener.
    build_ui::SetActive(ReduceWorkerBlueBtn.get(), cur > 0);
    build_ui::SetActive(ReduceWorkerGaryBtn.get(), cur <= 0);
    build_ui::SetActive(AddWorkerBlueBtn.get(), cur < max);
    build_ui::SetActive(AddWorkerGaryBtn.get(), cur >= max);
    // The dot needs both a free place and IsCanAddWorker's consent.
    build_ui::SetActive(redPointObj.get(), cur < max && GlobalMethod::Ins()->IsCanAddWorker(room));
    if (workerSlotParent) {
        constexpr float kSlot = 44.f;
        // Slots are made on demand and kept. A room with fewer places hides the surplus below
        // instead of destroying it. Slot i sits at x = 44 * i, so the third is at 88, and each is
        // 40 wide, leaving a gap of 4.
        while (static_cast<int>(workerSlots.size()) < max) {
            const float x = kSlot * static_cast<float>(workerSlots.size());
            workerSlots.emplace_back(UIFactory::AddImage("WorkerSlot", workerSlotParent.get(), engine::Color::white(),
                                                         {x, 0}, {kSlot - 4, kSlot - 4}));
        }
        for (std::size_t i = 0; i < workerSlots.size(); ++i) {
            engine::ui::Image* slot = workerSlots[i].get();
            const bool shown = static_cast<int>(i) < max;
            build_ui::SetActive(slot, shown);
            if (!shown) continue;
            // Slots follow the order of allRole, which may be shorter than the room's maximum;
            // places beyond its end are drawn as empty.
            IRoomWorker* w = i < room->allRole.size() ? room->allRole[i].get() : nullptr;
            auto* role = w ? dynamic_cast<Role_Base*>(w->WorkerBehaviour()) : nullptr;
            if (!role) {
                // An empty place, or a worker whose behaviour is not a Role_Base, shows the green
                // sprite at a quarter of its opacity.
                slot->SetColor({1, 1, 1, 0.25f});
                FunctionMergeSprites::LoadSprite(slot, "PeopleNotice", "PeopleNotice_Green");
                continue;
            }
            // Slots are reused, so the faded colour from an earlier empty draw has to be reset.
            slot->SetColor(engine::Color::white());
            FunctionMergeSprites::LoadSprite(slot, "PeopleNotice", NeedIcon(static_cast<int>(role->MostSevereState())));
        }
    }
    // Logged as an error, because the number above comes from curWorker while the slots come from
    // allRole; a mismatch makes the two disagree on screen.
    if (cur != static_cast<int>(room->allRole.size()))
        engine::Log::Error(fmt::format("BUG:员工数量和给出的不一致  {0}:{1}", cur, room->allRole.size()));
}

void BuildingMain_Panel_MidCommon::Update() {
    // A negative waitLeft means no countdown is running. From zero up it counts down and redraws
    // the row once, on the frame it passes below zero.
    if (waitLeft < 0) return;
    waitLeft -= engine::Time::deltaTime();
    if (waitLeft < 0) Flash();
}

// ---------------------------------------------------------------- upgrade

void BuildingMain_Panel_DownCommon::OnLackResGrayBtnClick() {
    // A registered guide takes over the click completely; the plain material tip appears only when
    // there is none.
    if (IGuideLackResHooks* guide = ScreenSeams::guideLackRes().get()) {
        guide->OnLackResGrayBtnClick();
        return;
    }
    build_ui::MaterialTip();
}

void BuildingMain_Panel_DownCommon::Init() {
    engine::Ref<BuildingMain_Panel_DownCommon> self = this;
    if (downCommonUpgradeGreenBtn)
        downCommonUpgradeGreenBtn->onClick.AddListener([self] {
            if (self) self->OnUpgradeClick();
        });
    if (downCommonUpgradeYellowBtn)
        downCommonUpgradeYellowBtn->onClick.AddListener([self] {
            if (self) self->OnAdvanceClick();
        });
    if (downCommonUpgradeGaryBtn)
        downCommonUpgradeGaryBtn->onClick.AddListener([] {
            // The grey button still takes clicks, so a player short of materials is told why
            // nothing happens.
            build_ui::Sound(MusicType_UI::M_Click_Gray);
            OnLackResGrayBtnClick();
        });
}

// Checks the row that the last Flash stored, so Flash has to run first; without a row the answer
// is false. Holding exactly the needed amount is enough.
bool BuildingMain_Panel_DownCommon::IsMeetCondtion() const {
    if (!buildLevExcleData) return false;
    const auto& mats = buildLevExcleData->UpgradeMat;
    const auto& counts = buildLevExcleData->UpMatCount;
    for (std::size_t i = 0; i < mats.size(); ++i) {
        // An id of 0 marks an unused place in the cost list and costs nothing.
        if (mats[i] == 0) continue;
        // The two lists are matched by index; an id without a count counts as needing 0.
        const int need = i < counts.size() ? counts[i] : 0;
        if (GameDataMgr::Ins()->GetResNum(mats[i]) < need) return false;
    }
    return true;
}

void BuildingMain_Panel_DownCommon::Flash() {
    // Any redraw, timed or not, starts the one-second wait over and turns the timer on; OnHide
    // turns it off.
    curTime = 0;
    startUpdate = true;
    RoomSave* save = ClickedSave();
    if (!save) return;
    // Caches the cost row of the present level. IsMeetCondtion and SetCost both read it, so it
    // must be reloaded after each level change and not before the charge.
    buildLevExcleData = GlobalMethod::Ins()->GetClickBuildLevelExcleData();
    if (save->level_big >= 5) {
        build_ui::SetActive(costItemObj.get(), false);
        // At the top stage there is no cost. The green button is shown with "Max" on it, and
        // OnUpgradeClick answers a click with the error sound.
        ShowDiffCorlor(1, true);
        return;
    }
    build_ui::SetActive(costItemObj.get(), true);
    // Counts the cells used, apart from the list index, so unused places leave no gap. Ids {7, 0,
    // 9} fill the first two cells and the loop below hides the third.
    std::size_t n = 0;
    if (buildLevExcleData) {
        const auto& mats = buildLevExcleData->UpgradeMat;
        const auto& counts = buildLevExcleData->UpMatCount;
        for (std::size_t i = 0; i < mats.size() && n < matCostItemList.size(); ++i) {
            if (mats[i] == 0) continue;
            build_ui::SetActive(matCostItemList[n].get(), true);
            matCostItemList[n]->FlashMat(mats[i], i < counts.size() ? counts[i] : 0);
            ++n;
        }
    }
    for (std::size_t i = n; i < matCostItemList.size(); ++i) build_ui::SetActive(matCostItemList[i].get(), false);
    const bool affordable = IsMeetCondtion();
    // The highlighted segment on the bar follows the same test as the button, so both change
    // together when the stock does.
    if (auto* panel = BuildingMain_Panel::Ins()) panel->ShowUpgradeBlend(affordable);
    // Steps 0 to 3 lead to a plain upgrade: green when affordable, otherwise grey. Step 4 leads to
    // the next stage: yellow when affordable, otherwise grey with the advance wording.
    if (save->level_small != 4) ShowDiffCorlor(affordable ? 1 : 3, false);
    else ShowDiffCorlor(affordable ? 2 : 3, true);
}

// `type` is 1 green, 2 yellow or 3 grey, and one button is shown at a time. `max` changes meaning
// with it: on green it means the top stage, on grey that the next step is an advance, and yellow
// ignores it.
void BuildingMain_Panel_DownCommon::ShowDiffCorlor(int type, bool max) {
    shownType = type;
    build_ui::SetActive(downCommonUpgradeYellowBtn.get(), type == 2);
    build_ui::SetActive(downCommonUpgradeGreenBtn.get(), type == 1);
    build_ui::SetActive(downCommonUpgradeGaryBtn.get(), type == 3);
    if (type == 1 && upgradeGreenText) upgradeGreenText->SetText(max ? "Max" : build_ui::Line(text_pairs::UpgradeWord));
    if (type == 3 && upgradeGrayText) upgradeGrayText->SetText(max ? build_ui::Line(text_pairs::AdvanceWord) : build_ui::Line(text_pairs::UpgradeWord));
}

// Charges the stored row, so it has to run before the level rises and Flash loads the row of the
// next one. Both click handlers test IsMeetCondtion first.
void BuildingMain_Panel_DownCommon::SetCost() {
    if (!buildLevExcleData) return;
    RoomBase* room = Clicked();
    GameDataMgr& mgr = *GameDataMgr::Ins();
    const auto& mats = buildLevExcleData->UpgradeMat;
    const auto& counts = buildLevExcleData->UpMatCount;
    for (std::size_t i = 0; i < mats.size(); ++i) {
        if (mats[i] == 0) continue;
        const int need = i < counts.size() ? counts[i] : 0;
        // Stock is read again per material. One that falls short is logged and skipped while the
        // others are still charged.
        const int have = mgr.GetResNum(mats[i]);
        if (have < need) {
            engine::Log::Error(fmt::format("BUG:显示可以升级，但是点击升级时材料不够：ID {0} --  数量 {1},当前数量：{2}", mats[i], need, have));
            continue;
        }
        // The cost goes in as a negative amount, while RecordBuildCost below takes the same cost
        // as a positive one.
        mgr.SetResNum(mats[i], -need, false);
        GlobalMethod::Ins()->RecordBuildCost(mats[i], need);
    }
    // A weapon room's upgrade moves the battle screen's bullet maximum.
    if (room && room->GetRoomType() == RoomType::weapon)
        if (auto& f = Room_Weapon::onMaxBulletChange(); f) f();
}

void BuildingMain_Panel_DownCommon::OnUpgradeClick() {
    RoomSave* save = ClickedSave();
    if (!save) return;
    // The green button is also the one shown at the top stage, so a click there has to be turned
    // away before anything is charged.
    if (save->level_big >= 5) {
        build_ui::Sound(MusicType_UI::M_Click_Error);
        engine::Log::Info("满级了");
        return;
    }
    // Tested again at the click, because the stock may have changed since the last redraw, which
    // can be up to about a second old.
    if (!IsMeetCondtion()) {
        build_ui::MaterialTip();
        return;
    }
    // Pay, raise the level, redraw: charging after the level change and a redraw would take the
    // price of the following step.
    SetCost();
    build_ui::Sound(MusicType_UI::M_BuildingUpgrade);
    GlobalMethod::Ins()->OnBuildUpgrade();
    if (auto* panel = BuildingMain_Panel::Ins()) {
        panel->FlashTopCommonAndDownCommon();
        panel->FlashDiffTypeController();
    }
    ReportUpgradeTask(save->RoomId);
    // Loads the cost row of the new level and picks the button again. The panel calls above do not
    // redraw this part.
    Flash();
}

void BuildingMain_Panel_DownCommon::OnAdvanceClick() {
    // No test for the top stage here: Flash shows the yellow button only below it, at step 4.
    RoomSave* save = ClickedSave();
    if (!save) return;
    if (!IsMeetCondtion()) {
        build_ui::MaterialTip();
        return;
    }
    SetCost();
    build_ui::Sound(MusicType_UI::M_BuildingAdvance);
    GlobalMethod::Ins()->OnBuildAdvance();
    // Redraws the whole panel, this part included, so the cost row already belongs to the new
    // stage afterwards; SetCost must come before it.
    if (auto* panel = BuildingMain_Panel::Ins()) panel->OnAdvance();
    ReportUpgradeTask(save->RoomId);
    Flash();
}

void BuildingMain_Panel_DownCommon::Update() {
    // Set by Flash and cleared by the panel's OnHide, so a hidden screen does no timed work.
    if (!startUpdate) return;
    curTime += engine::Time::deltaTime();
    // The repeated redraw lets the cost numbers and the button colour follow materials that arrive
    // or are spent while the screen is open.
    if (curTime > 1.f) {
        curTime = 0;
        Flash();
    }
}

// ---------------------------------------------------------------- frame

BuildingMain_Panel::BuildingMain_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

void BuildingMain_Panel::Build(BuildingMain_Panel& p) {
    // Creates nodes and fills the panel's fields, but attaches no click listeners; OnInit and the
    // parts' Init methods do that and skip buttons that are null.
    engine::Transform* root = p.transform();
    auto* bg = UIFactory::AddImage("BG", root, {0.93f, 0.91f, 0.86f, 1}, {0, -250}, {700, 780});
    engine::Transform* box = bg->transform();
    p.closeBtn = UIFactory::AddButton("closeBtn", box, "X", {310, 350}, {64, 64}, {0.75f, 0.3f, 0.3f, 1});

    // Top: name, level, progress, next-step hints, delete.
    engine::GameObject* topGo = UIFactory::Node("topCommonController", box, {0, 260}, {680, 220});
    auto* top = topGo->AddComponent<BuildingMain_Panel_TopCommon>();
    engine::Transform* tt = topGo->transform();
    top->BuildNameText = Label("BuildNameText", tt, 36, {-140, 80}, {360, 50});
    top->CurLevText = Label("CurLevText", tt, 28, {-230, 30}, {140, 40});
    // The label's game object is what is kept, since Flash just switches the arrow on and off; its
    // text is fetched back once to write the sign.
    top->yellowArrow = Label("yellowArrow", tt, 28, {-140, 30}, {40, 40})->gameObject();
    static_cast<engine::ui::Text*>(top->yellowArrow->GetComponent<engine::ui::Text>())->SetText(">");
    top->NextLevText = Label("NextLevText", tt, 28, {-60, 30}, {140, 40});
    auto* barBg = UIFactory::AddImage("fillBG", tt, {0.3f, 0.3f, 0.32f, 1}, {-130, -20}, {380, 26});
    top->fillImg = UIFactory::AddImage("fillImg", barBg->transform(), {0.35f, 0.75f, 0.4f, 1}, {0, 0}, {380, 26});
    // SetFillAmount drives the bar, which needs the filled type; the horizontal method makes it
    // grow along its length.
    top->fillImg->SetType(engine::ui::Image::Type::Filled);
    top->fillImg->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    top->fillImg->SetFillOrigin(0);
    // Five segments of 76 cover the 380 wide bar. Their centres run from -152 to 152, so the first
    // spans -190 to -114. Highlight and burst position share the index, which ShowUpgradeBlend and
    // OnUpgrade rely on, and Flash divides the step count by the same five.
    for (int i = 0; i < 5; ++i) {
        const float x = -152.f + 76.f * static_cast<float>(i);
        auto* h = UIFactory::AddImage("upgradeBlend", barBg->transform(), {1, 1, 0.6f, 0.6f}, {x, 0}, {76, 26});
        h->gameObject()->SetActive(false);
        top->upgradeBlendObjArray.emplace_back(h->gameObject());
        top->effMovePosArray.emplace_back(x, 0.f, 0.f);
    }
    top->upgradeParticParentTrans = UIFactory::Node("upgradeParticParentTrans", barBg->transform(), {0, 0}, {0, 0})->transform();
    top->arrorStageTrans = UIFactory::Node("arrorStageTrans", tt, {-130, -65}, {380, 50});
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* cell = UIFactory::Node("TopCommonItem", top->arrorStageTrans->transform(),
                                                   {-80.f + 160.f * static_cast<float>(i), 0}, {150, 44});
        auto* item = cell->AddComponent<BuildingMain_Panel_TopCommonItem>();
        item->iconImg = UIFactory::AddImage("iconImg", cell->transform(), Color::white(), {-50, 0}, {36, 36});
        item->numberText = Label("numberText", cell->transform(), 22, {20, 0}, {100, 40});
        (i == 0 ? top->item1 : top->item2) = item;
    }
    top->workbenchIconImg = UIFactory::AddImage("workbenchIconImg", tt, Color::white(), {200, 40}, {110, 110});
    top->workbenchNameText = Label("workbenchNameText", tt, 22, {200, -35}, {220, 36}, TextAnchor::MiddleCenter);
    top->deleteBtn = UIFactory::AddButton("deleteBtn", tt, "Demolish", {200, -85}, {170, 52}, {0.6f, 0.3f, 0.3f, 1});
    p.topCommonController = top;

    // Hero block.
    p.HaveHero_Obj = UIFactory::Node("HaveHero_Obj", box, {0, 110}, {660, 60});
    p.Hero_SP = UIFactory::Node("Hero_SP", p.HaveHero_Obj->transform(), {-300, 10}, {260, 300})->transform();
    // The hero's node is laid out at 260 by 300 and scaled to a quarter, so it takes up 65 by 75
    // in the block.
    p.Hero_SP->SetLocalScale({0.25f, 0.25f, 1.f});
    p.Hero_Btn = UIFactory::AddButton("Hero_Btn", p.HaveHero_Obj->transform(), "Hero", {-215, 0}, {110, 56});
    p.HeroLev_Text = Label("HeroLev_Text", p.HaveHero_Obj->transform(), 22, {-110, 0}, {90, 40});
    p.HeroOutPutMat_Img = UIFactory::AddImage("HeroOutPutMat_Img", p.HaveHero_Obj->transform(), Color::white(), {-60, 0}, {36, 36});
    p.HeroOutName_Text = Label("HeroOutName_Text", p.HaveHero_Obj->transform(), 22, {55, 0}, {190, 44});
    // The hero's bonus line names the hero and the post: shrink it to the block, never cut it.
    p.HeroOutName_Text->resizeTextForBestFit = true;
    p.HeroOutName_Text->resizeTextMinSize = 12;
    p.HeroOutName_Text->resizeTextMaxSize = 22;
    p.HeroOutPut_Text = Label("HeroOutPut_Text", p.HaveHero_Obj->transform(), 22, {200, 0}, {100, 40});
    // Has the same place and size as HaveHero_Obj; FlashHeroInfo shows one of them or neither.
    p.HeroEmpty_Obj = UIFactory::Node("HeroEmpty_Obj", box, {0, 110}, {660, 60});
    p.HeroEmpty_Btn = UIFactory::AddButton("HeroEmpty_Btn", p.HeroEmpty_Obj->transform(), "+ Hero", {-260, 0}, {120, 56},
                                           {0.5f, 0.5f, 0.55f, 1});

    // Kind views.
    engine::GameObject* views = UIFactory::Node("views", box, {0, -40}, {680, 260});
    BuildingMainViews v = BuildingMainViews::Make(views->transform());
    p.normalController = v.normal;
    p.twoLineController = v.twoLine;
    p.bedOnlyController = v.bed;
    p.medicalController = v.medical;
    p.exploreController = v.explore;

    // Workers.
    engine::GameObject* midGo = UIFactory::Node("midCommonController", box, {0, -200}, {680, 70});
    auto* mid = midGo->AddComponent<BuildingMain_Panel_MidCommon>();
    engine::Transform* mt = midGo->transform();
    Label("workersName", mt, 24, {-250, 0}, {150, 40})->SetText("Workers");
    mid->ReduceWorkerBlueBtn = UIFactory::AddButton("ReduceWorkerBlueBtn", mt, "-", {-100, 0}, {64, 56});
    mid->ReduceWorkerGaryBtn = UIFactory::AddImage("ReduceWorkerGaryBtn", mt, {0.6f, 0.6f, 0.6f, 1}, {-100, 0}, {64, 56})->gameObject();
    mid->WorkerNumberText = Label("WorkerNumberText", mt, 28, {0, 0}, {120, 44}, TextAnchor::MiddleCenter);
    mid->AddWorkerBlueBtn = UIFactory::AddButton("AddWorkerBlueBtn", mt, "+", {100, 0}, {64, 56});
    mid->AddWorkerGaryBtn = UIFactory::AddImage("AddWorkerGaryBtn", mt, {0.6f, 0.6f, 0.6f, 1}, {100, 0}, {64, 56})->gameObject();
    mid->workerSlotParent = UIFactory::Node("workerSlots", mt, {160, 0}, {180, 44})->transform();
    // A child of the blue add button, so hiding that button hides the dot too.
    mid->redPointObj = UIFactory::AddImage("redPointObj", mid->AddWorkerBlueBtn->transform(), {0.9f, 0.1f, 0.1f, 1}, {28, 24}, {16, 16})->gameObject();
    p.midCommonController = mid;

    // Upgrade or advance.
    engine::GameObject* downGo = UIFactory::Node("downCommonController", box, {0, -310}, {680, 130});
    auto* down = downGo->AddComponent<BuildingMain_Panel_DownCommon>();
    engine::Transform* dt = downGo->transform();
    down->costItemObj = UIFactory::Node("costItemObj", dt, {-110, 0}, {440, 60});
    // Flash fills at most as many cells as are made here, so a cost with more materials would need
    // more cells.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* cell = UIFactory::Node("MatCostItem", down->costItemObj->transform(),
                                                   {-150.f + 150.f * static_cast<float>(i), 0}, {140, 56});
        auto* item = cell->AddComponent<MatCostItem>();
        item->costMatImg = UIFactory::AddImage("Icon", cell->transform(), Color::white(), {-45, 0}, {40, 40});
        item->costMatNumberText = Label("Number", cell->transform(), 22, {25, 0}, {100, 40});
        down->matCostItemList.emplace_back(item);
    }
    // The three buttons lie on the same spot and ShowDiffCorlor shows one of them. Green and grey
    // start without text because their wording depends on the state.
    down->downCommonUpgradeGreenBtn = UIFactory::AddButton("downCommonUpgradeGreenBtn", dt, "", {220, 0}, {200, 80}, {0.27f, 0.62f, 0.35f, 1});
    // Relies on AddButton giving the button a child named "Text"; the result of Find is used
    // without a null check.
    down->upgradeGreenText = down->downCommonUpgradeGreenBtn->transform()->Find("Text")->GetComponent<engine::ui::Text>();
    down->downCommonUpgradeYellowBtn = UIFactory::AddButton("downCommonUpgradeYellowBtn", dt, "Advance", {220, 0}, {200, 80}, {0.9f, 0.7f, 0.2f, 1});
    down->downCommonUpgradeGaryBtn = UIFactory::AddButton("downCommonUpgradeGaryBtn", dt, "", {220, 0}, {200, 80}, {0.55f, 0.55f, 0.58f, 1});
    down->upgradeGrayText = down->downCommonUpgradeGaryBtn->transform()->Find("Text")->GetComponent<engine::ui::Text>();
    p.downCommonController = down;
}

void BuildingMain_Panel::OnInit() {
    ins_ = this;
    engine::Ref<BuildingMain_Panel> self = this;
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->CloseSelf();
        });
    // Looks up the room at the moment of the click. The hero id is recorded before the hero screen
    // is opened by name, so it is in place when that screen shows. The flag is true from the empty
    // block and false from a deployed hero.
    auto hero = [](bool preview) {
        RoomSave* save = ClickedSave();
        if (!save) return;
        GlobalMethod::SetRecordHeroID(GetHeroIDByRoomID(save->RoomId), preview);
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName("HeroDataPanel");
    };
    if (HeroEmpty_Btn) HeroEmpty_Btn->onClick.AddListener([hero] { hero(true); });
    if (Hero_Btn) Hero_Btn->onClick.AddListener([hero] { hero(false); });
    if (topCommonController) topCommonController->Init();
    if (midCommonController) {
        // Adding or removing a worker changes what the room yields, so the view refreshes its
        // output and time without a full redraw.
        midCommonController->m_OnClickAction = [self] {
            if (self) self->FlashOutputAndCostTime();
        };
        midCommonController->Init();
    }
    if (downCommonController) downCommonController->Init();
}

void BuildingMain_Panel::OnDestroy() {
    // Cleared only if it still points here, so destroying an older panel does not drop a newer one
    // that has taken its place.
    if (ins_ == this) ins_ = nullptr;
    UIBase::OnDestroy();
}

void BuildingMain_Panel::OnShow(const std::shared_ptr<UIData>&) {
    RoomBase* room = Clicked();
    RoomSave* save = ClickedSave();
    // The screen takes its room from GlobalMethod and not from the data argument, so the room must
    // be the clicked one before showing; otherwise the screen closes itself.
    if (!room || !save) {
        build_ui::Sound(MusicType_UI::M_CloseUIPanel);
        CloseSelf();
        return;
    }
    const BuildBase_ExcleField* base = build_ui::FindBuildBase(save->RoomId);
    if (!base) {
        CloseSelf();
        return;
    }
    FunctionMerge::PlayBuildingPanelOpenSfx(save->RoomId);
    FlashHeroInfo();
    // Has to come before CommomFlashAll below, since it stores the level that the first Flash
    // compares with.
    if (topCommonController) topCommonController->OnShow();
    uiShowType = base->UIType;
    // The order must match UIType 1 to 5 and the cases in CurrentView; the value minus one is the
    // index.
    BuildingMain_Panel_ViewBase* views[5] = {normalController.get(), twoLineController.get(), bedOnlyController.get(),
                                            medicalController.get(), exploreController.get()};
    // Keeps the index below within the array when the table holds a value outside 1 to 5.
    if (uiShowType < 1 || uiShowType > 5) {
        engine::Log::Error("BUG!!! BuildBase row " + std::to_string(base->ID) + " has UIType " + std::to_string(uiShowType));
        return;
    }
    for (int i = 0; i < 5; ++i) build_ui::SetActive(views[i], i + 1 == uiShowType);
    BuildingMain_Panel_ViewBase* view = views[uiShowType - 1];
    if (view) {
        // A view is set up the first time a room needs it, so kinds never opened cost nothing
        // beyond their nodes.
        if (!view->isInit) view->Init();
        view->Flash();
    }
    CommomFlashAll();
    engine::Log::Info(fmt::format("BuildingMain_Panel: room {0} on {1} at ({2}, {3}), view {4}", save->RoomId,
                                  static_cast<int>(room->roomLayout()), save->level_big, save->level_small, uiShowType));
    // A one-time request: the flag is cleared before the finger is shown, so the next opening
    // comes without it.
    if (guideFingerOnUpgrade) {
        guideFingerOnUpgrade = false;
        if (Tips_Panel* tips = Tips_Panel::Ins(); tips && GetUpgradeBtnTrans()) tips->ShowGuideFinger(GetUpgradeBtnTrans(), true);
        engine::Log::Info("guide finger: room detail upgrade button");
    }
}

void BuildingMain_Panel::OnHide() {
    // Ends the one-second redraw of the cost part; the next Flash starts it again.
    if (downCommonController) downCommonController->startUpdate = false;
    if (CarmerMgr* cam = CarmerMgr::Ins()) cam->OnBuildUI_Exit();
    if (auto* arrows = FrameworkHooks::Get().guideArrows.get()) arrows->HideGuidFinger();
}

void BuildingMain_Panel::CommomFlashAll() {
    if (topCommonController) topCommonController->Flash();
    if (downCommonController) downCommonController->Flash();
    // The bed view (3) and the explore view (5) go without the worker row. uiShowType has to be
    // set before this runs.
    const bool workers = uiShowType != 3 && uiShowType != 5;
    build_ui::SetActive(midCommonController.get(), workers);
    if (workers && midCommonController) midCommonController->Flash();
}

void BuildingMain_Panel::OnUpgrade() {
    if (topCommonController) {
        // The texts and the bar take the new level first, then the burst plays over the step just
        // filled.
        topCommonController->Flash();
        topCommonController->OnUpgrade();
    }
    FlashDiffTypeController();
}

void BuildingMain_Panel::OnAdvance() {
    // Brings level, cost and workers up to the new stage, then the view, and finally swaps the
    // stage icon and plays its effects.
    CommomFlashAll();
    FlashDiffTypeController();
    if (topCommonController) topCommonController->OnAdvanceFlash();
}

void BuildingMain_Panel::FlashTopCommonAndDownCommon() {
    // Redraws the top part alone; OnUpgradeClick, which calls this, ends with a Flash of the lower
    // part itself.
    if (topCommonController) {
        topCommonController->Flash();
        topCommonController->OnUpgrade();
    }
}

// Null for a type outside 1 to 5 or a view that was not made, so callers test the result.
BuildingMain_Panel_ViewBase* BuildingMain_Panel::CurrentView() const {
    switch (uiShowType) {
        case 1: return normalController.get();
        case 2: return twoLineController.get();
        case 3: return bedOnlyController.get();
        case 4: return medicalController.get();
        case 5: return exploreController.get();
        default: return nullptr;
    }
}

void BuildingMain_Panel::FlashDiffTypeController() {
    if (BuildingMain_Panel_ViewBase* v = CurrentView()) v->Flash();
}

void BuildingMain_Panel::FlashOutputAndCostTime() {
    if (BuildingMain_Panel_ViewBase* v = CurrentView()) v->FlashOutputAndCostTime();
}

void BuildingMain_Panel::FlashHeroInfo() {
    RoomBase* room = Clicked();
    RoomSave* save = ClickedSave();
    GameDataMgr& mgr = *GameDataMgr::Ins();
    // Without loaded data the hero system counts as locked, and the block is hidden.
    const bool unlocked = mgr.data && mgr.data->systemUnlock[static_cast<std::size_t>(SystemUnlockType::Hero)];
    const RoomType kind = room ? room->Kind() : RoomType::_lock;
    // Dorm, weapon and explore rooms take no hero here, so neither the hero nor the empty block is
    // shown.
    if (!room || !save || !unlocked || kind == RoomType::dorm || kind == RoomType::weapon || kind == RoomType::explore) {
        build_ui::SetActive(HaveHero_Obj.get(), false);
        build_ui::SetActive(HeroEmpty_Obj.get(), false);
        return;
    }
    // Without the lookup hooked up the id is 0, which is drawn as an empty post.
    const int heroId = deployedHeroOf ? deployedHeroOf(*room) : 0;
    if (heroId <= 0) {
        build_ui::SetActive(HaveHero_Obj.get(), false);
        build_ui::SetActive(HeroEmpty_Obj.get(), true);
        return;
    }
    build_ui::SetActive(HaveHero_Obj.get(), true);
    build_ui::SetActive(HeroEmpty_Obj.get(), false);
    const HeroBase_ExcleField& hero = HeroBase_ExcleData::GetDataByID(heroId);
    // Skeleton, bonus line and icon are set up when the room differs from the one last drawn, so
    // redrawing the same room does not restart the animation.
    if (room->GetInstanceID() != recordHeroSpHashCode) {
        const bool new2 = kind == RoomType::livestock || kind == RoomType::guangBo || kind == RoomType::recycling_center;
        const bool playing = hero_ui::PlayHeroSkeleton(Hero_SP.get(), hero, new2 ? "new2" : "animation");
        engine::Log::Info(std::string("room detail hero animation: ") + (new2 ? "new2" : "animation") +
                          (playing ? "" : " (no skeleton)"));
        if (HeroOutName_Text) {
            // The line's place for the value stays empty here: the value has its own text beside it.
            std::string line = build_ui::PairText(hero.EffDes, {std::string()});
            while (!line.empty() && line.back() == ' ') line.pop_back();
            HeroOutName_Text->SetText(line);
        }
        FunctionMergeSprites::LoadSprite(HeroOutPutMat_Img.get(), "BuildMaterial_SmallIcon", hero.HeroEffIcon);
    }
    const HeroSave* hs = mgr.GetHeroDataSave(heroId);
    // A hero without a save entry is shown at level 1.
    const int level = hs ? hs->heroLevel : 1;
    if (room->GetInstanceID() != recordHeroSpHashCode || level != recordHeroLevel) {
        if (HeroLev_Text) HeroLev_Text->SetText(fmt::format("Lv.{0}", level));
        const auto& levels = HeroLevel_ExcleData::GetArray();
        int bonus = 0;
        // The bonus is found by level, then by room id, both counted from 1: level 3 in room kind
        // 4 reads row 2, entry 3. Anything outside the tables leaves it at 0, shown as "+0%".
        if (level >= 1 && level <= static_cast<int>(levels.size())) {
            const auto& eff = levels[static_cast<std::size_t>(level - 1)].HeroEff;
            const int idx = save->RoomId - 1;
            if (idx >= 0 && idx < static_cast<int>(eff.size())) bonus = eff[static_cast<std::size_t>(idx)];
        }
        const int type = hero.EffectBonusType;
        // These types are written as a percentage. Any other is logged and hides both blocks,
        // rather than showing a number with the wrong unit.
        if (type == 101 || type == 102 || type == 105 || type == 106) {
            if (HeroOutPut_Text) HeroOutPut_Text->SetText(fmt::format("+{0}%", bonus));
        } else {
            engine::Log::Error("BUG::未处理的加成类型 " + std::to_string(type));
            build_ui::SetActive(HaveHero_Obj.get(), false);
            build_ui::SetActive(HeroEmpty_Obj.get(), false);
        }
    }
    // Stored last, because both comparisons above need the values from the previous draw.
    recordHeroSpHashCode = room->GetInstanceID();
    recordHeroLevel = level;
}

void BuildingMain_Panel::ShowUpgradeBlend(bool show) {
    if (topCommonController) topCommonController->ShowUpgradeBlend(show);
}

// Gives the green button even while it is hidden; null when the lower part or the button does not
// exist.
engine::Transform* BuildingMain_Panel::GetUpgradeBtnTrans() const {
    return downCommonController && downCommonController->downCommonUpgradeGreenBtn
               ? downCommonController->downCommonUpgradeGreenBtn->transform()
               : nullptr;
}

// Indexes are 0 add worker, 1 upgrade, 2 advance and 3 hero. A returned button may be inactive at
// that moment, and any other index gives null.
engine::ui::Button* BuildingMain_Panel::GetGuideButton(int index) const {
    switch (index) {
        case 0: return midCommonController ? midCommonController->AddWorkerBlueBtn.get() : nullptr;
        case 1: return downCommonController ? downCommonController->downCommonUpgradeGreenBtn.get() : nullptr;
        case 2: return downCommonController ? downCommonController->downCommonUpgradeYellowBtn.get() : nullptr;
        case 3: return Hero_Btn.get();
        default: return nullptr;
    }
}

engine::ui::Button* BuildingMain_Panel::GetCanteenBtn() const {
    return normalController ? normalController->canteenBtn.get() : nullptr;
}

void BuildingMain_Panel::GuideFlash() {
    if (midCommonController) midCommonController->Flash();
}

int BuildingMain_Panel::GetHeroIDByRoomID(int roomID) {
    // The first row whose ShopID1 matches wins. 0 means that no hero belongs to the room kind.
    for (const auto& row : HeroBase_ExcleData::GetArray())
        if (row.ShopID1 == roomID) return row.HeroID;
    return 0;
}

}  // namespace game
