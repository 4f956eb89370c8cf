/*
 * Turns a queue of raw events into a per-frame snapshot that the query methods read. Push only
 * appends to the queue; BeginFrame clears the previous frame's one-frame values, then feeds the
 * held-back touch ends and the queued events through Apply, which updates one shared State.
 * Left-button events also run through the touch helpers as finger 0, so code written for touches
 * works with a mouse. Between two BeginFrame calls the queries keep giving the same answers unless
 * Reset runs. Nothing here takes a lock, so Push, BeginFrame and the queries must not overlap
 * across threads.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <map>

namespace engine::input {

namespace {

constexpr int kButtons = 3;

// Two lifetimes share this struct: `held`, `keys` and `mouse` carry over from frame to frame,
// while `down`, `up`, `keysDown`, `keysUp`, `wheel`, `text` and `anyDown` describe one frame and
// are cleared by BeginFrame.
struct State {
    std::vector<InputEvent> queue;
    std::vector<Touch> touches;
    std::vector<InputEvent> deferredEnds;  // touch ends of touches that began this very frame

    glm::vec2 mouse{0.f}, mousePrev{0.f}, mouseDelta{0.f}, wheel{0.f};
    bool mousePresent = false;
    std::array<bool, kButtons> held{}, down{}, up{};

    std::bitset<static_cast<std::size_t>(Key::Count)> keys, keysDown, keysUp;
    std::string text;
    bool anyDown = false;
};

// Built on the first call, so an early Push from another file's static initialiser still finds a
// constructed state.
State& S() {
    static State s;
    return s;
}

// The pointer leads into the `touches` vector, so it goes stale once a touch is added or erased.
Touch* FindTouch(int finger) {
    for (Touch& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// Keeps at most one entry per finger, which FindTouch depends on as it stops at the first match.
void TouchBegin(int finger, glm::vec2 pos) {
    State& s = S();
    if (Touch* t = FindTouch(finger)) {  // a lost end: restart the touch
        t->phase = TouchPhase::Began;
        t->position = pos;
        t->deltaPosition = {0, 0};
        return;
    }
    Touch t;
    t.fingerId = finger;
    t.position = pos;
    t.phase = TouchPhase::Began;
    s.touches.push_back(t);
    s.anyDown = true;
}

void TouchMove(int finger, glm::vec2 pos) {
    Touch* t = FindTouch(finger);
    if (!t) return;
    // Adds up, since several moves can arrive in one frame: from x 10, moves to 13 and then 18
    // give 3 + 5 = 8.
    t->deltaPosition += pos - t->position;
    t->position = pos;
    // A touch that begins and moves in the same frame stays Began, otherwise readers would miss
    // its start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void TouchEnd(const InputEvent& e, bool cancel) {
    Touch* t = FindTouch(e.finger);
    if (!t) return;
    if (t->phase == TouchPhase::Began) {  // let the began phase be seen for one frame
        // A quick tap takes three frames: down and up both arrive in frame 1, which shows Began;
        // in frame 2 BeginFrame makes it Stationary and the held-back event then makes it Ended;
        // frame 3 erases it. The type is set again because a mouse release comes in here as
        // MouseUp, which Apply would otherwise handle as a second button release.
        InputEvent later = e;
        later.type = cancel ? InputEvent::Type::TouchCancel : InputEvent::Type::TouchUp;
        S().deferredEnds.push_back(later);
        return;
    }
    t->deltaPosition += e.position - t->position;
    t->position = e.position;
    // The entry stays listed so that this frame's readers see the end; the next BeginFrame erases
    // it.
    t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Apply(const InputEvent& e) {
    State& s = S();
    switch (e.type) {
        case InputEvent::Type::MouseDown:
            s.mousePresent = true;
            s.mouse = e.position;
            if (e.button >= 0 && e.button < kButtons) {
                s.held[e.button] = true;
                s.down[e.button] = true;
                s.anyDown = true;
                if (e.button == 0) TouchBegin(0, e.position);
            }
            break;
        case InputEvent::Type::MouseUp:
            s.mousePresent = true;
            s.mouse = e.position;
            if (e.button >= 0 && e.button < kButtons) {
                s.held[e.button] = false;
                s.up[e.button] = true;
                if (e.button == 0) {
                    // The copy pins the finger to 0, the id TouchBegin was given for the left
                    // button, whatever the event carried.
                    InputEvent te = e;
                    te.finger = 0;
                    TouchEnd(te, false);
                }
            }
            break;
        case InputEvent::Type::MouseMove:
            s.mousePresent = true;
            s.mouse = e.position;
            // Without a held left button there is no touch 0 to move, so hovering changes just the
            // mouse position.
            if (s.held[0]) TouchMove(0, e.position);
            break;
        case InputEvent::Type::Wheel: s.wheel += e.wheel; break;
        case InputEvent::Type::KeyDown:
            // Only a change from up to down counts, so a repeated KeyDown does not raise
            // `keysDown` again. A press and release within one frame leaves both edge bits set and
            // the key itself up.
            if (e.key != Key::None && !s.keys.test(static_cast<std::size_t>(e.key))) {
                s.keys.set(static_cast<std::size_t>(e.key));
                s.keysDown.set(static_cast<std::size_t>(e.key));
                s.anyDown = true;
            }
            break;
        case InputEvent::Type::KeyUp:
            if (e.key != Key::None && s.keys.test(static_cast<std::size_t>(e.key))) {
                s.keys.reset(static_cast<std::size_t>(e.key));
                s.keysUp.set(static_cast<std::size_t>(e.key));
            }
            break;
        case InputEvent::Type::TouchDown: TouchBegin(e.finger, e.position); break;
        case InputEvent::Type::TouchMove: TouchMove(e.finger, e.position); break;
        case InputEvent::Type::TouchUp: TouchEnd(e, false); break;
        case InputEvent::Type::TouchCancel: TouchEnd(e, true); break;
        case InputEvent::Type::Text: s.text += e.text; break;
    }
}

}  // namespace

void Input::Push(const InputEvent& e) { S().queue.push_back(e); }

void Input::BeginFrame(float deltaTime) {
    State& s = S();
    // Touches that ended last frame leave; the others become stationary until they move.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                    s.touches.end());
    // Must come before the events are applied: it takes last frame's touches out of Began, which
    // lets a held-back end go through in TouchEnd instead of being put off again.
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        t.deltaTime = deltaTime;
    }
    s.down = {};
    s.up = {};
    s.keysDown.reset();
    s.keysUp.reset();
    s.wheel = {0, 0};
    s.text.clear();
    s.anyDown = false;
    // Taken before the events run, so `mouseDelta` is the frame's net movement: out by 5 and back
    // by 5 gives 0.
    s.mousePrev = s.mouse;

    // Both lists are swapped out before the loop because TouchEnd may add to `deferredEnds`
    // meanwhile; what it adds then waits for the next frame. Held-back ends go first, as they are
    // older than anything in the queue.
    std::vector<InputEvent> events;
    events.swap(s.deferredEnds);
    std::vector<InputEvent> queued;
    queued.swap(s.queue);
    events.insert(events.end(), queued.begin(), queued.end());
    for (const InputEvent& e : events) Apply(e);
    s.mouseDelta = s.mouse - s.mousePrev;
}

// Also drops events still queued and touch ends held back, so nothing from before shows up in the
// next frame.
void Input::Reset() { S() = State{}; }

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return S().touches; }

bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().up[b]; }
glm::vec2 Input::MousePosition() { return S().mouse; }
glm::vec2 Input::MouseScrollDelta() { return S().wheel; }
bool Input::MousePresent() { return S().mousePresent; }

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return S().mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return S().mouseDelta.y * 0.1f;
    if (name == "Mouse ScrollWheel") return S().wheel.y * 0.1f;
    return 0.f;
}

// The range check comes first because bitset::test throws for an index at or past Key::Count.
bool Input::GetKey(Key k) { return k != Key::None && k < Key::Count && S().keys.test(static_cast<std::size_t>(k)); }
bool Input::GetKeyDown(Key k) { return k != Key::None && k < Key::Count && S().keysDown.test(static_cast<std::size_t>(k)); }
bool Input::GetKeyUp(Key k) { return k != Key::None && k < Key::Count && S().keysUp.test(static_cast<std::size_t>(k)); }
// A touch in its Ended or Canceled frame still counts, as it is still in the list.
bool Input::AnyKey() { return S().keys.any() || S().held[0] || S().held[1] || S().held[2] || !S().touches.empty(); }
bool Input::AnyKeyDown() { return S().anyDown; }
const std::string& Input::InputString() { return S().text; }

Key KeyFromName(std::string_view name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (n[0] - '0'));
    // A lone "f" was taken as the letter above, so what gets here needs digits after it: "f12"
    // builds 1, then 12, and gives F1 + 11. "f0" and "f13" give None. A name added to the table
    // below that starts with "f" would never be reached.
    if (n.size() >= 2 && n[0] == 'f') {
        int f = 0;
        for (std::size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return Key::None;
            f = f * 10 + (n[i] - '0');
        }
        if (f >= 1 && f <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + f - 1);
        return Key::None;
    }
    static const std::map<std::string, Key, std::less<>> named = {
        {"space", Key::Space}, {"return", Key::Return}, {"enter", Key::Return}, {"escape", Key::Escape},
        {"esc", Key::Escape}, {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"delete", Key::Delete},
        {"left", Key::LeftArrow}, {"right", Key::RightArrow}, {"up", Key::UpArrow}, {"down", Key::DownArrow},
        {"leftshift", Key::LeftShift}, {"rightshift", Key::RightShift}, {"leftcontrol", Key::LeftControl},
        {"rightcontrol", Key::RightControl}, {"leftalt", Key::LeftAlt}, {"rightalt", Key::RightAlt},
        {"backquote", Key::BackQuote}, {"minus", Key::Minus}, {"equals", Key::Equals}, {"home", Key::Home},
        {"end", Key::End}, {"pageup", Key::PageUp}, {"pagedown", Key::PageDown}};
    auto it = named.find(n);
    return it == named.end() ? Key::None : it->second;
}

}  // namespace engine::input
