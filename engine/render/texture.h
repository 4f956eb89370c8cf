// GPU (or software) textures owned by the renderer, shared by sprites and glyph runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace engine::render {

// One texture. Destroyed with its last owner; must not outlive the Renderer that made it.
class Texture {
public:
    // `owner` is the renderer's life token: once that renderer is gone the texture is dead
    // (SDL freed it with the renderer) and is never touched again.
    Texture(SDL_Texture* tex, int width, int height, std::string name, std::weak_ptr<void> owner);
    // A texture whose pixels live only in `source` (the headless renderer draws from them): the
    // SDL texture is made from them on first use by an SDL path (render targets, captures).
    Texture(std::shared_ptr<SDL_Surface> pixels, std::string name, std::weak_ptr<void> owner, SDL_Renderer* lazyOwner);
    // A texture of width x height of which `pixels` hold only the part at (originX, originY): a
    // sprite cut from a large atlas keeps the atlas's texture coordinates and only its own pixels.
    // Reads outside the part take its nearest edge pixel (cut it with a margin).
    Texture(std::shared_ptr<SDL_Surface> pixels, int width, int height, int originX, int originY, std::string name,
            std::weak_ptr<void> owner, SDL_Renderer* lazyOwner);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* Native() const;
    bool Valid() const { return (tex_ || ((source || pendingCut || keptOnly) && lazy_)) && !owner_.expired(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Where `source` sits in the texture (0, 0 unless only a part is held).
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    bool Partial() const;
    // Unique for the run (never reused, unlike the address): keys the kept scaled draws.
    std::uint64_t Serial() const { return serial_; }
    const std::string& Name() const { return name_; }
    // `source` was drawn again in place (the renderer's PixelsChanged): a new serial, so nothing
    // kept from the old pixels (scaled draws, looks, SDL's copy) is used again.
    void Renew();
    // A whole texture's `source` was given another size in place (a kept label texture drawn at
    // a new size over the same pixel buffer): the texture takes that size. The renderer's
    // PixelsChanged then renews it.
    void FitToSource();

    // A copy of the pixels the texture was made from (kept for images, not for glyph runs),
    // from which the grey and silhouette looks are derived.
    std::shared_ptr<SDL_Surface> source;
    // Every pixel of `source` has alpha 255: drawn by the opaque copy loops.
    bool opaque = false;
    // Per row of `source`: the columns [first, last) holding any coverage, and the longest run
    // [solidFirst, solidLast) of alpha 255 inside it. Blits skip the empty margins and copy the run.
    struct RowSpan {
        std::int32_t first = 0, last = 0, solidFirst = 0, solidLast = 0;
    };
    std::vector<RowSpan> rows;
    // A cut whose pixels are made only once something shows it (a world sprite off the screen,
    // or of a room level not built yet, need hold nothing): `source` is null until `Want` was
    // called and the next draw made the pixels (MakeWantedCuts, every wanted cut of one image in
    // one read). The world drawer wants the cuts it puts on the screen and stamps `shownFrame`;
    // a cut off the screen for a while goes back to pending (ReleaseIdleImageRows). A cut wanted
    // by any other user (`keepCut`) keeps its pixels.
    bool pendingCut = false;
    void Want() const;
    mutable std::uint64_t shownFrame = 0;
    mutable bool keepCut = false;
    // Pending cuts wanted and not yet made, for the draw to check without a walk.
    static int WantedCuts();
    static void CutsMade(int n);
    mutable bool cutWanted = false;
    // A made cut that may let its pixels go (one the world drawer shows, not kept by another user)
    // carries `keptDraws`, where the headless renderer notes its scaled draws. Drawn frame after
    // frame at a few scaled sizes only (a tile's width rounds one way or the other as it moves),
    // each of which the renderer keeps resampled, it lets its own pixels go (`keptOnly`) and is
    // drawn from the kept copies alone (the very pixels). It is made again from its image, the
    // same, once a draw wants another size, a look or an SDL path wants its pixels, or a frame goes
    // by without a draw of it (its kept copies may go then); see MakeCutAgain.
    struct KeptDraws {
        struct Size {
            std::uint32_t u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the texture rect's bits
            std::int32_t w = 0, h = 0;
            bool linear = false;
            bool operator==(const Size&) const = default;
        };
        static constexpr int kMaxSizes = 4;
        Size sizes[kMaxSizes];
        int count = 0;  // the sizes drawn since `since`, every draw of the cut kept
        std::uint64_t since = 0;  // the first frame of that run of kept draws (0: none)
        std::uint64_t last = 0;   // the frame of the last
        void Restart() {
            count = 0;
            since = 0;
        }
    };
    mutable std::unique_ptr<KeptDraws> keptDraws;
    bool keptOnly = false;
    // Whether the headless renderer can draw it with its own loops (its pixels, or its kept copy).
    bool DrawsHeadless() const { return source || keptOnly; }
    mutable std::shared_ptr<Texture> greyLook;
    mutable std::shared_ptr<Texture> silhouetteLook;

private:
    mutable SDL_Texture* tex_;
    SDL_Renderer* lazy_ = nullptr;
    int width_;
    int height_;
    int originX_ = 0;
    int originY_ = 0;
    std::uint64_t serial_;
    std::string name_;
    std::weak_ptr<void> owner_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine::render
