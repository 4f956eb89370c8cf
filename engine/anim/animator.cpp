#include "engine/anim/animator.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <optional>
#include <set>

#include "engine/anim/anim_library.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine::anim {

namespace {
// Logs a message once per key for the whole run (a missing state or handler is a content
// fault; saying it every frame would bury everything else).
void LogOnce(const std::string& key, const std::string& text) {
    static std::set<std::string, std::less<>> said;
    if (said.insert(key).second) Log::Error(text);
}

// Alpha and sprites reach renderers, not bones: no read of a transform would write them.
bool SetsLooks(const AnimationClip* clip) {
    if (clip)
        for (const ClipTrack& t : clip->tracks)
            if (!t.alpha.empty() || !t.sprite.empty()) return true;
    return false;
}

// The loops [first, last] a step over [n0, n1) of normalised time covers, and whether an event
// of theirs falls inside it. The events are sorted by time, so those of loop k inside [n0, n1)
// are one run of them: the first not before n0 is found by halving.
struct EventSpan {
    double first = 0, last = 0;
};
std::vector<ClipEvent>::const_iterator FirstDue(const std::vector<ClipEvent>& events, double k, float n0) {
    return std::partition_point(events.begin(), events.end(), [&](const ClipEvent& e) { return k + e.t < n0; });
}
bool EventsDue(const AnimationClip& clip, bool loop, float n0, float n1, EventSpan* span) {
    if (clip.events.empty() || !(n1 > n0)) return false;
    loop = loop && clip.length > 0.f;
    // A looping clip far shorter than the step (a fault of the content) would raise its events
    // without end: a step raises those of its last kMaxLoopsPerStep loops at most.
    constexpr double kMaxLoopsPerStep = 1000.0;
    span->last = loop ? std::floor(static_cast<double>(n1)) : 0.0;
    span->first = loop ? std::max(std::floor(static_cast<double>(n0)), span->last - kMaxLoopsPerStep) : 0.0;
    for (double k = span->first; k <= span->last; k += 1.0) {
        const auto it = FirstDue(clip.events, k, n0);
        if (it != clip.events.end() && k + it->t < n1) return true;
    }
    return false;
}

// What a layer's kept event search already says of its step: 0 nothing due, 1 due, -1 not
// known (the step left the loop it looked in, or started past the event it found).
template <class Layer, class State>
int KeptAnswer(const Layer& l, const State& run) {
    if (!run.hasEvents || !(l.n1 > l.n0)) return 0;
    const double n0 = l.n0, n1 = l.n1;
    if (n0 >= l.keptFrom && n1 < l.keptTo && l.nextEvent >= n0) return l.nextEvent < n1 ? 1 : 0;
    return -1;
}

// A state's place in normalised time. A clip without length is over at once: its first step
// spans all of it, once.
float Normalised(float time, float len) { return len > 0.f ? time / len : (time > 0.f ? 2.f : 0.f); }

bool MovesItself(const AnimationClip* clip) {
    if (clip)
        for (const ClipTrack& t : clip->tracks)
            if (t.path.empty()) return true;
    return false;
}
}  // namespace

Animator::Animator(const Animator& o)
    : Behaviour(o), controllerName(o.controllerName), speed(o.speed), controller_(o.controller_), override_(o.override_) {}

Animator::~Animator() {
    if (owedOn_) owedOn_->SetOwedPose(nullptr);
}

void Animator::SettleOwedPose() {
    Transform* on = owedOn_;
    if (!on) return;
    owedOn_ = nullptr;
    on->SetOwedPose(nullptr);
    WritePose();
}

bool Animator::OwePose(Transform* on, bool movesItself) {
    if (owedOn_ != on && on->owedPose()) return false;
    // Owed on the same transform as last step, with the same reach: nothing to tell it.
    assert(owedOn_ != on || on->owedPose() == static_cast<Transform::OwedPose*>(this));
    if (owedOn_ != on || owedMovesItself_ != movesItself) {
        owedOn_ = on;
        owedMovesItself_ = movesItself;
        on->SetOwedPose(this, movesItself);
    }
    return true;
}

// The rest of a planned step's checks: the speed the plan was made for (so, with the planned
// frame time, the step's length is the planned one), the same clips and the pose owed here again
// (a read between steps wrote it). A planned run has its controller built and a transform to owe
// on; only a swap ends that, and a swap ends the run. An override's base and clips move its
// version.
inline bool Animator::QuietAsPlanned() {
    if (speed == quietSpeed_ && (!override_ || override_->version() == overrideVersion_) &&
        (owedOn_ || OwePose(transform(), owedMovesItself_))) {
        assert(SteadyController() && owedOn_ == transform());
        quiet_.Take();
        return true;
    }
    quiet_.End();
    return false;
}

inline bool Animator::QuietStep(float dt) {
    // The planned frame time, still undrawn.
    if (dt == quietFrameDt_ && !Application::drawsFrames()) return QuietAsPlanned();
    quiet_.End();
    return false;
}

void Animator::Step(float dt) {
    if (!quiet_.left || !QuietStep(dt)) FullStep(dt);
}

void Animator::Update() {
    // Under the frame serial the run was planned at, this frame's time is the planned one and
    // the run is undrawn.
    if (quiet_.left && quietFrame_ == QuietSteps::frameSerial) {
        assert(std::bit_cast<std::uint32_t>(Time::deltaTime()) == std::bit_cast<std::uint32_t>(quietFrameDt_) &&
               !Application::drawsFrames());
        if (QuietAsPlanned()) return;
    }
    Step(Time::deltaTime());
}

// Out of line, like the time added below: a drawn run, which never goes quiet, pays a compare.
[[gnu::noinline]] void Animator::PlanQuietSteps(float dt) {
    if (!std::isfinite(dt)) return;
    std::uint32_t quiet = quiet_.reach;
    for (int li = 0; li < static_cast<int>(layers_.size()) && quiet > 0; ++li) {
        LayerRun& l = layers_[static_cast<std::size_t>(li)];
        if (l.cur < 0) continue;
        const StateRun& cur = Run(li, l.cur);
        // Without events a step of the state has nothing to raise.
        if (!cur.hasEvents) continue;
        // The next step starts where this one ended. When the kept search no longer covers that
        // place (this step raised the event it kept, or crossed into the next loop), it is made
        // afresh from there, as that step's own search would make it: a later step starts there
        // or further on, so it meets the same first event.
        const float n = Normalised(l.time, cur.length);
        if (!(n >= l.keptFrom && n < l.keptTo && l.nextEvent >= n))
            KeepFrom(l, cur, cur.loop && cur.length > 0.f ? std::floor(static_cast<double>(n)) : 0.0, n);
        quiet = QuietAhead(l, cur, dt * cur.speed, quiet);
    }
    quiet_.Plan(dt, quiet);
}

std::uint32_t Animator::QuietAhead(const LayerRun& l, const StateRun& cur, float step, std::uint32_t most) {
    // The steps ahead, as the full step figures them, while the kept search says none is due.
    float t = l.time;
    const float n = Normalised(t, cur.length);
    if (cur.length > 0.f && step > 0.f && n >= l.keptFrom && n < l.keptTo && n <= l.nextEvent) {
        // Inside the kept loop, not past its next event, time moving on: every step starts
        // inside it too, so a step is due exactly when it ends at or past the loop's end or
        // past the event, and the first such step ends where the one before did not. A time
        // below `below` (a hair short of that place, more than the roundings of the division
        // and of `below`) is not there yet and needs no division.
        double to = l.keptTo, next = l.nextEvent;
        // Past the last event of its loop, a looping state meets the next loop's first event
        // next: the step over the loop's end raises nothing unless it reaches that event, so the
        // run goes on into the next loop, to that event or that loop's end.
        if (std::isinf(next) && cur.loop) {
            next = to + static_cast<double>(cur.clip->events.front().t);
            to += 1.0;
        }
        const double m = std::min(to, next);
        const double b = m * static_cast<double>(cur.length) * (1.0 - 1e-6);
        const float below = m >= 1e-30 && b >= 1e-30 ? static_cast<float>(b) : 0.f;
        std::uint32_t k = 0;
        for (; k < most; ++k) {
            t += step;
            if (t >= below) {
                const double n1 = Normalised(t, cur.length);
                if (n1 >= to || n1 > next) break;
            }
        }
        return k;
    }
    LayerRun ahead = l;
    ahead.n1 = n;
    std::uint32_t k = 0;
    for (; k < most; ++k) {
        ahead.n0 = ahead.n1;
        t += step;
        ahead.n1 = Normalised(t, cur.length);
        if (KeptAnswer(ahead, cur) != 0) break;
    }
    return k;
}

[[gnu::noinline]] void Animator::AddQuietTime() const {
    const std::uint32_t n = quiet_.TakeOwed();
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        LayerRun& l = layers_[static_cast<std::size_t>(li)];
        if (l.cur < 0) continue;
        l.time = QuietSteps::Added(l.time, quiet_.dt * Run(li, l.cur).speed, n);
    }
}

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    override_.reset();
    Build();
}

void Animator::SetOverrideController(std::shared_ptr<AnimatorOverrideController> overrides) {
    override_ = std::move(overrides);
    Build();
}

const AnimatorController* Animator::controller() { return Ensure(); }

const AnimatorController* Animator::EnsureChanged() {
    if (override_) {
        if (override_->base().get() != built_) Build();
        else if (override_->version() != overrideVersion_) RefreshClips();
        return built_;
    }
    if (!controller_ && !controllerName.empty()) {
        AnimLibrary& lib = AnimLibrary::Instance();
        if (lib.version() != libraryVersion_) {
            libraryVersion_ = lib.version();
            controller_ = lib.FindController(controllerName);
            if (!controller_ && !missingLogged_) {
                missingLogged_ = true;
                Log::Error("Animator " + (gameObject() ? gameObject()->name() : std::string("?")) +
                           ": no controller \"" + controllerName + "\"");
            }
        }
    }
    if (controller_.get() != built_) Build();
    return built_;
}

void Animator::Build() {
    EndQuiet();
    SettleOwedPose();
    builtHold_ = override_ ? override_->base() : controller_;
    built_ = builtHold_.get();
    overrideVersion_ = override_ ? override_->version() : 0;
    ++structure_;
    states_.clear();
    layerBase_.clear();
    layers_.clear();
    defaultsStarted_ = false;
    if (!built_) return;
    for (const AnimatorLayerDef& l : built_->layers) {
        layerBase_.push_back(static_cast<int>(states_.size()));
        LayerRun run;
        run.weight = l.weight;
        layers_.push_back(run);
        for (const AnimatorStateDef& s : l.states) {
            StateRun sr;
            sr.speed = s.speed;
            sr.loop = s.loop;
            SetClip(sr, override_ ? override_->ClipFor(s) : s.clip);
            states_.push_back(std::move(sr));
        }
    }
    fading_ = false;
    StartDefaults();
}

void Animator::SetClip(StateRun& run, AnimationClipPtr clip) {
    run.clip = std::move(clip);
    const AnimationClip* c = run.clip.get();
    run.length = c ? c->length : 0.f;
    run.hasEvents = c && !c->events.empty();
    run.looks = SetsLooks(c);
    run.movesItself = MovesItself(c);
    run.bound = false;
    // Room for the bindings now: the first step into a state then allocates nothing.
    if (c) run.bindings.reserve(c->tracks.size());
}

void Animator::RefreshClips() {
    EndQuiet();
    SettleOwedPose();
    overrideVersion_ = override_->version();
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        for (int s = 0; s < static_cast<int>(built_->layers[static_cast<std::size_t>(l)].states.size()); ++s) {
            StateRun& run = Run(l, s);
            AnimationClipPtr clip = override_->ClipFor(Def(l, s));
            if (clip != run.clip) SetClip(run, std::move(clip));
        }
        layers_[static_cast<std::size_t>(l)].keptFrom = std::numeric_limits<double>::infinity();
    }
}

void Animator::StartDefaultStates() {
    defaultsStarted_ = true;
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const int d = built_->layers[static_cast<std::size_t>(l)].defaultState;
        if (d >= 0 && layers_[static_cast<std::size_t>(l)].cur < 0) SetCurrent(l, d, 0.f);
    }
}

const AnimatorStateDef& Animator::Def(int layer, int state) const {
    return built_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

float Animator::Length(int layer, int state) const { return Run(layer, state).length; }

int Animator::ResolveLayer(std::string_view state, int layer, int* stateIndex) {
    if (!Ensure()) return -1;
    if (layer >= static_cast<int>(layers_.size())) return -1;
    for (int l = layer < 0 ? 0 : layer; l < static_cast<int>(layers_.size()); ++l) {
        *stateIndex = built_->layers[static_cast<std::size_t>(l)].FindState(state);
        if (*stateIndex >= 0) return l;
        if (layer >= 0) break;
    }
    return -1;
}

void Animator::SetCurrent(int layer, int state, float normalizedTime) {
    LayerRun& l = layers_[static_cast<std::size_t>(layer)];
    l.cur = state;
    l.time = std::max(0.f, normalizedTime) * Length(layer, state);
    l.n0 = l.n1 = std::max(0.f, normalizedTime);
    l.keptFrom = std::numeric_limits<double>::infinity();
    ++l.serial;
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    return CrossFade(state, 0.f, layer, normalizedTime);
}

bool Animator::CrossFade(std::string_view state, float seconds, int layer, float normalizedTime) {
    int si = -1;
    const int li = ResolveLayer(state, layer, &si);
    if (li < 0) {
        const std::string name = built_ ? built_->name : controllerName;
        LogOnce(name + "\n" + std::string(state),
                "Animator " + (gameObject() ? gameObject()->name() : std::string("?")) + ": controller \"" + name +
                    "\" has no state \"" + std::string(state) + "\"" +
                    (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return false;
    }
    defaultsStarted_ = true;
    LayerRun& l = layers_[static_cast<std::size_t>(li)];
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0.f;
    // Asked for the state it plays, left running: nothing changes, so the quiet run and the
    // owed pose stand (a figure's scripts ask for their state again and again).
    if (keep && l.cur == si) return true;
    EndQuiet();
    SettleOwedPose();
    if (seconds > 0.f && l.cur >= 0 && l.cur != si) {
        l.prev = l.cur;
        l.prevTime = l.time;
        l.fade = 0;
        l.fadeLength = seconds;
        fading_ = true;
    } else {
        l.prev = -1;
        l.fadeLength = 0;
    }
    SetCurrent(li, si, keep ? 0.f : normalizedTime);
    return true;
}

void Animator::StopAll() {
    EndQuiet();
    SettleOwedPose();
    for (LayerRun& l : layers_) {
        l.cur = l.prev = -1;
        ++l.serial;
    }
    defaultsStarted_ = true;
}

void Animator::OnEnable() {
    QuietSteps::WatchFrames();
    Ensure();
    StartDefaults();
}

void Animator::OnDisable() {
    EndQuiet();
    SettleOwedPose();
}

Transform* Animator::Resolve(StateRun& run, std::size_t track) {
    Binding& b = run.bindings[track];
    if (!b.resolved || b.target.IsDestroyed()) {
        b.resolved = true;
        const std::string& path = run.clip->tracks[track].path;
        b.target = path.empty() ? transform() : transform()->Find(path);
    }
    return b.target.get();
}

float Animator::SampleTime(int layer, int state, float time) const {
    const float len = Length(layer, state);
    if (len <= 0.f) return 0.f;
    if (Run(layer, state).loop) return std::fmod(time, len);
    return std::min(time, len);
}

void Animator::AddToPose(PoseBuffer& pose, int layer, int state, float time, float w) {
    StateRun& run = Run(layer, state);
    if (!run.clip || w <= 0.f) return;
    if (!run.bound) {
        run.bound = true;
        run.bindings.assign(run.clip->tracks.size(), Binding{});
    }
    const float t = SampleTime(layer, state, time);
    for (std::size_t i = 0; i < run.clip->tracks.size(); ++i)
        if (Transform* target = Resolve(run, i)) pose.Add(target, run.clip->tracks[i], t, w);
}

void Animator::FullStep(float frameDt) {
    if (!Ensure()) return;
    CatchUp();
    StartDefaults();
    const float stepSpeed = speed;  // a handler may change it: the plan is for this step's
    const float dt = std::max(0.f, frameDt * stepSpeed);
    bool any = false, looks = false, movesItself = false, fading = false, mayRaise = false;
    // A fading clip may animate channels the next pose leaves alone: an owed pose is written
    // before a cross-fade moves on.
    if (owedOn_ && fading_)
        for (const LayerRun& l : layers_)
            if (l.prev >= 0) {
                SettleOwedPose();
                break;
            }
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        LayerRun& l = layers_[static_cast<std::size_t>(li)];
        if (l.cur < 0) continue;
        any = true;
        const StateRun& cur = Run(li, l.cur);
        looks = looks || cur.looks;
        movesItself = movesItself || cur.movesItself;
        const float step = dt * cur.speed;
        l.n0 = Normalised(l.time, cur.length);
        l.time += step;
        l.n1 = Normalised(l.time, cur.length);
        mayRaise = mayRaise || KeptAnswer(l, cur) != 0;
        if (l.prev >= 0) {
            const StateRun& prev = Run(li, l.prev);
            looks = looks || prev.looks;
            movesItself = movesItself || prev.movesItself;
            l.prevTime += dt * prev.speed;
            l.fade += dt;
            if (l.fade >= l.fadeLength) l.prev = -1;
            fading = fading || l.prev >= 0;
        }
    }
    fading_ = fading;
    if (!any) return;
    Transform* on = transform();
    if (looks || !on || Application::drawsFrames() || !OwePose(on, movesItself)) {
        SettleOwedPose();
        WritePose();
    }
    // Most steps cross no event, as the kept searches tell. Otherwise each layer is asked in
    // turn: a handler may have changed a later one (a state just set has crossed nothing).
    if (mayRaise)
        for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
            LayerRun& l = layers_[static_cast<std::size_t>(li)];
            if (l.cur >= 0 && EventsDueKept(l, Run(li, l.cur)) && !RaiseEvents(li)) return;
        }
    // A step that owes its pose, with no fade running, looks ahead for quiet steps (a handler
    // that changed the play state has had the pose written).
    if (!fading_ && owedOn_ && owedOn_ == on) {
        quietFrameDt_ = frameDt;
        quietSpeed_ = stepSpeed;
        quietFrame_ = QuietSteps::FrameSerialFor(frameDt);
        PlanQuietSteps(dt);
    }
}

bool Animator::EventsDueKept(LayerRun& l, const StateRun& run) {
    if (const int kept = KeptAnswer(l, run); kept >= 0) return kept == 1;
    EventSpan span;
    const bool due = EventsDue(*run.clip, run.loop, l.n0, l.n1, &span);
    if (span.first == span.last) {
        KeepFrom(l, run, span.first, l.n0);
    } else {
        l.keptFrom = std::numeric_limits<double>::infinity();
    }
    return due;
}

void Animator::KeepFrom(LayerRun& l, const StateRun& run, double k, float n) {
    const bool loops = run.loop && run.length > 0.f;
    l.keptFrom = loops ? k : -std::numeric_limits<double>::infinity();
    l.keptTo = loops ? k + 1.0 : std::numeric_limits<double>::infinity();
    const auto it = FirstDue(run.clip->events, k, n);
    l.nextEvent = it != run.clip->events.end() ? k + it->t : std::numeric_limits<double>::infinity();
}

void Animator::WritePose() {
    CatchUp();
    const PoseScratch pose;
    std::optional<PoseScratch> layerPose;  // borrowed only by an animator of several layers
    for (int li = 0; li < static_cast<int>(layers_.size()); ++li) {
        LayerRun& l = layers_[static_cast<std::size_t>(li)];
        if (l.cur < 0) continue;
        if (li > 0 && !layerPose) layerPose.emplace();
        PoseBuffer& into = li == 0 ? *pose : **layerPose;
        if (li > 0) (*layerPose)->Clear();
        const float f = l.prev >= 0 && l.fadeLength > 0.f ? std::clamp(l.fade / l.fadeLength, 0.f, 1.f) : 1.f;
        if (l.prev >= 0) AddToPose(into, li, l.prev, l.prevTime, 1.f - f);
        AddToPose(into, li, l.cur, l.time, f);
        if (li > 0) pose->Overlay(**layerPose, l.weight);
    }
    pose->Apply();
}

bool Animator::RaiseEvents(int li) {
    LayerRun& l = layers_[static_cast<std::size_t>(li)];
    if (l.cur < 0) return true;
    const StateRun& run = Run(li, l.cur);
    const AnimatorStateDef& def = Def(li, l.cur);
    const float n0 = l.n0, n1 = l.n1;
    EventSpan span;
    if (!run.clip || !EventsDue(*run.clip, run.loop, n0, n1, &span)) return true;
    const AnimationClipPtr clip = run.clip;  // a handler may swap the override
    const std::uint32_t serial = l.serial, structure = structure_;
    const Ref<Animator> self(this);
    AnimationEvents* handlers = nullptr;
    Ref<AnimationEvents> handlersRef;
    bool looked = false;
    for (double k = span.first; k <= span.last; k += 1.0) {
        for (auto it = FirstDue(clip->events, k, n0); it != clip->events.end(); ++it) {
            const ClipEvent& e = *it;
            const double x = k + e.t;
            if (x >= n1) break;
            if (!looked) {
                looked = true;
                handlers = gameObject() ? gameObject()->GetComponent<AnimationEvents>() : nullptr;
                handlersRef = handlers;
            }
            AnimationEvent ev{e.fn, e.arg, def.name, clip.get(), li, e.t};
            const bool handled = handlersRef && handlers->Raise(ev);
            if (!self || structure != structure_) return false;
            if (layers_[static_cast<std::size_t>(li)].serial != serial) return true;
            if (!handled)
                LogOnce(clip->name + "\n" + e.fn, "Animation event \"" + e.fn + "\" of clip \"" + clip->name + "\" on " +
                                                      gameObject()->name() + " has no handler");
        }
    }
    return true;
}

int Animator::layerCount() { return Ensure() ? static_cast<int>(layers_.size()) : 0; }

int Animator::GetLayerIndex(std::string_view layer) { return Ensure() ? built_->FindLayer(layer) : -1; }

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[static_cast<std::size_t>(layer)].weight : 0.f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EndQuiet();
    SettleOwedPose();
    if (layer >= 0 && layer < static_cast<int>(layers_.size()))
        layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.f, 1.f);
}

bool Animator::HasState(int layer, std::string_view state) {
    if (!Ensure() || layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return built_->layers[static_cast<std::size_t>(layer)].FindState(state) >= 0;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    const LayerRun& l = layers_[static_cast<std::size_t>(layer)];
    return l.cur < 0 ? std::string_view() : std::string_view(Def(layer, l.cur).name);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<std::size_t>(layer)].prev >= 0;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.f;
    CatchUp();
    const LayerRun& l = layers_[static_cast<std::size_t>(layer)];
    if (l.cur < 0) return 0.f;
    const float len = Length(layer, l.cur);
    return len > 0.f ? l.time / len : 0.f;
}

float Animator::GetCurrentClipLength(int layer) const {
    const AnimationClip* c = GetCurrentClip(layer);
    return c ? c->length : 0.f;
}

const AnimationClip* Animator::GetCurrentClip(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    const LayerRun& l = layers_[static_cast<std::size_t>(layer)];
    return l.cur < 0 ? nullptr : Run(layer, l.cur).clip.get();
}

float Animator::GetClipLength(std::string_view clipName) {
    if (!Ensure()) return 0.f;
    for (const StateRun& r : states_)
        if (r.clip && r.clip->name == clipName) return r.clip->length;
    if (override_)
        if (AnimationClipPtr c = override_->Get(clipName)) return c->length;
    return 0.f;
}

void Animator::Rebind() {
    EndQuiet();
    SettleOwedPose();
    for (StateRun& r : states_) r.bound = false;
}

}  // namespace engine::anim
