/*
 * Reads one language's JSON text into a map from sheet number to lines. TranstionLoader builds the
 * asset path, fetches the text through a replaceable slot, checks its size and passes it to
 * TranstionData::Parse. Parse lets the JSON library push events into LanguageSax, which fills the
 * map as they arrive. A bad sheet or line is noted and skipped, while missing text, broken JSON or
 * the wrong outer shape ends in nullopt.
 */
#include "game/framework/l10n/transtion_data.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/framework/assets/framework_asset_sources.h"

namespace game {
namespace {

// Fills the map straight from the parser's events: a language is tens of thousands of lines, and
// building a document first would double the time a language switch takes.
class LanguageSax final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit LanguageSax(std::vector<std::string>* skipped) : skipped_(skipped) {}

    TranstionData data;
    bool sawDic = false;
    bool rootIsObject = false;
    std::string error;

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool string(string_t& v) override {
        // Depth 3 means inside a sheet's array: the root object is 1 and the dictionary 2. Moving
        // the string out avoids a copy per line.
        if (skip_ == 0 && depth_ == 3 && lines_) {
            lines_->push_back(std::move(v));
            return true;
        }
        return Scalar();
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        // Keys inside a skipped container are ignored, so a nested "transtionDataDic" does not
        // switch reading on.
        if (skip_ == 0 && depth_ == 1) inDic_ = k == "transtionDataDic";
        if (skip_ == 0 && depth_ == 2 && inDic_) key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    bool Scalar() {
        if (skip_ == 0 && depth_ == 3 && lines_) {  // a line that is not text keeps its place
            Note("line " + std::to_string(lines_->size() + 1) + " of sheet " + key_);
            lines_->emplace_back();
        } else if (skip_ == 0 && depth_ == 2 && inDic_) {
            Note("sheet key \"" + key_ + "\"");
        }
        return true;
    }
    // Decides by depth whether a container is read or skipped. skip_ counts the nesting while
    // skipping: for {"x": {"y": [1]}} the object under x sets it to 1, the array raises it to 2,
    // and two closes return it to 0 with depth_ still 1.
    bool Open(bool object) {
        if (skip_ > 0) {
            ++skip_;
            return true;
        }
        ++depth_;
        if (depth_ == 1) {
            rootIsObject = object;
            if (!object) skip_ = 1;
        } else if (depth_ == 2) {
            if (!inDic_) {
                skip_ = 1;
            } else if (object) {
                sawDic = true;
            } else {
                inDic_ = false;
                skip_ = 1;
            }
        } else if (depth_ == 3) {
            int sheet = 0;
            const auto [p, ec] = std::from_chars(key_.data(), key_.data() + key_.size(), sheet);
            // The whole key must be a number: "44" passes, while "44x" leaves a rest and is
            // skipped. A number too large for int also fails.
            if (!object && ec == std::errc() && p == key_.data() + key_.size()) {
                // Map elements stay put when the map grows, so this pointer holds until the array
                // closes. A repeated sheet key adds its lines after the earlier ones.
                lines_ = &data.transtionDataDic[sheet];
            } else {
                Note("sheet key \"" + key_ + "\"");
                skip_ = 1;
            }
        } else {  // a container inside a sheet's lines: a bad line
            if (lines_) {
                Note("line " + std::to_string(lines_->size() + 1) + " of sheet " + key_);
                lines_->emplace_back();
            }
            skip_ = 1;
        }
        if (skip_ == 1) --depth_;  // the skipped container does not count as a level
        return true;
    }
    bool Close() {
        // The end of a skipped container must not lower depth_, because Open already took that
        // level back.
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        if (depth_ == 3) lines_ = nullptr;
        --depth_;
        return true;
    }
    void Note(std::string what) {
        if (skipped_) skipped_->push_back(std::move(what));
    }

    std::vector<std::string>* skipped_;
    int depth_ = 0;
    int skip_ = 0;  // nesting inside a container that is not read
    bool inDic_ = false;
    std::string key_;
    std::vector<std::string>* lines_ = nullptr;
};

}  // namespace

std::optional<TranstionData> TranstionData::Parse(std::string_view text, std::string* reason,
                                                  std::vector<std::string>* skipped) {
    LanguageSax sax(skipped);
    if (!nlohmann::json::sax_parse(text, &sax)) {
        if (reason) *reason = "not valid JSON: " + sax.error;
        return std::nullopt;
    }
    // Valid JSON is not enough. An empty dictionary object is accepted, but a null or an array in
    // its place is not.
    if (!sax.rootIsObject || !sax.sawDic) {
        if (reason) *reason = "no \"transtionDataDic\" object";
        return std::nullopt;
    }
    return std::move(sax.data);
}

FnSeam<std::optional<std::string>(const std::string& path)>& TranstionLoader::textSource() {
    static FnSeam<std::optional<std::string>(const std::string& path)> source{"TranstionLoader::textSource",
                                                                              &framework_sources::LoadBuiltinText};
    return source;
}

std::optional<TranstionData> TranstionLoader::LoadTranstionText() const {
    const std::string& name = loadTranstionCountryName;
    std::optional<std::string> text = textSource()(AssetPath(name));
    if (!text) {
        engine::Log::Error("多语言缺少配置:" + name);
        return std::nullopt;
    }
    // A text of exactly 16777216 bytes is still accepted. The check comes before parsing, so an
    // oversized asset costs no parse time.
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

// The slots of this file join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kSlotsListed = ((void)TranstionLoader::textSource(), true);

}  // namespace game
