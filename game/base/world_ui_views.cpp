/*
 * Puts pooled templates onto the world-UI layers and prepares their parts. A spawn request waits
 * for its layer by retrying on the owner's timer, then hands the object to a callback, provided
 * the owner still lives. WorldLabel builds on this: it keeps the wanted text while the object is
 * on its way and uses a generation counter to turn away late arrivals. The other helpers position
 * a marker, make a part tappable or set up a fill image.
 */
#include "game/base/world_ui_views.h"

#include <memory>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/state/function_merge.h"
#include "game/state/world_ui_mgr.h"

namespace game {

// Null means the layer cannot be used yet, which the spawn code takes as a reason to retry.
engine::Transform* WorldUiLayerNode(WorldUiLayer layer) {
    WorldUiMgr* ui = WorldUiMgr::Current();
    if (!ui) return nullptr;
    switch (layer) {
        case WorldUiLayer::Constant: return ui->ConstantShowParent();
        case WorldUiLayer::RoleState: return ui->RoleStateParent();
        case WorldUiLayer::WorkCd: return ui->WorkCdParent();
    }
    return nullptr;
}

namespace {
void SpawnOnWorldUiTry(engine::Ref<engine::Behaviour> owner, std::string name, WorldUiLayer layer,
                       std::function<void(engine::Transform*)> done, int triesLeft) {
    // A destroyed owner ends the chain of retries silently.
    if (!owner) return;
    if (engine::Transform* node = WorldUiLayerNode(layer)) {
        FunctionMerge::Spawn(name, node, [owner, done = std::move(done)](engine::Transform* t) {
            if (!t) return;
            // The owner may die between request and arrival; the object then goes back through
            // Despawn and `done` is not called.
            if (!owner) {
                FunctionMerge::Despawn(t);
                return;
            }
            done(t);
        });
        return;
    }
    if (triesLeft <= 0) {
        engine::Log::Warning("world UI: no layer for \"" + name + "\" on " + owner->gameObject()->name());
        return;
    }
    engine::Behaviour* o = owner.get();
    // The timer belongs to the owner. Starting at 60 tries with 0.5 seconds between them, the
    // search lasts about 30 seconds before the warning.
    o->Invoke([owner, name = std::move(name), layer, done = std::move(done), triesLeft]() mutable {
        SpawnOnWorldUiTry(owner, std::move(name), layer, std::move(done), triesLeft - 1);
    }, 0.5f);
}
}  // namespace

void SpawnOnWorldUi(engine::Behaviour* owner, const std::string& templateName, WorldUiLayer layer,
                    std::function<void(engine::Transform*)> done) {
    SpawnOnWorldUiTry(engine::Ref<engine::Behaviour>(owner), templateName, layer, std::move(done), 60);
}

void PlaceOverWorld(engine::Transform* marker, glm::vec3 world, float lift) {
    if (!marker) return;
    marker->SetPosition(world);
    // The lift is added after the world position is set, so it counts in the layer's local units,
    // not in world units.
    const glm::vec3 local = marker->localPosition() + glm::vec3(0.f, lift, 0.f);
    marker->SetLocalPosition(local);
    // The layer's first layout pass places a new object by its anchored position: that is here.
    if (engine::RectTransform* rt = marker->AsRect()) rt->anchoredPosition = glm::vec2(local);
}

// Calling it again reuses the image and button already there. An existing image keeps its colour;
// just a newly added one is made transparent. Listeners are left to the caller.
engine::ui::Button* TapAreaOf(engine::Transform* part) {
    if (!part) return nullptr;
    engine::GameObject* go = part->gameObject();
    auto* image = go->GetComponent<engine::ui::Image>();
    if (!image) {
        image = go->AddComponent<engine::ui::Image>();
        image->SetColor(engine::Color{0.f, 0.f, 0.f, 0.f});
    }
    image->raycastTarget = true;
    auto* button = go->GetComponent<engine::ui::Button>();
    if (!button) button = go->AddComponent<engine::ui::Button>();
    button->targetGraphic = image;
    return button;
}

void MakeHorizontalFill(engine::ui::Image* image) {
    if (!image) return;
    image->SetType(engine::ui::Image::Type::Filled);
    image->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    image->SetFillOrigin(0);
}

void WorldLabel::Spawn(engine::Behaviour* owner, const std::string& templateName, WorldUiLayer layer, glm::vec3 world,
                       float lift, std::function<void()> onReady) {
    // Drops the current object and outdates any pending one. From generation 0, the first Spawn
    // ends at 2 and a second at 4, so an arrival carrying 2 is despawned.
    Release();
    const int gen = ++generation_;
    // The callback holds a bare `this` and is guarded by the owner's life alone, so the label must
    // live at least as long as the owner.
    SpawnOnWorldUi(owner, templateName, layer, [this, gen, world, lift, onReady = std::move(onReady)](engine::Transform* t) {
        // The owner lives (SpawnOnWorldUi checks); a later Spawn or Release makes this one stale.
        if (gen != generation_ || view_) {
            FunctionMerge::Despawn(t);
            return;
        }
        view_ = t;
        engine::Transform* first = t->childCount() > 0 ? t->GetChild(0) : nullptr;
        engine::Transform* label = first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
        text_ = label ? label->GetComponent<engine::ui::Text>() : nullptr;
        PlaceOverWorld(t, world, lift);
        // Applies text that was set before the object arrived; onReady follows last, when position
        // and text are in place.
        SetTextIfChanged(text_.get(), pending_);
        if (onReady) onReady();
    });
}

// May be called at any time: without a view the text waits in pending_, which also survives
// Release and shows on the next Spawn.
void WorldLabel::Set(const std::string& text) {
    pending_ = text;
    SetTextIfChanged(text_.get(), text);
}

void WorldLabel::Release() {
    ++generation_;
    if (view_) FunctionMerge::Despawn(view_.get());
    view_ = nullptr;
    text_ = nullptr;
}

// Accepts null, and skips the write when the text is unchanged, so it can be called repeatedly at
// little cost.
void SetTextIfChanged(engine::ui::Text* text, const std::string& value) {
    if (text && text->text() != value) text->SetText(value);
}

}  // namespace game
