#include "game/state/state_tables.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {

namespace {

using nlohmann::json;

template <class T>
T Get(const json& row, const char* key, T fallback = T{}) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}

struct Cache {
    StateTables::SheetSource source;
    std::map<std::string, json, std::less<>> sheets;
    std::optional<std::vector<StateResourceTypeRow>> resources;
    std::optional<std::vector<StateLandLayoutRow>> lands;
    std::optional<std::vector<StateTechRow>> techs;
    std::optional<std::vector<StateBaseRow>> bases;
    std::optional<StateGameConst> gameConst;
    std::optional<StateEmployeeMax> employeeMax;

    const json& Sheet(std::string_view name) {
        auto it = sheets.find(name);
        if (it != sheets.end()) return it->second;
        json rows = json::array();
        if (source) {
            if (auto text = source(name)) {
                rows = json::parse(*text, nullptr, false);
                if (rows.is_discarded() || !rows.is_array()) {
                    engine::Log::Error("表格：" + std::string(name) + " 读取失败");
                    rows = json::array();
                }
            }
        }
        return sheets.emplace(std::string(name), std::move(rows)).first->second;
    }
};

Cache& C() {
    static Cache cache;
    return cache;
}

}  // namespace

void StateTables::SetSheetSource(SheetSource source) {
    Cache fresh;
    fresh.source = std::move(source);
    C() = std::move(fresh);
}

bool StateTables::HasSheet(std::string_view sheet) {
    auto& c = C();
    return c.source && c.source(sheet).has_value();
}

const std::vector<StateResourceTypeRow>& StateTables::ResourceTypes() {
    auto& c = C();
    if (!c.resources) {
        c.resources.emplace();
        for (const auto& r : c.Sheet("ResourceType"))
            c.resources->push_back({Get<int>(r, "ID"), Get<int>(r, "isUniversal"), Get<int>(r, "InitialValue"),
                                    Get<std::string>(r, "icon")});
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
        for (const auto& r : c.Sheet("LandLayout"))
            c.lands->push_back({Get<std::int16_t>(r, "ID"), Get<std::int16_t>(r, "UnlockCond"),
                                Get<int>(r, "unlockLiveDay"), Get<std::int16_t>(r, "RoomDefault")});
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
        for (const auto& r : c.Sheet("Tech"))
            c.techs->push_back({Get<int>(r, "ID"), Get<int>(r, "BoundID"), Get<std::vector<int>>(r, "BoundTargetID"),
                                Get<std::vector<int>>(r, "BoundValue")});
    }
    for (const auto& r : *c.techs)
        if (r.ID == id) return &r;
    return nullptr;
}

const StateBaseRow* StateTables::BaseByIndex(int index) {
    auto& c = C();
    if (!c.bases) {
        c.bases.emplace();
        for (const auto& r : c.Sheet("Base"))
            c.bases->push_back({Get<int>(r, "ID"), Get<int>(r, "BonusID"), Get<std::vector<int>>(r, "BoundType"),
                                Get<int>(r, "BoundValue")});
    }
    if (index < 0 || index >= static_cast<int>(c.bases->size())) return nullptr;
    return &(*c.bases)[static_cast<std::size_t>(index)];
}

const StateGameConst& StateTables::GameConst() {
    auto& c = C();
    if (!c.gameConst) {
        StateGameConst g;
        const auto& rows = c.Sheet("AppConst");
        if (!rows.empty()) {
            const auto& r = rows[0];
            g.WholeDayMins = Get<std::int16_t>(r, "WholeDayMins", g.WholeDayMins);
            g.GameStartTime = Get<std::vector<std::int16_t>>(r, "GameStartTime", g.GameStartTime);
            g.OfflineBaseTime = Get<float>(r, "OfflineBaseTime", g.OfflineBaseTime);
            g.OfflineMaxBuffTime = Get<float>(r, "OfflineMaxBuffTime", g.OfflineMaxBuffTime);
        }
        c.gameConst = g;
    }
    return *c.gameConst;
}

const StateEmployeeMax& StateTables::EmployeeMax() {
    auto& c = C();
    if (!c.employeeMax) {
        StateEmployeeMax m;
        const auto& rows = c.Sheet("EmployeeBaseAttr");
        if (!rows.empty()) {
            const auto& r = rows[0];
            m.HealthMaxValue = Get<int>(r, "HealthMaxValue", m.HealthMaxValue);
            m.StaminaMaxValue = Get<int>(r, "StaminaMaxValue", m.StaminaMaxValue);
            m.HungerMaxValue = Get<int>(r, "HungerMaxValue", m.HungerMaxValue);
            m.HydrationMaxValue = Get<int>(r, "HydrationMaxValue", m.HydrationMaxValue);
        }
        c.employeeMax = m;
    }
    return *c.employeeMax;
}

std::optional<int> StateTables::WallHp(int level) {
    for (const auto& r : C().Sheet("WallBase"))
        if (Get<int>(r, "ID") == level) return Get<int>(r, "Hp");
    return std::nullopt;
}

std::optional<int> StateTables::TowerHp(int towerId, int position) {
    int seen = 0;
    for (const auto& r : C().Sheet("TowerLevel")) {
        if (Get<int>(r, "ID") != towerId) continue;
        if (seen++ == position) return Get<int>(r, "Hp");
    }
    return std::nullopt;
}

int StateTables::VipOfflineBonusHours() {
    const auto& rows = C().Sheet("StoreConst");
    return rows.empty() ? 0 : Get<int>(rows[0], "VipOfflineBonusHours");
}

}  // namespace game
