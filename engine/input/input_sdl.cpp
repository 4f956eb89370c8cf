// SDL event translation for the window driver.
#include <SDL.h>

#include "engine/input/input.h"

namespace engine::input {

namespace {

// The three ranges map by offset, so Key must keep its letters, digits and function keys in
// unbroken ascending runs: SDLK_c is 2 past SDLK_a and gives Key::A + 2, which is Key::C. Keys
// without a counterpart give None, which the caller drops.
Key FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_BACKQUOTE: return Key::BackQuote;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        default: return Key::None;
    }
}

// SDL numbers the middle button before the right one, while the indices here follow MouseButton
// with right 1 and middle 2, so subtracting one would swap them. Extra buttons give -1.
int MouseButtonIndex(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// False means the event was not taken and nothing was queued. True mostly means one InputEvent was
// pushed, but key repeats and unmapped keys also return true without pushing.
bool Input::HandleSdlEvent(const SDL_Event& e, int screenHeight, float pixelScale) {
    InputEvent ev;
    // Scales before flipping, so `screenHeight` has to be in scaled pixels: with height 720 and
    // scale 2, an SDL y of 100 becomes 720 - 200 = 520.
    auto at = [&](float x, float y) { return glm::vec2(x * pixelScale, static_cast<float>(screenHeight) - y * pixelScale); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can report a finger a second time as a mouse with this id. Letting it through
            // would add a touch 0 beside the real finger's touch.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            ev.button = MouseButtonIndex(e.button.button);
            if (ev.button < 0) return false;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
            ev.position = at(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            ev.type = InputEvent::Type::MouseMove;
            ev.position = at(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            ev.type = InputEvent::Type::Wheel;
            // The precise values keep the fractions of a notch that smooth wheels and trackpads
            // send.
            ev.wheel = {e.wheel.preciseX, e.wheel.preciseY};
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Handled, but not queued: the key is already held, and a repeat is no new press.
            if (e.key.repeat) return true;
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ev.key = FromSdl(e.key.keysym.sym);
            if (ev.key == Key::None) return true;
            break;
        case SDL_TEXTINPUT:
            ev.type = InputEvent::Type::Text;
            // Copies the characters out of the SDL event, as the queued event outlives it.
            ev.text = e.text.text;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids 1.. so that they never collide with the mouse's touch 0.
            ev.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                      : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                               : InputEvent::Type::TouchMove;
            // The mask keeps the low 15 bits, so the cast fits an int and ids run from 1 to 32768.
            ev.finger = 1 + static_cast<int>(e.tfinger.fingerId & 0x7fff);
            // Finger positions come as fractions of the window, so they need its size before the
            // pixel scale: x 0.25 in a window 800 wide at scale 2 gives 400.
            int w = 0, h = screenHeight;
            if (SDL_Window* win = SDL_GetMouseFocus()) SDL_GetWindowSize(win, &w, &h);
            ev.position = {e.tfinger.x * static_cast<float>(w) * pixelScale,
                           static_cast<float>(screenHeight) - e.tfinger.y * static_cast<float>(h) * pixelScale};
            break;
        }
        default: return false;
    }
    // Reached only by events that filled in `ev`; the cases above return early for the rest.
    Push(ev);
    return true;
}

}  // namespace engine::input
