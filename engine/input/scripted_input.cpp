/*
 * Turns a script in text or JSON form into a flat list of steps and pushes the due ones into
 * Input, frame by frame. Both forms fill the same Command, which Expand breaks into steps, so a
 * tap or drag is already split up when Parse returns. Load only reads a file and hands its text to
 * Parse. Feed must then be called as frames pass: it pins timed steps to frames, looks up widget
 * and world object paths through two resolvers shared by all scripts, and flips y. A resolver has
 * to be set before a step that needs it falls due, or that step is logged and dropped.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine::input {

namespace {

using Type = InputEvent::Type;

// Arguments of one command from either form. The defaults hold when a field is left out, and cmd
// decides which fields are read; path serves screenshots, widgets and world objects alike.
struct Command {
    std::string cmd;
    float x = 0, y = 0, x2 = 0, y2 = 0, dx = 0, dy = 0;
    int frames = 10, finger = 1;
    std::string key, text, path;
};

// Expands one command into primitive steps starting at (frame, time).
bool Expand(const Command& c, std::int64_t frame, double time, std::vector<ScriptedInput::Step>& out, std::string& err) {
    // A known frame fixes the due frame at once: frame 12 with offset 1 gives 13. A negative frame
    // marks a timed command, for which only the time and offset are stored, and Feed works out the
    // frame when that time is reached.
    auto push = [&](int df, InputEvent e) {
        ScriptedInput::Step s;
        s.offset = df;
        if (frame >= 0) s.frame = frame + df;
        else s.time = time;
        s.event = std::move(e);
        out.push_back(std::move(s));
    };
    auto mouse = [&](Type t, int button, float x, float y) {
        InputEvent e;
        e.type = t;
        e.button = button;
        e.position = {x, y};
        return e;
    };
    const std::string& k = c.cmd;
    if (k == "down") push(0, mouse(Type::MouseDown, 0, c.x, c.y));
    else if (k == "up") push(0, mouse(Type::MouseUp, 0, c.x, c.y));
    else if (k == "move") push(0, mouse(Type::MouseMove, 0, c.x, c.y));
    else if (k == "rdown") push(0, mouse(Type::MouseDown, 1, c.x, c.y));
    else if (k == "rup") push(0, mouse(Type::MouseUp, 1, c.x, c.y));
    else if (k == "tap") {
        // The move goes first so that the pointer is already at the spot when the press arrives.
        push(0, mouse(Type::MouseMove, 0, c.x, c.y));
        push(0, mouse(Type::MouseDown, 0, c.x, c.y));
        push(1, mouse(Type::MouseUp, 0, c.x, c.y));
    } else if (k == "tapui" || k == "tapworld") {
        if (c.path.empty()) {
            err = k == "tapui" ? "'tapui' needs a widget path" : "'tapworld' needs an object path";
            return false;
        }
        // The zeros never reach Input: Feed replaces them with the point the resolver returns.
        push(0, mouse(Type::MouseMove, 0, 0, 0));
        push(0, mouse(Type::MouseDown, 0, 0, 0));
        push(1, mouse(Type::MouseUp, 0, 0, 0));
        // The last three entries are the ones just pushed. Each is looked up separately when due,
        // so the release uses the target's position one frame after the press.
        for (std::size_t i = out.size() - 3; i < out.size(); ++i) {
            out[i].widget = c.path;
            out[i].worldObject = k == "tapworld";
        }
    } else if (k == "drag") {
        // At least one move, since n divides below and a script may give 0 or a negative count.
        const int n = std::max(1, c.frames);
        push(0, mouse(Type::MouseMove, 0, c.x, c.y));
        push(0, mouse(Type::MouseDown, 0, c.x, c.y));
        // Starting at 1 skips the start point, which the press already covers. With n = 4 and x
        // from 0 to 100 the moves go to 25, 50, 75 and 100 at offsets 1 to 4, and the release
        // follows at offset 5.
        for (int i = 1; i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            push(i, mouse(Type::MouseMove, 0, c.x + (c.x2 - c.x) * t, c.y + (c.y2 - c.y) * t));
        }
        push(n + 1, mouse(Type::MouseUp, 0, c.x2, c.y2));
    } else if (k == "touchdown" || k == "touchmove" || k == "touchup") {
        InputEvent e;
        e.type = k == "touchdown" ? Type::TouchDown : k == "touchup" ? Type::TouchUp : Type::TouchMove;
        e.finger = c.finger;
        e.position = {c.x, c.y};
        if (e.finger < 1) {
            err = "finger ids start at 1 (0 is the mouse)";
            return false;
        }
        push(0, e);
    } else if (k == "key" || k == "keydown" || k == "keyup") {
        InputEvent e;
        e.key = KeyFromName(c.key);
        // Checked while parsing, so a misspelt key rejects the script before any event is sent.
        if (e.key == Key::None) {
            err = "unknown key '" + c.key + "'";
            return false;
        }
        e.type = k == "keyup" ? Type::KeyUp : Type::KeyDown;
        push(0, e);
        // push takes its event by value, so e can be changed and pushed again as the release.
        if (k == "key") {
            e.type = Type::KeyUp;
            push(1, e);
        }
    } else if (k == "wheel") {
        InputEvent e;
        e.type = Type::Wheel;
        e.wheel = {c.dx, c.dy};
        push(0, e);
    } else if (k == "text") {
        InputEvent e;
        e.type = Type::Text;
        e.text = c.text;
        push(0, e);
    } else if (k == "screenshot") {
        if (c.path.empty()) {
            err = "'screenshot' needs a file path";
            return false;
        }
        // This blank event is not sent: Feed tests the screenshot path first and only records it.
        push(0, InputEvent{});
        out.back().screenshot = c.path;
    } else {
        err = "unknown command '" + k + "'";
        return false;
    }
    return true;
}

// A trailing 's' means seconds and sets frame to -1, which Expand reads as timed; anything else
// must be a whole frame number. "1.5s" gives time 1.5, while "1.5" fails because stoll stops at
// the dot and used is 1 instead of 3. stod and stoll throw on text without a number or out of
// range, and the catch turns that into false.
bool ParseWhen(const std::string& w, std::int64_t& frame, double& time) {
    if (w.empty()) return false;
    try {
        std::size_t used = 0;
        if (w.back() == 's') {
            time = std::stod(w.substr(0, w.size() - 1), &used);
            frame = -1;
            return used == w.size() - 1 && time >= 0;
        }
        frame = std::stoll(w, &used);
        return used == w.size() && frame >= 0;
    } catch (...) {
        return false;
    }
}

// Only splits the line into fields. The time stays raw text for ParseWhen, and Expand checks
// finger ids, key names and empty paths, so those rules hold for JSON too.
bool ParseTextLine(const std::string& line, Command& c, std::string& when, std::string& err) {
    std::istringstream in(line);
    in >> when >> c.cmd;
    if (c.cmd.empty()) {
        err = "missing command";
        return false;
    }
    auto need = [&](std::initializer_list<float*> fs) {
        for (float* f : fs)
            if (!(in >> *f)) {
                err = "'" + c.cmd + "' needs more numbers";
                return false;
            }
        return true;
    };
    const std::string& k = c.cmd;
    if (k == "down" || k == "up" || k == "move" || k == "rdown" || k == "rup" || k == "tap") return need({&c.x, &c.y});
    if (k == "drag") {
        if (!need({&c.x, &c.y, &c.x2, &c.y2})) return false;
        int n = 0;
        // Read through a local because a failed extraction can store 0, which would overwrite the
        // default frame count.
        if (in >> n) c.frames = n;
        return true;
    }
    if (k == "touchdown" || k == "touchmove" || k == "touchup") {
        if (!(in >> c.finger)) {
            err = "'" + k + "' needs a finger id";
            return false;
        }
        return need({&c.x, &c.y});
    }
    if (k == "key" || k == "keydown" || k == "keyup") {
        if (!(in >> c.key)) {
            err = "'" + k + "' needs a key name";
            return false;
        }
        return true;
    }
    if (k == "wheel") return need({&c.dx, &c.dy});
    if (k == "text") {
        // Takes the rest of the line, so spaces inside the text survive; std::ws drops only the
        // gap before it.
        std::getline(in >> std::ws, c.text);
        return true;
    }
    if (k == "screenshot" || k == "tapui" || k == "tapworld") {
        // Paths may contain spaces, so the whole rest is read, then trailing blanks and the '\r'
        // of a CRLF line end are cut off.
        std::getline(in >> std::ws, c.path);
        while (!c.path.empty() && (c.path.back() == ' ' || c.path.back() == '\t' || c.path.back() == '\r')) c.path.pop_back();
        return true;
    }
    return true;  // Expand reports the unknown command
}

}  // namespace

// The first bad entry ends the parse and discards the steps gathered so far, so a caller gets the
// whole script or nothing. Text without any command gives a valid script with no steps.
std::optional<ScriptedInput> ScriptedInput::Parse(const std::string& text, std::string* error) {
    ScriptedInput s;
    std::string err;
    auto fail = [&](const std::string& where) -> std::optional<ScriptedInput> {
        if (error) *error = where + ": " + err;
        return std::nullopt;
    };
    // The first character that is not blank picks the form: '[' means JSON, anything else the line
    // form.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && text[first] == '[') {
        // With exceptions turned off, malformed JSON comes back as a discarded value, tested next.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_array()) {
            err = "not a JSON array";
            return fail("script");
        }
        int i = 0;
        for (const auto& e : j) {
            ++i;
            if (!e.is_object()) {
                err = "entry is not an object";
                return fail("entry " + std::to_string(i));
            }
            Command c;
            std::int64_t frame = -1;
            double time = 0;
            // A field of the wrong type makes get or value throw, which is reported against this
            // entry. When both "frame" and "t" are given, "frame" wins.
            try {
                if (e.contains("frame")) frame = e["frame"].get<std::int64_t>();
                else if (e.contains("t")) time = e["t"].get<double>();
                else {
                    err = "needs \"frame\" or \"t\"";
                    return fail("entry " + std::to_string(i));
                }
                c.cmd = e.value("cmd", std::string());
                c.x = e.value("x", 0.f);
                c.y = e.value("y", 0.f);
                c.x2 = e.value("x2", 0.f);
                c.y2 = e.value("y2", 0.f);
                c.dx = e.value("dx", 0.f);
                c.dy = e.value("dy", 0.f);
                c.frames = e.value("frames", 10);
                c.finger = e.value("finger", 1);
                c.key = e.value("key", std::string());
                c.text = e.value("text", std::string());
                c.path = e.value("path", std::string());
            } catch (const nlohmann::json::exception& ex) {
                err = ex.what();
                return fail("entry " + std::to_string(i));
            }
            if (frame < -1 || time < 0) {
                err = "negative time";
                return fail("entry " + std::to_string(i));
            }
            if (!Expand(c, frame, time, s.steps_, err)) return fail("entry " + std::to_string(i));
        }
    } else {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            // Blank and comment lines count too, so the number in an error matches the line in the
            // file.
            ++n;
            // The cut comes before any parsing, so a text or path argument also ends at a '#'.
            if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            Command c;
            std::string when;
            std::int64_t frame = 0;
            double time = 0;
            if (!ParseTextLine(line, c, when, err)) return fail("line " + std::to_string(n));
            if (!ParseWhen(when, frame, time)) {
                err = "bad time '" + when + "' (a frame number or seconds like 1.5s)";
                return fail("line " + std::to_string(n));
            }
            if (!Expand(c, frame, time, s.steps_, err)) return fail("line " + std::to_string(n));
        }
    }
    // Counts steps, not commands: a tap adds three. Feed takes one off for each step it handles,
    // and Finished waits for zero.
    s.pending_ = s.steps_.size();
    return s;
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

namespace {
// A function-local static is built on first use, so a resolver can be set even during static
// initialisation.
ScriptedInput::WidgetResolver& Resolver() {
    static ScriptedInput::WidgetResolver r;
    return r;
}
ScriptedInput::WidgetResolver& WorldResolver() {
    static ScriptedInput::WidgetResolver r;
    return r;
}
}  // namespace

void ScriptedInput::SetWidgetResolver(WidgetResolver resolver) { Resolver() = std::move(resolver); }
void ScriptedInput::SetWorldObjectResolver(WidgetResolver resolver) { WorldResolver() = std::move(resolver); }

// Goes through the steps in written order, so events due together go out as written, and a step
// whose frame was skipped goes out on the next call. The result counts events pushed, without
// screenshots or failed lookups.
int ScriptedInput::Feed(std::int64_t frame, double time, int screenHeight) {
    int fed = 0;
    for (Step& s : steps_) {
        if (s.done) continue;
        // Steps of one command share its time and so start in the same call: a timed tap reached
        // at frame 90 gets frames 90, 90 and 91. Once frame is set, the time is not looked at
        // again.
        if (s.frame < 0 && s.time <= time) s.frame = frame + s.offset;  // a timed command starts now
        if (s.frame < 0 || s.frame > frame) continue;
        s.done = true;
        if (!s.screenshot.empty()) {
            shots_.push_back(s.screenshot);
            --pending_;
            continue;
        }
        // Works on a copy so that Steps() keeps the positions as scripted.
        InputEvent e = s.event;
        if (!s.widget.empty()) {
            const WidgetResolver& find = s.worldObject ? WorldResolver() : Resolver();
            const std::optional<glm::vec2> at = find ? find(s.widget) : std::nullopt;
            // Taken off before the result is checked, so a missing target cannot keep Finished
            // from becoming true.
            --pending_;
            if (!at) {
                engine::Log::Error(std::string(s.worldObject ? "scripted input: no world object at " : "scripted input: no widget at ") + s.widget);
                continue;
            }
            e.position = *at;  // already y up
            Input::Push(e);
            ++fed;
            continue;
        }
        // Script y runs down from the top: at height 720, y 100 becomes 620.
        e.position.y = static_cast<float>(screenHeight) - e.position.y;
        Input::Push(e);
        --pending_;
        ++fed;
    }
    return fed;
}

}  // namespace engine::input
