// Interactive widgets: Selectable (colour tint states), Button, Toggle (+ group), Slider, InputField.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

// Tints for the four states; the one that applies replaces the graphic's tint rather than being
// multiplied into it.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the widgets. It reacts to pointer events by flags alone and leaves the meaning of a
// click or drag to the classes derived from it.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler,
                   public IPointerEnterHandler, public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    // If left empty, Awake takes the Graphic on the same object; with none there, the states still
    // work but nothing is tinted.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // When off, the tint is left alone, also on disable.
    bool tintTransition = true;

    // The widget's own switch only; use IsInteractable to learn whether it reacts to input.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable and not under a CanvasGroup that switched interaction off.
    bool IsInteractable() const;
    // Worked out on each call, not stored, so a change in a group above shows without a notice.
    State state() const;

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    void ApplyState();
    bool pressed_ = false;
    bool hovered_ = false;

private:
    bool interactable_ = true;
};

// Adds no state of its own: pressing only changes the tint, and the click event alone fires
// onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData&) override;
    // The click a tap would give (the tutorial invokes buttons this way).
    void Click();
};

class ToggleGroup;

// An on/off switch that may belong to a group. Both setters and the click end in Set, which
// ignores a value it already has.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark, shown while on
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Ref<ToggleGroup> group() const { return group_; }
    // Use this rather than the group's Register, which adds the toggle to the list but does not
    // set group_ here.
    void SetGroup(ToggleGroup* g);
    void OnPointerClick(PointerEventData&) override;
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    void UpdateGraphic();
    // Starts on, so SetIsOn(true) on a new toggle changes nothing and raises no event.
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on by switching off the rest when one goes on. It does not pick
// one itself, so all can be off at the start.
class ToggleGroup : public Behaviour {
public:
    // Limits clicks only: while false, a click cannot switch off the toggle that is on, but
    // SetIsOn(false) from code still can.
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const;
    void Register(Toggle* t);
    void Unregister(Toggle* t);

private:
    // References that may go empty, so a walk must test an entry before using it.
    std::vector<Ref<Toggle>> toggles_;
};

// Maps a position along one axis to a value between minValue and maxValue. The press and the drag
// share one path, and both rects are optional.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    // Changing the limits does not touch the stored value; the next set call clamps it to the new
    // range.
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.Use(); }
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float value_ = 0.f;
};

// A single text value edited at its end: typing appends and Backspace removes the last character,
// as there is no caret position. Keyboard input counts only while focused.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name };
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit (counted in characters, not bytes)
    ContentType contentType = ContentType::Standard;
    UIEvent<std::string> onValueChanged;
    // Raised when editing ends by Return, Escape or loss of selection, with the text as it stands;
    // Escape does not restore the old text.
    UIEvent<std::string> onEndEdit;
    // Called for each typed character; return 0 to refuse it.
    std::function<char32_t(const std::string& text, int pos, char32_t ch)> onValidateInput;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnSelect() override;
    void OnDeselect() override;
    // Does nothing itself, since focus comes through OnSelect.
    void OnPointerClick(PointerEventData&) override {}
    void Update() override;
    void OnDisable() override;

    // Feeds typed text as if from the keyboard (tests and scripted input use Input's text).
    void Type(const std::string& utf8);
    void Backspace();
    void Submit();

private:
    void UpdateLabel();
    bool Accept(char32_t ch) const;
    // UTF-8 bytes, so its size is not the number of characters.
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
