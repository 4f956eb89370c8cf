// A save tree with every kind of member, shared by the save tests, the fuzz target and the bench.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/serial/record.h"

namespace sample {

enum class Kind : std::int32_t { None = 0, Farm = 4, Dorm = 2, Far = -7 };
enum Small : std::uint8_t { SmallA = 1, SmallB = 250 };

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
using Stamp = std::chrono::time_point<std::chrono::system_clock, Ticks>;

struct Worker {
    std::int32_t id = 0;
    std::string name;
    float hunger = 1.0f;
    std::vector<std::int32_t> skills;
    SHELTER_RECORD(Worker, id, name, hunger, skills)
};

struct Room {
    std::int32_t id = 0;
    Kind kind = Kind::None;
    std::int16_t level = 1;
    double produced = 0;
    bool open = false;
    std::vector<Worker> workers;
    std::optional<std::string> note;
    SHELTER_RECORD(Room, id, kind, level, produced, open, workers, note)
};

struct Everything {
    std::int8_t i8 = 0;
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string text;
    Kind kind = Kind::None;
    Small small = SmallA;
    Stamp saved{};
    std::vector<std::int64_t> numbers;
    std::vector<std::string> names;
    std::vector<bool> flags;
    std::map<std::int32_t, double> byId;
    std::unordered_map<std::string, std::int32_t> byName;
    std::map<Kind, std::vector<std::int32_t>> byKind;
    std::set<std::int32_t> unlocked;
    std::vector<Room> rooms;
    std::optional<std::vector<std::int32_t>> maybeList;
    std::optional<std::string> maybeText;
    std::unique_ptr<Worker> leader;
    std::int32_t addedLater = 42;  // absent from older files: keeps its default
    SHELTER_RECORD(Everything, i8, i16, i32, i64, u8, u16, u32, u64, f, d, b, text, kind, small, saved, numbers,
                   names, flags, byId, byName, byKind, unlocked, rooms, maybeList, maybeText, leader, addedLater)
};

// Records have no operator==; compare through the mapping itself.
template <class T>
bool SameTree(const T& a, const T& b) {
    return engine::serial::ToJson(a) == engine::serial::ToJson(b);
}

// tests/fixtures/save/everything_v1.data holds this tree as format 1 wrote it: change the
// values and the golden test needs its own frozen copy of the old ones, never a new file.
// A tree with every kind set to a value that catches a lost bit: extremes of each width,
// floats with no short decimal form, Chinese text, empty and null told apart.
inline Everything MakeEverything() {
    Everything e;
    e.i8 = -128;
    e.i16 = -32768;
    e.i32 = 2147483647;
    e.i64 = -9223372036854775807LL - 1;
    e.u8 = 255;
    e.u16 = 65535;
    e.u32 = 4294967295u;
    e.u64 = 18446744073709551615ull;
    e.f = 0.1f;
    e.d = 1.0 / 3.0;
    e.b = true;
    e.text = "避难所 Shelter «7»";
    e.kind = Kind::Far;
    e.small = SmallB;
    e.saved = Stamp(Ticks(638400000000000000LL));
    e.numbers = {0, -1, 1LL << 40};
    e.names = {"", "幸存者", "a\"b\\c\n"};
    e.flags = {true, false, true};
    e.byId = {{10, 2.5}, {-3, 0.1}, {9, 1e300}};
    e.byName = {{"zeta", 1}, {"alpha", 2}, {"食物", 3}};
    e.byKind = {{Kind::Farm, {1, 2}}, {Kind::Dorm, {}}};
    e.unlocked = {5, 1, 3};
    Room r;
    r.id = 11;
    r.kind = Kind::Farm;
    r.level = 3;
    r.produced = 12345.67;
    r.open = true;
    r.workers = {Worker{1, "李雷", 0.75f, {3, 4}}, Worker{2, "Ann", 3.4028235e38f, {}}};
    r.note = "";
    Room empty;
    e.rooms = {r, empty};
    e.maybeList = std::vector<std::int32_t>{};
    e.maybeText = std::nullopt;
    e.leader = std::make_unique<Worker>(Worker{7, "队长", 0.5f, {1}});
    e.addedLater = 7;
    return e;
}

// Copies through the mapping (records holding unique_ptr cannot be copied directly).
template <class T>
T Copy(const T& t) {
    T out;
    engine::serial::FromJson(engine::serial::ToJson(t), out);
    return out;
}

}  // namespace sample
