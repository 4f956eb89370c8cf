// Image: a sprite drawn simple, nine-sliced or filled (horizontal, vertical, radial), with looks.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 BottomLeft 0,
    // TopLeft 1, TopRight 2, BottomRight 3; Radial180 and Radial360 Bottom 0, Left/Right 1, Top 2, ...
    // (Radial180: Bottom 0, Left 1, Top 2, Right 3; Radial360: Bottom 0, Right 1, Top 2, Left 3).

    const render::SpritePtr& sprite() const { return sprite_; }
    void SetSprite(render::SpritePtr s);
    // Looks the sprite up by name; a missing one shows the magenta placeholder (logged once).
    void SetSpriteByName(const std::string& name);

    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);  // clamped to 0..1
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw);
    bool preserveAspect = false;

    const render::Texture* mainTexture() override;
    // Size of the sprite in canvas units (pixels at 100 per unit).
    void SetNativeSize() override;
    float preferredWidth() override;
    float preferredHeight() override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Simple(VertexHelper& vh, const Rect& r);
    void Sliced(VertexHelper& vh, const Rect& r);
    void Filled(VertexHelper& vh, const Rect& r);
    void Radial(VertexHelper& vh, const Rect& r, glm::vec2 centre, float startDeg, float sweepDeg);

    render::SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace engine::ui
