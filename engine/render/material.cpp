/*
 * Finds the built-in shaders by name and keeps a material's properties in two maps, one of floats
 * and one of colours. An int is stored as a float, so SetInt and GetFloat meet under the same
 * name. The setters raise version_ when a value is new or different, so a cache keyed on it holds
 * while nothing changes. SpriteSheetFrame reads the float properties and turns running time into a
 * grid cell.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace engine::render {

namespace {
// Built on the first call and kept until the program ends, so the pointers Find hands out stay
// valid.
const std::array<Shader, 4>& BuiltIns() {
    static const std::array<Shader, 4> shaders = {
        Shader("UI/Default", Shader::Effect::Default), Shader("UI/ImageGreyShader", Shader::Effect::Grey),
        Shader("UI/Silhouette", Shader::Effect::Silhouette), Shader("UI/UiAnimShader", Shader::Effect::SpriteSheet)};
    return shaders;
}
std::set<std::string, std::less<>>& Hidden() {
    static std::set<std::string, std::less<>> h;
    return h;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    if (Hidden().count(name)) return nullptr;
    for (const Shader& s : BuiltIns())
        if (s.name() == name) return &s;
    return nullptr;
}

void Shader::SetHiddenForTests(std::string_view name, bool hidden) {
    if (hidden) Hidden().emplace(name);
    else if (auto it = Hidden().find(name); it != Hidden().end()) Hidden().erase(it);
}

void Material::SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }

void Material::SetFloat(std::string_view name, float v) {
    // Copied before the early return below, so Brightness() and Fade() agree with the map.
    if (name == "_Brightness") brightness_ = v;
    else if (name == "_Fade") fade_ = v;
    auto it = floats_.find(name);
    if (it == floats_.end()) floats_.emplace(std::string(name), v);
    else if (it->second == v) return;
    else it->second = v;
    ++version_;
}

void Material::SetColor(std::string_view name, const Color& c) {
    auto it = colors_.find(name);
    if (it == colors_.end()) colors_.emplace(std::string(name), c);
    else if (it->second == c) return;
    else it->second = c;
    ++version_;
}

int Material::GetInt(std::string_view name, int def) const {
    auto it = floats_.find(name);
    // Rounds to the nearest int: a stored 2.6 reads as 3.
    return it == floats_.end() ? def : static_cast<int>(std::lround(it->second));
}

float Material::GetFloat(std::string_view name, float def) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? def : it->second;
}

Color Material::GetColor(std::string_view name, const Color& def) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? def : it->second;
}

bool Material::HasProperty(std::string_view name) const { return floats_.count(name) || colors_.count(name); }

SpriteSheetCell SpriteSheetFrame(const Material& m, float elapsed, float u0, float v0, float u1, float v1) {
    const int rows = std::max(1, m.GetInt("_RowCount", 1));
    const int cols = std::max(1, m.GetInt("_ColumnCount", rows));
    const int count = rows * cols;
    int index = 0;
    if (m.GetInt("_Stop") == 0) {
        const float speed = m.GetFloat("_Speed", 0.f);
        const float frames = std::max(0.f, elapsed * speed);
        // Wrapped as a float before the cast, so a long run cannot overflow the int. With 2 rows,
        // 4 columns, speed 10 and 0.55 s, frames is 5.5 and index 5: row 1, column 1, and a uv of
        // 0..1 gives the cell (0.25, 0.5, 0.5, 1).
        index = static_cast<int>(std::fmod(std::floor(frames), static_cast<float>(count)));
    }
    const int r = index / cols, c = index % cols;
    const float du = (u1 - u0) / static_cast<float>(cols), dv = (v1 - v0) / static_cast<float>(rows);
    return {u0 + du * static_cast<float>(c), v0 + dv * static_cast<float>(r), u0 + du * static_cast<float>(c + 1),
            v0 + dv * static_cast<float>(r + 1), index};
}

}  // namespace engine::render
