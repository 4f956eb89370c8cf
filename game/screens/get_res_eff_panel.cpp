/*
 * Plays the effect of a gain: a label with icon and amount appears, waits, then its icon flies to
 * the matching place on the top bar or the home screen. Play creates a RewardEffect and spawns a
 * pooled label, the label's Update counts down the wait and calls BeginFly, and Complete ends the
 * effect and runs the caller's callback. Effects stay in activeEffects until then, and the panel's
 * Update ends those that are overdue or have lost their label. Timing uses unscaled time, so game
 * speed and pause don't affect it.
 */
#include "game/screens/get_res_eff_panel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_factory.h"
#include "game/config/tables.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/screens/home_panel.h"
#include "game/screens/top_panel.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/global_method.h"

namespace game {

namespace tw = engine::tween;
using engine::ui::UIFactory;

namespace {
float Now() { return engine::Time::unscaledTime(); }
}  // namespace

// ---- the label ----

void GetResEff_AddResText::OnInit(ResType resId, int addNum, float wait, const std::string& iconName,
                                  std::function<void(GetResEff_AddResText*, ResType)> onFlyDelay, std::function<void()> onDone) {
    // Labels are pooled, so each start raises the version and undoes what the last run left
    // behind: the icon shrunk to 0.3 and the hidden number.
    ++version_;
    id = resId;
    transform()->SetLocalScale({1.f, 1.f, 1.f});
    if (!icon_img) icon_img = GetComponentInChildren<engine::ui::Image>(true);
    if (!num_text) num_text = GetComponentInChildren<engine::ui::Text>(true);
    if (icon_img) {
        icon_img->transform()->SetLocalScale({1.f, 1.f, 1.f});
        FunctionMergeSprites::LoadSprite(icon_img.get(), "BuildMaterial_LargeIcon", iconName);
    }
    if (num_text) {
        num_text->gameObject()->SetActive(true);
        num_text->SetText("+" + FunctionMerge::NumberExtension(static_cast<std::int64_t>(addNum)));
    }
    begin = true;
    flyDelayCallback = std::move(onFlyDelay);
    action = std::move(onDone);
    flyDelayFired = false;
    flyDelayLeft = std::max(wait, 0.f);
}

void GetResEff_AddResText::CancelPlayback() {
    begin = false;
    flyDelayFired = true;
    flyDelayCallback = nullptr;
    action = nullptr;
}

void GetResEff_AddResText::OnFlyComplete() {
    // Moved out first because CancelPlayback clears it, and run last so that it may start the
    // label again.
    auto a = std::move(action);
    CancelPlayback();
    if (a) a();
}

void GetResEff_AddResText::BindFlyDelay(float seconds) {
    flyDelayFired = false;
    flyDelayLeft = std::max(seconds, 0.f);
}

void GetResEff_AddResText::Update() {
    if (!begin || flyDelayFired) return;
    flyDelayLeft -= engine::Time::unscaledDeltaTime();
    if (flyDelayLeft > 0) return;
    flyDelayFired = true;
    if (num_text) num_text->gameObject()->SetActive(false);
    // Calls a copy, because the callback can lead through BeginFly and Complete to CancelPlayback,
    // which clears flyDelayCallback while it would still be running.
    if (auto cb = flyDelayCallback) cb(this, id);
}

// ---- the panel ----

GetResEff_Panel::GetResEff_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::ParticEff;
    showMode = UIShowMode::Null;
    isTopUI = true;
    OpenAudio = false;
}

GetResEff_Panel* GetResEff_Panel::Ins() { return UIMgr::Loaded<GetResEff_Panel>(); }

void GetResEff_Panel::Build(GetResEff_Panel& p) {
    auto* shade = UIFactory::Fill("shadow", p.transform())->AddComponent<engine::ui::Image>();
    shade->SetColor({0, 0, 0, 0.35f});
    shade->raycastTarget = false;
    p.shadow_obj = shade->gameObject();
    p.center_trans = UIFactory::Node("center", p.transform(), {0, 0}, {10, 10})->transform();
    p.Num_trans = UIFactory::Node("Num", p.transform(), {0, 120}, {10, 10})->transform();
    p.Layout_trans = UIFactory::Node("Layout", p.transform(), {0, 60}, {10, 10})->transform();
}

void GetResEff_Panel::OnDestroy() {
    ClearAll();
    UIBase::OnDestroy();
}

void GetResEff_Panel::RefreshShadow() {
    if (shadow_obj) shadow_obj->SetActive(!clearingEffects && gameObject()->activeInHierarchy() && enabled() && !activeEffects.empty());
}

bool GetResEff_Panel::PlayGetResAudio(MusicType_UI type) {
    // Each of the two sounds has its own last time, so one doesn't silence the other. With a
    // cooldown of 0.1, a call at 2.00 s plays and one at 2.05 s returns false.
    float& last = type == MusicType_UI::M_CollectResource ? lastCollectResourceAudioTime : lastGetRewardGeneralAudioTime;
    if (Now() - last < getResAudioCooldown) return false;
    last = Now();
    FunctionMerge::PlayMusicEff(type);
    return true;
}

// Starts one effect per pair and ignores the rest of the longer list. The action is copied into
// each effect, so two pairs run it twice, and empty lists don't run it at all.
void GetResEff_Panel::Play(const std::vector<ResType>& ids, const std::vector<int>& nums, std::function<void()> action) {
    for (std::size_t i = 0; i < ids.size() && i < nums.size(); ++i) Play(ids[i], nums[i], nullptr, action);
}

void GetResEff_Panel::Play(ResType id, int addNum, engine::Transform* pos, std::function<void()> action) {
    // A panel that can't show anything still answers the caller at once. This also covers a Play
    // made from a callback during ClearAll, which would otherwise add effects while they are being
    // cleared.
    if (clearingEffects || !gameObject()->activeInHierarchy() || !enabled()) {
        if (action) action();
        return;
    }
    auto e = std::make_shared<RewardEffect>();
    e->callback = std::move(action);
    // The latest end, counted from here and so including the spawn. A wait of 1 and a flight of
    // 0.5 give 3.5, raised to 5; a wait of 3 and a flight of 1 give 6.
    e->deadline = Now() + std::max(flyTimeWait + flyTime + 2.f, 5.f);
    activeEffects.push_back(e);
    SetUpdateWanted(true);
    RefreshShadow();
    transform()->SetAsLastSibling();
    const ResourceType_ExcleField* row = nullptr;
    for (const auto& r : ResourceType_ExcleData::GetArray())
        if (r.ID == static_cast<int>(id)) row = &r;
    if (!row) {
        engine::Log::Warning(fmt::format("资源特效缺少配置，跳过动画: {0}", static_cast<int>(id)));
        Complete(e);
        return;
    }
    PlayGetResAudio(MusicType_UI::M_GetReward_General);
    engine::Ref<GetResEff_Panel> self = this;
    const std::string iconName = row->icon;
    engine::Ref<engine::Transform> at = pos;
    const bool placed = pos != nullptr;
    FunctionMerge::Spawn(addTextPoolName, placed ? center_trans.get() : Num_trans.get(),
                         [self, e, id, addNum, iconName, at, placed](engine::Transform* t) {
                             if (!self) return;
                             // The label may arrive after the deadline or ClearAll has ended the
                             // effect; it then goes straight back to the pool.
                             if (e->finished) {
                                 if (t) FunctionMerge::Despawn(t);
                                 return;
                             }
                             if (!t) {
                                 self->Complete(e);
                                 return;
                             }
                             // The source may be gone by now; the label then stays where it was
                             // spawned, under center_trans.
                             if (placed && at) t->SetPosition(at->position());
                             auto* label = t->gameObject()->GetComponent<GetResEff_AddResText>();
                             if (!label) {
                                 FunctionMerge::Despawn(t);
                                 self->Complete(e);
                                 return;
                             }
                             e->icon = label;
                             engine::Ref<GetResEff_Panel> panel = self;
                             std::weak_ptr<RewardEffect> weak = e;
                             label->OnInit(id, addNum, self->flyTimeWait, iconName,
                                           [panel, weak](GetResEff_AddResText* l, ResType) {
                                               if (auto eff = weak.lock(); eff && panel) panel->BeginFly(eff, l);
                                           },
                                           {});
                             // Read after OnInit, which raises the version; a number read earlier
                             // would belong to the label's previous run.
                             e->iconVersion = label->PlaybackVersion();
                         });
}

// Where the top bar can take the resource, it is preferred while it is showing and its data
// doesn't switch that resource off (no data counts as shown); otherwise a slot of the home screen
// is used. Null means there is nowhere to fly, and BeginFly then ends the effect at once.
engine::Transform* GetResEff_Panel::GetTopPos(ResType id) const {
    const int v = static_cast<int>(id);
    Home_Panel* home = GlobalMethod::HomePanel();
    UIMgr* ui = UIMgr::Ins();
    TopResPanel* bar = ui && ui->IsShowing<TopResPanel>() ? ui->GetUIByAllLoadedDic<TopResPanel>() : nullptr;
    auto hud = [home](int index) { return home ? home->GetTopPos(index) : nullptr; };
    const TopResPanelData* d = bar ? bar->m_panelData.get() : nullptr;
    if (IsSceneRes(v)) return hud(0);
    if (v == 10001) {
        if (bar && (!d || d->ShowDiamond))
            if (engine::Transform* t = bar->GetTopPos(ResType::Diamond)) return t;
        return hud(1);
    }
    if (v == 11005 || v == 11006) return hud(1);
    if (v == 10003) {
        if (bar && (!d || d->ShowHeroExp)) return bar->GetTopPos(ResType::HeroExp);
        return hud(3);
    }
    if (IsHeroFragRes(v)) return hud(3);
    if (v == 10004) {
        if (bar && (!d || d->ShowTechPoint))
            if (engine::Transform* t = bar->GetTopPos(ResType::TechPoint)) return t;
        return hud(2);
    }
    if (v >= 11001 && v <= 11004) return hud(2);
    return nullptr;
}

void GetResEff_Panel::BeginFly(const std::shared_ptr<RewardEffect>& e, GetResEff_AddResText* label) {
    if (e->finished || e->flying) return;
    e->flying = true;
    engine::Transform* target = GetTopPos(label ? label->id : ResType::None);
    if (!e->OwnsIcon() || !label || !label->gameObject()->activeInHierarchy() || !label->transform()->AsRect() ||
        !label->icon_img || !target) {
        Complete(e);
        return;
    }
    engine::Ref<GetResEff_Panel> self = this;
    std::weak_ptr<RewardEffect> weak = e;
    engine::Ref<engine::Transform> tgt = target;
    tw::Sequence s = tw::NewSequence();
    s.SetUpdate(true);
    // If something else kills the tween, the effect still ends and the callback still runs. When
    // Complete itself did the killing, finished is already set and this does nothing.
    s.OnKill([self, weak] {
        if (auto eff = weak.lock(); eff && self) self->Complete(eff);
    });
    s.Join(tw::DOMove(label->transform(), target->position(), flyTime).SetEase(tw::Ease::InQuart));
    s.Join(tw::DOScale(label->icon_img->transform(), 0.3f, flyTime));
    // Part way through the flight a copy of the target is laid over it as the hit effect, which
    // Complete destroys. With a flight of 0.5 and a ratio of 0.8 this happens at 0.4 s.
    s.InsertCallback(flyTime * flyNearEndRatio, [self, weak, tgt] {
        auto eff = weak.lock();
        if (!eff || !self || eff->finished) return;
        if (!eff->OwnsIcon() || !tgt) {
            self->Complete(eff);
            return;
        }
        engine::GameObject* copy = engine::Object::Instantiate(tgt->gameObject(), self->center_trans.get());
        copy->transform()->SetAsLastSibling();
        copy->transform()->SetPosition(tgt->position());
        eff->hitFx = copy;
        self->PlayGetResAudio(MusicType_UI::M_CollectResource);
    });
    // Leaves the copy up after the landing: a flight of 0.5 adds 0.225 s, and flights of 2 s or
    // more add nothing.
    s.AppendInterval(std::max(0.f, 0.3f - 0.15f * flyTime));
    s.OnComplete([self, weak] {
        if (auto eff = weak.lock(); eff && self) self->Complete(eff);
    });
    e->sequence = s;
}

// Takes effect once per effect whoever calls it, so the callback can't run twice. The argument
// must be held outside activeEffects, because the erase below would otherwise destroy the pointer
// it refers to.
void GetResEff_Panel::Complete(const std::shared_ptr<RewardEffect>& e) {
    if (!e || e->finished) return;
    e->finished = true;
    std::erase(activeEffects, e);
    auto callback = std::move(e->callback);
    const bool owns = e->OwnsIcon();
    if (owns) e->icon->CancelPlayback();
    if (e->sequence.IsActive()) {
        tw::Sequence s = e->sequence;
        e->sequence = {};
        s.Kill();
    }
    if (e->hitFx) engine::Object::Destroy(e->hitFx.get());
    if (owns && e->icon->gameObject()->activeInHierarchy()) FunctionMerge::Despawn(e->icon->transform());
    e->icon = nullptr;
    e->hitFx = nullptr;
    ++completedEffects;
    engine::Log::Info(fmt::format("GetResEff_Panel: gain effect {0} completed", completedEffects));
    RefreshShadow();
    // Comes last, when the effect is fully taken down, so the callback may call Play again.
    if (callback) callback();
}

void GetResEff_Panel::Update() {
    if (activeEffects.empty()) {
        SetUpdateWanted(false);  // until the next effect (Play wants the step again)
        return;
    }
    expiredEffects.clear();
    const float now = Now();
    // Collected first and completed afterwards, since Complete erases from activeEffects. A
    // version of 0 or more without an icon means that a label was given and has since gone.
    for (const auto& e : activeEffects)
        if (now >= e->deadline || (e->icon && (!e->OwnsIcon() || !e->icon->gameObject()->activeInHierarchy())) ||
            (e->iconVersion >= 0 && !e->icon))
            expiredEffects.push_back(e);
    for (const auto& e : expiredEffects) Complete(e);
    expiredEffects.clear();
}

void GetResEff_Panel::ClearAll() {
    if (clearingEffects) return;
    clearingEffects = true;
    // The copy keeps the loop valid while Complete erases, and a callback that calls ClearAll
    // again returns at once because of the flag.
    const auto copy = activeEffects;
    for (const auto& e : copy) Complete(e);
    clearingEffects = false;
    RefreshShadow();
}

}  // namespace game
