// Placeholder expansion for SVG sources: palette colours, style metrics, template
// variables, shared fragments (with arguments), sums and projected world points, so
// every sprite draws from one house style.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace tools::art {

using Vars = std::map<std::string, std::string>;

// The house style: "colors" become ${c.Name}, "metrics" become ${m.name}.
struct Style {
    Vars vars;
    std::string text;  // the raw file, part of every set's content hash
    static Style Load(const std::filesystem::path& file);
    static Style FromJson(const nlohmann::json& j, const std::string& file);
};

// World art: pixels of atlas per unit of screen (1 world unit along x or z spans
// 0.707 across and 0.5 up the screen under the fixed chapter camera; height 0.707 up).
inline constexpr double kIsoPixelsPerUnit = 64;

// The SVG position (x right, y down, in pixels) of the world point (x, y, z) relative to
// the object's origin, seen by the chapter camera (pitch 45, yaw 135).
std::array<double, 2> IsoPoint(double x, double y, double z);

// Value of an arithmetic expression (+ - * / parentheses); throws std::invalid_argument.
double Evaluate(const std::string& expr);

// Expands ${name} (a variable), ${c.X} / ${m.X} (style), ${include:path a=1 b=x} (a file
// below libDir, itself expanded, seeing a and b besides the caller's variables),
// ${=expr} (a number) and ${iso:x,y,z} ("sx,sy" of IsoPoint; each part an expression). Unknown names, unterminated placeholders and
// include loops throw ArtError naming `file` and the line.
std::string ExpandTemplate(const std::string& text, const Vars& vars, const std::filesystem::path& libDir,
                           const std::string& file, int depth = 0);

// Attributes of the root <svg> element, read without a full XML parse
// (librsvg does the real parse and reports syntax errors itself).
std::map<std::string, std::string> RootAttributes(const std::string& svgText);

}  // namespace tools::art
