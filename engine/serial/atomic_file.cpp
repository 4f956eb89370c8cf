/*
 * Replaces a file by writing a new one beside it, flushing that to the device and renaming it over
 * the target, so a reader finds the old content or the new. `WriteFileAtomically` runs the steps
 * through `FileOps` in a fixed order: folder, temp file, rename, folder flush. Temp names come
 * from `TempPathFor`, and `IsTempNameOf` recognises the same pattern so that `SweepStaleTemps` can
 * delete leftovers. `MoveAsideNoReplace` is separate and calls the system directly.
 */
#include "engine/serial/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <thread>

#include "engine/core/log.h"

namespace engine::serial {
namespace {

FileStatus FromErrno(int e, const std::string& what) { return {e, what + ": " + std::strerror(e)}; }

// Waiting does not cure a missing permission or a read-only file system; any other error is worth
// another try.
bool Retryable(int code) { return code != EACCES && code != EPERM && code != EROFS; }

}  // namespace

FileStatus FileOps::CreateDirectories(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Code 0 reads as success in `FileStatus`, so a failure must carry another value.
    if (ec) return {ec.value() ? ec.value() : EIO, "cannot create folder " + dir.string() + ": " + ec.message()};
    return {};
}

FileStatus FileOps::WriteNewFileDurably(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    // O_EXCL makes an existing file fail with EEXIST, by which `WriteFileAtomically` knows the
    // temp file is not its own.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return FromErrno(errno, "cannot create " + file.string());
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    // One write may take fewer bytes than asked: with 10 left and 4 written, `p` moves on by 4 and
    // the loop goes round for the other 6.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal came before any byte was written, so the same write is repeated.
            if (errno == EINTR) continue;
            // Saved first, because close may change errno.
            const int e = errno;
            ::close(fd);
            return FromErrno(e, "cannot write " + file.string());
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the device before the rename, or a power loss could leave the target's
    // name on a file with missing content.
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        return FromErrno(e, "cannot flush " + file.string());
    }
    // Close can still report a failed write, so its result counts too.
    if (::close(fd) != 0) return FromErrno(errno, "cannot close " + file.string());
    return {};
}

FileStatus FileOps::Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return FromErrno(errno, "cannot replace " + to.string());
    return {};
}

FileStatus FileOps::SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FromErrno(errno, "cannot open folder " + dir.string());
    const int rc = ::fsync(fd);
    const int e = errno;
    ::close(fd);
    if (rc != 0) return FromErrno(e, "cannot flush folder " + dir.string());
    return {};
}

FileStatus FileOps::Remove(const std::filesystem::path& file) {
    // A file that is already gone counts as removed.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return FromErrno(errno, "cannot remove " + file.string());
    return {};
}

bool FileOps::Exists(const std::filesystem::path& file) {
    struct stat st {};
    // lstat does not follow links, so a dangling link exists here. Any error, not just a missing
    // file, gives false.
    return ::lstat(file.c_str(), &st) == 0;
}

FileOps& FileOps::Real() {
    static FileOps ops;
    return ops;
}

std::string NewGuidHex() {
    // Each thread seeds its own generator once, so no lock is needed.
    thread_local std::mt19937_64 gen([] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }());
    std::uint64_t hi = gen();
    std::uint64_t lo = gen();
    // Digit 13 becomes 4 (a group `abcd` turns into `4bcd`), and below digit 17 becomes 8, 9, a or
    // b (an `f` turns into `b`).
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    // 32 digits and the closing zero.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hi),
                  static_cast<unsigned long long>(lo));
    return text;
}

std::filesystem::path TempPathFor(const std::filesystem::path& target) {
    return std::filesystem::path(target.string() + "." + NewGuidHex() + ".tmp");
}

FileStatus WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                               const AtomicWriteOptions& options, FileOps& ops) {
    const auto dir = target.parent_path();
    // A bare file name has no parent; there is no folder to create, and the flush at the end uses
    // "." instead.
    if (!dir.empty()) {
        if (auto s = ops.CreateDirectories(dir); !s) return s;
    }
    const auto temp = options.temp_path.empty() ? TempPathFor(target) : options.temp_path;
    auto written = ops.WriteNewFileDurably(temp, bytes);
    if (!written) {
        if (written.code != EEXIST) ops.Remove(temp);  // never remove a file we did not create
        return written;
    }
    // Zero or a negative count still gives one try.
    const int attempts = options.publish_attempts < 1 ? 1 : options.publish_attempts;
    for (int attempt = 1;; ++attempt) {
        auto published = ops.Replace(temp, target);
        if (published) break;
        // With 3 attempts there are at most two waits. Once the temp file is gone, another rename
        // could not succeed.
        const bool again = attempt < attempts && Retryable(published.code) && ops.Exists(temp);
        if (!again) {
            ops.Remove(temp);
            return published;
        }
        std::this_thread::sleep_for(options.retry_delay);
    }
    if (auto s = ops.SyncDirectory(dir.empty() ? std::filesystem::path(".") : dir); !s)
        Log::Warning("save written, but its folder could not be flushed: " + s.message);
    return {};
}

bool IsTempNameOf(const std::string& file_name, const std::string& name) {
    constexpr std::size_t kHex = 32;
    // The name, a dot, 32 digits and ".tmp": for `save.dat` that is 8 + 1 + 32 + 4 = 45
    // characters. This check also keeps the index and the subtraction below in range.
    if (file_name.size() != name.size() + 1 + kHex + 4) return false;
    if (file_name.compare(0, name.size(), name) != 0 || file_name[name.size()] != '.') return false;
    if (file_name.compare(file_name.size() - 4, 4, ".tmp") != 0) return false;
    for (std::size_t i = name.size() + 1; i < name.size() + 1 + kHex; ++i) {
        const char c = file_name[i];
        // Upper-case digits match too, though `NewGuidHex` writes lower-case ones.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

std::size_t SweepStaleTemps(const std::filesystem::path& dir, const std::vector<std::string>& names) {
    std::size_t removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir.empty() ? std::filesystem::path(".") : dir, ec);
    // A folder that cannot be opened or read further ends the sweep without an exception; the
    // count so far is returned.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto& entry = *it;
        const std::string file = entry.path().filename().string();
        for (const auto& name : names) {
            if (!IsTempNameOf(file, name)) continue;
            std::error_code rm;
            if (std::filesystem::remove(entry.path(), rm)) {
                ++removed;
            } else if (rm) {
                Log::Warning("cannot remove stale save temp " + entry.path().string() + ": " + rm.message());
            }
            // The entry has been dealt with, so a name listed twice does not try it again.
            break;
        }
    }
    return removed;
}

std::filesystem::path MoveAsideNoReplace(const std::filesystem::path& from, const std::string& base,
                                         std::error_code& ec) {
    ec.clear();
    // The first try is `base` itself and the second `base-2`; there is no `base-1`.
    for (long n = 1; n < 1'000'000; ++n) {
        const std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
        if (errno == EEXIST) continue;
        // EINVAL and ENOSYS mean the flag or the call is not supported here, which leads to the
        // fallback below. Other errors would not change with another name, so they end the search.
        if (errno != EINVAL && errno != ENOSYS) {
            ec.assign(errno, std::generic_category());
            return {};
        }
        // No atomic no-replace move here: check first, then move (nothing else writes kept names).
        std::error_code exists_ec;
        // A name that cannot be checked is treated as taken.
        if (std::filesystem::exists(target, exists_ec) || exists_ec) continue;
        std::filesystem::rename(from, target, ec);
        return ec ? std::filesystem::path{} : target;
    }
    ec = std::make_error_code(std::errc::file_exists);
    return {};
}

}  // namespace engine::serial
