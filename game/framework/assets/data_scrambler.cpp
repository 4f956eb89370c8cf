/*
 * Turns scrambled bytes and enciphered texts back into readable text. It and SdkParamsLoader call
 * each other: the data key comes from the parameter record, while building that record uses
 * XorString and DecryptText. Those two take their key as an argument and must not call GetDataKey,
 * or the build would re-enter itself.
 */
#include "game/framework/assets/data_scrambler.h"

#include "engine/assets/crypto.h"
#include "game/framework/assets/sdk_params_loader.h"

#include <algorithm>
#include <array>

namespace game {

int DataScrambler::GetDataKey() {
    const SDK_JiaMi_Parm* p = SdkParamsLoader::GetParams();
    return p ? p->gameEncryptKey : 0;
}

bool DataScrambler::HasDataKey() {
    return SdkParamsLoader::GetParams() != nullptr;
}

std::string DataScrambler::XorString(std::string_view text, int key) {
    std::string out(text);
    // Key 0x1234 XORs with 0x34; key 256 has a zero low byte and changes nothing.
    const auto k = static_cast<char>(key & 0xFF);
    for (auto& c : out) {
        c ^= k;
    }
    return out;
}

std::vector<std::uint8_t> DataScrambler::XorBytes(std::string_view text, int key) {
    const std::string x = XorString(text, key);
    return {x.begin(), x.end()};
}

std::string DataScrambler::DecryptText(std::string_view base64, std::string_view passPhrase) {
    // A phrase shorter than 24 bytes fills the rest of the key with zeros.
    std::array<std::uint8_t, 24> key{};
    std::copy_n(passPhrase.begin(), std::min<std::size_t>(passPhrase.size(), key.size()), key.begin());
    const auto cipher = engine::assets::Base64Decode(base64);
    if (!cipher) {
        return {};
    }
    const auto plain = engine::assets::Aes192EcbDecrypt(*cipher, key);
    return plain ? engine::assets::AsText(*plain) : std::string();
}

}  // namespace game
