#include "game/screens/top_panel.h"

#include <fmt/format.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/res_refresh_event_mgr.h"
#include "game/state/global_method.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;

Top_Panel::Top_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Home;
    showMode = UIShowMode::Null;
    refresh = true;
    refresh_Time = 0.5f;
}

void Top_Panel::Build(Top_Panel& p) {
    engine::Transform* root = p.transform();
    auto* bar = UIFactory::AddImage("TopBar", root, {0.08f, 0.1f, 0.12f, 0.9f}, {0, 580}, {720, 100});
    p.timeText = UIFactory::AddText("Time", bar->transform(), "00:00", 36, {-220, 0}, {200, 60});
    p.sunMoon = UIFactory::AddText("SunMoon", bar->transform(), "Moon", 32, {0, 0}, {160, 60});
    p.dayText = UIFactory::AddText("Day", bar->transform(), "Day 1", 32, {220, 0}, {200, 60});
    p.foodNumberText = UIFactory::AddText("FoodNumber", bar->transform(), "0", 28, {-220, -40}, {200, 40});
    p.waterNumberText = UIFactory::AddText("WaterNumber", bar->transform(), "0", 28, {220, -40}, {200, 40});
    for (auto* t : {p.timeText.get(), p.sunMoon.get(), p.dayText.get(), p.foodNumberText.get(), p.waterNumberText.get()})
        t->alignment = TextAnchor::MiddleCenter;
}

void Top_Panel::OnShow(const std::shared_ptr<UIData>&) {
    SetNightOrDayIcon();
    FlashFoodNumber();
    FlashWaterNumber();
    if (listening_) return;  // a show of the shown bar subscribes once
    auto& channel = ResRefreshEventMgr::Ins();
    channel.AddListener(ResType::Food, ResCallback::Bind(this, &Top_Panel::FlashFoodNumber));
    channel.AddListener(ResType::Water, ResCallback::Bind(this, &Top_Panel::FlashWaterNumber));
    listening_ = true;
}

void Top_Panel::OnHide() { StopListening(); }

void Top_Panel::OnDestroy() {
    StopListening();
    UIBase::OnDestroy();
}

void Top_Panel::StopListening() {
    if (!listening_) return;
    listening_ = false;
    ResRefreshEventMgr* channel = ResRefreshEventMgr::InsIfAlive();
    if (!channel) return;
    channel->RemoveListener(ResType::Food, ResCallback::Bind(this, &Top_Panel::FlashFoodNumber));
    channel->RemoveListener(ResType::Water, ResCallback::Bind(this, &Top_Panel::FlashWaterNumber));
}

void Top_Panel::FlashFoodNumber() {
    if (foodNumberText) foodNumberText->SetText(FunctionMerge::NumberExtension(GameDataMgr::Ins().GetResNum(ResType::Food)));
}

void Top_Panel::FlashWaterNumber() {
    if (waterNumberText)
        waterNumberText->SetText(FunctionMerge::NumberExtension(GameDataMgr::Ins().GetResNum(ResType::Water)));
}

void Top_Panel::RefreshPanelData() {
    GlobalMethod& hub = GlobalMethod::Ins();
    if (timeText) timeText->SetText(hub.GetDayOrNightTimeStr());
    if (dayText) dayText->SetText(fmt::format("Day {0}", GameDataMgr::Ins().GetPlayerLiveDay()));
}

void Top_Panel::SetNightOrDayIcon() {
    showsMoon = GlobalMethod::Ins().nightOrDay == NightOrDay::Night;
    if (sunMoon) sunMoon->SetText(showsMoon ? "Moon" : "Sun");
}

}  // namespace game
