// Shaders (the built-in effects looked up by name) and materials: per-renderer int, float and
// colour properties that the sprite and UI draws read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine::render {

// A built-in effect. Only names the effect and which properties it reads; the drawing code
// interprets them (grey and silhouette looks, the sprite-sheet animation).
class Shader {
public:
    enum class Effect { Default, Grey, Silhouette, SpriteSheet };
    // The built-in shaders: "UI/Default", "UI/ImageGreyShader", "UI/Silhouette",
    // "UI/UiAnimShader". Unknown names give null.
    static const Shader* Find(std::string_view name);
    // Lets tests hide a shader to exercise the "not found" paths.
    static void SetHiddenForTests(std::string_view name, bool hidden);

    const std::string& name() const { return name_; }
    Effect effect() const { return effect_; }

    Shader(std::string name, Effect effect) : name_(std::move(name)), effect_(effect) {}

private:
    std::string name_;
    Effect effect_;
};

// A shader with property values. Shared by handle: several renderers may use one material.
class Material {
public:
    explicit Material(const Shader* shader) : shader_(shader) {}

    const Shader* shader() const { return shader_; }

    void SetInt(std::string_view name, int v);
    void SetFloat(std::string_view name, float v);
    void SetColor(std::string_view name, const Color& c);
    int GetInt(std::string_view name, int def = 0) const;
    float GetFloat(std::string_view name, float def = 0.f) const;
    Color GetColor(std::string_view name, const Color& def = Color::white()) const;
    bool HasProperty(std::string_view name) const;
    // GetFloat("_Brightness", 1), kept apart: the world drawer reads it for every sprite a frame.
    float Brightness() const { return brightness_; }
    // GetFloat("_Fade", 0) as the world drawer reads it, kept apart likewise: 0 draws the sprite
    // whole, 1 hides it (the ground shade fades with the daylight).
    float Fade() const { return fade_; }

    // Bumped by every property change (drawers cache on it).
    std::uint64_t version() const { return version_; }

private:
    const Shader* shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::uint64_t version_ = 0;
    float brightness_ = 1.f;
    float fade_ = 0.f;
};

using MaterialPtr = std::shared_ptr<Material>;

// The sprite-sheet effect of "UI/UiAnimShader": the sprite is a grid of _RowCount rows and
// _ColumnCount columns (columns default to rows), read left to right, top to bottom, at _Speed
// frames per second of the time the material has been running. _Pause holds the current cell,
// _Stop shows the first cell. Returns the cell's uv rectangle (u0, v0, u1, v1) inside `uv`.
struct SpriteSheetCell {
    float u0, v0, u1, v1;
    int index;
};
SpriteSheetCell SpriteSheetFrame(const Material& m, float elapsed, float u0, float v0, float u1, float v1);

}  // namespace engine::render
