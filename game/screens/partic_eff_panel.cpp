/*
 * Turns touch positions into particle effects on one panel. A click spawns its own
 * "ScreenClickEff" per call, while a drag moves a single trail object whose reference is filled in
 * by the loader's callback. Once that reference is set, PlayDragScreenEff switches from loading to
 * placing. Both paths convert the position with ScreenPoint and apply it with PlaceAt, and
 * StopDragScreenEff hides the trail between drags without releasing it.
 */
#include "game/screens/partic_eff_panel.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/rect_layout.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/boot/game_entry_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/function_merge.h"

namespace game {

namespace {
// Reads the first GameEntryMgr found; with none present no loading counts as up, so effects still
// play.
bool LoadingSceneUp() {
    auto found = engine::FindObjectsOfType<GameEntryMgr>(false);
    return !found.empty() && found.front()->g_isLoadingScene;
}

void ResetLocal(engine::Transform* t) {
    t->SetLocalPosition({0.f, 0.f, 0.f});
    t->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    t->SetLocalScale({1.f, 1.f, 1.f});
}

// Puts an effect at a point of the panel. A rect placed by its local position alone before its
// first layout pass would be put back at its anchored position (the centre), so the anchored
// position is set to match.
void PlaceAt(engine::Transform* t, glm::vec3 at) {
    t->SetLocalPosition(at);
    if (engine::RectTransform* rt = t->AsRect()) {
        // The anchored position counts from the anchor reference, so that offset is taken off: a
        // point at (100, 50) with the reference at (20, 10) gives (80, 40).
        rt->SetAnchoredPosition(glm::vec2(at) - engine::ui::AnchorReference(engine::ui::ParentRect(rt), rt));
    }
}

void PlayAll(engine::Transform* t, bool play) {
    for (auto* ps : t->gameObject()->GetComponentsInChildren<engine::anim::ParticleSystem>(true)) {
        if (play) ps->Play();
        else ps->Stop();
    }
}
}  // namespace

ParticEff_Panel::ParticEff_Panel() {
    uiHierarchyLevelLevel = UI_HierarchyLevel::ParticEff;
    showMode = UIShowMode::Null;
    isTopUI = true;
}

ParticEff_Panel* ParticEff_Panel::Ins() { return UIMgr::Loaded<ParticEff_Panel>(); }

glm::vec3 ParticEff_Panel::ScreenPoint(glm::vec3 inputPos) const {
    // Starts as the raw screen position, which is what comes back while there is no UI manager or
    // camera rectangle.
    glm::vec2 local{inputPos.x, inputPos.y};
    UIMgr* ui = UIMgr::Ins();
    if (ui && ui->cameraRect) engine::ui::ScreenPointToLocalPointInRectangle(ui->cameraRect.get(), {inputPos.x, inputPos.y}, local);
    return {local.x, local.y, 0.f};
}

void ParticEff_Panel::PlayCliclScreenEff(glm::vec3 inputPos) {
    if (LoadingSceneUp()) return;
    ++clickCount;
    const glm::vec3 at = ScreenPoint(inputPos);
    FunctionMerge::Spawn("ScreenClickEff", transform(), [at](engine::Transform* t) {
        if (!t) return;
        ResetLocal(t);
        PlaceAt(t, at);
        PlayAll(t, true);
    });
}

void ParticEff_Panel::PlayDragScreenEff(glm::vec3 inputPos) {
    if (LoadingSceneUp()) return;
    if (!ScreenDragEffTrans) {
        // The first drag frame only loads the trail.
        if (dragLoading_) return;
        // Set before the load is requested, so drag frames that arrive before the callback do not
        // load a second trail.
        dragLoading_ = true;
        engine::Ref<ParticEff_Panel> self = this;
        auto done = [self](engine::Transform* t) {
            if (!t) return;
            // The panel may be gone when the load completes; the new object would then have no
            // owner, so it is destroyed.
            if (!self) {
                engine::Object::Destroy(t->gameObject());
                return;
            }
            self->ScreenDragEffTrans = t;
            self->dragParticleSystem = t->gameObject()->GetComponentInChildren<engine::anim::ParticleSystem>(true);
            t->SetParent(self->transform(), false);
            ResetLocal(t);
            PlayAll(t, false);
            // The trail waits stopped and inactive until the next drag call finds the reference
            // set and starts it.
            t->gameObject()->SetActive(false);
        };
        if (AssetsLoaderMgr* assets = AssetsLoaderMgr::Ins()) assets->LoadGameobj("ScreenDragEff", done);
        return;
    }
    ++dragCount;
    if (!isPlaying) {
        ScreenDragEffTrans->gameObject()->SetActive(true);
        PlayAll(ScreenDragEffTrans.get(), true);
        isPlaying = true;
    }
    PlaceAt(ScreenDragEffTrans.get(), ScreenPoint(inputPos));
}

void ParticEff_Panel::StopDragScreenEff() {
    if (LoadingSceneUp() || !ScreenDragEffTrans) return;
    PlayAll(ScreenDragEffTrans.get(), false);
    ScreenDragEffTrans->gameObject()->SetActive(false);
    // Lets the next drag frame activate and play the trail again.
    isPlaying = false;
}

}  // namespace game
