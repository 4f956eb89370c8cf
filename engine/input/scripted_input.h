// Replays a small script of timed input events (tests and `shelter --headless --input FILE`).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace engine::input {

// Script, text form: one command a line, '#' starts a comment.
//   <when> <command> <args...>
// <when> is a frame number ("12") or seconds since the start ("1.5s").
// Positions are pixels of the frame with the origin at the top-left, as in screenshots.
//   down X Y | up X Y | move X Y          left mouse button (touch 0)
//   rdown X Y | rup X Y                   right mouse button
//   tap X Y                               down now, up the next frame
//   drag X1 Y1 X2 Y2 [FRAMES]             down, FRAMES moves (default 10) one a frame, up
//   touchdown F X Y | touchmove F X Y | touchup F X Y    a real finger F (1..)
//   key NAME | keydown NAME | keyup NAME  a key ("key" releases it the next frame)
//   wheel DX DY | text CHARS
//   screenshot PATH                       the frame drawn at that time, as a PNG (the player writes it)
//   tapui PATH                            tap the centre of the widget at PATH ("UIRoot/Dialog/...",
//                                         found when the tap is due, through SetWidgetResolver)
//   tapworld PATH                         tap a world object by its object path, found when due
//                                         through SetWorldObjectResolver (which may pan the view
//                                         to it first, as a player would before tapping)
// JSON form: an array of objects {"frame": 12 | "t": 1.5, "cmd": "tap", "x": .., "y": .., "x2", "y2",
//   "frames", "finger", "key", "dx", "dy", "text", "path"}.
class ScriptedInput {
public:
    struct Step {
        std::int64_t frame = -1;  // due frame; -1 while a timed step is not yet reached
        double time = -1.0;       // timed steps: seconds at which the command starts
        int offset = 0;           // frames after the command's start (parts of tap, drag, key)
        bool done = false;
        InputEvent event;         // position in top-left pixels
        std::string screenshot;   // a screenshot request instead of an event (its path)
        std::string widget;       // a widget path whose centre is the position, found when due
        bool worldObject = false; // `widget` names a world object (tapworld), not a widget
    };
    // Finds a widget's centre in screen pixels (y up) by its path; none when there is none.
    using WidgetResolver = std::function<std::optional<glm::vec2>(const std::string& path)>;
    static void SetWidgetResolver(WidgetResolver resolver);
    // Finds a world object's point on the screen (pixels, y up) by its object path.
    static void SetWorldObjectResolver(WidgetResolver resolver);

    // Parses a script. On a bad line: returns nothing and sets `error` ("line 3: ...").
    static std::optional<ScriptedInput> Parse(const std::string& text, std::string* error = nullptr);
    static std::optional<ScriptedInput> Load(const std::filesystem::path& file, std::string* error = nullptr);

    // Pushes every step due at `frame` / `time` into Input (before Input::BeginFrame of that frame).
    // `screenHeight` converts the script's top-left pixels to the game's y-up screen.
    int Feed(std::int64_t frame, double time, int screenHeight);
    bool Finished() const { return pending_ == 0; }
    // The screenshot paths that came due in the Feed calls since the last call, in script order.
    std::vector<std::string> TakeScreenshots() { return std::exchange(shots_, {}); }
    const std::vector<Step>& Steps() const { return steps_; }

private:
    std::vector<Step> steps_;  // in written order
    std::size_t pending_ = 0;
    std::vector<std::string> shots_;
};

}  // namespace engine::input
