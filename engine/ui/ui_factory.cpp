/*
 * Builds UI objects in code: each helper creates a rect object, places it and adds components. The
 * image and text builders go through Node, and the button and scroll view start from the image
 * builder, so a change to Node's placement reaches all four. Apart from the root canvas and the
 * event system, objects get their parent at creation, so trees are built from the top down.
 */
#include "engine/ui/ui_factory.h"

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {

GameObject* UIFactory::Node(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Place(go->rectTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return go;
}

GameObject* UIFactory::Fill(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::CreateUI(name, parent);
    Stretch(go->rectTransform());
    return go;
}

Canvas* UIFactory::RootCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::CreateUI(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    CanvasScaler* s = go->AddComponent<CanvasScaler>();
    s->referenceResolution = {720, 1280};
    s->matchWidthOrHeight = 0;
    // An event system that is already current is reused, so a further canvas adds no second one.
    if (!EventSystem::current()) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return c;
}

Image* UIFactory::AddImage(const std::string& name, Transform* parent, Color color, glm::vec2 pos, glm::vec2 size) {
    Image* img = Node(name, parent, pos, size)->AddComponent<Image>();
    img->SetColor(color);
    return img;
}

Text* UIFactory::AddText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                         glm::vec2 pos, glm::vec2 size, Color color) {
    Text* t = Node(name, parent, pos, size)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetColor(color);
    // CollectTree lists only graphics with this flag for raycasts, so a label never takes the hit
    // meant for the button under it.
    t->raycastTarget = false;
    return t;
}

Button* UIFactory::AddButton(const std::string& name, Transform* parent, const std::string& label, glm::vec2 pos,
                             glm::vec2 size, Color color) {
    Image* img = AddImage(name, parent, color, pos, size);
    Button* b = img->gameObject()->AddComponent<Button>();
    b->targetGraphic = img;
    // The font size is 45% of the height, cut to a whole number: a height of 50 gives 22.
    Text* t = AddText("Text", img->transform(), label, static_cast<int>(size.y * 0.45f), {0, 0}, size);
    t->alignment = TextAnchor::MiddleCenter;
    // Replaces the centred placement AddText just made, so the label's area follows the button's
    // rect.
    Stretch(t->rectTransform());
    return b;
}

ScrollRect* UIFactory::AddScrollView(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size,
                                     float contentHeight) {
    Image* bg = AddImage(name, parent, {0, 0, 0, 0.25f}, pos, size);
    GameObject* go = bg->gameObject();
    go->AddComponent<RectMask2D>();
    ScrollRect* sr = go->AddComponent<ScrollRect>();
    GameObject* content = GameObject::CreateUI("Content", go->transform());
    RectTransform* rt = content->rectTransform();
    // Both anchors lie on the view's top edge and span its width, so a sizeDelta of 0 across means
    // as wide as the view. With the pivot at the top, extra height extends downwards.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {0, contentHeight};
    rt->MarkDirty();
    sr->content = rt;
    sr->horizontal = false;
    return sr;
}

}  // namespace engine::ui
