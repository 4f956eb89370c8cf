// UIEvent: the listener list of widgets (onClick, onValueChanged...). Listeners added or removed
// while the event is being raised are queued and applied once the raise is over.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// Calls listeners in the order they were added and hands out ids for removing them. While raising_
// is above zero listeners_ must not change, since Invoke is running functions stored in it; every
// edit checks that counter first.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id AddListener(Listener fn) {
        // The id is given at once even if the add is queued, so a listener can be removed again
        // within the same raise. Ids start at 1.
        const Id id = nextId_++;
        if (raising_ > 0) pending_.push_back({Op::Add, id, std::move(fn)});
        else listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(Id id) {
        if (raising_ > 0) pending_.push_back({Op::Remove, id, {}});
        else std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() {
        if (raising_ > 0) pending_.push_back({Op::Clear, 0, {}});
        else listeners_.clear();
    }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        // A depth, not a flag: a listener may raise the event again, and only the outermost raise
        // applies the queue. A listener removed midway can therefore still be called until then.
        ++raising_;
        for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i].fn(args...);
        if (--raising_ == 0) ApplyPending();
    }

private:
    enum class Op { Add, Remove, Clear };
    struct Entry {
        Id id;
        Listener fn;
    };
    struct Pending {
        Op op;
        Id id;
        Listener fn;
    };
    void ApplyPending() {
        auto ops = std::move(pending_);
        pending_.clear();
        // Replayed in request order: add A, clear, add B leaves only B.
        for (auto& p : ops) {
            if (p.op == Op::Add) listeners_.push_back({p.id, std::move(p.fn)});
            else if (p.op == Op::Remove) std::erase_if(listeners_, [&](const Entry& e) { return e.id == p.id; });
            else listeners_.clear();
        }
    }
    std::vector<Entry> listeners_;
    std::vector<Pending> pending_;
    Id nextId_ = 1;
    int raising_ = 0;
};

}  // namespace engine::ui
