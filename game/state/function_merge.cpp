/*
 * Formats numbers and times, makes random and nearest picks, and wraps the pool, the UI manager
 * and transform access for the rest of the game. The unweighted picks by flag or value go through
 * PickAmong, which draws once from StateRandom, while CheckWeight does its own cumulative draw.
 * The position picks share one nearest search, and -1 is the usual answer for no result. The
 * transform setters tolerate a null transform, and those taking x, y and z also write the shared
 * static RotaV3.
 */
#include "game/state/function_merge.h"

#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {
// Takes the sign off first so that only digits are counted for grouping. For 1234567, n is 7 and
// commas go in before i = 1 and i = 4, giving "1,234,567".
std::string Thousands(std::int64_t v) {
    std::string digits = std::to_string(v);
    const bool neg = digits.front() == '-';
    if (neg) digits.erase(0, 1);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // Without the i > 0 test, a length divisible by three, such as 123456, would start with a
        // comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return neg ? "-" + out : out;
}
}  // namespace

std::string FunctionMerge::NumberExtension(std::int64_t num) { return ComputeIndex(boost::multiprecision::cpp_int(num)); }

std::string FunctionMerge::ComputeIndex(const boost::multiprecision::cpp_int& amount) {
    // Negative amounts of any size also take this branch, so they never get a unit suffix: -25000
    // becomes "-25,000".
    if (amount < 10000) return Thousands(amount.convert_to<std::int64_t>());
    double v = amount.convert_to<double>();
    int i = 0;
    // 21 is the last index of NumStrUnit, so the cap keeps the lookup below inside the array;
    // still larger amounts keep the last unit and show a bigger figure. Extending the unit table
    // means raising this cap too.
    while (v >= 1000.0 && i < 21) {
        v /= 1000.0;
        ++i;
    }
    // One decimal, halves to even, on the value as a decimal of 15 significant digits.
    const double scaled = std::stod(fmt::format("{:.15g}", v * 10.0));
    // 12345 gives v = 12.345, scaled 123.45, then 123 and "12.3K". The unit is already chosen at
    // this point, so 999999 rounds up to "1000K" rather than moving on to "1M". Narrowing to float
    // lets the shortest form print as 12.3 without stray digits.
    const float rounded = static_cast<float>(std::nearbyint(scaled) / 10.0);
    return fmt::format("{}", rounded) + NumStrUnit[i];
}

std::string FunctionMerge::TimeToString(int t) {
    // The limit is 61 minutes, not 60: 3600 prints "60:00", 3659 prints "60:59", and 3660 is the
    // first to show hours, as "01:01:00".
    if (t < 3660) return fmt::format("{:02}:{:02}", t / 60, t % 60);
    return fmt::format("{:02}:{:02}:{:02}", t / 3600, (t / 60) % 60, t % 60);
}

int FunctionMerge::CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

float FunctionMerge::CorrectFloat(float value, int keepNum) {
    float f = 1.0f;
    // A keepNum of zero or less skips the loop, leaving f at 1, so the value is rounded to a whole
    // number: 2.5 gives 2 and 3.5 gives 4.
    for (int i = 0; i < keepNum; ++i) f *= 10.0f;
    const float product = value * f;
    return std::nearbyintf(product) / f;
}

std::vector<int> FunctionMerge::TrimFromSecondZero(const std::optional<std::vector<int>>& arr) {
    if (!arr) return {};
    // Starting at 1 keeps a leading zero: {0, 5, 0, 7} is cut to {0, 5}, and an array without a
    // later zero comes back whole.
    for (std::size_t i = 1; i < arr->size(); ++i)
        if ((*arr)[i] == 0) return std::vector<int>(arr->begin(), arr->begin() + static_cast<std::ptrdiff_t>(i));
    return *arr;
}

int FunctionMerge::CheckWeight(std::span<const int> weightArr) {
    if (weightArr.empty()) {
        engine::Log::Error("CheckWeight: empty weight list");
        return -1;
    }
    // Summed in 64 bits so the additions cannot overflow, but the draw below takes an int, so the
    // total still has to fit in one.
    std::int64_t total = 0;
    for (int w : weightArr) total += w;
    if (total <= 0) return -1;
    const int r = StateRandom::Range(0, static_cast<int>(total));
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < weightArr.size(); ++i) {
        sum += weightArr[i];
        // The strict comparison means a zero weight is never picked. With weights {2, 3, 5} and r
        // = 4 the running sums are 2 and 5, so index 1 wins; r = 0 and 1 fall to index 0.
        if (sum > r) return static_cast<int>(i);
    }
    return -1;
}

namespace {
// The k-th of the indices that `match` accepts, k drawn among their count (-1 when none): the
// draw of a pick among the listed indices, without listing them.
template <class Match>
int PickAmong(std::size_t size, Match match) {
    // The predicate runs over all indices here and again below, so it must give the same answers
    // in both passes.
    int count = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (match(i)) ++count;
    // Leaving before the draw means a failed pick does not advance the generator.
    if (count == 0) return -1;
    int k = StateRandom::Range(0, count);
    // k counts down only on accepted indices. If 1, 3 and 4 match and k is 1, index 1 lowers k to
    // 0 and index 3 is returned.
    for (std::size_t i = 0; i < size; ++i)
        if (match(i) && k-- == 0) return static_cast<int>(i);
    return -1;
}
int PickPreferring(const std::vector<bool>& flags, int parity) {
    const int preferred =
        PickAmong(flags.size(), [&](std::size_t i) { return flags[i] && static_cast<int>(i % 2) == parity; });
    // Reached only when no set flag has the wanted parity. The first attempt then made no draw, so
    // a successful pick costs one draw either way.
    return preferred >= 0 ? preferred : PickAmong(flags.size(), [&](std::size_t i) { return bool(flags[i]); });
}
}  // namespace

int FunctionMerge::GetRandBoolTrue(const std::vector<bool>& flags) {
    return PickAmong(flags.size(), [&](std::size_t i) { return bool(flags[i]); });
}
int FunctionMerge::GetRandBoolTruePreferOdd(const std::vector<bool>& flags) { return PickPreferring(flags, 1); }
int FunctionMerge::GetRandBoolTruePreferEven(const std::vector<bool>& flags) { return PickPreferring(flags, 0); }

int FunctionMerge::GetOrderBoolTrue(const std::vector<bool>& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) return static_cast<int>(i);
    return -1;
}

int FunctionMerge::GetRandIndexGreaterThanZero(std::span<const int> values) {
    return PickAmong(values.size(), [&](std::size_t i) { return values[i] > 0; });
}

float FunctionMerge::Distance(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int FunctionMerge::GetShortDistance_Index(const glm::vec3& origin, std::span<const glm::vec3> points) {
    if (points.empty()) return -1;
    if (points.size() == 1) return 0;
    const int i = NearestIndex(origin, points, [](const glm::vec3& p) { return std::optional<glm::vec3>(p); });
    // The search answers -1 when all points lie 1000 or more away. Falling back to 0 keeps the
    // result a valid index, which GetShortDistance_Pos relies on when it subscripts without a
    // check.
    return i < 0 ? 0 : i;
}

glm::vec3 FunctionMerge::GetShortDistance_Pos(const glm::vec3& origin, std::span<const glm::vec3> points) {
    if (points.empty()) {
        engine::Log::Error("GetShortDistance_Pos: no points");
        return glm::vec3(0.0f);
    }
    return points[static_cast<std::size_t>(GetShortDistance_Index(origin, points))];
}

}  // namespace game

namespace game {

void FunctionMerge::PlayBuildingPanelOpenSfx(int roomType) {
    if (roomType < 1 || roomType > 21) return;
    PlayMusicEff(static_cast<MusicType_UI>(roomType + 26));
}

}  // namespace game

#include "engine/core/game_object.h"
#include "game/framework/util/pool_mgr.h"

namespace game {

void FunctionMerge::HideAllUI(bool isHideAbove) {
    if (UIMgr* ui = UIMgr::Ins()) ui->HideAllUiPanel(isHideAbove);
}

void FunctionMerge::Spawn(const std::string& objName, SpawnCallback callback) {
    if (PoolMgr* pool = PoolMgr::Ins()) pool->Spawn(objName, std::move(callback));
}

void FunctionMerge::Spawn(const std::string& objName, engine::Transform* parent, SpawnCallback callback) {
    PoolMgr* pool = PoolMgr::Ins();
    if (!pool) return;
    // The pool answers before it returns, so the placing step holds the callback by address
    // (small enough for the pool's callback to keep in place, not on the heap).
    const SpawnCallback* then = &callback;
    pool->Spawn(objName, parent, [then](engine::Transform* t) {
        if (t) {
            t->SetLocalPosition(glm::vec3(0.0f));
            t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            t->SetLocalScale(glm::vec3(1.0f));
        }
        // Runs after placement, so the callback may override the position, rotation or scale, and
        // it also runs with null when the pool has nothing to give.
        if (*then) (*then)(t);
    });
}

engine::Transform* FunctionMerge::Despawn(engine::Transform* obj) {
    if (obj)
        if (PoolMgr* pool = PoolMgr::Ins()) pool->Despawn(obj->gameObject());
    return nullptr;
}

}  // namespace game

namespace game {

engine::Transform* FunctionMerge::GetChild(engine::Transform* t, std::span<const int> child) {
    for (int index : child) {
        // Tested before each step, so a missing child ends the walk instead of being dereferenced.
        // An empty index list returns the starting transform itself.
        if (!t) break;
        t = t->GetChild(index);
    }
    if (!t) engine::Log::Error("GetChild: no such child");
    return t;
}

engine::Transform* FunctionMerge::Parent(const engine::Component* item) {
    if (!item) {
        engine::Log::Error("Parent: item is missing");
        return nullptr;
    }
    return item->transform()->parent();
}

void FunctionMerge::SetActive(const engine::Component* obj, bool active) {
    if (obj) obj->gameObject()->SetActive(active);
}

void FunctionMerge::SetlocalScale(engine::Transform* t, float x, float y, float z) {
    // Written before the null check, so RotaV3 changes even when no transform is given. The
    // single-size overload below leaves it alone.
    RotaV3 = {x, y, z};
    if (t) t->SetLocalScale(RotaV3);
}
void FunctionMerge::SetlocalScale(engine::Transform* t, float size) {
    if (t) t->SetLocalScale(glm::vec3(size));
}
void FunctionMerge::SetlocalPosition(engine::Transform* t, float x, float y, float z) {
    RotaV3 = {x, y, z};
    if (t) t->SetLocalPosition(RotaV3);
}
void FunctionMerge::SetlocalRotation(engine::Transform* t, float x, float y, float z) {
    RotaV3 = {x, y, z};
    if (t) t->SetLocalEulerAngles(RotaV3);
}
void FunctionMerge::Reset(engine::Transform* t) {
    Reset_LScale(t);
    Reset_LRota(t);
    Reset_LPos(t);
}
void FunctionMerge::Reset_LPos(engine::Transform* t) {
    if (t) t->SetLocalPosition(glm::vec3(0.0f));
}
void FunctionMerge::Reset_LRota(engine::Transform* t) {
    // glm takes w first, so this is the identity rotation.
    if (t) t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
void FunctionMerge::Reset_LScale(engine::Transform* t) {
    if (t) t->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
