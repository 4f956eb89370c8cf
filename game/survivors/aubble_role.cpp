/*
 * Draws what floats over a survivor: one bubble picks a single need and looks again at an
 * interval, the other fills a ring from a timer or from a live need value. Each OnInit binds the
 * child images, takes the survivor and shows a first picture; the per-frame methods then follow
 * the anchor and withdraw the bubble when its reason ends. Removal goes through the survivor while
 * it still points at this bubble, otherwise the bubble despawns its own object. Icons load through
 * callbacks into sprite switchers and stay in one shared cache for later bubbles.
 */
#include "game/survivors/aubble_role.h"

#include <algorithm>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/asset_sprite.h"
#include "engine/ui/image.h"
#include "game/framework/widgets/com_button.h"
#include "game/state/function_merge_sprites.h"
#include "game/state/world_ui_mgr.h"
#include "game/survivors/role_base.h"

namespace game {

namespace {

// The need icons by index, and the countdown icons by RoleCDType.
const char* const kNeedIcons[] = {"RoleAubble_Injured", "RoleAubble_Hungry", "RoleAubble_Exhausted", "RoleAubble_Thirsty"};
// Position is what counts, not the number in the name: sleep (2) takes RoleAubble_CD_3 and eat (3)
// takes RoleAubble_CD_1. A new RoleCDType needs an entry here, one in kFills and a larger count in
// Bind.
const char* const kCdIcons[] = {"RoleAubble_CD_5", "RoleAubble_CD_4", "RoleAubble_CD_3", "RoleAubble_CD_1", "RoleAubble_CD_2"};

// The bubbles' icons as loaded once, by name: a new bubble (a crowd at a new high) takes them from
// here rather than asking the loader for each of its icons again.
struct LoadedIcons {
    // The names are kept as bare pointers, so a name passed to Remember must live as long as the
    // program; the string literals above do.
    std::vector<std::pair<const char*, game::SpritePtr>> icons;
    game::SpritePtr Find(const char* name) const {
        for (const auto& [n, s] : icons)
            if (std::strcmp(n, name) == 0) return s;
        return nullptr;
    }
    void Remember(const char* name, game::SpritePtr s) {
        // A null sprite is not kept, so a failed load is asked for again by the next bubble. When
        // two bubbles load the same name at once, the second answer is dropped.
        if (s && !Find(name)) icons.emplace_back(name, std::move(s));
    }
};

LoadedIcons& Loaded() {
    static LoadedIcons loaded;
    return loaded;
}

// A sprite switcher on the named child (or the root), its list filled from the "RoleAubble" set.
engine::Ref<ComSprite> Switcher(engine::Transform* root, const char* child, const char* const* names, int n) {
    engine::Transform* t = child ? root->Find(child) : root;
    // A node without an Image yields an empty ref, which is why callers test the switcher before
    // setting a sprite.
    if (!t || !t->gameObject()->GetComponent<engine::ui::Image>()) return {};
    auto* sw = t->gameObject()->GetComponent<ComSprite>();
    if (!sw) sw = t->gameObject()->AddComponent<ComSprite>();
    // A list that already has n entries counts as filled or loading and is left alone; the size is
    // set before the loads start, so their callbacks can index into it.
    if (static_cast<int>(sw->icon_Sprite.size()) != n) {
        sw->icon_Sprite.assign(static_cast<std::size_t>(n), nullptr);
        engine::Ref<ComSprite> ref = sw;
        for (int i = 0; i < n; ++i) {
            // A sprite may arrive after its index was chosen. It is then shown at once, while
            // sprites for other indices are only stored.
            const auto show = [i](ComSprite& c, const game::SpritePtr& s) {
                c.icon_Sprite[static_cast<std::size_t>(i)] = engine::render::FromAsset(s);
                if (c.curUseIndex == i) c.SetSprite(i);
            };
            if (game::SpritePtr known = Loaded().Find(names[i])) {
                show(*sw, known);
                continue;
            }
            const char* name = names[i];
            // The bubble may be gone when the load answers, so it is held by a ref and tested; the
            // sprite is remembered either way.
            FunctionMergeSprites::LoadSprite("RoleAubble", name, [ref, name, show](game::SpritePtr s) {
                Loaded().Remember(name, s);
                if (ref) show(*ref, s);
            });
        }
    }
    return sw;
}

// Share of a maximum, held to 0..1: 30 of 120 gives 0.25, 130 of 120 gives 1, and a maximum of 0
// gives 0 instead of a division by zero.
float Ratio(float v, int max) { return max > 0 ? std::clamp(v / static_cast<float>(max), 0.f, 1.f) : 0.f; }

}  // namespace

// ---------------- need bubble ----------------

int Aubble_RoleAtts::IconFor(const Role_Base& r) {
    const RoleAtts* a = r.roleAtts();
    if (!a) return -1;
    const bool thirsty = a->dehydrated1 || a->dehydrated2;
    const bool hungry = (a->hungry1 || a->hungry2) && r.workState() != WorkState::eating;
    // The order of these tests is the priority. A survivor who is hungry, exhausted and eating
    // shows 2, because eating has already cleared the hungry case above.
    if (a->injured) return 0;
    if (hungry) return 1;
    if (a->exhausted) return 2;
    if (thirsty) return 3;
    return -1;
}

float Aubble_RoleAtts::ScaleFor(float orthoSize) {
    // A size of 20 gives t = 0.5 and a scale of 1 + 0.5 * 1.667, about 1.83.
    const float t = std::clamp((orthoSize - camSizeScaleMin) / 10.f, 0.f, 1.f);
    return bubbleScaleMin + t * (bubbleScaleMax - bubbleScaleMin);
}

void Aubble_RoleAtts::Bind() {
    if (!icon_Sprite) icon_Sprite = Switcher(transform(), "icon_Sprite", kNeedIcons, 4);
}

void Aubble_RoleAtts::OnInit(Role_Base* r) {
    role = r;
    Bind();
    // The state is read right below, so the first poll can wait a full interval.
    nextStatusPollTime = engine::Time::unscaledTime() + statusPollInterval;
    RestAttsUI();
}

void Aubble_RoleAtts::RestAttsUI() {
    Role_Base* r = role.get();
    const int icon = r ? IconFor(*r) : -1;
    if (icon < 0) {
        Remove();
        return;
    }
    iconIndex = icon;
    if (icon_Sprite) icon_Sprite->SetSprite(icon);
    Rescale();
}

void Aubble_RoleAtts::Rescale() {
    // While no camera size source is set, 0 is used, which clamps to the smallest scale.
    auto& size = WorldUiMgr::orthoSize();
    const float s = ScaleFor(size ? size() : 0.f);
    // The same scale again would change nothing (and move the bubble's version every frame).
    if (transform()->localScale() != glm::vec3(s)) transform()->SetLocalScale({s, s, s});
}

// The survivor's own despawn is used only while its aubble_att is this bubble; one that has been
// replaced removes just itself and leaves the newer bubble alone.
void Aubble_RoleAtts::Remove() {
    iconIndex = -1;
    Role_Base* r = role.get();
    role = nullptr;
    if (r && r->aubble_att == this) {
        r->DespawnAubbleAtts();
        return;
    }
    Role_Base::DespawnBubbleObject(transform());
}

void Aubble_RoleAtts::LateUpdate() {
    Role_Base* r = role.get();
    // Whether the bubble may show is tested every frame; which icon it shows is only polled below.
    if (!r || !r->ShouldShowAubbleAtts()) {
        Remove();
        return;
    }
    placement_.Place(*transform(), r->BubbleAnchorSource(), [r] { return r->BubbleAnchor(); });
    Rescale();
    const float now = engine::Time::unscaledTime();
    if (now >= nextStatusPollTime) {
        nextStatusPollTime = now + statusPollInterval;
        RestAttsUI();
    }
}

// ---------------- countdown bubble ----------------

glm::vec3 Aubble_RoleCD::FillOffsetFor(RoleCDType type, int bedIndex) {
    switch (type) {
        case RoleCDType::therapy: return {21.5f, -85.8f, -67.56f};
        case RoleCDType::sleep:
            // Beds 0, 2 and 4 take the first place; odd beds and no bed (-1) take the same place
            // as therapy.
            return bedIndex >= 0 && bedIndex % 2 == 0 ? glm::vec3(37.8f, -86.3f, -68.1f) : glm::vec3(21.5f, -85.8f, -67.56f);
        default: return {24.7f, -70.3f, 19.4f};
    }
}

void Aubble_RoleCD::Bind() {
    if (!cd_Img)
        if (engine::Transform* t = transform()->Find("cd_parent/cd_Img")) {
            cd_Img = t->gameObject()->GetComponent<engine::ui::Image>();
            if (cd_Img) {
                cd_Img->SetType(engine::ui::Image::Type::Filled);
                cd_Img->SetFillMethod(engine::ui::Image::FillMethod::Radial360);
            }
        }
    // One picture serves all kinds, but the list needs five entries because OnInit selects by the
    // RoleCDType number.
    static const char* const kFills[] = {"RoleAubble_CDFill", "RoleAubble_CDFill", "RoleAubble_CDFill",
                                         "RoleAubble_CDFill", "RoleAubble_CDFill"};
    if (!cd_Sprite) cd_Sprite = Switcher(transform(), "cd_parent/cd_Img", kFills, 5);
    if (!icon_Sprite) icon_Sprite = Switcher(transform(), "icon_Sprite", kCdIcons, 5);
}

void Aubble_RoleCD::SetFill(float f) {
    fill = f;
    if (cd_Img) cd_Img->SetFillAmount(f);
}
void Aubble_RoleCD::StepFill(float f) {
    // A frame's fill only makes pixels: a run that never draws keeps it in `fill` alone.
    if (engine::Application::drawsFrames()) SetFill(f);
    else fill = f;
}

void Aubble_RoleCD::OnInit(Role_Base* r, float time, std::function<void(Role_Base*)> action, RoleCDType type) {
    Bind();
    bound = true;
    follow = false;
    uiPos = nullptr;
    aubble_action = std::move(action);
    role = r;
    cdType = type;
    begin = true;
    curTime = 0;
    // Keeps the division in Update away from zero when the given time is 0 or negative.
    maxCd = std::max(time, 0.01f);
    const int idx = static_cast<int>(type);
    if (cd_Sprite) cd_Sprite->SetSprite(idx);
    if (icon_Sprite) icon_Sprite->SetSprite(idx);
    if (cd_Img)
        if (engine::Transform* p = cd_Img->transform()->parent())
            p->SetLocalPosition(FillOffsetFor(type, r ? r->bedIndex : -1));
    const auto& rules = SurvivorRules::Get();
    const RoleAtts* a = r ? r->roleAtts() : nullptr;
    // Therapy and sleep open at the survivor's present value, so the ring does not jump from empty
    // on the next frame.
    startFill = 0;
    if (a && type == RoleCDType::therapy) startFill = Ratio(a->_healthValue, rules.maxima[0]);
    if (a && type == RoleCDType::sleep) startFill = Ratio(a->_StaminaValue, rules.maxima[1]);
    SetFill(startFill);
}

void Aubble_RoleCD::OnInit(Role_Base* r, float time, std::function<void(Role_Base*)> action) {
    OnInit(r, time, std::move(action), RoleCDType::drink);
}

void Aubble_RoleCD::OnInit(Role_Base* r, engine::Transform* at, float time, std::function<void(Role_Base*)> action) {
    OnInit(r, at, time, std::move(action), RoleCDType::drink);
}

void Aubble_RoleCD::OnInit(Role_Base* r, engine::Transform* at, float time, std::function<void(Role_Base*)> action,
                           RoleCDType type) {
    // This call clears follow and uiPos, so they have to be set after it.
    OnInit(r, time, std::move(action), type);
    follow = at != nullptr;
    uiPos = at;
}

void Aubble_RoleCD::Update() {
    Role_Base* r = role.get();
    if (!r && bound) {  // the survivor went without withdrawing it
        bound = false;
        begin = false;
        Role_Base::DespawnBubbleObject(transform());
        return;
    }
    if (!begin) return;
    // Where the bubble floats is read only by the drawing: a run that never draws leaves it (a
    // drawn frame would find the versions moved on).
    if (engine::Application::drawsFrames()) {
        // If the followed transform is gone, the bubble falls back to the survivor's own anchor.
        if (follow && uiPos) {
            const engine::Transform& at = *uiPos.get();
            placement_.Place(*transform(), at, [&at] { return at.position(); });
        } else if (r) {
            placement_.Place(*transform(), r->BubbleAnchorSource(), [r] { return r->BubbleAnchor(); });
        }
    }
    const auto& rules = SurvivorRules::Get();
    switch (cdType) {
        case RoleCDType::therapy:
            // Never completes by itself: the survivor code removes it when the treatment ends.
            if (r && r->roleAtts()) StepFill(Ratio(r->roleAtts()->_healthValue, rules.maxima[0]));
            return;
        case RoleCDType::sleep:
            if (!r || r->workState() != WorkState::sleep) {
                // Both flags drop before the bubble is withdrawn, so a later Update neither fills
                // it nor withdraws it a second time.
                begin = false;
                bound = false;
                if (r && r->aubble_RoleCD == this) r->PusetCD();
                else Role_Base::DespawnBubbleObject(transform());
                return;
            }
            if (r->roleAtts()) StepFill(Ratio(r->roleAtts()->_StaminaValue, rules.maxima[1]));
            return;
        default: break;
    }
    // Only drink, eat and drinkWater run on the clock: 2 seconds of 5 give a fill of 0.4.
    curTime += engine::Time::deltaTime();
    StepFill(std::clamp(curTime / maxCd, 0.f, 1.f));
    if (curTime >= maxCd) {
        // Cleared before the action, so it runs once and may itself start a new countdown on this
        // bubble.
        begin = false;
        if (aubble_action && r) aubble_action(r);
    }
}

}  // namespace game
