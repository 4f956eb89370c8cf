/*
 * Turns JSON into live objects, either directly from a document or through named templates. Build
 * walks an object recursively: it creates the object, applies its plain keys, adds its components
 * and then descends into its children. The public entry points wrap that walk in SuspendAwake and
 * ResumeAwake, so no Awake sees a half-built hierarchy. Bad data is mostly logged and skipped
 * piece by piece, so one wrong field does not lose the rest. Templates are stored as builder
 * functions, and those made from JSON call back into BuildObject.
 */
#include "engine/core/scene_loader.h"

#include <fstream>
#include <map>
#include <optional>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/json_value.h"
#include "engine/core/log.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"

namespace engine {

namespace {

void Warn(std::string_view source, const std::string& object, const std::string& what) {
    Log::Warning(std::string(source) + ": object '" + object + "': " + what);
}

void ReadTransform(const nlohmann::json& j, Transform* t, std::string_view source, const std::string& obj) {
    if (!j.is_object()) {
        Warn(source, obj, "\"transform\" is not an object");
        return;
    }
    // Each value is read into a local and applied only when the read succeeds, so a field of the
    // wrong type leaves the transform's current value in place.
    for (auto& [key, v] : j.items()) {
        bool ok = true;
        if (key == "position") {
            glm::vec3 p;
            if ((ok = json_value::Read(v, p))) t->SetLocalPosition(p);
        } else if (key == "rotation") {
            glm::quat q;
            if ((ok = json_value::Read(v, q))) t->SetLocalRotation(q);
        } else if (key == "scale") {
            glm::vec3 s;
            if ((ok = json_value::Read(v, s))) t->SetLocalScale(s);
        } else {
            Warn(source, obj, "unknown transform field '" + key + "' skipped");
            continue;
        }
        if (!ok) Warn(source, obj, "transform field '" + key + "' has the wrong type; skipped");
    }
}

void ReadRect(const nlohmann::json& j, RectTransform* r, std::string_view source, const std::string& obj) {
    if (!j.is_object()) {
        Warn(source, obj, "\"rect\" is not an object");
        return;
    }
    // Maps each JSON key to a pointer to the member it fills, so a new vec2 field needs only one
    // more row here.
    static const std::map<std::string, glm::vec2 RectTransform::*, std::less<>> fields = {
        {"anchorMin", &RectTransform::anchorMin},
        {"anchorMax", &RectTransform::anchorMax},
        {"pivot", &RectTransform::pivot},
        {"anchoredPosition", &RectTransform::anchoredPosition},
        {"sizeDelta", &RectTransform::sizeDelta}};
    for (auto& [key, v] : j.items()) {
        auto it = fields.find(key);
        if (it == fields.end()) {
            Warn(source, obj, "unknown rect field '" + key + "' skipped");
            continue;
        }
        if (!json_value::Read(v, r->*(it->second))) Warn(source, obj, "rect field '" + key + "' has the wrong type; skipped");
    }
    // The loop writes the fields directly and bypasses the setters, so the rect is marked dirty
    // once here for all of them.
    r->MarkDirty();
}

// Creates the component through its registry entry and fills it from the remaining keys. The
// object is not touched until the end, so an unknown type leaves it as it was.
void ReadComponent(const nlohmann::json& j, GameObject* go, std::string_view source) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        Warn(source, go->name(), "a component without a \"type\" name was skipped");
        return;
    }
    std::string type = j["type"].get<std::string>();
    const ComponentRegistry::TypeInfo* info = ComponentRegistry::Find(type);
    if (!info || !info->create) {
        Warn(source, go->name(), "unknown component '" + type + "' skipped");
        return;
    }
    std::unique_ptr<Component> c = info->create();
    for (auto& [key, v] : j.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            // "enabled" belongs to Behaviour rather than to the registered fields. On other
            // components, or with a value that is not a boolean, it is ignored without a warning.
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && v.is_boolean()) b->SetEnabled(v.get<bool>());
            continue;
        }
        auto f = info->fields.find(key);
        if (f == info->fields.end()) {
            Warn(source, go->name(), "component '" + type + "' has no field '" + key + "'; skipped");
            continue;
        }
        // The registered reader converts the value and stores it in the component; false is
        // reported as a wrong type.
        if (!f->second(*c, v)) Warn(source, go->name(), "component '" + type + "' field '" + key + "' has the wrong type; skipped");
    }
    // Added last, so the component already holds its authored values when the object receives it.
    // Ownership passes to the object here.
    go->AddComponent(std::move(c));
}

// Far deeper than any authored hierarchy; deeper files are cut there rather than run the
// recursive walks of the hierarchy out of stack.
constexpr int kMaxDepth = 200;

GameObject* Build(const nlohmann::json& j, Transform* parent, std::string_view source, int depth = 0) {
    // The root is depth 0, so depths 0 to 199 are built and an object at depth 200 is dropped with
    // everything below it. Its ancestors and their other branches are kept.
    if (depth >= kMaxDepth) {
        Log::Error(std::string(source) + ": objects nested deeper than " + std::to_string(kMaxDepth) + " levels were skipped");
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Warning(std::string(source) + ": an object entry is not a JSON object; skipped");
        return nullptr;
    }
    // A name that is not a string (hand-edited or damaged file) falls back like a missing one.
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) name = it->get<std::string>();
        else Log::Warning(std::string(source) + ": object name is not a string; using \"GameObject\"");
    }
    // The mere presence of "rect" decides which kind of object is made, and this must be settled
    // at creation. The "rect" branch below relies on it when it asks for the rect transform.
    bool rect = j.contains("rect");
    GameObject* go = rect ? GameObject::CreateUI(name, parent) : GameObject::Create(name, parent);
    if (!go) return nullptr;
    // nlohmann::json keeps object keys sorted by default, so these apply in alphabetical order
    // whatever the file's order: "active" first, then "layer", "rect", "tag" and "transform".
    // Components and children are left for afterwards.
    for (auto& [key, v] : j.items()) {
        if (key == "name" || key == "children" || key == "components") continue;
        if (key == "tag") {
            if (v.is_string()) go->SetTag(v.get<std::string>());
            else Warn(source, name, "\"tag\" is not a string");
        } else if (key == "layer") {
            // An integer is used as the layer index directly, while a string goes through the name
            // table: "UI" becomes 5 with the built-in names.
            if (v.is_number_integer()) go->SetLayer(v.get<int>());
            else if (v.is_string() && LayerMask::NameToLayer(v.get<std::string>()) >= 0)
                go->SetLayer(LayerMask::NameToLayer(v.get<std::string>()));
            else Warn(source, name, "unknown layer " + v.dump());
        } else if (key == "active") {
            if (v.is_boolean()) go->SetActive(v.get<bool>());
            else Warn(source, name, "\"active\" is not a boolean");
        } else if (key == "transform") {
            ReadTransform(v, go->transform(), source, name);
        } else if (key == "rect") {
            ReadRect(v, go->rectTransform(), source, name);
        } else {
            Warn(source, name, "unknown key '" + key + "' skipped");
        }
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (it->is_array())
            for (auto& c : *it) ReadComponent(c, go, source);
        else Warn(source, name, "\"components\" is not an array");
    }
    // Children come after this object's own components. The result of each child's Build is
    // ignored, so a rejected child does not stop its siblings.
    if (auto it = j.find("children"); it != j.end()) {
        if (it->is_array())
            for (auto& c : *it) Build(c, go->transform(), source, depth + 1);
        else Warn(source, name, "\"children\" is not an array");
    }
    return go;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("cannot open " + file.string());
        return std::nullopt;
    }
    // The final false turns parse exceptions off; a syntax error comes back as a discarded value,
    // which is tested next.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        Log::Error(file.string() + ": not valid JSON");
        return std::nullopt;
    }
    return j;
}

// The transparent comparator lets lookups take a string_view without building a std::string.
struct TemplateStore {
    std::map<std::string, Templates::Builder, std::less<>> builders;
};
TemplateStore& TS() {
    // Created on first use, so templates can be registered from other static initialisers.
    static TemplateStore s;
    return s;
}

}  // namespace

GameObject* SceneLoader::BuildObject(const nlohmann::json& j, Transform* parent, std::string_view source) {
    World* w = World::Get();
    if (!w) return nullptr;
    w->SuspendAwake();
    GameObject* go = Build(j, parent, source);
    w->ResumeAwake();
    // ResumeAwake can run user code that destroys the new object, so it is checked again before
    // the pointer is handed out.
    return go && !go->IsDead() ? go : nullptr;
}

bool SceneLoader::BuildScene(const nlohmann::json& j, std::string_view source) {
    World* w = World::Get();
    if (!w) return false;
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        Log::Error(std::string(source) + ": a scene needs an \"objects\" array");
        return false;
    }
    w->SuspendAwake();
    // A null parent makes these root objects. Entries that fail are skipped, so the result is true
    // once the document has an "objects" array, even if some objects were dropped.
    for (auto& o : j["objects"]) Build(o, nullptr, source);
    w->ResumeAwake();
    return true;
}

bool SceneLoader::BuildSceneFile(const std::filesystem::path& file) {
    auto j = ReadJsonFile(file);
    return j && BuildScene(*j, file.string());
}

void Templates::Register(std::string name, Builder builder) { TS().builders[std::move(name)] = std::move(builder); }

void Templates::Register(std::string name, nlohmann::json object) {
    // Built before the name is moved from on the next line.
    std::string source = "template " + name;
    // The builder owns its copy of the JSON and reads it afresh on each call, so instances share
    // no state through it.
    TS().builders[std::move(name)] = [object = std::move(object), source](Transform* parent) {
        return SceneLoader::BuildObject(object, parent, source);
    };
}

bool Templates::RegisterFile(std::string name, const std::filesystem::path& file) {
    // The file is read once, at registration, so later edits to it show only after registering
    // again. A failed read leaves an earlier template of that name in place.
    auto j = ReadJsonFile(file);
    if (!j) return false;
    std::string source = file.string();
    TS().builders[std::move(name)] = [object = std::move(*j), source](Transform* parent) {
        return SceneLoader::BuildObject(object, parent, source);
    };
    return true;
}

bool Templates::Has(std::string_view name) { return TS().builders.count(name) > 0; }
void Templates::Clear() { TS().builders.clear(); }

GameObject* Templates::Instantiate(std::string_view name, Transform* parent, glm::vec3 position, glm::quat rotation) {
    World* w = World::Get();
    if (!w) return nullptr;
    auto it = TS().builders.find(name);
    if (it == TS().builders.end()) {
        Log::Error("Instantiate: no template named '" + std::string(name) + "'");
        return nullptr;
    }
    // Copied because the builder may itself register or clear templates, which could destroy the
    // stored function while it runs.
    auto builder = it->second;
    // Held until the pose is set, so that Awake can see the final position. JSON builders suspend
    // and resume again inside this pair, so the calls have to nest.
    w->SuspendAwake();
    GameObject* go = builder(parent);
    if (go && !go->IsDead()) {
        // The given pose replaces any position and rotation authored on the template's root; its
        // scale is kept.
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    w->ResumeAwake();
    return go && !go->IsDead() ? go : nullptr;
}

}  // namespace engine
