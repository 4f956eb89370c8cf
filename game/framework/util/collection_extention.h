// CollectionExtention: random picks and shuffles over lists, weighted picks, and merging,
// filtering and searching of dictionaries. Draws come from the engine's shared generator.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/framework/util/math_extension.h"

namespace game {

class CollectionExtention {
public:
    // One item at a random position; nothing (logged) for an empty list.
    template <class T>
    static std::optional<T> GetRandomItem(const std::vector<T>& list) {
        if (list.empty()) {
            engine::Log::Error("GetRandomItem: the list is empty");
            return std::nullopt;
        }
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // `count` different positions of `list`, in random order; the list is unchanged.
    template <class T>
    static std::vector<T> GetRandomItemList(const std::vector<T>& list, int count) {
        if (count > static_cast<int>(list.size())) {
            engine::Log::Error("拿取的个数大于数组长度");
            count = static_cast<int>(list.size());
        }
        if (count <= 0) return {};
        std::vector<T> shuffled = RandomList(list);
        shuffled.resize(static_cast<std::size_t>(count));
        return shuffled;
    }

    // A new list with the same items in a uniformly random order.
    template <class T>
    static std::vector<T> RandomList(const std::vector<T>& list) {
        std::vector<T> result;
        result.reserve(list.size());
        for (const T& item : list) {
            int at = engine::Random::Range(0, static_cast<int>(result.size()) + 1);
            result.insert(result.begin() + at, item);
        }
        return result;
    }

    // Shuffles in place: every position swaps with a position drawn over the whole array.
    template <class Array>
    static Array& RandomArray(Array& numArray) {
        const int n = static_cast<int>(std::size(numArray));
        for (int i = 0; i < n; ++i) {
            int j = engine::Random::Range(0, n);
            using std::swap;
            swap(numArray[static_cast<std::size_t>(i)], numArray[static_cast<std::size_t>(j)]);
        }
        return numArray;
    }

    // The union of the dictionaries. Equal pairs are taken once; a key arriving with two
    // different values fails the merge (logged, nothing returned, inputs unchanged).
    template <class Map, class... More>
    static std::optional<Map> Merge(const Map& dictionary, const More&... dictionaries) {
        std::optional<Map> result = dictionary;
        ((result = result ? MergeTwo(*result, dictionaries) : std::nullopt), ...);
        return result;
    }

    // Copies the pairs of addInDict into dict; existing keys change only with isOverride.
    template <class Map>
    static void AddRange(Map& dict, const Map& addInDict, bool isOverride) {
        for (const auto& [k, v] : addInDict) {
            auto it = dict.find(k);
            if (it == dict.end()) dict.emplace(k, v);
            else if (isOverride) it->second = v;
        }
    }

    template <class Array, class F>
    static Array& ForEach(Array& selfArray, F&& action) {
        for (auto& e : selfArray) action(e);
        return selfArray;
    }

    // First (firstOrEnd) or last pair passing func in the dictionary's order; an empty pair
    // (default key and value) when none passes.
    template <class Map, class F>
    static std::pair<typename Map::key_type, typename Map::mapped_type> Find(const Map& selfDict, F&& func,
                                                                             bool firstOrEnd) {
        std::pair<typename Map::key_type, typename Map::mapped_type> found{};
        for (const auto& kv : selfDict) {
            if (!func(kv)) continue;
            found = {kv.first, kv.second};
            if (firstOrEnd) break;
        }
        return found;
    }

    template <class Map, class F>
    static Map FindAll(const Map& selfDict, F&& func) {
        Map out;
        for (const auto& kv : selfDict)
            if (func(kv)) out.emplace(kv.first, kv.second);
        return out;
    }

    // One key picked with probability weight / sum; nothing when no weight is positive
    // (the weighted walk logs it).
    template <class Map>
    static std::optional<typename Map::key_type> GetRandomWithPower(const Map& powersDict) {
        std::vector<typename Map::key_type> keys;
        std::vector<int> weights;
        for (const auto& [k, w] : powersDict) {
            keys.push_back(k);
            weights.push_back(static_cast<int>(w));
        }
        int index = MathExtension::GetIndexByWeight(weights, -1);
        if (index < 0) return std::nullopt;
        return keys[static_cast<std::size_t>(index)];
    }

    // Exchanges two items; out-of-range positions do nothing.
    template <class T>
    static void Swap(std::vector<T>& list, int i, int j) {
        const int n = static_cast<int>(list.size());
        if (i < 0 || j < 0 || i >= n || j >= n) return;
        using std::swap;
        swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }

private:
    template <class Map>
    static std::optional<Map> MergeTwo(const Map& a, const Map& b) {
        Map out = a;
        for (const auto& [k, v] : b) {
            auto it = out.find(k);
            if (it == out.end()) {
                out.emplace(k, v);
            } else if (!(it->second == v)) {
                engine::Log::Error("Merge: an item with the same key has already been added");
                return std::nullopt;
            }
        }
        return out;
    }
};

}  // namespace game
