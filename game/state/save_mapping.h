// How the game state's own member kinds are saved: fixed-length arrays and wall-clock date-times.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/record.h"
#include "game/state/state_clock.h"

namespace engine::serial {

// A fixed-length array is saved as an array; reading demands exactly N items, so a damaged
// file can never leave a record with a short or long array.
template <class T, std::size_t N>
struct Codec<std::array<T, N>, void> {
    static void Put(Json& j, const std::array<T, N>& v) {
        j = Json::array();
        auto& arr = j.get_ref<Json::array_t&>();
        arr.reserve(N);
        for (const auto& e : v) {
            Json x;
            Codec<T>::Put(x, e);
            arr.push_back(std::move(x));
        }
    }
    static void Get(const Json& j, std::array<T, N>& v) {
        if (!j.is_array()) detail::Mismatch("array", j);
        if (j.size() != N)
            throw MappingError({}, "expected " + std::to_string(N) + " items, got " + std::to_string(j.size()));
        for (std::size_t i = 0; i < N; ++i) detail::GetAt(j[i], v[i], i);
    }
    static void Write(CborWriter& w, const std::array<T, N>& v) {
        w.ArrayHead(N);
        for (const auto& e : v) Codec<T>::Write(w, e);
    }
    static void Read(CborReader& r, std::array<T, N>& v) {
        auto c = r.BeginArray();
        std::size_t i = 0;
        while (r.Next(c)) {
            if (i >= N) throw MappingError({}, "expected " + std::to_string(N) + " items, got more");
            detail::ReadAt(r, v[i], i);
            ++i;
        }
        r.End();
        if (i != N) throw MappingError({}, "expected " + std::to_string(N) + " items, got " + std::to_string(i));
    }
};

// A date-time is its microsecond count as a 64-bit integer.
template <>
struct Codec<game::DateTime, void> {
    static void Put(Json& j, const game::DateTime& v) { j = static_cast<std::int64_t>(v.Micros()); }
    static void Get(const Json& j, game::DateTime& v) {
        std::int64_t us = 0;
        detail::GetInt(j, us);
        v = game::DateTime::FromMicros(us);
    }
    static void Write(CborWriter& w, const game::DateTime& v) { w.Int(v.Micros()); }
    static void Read(CborReader& r, game::DateTime& v) {
        std::int64_t us = 0;
        detail::ReadInt(r, us);
        v = game::DateTime::FromMicros(us);
    }
};

}  // namespace engine::serial

namespace game {

// A string or list a save may lack.
using NullableString = std::optional<std::string>;
template <class T>
using NullableList = std::optional<std::vector<T>>;

}  // namespace game
