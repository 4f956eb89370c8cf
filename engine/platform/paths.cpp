/*
 * Works out the folders for saves and for packed content. A path set by code wins over the
 * environment, which wins over the built-in default. The choice is made afresh on each call, so a
 * later Set call or environment change takes effect, and setting an empty path brings the
 * fallbacks back.
 */
#include "engine/platform/paths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"

namespace engine::platform {
namespace {

// Guards the two paths below.
std::mutex g_mutex;
std::filesystem::path g_persistent;
std::filesystem::path g_streaming;

std::filesystem::path FromEnv(const char* name) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset; otherwise it would yield a path relative to the working
    // directory.
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace

std::filesystem::path PersistentDataPath() {
    std::filesystem::path dir;
    {
        // Copied in a narrow scope, so the lock is not held during the disk work below.
        std::lock_guard lock(g_mutex);
        dir = g_persistent;
    }
    if (dir.empty()) dir = FromEnv("SHELTER_DATA_DIR");
    if (dir.empty()) {
        auto xdg = FromEnv("XDG_DATA_HOME");
        if (!xdg.empty()) {
            dir = xdg / "shelter";
        } else {
            auto home = FromEnv("HOME");
            // Without HOME the saves go under the system's temporary folder.
            dir = (home.empty() ? std::filesystem::temp_directory_path() : home / ".local" / "share") / "shelter";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failure is only logged and the path is still returned, so callers must expect that the
    // folder may not exist.
    if (ec) Log::Error("cannot create data folder " + dir.string() + ": " + ec.message());
    return dir;
}

void SetPersistentDataPath(const std::filesystem::path& dir) {
    std::lock_guard lock(g_mutex);
    g_persistent = dir;
}

std::filesystem::path StreamingAssetsPath() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_streaming.empty()) return g_streaming;
    }
    auto env = FromEnv("SHELTER_STREAMING_DIR");
    if (!env.empty()) return env;
    // If the executable's folder is unknown, this becomes the relative path "streaming".
    return ExecutableDir() / "streaming";
}

void SetStreamingAssetsPath(const std::filesystem::path& dir) {
    std::lock_guard lock(g_mutex);
    g_streaming = dir;
}

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

}  // namespace engine::platform
