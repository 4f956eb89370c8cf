/*
 * Drives the looks and input of the interface widgets. ComButton's look methods swap the sprite,
 * the outline colours and the active object, and note the look in imgState; pointer events start
 * and end a press that Update turns into repeated clicks. TextBgAutoSize measures its text,
 * resizes the background and then has a ForceRebuildLayout on the same object, if there is one,
 * lay out again. TextAlerWarning runs an endless scale tween between enable and disable.
 */
#include "game/framework/widgets/com_button.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/asset_sprite.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_layout.h"
#include "game/framework/assets/assets_loader_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/widgets/widget_services.h"

namespace game {

using engine::ui::Button;
using engine::ui::Image;

// ---- ComButton ----

Image* ComButton::image() {
    if (!_image) _image = GetComponent<Image>();
    return _image.get();
}

Button* ComButton::button() {
    // Adds a Button when the object has none, so AddListener and Update can use the result without
    // a null check.
    if (!_button) {
        _button = GetComponent<Button>();
        if (!_button) _button = gameObject()->AddComponent<Button>();
    }
    return _button.get();
}

void ComButton::Awake() {
    outline = GetComponent<engine::ui::Outline>();
    // Keeps the outlines' starting colour for SetNormal to restore. It has to be read before
    // SetGray paints them, or the grey would be kept as the normal colour.
    if (!outlineArr.empty() && outlineArr.front()) outlineLastColor = outlineArr.front()->effectColor;
}

void ComButton::SetOutlines(const engine::Color& c) {
    if (outline) outline->effectColor = c;
    for (auto& o : outlineArr)
        if (o) o->effectColor = c;
    if (Image* img = image()) img->SetVerticesDirty();
}

void ComButton::SetGray() {
    // SetMaxLevSprite may have switched this object off, so going grey has to switch it on again.
    gameObject()->SetActive(true);
    if (m_MaxLevSprite) m_MaxLevSprite->SetActive(false);
    // A dedicated grey sprite is enough by itself. Without one, the normal sprite is drawn through
    // the grey shader, and that material stays on the image until SetSpriteNormal removes it.
    if (m_GraySprite) {
        if (Image* img = image()) img->SetSprite(m_GraySprite);
    } else if (Image* img = image()) {
        img->SetSprite(m_NormalSprite);
        ImageExtension::SetSpriteGray(img);
    }
    imgState = ImgState::gray;
    SetOutlines(_outlineColor);
}

void ComButton::SetNormal() {
    if (Image* img = image()) img->SetSprite(m_NormalSprite);
    gameObject()->SetActive(true);
    if (m_MaxLevSprite) m_MaxLevSprite->SetActive(false);
    // Undoes the shader route of SetGray. After a grey look without a grey sprite, imgState is
    // gray and the material is dropped; a second SetNormal finds green and skips this.
    if (!m_GraySprite && imgState != ImgState::green) ImageExtension::SetSpriteNormal(image());
    imgState = ImgState::green;
    SetOutlines(outlineLastColor);
}

void ComButton::ShowOtherColorBtn() {
    if (m_orangSprite) {
        if (Image* img = image()) img->SetSprite(m_orangSprite);
        gameObject()->SetActive(true);
        if (!m_GraySprite) ImageExtension::SetSpriteNormal(image());
        imgState = ImgState::ornge;
    }
    if (m_MaxLevSprite) m_MaxLevSprite->SetActive(false);
}

void ComButton::SetMaxLevSprite() {
    if (!m_MaxLevSprite) return;
    imgState = ImgState::maxLv;
    gameObject()->SetActive(false);
    m_MaxLevSprite->SetActive(true);
}

void ComButton::CheckRes(int resId, int amount) {
    if (WidgetServices::Get().checkResNum(resId, amount)) SetNormal();
    else SetGray();
}

void ComButton::CheckRes(const std::vector<int>& resIds, const std::vector<int>& amounts) {
    bool enough = true;
    // Stops at the first resource that falls short. An id with no matching amount is checked
    // against 0, and an empty list counts as enough: ids {1, 2} with amounts {50} check 50 of
    // resource 1 and 0 of resource 2.
    for (std::size_t i = 0; i < resIds.size() && enough; ++i)
        enough = WidgetServices::Get().checkResNum(resIds[i], i < amounts.size() ? amounts[i] : 0);
    if (enough) SetNormal();
    else SetGray();
}

void ComButton::SetNativeSize() {
    if (Image* img = image()) img->SetNativeSize();
}

void ComButton::AddListener(std::function<void()> callback) { button()->onClick.AddListener(std::move(callback)); }

void ComButton::ResetPointState() {
    m_isPressed = false;
    timePressStarted = 0;
}

void ComButton::OnPointerDown(engine::ui::PointerEventData&) {
    if (!button()->IsInteractable()) return;
    timePressStarted = 0;
    m_isPressed = true;
}

void ComButton::OnPointerUp(engine::ui::PointerEventData&) { ResetPointState(); }

// A press held when the object was switched off must not go on counting when it comes back.
void ComButton::OnEnable() { ResetPointState(); }

void ComButton::Update() {
    if (!m_IsLinking || !m_isPressed) return;
    if (!button()->IsInteractable()) {
        ResetPointState();
        return;
    }
    timePressStarted += engine::Time::deltaTime();
    if (timePressStarted >= durationThreshold) {
        button()->onClick.Invoke();
        // Rewinds to 0.1 seconds short of the threshold, not to zero. With the default of 1, the
        // first click comes after one second of holding and later ones about every 0.1 seconds, at
        // most one per frame.
        timePressStarted = durationThreshold - 0.1f;
    }
}

// ---- ComSprite ----

Image* ComSprite::image() {
    if (!_image) _image = GetComponent<Image>();
    return _image.get();
}

Button* ComSprite::button() {
    if (!_button) {
        _button = GetComponent<Button>();
        if (!_button) _button = gameObject()->AddComponent<Button>();
    }
    return _button.get();
}

void ComSprite::SetSprite(int index) {
    // An index out of range changes neither the image nor curUseIndex; with an empty list that is
    // every index.
    if (index < 0 || index >= static_cast<int>(icon_Sprite.size())) return;
    curUseIndex = index;
    if (Image* img = image()) {
        img->SetSprite(icon_Sprite[static_cast<std::size_t>(index)]);
        if (SetNativeSize) img->SetNativeSize();
    }
}

// ---- ButtonState ----

void ButtonState::SetButtonColor(EButtonColor color) {
    if (!butImg) butImg = GetComponent<Image>();
    if (!butImg) return;
    if (!loaded) {
        AssetsLoaderMgr::Ins()->LoadAllTexture("CommonBtn", [this](std::map<std::string, SpritePtr> all) {
            for (auto& [name, s] : all) btnDic[name] = engine::render::FromAsset(s);
        });
        // Set once the request has been made, so the bundle is asked for once per component
        // however often the colour changes.
        loaded = true;
    }
    SetColor(color);
}

void ButtonState::SetColor(EButtonColor color) {
    const char* name = nullptr;
    switch (color) {
        case EButtonColor::Green: name = "green"; break;
        case EButtonColor::Yellow1: name = "yellow1"; break;
        case EButtonColor::Yellow2: name = "yellow2"; break;
        case EButtonColor::Yellow3: name = "yellow3"; break;
        case EButtonColor::Gary: name = "gary"; break;
    }
    if (!name || !butImg) return;
    if (auto it = btnDic.find(name); it != btnDic.end()) butImg->SetSprite(it->second);
}

// ---- TextBgAutoSize ----

void TextBgAutoSize::Awake() {
    if (!bgRect) bgRect = transform()->AsRect();
}

void TextBgAutoSize::Start() { RefreshBackground(); }

ForceRebuildLayout* TextBgAutoSize::ForceRebuild() {
    // Remembers that the search was made, since a null result alone would repeat it on every
    // refresh. A component added later is therefore not picked up.
    if (!forceRebuildLooked_) {
        forceRebuild_ = GetComponent<ForceRebuildLayout>();
        forceRebuildLooked_ = true;
    }
    return forceRebuild_.get();
}

void TextBgAutoSize::RefreshBackground() {
    if (!targetText) return;
    if (!bgRect) bgRect = transform()->AsRect();
    if (!bgRect) return;
    float width = targetText->preferredWidth() + paddingLeft + paddingRight;
    if (childImgRectTrans) width += engine::ui::GetRect(childImgRectTrans.get()).width + childImgSpace;
    // The upper limit is applied last, so it wins if the two conflict. With the defaults, a text
    // 150 wide gives 150 + 10 + 10 = 170 and is raised to 200; a child image 40 wide adds 40 + 10,
    // giving 220.
    width = std::min(maxWidth, std::max(width, minWidth));
    const float height = isSetHight ? targetText->preferredHeight() + paddingTop + paddingBottom
                                    : engine::ui::GetRect(bgRect.get()).height;
    bgRect->sizeDelta = {width, height};
    bgRect->MarkDirty();
    if (ForceRebuildLayout* f = ForceRebuild()) f->Refresh();
}

void TextBgAutoSize::UpdateText(const std::string& text) {
    // The text is bound first because RefreshBackground measures the text component, not the
    // string.
    if (targetText) WidgetServices::Get().bindFixedText(targetText.get(), text);
    RefreshBackground();
}

void TextBgAutoSize::UpdateText(int sheet, int line) {
    if (targetText) WidgetServices::Get().bindText(targetText.get(), sheet, line);
    RefreshBackground();
}

void TextBgAutoSize::UpdateText(const std::vector<int>& pair) {
    if (pair.size() >= 2) UpdateText(pair[0], pair[1]);
}

// ---- TextAlerWarning ----

void TextAlerWarning::Awake() { text = GetComponent<engine::ui::Text>(); }

void TextAlerWarning::PlayAlertPulse() {
    // Ends any earlier pulse so that two tweens do not drive the scale together. Resetting the
    // scale next makes the swing run between 1 and pulseScale.
    tween.Kill();
    transform()->SetLocalScale(glm::vec3(1.f));
    tween = engine::tween::DOScale(transform(), pulseScale, duration);
    tween.SetLoops(-1, engine::tween::LoopType::Yoyo).SetEase(engine::tween::Ease::OutQuad).SetTarget(gameObject());
}

void TextAlerWarning::StopAlert() {
    tween.Kill();
    // Killing the tween can leave the scale part way through the swing, so it is put back here.
    transform()->SetLocalScale(glm::vec3(1.f));
}

// ---- ForceRebuildLayout ----

engine::RectTransform* ForceRebuildLayout::LayoutRoot() {
    if (!layoutRoot) layoutRoot = transform()->AsRect();
    return layoutRoot.get();
}

void ForceRebuildLayout::Refresh() {
    ++rebuilds;
    if (engine::RectTransform* rt = LayoutRoot()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void ForceRebuildLayout::Start() {
    // The component is passed as a parameter, not captured: parameters are copied into the
    // coroutine frame, while captures live in the lambda object, which is gone by the time the
    // waits resume.
    StartCoroutine([](ForceRebuildLayout* self) -> engine::Routine {
        co_await engine::WaitForEndOfFrame{};
        co_await engine::WaitForEndOfFrame{};
        self->Refresh();
    }(this));
}

}  // namespace game
