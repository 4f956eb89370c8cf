#include "tools/pack/content_packer.h"

#include "engine/anim/anim_library.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/builtin_resources.h"
#include "engine/assets/crypto.h"
#include "engine/assets/image_codec.h"
#include "engine/assets/sprite_sheet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <set>
#include <system_error>

namespace tools::pack {

namespace fs = std::filesystem;
using engine::assets::Bytes;
using engine::assets::EntryType;
using nlohmann::json;

namespace {

constexpr const char* kSheetPrefix = "ExcleGeneratedRes/JsonDatas/";
constexpr const char* kLanguagePrefix = "ExcleGeneratedRes/LanguageJsonDatas/";
constexpr const char* kHashFile = ".pack-hash";      // digest of what was written
constexpr const char* kInputsFile = ".pack-inputs";  // fingerprint of what it was made from
// Bump when the packer's output for the same input changes.
constexpr int kPackerFormat = 2;
constexpr std::uintmax_t kMaxSourceBytes = 64ull << 20;

struct BuiltinEntry {
    EntryType type;
    Bytes data;
};

// Everything one pack would write, built in memory before anything touches the disk.
struct Plan {
    std::map<std::string, BuiltinEntry> builtin;  // path -> entry
    std::map<std::string, Bytes> files;           // relative output path -> bytes
    std::set<std::string> extraInputs;            // sources outside content/ and generated/
};

class Packer {
public:
    Packer(const PackOptions& o, PackResult& r, std::set<std::string>& extra) : opt_(o), res_(r), extraInputs_(&extra) {}

    void Run(Plan& plan);

private:
    void Error(const fs::path& file, const std::string& why) { res_.errors.push_back(file.string() + ": " + why); }

    std::optional<Bytes> ReadFile(const fs::path& p);
    std::optional<json> ReadJson(const fs::path& p);
    void CheckConfig();
    void PackFramework(Plan& plan);
    void PackTables(Plan& plan);
    void PackLanguages(Plan& plan);
    void PackParams(Plan& plan);
    void PackBuiltinFolder(Plan& plan, const fs::path& dir, const std::string& prefix);
    void PackBundles(Plan& plan);
    std::optional<fs::path> ResolveSource(const fs::path& defFile, const std::string& source);
    bool AddBundleEntry(const fs::path& defFile, const json& entry, const std::string& bundle,
                        engine::assets::BundleWriter& w);

    const PackOptions& opt_;
    PackResult& res_;
    std::set<std::string> sheets_;
    std::vector<std::string> loadNames_;  // from TranstionConfig
    std::set<std::string>* extraInputs_;
};

std::vector<fs::path> SortedFiles(const fs::path& dir, const std::string& ext, bool recursive) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return out;
    }
    auto take = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && (ext.empty() || e.path().extension() == ext)) {
            out.push_back(e.path());
        }
    };
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
            take(e);
        }
    } else {
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            take(e);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

Bytes ToBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool IsSheetName(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::string JsonError(const json::parse_error& e) {
    return std::string("JSON does not parse (byte ") + std::to_string(e.byte) + ")";
}

}  // namespace

std::optional<Bytes> Packer::ReadFile(const fs::path& p) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    if (ec) {
        Error(p, "cannot read: " + ec.message());
        return std::nullopt;
    }
    if (size > kMaxSourceBytes) {
        Error(p, "larger than the 64 MB source cap");
        return std::nullopt;
    }
    std::ifstream in(p, std::ios::binary);
    Bytes b(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()))) {
        Error(p, "cannot read");
        return std::nullopt;
    }
    return b;
}

std::optional<json> Packer::ReadJson(const fs::path& p) {
    auto b = ReadFile(p);
    if (!b) {
        return std::nullopt;
    }
    try {
        return json::parse(b->begin(), b->end());
    } catch (const json::parse_error& e) {
        Error(p, JsonError(e));
    }
    return std::nullopt;
}

void Packer::CheckConfig() {
    const PackConfig& c = opt_.config;
    if (c.dataKey < 1 || c.dataKey > 127) {
        Error("pack config", "data key must be 1..127");
    }
    if (c.passPhrase.size() < 24 || c.passPhrase2.size() < 24) {
        Error("pack config", "pass phrases must be at least 24 bytes");
    }
    auto printable = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](unsigned char ch) { return ch >= 0x20 && ch < 0x7f; });
    };
    if (!printable(c.passPhrase) || !printable(c.passPhrase2)) {
        Error("pack config", "pass phrases must be printable ASCII");
    }
    if (c.gameModel != "Release" && c.gameModel != "Debug") {
        Error("pack config", "game model must be Release or Debug");
    }
}

void Packer::PackFramework(Plan& plan) {
    const fs::path dir = opt_.contentDir / "framework";
    if (auto j = ReadJson(dir / "GameSetting.json")) {
        if (!j->is_object()) {
            Error(dir / "GameSetting.json", "must be a JSON object");
        } else {
            // The build configuration decides the model; the authored file holds the rest.
            (*j)["gameModel"] = opt_.config.gameModel == "Debug" ? 0 : 1;
            plan.builtin["FrameworkAssets/GameSetting"] = {EntryType::Text, ToBytes(j->dump())};
        }
    }
    if (auto j = ReadJson(dir / "ExcleSettingData.json")) {
        const fs::path f = dir / "ExcleSettingData.json";
        // Without a list the game keeps "TranstionConfig" plain, and so does the packer.
        if (!j->is_object() || (j->contains("unEncryptSheetList") && !(*j)["unEncryptSheetList"].is_array())) {
            Error(f, "must be an object whose \"unEncryptSheetList\" (when present) is an array");
        } else if (!j->contains("unEncryptSheetList")) {
            plan.builtin["ExcleSettingData"] = {EntryType::Text, ToBytes(j->dump())};
        } else {
            for (const auto& s : (*j)["unEncryptSheetList"]) {
                if (!s.is_string()) {
                    Error(f, "\"unEncryptSheetList\" holds a value that is not a sheet name");
                } else if (!sheets_.count(s.get<std::string>())) {
                    Error(f, "plain-list name '" + s.get<std::string>() + "' is not a sheet in content/tables");
                }
            }
            plan.builtin["ExcleSettingData"] = {EntryType::Text, ToBytes(j->dump())};
        }
    }
}

void Packer::PackTables(Plan& plan) {
    const fs::path dir = opt_.contentDir / "tables";
    // The plain list decides which sheets stay unscrambled; read it before the sheets.
    std::set<std::string> plain{"TranstionConfig"};
    const fs::path settings = opt_.contentDir / "framework" / "ExcleSettingData.json";
    std::error_code ec;
    if (!fs::exists(settings, ec)) {
        // reported by PackFramework
    } else if (auto b = ReadFile(settings)) {
        const json j = json::parse(b->begin(), b->end(), nullptr, false);
        if (j.is_object() && j.contains("unEncryptSheetList") && j["unEncryptSheetList"].is_array()) {
            plain.clear();
            for (const auto& s : j["unEncryptSheetList"]) {
                if (s.is_string()) {
                    plain.insert(s.get<std::string>());
                }
            }
        }
    }
    const auto key = static_cast<std::uint8_t>(opt_.config.dataKey & 0xFF);
    for (const auto& f : SortedFiles(dir, ".json", false)) {
        const std::string sheet = f.stem().string();
        if (!IsSheetName(sheet)) {
            Error(f, "sheet names use only letters, digits and _");
            continue;
        }
        auto b = ReadFile(f);
        if (!b) {
            continue;
        }
        json j;
        try {
            j = json::parse(b->begin(), b->end());
        } catch (const json::parse_error& e) {
            Error(f, JsonError(e));
            continue;
        }
        if (sheet == "AppConst" ? !j.is_object() : !j.is_array()) {
            Error(f, sheet == "AppConst" ? "AppConst must be one JSON object" : "a sheet must be a JSON array of rows");
            continue;
        }
        if (sheet == "TranstionConfig") {
            for (const auto& row : j) {
                if (row.is_object() && row.contains("LoadName") && row["LoadName"].is_string()) {
                    loadNames_.push_back(row["LoadName"].get<std::string>());
                }
            }
        }
        sheets_.insert(sheet);
        if (!plain.count(sheet)) {
            for (auto& c : *b) {
                c ^= key;
            }
        }
        plan.builtin[kSheetPrefix + sheet + "_JsonFile"] = {EntryType::Text, std::move(*b)};
    }
}

void Packer::PackLanguages(Plan& plan) {
    const fs::path root = opt_.contentDir / "languages";
    std::map<std::string, json> merged;  // LoadName -> {"transtionDataDic": {...}}
    std::error_code ec;
    std::vector<fs::path> folders;
    if (fs::is_directory(root, ec)) {
        for (const auto& e : fs::directory_iterator(root, ec)) {
            if (e.is_directory()) {
                folders.push_back(e.path());
            }
        }
    }
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        json dic = json::object();
        for (const auto& f : SortedFiles(folder, ".json", false)) {
            auto j = ReadJson(f);
            if (!j) {
                continue;
            }
            long long sheet = -1;
            if (j->is_object() && j->contains("sheet") && (*j)["sheet"].is_number_integer()) {
                sheet = (*j)["sheet"].get<long long>();
            }
            if (sheet < 1 || sheet > 1000000) {
                Error(f, "\"sheet\" must be a whole number >= 1");
                continue;
            }
            const json& lines = j->contains("lines") ? (*j)["lines"] : json();
            std::vector<std::string> out;
            bool ok = true;
            if (lines.is_array()) {
                for (const auto& l : lines) {
                    ok = ok && l.is_string();
                    out.push_back(l.is_string() ? l.get<std::string>() : "");
                }
            } else if (lines.is_object()) {
                std::map<long long, std::string> byLine;
                for (const auto& [k, v] : lines.items()) {
                    long long n = 0;
                    try {
                        std::size_t used = 0;
                        n = std::stoll(k, &used);
                        ok = ok && used == k.size();
                    } catch (...) {
                        ok = false;
                    }
                    if (!ok || n < 1 || n > 100000 || !v.is_string()) {
                        ok = false;
                        break;
                    }
                    byLine[n] = v.get<std::string>();
                }
                if (ok && !byLine.empty() && byLine.rbegin()->first != static_cast<long long>(byLine.size())) {
                    Error(f, "line numbers must run 1, 2, 3 ... without gaps");
                    continue;
                }
                for (auto& [n, text] : byLine) {
                    out.push_back(std::move(text));
                }
            } else {
                ok = false;
            }
            if (!ok) {
                Error(f, "\"lines\" must map line numbers (1, 2, ...) to strings");
                continue;
            }
            const std::string key = std::to_string(sheet);
            if (dic.contains(key)) {
                Error(f, "sheet key " + key + " appears twice in " + folder.filename().string());
                continue;
            }
            dic[key] = out;
        }
        merged[folder.filename().string()] = json{{"transtionDataDic", dic}};
    }
    // A language of the language table without its own folder reads English for now.
    for (const auto& name : loadNames_) {
        if (!merged.count(name) && merged.count("English")) {
            res_.notices.push_back("language '" + name + "' has no folder in content/languages; it uses English");
            merged[name] = merged["English"];
        }
    }
    for (const auto& [name, j] : merged) {
        plan.builtin[kLanguagePrefix + name + "_Language_JsonFile"] = {EntryType::Text, ToBytes(j.dump())};
    }
}

void Packer::PackParams(Plan& plan) {
    const PackConfig& c = opt_.config;
    auto j = ReadJson(c.sdkParamsJson);
    if (!j) {
        return;
    }
    if (!j->is_object()) {
        Error(c.sdkParamsJson, "the SDK parameter record must be a JSON object");
        return;
    }
    if (c.passPhrase.size() < 24 || c.passPhrase2.size() < 24 || c.dataKey < 1 || c.dataKey > 127) {
        return;  // reported by CheckConfig
    }
    auto key1 = engine::assets::AsBytes(std::string_view(c.passPhrase).substr(0, 24));
    auto key2 = engine::assets::AsBytes(std::string_view(c.passPhrase2).substr(0, 24));
    const std::string keyText = std::to_string(c.dataKey);
    const auto g0 = engine::assets::Aes192EcbEncrypt(engine::assets::AsBytes(keyText), key1);
    std::string g1 = c.passPhrase2;
    for (auto& ch : g1) {
        ch = static_cast<char>(static_cast<std::uint8_t>(ch) ^ static_cast<std::uint8_t>(c.dataKey & 0xFF));
    }
    const std::string record = j->dump();
    const auto g2 = engine::assets::Aes192EcbEncrypt(engine::assets::AsBytes(record), key2);
    if (!g0 || !g2) {
        Error(c.sdkParamsJson, "encryption failed");
        return;
    }
    plan.builtin["FrameworkAssets/GameData0"] = {EntryType::Text, ToBytes(engine::assets::Base64Encode(*g0))};
    plan.builtin["FrameworkAssets/GameData1"] = {EntryType::Text, ToBytes(g1)};
    plan.builtin["FrameworkAssets/GameData2"] = {EntryType::Text, ToBytes(engine::assets::Base64Encode(*g2))};
}

void Packer::PackBuiltinFolder(Plan& plan, const fs::path& dir, const std::string& prefix) {
    // content/resources/<path>.<kind>.json and friends become built-in "<prefix><path>".
    for (const auto& f : SortedFiles(dir, "", true)) {
        std::string rel = fs::relative(f, dir).generic_string();
        const std::string ext = f.extension().string();
        EntryType type = EntryType::Binary;
        std::string path = rel.substr(0, rel.size() - ext.size());
        auto strip = [&](const std::string& suffix) {
            if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                path.resize(path.size() - suffix.size());
                return true;
            }
            return false;
        };
        if (ext == ".json") {
            type = strip(".template") ? EntryType::Template : strip(".scene") ? EntryType::Scene : EntryType::Text;
        } else if (ext == ".txt") {
            type = EntryType::Text;
        } else if (ext == ".png") {
            type = EntryType::Texture;
        } else if (ext == ".wav" || ext == ".ogg") {
            type = EntryType::AudioClip;
        } else if (ext == ".ttf" || ext == ".otf" || ext == ".ttc") {
            type = EntryType::Font;
        }
        auto b = ReadFile(f);
        if (!b) {
            continue;
        }
        if (type == EntryType::Template || type == EntryType::Scene) {
            if (!json::accept(b->begin(), b->end())) {
                Error(f, "JSON does not parse");
                continue;
            }
        } else if (type == EntryType::Texture) {
            engine::assets::Texture t;
            std::string why;
            if (!engine::assets::DecodePng(*b, t, &why)) {
                Error(f, why);
                continue;
            }
        }
        const std::string name = prefix + path;
        if (plan.builtin.count(name)) {
            Error(f, "built-in resource '" + name + "' is defined twice");
            continue;
        }
        plan.builtin[name] = {type, std::move(*b)};
    }
}

std::optional<fs::path> Packer::ResolveSource(const fs::path& defFile, const std::string& source) {
    fs::path p;
    if (source.rfind("generated:", 0) == 0) {
        p = opt_.generatedDir / source.substr(10);
    } else if (source.rfind("system:", 0) == 0) {
        // Fonts come from Debian font packages; nothing else is taken from the system.
        p = fs::path(source.substr(7)).lexically_normal();
        if (p.generic_string().rfind("/usr/share/fonts/", 0) != 0) {
            Error(defFile, "system source '" + source + "' must lie under /usr/share/fonts/");
            return std::nullopt;
        }
        extraInputs_->insert(p.string());
    } else {
        p = opt_.contentDir / source;
    }
    const std::string s = fs::path(source).generic_string();
    if (s.find("..") != std::string::npos) {
        Error(defFile, "source '" + source + "' may not climb out of its folder");
        return std::nullopt;
    }
    return p;
}

bool Packer::AddBundleEntry(const fs::path& defFile, const json& entry, const std::string& bundle,
                            engine::assets::BundleWriter& w) {
    const std::string where = "bundle '" + bundle + "': ";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string() || !entry.contains("source") ||
        !entry["source"].is_string()) {
        Error(defFile, where + "every entry needs a \"type\" and a \"source\"");
        return false;
    }
    const std::string type = entry["type"].get<std::string>();
    const std::string source = entry["source"].get<std::string>();
    auto src = ResolveSource(defFile, source);
    if (!src) {
        return false;
    }
    std::string name = entry.contains("name") && entry["name"].is_string() ? entry["name"].get<std::string>() : "";
    std::string why;
    if (type == "atlas") {
        // <source>.png plus the sprite sheet <source>.json
        if (name.empty()) {
            name = src->filename().string();
        }
        fs::path png = *src, sheetFile = *src;
        png += ".png";
        sheetFile += ".json";
        auto img = ReadFile(png);
        auto sheetBytes = ReadFile(sheetFile);
        if (!img || !sheetBytes) {
            return false;
        }
        engine::assets::Texture tex;
        if (!engine::assets::DecodePng(*img, tex, &why)) {
            Error(png, why);
            return false;
        }
        auto sheet = engine::assets::ParseSpriteSheet(engine::assets::AsText(*sheetBytes), &why);
        if (!sheet) {
            Error(sheetFile, why);
            return false;
        }
        if (!engine::assets::SpriteSheetFits(*sheet, tex.width, tex.height, &why)) {
            Error(sheetFile, why);
            return false;
        }
        sheet->texture = name;
        if (!w.Add(name, EntryType::Texture, std::move(*img), &why) ||
            !w.Add(name + ".sprites", EntryType::SpriteList, ToBytes(engine::assets::SpriteSheetToJson(*sheet).dump()),
                   &why)) {
            Error(defFile, where + why);
            return false;
        }
        return true;
    }
    if (type == "animclip" || type == "controller") {
        // Stored as text under "<name>.anim" / "<name>.controller"; checked here so a bad clip
        // stops the pack instead of an animator at run time.
        const bool isClip = type == "animclip";
        const std::string_view suffix = isClip ? engine::anim::kClipEntrySuffix : engine::anim::kControllerEntrySuffix;
        if (name.empty()) {
            name = src->stem().string();
            if (name.ends_with(suffix)) name.resize(name.size() - suffix.size());
        }
        auto data = ReadFile(*src);
        if (!data) {
            return false;
        }
        const std::string text = engine::assets::AsText(*data);
        const bool ok = isClip ? engine::anim::AnimationClip::FromText(text, &why) != nullptr
                               : engine::anim::AnimatorController::FromText(text, nullptr, &why) != nullptr;
        if (!ok) {
            Error(*src, why);
            return false;
        }
        if (!w.Add(name + std::string(suffix), EntryType::Text, std::move(*data), &why)) {
            Error(defFile, where + why);
            return false;
        }
        return true;
    }
    EntryType et;
    if (type == "texture") {
        et = EntryType::Texture;
    } else if (!engine::assets::ParseEntryType(type, et) || et == EntryType::SpriteList || et == EntryType::Manifest) {
        Error(defFile, where + "unknown entry type '" + type + "'");
        return false;
    }
    if (name.empty()) {
        name = src->stem().string();
    }
    auto data = ReadFile(*src);
    if (!data) {
        return false;
    }
    auto starts = [&](std::string_view magic, std::size_t at = 0) {
        return data->size() >= at + magic.size() && std::equal(magic.begin(), magic.end(), data->begin() + static_cast<long>(at));
    };
    bool decodes = true;
    switch (et) {
        case EntryType::Texture: {
            engine::assets::Texture tex;
            decodes = engine::assets::DecodePng(*data, tex, &why);
            break;
        }
        case EntryType::AudioClip:
            decodes = (starts("RIFF") && starts("WAVE", 8)) || starts("OggS");
            why = "not a WAV or OGG file";
            break;
        case EntryType::Font:
            decodes = starts(std::string_view("\0\1\0\0", 4)) || starts("OTTO") || starts("ttcf") || starts("true");
            why = "not a TrueType or OpenType font";
            break;
        case EntryType::Template:
        case EntryType::Scene:
            decodes = json::accept(data->begin(), data->end());
            why = "JSON does not parse";
            break;
        case EntryType::SkeletonData:
            decodes = name.size() > 19 && name.ends_with("_SkeletonData.asset");
            why = "skeleton data entries are named \"<name>_SkeletonData.asset\"";
            break;
        default:
            break;
    }
    if (!decodes) {
        Error(*src, why);
        return false;
    }
    if (!w.Add(name, et, std::move(*data), &why)) {
        Error(defFile, where + why);
        return false;
    }
    return true;
}

void Packer::PackBundles(Plan& plan) {
    std::vector<fs::path> defs;
    std::error_code ec;
    if (fs::is_regular_file(opt_.contentDir / "bundles.json", ec)) {
        defs.push_back(opt_.contentDir / "bundles.json");
    }
    for (const auto& f : SortedFiles(opt_.contentDir / "bundles", ".json", false)) {
        defs.push_back(f);
    }
    struct Def {
        fs::path file;
        json body;
        std::string fileName;  // lower case + ".u3d"
    };
    std::map<std::string, Def> bundles;  // by file name
    for (const auto& f : defs) {
        auto j = ReadJson(f);
        if (!j) {
            continue;
        }
        if (!j->is_array()) {
            Error(f, "a bundle file must be a JSON array of bundles");
            continue;
        }
        for (const auto& b : *j) {
            if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) {
                Error(f, "every bundle needs a \"name\"");
                continue;
            }
            const std::string name = b["name"].get<std::string>();
            const std::string file = Lower(name) + ".u3d";
            if (!engine::assets::IsSafeBundleFileName(file) || file == Lower(kManifestFile)) {
                Error(f, "bundle name '" + name + "' may use only letters, digits, _ . - (and not \"Android\")");
                continue;
            }
            if (bundles.count(file)) {
                Error(f, "bundle name '" + name + "' is already used by " + bundles[file].file.string() +
                             " (names are compared in lower case)");
                continue;
            }
            bundles[file] = {f, b, file};
        }
    }
    engine::assets::BundleManifest manifest;
    for (const auto& [file, def] : bundles) {
        std::vector<std::string> deps;
        if (def.body.contains("dependencies")) {
            const json& d = def.body["dependencies"];
            if (!d.is_array()) {
                Error(def.file, "bundle '" + file + "': \"dependencies\" must be an array of bundle names");
                continue;
            }
            for (const auto& n : d) {
                const std::string depFile = n.is_string() ? Lower(n.get<std::string>()) + ".u3d" : "";
                if (!bundles.count(depFile)) {
                    Error(def.file, "bundle '" + file + "' depends on an unknown bundle " + n.dump());
                    continue;
                }
                if (std::find(deps.begin(), deps.end(), depFile) == deps.end()) {
                    deps.push_back(depFile);
                }
            }
        }
        manifest.Add(file, deps);
    }
    if (const std::string cycle = manifest.FindCycle(); !cycle.empty()) {
        Error(opt_.contentDir / "bundles.json", "bundle dependencies form a cycle: " + cycle);
    }
    const auto filler = static_cast<std::uint32_t>(opt_.config.dataKey);
    for (const auto& [file, def] : bundles) {
        engine::assets::BundleWriter w;
        for (const auto& d : manifest.GetDirectDependencies(file)) {
            w.AddDependency(d);
        }
        const json& entries = def.body.contains("entries") ? def.body["entries"] : json::array();
        if (!entries.is_array()) {
            Error(def.file, "bundle '" + file + "': \"entries\" must be an array");
            continue;
        }
        bool ok = true;
        for (const auto& e : entries) {
            ok = AddBundleEntry(def.file, e, def.body["name"].get<std::string>(), w) && ok;
        }
        if (ok) {
            plan.files[std::string(kBundleDir) + "/" + file] = w.Build(filler, engine::assets::Crc32(engine::assets::AsBytes(file)));
        }
    }
    engine::assets::BundleWriter m;
    m.Add(kManifestAsset, EntryType::Manifest, ToBytes(manifest.ToJson().dump()));
    plan.files[std::string(kBundleDir) + "/" + kManifestFile] = m.Build(filler, 0);
}

void Packer::Run(Plan& plan) {
    CheckConfig();
    PackTables(plan);
    PackFramework(plan);
    PackLanguages(plan);
    PackParams(plan);
    PackBuiltinFolder(plan, opt_.contentDir / "resources", "");
    PackBuiltinFolder(plan, opt_.contentDir / "scenes", "Scenes/");
    PackBuiltinFolder(plan, opt_.generatedDir / "resources", "");
    PackBundles(plan);
    if (!plan.builtin.count("FrameworkAssets/GameSetting")) {
        Error(opt_.contentDir / "framework" / "GameSetting.json", "the settings asset is part of every build");
    }
    engine::assets::BundleWriter w;
    for (auto& [path, e] : plan.builtin) {
        std::string why;
        if (!w.Add(path, e.type, std::move(e.data), &why)) {
            Error(path, why);
        }
    }
    plan.files[std::string(engine::assets::kBuiltinResourcesFile)] = w.Build();
}

std::optional<PackConfig> LoadPackConfig(const fs::path& file, std::string* reason) {
    std::ifstream in(file, std::ios::binary);
    const json j = json::parse(in, nullptr, false);
    if (!in.good() && !in.eof()) {
        *reason = file.string() + ": cannot read";
        return std::nullopt;
    }
    if (j.is_discarded() || !j.is_object()) {
        *reason = file.string() + ": not a JSON object";
        return std::nullopt;
    }
    PackConfig c;
    try {
        c.dataKey = j.at("dataKey").get<int>();
        c.passPhrase = j.at("passPhrase").get<std::string>();
        c.passPhrase2 = j.at("passPhrase2").get<std::string>();
        c.sdkParamsJson = j.at("sdkParamsJson").get<std::string>();
        c.gameModel = j.value("gameModel", std::string("Release"));
    } catch (const json::exception&) {
        *reason = file.string() + ": needs dataKey, passPhrase, passPhrase2 and sdkParamsJson";
        return std::nullopt;
    }
    return c;
}

namespace {

std::string Hex(const std::array<std::uint8_t, 16>& d) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (auto b : d) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

void AddStamp(std::string& s, const fs::path& f) {
    std::error_code ec;
    const auto size = fs::file_size(f, ec);
    const auto time = fs::last_write_time(f, ec).time_since_epoch().count();
    s += f.generic_string() + "|" + std::to_string(ec ? 0 : size) + "|" + std::to_string(ec ? 0 : time) + "\n";
}

// Names, sizes and times of every input plus the configuration: when nothing of it moved,
// the last pack stands and nothing is read or decoded again.
std::string InputFingerprint(const PackOptions& o, const std::vector<std::string>& extra) {
    const PackConfig& c = o.config;
    std::string s = std::to_string(kPackerFormat) + "|" + std::to_string(c.dataKey) + "|" + c.gameModel + "|" +
                    engine::assets::AsText([&] {
                        const auto d = engine::assets::Md5(engine::assets::AsBytes(c.passPhrase + "\n" + c.passPhrase2));
                        return Bytes(d.begin(), d.end());
                    }()) +
                    "\n";
    for (const fs::path& root : {o.contentDir, o.generatedDir}) {
        s += "[" + root.generic_string() + "]\n";
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            continue;
        }
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            // Tool caches (".cache") are not inputs.
            if (it->is_directory() && it->path().filename().string().starts_with(".")) {
                it.disable_recursion_pending();
            } else if (it->is_regular_file()) {
                files.push_back(it->path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            AddStamp(s, f);
        }
    }
    AddStamp(s, c.sdkParamsJson);
    // A rebuilt packer may write a different tree from the same inputs.
    std::error_code exeEc;
    const fs::path self = fs::read_symlink("/proc/self/exe", exeEc);
    if (!exeEc) AddStamp(s, self);
    for (const auto& e : extra) {
        AddStamp(s, e);
    }
    return Hex(engine::assets::Md5(engine::assets::AsBytes(s)));
}

struct InputStamp {
    std::string fingerprint;
    std::vector<std::string> extra;
};

std::optional<InputStamp> ReadInputStamp(const fs::path& out) {
    std::ifstream in(out / kInputsFile);
    InputStamp st;
    if (!std::getline(in, st.fingerprint) || st.fingerprint.empty()) {
        return std::nullopt;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            st.extra.push_back(line);
        }
    }
    return st;
}

// `before` is the fingerprint without extras taken before packing: when an input moved
// while we packed, no stamp is written and the next run packs again.
void WriteInputStamp(const fs::path& dir, const PackOptions& o, const std::set<std::string>& extra,
                     const std::string& before) {
    if (InputFingerprint(o, {}) != before) {
        return;
    }
    const std::vector<std::string> list(extra.begin(), extra.end());
    std::ofstream out(dir / kInputsFile, std::ios::trunc);
    out << InputFingerprint(o, list) << "\n";
    for (const auto& e : list) {
        out << e << "\n";
    }
}

std::string PlanHash(const Plan& plan) {
    Bytes all;
    for (const auto& [path, bytes] : plan.files) {
        all.insert(all.end(), path.begin(), path.end());
        all.push_back(0);
        const auto d = engine::assets::Md5(bytes);
        all.insert(all.end(), d.begin(), d.end());
    }
    return Hex(engine::assets::Md5(all));
}

bool WriteAll(const fs::path& dir, const Plan& plan, const std::string& hash, std::string* reason) {
    std::error_code ec;
    for (const auto& [rel, bytes] : plan.files) {
        const fs::path p = dir / rel;
        fs::create_directories(p.parent_path(), ec);
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            *reason = p.string() + ": cannot write";
            return false;
        }
    }
    std::ofstream h(dir / kHashFile, std::ios::trunc);
    h << hash << "\n";
    if (!h) {
        *reason = (dir / kHashFile).string() + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace

PackResult Pack(const PackOptions& options) {
    PackResult res;
    std::error_code ec;
    if (!options.force && fs::exists(options.outDir / kHashFile, ec)) {
        if (auto st = ReadInputStamp(options.outDir); st && st->fingerprint == InputFingerprint(options, st->extra)) {
            res.ok = res.upToDate = true;
            return res;
        }
    }
    const std::string before = InputFingerprint(options, {});
    Plan plan;
    Packer(options, res, plan.extraInputs).Run(plan);
    if (!res.errors.empty()) {
        return res;
    }
    const std::string hash = PlanHash(plan);
    if (!options.force) {
        std::ifstream in(options.outDir / kHashFile);
        std::string old;
        if (in >> old && old == hash) {
            // Same output from touched inputs: remember the new fingerprint only.
            WriteInputStamp(options.outDir, options, plan.extraInputs, before);
            res.ok = res.upToDate = true;
            return res;
        }
    }
    // Write beside the old output, then swap, so a failed write leaves the old folder whole.
    fs::path tmp = options.outDir;
    tmp += ".packing";
    fs::path old = options.outDir;
    old += ".old";
    fs::remove_all(tmp, ec);
    fs::remove_all(old, ec);
    std::string why;
    if (WriteAll(tmp, plan, hash, &why)) {
        WriteInputStamp(tmp, options, plan.extraInputs, before);
    } else {
        fs::remove_all(tmp, ec);
        res.errors.push_back(why);
        return res;
    }
    if (fs::exists(options.outDir, ec)) {
        fs::rename(options.outDir, old, ec);
        if (ec) {
            res.errors.push_back(options.outDir.string() + ": cannot replace: " + ec.message());
            fs::remove_all(tmp, ec);
            return res;
        }
    }
    fs::rename(tmp, options.outDir, ec);
    if (ec) {
        res.errors.push_back(options.outDir.string() + ": cannot move the new output in: " + ec.message());
        std::error_code ec2;
        fs::rename(old, options.outDir, ec2);
        return res;
    }
    fs::remove_all(old, ec);
    res.ok = true;
    res.filesWritten = plan.files.size();
    return res;
}

}  // namespace tools::pack
