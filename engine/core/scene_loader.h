// Building objects from authored JSON (scene files and object templates) and the template
// table that Instantiate-by-name reads.
//
// An object:  { "name": "Door", "tag": "door", "layer": 7, "active": true,
//               "transform": { "position": [0,0,0], "rotation": [0,45,0], "scale": [1,1,1] },
//               "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//                         "anchoredPosition": [0,0], "sizeDelta": [0,0] },
//               "components": [ { "type": "Spinner", "speed": 90 } ],
//               "children": [ ...objects... ] }
// A scene:    { "objects": [ ...objects... ] }      A template file: one object.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;

class SceneLoader {
public:
    // Builds one object (and its children) under `parent`. `source` names the file in logs.
    // Unknown components and fields are logged with the file and the object, and skipped.
    // Awake runs once the whole hierarchy exists.
    static GameObject* BuildObject(const nlohmann::json& j, Transform* parent, std::string_view source);
    // Builds every object of a scene document into the active scene.
    static bool BuildScene(const nlohmann::json& j, std::string_view source);
    static bool BuildSceneFile(const std::filesystem::path& file);
};

// Named object templates ("prefabs"): a code builder or an authored JSON object.
class Templates {
public:
    using Builder = std::function<GameObject*(Transform* parent)>;
    static void Register(std::string name, Builder builder);
    static void Register(std::string name, nlohmann::json object);
    static bool RegisterFile(std::string name, const std::filesystem::path& file);
    static bool Has(std::string_view name);
    static void Clear();

    // A fresh copy under `parent` at the given world position and rotation; null (logged)
    // for an unknown name.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr,
                                   glm::vec3 position = glm::vec3(0.0f),
                                   glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
};

}  // namespace engine
