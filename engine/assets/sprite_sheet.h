// The sprite sheet JSON that names the sprites of one atlas texture.
#pragma once

#include "engine/assets/asset_types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::assets {

// {"texture": "<texture entry>", "sprites": [{"name": "a", "rect": [x, y, w, h],
//   "pivot": [px, py], "border": [left, bottom, right, top]}, ...]}
// "pivot" defaults to [0.5, 0.5], "border" to zeros. The art generator's form, with
// "x", "y", "w", "h" members and a border object {left, top, right, bottom}, reads too.
struct SpriteSheetItem {
    std::string name;
    SpriteRect rect;
    float pivotX = 0.5f, pivotY = 0.5f;
    float border[4] = {0, 0, 0, 0};
};

struct SpriteSheet {
    std::string texture;
    std::vector<SpriteSheetItem> sprites;
};

// nullopt with a reason on bad JSON, a bad member, or a duplicate sprite name.
std::optional<SpriteSheet> ParseSpriteSheet(std::string_view json, std::string* reason);
nlohmann::json SpriteSheetToJson(const SpriteSheet& sheet);
// Every rect inside width x height, borders inside their rect; else the first offender.
bool SpriteSheetFits(const SpriteSheet& sheet, int width, int height, std::string* reason);

}  // namespace engine::assets
