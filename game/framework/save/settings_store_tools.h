// SettingsStoreTools: true/false developer preferences kept as 1/0 in the settings store.
#pragma once

#include <string>

namespace game {

class SettingsStoreTools {
public:
    static void SaveBool(const std::string& key, bool value);  // stores 1/0 and saves at once
    static bool GetBool(const std::string& key, bool def);     // 1 → true, other values → false
};

}  // namespace game
