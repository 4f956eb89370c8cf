/*
 * Holds the process-wide area names and agent settings behind the static calls of NavSettings. An
 * entry's place in its vector is its number, so replacing a table can change what numbers already
 * handed out refer to. Setters replace a whole table, while ReadJson checks both sections into
 * locals before installing either. Nothing here locks, so a change must not overlap other calls.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/nav/nav_graph.h"

namespace engine::nav {

namespace {

struct Tables {
    std::vector<std::string> areas;
    std::vector<NavAgentSettings> agents;
    // Names already warned about; cleared when the areas change, so a name still missing from the
    // new table is logged again.
    std::set<std::string, std::less<>> unknownLogged;
    Tables() { Defaults(); }
    void Defaults() {
        areas = {"Walkable", "Not Walkable", "Jump"};
        agents = {NavAgentSettings{0, "Humanoid", 0.5f, 2.f}};
        unknownLogged.clear();
    }
};

Tables& T() {
    // Built on the first call, so the defaults are in place even for a caller that runs during
    // static initialisation.
    static Tables t;
    return t;
}

}  // namespace

void NavSettings::SetAreas(std::vector<std::string> names) {
    if (names.size() > static_cast<std::size_t>(kMaxAreas)) {
        Log::Error("NavSettings: more than 32 areas; the rest are left out");
        names.resize(kMaxAreas);
    }
    T().areas = std::move(names);
    T().unknownLogged.clear();
}

// Refers to the live table: SetAreas and Reset change what a held reference shows and invalidate
// iterators into it.
const std::vector<std::string>& NavSettings::Areas() { return T().areas; }

int NavSettings::GetAreaFromName(std::string_view name) {
    const auto& a = T().areas;
    // With duplicate names the lowest index wins.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] == name) return static_cast<int>(i);
    return -1;
}

int NavSettings::GetAreaMask(std::string_view name) {
    const int i = GetAreaFromName(name);
    // The default "Jump" has index 2, giving mask 4. The cap of 32 areas keeps the shift within
    // the int's bits.
    if (i >= 0) return 1 << i;
    if (T().unknownLogged.insert(std::string(name)).second)
        Log::Warning("NavSettings: no navigation area named \"" + std::string(name) + "\"; every area is used");
    return kAllAreas;
}

void NavSettings::SetAgents(std::vector<NavAgentSettings> agents) {
    // Keeps the table from ever being empty, which GetSettingsByIndex relies on when it falls back
    // to front().
    if (agents.empty()) agents.push_back(NavAgentSettings{0, "Humanoid", 0.5f, 2.f});
    if (agents.size() > static_cast<std::size_t>(kMaxAgents)) {
        Log::Error("NavSettings: more than 32 agents; the rest are left out");
        agents.resize(kMaxAgents);
    }
    // Overwrites whatever ids the caller filled in, so id and index agree.
    for (std::size_t i = 0; i < agents.size(); ++i) agents[i].agentTypeID = static_cast<int>(i);
    T().agents = std::move(agents);
}

int NavSettings::GetSettingsCount() { return static_cast<int>(T().agents.size()); }

NavAgentSettings NavSettings::GetSettingsByIndex(int index) {
    const auto& a = T().agents;
    if (index < 0 || index >= static_cast<int>(a.size())) {
        Log::Error("NavSettings: no agent settings at index " + std::to_string(index));
        return a.front();
    }
    return a[static_cast<std::size_t>(index)];
}

int NavSettings::GetAgentFromName(std::string_view name) {
    const auto& a = T().agents;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name == name) return static_cast<int>(i);
    return -1;
}

bool NavSettings::ReadJson(std::string_view text, std::string_view source) {
    const std::string src(source);
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(src + ": navigation settings are not a JSON object");
        return false;
    }
    std::vector<std::string> areas;
    std::vector<NavAgentSettings> agents;
    if (auto it = j.find("areas"); it != j.end()) {
        if (!it->is_array() || it->size() > static_cast<std::size_t>(kMaxAreas)) {
            Log::Error(src + ": \"areas\" must be an array of at most 32 names");
            return false;
        }
        for (const auto& v : *it) {
            if (!v.is_string() || v.get<std::string>().empty()) {
                // One name is pushed per accepted element, so the size so far is the index of the
                // one at fault.
                Log::Error(src + ": area " + std::to_string(areas.size()) + " is not a name");
                return false;
            }
            areas.push_back(v.get<std::string>());
        }
    }
    if (auto it = j.find("agents"); it != j.end()) {
        if (!it->is_array() || it->empty() || it->size() > static_cast<std::size_t>(kMaxAgents)) {
            Log::Error(src + ": \"agents\" must be an array of 1 to 32 settings");
            return false;
        }
        for (const auto& v : *it) {
            NavAgentSettings a;
            const std::string where = src + ": agent " + std::to_string(agents.size());
            if (!v.is_object() || !v.contains("name") || !v["name"].is_string()) {
                Log::Error(where + " needs a \"name\"");
                return false;
            }
            a.name = v["name"].get<std::string>();
            for (auto [key, field] : {std::pair<const char*, float*>{"radius", &a.radius}, {"height", &a.height}}) {
                // An absent key keeps the struct's default, radius 0.5 or height 2.
                if (!v.contains(key)) continue;
                if (!v[key].is_number() || !(v[key].get<float>() >= 0.f)) {
                    Log::Error(where + " (" + a.name + "): \"" + key + "\" is not a number of 0 or more");
                    return false;
                }
                *field = v[key].get<float>();
            }
            agents.push_back(std::move(a));
        }
    }
    // Installed only now, so an error in "agents" also leaves the areas as they were. A missing or
    // empty "areas" keeps the current names; an empty "agents" was refused above.
    if (!areas.empty()) SetAreas(std::move(areas));
    if (!agents.empty()) SetAgents(std::move(agents));
    return true;
}

void NavSettings::Reset() { T().Defaults(); }

}  // namespace engine::nav
