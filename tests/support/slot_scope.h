// Setting hook slots in a test and putting them back. SlotScope sets any slot of the one registry
// (`Seam<I>` with a fake's address, `FnSeam<Sig>` with a function) and, when it goes, restores
// what each slot held before, last set first. A fixture keeps one as a member and sets its fakes
// through it, so no test leaves a slot pointing at a fake that is gone.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "game/config/seam.h"

namespace test_support {

class SlotScope {
public:
    SlotScope() = default;
    SlotScope(const SlotScope&) = delete;
    SlotScope& operator=(const SlotScope&) = delete;
    ~SlotScope() { RestoreAll(); }

    // Sets the slot for the scope; the first set of a slot keeps what it held before.
    template <class Slot, class V>
    Slot& Set(Slot& slot, V&& value) {
        Keep(slot) = std::forward<V>(value);
        return slot;
    }

    // Keeps what the slot holds now, to put it back at the end: for a slot the code under test
    // fills itself (an owner's registration).
    template <class Slot>
    Slot& Keep(Slot& slot) {
        restores_.emplace_back([&slot, saved = slot.assigned()]() mutable { slot = std::move(saved); });
        return slot;
    }

    // Puts every slot back now (the scope may be reused after).
    void RestoreAll() {
        while (!restores_.empty()) {
            auto restore = std::move(restores_.back());
            restores_.pop_back();
            restore();
        }
    }

private:
    std::vector<std::function<void()>> restores_;
};

// One slot set for the scope of a block.
template <class Slot>
class ScopedSlot {
public:
    template <class V>
    ScopedSlot(Slot& slot, V&& value) {
        scope_.Set(slot, std::forward<V>(value));
    }

private:
    SlotScope scope_;
};
template <class Slot, class V>
ScopedSlot(Slot&, V&&) -> ScopedSlot<Slot>;

}  // namespace test_support
