// The key-value settings store: ints, floats and strings in one JSON file, saved atomically.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine::platform {

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    // The process's store: kFileName in the persistent data folder, loaded on first use.
    static SettingsStore& Shared();
    // Point the shared store at another file (tests, --data-dir); reloads it.
    static void ResetShared(const std::filesystem::path& file);

    explicit SettingsStore(std::filesystem::path file);

    // Reads the file again. Missing: empty store. Unparsable: logged with its path, the file is
    // kept as "<name>.bad" and the store starts empty.
    void Load();

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // A key holding another kind of value reads as the default.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now (only when something changed since the last write). False on failure (logged).
    // Safe from any thread: the values are copied under the lock and written outside it, so reads
    // and writes on the main thread never wait for the disk; saves run one at a time, in order.
    bool Save();
    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::mutex saveMutex_;  // taken before mutex_
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine::platform
