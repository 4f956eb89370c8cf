#include "engine/render/asset_sprite.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "engine/assets/image_codec.h"
#include "engine/core/log.h"
#include "engine/platform/memory_use.h"

#include "engine/render/renderer.h"

namespace engine::render {

namespace {
struct TexKey {
    const assets::Texture* tex;
    std::uint64_t generation;
    auto operator<=>(const TexKey&) const = default;
};
// Both caches hold what they made weakly: a texture or sprite goes with its last user (a closed
// screen's images, the loading page once the chapter is up), and the next use makes it again
// from the pixels the bundle texture keeps.
struct CachedTexture {
    std::weak_ptr<const assets::Texture> source;
    std::weak_ptr<Texture> texture;
};
std::map<TexKey, CachedTexture>& TextureCache() {
    static std::map<TexKey, CachedTexture> cache;
    return cache;
}
struct CachedSprite {
    std::weak_ptr<const assets::Sprite> source;
    std::weak_ptr<Sprite> sprite;
};
std::map<const assets::Sprite*, CachedSprite>& SpriteCache() {
    static std::map<const assets::Sprite*, CachedSprite> cache;
    return cache;
}

// The bundle texture's pixels in the renderer's format, converted once: the RGBA rows are
// dropped then, so the image is held once whatever number of textures draw it.
// The decoded rows, decoded again from the file bytes when they were let go.
bool HasRows(assets::Texture& src) {
    const std::size_t bytes = static_cast<std::size_t>(src.width) * static_cast<std::size_t>(src.height) * 4;
    if (src.rgba.size() >= bytes) return true;
    if (!src.CanDecodeAgain()) return false;
    std::string reason;
    if (!assets::DecodeRows(src, &reason)) {
        Log::Error("render: cannot decode " + src.name + ": " + reason);
        return false;
    }
    return src.rgba.size() >= bytes;
}

// Images cut from lately (see FromAsset): when each was last cut from, in frames, and in cuts.
// Their decoded rows go 120 frames after the last cut, or sooner, least recently cut first, when
// decoding another image would hold more than the budget at once (a chapter's start cuts from
// every atlas in a few frames).
constexpr std::size_t kCutImageBytes = std::size_t{1} << 18;
constexpr std::uint64_t kKeepRowsFrames = 120;
constexpr std::size_t kRowsBudgetBytes = std::size_t{40} << 20;
struct KeptRows {
    std::weak_ptr<assets::Texture> image;
    std::uint64_t used = 0;
    std::uint64_t cut = 0;
};
std::uint64_t g_frame = 0;
bool g_letGo = false;  // cuts let their pixels go since the last sweep
std::uint64_t g_cuts = 0;
std::vector<KeptRows>& Kept() {
    static std::vector<KeptRows> kept;
    return kept;
}
void KeepRows(const std::shared_ptr<assets::Texture>& image) {
    ++g_cuts;
    for (KeptRows& k : Kept())
        if (k.image.lock() == image) {
            k.used = g_frame;
            k.cut = g_cuts;
            return;
        }
    Kept().push_back({image, g_frame, g_cuts});
}
// The rows of an image cut from may go when its file bytes can bring them back.
bool CanDropRows(const assets::Texture& t) { return t.CanDecodeAgain() && !t.devicePixels && !t.rgba.empty(); }
// Before `incoming`'s rows are decoded: lets the least recently cut images' rows go until they
// fit the budget beside the others.
void MakeRoomForRows(const assets::Texture& incoming) {
    if (!incoming.rgba.empty()) return;
    const std::size_t bytes = static_cast<std::size_t>(incoming.width) * static_cast<std::size_t>(incoming.height) * 4;
    auto held = [&] {
        std::size_t sum = 0;
        for (const KeptRows& k : Kept())
            if (auto t = k.image.lock(); t && t.get() != &incoming) sum += t->rgba.size();
        return sum;
    };
    for (std::size_t sum = held(); sum + bytes > kRowsBudgetBytes;) {
        KeptRows* oldest = nullptr;
        std::shared_ptr<assets::Texture> image;
        for (KeptRows& k : Kept()) {
            auto t = k.image.lock();
            if (t && t.get() != &incoming && CanDropRows(*t) && (!oldest || k.cut < oldest->cut)) {
                oldest = &k;
                image = std::move(t);
            }
        }
        if (!oldest) return;
        sum -= image->rgba.size();
        std::vector<std::uint8_t>().swap(image->rgba);
    }
}

std::shared_ptr<SDL_Surface> DevicePixels(assets::Texture& src) {
    if (auto done = std::static_pointer_cast<SDL_Surface>(src.devicePixels)) return done;
    HasRows(src);
    const std::size_t bytes = static_cast<std::size_t>(src.width) * static_cast<std::size_t>(src.height) * 4;
    if (src.rgba.size() < bytes) return nullptr;
    SDL_Surface* wrap = SDL_CreateRGBSurfaceWithFormatFrom(src.rgba.data(), src.width, src.height, 32, src.width * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);  // bytes R, G, B, A
    SDL_Surface* argb = wrap ? SDL_ConvertSurfaceFormat(wrap, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (wrap) SDL_FreeSurface(wrap);
    if (!argb) {
        Log::Error("render: cannot convert the pixels of " + src.name + ": " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<SDL_Surface> pixels(argb, SDL_FreeSurface);
    src.devicePixels = pixels;
    std::vector<std::uint8_t>().swap(src.rgba);
    return pixels;
}

TexturePtr DeviceTexture(const std::shared_ptr<assets::Texture>& src) {
    Renderer* r = Renderer::Current();
    if (!src || !r || src->width <= 0 || src->height <= 0) return nullptr;
    auto& cache = TextureCache();
    const TexKey key{src.get(), r->Generation()};
    if (auto it = cache.find(key); it != cache.end()) {
        if (it->second.source.lock() == src)
            if (TexturePtr alive = it->second.texture.lock()) return alive;
        cache.erase(it);
    }
    if (cache.size() > 512)
        std::erase_if(cache, [](const auto& kv) { return kv.second.source.expired() || kv.second.texture.expired(); });
    TexturePtr t = r->CreateTexture(DevicePixels(*src), src->name);
    if (t) cache[key] = {src, t};
    return t;
}
}  // namespace

SpritePtr FromAsset(const std::shared_ptr<const assets::Sprite>& sprite) {
    if (!sprite) return nullptr;
    auto& cache = SpriteCache();
    if (auto it = cache.find(sprite.get()); it != cache.end()) {
        SpritePtr alive = it->second.sprite.lock();
        if (alive && it->second.source.lock() == sprite &&
            (!Renderer::Current() || (alive->texture && alive->texture->Valid())))
            return alive;
        cache.erase(it);
    }
    if (cache.size() > 4096)
        std::erase_if(cache, [](const auto& kv) { return kv.second.source.expired() || kv.second.sprite.expired(); });
    // A small part of a large image not yet converted whole: cut out, so the image need not stay.
    const std::shared_ptr<assets::Texture>& image = sprite->texture;
    Renderer* r = Renderer::Current();
    if (image && r && r->Headless() && !image->devicePixels && image->CanDecodeAgain()) {
        const std::size_t bytes = static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4;
        const std::size_t part = static_cast<std::size_t>(std::max(sprite->rect.w, 0)) *
                                 static_cast<std::size_t>(std::max(sprite->rect.h, 0)) * 4;
        if (bytes >= kCutImageBytes && part * 4 <= bytes)
            if (SpritePtr cut = CutFromAsset(*sprite)) {
                auto s = std::make_shared<Sprite>(*cut);
                s->pixelsPerUnit = Sprite{}.pixelsPerUnit;  // as the shared form has it
                cache[sprite.get()] = {sprite, s};
                return s;
            }
    }
    auto s = std::make_shared<Sprite>();
    s->name = sprite->name;
    s->texture = DeviceTexture(sprite->texture);
    s->rect = {sprite->rect.x, sprite->rect.y, sprite->rect.w, sprite->rect.h};
    s->pivot = {sprite->pivotX, sprite->pivotY};
    s->border = {sprite->borderLeft, sprite->borderBottom, sprite->borderRight, sprite->borderTop};
    cache[sprite.get()] = {sprite, s};
    return s;
}

namespace {
void ReleaseIdleCuts();
void FreeIdleCutSurfaces();
void CheckKeptOnlyCuts();
bool AnyKeptOnly();
}

std::uint64_t ImageFrame() { return g_frame; }

void ReleaseIdleImageRows() {
    ++g_frame;
    if (AnyKeptOnly()) CheckKeptOnlyCuts();
    if (g_frame % 32 != 0) return;
    ReleaseIdleCuts();
    FreeIdleCutSurfaces();
    if (g_letGo) {  // the smaller cuts' pixels sat among other allocations: their pages go back too
        g_letGo = false;
        platform::ReturnFreedHeap();
    }
    std::erase_if(Kept(), [](const KeptRows& k) {
        std::shared_ptr<assets::Texture> image = k.image.lock();
        if (!image) return true;
        if (k.used + kKeepRowsFrames >= g_frame) return false;
        if (CanDropRows(*image)) std::vector<std::uint8_t>().swap(image->rgba);
        return true;
    });
}

int ImagesKeptForCutting() { return static_cast<int>(Kept().size()); }

namespace {
// Pixels cut around a sprite beyond its rect: every read a scaled or filtered draw of the sprite
// makes lands inside the cut.
constexpr int kCutMargin = 2;
}  // namespace

SpritePtr CutFromAsset(const assets::Sprite& a) {
    Renderer* r = Renderer::Current();
    if (!r || !r->Headless() || !a.texture) return nullptr;
    const assets::Texture& t = *a.texture;
    const int x0 = std::max(0, a.rect.x - kCutMargin), y0 = std::max(0, a.rect.y - kCutMargin);
    const int x1 = std::min(t.width, a.rect.x + a.rect.w + kCutMargin);
    const int y1 = std::min(t.height, a.rect.y + a.rect.h + kCutMargin);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    // The pixels as the bundle decoded them (RGBA bytes), or as already converted for a draw.
    const auto device = std::static_pointer_cast<SDL_Surface>(t.devicePixels);
    if (!device) {
        MakeRoomForRows(t);
        HasRows(*a.texture);
        KeepRows(a.texture);
    }
    SDL_Surface* view = nullptr;
    if (device) {
        view = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<std::uint8_t*>(device->pixels) +
                                                      static_cast<std::ptrdiff_t>(y0) * device->pitch + x0 * 4,
                                                  x1 - x0, y1 - y0, 32, device->pitch, SDL_PIXELFORMAT_ARGB8888);
    } else if (t.rgba.size() >= static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4) {
        view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(t.rgba.data()) +
                                                      (static_cast<std::ptrdiff_t>(y0) * t.width + x0) * 4,
                                                  x1 - x0, y1 - y0, 32, t.width * 4, SDL_PIXELFORMAT_ABGR8888);
    }
    SDL_Surface* cut = view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (view) SDL_FreeSurface(view);
    if (!cut) return nullptr;
    TexturePtr texture = r->CreatePartialTexture(std::shared_ptr<SDL_Surface>(cut, SDL_FreeSurface), {t.width, t.height},
                                                 {x0, y0}, a.name);
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = a.name;
    s->texture = std::move(texture);
    s->rect = {a.rect.x, a.rect.y, a.rect.w, a.rect.h};
    s->pivot = {a.pivotX, a.pivotY};
    s->border = {a.borderLeft, a.borderBottom, a.borderRight, a.borderTop};
    s->pixelsPerUnit = a.pixelsPerUnit;
    return s;
}

namespace {
struct PendingCutOrder {
    std::weak_ptr<Texture> texture;
    std::shared_ptr<const assets::Sprite> sprite;  // keeps the image (its entry, not its pixels)
    int x0, y0, x1, y1;
    int madeWholeAgain = 0;  // times it was drawn from its kept copies alone and then made again
};
std::vector<PendingCutOrder>& Orders() {
    static std::vector<PendingCutOrder> orders;
    return orders;
}
// Cuts made for the world drawer: their orders, kept to make them again once they went idle.
std::vector<PendingCutOrder>& Made() {
    static std::vector<PendingCutOrder> made;
    return made;
}
// Made cuts drawn from their kept scaled copies alone (Texture::keptOnly).
std::vector<PendingCutOrder>& KeptOnly() {
    static std::vector<PendingCutOrder> kept;
    return kept;
}
// MakeWantedCuts' lists (main thread only): the wanted orders, those of one image, and their new pixels.
struct MakeLists {
    std::vector<PendingCutOrder*> wanted, image;
    std::vector<SDL_Surface*> out;
};
MakeLists& Making() {
    static MakeLists lists;
    return lists;
}
// A cut off the screen this many frames lets its pixels go (made again, the same, when shown).
constexpr std::uint64_t kKeepOffScreenFrames = 600;
// A cut drawn at a few kept scaled sizes, and no other way, for this many frames draws from the kept
// copies alone (a zoom or a bounce draws new sizes for a while: those cuts stay whole).
constexpr std::uint64_t kKeptOnlyAfterFrames = 120;
// Each time such a cut is made again (a frame without it, another size), it waits twice as long
// before it lets go again, and after a few times it stays whole: a cut that comes and goes (a
// figure's part, an effect) is not read from its image over and over.
constexpr int kKeptOnlyTries = 3;

// The shared owners of made cuts' pixels take their blocks from here: a block a cut's pixels gave
// back (the cut let go, or went) serves the next cut made, so a cut made again allocates no owner.
// The free blocks link through themselves; main thread only, like every cut.
template <class T>
struct OwnerBlocks {
    using value_type = T;
    OwnerBlocks() = default;
    template <class U>
    OwnerBlocks(const OwnerBlocks<U>&) {}
    T* allocate(std::size_t n) {
        if (n == 1 && Free()) {
            FreeBlock* b = Free();
            Free() = b->next;
            return reinterpret_cast<T*>(b);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        FreeBlock* b = reinterpret_cast<FreeBlock*>(p);
        b->next = Free();
        Free() = b;
    }
    bool operator==(const OwnerBlocks&) const { return true; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static_assert(sizeof(T) >= sizeof(FreeBlock) && alignof(T) >= alignof(FreeBlock));
    static FreeBlock*& Free() {
        static FreeBlock* free = nullptr;
        return free;
    }
};

// The pixel surfaces of cuts made when shown. A cut that lets its pixels go (drawn from its kept
// copies alone, off the screen a while, or gone) gives its surface back here, and the next cut made
// of the same size class takes it: a cut made again mid-play allocates neither SDL's surface nor its
// pixels. A size class's buffer is at most an eighth larger than the pixels it was asked for, so
// the pool holds little more than the let-go cuts held, and while a surface waits its
// buffer's whole pages go back to the system (they read as zero until written again): the bytes
// stay the pool's, the memory does not. One not taken for a minute of play is freed. Main thread
// only, like every cut.
class CutSurfaces {
public:
    static CutSurfaces& Pool() {
        static CutSurfaces* pool = new CutSurfaces();  // never destroyed: cuts may go after the statics
        return *pool;
    }
    // A surface of w x h (ARGB, pitch w * 4), its pixels not cleared: the cut writes every one.
    SDL_Surface* Take(int w, int h) {
        const std::size_t bytes = ClassBytes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        Kept* best = nullptr;
        for (Kept& k : free_)
            if (k.bytes == bytes && (!best || k.since > best->since)) best = &k;  // the warmest first
        SDL_Surface* s = nullptr;
        if (best) {
            s = best->surface;
            keptBytes_ -= best->bytes;
            *best = free_.back();
            free_.pop_back();
            s->w = w;
            s->h = h;
            s->pitch = w * 4;
            SDL_SetClipRect(s, nullptr);
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);  // as a new surface has it (an SDL path may set none)
            return s;
        }
        // From a page on, a buffer starts on a page: while kept it hands back all but its last page.
        void* pixels = nullptr;
        if (posix_memalign(&pixels, bytes >= kPage ? kPage : kSimdAlign, bytes) != 0) return nullptr;
        s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!s) {
            std::free(pixels);
            return nullptr;
        }
        s->userdata = reinterpret_cast<void*>(bytes);  // the buffer's size class
        // Every surface may come back at once (a scene's cuts going): the free list has room for all.
        if (free_.capacity() < ++surfaces_) free_.reserve(std::max<std::size_t>(64, 2 * surfaces_));
        return s;
    }
    void GiveBack(SDL_Surface* s) {
        if (!s) return;
        const auto bytes = reinterpret_cast<std::size_t>(s->userdata);
        platform::ReturnPages(s->pixels, bytes);
        free_.push_back({s, bytes, g_frame});
        keptBytes_ += bytes;
    }
    // Frees the surfaces not taken for a while.
    void FreeIdle() {
        std::erase_if(free_, [this](const Kept& k) {
            if (k.since + kIdleFrames >= g_frame) return false;
            void* pixels = k.surface->pixels;
            SDL_FreeSurface(k.surface);  // made on our buffer: SDL frees only its own parts
            std::free(pixels);
            keptBytes_ -= k.bytes;
            --surfaces_;
            return true;
        });
    }
    KeptCutSurfaces Held() const { return {static_cast<int>(free_.size()), keptBytes_}; }

    // The bytes a buffer for `bytes` takes: rounded up to a step of more than a sixteenth and at
    // most an eighth of them (256 bytes at least), so whole pages from 32 KB.
    static std::size_t ClassBytes(std::size_t bytes) {
        std::size_t step = 256;
        while (step * 16 <= bytes) step *= 2;
        return (std::max<std::size_t>(bytes, 1) + step - 1) / step * step;
    }

private:
    struct Kept {
        SDL_Surface* surface;
        std::size_t bytes;
        std::uint64_t since;  // the frame it came back
    };
    static constexpr std::size_t kPage = 4096, kSimdAlign = 64;
    static constexpr std::uint64_t kIdleFrames = 3600;
    std::vector<Kept> free_;
    std::size_t surfaces_ = 0;  // made and not freed, in use or kept
    std::size_t keptBytes_ = 0;
};
struct GiveCutSurfaceBack {
    void operator()(SDL_Surface* s) const { CutSurfaces::Pool().GiveBack(s); }
};
void FreeIdleCutSurfaces() { CutSurfaces::Pool().FreeIdle(); }

// A made cut's pixels go. One drawn from its kept copies alone keeps its row spans' storage (a
// small part of its pixels): made whole again when drawn another way, it fills them in place.
void DropPixels(Texture& t, bool keepRowStorage) {
    t.source.reset();
    if (keepRowStorage) t.rows.clear();
    else std::vector<Texture::RowSpan>().swap(t.rows);
    t.greyLook.reset();
    t.silhouetteLook.reset();
}
// Back to a pending cut: made again, the same, once wanted.
void BackToPending(Texture& t, const PendingCutOrder& o) {
    DropPixels(t, t.keptOnly);
    PendingCutOrder again = o;
    if (t.keptOnly) ++again.madeWholeAgain;
    t.opaque = false;
    t.keptOnly = false;
    t.pendingCut = true;
    t.cutWanted = false;
    Orders().push_back(std::move(again));
}

void ReleaseIdleCuts() {
    std::erase_if(Made(), [](const PendingCutOrder& o) {
        const TexturePtr t = o.texture.lock();
        if (!t || t->keepCut || t->pendingCut) return !t || t->keepCut;
        if (t->shownFrame + kKeepOffScreenFrames < g_frame) {
            BackToPending(*t, o);
            return true;
        }
        // Drawn at kept sizes only up to the last frame (so the renderer still holds those draws, and
        // holds them this frame too): its own pixels may go. `opaque` stays, part of the draws' key.
        const Texture::KeptDraws* d = t->keptDraws.get();
        if (!d || d->since == 0 || d->last + 1 < g_frame || o.madeWholeAgain >= kKeptOnlyTries ||
            d->since + (kKeptOnlyAfterFrames << o.madeWholeAgain) > g_frame)
            return false;
        DropPixels(*t, true);
        g_letGo = true;
        t->keptOnly = true;
        KeptOnly().push_back(o);
        return true;
    });
}

bool AnyKeptOnly() { return !KeptOnly().empty(); }

// Every frame: a cut drawn from its kept copies alone that was not drawn in the last frame (they
// may go from now on), or that another user wants whole, goes back to pending.
void CheckKeptOnlyCuts() {
    std::erase_if(KeptOnly(), [](const PendingCutOrder& o) {
        const TexturePtr t = o.texture.lock();
        if (!t || !t->keptOnly) return true;
        if (!t->keepCut && t->keptDraws && t->keptDraws->last + 1 >= g_frame) return false;
        BackToPending(*t, o);
        if (t->keepCut) t->Want();
        return true;
    });
}

// Fills `cuts` (all of one image) from the image's pixels: its converted copy or decoded rows when
// it holds them, else its file read a row at a time down to the lowest cut.
void FillFromImage(const assets::Texture& image, std::vector<PendingCutOrder*>& cuts, std::vector<SDL_Surface*>& out) {
    int lastRow = 0;
    for (PendingCutOrder* c : cuts) lastRow = std::max(lastRow, c->y1 - 1);
    auto copyRow = [&](int y, const std::uint8_t* bytes, bool rgba) {
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            const PendingCutOrder& c = *cuts[i];
            if (y < c.y0 || y >= c.y1 || !out[i]) continue;
            auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out[i]->pixels) +
                                                         static_cast<std::ptrdiff_t>(y - c.y0) * out[i]->pitch);
            const std::uint8_t* src = bytes + static_cast<std::ptrdiff_t>(c.x0) * 4;
            if (!rgba) {
                std::memcpy(dst, src, static_cast<std::size_t>(c.x1 - c.x0) * 4);
                continue;
            }
            for (int x = 0; x < c.x1 - c.x0; ++x, src += 4)  // bytes R, G, B, A -> one ARGB word
                dst[x] = (std::uint32_t{src[3]} << 24) | (std::uint32_t{src[0]} << 16) | (std::uint32_t{src[1]} << 8) | src[2];
        }
    };
    if (const auto device = std::static_pointer_cast<SDL_Surface>(image.devicePixels)) {
        for (int y = 0; y <= lastRow && y < device->h; ++y)
            copyRow(y, static_cast<const std::uint8_t*>(device->pixels) + static_cast<std::ptrdiff_t>(y) * device->pitch, false);
        return;
    }
    std::string reason;
    if (!assets::ReadRgbaRows(image, lastRow, [&](int y, const std::uint8_t* row) { copyRow(y, row, true); }, &reason)) {
        Log::Error("render: cannot cut sprites from " + image.name + ": " + reason);
        for (SDL_Surface*& s : out) {
            CutSurfaces::Pool().GiveBack(s);
            s = nullptr;
        }
    }
}
}  // namespace

SpritePtr CutFromAssetWhenShown(const std::shared_ptr<const assets::Sprite>& a) {
    Renderer* r = Renderer::Current();
    if (!a || !r || !r->Headless() || !a->texture) return nullptr;
    const assets::Texture& t = *a->texture;
    const int x0 = std::max(0, a->rect.x - kCutMargin), y0 = std::max(0, a->rect.y - kCutMargin);
    const int x1 = std::min(t.width, a->rect.x + a->rect.w + kCutMargin);
    const int y1 = std::min(t.height, a->rect.y + a->rect.h + kCutMargin);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    if (!t.devicePixels && t.rgba.empty() && !t.CanDecodeAgain()) return nullptr;
    TexturePtr texture = r->CreatePendingCut({x1 - x0, y1 - y0}, {t.width, t.height}, {x0, y0}, a->name);
    if (!texture) return nullptr;
    std::erase_if(Orders(), [](const PendingCutOrder& o) { return o.texture.expired(); });
    Orders().push_back({texture, a, x0, y0, x1, y1, 0});
    // A cut moves between the three lists as it is made, lets go and comes back, and the making
    // lists hold every cut at most: each has room for every cut from the start, so cuts made again
    // mid-play allocate no lists.
    const std::size_t cuts = Orders().size() + Made().size() + KeptOnly().size();
    auto room = [cuts](auto& list) {
        if (list.capacity() < cuts) list.reserve(std::max(cuts, 2 * list.capacity()));
    };
    room(Orders());
    room(Made());
    room(KeptOnly());
    room(Making().wanted);
    room(Making().image);
    room(Making().out);
    auto s = std::make_shared<Sprite>();
    s->name = a->name;
    s->texture = std::move(texture);
    s->rect = {a->rect.x, a->rect.y, a->rect.w, a->rect.h};
    s->pivot = {a->pivotX, a->pivotY};
    s->border = {a->borderLeft, a->borderBottom, a->borderRight, a->borderTop};
    s->pixelsPerUnit = a->pixelsPerUnit;
    return s;
}

int MakeWantedCuts() {
    if (Texture::WantedCuts() == 0) return 0;
    // The wanted orders, then those of one image at a time in the order the images first come.
    MakeLists& lists = Making();
    std::vector<PendingCutOrder*>& wanted = lists.wanted;
    std::vector<PendingCutOrder*>& cuts = lists.image;
    std::vector<SDL_Surface*>& out = lists.out;
    wanted.clear();
    for (PendingCutOrder& o : Orders()) {
        const TexturePtr t = o.texture.lock();
        if (t && t->pendingCut && t->cutWanted) wanted.push_back(&o);
    }
    int made = 0;
    for (std::size_t first = 0; first < wanted.size(); ++first) {
        if (!wanted[first]) continue;
        const assets::Texture* image = wanted[first]->sprite->texture.get();
        cuts.clear();
        for (std::size_t i = first; i < wanted.size(); ++i)
            if (wanted[i] && wanted[i]->sprite->texture.get() == image) {
                cuts.push_back(wanted[i]);
                wanted[i] = nullptr;
            }
        out.clear();
        for (PendingCutOrder* c : cuts) out.push_back(CutSurfaces::Pool().Take(c->x1 - c->x0, c->y1 - c->y0));
        FillFromImage(*image, cuts, out);
        for (std::size_t i = 0; i < cuts.size(); ++i) {
            const TexturePtr t = cuts[i]->texture.lock();
            if (t && out[i]) Renderer::FillCut(*t, std::shared_ptr<SDL_Surface>(out[i], GiveCutSurfaceBack{}, OwnerBlocks<SDL_Surface>{}));
            else if (out[i]) CutSurfaces::Pool().GiveBack(out[i]);
            // A cut that could not be made stays without pixels (logged): it draws nothing.
            if (t) {
                t->pendingCut = false;
                t->shownFrame = g_frame;
                if (t->source && !t->keepCut) {
                    if (t->keptDraws) *t->keptDraws = {};
                    else t->keptDraws = std::make_unique<Texture::KeptDraws>();
                    Made().push_back(*cuts[i]);
                } else {
                    t->keptDraws.reset();
                }
            }
            ++made;
        }
    }
    Texture::CutsMade(Texture::WantedCuts());
    std::erase_if(Orders(), [](const PendingCutOrder& o) {
        const TexturePtr t = o.texture.lock();
        return !t || !t->pendingCut;
    });
    return made;
}

bool MakeCutAgain(const Texture& texture) {
    if (!texture.keptOnly) return texture.source != nullptr;
    const auto it = std::find_if(KeptOnly().begin(), KeptOnly().end(),
                                 [&](const PendingCutOrder& o) { return o.texture.lock().get() == &texture; });
    if (it == KeptOnly().end()) return false;
    // Its image's other such cuts with it, in the same read: a zoom wants them all again.
    const assets::Texture* image = it->sprite->texture.get();
    std::erase_if(KeptOnly(), [&](const PendingCutOrder& o) {
        const TexturePtr t = o.texture.lock();
        if (!t || !t->keptOnly) return true;
        if (o.sprite->texture.get() != image) return false;
        BackToPending(*t, o);
        t->Want();
        return true;
    });
    MakeWantedCuts();
    return texture.source != nullptr;
}

KeptCutSurfaces CutSurfacesKept() { return CutSurfaces::Pool().Held(); }

int KeptOnlyCuts() {
    std::erase_if(KeptOnly(), [](const PendingCutOrder& o) { return o.texture.expired(); });
    return static_cast<int>(KeptOnly().size());
}

bool HasPendingCuts() { return !Orders().empty(); }

int ShownCuts() {
    std::erase_if(Made(), [](const PendingCutOrder& o) { return o.texture.expired(); });
    return static_cast<int>(Made().size());
}

int PendingCuts() {
    std::erase_if(Orders(), [](const PendingCutOrder& o) { return o.texture.expired(); });
    return static_cast<int>(Orders().size());
}

}  // namespace engine::render
