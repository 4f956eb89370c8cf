/*
 * Hands out scene objects made from named templates and takes them back for reuse. Spawn finds or
 * makes the pool of a name, then takes its oldest idle instance or instantiates a new one; Despawn
 * switches the object off and queues it as idle, and a repeating timer destroys part of a long
 * idle queue. The tracked_ map, keyed by instance id, ties an object to its pool, its slot in the
 * handed-out list and its spawned flag, so it has to change together with the lists and
 * spawnedLive_.
 */
#include "game/framework/util/pool_mgr.h"

#include "engine/core/log.h"
#include "game/framework/assets/framework_asset_sources.h"

namespace game {
FnSeam<engine::GameObject*(const std::string& name)>& PoolMgr::templateLoader() {
    static FnSeam<engine::GameObject*(const std::string& name)> loader{"PoolMgr::templateLoader", &framework_sources::LoadTemplate};
    return loader;
}

std::vector<engine::GameObject*> PoolItem::SpawnedList() const {
    std::vector<engine::GameObject*> out;
    for (const auto& r : spwanedList) {
        // Slots of returned instances have no token. An instance destroyed elsewhere keeps its
        // token until Compact or DespawnAll drops it, so it still takes a place in the result.
        if (r.token()) out.push_back(r.get());
    }
    return out;
}

void PoolMgr::Init() {
    clearPool = true;
    engine::Object::DontDestroyOnLoad(gameObject());
    // clearPool is read here just once, to start the timer; clearing it later does not stop the
    // trimming.
    if (clearPool) InvokeRepeating("ClearPool", [this] { ClearPool(); }, kClearInterval, kClearInterval);
}

bool PoolMgr::HasTemplate(const std::string& name) const {
    return poolItemDic.count(name) > 0 || templateLoader()(name) != nullptr;
}

void PoolMgr::Spawn(const std::string& name, SpawnCallback callback) {
    Spawn(name, nullptr, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), std::move(callback));
}

void PoolMgr::Spawn(const std::string& name, engine::Transform* parent, SpawnCallback callback) {
    Spawn(name, parent, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), std::move(callback));
}

void PoolMgr::Spawn(const std::string& name, engine::Transform* parent, glm::vec3 position, SpawnCallback callback) {
    Spawn(name, parent, position, glm::quat(1, 0, 0, 0), std::move(callback));
}

// The callback runs before Spawn returns. When the template is missing or no instance can be made
// it is not called, and that is the caller's only sign of failure.
void PoolMgr::Spawn(const std::string& name, engine::Transform* parent, glm::vec3 position, glm::quat rotation,
                    SpawnCallback callback) {
    auto it = poolItemDic.find(name);
    if (it == poolItemDic.end()) {
        engine::GameObject* prefab = templateLoader()(name);
        if (!prefab) return;
        auto pool = std::make_unique<PoolItem>(name, prefab);
        // The reference and the raw pointer in poolOrder_ stay valid because the pool lives on the
        // heap: moving the unique_ptr or rehashing the map does not move it, and the manager never
        // erases a pool.
        PoolItem& p = *pool;
        poolItemDic.emplace(name, std::move(pool));
        poolOrder_.push_back(&p);
        engine::GameObject* go = MakeInstance(p, parent, position, rotation);
        if (go && callback) callback(go->transform());
        return;
    }
    PoolItem& pool = *it->second;
    if (pool.dispawnedQue.empty()) {
        engine::GameObject* go = MakeInstance(pool, parent, position, rotation);
        if (go && callback) callback(go->transform());
        return;
    }
    engine::Ref<engine::GameObject> ref = std::move(pool.dispawnedQue.front());
    pool.dispawnedQue.pop_front();
    engine::GameObject* go = ref.get();
    if (!go) {
        engine::Log::Error("这里不应该为空，是否有BUG？？");
        // The idle object was destroyed from outside. Its record goes by the id the Ref still
        // holds, before a replacement gets a record of its own.
        tracked_.erase(ref.id());
        go = MakeInstance(pool, parent, position, rotation);
        if (!go) return;
    } else {
        HandOut(pool, go);
    }
    go->SetActive(true);
    // Without a parent the object stays under the one it had, since returning it does not move it.
    // Position and rotation are set after the parent change, so that change cannot shift them.
    if (parent) go->transform()->SetParent(parent, true);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    if (callback) callback(go->transform());
}

engine::GameObject* PoolMgr::MakeInstance(PoolItem& pool, engine::Transform* parent, glm::vec3 pos, glm::quat rot) {
    engine::GameObject* prefab = pool.prefab.get();
    if (!prefab) {
        engine::Log::Error("加载:" + pool.name + "失败!");
        return nullptr;
    }
    engine::GameObject* go = engine::Object::Instantiate(prefab, pos, rot, parent);
    if (!go) return nullptr;
    if (!parent) go->transform()->SetParent(transform(), true);
    HandOut(pool, go);
    go->SetActive(true);
    return go;
}

// Serves new and reused instances: operator[] makes the record or finds the idle one. The slot is
// read before emplace_back, when the size is still the index of the new entry.
void PoolMgr::HandOut(PoolItem& pool, engine::GameObject* go) {
    Tracked& t = tracked_[go->GetInstanceID()];
    t.pool = &pool;
    t.spawned = true;
    t.slot = pool.spwanedList.size();
    pool.spwanedList.emplace_back(go);
    ++pool.spawnedLive_;
}

// Emptying the slot instead of erasing it keeps the slot numbers of the other instances right and
// needs no search. With 16 live instances the 33rd slot triggers Compact, as 33 > 32 holds for
// both tests; with 17 live it does not.
void PoolMgr::ReturnToIdle(Tracked& t, engine::GameObject* go) {
    PoolItem& pool = *t.pool;
    pool.spwanedList[t.slot].reset();
    --pool.spawnedLive_;
    t.spawned = false;
    pool.dispawnedQue.emplace_back(go);
    go->SetActive(false);
    // Removed slots are squeezed out once they outnumber the live ones, keeping the order.
    if (pool.spwanedList.size() > 32 && pool.spwanedList.size() > 2 * pool.spawnedLive_) Compact(pool);
}

// Moves live entries down over the holes: [A, hole, B] becomes [A, B] and B's slot goes from 2 to
// 1. w never passes r, so no unread entry is overwritten. Instances destroyed from outside lose
// their record and their place in the count here.
void PoolMgr::Compact(PoolItem& pool) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < pool.spwanedList.size(); ++r) {
        auto& ref = pool.spwanedList[r];
        if (!ref.token()) continue;
        if (ref.IsDestroyed()) {
            tracked_.erase(ref.id());
            --pool.spawnedLive_;
            continue;
        }
        // The id has to be read before the Ref is moved from.
        tracked_[ref.id()].slot = w;
        if (w != r) pool.spwanedList[w] = std::move(ref);
        ++w;
    }
    pool.spwanedList.resize(w);
}

bool PoolMgr::IsSpawned(const engine::GameObject* instance) const {
    if (!instance) return false;
    auto it = tracked_.find(instance->GetInstanceID());
    return it != tracked_.end() && it->second.spawned;
}

void PoolMgr::Despawn(engine::GameObject* instance) {
    if (!instance) {
        engine::Log::Error("删除的物体为空");
        return;
    }
    auto it = tracked_.find(instance->GetInstanceID());
    // Ignoring an object that is already idle keeps it from being queued twice, which would hand
    // it to two callers.
    if (it == tracked_.end() || !it->second.spawned) return;
    ReturnToIdle(it->second, instance);
}

void PoolMgr::Despawn(const std::string& poolName, engine::GameObject* instance) {
    if (!instance) {
        engine::Log::Error("删除的物体为空");
        return;
    }
    auto pit = poolItemDic.find(poolName);
    if (pit == poolItemDic.end()) {
        engine::Log::Error("找不到该池子：" + poolName);
        return;
    }
    auto it = tracked_.find(instance->GetInstanceID());
    // Stricter than the overload without a name: the object must also belong to the named pool,
    // and a miss is logged.
    if (it == tracked_.end() || !it->second.spawned || it->second.pool != pit->second.get()) {
        engine::Log::Error("池子：" + poolName + " 里找不到物体：" + instance->name());
        return;
    }
    ReturnToIdle(it->second, instance);
}

void PoolMgr::DespawnAll() {
    // ReturnToIdle is not used here because it may compact the list under this loop. The slots
    // left in the records are out of date, but HandOut sets them again before they are used.
    for (PoolItem* pool : poolOrder_) {
        for (auto& ref : pool->spwanedList) {
            if (!ref.token()) continue;
            engine::GameObject* go = ref.get();
            auto it = tracked_.find(ref.id());
            if (go && it != tracked_.end()) {
                it->second.spawned = false;
                pool->dispawnedQue.emplace_back(go);
                go->SetActive(false);
            } else if (it != tracked_.end()) {
                tracked_.erase(it);
            }
        }
        pool->spwanedList.clear();
        pool->spawnedLive_ = 0;
    }
}

void PoolMgr::ClearPool() {
    for (PoolItem* pool : poolOrder_) {
        const std::size_t idle = pool->dispawnedQue.size();
        if (idle < 5) continue;
        // Takes the oldest half, rounded down: 5 idle lose 2, 11 lose 5. The count is read before
        // the loop because the queue shrinks in it.
        for (std::size_t i = 0; i < idle / 2; ++i) {
            engine::Ref<engine::GameObject> ref = std::move(pool->dispawnedQue.front());
            pool->dispawnedQue.pop_front();
            tracked_.erase(ref.id());
            if (engine::GameObject* go = ref.get()) engine::Object::Destroy(go);
        }
    }
}

const PoolItem* PoolMgr::GetPool(const std::string& name) const {
    auto it = poolItemDic.find(name);
    return it == poolItemDic.end() ? nullptr : it->second.get();
}

// Destroys the handed-out instances too, even those placed under parents outside the manager.
void PoolMgr::OnDestroy() {
    for (PoolItem* pool : poolOrder_) {
        for (auto& ref : pool->spwanedList) {
            if (engine::GameObject* go = ref.get()) engine::Object::Destroy(go);
        }
        for (auto& ref : pool->dispawnedQue) {
            if (engine::GameObject* go = ref.get()) engine::Object::Destroy(go);
        }
    }
    tracked_.clear();
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)PoolMgr::templateLoader(), true);

}  // namespace game
