// Member-name mapping of saved records: one declaration per record serves JSON and CBOR saves.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <concepts>
#include <functional>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/serial/cbor_stream.h"

// Declaring a record:
//
//     struct RoomSave {
//         std::int32_t id = 0;
//         float progress = 0;
//         std::vector<std::int32_t> workers;
//         SHELTER_RECORD(RoomSave, id, progress, workers)
//     };
//
// Every listed member is written under its own name. On reading, members missing from the
// data keep the value the record's default constructor gives them, members the record does
// not list are skipped, and anything of the wrong kind or out of range for its C++ type is a
// MappingError naming the member ("RoomSave.workers[3]: 300 is out of range for int8").
//
// Kinds and how they are stored:
// - bool, every integer width, float, double, std::string, enums (as their underlying integer;
//   a value outside the member's integer width is an error, never silently cut).
// - float is stored as the double it converts to exactly, so it reads back bit for bit; the
//   CBOR writer then stores it in four bytes.
// - std::optional<T> and std::unique_ptr<T>: null when empty, so null and "" or [] stay apart.
// - std::vector, std::deque, std::list: arrays. std::set / std::unordered_set: arrays in
//   ascending order.
// - maps keyed by text: objects; maps keyed by integers or enums: arrays of [key, value]
//   pairs. Either way in ascending key order, also for unordered maps, so saving the same
//   state twice gives the same bytes.
// - std::chrono::duration and time_point (date-times): their tick count as a 64-bit integer.
// - nested records.
#define SHELTER_RECORD(Type, ...)                                              \
    static constexpr std::string_view RecordName() { return #Type; }           \
    SHELTER_RECORD_MEMBERS(Type, __VA_ARGS__)

// The member list alone, for records that name themselves (templates such as SerializableList).
#define SHELTER_RECORD_MEMBERS(Type, ...)                                                  \
    template <class ShelterVisitor>                                                        \
    void VisitMembers(ShelterVisitor&& shelter_visit) {                                    \
        SHELTER_SERIAL_FOR_EACH(SHELTER_SERIAL_VISIT_MEMBER, __VA_ARGS__)                  \
    }                                                                                      \
    template <class ShelterVisitor>                                                        \
    void VisitMembers(ShelterVisitor&& shelter_visit) const {                              \
        SHELTER_SERIAL_FOR_EACH(SHELTER_SERIAL_VISIT_MEMBER, __VA_ARGS__)                  \
    }                                                                                      \
    friend void to_json(nlohmann::json& j, const Type& r) { ::engine::serial::RecordToJson(j, r); } \
    friend void from_json(const nlohmann::json& j, Type& r) { ::engine::serial::RecordFromJson(j, r); }

#define SHELTER_SERIAL_VISIT_MEMBER(m) shelter_visit(#m, m);

// A for-each over up to 256 macro arguments.
#define SHELTER_SERIAL_PARENS ()
#define SHELTER_SERIAL_EXPAND(...) SHELTER_SERIAL_EXPAND4(SHELTER_SERIAL_EXPAND4(SHELTER_SERIAL_EXPAND4(SHELTER_SERIAL_EXPAND4(__VA_ARGS__))))
#define SHELTER_SERIAL_EXPAND4(...) SHELTER_SERIAL_EXPAND3(SHELTER_SERIAL_EXPAND3(SHELTER_SERIAL_EXPAND3(SHELTER_SERIAL_EXPAND3(__VA_ARGS__))))
#define SHELTER_SERIAL_EXPAND3(...) SHELTER_SERIAL_EXPAND2(SHELTER_SERIAL_EXPAND2(SHELTER_SERIAL_EXPAND2(SHELTER_SERIAL_EXPAND2(__VA_ARGS__))))
#define SHELTER_SERIAL_EXPAND2(...) SHELTER_SERIAL_EXPAND1(SHELTER_SERIAL_EXPAND1(SHELTER_SERIAL_EXPAND1(SHELTER_SERIAL_EXPAND1(__VA_ARGS__))))
#define SHELTER_SERIAL_EXPAND1(...) __VA_ARGS__
#define SHELTER_SERIAL_FOR_EACH(macro, ...) __VA_OPT__(SHELTER_SERIAL_EXPAND(SHELTER_SERIAL_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define SHELTER_SERIAL_FOR_EACH_STEP(macro, a1, ...) macro(a1) __VA_OPT__(SHELTER_SERIAL_FOR_EACH_AGAIN SHELTER_SERIAL_PARENS(macro, __VA_ARGS__))
#define SHELTER_SERIAL_FOR_EACH_AGAIN() SHELTER_SERIAL_FOR_EACH_STEP

namespace engine::serial {

using Json = nlohmann::json;

// A value that does not fit the record it is read into. `where` is the member path.
class MappingError : public std::runtime_error {
public:
    MappingError(std::string where, std::string problem)
        : std::runtime_error(problem), where_(std::move(where)), problem_(std::move(problem)) {}
    const std::string& where() const { return where_; }
    const std::string& problem() const { return problem_; }
    // "RoomSave.workers[3]: 300 is out of range for int8"
    std::string Describe() const { return where_.empty() ? problem_ : where_ + ": " + problem_; }
    MappingError Inside(std::string_view step) const {
        std::string w(step);
        if (!where_.empty()) w += (where_.front() == '[' ? "" : ".") + where_;
        return MappingError(std::move(w), problem_);
    }

private:
    std::string where_;
    std::string problem_;
};

template <class T>
concept Record = requires(T& t, const T& c) {
    { T::RecordName() };
    t.VisitMembers([](const char*, auto&) {});
    c.VisitMembers([](const char*, const auto&) {});
};

// How each kind of member is stored. Specialised below; a member of a kind with no codec
// fails to compile, which is the point: every saved kind has one deliberate form.
template <class T, class = void>
struct Codec;

namespace detail {

[[noreturn]] inline void Mismatch(const char* expected, const Json& j) {
    throw MappingError({}, std::string("expected ") + expected + ", got " + j.type_name());
}

template <class T>
const char* IntName() {
    if constexpr (std::is_signed_v<T>) {
        switch (sizeof(T)) {
            case 1: return "int8";
            case 2: return "int16";
            case 4: return "int32";
            default: return "int64";
        }
    } else {
        switch (sizeof(T)) {
            case 1: return "uint8";
            case 2: return "uint16";
            case 4: return "uint32";
            default: return "uint64";
        }
    }
}

template <class T>
void GetInt(const Json& j, T& out) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            throw MappingError({}, std::to_string(u) + " is out of range for " + IntName<T>());
        out = static_cast<T>(u);
    } else if (j.is_number_integer()) {
        const auto s = j.get<std::int64_t>();
        if (!std::in_range<T>(s))
            throw MappingError({}, std::to_string(s) + " is out of range for " + IntName<T>());
        out = static_cast<T>(s);
    } else {
        Mismatch("integer", j);
    }
}

template <class T>
void ReadInt(CborReader& r, T& out) {
    const auto i = r.ReadInteger();
    if (!i.negative) {
        if (i.magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            throw MappingError({}, std::to_string(i.magnitude) + " is out of range for " + IntName<T>());
        out = static_cast<T>(i.magnitude);
        return;
    }
    if (i.magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw MappingError({}, "-1-" + std::to_string(i.magnitude) + " is out of range for " + IntName<T>());
    const std::int64_t s = -1 - static_cast<std::int64_t>(i.magnitude);
    if (!std::in_range<T>(s)) throw MappingError({}, std::to_string(s) + " is out of range for " + IntName<T>());
    out = static_cast<T>(s);
}

template <class T>
concept Sequence = requires(T& t) {
    typename T::value_type;
    t.push_back(std::declval<typename T::value_type>());
    t.begin();
} && !std::same_as<T, std::string>;

template <class T>
concept SetLike = requires(T& t) {
    typename T::key_type;
    t.insert(std::declval<typename T::key_type>());
} && !requires { typename T::mapped_type; };

template <class T>
concept MapLike = requires(T& t) {
    typename T::key_type;
    typename T::mapped_type;
    t.emplace(std::declval<typename T::key_type>(), std::declval<typename T::mapped_type>());
};

template <class K>
concept IntegerKey = (std::integral<K> && !std::same_as<K, bool>) || std::is_enum_v<K>;

template <class C>
concept KeptAscending = requires { typename C::key_compare; } &&
                        std::is_same_v<typename C::key_compare, std::less<typename C::key_type>>;

// Visits the elements of a keyed container in ascending key order. A container that keeps that
// order is walked in place; any other is sorted through a kept list of element pointers (one list
// per nesting depth of the container type, on each thread), so saving the same state again
// allocates nothing.
template <class C, class KeyOf, class Visit>
void ForEachSorted(const C& c, KeyOf key, Visit&& visit) {
    if constexpr (KeptAscending<C>) {
        for (const auto& e : c) visit(e);
    } else {
        using Ref = const typename C::value_type*;
        thread_local std::vector<std::unique_ptr<std::vector<Ref>>> kept;
        thread_local std::size_t depth = 0;
        if (kept.size() <= depth) kept.push_back(std::make_unique<std::vector<Ref>>());
        std::vector<Ref>& refs = *kept[depth];
        struct Nest {
            std::size_t& depth;
            explicit Nest(std::size_t& d) : depth(d) { ++depth; }
            ~Nest() { --depth; }
        } nest(depth);
        refs.clear();
        for (const auto& e : c) refs.push_back(&e);
        std::sort(refs.begin(), refs.end(), [&](Ref a, Ref b) { return key(*a) < key(*b); });
        for (Ref e : refs) visit(*e);
    }
}

template <class T>
void Put(Json& j, const T& v) {
    Codec<T>::Put(j, v);
}

template <class T>
void Get(const Json& j, T& v) {
    Codec<T>::Get(j, v);
}

// Reads j into v, prefixing any error with `step`.
template <class T, class Step>
void GetAt(const Json& j, T& v, Step&& step) {
    try {
        Codec<T>::Get(j, v);
    } catch (const MappingError& e) {
        if constexpr (std::is_integral_v<std::decay_t<Step>>) {
            throw e.Inside("[" + std::to_string(step) + "]");
        } else {
            throw e.Inside(step);
        }
    }
}

// Reads the next CBOR item into v, prefixing any mapping error with `step`.
template <class T, class Step>
void ReadAt(CborReader& r, T& v, Step&& step) {
    try {
        Codec<T>::Read(r, v);
    } catch (const MappingError& e) {
        if constexpr (std::is_integral_v<std::decay_t<Step>>) {
            throw e.Inside("[" + std::to_string(step) + "]");
        } else {
            throw e.Inside(step);
        }
    }
}

}  // namespace detail

template <>
struct Codec<bool> {
    static void Put(Json& j, bool v) { j = v; }
    static void Get(const Json& j, bool& v) {
        if (!j.is_boolean()) detail::Mismatch("bool", j);
        v = j.get<bool>();
    }
    static void Write(CborWriter& w, bool v) { w.Bool(v); }
    static void Read(CborReader& r, bool& v) { v = r.ReadBool(); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Put(Json& j, T v) {
        if constexpr (std::is_signed_v<T>) {
            j = static_cast<std::int64_t>(v);
        } else {
            j = static_cast<std::uint64_t>(v);
        }
    }
    static void Get(const Json& j, T& v) { detail::GetInt(j, v); }
    static void Write(CborWriter& w, T v) {
        if constexpr (std::is_signed_v<T>) {
            w.Int(v);
        } else {
            w.UInt(v);
        }
    }
    static void Read(CborReader& r, T& v) { detail::ReadInt(r, v); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Put(Json& j, T v) { j = static_cast<double>(v); }
    static void Get(const Json& j, T& v) {
        double d = 0;
        if (j.is_number_float()) {
            d = j.get<double>();
        } else if (j.is_number_unsigned()) {
            d = static_cast<double>(j.get<std::uint64_t>());
        } else if (j.is_number_integer()) {
            d = static_cast<double>(j.get<std::int64_t>());
        } else {
            detail::Mismatch("number", j);
        }
        Narrow(d, v);
    }
    static void Write(CborWriter& w, T v) { w.Double(static_cast<double>(v)); }
    static void Read(CborReader& r, T& v) { Narrow(r.ReadNumber(), v); }
    static void Narrow(double d, T& v) {
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            throw MappingError({}, std::to_string(d) + " is out of range for float");
        v = static_cast<T>(d);
    }
};

template <>
struct Codec<std::string> {
    static void Put(Json& j, const std::string& v) { j = v; }
    static void Get(const Json& j, std::string& v) {
        if (!j.is_string()) detail::Mismatch("string", j);
        v = j.get_ref<const std::string&>();
    }
    static void Write(CborWriter& w, const std::string& v) { w.Text(v); }
    static void Read(CborReader& r, std::string& v) { v = r.ReadText(); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static void Put(Json& j, T v) { Codec<U>::Put(j, static_cast<U>(v)); }
    static void Get(const Json& j, T& v) {
        U u{};
        Codec<U>::Get(j, u);
        v = static_cast<T>(u);
    }
    static void Write(CborWriter& w, T v) { Codec<U>::Write(w, static_cast<U>(v)); }
    static void Read(CborReader& r, T& v) {
        U u{};
        Codec<U>::Read(r, u);
        v = static_cast<T>(u);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Put(Json& j, const std::optional<T>& v) {
        if (v) {
            Codec<T>::Put(j, *v);
        } else {
            j = nullptr;
        }
    }
    static void Get(const Json& j, std::optional<T>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T t{};
        Codec<T>::Get(j, t);
        v = std::move(t);
    }
    static void Write(CborWriter& w, const std::optional<T>& v) {
        if (v) {
            Codec<T>::Write(w, *v);
        } else {
            w.Null();
        }
    }
    static void Read(CborReader& r, std::optional<T>& v) {
        if (r.NextIsNull()) {
            v.reset();
            return;
        }
        T t{};
        Codec<T>::Read(r, t);
        v = std::move(t);
    }
};

template <class T>
struct Codec<std::unique_ptr<T>> {
    static void Put(Json& j, const std::unique_ptr<T>& v) {
        if (v) {
            Codec<T>::Put(j, *v);
        } else {
            j = nullptr;
        }
    }
    static void Get(const Json& j, std::unique_ptr<T>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        auto t = std::make_unique<T>();
        Codec<T>::Get(j, *t);
        v = std::move(t);
    }
    static void Write(CborWriter& w, const std::unique_ptr<T>& v) {
        if (v) {
            Codec<T>::Write(w, *v);
        } else {
            w.Null();
        }
    }
    static void Read(CborReader& r, std::unique_ptr<T>& v) {
        if (r.NextIsNull()) {
            v.reset();
            return;
        }
        auto t = std::make_unique<T>();
        Codec<T>::Read(r, *t);
        v = std::move(t);
    }
};

template <class Rep, class Period>
struct Codec<std::chrono::duration<Rep, Period>> {
    using D = std::chrono::duration<Rep, Period>;
    static_assert(std::is_integral_v<Rep>, "saved durations count whole ticks");
    static void Put(Json& j, const D& v) { j = static_cast<std::int64_t>(v.count()); }
    static void Get(const Json& j, D& v) {
        std::int64_t n = 0;
        detail::GetInt(j, n);
        v = D(static_cast<Rep>(n));
    }
    static void Write(CborWriter& w, const D& v) { w.Int(static_cast<std::int64_t>(v.count())); }
    static void Read(CborReader& r, D& v) {
        std::int64_t n = 0;
        detail::ReadInt(r, n);
        v = D(static_cast<Rep>(n));
    }
};

template <class Clock, class Dur>
struct Codec<std::chrono::time_point<Clock, Dur>> {
    using TP = std::chrono::time_point<Clock, Dur>;
    static void Put(Json& j, const TP& v) { Codec<Dur>::Put(j, v.time_since_epoch()); }
    static void Get(const Json& j, TP& v) {
        Dur d{};
        Codec<Dur>::Get(j, d);
        v = TP(d);
    }
    static void Write(CborWriter& w, const TP& v) { Codec<Dur>::Write(w, v.time_since_epoch()); }
    static void Read(CborReader& r, TP& v) {
        Dur d{};
        Codec<Dur>::Read(r, d);
        v = TP(d);
    }
};

template <class C>
struct Codec<C, std::enable_if_t<detail::Sequence<C> && !detail::SetLike<C>>> {
    using T = typename C::value_type;
    static void Put(Json& j, const C& v) {
        j = Json::array();
        auto& arr = j.get_ref<Json::array_t&>();
        arr.reserve(v.size());
        for (const auto& e : v) {
            Json x;
            Codec<T>::Put(x, static_cast<const T&>(e));
            arr.push_back(std::move(x));
        }
    }
    static void Get(const Json& j, C& v) {
        if (!j.is_array()) detail::Mismatch("array", j);
        v.clear();
        if constexpr (requires { v.reserve(std::size_t{}); }) v.reserve(j.size());
        std::size_t i = 0;
        for (const auto& e : j) {
            T t{};
            detail::GetAt(e, t, i++);
            v.push_back(std::move(t));
        }
    }
    static void Write(CborWriter& w, const C& v) {
        w.ArrayHead(v.size());
        for (const auto& e : v) Codec<T>::Write(w, static_cast<const T&>(e));
    }
    static void Read(CborReader& r, C& v) {
        auto c = r.BeginArray();
        v.clear();
        if constexpr (requires { v.reserve(std::size_t{}); }) {
            if (!c.indefinite) v.reserve(static_cast<std::size_t>(c.left));
        }
        std::size_t i = 0;
        while (r.Next(c)) {
            T t{};
            detail::ReadAt(r, t, i++);
            v.push_back(std::move(t));
        }
        r.End();
    }
};

template <class C>
struct Codec<C, std::enable_if_t<detail::SetLike<C>>> {
    using T = typename C::key_type;
    static void Put(Json& j, const C& v) {
        j = Json::array();
        detail::ForEachSorted(v, [](const T& x) -> const T& { return x; }, [&](const T& e) {
            Json x;
            Codec<T>::Put(x, e);
            j.push_back(std::move(x));
        });
    }
    static void Get(const Json& j, C& v) {
        if (!j.is_array()) detail::Mismatch("array", j);
        v.clear();
        std::size_t i = 0;
        for (const auto& e : j) {
            T t{};
            detail::GetAt(e, t, i);
            if (!v.insert(std::move(t)).second)
                throw MappingError("[" + std::to_string(i) + "]", "duplicate set element");
            ++i;
        }
    }
    static void Write(CborWriter& w, const C& v) {
        w.ArrayHead(v.size());
        detail::ForEachSorted(v, [](const T& x) -> const T& { return x; }, [&](const T& e) { Codec<T>::Write(w, e); });
    }
    static void Read(CborReader& r, C& v) {
        auto c = r.BeginArray();
        v.clear();
        std::size_t i = 0;
        while (r.Next(c)) {
            T t{};
            detail::ReadAt(r, t, i);
            if (!v.insert(std::move(t)).second)
                throw MappingError("[" + std::to_string(i) + "]", "duplicate set element");
            ++i;
        }
        r.End();
    }
};

template <class C>
struct Codec<C, std::enable_if_t<detail::MapLike<C>>> {
    using K = typename C::key_type;
    using V = typename C::mapped_type;
    static_assert(std::is_same_v<K, std::string> || detail::IntegerKey<K>,
                  "saved maps are keyed by text, integers or enums");

    static void Put(Json& j, const C& v) {
        const auto keyOf = [](const auto& kv) -> const K& { return kv.first; };
        if constexpr (std::is_same_v<K, std::string>) {
            j = Json::object();
            detail::ForEachSorted(v, keyOf, [&](const auto& kv) { Codec<V>::Put(j[kv.first], kv.second); });
        } else {
            j = Json::array();
            auto& arr = j.get_ref<Json::array_t&>();
            arr.reserve(v.size());
            detail::ForEachSorted(v, keyOf, [&](const auto& kv) {
                Json pair = Json::array();
                Json k;
                Json x;
                Codec<K>::Put(k, kv.first);
                Codec<V>::Put(x, kv.second);
                pair.push_back(std::move(k));
                pair.push_back(std::move(x));
                arr.push_back(std::move(pair));
            });
        }
    }

    static void Get(const Json& j, C& v) {
        v.clear();
        if constexpr (std::is_same_v<K, std::string>) {
            if (!j.is_object()) detail::Mismatch("object", j);
            for (const auto& [key, value] : j.items()) {
                V x{};
                detail::GetAt(value, x, "[\"" + key + "\"]");
                v.emplace(key, std::move(x));
            }
        } else {
            if (!j.is_array()) detail::Mismatch("array of [key, value] pairs", j);
            std::size_t i = 0;
            for (const auto& pair : j) {
                if (!pair.is_array() || pair.size() != 2)
                    throw MappingError("[" + std::to_string(i) + "]", "expected a [key, value] pair");
                K k{};
                V x{};
                detail::GetAt(pair[0], k, i);
                detail::GetAt(pair[1], x, i);
                if (!v.emplace(std::move(k), std::move(x)).second)
                    throw MappingError("[" + std::to_string(i) + "]", "duplicate map key");
                ++i;
            }
        }
    }

    static void Write(CborWriter& w, const C& v) {
        const auto keyOf = [](const auto& kv) -> const K& { return kv.first; };
        if constexpr (std::is_same_v<K, std::string>) {
            w.MapHead(v.size());
            detail::ForEachSorted(v, keyOf, [&](const auto& kv) {
                w.Text(kv.first);
                Codec<V>::Write(w, kv.second);
            });
        } else {
            w.ArrayHead(v.size());
            detail::ForEachSorted(v, keyOf, [&](const auto& kv) {
                w.ArrayHead(2);
                Codec<K>::Write(w, kv.first);
                Codec<V>::Write(w, kv.second);
            });
        }
    }

    static void Read(CborReader& r, C& v) {
        v.clear();
        if constexpr (std::is_same_v<K, std::string>) {
            auto c = r.BeginMap();
            while (r.Next(c)) {
                std::string key(r.ReadText());
                V x{};
                detail::ReadAt(r, x, "[\"" + key + "\"]");
                if (!v.emplace(key, std::move(x)).second)
                    throw MappingError("[\"" + key + "\"]", "duplicate map key");
            }
            r.End();
        } else {
            auto c = r.BeginArray("array of [key, value] pairs");
            std::size_t i = 0;
            while (r.Next(c)) {
                K k{};
                V x{};
                try {
                    auto pair = r.BeginArray("a [key, value] pair");
                    if (!r.Next(pair)) throw MappingError({}, "expected a [key, value] pair");
                    Codec<K>::Read(r, k);
                    if (!r.Next(pair)) throw MappingError({}, "expected a [key, value] pair");
                    Codec<V>::Read(r, x);
                    if (r.Next(pair)) throw MappingError({}, "expected a [key, value] pair");
                    r.End();
                } catch (const MappingError& e) {
                    throw e.Inside("[" + std::to_string(i) + "]");
                }
                if (!v.emplace(std::move(k), std::move(x)).second)
                    throw MappingError("[" + std::to_string(i) + "]", "duplicate map key");
                ++i;
            }
            r.End();
        }
    }
};

namespace detail {

// A record's members in ascending name order (the order the JSON value tree keeps them in,
// so the streamed CBOR is byte for byte what to_cbor makes of the tree), with where each
// lives in the record and how to write and read it.
template <Record T>
struct MemberTable {
    struct Entry {
        std::string_view name;
        std::ptrdiff_t offset;
        void (*write)(CborWriter&, const void*);
        void (*read)(CborReader&, void*);
    };
    std::vector<Entry> entries;

    static const MemberTable& Get() {
        static const MemberTable table = [] {
            MemberTable t;
            T probe{};
            const auto* base = reinterpret_cast<const char*>(&probe);
            probe.VisitMembers([&](const char* name, const auto& m) {
                using M = std::decay_t<decltype(m)>;
                t.entries.push_back({name, reinterpret_cast<const char*>(&m) - base,
                                     [](CborWriter& w, const void* p) { Codec<M>::Write(w, *static_cast<const M*>(p)); },
                                     [](CborReader& r, void* p) { Codec<M>::Read(r, *static_cast<M*>(p)); }});
            });
            std::sort(t.entries.begin(), t.entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
            return t;
        }();
        return table;
    }

    // Member names are short: a plain loop beats a library call here.
    static bool Same(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    // Saves list members in table order, so the entry after the last one found is tried first.
    const Entry* Find(std::string_view name, std::size_t hint) const {
        if (hint < entries.size() && Same(entries[hint].name, name)) return &entries[hint];
        auto it = std::lower_bound(entries.begin(), entries.end(), name,
                                   [](const Entry& e, std::string_view n) { return e.name < n; });
        return it != entries.end() && it->name == name ? &*it : nullptr;
    }
};

}  // namespace detail

template <Record T>
struct Codec<T> {
    static void Write(CborWriter& w, const T& r) {
        const auto& table = detail::MemberTable<T>::Get();
        const auto* base = reinterpret_cast<const char*>(&r);
        w.MapHead(table.entries.size());
        for (const auto& e : table.entries) {
            w.Text(e.name);
            e.write(w, base + e.offset);
        }
    }
    // Members missing from the data keep the record's current (default) values; unknown
    // ones are skipped; a member given twice is refused.
    static void Read(CborReader& r, T& rec) {
        const auto& table = detail::MemberTable<T>::Get();
        auto* base = reinterpret_cast<char*>(&rec);
        std::uint64_t seenFew = 0;  // no allocation for records of up to 64 members
        std::vector<bool> seenMany(table.entries.size() > 64 ? table.entries.size() : 0);
        std::size_t hint = 0;
        auto c = r.BeginMap();
        while (r.Next(c)) {
            const auto key = r.ReadText();
            const auto* e = table.Find(key, hint);
            if (!e) {
                r.Skip();
                continue;
            }
            const auto index = static_cast<std::size_t>(e - table.entries.data());
            hint = index + 1;
            bool seen = false;
            if (seenMany.empty()) {
                seen = (seenFew >> index) & 1u;
                seenFew |= std::uint64_t{1} << index;
            } else {
                seen = seenMany[index];
                seenMany[index] = true;
            }
            if (seen) throw MappingError(std::string(e->name), "member given twice");
            try {
                e->read(r, base + e->offset);
            } catch (const MappingError& err) {
                throw err.Inside(e->name);
            }
        }
        r.End();
    }

    static void Put(Json& j, const T& r) {
        j = Json::object();
        auto& obj = j.get_ref<Json::object_t&>();
        r.VisitMembers([&](const char* name, const auto& m) { detail::Put(obj[name], m); });
    }
    static void Get(const Json& j, T& r) {
        if (!j.is_object()) detail::Mismatch("object", j);
        const auto& obj = j.get_ref<const Json::object_t&>();
        r.VisitMembers([&](const char* name, auto& m) {
            const auto it = obj.find(name);
            if (it != obj.end()) detail::GetAt(it->second, m, name);
        });
    }
};

// The hooks nlohmann-json calls for records (the macro wires them in), so `Json j = record;`
// and `j.get<RoomSave>()` use the same mapping. from_json throws MappingError.
template <Record T>
void RecordToJson(Json& j, const T& r) {
    Codec<T>::Put(j, r);
}

template <Record T>
void RecordFromJson(const Json& j, T& r) {
    r = T{};
    Codec<T>::Get(j, r);
}

// Maps a whole root (FromJson starts from a default record). Throws MappingError with the root's name in front of the member path.
template <Record T>
Json ToJson(const T& r) {
    Json j;
    Codec<T>::Put(j, r);
    return j;
}

template <Record T>
void FromJson(const Json& j, T& r) {
    r = T{};  // members missing from j take their defaults, not what r held before
    try {
        Codec<T>::Get(j, r);
    } catch (const MappingError& e) {
        throw e.Inside(std::string(T::RecordName()));
    }
}

// A stable name for a saved type: records by their declared name, plain kinds by width.
template <class T>
std::string TypeName() {
    if constexpr (Record<T>) {
        return std::string(T::RecordName());
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_integral_v<T>) {
        return detail::IntName<T>();
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else {
        static_assert(Record<T>, "TypeName: give the type a RecordName()");
    }
}

}  // namespace engine::serial
