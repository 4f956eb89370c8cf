#include "game/survivors/role_preload_mgr.h"

#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include "game/framework/boot/framework_hooks.h"

namespace game {

namespace {
// A tiny runner object so the answer comes on a later frame, as a real preload would.
class RolePreloadRunner : public engine::Behaviour {
public:
    std::function<void(bool)> done;
    int framesLeft = 1;
    bool succeed = true;
    void Update() override {
        if (--framesLeft > 0) return;
        auto cb = std::move(done);
        done = nullptr;
        engine::Object::Destroy(gameObject());
        if (cb) cb(succeed);
    }
};
engine::Ref<RolePreloadRunner>& Current() {
    static engine::Ref<RolePreloadRunner> r;
    return r;
}
}  // namespace

void RolePreloadMgr::PreloadSavedRoles(std::function<void(bool)> done) {
    engine::GameObject* go = engine::GameObject::Create("RolePreloadMgr");
    auto* r = go->AddComponent<RolePreloadRunner>();
    r->done = std::move(done);
    r->framesLeft = testHooks.delayFrames < 1 ? 1 : testHooks.delayFrames;
    r->succeed = testHooks.succeed;
    Current() = r;
}

void RolePreloadMgr::Cancel() {
    if (auto& r = Current()) {
        r->done = nullptr;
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
    static RolePreloadHooks hooks;
    FrameworkHooks::Get().rolePreload = &hooks;
}

}  // namespace game
