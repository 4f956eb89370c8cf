/*
 * Turns one JSON node into one engine value and reports whether the node had the right shape.
 * Scalars pass a type test and then a conversion; vectors, quaternions and array colours go
 * through Floats into a local array, and the output is assigned once that array is complete. The
 * tests come before the get calls because nlohmann's get throws on a node of the wrong type.
 */
#include "engine/core/json_value.h"

#include "engine/math/mathf.h"

namespace engine::json_value {

namespace {
template <class T>
bool Number(const nlohmann::json& j, T& out) {
    if (!j.is_number()) return false;
    out = j.get<T>();
    return true;
}
// The size must equal N exactly, so callers can tell a three-number form from a four-number one.
// All elements are tested before the first write: [1, 2, "a"] fails with out untouched.
template <int N>
bool Floats(const nlohmann::json& j, float* out) {
    if (!j.is_array() || j.size() != N) return false;
    for (int i = 0; i < N; ++i)
        if (!j[static_cast<std::size_t>(i)].is_number()) return false;
    for (int i = 0; i < N; ++i) out[i] = j[static_cast<std::size_t>(i)].get<float>();
    return true;
}
}  // namespace

bool Read(const nlohmann::json& j, bool& out) {
    if (j.is_boolean()) {
        out = j.get<bool>();
        return true;
    }
    // Integers serve as flags: 0 gives false, 2 gives true. A 1.0 is stored as a float and is
    // refused.
    if (j.is_number_integer()) {
        out = j.get<long long>() != 0;
        return true;
    }
    return false;
}
// The integer test refuses 2.5, which Number alone would accept and truncate.
bool Read(const nlohmann::json& j, int& out) { return j.is_number_integer() && Number(j, out); }
bool Read(const nlohmann::json& j, long& out) { return j.is_number_integer() && Number(j, out); }
bool Read(const nlohmann::json& j, long long& out) { return j.is_number_integer() && Number(j, out); }
bool Read(const nlohmann::json& j, unsigned& out) { return j.is_number_unsigned() && Number(j, out); }
bool Read(const nlohmann::json& j, float& out) { return Number(j, out); }
bool Read(const nlohmann::json& j, double& out) { return Number(j, out); }
bool Read(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}
bool Read(const nlohmann::json& j, glm::vec2& out) {
    float f[2];
    if (!Floats<2>(j, f)) return false;
    out = {f[0], f[1]};
    return true;
}
bool Read(const nlohmann::json& j, glm::vec3& out) {
    float f[3];
    if (!Floats<3>(j, f)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}
bool Read(const nlohmann::json& j, glm::vec4& out) {
    float f[4];
    if (!Floats<4>(j, f)) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}
bool Read(const nlohmann::json& j, glm::quat& out) {
    float f[4];
    if (Floats<3>(j, f)) {
        out = math::Euler(f[0], f[1], f[2]);
        return true;
    }
    if (Floats<4>(j, f)) {
        // The JSON order is x, y, z, w, but this constructor takes w first. Normalising accepts
        // unscaled input: [0, 0, 0, 2] becomes the identity.
        out = glm::normalize(glm::quat(f[3], f[0], f[1], f[2]));
        return true;
    }
    return false;
}
bool Read(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        auto c = ColorUtility::ParseHtmlString(j.get<std::string>());
        if (!c) return false;
        out = *c;
        return true;
    }
    float f[4];
    if (Floats<3>(j, f)) {
        out = Color(f[0], f[1], f[2], 1.0f);
        return true;
    }
    if (Floats<4>(j, f)) {
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    return false;
}

}  // namespace engine::json_value
