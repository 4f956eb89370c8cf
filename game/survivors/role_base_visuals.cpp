// Role_Base: the need and countdown bubbles over a survivor. Both are pooled; every request counts
// up its spawn token, and a pool answer that arrives for an older request goes straight back, so
// a role never holds two bubbles and a withdrawn bubble never appears.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/config/game_const.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/auto_despawn.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/world_ui_mgr.h"
#include "game/survivors/aubble_role.h"
#include "game/survivors/role_base.h"

#include <fmt/format.h>
#include <span>
#include <type_traits>

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/state/global_method.h"
#include "game/survivors/role_anima_rand.h"
#include "game/survivors/role_bone_col.h"
#include "game/survivors/role_move.h"

namespace game {

namespace {

// Height of the bubbles over a survivor's feet when its "uiPos" sits at the feet.
constexpr float kBubbleHeight = 2.4f;

bool AnyNeedFlag(const RoleAtts* a) {
    return a && (a->injured || a->exhausted || a->hungry1 || a->hungry2 || a->dehydrated1 || a->dehydrated2);
}

// During the kitchen step of the guide a meal is shown as 3 seconds. Otherwise the configured time
// applies with a floor of 1, so a setting of 0 still gives a one second countdown.
float MealSeconds() {
    if (GameDataMgr::Ins()->GetGuideStep() == GuideStep::BuildKitchen) return 3.f;
    return std::max(1.f, static_cast<float>(GameConst::Ins()->HaveMealTime));
}

float BarSeconds() { return std::max(1.f, static_cast<float>(GameConst::Ins()->BarDrinkTime)); }

}  // namespace

// The slot is a function-local static handed out by reference, so every caller shares one spawner
// and sees a replacement put into it. The constant at the end of this file calls it once at
// start-up to have it listed early.
auto Role_Base::bubbleSpawner() -> decltype(bubbleSpawner()) {
    static std::remove_reference_t<decltype(bubbleSpawner())> spawn{
        "Role_Base::bubbleSpawner", [](const char* name, engine::Transform* parent, BubbleSpawnDone done) {
            // The pool answers before Spawn returns, so the answer is passed on by reference.
            FunctionMerge::Spawn(name, parent, [&done](engine::Transform* t) { done(t); });
        }};
    return spawn;
}

void Role_Base::DespawnBubbleObject(engine::Transform* obj) {
    if (!obj) return;
    // The object is hidden before it is handed back, so it disappears at once whether the pool
    // takes it or it is destroyed.
    obj->gameObject()->SetActive(false);
    if (PoolMgr* pool = PoolMgr::Ins()) pool->Despawn(obj->gameObject());
    else engine::Object::Destroy(obj->gameObject());
}

glm::vec3 Role_Base::BubbleAnchor() const {
    const engine::Transform& at = BubbleAnchorSource();
    if (uiPos) {
        const glm::vec3 local = at.localPosition();
        glm::vec3 p = at.position();
        // A marker at local height 0.01 or less is taken to sit at the feet and is raised by 2.4.
        // A marker at local height 1.8 is used where it is, with nothing added.
        if (local.y <= 0.01f) p.y += kBubbleHeight;
        return p;
    }
    return at.position() + glm::vec3(0.f, kBubbleHeight, 0.f);
}
const engine::Transform& Role_Base::BubbleAnchorSource() const { return uiPos ? *uiPos->transform() : *transform(); }

// ---------------- need bubble ----------------

bool Role_Base::ShouldShowAubbleAtts() const {
    if (m_die || workState() == WorkState::death || !roleSave) return false;
    // A hidden survivor gets no bubble, since the bubble hangs under a separate UI parent and
    // would not vanish along with the body.
    if (!gameObject() || !gameObject()->activeInHierarchy()) return false;
    if (workState() == WorkState::Explore || IsOnExpedition()) return false;
    if (role_Battle && battletIng) return false;
    // Heroes show needs in battle and at no other time.
    if (IsHeroRole() && workState() != WorkState::battle) return false;
    // Roles under the survival simulation may show the bubble even with no need flag set. A combat
    // role outside it needs at least one flag.
    if (!IsCombatRole() || ShouldRunSurvivalSim()) return true;
    return AnyNeedFlag(roleAtts());
}

void Role_Base::ShowAubbleAtts() {
    if (!ShouldShowAubbleAtts()) return;
    // The token goes up even when a bubble already exists, which makes any answer still on its way
    // outdated.
    const int token = ++aubbleAttSpawnToken;
    if (aubble_att) {
        aubble_att->OnInit(this);
        return;
    }
    WorldUiMgr* ui = WorldUiMgr::Current();
    engine::Transform* parent = ui ? ui->RoleStateParent() : nullptr;  // none: the scene root
    engine::Ref<Role_Base> self = this;
    bubbleSpawner()(Aubble_RoleAtts::TemplateName, parent, [self, token](engine::Transform* t) {
        if (!t) return;
        Role_Base* r = self.get();
        // The answer may come later than the request, so everything is tested again: the survivor
        // must still exist, the request must be the latest, no bubble may have been attached
        // meanwhile and the conditions for showing one must still hold. Otherwise the object goes
        // straight back.
        if (!r || r->aubbleAttSpawnToken != token || r->aubble_att || !r->ShouldShowAubbleAtts()) {
            DespawnBubbleObject(t);
            return;
        }
        // A pooled object may carry the component from an earlier use, so it is looked up before
        // one is added.
        auto* b = t->gameObject()->GetComponent<Aubble_RoleAtts>();
        if (!b) b = t->gameObject()->AddComponent<Aubble_RoleAtts>();
        r->aubble_att = b;
        t->SetPosition(r->BubbleAnchor());
        b->OnInit(r);
    });
}

void Role_Base::HideAubbleAtts() {
    // The bubble refreshes itself and goes when nothing is bad any more.
    if (aubble_att) aubble_att->RestAttsUI();
}

void Role_Base::DespawnAubbleAtts() {
    // Raising the token withdraws a request that has not been answered yet; clearing the pointer
    // alone would let the late answer attach a bubble again.
    ++aubbleAttSpawnToken;
    Aubble_RoleAtts* b = aubble_att;
    aubble_att = nullptr;
    if (b) {
        // The link back to the survivor is cut before the object returns to the pool, where it can
        // outlive this role.
        b->role = nullptr;
        DespawnBubbleObject(b->transform());
    }
}

// ---------------- countdown bubble ----------------

void Role_Base::BeginCD(float time, std::function<void(Role_Base*)> action) {
    BeginCD(time, std::move(action), RoleCDType::drink);
}

void Role_Base::BeginCD(float time, std::function<void(Role_Base*)> action, RoleCDType cdType) {
    const int token = ++roleCdSpawnToken;
    // An existing countdown is restarted in place with the new time, action and type, so switching
    // activities needs no second object.
    if (aubble_RoleCD) {
        aubble_RoleCD->gameObject()->SetActive(true);
        aubble_RoleCD->OnInit(this, time, std::move(action), cdType);
        aubble_RoleCD->transform()->SetPosition(BubbleAnchor());
        return;
    }
    WorldUiMgr* ui = WorldUiMgr::Current();
    engine::Transform* parent = ui ? ui->RoleCdParent() : nullptr;  // none: the scene root
    engine::Ref<Role_Base> self = this;
    bubbleSpawner()(Aubble_RoleCD::TemplateName, parent,
                    [self, token, time, cdType, action = std::move(action)](engine::Transform* t) mutable {
                        if (!t) return;
                        Role_Base* r = self.get();
                        // Unlike the need bubble there is no test of the survivor's state here.
                        // Withdrawal rests on the token alone, so code that ends a countdown has
                        // to go through PusetCD. With requests 4 and 5 pending, the answer to 4 is
                        // returned and the answer to 5 is kept.
                        if (!r || r->roleCdSpawnToken != token || r->aubble_RoleCD) {
                            DespawnBubbleObject(t);
                            return;
                        }
                        auto* b = t->gameObject()->GetComponent<Aubble_RoleCD>();
                        if (!b) b = t->gameObject()->AddComponent<Aubble_RoleCD>();
                        r->aubble_RoleCD = b;
                        b->OnInit(r, time, std::move(action), cdType);
                        t->SetPosition(r->BubbleAnchor());
                    });
}

void Role_Base::PusetCD() {
    ++roleCdSpawnToken;
    Aubble_RoleCD* b = aubble_RoleCD;
    aubble_RoleCD = nullptr;
    if (b) {
        // Both running marks are cleared along with the role, so the pooled bubble does not go on
        // counting for a survivor it no longer belongs to.
        b->begin = false;
        b->bound = false;
        b->role = nullptr;
        DespawnBubbleObject(b->transform());
    }
}

// ---------------- following the role's state ----------------

void Role_Base::BubbleStateChanged() {
    const WorkState s = workState();
    const WorkState was = bubbleState_;
    // The previous state is kept in a local and the new one stored at once, so each change is
    // measured against the state seen by the last call.
    bubbleState_ = s;
    // Leaving a timed activity withdraws its countdown (sleep's goes by itself).
    const bool timed = was == WorkState::eating || was == WorkState::drinkCocktail || was == WorkState::therapy ||
                       was == WorkState::drinkWater;
    // The old countdown goes before the switch starts a new one. From eating to therapy this
    // removes the meal's bubble and then requests the therapy one; in the reverse order the new
    // bubble would be withdrawn.
    if (timed) PusetCD();
    switch (s) {
        case WorkState::eating: BeginCD(MealSeconds(), nullptr, RoleCDType::eat); break;
        case WorkState::drinkCocktail: BeginCD(BarSeconds(), nullptr, RoleCDType::drink); break;
        // Therapy gets 9999 seconds because its end comes from the state change: leaving therapy
        // withdraws the bubble through the check above.
        case WorkState::therapy: BeginCD(9999.f, nullptr, RoleCDType::therapy); break;
        case WorkState::drinkWater: BeginCD(1.f, nullptr, RoleCDType::drinkWater); break;
        case WorkState::sleep: BeginCD(9999.f, nullptr, RoleCDType::sleep); break;
        default: break;
    }
    // Starting or stopping a meal changes whether hunger shows.
    if (was == WorkState::eating || s == WorkState::eating) HideAubbleAtts();
    // Death clears both bubbles whatever came before. Sleep is not among the timed states above,
    // so a survivor dying in its sleep would otherwise keep its countdown.
    if (s == WorkState::death) {
        DespawnAubbleAtts();
        PusetCD();
    }
}

void Role_Base::PollNeedBubble() {
    // The next poll is set one second ahead in unscaled time, so pausing or speeding up the game
    // does not change the interval.
    bubblePollTime_ = engine::Time::unscaledTime() + 1.f;
    // A set flag alone is not enough: IconFor must also find an icon, which avoids requesting a
    // bubble with nothing to show.
    if (!aubble_att && AnyNeedFlag(roleAtts()) && Aubble_RoleAtts::IconFor(*this) >= 0) ShowAubbleAtts();
}

// ---------------- the body and its animation ----------------

namespace {

// Every clip a survivor body has, per sex ("role_men/<name>").
const char* const kRoleClips[] = {
    "Idle", "walk", "run", "sit", "chifan", "sleep", "sleep2", "duanzou", "开火", "sushefadai", "caocai", "futou",
    "dianzichang", "jiubadaojiu", "jiubatuijiubei", "jiubahejiu", "jiubachange", "buchongchaihuo", "jiaoshui",
    "weiyang", "guancha", "naqu", "jumu", "nongchangchudi", "jixiechang", "datie", "niangjiuanniu", "shaodi", "xiwan",
    "tiqushuitong", "duanqi", "bozhong", "shouge", "work", "换弹待机"};

std::string SexWord(bool men) { return men ? "men" : "women"; }

// Joins sex and clip name into the library key, for example men and "walk" into "role_men/walk".
// The result is null when no such clip is registered, and callers use that as the test for a
// missing animation.
engine::anim::AnimationClipPtr ClipOf(bool men, std::string_view name) {
    // Looked up at every change of work: the key is built in a kept buffer.
    static thread_local std::string key;
    key.assign(men ? "role_men/" : "role_women/");
    key.append(name);
    return engine::anim::AnimLibrary::Instance().FindClip(key);
}

}  // namespace

// These everyday clips are put into the override when the body is set up; work clips are added
// later, when a job first needs them.
const std::vector<std::string>& Role_Base::OverriddenClipNames() {
    static const std::vector<std::string> names = {"Idle", "walk", "run", "sit", "chifan", "sleep", "sleep2"};
    return names;
}

// Accepts a key with or without the "AnimatName_" prefix and turns it into the clip name. Both
// "walk" and "AnimatName_walk" give GlobalMethod::AnimatName_walk, while a key not in the table
// comes back as it is, less the prefix, so real clip names can be passed too.
std::string Role_Base::ClipNameFor(std::string_view key) {
    static const std::pair<const char*, const char*> table[] = {
        {"Idle_weap", GlobalMethod::AnimatName_Idle_weap}, {"Idle", GlobalMethod::AnimatName_Idle},
        {"walk", GlobalMethod::AnimatName_walk}, {"run", GlobalMethod::AnimatName_run},
        {"sit", GlobalMethod::AnimatName_sit}, {"sleep", GlobalMethod::AnimatName_sleep},
        {"sleep2", GlobalMethod::AnimatName_sleep2}, {"drinkWater", GlobalMethod::AnimatName_drinkWater},
        {"dianZi", GlobalMethod::AnimatName_dianZi}, {"Sowing", GlobalMethod::AnimatName_Sowing},
        {"feed", GlobalMethod::AnimatName_feed}, {"shuPei_look", GlobalMethod::AnimatName_shuPei_look},
        {"shuPei_pick", GlobalMethod::AnimatName_shuPei_pick}, {"firewood", GlobalMethod::AnimatName_firewood},
        {"bucket", GlobalMethod::AnimatName_bucket}, {"drom", GlobalMethod::AnimatName_drom},
        {"work", GlobalMethod::AnimatName_work}, {"Mechanical1", GlobalMethod::AnimatName_Mechanical1},
        {"barWork1", GlobalMethod::AnimatName_barWork1}, {"barWork2", GlobalMethod::AnimatName_barWork2},
        {"song", GlobalMethod::AnimatName_song}, {"barDrink", GlobalMethod::AnimatName_barDrink},
        {"farm", GlobalMethod::AnimatName_farm}, {"make", GlobalMethod::AnimatName_make},
        {"carry", GlobalMethod::AnimatName_carry}, {"walk_carry", GlobalMethod::AnimatName_walk_carry},
        {"cutTree", GlobalMethod::AnimatName_cutTree}, {"sawmilling", GlobalMethod::AnimatName_sawmilling},
        {"sweeping", GlobalMethod::AnimatName_sweeping}, {"washDishes", GlobalMethod::AnimatName_washDishes},
        {"watering", GlobalMethod::AnimatName_watering}, {"forge1", GlobalMethod::AnimatName_forge1},
        {"forge2", GlobalMethod::AnimatName_forge2}, {"cook", GlobalMethod::AnimatName_cook},
        {"brew", GlobalMethod::AnimatName_brew}, {"eat", GlobalMethod::AnimatName_eat},
        {"fire", GlobalMethod::AnimatName_fire}};
    std::string_view k = key;
    constexpr std::string_view prefix = "AnimatName_";
    if (k.substr(0, prefix.size()) == prefix) k.remove_prefix(prefix.size());
    for (const auto& [from, to] : table)
        if (k == from) return to;
    return std::string(k);
}

namespace {

// Every clip a hero body has ("hero/<name>"): it strolls, sits, eats and sleeps, and the lumber
// hero chops.
const char* const kHeroClips[] = {"Idle", "walk", "run", "work", "relod", "futou", "sit", "sleep", "chifan"};

// The controller `set` with one looping state per clip of the bundle "Anim_<set>", "Idle" first
// played; a clip that is not packed is logged and its state stays empty.
void BuildFamilyController(const std::string& set, std::span<const char* const> clips) {
    auto& lib = engine::anim::AnimLibrary::Instance();
    AssetsLoaderMgr* loader = AssetsLoaderMgr::Ins();
    auto ctrl = std::make_shared<engine::anim::AnimatorController>();
    ctrl->name = set;
    engine::anim::AnimatorLayerDef layer;
    layer.name = "Base";
    for (const char* name : clips) {
        const std::string key = set + "/" + name;
        // A clip already in the library is reused, so building a controller again does not load
        // its text a second time.
        if (!lib.FindClip(key) && loader) {
            std::string src;
            // The callback writes into the local src, which is read right after the call, so this
            // step relies on the loader answering before it returns.
            loader->LoadAssetOfKind(engine::assets::AssetKind::Text, "Anim_" + set, key + ".anim", [&](AssetPtr a) {
                if (auto t = std::dynamic_pointer_cast<engine::assets::TextAsset>(a)) src = t->text;
            });
            std::string err;
            if (auto clip = src.empty() ? nullptr : engine::anim::AnimationClip::FromText(src, &err))
                lib.AddClip(key, clip);
        }
        engine::anim::AnimatorStateDef st;
        st.name = name;
        st.clipKey = key;
        st.clipName = name;
        // The lookup is repeated because the clip may have been added just above; it is null if
        // loading or parsing failed, and the state is still created under its name.
        st.clip = lib.FindClip(key);
        st.loop = true;
        if (!st.clip) engine::Log::Error(fmt::format("角色动画缺失: {0} {1}", set, name));
        layer.states.push_back(std::move(st));
    }
    // The default is looked up by name after all states are in the layer, so the order of the clip
    // list does not matter.
    layer.defaultState = layer.FindState("Idle");
    ctrl->layers.push_back(std::move(layer));
    lib.AddController(ctrl);
}

}  // namespace

void Role_Base::LoadRoleAnimations() {
    auto& lib = engine::anim::AnimLibrary::Instance();
    // Both controllers must be present to skip the work. If one is missing, both are built again.
    if (lib.HasController("role_men") && lib.HasController("role_women")) return;
    for (bool isMen : {true, false}) BuildFamilyController("role_" + SexWord(isMen), kRoleClips);
}

void Role_Base::LoadHeroAnimations() {
    if (!engine::anim::AnimLibrary::Instance().HasController("hero")) BuildFamilyController("hero", kHeroClips);
}

void Role_Base::RegisterRoleAnimations() {
    auto& lib = engine::anim::AnimLibrary::Instance();
    // Nothing is loaded here; the library is given the loader to use for each name. The names must
    // match those the loaders register, such as "role_men" from "role_" plus SexWord(true).
    for (const char* name : {"role_men", "role_women"}) lib.SetControllerSource(name, &Role_Base::LoadRoleAnimations);
    lib.SetControllerSource("hero", &Role_Base::LoadHeroAnimations);
}

engine::anim::Animator* Role_Base::BodyAnimator() const {
    return model ? model->GetComponent<engine::anim::Animator>() : nullptr;
}

void Role_Base::OnModelReady() {
    if (!model) return;
    // The bone component lives on the model, which may come from the pool with one already
    // attached, so it is reused and initialised for this survivor.
    auto* col = model->GetComponent<RoleBoneCol>();
    if (!col) col = model->AddComponent<RoleBoneCol>();
    roleBoneCol = col;
    col->Init(this);
    // The random player sits on the survivor's own object and outlasts a change of model. It is
    // created once but initialised each time, because the animator belongs to the new body.
    if (!roleAnima_Rand) roleAnima_Rand = gameObject()->AddComponent<RoleAnima_Rand>();
    roleAnima_Rand->OnInit(this, BodyAnimator());
    InitAnimatorOverrideController();
}

void Role_Base::InitAnimatorOverrideController() {
    // The mark is cleared first, so every early return below leaves the role on its plain animator
    // and the override methods refuse to act.
    roleAocReady = false;
    engine::anim::Animator* animator = BodyAnimator();
    if (!animator || isGuideRole || IsHeroRole()) return;
    auto base = engine::anim::AnimLibrary::Instance().FindController("role_" + SexWord(men));
    if (!base) {
        engine::Log::Error("角色动画控制器未配置，保留原 Animator：" + gameObject()->name());
        return;
    }
    // A new override is made for each survivor, so setting a work clip on one does not change the
    // animation of others sharing the base controller.
    roleAocPtr_ = std::make_shared<engine::anim::AnimatorOverrideController>(base);
    for (const auto& name : OverriddenClipNames())
        if (auto clip = ClipOf(men, name)) roleAocPtr_->Set(name, clip);
    animator->SetOverrideController(roleAocPtr_);
    roleAocReady = true;
}

// Returns true once the first clip is set. The second is optional and is skipped without notice
// when missing, so callers that need both have to check beforehand, as the two-clip
// SetWorkAnimatorByAoc does.
bool Role_Base::SetWorkAnimatorOverride(const std::string& w1, const std::string& w2) {
    if (IsHeroRole() || !roleAocReady || !roleAocPtr_) return false;
    auto clip1 = ClipOf(men, w1);
    if (!clip1) return false;
    roleAocPtr_->Set(w1, clip1);
    if (!w2.empty())
        if (auto clip2 = ClipOf(men, w2)) roleAocPtr_->Set(w2, clip2);
    return true;
}

namespace {

void LogMissingWorkClip(const Role_Base& r, const std::string& clip) {
    const IWorkRoom* room = r.workRoom;
    engine::Log::Error(fmt::format("工作动画缺失: {0}  role={1}  men={2}  workRoom={3}  workLayout={4}", clip,
                                   r.gameObject()->name(), r.men,
                                   room ? std::to_string(static_cast<int>(room->GetRoomType())) : std::string("null"),
                                   room ? std::to_string(static_cast<int>(room->GetRoomLayout())) : std::string("null")));
}

}  // namespace

void Role_Base::SetWorkAnimatorByAoc(const std::string& w1) {
    engine::anim::Animator* animator = BodyAnimator();
    // The missing clip is reported just when the override is ready and the role is no hero. In
    // other cases the name goes straight to the animator, which may know it as one of its own
    // states.
    if (roleAocReady && !IsHeroRole() && !ClipOf(men, w1)) {
        LogMissingWorkClip(*this, w1);
        if (animator) animator->Play("Idle", 0);
        return;
    }
    SetWorkAnimatorOverride(w1, {});
    if (animator) animator->Play(w1, 0);
}

void Role_Base::SetWorkAnimatorByAoc(const std::string& w1, const std::string& w2) {
    if (roleAocReady && !IsHeroRole()) {
        const bool miss1 = !ClipOf(men, w1);
        if (miss1 || (!w2.empty() && !ClipOf(men, w2))) {
            LogMissingWorkClip(*this, miss1 ? w1 : w2);
            if (engine::anim::Animator* animator = BodyAnimator()) animator->Play("Idle", 0);
            return;
        }
    }
    const bool overridden = SetWorkAnimatorOverride(w1, w2);
    // With a single clip and a working override, that clip is passed twice: "sit" and an empty
    // name become "sit" and "sit". Without the override the empty second name is passed on
    // unchanged.
    BeginRandAnimat(w1, overridden && w2.empty() ? w1 : w2);
}

void Role_Base::BeginRandAnimat(std::string_view first, std::string_view second) {
    if (roleAnima_Rand) roleAnima_Rand->BeginRandAnimat(first, second);
}

void Role_Base::PlayWorkAnimation(std::string_view first, std::string_view second, bool plainAnimator) {
    const std::string a = ClipNameFor(first);
    const std::string b = second.empty() ? std::string() : ClipNameFor(second);
    // The earlier random run is stopped before the new animation is chosen, so it does not switch
    // clips over the one started below.
    if (roleAnima_Rand) roleAnima_Rand->StopRandAnimat();
    // An ordinary state (the broadcast room's sitting, the wait for materials) plays on the role's
    // animator as it is, on the shooter's in battle; the work clips go through the override.
    if (plainAnimator && b.empty()) SetAiAnimator(a);
    else if (!b.empty()) SetWorkAnimatorByAoc(a, b);
    else if (workState() == WorkState::working) SetWorkAnimatorByAoc(a, std::string());
    else SetWorkAnimatorByAoc(a);
}

// Returns false as long as OnModelReady has not attached the bone component, so the caller can
// tell that no prop was shown.
bool Role_Base::SetProb(int index, int index2) {
    if (!roleBoneCol) return false;
    roleBoneCol->ShowProb(index, index2);
    return true;
}

void Role_Base::SetProbTemp(int index) {
    if (roleBoneCol) roleBoneCol->SetProbTemp(index);
}

void Role_Base::ShowWorkProp(int index, int index2) {
    SetProb(index, index2);
    // The props are activated separately because an earlier HideWorkProp may have left them
    // inactive.
    ShowProbModel();
}

void Role_Base::HideWorkProp() { HideProbModel(); }

void Role_Base::ShowProbModel() {
    if (probModel1) probModel1->SetActive(true);
    if (probModel2) probModel2->SetActive(true);
}

void Role_Base::HideProbModel() {
    if (probModel1) probModel1->SetActive(false);
    if (probModel2) probModel2->SetActive(false);
    // The watering effect goes with the props, so a survivor that stops work does not keep
    // pouring. Objects and pointers are kept for ShowProbModel, unlike in DestroyProbModel.
    HideFarmWaterEff();
}

void Role_Base::HideTempProbModel() {
    if (probModel_temp) probModel_temp->SetActive(false);
}

void Role_Base::DestroyTempProbModel() {
    if (probModel_temp) FunctionMerge::Despawn(probModel_temp->transform());
    probModel_temp = nullptr;
    if (roleBoneCol) {
        // The bone component holds its own reference and index for the temporary prop. Both are
        // reset with the role's pointer so that neither side goes on using an object already
        // returned; -1 marks no prop.
        roleBoneCol->probTemp = nullptr;
        roleBoneCol->tempProbIndex = -1;
    }
}

void Role_Base::DestroyProbModel() {
    // The bone component gives the props back, and the role then drops its two pointers, which
    // would otherwise refer to returned objects.
    if (roleBoneCol) roleBoneCol->DespawnProb();
    probModel1 = probModel2 = nullptr;
    DespawnFarmWaterEff();
}

bool Role_Base::SetBodyItem(int clothingID) { return roleBoneCol && roleBoneCol->SetBodyItem(clothingID); }

void Role_Base::PlayClothesSwapEff(engine::Transform* anchor) {
    engine::Transform* at = anchor ? anchor : transform();
    // The position is copied before the request, so the effect appears where the change happened
    // and its callback needs nothing from the survivor, which may have moved or gone by then.
    const glm::vec3 p = at->position();
    FunctionMerge::Spawn(ClothesSwapEffName, [p](engine::Transform* t) {
        if (!t) return;
        t->SetPosition(p);
        DespawnAfter(t, 1.f);  // the puff and star play 0.7 s
    });
}

bool Role_Base::DressWorkClothes(int clothingId) {
    // An id of zero or less means no outfit. The effect plays after the clothing was really put
    // on, so a refused id returns false with nothing shown.
    if (clothingId <= 0 || !SetBodyItem(clothingId)) return false;
    PlayClothesSwapEff(nullptr);
    return true;
}

void Role_Base::DressOwnClothes() {
    if (roleSave && SetBodyItem(roleSave->clothingId)) PlayClothesSwapEff(nullptr);
}

}  // namespace game

namespace game {

// ---------------- animator in battle, room clothes, watering, removal ----------------

void Role_Base::SetAiAnimator(const std::string& clipName) {
    if (workState() == WorkState::battle || battletIng) {
        engine::anim::Animator* shooter = shooterAnimator && role_Battle ? shooterAnimator(role_Battle) : nullptr;
        // The shooter model is used just while it is active; before it appears or after it is
        // hidden, the call falls through to the life model's mover.
        if (shooter && shooter->gameObject()->activeInHierarchy()) {
            shooter->Play(clipName, 0);
            return;
        }
    }
    if (aiMove) aiMove->SetAiAnimator(clipName);
}

int Role_Base::PostedCrewOutfitId() {
    // The outfit comes from the row with ID 99, the same number PostSetJob writes as jobId when
    // there is no roster. Without that row the result is 0, which SetClothesOnRoomEnter treats as
    // no outfit.
    for (const auto& r : EmployeeModel_ExcleData::GetArray())
        if (r.ID == 99) return r.fuzhuangModel;
    return 0;
}

void Role_Base::SetClothesOnRoomEnter(IWorkRoom* destRoom) {
    if (!destRoom) return;
    // Combat roles keep the crew outfit in the dorm instead of what the room would give them.
    // Without a valid outfit id, and in other rooms, the room decides.
    if (IsCombatRole() && destRoom->GetRoomType() == RoomType::dorm) {
        const int outfit = PostedCrewOutfitId();
        if (outfit > 0) {
            DressWorkClothes(outfit);
            return;
        }
    }
    destRoom->SetWorkCloths(this);
}

void Role_Base::ShowFarmWaterEff() {
    if (roleBoneCol) roleBoneCol->ShowFarmWaterEff();
}

void Role_Base::HideFarmWaterEff() {
    if (roleBoneCol) roleBoneCol->HideFarmWaterEff();
}

void Role_Base::DespawnFarmWaterEff() {
    if (roleBoneCol) roleBoneCol->DespawnFarmWaterEff();
}

void Role_Base::Despawn() {
    inited_ = false;  // no more self-checks
    DespawnAubbleAtts();
    PusetCD();
    // Props and effects are released while roleBoneCol is still set, since these methods reach
    // them through it; it is cleared with the model below.
    DestroyTempProbModel();
    DestroyProbModel();
    DespawnFarmWaterEff();
    if (engine::GameObject* body = model) {
        // The pointers are cleared before the body is given away, so nothing reached through this
        // role touches a body that may already serve another survivor.
        model = nullptr;
        roleBoneCol = nullptr;
        body->SetActive(false);
        if (PoolMgr* pool = PoolMgr::Ins(); pool && pool->IsSpawned(body)) {
            // The body is moved under the pool before the survivor's object is destroyed, because
            // a child is destroyed with its parent and the pool would be left with a dead object.
            body->transform()->SetParent(pool->transform(), false);  // out of the shell that goes
            pool->Despawn(body);
        } else {
            engine::Object::Destroy(body);
        }
    }
    // The shell carries the survivor's whole state, so it is made fresh for each survivor.
    engine::Object::Destroy(gameObject());
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)Role_Base::bubbleSpawner(), true);

}  // namespace game
