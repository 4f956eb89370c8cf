// Reading engine value types (glm vectors, quaternions, colours) from JSON, for scene and
// template files. Every reader returns false and leaves the value alone on a mismatch.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/math/color.h"

namespace engine::json_value {

bool Read(const nlohmann::json& j, bool& out);
bool Read(const nlohmann::json& j, int& out);
bool Read(const nlohmann::json& j, long& out);
bool Read(const nlohmann::json& j, long long& out);
bool Read(const nlohmann::json& j, unsigned& out);
bool Read(const nlohmann::json& j, float& out);
bool Read(const nlohmann::json& j, double& out);
bool Read(const nlohmann::json& j, std::string& out);
bool Read(const nlohmann::json& j, glm::vec2& out);  // [x, y]
bool Read(const nlohmann::json& j, glm::vec3& out);  // [x, y, z]
bool Read(const nlohmann::json& j, glm::vec4& out);  // [x, y, z, w]
// [x, y, z] Euler degrees, or [x, y, z, w] quaternion components.
bool Read(const nlohmann::json& j, glm::quat& out);
// "#RRGGBB[AA]" or [r, g, b(, a)] in 0..1.
bool Read(const nlohmann::json& j, Color& out);

template <class T>
bool Read(const nlohmann::json& j, std::vector<T>& out) {
    if (!j.is_array()) return false;
    std::vector<T> tmp(j.size());
    for (std::size_t i = 0; i < j.size(); ++i)
        if (!Read(j[i], tmp[i])) return false;
    out = std::move(tmp);
    return true;
}

}  // namespace engine::json_value
