/*
 * Moves sprite sheets between JSON text and SpriteSheet, and checks them against an atlas size.
 * ParseSpriteSheet accepts two spellings of rects and borders and brings both to one form, which
 * SpriteSheetToJson writes back. Parsing is all or nothing: the first bad sprite refuses the whole
 * sheet with a reason. The parser never sees the atlas, so whether rects and borders fit is a
 * separate question for SpriteSheetFits, asked once the width and height are known.
 */
#include "engine/assets/sprite_sheet.h"

#include <cmath>
#include <set>

namespace engine::assets {

namespace {

// Values are written to out as they pass, so a false can leave out partly filled; the callers here
// give up the whole sheet then.
bool ReadFloats(const nlohmann::json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            return false;
        }
        const double v = j[i].get<double>();
        if (!std::isfinite(v)) {
            return false;
        }
        out[i] = static_cast<float>(v);
    }
    return true;
}

}  // namespace

std::optional<SpriteSheet> ParseSpriteSheet(std::string_view text, std::string* reason) {
    auto fail = [&](std::string why) -> std::optional<SpriteSheet> {
        if (reason) {
            *reason = std::move(why);
        }
        return std::nullopt;
    };
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested on
    // the next line.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        return fail("sprite sheet is not a JSON object");
    }
    SpriteSheet sheet;
    // A missing texture is accepted, but one of the wrong type is an error.
    if (auto t = j.find("texture"); t != j.end()) {
        if (!t->is_string()) {
            return fail("\"texture\" is not a string");
        }
        sheet.texture = t->get<std::string>();
    }
    const auto sprites = j.find("sprites");
    if (sprites == j.end() || !sprites->is_array()) {
        return fail("\"sprites\" missing or not an array");
    }
    std::set<std::string> names;
    for (const auto& s : *sprites) {
        SpriteSheetItem item;
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
            return fail("a sprite has no name");
        }
        item.name = s["name"].get<std::string>();
        // "rect": [x, y, w, h], or the generator's separate "x", "y", "w", "h".
        nlohmann::json r = s.contains("rect") ? s["rect"] : nlohmann::json();
        // The separate keys are used only when "rect" is absent or null; a malformed "rect" is
        // refused below even if they are present.
        if (r.is_null() && s.contains("x") && s.contains("y") && s.contains("w") && s.contains("h")) {
            r = nlohmann::json::array({s["x"], s["y"], s["w"], s["h"]});
        }
        if (!r.is_array() || r.size() != 4) {
            return fail("sprite '" + item.name + "' has no rect [x, y, w, h]");
        }
        int v[4];
        for (int i = 0; i < 4; ++i) {
            // The range is tested as long long before the value is read as int, so 5000000000 is
            // refused rather than cut down to some other number. A fraction such as 1.0 is refused
            // too.
            if (!r[i].is_number_integer() || r[i].get<long long>() < 0 || r[i].get<long long>() > 1 << 16) {
                return fail("sprite '" + item.name + "' rect values must be whole numbers 0..65536");
            }
            v[i] = r[i].get<int>();
        }
        item.rect = {v[0], v[1], v[2], v[3]};
        if (item.rect.w == 0 || item.rect.h == 0) {
            return fail("sprite '" + item.name + "' has an empty rect");
        }
        // A sprite without a pivot gets its centre. An explicit null is not the same as leaving
        // the key out: it fails.
        float pivot[2] = {0.5f, 0.5f};
        if (s.contains("pivot") && !ReadFloats(s["pivot"], 2, pivot)) {
            return fail("sprite '" + item.name + "' pivot must be [px, py]");
        }
        item.pivotX = pivot[0];
        item.pivotY = pivot[1];
        // "border": [left, bottom, right, top] or {"left", "top", "right", "bottom"}.
        nlohmann::json border = s.contains("border") ? s["border"] : nlohmann::json();
        // The object form is put into array order, with 0 for a side left out: left 4 and top 6
        // become [4, 0, 0, 6].
        if (border.is_object()) {
            nlohmann::json arr = nlohmann::json::array();
            for (const char* side : {"left", "bottom", "right", "top"}) {
                arr.push_back(border.contains(side) ? border[side] : nlohmann::json(0));
            }
            border = std::move(arr);
        }
        // Unlike the pivot, a null border counts as absent and leaves the item's default.
        if (!border.is_null() && !ReadFloats(border, 4, item.border)) {
            return fail("sprite '" + item.name + "' border must be [left, bottom, right, top]");
        }
        // This must run before the item is moved into the sheet, since the name is still needed
        // here.
        if (!names.insert(item.name).second) {
            return fail("duplicate sprite '" + item.name + "'");
        }
        sheet.sprites.push_back(std::move(item));
    }
    return sheet;
}

nlohmann::json SpriteSheetToJson(const SpriteSheet& sheet) {
    nlohmann::json j;
    j["texture"] = sheet.texture;
    j["sprites"] = nlohmann::json::array();
    for (const auto& s : sheet.sprites) {
        // The json library makes an object of a list whose entries are all pairs starting with a
        // string, and an array of a plain list of numbers. The rect and border therefore come out
        // in the array form the parser reads.
        j["sprites"].push_back({{"name", s.name},
                                {"rect", {s.rect.x, s.rect.y, s.rect.w, s.rect.h}},
                                {"pivot", {s.pivotX, s.pivotY}},
                                {"border", {s.border[0], s.border[1], s.border[2], s.border[3]}}});
    }
    return j;
}

bool SpriteSheetFits(const SpriteSheet& sheet, int width, int height, std::string* reason) {
    for (const auto& s : sheet.sprites) {
        // Added as long long so that large int values cannot overflow. Touching the edge is
        // allowed: in a 128-wide atlas, x 96 with w 32 ends at 128 and fits, while x 97 does not.
        const long long right = static_cast<long long>(s.rect.x) + s.rect.w;
        const long long bottom = static_cast<long long>(s.rect.y) + s.rect.h;
        if (right > width || bottom > height) {
            if (reason) {
                *reason = "sprite '" + s.name + "' rect lies outside the " + std::to_string(width) + "x" +
                          std::to_string(height) + " atlas";
            }
            return false;
        }
        const float* b = s.border;
        // The order is left, bottom, right, top, so entries 0 and 2 share the width and 1 and 3
        // the height. On a 10-wide rect, left 4 and right 6 fit with no middle left; 4 and 7 do
        // not.
        if (b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > static_cast<float>(s.rect.w) ||
            b[1] + b[3] > static_cast<float>(s.rect.h)) {
            if (reason) {
                *reason = "sprite '" + s.name + "' nine-slice border does not fit its rect";
            }
            return false;
        }
    }
    return true;
}

}  // namespace engine::assets
