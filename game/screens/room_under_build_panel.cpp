/*
 * Shows one construction site and lets the player complete it early. OnShow takes the site from
 * the panel data, RefreshView fills in what stays fixed while the panel is open, and Update keeps
 * the countdown, bar and price current through RefreshTimer. Both finish buttons pass
 * CanFinishBuildNow first and end in TryFinishBuild, which checks again before completing the
 * site. The shared state is panelData: while it is empty, build() gives null and the refresh
 * methods do nothing.
 */
#include "game/framework/l10n/text_pairs.h"
#include "game/screens/room_under_build_panel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_factory.h"
#include "game/base/building_item.h"
#include "game/config/game_const.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/build_select_panel.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/save_records.h"

namespace game {

using engine::Color;
using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {
// Null when the site, its building item or the save is missing; callers test this one result
// instead of each link.
BuildingSave* SlotSave(RoomState_Build* b) {
    return b && b->buildingItem ? b->buildingItem->buildingSave : nullptr;
}
// The room id comes from the current room's record when there is one, otherwise from the id stored
// for the construction.
int RoomBeingBuilt(const BuildingSave& s) { return s.curRoom ? s.curRoom->RoomId : s.ConstRoomId; }
}  // namespace

RoomUnderBuild_Panel::RoomUnderBuild_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Dialog;
    showMode = UIShowMode::Null;
}

// Creates the widgets and leaves the translated texts empty; OnInit and the refresh methods fill
// them.
void RoomUnderBuild_Panel::Build(RoomUnderBuild_Panel& p) {
    engine::Transform* root = p.transform();
    auto* shade = UIFactory::Fill("closeBg_btn", root);
    shade->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.5f});
    p.closeBg_btn = shade->AddComponent<engine::ui::Button>();
    engine::Transform* box = UIFactory::AddImage("Box", root, {0.93f, 0.91f, 0.86f, 1}, {0, 0}, {620, 760})->transform();
    // Fully transparent image over the whole box: without it a tap beside a button could reach the
    // shade behind, whose click closes the panel.
    UIFactory::AddImage("Raycast", box, {0, 0, 0, 0}, {0, 0}, {620, 760});  // taps on the box stay in it
    const Color ink{0.2f, 0.24f, 0.33f, 1};
    p.BuildTitle_text = UIFactory::AddText("BuildTitle_text", box, "", 36, {0, 330}, {500, 56}, ink);
    p.close_btn = UIFactory::AddButton("close_btn", box, "X", {270, 330}, {64, 64}, {0.75f, 0.3f, 0.3f, 1});
    p.Icon_Nimg = UIFactory::AddImage("Icon_Nimg", box, Color::white(), {0, 190}, {150, 150});
    p.name_text = UIFactory::AddText("name_text", box, "", 32, {0, 85}, {560, 50}, ink);
    p.desc_text = UIFactory::AddText("desc_text", box, "", 22, {0, 25}, {540, 70}, {0.3f, 0.32f, 0.38f, 1});
    auto* barBg = UIFactory::AddImage("progressBG", box, {0.3f, 0.3f, 0.32f, 1}, {0, -50}, {500, 36});
    p.progressFill_img = UIFactory::AddImage("progressFill_img", barBg->transform(), {0.35f, 0.75f, 0.4f, 1}, {0, 0}, {500, 36});
    // Filled type makes the fill amount set in RefreshTimer decide how much of the bar is drawn.
    p.progressFill_img->SetType(engine::ui::Image::Type::Filled);
    p.progressFill_img->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    p.progressFill_img->SetFillOrigin(0);
    p.timer_text = UIFactory::AddText("timer_text", barBg->transform(), "", 26, {0, 0}, {500, 36});
    p.finishTitle_text = UIFactory::AddText("finishTitle_text", box, "", 26, {0, -130}, {500, 40}, ink);
    p.adFinish_btn = UIFactory::AddButton("adFinish_btn", box, "", {0, -230}, {300, 100}, {0.9f, 0.6f, 0.2f, 1});
    p.obtain_text = UIFactory::AddText("obtain_text", p.adFinish_btn->transform(), "", 26, {0, 0}, {280, 90});
    // Sits at the same place as adFinish_btn; RefreshView activates exactly one of the two.
    p.gemFinish_btn = UIFactory::AddButton("gemFinish_btn", box, "", {0, -230}, {300, 100}, {0.3f, 0.55f, 0.85f, 1});
    p.gemCost_text = UIFactory::AddText("gemCost_text", p.gemFinish_btn->transform(), "", 30, {0, 0}, {280, 90});
    for (auto* t : {p.BuildTitle_text.get(), p.name_text.get(), p.timer_text.get(), p.finishTitle_text.get(),
                    p.obtain_text.get(), p.gemCost_text.get()})
        t->alignment = TextAnchor::MiddleCenter;
    p.desc_text->alignment = TextAnchor::UpperCenter;
}

void RoomUnderBuild_Panel::OnInit() {
    if (BuildTitle_text) BuildTitle_text->SetText(build_ui::Line(text_pairs::UnderConstruction));
    if (finishTitle_text) finishTitle_text->SetText(build_ui::Line(text_pairs::FinishNow));
    if (obtain_text) obtain_text->SetText(build_ui::Line(text_pairs::FinishNow));
    // The listeners hold a reference they test on each click rather than a bare this pointer.
    engine::Ref<RoomUnderBuild_Panel> self = this;
    for (auto* b : {closeBg_btn.get(), close_btn.get()})
        if (b)
            b->onClick.AddListener([self] {
                if (self) self->ClosePanel();
            });
    if (adFinish_btn)
        adFinish_btn->onClick.AddListener([self] {
            if (self) self->OnAdFinishClick();
        });
    if (gemFinish_btn)
        gemFinish_btn->onClick.AddListener([self] {
            if (self) self->OnGemFinishClick();
        });
}

void RoomUnderBuild_Panel::OnShow(const std::shared_ptr<UIData>& uiData) {
    // The cast gives null for missing data and for data of another type, so both end in the
    // warning branch below.
    panelData = std::dynamic_pointer_cast<RoomUnderBuild_PanelData>(uiData);
    if (!panelData || !panelData->build) {
        engine::Log::Warning(fmt::format("RoomUnderBuild_Panel.OnShow: invalid data panelData={0} build={1}",
                                       panelData != nullptr, panelData && panelData->build));
        // Dropped before closing, so an Update that still runs sees no site.
        panelData.reset();
        ClosePanel();
        return;
    }
    RefreshView();
    if (BuildingSave* save = SlotSave(build()))
        engine::Log::Info(fmt::format("RoomUnderBuild_Panel: room {0} on slot {1}, {2} s left", RoomBeingBuilt(*save),
                                      save->tabLayout, std::max(build()->buildHpLeft, 0)));
}

void RoomUnderBuild_Panel::OnHide() { panelData.reset(); }

// The time left changes while the panel is open, so it is read again on each update.
void RoomUnderBuild_Panel::Update() {
    if (build()) RefreshTimer();
}

void RoomUnderBuild_Panel::RefreshView() {
    BuildingSave* save = SlotSave(build());
    if (!save) return;
    // Without a config row the icon, name and description keep their earlier content, but the
    // buttons and timer are still refreshed.
    if (const BuildBase_ExcleField* row = build_ui::FindBuildBase(RoomBeingBuilt(*save))) {
        build_ui::LoadBuildIcon(Icon_Nimg.get(), *row);
        if (name_text) name_text->SetText(build_ui::PairText(row->BuildName));
        if (desc_text) desc_text->SetText(build_ui::PairText(row->BuildDesc));
    }
    const bool freeAds = GameDataMgr::Ins()->GetFreeAds();
    build_ui::SetActive(gemFinish_btn.get(), freeAds);
    build_ui::SetActive(adFinish_btn.get(), !freeAds);
    RefreshTimer();
}

void RoomUnderBuild_Panel::RefreshTimer() {
    RoomState_Build* b = build();
    BuildingSave* save = SlotSave(b);
    if (!save) return;
    const std::string time = FunctionMerge::TimeToString(std::max(b->buildHpLeft, 0));
    // Runs every update, so the text is set only when the string really changed.
    if (timer_text && timer_text->text() != time) timer_text->SetText(time);
    const int total = b->buildHpTotal();
    // Totals below 2 count as 1, which keeps the division below away from zero.
    const float t = total < 2 ? 1.f : static_cast<float>(total);
    // The bar shows the part already done: with a total of 60 and 15 left it is 1 - 15/60 = 0.75.
    // Negative time left counts as 0, so the bar ends at exactly 1.
    if (progressFill_img) progressFill_img->SetFillAmount(1.f - static_cast<float>(std::max(save->buildHpLeft, 0)) / t);
    const std::string gems = std::to_string(GetFinishGemCost());
    if (gemCost_text && gemCost_text->text() != gems) gemCost_text->SetText(gems);
}

// Entries missing from the rate count as 0, so an empty or one-entry list costs nothing, and a
// step of 0 or less returns before the division.
int RoomUnderBuild_Panel::FinishGemCost(int secondsLeft, bool freeAds, const std::vector<std::int32_t>& c) {
    if (freeAds) return 0;
    const int step = c.size() > 0 ? c[0] : 0;
    const int gems = c.size() > 1 ? c[1] : 0;
    if (step <= 0) return 0;
    // Rounds up in floating point, since integer division would drop the started step. With a rate
    // of [60, 2], 61 s is 2 steps and costs 4, 60 s costs 2, and 0 s costs 0.
    return gems * static_cast<int>(std::ceil(static_cast<double>(std::max(secondsLeft, 0)) / static_cast<double>(step)));
}

int RoomUnderBuild_Panel::GetFinishGemCost() const {
    BuildingSave* save = SlotSave(build());
    return FinishGemCost(save ? save->buildHpLeft : 0, GameDataMgr::Ins()->GetFreeAds(), GameConst::Ins()->BuildFinishCostGem);
}

// Not a pure query: whenever the answer is false it also closes the panel, so callers just return.
bool RoomUnderBuild_Panel::CanFinishBuildNow() {
    RoomState_Build* b = build();
    if (!b) {
        engine::Log::Error("RoomUnderBuild_Panel.CanFinishBuildNow: build is null");
        ClosePanel();
        return false;
    }
    // A site can be finished only while it has a building item, time left and has not been ended
    // already.
    if (b->buildingItem && b->buildHpLeft > 0 && !b->_buildEnded) return true;
    ClosePanel();
    return false;
}

void RoomUnderBuild_Panel::TryFinishBuild() {
    // Checked again here because the site may have completed by itself while the video was
    // playing.
    if (!CanFinishBuildNow()) return;
    engine::Log::Info("RoomUnderBuild_Panel: construction finished at once");
    build()->CompleteBuild();
}

void RoomUnderBuild_Panel::OnAdFinishClick() {
    if (!CanFinishBuildNow()) return;
    build_ui::Sound(MusicType_UI::M_Click);
    if (!playAd) {
        engine::Log::Warning("RoomUnderBuild_Panel: no rewarded video can be shown");
        return;
    }
    engine::Ref<RoomUnderBuild_Panel> self = this;
    // Completion hangs on the success callback, so a video that is not watched through leaves the
    // construction running.
    playAd("ad_BuildFinish", [self] {
        if (self) self->TryFinishBuild();
    });
}

void RoomUnderBuild_Panel::OnGemFinishClick() {
    if (!CanFinishBuildNow()) return;
    // With no-ads the cost is 0, so the button finishes the site without taking diamonds.
    const int cost = GetFinishGemCost();
    GameDataMgr& mgr = *GameDataMgr::Ins();
    if (mgr.GetResNum(ResType::Diamond) < cost) {
        build_ui::Sound(MusicType_UI::M_Click_Error);
        build_ui::TipLine(text_pairs::NotEnoughDiamonds);
        return;
    }
    build_ui::Sound(MusicType_UI::M_Click);
    // The amount passed is a change, not a new total, hence the minus sign.
    if (cost > 0) mgr.SetResNum(ResType::Diamond, -cost, false);
    TryFinishBuild();
}

void RoomUnderBuild_Panel::ClosePanel() { CloseSelf(); }

// Closes the panel only if it shows this very site. A null target is ignored, though build() is
// also null when nothing is shown.
void RoomUnderBuild_Panel::HideIfShowingThis(RoomState_Build* target) {
    if (target && build() == target) ClosePanel();
}

}  // namespace game
