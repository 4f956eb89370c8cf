/*
 * Turns a widget path into a live object and drives it with pointer events at screen points. Click
 * and Drag first go through Target, which finds the object, takes its centre and raycasts there;
 * their result then says whether the hit landed on that object or below it. ReadText needs just
 * the lookup and no event system. Nothing is cached, so paths are resolved again on each call.
 */
#include "engine/ui/ui_automation.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

namespace {
// The centre of a live widget and whether a press there reaches it (nothing covers it).
std::optional<std::pair<glm::vec2, bool>> Target(std::string_view path) {
    // An inactive object ends here with no target, although Find itself returns inactive ones.
    GameObject* go = UIAutomation::Find(path);
    EventSystem* es = EventSystem::current();
    if (!go || !es || !go->activeInHierarchy()) return std::nullopt;
    auto c = UIAutomation::CentreOf(path);
    if (!c) return std::nullopt;
    Graphic* hit = es->Raycast(*c);
    // A covered widget still yields its centre, paired with false, so callers can tell it from a
    // missing one.
    return std::make_pair(*c, hit && hit->transform()->IsChildOf(go->transform()));
}

// Order matters to Find, which takes the first match: loaded scenes come before the
// DontDestroyOnLoad scene.
std::vector<GameObject*> Roots() {
    std::vector<GameObject*> out;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        for (GameObject* g : SceneManager::GetSceneAt(i).GetRootGameObjects()) out.push_back(g);
    for (GameObject* g : SceneManager::DontDestroyOnLoadScene().GetRootGameObjects()) out.push_back(g);
    return out;
}
}  // namespace

std::string UIAutomation::PathOf(const GameObject* go) {
    if (!go) return {};
    std::string p = go->name();
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

// For "UIRoot/Dialog/BtnClose", root is "UIRoot" and the rest, "Dialog/BtnClose", is looked up
// below it. When several roots share a name, one lacking the rest is passed over and the search
// goes on.
GameObject* UIAutomation::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    auto below = [&](GameObject* g) -> GameObject* {
        if (slash == std::string_view::npos) return g;
        Transform* t = g->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    };
    for (GameObject* g : Roots())
        if (!g->IsDead() && g->name() == root)
            if (GameObject* hit = below(g)) return hit;
    // Widget paths may also start at a root canvas ("UIRoot/Dialog/...").
    for (Canvas* c : Canvas::RootCanvases())
        if (c->gameObject()->name() == root)
            if (GameObject* hit = below(c->gameObject())) return hit;
    return nullptr;
}

std::optional<glm::vec2> UIAutomation::CentreOf(std::string_view path) {
    GameObject* go = Find(path);
    if (!go || !go->rectTransform()) return std::nullopt;
    UISystem::Prepare(true);
    return ScreenRect(go->rectTransform()).center();
}

// True means just that an event system took the press, not that a widget was hit.
bool UIAutomation::ClickAt(glm::vec2 screen) {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    es->PointerDown(0, screen);
    es->PointerUp(0, screen);
    return true;
}

// The press is sent even when something covers the widget; whatever lies on top may then react,
// and the result is false.
bool UIAutomation::Click(std::string_view path) {
    auto t = Target(path);
    if (!t) return false;
    ClickAt(t->first);
    return t->second;
}

bool UIAutomation::Drag(std::string_view path, glm::vec2 delta, int steps) {
    auto t = Target(path);
    if (!t) return false;
    EventSystem* es = EventSystem::current();
    const glm::vec2 c = t->first;
    es->PointerDown(0, c);
    // At least one move, which also keeps the division below from dividing by zero. With delta
    // (80, 0) and 8 steps the moves land 10, 20, ... 80 pixels from the centre, so the release
    // comes where the last move ended.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) es->PointerMove(0, c + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    es->PointerUp(0, c + delta);
    return t->second;
}

// A label with no characters gives an empty string, distinct from the empty optional for no object
// or no Text.
std::optional<std::string> UIAutomation::ReadText(std::string_view path) {
    GameObject* go = Find(path);
    if (!go) return std::nullopt;
    if (Text* t = go->GetComponent<Text>()) return t->text();
    if (Text* t = go->GetComponentInChildren<Text>(true)) return t->text();
    return std::nullopt;
}

}  // namespace engine::ui
