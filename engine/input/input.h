// Player input for one frame: touches, mouse, keys. The mouse acts as touch 0 on desktop.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine::input {

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

// Positions are screen pixels with the origin at the bottom-left and y up.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};
    float deltaTime = 0.f;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game and its developer shortcuts use.
enum class Key : std::uint16_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    BackQuote, Minus, Equals, Home, End, PageUp, PageDown,
    Count
};
// "a", "space", "return", "escape", "f1", "left", "0" ... (case-insensitive); None when unknown.
Key KeyFromName(std::string_view name);

enum class MouseButton : std::uint8_t { Left = 0, Right = 1, Middle = 2 };

// One raw event, in screen pixels with y up. The window driver turns SDL events into these,
// the scripted source reads them from a file.
struct InputEvent {
    enum class Type : std::uint8_t { MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp, TouchDown, TouchMove, TouchUp,
                                      TouchCancel, Text };
    Type type = Type::MouseMove;
    glm::vec2 position{0.f};
    int button = 0;  // mouse button
    int finger = 0;  // touch finger id (real touches; the mouse is always finger 0)
    Key key = Key::None;
    glm::vec2 wheel{0.f};
    std::string text;  // Text events (typed characters, UTF-8)
};

// Process-wide input state. Events queued with Push() are applied at the next BeginFrame(),
// which the engine loop calls once at the start of every frame.
class Input {
public:
    static void Push(const InputEvent& e);
    // Turns an SDL event into InputEvents (mouse synthesised from touch is ignored). `screenHeight`
    // flips SDL's y-down pixels. Returns whether the event was input.
    static bool HandleSdlEvent(const SDL_Event& e, int screenHeight, float pixelScale = 1.f);
    static void BeginFrame(float deltaTime);
    static void Reset();

    // Touches (the held mouse is touch 0).
    static int TouchCount();
    static Touch GetTouch(int index);  // index in 0..TouchCount()-1; a default Touch otherwise
    static const std::vector<Touch>& Touches();

    // Mouse.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MousePosition();
    static glm::vec2 MouseScrollDelta();
    static bool MousePresent();
    // "Mouse X", "Mouse Y" (movement this frame, pixels / 10 like the engine the game was tuned
    // on expects), "Mouse ScrollWheel" (wheel y / 10); 0 for other names.
    static float GetAxis(std::string_view name);

    // Keys.
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);
    static bool AnyKey();
    // Any key, mouse button or touch went down this frame.
    static bool AnyKeyDown();
    // Text typed this frame (UTF-8), for focused input fields.
    static const std::string& InputString();
};

}  // namespace engine::input
