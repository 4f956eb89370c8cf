#include "game/state/global_method.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/state_tables.h"

namespace game {

namespace {
bool& HubStarted() {
    static bool started = false;
    return started;
}
}  // namespace

void GlobalMethod::Init() {
    if (HubStarted()) return;
    HubStarted() = true;
    AddAllBuffToBuffDic();
}

void GlobalMethod::ResetForTests() { HubStarted() = false; }

void GlobalMethod::AddAllBuffToBuffDic() {
    auto& mgr = GameDataMgr::Ins();
    if (!mgr.data) return;
    SceneData* scene = mgr.GetCurSceneData(-1);
    if (!scene) return;
    for (const auto& [techId, level] : scene->technologySaveData.unlockDic) AddTechBuffToBuffDic(techId, level);
    for (int level = 1; level <= scene->baseLevelSaveData.level_big + 1; ++level) AddBaseBuff(level);
}

void GlobalMethod::AddTechBuffToBuffDic(int techID, int lev) {
    const StateTechRow* row = StateTables::Tech(techID);
    if (!row) {
        engine::Log::Error("BUG");
        return;
    }
    if (lev < 1 || lev > static_cast<int>(row->BoundValue.size())) return;
    const float value = static_cast<float>(row->BoundValue[static_cast<std::size_t>(lev - 1)]);
    const auto kind = static_cast<BuffEffectType>(row->BoundID);
    if (IsArrayEmpey(row->BoundTargetID))
        GlobalBuffMgr::AddBuffAuto(kind, value);
    else
        GlobalBuffMgr::AddBuffAuto(kind, value, row->BoundTargetID);
}

void GlobalMethod::AddBaseBuff(int baseLevel) {
    const StateBaseRow* row = StateTables::BaseByIndex(baseLevel - 1);
    if (!row) return;
    const auto kind = static_cast<BuffEffectType>(row->BonusID);
    const float value = static_cast<float>(row->BoundValue);
    if (IsArrayEmpey(row->BoundType))
        GlobalBuffMgr::AddBuffAuto(kind, value);
    else
        GlobalBuffMgr::AddBuffAuto(kind, value, row->BoundType);
}

bool GlobalMethod::IsArrayEmpey(std::span<const int> arr) {
    return std::all_of(arr.begin(), arr.end(), [](int v) { return v == 0; });
}

}  // namespace game
