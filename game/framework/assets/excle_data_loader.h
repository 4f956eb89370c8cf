// Loading one configuration sheet's text from the built-in resources, unscrambled.
#pragma once

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace game {

class ExcleDataLoader {
public:
    static std::string SheetPath(std::string_view sheet);  // "ExcleGeneratedRes/JsonDatas/<s>_JsonFile"

    // The sheet's JSON text, unscrambled unless the sheet is on the plain list (exact match).
    // nullopt after a log line when the asset is missing or there is no data key.
    static std::optional<std::string> LoadText(std::string_view sheet);

    // The sheet mapped onto T (the table fronts ask for a vector of their row record).
    // A missing text or bad JSON logs the path and the JSON position and yields T{}.
    template <class T>
    static T Load(std::string_view sheet) {
        const auto text = LoadText(sheet);
        if (!text) {
            return T{};
        }
        try {
            return nlohmann::json::parse(*text).get<T>();
        } catch (const nlohmann::json::parse_error& e) {
            engine::Log::Error("表格：" + SheetPath(sheet) + " JSON 解析失败，位置 " + std::to_string(e.byte));
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("表格：" + SheetPath(sheet) + " 数据无法映射：" + e.what());
        }
        return T{};
    }
};

}  // namespace game
