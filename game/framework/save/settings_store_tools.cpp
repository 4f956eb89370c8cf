/*
 * Keeps booleans as the integers 1 and 0 in the shared settings store and saves the store after
 * each write.
 */
#include "game/framework/save/settings_store_tools.h"

#include "engine/platform/settings_store.h"

namespace game {

void SettingsStoreTools::SaveBool(const std::string& key, bool value) {
    auto& store = engine::platform::SettingsStore::Shared();
    store.SetInt(key, value ? 1 : 0);
    store.Save();
}

bool SettingsStoreTools::GetBool(const std::string& key, bool def) {
    auto& store = engine::platform::SettingsStore::Shared();
    // A missing key yields def.
    if (!store.HasKey(key)) return def;
    return store.GetInt(key, 0) == 1;
}

}  // namespace game
