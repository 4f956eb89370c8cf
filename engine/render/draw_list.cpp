#include "engine/render/draw_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine::render {

namespace {
// Twice the signed area in screen pixels (y down): negative for a triangle wound
// counter-clockwise as it appears on screen.
float Winding(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// std::lround (halves away from zero) without the library call, for screen coordinates.
int Round(float v) {
    if (!(std::abs(v) < 8388608.f)) return static_cast<int>(std::lround(v));
    const int i = static_cast<int>(v);          // toward zero
    const float f = v - static_cast<float>(i);  // exact
    return i + (f >= 0.5f ? 1 : 0) - (f <= -0.5f ? 1 : 0);
}
}  // namespace

void DrawList::Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices, float depth,
                   int order, Cull cull) {
    Item it{texture, static_cast<std::uint32_t>(vertices_.size()), static_cast<std::uint32_t>(vertices.size()),
            static_cast<std::uint32_t>(indices_.size()), 0, depth, order, static_cast<std::uint32_t>(items_.size()), false, 0, 0};
    if (cull == Cull::None) {
        indices_.insert(indices_.end(), indices.begin(), indices.end());
    } else {
        const std::size_t n = indices.empty() ? vertices.size() : indices.size();
        auto at = [&](std::size_t i) { return indices.empty() ? static_cast<int>(i) : indices[i]; };
        const int count = static_cast<int>(vertices.size());
        for (std::size_t i = 0; i + 2 < n; i += 3) {
            const int a = at(i), b = at(i + 1), c = at(i + 2);
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            if (Winding(vertices[a].pos, vertices[b].pos, vertices[c].pos) >= 0.f) continue;
            indices_.insert(indices_.end(), {a, b, c});
        }
        if (indices_.size() == it.firstIndex) return;  // nothing faces the camera
    }
    it.indexCount = static_cast<std::uint32_t>(indices_.size() - it.firstIndex);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    if (vertices.empty()) return;
    float top = vertices.front().pos.y, bottom = top;
    bool oneColour = true;
    for (const Vertex& v : vertices) {
        top = std::min(top, v.pos.y);
        bottom = std::max(bottom, v.pos.y);
        oneColour = oneColour && v.color == vertices.front().color;
    }
    if (top <= bottom) {
        it.top = static_cast<int>(std::clamp(std::floor(top) - 1.f, -1e9f, 1e9f));
        it.bottom = static_cast<int>(std::clamp(std::ceil(bottom) + 1.f, -1e9f, 1e9f));
    } else {  // NaN corners: no band can tell, so the list draws in one pass
        sdlItems_ = true;
        it.top = std::numeric_limits<int>::min();
        it.bottom = std::numeric_limits<int>::max();
    }
    if (!oneColour) sdlItems_ = true;
    NoteSource(texture);
    items_.push_back(it);
}

void DrawList::AddSprite(const Texture* texture, const RectI& dst, const glm::vec4& uv, Color32 color, float depth,
                         int order, Renderer::Filter filter) {
    items_.push_back({texture, static_cast<std::uint32_t>(sprites_.size()), 0, 0, 0, depth, order,
                      static_cast<std::uint32_t>(items_.size()), true, dst.y, dst.y + std::max(dst.h, 0)});
    NoteSource(texture);
    sprites_.push_back({dst, uv, color, filter});
}

void DrawList::AddQuad(const CameraView& cam, const CameraView::Axes& axes, glm::ivec2 screen, const Sprite& sprite,
                       const glm::vec3 corners[4], Color tint, int order) {
    // corners: bottom-left, bottom-right, top-right, top-left.
    const glm::vec4 uv = sprite.Uv();
    const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    Vertex v[4];
    float depth = 0.f;
    const Color32 c = Color32(tint);
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 p = cam.WorldToScreenPoint(corners[i], screen, axes);
        v[i].pos = {p.x, static_cast<float>(screen.y) - p.y};
        v[i].color = c;
        v[i].uv = uvs[i];
        depth += p.z * 0.25f;
    }
    // Screen-aligned (billboards, and ground quads under a top-down camera): a blit.
    constexpr float kEps = 1e-2f;
    auto near = [](float a, float b) { return std::abs(a - b) <= kEps; };
    if (near(v[0].pos.y, v[1].pos.y) && near(v[3].pos.y, v[2].pos.y) && near(v[0].pos.x, v[3].pos.x) &&
        near(v[1].pos.x, v[2].pos.x)) {
        const float xl = std::min(v[0].pos.x, v[1].pos.x), xr = std::max(v[0].pos.x, v[1].pos.x);
        const float yt = std::min(v[0].pos.y, v[3].pos.y), yb = std::max(v[0].pos.y, v[3].pos.y);
        const int x0 = Round(xl), x1 = Round(xr);
        const int y0 = Round(yt), y1 = Round(yb);
        // Wholly off the screen: nothing to sort or draw.
        if (x1 <= 0 || y1 <= 0 || x0 >= screen.x || y0 >= screen.y) return;
        // Mirrored on screen: swap the texture's edges so the blit runs backwards.
        const bool mx = v[1].pos.x < v[0].pos.x, my = v[3].pos.y > v[0].pos.y;
        const glm::vec4 suv{mx ? uv.z : uv.x, my ? uv.w : uv.y, mx ? uv.x : uv.z, my ? uv.y : uv.w};
        AddSprite(sprite.texture.get(), {x0, y0, x1 - x0, y1 - y0}, suv, c, depth, order);
        return;
    }
    bool left = true, right = true, above = true, below = true;
    for (const Vertex& p : v) {
        left = left && p.pos.x <= 0.f;
        right = right && p.pos.x >= static_cast<float>(screen.x);
        above = above && p.pos.y <= 0.f;
        below = below && p.pos.y >= static_cast<float>(screen.y);
    }
    if (left || right || above || below) return;
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    Add(sprite.texture.get(), v, idx, depth, order);
}

void DrawList::AddBillboard(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3& world,
                            glm::vec2 size, Color tint, int order) {
    AddBillboard(cam, cam.ViewAxes(), screen, sprite, world, size, tint, order);
}

bool DrawList::BillboardMayShow(const CameraView& cam, const CameraView::Axes& axes, glm::ivec2 screen, glm::vec2 pivot,
                                const glm::vec3& world, glm::vec2 size) {
    if (!cam.orthographic) return true;
    const glm::vec3 r = axes.right * size.x, u = axes.up * size.y;
    const glm::vec3 p = cam.WorldToScreenPoint(world, screen, axes);
    const glm::vec2 scale = cam.PixelsPerUnit(screen);
    const glm::vec2 re{glm::dot(r, axes.right) * scale.x, glm::dot(r, axes.up) * scale.y};
    const glm::vec2 ue{glm::dot(u, axes.right) * scale.x, glm::dot(u, axes.up) * scale.y};
    const glm::vec2 o = glm::vec2(p.x, p.y) - re * pivot.x - ue * pivot.y;  // bottom-left, y up
    const glm::vec2 lo = o + glm::min(re, glm::vec2(0.f)) + glm::min(ue, glm::vec2(0.f));
    const glm::vec2 hi = o + glm::max(re, glm::vec2(0.f)) + glm::max(ue, glm::vec2(0.f));
    const float margin = 2.f + 1e-3f * (std::abs(p.x) + std::abs(p.y) + std::abs(re.x) + std::abs(re.y) +
                                       std::abs(ue.x) + std::abs(ue.y));
    return !(hi.x < -margin || hi.y < -margin || lo.x > static_cast<float>(screen.x) + margin ||
             lo.y > static_cast<float>(screen.y) + margin);
}

void DrawList::AddBillboard(const CameraView& cam, const CameraView::Axes& axes, glm::ivec2 screen, const Sprite& sprite,
                            const glm::vec3& world, glm::vec2 size, Color tint, int order) {
    // Most of a chapter's sprites are off the screen: the cheap test tells before the four corners
    // are projected.
    if (!BillboardMayShow(cam, axes, screen, sprite.pivot, world, size)) return;
    const glm::vec3 r = axes.right * size.x, u = axes.up * size.y;
    const glm::vec3 bl = world - r * sprite.pivot.x - u * sprite.pivot.y;
    const glm::vec3 corners[4] = {bl, bl + r, bl + r + u, bl + u};
    AddQuad(cam, axes, screen, sprite, corners, tint, order);
}

void DrawList::AddGroundQuad(const CameraView& cam, glm::ivec2 screen, const Sprite& sprite, const glm::vec3& world,
                             glm::vec2 size, Color tint, int order) {
    const glm::vec3 hx{size.x * 0.5f, 0.f, 0.f}, hz{0.f, 0.f, size.y * 0.5f};
    const glm::vec3 corners[4] = {world - hx - hz, world + hx - hz, world + hx + hz, world - hx + hz};
    AddQuad(cam, cam.ViewAxes(), screen, sprite, corners, tint, order);
}

namespace {
// An item's place in the draw order as one integer: order ascending, then depth descending (the
// far first), then the order of adding. Sorting these 16-byte keys and then moving each item
// once is much cheaper than sorting the items themselves.
struct SortKey {
    std::uint64_t key;
    std::uint32_t seq, index;
};
std::uint64_t KeyOf(int order, float depth) {
    if (depth == 0.f) depth = 0.f;  // -0 sorts as +0
    std::uint32_t d = std::bit_cast<std::uint32_t>(depth);
    d = (d & 0x80000000u) ? ~d : d | 0x80000000u;  // ascending with the float
    return (std::uint64_t{static_cast<std::uint32_t>(order) ^ 0x80000000u} << 32) | ~d;
}
// Kept between frames (drawing is on the main thread only), so a steady sort allocates nothing.
std::vector<SortKey>& Keys() {
    static std::vector<SortKey> keys;
    return keys;
}
std::vector<SortKey>& SpareKeys() {
    static std::vector<SortKey> keys;
    return keys;
}
// Stable least-digit-first radix sort on `key` (a byte a pass; a byte every key shares is
// skipped): equal keys keep the order they came in, which is the adding order.
void RadixSort(std::vector<SortKey>& keys) {
    std::vector<SortKey>& other = SpareKeys();
    other.resize(keys.size());
    std::uint64_t same = ~std::uint64_t{0};
    for (const SortKey& k : keys) same &= ~(k.key ^ keys.front().key);
    for (int shift = 0; shift < 64; shift += 8) {
        if (((same >> shift) & 0xffu) == 0xffu) continue;
        std::uint32_t count[257] = {};
        for (const SortKey& k : keys) ++count[((k.key >> shift) & 0xffu) + 1];
        for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
        for (const SortKey& k : keys) other[count[(k.key >> shift) & 0xffu]++] = k;
        keys.swap(other);
    }
}
}  // namespace

void DrawList::Sort() {
    std::vector<SortKey>& keys = Keys();
    keys.clear();
    bool nan = false, inSequence = true;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        nan = nan || std::isnan(it.depth);
        inSequence = inSequence && (i == 0 || items_[i - 1].seq < it.seq);
        keys.push_back({KeyOf(it.order, it.depth), it.seq, static_cast<std::uint32_t>(i)});
    }
    if (nan) {  // no key order for NaN depths: the items' own comparison, as before
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.depth != b.depth) return a.depth > b.depth;
            return a.seq < b.seq;
        });
        return;
    }
    if (keys.empty()) return;
    // In adding order (as every list is until it is sorted), a stable sort on the key alone
    // gives the key-then-adding order.
    if (inSequence) RadixSort(keys);
    else
        std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
            return a.key != b.key ? a.key < b.key : a.seq < b.seq;
        });
    // The items in their new order go into a spare list that then trades places with this one
    // (the lists' storage goes round between draw lists and stays grown).
    static std::vector<Item> spare;
    spare.clear();
    for (const SortKey& k : keys) spare.push_back(items_[k.index]);
    items_.swap(spare);
}

void DrawList::DrawRange(Renderer& renderer, int top, int bottom) {
    const Texture* batchTexture = nullptr;
    auto flushBatch = [&] {
        if (!batch_.empty()) renderer.DrawSprites(batchTexture, batch_);
        batch_.clear();
    };
    for (const Item& it : items_) {
        if (it.top >= bottom || it.bottom <= top) continue;
        if (it.sprite) {
            if (!batch_.empty() && it.texture != batchTexture) flushBatch();
            batchTexture = it.texture;
            batch_.push_back(sprites_[it.firstVertex]);
            continue;
        }
        flushBatch();
        renderer.DrawGeometry(it.texture, std::span<const Vertex>(vertices_.data() + it.firstVertex, it.vertexCount),
                              std::span<const int>(indices_.data() + it.firstIndex, it.indexCount));
    }
    flushBatch();
}

void DrawList::FlushInOnePass(Renderer& renderer) {
    DrawRange(renderer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void DrawList::NoteSource(const Texture* texture) {
    if (!texture || texture->DrawsHeadless()) return;
    // A cut still to be made (the world drawer makes the cuts it shows before the flush) is looked
    // at again when the list is flushed.
    if (texture->pendingCut) unmadeCuts_ = true;
    else sdlItems_ = true;
}

void DrawList::Flush(Renderer& renderer) {
    if (unmadeCuts_) {
        unmadeCuts_ = false;
        for (const Item& it : items_) sdlItems_ = sdlItems_ || (it.texture && !it.texture->DrawsHeadless());
    }
    if (sdlItems_ || items_.size() < kMinItemsForBands || !renderer.DrawsOwnPixels()) return FlushInOnePass(renderer);
    const glm::ivec2 size = renderer.OutputSize();
    RectI area{0, 0, size.x, size.y};
    if (const auto clip = renderer.CurrentClip()) area = RectI::Intersect(area, *clip);
    for (int y = area.y; y < area.y + area.h; y += kBandHeight) {
        const int end = std::min(y + kBandHeight, area.y + area.h);
        renderer.PushClip({area.x, y, area.w, end - y});
        DrawRange(renderer, y, end);
        renderer.PopClip();
    }
}

void DrawList::Clear() {
    sdlItems_ = false;
    unmadeCuts_ = false;
    items_.clear();
    sprites_.clear();
    vertices_.clear();
    indices_.clear();
}

std::size_t DrawList::SpriteCount() const {
    return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](const Item& it) { return it.sprite; }));
}

std::vector<float> DrawList::Depths() const {
    std::vector<float> d;
    for (const Item& it : items_) d.push_back(it.depth);
    return d;
}

}  // namespace engine::render
