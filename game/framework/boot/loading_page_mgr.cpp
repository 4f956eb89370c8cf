/*
 * Shows the loading page that fits the screen and moves its bar while the survivor models preload.
 * StartLoading resets the state, picks and builds the page and starts the preload; the preload's
 * callback only sets flags, and Update reads them each frame to ease the bar, show a failure or
 * finish. The bar's speed is therefore not real progress: it nears 95 until the preload succeeds,
 * then heads for 100. At the end the page's art is queued for release before the completion runs,
 * and a later StartLoading can begin the cycle again.
 */
#include "game/framework/boot/loading_page_mgr.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/assets/asset_registry.h"
#include "engine/render/asset_sprite.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/ui/screen_adapter.h"
#include "game/framework/boot/framework_hooks.h"

namespace game {

namespace {
// Loads a sprite into an image when the loader answers. The callback holds a Ref and tests it,
// because the image may be gone by then; a sprite that fails to load leaves the placeholder
// colour.
void LoadInto(engine::ui::Image* img, const std::string& bundle, const std::string& sprite) {
    if (!img) return;
    engine::Ref<engine::ui::Image> ref = img;
    AssetsLoaderMgr::Ins()->LoadTexture(bundle, sprite, [ref](SpritePtr s) {
        if (!ref || !s) return;
        ref->SetSprite(engine::render::FromAsset(s));
        // White removes the placeholder tint, which would otherwise colour the art.
        ref->SetColor(engine::Color::white());
    });
}
}  // namespace

// ---- LoadingPageItem ----

void LoadingPageItem::Awake() { screenAdapter = GetComponent<ScreenAdapter>(); }

void LoadingPageItem::Build() {
    // Without a rect transform it returns before built_ is set, so a later InitPage can still
    // build the page. Once built, further calls add no second set of widgets.
    if (built_ || !transform()->AsRect()) return;
    built_ = true;
    engine::GameObject* go = gameObject();
    if (!go->GetComponent<engine::ui::Canvas>()) {
        go->AddComponent<engine::ui::Canvas>()->sortingOrder = 10;
        auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
        // With a match of 0 the canvas scales by width alone, so positions and sizes below are in
        // units of a 720-wide screen whatever its height.
        scaler->referenceResolution = {720, 1280};
        scaler->matchWidthOrHeight = 0;
    }
    using engine::ui::UIFactory;
    engine::Transform* root = transform();
    auto* bg = UIFactory::Fill("Bg", root)->AddComponent<engine::ui::Image>();
    bg->SetColor({0.08f, 0.09f, 0.12f, 1.f});  // until the art arrives
    LoadInto(bg, bgBundle, bgSprite);
    auto* barBg = UIFactory::AddImage("BarBg", root, engine::Color::white(), {0, barY}, {barWidth + 24.f, 44.f});
    LoadInto(barBg, barBundle, "LoadingBar_Bg");
    auto* fill = UIFactory::AddImage("BarFill", root, {1.f, 0.8f, 0.3f, 1.f}, {0, barY}, {barWidth, 28.f});
    fill->SetType(engine::ui::Image::Type::Filled);
    fill->SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0.f);
    LoadInto(fill, barBundle, "LoadingBar_Fill");
    progressImage = fill;
    auto* text = UIFactory::AddText("ProgressText", root, "Loading...0%", 32, {0, barY - 60.f}, {500, 50});
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    progressText = text;
    // The particle rides the bar from its left end.
    auto* track = UIFactory::Node("ParticTrack", root, {-barWidth * 0.5f, barY}, {0, 0});
    // The parent track sits at the bar's left end, so the particle's local x is simply the
    // distance travelled. With the default width the track is at -270.5, and a local x of 541
    // lands on the right end at 270.5.
    auto* partic = UIFactory::AddImage("Partic", track->transform(), engine::Color::white(), {0, 0}, {48, 48});
    LoadInto(partic, barBundle, "LoadingPartic");
    progressParticTrans = partic->transform();
}

void LoadingPageItem::InitPage() {
    // Built here, not on Awake: the scene is made before the boot brings up the asset loader.
    Build();
    if (screenAdapter) screenAdapter->Init(false);
}

// ---- LoadingPageMgr ----

void LoadingPageMgr::FindPages() {
    // Looks among the manager's own children first, then the active scene's roots. Pages already
    // assigned are kept, so the search runs only for empty fields.
    auto find = [this](const std::string& name) -> engine::GameObject* {
        if (engine::Transform* t = transform()->Find(name)) return t->gameObject();
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (root->name() == name) return root;
        return nullptr;
    };
    if (!ShortScreenCanvas) ShortScreenCanvas = find(shortScreenCanvasName);
    if (!LongScreenCanvas) LongScreenCanvas = find(longScreenCanvasName);
}

void LoadingPageMgr::ShowDiffCanvas() {
    FindPages();
    const float w = static_cast<float>(engine::Screen::width());
    // Tall means strictly more than twice as high as wide: 1080x2400 (2.22) takes the long page,
    // 1080x2160 (exactly 2) the short one. A width of 0 also takes the short one, which avoids the
    // division.
    const bool tall = w > 0.f && static_cast<float>(engine::Screen::height()) / w > 2.f;
    engine::GameObject* on = tall ? LongScreenCanvas.get() : ShortScreenCanvas.get();
    engine::GameObject* off = tall ? ShortScreenCanvas.get() : LongScreenCanvas.get();
    if (on) on->SetActive(true);
    if (off) off->SetActive(false);
    // Full travel of the particle in SetParticPostion: at half progress it stands at 360 on the
    // tall page and 270.5 on the ordinary one.
    distanceParm = tall ? 720.f : 541.f;
    loadingPageItem = on ? on->GetComponent<LoadingPageItem>() : nullptr;
    if (!on || !loadingPageItem)
        engine::Log::Error(fmt::format("loading scene: object {0} with LoadingPageItem missing (field {1})",
                                       tall ? longScreenCanvasName : shortScreenCanvasName,
                                       tall ? "LongScreenCanvas" : "ShortScreenCanvas"));
    if (loadingPageItem) loadingPageItem->InitPage();
}

void LoadingPageMgr::SetParticPostion(float rate01) {
    if (!loadingPageItem || !loadingPageItem->progressParticTrans) return;
    loadingPageItem->progressParticTrans->SetLocalPosition({distanceParm * rate01, particPostion.y, particPostion.z});
}

void LoadingPageMgr::StartLoading(std::function<void()> action) {
    IRolePreloadHooks* preload = FrameworkHooks::Get().rolePreload;
    if (preload) preload->Cancel();
    loadCompletedAction = std::move(action);
    loadingprogress = 0.f;
    // Both flags are cleared before the preload starts, because the callback may answer at once,
    // as it does below when no preloader is installed.
    rolePreloadComplete = rolePreloadFailed = false;
    ShowDiffCanvas();
    m_loading = true;
    // Each start takes a new ticket and the callback compares its own with the current one, so a
    // late answer from an earlier, cancelled preload cannot mark this one as finished or failed.
    const std::uint64_t ticket = ++preloadTicket_;
    engine::Ref<LoadingPageMgr> self = this;
    auto done = [self, ticket](bool ok) {
        if (!self || self->preloadTicket_ != ticket) return;
        self->rolePreloadComplete = ok;
        self->rolePreloadFailed = !ok;
    };
    // Without a survivor preloader there are no models to wait for.
    if (preload) preload->PreloadSavedRoles(std::move(done));
    else done(true);
}

void LoadingPageMgr::Update() {
    if (!m_loading) return;
    engine::ui::Image* bar = loadingPageItem ? loadingPageItem->progressImage.get() : nullptr;
    engine::ui::Text* text = loadingPageItem ? loadingPageItem->progressText.get() : nullptr;
    // A failed preload holds the bar at 95 or less and returns before the completion can run.
    // m_loading stays true, so the message is shown until StartLoading resets the flags.
    if (rolePreloadFailed) {
        loadingprogress = std::min(loadingprogress, 95.f);
        if (bar) bar->SetFillAmount(loadingprogress / 100.f);
        shownText = "Loading failed";
        if (text) text->SetText(shownText);
        return;
    }
    rate = loadingprogress < 30.f ? 0.75f : 2.2f;
    const float step = std::clamp(engine::Time::fixedDeltaTime() * rate, 0.f, 1.f);
    const float target = rolePreloadComplete ? 100.f : 95.f;
    // Closes a share of the remaining gap each frame. With a fixed step of 0.02 s, the first frame
    // moves 0.015 of 95, to 1.425; from 30 on, the faster rate moves 0.044 of the gap. The clamp
    // on step keeps a long step from overshooting the target.
    loadingprogress += (target - loadingprogress) * step;
    bool done = false;
    // Easing only approaches 100, so a threshold just below it ends the loading. Clearing
    // m_loading makes the completion run once, and setting 100 keeps the truncated percentage from
    // stopping at 99.
    if (rolePreloadComplete && loadingprogress >= 99.99f) {
        m_loading = false;
        loadingprogress = 100.f;
        done = true;
    }
    if (bar) bar->SetFillAmount(loadingprogress / 100.f);
    shownText = fmt::format("Loading...{0}%", static_cast<int>(loadingprogress));
    if (text) text->SetText(shownText);
    SetParticPostion(loadingprogress / 100.f);
    if (done && loadCompletedAction) {
        // Subscribes before the action runs, so a scene that the action loads straight away is
        // still noticed.
        ReleasePageArtWhenTheNextSceneIsUp();
        loadCompletedAction();
    }
}

void LoadingPageMgr::ReleasePageArtWhenTheNextSceneIsUp() {
    if (!loadingPageItem) return;
    // Nothing shows the page's images once the next scene is up: the loader lets go of them and
    // the sweep frees their pixels (the page's objects went with the old scene).
    const std::vector<std::string> bundles = {loadingPageItem->bgBundle, loadingPageItem->barBundle};
    // The handler needs its own id to unsubscribe, but Add returns that id only after the handler
    // exists; the shared pointer lets it be filled in afterwards. Removing itself limits the
    // release to the first scene load, and the bundle names are copied because the page may be
    // gone by then.
    auto id = std::make_shared<engine::Event<engine::Scene, engine::LoadSceneMode>::Id>(0);
    *id = engine::SceneManager::sceneLoaded().Add([bundles, id](engine::Scene, engine::LoadSceneMode) {
        engine::SceneManager::sceneLoaded().Remove(*id);
        for (const std::string& b : bundles) AssetsLoaderMgr::Ins()->UnloadAsset(b + ".u3d");
        engine::assets::AssetRegistry::UnloadUnusedAssets();
    });
}

}  // namespace game
