// RoomModel_Canteen: the canteen's level model. Beside the level models it shows the stocked dishes
// on the tables' three display slots (the model's child 0/5, its children 3, 2 and 1 in that
// order) and can copy the first dining table to the second table place.
#pragma once

#include <array>
#include <string>

#include "engine/core/object.h"
#include "game/base/room_model_lv.h"

namespace engine {
class Transform;
}

namespace game {

class RoomModel_Canteen : public RoomModelLv {
public:
    static constexpr std::array<const char*, 3> foodPrefabNames{"CanteenFoodModel1", "CanteenFoodModel2",
                                                                "CanteenFoodModel3"};
    std::array<engine::Ref<engine::Transform>, 2> diningTabArr{};
    std::array<engine::Ref<engine::Transform>, 3> foodSlots{};
    std::array<engine::Ref<engine::Transform>, 3> foodInstances{};
    std::array<int, 3> foodTypesInSlots{-1, -1, -1};

    void OnInit(RoomBase* _room) override;
    void DeleteRoom() override;
    // Puts the stocked dishes on the display slots (one dish: up to three copies by stock; two:
    // the larger stock twice; three: one each).
    void RefreshTableFoods();
    // Copies the first dining table to the paths' second table place.
    void UnlockDiningTable();

    // The dishes wanted on the three slots (-1 empty) for a stock; exposed for the tests.
    static std::array<int, 3> WantedDishes(int food, const std::array<int, 3>& perDish);

private:
    void ClearSlot(int k);
    std::array<int, 3> spawnGen_{};  // a slot refreshed again before its spawn came drops the late one
};

}  // namespace game
