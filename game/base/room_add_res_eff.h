// RoomAddResEff: the floating icon and amount that shows a resource gain over a room, a work
// bubble or a killed monster. Moving and fading belong to its template.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/state/state_types.h"

namespace game {

class RoomAddResEff : public engine::Behaviour {
public:
    std::string iconName;  // the resource's icon in "BuildMaterial_MiddleIcon"
    std::string numText;   // the amount as shown
    // Seconds the effect stays up (its template's rise and fade), then it goes back to its pool.
    float lifeSeconds = 1.f;

    void OnInit(ResType id, long long amount);
    void OnInit(ResType id, double amount);
    // The amount as the effect writes it: whole numbers in the shared large-number form, others
    // to one decimal after rounding half to even at two.
    static std::string FormatGain(double amount);

    void OnEnable() override { age_ = 0.f; }
    void Update() override;

private:
    float age_ = 0.f;
};

}  // namespace game
