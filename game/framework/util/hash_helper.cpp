#include "game/framework/util/hash_helper.h"

#include "engine/assets/crypto.h"

namespace game {

std::string HashHelper::Md5Hex(std::string_view text) {
    // One builder reused by every call, as the console keys many messages a frame.
    static std::string builder;
    builder.clear();
    builder.reserve(32);
    static constexpr char kHex[] = "0123456789abcdef";
    for (const auto b : engine::assets::Md5(engine::assets::AsBytes(text))) {
        builder.push_back(kHex[b >> 4]);
        builder.push_back(kHex[b & 15]);
    }
    return builder;
}

}  // namespace game
