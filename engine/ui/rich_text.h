// Rich-text markup of labels: <color=...>, <size=N>, <b>, <i>. Broken markup shows raw.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace engine::ui {

struct TextSpan {
    std::string text;
    std::optional<Color> color;  // none: the label's colour
    std::optional<int> size;     // none: the label's size
    bool bold = false;
    bool italic = false;
};

// Splits `text` into spans. Tags it does not know stay as text; a tag that closes something
// not open, a bad value, or a tag left open makes the whole text one raw span.
std::vector<TextSpan> ParseRichText(const std::string& text);
// The text without markup (what ParseRichText shows), for tests and measurements.
std::string StripRichText(const std::string& text);

}  // namespace engine::ui
