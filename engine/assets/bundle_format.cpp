/*
 * Maps entry types to their words and back through one table, and decides which type bytes and
 * bundle file names the container reader accepts.
 */
#include "engine/assets/bundle_format.h"

#include <array>
#include <utility>

namespace engine::assets {

namespace {
constexpr std::array<std::pair<EntryType, std::string_view>, 10> kNames{{
    {EntryType::Text, "text"},
    {EntryType::Texture, "texture"},
    {EntryType::SpriteList, "sprites"},
    {EntryType::AudioClip, "clip"},
    {EntryType::Font, "font"},
    {EntryType::Template, "template"},
    {EntryType::Scene, "scene"},
    {EntryType::SkeletonData, "skeleton"},
    {EntryType::Manifest, "manifest"},
    {EntryType::Binary, "binary"},
}};
}  // namespace

bool IsKnownEntryType(std::uint8_t t) {
    // Must match the enumerators, which run from 1 to 10 without gaps; a new type also needs a row
    // in kNames.
    return t >= 1 && t <= 10;
}

std::string_view EntryTypeName(EntryType t) {
    for (const auto& [type, name] : kNames) {
        if (type == t) {
            return name;
        }
    }
    return "unknown";
}

// The match is exact and case-sensitive, and `out` is left untouched on failure.
bool ParseEntryType(std::string_view word, EntryType& out) {
    for (const auto& [type, name] : kNames) {
        if (name == word) {
            out = type;
            return true;
        }
    }
    return false;
}

bool IsSafeBundleFileName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        // Neither slash is allowed, so a name cannot reach into another folder.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace engine::assets
