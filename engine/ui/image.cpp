/*
 * Builds the mesh of a sprite image in one of three ways: a single quad, a nine-part grid that
 * keeps the borders' size, or a part of the sprite cut by the fill amount. OnPopulateMesh fits the
 * rect to the sprite's aspect when asked, then hands it to Simple, Sliced or Filled. Partial fills
 * take their texture coordinates from their place in the whole rect, so the sprite is uncovered
 * rather than squeezed. The radial fills differ only in centre, start angle and sweep, and share
 * one fan builder.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect_layout.h"

namespace engine::ui {

namespace {

constexpr float kPi = 3.14159265358979f;

// Texture coordinates of the sprite as (u0, vBottom, u1, vTop).
glm::vec4 SpriteUv(const render::Sprite* s) {
    // Without a sprite the whole texture range is used, in the same bottom-before-top order.
    if (!s) return {0, 1, 1, 0};
    const glm::vec4 uv = s->Uv();  // u0, vTop, u1, vBottom (texture rows go down)
    return {uv.x, uv.w, uv.z, uv.y};
}

// Maps a point of the rect linearly into the sprite's range. A side of zero length gives the
// range's start instead of a division by zero.
glm::vec2 UvAt(const Rect& r, const glm::vec4& uv, glm::vec2 p) {
    const glm::vec2 t = {r.width != 0 ? (p.x - r.x) / r.width : 0.f, r.height != 0 ? (p.y - r.y) / r.height : 0.f};
    return {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
}

void Quad(VertexHelper& vh, glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, Color32 c) {
    UIVertex q[4] = {{{p0.x, p0.y, 0}, c, {uv0.x, uv0.y}},
                     {{p0.x, p1.y, 0}, c, {uv0.x, uv1.y}},
                     {{p1.x, p1.y, 0}, c, {uv1.x, uv1.y}},
                     {{p1.x, p0.y, 0}, c, {uv1.x, uv0.y}}};
    vh.AddUIVertexQuad(q);
}

// Where a ray from `c` at angle `a` (radians) leaves the rect.
glm::vec2 RayToEdge(const Rect& r, glm::vec2 c, float a) {
    const glm::vec2 d{std::cos(a), std::sin(a)};
    float t = 1e30f;
    // Only sides the ray heads for are tried, and the nearest wins. From the centre of a 100 x 50
    // rect at 45 degrees, the right side is 70.7 away and the top 35.4, so the ray ends at the
    // top. The threshold matters when the start lies on a side: at 90 degrees the cosine is a tiny
    // non-zero number, and dividing by it would give a distance of 0 and collapse the point onto
    // the start.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    if (t > 1e29f || t < 0) t = 0;
    return c + d * t;
}

}  // namespace

void Image::SetSprite(render::SpritePtr s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    // Layout is marked too, since the preferred size comes from the sprite.
    SetAllDirty();
}

void Image::SetSpriteByName(const std::string& name) { SetSprite(render::SpriteLibrary::Instance().Get(name)); }

void Image::SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillAmount(float f) {
    f = std::clamp(f, 0.f, 1.f);
    // Compared after clamping, so going from 1 to 1.2 rebuilds nothing.
    if (f == fillAmount_) return;
    fillAmount_ = f;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int o) {
    fillOrigin_ = o;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool cw) {
    fillClockwise_ = cw;
    SetVerticesDirty();
}

const render::Texture* Image::mainTexture() {
    if (!sprite_) return nullptr;
    // A placeholder whose texture is missing or no longer valid is exchanged for the library's
    // current one before its texture is handed out.
    if (sprite_->placeholder && (!sprite_->texture || !sprite_->texture->Valid()))
        sprite_ = render::SpriteLibrary::Instance().Placeholder();
    return sprite_->texture.get();
}

void Image::SetNativeSize() {
    if (!sprite_ || !rectTransform()) return;
    RectTransform* rt = rectTransform();
    // With both anchors at one point the parent's size adds nothing, so the size delta is the full
    // size.
    rt->anchorMax = rt->anchorMin;
    rt->SetSizeDelta({preferredWidth(), preferredHeight()});
}

float Image::preferredWidth() {
    if (!sprite_) return 0.f;
    // Turns sprite pixels into canvas units: 64 pixels are 64 units at 100 pixels per unit and 128
    // at 50. The lower bound avoids dividing by zero.
    const float k = 100.f / std::max(sprite_->pixelsPerUnit, 1e-3f);
    // A sliced image can stretch its middle, so it asks only for the room its two borders need.
    if (type_ == Type::Sliced) return (sprite_->border.x + sprite_->border.z) * k;
    return static_cast<float>(sprite_->rect.w) * k;
}

float Image::preferredHeight() {
    if (!sprite_) return 0.f;
    const float k = 100.f / std::max(sprite_->pixelsPerUnit, 1e-3f);
    if (type_ == Type::Sliced) return (sprite_->border.y + sprite_->border.w) * k;
    return static_cast<float>(sprite_->rect.h) * k;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetRect(rectTransform());
    // A filled image without a sprite goes on, so that its flat colour is still cut by the fill
    // amount.
    if (!sprite_ && type_ != Type::Filled) {
        Graphic::OnPopulateMesh(vh);
        return;
    }
    if (sprite_ && preserveAspect && type_ != Type::Sliced && sprite_->rect.w > 0 && sprite_->rect.h > 0) {
        const float aspect = static_cast<float>(sprite_->rect.w) / static_cast<float>(sprite_->rect.h);
        // The longer side shrinks and the pivot shares out the spare room: a square sprite in a
        // 200 x 100 rect becomes 100 wide, moved right by 50 with the pivot at 0.5.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * rectTransform()->pivot.x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * rectTransform()->pivot.y;
            r.height = h;
        }
    }
    switch (type_) {
        case Type::Simple: Simple(vh, r); break;
        case Type::Sliced:
            if (sprite_ && sprite_->HasBorder()) Sliced(vh, r);
            else Simple(vh, r);
            break;
        case Type::Filled: Filled(vh, r); break;
    }
}

void Image::Simple(VertexHelper& vh, const Rect& r) {
    const glm::vec4 uv = SpriteUv(sprite_.get());
    Quad(vh, r.min(), r.max(), {uv.x, uv.y}, {uv.z, uv.w}, VertexColor());
}

void Image::Sliced(VertexHelper& vh, const Rect& r) {
    const render::Sprite& s = *sprite_;
    const glm::vec4 uv = SpriteUv(&s);
    const float k = 100.f / std::max(s.pixelsPerUnit, 1e-3f);
    glm::vec4 b = s.border * k;  // l, b, r, t in canvas units
    // Borders wider than the rect shrink in proportion.
    const float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.f;
    const float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.f;
    // Borders of 30 and 30 in a rect 40 wide are scaled by 2/3 to 20 each, leaving a middle of no
    // width.
    b.x *= sx;
    b.z *= sx;
    b.y *= sy;
    b.w *= sy;
    const float tw = s.rect.w > 0 ? static_cast<float>(s.rect.w) : 1.f, th = s.rect.h > 0 ? static_cast<float>(s.rect.h) : 1.f;
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    // Texture cuts use the sprite's own border, not the shrunk one, so a squeezed border still
    // shows its whole art. A border of 10 on a sprite 40 wide cuts a quarter of the way in.
    const float us[4] = {uv.x, uv.x + (uv.z - uv.x) * (s.border.x / tw), uv.z - (uv.z - uv.x) * (s.border.z / tw), uv.z};
    const float vs[4] = {uv.y, uv.y + (uv.w - uv.y) * (s.border.y / th), uv.w - (uv.w - uv.y) * (s.border.w / th), uv.w};
    const Color32 c = VertexColor();
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            // Parts without area are left out, such as the column of a missing border.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            Quad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
}

void Image::Filled(VertexHelper& vh, const Rect& r) {
    if (fillAmount_ <= 0.f) return;
    const glm::vec4 uv = SpriteUv(sprite_.get());
    const float f = fillAmount_;
    switch (fillMethod_) {
        case FillMethod::Horizontal: {
            Rect q = r;
            q.width = r.width * f;
            // Origin 1 keeps the right end: a quarter of a 200 wide rect covers 150 to 200 and
            // shows the last quarter of the sprite.
            if (fillOrigin_ == 1) q.x = r.xMax() - q.width;
            Quad(vh, q.min(), q.max(), UvAt(r, uv, q.min()), UvAt(r, uv, q.max()), VertexColor());
            return;
        }
        case FillMethod::Vertical: {
            Rect q = r;
            q.height = r.height * f;
            if (fillOrigin_ == 1) q.y = r.yMax() - q.height;
            Quad(vh, q.min(), q.max(), UvAt(r, uv, q.min()), UvAt(r, uv, q.max()), VertexColor());
            return;
        }
        case FillMethod::Radial90: {
            static const glm::vec2 corner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // The angle where the quarter turn inside the rect begins, per corner from bottom left
            // clockwise. A clockwise fill starts at its other end, 90 degrees on, and sweeps back.
            static const float lo[4] = {0, -90, 180, 90};
            // The double remainder brings a negative origin into 0..3 as well: -1 becomes 3.
            const int o = ((fillOrigin_ % 4) + 4) % 4;
            const glm::vec2 c = r.position() + r.size() * corner[o];
            Radial(vh, r, c, fillClockwise_ ? lo[o] + 90 : lo[o], 90.f * f);
            return;
        }
        case FillMethod::Radial180: {
            // Midpoints of the bottom, left, top and right sides; from each, the rect spans a half
            // turn.
            static const glm::vec2 edge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float lo[4] = {0, -90, 180, 90};
            const int o = ((fillOrigin_ % 4) + 4) % 4;
            const glm::vec2 c = r.position() + r.size() * edge[o];
            Radial(vh, r, c, fillClockwise_ ? lo[o] + 180 : lo[o], 180.f * f);
            return;
        }
        case FillMethod::Radial360: {
            static const float start[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            const int o = ((fillOrigin_ % 4) + 4) % 4;
            Radial(vh, r, r.center(), start[o], 360.f * f);
            return;
        }
    }
}

// A fan from `centre`, starting at `startDeg` and sweeping `sweepDeg` (clockwise when the image
// fills clockwise), clipped to the rect's edge; rect corners inside the sweep become fan points.
void Image::Radial(VertexHelper& vh, const Rect& r, glm::vec2 centre, float startDeg, float sweepDeg) {
    if (sweepDeg <= 0.f) return;
    const glm::vec4 uv = SpriteUv(sprite_.get());
    const float dir = fillClockwise_ ? -1.f : 1.f;
    const float a0 = startDeg * kPi / 180.f, sweep = sweepDeg * kPi / 180.f;
    // Angles are kept as distance travelled from the start, so one ascending sort serves both
    // directions.
    std::vector<float> steps{0.f};
    for (glm::vec2 corner : {r.min(), glm::vec2(r.xMax(), r.yMin()), r.max(), glm::vec2(r.xMin(), r.yMax())}) {
        const glm::vec2 d = corner - centre;
        // A corner that is itself the centre, as in a quarter fill, has no direction.
        if (glm::length(d) < 1e-5f) continue;
        // Clockwise from 90 degrees, a corner at 45 is reached after 45, while one at 135 gives
        // -45 and wraps to 315.
        float rel = (std::atan2(d.y, d.x) - a0) * dir;  // angle travelled to reach the corner
        while (rel < 0) rel += 2 * kPi;
        while (rel >= 2 * kPi) rel -= 2 * kPi;
        // Corners at either end of the sweep are dropped, as the start and end points already
        // stand there.
        if (rel > 1e-5f && rel < sweep - 1e-5f) steps.push_back(rel);
    }
    steps.push_back(sweep);
    std::sort(steps.begin(), steps.end());
    const Color32 c = VertexColor();
    const int ci = vh.currentVertCount();
    vh.AddVert({centre, 0.f}, c, UvAt(r, uv, centre));
    for (float s : steps) {
        const glm::vec2 p = RayToEdge(r, centre, a0 + dir * s);
        vh.AddVert({p, 0.f}, c, UvAt(r, uv, p));
    }
    // The centre is vertex ci and the edge points follow it. A square half filled clockwise from
    // the bottom has steps 0, 45, 135 and 180 degrees, which make three triangles.
    for (int i = 1; i < static_cast<int>(steps.size()); ++i) vh.AddTriangle(ci, ci + i, ci + i + 1);
}

}  // namespace engine::ui
