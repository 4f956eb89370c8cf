/*
 * Warms the object pools for the saved survivors, so that their bodies and clothes have already
 * been created when they are needed. A plan turns the saves into counts per template name, those
 * counts become a list of steps, and a runner component works through the list one object per
 * frame. The runner holds each object until its step is complete, hands the batch back to the
 * pool, and at the end reports success, or failure if an object takes too long. One shared
 * reference points at the current runner, and starting a new warm-up cancels the one before it.
 */
#include "game/survivors/role_preload_mgr.h"
#include "game/survivors/role_bone_col.h"

#include <memory>
#include <set>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/config/tables.h"
#include "game/framework/boot/framework_hooks.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/game_data.h"
#include "game/state/game_data_mgr.h"
#include "game/state/role_save.h"
#include "game/survivors/ai_controller.h"

namespace game {

namespace {

// One pool to warm: its name, how many, and whether each object is a body to check.
struct Warm {
    std::string name;
    int count = 0;
};

// Runs the warm steps frame by frame: one object out of the pool, held and hidden, the next
// frame the next; at the end of a name every held object goes back.
class RolePreloadRunner : public engine::Behaviour {
public:
    std::function<void(bool)> done;
    std::vector<Warm> steps;
    std::size_t step = 0;
    int index = 0;
    bool waiting = false;
    double askedAt = 0;
    engine::GameObject* arrived = nullptr;
    // Keeps the objects of the current step out of the pool. If each went back at once, the next
    // Spawn could hand out the same one again and the pool might not grow to the wanted count.
    std::vector<engine::Ref<engine::GameObject>> held;
    // The test seam's answer instead of warming.
    bool seam = false, seamSucceed = true;
    int framesLeft = 1;

    void Update() override {
        if (seam) {
            if (--framesLeft > 0) return;
            Finish(seamSucceed);
            return;
        }
        while (step < steps.size()) {
            const Warm& w = steps[step];
            // A step with count 0 ends here at once without using up a frame.
            if (index >= w.count) {
                ReturnHeld(w.name);
                ++step;
                index = 0;
                continue;
            }
            // The flag stays true across frames, so a slow object is asked for only once.
            if (!waiting) {
                arrived = nullptr;
                waiting = true;
                askedAt = engine::Time::realtimeSinceStartupAsDouble();
                // The object may arrive after the runner is destroyed, so the callback tests this
                // reference before writing to it.
                engine::Ref<RolePreloadRunner> self = this;
                PoolMgr::Ins()->Spawn(w.name, [self](engine::Transform* t) {
                    if (self && t) self->arrived = t->gameObject();
                });
            }
            if (!arrived) {
                // The wait is measured from the request for this object, so the limit applies to
                // one object and not to the whole warm-up.
                if (engine::Time::realtimeSinceStartupAsDouble() - askedAt < RolePreloadMgr::spawnTimeout) return;
                engine::Log::Error(fmt::format("Role preload failed: prefab={} index={} count={}", w.name, index, w.count));
                ReturnHeld(w.name);
                Finish(false);
                return;
            }
            arrived->SetActive(false);
            held.emplace_back(arrived);
            arrived = nullptr;
            waiting = false;
            ++index;
            return;  // one object a frame
        }
        Finish(true);
    }
    void ReturnHeld(const std::string& name) {
        // An object destroyed while it was held yields null and is skipped.
        for (auto& r : held)
            if (engine::GameObject* go = r.get()) PoolMgr::Ins()->Despawn(name, go);
        held.clear();
    }
    // The callback is moved out before the call so that it runs once at most. It is called last
    // because it may start another warm-up, whose Cancel then finds no callback and no held
    // objects here.
    void Finish(bool ok) {
        auto cb = std::move(done);
        done = nullptr;
        engine::Object::Destroy(gameObject());
        if (cb) cb(ok);
    }
};

engine::Ref<RolePreloadRunner>& Current() {
    static engine::Ref<RolePreloadRunner> r;
    return r;
}

RolePreloadRunner* NewRunner(std::function<void(bool)> done) {
    RolePreloadMgr::Cancel();
    engine::GameObject* go = engine::GameObject::Create("RolePreloadMgr");
    auto* r = go->AddComponent<RolePreloadRunner>();
    r->done = std::move(done);
    Current() = r;
    return r;
}

bool useSeam = false;

}  // namespace

// Appends without clearing, so a caller can gather several outfits in one list. An id of 0 or less
// adds nothing, and a hand or foot id below 1 leaves that part out: hand 3 with foot 0 gives two
// names, the clothing and the hand.
void RolePreloadMgr::OutfitTemplateNames(int outfitId, bool men, std::vector<std::string>& names) {
    if (outfitId <= 0) return;
    names.push_back(RoleBoneCol::GetClothingPrefabName(men, outfitId));
    const auto [hand, foot] = RoleBoneCol::GetBodyPartIds(men, outfitId);
    if (hand >= 1) names.push_back(RoleBoneCol::GetHandPrefabName(men, hand));
    if (foot >= 1) names.push_back(RoleBoneCol::GetFootPrefabName(men, foot));
}

FnSeam<void(int, bool, std::vector<std::string>&)>& RolePreloadMgr::outfitTemplates() {
    static FnSeam<void(int, bool, std::vector<std::string>&)> f{"RolePreloadMgr::outfitTemplates", &RolePreloadMgr::OutfitTemplateNames};
    return f;
}

RolePreloadMgr::Plan RolePreloadMgr::PlanFor(const std::vector<const RoleSave*>& saves) {
    Plan plan;
    auto& outfits = outfitTemplates();
    for (const RoleSave* s : saves) {
        if (!s || s->boundHeroId > 0 || s->curState == WorkState::death) continue;
        ++plan.survivors;
        ++(s->men ? plan.men : plan.women);
        if (!outfits) continue;
        std::vector<std::string> names;
        outfits(s->clothingId, s->men, names);
        // The work outfit of its job, when the job has one.
        if (s->jobId > 0) {
            int work = 0;
            for (const auto& row : EmployeeModel_ExcleData::GetArray())
                if (row.ID == s->jobId) {
                    work = row.fuzhuangModel;
                    break;
                }
            if (work > 0) outfits(work, s->men, names);
        }
        // A worn outfit and a work outfit can share a template, and one survivor counts it once.
        // If two survivors each list the same hand twice, the plan asks for 2 of it, not 4.
        std::set<std::string> once;
        for (const std::string& n : names)
            if (!n.empty() && once.insert(n).second) ++plan.outfits[n];
    }
    return plan;
}

void RolePreloadMgr::PreloadSavedRoles(std::function<void(bool)> done) {
    RolePreloadRunner* r = NewRunner(std::move(done));
    if (useSeam) {
        r->seam = true;
        r->seamSucceed = testHooks.succeed;
        // With 3, two updates pass and the third answers. Values below 1 are raised to 1 and
        // answer on the first update.
        r->framesLeft = testHooks.delayFrames < 1 ? 1 : testHooks.delayFrames;
        return;
    }
    std::vector<const RoleSave*> saves;
    if (auto* data = GameDataMgr::InsIfAlive())
        if (SceneData* scene = data->GetCurSceneData())
            for (const auto& s : scene->AllRoleSavce) saves.push_back(s.get());
    const Plan plan = PlanFor(saves);
    // The shell is pooled only when it is authored as a template; the roster builds it otherwise.
    if (engine::Templates::Has("RoleBase")) r->steps.push_back({"RoleBase", plan.survivors});
    r->steps.push_back({AIController::BodyTemplateName(true), plan.men});
    r->steps.push_back({AIController::BodyTemplateName(false), plan.women});
    for (const auto& [name, count] : plan.outfits) r->steps.push_back({name, count});
    if (plan.survivors > 0 && engine::Templates::Has(Role_Base::ClothesSwapEffName))
        r->steps.push_back({Role_Base::ClothesSwapEffName, 1});
    engine::Log::Info(fmt::format("RolePreloadMgr: warming {} survivors ({} men, {} women, {} outfit templates)",
                                  plan.survivors, plan.men, plan.women, plan.outfits.size()));
}

// Clears the callback first, so a cancelled warm-up does not report back. Held objects belong to
// the step in progress, so they go back under that step's name; past the last step nothing is
// held.
void RolePreloadMgr::Cancel() {
    if (auto& r = Current()) {
        r->done = nullptr;
        r->ReturnHeld(r->step < r->steps.size() ? r->steps[r->step].name : std::string());
        engine::Object::Destroy(r->gameObject());
    }
    Current() = nullptr;
}

namespace {
class RolePreloadHooks final : public IRolePreloadHooks {
public:
    void PreloadSavedRoles(std::function<void(bool)> done) override { RolePreloadMgr::PreloadSavedRoles(std::move(done)); }
    void Cancel() override { RolePreloadMgr::Cancel(); }
};
}  // namespace

void RolePreloadMgr::Register() {
    // Static because the hook table keeps its address after this function returns.
    static RolePreloadHooks hooks;
    useSeam = false;
    FrameworkHooks::Get().rolePreload = &hooks;
}

void RolePreloadMgr::RegisterTestSeam() {
    // Register switches the seam off, so the flag has to be set after it.
    Register();
    useSeam = true;
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)RolePreloadMgr::outfitTemplates(), true);

}  // namespace game
