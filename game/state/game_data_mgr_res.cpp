// The resource accounts of GameDataMgr: reads, the signed-delta change, checks and bullets.
#include <cmath>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/res_refresh_event_mgr.h"
#include "game/state/res_tips_mgr.h"
#include "game/state/state_hooks.h"

namespace game {

namespace {
// Keeps the balances of chapter resources, hero fragments, account resources and tech points
// behind one resource id, whose range selects the store. Amounts are signed deltas: SetResData
// changes a balance, and SetResNum adds the effect, the wake-up of waiting roles, task counts and
// notices around it. Chapter balances are floats and are reported in whole units rounded down, so
// several steps compare floors before and after a change. Checks can spend as well, and a list is
// spent only after its sums are covered. Bullets held for towers are tracked in bulletOccupied
// beside the balance, not taken out of it.
int Floor(float v) { return static_cast<int>(std::floor(v)); }

void NotifyAfterChange(ResType id) {
    // The rule hub hears of the change before the refresh listeners do. The balance must already
    // be written when this runs, as listeners get just the id and have to read the value
    // themselves.
    if (auto* hub = StateHooks::Get().ruleHub.get()) hub->OnResChanage(id);
    ResRefreshEventMgr::Ins()->Notify(id);
}

void WakeAndCount(ResType id, int amount) {
    auto& hooks = StateHooks::Get();
    // The amount is the gain, not the new balance. Callers in this file guard it with a test for a
    // positive number, so spending neither wakes roles nor counts for tasks.
    if (hooks.buildings) hooks.buildings->TryResumeWaitingRolesByResource(id);
    if (hooks.tasks) hooks.tasks->SetTaskMatCount(id, amount);
}
}  // namespace

// ---- reading ----

int GameDataMgr::GetResNum(ResType id, int sceneId) {
    const int v = static_cast<int>(id);
    if (IsSceneRes(v)) {
        auto* s = GetCurSceneData(sceneId);
        if (!s) return 0;
        auto it = s->resType.find(id);
        // A balance of 7.9 reads as 7. A resource with no entry yet reads as 0, and find is used
        // so that reading does not create one.
        return it == s->resType.end() ? 0 : Floor(it->second);
    }
    if (IsHeroFragRes(v)) {
        // For fragments the resource id is also the hero id, so it serves directly as the key. A
        // hero not owned has 0 fragments.
        auto* h = GetHeroDataSave(v);
        return h ? h->heroFragCount : 0;
    }
    if (IsAccountRes(v)) {
        if (!data) return 0;
        auto it = data->resType.find(id);
        return it == data->resType.end() ? 0 : it->second;
    }
    if (id == ResType::TechPoint) {
        auto* t = GeTechnologySaveData(sceneId);
        return t ? t->Point : 0;
    }
    engine::Log::Error(fmt::format("获取资源ID错误，ID：{}", v));
    return 0;
}

float GameDataMgr::GetResNumF(ResType id, int sceneId) {
    // Only chapter resources carry fractions; any other id is logged and reads as 0.
    if (!IsSceneRes(static_cast<int>(id))) {
        engine::Log::Error(fmt::format("GetResNumF 仅支持章节内资源，ID：{}", static_cast<int>(id)));
        return 0.0f;
    }
    auto* s = GetCurSceneData(sceneId);
    if (!s) return 0.0f;
    auto it = s->resType.find(id);
    return it == s->resType.end() ? 0.0f : it->second;
}

int GameDataMgr::GetFoodOutsideCanteens(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    if (!s) return 0;
    int inCanteens = 0;
    for (auto& [key, slot] : s->roomTabSave)
        if (slot.curRoom && slot.curRoom->RoomId == static_cast<int>(RoomType::canteen))
            inCanteens += std::max(0, slot.curRoom->food);
    return std::max(0, GetResNum(ResType::Food, sceneId) - inCanteens);
}

HeroSave* GameDataMgr::GetHeroDataSave(int heroId) {
    if (!data) return nullptr;
    auto it = data->heroSaveDic.find(heroId);
    return it == data->heroSaveDic.end() ? nullptr : &it->second;
}

std::map<std::int32_t, HeroSave>* GameDataMgr::GetAllHeroDataSave() { return data ? &data->heroSaveDic : nullptr; }

// ---- changing ----

std::pair<float, float> GameDataMgr::ApplySceneResDelta(ResType id, float delta, int sceneId) {
    SceneData* s = GetCurSceneData(sceneId);
    // Equal old and new values make the caller see no gain when there is no chapter data.
    if (!s) return {0.0f, 0.0f};
    // Raised on each write that reaches a store, even for a delta of 0, so a changed version does
    // not prove that a balance moved.
    ++resVersion_;
    // operator[] creates a missing entry at 0, and the reference lets the corrected value be
    // written back without a second lookup.
    float& balance = s->resType[id];
    const float oldValue = balance;
    float newValue = FunctionMerge::CorrectFloat(oldValue + delta, 2);
    // An overdraft is logged and ends at 0, not refused. Spending 5 from a balance of 3 returns
    // {3, 0}, so callers must check beforehand if the full amount matters.
    if (newValue < 0.0f) {
        engine::Log::Error(fmt::format("使用资源{}错误，为负数,已矫正 sceneId={} delta={} old={}", static_cast<int>(id),
                                       sceneId, delta, oldValue));
        newValue = 0.0f;
    }
    balance = newValue;
    return {oldValue, newValue};
}

void GameDataMgr::OnSceneResChanged(ResType id, float delta, float oldValue, float newValue, bool playEff,
                                    int effAmount) {
    auto& hooks = StateHooks::Get();
    if (id == ResType::Bullet && hooks.buildings) {
        // The sign of the requested delta decides, not the change in the balance. The weapon
        // workers are handled before the general wake-up and notices below.
        if (delta < 0.0f)
            hooks.buildings->ResumeWeaponWorkersWaitingOnBulletCap();
        else if (delta > 0.0f)
            hooks.buildings->StopWeaponWorkersAtBulletCap();
    }
    // Gain in whole units: from 4.6 to 5.1 it is 1, from 4.1 to 4.6 it is 0. A small fractional
    // gain therefore wakes nobody, but NotifyAfterChange still runs.
    const int gain = Floor(newValue) - Floor(oldValue);
    if (effAmount > 0 && playEff) ResTipsMgr::Ins()->PlayGetResEff(static_cast<int>(id), effAmount, nullptr);
    if (gain > 0) WakeAndCount(id, gain);
    NotifyAfterChange(id);
}

bool GameDataMgr::SetResData(ResType id, int num, int sceneId) {
    // num is added to the balance, not stored as the new one. This changes data without the
    // resource notices, and returns false only for an id that belongs to no store.
    const int v = static_cast<int>(id);
    if (IsSceneRes(v)) {
        ApplySceneResDelta(id, static_cast<float>(num), sceneId);
        return true;
    }
    if (IsHeroFragRes(v)) {
        SetHeroDataSave(v, num);
        return true;
    }
    if (IsAccountRes(v)) {
        if (!data) return true;
        ++resVersion_;
        int amount = num;
        // The buff applies to gains alone, so spending hero experience costs exactly num.
        // nearbyintf in the default rounding mode sends halves to the even number: 12.5 becomes
        // 12.
        if (id == ResType::HeroExp && num > 0)
            amount = static_cast<int>(
                std::nearbyintf(GlobalBuffMgr::GetBuffed(BuffEffectType::HeroExpGain_8, static_cast<float>(num))));
        int& balance = data->resType[id];
        balance += amount;
        if (balance < 0) {
            engine::Log::Error(fmt::format("使用资源{}错误，为负数,已矫正", v));
            balance = 0;
        }
        return true;
    }
    if (id == ResType::TechPoint) {
        // Missing technology data leaves everything unchanged, yet the call still returns true
        // because the id itself is valid.
        if (auto* t = GeTechnologySaveData(sceneId)) {
            ++resVersion_;
            t->Point += num;
            if (t->Point < 0) {
                engine::Log::Error(fmt::format("使用资源{}错误，为负数,已矫正", v));
                t->Point = 0;
            }
        }
        return true;
    }
    // ResType::None also returns false but is not logged.
    if (id != ResType::None) engine::Log::Error(fmt::format("设置资源ID错误，ID：{}", v));
    return false;
}

void GameDataMgr::SetResNum(ResType id, int num, bool playEff, int sceneId) {
    if (IsSceneRes(static_cast<int>(id))) {
        // Chapter resources need the old and new balance to work out the whole units gained, which
        // SetResData does not return, so this path applies the delta itself.
        const auto [oldValue, newValue] = ApplySceneResDelta(id, static_cast<float>(num), sceneId);
        OnSceneResChanged(id, static_cast<float>(num), oldValue, newValue, playEff, num > 0 && playEff ? num : 0);
        return;
    }
    // For the other stores the effect, task count and wake-up below use num as passed; a hero
    // experience bonus added inside SetResData is not part of them.
    SetResData(id, num, sceneId);
    if (playEff) ResTipsMgr::Ins()->PlayGetResEff(static_cast<int>(id), num, nullptr);
    if (num > 0) WakeAndCount(id, num);
    NotifyAfterChange(id);
}

void GameDataMgr::SetResNum(const std::vector<int>& ids, const std::vector<int>& nums, bool playEff, int sceneId) {
    // Surplus entries of the longer list are ignored. Each pair is a full change with its own
    // notices.
    const std::size_t n = std::min(ids.size(), nums.size());
    for (std::size_t i = 0; i < n; ++i) SetResNum(ids[i], nums[i], playEff, sceneId);
}

void GameDataMgr::SetResNumF(ResType id, float num, bool playEff, int sceneId) {
    if (!IsSceneRes(static_cast<int>(id))) {
        engine::Log::Error(fmt::format("SetResNumF 仅支持章节内资源，ID：{}", static_cast<int>(id)));
        return;
    }
    const auto [oldValue, newValue] = ApplySceneResDelta(id, num, sceneId);
    // The effect shows whole units gained, not num: a balance going from 2.7 to 4.2 shows 4 - 2 =
    // 2. Losses show nothing.
    const int eff = playEff ? std::max(0, Floor(newValue) - Floor(oldValue)) : 0;
    OnSceneResChanged(id, num, oldValue, newValue, playEff, eff);
}

// Changes the balance without the effect, wake-up, task count or notices. SetResNum_showAfterEff
// can supply the last three later.
void GameDataMgr::SetResNum_dataOnly(ResType id, int num, int sceneId) { SetResData(id, num, sceneId); }

void GameDataMgr::SetResNum_showAfterEff(ResType id, int num, int /*sceneId*/) {
    // Leaves the balance alone, so the change must have been made before; num here only feeds the
    // wake-up and task count.
    if (num > 0) WakeAndCount(id, num);
    NotifyAfterChange(id);
}

void GameDataMgr::SetHeroDataSave(int heroId, int num) {
    if (!data) return;
    ++resVersion_;
    auto it = data->heroSaveDic.find(heroId);
    if (it == data->heroSaveDic.end()) {
        // The hero is in the map before the hooks run, so a handler that looks it up finds it. Its
        // fragments are added only after them.
        it = data->heroSaveDic.emplace(heroId, HeroSave(heroId)).first;
        auto& hooks = StateHooks::Get();
        if (hooks.analytics) hooks.analytics->HeroObtained(heroId);
        if (hooks.heroDeploy) hooks.heroDeploy->OnHeroOwned(heroId);
        if (hooks.ruleHub) hooks.ruleHub->OnRecruitHero(heroId);
        // Granting 10 fragments of a hero not yet owned creates the hero and adds 9.
        num -= 1;  // the first fragment becomes the hero
    }
    it->second.heroFragCount += num;
}

// ---- checking and spending ----

bool GameDataMgr::CheckResNum(ResType id, int num, bool use, int sceneId) {
    const int v = static_cast<int>(id);
    if (IsSceneRes(v)) {
        // Compares the exact float, so 4.99 does not cover a cost of 5.
        if (GetResNumF(id, sceneId) < static_cast<float>(num)) return false;
        if (use) SetResNum(id, -num, false, sceneId);
        return true;
    }
    if (IsHeroFragRes(v)) {
        HeroSave* h = GetHeroDataSave(v);
        if (!h || h->heroFragCount < num) return false;
        if (use) {
            // Deducted in place, so the version rises but no refresh notice or rule hook is
            // triggered, unlike the chapter and account branches. Tech points below work the same
            // way.
            ++resVersion_;
            h->heroFragCount -= num;
        }
        return true;
    }
    if (IsAccountRes(v)) {
        if (!data) return false;
        auto it = data->resType.find(id);
        // A missing account entry fails the check even for a cost of 0, whereas a missing chapter
        // entry reads as 0 and passes.
        if (it == data->resType.end() || it->second < num) return false;
        if (use) SetResNum(id, -num, false, sceneId);
        return true;
    }
    if (id == ResType::TechPoint) {
        auto* t = GeTechnologySaveData(sceneId);
        if (!t || t->Point < num) return false;
        if (use) {
            ++resVersion_;
            t->Point -= num;
        }
        return true;
    }
    engine::Log::Error(fmt::format("检测资源ID错误，ID：{}", v));
    return false;
}

bool GameDataMgr::CheckListAllOrNothing(const std::vector<std::pair<int, int>>& entries, bool use, int sceneId) {
    // The same id may appear twice in a cost list: what must be covered is the sum per id.
    std::vector<std::pair<int, std::int64_t>> totals;
    for (const auto& entry : entries) {
        const int id = entry.first;
        const int num = entry.second;
        // Ids of 0 or below are treated as empty places in the list, here and again when spending.
        if (id <= 0) continue;
        auto it = std::find_if(totals.begin(), totals.end(), [id](const auto& t) { return t.first == id; });
        if (it == totals.end())
            totals.emplace_back(id, num);
        else
            it->second += num;
    }
    for (const auto& [id, total] : totals) {
        // Sums are kept in 64 bits so that repeated ids cannot wrap round. Two entries of
        // 2,000,000,000 make 4,000,000,000, which is cut to 2,147,483,647 for the check.
        const int need = static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
        // Checks the sum per id without spending. With a balance of 50, entries of 30 and 40 for
        // the same id would each pass alone, but their total of 70 fails.
        if (!CheckResNum(static_cast<ResType>(id), need, false, sceneId)) return false;
    }
    // Runs after all totals have passed, so a failed list has spent nothing. Spending goes entry
    // by entry through SetResNum, so fragments and tech points send notices here too.
    if (use)
        for (const auto& [id, num] : entries)
            if (id > 0) SetResNum(static_cast<ResType>(id), -num, false, sceneId);
    return true;
}

namespace {
template <class I, class N>
std::vector<std::pair<int, int>> Pairs(const std::vector<I>& ids, const std::vector<N>& nums) {
    std::vector<std::pair<int, int>> out;
    // Pairs by position and stops at the shorter list; the casts widen 16-bit ids and amounts so
    // that one routine can serve all three overloads.
    const std::size_t n = std::min(ids.size(), nums.size());
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.emplace_back(static_cast<int>(ids[i]), static_cast<int>(nums[i]));
    return out;
}
}  // namespace

bool GameDataMgr::CheckResNum(const std::vector<int>& ids, const std::vector<int>& nums, bool use, int sceneId) {
    return CheckListAllOrNothing(Pairs(ids, nums), use, sceneId);
}
bool GameDataMgr::CheckResNum(const std::vector<std::int16_t>& ids, const std::vector<std::int16_t>& nums, bool use,
                              int sceneId) {
    return CheckListAllOrNothing(Pairs(ids, nums), use, sceneId);
}
bool GameDataMgr::CheckResNum(const std::vector<std::int16_t>& ids, const std::vector<int>& nums, bool use,
                              int sceneId) {
    return CheckListAllOrNothing(Pairs(ids, nums), use, sceneId);
}

bool GameDataMgr::CheckResNum(const std::vector<ResType>& ids, const std::vector<int>& nums) {
    const std::size_t n = std::min(ids.size(), nums.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!CheckResNum(ids[i], nums[i], false, -1)) return false;
    return true;
}

// ---- bullets ----

int GameDataMgr::GetBulletUnoccupiedCount(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    if (!s) return 0;
    // The occupied count can exceed the balance, for example while ConsumeCombatBullets is
    // running, so the result is held at 0 or above.
    return std::max(0, GetResNum(ResType::Bullet, sceneId) - s->bulletOccupied);
}

bool GameDataMgr::TryOccupyBulletsForReload(int amount, int sceneId) {
    if (amount <= 0) return true;
    auto* s = GetCurSceneData(sceneId);
    if (!s) return false;
    // With 30 bullets and 25 occupied, a request for 10 finds 5 free and is refused whole; there
    // is no partial reservation. Success raises bulletOccupied and leaves the balance as it is.
    if (GetResNum(ResType::Bullet, sceneId) - s->bulletOccupied < amount) return false;
    s->bulletOccupied += amount;
    return true;
}

void GameDataMgr::ReleaseOccupyBullets(int amount, int sceneId) {
    if (amount <= 0) return;
    // Releasing more than is occupied stops at 0, so a surplus release cannot create free bullets
    // beyond the balance.
    if (auto* s = GetCurSceneData(sceneId)) s->bulletOccupied = std::max(0, s->bulletOccupied - amount);
}

void GameDataMgr::ConsumeCombatBullets(int amount, int sceneId) {
    if (amount <= 0) return;
    // The balance falls before the reservation does, so listeners called from SetResNum never see
    // the fired bullets as free. With 30 bullets, 25 occupied and 10 fired, they see 20 against
    // 25, so 0 free; after the release it is 20 against 15, the same 5 free as before.
    SetResNum(ResType::Bullet, -amount, false, sceneId);
    ReleaseOccupyBullets(amount, sceneId);
}

void GameDataMgr::RecalculateBulletOccupiedFromCombatSaves(int sceneId) {
    auto* s = GetCurSceneData(sceneId);
    if (!s) return;
    int sum = 0;
    // Rebuilds the figure from the bullets loaded in the saved towers instead of adjusting it, so
    // whatever bulletOccupied held before is overwritten.
    for (const auto& t : s->towersSave)
        if (t) sum += t->curBulletCount;
    // Bullets reserved for reloads are not in the tower saves and come from this hook; without it
    // the loaded bullets alone make up the sum.
    if (auto* reserves = StateHooks::Get().bulletReserves.get()) sum += reserves->ReloadReserveBullets();
    s->bulletOccupied = sum;
}

}  // namespace game
