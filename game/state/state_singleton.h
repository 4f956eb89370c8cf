// A process-wide instance holder for the game-state managers until they live on engine objects.
#pragma once

#include <memory>
#include <mutex>

namespace game {

// Ins() creates the instance under a lock on first use; DestroyInstance() ends it (tests and
// shutdown). Managers that later become engine components keep the same Ins() shape.
template <class T>
class StateSingleton {
public:
    static T& Ins() {
        std::lock_guard lock(Mutex());
        auto& p = Slot();
        if (!p) p = std::make_unique<T>();
        return *p;
    }
    static T* InsIfAlive() { return Slot().get(); }
    static void DestroyInstance() {
        std::unique_ptr<T> gone;
        {
            std::lock_guard lock(Mutex());
            gone = std::move(Slot());
        }
    }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> p;
        return p;
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
};

}  // namespace game
