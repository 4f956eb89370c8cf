#include "engine/assets/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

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
struct PngReader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};
void ReadPngBytes(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngReader*>(png_get_io_ptr(png));
    if (n > src->size - src->at) png_error(png, "truncated");
    std::memcpy(out, src->data + src->at, n);
    src->at += n;
}
[[noreturn]] void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// An 8-bit RGBA, non-interlaced PNG (every atlas the packer writes), rows 0 .. lastRow, each read
// into the bytes `into(y)` gives and then handed to `read` (when set): its rows are the file's own
// bytes, as SDL_image gives them, without its surface beside them (a large atlas held twice was
// the peak of a chapter's start). False when it does not decode.
bool ReadRgba8(std::span<const std::uint8_t> file, int width, int height, int lastRow,
               const std::function<std::uint8_t*(int)>& into, const std::function<void(int, const std::uint8_t*)>& read) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngReader src{file.data(), file.size(), 0};
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &src, ReadPngBytes);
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
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

// The whole image straight into `out`, width x height x 4 bytes.
bool DecodeRgba8(std::span<const std::uint8_t> file, int width, int height, std::uint8_t* out) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    return ReadRgba8(file, width, height, height - 1, [&](int y) { return out + row * static_cast<std::size_t>(y); }, {});
}
}  // namespace


bool ReadRgbaRows(const Texture& tex, int lastRow, const std::function<void(int y, const std::uint8_t* rgba)>& row,
                  std::string* reason) {
    const std::size_t rowBytes = static_cast<std::size_t>(tex.width) * 4;
    if (tex.width > 0 && tex.rgba.size() >= rowBytes * static_cast<std::size_t>(tex.height)) {
        for (int y = 0; y <= lastRow && y < tex.height; ++y) row(y, tex.rgba.data() + rowBytes * static_cast<std::size_t>(y));
        return true;
    }
    const auto png = ReadPngAgain(tex, reason);
    if (!png) return false;
    const std::span<const std::uint8_t> file(*png);
    if (file.size() >= 33 && file[24] == 8 && file[25] == PNG_COLOR_TYPE_RGBA && file[28] == PNG_INTERLACE_NONE &&
        [&] {
            std::vector<std::uint8_t> buffer(rowBytes);  // one row at a time
            return ReadRgba8(file, tex.width, tex.height, lastRow, [&](int) { return buffer.data(); }, row);
        }())
        return true;
    Texture whole;
    if (!DecodePng(file, whole, reason)) return false;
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
