// FunctionMerge: the shared game helpers (number and time formats, rounding, random and nearest
// picks, and the sound helpers that turn sound ids into table rows for the audio manager).
#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/framework/audio/audio_types.h"
#include "game/framework/audio/game_sounds.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/state_random.h"

namespace game {

class FunctionMerge {
public:
    // ---- screens (the UI panel manager keys them by class name) ----
    template <class T>
    static void ShowUI(std::shared_ptr<UIData> data = nullptr) {
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUI<T>({}, std::move(data));
    }
    template <class T>
    static void ShowUI(std::function<void(T*)> callback, std::shared_ptr<UIData> data) {
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUI<T>(std::move(callback), std::move(data));
    }
    template <class T>
    static void HideUI(std::function<void()> callback = {}) {
        if (UIMgr* ui = UIMgr::Ins()) ui->HideUI<T>(callback);
    }
    template <class T>
    static T* GetUI() {
        UIMgr* ui = UIMgr::Ins();
        return ui ? ui->GetUIByAllLoadedDic<T>() : nullptr;
    }
    template <class T>
    static T* GetShowingUI() {
        UIMgr* ui = UIMgr::Ins();
        return ui ? ui->GetShowingUI<T>() : nullptr;
    }
    template <class T>
    static bool CheckUIIsShow() {
        UIMgr* ui = UIMgr::Ins();
        return ui && ui->CheckUIIsShow<T>();
    }
    static void HideAllUI(bool isHideAbove);

    // ---- pooled objects ----
    // The pool answers before Spawn returns (a free object, a new one, or nothing when the
    // template is missing).
    using SpawnCallback = std::function<void(engine::Transform*)>;
    static void Spawn(const std::string& objName, SpawnCallback callback);
    // Parented under parent at local position zero, no rotation, scale one.
    static void Spawn(const std::string& objName, engine::Transform* parent, SpawnCallback callback);
    // Hands the object back to its pool; always answers null, for the caller to clear its field.
    static engine::Transform* Despawn(engine::Transform* obj);

    // ---- transforms and components ----
    // Walks down the child indexes in order; null (logged) when one is missing.
    static engine::Transform* GetChild(engine::Transform* t, std::span<const int> child);
    // The parent of the component's transform; a missing item is logged and answers null.
    static engine::Transform* Parent(const engine::Component* item);
    static void SetActive(const engine::Component* obj, bool active);
    static void SetlocalScale(engine::Transform* t, float x, float y, float z);
    static void SetlocalScale(engine::Transform* t, float size);
    static void SetlocalPosition(engine::Transform* t, float x, float y, float z);
    static void SetlocalRotation(engine::Transform* t, float x, float y, float z);  // Euler degrees
    static void Reset(engine::Transform* t);
    static void Reset_LPos(engine::Transform* t);
    static void Reset_LRota(engine::Transform* t);
    static void Reset_LScale(engine::Transform* t);
    // The last values given to SetlocalScale, SetlocalPosition or SetlocalRotation.
    static inline glm::vec3 RotaV3{0.0f};

    // ---- numbers and time ----
    // Below 10000 "#,##0"; from 10000 on divided by 1000 per unit step, one decimal (halves to
    // even), shortest form, unit suffix ("12.3K", "1000K").
    static std::string NumberExtension(std::int64_t num);
    static std::string NumberExtension(const boost::multiprecision::cpp_int& num) { return ComputeIndex(num); }
    static std::string ComputeIndex(const boost::multiprecision::cpp_int& amount);
    // "mm:ss" below 3660 s, else "hh:mm:ss" (hours may exceed two digits).
    static std::string TimeToString(int seconds);
    static std::string TimeToString(float seconds) { return TimeToString(static_cast<int>(seconds)); }
    static int CeilToInt(float value);
    // value x 10^keepNum in single precision, rounded half to even, divided back.
    static float CorrectFloat(float value, int keepNum);
    static void CorrectFloat(float value, float& rounded, int keepNum) { rounded = CorrectFloat(value, keepNum); }
    // Cuts the array before the first zero at position 1 or later; a missing array gives [].
    static std::vector<int> TrimFromSecondZero(const std::optional<std::vector<int>>& arr);

    static constexpr const char* NumStrUnit[22] = {"",  "K",  "M",  "B",  "T",  "q",  "Q",  "s",
                                                   "S", "o",  "N",  "d",  "U",  "D",  "Td", "qd",
                                                   "Qd", "sd", "Sd", "od", "Nd", "v"};

    // ---- random picks (uniform draws from the engine generator) ----
    // Index of the weighted choice; -1 when every weight is 0 or the array is empty.
    static int CheckWeight(std::span<const int> weightArr);
    static int GetRandBoolTrue(const std::vector<bool>& flags);
    static int GetRandBoolTruePreferOdd(const std::vector<bool>& flags);
    static int GetRandBoolTruePreferEven(const std::vector<bool>& flags);
    static int GetOrderBoolTrue(const std::vector<bool>& flags);
    static int GetRandIndexGreaterThanZero(std::span<const int> values);
    // A uniformly chosen element; empty (with a log) for an empty input.
    template <class T>
    static std::optional<T> GetRandIndex(std::span<const T> items) {
        if (items.empty()) {
            engine::Log::Error("GetRandIndex: empty list");
            return std::nullopt;
        }
        return items[static_cast<std::size_t>(StateRandom::Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static int GetIndex(std::span<const T> items, const T& item) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == item) return static_cast<int>(i);
        return -1;
    }
    // In-place Fisher-Yates shuffle drawing from the engine generator. A missing list is logged.
    template <class T>
    static void ListShuffle(std::vector<T>* list) {
        if (!list) {
            engine::Log::Error("ListShuffle: list is missing");
            return;
        }
        for (int n = static_cast<int>(list->size()); n > 1; --n) {
            const int j = StateRandom::Range(0, n);
            std::swap((*list)[static_cast<std::size_t>(j)], (*list)[static_cast<std::size_t>(n - 1)]);
        }
    }

    // ---- nearest picks: best distance starts at 1000, strictly nearer wins ----
    static constexpr float kNearestBound = 1000.0f;
    // Index of the nearest position (missing entries skipped), or -1 when none is nearer than 1000.
    template <class Range, class PosOf>
    static int NearestIndex(const glm::vec3& origin, const Range& items, PosOf posOf) {
        float best = kNearestBound;
        int bestIndex = -1, i = 0;
        for (const auto& item : items) {
            if (auto p = posOf(item)) {
                const float d = Distance(origin, *p);
                if (d < best) {
                    best = d;
                    bestIndex = i;
                }
            }
            ++i;
        }
        return bestIndex;
    }
    // -1 for no points, 0 for one point without measuring, else the nearest or 0.
    static int GetShortDistance_Index(const glm::vec3& origin, std::span<const glm::vec3> points);
    // The point at that index; the zero point (with a log) for no points.
    static glm::vec3 GetShortDistance_Pos(const glm::vec3& origin, std::span<const glm::vec3> points);
    static float Distance(const glm::vec3& a, const glm::vec3& b);

    // ---- sounds (the game's sound rows through the audio manager, game_sounds.h) ----
    static void PlayMusicEff(MusicType_UI musicEff) { GameSounds::PlayMusicEff(musicEff); }
    static void PlayMusicEff(BattleAudioType musicEff, engine::audio::AudioSource* source, bool loop) {
        GameSounds::PlayMusicEff(musicEff, source, loop);
    }
    static void SpotMusicEff(const engine::Ref<engine::audio::AudioSource>& source) { GameSounds::SpotMusicEff(source); }
    static void PlayMainBGM(BGMusicType type) { GameSounds::PlayMainBGM(type); }
    static void PlayMainBGM(const std::string& musicName, float volume) { GameSounds::PlayMainBGM(musicName, volume); }
    // The room screen's opening sound: room kind n (1..21) plays MusicType_UI n + 26; others none.
    static void PlayBuildingPanelOpenSfx(int roomType);
};

}  // namespace game
