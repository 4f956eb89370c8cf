// The interface widgets the screens use in place of bare toolkit parts: ComButton (looks and
// hold-to-repeat), ComSprite, ButtonState, TextBgAutoSize, TextAlerWarning,
// ForceRebuildLayout and ButtonScale.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

// The look last applied. SetNormal reads it to tell whether a grey material may still be on the
// image.
enum class ImgState { gray = 0, green = 1, ornge = 2, maxLv = 3 };

class ComButton : public engine::Behaviour,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IPointerClickHandler {
public:
    engine::render::SpritePtr m_NormalSprite;
    engine::render::SpritePtr m_orangSprite;
    engine::render::SpritePtr m_GraySprite;
    // Shown in place of the button by SetMaxLevSprite, which does nothing when this is empty.
    engine::Ref<engine::GameObject> m_MaxLevSprite;
    // Turns on repeated clicks while the button is held; when false, Update returns at once.
    bool m_IsLinking = false;
    ImgState imgState = ImgState::green;
    bool m_isPressed = false;
    engine::Color _outlineColor{0.309f, 0.309f, 0.309f, 1.f};
    // Colour that SetNormal paints on the outlines. Awake replaces it with that of the first entry
    // of outlineArr; without such an entry it stays black.
    engine::Color outlineLastColor{0, 0, 0, 1};
    std::vector<engine::Ref<engine::ui::Outline>> outlineArr;
    engine::Ref<engine::ui::Outline> outline;
    float durationThreshold = 1.0f;
    // Seconds the current press has lasted, not the moment it began; Update also rewinds it after
    // each repeated click.
    float timePressStarted = 0;

    engine::Transform* parent() const { return transform()->parent(); }
    engine::GameObject* MaxLevSprite() const { return m_MaxLevSprite.get(); }
    engine::ui::Image* image();
    engine::ui::Button* button();
    engine::ui::UIEvent<>& onClick() { return button()->onClick; }

    void SetGray();
    void SetNormal();
    void ShowOtherColorBtn();
    void SetYellowBtn() { ShowOtherColorBtn(); }
    void SetMaxLevSprite();
    // Normal when the player has the amount in the current chapter, grey otherwise.
    void CheckRes(int resId, int amount);
    void CheckRes(const std::vector<int>& resIds, const std::vector<int>& amounts);
    void SetNativeSize();
    void AddListener(std::function<void()> callback);
    void ResetPointState();
    // Ends the repeating but leaves the timer alone, since the next accepted OnPointerDown sets it
    // to zero.
    void Stop() { m_isPressed = false; }

    void OnPointerDown(engine::ui::PointerEventData&) override;
    void OnPointerUp(engine::ui::PointerEventData&) override;
    void OnPointerClick(engine::ui::PointerEventData&) override {}

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Paints the single outline and the non-empty entries of outlineArr, then marks the image's
    // vertices dirty so that it is rebuilt with the new colour.
    void SetOutlines(const engine::Color& c);
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Button> _button;
};

class ComSprite : public engine::Behaviour {
public:
    std::vector<engine::render::SpritePtr> icon_Sprite;
    bool SetNativeSize = false;
    // Last index SetSprite accepted. It is also 0 before any call, so 0 does not prove that the
    // first sprite is showing.
    int curUseIndex = 0;

    engine::ui::Image* image();
    engine::render::SpritePtr sprite() { return image() ? image()->sprite() : nullptr; }
    engine::ui::Button* button();
    void SetSprite(int index);

private:
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::ui::Button> _button;
};

enum class EButtonColor { Green = 0, Yellow1 = 1, Yellow2 = 2, Yellow3 = 3, Gary = 4 };

class ButtonState : public engine::Behaviour {
public:
    // Sprites by name, filled by the load callback in SetButtonColor. SetColor looks them up by
    // lower-case colour name, such as "yellow2".
    std::map<std::string, engine::render::SpritePtr> btnDic;
    engine::Ref<engine::ui::Image> butImg;
    bool loaded = false;

    void SetButtonColor(EButtonColor color);
    // Picks from what btnDic already holds and starts no load; a missing name or an empty butImg
    // leaves the image unchanged.
    void SetColor(EButtonColor color);
};

class ForceRebuildLayout;

class TextBgAutoSize : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> targetText;
    float minWidth = 200;
    float maxWidth = 100000;
    // When false, the background keeps its height and only the width follows the text.
    bool isSetHight = false;
    engine::Ref<engine::RectTransform> childImgRectTrans;
    // Gap added to the width together with the child image, and only when childImgRectTrans is
    // set.
    float childImgSpace = 10;
    float paddingLeft = 10, paddingRight = 10;
    float paddingTop = 5, paddingBottom = 5;
    // Rectangle that gets resized; this object's own when left empty.
    engine::Ref<engine::RectTransform> bgRect;

    void UpdateText(const std::string& text);
    void UpdateText(int sheet, int line);
    void UpdateText(const std::vector<int>& pair);
    void RefreshBackground();
    void RestBGLenth() { RefreshBackground(); }
    ForceRebuildLayout* ForceRebuild();

    void Awake() override;
    void Start() override;

private:
    engine::Ref<ForceRebuildLayout> forceRebuild_;
    bool forceRebuildLooked_ = false;
};

class TextAlerWarning : public engine::Behaviour {
public:
    float pulseScale = 1.2f;
    // Seconds for one way of the swing: at 0.4, up and back take 0.8.
    float duration = 0.4f;
    engine::Ref<engine::ui::Text> text;
    engine::tween::Tween tween;

    void PlayAlertPulse();
    void StopAlert();
    void Awake() override;
    void OnEnable() override { PlayAlertPulse(); }
    void OnDisable() override { StopAlert(); }
};

class ForceRebuildLayout : public engine::Behaviour {
public:
    // Root of the layout to rebuild; this object's own rectangle when left empty.
    engine::Ref<engine::RectTransform> layoutRoot;
    engine::RectTransform* LayoutRoot();
    void Refresh();
    // Counts calls to Refresh, including those that find no layout root.
    int rebuilds = 0;
    void Start() override;
};

class ButtonScale : public engine::Behaviour {
public:
    void Start() override { (void)GetComponent<engine::ui::Button>(); }
};

}  // namespace game
