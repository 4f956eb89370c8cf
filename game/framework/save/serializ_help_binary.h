// The save-file writer: snapshot on the caller's thread, crash-safe write on a background task.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/serial/atomic_file.h"
#include "engine/serial/save_container.h"
#include "game/config/seam.h"

namespace game {

// One per target file, kept for the whole run.
struct WriteState {
    std::mutex Gate;                             // held for the whole of one write to the file
    std::atomic<std::int64_t> NextRequestId{0};  // one number per snapshot taken for the file
    std::int64_t LastCommittedId = 0;            // request number now in the file (under Gate)
};

// Saves and loads whole roots (GameData, ...) in the save container (engine/serial).
//
// A write goes to `<target>.<guid>.tmp`, is flushed to the device, and only then replaces the
// target, so a crash or kill at any moment leaves the old or the new save, never a torn one.
// Request numbers follow the order snapshots are taken; a write that finds a newer snapshot
// already in the file is dropped. Failures are logged, never thrown.
class SerializHelp_Binary {
public:
    // Fire-and-forget save (the timed main and backup saves).
    template <engine::serial::Record T>
    static void SerializeByThread(const std::string& filePath, const T* obj) {
        (void)SerializeDurablyAsync(filePath, obj);
    }

    // Snapshot now, write in the background; true once this snapshot is in the file.
    template <engine::serial::Record T>
    static std::future<bool> SerializeDurablyAsync(const std::string& filePath, const T* obj) {
        auto snap = TakeSnapshot(filePath, obj != nullptr, [obj] { return engine::serial::SaveRecordToBytes(*obj); });
        return StartWrite(std::move(snap));
    }

    // Snapshot and write, both on the caller's thread.
    template <engine::serial::Record T>
    static bool SerializeObj(const std::string& filePath, const T* obj) {
        auto snap = TakeSnapshot(filePath, obj != nullptr, [obj] { return engine::serial::SaveRecordToBytes(*obj); });
        return snap && WriteSnapshot(*snap);
    }

    // The root saved in the file, or empty. Empty without a message when the file holds a
    // root of another type; "读取{0}数据失败:{1}" for a missing, damaged or too-new file.
    template <engine::serial::Record T>
    static std::unique_ptr<T> DeserializeObj(const std::string& filePath) {
        auto obj = std::make_unique<T>();
        const auto result = engine::serial::LoadRecordFromFile(filePath, *obj);
        return Finish<T>(std::move(obj), result);
    }

    template <engine::serial::Record T>
    static std::unique_ptr<T> DeserializeBytesToObj(std::span<const std::uint8_t> bytes) {
        auto obj = std::make_unique<T>();
        const auto result = engine::serial::LoadRecordFromBytes(bytes, *obj);
        return Finish<T>(std::move(obj), result);
    }

    // Throws std::length_error for a root too big to be read back.
    template <engine::serial::Record T>
    static std::vector<std::uint8_t> SerializeObjToBytes(const T& obj) {
        return engine::serial::SaveRecordToBytes(obj);
    }

    // Removes stale temps of `target` left by a write that died half-way. The first snapshot
    // of a file in a run does this itself, before any write of that run can make a temp.
    static std::size_t SweepStaleTemps(const std::string& target);

    // The write state of a file (created when missing).
    static std::shared_ptr<WriteState> StateFor(const std::string& fullPath);

    // Test seams. The slot "SerializHelp_Binary::taskStarter" runs a write somewhere and says
    // whether it could be started (default: engine::BackgroundTasks::Shared()); set it on the
    // thread that saves. File ops default to the real ones.
    static FnSeam<bool(std::function<void()> task, std::string* error)>& taskStarter();
    static void SetFileOps(engine::serial::FileOps* ops);

    // The first write failure of the run, handed out once so the player is told once; later
    // failures are only logged (the timers keep retrying). Safe from any thread.
    struct WriteFailure {
        std::string path;
        std::string reason;
    };
    static std::optional<WriteFailure> TakeUntoldFailure();
    static void ResetUntoldFailure();  // tests

    // Publish policy: 3 attempts, 50 ms apart.
    static constexpr int kPublishAttempts = 3;
    static constexpr int kPublishRetryMs = 50;

    struct Snapshot {
        std::string fullPath;
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<WriteState> state;
        std::int64_t requestId = 0;
    };

private:
    static std::unique_ptr<Snapshot> TakeSnapshot(const std::string& filePath, bool haveObject,
                                                  const std::function<std::vector<std::uint8_t>()>& encode);
    static bool WriteSnapshot(const Snapshot& snap);
    static void NoteFailure(const std::string& path, const std::string& reason);
    static std::future<bool> StartWrite(std::unique_ptr<Snapshot> snap);
    static void LogReadFailure(const std::string& typeName, const std::string& reason);

    template <class T>
    static std::unique_ptr<T> Finish(std::unique_ptr<T> obj, const engine::serial::ReadResult& result) {
        if (result) return obj;
        if (result.status == engine::serial::ReadStatus::Unreadable)
            LogReadFailure(engine::serial::TypeName<T>(), result.reason);
        return nullptr;
    }
};

}  // namespace game
