// The byte helpers against published vectors, and their refusals.
#include "engine/assets/crypto.h"

#include <gtest/gtest.h>

using namespace engine::assets;

namespace {
// Runs the AES-192, Base64, MD5 and CRC-32 helpers on inputs with known answers, and checks that
// malformed input yields an empty result instead of partial bytes. Expected binary values are
// written as hex text and turned into bytes here, two digits at a time.
Bytes Hex(const std::string& h) {
    Bytes b;
    // Testing i + 1 keeps an empty string from wrapping the size and leaves out an unpaired last
    // digit.
    for (std::size_t i = 0; i + 1 < h.size(); i += 2) {
        b.push_back(static_cast<std::uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
    }
    return b;
}
}  // namespace

TEST(AssetsCrypto, Aes192EcbMatchesTheNistVectorAndPadsPkcs7) {
    // NIST SP 800-38A F.1.3, first block.
    const Bytes key = Hex("8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    const auto cipher = Aes192EcbEncrypt(plain, key);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);  // a whole block of padding follows
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 16), Hex("bd334f1d6e45f25ff712a214571fa5cc"));
    EXPECT_EQ(Aes192EcbDecrypt(*cipher, key), plain);

    Bytes damaged = *cipher;
    // One changed cipher bit scrambles the whole last block when decrypted, and that block is all
    // padding.
    damaged.back() ^= 1;  // padding no longer valid
    EXPECT_FALSE(Aes192EcbDecrypt(damaged, key));
    EXPECT_FALSE(Aes192EcbDecrypt(Bytes(15, 0), key));
    // Padding always adds at least one byte, so even an empty plaintext has a cipher block.
    EXPECT_FALSE(Aes192EcbDecrypt({}, key));
    EXPECT_FALSE(Aes192EcbEncrypt(plain, Bytes(16, 0)));  // not a 192-bit key
}

TEST(AssetsCrypto, Base64RoundTripsAndRefusesJunk) {
    for (const std::string s : {"", "f", "fo", "foo", "foob", "避难所"}) {
        const auto enc = Base64Encode(AsBytes(s));
        const auto dec = Base64Decode(enc);
        ASSERT_TRUE(dec) << s;
        EXPECT_EQ(AsText(*dec), s);
    }
    EXPECT_EQ(Base64Encode(AsBytes("foobar")), "Zm9vYmFy");
    EXPECT_EQ(AsText(*Base64Decode("Zm9v\nYmFy\r\n")), "foobar");
    EXPECT_EQ(AsText(*Base64Decode("Zm9vYg==")), "foob");
    // In order: a length of five, a foreign character, padding before more data twice, padding
    // alone, and a single digit, whose 6 bits cannot fill a byte.
    for (const char* junk : {"Zm9vY", "Zm9v!mFy", "Zm9=Zm9v", "Zg=a", "====", "Z==="}) EXPECT_FALSE(Base64Decode(junk)) << junk;
}

TEST(AssetsCrypto, Md5AndCrc32MatchKnownDigests) {
    const auto d = Md5(AsBytes("The quick brown fox jumps over the lazy dog"));
    EXPECT_EQ(Bytes(d.begin(), d.end()), Hex("9e107d9d372bb6826bd81d3542a419d6"));
    EXPECT_EQ(Crc32(AsBytes("123456789")), 0xCBF43926u);
}
