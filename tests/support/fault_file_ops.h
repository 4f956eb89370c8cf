// File operations that fail on demand, for the save writer's fault tests.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/serial/atomic_file.h"
#include "support/temp_dir.h"

namespace sample {

class FaultFileOps : public engine::serial::FileOps {
public:
    std::atomic<int> failReplaces{0};  // the next n replaces fail with replaceError
    int replaceError = EBUSY;
    std::atomic<int> failWrites{0};  // the next n temp writes fail half-way with writeError
    int writeError = ENOSPC;
    std::atomic<bool> failDirSync{false};
    std::atomic<int> replaceCalls{0};
    std::vector<std::filesystem::path> tempsWritten;

    engine::serial::FileStatus WriteNewFileDurably(const std::filesystem::path& file,
                                                   std::span<const std::uint8_t> bytes) override {
        {
            std::lock_guard lock(mutex_);
            tempsWritten.push_back(file);
        }
        if (failWrites > 0) {
            --failWrites;
            // Leave a partial file behind, as a disk filling up would.
            auto s = FileOps::WriteNewFileDurably(file, bytes.first(bytes.size() / 2));
            if (!s) return s;
            return {writeError, "cannot write " + file.string() + ": " + std::strerror(writeError)};
        }
        return FileOps::WriteNewFileDurably(file, bytes);
    }
    engine::serial::FileStatus Replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        ++replaceCalls;
        if (failReplaces > 0) {
            --failReplaces;
            return {replaceError, "cannot replace " + to.string() + ": " + std::strerror(replaceError)};
        }
        return FileOps::Replace(from, to);
    }
    engine::serial::FileStatus SyncDirectory(const std::filesystem::path& dir) override {
        if (failDirSync) return {EIO, "cannot flush folder " + dir.string() + ": " + std::strerror(EIO)};
        return FileOps::SyncDirectory(dir);
    }

private:
    std::mutex mutex_;
};

// The test's scratch folder, with the names of the files in it.
struct ScratchDir : shelter_test::TempDir {
    const std::filesystem::path& path = TempDir::path();
    explicit ScratchDir(const char* tag) : TempDir(tag) {}

    // Names of the files in the folder, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace sample
