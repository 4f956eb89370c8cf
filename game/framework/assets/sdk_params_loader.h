// The SDK parameter record, deciphered from the built-in files GameData0..2.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/config/seam.h"

namespace game {

struct SDK_JiaMi_Parm {
    int gameEncryptKey = 0;  // the data key; set by the loader, never read from the JSON
    std::string bundleID;
    std::string fbAppID;
    std::string fbClientToken;
    std::string maxSDKey;
    std::string maxAndoridRewardID;
    std::string maxIOSRewardID;
};

class SdkParamsLoader {
public:
    // The record, built once and kept; nullptr when it cannot be built (retried next call).
    // Nothing of the files' content or the record is ever logged.
    static const SDK_JiaMi_Parm* GetParams();
    // Why the last build failed: the file and the step, e.g.
    // "FrameworkAssets/GameData0: does not decipher to a number". Empty after success.
    static const std::string& LastFailure();

    // Where the three texts come from ("SdkParamsLoader::textSource"; default: the built-in
    // resources) and the phrase (default: the build configuration). For tests and the fuzz
    // target; setting either drops the record.
    using TextSource = std::function<std::optional<std::string>(std::string_view path)>;
    static FnSeam<std::optional<std::string>(std::string_view path)>& textSource();
    static void SetPassPhrase(std::string phrase);
    static void Reset();  // back to both defaults, record dropped
};

}  // namespace game
