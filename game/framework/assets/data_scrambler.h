// The data key and the byte scrambling and deciphering of table texts and parameter files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DataScrambler {
public:
    // gameEncryptKey of the SDK parameter record; 0 when the record cannot be built
    // (HasDataKey tells the two apart; a 0 key opens no bundle and unscrambles nothing).
    static int GetDataKey();
    static bool HasDataKey();

    // Each byte of the text XORed with the key's low 8 bits. Works on the raw bytes, so
    // any UTF-8 text (Chinese included) comes back exactly after a second XOR.
    static std::string XorString(std::string_view text, int key);
    static std::vector<std::uint8_t> XorBytes(std::string_view text, int key);

    // Base64 text -> AES-192-ECB/PKCS#7 with the first 24 bytes of the pass phrase as
    // key -> text. Empty on any failure (bad Base64, wrong length, bad padding).
    static std::string DecryptText(std::string_view base64, std::string_view passPhrase);
};

}  // namespace game
