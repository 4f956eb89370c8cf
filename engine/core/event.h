// A small multicast event: listeners added and removed by id, safe to change while raised.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id Add(Handler h) {
        Id id = nextId_++;
        handlers_.push_back({id, std::move(h)});
        return id;
    }
    Id operator+=(Handler h) { return Add(std::move(h)); }
    void Remove(Id id) {
        for (auto& e : handlers_)
            if (e.id == id) e.alive = false;
        if (raising_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : handlers_) e.alive = false;
        if (raising_ == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : handlers_) n += e.alive ? 1 : 0;
        return n;
    }
    // Handlers added while raising are called from the next raise on.
    void Invoke(Args... args) {
        ++raising_;
        const std::size_t n = handlers_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!handlers_[i].alive) continue;
            Handler h = handlers_[i].fn;  // a copy: the handler may remove itself
            h(args...);
        }
        if (--raising_ == 0) Compact();
    }

private:
    struct Entry {
        Id id;
        Handler fn;
        bool alive = true;
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return !e.alive; });
    }
    std::vector<Entry> handlers_;
    Id nextId_ = 1;
    int raising_ = 0;
};

}  // namespace engine
