/*
 * Turns the JSON text of a language into lines grouped by a numeric sheet key, fetching that text
 * through a source function installed from outside. Loading asks the source, checks the size,
 * parses, and then logs what was skipped. An unusable document yields no data, while a bad sheet
 * or line costs only itself. With no source set, loading ends just as it does for a missing text.
 */
#include "game/framework/transtion_data.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace game {
namespace {

TranstionLoader::TextSource& Source() {
    static TranstionLoader::TextSource source;
    return source;
}

}  // namespace

std::optional<TranstionData> TranstionData::Parse(std::string_view text, std::string* reason,
                                                  std::vector<std::string>* skipped) {
    // The false turns parse exceptions off; broken text comes back as a discarded value instead.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        if (reason) *reason = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("transtionDataDic") || !doc["transtionDataDic"].is_object()) {
        if (reason) *reason = "no \"transtionDataDic\" object";
        return std::nullopt;
    }
    TranstionData data;
    for (const auto& [key, lines] : doc["transtionDataDic"].items()) {
        int sheet = 0;
        const auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), sheet);
        // The whole key must be a number that fits an int: "12" passes, while "12a", an empty key
        // and an overflowing one are skipped.
        if (ec != std::errc() || p != key.data() + key.size() || !lines.is_array()) {
            if (skipped) skipped->push_back("sheet key \"" + key + "\"");
            continue;
        }
        auto& out = data.transtionDataDic[sheet];
        out.reserve(lines.size());
        for (const auto& line : lines) {
            if (line.is_string()) {
                out.push_back(line.get<std::string>());
            } else {
                if (skipped) skipped->push_back("line " + std::to_string(out.size() + 1) + " of sheet " + key);
                // Text is looked up by position, so an empty string holds the place and the lines
                // after it keep their numbers.
                out.emplace_back();
            }
        }
    }
    return data;
}

void TranstionLoader::SetTextSource(TextSource source) { Source() = std::move(source); }

std::optional<TranstionData> TranstionLoader::LoadTranstionText() const {
    const std::string& name = loadTranstionCountryName;
    const auto& source = Source();
    std::optional<std::string> text = source ? source(AssetPath(name)) : std::nullopt;
    if (!text) {
        engine::Log::Error("多语言缺少配置:" + name);
        return std::nullopt;
    }
    if (text->size() > kMaxLanguageAssetBytes) {
        engine::Log::Error("加载语言表失败:" + name + " larger than 16 MB");
        return std::nullopt;
    }
    std::string reason;
    std::vector<std::string> skipped;
    auto data = TranstionData::Parse(*text, &reason, &skipped);
    if (!data) {
        engine::Log::Error("加载语言表失败:" + name + " " + reason);
        return std::nullopt;
    }
    for (const auto& s : skipped) engine::Log::Error("加载语言表失败:" + name + " skipped " + s);
    if (!data->transtionDataDic.empty()) engine::Log::Error("加载多语言成功");
    return data;
}

}  // namespace game
