// The few table columns the game state reads, taken from the table fronts (game/config).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct StateResourceTypeRow {
    int ID = 0;
    int isUniversal = 0;
    int InitialValue = 0;
    std::string icon;
};
struct StateLandLayoutRow {
    std::int16_t ID = 0;
    std::int16_t UnlockCond = 0;
    int unlockLiveDay = 0;
    std::int16_t RoomDefault = 0;
};
struct StateTechRow {
    int ID = 0;
    int BoundID = 0;
    std::vector<int> BoundTargetID;
    std::vector<int> BoundValue;
};
struct StateBaseRow {
    int ID = 0;
    int BonusID = 0;
    std::vector<int> BoundType;
    int BoundValue = 0;
};
struct StateGameConst {
    std::int16_t WholeDayMins = 24;
    std::vector<std::int16_t> GameStartTime{8, 0};
    float OfflineBaseTime = 2.0f;
    float OfflineMaxBuffTime = 0.0f;
};
struct StateEmployeeMax {
    int HealthMaxValue = 100;
    int StaminaMaxValue = 100;
    int HungerMaxValue = 100;
    int HydrationMaxValue = 100;
};

// The rows the state reads, converted once from the config tables. ReadSheetsFrom sets the
// config tables' text slot (ConfigTables::textSource) and drops everything loaded (tests, tools).
class StateTables {
public:
    using SheetSource = std::function<std::optional<std::string>(std::string_view sheet)>;
    static void ReadSheetsFrom(SheetSource source);  // also drops what was read before

    static const std::vector<StateResourceTypeRow>& ResourceTypes();
    static const StateResourceTypeRow* ResourceType(int id);
    static const std::vector<StateLandLayoutRow>& LandLayouts();
    static const StateLandLayoutRow* LandLayout(int id);
    static const StateTechRow* Tech(int id);
    static const StateBaseRow* BaseByIndex(int index);
    static const StateGameConst& GameConst();
    static const StateEmployeeMax& EmployeeMax();
    static std::optional<int> WallHp(int level);
    // Hp of the TowerLevel row found by same-id lookup (tower id, 0-based position).
    static std::optional<int> TowerHp(int towerId, int position);
    static int VipOfflineBonusHours();
    // True when the sheet exists in the source (the validator reports missing sheets apart).
    static bool HasSheet(std::string_view sheet);
};

}  // namespace game
