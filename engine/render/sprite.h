// Sprites (a rectangle of a texture with pivot and nine-slice border) and atlases loaded from PNG + JSON.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"
#include "engine/render/vertex.h"

namespace engine::render {

class Renderer;

struct Sprite {
    std::string name;
    TexturePtr texture;
    RectI rect;                    // pixels in the texture, y down
    glm::vec2 pivot{0.5f, 0.5f};   // 0..1 from the bottom-left of the rect
    glm::vec4 border{0.f};         // nine-slice insets in pixels: left, bottom, right, top
    float pixelsPerUnit = 100.f;
    bool placeholder = false;      // the magenta stand-in for a missing sprite

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // Texture coordinates of the rect corners (u0, v0 top-left; u1, v1 bottom-right).
    glm::vec4 Uv() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

// A whole texture as one sprite.
SpritePtr MakeSprite(TexturePtr texture, std::string name);

// Sprites by name. Atlases add many at once; a name asked for and missing gets the magenta
// placeholder and one log line per name.
class SpriteLibrary {
public:
    static SpriteLibrary& Instance();

    void Add(SpritePtr sprite);
    // Atlas: a PNG and a JSON listing its sprites:
    //   {"image": "Set.png", "sprites": [{"name": "x", "x":0,"y":0,"w":8,"h":8,
    //     "pivot":[0.5,0.5], "border":[l,b,r,t]}]}
    // ("frames" may stand for "sprites", as an array or an object keyed by name; "rect":[x,y,w,h]
    // may stand for x/y/w/h.) Returns the number of sprites added; 0 and a log line on failure.
    int LoadAtlas(Renderer& renderer, const std::filesystem::path& jsonFile);
    int LoadAtlasFromText(Renderer& renderer, const std::string& json, const std::filesystem::path& imageFile,
                          const std::string& atlasName);

    SpritePtr Find(const std::string& name) const;       // null when missing, silent
    SpritePtr Get(const std::string& name);              // placeholder + one log line when missing
    SpritePtr Placeholder();
    void Clear();

private:
    std::map<std::string, SpritePtr, std::less<>> sprites_;
    std::map<std::string, bool, std::less<>> reportedMisses_;
    SpritePtr placeholder_;
};

}  // namespace engine::render
