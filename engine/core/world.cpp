/*
 * Owns the engine's objects, scenes, timers and coroutines, and drives them through one frame at a
 * time. Step advances the clocks, runs queued Starts, the fixed, update and late walks, the due
 * waits and timers, then tweens, rendering hooks and destruction. Activity changes flow down the
 * hierarchy through UpdateActive into RefreshBehaviour, which pairs OnEnable with OnDisable and
 * queues Start. User callbacks may re-enter nearly everything, so removal leaves null slots or
 * dead entries behind, and walkDepth holds back compaction and freeing until Purge runs outside a
 * walk. Code that keeps raw pointers across callbacks relies on that delay.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine {

World* World::current = nullptr;

// Returns null on each call while no world is current; the static flag only limits the error to
// one line per process.
World* World::Get() {
    if (!current) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            Log::Error("engine: no Engine exists yet; create one before using objects");
        }
    }
    return current;
}

namespace {
InstanceId g_nextId = 1;  // process-wide, so ids keep sorting across engines
// Timers are set in float seconds and the clocks sum frame deltas: a wait due within a
// microsecond of now is due, so 10 frames of 0.1 s do reach a 1 s timer.
constexpr double kDueSlack = 1e-6;
}

// The first scene is made here because AttachRoot falls back to activeScene and dereferences the
// result, so activeScene must name a record in scenes.
World::World() : tweens(std::make_unique<tween::TweenManager>()) {
    activeScene = NewScene("Untitled");
}

World::~World() = default;

InstanceId World::NextId() { return g_nextId++; }

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(std::string name, Transform* parent, bool rect) {
    auto owned = std::make_unique<GameObject>(GameObject::Key{});
    // The raw pointer is taken first because ownership moves into objects below.
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    std::unique_ptr<Transform> tr = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    tr->gameObject_ = go;
    go->transform_ = tr.get();
    go->components_.reserve(2);  // the transform and, nearly always, one more
    go->componentKinds_ |= tr->kinds_;
    go->components_.push_back(std::move(tr));
    // Read before the push, so it equals the slot the object is about to take. DestroyObjectNow
    // depends on worldIndex_ matching that slot.
    go->worldIndex_ = static_cast<std::int32_t>(objects.size());
    ++hierarchySerial;
    objects.push_back(std::move(owned));
    if (parent && !parent->IsDead()) {
        parent->SettleOwedChildren();
        go->scene_ = parent->gameObject()->scene_;
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        parent->Touch();
    } else {
        // A dead parent is treated like no parent: the object becomes a root of the active scene.
        AttachRoot(go, activeScene);
    }
    // Comes after the parent link is set, since the active state is worked out from the parent's.
    // This may run callbacks if the object has behaviours to wake.
    UpdateActive(go);
    return go;
}

// An unknown scene handle falls back to the active scene, and scene_ takes the handle really used.
// rootSlot_ remembers the position so that DetachRoot need not search.
void World::AttachRoot(GameObject* go, int scene) {
    auto it = scenes.find(scene);
    if (it == scenes.end()) it = scenes.find(activeScene);
    go->scene_ = it->first;
    go->rootSlot_ = static_cast<std::int32_t>(it->second.roots.size());
    it->second.roots.push_back(go->transform_);
}

// Removes a root without shifting the others, so their rootSlot_ values and any index walk stay
// valid. From [A, B, C], detaching B leaves [A, null, C] with one hole; detaching C then pops both
// C and the null, leaving [A] with no holes.
void World::DetachRoot(GameObject* go) {
    auto it = scenes.find(go->scene_);
    if (it == scenes.end()) return;
    SceneData& sd = it->second;
    auto& roots = sd.roots;
    std::size_t i = roots.size();
    // The slot the object remembers is right unless the roots were reordered meanwhile.
    if (go->rootSlot_ >= 0 && static_cast<std::size_t>(go->rootSlot_) < roots.size() &&
        roots[static_cast<std::size_t>(go->rootSlot_)] == go->transform_) {
        i = static_cast<std::size_t>(go->rootSlot_);
    } else {
        // Searches from the back when the remembered slot no longer holds this object.
        for (std::size_t j = roots.size(); j-- > 0;)
            if (roots[j] == go->transform_) {
                i = j;
                break;
            }
    }
    go->rootSlot_ = -1;
    if (i == roots.size()) return;
    if (i + 1 == roots.size()) {
        roots.pop_back();
        while (!roots.empty() && !roots.back()) {
            roots.pop_back();
            --sd.holes;
        }
    } else {
        roots[i] = nullptr;
        ++sd.holes;
        rootHoles = true;
        // Compaction moves slots, so it waits until no walk is running and holes outnumber live
        // roots: 65 holes in 120 slots are compacted at once, 65 in 200 are left for Purge.
        if (walkDepth == 0 && sd.holes > 64 && sd.holes * 2 > roots.size()) CompactRoots(sd);
    }
}

// Keeps the order of the remaining roots. The nulls must go before ReindexRoots, which
// dereferences each entry.
void World::CompactRoots(SceneData& s) {
    std::erase(s.roots, nullptr);
    s.holes = 0;
    ReindexRoots(s);
}

void World::ReindexRoots(SceneData& s) {
    for (std::size_t i = 0; i < s.roots.size(); ++i) s.roots[i]->gameObject()->rootSlot_ = static_cast<std::int32_t>(i);
}

// Changes just the scene handle on each object of the subtree; the scenes' root lists are left to
// the caller.
void World::SetSceneRecursive(GameObject* go, int scene) {
    go->scene_ = scene;
    for (Transform* ch : go->transform_->children_) SetSceneRecursive(ch->gameObject(), scene);
}

// Recomputes activeInHierarchy_ from the object's own flag and its parent, and passes a change
// down. An unchanged result ends the descent, which relies on children already agreeing with their
// parent. The object's own components are told before its children, both when going active and
// when going inactive.
void World::UpdateActive(GameObject* go) {
    Transform* p = go->transform_->parent_;
    bool parentActive = p ? p->gameObject()->activeInHierarchy_ : true;
    bool now = go->activeSelf_ && parentActive && !go->IsDead();
    if (now == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = now;
    if (now) {
        // While Awake is suspended the flag is already set and children are still visited; just
        // the component callbacks wait for ResumeAwake.
        if (awakeSuspended > 0) pendingActivation.emplace_back(go);
        else ActivateComponents(go);
    } else {
        DeactivateComponents(go);
    }
    // Children may change under our feet in the callbacks: walk a snapshot by Ref. Each nesting
    // level keeps its own snapshot list, so a pooled object going in and out allocates nothing.
    if (go->transform_->children_.empty()) return;
    static thread_local std::vector<std::vector<Ref<GameObject>>> snapshots;
    static thread_local std::size_t depth = 0;
    if (snapshots.size() <= depth) snapshots.resize(depth + 1);
    std::vector<Ref<GameObject>>& kids = snapshots[depth];
    kids.clear();
    for (Transform* ch : go->transform_->children_) kids.emplace_back(ch->gameObject());
    // Raised before the recursion so that a nested call fills the next list instead of overwriting
    // this one.
    ++depth;
    // Deeper levels may grow (and move) the outer list: this level's list is read by index.
    for (std::size_t i = 0; i < snapshots[depth - 1].size(); ++i)
        if (GameObject* c = snapshots[depth - 1][i].get(); c && c->transform_->parent_ == go->transform_) UpdateActive(c);
    --depth;
    // Drops the Refs but keeps the storage for the next use of this level.
    snapshots[depth].clear();
}

// Walks by index because a callback may add components, and tests the object again on each pass
// because a callback may switch it off or destroy it.
void World::ActivateComponents(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        if (!go->activeInHierarchy_ || go->IsDead()) return;
        auto* b = go->components_[i].get()->AsBehaviour();
        if (!b || b->IsDead()) continue;
        if (!b->awoken_) AwakeBehaviour(b);
        else RefreshBehaviour(b);
    }
}

// Coroutines are stopped after RefreshBehaviour, so those that OnDisable itself starts are stopped
// too. This happens even for a behaviour that was already disabled. RefreshBehaviour alone does
// not stop coroutines.
void World::DeactivateComponents(GameObject* go) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        auto* b = go->components_[i].get()->AsBehaviour();
        if (!b || b->IsDead()) continue;
        RefreshBehaviour(b);
        StopCoroutines(b);
    }
}

// awoken_ is set before the callback so that a nested activation does not call Awake twice. Awake
// may also disable or destroy the behaviour, hence the refresh afterwards, which decides whether
// OnEnable is due.
void World::AwakeBehaviour(Behaviour* b) {
    b->awoken_ = true;
    b->Awake();
    if (!b->IsDead()) RefreshBehaviour(b);
}

// Compares the wanted state with enabledCalled_, which says whether OnEnable is still waiting for
// its OnDisable, and acts only on a difference. The flag flips before the callback, so a nested
// refresh sees the new state and the two callbacks alternate.
void World::RefreshBehaviour(Behaviour* b) {
    GameObject* go = b->gameObject_;
    bool want = b->enabled_ && b->awoken_ && go && go->activeInHierarchy_ && !b->IsDead() && !go->IsDead();
    if (want && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        MarkWalkable(b);
        // A behaviour switched off and on again before its Start still has pendingStart_ set, so
        // it is queued once and not twice.
        if (!b->started_ && !b->pendingStart_) {
            b->pendingStart_ = true;
            pendingStart.push_back(b);
        }
        b->OnEnable();
    } else if (!want && b->enabledCalled_) {
        b->enabledCalled_ = false;
        MarkWalkable(b);
        b->OnDisable();
    }
}

// Gives the behaviour a slot in behaviours, a matching byte in walkSkip and, when needed, another
// word in each walkRun list. One word covers 64 slots: the 65th behaviour adds the second. All of
// these must exist before MarkWalkable touches the slot.
void World::RegisterBehaviour(Behaviour* b) {
    b->walkIndex_ = static_cast<std::int32_t>(behaviours.size());
    behaviours.push_back(b);
    walkSkip.push_back(b->noSteps_);
    if (walkRun[0].size() * 64 < behaviours.size())
        for (auto& run : walkRun) run.push_back(0);
    MarkWalkable(b);
}

// Recomputes the skip byte from the steps the behaviour lacks, plus kAsleep unless it is both
// enabled and started. Call it whenever enabledCalled_ or started_ changes, or the walks go by a
// stale state.
void World::MarkWalkable(Behaviour* b) {
    const auto i = b->walkIndex_;
    // An unregistered behaviour has index -1, and a slot that holds another behaviour must not be
    // changed on its behalf.
    if (i < 0 || static_cast<std::size_t>(i) >= behaviours.size() || behaviours[i] != b) return;
    SetWalkSkip(static_cast<std::size_t>(i),
                static_cast<std::uint8_t>(b->noSteps_ | (b->enabledCalled_ && b->started_ ? 0 : kAsleep)));
}

// Nulls the slot instead of erasing it, so a walk in progress keeps its indices. A second call
// finds walkIndex_ at -1 and does not count the hole again. Timers and coroutines go too, as both
// keep a raw pointer to their owner.
void World::UnregisterBehaviour(Behaviour* b) {
    if (b->walkIndex_ >= 0 && static_cast<std::size_t>(b->walkIndex_) < behaviours.size() &&
        behaviours[b->walkIndex_] == b) {
        behaviours[b->walkIndex_] = nullptr;
        SetWalkSkip(static_cast<std::size_t>(b->walkIndex_), kAsleep);
        ++behaviourHoles;
    }
    b->walkIndex_ = -1;
    CancelTimers(b, nullptr);
    StopCoroutines(b);
}

// Slides live behaviours down in order: [A, null, B] becomes [A, B] and B's walkIndex_ goes from 2
// to 1. It does nothing during a walk, whose indices would then point at the wrong slots.
void World::CompactBehaviours() {
    if (walkDepth > 0 || behaviourHoles == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < behaviours.size(); ++r) {
        if (Behaviour* b = behaviours[r]) {
            b->walkIndex_ = static_cast<std::int32_t>(w);
            walkSkip[w] = walkSkip[r];
            behaviours[w++] = b;
        }
    }
    behaviours.resize(w);
    walkSkip.resize(w);
    // Rounds up to whole words: 64 slots need one word, 65 need two. The words start at zero and
    // the loop below fills them in from the moved skip bytes.
    for (auto& run : walkRun) run.assign((w + 63) >> 6, 0);
    for (std::size_t i = 0; i < w; ++i) SetWalkSkip(i, walkSkip[i]);
    for (int k = 0; k < 3; ++k) {  // the slots moved
        walkRunChanged[k] = true;
        walkEnd[k] = walkList[k].data();
    }
    behaviourHoles = 0;
}

namespace {
// Lists a parent before its children; DestroyObjectNow reads the list backwards to take children
// first.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* ch : go->transform()->children()) CollectSubtree(ch->gameObject(), out);
}
}  // namespace

// Destroys a whole subtree in stages: callbacks first, with everything still linked and alive,
// then unhooking the root, then marking each object dead and moving it to the graveyard. Null or
// already dead roots are ignored.
void World::DestroyObjectNow(GameObject* root) {
    if (!root || root->IsDead()) return;
    // A figure's piece goes as its figure left it.
    if (Transform* p = root->transform_->parent_) p->SettleOwedChildren();
    // Callbacks may destroy more (this call re-enters), so each level borrows its own list.
    if (scratch.size() <= scratchDepth) scratch.resize(scratchDepth + 1);
    std::vector<GameObject*>& list = scratch[scratchDepth++];
    struct Release {
        std::size_t& depth;
        ~Release() { --depth; }
    } release{scratchDepth};
    // Memory of anything that dies here stays valid until Purge, so raw pointers are safe
    // for the whole call; IsDead() tells what callbacks already destroyed.
    // Callbacks may add children; loop until every object of the subtree had its callbacks.
    for (;;) {
        list.clear();
        CollectSubtree(root, list);
        // Leaves just the objects that have not been handled yet. If an OnDestroy adds a child to
        // the subtree, the next pass holds that child alone, and the loop ends when a pass finds
        // nothing new.
        std::erase_if(list, [](GameObject* g) { return g->destroyCallbacksDone_; });
        if (list.empty()) break;
        for (GameObject* g : list) {
            g->destroyPending_ = true;
            g->destroyCallbacksDone_ = true;
        }
        for (std::size_t k = 0; k < list.size(); ++k) {
            GameObject* g = list[k];
            if (g->IsDead()) continue;
            for (std::size_t i = 0; i < g->components_.size(); ++i) {
                auto* b = g->components_[i]->AsBehaviour();
                if (b && !b->IsDead() && b->enabledCalled_) {
                    // Cleared before the callback, so a refresh from inside OnDisable does not
                    // call it a second time.
                    b->enabledCalled_ = false;
                    MarkWalkable(b);
                    b->OnDisable();
                }
            }
        }
        // A separate sweep, so each object in this pass has been through the OnDisable sweep
        // before the first OnDestroy runs. Behaviours that never had Awake get no OnDestroy.
        for (std::size_t k = 0; k < list.size(); ++k) {
            GameObject* g = list[k];
            if (g->IsDead()) continue;
            for (std::size_t i = 0; i < g->components_.size(); ++i) {
                auto* b = g->components_[i]->AsBehaviour();
                if (b && !b->IsDead() && b->awoken_ && !b->destroyCalled_) {
                    b->destroyCalled_ = true;
                    b->OnDestroy();
                }
            }
        }
        if (root->IsDead()) return;  // a callback destroyed it for us
    }
    std::vector<GameObject*>& all = list;
    // The filtered list is empty by now, so the full subtree is gathered again, including what
    // callbacks added.
    all.clear();
    CollectSubtree(root, all);
    // Unhook the root from its parent or scene.
    if (Transform* p = root->transform_->parent_) {
        // Only the root is unhooked; the links inside the subtree stay, since all of it dies
        // together.
        p->RemoveChild(root->transform_);
        root->transform_->parent_ = nullptr;
        root->transform_->DropWorldPose();
    } else {
        DetachRoot(root);
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->components_) {
            if (c->IsDead()) continue;
            if (auto* b = c.get()->AsBehaviour()) UnregisterBehaviour(b);
            c->destroyPending_ = true;
            // Whoever holds the life_ block, such as the destroy queue or a delayed destroy,
            // learns from this null that the object is gone, while the memory itself lasts until
            // Purge.
            c->life_->object = nullptr;
        }
        g->activeInHierarchy_ = false;
        g->destroyPending_ = true;
        g->life_->object = nullptr;
        // Move ownership to the graveyard (freed at the end of the frame).
        std::int32_t idx = g->worldIndex_;
        if (idx >= 0 && static_cast<std::size_t>(idx) < objects.size() && objects[idx].get() == g) {
            graveyard.push_back(std::move(objects[idx]));
            // Fills the gap with the last object: removing A from [A, B, C] gives [C, B], and C's
            // worldIndex_ becomes 0. The order of objects is therefore not creation order.
            if (static_cast<std::size_t>(idx) + 1 != objects.size()) {
                objects[idx] = std::move(objects.back());
                objects[idx]->worldIndex_ = idx;
            }
            objects.pop_back();
        }
        g->worldIndex_ = -1;
    }
    // Holes in the update list are compacted once, at the end of the frame.
}

// Runs the final callbacks of one component and marks it dead. A transform is refused, because its
// game object cannot exist without it.
void World::DestroyComponentNow(Component* c) {
    if (!c || c->IsDead()) return;
    if (c->AsTransform()) {
        Log::Error("Can't destroy Transform component of '" + c->name() + "'; destroy the game object instead");
        return;
    }
    // Set before the callbacks, so a RequestDestroy on this component from inside them returns
    // early.
    c->destroyPending_ = true;
    if (auto* b = c->AsBehaviour()) {
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            MarkWalkable(b);
            b->OnDisable();
        }
        if (b->awoken_ && !b->destroyCalled_) {
            b->destroyCalled_ = true;
            b->OnDestroy();
        }
        UnregisterBehaviour(b);
    }
    c->life_->object = nullptr;
    // A non-zero count makes Purge search the components of all live objects for dead ones.
    ++deadComponents;
    // Left in the owner's list (skipped as dead) until Purge, so walks over it stay valid.
}

// Queues an object for the end of the frame, or sets a timer that does so later. A repeated
// request is ignored, and an already dead object is warned about once.
void World::RequestDestroy(Object* obj, float delay) {
    if (!obj) return;
    if (obj->destroyPending_ && !obj->IsDead()) return;  // already on its way out
    if (obj->IsDead()) {
        if (!obj->destroyLogged_) {
            obj->destroyLogged_ = true;
            Log::Warning("Destroy: object " + std::to_string(obj->GetInstanceID()) + " is already destroyed");
        }
        return;
    }
    if (delay > 0) {
        // The timer captures the life_ block and not the object, so an object that dies earlier
        // turns the timer into a no-op. destroyPending_ stays clear meanwhile, which lets an
        // immediate request overtake the delayed one. The timer has no owner and runs on scaled
        // time.
        auto token = obj->life_;
        AddTimer(nullptr, std::string(), [this, token] {
            if (token->object) RequestDestroy(token->object, 0);
        }, delay, -1);
        return;
    }
    obj->destroyPending_ = true;
    destroyQueue.push_back(obj->life_);
}

// Walks by index because callbacks may queue more objects; those are appended and destroyed in the
// same pass.
void World::ProcessDestroyQueue() {
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* o = destroyQueue[i]->object;
        // Already gone, for example because its parent stood earlier in the queue.
        if (!o) continue;
        if (auto* g = o->AsGameObject()) {
            DestroyObjectNow(g);
        } else if (auto* c = o->AsComponent()) {
            c->destroyPending_ = false;  // DestroyComponentNow sets it again
            DestroyComponentNow(c);
        }
    }
    destroyQueue.clear();
}

// Frees what died, provided no walk is running.
void World::Purge() {
    if (walkDepth > 0) return;
    // Most frames leave nothing behind.
    if (pendingStart.empty() && !deadComponents && !behaviourHoles && graveyard.empty() &&
        componentGraveyard.empty() && !rootHoles)
        return;
    // Must come before the graveyards are emptied: pendingStart holds raw pointers, and IsDead()
    // reads the object they point to.
    std::erase_if(pendingStart, [](Behaviour* b) { return b->IsDead(); });
    // Dead components of live objects leave their owner's list.
    if (deadComponents) {
        for (auto& g : objects) {
            auto& cs = g->components_;
            for (std::size_t i = 0; i < cs.size();) {
                if (cs[i]->IsDead()) {
                    // Erasing in place keeps the order of the remaining components, and i stays
                    // put because the next one has moved into this slot.
                    componentGraveyard.push_back(std::move(cs[i]));
                    cs.erase(cs.begin() + static_cast<std::ptrdiff_t>(i));
                    ++hierarchySerial;
                } else {
                    ++i;
                }
            }
        }
    }
    deadComponents = 0;
    CompactBehaviours();
    graveyard.clear();
    componentGraveyard.clear();
    if (rootHoles) {
        for (auto& [h, s] : scenes)
            if (s.holes) CompactRoots(s);
        rootHoles = false;
    }
}

// Suspensions nest, so only the last resume runs the callbacks. The list may grow while it is
// walked. An object listed twice is awakened once, because awoken_ and enabledCalled_ are already
// set on the second visit.
void World::ResumeAwake() {
    if (--awakeSuspended > 0) return;
    // Objects built while suspended get their Awake/OnEnable now, in creation order.
    for (std::size_t i = 0; i < pendingActivation.size(); ++i) {
        GameObject* g = pendingActivation[i].get();
        if (g && g->activeInHierarchy_) ActivateComponents(g);
    }
    pendingActivation.clear();
}

// ---------------------------------------------------------------- scenes

int World::NewScene(std::string name) {
    int h = nextSceneHandle++;
    SceneData s;
    s.handle = h;
    s.name = std::move(name);
    scenes.emplace(h, std::move(s));
    return h;
}

// The scene's record stays in scenes with loaded cleared, so a second unload returns early. Roots
// are copied as Refs first, since destroying one edits the root list and may destroy others.
void World::UnloadScene(int handle) {
    auto it = scenes.find(handle);
    if (it == scenes.end() || !it->second.loaded) return;
    std::vector<Ref<GameObject>> roots;
    for (Transform* t : it->second.roots)
        if (t) roots.emplace_back(t->gameObject());
    for (auto& r : roots)
        if (GameObject* g = r.get()) DestroyObjectNow(g);
    // Looked up afresh, as the callbacks above may have changed scenes.
    it = scenes.find(handle);
    it->second.loaded = false;
    it->second.roots.clear();
    sceneUnloaded.Invoke(Scene(handle));
}

// ---------------------------------------------------------------- timers

std::uint64_t World::AddTimer(Behaviour* owner, std::string name, std::function<void()> fn, double delay,
                              double interval) {
    std::uint32_t slot;
    if (!freeTimers.empty()) {
        slot = freeTimers.back();
        freeTimers.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(timerSlab.size());
        // The slot must fit in the low kTimerSlotBits of the id. Zero is returned on failure and
        // also marks a free slot.
        if (slot >= (1u << kTimerSlotBits)) {
            Log::Error("too many timers at once: " + std::to_string(slot));
            return 0;
        }
        timerSlab.emplace_back();
    }
    Timer& t = timerSlab[slot];
    // Serial number above, slot below: serial 5 in slot 3 gives (5 << kTimerSlotBits) | 3. A
    // reused slot gets a new serial, so ids left over in the heap or in an owner's list do not
    // match the new timer.
    t.id = (nextTimerId++ << kTimerSlotBits) | slot;
    t.owner = owner;
    t.name = std::move(name);
    t.fn = std::move(fn);
    t.interval = interval;
    // Keeps RunTimers from running the timer in the frame that set it, even with a zero delay.
    t.filedFrame = frameCount;
    ++liveTimers;
    timerHeap.push({time + std::max(0.0, delay), dueSeq++, t.id});
    if (owner) owner->timers_.push_back(t.id);
    return t.id;
}

// Resets the slot and hands the step back to the caller. Its captures are thus destroyed after the
// slot is fully free, when their destructors may set timers of their own.
std::function<void()> World::ReleaseTimer(Timer& t) {
    std::function<void()> fn = std::move(t.fn);
    t.fn = nullptr;
    // The slot number is cut out of the id, so this must precede clearing the id.
    freeTimers.push_back(static_cast<std::uint32_t>(t.id & ((1ull << kTimerSlotBits) - 1)));
    t.id = 0;
    t.owner = nullptr;
    --liveTimers;
    return fn;
}

// The heap entry and the id in the owner's list stay behind; RunTimers and CancelTimers drop them
// when they next meet them.
void World::CancelTimer(std::uint64_t id) {
    if (Timer* t = FindTimer(id)) ReleaseTimer(*t);
}

// A null name cancels all of the owner's timers. Removal moves the last id into the gap, so i
// advances only past ids that are kept. Ids of finished timers are weeded out on the way.
void World::CancelTimers(Behaviour* owner, const std::string_view* name) {
    auto& ids = owner->timers_;
    for (std::size_t i = 0; i < ids.size();) {
        Timer* t = FindTimer(ids[i]);
        if (!t) {
            ids[i] = ids.back();
            ids.pop_back();
            continue;
        }
        if (!name || t->name == *name) {
            ReleaseTimer(*t);
            ids[i] = ids.back();
            ids.pop_back();
            continue;
        }
        ++i;
    }
}

void World::ClearTimers() {
    // By index: a released step's captures may set timers as they go.
    for (std::size_t i = 0; i < timerSlab.size(); ++i)
        if (timerSlab[i].id != 0) ReleaseTimer(timerSlab[i]);
}

// Runs the timers that are due, at most once each per frame. Entries that must wait are set aside
// in timersLater and pushed back after the loop; pushed back at once, they would be popped again
// without end.
void World::RunTimers() {
    timersLater.clear();
    while (!timerHeap.empty() && timerHeap.top().at <= time + kDueSlack) {
        Due d = timerHeap.top();
        timerHeap.pop();
        Timer* t = FindTimer(d.id);
        if (!t) continue;
        if (t->filedFrame >= frameCount) {  // set this frame: runs from the next one
            timersLater.push_back(d);
            continue;
        }
        // The step runs from here, not from its slot: it may set timers (the slab grows) or
        // cancel its own.
        const bool once = t->interval < 0;
        const double interval = t->interval;
        std::function<void()> fn;
        if (once) {
            // Needs the id, which ReleaseTimer clears on the next line.
            if (t->owner) std::erase(t->owner->timers_, t->id);
            fn = ReleaseTimer(*t);
        } else {
            fn = std::move(t->fn);
        }
        fn();
        if (once) continue;
        // Found again by id because the slab may have moved and the step may have cancelled its
        // timer.
        Timer* again = FindTimer(d.id);
        if (!again) continue;  // cancelled by its own step
        again->fn = std::move(fn);
        again->filedFrame = frameCount;
        // A zero interval means every frame (filedFrame holds it until the next one).
        double next = interval > 0 ? d.at + interval : time;
        timerHeap.push({next, dueSeq++, d.id});
    }
    for (auto& d : timersLater) timerHeap.push(d);
}

// ---------------------------------------------------------------- coroutines

std::uint64_t World::StartCoroutine(Behaviour* owner, Routine r) {
    // Takes the coroutine handle over from the Routine; StopCoroutine destroys it later. An empty
    // routine yields id 0.
    Routine::Handle h = r.Release();
    if (!h) return 0;
    Co co;
    co.id = nextCoroutineId++;
    co.owner = owner;
    co.root = h;
    std::uint64_t id = co.id;
    coroutines.emplace(id, std::move(co));
    if (owner) owner->coroutines_.push_back(id);
    // Runs the routine up to its first wait before returning. The record and the owner's list must
    // be filled in first, since a routine that finishes right away is removed from both.
    Resume(id);
    return id;  // a routine that already finished keeps its id; StopCoroutine on it does nothing
}

// Unknown or finished ids are ignored. A routine in the middle of running cannot have its frame
// destroyed, so it is marked and Resume removes it.
void World::StopCoroutine(std::uint64_t id) {
    auto it = coroutines.find(id);
    if (it == coroutines.end()) return;
    Co& co = it->second;
    if (co.running) {
        co.stopped = true;  // destroyed once it suspends
        return;
    }
    Routine::Handle h = co.root;
    if (co.owner) std::erase(co.owner->coroutines_, id);
    // The record goes before the frame is destroyed, so destructors of the routine's locals that
    // call back in no longer find it.
    coroutines.erase(it);
    if (h) h.destroy();
}

void World::StopCoroutines(Behaviour* owner) {
    // A copy, because StopCoroutine erases ids from the owner's list.
    std::vector<std::uint64_t> ids = owner->coroutines_;
    for (auto id : ids) StopCoroutine(id);
}

namespace {
// Finds the routine to resume. If A waits on B and B on C, that is C; once C is done, the descent
// stops at B.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
    return h;
}
}  // namespace

void World::Resume(std::uint64_t id) {
    auto it = coroutines.find(id);
    if (it != coroutines.end()) Resume(it->second);
}

void World::Resume(Co& co) {
    if (co.stopped) return;
    // The record stays where it is while the routine runs: the map's nodes never move, and a
    // routine stopped while it runs (by itself or anyone) is only marked, and goes below.
    Routine::Handle inner = Innermost(co.root);
    co.running = true;
    inner.resume();
    // Must be cleared before StopCoroutine below, which would otherwise just mark the routine
    // again.
    co.running = false;
    if (co.stopped || co.root.done()) {
        co.stopped = false;
        StopCoroutine(co.id);
        return;
    }
    File(co);
}

// Puts a suspended routine where its wait will be looked for, going by the innermost routine's
// request. filedFrame lets the runners hold it over until a later frame. Waits without a due time
// or fixed phase are polled each frame.
void World::File(Co& co) {
    Routine::Handle inner = Innermost(co.root);
    const detail::WaitRequest& w = inner.promise().wait;
    co.filedFrame = frameCount;
    switch (w.kind) {
        case detail::WaitKind::Seconds: coScaled.push({time + w.amount, dueSeq++, co.id}); break;
        case detail::WaitKind::Realtime: coRealtime.push({realtime + w.amount, dueSeq++, co.id}); break;
        case detail::WaitKind::EndOfFrame: coEndOfFrame.push_back(co.id); break;
        case detail::WaitKind::FixedUpdate: coFixed.push_back(co.id); break;
        case detail::WaitKind::Until:
        case detail::WaitKind::While:
        case detail::WaitKind::Done: coPolling.push_back(co.id); break;
        case detail::WaitKind::None:
        case detail::WaitKind::NextFrame: coNextFrame.push_back(co.id); break;
    }
}

// Takes the list out whole, so routines that file themselves again land in the emptied list and do
// not run twice in one pass. With requireOlder, a routine filed in frame 10 goes back and resumes
// in frame 11; without it, one filed during Update can still resume at the end of that frame. Ids
// of stopped routines are skipped.
void World::RunCoroutineList(std::vector<std::uint64_t>& list, bool requireOlder) {
    std::vector<std::uint64_t> now = std::move(coTaken);
    now.clear();
    now.swap(list);
    for (auto id : now) {
        auto it = coroutines.find(id);
        if (it == coroutines.end()) continue;
        if (requireOlder && it->second.filedFrame >= frameCount) {
            list.push_back(id);
            continue;
        }
        Resume(it->second);
    }
    GiveBackTaken(now);
}

// Keeps the larger buffer for reuse, as a nested run may have left one of its own in coTaken.
void World::GiveBackTaken(std::vector<std::uint64_t>& taken) {
    if (taken.capacity() > coTaken.capacity()) {
        taken.clear();
        coTaken = std::move(taken);
    }
}

// Both time heaps use this, each with its own clock. Routines filed this frame are held in a side
// list until the loop ends, so a zero-second wait cannot keep the loop going.
void World::RunCoroutineHeap(DueHeap& heap, double now) {
    std::vector<Due> later;
    while (!heap.empty() && heap.top().at <= now + kDueSlack) {
        Due d = heap.top();
        heap.pop();
        auto it = coroutines.find(d.id);
        if (it == coroutines.end()) continue;
        if (it->second.filedFrame >= frameCount) {
            later.push_back(d);
            continue;
        }
        Resume(it->second);
    }
    for (auto& d : later) heap.push(d);
}

void World::RunPolling() {
    std::vector<std::uint64_t> now = std::move(coTaken);
    now.clear();
    now.swap(coPolling);
    for (auto id : now) {
        auto it = coroutines.find(id);
        if (it == coroutines.end()) continue;
        if (it->second.filedFrame >= frameCount) {
            coPolling.push_back(id);
            continue;
        }
        const detail::WaitRequest& w = Innermost(it->second.root).promise().wait;
        bool ready = false;
        // Done is met once the awaited routine has left the map, whether it finished or was
        // stopped. An empty predicate counts as met for both Until and While.
        if (w.kind == detail::WaitKind::Done) ready = !coroutines.count(w.coroutine);
        else if (w.kind == detail::WaitKind::Until) ready = !w.predicate || w.predicate();
        else ready = !w.predicate || !w.predicate();
        // Resumes by id and not through the iterator, which a predicate that stops this routine
        // would leave dangling.
        if (ready) Resume(id);  // the condition may have stopped it
        else if (coroutines.count(id)) coPolling.push_back(id);
    }
    GiveBackTaken(now);
}

// ---------------------------------------------------------------- frame

void World::DropDeadHooks() {
    for (auto& list : hooks) std::erase_if(list, [](const Hook& h) { return h.removed(); });
    deadHooks = 0;
}

void World::RunStarts() {
    // Holds Purge back, so the raw pointers in the list can still be asked IsDead() after a Start
    // destroys their objects.
    ++walkDepth;
    // The queue is taken out whole (a Start may queue more); it trades storage with the list of
    // the last run, so neither is made anew when objects start in a steady frame (a nested run
    // finds the kept list taken and starts with an empty one).
    static std::vector<Behaviour*> startedList;
    std::vector<Behaviour*> list = std::move(startedList);
    list.clear();
    list.swap(pendingStart);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b->IsDead()) continue;
        b->pendingStart_ = false;
        if (b->started_) continue;
        if (!b->enabledCalled_) continue;  // queued again by its next OnEnable
        // Set before MarkWalkable, which then lifts kAsleep: the behaviour can join this frame's
        // walks, and its Start precedes its first Update.
        b->started_ = true;
        MarkWalkable(b);
        b->Start();
    }
    if (list.capacity() > startedList.capacity()) {
        list.clear();
        startedList = std::move(list);
    }
    --walkDepth;
}

// One frame, in a fixed order. With a maximum of 0.3 and timeScale 2, a dt of 0.5 gives a
// deltaTime of 0.6 while unscaledDeltaTime stays 0.5. At timeScale 0 the scaled waits and timers
// stand still, but realtime ones go on.
void World::Step(double dt) {
    if (dt < 0) dt = 0;
    ++frameCount;
    unscaledDeltaTime = dt;
    deltaTime = std::min(dt, maximumDeltaTime) * timeScale;
    deltaNow = static_cast<float>(deltaTime);
    time += deltaTime;
    unscaledTime += dt;
    realtime = realtimeClock ? realtimeClock() : realtime + dt;

    RunHooks(FramePhase::Input);
    if (!pendingStart.empty()) RunStarts();

    // The cap limits how many fixed steps a slow frame can owe.
    accumulator = std::min(accumulator + deltaTime, maximumDeltaTime * std::max(1.0, timeScale));
    // With a step of 0.02, a balance of 0.05 runs two steps and carries 0.01 over. The small slack
    // absorbs rounding in the sums, and a step size of zero or less turns fixed steps off.
    while (fixedDeltaTime > 0 && accumulator + 1e-9 >= fixedDeltaTime) {
        accumulator -= fixedDeltaTime;
        fixedTime += fixedDeltaTime;
        SetInFixedStep(true);
        Walk<Behaviour::kFixedStep>([](Behaviour* b) { b->FixedUpdate(); });
        if (!coFixed.empty()) RunCoroutineList(coFixed, false);
        RunHooks(FramePhase::FixedStep);
        SetInFixedStep(false);
    }

    Walk<Behaviour::kUpdateStep>([](Behaviour* b) { b->Update(); });
    RunHooks(FramePhase::AfterUpdate);

    // Each kind of wait only when something waits on it (and, for the timed ones, is due).
    if (!coNextFrame.empty()) RunCoroutineList(coNextFrame, true);
    if (!coScaled.empty() && coScaled.top().at <= time + kDueSlack) RunCoroutineHeap(coScaled, time);
    if (!coRealtime.empty() && coRealtime.top().at <= realtime + kDueSlack) RunCoroutineHeap(coRealtime, realtime);
    if (!coPolling.empty()) RunPolling();
    if (!timerHeap.empty() && timerHeap.top().at <= time + kDueSlack) RunTimers();

    Walk<Behaviour::kLateStep>([](Behaviour* b) { b->LateUpdate(); });
    RunHooks(FramePhase::AfterLateUpdate);

    tweens->Step(static_cast<float>(deltaTime), static_cast<float>(unscaledDeltaTime));

    RunHooks(FramePhase::Render);
    if (!coEndOfFrame.empty()) RunCoroutineList(coEndOfFrame, false);
    RunHooks(FramePhase::EndOfFrame);

    // Requested destruction waits until here, so those objects still take part in this frame's
    // rendering. Purge follows to free them.
    if (!destroyQueue.empty()) ProcessDestroyQueue();
    Purge();
    if (deadHooks) DropDeadHooks();

    if (!pendingLoads.empty()) SceneManager::FlushPendingLoad();
}

void World::DestroyEverything() {
    // OnDestroy may create new objects, so several rounds are made; the limit of four keeps
    // callbacks that always spawn more from looping forever.
    for (int round = 0; round < 4 && !objects.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (auto& [h, s] : scenes)
            for (Transform* t : s.roots)
                if (t) roots.emplace_back(t->gameObject());
        for (auto& r : roots)
            if (GameObject* g = r.get()) DestroyObjectNow(g);
    }
    // Catches routines without an owner, which destroying the objects did not stop. The ids are
    // copied because stopping one erases it from the map.
    std::vector<std::uint64_t> ids;
    for (auto& [id, co] : coroutines) ids.push_back(id);
    for (auto id : ids) StopCoroutine(id);
    ClearTimers();
    tweens->KillAll(false);
    // Purge returns at once while a walk counts as running, so the depth is reset to make it free
    // everything now.
    walkDepth = 0;
    Purge();
}

}  // namespace engine
