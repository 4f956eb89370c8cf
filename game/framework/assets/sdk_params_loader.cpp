/*
 * Builds the SDK parameter record from three texts and caches it. The texts form a chain: the pass
 * phrase deciphers GameData0 into the data key, that key XORs GameData1 into a second phrase, and
 * the second phrase deciphers GameData2 into the JSON record. The first step that fails ends the
 * build and leaves its file and reason for LastFailure. All state sits in one unlocked object, so
 * calls must not overlap across threads.
 */
#include "game/framework/assets/sdk_params_loader.h"

#include "engine/assets/builtin_resources.h"
#include "game/framework/assets/data_scrambler.h"
#include "shelter_build_config.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <memory>

namespace game {

namespace {

// The key is also the byte offset of every bundle file; anything past this is nonsense.
constexpr int kMaxDataKey = 1 << 20;

struct State {
    std::unique_ptr<SDK_JiaMi_Parm> record;
    std::string failure;
    unsigned recordSource = 0;  // the text slot's version the record was built from
    std::string readFailure;    // why the built-in resources had no text
    // Unset means the build's own phrase; an empty string that was set still counts as set.
    std::optional<std::string> phrase;
};

State& S() {
    static State s;
    return s;
}

// The text, or nothing with `why` saying what was wrong with the file it lives in.
std::optional<std::string> ReadText(std::string_view path, std::string& why) {
    why = "missing or empty";
    // Cleared so that an earlier file's reason is not reported for this one. A source that sets no
    // reason leaves "missing or empty" standing.
    S().readFailure.clear();
    std::optional<std::string> text = SdkParamsLoader::textSource()(path);
    if (!text && !S().readFailure.empty()) why = S().readFailure;
    return text;
}

std::optional<std::string> BuiltinText(std::string_view path) {
    auto t = engine::assets::Resources::LoadText(path);
    if (!t) {
        S().readFailure = engine::assets::Resources::LastFailure();
        return std::nullopt;
    }
    std::string text = t->text;
    engine::assets::Resources::UnloadAsset(t);
    return text;
}

// A missing or non-string field keeps the record's default, so it does not fail the build.
void Field(const nlohmann::json& j, const char* name, std::string& out) {
    if (auto it = j.find(name); it != j.end() && it->is_string()) {
        out = it->get<std::string>();
    }
}

const SDK_JiaMi_Parm* Fail(std::string why) {
    S().failure = std::move(why);
    return nullptr;
}

}  // namespace

// The pointer belongs to the cached record and dies when the record is rebuilt, the phrase is
// changed or Reset runs. A failure is not cached: the record stays null, so the next call reads
// the files again.
const SDK_JiaMi_Parm* SdkParamsLoader::GetParams() {
    State& s = S();
    if (s.record && s.recordSource == textSource().version()) {
        return s.record.get();
    }
    // Dropped before reading, so a failed rebuild cannot leave the old source's record in use.
    s.record.reset();
    s.recordSource = textSource().version();
    const std::string phrase = s.phrase ? *s.phrase : std::string(shelter_build::kPassPhrase);
    std::string why;

    const auto g0 = ReadText("FrameworkAssets/GameData0", why);
    if (!g0 || g0->empty()) {
        return Fail("FrameworkAssets/GameData0: " + why);
    }
    const std::string keyText = DataScrambler::DecryptText(*g0, phrase);
    int key = 0;
    // from_chars stops at the first character that is not part of the number, so the end must
    // match too: "4096" gives 4096, while "4096" with a trailing newline is refused.
    const auto [end, ec] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
    // A negative or huge key would become a bundle read offset: refuse it.
    if (keyText.empty() || ec != std::errc() || end != keyText.data() + keyText.size() || key < 0 || key > kMaxDataKey) {
        return Fail("FrameworkAssets/GameData0: does not decipher to a data key");
    }

    const auto g1 = ReadText("FrameworkAssets/GameData1", why);
    if (!g1 || g1->empty()) {
        return Fail("FrameworkAssets/GameData1: " + why);
    }
    const std::string phrase2 = DataScrambler::XorString(*g1, key);

    const auto g2 = ReadText("FrameworkAssets/GameData2", why);
    if (!g2) {
        return Fail("FrameworkAssets/GameData2: " + why);
    }
    const std::string text = DataScrambler::DecryptText(*g2, phrase2);
    if (text.empty()) {
        return Fail("FrameworkAssets/GameData2: does not decipher");
    }
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        return Fail("FrameworkAssets/GameData2: record is not a JSON object");
    }
    auto rec = std::make_unique<SDK_JiaMi_Parm>();
    Field(j, "bundleID", rec->bundleID);
    Field(j, "fbAppID", rec->fbAppID);
    Field(j, "fbClientToken", rec->fbClientToken);
    Field(j, "maxSDKey", rec->maxSDKey);
    Field(j, "maxAndoridRewardID", rec->maxAndoridRewardID);
    Field(j, "maxIOSRewardID", rec->maxIOSRewardID);
    rec->gameEncryptKey = key;
    // Stored only once complete, and the old failure text is cleared only here.
    s.record = std::move(rec);
    s.failure.clear();
    return s.record.get();
}

// Meaningful right after GetParams returned nullptr; empty after a successful build.
const std::string& SdkParamsLoader::LastFailure() {
    return S().failure;
}

FnSeam<std::optional<std::string>(std::string_view path)>& SdkParamsLoader::textSource() {
    static FnSeam<std::optional<std::string>(std::string_view path)> source{"SdkParamsLoader::textSource", &BuiltinText};
    return source;
}

// The cache check compares only the source version, so the record must be dropped here for the new
// phrase to take effect.
void SdkParamsLoader::SetPassPhrase(std::string phrase) {
    S().phrase = std::move(phrase);
    S().record.reset();
}

// Fresh state also forgets a phrase set earlier, returning to the build's own.
void SdkParamsLoader::Reset() {
    S() = State{};
    textSource() = nullptr;
}

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)SdkParamsLoader::textSource(), true);

}  // namespace game
