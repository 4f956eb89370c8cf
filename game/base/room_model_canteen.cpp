/*
 * Shows the canteen's saved food stock as dishes on three display slots and adds the second dining
 * table. RefreshTableFoods first evens out the saved figures, then has WantedDishes choose a dish
 * per slot and changes only the slots that differ. Dishes arrive through a callback, so each slot
 * has a generation number that tells a current spawn from an outdated one.
 */
#include "game/base/room_model_canteen.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/base_components.h"
#include "game/base/room_base.h"
#include "game/base/room_path_base.h"
#include "game/state/function_merge.h"
#include "game/state/room_save.h"

namespace game {

void RoomModel_Canteen::OnInit(RoomBase* _room) {
    RoomModelLv::OnInit(_room);
    engine::Transform* model = transform();
    diningTabArr = {};
    diningTabArr[0] = ChildAt(model, {0, 3, 0});
    foodSlots = {};
    if (engine::Transform* display = ChildAt(model, {0, 5}))
        for (int k = 0; k < 3; ++k)
            if (engine::Transform* slot = ChildAt(display, {3 - k})) {
                foodSlots[static_cast<std::size_t>(k)] = slot;
                // Only the slot's own sprite is switched off, not its object, because the dishes
                // are spawned under it.
                if (auto* r = slot->gameObject()->GetComponent<engine::render::SpriteRenderer>()) r->SetEnabled(false);
            }
    RefreshTableFoods();
}

std::array<int, 3> RoomModel_Canteen::WantedDishes(int food, const std::array<int, 3>& perDish) {
    std::array<int, 3> want{-1, -1, -1};
    int stocked[3];
    int n = 0;
    for (int d = 0; d < 3; ++d)
        if (perDish[static_cast<std::size_t>(d)] > 0) stocked[n++] = d;
    if (n == 1) {
        // The larger of the two stock figures sets the copies, from 1 to 3: food 5 with {0, 2, 0}
        // gives {1, 1, 1}, food 0 gives {1, 1, -1}.
        const int copies = std::clamp(std::max(food, perDish[static_cast<std::size_t>(stocked[0])]), 1, 3);
        for (int k = 0; k < copies; ++k) want[static_cast<std::size_t>(k)] = stocked[0];
    } else if (n == 2) {
        // On a tie the lower dish number is shown twice: {4, 0, 4} gives {0, 0, 2}, while {1, 0,
        // 6} gives {2, 2, 0}.
        const bool firstMore = perDish[static_cast<std::size_t>(stocked[0])] >= perDish[static_cast<std::size_t>(stocked[1])];
        const int more = firstMore ? stocked[0] : stocked[1];
        want = {more, more, firstMore ? stocked[1] : stocked[0]};
    } else if (n == 3) {
        want = {0, 1, 2};
    }
    return want;
}

void RoomModel_Canteen::RefreshTableFoods() {
    if (!room || room->roomType != RoomType::canteen) return;
    RoomSave* rs = room->curRoomSave();
    if (!rs) return;
    auto& per = rs->canteenFoods;
    int sum = per[0] + per[1] + per[2];
    // This writes to the save: a total with no split by dish is booked wholly on dish 0.
    if (rs->food > 0 && sum == 0) {
        per[0] = rs->food;
        sum = rs->food;
    }
    const int stocked = static_cast<int>(std::count_if(per.begin(), per.end(), [](int v) { return v > 0; }));
    // With a single stocked dish the surplus goes to it: food 7 with {0, 4, 0} becomes {0, 7, 0}.
    // With two or three the split is left alone.
    if (stocked == 1 && rs->food > sum)
        for (int& v : per)
            if (v > 0) v += rs->food - sum;
    if (!foodSlots[0] && !foodSlots[1] && !foodSlots[2]) return;
    const std::array<int, 3> want = WantedDishes(rs->food, {per[0], per[1], per[2]});
    for (int k = 0; k < 3; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (want[i] < 0) {
            ClearSlot(k);
            continue;
        }
        // A slot whose spawn has not arrived has no instance yet, so it is cleared and requested
        // again.
        if (want[i] == foodTypesInSlots[i] && foodInstances[i]) continue;
        ClearSlot(k);
        engine::Transform* slot = foodSlots[i].get();
        if (!slot) continue;
        // Set after ClearSlot, which resets the type to -1.
        foodTypesInSlots[i] = want[i];
        const int gen = ++spawnGen_[i];
        engine::Ref<RoomModel_Canteen> self = this;
        FunctionMerge::Spawn(foodPrefabNames[static_cast<std::size_t>(want[i])], slot, [self, i, gen](engine::Transform* dish) {
            if (!dish) return;
            // The model may be gone or the slot changed by the time the dish arrives; such a dish
            // is despawned instead of being left on the slot.
            if (!self || self->spawnGen_[i] != gen) {
                FunctionMerge::Despawn(dish);
                return;
            }
            self->foodInstances[i] = dish;
        });
    }
}

void RoomModel_Canteen::ClearSlot(int k) {
    const auto i = static_cast<std::size_t>(k);
    // Raised even for an empty slot, so that a spawn still under way is dropped.
    ++spawnGen_[i];
    if (foodInstances[i]) FunctionMerge::Despawn(foodInstances[i].get());
    foodInstances[i] = nullptr;
    foodTypesInSlots[i] = -1;
}

void RoomModel_Canteen::UnlockDiningTable() {
    engine::Transform* first = diningTabArr[0].get();
    // An existing second table ends the call, so repeated calls make no further copies.
    if (!first || diningTabArr[1] || !room) return;
    engine::Transform* copy = engine::Object::Instantiate(first->gameObject(), first->parent())->transform();
    const PointList tables = RoomPath_Base::Group(room->roomPathObject.get(), "dindingTabPos");
    if (tables.size() > 1 && tables[1]) copy->SetPosition(tables[1]->position());
    diningTabArr[1] = copy;
}

void RoomModel_Canteen::DeleteRoom() {
    // Only the copy is destroyed here; the first table belongs to the model.
    if (diningTabArr[1]) engine::Object::Destroy(diningTabArr[1]->gameObject());
    diningTabArr[1] = nullptr;
    for (int k = 0; k < 3; ++k) ClearSlot(k);
    RoomModelLv::DeleteRoom();
}

}  // namespace game
