// The framework settings asset "FrameworkAssets/GameSetting": game model and load model.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace game {

enum class GameModel { Debug = 0, Release = 1 };
enum class ResLoadModel { EditorMode = 0, AssetBundleMode = 1 };
enum class BundleLoadModel { StreamAssets = 0, LocalCDN = 1, OnLineCDN = 2 };

class GameConfSetting {
public:
    // Release unless the asset says Debug: a missing, partial or unknown value must never
    // switch on the developer tools.
    GameModel gameModel = GameModel::Release;
    ResLoadModel resLoadModel = ResLoadModel::EditorMode;
    BundleLoadModel bundleLoadModel = BundleLoadModel::StreamAssets;
    int gameLanguageID = 16;
    bool IsGenExcle = false;
    bool IsGenAssetBundle = false;
    bool SizeOver150 = false;
    std::string Build_APK_Name;
    bool AutoSetAndroidKeyStore = true;

    // Loaded from the built-in resources on first use and kept.
    static GameConfSetting& Inst();
    bool IsDebug() const { return gameModel == GameModel::Debug; }

    // Tool setting carried for the editor tools; the game does not read it.
    const nlohmann::json& GetRerodeUITemplateObj() const { return RecordUIPanelObj; }
    void SetRerodeUITemplateObj(nlohmann::json obj) { RecordUIPanelObj = std::move(obj); }

    // The stored values over the defaults; logs what falls back to Release.
    static GameConfSetting FromJsonText(std::string_view text);
    static void ResetForTests();
    // The most the content may ask for: the build's own game model (a Release build never
    // switches on the developer keys or the device clock, whatever its packed settings say).
    static GameModel BuildCeiling();
    static void SetBuildCeilingForTests(std::optional<GameModel> ceiling);  // empty: the build's

private:
    nlohmann::json RecordUIPanelObj;
};

}  // namespace game
