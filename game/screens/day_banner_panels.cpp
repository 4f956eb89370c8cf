/*
 * Builds and runs two overlay screens: a timed banner that announces day or night, and a
 * full-screen pause that waits for a tap. Each has a static Build that makes its nodes and fills
 * the panel's references, and RegisterDayBannerScreens hands these builders to the screen
 * registry. The banner's OnInit records where its texts rest, and OnShow needs those heights to
 * animate towards them. One sequence, darkSeq, then moves the texts and closes the banner, and
 * OnHide stops it.
 */
#include "game/screens/day_banner_panels.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/boot/game_entry_mgr.h"
#include "game/framework/boot/run_settings.h"
#include "game/framework/ui/ui_screen_registry.h"
#include "game/state/day_night_clock.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"

namespace game {

namespace tw = engine::tween;
using engine::ui::UIFactory;

namespace {
// One group: the title and, below it, "Day {0}".
void Group(const char* name, const char* title, engine::Transform* parent, engine::Ref<engine::GameObject>& obj,
           engine::Ref<engine::Transform>& titleT, engine::Ref<engine::ui::Text>& day, engine::Color colour) {
    // OnInit measures only the day group and OnShow uses the result for both, so the offsets here,
    // 0 for the title and -80 for the day text, must stay the same for day and night.
    engine::GameObject* g = UIFactory::Node(name, parent, {0, 0}, {600, 400});
    obj = g;
    auto* t = UIFactory::AddText(std::string(name) + "_Title", g->transform(), title, 56, {0, 0}, {600, 80}, colour);
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    titleT = t->transform();
    auto* d = UIFactory::AddText(std::string(name) + "_Day", g->transform(), "", 44, {0, -80}, {600, 70}, colour);
    d->alignment = engine::ui::TextAnchor::MiddleCenter;
    day = d;
}
}  // namespace

// ---------------------------------------------------------------- day banner

DarkOrNight_Panel::DarkOrNight_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Tips;
    showMode = UIShowMode::Null;
}

void DarkOrNight_Panel::Build(DarkOrNight_Panel& p) {
    engine::Transform* root = p.transform();
    auto* band = UIFactory::AddImage("Band", root, {0, 0, 0, 0.45f}, {0, 180}, {720, 420});
    band->raycastTarget = false;
    auto* sun = UIFactory::AddImage("Sun_Img", band->transform(), engine::Color::white(), {0, 120}, {140, 140});
    FunctionMergeSprites::LoadSprite(sun, "HudIcon", "Icon_Sun");
    p.Sun_Img = sun;
    auto* moon = UIFactory::AddImage("Moon_Img", band->transform(), engine::Color::white(), {0, 120}, {140, 140});
    FunctionMergeSprites::LoadSprite(moon, "HudIcon", "Icon_Moon");
    p.Moon_Img = moon;
    // Despite its name, Night_Obj is the day group: it gets the "Morning" title and OnShow
    // activates it when nightOrDay is Day. Dark_Obj is the night one.
    Group("Night_Obj", "Morning", band->transform(), p.Night_Obj, p.SunTitleText_Trans, p.SunDay_Text,
          {1.f, 0.9f, 0.55f, 1});
    Group("Dark_Obj", "Night", band->transform(), p.Dark_Obj, p.DarkTitleText_Trans, p.DarkDay_Text,
          {0.7f, 0.8f, 1.f, 1});
    // The close button covers the banner but does nothing: the banner always runs its course.
    engine::ui::Button* close = UIFactory::AddButton("Close_Btn", band->transform(), "", {0, 0}, {720, 420});
    if (auto* img = close->gameObject()->GetComponent<engine::ui::Image>()) img->SetColor({0, 0, 0, 0});
    p.Close_Btn = close;
}

void DarkOrNight_Panel::OnInit() {
    // The resting heights come from the day group's own rects: their anchored places, which the
    // layout keeps (a local position read before the first layout pass is still the origin).
    if (SunTitleText_Trans)
        if (auto* r = SunTitleText_Trans->AsRect()) targetPosY = r->anchoredPosition.y;
    if (SunDay_Text)
        if (auto* r = SunDay_Text->transform()->AsRect()) targetPosY2 = r->anchoredPosition.y;
}

void DarkOrNight_Panel::OnShow(const std::shared_ptr<UIData>&) {
    canClose = false;
    const bool day = GlobalMethod::Ins()->nightOrDay == NightOrDay::Day;
    if (Night_Obj) Night_Obj->SetActive(day);
    if (Dark_Obj) Dark_Obj->SetActive(!day);
    if (Sun_Img) Sun_Img->gameObject()->SetActive(day);
    if (Moon_Img) Moon_Img->gameObject()->SetActive(!day);
    const int liveDay = GameDataMgr::Ins()->GetPlayerLiveDay();
    engine::Transform* title = day ? SunTitleText_Trans.get() : DarkTitleText_Trans.get();
    engine::ui::Text* dayText = day ? SunDay_Text.get() : DarkDay_Text.get();
    if (dayText) dayText->SetText(fmt::format("Day {0}", liveDay));
    engine::Log::Info(fmt::format("DarkOrNight_Panel: {0}, day {1}", day ? "day" : "night", liveDay));
    if (!title || !dayText) return;
    engine::Transform* text = dayText->transform();
    // A rect is moved through its anchored position and then marked dirty so that the layout takes
    // up the direct write; a plain transform gets its local position.
    auto place = [](engine::Transform* t, float y) {
        if (auto* r = t->AsRect()) {
            r->anchoredPosition.y = y;
            r->MarkDirty();
            return;
        }
        glm::vec3 p = t->localPosition();
        p.y = y;
        t->SetLocalPosition(p);
    };
    // Rising into place: by the anchored place where there is a rect, so the layout keeps it.
    auto rise = [](engine::Transform* t, float y) {
        if (auto* r = t->AsRect()) return tw::DOAnchorPos(r, {r->anchoredPosition.x, y}, 0.3f);
        return tw::DOLocalMoveY(t, y, 0.3f);
    };
    // Both texts are hidden and put at their start heights before the sequence is made, so the
    // banner opens with its picture alone and the texts appear 0.3 s later where the slide begins.
    title->gameObject()->SetActive(false);
    text->gameObject()->SetActive(false);
    place(title, orgPosY);
    place(text, orgPosY2);
    // A show while an earlier run is still active must end that run first, or its last callback
    // would close the new banner too early.
    if (darkSeq.IsActive()) darkSeq.Kill();
    engine::Ref<DarkOrNight_Panel> self = this;
    engine::Ref<engine::Transform> titleRef = title, textRef = text;
    darkSeq = tw::NewSequence();
    darkSeq.AppendInterval(0.3f);
    darkSeq.AppendCallback([titleRef, textRef] {
        if (titleRef) titleRef->gameObject()->SetActive(true);
        if (textRef) textRef->gameObject()->SetActive(true);
    });
    // Join puts the day text's slide alongside the title's: with the default heights the title
    // goes from 200 to 0 and the day text from 120 to -80 in the same 0.3 s.
    darkSeq.Append(rise(title, targetPosY));
    darkSeq.Join(rise(text, targetPosY2));
    darkSeq.AppendInterval(3.f);
    // The callback holds a Ref and tests it, because the panel may be gone by the time the hold is
    // over.
    darkSeq.AppendCallback([self] {
        if (!self) return;
        self->canClose = true;
        self->CloseSelf();
    });
    darkSeq.SetTarget(this);
}

// Stops the sequence when the banner is hidden before its time, so that the closing callback can't
// fire on a later show.
void DarkOrNight_Panel::OnHide() {
    if (darkSeq.IsActive()) darkSeq.Kill();
}

// ---------------------------------------------------------------- idle hold

Hold_Panel::Hold_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::Tips;
    showMode = UIShowMode::Null;
}

void Hold_Panel::Build(Hold_Panel& p) {
    engine::Transform* root = p.transform();
    engine::ui::Button* bg = UIFactory::AddButton("BGClose_Btn", root, "", {0, 0}, {720, 1280});
    if (auto* img = bg->gameObject()->GetComponent<engine::ui::Image>()) img->SetColor({0, 0, 0, 0.6f});
    engine::RectTransform* rt = bg->gameObject()->rectTransform();
    // Anchors on opposite corners with a zero size delta make the button as large as its parent,
    // whatever the 720 by 1280 given above.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    auto* t = UIFactory::AddText("Hint", bg->transform(), "Tap to continue", 40, {0, 0}, {600, 80},
                                 engine::Color::white());
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    p.BGClose_Btn = bg;
}

void Hold_Panel::OnInit() {
    engine::Ref<Hold_Panel> self = this;
    if (BGClose_Btn)
        BGClose_Btn->onClick.AddListener([self] {
            if (self) self->Resume();
        });
}

// This class has no OnHide of its own, so this method is where the time scale goes back to 1 and
// isOpenHangPanel is cleared.
void Hold_Panel::Resume() {
    GameSpeed::SetTimeScale(1.f);
    CloseSelf();
    RunSettings::Current().isOpenHangPanel = false;
    engine::Log::Info("Hold_Panel: back to speed 1");
}

void RegisterDayBannerScreens() {
    // Each screen is tested by itself, so a repeated call adds just what is still lacking.
    if (!UIScreenRegistry::Contains("DarkOrNight_Panel"))
        UIScreenRegistry::Register<DarkOrNight_Panel>(DarkOrNight_Panel::Build);
    if (!UIScreenRegistry::Contains("Hold_Panel")) UIScreenRegistry::Register<Hold_Panel>(Hold_Panel::Build);
}

}  // namespace game
