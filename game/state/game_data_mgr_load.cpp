// Loading and saving of GameDataMgr: main file, backup, new game, version handling, kept files.
#include <filesystem>
#include <fmt/format.h>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/serial/atomic_file.h"
#include "engine/serial/save_container.h"
#include "game/framework/save/game_data_save_path.h"
#include "game/framework/save/serializ_help_binary.h"
#include "game/state/diff_game_version_handle.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/save_validate.h"
#include "game/state/state_hooks.h"
#include "game/state/state_tables.h"

namespace game {

namespace fs = std::filesystem;

namespace {
// Reads the whole file, refusing one larger than any save could be before reading it.
bool ReadAllBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& why) {
    std::error_code ec;
    // The error_code overload reports a missing or unreadable file through ec instead of throwing.
    const auto size = fs::file_size(path, ec);
    if (ec) {
        why = "cannot stat " + path + ": " + ec.message();
        return false;
    }
    // The largest payload plus the largest header. Checking it before the resize keeps a huge file
    // from being pulled into memory.
    const std::uint64_t cap = engine::serial::SaveLimits{}.max_payload_bytes + engine::serial::kSaveMaxHeaderBytes;
    if (size > cap) {
        why = fmt::format("file is {} bytes, over the limit of {}", size, cap);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot open " + path;
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and succeeds with no bytes, leaving the verdict to the header
    // parser. A file that has become shorter since its size was taken fails here, because read
    // cannot fill the buffer.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        why = "cannot read " + path;
        return false;
    }
    return true;
}

}  // namespace

std::string GameDataMgr::MainDataPath() {
    return (engine::platform::PersistentDataPath() / GameDataSavePath::mainDataName).string();
}
std::string GameDataMgr::BackUpDataPath() {
    return (engine::platform::PersistentDataPath() / GameDataSavePath::backUpDataName).string();
}
const std::string& GameDataMgr::MainFile() {
    // Empty until the load sets it, so a call made before the load builds the path itself.
    if (mainFile_.empty()) mainFile_ = MainDataPath();
    return mainFile_;
}
const std::string& GameDataMgr::BackUpFile() {
    if (backUpFile_.empty()) backUpFile_ = BackUpDataPath();
    return backUpFile_;
}

LoadedGameData ReadGameDataFile(const std::string& path) {
    LoadedGameData out;
    std::vector<std::uint8_t> bytes;
    if (!ReadAllBytes(path, bytes, out.reason)) return out;
    return ReadGameDataBytes(bytes);
}

// Runs header, decoding, mapping and validation in that order and stops at the first failure with
// its reason. data is filled in at the very end, so a non-null data means that all four steps
// passed, and callers test just that.
LoadedGameData ReadGameDataBytes(std::span<const std::uint8_t> bytes) {
    LoadedGameData out;
    const std::string_view root = GameData::RecordName();
    engine::serial::SaveHeader header;
    // A file shorter than the header limit gives a shorter prefix; the parser also receives the
    // full size.
    const std::size_t prefix = std::min(bytes.size(), engine::serial::kSaveMaxHeaderBytes);
    if (auto r = engine::serial::ParseSaveHeader(std::span(bytes.data(), prefix), bytes.size(), root, header); !r) {
        out.reason = r.status == engine::serial::ReadStatus::OtherType ? "the file holds another kind of save"
                                                                       : r.reason;
        return out;
    }
    engine::serial::Json j;
    if (auto r = engine::serial::DecodeSave(bytes, root, j); !r) {
        out.reason = r.reason;
        return out;
    }
    // Maps into a local object, so a record that fails halfway is dropped and never reaches the
    // caller.
    auto data = std::make_unique<GameData>();
    if (auto r = engine::serial::MapRoot(j, *data); !r) {
        out.reason = r.reason;
        return out;
    }
    if (auto problem = ValidateLoadedGameData(*data)) {
        out.reason = *problem;
        return out;
    }
    out.data = std::move(data);
    out.formatVersion = header.format_version;
    return out;
}

LoadedGameData ReadPlayableGameDataFile(const std::string& path) {
    LoadedGameData loaded = ReadGameDataFile(path);
    // A chapter without a scene in this build would load nothing: the file is kept for the
    // version that has it, and the game goes on from what this build can play.
    auto* chapters = StateHooks::Get().chapterScenes.get();
    if (loaded.data && chapters && !chapters->HasChapterScene(loaded.data->curSceneID)) {
        loaded.reason = fmt::format("its chapter {} is not in this version of the game", loaded.data->curSceneID);
        // Dropping the data gives this case the same shape as an unreadable file, so ReadSaveFile
        // moves it aside in the same way.
        loaded.data.reset();
    }
    return loaded;
}

// Returns null both for a missing file and for an unreadable one; existed tells the two apart. An
// unreadable file has already been moved aside, or its path blocked, by the time this returns.
std::unique_ptr<GameData> GameDataMgr::ReadSaveFile(const std::string& path, const char* which, bool& existed) {
    std::error_code ec;
    existed = fs::exists(path, ec);
    if (!existed) return nullptr;
    LoadedGameData loaded = ReadPlayableGameDataFile(path);
    if (loaded.data) {
        // Recorded for the file that was really loaded; HandleGameVersion uses it to decide
        // whether the data needs converting.
        loadedFormatVersion_ = loaded.formatVersion;
        return std::move(loaded.data);
    }
    engine::Log::Error(fmt::format("读取{}数据失败:{}", GameData::RecordName(), loaded.reason));
    KeepUnreadable(path, which, loaded.reason);
    return nullptr;
}

void GameDataMgr::KeepUnreadable(const std::string& path, const char* which, const std::string& reason) {
    // The player's progress may still be recoverable from this file: move it aside, never let a
    // later save overwrite it. Kept files are not temps, so the start-up sweep leaves them alone.
    SaveNotice notice;
    notice.file = which;
    notice.reason = reason;
    const std::string base = path + ".unreadable-" + FileStamp(StateClock::Now());
    std::error_code ec;
    // The time stamp gives the kept file its own name, and the move does not replace a file
    // already there, so an earlier kept save survives.
    const std::string target = engine::serial::MoveAsideNoReplace(path, base, ec).string();
    if (ec || target.empty()) {
        engine::Log::Error(fmt::format("Could not keep the unreadable save {}: {}; it will not be written this run",
                                       path, ec.message()));
        notice.moveFailed = true;
        // The file could not be moved, so writing to its path is blocked until the next load.
        // SaveMainData, SaveBackUpData and SaveMainDataDurablyAsync check these flags.
        if (path == MainFile()) mainPathBlocked_ = true;
        if (path == BackUpFile()) backupPathBlocked_ = true;
    } else {
        engine::Log::Warning(fmt::format("Kept the unreadable save {} as {}", path, target));
        notice.keptPath = target;
    }
    saveNotices_.push_back(std::move(notice));
}

void GameDataMgr::Init() {
    // The manager lives for the whole run (it is never destroyed by scene loads).
    LoadPlayerData();
}

std::unique_ptr<GameData> GameDataMgr::LoadBackUpData() {
    bool existed = false;
    return ReadSaveFile(BackUpFile(), GameDataSavePath::backUpDataName, existed);
}

// Tries the main file, then the backup, then starts a new game. State left from an earlier load is
// reset first, since ReadSaveFile and KeepUnreadable write to these members as they go.
void GameDataMgr::LoadPlayerData() {
    saveNotices_.clear();
    mainPathBlocked_ = backupPathBlocked_ = false;
    mainFile_ = MainDataPath();
    backUpFile_ = BackUpDataPath();
    loadedFormatVersion_ = engine::serial::kSaveFormatVersion;
    // Drops the chapter cache before data is replaced below, as the pointer leads into the old
    // GameData.
    sceneData = nullptr;
    recordSceneID = -2;
    std::string source;

    bool mainExisted = false;
    std::unique_ptr<GameData> loaded = ReadSaveFile(MainFile(), GameDataSavePath::mainDataName, mainExisted);
    if (loaded) {
        engine::Log::Info("读取玩家存档成功！");
        source = GameDataSavePath::mainDataName;
        // The backup is not needed now, but an unreadable one must not be overwritten unseen.
        std::error_code ec;
        if (fs::exists(BackUpFile(), ec)) {
            // Reads the backup just to check it. It does not go through ReadSaveFile, which would
            // overwrite loadedFormatVersion_ with the backup's format although the state came from
            // the main file.
            LoadedGameData backup = ReadPlayableGameDataFile(BackUpFile());
            if (!backup.data) {
                engine::Log::Error(fmt::format("读取{}数据失败:{}", GameData::RecordName(), backup.reason));
                KeepUnreadable(BackUpFile(), GameDataSavePath::backUpDataName, backup.reason);
            }
        }
    } else {
        loaded = LoadBackUpData();
        // Separates a main file that was there but unreadable from one that was absent. Both go on
        // with the backup if it loads, and the log message tells which case it was.
        if (mainExisted) {
            if (!loaded) {
                engine::Log::Error("错误:读取玩家备份基础数据失败,创建新的存档！！");
            } else {
                engine::Log::Error("错误:读取备份基础存档成功");
            }
        } else if (!loaded) {
            engine::Log::Info("没有存档，创建新的玩家数据！");
        } else {
            engine::Log::Error("没找到存档，但是找到了备份存档！");
        }
        source = loaded ? GameDataSavePath::backUpDataName : "new game";
    }
    // Filled in afterwards, because the notices were created before it was known which source the
    // game would continue from.
    for (auto& n : saveNotices_) n.source = source;

    if (!loaded) {
        CreateNewData();
        return;
    }
    data = std::move(loaded);
    // Views that show balances compare this number, so replacing the data has to move it on.
    ++resVersion_;
    HandleGameVersion();
    // The timed saves write into kept snapshots: made ready now at about the size of this save,
    // so the first save in play grows nothing.
    std::error_code ec;
    // Measures the file the state came from. If its size cannot be read, the snapshots are
    // prepared with 0 bytes as the hint.
    const auto size = fs::file_size(source == GameDataSavePath::mainDataName ? MainFile() : BackUpFile(), ec);
    const std::size_t bytes = ec ? 0 : static_cast<std::size_t>(size);
    // A blocked path gets no snapshot, since the saves will not write to it.
    if (!mainPathBlocked_) SerializHelp_Binary::PrepareSnapshot(MainFile(), bytes);
    if (!backupPathBlocked_) SerializHelp_Binary::PrepareSnapshot(BackUpFile(), bytes);
}

void GameDataMgr::CreateNewData() {
    auto fresh = std::make_unique<GameData>();
    // Init finishes on a separate object before it becomes data, so the old state stays in place
    // until the new one is complete.
    fresh->Init();
    data = std::move(fresh);
    ++resVersion_;
    sceneData = nullptr;
    recordSceneID = -2;
    loadedFormatVersion_ = engine::serial::kSaveFormatVersion;
    // Comes last because it writes whatever data holds. If the main path is blocked, the new game
    // is played but not written to that file.
    SaveMainData();
}

// Hands the data to the version handler when the app version differs in either direction or the
// container format is older. With both equal it returns without a save.
void GameDataMgr::HandleGameVersion() {
    if (!data) return;
    const std::string saved = data->frameWorkRequest.gameVersion.value_or("");
    const std::string& running = AppVersion::Get();
    const bool olderFormat = loadedFormatVersion_ < engine::serial::kSaveFormatVersion;
    if (saved == running && !olderFormat) return;
    if (saved != running)
        engine::Log::Error("处理版本号不一致：存档版本号" + saved + "，当前版本号" + running);
    DiffGameVersionHandle::SetDiffGameVersionData(*data, loadedFormatVersion_);
    // Set after the handler has used the old format number, so another call in this run does not
    // treat the data as old again.
    loadedFormatVersion_ = engine::serial::kSaveFormatVersion;
    SaveMainData();
}

void GameDataMgr::SaveMainData() {
    if (!data) return;
    if (mainPathBlocked_) {
        engine::Log::Warning("MainData.data is not written this run: the unreadable file could not be kept");
        return;
    }
    SerializHelp_Binary::SerializeByThread(MainFile(), data.get());
}

void GameDataMgr::SaveBackUpData() {
    if (!data) return;
    if (backupPathBlocked_) {
        engine::Log::Warning("BackUpData.data is not written this run: the unreadable file could not be kept");
        return;
    }
    SerializHelp_Binary::SerializeByThread(BackUpFile(), data.get());
}

std::future<bool> GameDataMgr::SaveMainDataDurablyAsync() {
    if (!data || mainPathBlocked_) {
        // Returns a future that is already complete with false, so a caller can wait on it as on a
        // real save and does not block.
        std::promise<bool> p;
        p.set_value(false);
        return p.get_future();
    }
    return SerializHelp_Binary::SerializeDurablyAsync(MainFile(), data.get());
}

// Works out the offline limit in hours. The buff is applied in minutes, hence the factors of 60.
// With a base of 2 hours, OfflineMaxBuffTime at 4 and a buffed value of 150 minutes, the ceiling
// is 360 and the result is 2.5.
float GameDataMgr::GetMaxOfflineHour() {
    const auto& gc = StateTables::GameConst();
    float base = gc.OfflineBaseTime;
    // The gift's bonus is added to the base before the buff, so it raises the ceiling as well.
    if (data && data->storeSave.campGiftPurchased) base += static_cast<float>(StateTables::VipOfflineBonusHours());
    const float buffed = GlobalBuffMgr::GetBuffed(BuffEffectType::OfflineTimeCap_9, base * 60.0f);
    const float ceiling = (base + gc.OfflineMaxBuffTime) * 60.0f;
    const float hours = std::min(buffed, ceiling) / 60.0f;
    // Two decimals, halves to even, on the value as a decimal.
    const double scaled = std::stod(fmt::format("{:.7g}", static_cast<double>(hours) * 100.0));
    return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

}  // namespace game
