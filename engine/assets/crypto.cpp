/*
 * Converts bytes for the asset code: text views, Base64, AES-192-ECB, MD5 and CRC-32. The
 * functions here keep no state between calls, and those that can refuse their input answer
 * nullopt. Both AES entry points go through AesEcb, and decryption checks the cipher length before
 * it gets there.
 */
#include "engine/assets/crypto.h"

#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/md5.h>

#include <limits>

#include "engine/serial/crc32.h"

namespace engine::assets {

namespace {

constexpr std::size_t kBlock = AES_BLOCK_SIZE;

// ECB is the block cipher applied to each 16-byte block on its own; PKCS#7 pads with 1 to 16
// bytes, each the pad's length.
std::optional<Bytes> AesEcb(std::span<const std::uint8_t> in, std::span<const std::uint8_t> key, bool encrypt) {
    // The size limit keeps the padded length, at most 16 bytes more, within the int range.
    if (key.size() != AES192_KEY_SIZE || in.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 32)) {
        return std::nullopt;
    }
    aes192_ctx ctx;
    if (encrypt) {
        // A pad is added even when the input already fills its blocks, so decryption can count on
        // finding one: 20 bytes get 12 bytes of value 12, and 16 bytes get 16 more.
        const std::size_t pad = kBlock - in.size() % kBlock;
        Bytes out(in.begin(), in.end());
        out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
        aes192_set_encrypt_key(&ctx, key.data());
        aes192_encrypt(&ctx, out.size(), out.data(), out.data());
        return out;
    }
    Bytes out(in.size());
    aes192_set_decrypt_key(&ctx, key.data());
    aes192_decrypt(&ctx, in.size(), out.data(), in.data());
    // Needs at least one byte, which Aes192EcbDecrypt ensures. The last byte says how many to
    // drop: if it is 4, the last four bytes must all be 4, and a 16-byte block shrinks to 12.
    const std::size_t pad = out.back();
    if (pad == 0 || pad > kBlock) return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

}  // namespace

// The span points into the text without copying it, so the text's storage must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string Base64Encode(std::span<const std::uint8_t> data) {
    // Each started group of 3 bytes becomes 4 characters, so 5 bytes give 8.
    std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(out.data(), data.size(), data.data());
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // Strip whitespace ourselves so the strict block check below sees clean input.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        // Whitespace is skipped anywhere, even inside a group of four characters.
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/' || c == '=';
        if (!ok) {
            return std::nullopt;
        }
        clean.push_back(c);
    }
    if (clean.size() % 4 != 0 || clean.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
        return std::nullopt;
    }
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // This size is an upper bound and n receives the real count: "QQ==" reserves 3 bytes and
    // decodes to 1.
    Bytes out(BASE64_DECODE_LENGTH(clean.size()));
    std::size_t n = 0;
    // The filter above lets '=' through at any position; the decoder is what refuses misplaced
    // padding.
    if (!base64_decode_update(&ctx, &n, out.data(), clean.size(), clean.data()) || !base64_decode_final(&ctx)) {
        return std::nullopt;
    }
    out.resize(n);
    return out;
}

std::optional<Bytes> Aes192EcbEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key) {
    return AesEcb(plain, key, true);
}

std::optional<Bytes> Aes192EcbDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key) {
    // Padding makes even an empty plain text one full block, so an empty cipher text cannot be
    // valid.
    if (cipher.empty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    return AesEcb(cipher, key, false);
}

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, 16> digest{};
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, data.size(), data.data());
    md5_digest(&ctx, digest.size(), digest.data());
    return digest;
}

// The same CRC-32 as the saves' (zlib's): every bundle entry is checked when it is read, and a
// byte-wise loop made this most of a screen's first opening.
std::uint32_t Crc32(std::span<const std::uint8_t> data) { return serial::Crc32(data); }

}  // namespace engine::assets
