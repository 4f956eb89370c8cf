// The roster's hero roles: the body and the mover of a hero that deployment places on the map.
#include <fmt/format.h>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/framework/util/pool_mgr.h"
#include "game/state/function_merge.h"
#include "game/survivors/ai_controller.h"
#include "game/survivors/ai_worker.h"
#include "game/survivors/role_anima_rand.h"
#include "game/survivors/role_move.h"

namespace game {

namespace {
constexpr float kHeroBodyScale = 1.25f;
}  // namespace

Role_Base* AIController::CreateHeroRoleModel(int heroId, RoleSave* save, const std::function<void(Role_Base&)>& done) {
    if (!save) return nullptr;
    Role_Base* role = NewRoleObject("HeroRoleBase");
    engine::GameObject* go = role->gameObject();
    go->SetName(fmt::format("HeroRole_{0}", heroId));
    role->OnInit(go, save->men, save, false);
    if (!role->aiMove) {
        auto* mover = go->GetComponent<Role_Move>();
        if (!mover) mover = go->AddComponent<Role_Move>();
        mover->OnInit(nullptr, nullptr);
        role->aiMove = mover;
    }
    const std::string packed = fmt::format("HeroModel_{0}", heroId);
    // The hero's own figure when packed (its bundle is read now), else a survivor body.
    PoolMgr* pool = PoolMgr::Ins();
    const std::string body = pool && pool->HasTemplate(packed) ? packed : BodyTemplateName(save->men);
    engine::Ref<Role_Base> ref = role;
    FunctionMerge::Spawn(body, go->transform(), [ref, done](engine::Transform* t) {
        if (!t) return;
        if (!ref) {
            FunctionMerge::Despawn(t);
            return;
        }
        ref->model = t->gameObject();
        // The lumber hero's chopping clip strikes the tree through its role.
        if (auto* strike = t->gameObject()->GetComponent<HeroRoleAnimatEvent>()) strike->OnInit(ref.get());
        t->SetLocalPosition(glm::vec3(0));
        t->SetLocalScale(glm::vec3(kHeroBodyScale));  // a hero stands a head taller than the survivors
        if (ref->aiMove) {
            // The mover plays the body's clips from now on, keeping its walk.
            const bool in = ref->aiMove->inRoom;
            const AiState state = ref->aiMove->aiState;
            ref->aiMove->curAni_animator = t->gameObject()->GetComponentInChildren<engine::anim::Animator>();
            ref->aiMove->inRoom = in;
            ref->aiMove->SetAiAnimator(state);
        }
        if (done) done(*ref);
    });
    return role;
}

}  // namespace game
