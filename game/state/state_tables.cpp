/*
 * Copies the config columns the game state needs into its own row types and looks them up by id or
 * position. Resource, land, tech, base, constant and survivor data are converted at the first
 * request and kept in one shared cache; wall, tower and store values are read from the table
 * fronts at each call. Pointers and references into the cache last until ReadSheetsFrom empties
 * it.
 */
#include "game/state/state_tables.h"

#include <memory>

#include "game/config/config_tables.h"
#include "game/config/game_const.h"
#include "game/config/tables.h"

namespace game {

namespace {
// Rows converted once from the table fronts; dropped when the sheet source changes.
struct Cache {
    // An empty optional means not converted yet. A sheet without rows leaves an empty vector
    // inside the optional, so it is not converted again at each call.
    std::optional<std::vector<StateResourceTypeRow>> resources;
    std::optional<std::vector<StateLandLayoutRow>> lands;
    std::optional<std::vector<StateTechRow>> techs;
    std::optional<std::vector<StateBaseRow>> bases;
    std::optional<StateGameConst> gameConst;
    std::optional<StateEmployeeMax> employeeMax;
};
Cache& C() {
    static Cache cache;
    return cache;
}
}  // namespace

void StateTables::ReadSheetsFrom(SheetSource source) {
    ConfigTables::textSource() = std::move(source);
    ConfigTables::ResetForTests();
    // The cache has to go together with the loaded tables, or its converted rows would still show
    // the old sheets.
    C() = Cache{};
}

bool StateTables::HasSheet(std::string_view sheet) { return ConfigTables::ReadSheetText(sheet).has_value(); }

const std::vector<StateResourceTypeRow>& StateTables::ResourceTypes() {
    auto& c = C();
    if (!c.resources) {
        c.resources.emplace();
        for (const auto& r : ResourceType_ExcleData::GetArray())
            c.resources->push_back({r.ID, r.isUniversal, r.InitialValue, r.icon});
    }
    return *c.resources;
}

const StateResourceTypeRow* StateTables::ResourceType(int id) {
    for (const auto& r : ResourceTypes())
        if (r.ID == id) return &r;
    return nullptr;
}

const std::vector<StateLandLayoutRow>& StateTables::LandLayouts() {
    auto& c = C();
    if (!c.lands) {
        c.lands.emplace();
        for (const auto& r : LandLayout_ExcleData::GetArray())
            c.lands->push_back({r.ID, r.UnlockCond, r.unlockLiveDay, r.RoomDefault});
    }
    return *c.lands;
}

const StateLandLayoutRow* StateTables::LandLayout(int id) {
    for (const auto& r : LandLayouts())
        if (r.ID == id) return &r;
    return nullptr;
}

const StateTechRow* StateTables::Tech(int id) {
    auto& c = C();
    if (!c.techs) {
        c.techs.emplace();
        for (const auto& r : Tech_ExcleData::GetArray())
            c.techs->push_back({r.ID, r.BoundID, r.BoundTargetID, r.BoundValue});
    }
    for (const auto& r : *c.techs)
        if (r.ID == id) return &r;
    return nullptr;
}

const StateBaseRow* StateTables::BaseByIndex(int index) {
    auto& c = C();
    if (!c.bases) {
        c.bases.emplace();
        for (const auto& r : Base_ExcleData::GetArray()) c.bases->push_back({r.ID, r.BonusID, r.BoundType, r.BoundValue});
    }
    // The index is a row position, not an ID: with 3 rows, 0 to 2 are valid, while -1 and 3 give
    // nullptr. The size is cast to int so that a negative index is compared as a signed number.
    if (index < 0 || index >= static_cast<int>(c.bases->size())) return nullptr;
    return &(*c.bases)[static_cast<std::size_t>(index)];
}

const StateGameConst& StateTables::GameConst() {
    auto& c = C();
    // While IsLoaded answers false, each call converts again. The new values are assigned into the
    // same optional, so a reference handed out earlier shows them too.
    if (!c.gameConst || !game::GameConst::IsLoaded()) {
        const AppConst_ExcleField& k = *game::GameConst::Ins();
        StateGameConst g;
        // An unloaded sheet reads as zeros; keep the day length usable so no rate divides by 0.
        if (k.WholeDayMins > 0) g.WholeDayMins = k.WholeDayMins;
        // An empty list keeps the default {8, 0}. The two offline values below have no such guard
        // and take over a 0.
        if (!k.GameStartTime.empty()) g.GameStartTime = k.GameStartTime;
        g.OfflineBaseTime = k.OfflineBaseTime;
        g.OfflineMaxBuffTime = k.OfflineMaxBuffTime;
        c.gameConst = g;
    }
    return *c.gameConst;
}

const StateEmployeeMax& StateTables::EmployeeMax() {
    auto& c = C();
    if (!c.employeeMax) {
        StateEmployeeMax m;
        const auto& rows = EmployeeBaseAttr_ExcleData::GetArray();
        // Only row 0 counts; without rows each maximum stays at its default of 100.
        if (!rows.empty())
            m = {rows[0].HealthMaxValue, rows[0].StaminaMaxValue, rows[0].HungerMaxValue, rows[0].HydrationMaxValue};
        c.employeeMax = m;
    }
    return *c.employeeMax;
}

std::optional<int> StateTables::WallHp(int level) {
    for (const auto& r : WallBase_ExcleData::GetArray())
        if (r.ID == level) return r.Hp;
    return std::nullopt;
}

// Counts the rows that share the id in table order. With row ids 5, 7, 5, 5, TowerHp(5, 1) passes
// over the 7 and answers the third row's Hp. A negative position, or one beyond the last match,
// gives nullopt.
std::optional<int> StateTables::TowerHp(int towerId, int position) {
    int seen = 0;
    for (const auto& r : TowerLevel_ExcleData::GetArray()) {
        if (r.ID != towerId) continue;
        if (seen++ == position) return r.Hp;
    }
    return std::nullopt;
}

int StateTables::VipOfflineBonusHours() {
    const auto& rows = StoreConst_ExcleData::GetArray();
    return rows.empty() ? 0 : rows[0].VipOfflineBonusHours;
}

}  // namespace game
