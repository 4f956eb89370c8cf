// PNG decoding to RGBA (and encoding, for tools and tests) through SDL_image.
#pragma once

#include "engine/assets/asset_types.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace engine::assets {

inline constexpr int kMaxTextureSide = 8192;

// Width and height from the PNG header, without decoding; nullopt when it is no PNG.
std::optional<std::pair<int, int>> PngSize(std::span<const std::uint8_t> png);
// Decodes a PNG (only PNG) into tex's width/height/rgba; false with a reason.
bool DecodePng(std::span<const std::uint8_t> png, Texture& tex, std::string* reason);
// Keeps a PNG's bytes as tex.encoded with its width and height from the header (checked as
// DecodePng checks it), leaving the pixels to DecodeRows: an atlas read for its sprite list, or
// only to have sprites cut from it, holds no decoded copy until one is asked for.
// With `stored` (the bundle entry the bytes were read from) the bytes are not kept at all: a
// decode reads them again from the entry.
bool KeepPng(Bytes png, Texture& tex, std::string* reason, std::shared_ptr<const EntryRef> stored = nullptr);
// The image file's bytes: `encoded`, or read again from `stored`; nullopt with a reason.
std::optional<Bytes> ReadPngAgain(const Texture& tex, std::string* reason);
// tex.rgba decoded from tex.encoded (or the stored entry) unless it holds the rows already; false
// with a reason when there are no rows and they cannot be decoded.
bool DecodeRows(Texture& tex, std::string* reason);
// The image's RGBA rows 0 .. lastRow (inclusive) handed to `row` one at a time, top first, from
// the image file (`encoded` or the stored entry) without holding the decoded image: an 8-bit RGBA
// PNG is read a row at a time (others are decoded whole, then let go). false with a reason.
// The row-at-a-time read holds neither the file nor the image: `encoded` is read where it lies,
// a stored entry passes through a small kept buffer and its checksum is checked once the whole
// entry has passed, so a false can come after rows were handed out (a caller lets them go).
// Its row, buffer and the decoder's memory are kept for the next read: reading an image again,
// once one as wide was read, allocates nothing.
bool ReadRgbaRows(const Texture& tex, int lastRow, const std::function<void(int y, const std::uint8_t* rgba)>& row,
                  std::string* reason);
// RGBA rows top to bottom -> PNG bytes; empty on failure.
Bytes EncodePng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine::assets
