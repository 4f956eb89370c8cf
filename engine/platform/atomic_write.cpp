/*
 * The bytes go to a randomly named sibling file, which is synced and closed before rename puts it
 * over the target. Failures up to and including the rename are reported through Fail, which reads
 * errno.
 */
#include "engine/platform/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace engine::platform {
namespace {

// Stays in the target's folder because rename cannot cross file systems. One generator per thread
// means no lock is needed.
std::string TempName(const std::filesystem::path& path) {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(rng()));
    return path.string() + "." + hex + ".tmp";
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    const std::string tmp = TempName(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built first because close and unlink may overwrite errno.
            const bool r = Fail(error, "cannot write " + tmp);
            ::close(fd);
            ::unlink(tmp.c_str());
            return r;
        }
        // write may take fewer bytes than asked, so the loop resumes after the last accepted byte.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const bool r = Fail(error, "cannot flush " + tmp);
        ::unlink(tmp.c_str());
        return r;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const bool r = Fail(error, "cannot replace " + path.string());
        ::unlink(tmp.c_str());
        return r;
    }
    const std::string dir = path.has_parent_path() ? path.parent_path().string() : std::string(".");
    // The new content is already in place, so a folder that cannot be opened or synced does not
    // change the result.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine::platform
