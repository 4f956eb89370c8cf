/*
 * Keeps clips and controllers in ordered maps that bundles and direct calls both fill, and answers
 * lookups by key or name. Controllers refer to clips by key, so clips have to be added before the
 * controller JSON that uses them is parsed. A controller lookup that misses can run a registered
 * build function, which may add to the same maps.
 */
#include "engine/anim/anim_library.h"

#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"

namespace engine::anim {

AnimLibrary& AnimLibrary::Instance() {
    static AnimLibrary lib;
    return lib;
}

void AnimLibrary::AddClip(std::string key, AnimationClipPtr clip) {
    if (!clip || key.empty()) return;
    clips_[std::move(key)] = std::move(clip);
    ++version_;
}

void AnimLibrary::AddController(AnimatorControllerPtr controller) {
    if (!controller) return;
    controllers_[controller->name] = std::move(controller);
    ++version_;
}

AnimatorControllerPtr AnimLibrary::AddControllerJson(const nlohmann::json& j, std::string* error) {
    std::vector<std::string> missing;
    auto c = AnimatorController::FromJson(
        j, [this](const std::string& key) { return FindClip(key); }, error, &missing);
    if (!c) return nullptr;
    // Unknown clips do not reject the controller: it is still stored below.
    for (const std::string& m : missing) Log::Error("Animator controller " + c->name + ": unknown clip of state " + m);
    AddController(c);
    return c;
}

int AnimLibrary::AddFromBundle(assets::AssetBundle& bundle) {
    int taken = 0;
    auto load = [&](const std::string& entry) -> std::string {
        std::string why;
        auto text = bundle.Load<assets::TextAsset>(entry, assets::AssetKind::Text, &why);
        if (!text) {
            Log::Error("Animation " + bundle.Name() + "/" + entry + ": " + why);
            return {};
        }
        return text->text;
    };
    // Clips go first because AddControllerJson resolves them through FindClip; in a single pass, a
    // controller listed ahead of its clips would find them unknown.
    for (int pass = 0; pass < 2; ++pass) {
        const std::string_view suffix = pass == 0 ? kClipEntrySuffix : kControllerEntrySuffix;
        for (const assets::BundleEntryInfo& e : bundle.Entries()) {
            if (e.type != assets::EntryType::Text || e.name.size() <= suffix.size() || !e.name.ends_with(suffix))
                continue;
            const std::string text = load(e.name);
            if (text.empty()) continue;
            std::string err;
            bool ok = false;
            if (pass == 0) {
                if (auto clip = AnimationClip::FromText(text, &err)) {
                    // The key is the entry name without its suffix: "hero/run.anim" has 13
                    // characters, less 5 leaves "hero/run".
                    AddClip(e.name.substr(0, e.name.size() - suffix.size()), clip);
                    ok = true;
                }
            } else {
                const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
                ok = j.is_discarded() ? (err = "controller: not JSON", false) : AddControllerJson(j, &err) != nullptr;
            }
            if (!ok) Log::Error("Animation " + bundle.Name() + "/" + e.name + ": " + err);
            taken += ok;
        }
    }
    return taken;
}

AnimationClipPtr AnimLibrary::FindClip(std::string_view key) const {
    auto it = clips_.find(key);
    return it == clips_.end() ? nullptr : it->second;
}

AnimatorControllerPtr AnimLibrary::FindController(std::string_view name) const {
    auto it = controllers_.find(name);
    if (it != controllers_.end()) return it->second;
    auto src = sources_.find(name);
    // The emplace marks the name as tried before the source runs, so a source that looks up its
    // own controller gets null instead of recursing without end.
    if (src == sources_.end() || !src->second || !sourcesTried_.emplace(name).second) return nullptr;
    src->second();  // may add controllers (and look this one up again: it is marked tried)
    it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

void AnimLibrary::SetControllerSource(std::string name, std::function<void()> build) {
    // A new source gets a fresh try. The erase must come first, since the next line moves from
    // name.
    sourcesTried_.erase(name);
    sources_[std::move(name)] = std::move(build);
}

std::vector<std::pair<std::string, AnimationClipPtr>> AnimLibrary::ClipsUnder(std::string_view prefix) const {
    std::vector<std::pair<std::string, AnimationClipPtr>> out;
    // Keys are sorted, so those sharing a prefix sit side by side and the walk stops at the first
    // mismatch. Results follow key order, not clip name order.
    for (auto it = clips_.lower_bound(prefix); it != clips_.end() && it->first.starts_with(prefix); ++it)
        out.emplace_back(it->second->name, it->second);
    return out;
}

// Sources stay registered, and with the tried marks gone each can build its controller again.
void AnimLibrary::Clear() {
    clips_.clear();
    controllers_.clear();
    sourcesTried_.clear();
    ++version_;
}

}  // namespace engine::anim
