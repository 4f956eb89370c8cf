/*
 * Shows HP bars and floating numbers over monsters and recycles both through one shared layer. A
 * Take call hands out a spare object or builds one, the caller binds it with one of the OnInit
 * methods, and Give switches it off and stores it for the next Take. In between the objects run
 * themselves: Update advances the fills or the number's age and releases the object when it is
 * done, and LateUpdate projects its world point onto the canvas. Releasing and placing look the
 * layer up through Existing, so they never create one; only Ins does.
 */
#include "game/defence/monster_world_ui.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/camera_component.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/ui_factory.h"
#include "game/defence/monster_base.h"
#include "game/defence/monster_battle.h"
#include "game/state/function_merge.h"
#include "game/state/function_merge_sprites.h"

namespace game {

using engine::ui::TextAnchor;
using engine::ui::UIFactory;

namespace {

// Bar placement under its follow point: the first child's local offset, canvas units.
constexpr glm::vec2 kBarOffset{0.f, 24.f}, kBossBarOffset{0.f, 60.f};
constexpr glm::vec2 kBarSize{96.f, 14.f}, kBossBarSize{180.f, 20.f};
constexpr float kNumberRise = 60.f;  // canvas units over the number's life
// The screens' root canvas and its back layer (the world-to-screen markers).
constexpr const char* kScreensRoot = "UIRoot";
constexpr const char* kScreensBackLayer = "WorldToScreen";

engine::Ref<MonsterWorldUiLayer>& LayerRef() {
    static engine::Ref<MonsterWorldUiLayer> layer;
    return layer;
}

// A null monster counts as dying, which is how a bar with no monster gets released by its own
// Update.
bool Dying(const Monster_Base* m) { return !m || m->_die() || (m->monsterBattle && m->monsterBattle->m_die); }

glm::vec3 PointOf(const Monster_Base* m, const engine::Ref<engine::Transform>& node) {
    if (node) return node->position();
    return m->transform()->position();
}

// The battle markers' art, in the world-UI sprite set.
constexpr const char* kMarkerArt = "WorldUI";
constexpr const char* kBarBg = "MonsterHp_Bg";
constexpr const char* kBossBarBg = "MonsterHp_BossBg";

void LoadArt(engine::ui::Image* img, const char* sprite) {
    if (!img) return;
    // The art carries its own colours; without it the plain tint stays. Each frame's art is read
    // once a chapter and kept on the layer, so a new bar or number reads no sprite sheet.
    // Art that is not there is asked for once, too.
    MonsterWorldUiLayer* layer = MonsterWorldUiLayer::Existing();
    if (const engine::render::SpritePtr* kept = layer ? layer->Art(sprite) : nullptr) {
        if (*kept) {
            img->SetSprite(*kept);
            img->SetColor(engine::Color::white());
        }
        return;
    }
    // The null entry marks the name as asked for before the load starts. The callback's KeepArt
    // then fills in the sprite.
    if (layer) layer->KeepArt(sprite, nullptr);
    // The callback may run after this call has returned, so it holds a handle it can test, in case
    // the image is gone by then, and its own copy of the name.
    engine::Ref<engine::ui::Image> keep(img);
    const std::string name = sprite;
    FunctionMergeSprites::LoadSprite(img, kMarkerArt, sprite, [keep, name] {
        if (!keep) return;
        keep->SetColor(engine::Color::white());
        if (MonsterWorldUiLayer* l = MonsterWorldUiLayer::Existing()) l->KeepArt(name, keep->sprite());
    });
}

// "MonsterHpUI": root > "MonsterHpBG_img" > fill, shield fill, text.
MonsterHpUI* BuildBar(engine::Transform* parent) {
    engine::GameObject* root = UIFactory::Node("MonsterHpUI", parent, {0, 0}, kBarSize);
    // OnInit reaches this image as the root's first child, and finds the fills and the text by
    // path, so the order and the names must match. The offset sits here and not on the root
    // because Follow overwrites the root's position.
    auto* bg = UIFactory::AddImage("MonsterHpBG_img", root->transform(), {0.08f, 0.05f, 0.05f, 0.85f}, kBarOffset, kBarSize);
    LoadArt(bg, kBarBg);
    // The fills keep plain tints of the art's colours: a sprite image whose fill changes rebuilds
    // its mesh with an allocation, and the fills change with every hit.
    auto fill = [&](const char* name, engine::Color c) {
        // The fill is 4 units smaller each way than the common frame: 92 by 10 inside 96 by 14.
        auto* img = UIFactory::AddImage(name, bg->transform(), c, {0, 0}, kBarSize - glm::vec2(4.f));
        img->SetType(engine::ui::Image::Type::Filled);
        img->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
        img->SetFillOrigin(0);
        return img;
    };
    auto* bar = root->AddComponent<MonsterHpUI>();
    bar->hpFill_img = fill("MonsterHpUI_img", {0.85f, 0.12f, 0.1f, 1});
    bar->ShieldHpUI_img = fill("ShieldHpUI_img", {0.35f, 0.7f, 1.f, 0.9f});
    auto* text = UIFactory::AddText("MonsterHp_text", bg->transform(), "", 14, {0, 16}, {160, 20});
    text->alignment = TextAnchor::MiddleCenter;
    bar->hpText = text;
    return bar;
}

// "MonsterHitUI": root > "MonsterHit_text", the crit mark.
MonsterHitUI* BuildNumber(engine::Transform* parent) {
    engine::GameObject* root = UIFactory::Node("MonsterHitUI", parent, {0, 0}, {120, 40});
    auto* crit = UIFactory::AddImage("Crit", root->transform(), {1, 0.8f, 0.2f, 1}, {-44, 0}, {30, 30});
    LoadArt(crit, "MonsterHit_Crit");
    // FindText looks this child up by name on first use, since hitText is not set here.
    auto* text = UIFactory::AddText("MonsterHit_text", root->transform(), "", 26, {0, 0}, {120, 40}, {1, 0.92f, 0.3f, 1});
    text->alignment = TextAnchor::MiddleCenter;
    auto* number = root->AddComponent<MonsterHitUI>();
    number->crit_obj = crit->gameObject();
    return number;
}

}  // namespace

// ---------------------------------------------------------------- layer

MonsterWorldUiLayer* MonsterWorldUiLayer::Existing() { return LayerRef().get(); }

MonsterWorldUiLayer* MonsterWorldUiLayer::Ins() {
    if (MonsterWorldUiLayer* l = Existing()) return l;
    // The markers stand in the screens' back layer, under every screen; without the screens'
    // root (benchmarks, tests) they get a canvas of their own.
    engine::GameObject* host = nullptr;
    // A canvas with the right name but without the back layer does not end the search; only a
    // found layer does.
    for (engine::ui::Canvas* c : engine::ui::Canvas::RootCanvases())
        if (c->gameObject()->name() == kScreensRoot)
            if (engine::Transform* back = c->transform()->Find(kScreensBackLayer)) {
                host = UIFactory::Node("MonsterWorldUi", back, {0, 0}, {0, 0});
                engine::ui::Stretch(host->rectTransform());
                break;
            }
    if (!host) host = UIFactory::RootCanvas("MonsterWorldUi", -10)->gameObject();
    LayerRef() = host->AddComponent<MonsterWorldUiLayer>();
    return LayerRef().get();
}

void MonsterWorldUiLayer::OnDestroy() {
    // Only the registered layer clears the handle, so the end of another layer object cannot
    // unregister the current one.
    if (LayerRef().get() == this) LayerRef() = nullptr;
}

// The pointer leads into art_, and a KeepArt that adds a name may move the entries. Use it before
// the next KeepArt and do not store it.
const engine::render::SpritePtr* MonsterWorldUiLayer::Art(std::string_view name) const {
    for (const auto& [n, sprite] : art_)
        if (n == name) return &sprite;
    return nullptr;
}

void MonsterWorldUiLayer::KeepArt(const std::string& name, engine::render::SpritePtr sprite) {
    for (auto& [n, kept] : art_)
        if (n == name) {
            // A null sprite never replaces one already kept, so repeating the "asked for" mark
            // does no harm.
            if (sprite) kept = std::move(sprite);
            return;
        }
    art_.emplace_back(name, std::move(sprite));
}

// Call OnInit with a monster before the bar's next Update: a bar without one counts as dying and
// goes straight back to the spares. The loop drops spare handles whose object no longer exists.
MonsterHpUI* MonsterWorldUiLayer::TakeBar() {
    MonsterHpUI* bar = nullptr;
    while (!bar && !spareBars_.empty()) {
        bar = spareBars_.back().get();
        spareBars_.pop_back();
    }
    if (!bar) bar = BuildBar(transform());
    bar->gameObject()->SetActive(true);
    ++liveBars_;
    return bar;
}

// A reused number still has the age at which it expired, so it must get one of its OnInit calls,
// which reset the age, before its next Update, or it is given back at once.
MonsterHitUI* MonsterWorldUiLayer::TakeNumber() {
    MonsterHitUI* n = nullptr;
    while (!n && !spareNumbers_.empty()) {
        n = spareNumbers_.back().get();
        spareNumbers_.pop_back();
    }
    if (!n) n = BuildNumber(transform());
    n->gameObject()->SetActive(true);
    ++liveNumbers_;
    return n;
}

void MonsterWorldUiLayer::Give(MonsterHpUI* bar) {
    // An inactive bar has already been given back. Stopping here keeps it from entering the spare
    // list twice, where two monsters could then be handed the same bar.
    if (!bar || !bar->gameObject()->activeSelf()) return;
    bar->gameObject()->SetActive(false);
    spareBars_.emplace_back(bar);
    // The count is unsigned, so going below zero would wrap to a huge number.
    if (liveBars_ > 0) --liveBars_;
}

void MonsterWorldUiLayer::Give(MonsterHitUI* number) {
    if (!number || !number->gameObject()->activeSelf()) return;
    number->gameObject()->SetActive(false);
    spareNumbers_.emplace_back(number);
    if (liveNumbers_ > 0) --liveNumbers_;
}

// When this returns false, canvasPos is left untouched, so callers must not use it then.
bool MonsterWorldUiLayer::Project(glm::vec3 world, glm::vec2& canvasPos) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const glm::ivec2 screen = engine::Screen::size();
    const glm::vec3 p = cam->View().WorldToScreenPoint(world, screen);
    if (p.z < 0.f) return false;
    const auto* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
    const float s = canvas && canvas->scaleFactor > 0.f ? canvas->scaleFactor : 1.f;
    // Moves the origin to the screen's centre, then turns pixels into canvas units. On a 1920 by
    // 1080 screen with scale 1.5, the pixel (1440, 810) becomes (480, 270) and then (320, 180).
    canvasPos = (glm::vec2(p.x, p.y) - glm::vec2(screen) * 0.5f) / s;
    return true;
}

float MonsterWorldUiLayer::OrthoSize() const {
    // The view's size is the camera's setting as it stands; building the whole view for it would
    // read the camera's place and angles for every bar every frame.
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->settings.orthographicSize : 0.f;
}

// ---------------------------------------------------------------- HP bar

void MonsterHpUI::OnInit(Monster_Base* m) {
    monster = m;
    // A reused bar still has the last monster's fill. With the flags cleared, the first values are
    // set at once instead of sliding over from it, and the -1 values below make the text be
    // written anew.
    hpFillSnapped = shieldFillSnapped = false;
    hpAnim.t = shieldAnim.t = -1.f;
    shownHp_ = shownMax_ = -1;
    engine::Transform* t = transform();
    if (!hpFill_img) if (auto* go = t->Find("MonsterHpBG_img/MonsterHpUI_img")) hpFill_img = go->gameObject()->GetComponent<engine::ui::Image>();
    if (!ShieldHpUI_img) if (auto* go = t->Find("MonsterHpBG_img/ShieldHpUI_img")) ShieldHpUI_img = go->gameObject()->GetComponent<engine::ui::Image>();
    if (!hpText) if (auto* go = t->Find("MonsterHpBG_img/MonsterHp_text")) hpText = go->gameObject()->GetComponent<engine::ui::Text>();
    const bool boss = m && m->isBoss;
    if (t->childCount() > 0)
        if (auto* first = t->GetChild(0)->AsRect()) {
            first->SetAnchoredPosition(boss ? kBossBarOffset : kBarOffset);
            first->sizeDelta = boss ? kBossBarSize : kBarSize;
            first->MarkDirty();
            // A bar handed from a boss to a grunt (or back) changes its frame.
            if (boss != shownBoss_) {
                // shownBoss_ starts false because BuildBar loads the common frame, so art is asked
                // for again only when the kind really changes.
                shownBoss_ = boss;
                LoadArt(first->gameObject()->GetComponent<engine::ui::Image>(), boss ? kBossBarBg : kBarBg);
            }
        }
    RefreshUI();
}

void MonsterHpUI::Animate(engine::ui::Image* img, FillAnim& anim, bool& snapped, float v) {
    if (!img) return;
    anim.t = -1.f;  // a running animation stops where it is
    if (!snapped) {
        img->SetFillAmount(v);
        snapped = true;
        return;
    }
    anim.from = img->fillAmount();
    anim.to = v;
    anim.t = 0.f;
}

void MonsterHpUI::Step(engine::ui::Image* img, FillAnim& anim, float dt) {
    if (anim.t < 0.f || !img) return;
    anim.t += dt;
    // Capped at 1 so that a long frame cannot carry the fill past its target.
    const float k = std::min(1.f, anim.t / hpFillAnimDuration);
    img->SetFillAmount(anim.from + (anim.to - anim.from) * k);
    if (k >= 1.f) anim.t = -1.f;
}

void MonsterHpUI::RefreshUI() {
    Monster_Base* m = monster.get();
    if (!m) return;
    const int max = m->runtimeHpMax, cur = m->_hp_cur;
    // The casts avoid integer division: 30 of 120 gives 0.25, not 0. A maximum of 0 gives an empty
    // bar, and HP above the maximum a full one, though the text still shows the raw numbers.
    const float v = max > 0 ? std::clamp(static_cast<float>(cur) / static_cast<float>(max), 0.f, 1.f) : 0.f;
    Animate(hpFill_img.get(), hpAnim, hpFillSnapped, v);
    if (hpText && (cur != shownHp_ || max != shownMax_)) {
        shownHp_ = cur;
        shownMax_ = max;
        hpText->SetText(FunctionMerge::NumberExtension(cur) + "/" + FunctionMerge::NumberExtension(max));
    }
    RefreshShieldUI();
    RefreshTextVisible();
    Follow();
}

void MonsterHpUI::RefreshShieldUI() {
    Monster_Base* m = monster.get();
    if (!ShieldHpUI_img || !m) return;
    const int max = m->runtimeHpMax, shield = m->shieldCur;
    // The shield is measured against the monster's maximum HP: a shield of 50 on 200 HP fills a
    // quarter.
    const float s = shield > 0 && max > 0 ? std::clamp(static_cast<float>(shield) / static_cast<float>(max), 0.f, 1.f) : 0.f;
    // A spent shield vanishes at once, while its fill goes on sliding to 0 unseen, so a later
    // shield grows from wherever that slide has got to.
    ShieldHpUI_img->gameObject()->SetActive(s > 0.f);
    Animate(ShieldHpUI_img.get(), shieldAnim, shieldFillSnapped, s);
}

void MonsterHpUI::RefreshTextVisible() {
    if (!hpText) return;
    MonsterWorldUiLayer* layer = MonsterWorldUiLayer::Existing();
    const float size = layer ? layer->OrthoSize() : 0.f;
    // A size of exactly 20 still shows the text. Without a layer or a camera the size reads as 0,
    // so the text shows then too.
    const bool show = size <= kTextMaxOrthoSize;
    if (hpText->gameObject()->activeSelf() != show) hpText->gameObject()->SetActive(show);
}

void MonsterHpUI::Follow() {
    // Where a bar stands is read only by the frame's drawing: a run that never draws leaves it.
    if (!engine::Application::drawsFrames()) return;
    Monster_Base* m = monster.get();
    MonsterWorldUiLayer* layer = MonsterWorldUiLayer::Existing();
    if (!m || !layer) return;
    glm::vec2 pos;
    // When the point cannot be projected, the bar stays where it last stood.
    if (layer->Project(PointOf(m, m->head_pos), pos))
        if (auto* rt = transform()->AsRect()) rt->SetAnchoredPosition(pos);
}

void MonsterHpUI::DespawnNow() {
    hpAnim.t = shieldAnim.t = -1.f;
    // The monster has to drop its reference before the handle is cleared on the next line, because
    // afterwards the bar no longer knows whom to tell.
    if (Monster_Base* m = monster.get()) m->ClearHpUIRef(this);
    monster = nullptr;
    if (MonsterWorldUiLayer* layer = MonsterWorldUiLayer::Existing())
        layer->Give(this);
    else
        gameObject()->SetActive(false);
}

void MonsterHpUI::Update() {
    if (Dying(monster.get())) {
        DespawnNow();
        return;
    }
    const float dt = engine::Time::deltaTime();
    Step(hpFill_img.get(), hpAnim, dt);
    Step(ShieldHpUI_img.get(), shieldAnim, dt);
}

void MonsterHpUI::LateUpdate() {
    // A bar released in this frame's Update has no monster left to follow.
    if (!monster) return;
    Follow();
    // The camera's zoom can change without any hit, so the text is checked every frame and not
    // only on a refresh.
    RefreshTextVisible();
}

// ---------------------------------------------------------------- hit numbers

void MonsterHitUI::FindText() {
    if (!hitText)
        if (auto* t = transform()->Find("MonsterHit_text")) hitText = t->gameObject()->GetComponent<engine::ui::Text>();
    // The text's own colour is read once, before a miss or a heal recolours it. Read later, a
    // reused number could take grey or green for its default.
    if (hitText && !defaultTextColorCached) {
        defaultTextColor = hitText->color();
        defaultTextColorCached = true;
    }
}

void MonsterHitUI::Place(Monster_Base* m) {
    // Without a monster the number starts from the worldPos it already holds, so a caller passing
    // null has to set that first.
    glm::vec3 base = m ? PointOf(m, m->hit_pos) : worldPos;
    // The scatter keeps numbers from several hits apart. It is drawn even in a run that draws no
    // frames; skipping it there would change what engine::Random gives later callers.
    base += glm::vec3(engine::Random::Range(-1.f, 1.f), engine::Random::Range(0.1f, 0.5f), engine::Random::Range(-0.5f, 0.5f));
    worldPos = base;
    age = 0.f;
    // Places the number right away instead of leaving it at its last spot until the next
    // LateUpdate. The age must already be 0, since the rise is worked out from it.
    LateUpdate();
}

void MonsterHitUI::OnInit(Monster_Base* m, int hit, bool isCrit) {
    FindText();
    if (hitText) {
        // A reused number may still have the colour of a miss or a heal.
        hitText->SetColor(defaultTextColor);
        hitText->SetText("-" + std::to_string(hit));
    }
    if (crit_obj) crit_obj->SetActive(isCrit);
    Place(m);
}

void MonsterHitUI::OnInitMiss(Monster_Base* m) {
    FindText();
    if (hitText) {
        hitText->SetColor(missTextColor);
        hitText->SetText("MISS");
    }
    // The mark may still be on from an earlier critical hit.
    if (crit_obj) crit_obj->SetActive(false);
    Place(m);
}

void MonsterHitUI::OnInitHeal(Monster_Base* m, int heal) {
    FindText();
    if (hitText) {
        hitText->SetColor(greenColor);
        hitText->SetText("+" + std::to_string(heal));
    }
    if (crit_obj) crit_obj->SetActive(false);
    Place(m);
}

void MonsterHitUI::Update() {
    age += engine::Time::deltaTime();
    if (age < kLifeSeconds) return;
    if (MonsterWorldUiLayer* layer = MonsterWorldUiLayer::Existing())
        layer->Give(this);
    else
        gameObject()->SetActive(false);
}

void MonsterHitUI::LateUpdate() {
    if (!engine::Application::drawsFrames()) return;  // as a bar: only the drawing reads it
    MonsterWorldUiLayer* layer = MonsterWorldUiLayer::Existing();
    glm::vec2 pos;
    if (!layer || !layer->Project(worldPos, pos)) return;
    // The rise is added after projection, so it is the same height at any camera distance: at 0.4
    // s of 0.8 the number stands 30 units up. worldPos stays fixed after Place, so the number does
    // not follow a walking monster.
    pos.y += kNumberRise * std::min(1.f, age / kLifeSeconds);
    if (auto* rt = transform()->AsRect()) rt->SetAnchoredPosition(pos);
}

}  // namespace game
