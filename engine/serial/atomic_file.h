// Crash-safe file replacement (temp file, fsync, rename, folder fsync) and its stale-temp sweep.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine::serial {

// Outcome of one file operation: errno-style code (0 = done) and a readable message.
struct FileStatus {
    int code = 0;
    std::string message;
    explicit operator bool() const { return code == 0; }
    static FileStatus Ok() { return {}; }
};

// The file operations the atomic writer uses: the real ones by default, replaced in tests to
// inject failures (a busy target, a full disk) without needing a real broken disk.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual FileStatus CreateDirectories(const std::filesystem::path& dir);
    // Creates `file` as a new file (fails if it exists), writes all bytes, flushes them to the
    // device and closes it.
    virtual FileStatus WriteNewFileDurably(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    // Atomically puts `from` in place of `to`, whether or not `to` exists.
    virtual FileStatus Replace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Flushes a folder's entries, so a rename inside it survives power loss.
    virtual FileStatus SyncDirectory(const std::filesystem::path& dir);
    virtual FileStatus Remove(const std::filesystem::path& file);
    virtual bool Exists(const std::filesystem::path& file);

    static FileOps& Real();
};

struct AtomicWriteOptions {
    int publish_attempts = 3;
    std::chrono::milliseconds retry_delay{50};
    std::filesystem::path temp_path;  // empty: TempPathFor(target)
};

// `<target>.<32 hex digits>.tmp`, a fresh random name in the target's folder.
std::filesystem::path TempPathFor(const std::filesystem::path& target);
// 32 lower-case hexadecimal digits of a random (version 4) GUID, no separators.
std::string NewGuidHex();

// Writes `bytes` to `target` so that the target holds either its old content or all of the
// new, whatever happens: creates the folder, writes a temp file durably, then replaces the
// target with it. A failed replace is retried (after retry_delay, while attempts remain and
// the temp file is still there) unless the error is a permission one. On any failure the temp
// file is removed and the target is untouched. A failed folder flush after a good replace is
// only a warning in the log: the target already holds the new content.
FileStatus WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                               const AtomicWriteOptions& options = {}, FileOps& ops = FileOps::Real());

// Removes `<name>.<32 hex>.tmp` files left in `dir` by writes that died half-way, for each of
// the given file names. Returns how many were removed. Call before any write to those names.
std::size_t SweepStaleTemps(const std::filesystem::path& dir, const std::vector<std::string>& names);

// True when `file_name` is `<name>.<32 hex>.tmp`.
bool IsTempNameOf(const std::string& file_name, const std::string& name);

// Moves `from` to `base`, or to `base-2`, `base-3`, ... when that name is taken, never replacing
// an existing file (the check and the move are one step where the file system allows it).
// Returns the name used, or an empty path with `ec` set.
std::filesystem::path MoveAsideNoReplace(const std::filesystem::path& from, const std::string& base,
                                         std::error_code& ec);

}  // namespace engine::serial
