// The loading page: LoadingPageMgr drives the bar, its percentage and the riding particle while
// the saved survivors' models preload, then runs the completion once. LoadingPageItem is one
// page layout (ordinary or tall screens).
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/object.h"
#include "game/framework/util/singleton.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ScreenAdapter;

class LoadingPageItem : public engine::Behaviour {
public:
    // Art of the page (atlas bundle and sprite names); the page builds its widgets from them.
    std::string bgBundle = "LoadingBg";
    std::string bgSprite = "LoadingBg";
    std::string barBundle = "LoadingPage";
    float barWidth = 541.f;
    float barY = -420.f;

    engine::Ref<ScreenAdapter> screenAdapter;
    engine::Ref<engine::ui::Image> progressImage;
    engine::Ref<engine::ui::Text> progressText;
    engine::Ref<engine::Transform> progressParticTrans;

    void Awake() override;
    void InitPage();

private:
    void Build();
    bool built_ = false;
};

class LoadingPageMgr : public Singleton<LoadingPageMgr> {
public:
    // Names of the two page objects among the manager's children or the scene's roots.
    std::string shortScreenCanvasName = "ShortScreenCanvas";
    std::string longScreenCanvasName = "LongScreenCanvas";
    engine::Ref<engine::GameObject> ShortScreenCanvas;
    engine::Ref<engine::GameObject> LongScreenCanvas;
    engine::Ref<LoadingPageItem> loadingPageItem;
    float loadingprogress = 0.f;
    bool m_loading = false;
    bool rolePreloadComplete = false;
    bool rolePreloadFailed = false;
    std::function<void()> loadCompletedAction;
    float rate = 0.f;
    float distanceParm = 541.f;
    glm::vec3 particPostion{0.f};
    std::string shownText;  // what the percentage text says (also without a page)

    void StartLoading(std::function<void()> action);
    void ShowDiffCanvas();
    void SetParticPostion(float rate01);
    void Update() override;

private:
    void FindPages();
    void ReleasePageArtWhenTheNextSceneIsUp();
    std::uint64_t preloadTicket_ = 0;
};

}  // namespace game
