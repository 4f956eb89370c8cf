/*
 * Draws sprites, triangles and rectangles in one of two ways: pixel loops that write straight into
 * an ARGB surface, or SDL's renderer. SoftTarget decides which: the loops need the headless
 * surface and no render target set, so window drawing and offscreen captures go through SDL. Both
 * ways share the clip stack. A headless clear is put off row by row, so FinishClear has to run
 * before SDL draws over the surface or its pixels are read. Textures are given a weak link to the
 * renderer's lifetime, and those with pixels a scan of their rows.
 */
#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/optional_libs.h"
#include "engine/render/asset_sprite.h"
#include "engine/render/soft_blend.h"
#include "engine/render/soft_raster.h"

namespace engine::render {

namespace {
Renderer* g_current = nullptr;
// Raised for each renderer created, so two renderers never share a generation, even if one takes
// the other's address.
std::uint64_t g_generation = 0;
}

RectI RectI::Intersect(const RectI& a, const RectI& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a width or height of 0 instead of a negative one.
    // {0,0,10,10} with {8,8,10,10} gives {8,8,2,2}; with {20,0,5,5} it gives {20,0,0,5}, which is
    // empty.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

Color32 PixelImage::At(int x, int y) const {
    // Outside the image reads as transparent black, so callers may probe past the edges. Inside,
    // an image of three channels reads as fully opaque.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * channels;
    return {pixels[i], pixels[i + 1], pixels[i + 2], channels == 4 ? pixels[i + 3] : std::uint8_t{255}};
}

glm::ivec2 Renderer::ClampSize(glm::ivec2 s) {
    return {std::clamp(s.x, kMinSize, kMaxSize), std::clamp(s.y, kMinSize, kMaxSize)};
}

Renderer* Renderer::Current() { return g_current; }
void Renderer::SetCurrent(Renderer* r) { g_current = r; }

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
    const glm::ivec2 s = ClampSize({width, height});
    std::unique_ptr<Renderer> r(new Renderer());
    r->generation_ = ++g_generation;
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, s.x, s.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) {
        Log::Error(std::string("render: cannot create the off-screen surface: ") + SDL_GetError());
        // Dropping r here runs the destructor, which copes with a missing renderer or surface, so
        // a failure halfway leaves nothing behind.
        return nullptr;
    }
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) {
        Log::Error(std::string("render: cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    // SHELTER_SCALED_DRAW_MB sets the kept scaled draws' budget (a measuring knob: the pixels are
    // the same at any budget, only the time and the memory change).
    if (const char* mb = std::getenv("SHELTER_SCALED_DRAW_MB")) {
        const long v = std::strtol(mb, nullptr, 10);
        // The shift turns megabytes into bytes: 4 becomes 4194304. Text that is not a number
        // parses as 0 and ends in the warning.
        if (v >= 1 && v <= 256) r->scratch_.scaled.SetBudget(static_cast<std::size_t>(v) << 20);
        else Log::Warning(std::string("render: SHELTER_SCALED_DRAW_MB ignored (1..256 MB): ") + mb);
    }
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->generation_ = ++g_generation;
    // Target textures are asked for because CaptureOffscreen draws into one. surface_ stays null
    // in a window renderer, and that is what sends its draws to SDL.
    r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) {
        Log::Error(std::string("render: cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r->renderer_, SDL_BLENDMODE_BLEND);
    return r;
}

Renderer::~Renderer() {
    // The order matters. The current pointer goes first so Current() cannot return a dead
    // renderer, then alive_, so textures that outlive this object can see through their weak_ptr
    // that it is gone. SDL's renderer goes before the surface it draws into.
    if (g_current == this) g_current = nullptr;
    white_.reset();
    alive_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

glm::ivec2 Renderer::OutputSize() const {
    int w = 0, h = 0;
    if (surface_) {
        w = surface_->w;
        h = surface_->h;
    } else if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    // With neither a surface nor a renderer the size is 0 by 0 here, and the clamp raises it to
    // kMinSize.
    return ClampSize({w, h});
}

void Renderer::Clear(Color c) {
    const Color32 k = Color32(c);
    // A new frame starts with no clips: whatever PushClip left behind is dropped, both here and in
    // SDL. The draw count and the blended pixel count start again too.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawCalls_ = 0;
    pixels::ResetBlended();
    // Frame housekeeping comes before any drawing: the kept scaled draws move on a frame, wanted
    // cuts get their pixels, and idle image rows are released.
    scratch_.scaled.NextFrame();
    if (Texture::WantedCuts() > 0) MakeWantedCuts();
    ReleaseIdleImageRows();
    if (surface_ && SDL_GetRenderTarget(renderer_) == nullptr) {
        // Headless: the pixel loops write the surface directly, so the clear does too.
        SDL_RenderFlush(renderer_);
        SDL_SetClipRect(surface_, nullptr);  // SDL leaves its last clip on the surface
        // Rows are filled as the draws reach them (FinishClear fills the rest).
        pendingClear_.argb = (Uint32{k.a} << 24) | (Uint32{k.r} << 16) | (Uint32{k.g} << 8) | k.b;
        pendingClear_.width = surface_->w;
        // One flag a row, 1 meaning not filled yet, with left counting the rows still flagged. The
        // pixel loops get this record through SoftTarget, so a row can be filled just before it is
        // first drawn on.
        pendingClear_.rows.assign(static_cast<std::size_t>(surface_->h), 1);
        pendingClear_.left = surface_->h;
        return;
    }
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    SDL_RenderClear(renderer_);
}

namespace {
// An axis-aligned quad of one colour: corners in cyclic order (either diagonal of the first
// triangle may be the shared edge).
bool AxisQuad(const Vertex* v, RectI& dst, glm::vec4& uv) {
    // Accepts four corners in cyclic order starting from any of them, and gives back the pixel
    // rectangle and its uv from left to right and top to bottom. False means the caller must draw
    // the shape as triangles.
    const Vertex &p0 = v[0], &p1 = v[1], &p2 = v[2], &p3 = v[3];
    if (!(p0.color == p1.color && p0.color == p2.color && p0.color == p3.color)) return false;
    // The first edge may run down or across, depending on where the cycle starts. The comparisons
    // are exact, so a quad tilted by the smallest fraction is refused.
    const bool vertFirst = p0.pos.x == p1.pos.x && p1.pos.y == p2.pos.y && p2.pos.x == p3.pos.x && p3.pos.y == p0.pos.y;
    const bool horizFirst = p0.pos.y == p1.pos.y && p1.pos.x == p2.pos.x && p2.pos.y == p3.pos.y && p3.pos.x == p0.pos.x;
    if (!vertFirst && !horizFirst) return false;
    // Texture coordinates must follow the same corners (no rotation, no mirroring).
    const bool uvAxis = vertFirst ? (p0.uv.x == p1.uv.x && p1.uv.y == p2.uv.y && p2.uv.x == p3.uv.x && p3.uv.y == p0.uv.y)
                                  : (p0.uv.y == p1.uv.y && p1.uv.x == p2.uv.x && p2.uv.y == p3.uv.y && p3.uv.x == p0.uv.x);
    if (!uvAxis) return false;
    // p0 and p2 are opposite corners, but p0 may be any of the four. If p0 is (10,20) with uv
    // (1,1) and p2 is (0,0) with uv (0,0), both flips are set and the uv comes out as 0..1 each
    // way.
    const bool xFlip = p0.pos.x > p2.pos.x, yFlip = p0.pos.y > p2.pos.y;
    const float uL = xFlip ? p2.uv.x : p0.uv.x, uR = xFlip ? p0.uv.x : p2.uv.x;
    const float vT = yFlip ? p2.uv.y : p0.uv.y, vB = yFlip ? p0.uv.y : p2.uv.y;
    // Once the corners are sorted, a uv that still runs backwards means the picture itself is
    // mirrored.
    if (uL > uR || vT > vB) return false;
    // The edges are rounded, not the width, so quads that share an edge meet without a gap or an
    // overlap. An x from 0.4 to 10.6 becomes 0 to 11, and a neighbour starting at 10.6 starts at
    // 11.
    const int x0 = static_cast<int>(std::lround(std::min(p0.pos.x, p2.pos.x)));
    const int y0 = static_cast<int>(std::lround(std::min(p0.pos.y, p2.pos.y)));
    const int x1 = static_cast<int>(std::lround(std::max(p0.pos.x, p2.pos.x)));
    const int y1 = static_cast<int>(std::lround(std::max(p0.pos.y, p2.pos.y)));
    dst = {x0, y0, x1 - x0, y1 - y0};
    uv = {uL, vT, uR, vB};
    return true;
}

// Two triangles sharing exactly one edge, in whatever index order, as four corners in cyclic
// order: (the first triangle's lone corner, shared, the second's lone corner, shared).
bool QuadCorners(const int t1[3], const int t2[3], int out[4]) {
    // For t1 = {0,1,2} and t2 = {0,2,3} the shared corners are 0 and 2 and the lone ones 1 and 3,
    // so out becomes 1, 2, 3, 0: once around the quad. Corners are matched by index, so equal
    // vertices under different indices do not count as shared.
    int shared = 0, lone1 = -1;
    for (int i = 0; i < 3; ++i) {
        const bool inT2 = t1[i] == t2[0] || t1[i] == t2[1] || t1[i] == t2[2];
        if (inT2) ++shared;
        else lone1 = i;
    }
    if (shared != 2 || t1[0] == t1[1] || t1[1] == t1[2] || t1[0] == t1[2]) return false;
    int lone2 = -1;
    for (int i = 0; i < 3; ++i)
        if (t2[i] != t1[0] && t2[i] != t1[1] && t2[i] != t1[2]) lone2 = t2[i];
    // A second triangle with a repeated corner, such as {0,2,2}, shares two corners but has none
    // of its own, and so makes no quad.
    if (lone2 < 0) return false;
    out[0] = t1[lone1];
    out[1] = t1[(lone1 + 1) % 3];
    out[2] = lone2;
    out[3] = t1[(lone1 + 2) % 3];
    return true;
}

bool SameColour(const Vertex& a, const Vertex& b, const Vertex& c) { return a.color == b.color && a.color == c.color; }
}  // namespace

void Renderer::FinishClear() const {
    // Nothing to do for a window renderer or once the rows are filled, so callers may ask as often
    // as they like.
    if (!surface_ || pendingClear_.left <= 0) return;
    auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
    for (int y = 0; y < surface_->h && pendingClear_.left > 0; ++y)
        if (pendingClear_.rows[static_cast<std::size_t>(y)])
            pendingClear_.Fill(pixels + static_cast<std::ptrdiff_t>(y) * (surface_->pitch / 4), y);
}

// The same test as in SoftTarget, without its flush, for callers that need only the answer.
bool Renderer::DrawsOwnPixels() const { return surface_ && SDL_GetRenderTarget(renderer_) == nullptr; }

bool Renderer::SoftTarget(soft::Target& t) const {
    // Headless only: the pixel loops write the ARGB8888 surface directly (SDL's software blenders
    // are several times slower, and its triangle path makes a temporary surface per triangle).
    if (!surface_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
    // From here the draw belongs to the pixel loops. The clip is the whole surface cut by the top
    // of the clip stack, so a clip reaching past the edge cannot lead to writes outside the
    // pixels.
    t.pixels = static_cast<std::uint32_t*>(surface_->pixels);
    t.pitch = surface_->pitch / 4;
    t.clip = {0, 0, surface_->w, surface_->h};
    t.pending = &pendingClear_;
    if (!clips_.empty()) t.clip = RectI::Intersect(t.clip, clips_.back());
    SDL_RenderFlush(renderer_);  // keep the order with whatever SDL has queued
    return true;
}

namespace {
// The texture as the pixel loops see it. A cut drawn from its kept scaled copy alone has its
// coordinates and serial but no pixels (width and height 0: a blit of it draws nothing).
soft::Image ImageOf(const Texture* texture) {
    soft::Image img;
    if (!texture || !texture->DrawsHeadless()) return img;
    // A cut holds part of a larger picture. The origin and full size let uv values stay relative
    // to the whole picture, while width and height below give the part really stored.
    img.originX = texture->OriginX();
    img.originY = texture->OriginY();
    img.fullWidth = texture->Width();
    img.fullHeight = texture->Height();
    img.opaque = texture->opaque;
    img.id = texture->Serial();
    const SDL_Surface* s = texture->source.get();
    if (!s) return img;
    img.pixels = static_cast<const std::uint32_t*>(s->pixels);
    img.pitch = s->pitch / 4;
    img.width = s->w;
    img.height = s->h;
    // Row spans are passed on only when there is one for each stored row; a list of another length
    // would be indexed wrongly.
    if (texture->rows.size() == static_cast<std::size_t>(s->h)) img.rows = texture->rows.data();
    return img;
}
}  // namespace

bool Renderer::MakeWhole(const Texture& texture, soft::Image& image) {
    // The image is read again even when making the cut failed, so the caller's copy matches the
    // texture as it now stands.
    const bool made = MakeCutAgain(texture);
    image = ImageOf(&texture);
    return made;
}

void Renderer::BlitSprite(const soft::Target& t, const Texture& texture, soft::Image& image, const RectI& dst,
                          const glm::vec4& uv, Color32 k, Filter filter) {
    const bool linear = filter == Filter::Bilinear;
    const soft::Filter f = linear ? soft::Filter::Bilinear : soft::Filter::Nearest;
    Texture::KeptDraws* note = texture.keptDraws.get();
    // A texture without this note has nothing to track and goes straight to the blit.
    if (!note) return soft::Blit(t, image, dst, uv, k, f, scratch_);
    // A cut that may draw from its kept scaled copies alone asks the kept draws itself, to note
    // whether each of its draws was kept (and to draw from a kept copy without its own pixels).
    const bool scaled = linear || (uv.z - uv.x) * image.FullWidth() != static_cast<float>(dst.w) ||
                        (uv.w - uv.y) * image.FullHeight() != static_cast<float>(dst.h);
    // The uv values are compared by their bits, so a size counts as noted only when it repeats
    // exactly.
    const Texture::KeptDraws::Size size{std::bit_cast<std::uint32_t>(uv.x), std::bit_cast<std::uint32_t>(uv.y),
                                        std::bit_cast<std::uint32_t>(uv.z), std::bit_cast<std::uint32_t>(uv.w), dst.w, dst.h, linear};
    bool noted = false;
    // An unscaled draw skips this search and stays not noted, since it reads the cut's own pixels.
    for (int i = 0; scaled && i < note->count && !noted; ++i) noted = note->sizes[i] == size;
    // Without its pixels only a size noted in this run can be drawn (still kept: the cut went back
    // to pending otherwise); any other draw makes the cut whole again first.
    if (texture.keptOnly && !noted) {
        // If the pixels cannot be made again there is nothing to draw from, and this sprite is
        // left out.
        if (!MakeWhole(texture, image)) return;
        note = texture.keptDraws.get();  // made again: a new run (none when another user keeps it whole)
        if (!note) return soft::Blit(t, image, dst, uv, k, f, scratch_);
    }
    if (!scaled) {
        // A draw at the picture's own size reads its pixels, so the run of draws served by kept
        // copies alone is broken and starts over.
        note->Restart();
        return soft::Blit(t, image, dst, uv, k, f, scratch_);
    }
    const soft::ScaledCache::Key key{image.id, size.u0, size.v0, size.u1, size.v1, dst.w, dst.h, linear, image.opaque};
    // The tint is not part of the key: the kept copy holds untinted pixels and k is applied in the
    // blit below, so one copy serves draws of different colours.
    if (const soft::ScaledCache::Entry* e = scratch_.scaled.Get(key, image, uv)) {
        const std::uint64_t frame = ImageFrame();
        // With last at 7, a draw in frame 8 carries the run on, while one in frame 9 starts a new
        // run. Several draws within one frame also stay in the run.
        if (note->since == 0 || note->last + 1 < frame) {  // a new run (a frame went by without a draw)
            note->Restart();
            note->since = frame;
            noted = false;
        }
        if (!noted) {
            if (note->count == Texture::KeptDraws::kMaxSizes) {  // more sizes than a run may hold
                note->Restart();
                note->since = frame;
            }
            // The check above keeps count below kMaxSizes here, so the write stays inside the
            // array.
            note->sizes[note->count++] = size;
        }
        note->last = frame;
        soft::Image kept;
        kept.pixels = e->pixels;
        // The kept copy already has the size of dst, so the full uv with the nearest filter copies
        // it pixel for pixel. A bilinear draw has its filtering in the copy and must not be
        // filtered twice.
        kept.pitch = kept.width = dst.w;
        kept.height = dst.h;
        kept.opaque = e->opaque;
        kept.rows = e->rows;
        return soft::Blit(t, kept, dst, {0.f, 0.f, 1.f, 1.f}, k, soft::Filter::Nearest, scratch_);
    }
    // There was no kept copy for this draw, so the run ends, and a cut without its own pixels
    // needs them back before it can be drawn.
    note->Restart();
    if (texture.keptOnly && !MakeWhole(texture, image)) return;
    // Asked for once now: kept from its next use on, like any scaled draw.
    soft::Image plain = image;
    // The cache was already asked under the texture's id above. With the id set to 0, this blit
    // does not ask under it a second time for the same draw.
    plain.id = 0;
    soft::Blit(t, plain, dst, uv, k, f, scratch_);
}

void Renderer::DrawSprite(const Texture* texture, const RectI& dst, const glm::vec4& uv, Color32 k, Filter filter) {
    // Draws that cannot show leave before the counter, so drawCalls_ does not include them.
    if (dst.Empty() || k.a == 0) return;
    // Needed for the SDL way: ApplyClip widens an empty clip to one pixel, and without this test
    // that pixel would be drawn on.
    if (!clips_.empty() && clips_.back().Empty()) return;
    if (texture && !texture->Valid()) return;
    ++drawCalls_;
    if (texture && texture->keptOnly && !DrawsOwnPixels()) MakeCutAgain(*texture);  // SDL draws it whole
    soft::Target t;
    // SoftTarget comes last in the test because it flushes SDL and fills t, which is of use only
    // when the pixel loops do the drawing.
    if ((!texture || texture->DrawsHeadless()) && SoftTarget(t)) {
        if (!texture) {
            soft::FillRect(t, dst, k);
        } else {
            soft::Image image = ImageOf(texture);
            BlitSprite(t, *texture, image, dst, uv, k, filter);
        }
        return;
    }
    FinishClear();  // SDL draws over the cleared surface
    const SDL_Rect dr{dst.x, dst.y, dst.w, dst.h};
    if (!texture) {
        // An opaque fill simply replaces what is there. The blend mode goes back to BLEND
        // afterwards because the other draws count on the mode set at creation.
        SDL_SetRenderDrawBlendMode(renderer_, k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
        SDL_RenderFillRect(renderer_, &dr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // Mirrored sprites arrive with their texture edges swapped.
    glm::vec4 u = uv;
    int flip = SDL_FLIP_NONE;
    // A uv from 0.5 down to 0.25 becomes 0.25 to 0.5 with the horizontal flip set, since SDL wants
    // a source rectangle of positive size.
    if (u.z < u.x) {
        std::swap(u.x, u.z);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (u.w < u.y) {
        std::swap(u.y, u.w);
        flip |= SDL_FLIP_VERTICAL;
    }
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    // Both edges are rounded and then subtracted. On a texture 100 wide, u from 0.25 to 0.5 gives
    // sx 25 and a width of 25.
    const int sx = static_cast<int>(std::lround(u.x * tw)), sy = static_cast<int>(std::lround(u.y * th));
    const SDL_Rect si{sx, sy, static_cast<int>(std::lround(u.z * tw)) - sx, static_cast<int>(std::lround(u.w * th)) - sy};
    // A piece that rounds to no texels at all is skipped.
    if (si.w <= 0 || si.h <= 0) return;
    SDL_Texture* n = texture->Native();
    SDL_SetTextureScaleMode(n, filter == Filter::Bilinear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // SDL keeps the scale mode, colour and alpha on the texture from draw to draw, so they are set
    // again here for each one.
    SDL_SetTextureColorMod(n, k.r, k.g, k.b);
    SDL_SetTextureAlphaMod(n, k.a);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer_, n, &si, &dr);
    else SDL_RenderCopyEx(renderer_, n, &si, &dr, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Renderer::DrawSprites(const Texture* texture, std::span<const SpriteDraw> sprites) {
    if (sprites.empty() || (!clips_.empty() && clips_.back().Empty())) return;
    if (texture && !texture->Valid()) return;
    soft::Target t;
    // When SDL has to draw, or the texture has nothing for the pixel loops, the sprites go one by
    // one through DrawSprite, which does its own checks and counting.
    if ((texture && !texture->DrawsHeadless()) || !SoftTarget(t)) {
        for (const SpriteDraw& s : sprites) DrawSprite(texture, s.dst, s.uv, s.k, s.filter);
        return;
    }
    // The target and image are worked out once for the whole run. BlitSprite takes the image by
    // reference, so if one sprite makes the cut whole, the sprites after it use the new pixels.
    soft::Image image = ImageOf(texture);
    for (const SpriteDraw& s : sprites) {
        if (s.dst.Empty() || s.k.a == 0) continue;
        ++drawCalls_;
        if (!texture) soft::FillRect(t, s.dst, s.k);
        else BlitSprite(t, *texture, image, s.dst, s.uv, s.k, s.filter);
    }
}

void Renderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty()) return;
    if (!clips_.empty() && clips_.back().Empty()) return;
    if (texture && !texture->Valid()) return;
    ++drawCalls_;
    if (texture && texture->keptDraws) {
        texture->keptDraws->Restart();  // drawn another way than as a kept sprite: it keeps its pixels
        if (texture->keptOnly) MakeCutAgain(*texture);
    }
    soft::Target target;
    // This asks for the pixels themselves, not just DrawsHeadless(), because the triangle loops
    // read them directly.
    const bool own = (!texture || texture->source) && SoftTarget(target);
    const soft::Image image = own ? ImageOf(texture) : soft::Image{};
    // Axis-aligned quads of one colour become rect fills and copies; in the headless renderer every
    // other triangle of one colour is filled by the scanline loops. Only what is left (vertex-shaded
    // triangles, or a window's textured triangles) goes to SDL.
    std::vector<int>& rest = restIndices_;
    // A member vector is reused, so its storage carries over from call to call.
    rest.clear();
    const std::size_t n = indices.empty() ? vertices.size() : indices.size();
    const int count = static_cast<int>(vertices.size());
    // Without indices the vertices are taken in order, three to a triangle.
    auto at = [&](std::size_t i) { return indices.empty() ? static_cast<int>(i) : indices[i]; };
    // One or two indices left over at the end make no triangle and are ignored.
    for (std::size_t i = 0; i + 2 < n; i += 3) {
        const int t1[3] = {at(i), at(i + 1), at(i + 2)};
        // An index outside the vertices drops just its own triangle, before anything is read
        // through it.
        if (t1[0] < 0 || t1[1] < 0 || t1[2] < 0 || t1[0] >= count || t1[1] >= count || t1[2] >= count) continue;
        // Looks one triangle ahead, because a sprite arrives as two triangles in a row. The pair
        // is tried as an upright rectangle, then as a tilted quad; if neither fits, the first is
        // drawn alone and the second gets its own turn.
        if (i + 5 < n) {
            const int t2[3] = {at(i + 3), at(i + 4), at(i + 5)};
            int c[4];
            if (t2[0] >= 0 && t2[1] >= 0 && t2[2] >= 0 && t2[0] < count && t2[1] < count && t2[2] < count &&
                QuadCorners(t1, t2, c)) {
                const Vertex q[4] = {vertices[c[0]], vertices[c[1]], vertices[c[2]], vertices[c[3]]};
                RectI dst;
                glm::vec4 uv;
                const bool axis = AxisQuad(q, dst, uv);
                // Rotated or sheared sprites: one span a row over the whole quad.
                if (!axis && own && texture && SameColour(q[0], q[1], q[2]) && q[0].color == q[3].color &&
                    soft::TexturedQuad(target, image, q, q[0].color, scratch_)) {
                    // Together with the loop's own step this moves on by six indices, so the
                    // second triangle is not drawn again.
                    i += 3;
                    continue;
                }
                if (axis) {
                    const Color32 k = q[0].color;
                    if (own) {
                        if (!texture) soft::FillRect(target, dst, k);
                        else soft::Blit(target, image, dst, uv, k, soft::Filter::Nearest, scratch_);
                    } else {
                        DrawSprite(texture, dst, uv, k, Filter::Nearest);
                        --drawCalls_;
                    }
                    i += 3;
                    continue;
                }
            }
        }
        const Vertex &a = vertices[t1[0]], &b = vertices[t1[1]], &c = vertices[t1[2]];
        if (own && SameColour(a, b, c)) {
            if (!texture) soft::FillTriangle(target, a.pos, b.pos, c.pos, a.color);
            else soft::TexturedTriangle(target, image, a, b, c, a.color, scratch_);
            continue;
        }
        // Kept for a single SDL call after the loop. The indices still point into the caller's
        // vertices, so no vertex is copied.
        rest.insert(rest.end(), t1, t1 + 3);
    }
    if (rest.empty()) return;
    FinishClear();
    // The colours are handed to SDL through a cast of the vertex data, which needs both types to
    // have the same size.
    static_assert(sizeof(Color32) == sizeof(SDL_Color));
    const auto* base = reinterpret_cast<const std::uint8_t*>(vertices.data());
    const int stride = static_cast<int>(sizeof(Vertex));
    bool opaque = !texture;
    // One vertex that is not fully opaque is enough to keep blending on for the whole call.
    for (int idx : rest) opaque = opaque && vertices[static_cast<std::size_t>(idx)].color.a == 255;
    if (texture) {
        // DrawSprite leaves its tint on the texture. It is set back to white here, because the
        // vertex colours carry the tint for geometry.
        SDL_SetTextureColorMod(texture->Native(), 255, 255, 255);
        SDL_SetTextureAlphaMod(texture->Native(), 255);
    }
    // Opaque flat geometry needs no blending (and SDL's software path then skips its temporary surface).
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Position, colour and uv are read from the same array, each from its own offset, stepping one
    // whole Vertex at a time.
    SDL_RenderGeometryRaw(renderer_, texture ? texture->Native() : nullptr,
                          reinterpret_cast<const float*>(base + offsetof(Vertex, pos)), stride,
                          reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, color)), stride,
                          reinterpret_cast<const float*>(base + offsetof(Vertex, uv)), stride,
                          static_cast<int>(vertices.size()), rest.data(), static_cast<int>(rest.size()),
                          static_cast<int>(sizeof(int)));
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::FillRect(const RectI& r, Color c) {
    const Color32 k = Color32(c);
    soft::Target t;
    // In the headless case the rectangle goes through the same pixel loops as the sprites, which
    // also see to the clip and the rows still to be cleared.
    if (SoftTarget(t)) {
        soft::FillRect(t, r, k);
        ++drawCalls_;
        return;
    }
    FinishClear();
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    const SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &sr);
    ++drawCalls_;
}

// The count is kept in the pixel code, not in this object, so it is shared by renderers in the
// process. Clear sets it back.
void Renderer::CountBlendedPixels(bool on) { pixels::CountBlended(on); }
std::uint64_t Renderer::BlendedPixels() const { return pixels::BlendedPixels(); }

void Renderer::PushClip(const RectI& r) {
    // Each entry is already cut by the one below it, so a nested clip can only shrink and the top
    // entry alone tells the whole clip. Pushing {50,0,100,20} over {0,0,100,100} stores
    // {50,0,50,20}.
    clips_.push_back(clips_.empty() ? r : RectI::Intersect(clips_.back(), r));
    ApplyClip();
}

void Renderer::PopClip() {
    // Popping gives back the former clip as it was stored. A pop without a push changes nothing.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

std::optional<RectI> Renderer::CurrentClip() const {
    // No value means drawing is not clipped. An empty rectangle is different: it means nothing can
    // show.
    if (clips_.empty()) return std::nullopt;
    return clips_.back();
}

void Renderer::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const RectI& c = clips_.back();
    // SDL treats an empty clip rect as "no clipping"; DrawGeometry skips empty clips itself.
    const SDL_Rect sr{c.x, c.y, std::max(1, c.w), std::max(1, c.h)};
    SDL_RenderSetClipRect(renderer_, &sr);
}

void Renderer::Present() {
    // Headless frames have no window to go to; their pixels stay in the surface until ReadPixels
    // fetches them.
    if (!surface_) SDL_RenderPresent(renderer_);
}

namespace {
// Coverage spans of every row; returns whether the whole surface is opaque.
bool ScanRows(const SDL_Surface* s, std::vector<Texture::RowSpan>& rows) {
    return soft::ScanRows(static_cast<const std::uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h, rows);
}
}  // namespace

TexturePtr Renderer::CreateTexture(SDL_Surface* surface, const std::string& name, bool keepPixels) {
    if (!surface) return nullptr;
    std::shared_ptr<SDL_Surface> pixels;
    // The pixels are copied, so the caller still owns the surface it passed and must free it. If
    // the conversion fails, pixels stays null and MakeTexture falls back to an SDL texture.
    if (keepPixels || surface_) {  // headless drawing blends from these pixels itself
        if (SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0))
            pixels = std::shared_ptr<SDL_Surface>(copy, SDL_FreeSurface);
    }
    return MakeTexture(surface, std::move(pixels), name);
}

TexturePtr Renderer::CreateTexture(std::shared_ptr<SDL_Surface> argb, const std::string& name) {
    if (!argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    // The raw pointer is taken first because argb is moved in the next call, and the order in
    // which arguments are evaluated is not fixed.
    SDL_Surface* raw = argb.get();
    return MakeTexture(raw, std::move(argb), name);
}

void Renderer::PixelsChanged(Texture& texture) {
    if (!texture.source) return;
    // To be called after source was written to: opaque and rows describe the old pixels until they
    // are scanned again.
    texture.opaque = ScanRows(texture.source.get(), texture.rows);
    texture.Renew();
}

TexturePtr Renderer::CreatePartialTexture(std::shared_ptr<SDL_Surface> part, glm::ivec2 size, glm::ivec2 origin,
                                          const std::string& name) {
    if (!surface_ || !part || part->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    // The part must lie wholly inside the full picture. A part 64 wide at x 200 fits a picture 264
    // wide, but not one 256 wide.
    if (origin.x < 0 || origin.y < 0 || origin.x + part->w > size.x || origin.y + part->h > size.y) return nullptr;
    auto tex = std::make_shared<Texture>(std::move(part), size.x, size.y, origin.x, origin.y, name,
                                         std::weak_ptr<void>(alive_), renderer_);
    tex->opaque = ScanRows(tex->source.get(), tex->rows);
    return tex;
}

TexturePtr Renderer::CreatePendingCut(glm::ivec2 partSize, glm::ivec2 size, glm::ivec2 origin, const std::string& name) {
    if (!surface_ || partSize.x <= 0 || partSize.y <= 0) return nullptr;
    if (origin.x < 0 || origin.y < 0 || origin.x + partSize.x > size.x || origin.y + partSize.y > size.y) return nullptr;
    // Made without pixels but with its final size and origin, so uv values can be worked out
    // already. FillCut hands over the pixels later.
    auto tex = std::make_shared<Texture>(nullptr, size.x, size.y, origin.x, origin.y, name, std::weak_ptr<void>(alive_),
                                         renderer_);
    tex->pendingCut = true;
    return tex;
}

void Renderer::FillCut(Texture& texture, std::shared_ptr<SDL_Surface> part) {
    // Works once for each pending cut: after the flag is cleared, further calls do nothing. A part
    // in another pixel format is refused, since the loops read 32-bit ARGB words.
    if (!texture.pendingCut || !part || part->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    texture.source = std::move(part);
    texture.opaque = ScanRows(texture.source.get(), texture.rows);
    texture.pendingCut = false;
}

TexturePtr Renderer::MakeTexture(SDL_Surface* surface, std::shared_ptr<SDL_Surface> pixels, const std::string& name) {
    TexturePtr tex;
    if (surface_ && pixels) {
        // Headless: one decoded copy, in the surface's own format; SDL's texture only if an SDL
        // path ever asks for it.
        tex = std::make_shared<Texture>(pixels, name, std::weak_ptr<void>(alive_), renderer_);
    } else {
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!t) {
            Log::Error("render: cannot make a texture of " + name + ": " + SDL_GetError());
            return nullptr;
        }
        // Sprites carry alpha, so the texture has to blend; SDL's copy calls use the texture's own
        // mode, not the renderer's draw mode.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        tex = std::make_shared<Texture>(t, surface->w, surface->h, name, std::weak_ptr<void>(alive_));
        tex->source = std::move(pixels);
    }
    // The scan lets the loops know which parts of each row hold something and whether the whole
    // picture is opaque. A texture without kept pixels has nothing to scan.
    if (tex->source) tex->opaque = ScanRows(tex->source.get(), tex->rows);
    return tex;
}

const Texture* Renderer::WithLook(const Texture* texture, Look look) {
    // The looks are computed from pixels, so a cut living on its kept scaled copies gets them back
    // first.
    if (texture && texture->keptOnly && look != Look::Normal) MakeCutAgain(*texture);
    if (!texture || look == Look::Normal || !texture->source) return texture;
    std::shared_ptr<Texture>& slot = look == Look::Grey ? texture->greyLook : texture->silhouetteLook;
    // A look is made once and stored in the texture it comes from, so later calls cost a lookup.
    // The returned pointer belongs to that texture.
    if (slot && slot->Valid()) return slot.get();
    SDL_Surface* src = texture->source.get();
    SDL_Surface* out = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!out) return texture;
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
        // Rows are found by the pitch, which may be larger than the width times 4.
        auto* row = static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
        for (int x = 0; x < out->w; ++x) {
            std::uint8_t* p = row + x * 4;  // B, G, R, A in memory (ARGB8888 words)
            if (look == Look::Grey) {
                // The weights follow how bright each colour looks. Red 200, green 100, blue 50
                // gives 59.8 + 58.7 + 5.7 = 124.2, stored as 124. Alpha is left alone, so the
                // outline stays the same.
                const auto l = static_cast<std::uint8_t>(std::lround(0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0]));
                p[0] = p[1] = p[2] = l;
            } else {
                // White with the old alpha keeps just the shape, and the tint of the draw then
                // becomes its colour.
                p[0] = p[1] = p[2] = 255;
            }
        }
    }
    SDL_UnlockSurface(out);
    const std::string name = texture->Name() + (look == Look::Grey ? "#grey" : "#silhouette");
    if (texture->Partial()) {
        // The look of a cut keeps the cut's full size and origin, so the same uv values fit both.
        // Here the new texture takes over out; in the other branch it is copied and freed.
        slot = CreatePartialTexture(std::shared_ptr<SDL_Surface>(out, SDL_FreeSurface), {texture->Width(), texture->Height()},
                                    {texture->OriginX(), texture->OriginY()}, name);
    } else {
        slot = CreateTexture(out, name);
        SDL_FreeSurface(out);
    }
    // If the look could not be made, the plain texture is drawn instead of nothing.
    return slot ? slot.get() : texture;
}

TexturePtr Renderer::LoadTexture(const std::filesystem::path& file) {
    // The image library may be absent, in which case this fails like an unreadable file: an error
    // is logged and null returned.
    const platform::ImageLib* img = platform::ImageLibrary();
    SDL_Surface* s = img ? img->Load(file.string().c_str()) : nullptr;
    if (!s) {
        Log::Error("render: cannot load image " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    TexturePtr t = CreateTexture(s, file.stem().string(), true);
    // CreateTexture has made its own copy by now, so the decoded surface can go.
    SDL_FreeSurface(s);
    return t;
}

TexturePtr Renderer::LoadTextureFromMemory(std::span<const std::uint8_t> bytes, const std::string& name) {
    const platform::ImageLib* img = platform::ImageLibrary();
    SDL_RWops* rw = img ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    // The 1 tells the library to close rw itself, whether or not decoding works. The bytes need to
    // last only for this call.
    SDL_Surface* s = rw ? img->Load_RW(rw, 1) : nullptr;
    if (!s) {
        Log::Error("render: cannot decode image " + name + ": " + IMG_GetError());
        return nullptr;
    }
    TexturePtr t = CreateTexture(s, name, true);
    SDL_FreeSurface(s);
    return t;
}

TexturePtr Renderer::CreateTexture(const PixelImage& img, const std::string& name) {
    if (img.width <= 0 || img.height <= 0 || img.pixels.empty()) return nullptr;
    // The surface borrows img's pixels without copying them; it is freed before the function
    // returns, while img is still there. Rows are packed: three channels give 24 bits a pixel and
    // a pitch of 3 times the width.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(img.pixels.data()), img.width, img.height, img.channels * 8, img.width * img.channels,
        img.channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    TexturePtr t = CreateTexture(s, name, true);
    SDL_FreeSurface(s);
    return t;
}

const Texture* Renderer::WhiteTexture() {
    // Made on first use and held by the renderer, so the pointer is good for as long as the
    // renderer lives.
    if (!white_) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xffffffffu);
        white_ = CreateTexture(s, "white", true);
        SDL_FreeSurface(s);
    }
    return white_.get();
}

PixelImage Renderer::ReadPixels(RectI rect, int channels) const {
    const glm::ivec2 size = OutputSize();
    // An empty rectangle asks for the whole output. One that lies wholly outside becomes empty in
    // the next step and returns an image with no pixels.
    if (rect.Empty()) rect = {0, 0, size.x, size.y};
    rect = RectI::Intersect(rect, {0, 0, size.x, size.y});
    PixelImage img;
    img.width = rect.w;
    img.height = rect.h;
    img.channels = channels == 3 ? 3 : 4;
    if (rect.Empty()) return img;
    // Rows put off by Clear still hold the last frame, so they must be filled before SDL reads the
    // surface.
    FinishClear();
    img.pixels.resize(static_cast<std::size_t>(rect.w) * rect.h * img.channels);
    const SDL_Rect sr{rect.x, rect.y, rect.w, rect.h};
    const Uint32 fmt = img.channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ABGR8888;  // bytes R,G,B,(A)
    if (SDL_RenderReadPixels(renderer_, &sr, fmt, img.pixels.data(), rect.w * img.channels) != 0) {
        Log::Error(std::string("render: cannot read pixels: ") + SDL_GetError());
        // On failure the image keeps its size but holds zeros, so callers can still index it.
        img.pixels.assign(img.pixels.size(), 0);
    }
    return img;
}

bool Renderer::SavePng(const PixelImage& img, const std::filesystem::path& file) {
    if (img.width <= 0 || img.height <= 0) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(img.pixels.data()), img.width, img.height, img.channels * 8,
        img.width * img.channels, img.channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    std::error_code ec;
    // The error code keeps this from throwing. If the folder cannot be made, saving fails and is
    // logged below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const platform::ImageLib* lib = platform::ImageLibrary();
    const bool ok = lib && lib->SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::Error("render: cannot write " + file.string() + ": " + IMG_GetError());
    return ok;
}

bool Renderer::SavePng(const std::filesystem::path& file) const { return SavePng(ReadPixels(), file); }

PixelImage Renderer::CaptureOffscreen(const std::function<void()>& draw, RectI rect) {
    const glm::ivec2 size = OutputSize();
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y);
    if (!target) {
        Log::Error(std::string("render: cannot create a capture target: ") + SDL_GetError());
        PixelImage empty;
        empty.channels = 3;
        return empty;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    // draw may push, pop or clear clips freely, as the whole stack is put back afterwards.
    const auto savedClips = clips_;
    // While a target is set SoftTarget answers false, so even a headless renderer draws through
    // SDL here, and a Clear inside draw fills the target and not the surface.
    SDL_SetRenderTarget(renderer_, target);
    clips_.clear();
    ApplyClip();
    if (draw) draw();
    // Read before the target is switched back, because SDL reads from whichever target is current.
    PixelImage img = ReadPixels(rect, 3);
    // The former target goes back before the clips, since ApplyClip sets the clip on the current
    // one. The capture texture is destroyed once it is no longer in use.
    SDL_SetRenderTarget(renderer_, previous);
    clips_ = savedClips;
    ApplyClip();
    SDL_DestroyTexture(target);
    return img;
}

}  // namespace engine::render
