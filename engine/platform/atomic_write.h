// Replacing a small file atomically: temp file in the same folder, fsync, rename, fsync the folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::platform {

// Writes `bytes` to `path` so that readers see either the old or the new content, never a mix.
// On failure returns false with a reason in *error and removes the temp file.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace engine::platform
