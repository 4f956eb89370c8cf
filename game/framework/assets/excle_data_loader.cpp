/*
 * Fetches a sheet's text asset and XORs it with the data key, unless ExcleSetting lists the sheet
 * as plain; plain sheets therefore load without a key.
 */
#include "game/framework/assets/excle_data_loader.h"

#include "engine/assets/builtin_resources.h"
#include "game/framework/assets/data_scrambler.h"
#include "game/framework/assets/excle_setting.h"

#include <algorithm>

namespace game {

std::string ExcleDataLoader::SheetPath(std::string_view sheet) {
    return "ExcleGeneratedRes/JsonDatas/" + std::string(sheet) + "_JsonFile";
}

std::optional<std::string> ExcleDataLoader::LoadText(std::string_view sheet) {
    const std::string path = SheetPath(sheet);
    const auto& plain = ExcleSetting::Instance().unEncryptSheetList;
    const bool isPlain = std::find(plain.begin(), plain.end(), sheet) != plain.end();
    // Checked before unscrambling because GetDataKey would answer 0 here, and XOR with 0 would
    // return the scrambled text as if it were good.
    if (!isPlain && !DataScrambler::HasDataKey()) {
        engine::Log::Error("表格：" + path + " 无法解密：没有数据密钥");
        return std::nullopt;
    }
    auto asset = engine::assets::Resources::LoadText(path);
    if (!asset) {
        engine::Log::Error("表格：" + path + " 缺失");
        return std::nullopt;
    }
    // Both branches make a copy, so the text outlives the asset released below.
    std::string text = isPlain ? asset->text : DataScrambler::XorString(asset->text, DataScrambler::GetDataKey());
    // The text asset goes now; only the caller's mapped rows stay.
    engine::assets::Resources::UnloadAsset(asset);
    return text;
}

}  // namespace game
