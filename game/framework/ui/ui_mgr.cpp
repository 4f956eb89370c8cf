/*
 * Creates screens by name, parents each to the layer its level asks for, and tracks which ones are
 * showing. A show first hides other panels as the show mode demands, then records the panel, runs
 * Init if this is its first show, and opens it. Created panels stay in allLoadedDic for reuse,
 * while initPanelList remembers which have had Init, so a preloaded panel gets it later. The
 * loader wires camera, canvas and layers into the manager before calling UIMgr::Init, which relies
 * on them.
 */
#include "game/framework/ui/ui_mgr.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_layout.h"
#include "game/framework/ui/screen_adapter.h"
#include "game/framework/util/transform_extension.h"
#include "game/framework/ui/ui_screen_registry.h"

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {
// Linear search over name and panel pairs. The lists are vectors rather than maps so that they
// keep insertion order.
template <class V>
auto FindKey(V& v, const std::string& n) {
    return std::find_if(v.begin(), v.end(), [&](const auto& p) { return p.first == n; });
}
}  // namespace

void UIMgr::Init() {
    JoinCameraStack();
    engine::Object::DontDestroyOnLoad(gameObject());
    if (transform()->childCount() > 0) {
        Transform* first = transform()->GetChild(0);
        if (ScreenAdapter* sa = first->gameObject()->GetComponent<ScreenAdapter>()) sa->Init(false);
        uiRootCanvas = first->gameObject()->GetComponent<engine::ui::Canvas>();
        cameraRect = first->AsRect();
    }
    if (GameObject* d = DesignObj.get()) d->SetActive(false);
    for (const std::string& n : PreLoadPanelName)
        if (!n.empty()) PreLoadPanel(n);
    // Init can run again on an existing root, so the flag keeps the scene hook from being added
    // twice. The hook holds a Ref and does nothing once that is empty.
    if (!hooked_) {
        hooked_ = true;
        Ref<UIMgr> self = this;
        sceneHook_ = engine::SceneManager::sceneLoaded().Add([self](engine::Scene, engine::LoadSceneMode) {
            if (self) self->JoinCameraStack();
        });
    }
}

void UIMgr::OnDestroy() {
    if (hooked_) engine::SceneManager::sceneLoaded().Remove(sceneHook_);
    hooked_ = false;
}

void UIMgr::JoinCameraStack() {
    engine::Camera* main = engine::Camera::main();
    engine::Camera* ui = uiCamera.get();
    // A scene load can bring a new main camera, which needs the UI camera added again. The
    // StackContains test makes repeated calls for the same camera do nothing.
    if (!main || !ui || main->StackContains(ui)) return;
    main->AddToStack(ui);
}

void UIMgr::PreLoadPanel(const std::string& n) {
    if (FindKey(allLoadedDic, n) != allLoadedDic.end()) {
        engine::Log::Error(n + ":该面板已经加载过!");
        return;
    }
    UIBase* p = CreatePanel(n);
    if (!p) return;
    // The name is not added to initPanelList, which is how the first show knows that Init is still
    // due.
    allLoadedDic.emplace_back(n, p);
    p->PreLoadUIPanel();
    engine::Log::Info("预加载面板:" + n + "--->完成");
}

UIBase* UIMgr::CreatePanel(const std::string& n) {
    GameObject* go = UIScreenRegistry::Create(n);
    if (!go) {
        engine::Log::Error("加载:" + n + "失败!");
        return nullptr;
    }
    UIBase* p = go->GetComponent<UIBase>();
    if (!p) {
        engine::Object::Destroy(go);
        return nullptr;
    }
    // A level without a parent yields null, and the panel then stays where the registry created
    // it.
    if (Transform* parent = GetHierarchyParen(static_cast<int>(p->uiHierarchyLevelLevel))) {
        go->transform()->SetParent(parent, false);
        go->transform()->SetAsLastSibling();
    }
    engine::RectTransform* rt = go->rectTransform();
    if (!rt) return nullptr;
    // Zero offsets together with anchors at (0, 0) and (1, 1) make the panel fill its layer,
    // whatever layout it was created with. The quaternion takes w first, so this one is no
    // rotation.
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
    rt->SetAnchoredPosition3D({0, 0, 0});
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetLocalScale({1, 1, 1});
    rt->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // The object name must equal the list key, because CloseSelf asks the manager to hide by that
    // name.
    go->SetName(n);
    return p;
}

bool UIMgr::IsShowingName(const std::string& n) const {
    auto it = std::find_if(curShowingDic.begin(), curShowingDic.end(), [&](const auto& p) { return p.first == n; });
    return it != curShowingDic.end();
}

UIBase* UIMgr::Showing(const std::string& n) const {
    auto it = std::find_if(curShowingDic.begin(), curShowingDic.end(), [&](const auto& p) { return p.first == n; });
    return it == curShowingDic.end() ? nullptr : it->second.get();
}

UIBase* UIMgr::GetUIByAllLoadedDic(const std::string& n) const {
    auto it = std::find_if(allLoadedDic.begin(), allLoadedDic.end(), [&](const auto& p) { return p.first == n; });
    return it == allLoadedDic.end() ? nullptr : it->second.get();
}

void UIMgr::EraseShowing(const std::string& n) {
    auto it = FindKey(curShowingDic, n);
    if (it != curShowingDic.end()) curShowingDic.erase(it);
}

void UIMgr::ApplyShowMode(UIBase* p) {
    // Null leaves other panels alone. HideAll closes them at every level, while the remaining
    // modes spare those on the Home level.
    if (p->showMode == UIShowMode::Null) return;
    HideAllUiPanel(p->showMode == UIShowMode::HideAll);
}

void UIMgr::ShowUIByName(const std::string& n, std::shared_ptr<UIData> uiData, const std::function<void(UIBase*)>& action) {
    if (IsShowingName(n)) {
        engine::Log::Error(n + ":该面板已经显示出来了!");
        return;
    }
    if (UIBase* p = GetUIByAllLoadedDic(n)) {
        // Hiding other panels runs their hooks, which could destroy this one, so the Ref is tested
        // before the panel is used further.
        Ref<UIBase> keep = p;
        // Runs before the panel joins curShowingDic, otherwise it would hide itself.
        ApplyShowMode(p);
        if (!keep) return;
        curShowingDic.emplace_back(n, p);
        // A panel that was only preloaded reaches this point without Init and gets it now, before
        // it is shown.
        if (std::find(initPanelList.begin(), initPanelList.end(), n) == initPanelList.end()) {
            initPanelList.push_back(n);
            p->Init();
        }
        p->ShowUIPanel(uiData);
        if (action) action(p);
        // Layer siblings draw in order, so a reopened panel is moved to the end to stand in front.
        // The Ref is tested again because the hooks and the action have run in between.
        if (keep) p->transform()->SetAsLastSibling();
        return;
    }
    UIBase* p = CreatePanel(n);
    if (!p) return;
    ApplyShowMode(p);
    // Listed before Init and ShowUIPanel, so hooks called from them can already find this panel
    // through the manager.
    allLoadedDic.emplace_back(n, p);
    curShowingDic.emplace_back(n, p);
    p->Init();
    if (std::find(initPanelList.begin(), initPanelList.end(), n) == initPanelList.end()) initPanelList.push_back(n);
    p->ShowUIPanel(uiData);
    if (action) action(p);
}

void UIMgr::HideUI(const std::string& n, const std::function<void()>& action) {
    UIBase* p = Showing(n);
    // The action is not called when the panel is not showing.
    if (!p) return;
    // Out of the showing set first, so a hide hook that shows the panel again is not undone.
    EraseShowing(n);
    p->Hide(action);
}

void UIMgr::HideAllUiPanel(bool isHideTop) {
    // Walk a snapshot: a hide hook may show or hide other panels while we walk.
    const auto snapshot = curShowingDic;
    for (const auto& [n, ref] : snapshot) {
        UIBase* p = ref.get();
        // Skips a panel that is gone, was hidden by an earlier hook in this walk, or whose name
        // now belongs to another instance. Without this a panel could be hidden twice.
        if (!p || !IsShowingName(n) || Showing(n) != p) continue;
        if (!isHideTop && p->uiHierarchyLevelLevel == UI_HierarchyLevel::Home) continue;
        EraseShowing(n);
        p->Hide({});
    }
}

// Three showing panels with one marked isTopUI give 2; empty entries are not counted.
int UIMgr::GetShowUICount_NotUp() const {
    int n = 0;
    for (const auto& [k, p] : curShowingDic)
        if (p && !p->isTopUI) ++n;
    return n;
}

Transform* UIMgr::GetHierarchyParen(int level) const {
    switch (static_cast<UI_HierarchyLevel>(level)) {
        case UI_HierarchyLevel::WorldToScreen: return WorldToScreenTrans.get();
        case UI_HierarchyLevel::Home: return HomePanelTransParent.get();
        case UI_HierarchyLevel::Dialog: return DialogPanelTransParent.get();
        case UI_HierarchyLevel::Tips: return TipsTransParent.get();
        case UI_HierarchyLevel::ParticEff: return ParticEffParent.get();
        case UI_HierarchyLevel::View: return ViewPanelTransParent.get();
        case UI_HierarchyLevel::FightPanel: return FightTransParent.get();
    }
    return nullptr;
}

// Creates the objects and fills the manager's references without calling UIMgr::Init, which the
// caller does once the root is complete.
GameObject* UIMgrLoader::BuildRootTemplate() {
    GameObject* rootGo = GameObject::Create(kRootName);
    UIMgr* mgr = rootGo->AddComponent<UIMgr>();

    // The canvas is the root's first child: the manager and the screen adapter look for it there.
    GameObject* canvasGo = GameObject::CreateUI("UIRoot", rootGo->transform());
    auto* canvas = canvasGo->AddComponent<engine::ui::Canvas>();
    canvas->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    auto* scaler = canvasGo->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    canvasGo->AddComponent<ScreenAdapter>();

    GameObject* camGo = GameObject::Create("UICamera", rootGo->transform());
    auto* cam = camGo->AddComponent<engine::Camera>();
    // An overlay camera draws as part of another camera's stack, which is why JoinCameraStack has
    // to attach it to the main one.
    cam->settings.renderType = engine::render::CameraView::RenderType::Overlay;
    cam->settings.clearColor = false;
    canvas->worldCamera = cam;
    mgr->uiCamera = cam;
    mgr->uiCameraTrans = camGo->transform();

    // An event system that already exists is kept, so a second one is not added beside it.
    if (!engine::ui::EventSystem::current()) GameObject::Create("EventSystem", rootGo->transform())->AddComponent<engine::ui::EventSystem>();

    // Layer parents in draw order: world markers at the back, tips in front.
    auto layer = [&](const char* name) {
        GameObject* g = GameObject::CreateUI(name, canvasGo->transform());
        engine::ui::Stretch(g->rectTransform());
        return g->transform();
    };
    mgr->WorldToScreenTrans = layer("WorldToScreen");
    mgr->HomePanelTransParent = layer("Home");
    mgr->FightTransParent = layer("FightPanel");
    mgr->ViewPanelTransParent = layer("View");
    mgr->DialogPanelTransParent = layer("Dialog");
    mgr->ParticEffParent = layer("ParticEff");
    mgr->TipsTransParent = layer("Tips");
    GameObject* design = GameObject::CreateUI("DesignObj", canvasGo->transform());
    engine::ui::Stretch(design->rectTransform());
    mgr->DesignObj = design;
    return rootGo;
}

void UIMgrLoader::Init() {
    if (GameObject::Find(kRootName)) {
        UIMgr::Ins()->Init();
        return;
    }
    // A manager asked for before the root was built (a day run's start asks for one while it resumes
    // the save) is a bare object without the canvas and its layers: screens shown through it would
    // stand outside the canvas, never drawn nor tapped. The root's own manager replaces it.
    for (UIMgr* stray : engine::FindObjectsOfType<UIMgr>(true))
        if (stray) engine::Object::DestroyImmediate(stray->gameObject());
    GameObject* root = BuildRootTemplate();
    root->SetName(kRootName);
    TransformExtension::Identity(root->transform());
    // Comes last, since Init looks up the canvas as the first child and uses the camera and layer
    // references set during the build.
    if (UIMgr* mgr = root->GetComponent<UIMgr>()) mgr->Init();
}

}  // namespace game
