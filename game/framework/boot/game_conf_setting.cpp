/*
 * Loads the framework settings once from a JSON text asset and keeps them for the process. Inst
 * reads the asset, FromJsonText lays the recognised values over the member defaults, and the
 * build's ceiling then limits the game model. A bad field costs only that field, since each one is
 * checked for its type before it is read. FromJsonText does not apply the ceiling itself; only
 * Inst does.
 */
#include "game/framework/boot/game_conf_setting.h"

#include "engine/assets/builtin_resources.h"
#include "engine/core/log.h"
#include "shelter_build_config.h"

#include <memory>

namespace game {

namespace {

std::unique_ptr<GameConfSetting> inst;
std::optional<GameModel> ceilingForTests;

// Accepts whole numbers from 0 to maxValue and otherwise leaves out at its default. With maxValue
// 2, a stored 2 is taken, while 3, -1, 1.0 and "2" are ignored. maxValue must follow the enum's
// last value when one is added.
template <class E>
void ReadEnum(const nlohmann::json& j, const char* name, int maxValue, E& out) {
    if (auto it = j.find(name); it != j.end() && it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v >= 0 && v <= maxValue) {
            out = static_cast<E>(v);
        }
    }
}

void ReadBool(const nlohmann::json& j, const char* name, bool& out) {
    if (auto it = j.find(name); it != j.end() && it->is_boolean()) {
        out = it->get<bool>();
    }
}

}  // namespace

GameConfSetting GameConfSetting::FromJsonText(std::string_view text) {
    GameConfSetting s;
    // The false argument turns off exceptions: malformed text gives a discarded value, which is
    // not an object and so takes the same exit as valid JSON of another kind, such as an array.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error("GameSetting 无法解析，游戏模式按 Release 处理");
        return s;
    }
    // gameModel: 0 / "Debug" or 1 / "Release"; anything else is Release.
    bool known = false;
    if (auto it = j.find("gameModel"); it != j.end()) {
        // The type is tested before get, which would throw on a mismatch. String names must match
        // exactly, so "debug" in lower case counts as unknown and leaves Release.
        if (it->is_number_integer() && (it->get<long long>() == 0 || it->get<long long>() == 1)) {
            s.gameModel = it->get<long long>() == 0 ? GameModel::Debug : GameModel::Release;
            known = true;
        } else if (it->is_string() && (*it == "Debug" || *it == "Release")) {
            s.gameModel = *it == "Debug" ? GameModel::Debug : GameModel::Release;
            known = true;
        }
    }
    if (!known) {
        engine::Log::Error("GameSetting 的 gameModel 缺失或无法识别，游戏模式按 Release 处理");
    }
    ReadEnum(j, "resLoadModel", 1, s.resLoadModel);
    ReadEnum(j, "bundleLoadModel", 2, s.bundleLoadModel);
    if (auto it = j.find("gameLanguageID"); it != j.end() && it->is_number_integer()) {
        s.gameLanguageID = it->get<int>();
    }
    ReadBool(j, "IsGenExcle", s.IsGenExcle);
    ReadBool(j, "IsGenAssetBundle", s.IsGenAssetBundle);
    ReadBool(j, "SizeOver150", s.SizeOver150);
    ReadBool(j, "AutoSetAndroidKeyStore", s.AutoSetAndroidKeyStore);
    if (auto it = j.find("Build_APK_Name"); it != j.end() && it->is_string()) {
        s.Build_APK_Name = it->get<std::string>();
    }
    if (auto it = j.find("RecordUIPanelObj"); it != j.end()) {
        s.RecordUIPanelObj = *it;
    }
    return s;
}

GameConfSetting& GameConfSetting::Inst() {
    if (!inst) {
        // The text is fully parsed into the new object before the asset is released, because
        // FromJsonText only views it. A missing asset still creates an instance with defaults, so
        // the load is not tried again on each call.
        auto t = engine::assets::Resources::LoadText("FrameworkAssets/GameSetting");
        if (t) {
            inst = std::make_unique<GameConfSetting>(FromJsonText(t->text));
            engine::assets::Resources::UnloadAsset(t);
        } else {
            engine::Log::Error("缺少 FrameworkAssets/GameSetting，游戏模式按 Release 处理");
            inst = std::make_unique<GameConfSetting>();
        }
        // The limit is applied only while loading. A ceiling set for a test after the first Inst
        // call shows in gameModel only once ResetForTests has dropped the instance.
        if (inst->gameModel == GameModel::Debug && BuildCeiling() == GameModel::Release) {
            engine::Log::Error("GameSetting asks for the Debug game model; this Release build runs as Release");
            inst->gameModel = GameModel::Release;
        }
    }
    return *inst;
}

void GameConfSetting::ResetForTests() {
    // References obtained earlier from Inst dangle after this; the next Inst call loads the asset
    // again.
    inst.reset();
}

GameModel GameConfSetting::BuildCeiling() {
    if (ceilingForTests) return *ceilingForTests;
    return shelter_build::kGameModelAllowsDebug ? GameModel::Debug : GameModel::Release;
}

void GameConfSetting::SetBuildCeilingForTests(std::optional<GameModel> ceiling) { ceilingForTests = ceiling; }

}  // namespace game
