// CameraExtension.CaptureCamera: a picture of what one camera renders, as an RGB texture.
#pragma once

#include <memory>

#include "engine/math/rect.h"
#include "engine/render/camera_component.h"
#include "engine/render/renderer.h"

namespace game {

// The captured picture: RGB pixels (top row first) and a texture made of them.
struct CapturedTexture {
    int width = 0;
    int height = 0;
    engine::render::PixelImage pixels;
    engine::render::TexturePtr texture;
};

class CameraExtension {
public:
    // Renders `camera` once into an off-screen target of the screen's size and reads back `rect`
    // (pixels, origin at the bottom-left, floats truncated). The caller owns the result; null
    // without a renderer or a camera.
    static std::shared_ptr<CapturedTexture> CaptureCamera(engine::Camera* camera, engine::Rect rect);
};

}  // namespace game
