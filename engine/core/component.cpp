/*
 * Carries out the parts of Component and Behaviour that need the owning game object, the registry
 * or the world. Component answers name and tag queries with fallbacks while it has no owner.
 * Behaviour keeps its own flags and reports their changes to the World, which runs the timers and
 * coroutines and is asked for them by id. World::Get() is tested for null before each use, so
 * without a world these calls start and stop nothing.
 */
#include "engine/core/component.h"

#include <atomic>
#include <cstdlib>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// name() returns a reference, so the text for a component without an owner needs static storage; a
// temporary would dangle.
const std::string& EmptyString() {
    static const std::string s;
    return s;
}
}  // namespace

Component::~Component() = default;

// Atomic, so two classes taking their bits at the same moment get different ones. The first caller
// gets 1u << 0 and the thirty-second 1u << 31; a shift by 32 would be undefined, hence the test
// before it.
std::uint32_t Component::NewKindBit() {
    static std::atomic<std::uint32_t> next{0};
    const std::uint32_t n = next.fetch_add(1);
    if (n >= 32) {
        // More tagged classes than bits: a programming error, found by the first test run.
        Log::Error("component kinds: more than 32 tagged classes");
        std::abort();
    }
    return 1u << n;
}

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : EmptyString(); }
const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : Tags::NameOf(0); }
bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

// typeid(*this) gives the dynamic type, so a derived object is looked up under its own class.
std::string_view Component::TypeName() const {
    if (auto* info = ComponentRegistry::Find(std::type_index(typeid(*this)))) return info->name;
    return "Component";
}

Behaviour::~Behaviour() = default;

void Behaviour::SetStepWanted(std::uint8_t step, bool wanted) {
    // The slot's byte always follows noSteps_, so an unchanged wish changes nothing (movers
    // ask for their step each time they are given a path).
    if (wanted == !(noSteps_ & step)) return;
    // A set bit means "not wanted": with noSteps_ at 5 (fixed and late off), wanting the late step
    // gives 5 & ~4 = 1.
    if (wanted) noSteps_ = static_cast<std::uint8_t>(noSteps_ & ~step);
    else noSteps_ |= step;
    if (World* w = World::Get()) w->MarkWalkable(this);
}

void Behaviour::FixedUpdate() { SetStepWanted(kFixedStep, false); }
void Behaviour::Update() { SetStepWanted(kUpdateStep, false); }
void Behaviour::LateUpdate() { SetStepWanted(kLateStep, false); }

void Behaviour::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A dead behaviour still stores the flag, but the world is told only about live ones.
    if (IsDead()) return;
    if (World* w = World::Get()) w->RefreshBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !IsDead() && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::Invoke(std::string name, std::function<void()> fn, float delay) {
    World* w = World::Get();
    if (!w || IsDead() || !fn) return;
    w->AddTimer(this, std::move(name), std::move(fn), delay, -1);
}

void Behaviour::InvokeRepeating(std::string name, std::function<void()> fn, float first, float every) {
    World* w = World::Get();
    if (!w || IsDead() || !fn) return;
    // Invoke passes -1 as the period; the clamp to 0 keeps a negative period here from matching
    // that value.
    w->AddTimer(this, std::move(name), std::move(fn), first, std::max(0.0f, every));
}

void Behaviour::CancelInvoke() {
    if (World* w = World::Get()) w->CancelTimers(this, nullptr);
}

void Behaviour::CancelInvoke(std::string_view name) {
    if (World* w = World::Get()) w->CancelTimers(this, &name);
}

bool Behaviour::IsInvoking() const {
    World* w = World::Get();
    if (!w) return false;
    // An id in timers_ is not enough: it counts only while the world still finds its timer.
    for (auto id : timers_)
        if (w->FindTimer(id)) return true;
    return false;
}

bool Behaviour::IsInvoking(std::string_view name) const {
    World* w = World::Get();
    if (!w) return false;
    for (auto id : timers_)
        if (const World::Timer* t = w->FindTimer(id); t && t->name == name) return true;
    return false;
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    World* w = World::Get();
    if (!w || !routine) return {};
    if (IsDead() || destroyCalled_ || !gameObject() || !gameObject()->activeInHierarchy()) {
        // Logged once per behaviour, so a start retried every frame does not flood the log.
        if (!startLogged_) {
            startLogged_ = true;
            Log::Warning("Coroutine couldn't be started because the game object '" + name() +
                         "' is inactive or destroyed");
        }
        return {};
    }
    return Coroutine{w->StartCoroutine(this, std::move(routine))};
}

void Behaviour::StopCoroutine(Coroutine c) {
    if (!c) return;
    World* w = World::Get();
    if (!w) return;
    auto it = w->coroutines.find(c.id);
    // A handle whose id is gone from the map, or which belongs to another behaviour, is ignored.
    if (it == w->coroutines.end() || it->second.owner != this) return;
    w->StopCoroutine(c.id);
}

void Behaviour::StopAllCoroutines() {
    if (World* w = World::Get()) w->StopCoroutines(this);
}

}  // namespace engine
