// UIMgr: the panel manager on the UI root — shows and hides screens by class name on their layers.
// UIMgrLoader builds the UI root ("UIRootMgr") at boot.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/type_name.h"
#include "engine/render/camera_component.h"
#include "engine/ui/canvas.h"
#include "game/framework/util/singleton.h"
#include "game/framework/ui/ui_base.h"
#include "game/framework/ui/ui_types.h"

namespace game {

class UIMgr : public Singleton_Keep<UIMgr> {
public:
    std::array<std::string, 10> PreLoadPanelName{};

    engine::Ref<engine::Transform> WorldToScreenTrans;
    engine::Ref<engine::Transform> HomePanelTransParent;
    engine::Ref<engine::Transform> ViewPanelTransParent;
    engine::Ref<engine::Transform> DialogPanelTransParent;
    engine::Ref<engine::Transform> TipsTransParent;
    engine::Ref<engine::Transform> ParticEffParent;
    engine::Ref<engine::Transform> FightTransParent;
    engine::Ref<engine::GameObject> DesignObj;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Transform> uiCameraTrans;

    // Every panel created so far (never destroyed) and the panels showing, in the order shown.
    std::vector<std::pair<std::string, engine::Ref<UIBase>>> allLoadedDic;
    std::vector<std::pair<std::string, engine::Ref<UIBase>>> curShowingDic;
    std::vector<std::string> initPanelList;
    engine::Ref<engine::ui::Canvas> uiRootCanvas;
    engine::Ref<engine::RectTransform> cameraRect;

    void Init();

    template <class T>
    void ShowUI(std::function<void(T*)> action = {}, std::shared_ptr<UIData> uiData = nullptr) {
        ShowUIByName(std::string(engine::TypeName<T>()), std::move(uiData), [action](UIBase* b) {
            if (action) action(dynamic_cast<T*>(b));
        });
    }
    // The same by panel name (the screen registry test opens every screen this way).
    void ShowUIByName(const std::string& n, std::shared_ptr<UIData> uiData = nullptr,
                      const std::function<void(UIBase*)>& action = {});

    void HideUI(const std::string& n, const std::function<void()>& action = {});
    template <class T>
    void HideUI(const std::function<void()>& action = {}) {
        HideUI(std::string(engine::TypeName<T>()), action);
    }
    void HideAllUiPanel(bool isHideTop);

    template <class T>
    bool CheckUIIsShow() const {
        return IsShowingName(std::string(engine::TypeName<T>()));
    }
    template <class T>
    bool IsShowing() const {
        return CheckUIIsShow<T>();
    }
    bool IsShowingName(const std::string& n) const;
    template <class T>
    T* GetShowingUI() const {
        return dynamic_cast<T*>(Showing(std::string(engine::TypeName<T>())));
    }
    template <class T>
    T* GetUIByAllLoadedDic() const {
        return dynamic_cast<T*>(GetUIByAllLoadedDic(std::string(engine::TypeName<T>())));
    }
    UIBase* GetUIByAllLoadedDic(const std::string& n) const;
    // The loaded instance of a screen, or null before there is a panel manager or the screen.
    template <class T>
    static T* Loaded() {
        UIMgr* mgr = Ins();
        return mgr ? mgr->GetUIByAllLoadedDic<T>() : nullptr;
    }
    int GetShowUICount_NotUp() const;
    engine::Camera* GetUICamera() const { return uiCamera.get(); }
    engine::Transform* GetHierarchyParen(int uiHierarchyLevel) const;

    void PreLoadPanel(const std::string& n);
    // Adds the UI camera to the main camera's stack (once); run at start and after each scene load.
    void JoinCameraStack();

    void OnDestroy() override;

private:
    UIBase* Showing(const std::string& n) const;
    UIBase* CreatePanel(const std::string& n);
    void ApplyShowMode(UIBase* p);
    void EraseShowing(const std::string& n);
    engine::Event<engine::Scene, engine::LoadSceneMode>::Id sceneHook_ = 0;
    bool hooked_ = false;
};

class UIMgrLoader {
public:
    static constexpr const char* kRootName = "UIRootMgr";
    static void Init();
    // The UI root template "FrameworkAssets/UIRootMgr": camera, canvas "UIRoot" with the screen
    // adapter, the seven layer parents in draw order, the design aid. Made in code.
    static engine::GameObject* BuildRootTemplate();
};

}  // namespace game
