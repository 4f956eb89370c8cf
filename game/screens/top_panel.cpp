#include "game/screens/top_panel.h"

#include <fmt/format.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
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
    for (auto* t : {p.timeText.get(), p.sunMoon.get(), p.dayText.get()}) t->alignment = TextAnchor::MiddleCenter;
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
