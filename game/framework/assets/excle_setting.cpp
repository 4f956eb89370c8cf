/*
 * Builds the list of unscrambled sheets from a JSON asset on first use and falls back to a fixed
 * list when none can be read.
 */
#include "game/framework/assets/excle_setting.h"

#include "engine/assets/builtin_resources.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace game {

namespace {
// Owns the one instance; references from Instance() dangle after ResetForTests.
std::unique_ptr<ExcleSetting> instance;
}

const ExcleSetting& ExcleSetting::Instance() {
    if (instance) {
        return *instance;
    }
    instance = std::make_unique<ExcleSetting>();
    bool haveList = false;
    if (auto t = engine::assets::Resources::LoadText("ExcleSettingData")) {
        // With exceptions off, bad JSON gives a discarded value, which is not an object and so
        // reaches the log below.
        const auto j = nlohmann::json::parse(t->text, nullptr, false);
        if (j.is_object() && j.contains("unEncryptSheetList") && j["unEncryptSheetList"].is_array()) {
            // Set even for an empty array: [] means no sheet is plain, not that the default
            // applies.
            haveList = true;
            for (const auto& s : j["unEncryptSheetList"]) {
                if (s.is_string()) {
                    instance->unEncryptSheetList.push_back(s.get<std::string>());
                }
            }
        } else if (!j.is_object()) {
            engine::Log::Error("表格设置 ExcleSettingData 无法解析，使用默认的明文表列表");
        }
        engine::assets::Resources::UnloadAsset(t);
    } else {
        engine::Log::Error("缺少表格设置 ExcleSettingData，使用默认的明文表列表");
    }
    if (!haveList) {
        instance->unEncryptSheetList = {"TranstionConfig"};
    }
    return *instance;
}

void ExcleSetting::ResetForTests() {
    instance.reset();
}

}  // namespace game
