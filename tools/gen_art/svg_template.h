// Placeholder expansion for SVG sources: palette colours, style metrics, template
// variables and shared fragments, so every sprite draws from one house style.
#pragma once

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

// Expands ${name} (a variable), ${c.X} / ${m.X} (style) and ${include:path} (a file
// below libDir, itself expanded). Unknown names, unterminated placeholders and
// include loops throw ArtError naming `file` and the line.
std::string ExpandTemplate(const std::string& text, const Vars& vars, const std::filesystem::path& libDir,
                           const std::string& file, int depth = 0);

// Attributes of the root <svg> element, read without a full XML parse
// (librsvg does the real parse and reports syntax errors itself).
std::map<std::string, std::string> RootAttributes(const std::string& svgText);

}  // namespace tools::art
