/*
 * Holds typed settings in a map and mirrors them to a JSON file. Load replaces the map with the
 * file's content, the setters change only memory and mark it dirty, and Save writes the whole map
 * when dirty. Changes therefore reach the disk only through a Save call. One mutex guards the
 * values, a second puts saves in sequence, and a third, global one guards creation of the shared
 * store.
 */
#include "engine/platform/settings_store.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/serial/atomic_file.h"

namespace engine::platform {
namespace {

// 4 * 2^20 = 4,194,304 bytes; checked before reading, so an oversized file is not pulled into
// memory.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

std::mutex g_sharedMutex;
std::unique_ptr<SettingsStore> g_shared;

}  // namespace

SettingsStore& SettingsStore::Shared() {
    std::lock_guard lock(g_sharedMutex);
    if (!g_shared) g_shared = std::make_unique<SettingsStore>(PersistentDataPath() / kFileName);
    return *g_shared;
}

void SettingsStore::ResetShared(const std::filesystem::path& file) {
    std::lock_guard lock(g_sharedMutex);
    // An existing store is reloaded in place, not replaced, so references handed out by Shared
    // stay valid.
    if (g_shared) {
        g_shared->file_ = file;
        g_shared->Load();
    } else {
        g_shared = std::make_unique<SettingsStore>(file);
    }
}

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void SettingsStore::Load() {
    std::lock_guard lock(mutex_);
    values_.clear();
    dirty_ = false;
    std::error_code ec;
    if (file_.has_parent_path()) serial::SweepStaleTemps(file_.parent_path(), {file_.filename().string()});
    // A missing file is the normal first run: the store stays empty and nothing is logged.
    if (!std::filesystem::exists(file_, ec)) return;
    std::string reason;
    const auto size = std::filesystem::file_size(file_, ec);
    if (ec || size > kMaxFileBytes) {
        reason = ec ? ec.message() : "file larger than 4 MB";
    } else {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // The false turns exceptions off; bad input comes back as a discarded value, tested below.
        const auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            reason = doc.is_discarded() ? "not valid JSON" : "not a JSON object";
        } else {
            for (const auto& [key, v] : doc.items()) {
                if (v.is_number_integer()) {
                    values_[key] = static_cast<int>(v.get<std::int64_t>());
                } else if (v.is_number_float()) {
                    values_[key] = v.get<float>();
                } else if (v.is_string()) {
                    values_[key] = v.get<std::string>();
                } else {
                    Log::Warning("settings: skipped key " + key + " of unknown kind in " + file_.string());
                }
            }
            // Success ends here; the code after this block is the shared path for each kind of
            // unreadable file.
            return;
        }
    }
    values_.clear();
    std::filesystem::path bad = file_;
    bad += ".bad";
    // Moved aside so that the next Save does not overwrite content that might still be recovered
    // by hand.
    std::filesystem::rename(file_, bad, ec);
    Log::Error("settings: cannot read " + file_.string() + " (" + reason + "); kept as " + bad.string() +
               ", starting with empty settings");
}

void SettingsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    // Set even when the new value equals the old one, so the next Save writes regardless.
    dirty_ = true;
}
void SettingsStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    dirty_ = true;
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
    dirty_ = true;
}

// The stored kind must match exactly, with no conversion: an int 5 read through GetFloat gives the
// default. Callers hold mutex_, as the map is read directly.
template <class T>
static T Get(const std::map<std::string, std::variant<int, float, std::string>>& m, const std::string& key, T def) {
    const auto it = m.find(key);
    if (it == m.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    std::lock_guard lock(mutex_);
    return Get<int>(values_, key, def);
}
float SettingsStore::GetFloat(const std::string& key, float def) const {
    std::lock_guard lock(mutex_);
    return Get<float>(values_, key, def);
}
std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    std::lock_guard lock(mutex_);
    return Get<std::string>(values_, key, def);
}
bool SettingsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}
void SettingsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Or-ing keeps an earlier unsaved change marked; deleting an absent key marks nothing.
    dirty_ |= values_.erase(key) != 0;
}
void SettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Has to come before clear, after which the map would look empty in any case.
    dirty_ |= !values_.empty();
    values_.clear();
}

bool SettingsStore::Save() {
    // Held until the write is done, so an older copy of the values cannot land on top of a newer
    // one. Taking mutex_ first elsewhere and then this one could deadlock.
    std::lock_guard save(saveMutex_);
    // Made an object explicitly: an empty store would otherwise be written as null, which Load
    // rejects.
    nlohmann::json doc = nlohmann::json::object();
    {
        std::lock_guard lock(mutex_);
        if (!dirty_) return true;
        for (const auto& entry : values_) {
            nlohmann::json& slot = doc[entry.first];
            // Assigns the held int, float or string itself, so the JSON number kind lets Load
            // restore the same type.
            std::visit([&slot](const auto& x) { slot = x; }, entry.second);
        }
        dirty_ = false;  // changes from here on make the next save write again
    }
    // Invalid UTF-8 in a string is written as the replacement character; the default handler would
    // throw.
    const std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
    const auto status = serial::WriteFileAtomically(
        file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!status) {
        Log::Error("settings: cannot save " + file_.string() + ": " + status.message);
        std::lock_guard lock(mutex_);
        // The flag was cleared before writing, so it is set again to let the next Save retry.
        dirty_ = true;
        return false;
    }
    return true;
}

}  // namespace engine::platform
