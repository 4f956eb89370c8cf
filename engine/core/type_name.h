// Readable, unmangled class names at compile time (for object names, logs and registries).
#pragma once

#include <string_view>

namespace engine {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
    return __PRETTY_FUNCTION__;
}
constexpr std::string_view TrimTypeName(std::string_view raw) {
    // "... RawTypeName() [with T = game::UIMgr; ...]" (gcc) or "... [T = game::UIMgr]" (clang)
    auto start = raw.find("T = ");
    if (start == std::string_view::npos) return raw;
    start += 4;
    auto end = raw.find_first_of(";]", start);
    std::string_view full = raw.substr(start, end - start);
    // Drop namespaces, but not inside template arguments.
    std::size_t cut = 0;
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
}
}  // namespace detail

// TypeName<game::UIMgr>() == "UIMgr".
template <class T>
constexpr std::string_view TypeName() {
    return detail::TrimTypeName(detail::RawTypeName<T>());
}

// With namespaces: "game::UIMgr".
template <class T>
constexpr std::string_view QualifiedTypeName() {
    constexpr std::string_view raw = detail::RawTypeName<T>();
    auto start = raw.find("T = ");
    if (start == std::string_view::npos) return raw;
    start += 4;
    auto end = raw.find_first_of(";]", start);
    return raw.substr(start, end - start);
}

}  // namespace engine
