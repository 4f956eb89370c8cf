// Fixed saves for the replay tests and benchmarks, built from the tables by the game's own state
// operations (new game, land unlocks, construction), so they look like saves the game wrote.
//
// The committed files live in tests/fixtures/replay/ (new_game.data, mid_game.data,
// late_game.data). Regenerate them, and then the golden runs that start from them, with
//     scripts/update_golden --fixtures
// A fixture is made from fixed inputs only (its date, the state's local random generator with a
// fixed seed, the tables it is given), so the same tables always give the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {
struct GameData;
}

namespace tools::fixture {

enum class FixtureKind { NewGame, MidGame, LateGame, SurvivorsDay, ProduceDay, WallCrew, TowersDay, ServiceRooms, HeroesDay, BroadcastDay };

// What a fixture holds beyond a new game. Everything else follows from the tables.
struct FixtureShape {
    static constexpr int kDormCap = -1;   // dorms: as many as the dormitory's build cap at the open lands
    static constexpr int kEveryBed = -1;  // survivors: one in every bed of the dormitories built

    int openLands = 0;       // lands unlocked in total, door land included (up to 7)
    int rooms = 0;           // built rooms, filled land by land in unlock order, plot by plot
    int underConst = 0;      // further plots with a construction started
    int maxRoomLevel = 1;    // room levels cycle through 1..this (never above the kind's maximum)
    int survivors = 0;       // or kEveryBed
    int towers = 0;
    int maxTowerLevel = 1;
    int wallLevel = 1;
    int heroes = 0;
    int liveDay = 1;
    int resourceScale = 0;  // chapter balances: InitialValue + a per-resource share of this
    int offlineMinutes = 0; // the save was written this long before the headless start time
    // Rooms chosen plot by plot (layout, room kind) instead of each plot's default; the survivors'
    // day fixture names its canteen, dorms, water and medical room this way.
    std::vector<std::pair<int, int>> chosenRooms;
    int hungrySurvivor = -1;  // this survivor (0-based) starts with hunger below the meal limit
    bool fed = false;         // every survivor starts with full needs
    int startHour = -1;       // the save's time of day (hour), or the new game's start time
    float hungerShare = -1;   // when set: every survivor starts with this share of its hunger maximum
    int barStock = 0;         // glasses in each bar's stock
    // When set: a plot whose own kind already stands (or may not stand) becomes a dormitory until
    // this many stand (or kDormCap), as a player who demolished and rebuilt for beds would have
    // it; else only a plot that opened empty does.
    int dorms = 0;
    int minDormLevel = 1;     // dormitories stand at least at this level (20: five bunks, ten beds)
    int armouryLevel = 0;     // when set: the armoury stands at this level (its bullet cap follows)
    bool stocksWithinCaps = false;  // bullets no more than the best armoury holds, as play leaves them
};

FixtureShape ShapeOf(FixtureKind kind);
// "new", "mid", "late", "survivors", "produce", "wall", "towers", "service", "heroes", "broadcast"
std::optional<FixtureKind> ParseFixtureKind(std::string_view name);
std::string_view FixtureFileName(FixtureKind kind);                 // "new_game.data", ...

// Points the game's tables at an authored table folder (content/tables) for the calls below.
void UseTables(const std::filesystem::path& tablesDir);

// The fixture's game state. Needs the tables (UseTables); uses and then drops the state
// manager's instance and the state's random and clock seams, so call it outside a running game.
std::unique_ptr<game::GameData> MakeFixtureGame(FixtureKind kind);
// The same as save-file bytes (the game's save container).
std::vector<std::uint8_t> MakeFixtureBytes(FixtureKind kind);
// Writes the save file; false with a reason when it cannot. A chapter other than 1 makes a save
// of a version with more chapters: chapter 1's state copied under that id, which is current.
bool WriteFixture(FixtureKind kind, const std::filesystem::path& file, std::string* error, int chapter = 1);

// Sets the current chapter's time of day (hours from midnight, fractions allowed), as the save
// records it: the benchmarks start the late game at noon or before the night.
void SetTimeOfDay(game::GameData& game, float hours);
// Sets the current chapter's day (its next night fights the stage of that number).
void SetLiveDay(game::GameData& game, int liveDay);
// Survivor `survivor` (0-based) of the current chapter has gone without water so long that it dies
// `secondsLeft` game seconds from the start (its grave shows); false when there is no such survivor.
bool SetParched(game::GameData& game, int survivor, float secondsLeft);
// Writes `game` as a save file; false with a reason when it cannot.
bool WriteGame(const game::GameData& game, const std::filesystem::path& file, std::string* error);

}  // namespace tools::fixture
