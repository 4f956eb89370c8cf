/*
 * Decides whether a loaded GameData can be played and mends single values that need not cost the
 * whole save. ValidateLoadedGameData runs the refusals first: CheckScene goes through each
 * chapter, with NoNullItems ahead of the loops that follow list pointers, and the first failure
 * comes back as text naming its place. Only when they have all passed is the graph written to: day
 * clocks that are not finite are reset, then FieldMender walks the records for floats and dates. A
 * refused graph is therefore left as it was read.
 */
#include "game/state/save_validate.h"

#include <cmath>
#include <fmt/format.h>
#include <type_traits>

#include "engine/core/log.h"
#include "game/state/state_clock.h"

namespace game {

namespace {

// These traits let Walk choose one branch per type with if constexpr, so the branches that would
// not compile for a type are never instantiated. A container with no trait here would pass through
// Walk untouched.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};

// Walks every float and date of the graph; a float that is not finite takes the value a freshly
// made record of its type holds. A date that is set (not the never-set zero) but lies before
// 2000 or more than a day past the trusted now cannot be a real stamp: it becomes now, so no
// time difference taken from it can overflow or grant what nobody waited for. The path is only
// spelled out when something is found.
class FieldMender {
public:
    // With now at 10 May 12:00, latest_ is 11 May 12:00. Both ends of the range are inclusive: a
    // stamp of exactly that time stays, one a microsecond later is reset.
    explicit FieldMender(DateTime now)
        : now_(now), earliest_(DateTime::FromFields(2000, 1, 1)), latest_(AddHours(now, 24)) {}

    // Recurses by the type of v; ints, strings and other types without a branch end the recursion.
    // record and member serve the warnings only, and containers pass theirs on, so a date held
    // directly in a list is reported under the list's member, without its index.
    template <class T>
    void Walk(T& v, std::string_view record = "GameData", std::string_view member = "") {
        using U = std::decay_t<T>;
        if constexpr (std::is_same_v<U, DateTime>) {
            if (v != DateTime{} && (v < earliest_ || v > latest_)) {
                engine::Log::Warning(fmt::format("Save date {}.{} ({} us) is out of range; reset to now", record,
                                                 member, v.Micros()));
                v = now_;
            }
        } else if constexpr (engine::serial::Record<U>) {
            // A default-made record supplies the reset values: its floats are gathered in member
            // order and matched by position with those of v. SettingSaveData gives {1, 1} for
            // musicVol and effectVol; the bools beside them take no place.
            U fresh{};
            std::vector<float> defaults;
            fresh.VisitMembers([&](const char*, auto& m) {
                if constexpr (std::is_same_v<std::decay_t<decltype(m)>, float>) defaults.push_back(m);
            });
            std::size_t k = 0;
            v.VisitMembers([&](const char* name, auto& m) {
                using M = std::decay_t<decltype(m)>;
                if constexpr (std::is_same_v<M, float>) {
                    if (!std::isfinite(m)) {
                        engine::Log::Warning(fmt::format("Save field {}.{} is not a finite number; reset to {}",
                                                         U::RecordName(), name, defaults[k]));
                        m = defaults[k];
                    }
                    // Counts finite floats too, since k is a position among all float members and
                    // not among the bad ones.
                    ++k;
                } else {
                    Walk(m, U::RecordName(), name);
                }
            });
        } else if constexpr (IsOptional<U>::value || IsUniquePtr<U>::value) {
            // A missing optional or null pointer stays missing; nothing is created for it.
            if (v) Walk(*v, record, member);
        } else if constexpr (IsVector<U>::value || IsArray<U>::value) {
            // Lists of plain numbers and enums are not entered. This also keeps the loop from
            // being built for std::vector<bool>, whose elements cannot bind to auto&.
            if constexpr (!std::is_arithmetic_v<typename U::value_type> && !std::is_enum_v<typename U::value_type>)
                for (auto& e : v) Walk(e, record, member);
        } else if constexpr (IsMap<U>::value) {
            if constexpr (std::is_same_v<typename U::mapped_type, float>) {
                for (auto& [k, f] : v)
                    if (!std::isfinite(f)) {
                        engine::Log::Warning(fmt::format("Save balance {} is not a finite number; reset to 0",
                                                         static_cast<int>(k)));
                        // A dictionary entry has no counterpart in a fresh record, so the reset
                        // value is a fixed 0 and not one from defaults.
                        f = 0.0f;
                    }
            } else if constexpr (!std::is_arithmetic_v<typename U::mapped_type>) {
                for (auto& [k, e] : v) Walk(e, record, member);
            }
        }
    }

private:
    DateTime now_, earliest_, latest_;
};

// Where(2, "resType") gives "GameData.sceneDataDic[2].resType".
std::string Where(int scene, const char* rest) { return fmt::format("GameData.sceneDataDic[{}].{}", scene, rest); }

// Reports the index of the first null entry; an empty list passes. It has to run before any loop
// that dereferences the same list, here or in FieldMender's callers.
template <class T>
std::optional<std::string> NoNullItems(const std::vector<std::unique_ptr<T>>& list, const std::string& where) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]) return fmt::format("{}[{}]: missing entry", where, i);
    return std::nullopt;
}

std::optional<std::string> CheckScene(int id, SceneData& s) {
    // The count must match exactly, so a chapter with a slot too few or too many is refused before
    // single slots are looked at.
    if (s.roomTabSave.size() != static_cast<std::size_t>(kSlotCount))
        return fmt::format("{}: expected {} slots, got {}", Where(id, "roomTabSave"), kSlotCount, s.roomTabSave.size());
    for (auto& [key, slot] : s.roomTabSave) {
        const int k = static_cast<int>(key);
        if (!IsPlotLayout(k)) return fmt::format("{}: {} is not a slot key", Where(id, "roomTabSave"), k);
        // A slot stores its own key a second time and the two must agree: an entry under key 25
        // that holds 24 is refused.
        if (slot.tabLayout != k)
            return fmt::format("{}[{}].tabLayout: {} does not match its key", Where(id, "roomTabSave"), k, slot.tabLayout);
        if (!IsKnownTabState(static_cast<int>(slot.tabState)))
            return fmt::format("{}[{}].tabState: {} is not a slot state", Where(id, "roomTabSave"), k,
                               static_cast<int>(slot.tabState));
    }
    for (std::size_t i = 0; i < s.buildLayoutUnlock.size(); ++i)
        if (!IsKnownTabState(static_cast<int>(s.buildLayoutUnlock[i])))
            return fmt::format("{}[{}]: {} is not a land state", Where(id, "buildLayoutUnlock"), i,
                               static_cast<int>(s.buildLayoutUnlock[i]));
    for (auto& [res, v] : s.resType)
        if (!IsKnownRes(static_cast<int>(res)))
            return fmt::format("{}: {} is not a resource id", Where(id, "resType"), static_cast<int>(res));
    if (auto e = NoNullItems(s.AllRoleSavce, Where(id, "AllRoleSavce"))) return e;
    for (std::size_t i = 0; i < s.AllRoleSavce.size(); ++i) {
        const RoleSave& r = *s.AllRoleSavce[i];
        const auto where = fmt::format("{}[{}]", Where(id, "AllRoleSavce"), i);
        // Only the first pair spells out its type and the braced ones after it take theirs from
        // it, so whichever stands first must stay a full std::pair.
        for (auto [name, layout] : {std::pair{"dorm_Layout", r.dorm_Layout}, {"work_Layout", r.work_Layout},
                                    {"canteen_Layout", r.canteen_Layout}, {"medical_Layout", r.medical_Layout},
                                    {"bar_Layout", r.bar_Layout}})
            if (!IsKnownLayout(static_cast<int>(layout)))
                return fmt::format("{}.{}: {} is not a slot key", where, name, static_cast<int>(layout));
        if (!IsStoredWorkState(static_cast<int>(r.curState)))
            return fmt::format("{}.curState: {} is not a work state", where, static_cast<int>(r.curState));
    }
    if (auto e = NoNullItems(s.towersSave, Where(id, "towersSave"))) return e;
    for (std::size_t i = 0; i < s.towersSave.size(); ++i)
        if (!IsKnownTabState(static_cast<int>(s.towersSave[i]->tabState)))
            return fmt::format("{}[{}].tabState: {} is not a slot state", Where(id, "towersSave"), i,
                               static_cast<int>(s.towersSave[i]->tabState));
    if (auto e = NoNullItems(s.taskSaveData.taskItemList, Where(id, "taskSaveData.taskItemList"))) return e;
    if (auto e = NoNullItems(s.newBuildSaveDataList, Where(id, "newBuildSaveDataList"))) return e;
    if (auto e = NoNullItems(s.exploreSaveData.carFleetSaveList, Where(id, "exploreSaveData.carFleetSaveList")))
        return e;
    for (std::size_t i = 0; i < s.exploreSaveData.carFleetSaveList.size(); ++i) {
        // The dereference relies on the NoNullItems call just before this loop; each car's own
        // event list then gets the same check.
        auto& car = *s.exploreSaveData.carFleetSaveList[i];
        if (auto e = NoNullItems(car.eventSaveDataList,
                                 fmt::format("{}[{}].eventSaveDataList", Where(id, "exploreSaveData.carFleetSaveList"), i)))
            return e;
    }
    if (auto e = NoNullItems(s.AdEventSaveData.adEventTriggerEventList, Where(id, "AdEventSaveData.adEventTriggerEventList")))
        return e;
    for (auto kind : s.unlockRoomId) {
        const int v = static_cast<int>(kind);
        // Accepts -1 and 1 to 21; 0 and 22 are both refused.
        if (v != -1 && (v < 1 || v > 21))
            return fmt::format("{}: {} is not a room kind", Where(id, "unlockRoomId"), v);
    }
    return std::nullopt;
}

}  // namespace

// Returns at the first problem found, so a save with several faults reports one of them. Refusals
// must stay above the repairs, which assume that chapters and list entries are present.
std::optional<std::string> ValidateLoadedGameData(GameData& data) {
    if (!data.sceneDataDic.contains(data.curSceneID))
        return fmt::format("GameData.curSceneID: chapter {} is not in sceneDataDic", data.curSceneID);
    for (auto& [id, scene] : data.sceneDataDic) {
        // The day clock loop further down dereferences each scene without a test and depends on
        // this check.
        if (!scene) return fmt::format("GameData.sceneDataDic[{}]: missing chapter", id);
        if (auto e = CheckScene(id, *scene)) return e;
    }
    for (auto& [res, v] : data.resType)
        if (!IsKnownRes(static_cast<int>(res)))
            return fmt::format("GameData.resType: {} is not a resource id", static_cast<int>(res));
    if (!IsKnownGuideStep(static_cast<int>(data.guideStep)))
        return fmt::format("GameData.guideStep: {} is not a guide step", static_cast<int>(data.guideStep));
    for (auto& [step, done] : data.guideStepTriggerDic)
        if (!IsKnownGuideStep(static_cast<int>(step)))
            return fmt::format("GameData.guideStepTriggerDic: {} is not a guide step", static_cast<int>(step));
    // The hero's id is held both as key and in the record, and a mismatch refuses the save.
    for (auto& [heroId, hero] : data.heroSaveDic)
        if (hero.heroId != heroId)
            return fmt::format("GameData.heroSaveDic[{}].heroId: {} does not match its key", heroId, hero.heroId);
    // The day clock's new value is the chapter's start time, not the record's zero.
    for (auto& [id, scene] : data.sceneDataDic)
        if (!std::isfinite(scene->dayOrNightTime)) {
            engine::Log::Warning(fmt::format("Save field SceneData.dayOrNightTime of chapter {} is not a finite number; "
                                             "reset to the start time", id));
            scene->dayOrNightTime = SceneData::DayOrNightTime();
        }
    // Must follow the day clock loop: Walk would otherwise reset a bad dayOrNightTime to the
    // record's default, and the loop would then find a finite value and leave it.
    FieldMender(StateClock::Now()).Walk(data);
    return std::nullopt;
}

}  // namespace game
