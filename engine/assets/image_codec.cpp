#include "engine/assets/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/platform/optional_libs.h"

namespace engine::assets {

namespace {
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::uint32_t Be32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}
}  // namespace

std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> png) {
    // signature, then the IHDR chunk: length 13, "IHDR", width, height
    if (png.size() < 33 || std::memcmp(png.data(), kPngSignature, 8) != 0 || std::memcmp(png.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t w = Be32(png.data() + 16);
    const std::uint32_t h = Be32(png.data() + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

namespace {
bool Fail(std::string* reason, std::string why) {
    if (reason) {
        *reason = std::move(why);
    }
    return false;
}

// The header's size, refused when it is no PNG or too large to decode.
std::optional<std::pair<int, int>> CheckedSize(std::span<const std::uint8_t> png, std::string* reason) {
    const auto size = PngSize(png);
    if (!size) {
        Fail(reason, "not a PNG image");
        return std::nullopt;
    }
    // Refuse huge images before the decoder allocates for them.
    if (size->first > kMaxTextureSide || size->second > kMaxTextureSide) {
        Fail(reason, "image larger than " + std::to_string(kMaxTextureSide) + " pixels a side");
        return std::nullopt;
    }
    return size;
}
}  // namespace

bool KeepPng(Bytes png, Texture& tex, std::string* reason, std::shared_ptr<const EntryRef> stored) {
    const auto size = CheckedSize(png, reason);
    if (!size) {
        return false;
    }
    tex.width = size->first;
    tex.height = size->second;
    tex.rgba.clear();
    if (stored) {
        tex.stored = std::move(stored);
        tex.encoded.clear();
    } else {
        tex.encoded = std::move(png);
    }
    return true;
}

std::optional<Bytes> ReadPngAgain(const Texture& tex, std::string* reason) {
    if (!tex.encoded.empty()) {
        return tex.encoded;
    }
    if (!tex.stored) {
        Fail(reason, "no pixels and no image bytes");
        return std::nullopt;
    }
    auto bytes = tex.stored->Read(reason);
    // The entry was checked when it was loaded: a file changed since is refused, not drawn.
    const auto size = bytes ? PngSize(*bytes) : std::nullopt;
    if (bytes && (!size || size->first != tex.width || size->second != tex.height)) {
        Fail(reason, "image entry changed since it was loaded");
        return std::nullopt;
    }
    return bytes;
}

bool DecodeRows(Texture& tex, std::string* reason) {
    const std::size_t bytes = static_cast<std::size_t>(tex.width) * static_cast<std::size_t>(tex.height) * 4;
    if (tex.rgba.size() >= bytes && bytes > 0) {
        return true;
    }
    if (!tex.encoded.empty()) {
        return DecodePng(tex.encoded, tex, reason);
    }
    const auto png = ReadPngAgain(tex, reason);
    return png && DecodePng(*png, tex, reason);
}

namespace {
// The file's bytes as libpng asks for them: `piece`, then (when reading a bundle entry) the
// stream's next pieces.
struct PngReader {
    std::span<const std::uint8_t> piece;
    std::size_t at = 0;
    BundleFile::Stream* more = nullptr;
};
void ReadPngBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngReader*>(png_get_io_ptr(png));
    while (n > 0) {
        if (src->at == src->piece.size()) {
            src->piece = src->more ? src->more->Next() : std::span<const std::uint8_t>{};
            src->at = 0;
            if (src->piece.empty()) png_error(png, "truncated");
        }
        const std::size_t k = std::min(n, src->piece.size() - src->at);
        std::memcpy(out, src->piece.data() + src->at, k);
        src->at += k;
        out += k;
        n -= k;
    }
}
[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// libpng's and zlib's memory for one read at a time: taken from a kept block in order and given
// back all at once when the read ends. A read that needs more than the block takes extra blocks
// of its own, and the next read starts with one block as large as that read's whole need: once an
// image as wide has been read, reading again takes nothing from the system.
class PngArena {
public:
    PngArena() = default;
    PngArena(const PngArena&) = delete;
    PngArena& operator=(const PngArena&) = delete;
    ~PngArena() {
        Reset();
        std::free(block_);
    }
    void* Take(std::size_t n) {
        n = (n + kAlign - 1) & ~(kAlign - 1);
        need_ += n;
        if (n <= size_ - used_) {
            void* p = block_ + used_;
            used_ += n;
            return p;
        }
        auto* extra = static_cast<Extra*>(std::malloc(kAlign + n));
        if (!extra) return nullptr;
        extra->next = extras_;
        extras_ = extra;
        return reinterpret_cast<std::uint8_t*>(extra) + kAlign;
    }
    void Reset() {
        if (extras_) {
            while (extras_) {
                Extra* next = extras_->next;
                std::free(extras_);
                extras_ = next;
            }
            std::free(block_);
            size_ = (need_ + kBlockStep - 1) / kBlockStep * kBlockStep;
            block_ = static_cast<std::uint8_t*>(std::malloc(size_));
            if (!block_) size_ = 0;
        }
        used_ = need_ = 0;
    }
    std::size_t Size() const { return size_; }

    static png_voidp Malloc(png_structp png, png_alloc_size_t n) {
        return static_cast<PngArena*>(png_get_mem_ptr(png))->Take(n);
    }
    static void Free(png_structp, png_voidp) {}  // all at once, at Reset

private:
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kBlockStep = 16 * 1024;
    struct Extra {
        Extra* next;
    };
    static_assert(sizeof(Extra) <= kAlign);
    std::uint8_t* block_ = nullptr;
    std::size_t size_ = 0, used_ = 0, need_ = 0;
    Extra* extras_ = nullptr;
};

enum class RowsRead { Done, OtherKind, Failed };

// An 8-bit RGBA, non-interlaced PNG (every atlas the packer writes), rows 0 .. lastRow, each read
// into the bytes `into(y)` gives and then handed to `read` (when set): its rows are the file's own
// bytes, as SDL_image gives them, without its surface beside them (a large atlas held twice was
// the peak of a chapter's start). OtherKind (before any row) when the image is of another kind or
// size; libpng's memory from `arena` when given (reset after the read).
RowsRead ReadRgba8(PngReader& src, int width, int height, int lastRow, const std::function<std::uint8_t*(int)>& into,
                   const std::function<void(int, const std::uint8_t*)>& read, PngArena* arena) {
    png_structp png = arena ? png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning, arena,
                                                       PngArena::Malloc, PngArena::Free)
                            : png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    volatile RowsRead result = RowsRead::Failed;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &src, ReadPngBytes);
        // Every chunk's own CRC is still checked (and a bundle entry's CRC as a whole): zlib's
        // Adler-32 over the same pixels again was a sixth of the decode.
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        png_read_info(png, info);
        png_uint_32 w = 0, h = 0;
        int depth = 0, type = 0, interlace = 0;
        png_get_IHDR(png, info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
        if (w == static_cast<png_uint_32>(width) && h == static_cast<png_uint_32>(height) && depth == 8 &&
            type == PNG_COLOR_TYPE_RGBA && interlace == PNG_INTERLACE_NONE) {
            for (int y = 0; y <= lastRow && y < height; ++y) {
                std::uint8_t* row = into(y);
                png_read_row(png, row, nullptr);
                if (read) read(y, row);
            }
            result = RowsRead::Done;
        } else {
            result = RowsRead::OtherKind;
        }
    }
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (arena) arena->Reset();
    return result;
}

// The whole image straight into `out`, width x height x 4 bytes.
bool DecodeRgba8(std::span<const std::uint8_t> file, int width, int height, std::uint8_t* out) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    PngReader src{file};
    return ReadRgba8(src, width, height, height - 1, [&](int y) { return out + row * static_cast<std::size_t>(y); }, {},
                     nullptr) == RowsRead::Done;
}

// What a row-at-a-time read keeps between reads: the bundle entry's bytes pass through `chunk`,
// each row is read into `row`, and libpng works in `arena`. One read at a time uses it (another,
// on another thread or from inside a row, makes its own).
struct KeptRead {
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    std::vector<std::uint8_t> chunk, row;
    PngArena arena;
};
std::atomic<bool> g_keptReadBusy{false};
KeptRead& Kept() {
    static KeptRead kept;
    return kept;
}
}  // namespace

bool ReadRgbaRows(const Texture& tex, int lastRow, const std::function<void(int y, const std::uint8_t* rgba)>& row,
                  std::string* reason) {
    const std::size_t rowBytes = static_cast<std::size_t>(tex.width) * 4;
    if (tex.width > 0 && tex.rgba.size() >= rowBytes * static_cast<std::size_t>(tex.height)) {
        for (int y = 0; y <= lastRow && y < tex.height; ++y) row(y, tex.rgba.data() + rowBytes * static_cast<std::size_t>(y));
        return true;
    }
    if (tex.encoded.empty() && !tex.stored) return Fail(reason, "no pixels and no image bytes");
    {
        std::optional<KeptRead> own;
        const bool shared = !g_keptReadBusy.exchange(true, std::memory_order_acquire);
        KeptRead& kept = shared ? Kept() : own.emplace();
        struct Release {
            bool shared;
            ~Release() {
                if (shared) g_keptReadBusy.store(false, std::memory_order_release);
            }
        } release{shared};
        if (kept.row.size() < rowBytes) kept.row.resize(rowBytes);
        // Kept bytes are read where they lie; a bundle entry's pass through the chunk, checked as
        // they go, and are never held whole.
        PngReader src{tex.encoded};
        std::optional<BundleFile::Stream> stream;
        if (tex.encoded.empty()) {
            if (kept.chunk.size() < KeptRead::kChunkBytes) kept.chunk.resize(KeptRead::kChunkBytes);
            src.more = &stream.emplace(tex.stored->Stream(kept.chunk, reason));
        }
        const RowsRead got = ReadRgba8(src, tex.width, tex.height, lastRow, [&](int) { return kept.row.data(); }, row,
                                       &kept.arena);
        // The rows already handed out count only once the whole entry is read and its checksum
        // holds: a file changed since it was loaded is refused.
        if (stream && got != RowsRead::OtherKind && !stream->Finish()) return false;
        if (got == RowsRead::Done) return true;
    }
    // Another kind of image (or one libpng cannot read): decoded whole, then let go.
    std::optional<Bytes> stored;
    if (tex.encoded.empty() && !(stored = ReadPngAgain(tex, reason))) return false;
    Texture whole;
    if (!DecodePng(stored ? std::span<const std::uint8_t>(*stored) : std::span<const std::uint8_t>(tex.encoded), whole, reason))
        return false;
    if (whole.width != tex.width || whole.height != tex.height) return Fail(reason, "image entry changed since it was loaded");
    for (int y = 0; y <= lastRow && y < whole.height; ++y) row(y, whole.rgba.data() + rowBytes * static_cast<std::size_t>(y));
    return true;
}

bool DecodePng(std::span<const std::uint8_t> png, Texture& tex, std::string* reason) {
    auto fail = [&](std::string why) { return Fail(reason, std::move(why)); };
    const auto size = CheckedSize(png, reason);
    if (!size) {
        return false;
    }
    // IHDR: bit depth at 24, colour type at 25, interlace at 28.
    if (png[24] == 8 && png[25] == PNG_COLOR_TYPE_RGBA && png[28] == PNG_INTERLACE_NONE) {
        tex.rgba.resize(static_cast<std::size_t>(size->first) * static_cast<std::size_t>(size->second) * 4);
        if (DecodeRgba8(png, size->first, size->second, tex.rgba.data())) {
            tex.width = size->first;
            tex.height = size->second;
            return true;
        }
        std::vector<std::uint8_t>().swap(tex.rgba);  // SDL_image's reading says why
    }
    const platform::ImageLib* img = platform::ImageLibrary();
    if (!img) {
        return fail("no image library for this PNG");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw) {
        return fail("cannot read image bytes");
    }
    SurfacePtr loaded(img->LoadTyped_RW(rw, 1, "PNG"));
    if (!loaded) {
        return fail(std::string("PNG does not decode: ") + IMG_GetError());
    }
    // An RGBA image (the packer writes every atlas so) is copied straight out of the decoder's
    // surface: converting it to its own format would copy it once more, and at a chapter's start
    // the copies of a large atlas are the largest thing the game holds.
    SurfacePtr rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                          ? std::move(loaded)
                          : SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    loaded.reset();
    if (!rgba) {
        return fail("PNG does not convert to RGBA");
    }
    tex.width = rgba->w;
    tex.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    tex.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    if (SDL_MUSTLOCK(rgba.get())) {
        SDL_LockSurface(rgba.get());
    }
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(tex.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, row);
    }
    if (SDL_MUSTLOCK(rgba.get())) {
        SDL_UnlockSurface(rgba.get());
    }
    return true;
}

Bytes EncodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return {};
    }
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height, 32,
                                                    width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        return {};
    }
    Bytes out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        return {};
    }
    // A growable memory writer: SDL's own memory RW cannot grow.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64, int) -> Sint64 { return static_cast<Sint64>(static_cast<Bytes*>(ctx->hidden.unknown.data1)->size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t num) -> size_t {
        auto* b = static_cast<Bytes*>(ctx->hidden.unknown.data1);
        const auto* c = static_cast<const std::uint8_t*>(p);
        b->insert(b->end(), c, c + size * num);
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    const platform::ImageLib* img = platform::ImageLibrary();
    if (!img) {
        SDL_FreeRW(rw);
        return {};
    }
    if (img->SavePNG_RW(s.get(), rw, 1) != 0) {
        return {};
    }
    return out;
}

}  // namespace engine::assets
