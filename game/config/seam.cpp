/*
 * Keeps a process-wide list of living SeamBase objects, which add themselves on construction and
 * leave on destruction, so that Seams can report their names. One mutex guards every access.
 */
#include "game/config/seam.h"


#include <algorithm>
#include <mutex>

namespace game {

namespace {
struct SlotList {
    std::mutex lock;
    std::vector<const SeamBase*> slots;
};
SlotList& List() {
    static SlotList* list = new SlotList;  // outlives every static slot
    return *list;
}
std::vector<std::string> Names(bool emptyOnly) {
    SlotList& l = List();
    std::lock_guard g(l.lock);
    std::vector<std::string> out;
    for (const SeamBase* s : l.slots) {
        // filled() and name() run under the lock, so neither may create or destroy a SeamBase.
        if (emptyOnly && s->filled()) continue;
        out.emplace_back(s->name());
    }
    // unique drops only neighbouring duplicates, hence the sort first.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
}  // namespace

SeamBase::SeamBase(const char* name) : name_(name) {
    SlotList& l = List();
    std::lock_guard g(l.lock);
    l.slots.push_back(this);
}

// Delegating registers the copy under its own address.
SeamBase::SeamBase(const SeamBase& other) : SeamBase(other.name_) {}

SeamBase::~SeamBase() {
    SlotList& l = List();
    std::lock_guard g(l.lock);
    auto it = std::find(l.slots.begin(), l.slots.end(), this);
    if (it != l.slots.end()) l.slots.erase(it);
}

std::vector<std::string> Seams::EmptySlots() { return Names(true); }
std::vector<std::string> Seams::AllSlots() { return Names(false); }

}  // namespace game
