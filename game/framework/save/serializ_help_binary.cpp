#include "game/framework/save/serializ_help_binary.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/background_tasks.h"

namespace game {
namespace {

// statesGate guards writeStates; a state, once made, lives for the run.
struct States {
    std::mutex statesGate;
    std::map<std::string, std::shared_ptr<WriteState>> writeStates;
};

States& AllStates() {
    static States states;
    return states;
}

std::mutex g_seamMutex;
engine::serial::FileOps* g_fileOps = nullptr;

engine::serial::FileOps& CurrentFileOps() {
    std::lock_guard lock(g_seamMutex);
    return g_fileOps ? *g_fileOps : engine::serial::FileOps::Real();
}

bool StartTask(std::function<void()> task, std::string* error) {
    return SerializHelp_Binary::taskStarter()(std::move(task), error);
}

}  // namespace

std::shared_ptr<WriteState> SerializHelp_Binary::StateFor(const std::string& fullPath) {
    auto& all = AllStates();
    std::lock_guard lock(all.statesGate);
    auto& slot = all.writeStates[fullPath];
    if (!slot) {
        slot = std::make_shared<WriteState>();
        // First use of this file in the run: no write of ours can exist for it yet (nobody
        // else has its state), so any temp of its name is left over from a write that died.
        SweepStaleTemps(fullPath);
    }
    return slot;
}

std::size_t SerializHelp_Binary::SweepStaleTemps(const std::string& target) {
    const std::filesystem::path path(target);
    return engine::serial::SweepStaleTemps(path.parent_path(), {path.filename().string()});
}

auto SerializHelp_Binary::taskStarter() -> FnSeam<bool(std::function<void()> task, std::string* error)>& {
    static FnSeam<bool(std::function<void()>, std::string*)> starter{
        "SerializHelp_Binary::taskStarter", [](std::function<void()> task, std::string* error) {
            return engine::BackgroundTasks::Shared().Post(std::move(task), error);
        }};
    return starter;
}
// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)SerializHelp_Binary::taskStarter(), true);

void SerializHelp_Binary::SetFileOps(engine::serial::FileOps* ops) {
    std::lock_guard lock(g_seamMutex);
    g_fileOps = ops;
}

namespace {

// Every snapshot the writer made, for the next save to write into; one whose task never ran
// (a test's parked writer) stays taken and is let go with the rest at exit. A save of the same
// file takes back one of its own, whose full path and write state still hold.
struct KeptSnapshots {
    std::mutex gate;
    std::vector<std::unique_ptr<SerializHelp_Binary::Snapshot>> all;
};

KeptSnapshots& Kept() {
    static KeptSnapshots kept;
    return kept;
}

using Snapshot = SerializHelp_Binary::Snapshot;

// A free kept snapshot of this file, else any free one (when `preferNew`, only once a few are
// kept: the main and backup saves each keep their own), else a new one; in use from now on.
Snapshot* TakeKept(const std::string& filePath, bool preferNew) {
    constexpr std::size_t kFew = 4;
    auto& kept = Kept();
    std::lock_guard lock(kept.gate);
    Snapshot* snap = nullptr;
    Snapshot* other = nullptr;
    for (const auto& s : kept.all) {
        if (s->inUse) continue;
        if (s->askedPath == filePath) {
            snap = s.get();
            break;
        }
        if (!other) other = s.get();
    }
    if (!snap && (!preferNew || kept.all.size() >= kFew)) snap = other;
    if (!snap) snap = kept.all.emplace_back(std::make_unique<Snapshot>()).get();
    snap->inUse = true;
    return snap;
}

// Points a snapshot at the file (its full path and write state), unless it already is.
void AimAt(Snapshot& snap, const std::string& filePath) {
    if (snap.askedPath == filePath && snap.state) return;
    snap.askedPath.clear();  // a failure below leaves nothing to trust
    snap.fullPath = std::filesystem::absolute(filePath).lexically_normal().string();
    snap.state = SerializHelp_Binary::StateFor(snap.fullPath);
    snap.askedPath = filePath;
}

}  // namespace

void SerializHelp_Binary::GiveBack(Snapshot* snap) {
    if (!snap) return;
    std::lock_guard lock(Kept().gate);
    snap->inUse = false;
}

void SerializHelp_Binary::PrepareSnapshot(const std::string& filePath, std::size_t bytes) {
    if (filePath.empty()) return;
    Snapshot* snap = TakeKept(filePath, true);
    try {
        AimAt(*snap, filePath);
        // The encoding doubles its room as it goes, so it may reach twice the save's size.
        snap->bytes.reserve(2 * bytes + 4096);
    } catch (const std::exception&) {
        // Nothing is lost: the first save makes its snapshot itself (and logs what fails).
    }
    GiveBack(snap);
}

SerializHelp_Binary::Snapshot* SerializHelp_Binary::TakeSnapshot(
    const std::string& filePath, bool haveObject, const std::function<void(std::vector<std::uint8_t>&)>& encode) {
    Snapshot* snap = nullptr;
    try {
        if (!haveObject || filePath.empty()) throw std::invalid_argument("保存数据失败,参数为空");
        snap = TakeKept(filePath, false);
        AimAt(*snap, filePath);
        snap->requestId = ++snap->state->NextRequestId;
        encode(snap->bytes);
        return snap;
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("保存快照失败:{0}", e.what()));
        GiveBack(snap);
        return nullptr;
    }
}

bool SerializHelp_Binary::WriteSnapshot(const Snapshot& snap) {
    try {
        std::lock_guard gate(snap.state->Gate);
        if (snap.state->LastCommittedId >= snap.requestId) return false;  // a newer one is already there
        engine::serial::AtomicWriteOptions options;
        options.publish_attempts = kPublishAttempts;
        options.retry_delay = std::chrono::milliseconds(kPublishRetryMs);
        const auto status = engine::serial::WriteFileAtomically(snap.fullPath, snap.bytes, options, CurrentFileOps());
        if (!status) {
            engine::Log::Error(fmt::format("保存数据失败:{0}", status.message));
            NoteFailure(snap.fullPath, status.message);
            return false;
        }
        snap.state->LastCommittedId = snap.requestId;
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("保存数据失败:{0}", e.what()));
        NoteFailure(snap.fullPath, e.what());
        return false;
    }
}

namespace {
std::mutex g_failureMutex;
bool g_failureTold = false;
SerializHelp_Binary::WriteFailure g_failure;
}  // namespace

void SerializHelp_Binary::NoteFailure(const std::string& path, const std::string& reason) {
    std::lock_guard lock(g_failureMutex);
    if (g_failureTold || failurePending_) return;
    g_failure = {path, reason};
    failurePending_ = true;
}

std::optional<SerializHelp_Binary::WriteFailure> SerializHelp_Binary::TakeUntoldFailure() {
    if (!failurePending_.load(std::memory_order_acquire)) return std::nullopt;  // every frame: no lock
    std::lock_guard lock(g_failureMutex);
    if (!failurePending_) return std::nullopt;
    failurePending_ = false;
    g_failureTold = true;
    return g_failure;
}

void SerializHelp_Binary::ResetUntoldFailure() {
    std::lock_guard lock(g_failureMutex);
    failurePending_ = false;
    g_failureTold = false;
}

void SerializHelp_Binary::StartWrite(Snapshot* snap, std::shared_ptr<std::promise<bool>> promise) {
    if (!snap) {
        if (promise) promise->set_value(false);
        return;
    }
    // A timed save's task holds only the snapshot's address, small enough for the task to keep
    // in place rather than on the heap.
    std::string error;
    bool started = false;
    try {
        if (promise) {
            started = StartTask(
                [promise, snap] {
                    const bool written = WriteSnapshot(*snap);
                    GiveBack(snap);
                    promise->set_value(written);
                },
                &error);
        } else {
            started = StartTask(
                [snap] {
                    WriteSnapshot(*snap);
                    GiveBack(snap);
                },
                &error);
        }
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!started) {
        engine::Log::Error(fmt::format("保存任务创建失败:{0}", error));
        GiveBack(snap);
        if (promise) promise->set_value(false);
    }
}

void SerializHelp_Binary::LogReadFailure(const std::string& typeName, const std::string& reason) {
    engine::Log::Error(fmt::format("读取{0}数据失败:{1}", typeName, reason));
}

}  // namespace game
