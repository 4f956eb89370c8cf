/*
 * Builds sprites from textures and JSON atlases and hands them out by name from one process-wide
 * library. Loading an atlas reads the JSON text, has the renderer load its image, then registers
 * one sprite per entry, all sharing that texture. Lookups go through Find; Get adds a fallback to
 * a shared placeholder, so a caller always receives a non-null sprite. Nothing here takes a lock,
 * so concurrent callers must synchronise themselves.
 */
#include "engine/render/sprite.h"

#include <SDL.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine::render {

glm::vec4 Sprite::Uv() const {
    // Without a usable size the whole 0..1 range is returned, which also avoids dividing by zero.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    // A rect of x 16, y 8, w 16, h 8 in a 64 x 32 texture gives (0.25, 0.25, 0.5, 0.5).
    return {rect.x / tw, rect.y / th, (rect.x + rect.w) / tw, (rect.y + rect.h) / th};
}

SpritePtr MakeSprite(TexturePtr texture, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // The size has to be read before the pointer is moved away below; a null texture leaves the
    // rect at its default.
    if (texture) s->rect = {0, 0, texture->Width(), texture->Height()};
    s->texture = std::move(texture);
    return s;
}

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary lib;
    return lib;
}

void SpriteLibrary::Add(SpritePtr sprite) {
    // A sprite of the same name is replaced; holders of the old pointer keep the old sprite alive.
    if (sprite) sprites_[sprite->name] = std::move(sprite);
}

int SpriteLibrary::LoadAtlas(Renderer& renderer, const std::filesystem::path& jsonFile) {
    std::ifstream in(jsonFile, std::ios::binary);
    if (!in) {
        Log::Error("render: cannot open atlas " + jsonFile.string());
        return 0;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::filesystem::path image = jsonFile;
    // Default image: "Set.json" pairs with "Set.png" beside it, unless the JSON names another.
    image.replace_extension(".png");
    return LoadAtlasFromText(renderer, ss.str(), image, jsonFile.stem().string());
}

int SpriteLibrary::LoadAtlasFromText(Renderer& renderer, const std::string& text, const std::filesystem::path& imageFile,
                                     const std::string& atlasName) {
    // Exceptions are off for parsing, so malformed text comes back as a discarded value and is
    // caught by the next check.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("render: atlas " + atlasName + " is not a JSON object");
        return 0;
    }
    std::filesystem::path image = imageFile;
    // The name in the JSON is resolved against the folder of `imageFile`, not the working
    // directory.
    if (j.contains("image") && j["image"].is_string()) image = imageFile.parent_path() / j["image"].get<std::string>();
    TexturePtr tex = renderer.LoadTexture(image);
    if (!tex) return 0;
    const nlohmann::json* list = nullptr;
    if (j.contains("sprites")) list = &j["sprites"];
    else if (j.contains("frames")) list = &j["frames"];
    if (!list) {
        Log::Error("render: atlas " + atlasName + " lists no sprites");
        return 0;
    }
    int added = 0;
    auto addOne = [&](const std::string& name, const nlohmann::json& e) {
        if (!e.is_object() || name.empty()) return;
        auto s = std::make_shared<Sprite>();
        s->name = name;
        s->texture = tex;
        if (e.contains("rect") && e["rect"].is_array() && e["rect"].size() == 4) {
            s->rect = {e["rect"][0].get<int>(), e["rect"][1].get<int>(), e["rect"][2].get<int>(), e["rect"][3].get<int>()};
        } else {
            s->rect = {e.value("x", 0), e.value("y", 0), e.value("w", 0), e.value("h", 0)};
        }
        // Clipped to the texture so Uv() stays within 0..1: x 60, w 8 in a texture 64 wide keeps w
        // 4. The pivot is a fraction, so it then applies to the clipped rect.
        s->rect = RectI::Intersect(s->rect, {0, 0, tex->Width(), tex->Height()});
        if (e.contains("pivot") && e["pivot"].is_array() && e["pivot"].size() == 2)
            s->pivot = {e["pivot"][0].get<float>(), e["pivot"][1].get<float>()};
        if (e.contains("border") && e["border"].is_array() && e["border"].size() == 4)
            s->border = {e["border"][0].get<float>(), e["border"][1].get<float>(), e["border"][2].get<float>(),
                         e["border"][3].get<float>()};
        s->pixelsPerUnit = e.value("pixelsPerUnit", 100.f);
        // A repeated name overwrites the earlier sprite, yet both count in `added`.
        sprites_[name] = std::move(s);
        ++added;
    };
    // A value of the wrong type throws and ends the loop: sprites registered before it stay and
    // are counted, later entries are not read.
    try {
        if (list->is_array()) {
            for (const auto& e : *list) addOne(e.value("name", std::string()), e);
        } else if (list->is_object()) {
            for (auto it = list->begin(); it != list->end(); ++it) addOne(it.key(), it.value());
        }
    } catch (const nlohmann::json::exception& ex) {
        Log::Error("render: atlas " + atlasName + " has a bad entry: " + ex.what());
    }
    return added;
}

SpritePtr SpriteLibrary::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

SpritePtr SpriteLibrary::Get(const std::string& name) {
    if (SpritePtr s = Find(name)) return s;
    // Find runs first on every call, so a name added after a miss is served normally; the record
    // only limits the logging.
    if (!reportedMisses_.contains(name)) {
        reportedMisses_[name] = true;
        Log::Error("render: missing sprite " + name + ", drawing a placeholder");
    }
    return Placeholder();
}

SpritePtr SpriteLibrary::Placeholder() {
    // The cached placeholder is reused only while its texture is valid. One built with no current
    // renderer has no texture, so the next call builds another and can pick up a renderer by then.
    if (placeholder_ && placeholder_->texture && placeholder_->texture->Valid()) return placeholder_;
    auto s = std::make_shared<Sprite>();
    s->name = "__missing__";
    s->placeholder = true;
    s->rect = {0, 0, 8, 8};
    if (Renderer* r = Renderer::Current()) {
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surf, nullptr, 0xffff00ffu);
        s->texture = r->CreateTexture(surf, "__missing__");
        SDL_FreeSurface(surf);
    }
    placeholder_ = s;
    return placeholder_;
}

// Sprites still held elsewhere survive through their shared pointers. Forgetting the misses means
// a missing name is logged once more.
void SpriteLibrary::Clear() {
    sprites_.clear();
    reportedMisses_.clear();
    placeholder_.reset();
}

}  // namespace engine::render
