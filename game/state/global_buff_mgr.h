// GlobalBuffMgr: the process-wide table of summed bonuses by kind and target, and its formulas.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "engine/core/object.h"
#include "game/state/state_types.h"

namespace game {

// What a buffed figure belongs to: a room of a kind, a tower of a type, or the wall door.
struct RoomBuffTarget {
    int roomType = 0;
};
struct TowerBuffTarget {
    int towerId = 0;  // the tower's TowerSave.id
};
struct DoorBuffTarget {};

class GlobalBuffMgr {
public:
    struct SkillBuffDef {
        std::map<int, float> allBuffValue;  // target id -> summed value; -1 is the global key
    };
    // One entry per kind ever added to; empty until the first AddBuffAuto.
    static std::optional<std::map<BuffEffectType, SkillBuffDef>>& SkillDefs();

    // Adds value on each key of targetIds: every id > 0 once, -1 when an id is negative or no id
    // is above 0 (a missing or empty list means global). The table only sums.
    static void AddBuffAuto(BuffEffectType effectType, float value, std::span<const int> targetIds = {});

    // The four buffed forms. None allocates.
    static float GetBuffed(BuffEffectType kind, float baseValue);
    static float GetBuffed(BuffEffectType kind, RoomBuffTarget room, float baseValue);
    static float GetBuffed(BuffEffectType kind, TowerBuffTarget tower, float baseValue);
    static float GetBuffed(BuffEffectType kind, DoorBuffTarget door, float baseValue);

    // "-12%", "+2", "+25%": truncated to a whole number, formatted, with the kind's sign and unit.
    static std::string FormatBuffDisplayValue(float value, BuffEffectType kind);

    // Tests and a fresh run: forget every bonus.
    static void ResetForTests();

private:
    static float GetBuff(BuffEffectType kind, int id);
    static bool ExcludesRoomID(BuffEffectType kind, int roomId);
};

}  // namespace game
