// The rule hub's survivor need ratios, satisfaction, the celebration refill, the people notices
// and the small screen services.
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/framework/util/math_extension.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_method.h"
#include "game/state/hub_hooks.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// Turns the workers' live need values into ratios from 0 to 1 and combines them with the sick
// count into one satisfaction score from 0 to 100. The celebration refill writes the same hunger
// and stamina fields that the ratios read, so a refill shows up in the next score. Notices and
// tips go straight to the screen hook, while the number tweens write to a label themselves. Roster
// and screens are fetched anew for each call; without a roster the ratios are 1 and the sick count
// is 0.
IStateRosterHooks* Roster() { return StateHooks::Get().roster; }
IStateHubScreenHooks* HubScreens() { return StateHooks::Get().hubScreens; }
}  // namespace

// ---------------------------------------------------------------- needs

float GlobalMethod::NeedDrinkingWaterPer() {
    IStateRosterHooks* roster = Roster();
    const int n = roster ? roster->WorkerCount() : 0;
    if (n <= 0) return 1.f;
    // Water is a shared stock, so one unit per worker counts as full: 4 units for 10 workers give
    // 0.4, and 25 units are clamped to 1.
    const float water = static_cast<float>(GameDataMgr::Ins()->GetResNum(ResType::Water));
    return std::clamp(water / static_cast<float>(n), 0.f, 1.f);
}

namespace {
// Average fill of one need over the workers: Σ value ÷ (max × count), 1 without workers.
template <class Get>
float AverageFill(int maxValue, Get get) {
    IStateRosterHooks* roster = Roster();
    const int n = roster ? roster->WorkerCount() : 0;
    // Also keeps the division at the end from dividing by zero.
    if (n <= 0) return 1.f;
    if (maxValue <= 0) return 1.f;  // a sheet without maxima: nobody can be short
    float sum = 0.f;
    for (int i = 0; i < n; ++i)
        if (IHubRole* r = roster->WorkerAt(i))
            if (RoleAtts* a = r->Atts()) sum += std::ceil(get(*a));  // needs read as whole numbers
    // A missing role or save adds nothing to the sum but still counts in n. With a maximum of 100
    // and workers at 80, 49.2 and no save, this gives (80 + 50 + 0) / 300, about 0.43.
    return std::clamp(sum / (static_cast<float>(maxValue) * static_cast<float>(n)), 0.f, 1.f);
}
}  // namespace

float GlobalMethod::NeedHaveMealPer() {
    return AverageFill(HungerMaxValue(), [](const RoleAtts& a) { return a._HungerValue; });
}

float GlobalMethod::NeedSleepPer() {
    return AverageFill(StaminaMaxValue(), [](const RoleAtts& a) { return a._StaminaValue; });
}

int GlobalMethod::GetSickPeopleCount() {
    IStateRosterHooks* roster = Roster();
    if (!roster) return 0;
    int sick = 0;
    for (int i = 0, n = roster->WorkerCount(); i < n; ++i) {
        IHubRole* r = roster->WorkerAt(i);
        if (!r || !r->IsAlive()) continue;
        if (RoleAtts* a = r->Atts(); a && a->injured) ++sick;
    }
    return sick;
}

float GlobalMethod::GetAllRoleSatisfaction() {
    const float w = NeedDrinkingWaterPer();
    const float m = NeedHaveMealPer();
    const float s = NeedSleepPer();
    const float k = static_cast<float>(GetSickPeopleCount());
    // The sick factor equals 3 / (k + 3): 1 with nobody sick, 0.5 with three, and never quite
    // zero. Ratios of 1, 0.8 and 0.6 with one sick worker give 0.8 × 0.75 × 100 = 60. An empty
    // roster scores 100.
    return std::clamp((w + m + s) / 3.f * (1.f - k / (k + 3.f)) * 100.f, 0.f, 100.f);
}

void GlobalMethod::RecoverAllRoleCelebrateNeeds() {
    IStateRosterHooks* roster = Roster();
    if (!roster) return;
    // Workers and working heroes sit in separate lists with their own indices, so Recover takes an
    // accessor and one loop serves both.
    Recover(roster->WorkerCount(), [roster](int i) { return roster->WorkerAt(i); });
    Recover(roster->WorkingHeroCount(), [roster](int i) { return roster->WorkingHeroAt(i); });
    // Comes after the refill: the flags are off by now, and the lists would otherwise still name
    // survivors who lack nothing.
    roster->ClearNeedLists();
}

void GlobalMethod::Recover(int count, const std::function<IHubRole*(int)>& roleAt) {
    for (int i = 0; i < count; ++i) {
        IHubRole* r = roleAt(i);
        RoleAtts* a = r ? r->Atts() : nullptr;
        if (!a) continue;
        // Health and injury stay: a party does not heal.
        a->_StaminaValue = static_cast<float>(StaminaMaxValue());
        a->_HungerValue = static_cast<float>(HungerMaxValue());
        a->_HydrationValue = static_cast<float>(HydrationMaxValue());
        // Flags and their timers are stored apart from the values, so filling the values alone
        // would leave a survivor marked as exhausted, hungry or dehydrated.
        a->exhausted = false;
        a->exhaustedTime = 0.f;
        a->hungry1 = a->hungry2 = false;
        a->hungryTime = 0.f;
        a->dehydrated1 = a->dehydrated2 = false;
        a->dehydratedTime = 0.f;
        // Last, once values and flags agree again.
        r->ResetAttrBubble();
    }
}

int GlobalMethod::dehydrated1Duration() const {
    // Row 2 of the buff table holds this duration; a table too short to have it gives 0.
    return roleBuff_Excle.size() > 2 ? roleBuff_Excle[2].Duration : 0;
}

int GlobalMethod::Hunger1Duration() const { return roleBuff_Excle.size() > 4 ? roleBuff_Excle[4].Duration : 0; }

// ---------------------------------------------------------------- notices and screen services

void GlobalMethod::OnNewPeopleComing() { OnPeopleDeath(PeopleTipState::Coming); }
// Common path of all people notices, not only deaths: the state alone selects what is shown.
void GlobalMethod::OnPeopleDeath(PeopleTipState state) {
    if (IStateHubScreenHooks* s = HubScreens()) s->ShowPeopleState(state);
}
void GlobalMethod::OnPeopleHungry() { OnPeopleDeath(PeopleTipState::Food); }
void GlobalMethod::OnPeopleThirsty() { OnPeopleDeath(PeopleTipState::Water); }
void GlobalMethod::OnPeopleSick() { OnPeopleDeath(PeopleTipState::Sick); }
void GlobalMethod::OnPeopleSleep() { OnPeopleDeath(PeopleTipState::Sleep); }

void GlobalMethod::ShowTips(const std::string& text) {
    if (IStateHubScreenHooks* s = HubScreens()) s->ShowTipText(text);
}

namespace {
// Runs a linear tween of a value on the label; `write` turns the running value into its text.
void TweenLabel(engine::ui::Text* text, float from, float to, float duration, std::function<std::string(float)> write) {
    if (!text) return;
    engine::Ref<engine::ui::Text> label = text;
    // Shared because getter, setter and text callback all use this one number after the function
    // has returned.
    auto value = std::make_shared<float>(from);
    auto show = [label, value, write] {
        if (engine::ui::Text* t = label.get()) t->SetText(write(*value));
    };
    // The text is written on each update and once more on completion, so the label ends on the
    // last stored value.
    engine::tween::To([value] { return *value; }, [value](float v) { *value = v; }, to, duration)
        .SetTarget(text)
        .SetEase(engine::tween::Ease::Linear)
        .OnUpdate(show)
        .OnComplete(show);
}
}  // namespace

void GlobalMethod::DoNumberTween(engine::ui::Text* text, float curValue, float targetValue, const std::string& appStr,
                                 float duration) {
    TweenLabel(text, curValue, targetValue, duration, [appStr](float v) {
        return fmt::format("{}{}", MathExtension::ConvertTwoDecimal(v, 1), appStr);
    });
}

void GlobalMethod::DoNumberTween(engine::ui::Text* text, int curValue, int targetValue, const std::string& appStr,
                                 float duration) {
    TweenLabel(text, static_cast<float>(curValue), static_cast<float>(targetValue), duration,
               [curValue, appStr](float v) {
                   // Only the right-hand number runs; curValue stays fixed on the left. From 3 to
                   // 10 the label goes from "3/3" to "3/10" plus the suffix.
                   return fmt::format("{}/{}{}", curValue, static_cast<int>(std::nearbyint(v)), appStr);
               });
}

void GlobalMethod::SetGlobalSBuilder(const std::string& text) {
    // The buffer is shared, so each call replaces what the previous one left.
    globalSBuilder.clear();
    globalSBuilder.append(text);
}

}  // namespace game
