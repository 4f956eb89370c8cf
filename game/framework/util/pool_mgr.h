// PoolMgr: pools of reusable scene objects, one per object template, trimmed every 120 s.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "game/config/seam.h"
#include "game/framework/util/singleton.h"

namespace game {

// A pool's idle instances, first in first out, in one kept list: taking from the front moves a
// start mark, and the list closes up in place when it is full and its front was taken, so the
// steady come and go of bullets, numbers and bubbles makes no new storage.
class IdleList {
public:
    using Item = engine::Ref<engine::GameObject>;
    bool empty() const { return head_ == items_.size(); }
    std::size_t size() const { return items_.size() - head_; }
    Item& front() { return items_[head_]; }
    void pop_front() {
        items_[head_++] = Item();
        if (head_ == items_.size()) {
            items_.clear();
            head_ = 0;
        }
    }
    template <class... A>
    void emplace_back(A&&... args) {
        if (head_ > 0 && items_.size() == items_.capacity()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        items_.emplace_back(std::forward<A>(args)...);
    }
    auto begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() const { return items_.end(); }

private:
    std::vector<Item> items_;
    std::size_t head_ = 0;  // items before it were taken
};

// One pool: the template, the instances handed out (in the order they were) and the idle ones.
class PoolItem {
public:
    explicit PoolItem(std::string poolName, engine::Ref<engine::GameObject> prefab)
        : name(std::move(poolName)), prefab(std::move(prefab)) {}

    std::string name;
    engine::Ref<engine::GameObject> prefab;
    IdleList dispawnedQue;  // idle, first in first out

    // The handed-out instances, oldest first.
    std::vector<engine::GameObject*> SpawnedList() const;
    std::size_t SpawnedCount() const { return spawnedLive_; }

private:
    friend class PoolMgr;
    std::vector<engine::Ref<engine::GameObject>> spwanedList;  // empty Refs are removed slots
    std::size_t spawnedLive_ = 0;
};

class PoolMgr : public Singleton_Keep<PoolMgr> {
public:
    using SpawnCallback = std::function<void(engine::Transform*)>;
    // Finds an object template by name (the asset loader's template of that name in the bundle of
    // that name). Returns null when there is none.
    using TemplateLoader = std::function<engine::GameObject*(const std::string& name)>;
    // "PoolMgr::templateLoader"; default: the packed bundle's templates.
    static FnSeam<engine::GameObject*(const std::string& name)>& templateLoader();

    static constexpr float kClearInterval = 120.0f;

    bool clearPool = false;

    void Init();

    void Spawn(const std::string& name, SpawnCallback callback);
    void Spawn(const std::string& name, engine::Transform* parent, SpawnCallback callback);
    void Spawn(const std::string& name, engine::Transform* parent, glm::vec3 position, SpawnCallback callback);
    void Spawn(const std::string& name, engine::Transform* parent, glm::vec3 position, glm::quat rotation,
               SpawnCallback callback);

    void Despawn(engine::GameObject* instance);
    void Despawn(const std::string& poolName, engine::GameObject* instance);
    void DespawnAll();
    void ClearPool();

    const PoolItem* GetPool(const std::string& name) const;
    // Whether `name` can be spawned: its pool is there, or the template loader finds it (the
    // template is loaded now, a miss is logged by the loader).
    bool HasTemplate(const std::string& name) const;
    // Whether the object is one this manager handed out and has not had back.
    bool IsSpawned(const engine::GameObject* instance) const;

    void OnDestroy() override;

private:
    struct Tracked {
        PoolItem* pool = nullptr;
        std::size_t slot = 0;  // index in the pool's handed-out list
        bool spawned = false;
    };
    engine::GameObject* MakeInstance(PoolItem& pool, engine::Transform* parent, glm::vec3 pos, glm::quat rot);
    void HandOut(PoolItem& pool, engine::GameObject* go);
    void ReturnToIdle(Tracked& t, engine::GameObject* go);
    void Compact(PoolItem& pool);

    std::unordered_map<std::string, std::unique_ptr<PoolItem>> poolItemDic;
    std::vector<PoolItem*> poolOrder_;  // pools in the order they were made
    std::unordered_map<engine::InstanceId, Tracked> tracked_;
};

}  // namespace game
