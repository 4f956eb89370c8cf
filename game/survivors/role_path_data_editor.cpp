/*
 * Turns path-data JSON text into a map from path name to 3D points, and turns such a map back into
 * JSON on disk. Loading runs from OnInit through LoadPathsFromJson to ParsePathData, which fills
 * the caller's map; saving runs from SavePathToJson through ToJson to an atomic file write. The
 * object holds no cache of its own, so the caller owns the map and passes it to each step.
 */
#include "game/survivors/role_path_data_editor.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/builtin_resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/serial/atomic_file.h"
#include "game/framework/boot/game_conf_setting.h"
#include "game/state/function_merge.h"

namespace game {

bool RolePathDataEditor::OnInit(std::map<std::string, std::vector<glm::vec3>>& out) {
    return LoadPathsFromJson(fileName, out);
}

// The result tells only whether the asset was found. ParsePathData's own result is not passed on,
// so a malformed asset gives true with an empty map.
bool RolePathDataEditor::LoadPathsFromJson(const std::string& resourcePath,
                                           std::map<std::string, std::vector<glm::vec3>>& out) {
    out.clear();
    auto asset = engine::assets::Resources::LoadText(resourcePath);
    if (!asset) {
        engine::Log::Error("未找到JSON文件: " + resourcePath);
        return false;
    }
    ParsePathData(asset->text, resourcePath, out);
    engine::Log::Error("已加载 " + std::to_string(out.size()) + " 条路径到缓存。");
    return true;
}

bool RolePathDataEditor::ParsePathData(std::string_view text, std::string_view source,
                                       std::map<std::string, std::vector<glm::vec3>>& out) {
    // Cleared here as well because this static method can be called directly; each early return
    // below then leaves an empty map, not stale paths.
    out.clear();
    // Checked before parsing, so the size of the JSON tree built in memory stays bounded. Text of
    // exactly 8388608 bytes still passes.
    if (text.size() > kMaxFileBytes) {
        engine::Log::Error(fmt::format("PathData {0}: {1} bytes is over the {2}-byte cap; no saved paths", source,
                                       text.size(), kMaxFileBytes));
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error(fmt::format("PathData {0}: malformed at offset {1}; no saved paths", source, e.byte));
        return false;
    }
    // The order of the tests matters: contains must succeed before the value under "list" is
    // examined.
    if (!doc.is_object() || !doc.contains("list") || !doc["list"].is_array()) {
        engine::Log::Error(fmt::format("PathData {0}: no \"list\" array; no saved paths", source));
        return false;
    }
    for (const auto& rec : doc["list"]) {
        if (!rec.is_object() || !rec.contains("pathName") || !rec["pathName"].is_string()) {
            engine::Log::Error(fmt::format("PathData {0}: an entry without a pathName is skipped", source));
            continue;
        }
        const std::string name = rec["pathName"].get<std::string>();
        // A missing "points" becomes a null value, which then fails the is_array test below. An
        // empty array passes and stores a path with no points.
        const auto pts = rec.contains("points") ? rec["points"] : nlohmann::json();
        // The limit is inclusive: 512 points are accepted, 513 skip the entry.
        if (!pts.is_array() || pts.size() > kMaxPointsPerEntry) {
            engine::Log::Error(fmt::format("PathData {0}: entry {1} has no points list or more than {2}; skipped",
                                           source, name, kMaxPointsPerEntry));
            continue;
        }
        std::vector<glm::vec3> points;
        bool ok = true;
        for (const auto& p : pts) {
            // rec and p are const, and operator[] on a const json object needs an existing key,
            // hence contains first. The finite test follows the narrowing to float: 1e39 fits a
            // double but becomes infinity as a float, so it is refused.
            auto num = [&p](const char* k, float& v) {
                if (!p.is_object() || !p.contains(k) || !p[k].is_number()) return false;
                v = p[k].get<float>();
                return std::isfinite(v);
            };
            glm::vec3 v;
            if (!num("x", v.x) || !num("y", v.y) || !num("z", v.z)) {
                ok = false;
                break;
            }
            points.push_back(v);
        }
        // One bad point drops the whole entry, never just that point. Since out is untouched until
        // the end, an earlier record of the same name survives.
        if (!ok) {
            engine::Log::Error(fmt::format("PathData {0}: entry {1} has a point that is not a finite x/y/z; skipped",
                                           source, name));
            continue;
        }
        out[name] = std::move(points);  // a later record of the same name replaces an earlier one
    }
    return true;
}

std::string RolePathDataEditor::ToJson(const std::map<std::string, std::vector<glm::vec3>>& cache) {
    // ordered_json keeps insertion order, so "pathName" is written before "points"; the std::map
    // supplies the entries sorted by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [key, pts] : cache) {
        nlohmann::ordered_json rec;
        rec["pathName"] = key;
        nlohmann::ordered_json arr = nlohmann::ordered_json::array();
        // Each inner pair starts with a string, so the library builds an object with x, y and z,
        // not a nested array.
        for (const glm::vec3& p : pts)
            arr.push_back({{"x", FunctionMerge::CorrectFloat(p.x, 2)},
                           {"y", FunctionMerge::CorrectFloat(p.y, 2)},
                           {"z", FunctionMerge::CorrectFloat(p.z, 2)}});
        rec["points"] = std::move(arr);
        list.push_back(std::move(rec));
    }
    nlohmann::ordered_json doc;
    doc["list"] = std::move(list);
    return doc.dump(2);
}

bool RolePathDataEditor::SavePathToJson(const std::map<std::string, std::vector<glm::vec3>>& cache) {
    // Tested before anything else, so a refused save leaves the disk untouched.
    if (!GameConfSetting::Inst().IsDebug()) {
        engine::Log::Warning("PathData: saving paths is a developer operation of the Debug model");
        return false;
    }
    // A constant name under the data folder: nothing from outside chooses where it goes.
    const std::filesystem::path target =
        engine::platform::PersistentDataPath() / "Resources" / "PathData" / "PathData.json";
    const std::string text = ToJson(cache);
    // The span only views the bytes of text, which must stay alive and unchanged during the call.
    const auto st = engine::serial::WriteFileAtomically(
        target, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!st) {
        engine::Log::Error("PathData: could not write " + target.string() + ": " + st.message);
        return false;
    }
    engine::Log::Info("路径数据已保存至: " + target.string());
    return true;
}

void RolePathDataEditor::RegisterComponent() {
    engine::ComponentRegistry::Register<RolePathDataEditor>("RolePathDataEditor")
        .Field("fileName", &RolePathDataEditor::fileName);
}

}  // namespace game
