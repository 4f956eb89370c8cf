/*
 * Runs the widgets a user presses, switches, drags and types into. They share one base that keeps
 * pressed and hovered flags, works out a state from them and tints a graphic to match. The widgets
 * with a value send each change through one private or public setter, which drops repeats, stores
 * the value, refreshes the visuals and only then calls listeners. Listeners therefore see a widget
 * that is already up to date. The text field also polls the keyboard each frame while it has the
 * focus.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_layout.h"

namespace engine::ui {

// ---- Selectable ----

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}
void Selectable::OnEnable() { ApplyState(); }
void Selectable::OnDisable() {
    // Cleared here so that a widget switched off while held or hovered does not come back in that
    // state.
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic.get(); g && tintTransition) g->tint = colors.normalColor;
}
// The tint follows the state every frame (a group above may change it); in a run that never
// draws the tint is never seen, and the walk leaves the selectable out.
void Selectable::Update() {
    if (!Application::drawsFrames()) {
        SetUpdateWanted(false);
        return;
    }
    ApplyState();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Otherwise a widget switched off and on again during a press would show as pressed.
    if (!on) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const { return interactable_ && GroupStateOf(transform()).interactable; }

// The order is the priority: disabled hides a press, and a press hides hovering. The hovered flag
// is kept while disabled, so a widget switched on under the pointer is highlighted at once.
Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.get();
    if (!g || !tintTransition) return;
    switch (state()) {
        case State::Normal: g->tint = colors.normalColor; break;
        case State::Highlighted: g->tint = colors.highlightedColor; break;
        case State::Pressed: g->tint = colors.pressedColor; break;
        case State::Disabled: g->tint = colors.disabledColor; break;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without asking IsInteractable, so a press that began before a group was switched off
    // cannot get stuck.
    pressed_ = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
    // Checked at the moment of the click, so calls from code obey the same rule as taps.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ----

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

// The state is stored before the group hears of it. The group then switches the others off through
// this same method, which reports to the group only when switching on, so the calls do not go
// round. The others' events come before this toggle's own, and notify governs only the latter.
void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (on && group_) group_->NotifyToggleOn(this);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

// Leaves the old group before joining the new one; null just leaves. A toggle that joins while on
// wins, and the others in the group go off.
void Toggle::SetGroup(ToggleGroup* g) {
    if (group_) group_->Unregister(this);
    group_ = g;
    if (g) {
        g->Register(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;  // a group keeps one toggle on
    SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
    // Only the alpha changes, so the mark keeps its colour.
    if (Graphic* g = graphic.get()) g->tint.a = isOn_ ? 1.f : 0.f;
}

void ToggleGroup::Register(Toggle* t) {
    // Joining twice keeps a single entry.
    if (std::none_of(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return r.get() == t; })) toggles_.emplace_back(t);
}
void ToggleGroup::Unregister(Toggle* t) {
    // Also sweeps out entries whose toggle no longer exists.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}
void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t != on && t->isOn()) t->SetIsOn(false);
}
bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

// ---- Slider ----

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: with minValue 10, maxValue 0 and
    // a value of 7, -3 / -10 gives 0.3.
    if (maxValue == minValue) return 0.f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}
// Goes through the normal setter, so whole numbers still round: 0.26 of 0..10 is 2.6 and becomes
// 3.
void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.f, 1.f)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // The range and direction are public fields that can change without a call, so the visuals
        // are redone even for the same value.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

// Places the rects by anchors, as fractions of their parent, so they follow when the parent is
// resized. At 0.25 from right to left the fill spans 0.75..1 and the handle sits at 0.75; the
// other axis stays stretched over 0..1.
void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        glm::vec2 mn{0, 0}, mx{1, 1};
        if (reverse) mn[axis] = 1 - n;
        else mx[axis] = n;
        f->anchorMin = mn;
        f->anchorMax = mx;
        f->MarkDirty();
    }
    if (RectTransform* h = handleRect.get()) {
        glm::vec2 mn{0, 0}, mx{1, 1};
        mn[axis] = mx[axis] = reverse ? 1 - n : n;
        h->anchorMin = mn;
        h->anchorMax = mx;
        h->MarkDirty();
    }
}

// The pointer is measured against the rect the anchors refer to: the handle's parent, else the
// fill's parent, else the slider itself. Measured elsewhere, the handle would not land under the
// pointer.
void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = transform()->AsRect();
    if (RectTransform* h = handleRect.get(); h && h->parent() && h->parent()->AsRect()) area = h->parent()->AsRect();
    else if (RectTransform* f = fillRect.get(); f && f->parent() && f->parent()->AsRect()) area = f->parent()->AsRect();
    glm::vec2 local;
    ScreenPointToLocalPointInRectangle(area, e.position, local);
    const Rect r = GetRect(area);
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float n = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0.f) : (r.width > 0 ? (local.x - r.x) / r.width : 0.f);
    n = std::clamp(n, 0.f, 1.f);
    // Turns the position back into a value, undoing the flip made when drawing.
    SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The value jumps to the pointer on the press, before any drag.
    if (IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateDrag(e);
}

// ---- InputField ----

namespace {
// The lead byte tells the length, and each following byte adds six bits: C3 A9 gives 3 << 6 |
// 0x29, which is 0xE9. A sequence cut off by the end of the string is read as single bytes, so the
// loop never reads past it.
std::vector<char32_t> Decode(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
        if (i + n > s.size()) n = 1;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(cp);
        i += n;
    }
    return out;
}
// The reverse of Decode: 0x20AC is below 0x10000 and becomes the three bytes E2 82 AC.
std::string Encode(char32_t cp) {
    std::string o;
    if (cp < 0x80) o += static_cast<char>(cp);
    else if (cp < 0x800) {
        o += static_cast<char>(0xc0 | (cp >> 6));
        o += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        o += static_cast<char>(0xe0 | (cp >> 12));
        o += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        o += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        o += static_cast<char>(0xf0 | (cp >> 18));
        o += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        o += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        o += static_cast<char>(0x80 | (cp & 0x3f));
    }
    return o;
}
}  // namespace

// The typing rules, contentType and characterLimit, are not applied here; they belong to Type.
void InputField::SetText(const std::string& t) {
    if (t == text_) return;
    text_ = t;
    UpdateLabel();
    onValueChanged.Invoke(text_);
}
void InputField::SetTextWithoutNotify(const std::string& t) {
    text_ = t;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Graphic* p = placeholder.get()) p->tint.a = text_.empty() ? 1.f : 0.f;
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
}

// Focus is dropped before the event, so ending an edit twice, say by Submit and then by losing the
// selection, reports it once.
void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }
void InputField::OnDisable() {
    Selectable::OnDisable();
    // Focus goes without onEndEdit, unlike a normal end of editing.
    focused_ = false;
}

bool InputField::Accept(char32_t ch) const {
    // Control characters are refused for every content type; backspace and return are handled as
    // keys in Update.
    if (ch < 0x20 || ch == 0x7f) return false;
    switch (contentType) {
        case ContentType::IntegerNumber: return (ch >= '0' && ch <= '9') || (ch == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return (ch >= '0' && ch <= '9') || (ch == '-' && text_.empty()) || (ch == '.' && text_.find('.') == std::string::npos);
        case ContentType::Alphanumeric: return ch < 0x80 && std::iswalnum(static_cast<wint_t>(ch));
        default: return true;
    }
}

void InputField::Type(const std::string& utf8) {
    if (!focused_) return;
    std::string t = text_;
    for (char32_t ch : Decode(utf8)) {
        if (!Accept(ch)) continue;
        // Counts decoded characters: "abé" is four bytes but three characters, so a limit of 3 is
        // reached there. The rest of the input is dropped.
        if (characterLimit > 0 && static_cast<int>(Decode(t).size()) >= characterLimit) break;
        if (onValidateInput) {
            // The hook sees the text built so far, with the position at its end, and may return a
            // different character, which goes in as given.
            ch = onValidateInput(t, static_cast<int>(Decode(t).size()), ch);
            if (ch == 0) continue;
        }
        t += Encode(ch);
    }
    // Set once after the loop, so a whole batch of characters raises one event.
    SetText(t);
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a character of several
    // bytes goes as a whole.
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xc0) == 0x80) --i;
    SetText(text_.substr(0, i));
}

void InputField::Submit() { DeactivateInputField(); }

void InputField::Update() {
    // Unlike the base version, this one keeps its updates when nothing is drawn, because typed
    // text must still be read.
    if (Application::drawsFrames()) ApplyState();
    if (!focused_) return;
    using input::Input;
    using input::Key;
    // Text comes first, so characters arriving in the same frame as Return are part of what
    // onEndEdit reports.
    if (!Input::InputString().empty()) Type(Input::InputString());
    if (Input::GetKeyDown(Key::Backspace)) Backspace();
    if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) Submit();
}

}  // namespace engine::ui
