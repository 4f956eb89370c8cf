/*
 * Keeps running sums of bonuses by kind and target key, and turns them into buffed figures.
 * AddBuffAuto fills the table; the GetBuffed overloads choose a formula by kind and read the sums
 * through GetBuff, which answers 0 for a missing entry, so most formulas leave the base value
 * unchanged without bonuses. Key -1 holds the global share, and each formula must add it
 * explicitly because GetBuff never falls back to it.
 */
#include "game/state/global_buff_mgr.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
using B = BuffEffectType;
// Sums are stored in percentage points: 25 becomes 0.25.
constexpr float Pct(float x) { return x * 0.01f; }
bool IsOneOf(int r, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), r) != set.end(); }
}  // namespace

std::optional<std::map<BuffEffectType, GlobalBuffMgr::SkillBuffDef>>& GlobalBuffMgr::SkillDefs() {
    static std::optional<std::map<BuffEffectType, SkillBuffDef>> defs;
    return defs;
}

void GlobalBuffMgr::ResetForTests() { SkillDefs().reset(); }

// Adding is cumulative, so feeding the same source in twice doubles its bonus; a full rebuild
// needs an empty table first.
void GlobalBuffMgr::AddBuffAuto(BuffEffectType effectType, float value, std::span<const int> targetIds) {
    auto& defs = SkillDefs();
    if (!defs) defs.emplace();
    static constexpr int kGlobal[] = {-1};
    if (targetIds.empty()) targetIds = kGlobal;
    auto& def = (*defs)[effectType];
    // Keys: every positive id once, plus -1 when an id is negative or none is positive.
    std::vector<int> keys;
    bool addGlobal = false;
    // Zero ids are skipped and repeats collapse, so a doubled id is not paid twice: {3, 0, 3, -5}
    // gives keys 3 and -1, while {0} gives only -1.
    for (int id : targetIds) {
        if (id > 0) {
            if (std::find(keys.begin(), keys.end(), id) == keys.end()) keys.push_back(id);
        } else if (id < 0) {
            addGlobal = true;
        }
    }
    if (keys.empty()) addGlobal = true;
    if (addGlobal) keys.push_back(-1);
    for (int key : keys) {
        auto it = def.allBuffValue.find(key);
        if (it != def.allBuffValue.end())
            it->second += value;
        else
            def.allBuffValue.emplace(key, value);
    }
}

// Room keys that read as 0 for a kind even when the table holds a sum. Key -1 passes the range
// check, so the global share is not blocked here; the room formulas leave it out themselves.
bool GlobalBuffMgr::ExcludesRoomID(BuffEffectType kind, int roomId) {
    if (roomId < 0 || roomId > 21) return false;
    switch (kind) {
        case B::ExploreTimeReduce_6:
        case B::ExploreReward_7: return roomId == 21;
        case B::KitchenDoubleFoodChance_11: return roomId == 1;
        case B::AllProduceSpeed_20: return IsOneOf(roomId, {2, 3, 13, 21});
        case B::AllBuildingOutput_21: return IsOneOf(roomId, {1, 2, 3, 13, 21});
        default: return false;
    }
}

float GlobalBuffMgr::GetBuff(BuffEffectType kind, int id) {
    const auto& defs = SkillDefs();
    if (!defs) return 0.0f;
    auto it = defs->find(kind);
    if (it == defs->end()) return 0.0f;
    if (ExcludesRoomID(kind, id)) return 0.0f;
    auto v = it->second.allBuffValue.find(id);
    return v == it->second.allBuffValue.end() ? 0.0f : v->second;
}

float GlobalBuffMgr::GetBuffed(BuffEffectType k, float v) {
    switch (k) {
        case B::SurvivorMoveSpeed_3: return v * (1.0f + Pct(GetBuff(k, -1) + GetBuff(k, 1)));
        case B::ExploreReward_7: return v * (1.0f + Pct(GetBuff(k, -1) + GetBuff(k, 20)));
        case B::HeroExpGain_8:
        case B::OfflineIncome_10:
        case B::FoodSatietyGain_12:
        case B::MiniGameReward_14: return v * (1.0f + Pct(GetBuff(k, -1)));
        // Dividing makes the saving taper off: a bonus of 25 turns 10 into 8, not 7.5.
        case B::SurvivorHungerConsume_4:
        case B::SurvivorStaminaConsume_5:
        case B::SickChance_13: return v / (1.0f + Pct(GetBuff(k, -1)));
        // The clamp stops a sum above 100 from producing a negative time.
        case B::ExploreTimeReduce_6: return v * std::max(0.0f, 1.0f - Pct(GetBuff(k, -1)));
        case B::OfflineTimeCap_9: return v + GetBuff(k, -1);
        // Ignores v: the result is the summed chance itself, in percentage points.
        case B::KitchenDoubleFoodChance_11: return GetBuff(k, -1);
        default: return v;
    }
}

float GlobalBuffMgr::GetBuffed(BuffEffectType k, RoomBuffTarget room, float v) {
    const int r = room.roomType;
    switch (k) {
        // These kinds share one formula, whichever is passed. Reductions multiply and speeds
        // divide: 100 with reduction 20 and speed 25 gives 0.8 * 100 / 1.25 = 64.
        case B::BuildingProduceSpeed_1:
        case B::ExploreTimeReduce_6:
        case B::AllProduceSpeed_20:
        case B::RoomProduceTimeReduce_103:
        case B::RoomProduceSpeed_106: {
            const float reduction = GetBuff(B::RoomProduceTimeReduce_103, r) + GetBuff(B::RoomProduceSpeed_106, r);
            float speed = GetBuff(B::BuildingProduceSpeed_1, r) + GetBuff(B::BuildingProduceSpeed_1, -1) +
                          GetBuff(B::AllProduceSpeed_20, r);
            // Must list the same rooms as ExcludesRoomID for this kind; otherwise a room would
            // lose its own share but keep the global one.
            if (!IsOneOf(r, {2, 3, 13, 21})) speed += GetBuff(B::AllProduceSpeed_20, -1);
            return (1.0f - Pct(reduction)) * v / (1.0f + Pct(speed));
        }
        case B::BuildingOutput_2:
        case B::AllBuildingOutput_21:
        case B::RoomOutput_101: {
            // The room's own bonus multiplies the shared ones instead of joining their sum: 10 and
            // 50 turn 100 into 165, not 160.
            const float own = GetBuff(B::RoomOutput_101, r);
            float all = GetBuff(B::BuildingOutput_2, r) + GetBuff(B::BuildingOutput_2, -1) +
                        GetBuff(B::AllBuildingOutput_21, r);
            if (!IsOneOf(r, {1, 2, 3, 13, 21})) {
                all += GetBuff(B::AllBuildingOutput_21, -1);
                // The hook may be null, which adds nothing. Rooms in the list above get no manager
                // bonus either.
                if (auto* hero = StateHooks::Get().heroDeploy.get()) all += hero->GetManagerProductionBonus();
            }
            return (1.0f + Pct(own)) * v * (1.0f + Pct(all));
        }
        case B::RoomHealthRecovery_102: return (1.0f + Pct(GetBuff(k, r))) * v;
        case B::RoomExploreValue_104: return v + GetBuff(k, r);
        default:
            engine::Log::Error("获取技能位置错误");
            return v;
    }
}

float GlobalBuffMgr::GetBuffed(BuffEffectType k, TowerBuffTarget tower, float v) {
    const int t = tower.towerId;
    switch (k) {
        case B::TowerAttack_16:
            // General attack power is applied first, then the fall-through multiplies by the tower
            // sums: 100 with 10 and 20 gives 110, then 132.
            v = v * (1.0f + Pct(GetBuff(B::AllAttackPower_105, -1)));
            [[fallthrough]];
        case B::TowerHp_15:
        case B::TowerAttackRange_18:
        case B::TowerSkillEnergyRecover_19:
            return v * (1.0f + Pct(GetBuff(k, t) + GetBuff(k, -1) + GetBuff(k, 2)));
        // A higher bonus shrinks this figure: 50 turns 1.5 into 1.
        case B::TowerAttackSpeed_17: return v / (1.0f + Pct(GetBuff(k, t) + GetBuff(k, -1) + GetBuff(k, 2)));
        default: return v;
    }
}

// The door reads key 1 where towers read key 2, so the two groups can be boosted separately.
float GlobalBuffMgr::GetBuffed(BuffEffectType k, DoorBuffTarget, float v) {
    switch (k) {
        case B::TowerHp_15:
        case B::TowerAttackRange_18:
        case B::TowerSkillEnergyRecover_19: return v * (1.0f + Pct(GetBuff(k, -1) + GetBuff(k, 1)));
        case B::TowerAttack_16:
            return (1.0f + Pct(GetBuff(B::AllAttackPower_105, -1))) * v *
                   (1.0f + Pct(GetBuff(k, -1) + GetBuff(k, 1)));
        case B::TowerAttackSpeed_17: return v / (1.0f + Pct(GetBuff(k, -1) + GetBuff(k, 1)));
        case B::AllAttackPower_105: return v * (1.0f + Pct(GetBuff(B::AllAttackPower_105, -1)));
        default: return v;
    }
}

std::string GlobalBuffMgr::FormatBuffDisplayValue(float value, BuffEffectType kind) {
    // The cast drops the fraction, so 12.9 is formatted as 12. The sign added below depends on the
    // kind, not on value.
    const std::string n = FunctionMerge::NumberExtension(static_cast<std::int64_t>(value));
    switch (kind) {
        case B::SurvivorHungerConsume_4:
        case B::SurvivorStaminaConsume_5:
        case B::ExploreTimeReduce_6:
        case B::SickChance_13:
        case B::RoomProduceTimeReduce_103: return "-" + n + "%";
        // GetBuffed adds these two kinds as flat amounts, hence no percent sign.
        case B::OfflineTimeCap_9:
        case B::RoomExploreValue_104: return "+" + n;
        default: return "+" + n + "%";
    }
}

}  // namespace game
