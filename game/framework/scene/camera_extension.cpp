/*
 * Renders one camera off-screen and returns the chosen rectangle both as pixels and as a texture.
 */
#include "game/framework/scene/camera_extension.h"

#include "engine/ui/ui_system.h"

namespace game {

std::shared_ptr<CapturedTexture> CameraExtension::CaptureCamera(engine::Camera* camera, engine::Rect rect) {
    engine::render::Renderer* r = engine::render::Renderer::Current();
    if (!camera || !r) return nullptr;
    const int screenH = r->OutputSize().y;
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    const int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
    auto out = std::make_shared<CapturedTexture>();
    // rect counts y from the bottom, the capture from the top: on a 1080-high output, y 100 with
    // height 200 starts at 1080 - 300 = 780.
    out->pixels = r->CaptureOffscreen([&] { engine::ui::FrameRenderer::RenderCamera(*r, *camera); },
                                      {x, screenH - (y + h), w, h});
    out->width = out->pixels.width;
    out->height = out->pixels.height;
    out->texture = r->CreateTexture(out->pixels, "capture");
    return out;
}

}  // namespace game
