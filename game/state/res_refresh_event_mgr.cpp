#include "game/state/res_refresh_event_mgr.h"

namespace game {

void ResRefreshEventMgr::AddListener(ResType type, ResCallback callback) {
    auto e = std::make_shared<Entry>();
    e->callback = std::move(callback);
    listeners[type].push_back(std::move(e));
}

void ResRefreshEventMgr::AddListener(ResCallback callback, std::span<const ResType> types) {
    for (ResType t : types) AddListener(t, callback);
}

void ResRefreshEventMgr::RemoveListener(ResType type, const ResCallback& callback) {
    auto it = listeners.find(type);
    if (it == listeners.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e)
        if ((*e)->callback.SameAs(callback)) {
            (*e)->removed = true;
            list.erase(e);
            return;
        }
}

void ResRefreshEventMgr::RemoveListener(const ResCallback& callback, std::span<const ResType> types) {
    for (ResType t : types) RemoveListener(t, callback);
}

void ResRefreshEventMgr::Notify(ResType type) {
    auto it = listeners.find(type);
    if (it == listeners.end() || it->second.empty()) return;
    // The walk's copy lives on for the next notice at this depth, so a steady notice (a shot
    // spending a bullet) allocates nothing. A listener that notifies again walks the next copy.
    if (snapshots_.size() <= depth_) snapshots_.emplace_back();
    auto& snapshot = snapshots_[depth_];
    snapshot.assign(it->second.begin(), it->second.end());
    ++depth_;
    for (const auto& e : snapshot)
        if (!e->removed && e->callback.Alive()) e->callback();
    --depth_;
    snapshot.clear();
}

std::size_t ResRefreshEventMgr::ListenerCount(ResType type) const {
    auto it = listeners.find(type);
    return it == listeners.end() ? 0 : it->second.size();
}

}  // namespace game
