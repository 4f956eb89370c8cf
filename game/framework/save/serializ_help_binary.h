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
    // Fire-and-forget save (the timed main and backup saves). The snapshot is written into a
    // kept one (its bytes, its path) that the writer hands back, so a timed save allocates
    // nothing on the caller's thread once the kept buffers have grown to the save's size.
    template <engine::serial::Record T>
    static void SerializeByThread(const std::string& filePath, const T* obj) {
        StartWrite(TakeSnapshot(filePath, obj != nullptr, [obj](std::vector<std::uint8_t>& bytes) {
                       engine::serial::SaveRecordInto(bytes, *obj);
                   }),
                   nullptr);
    }

    // Snapshot now, write in the background; true once this snapshot is in the file.
    template <engine::serial::Record T>
    static std::future<bool> SerializeDurablyAsync(const std::string& filePath, const T* obj) {
        auto snap = TakeSnapshot(filePath, obj != nullptr, [obj](std::vector<std::uint8_t>& bytes) {
            engine::serial::SaveRecordInto(bytes, *obj);
        });
        auto promise = std::make_shared<std::promise<bool>>();
        auto result = promise->get_future();
        StartWrite(snap, std::move(promise));
        return result;
    }

    // Snapshot and write, both on the caller's thread.
    template <engine::serial::Record T>
    static bool SerializeObj(const std::string& filePath, const T* obj) {
        auto snap = TakeSnapshot(filePath, obj != nullptr, [obj](std::vector<std::uint8_t>& bytes) {
            engine::serial::SaveRecordInto(bytes, *obj);
        });
        const bool written = snap && WriteSnapshot(*snap);
        GiveBack(snap);
        return written;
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

    // Makes a kept snapshot of `filePath` ready for saves of about `bytes` bytes (its full path,
    // its write state, room for the encoding to grow in), so the first timed save of a run
    // grows nothing on the caller's thread. Loading a save does it for the files it will write.
    static void PrepareSnapshot(const std::string& filePath, std::size_t bytes);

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
    // Whether one waits to be told: a load, for the caller that asks every frame.
    static bool HasUntoldFailure() { return failurePending_.load(std::memory_order_acquire); }
    static void ResetUntoldFailure();  // tests

    // Publish policy: 3 attempts, 50 ms apart.
    static constexpr int kPublishAttempts = 3;
    static constexpr int kPublishRetryMs = 50;

    // One snapshot. The writer keeps every one it made and hands it out again once its write is
    // over (bytes and paths keep their storage).
    struct Snapshot {
        std::string askedPath;  // as the caller named the file; fullPath and state follow from it
        std::string fullPath;
        std::vector<std::uint8_t> bytes;
        std::shared_ptr<WriteState> state;
        std::int64_t requestId = 0;
        bool inUse = false;  // under the kept snapshots' lock
    };

private:
    static inline std::atomic<bool> failurePending_{false};
    // A kept snapshot (or null, logged), in use until given back.
    static Snapshot* TakeSnapshot(const std::string& filePath, bool haveObject,
                                                  const std::function<void(std::vector<std::uint8_t>&)>& encode);
    static bool WriteSnapshot(const Snapshot& snap);
    static void NoteFailure(const std::string& path, const std::string& reason);
    // Writes on a background task; the promise, when given, learns whether the snapshot is in
    // the file. The snapshot is given back once written (or when the task cannot start).
    static void StartWrite(Snapshot* snap, std::shared_ptr<std::promise<bool>> promise);
    static void GiveBack(Snapshot* snap);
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
