#include "engine/assets/crypto.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>

#include "engine/serial/crc32.h"

namespace engine::assets {

namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
struct EncodeCtxFree {
    void operator()(EVP_ENCODE_CTX* c) const { EVP_ENCODE_CTX_free(c); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

std::optional<Bytes> AesEcb(std::span<const std::uint8_t> in, std::span<const std::uint8_t> key, bool encrypt) {
    if (key.size() != 24 || in.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() - 32)) {
        return std::nullopt;
    }
    std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_192_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
    Bytes out(in.size() + 16);
    int n = 0;
    int total = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1) {
        return std::nullopt;
    }
    total = n;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &n) != 1) {
        return std::nullopt;
    }
    total += n;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

}  // namespace

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string Base64Encode(std::span<const std::uint8_t> data) {
    std::string out;
    out.resize(4 * ((data.size() + 2) / 3) + 1);
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data.data(), static_cast<int>(data.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
    // Strip whitespace ourselves so the strict block check below sees clean input.
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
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
    std::unique_ptr<EVP_ENCODE_CTX, EncodeCtxFree> ctx(EVP_ENCODE_CTX_new());
    if (!ctx) {
        return std::nullopt;
    }
    EVP_DecodeInit(ctx.get());
    Bytes out(clean.size() / 4 * 3 + 3);
    int n = 0;
    if (EVP_DecodeUpdate(ctx.get(), out.data(), &n, reinterpret_cast<const unsigned char*>(clean.data()),
                         static_cast<int>(clean.size())) < 0) {
        return std::nullopt;
    }
    int total = n;
    if (EVP_DecodeFinal(ctx.get(), out.data() + total, &n) < 0) {
        return std::nullopt;
    }
    total += n;
    out.resize(static_cast<std::size_t>(total));
    return out;
}

std::optional<Bytes> Aes192EcbEncrypt(std::span<const std::uint8_t> plain, std::span<const std::uint8_t> key) {
    return AesEcb(plain, key, true);
}

std::optional<Bytes> Aes192EcbDecrypt(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key) {
    if (cipher.empty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    return AesEcb(cipher, key, false);
}

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data) {
    std::array<std::uint8_t, 16> digest{};
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    unsigned int len = 0;
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) == 1 &&
        EVP_DigestUpdate(ctx.get(), data.data(), data.size()) == 1) {
        EVP_DigestFinal_ex(ctx.get(), digest.data(), &len);
    }
    return digest;
}

// The same CRC-32 as the saves' (zlib's): every bundle entry is checked when it is read, and a
// byte-wise loop made this most of a screen's first opening.
std::uint32_t Crc32(std::span<const std::uint8_t> data) { return serial::Crc32(data); }

}  // namespace engine::assets
