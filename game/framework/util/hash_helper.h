// MD5 digests as lower-case hex, used to key repeated log messages.
#pragma once

#include <string>
#include <string_view>

namespace game {

class HashHelper {
public:
    // 32 lower-case hex digits of the MD5 of the text's UTF-8 bytes. Main thread only.
    static std::string Md5Hex(std::string_view text);
};

}  // namespace game
