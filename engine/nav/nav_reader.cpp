/*
 * Turns authored JSON into a NavGraphData, with node ids resolved to indices and area and agent
 * names to their NavSettings numbers. The file reader hands its text to the text reader, which
 * hands the parsed value to ReadNavGraph. Nodes are walked before edges, because edges look their
 * ends up in the id map the nodes fill. Faults are gathered in a Reader while the walk goes on,
 * and the result is moved to the caller only when there are none. NavSettings must hold its final
 * tables before a read, as the numbers are fixed here.
 */
#include "engine/nav/nav_reader.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/json_value.h"
#include "engine/core/log.h"

namespace engine::nav {

namespace {

struct Reader {
    std::string source;
    std::vector<std::string> errors;

    void Fail(const std::string& what) { errors.push_back(source + ": " + what); }

    // An area name, or -1 (reported by the caller).
    static int Area(const nlohmann::json& v) {
        return v.is_string() ? NavSettings::GetAreaFromName(v.get<std::string>()) : -1;
    }
    static int Agent(const nlohmann::json& v) {
        if (v.is_number_integer()) {
            // Compared as long long before narrowing, so a huge index cannot wrap into range. With
            // 3 agents, 2 is accepted and 3 gives -1; 2.0 is not an integer in JSON terms and also
            // ends as -1.
            const long long i = v.get<long long>();
            return i >= 0 && i < NavSettings::GetSettingsCount() ? static_cast<int>(i) : -1;
        }
        return v.is_string() ? NavSettings::GetAgentFromName(v.get<std::string>()) : -1;
    }
};

}  // namespace

bool ReadNavGraph(const nlohmann::json& j, std::string_view source, NavGraphData& out, std::vector<std::string>* errors) {
    Reader r{std::string(source), {}};
    NavGraphData data;
    // No area is assumed: -1 makes an edge without its own area an error. The agent does have a
    // fallback, index 0.
    int defaultArea = -1, defaultAgent = 0;
    std::unordered_map<std::string, int> ids;
    // Takes a non-null pointer; a value that is not a string counts as an unknown node.
    auto find = [&ids](const nlohmann::json* n) {
        if (!n->is_string()) return -1;
        auto it = ids.find(n->get<std::string>());
        return it == ids.end() ? -1 : it->second;
    };
    if (!j.is_object()) {
        r.Fail("a navigation graph must be a JSON object");
    } else {
        if (auto it = j.find("area"); it != j.end()) {
            defaultArea = Reader::Area(*it);
            if (defaultArea < 0) r.Fail("field \"area\": unknown area " + it->dump());
        }
        if (auto it = j.find("agent"); it != j.end()) {
            defaultAgent = Reader::Agent(*it);
            if (defaultAgent < 0) r.Fail("field \"agent\": unknown agent " + it->dump());
        }
        const auto nodes = j.find("nodes");
        // If the nodes are refused as a whole, ids stays empty and the edges below report their
        // ends as unknown too.
        if (nodes == j.end() || !nodes->is_array()) r.Fail("field \"nodes\" must be an array");
        else if (nodes->size() > kMaxNavNodes) r.Fail("more than " + std::to_string(kMaxNavNodes) + " nodes");
        else {
            for (std::size_t i = 0; i < nodes->size(); ++i) {
                const nlohmann::json& v = (*nodes)[i];
                std::string where = "node " + std::to_string(i);
                if (!v.is_object()) {
                    // A skipped element shifts later nodes in data.nodes away from the index
                    // stored in ids. The recorded error keeps such a graph from being handed out.
                    r.Fail(where + ": not an object");
                    continue;
                }
                NavGraphData::Node n;
                if (!v.contains("id") || !v["id"].is_string() || v["id"].get<std::string>().empty()) {
                    r.Fail(where + ": field \"id\" must be a name");
                } else {
                    n.id = v["id"].get<std::string>();
                    where += " (" + n.id + ")";
                    // emplace keeps the first holder of an id: if nodes 0 and 3 are both "door",
                    // the message for node 3 names node 0.
                    if (auto [it, fresh] = ids.emplace(n.id, static_cast<int>(i)); !fresh)
                        r.Fail(where + ": field \"id\" repeats node " + std::to_string(it->second));
                }
                // The read has to come before the finite checks, which look at the value it
                // stores.
                if (!v.contains("pos") || !json_value::Read(v["pos"], n.position) || !std::isfinite(n.position.x) ||
                    !std::isfinite(n.position.y) || !std::isfinite(n.position.z))
                    r.Fail(where + ": field \"pos\" must be [x, y, z] of finite numbers");
                if (v.contains("portal") && !json_value::Read(v["portal"], n.portal))
                    r.Fail(where + ": field \"portal\" must be true or false");
                // Unknown keys are errors, so a misspelt "portal" is reported instead of leaving
                // the node unlinked.
                for (auto& [key, unused] : v.items())
                    if (key != "id" && key != "pos" && key != "portal") r.Fail(where + ": unknown field \"" + key + "\"");
                data.nodes.push_back(std::move(n));
            }
        }
        const auto edges = j.find("edges");
        if (edges == j.end() || !edges->is_array()) r.Fail("field \"edges\" must be an array");
        else if (edges->size() > kMaxNavEdges) r.Fail("more than " + std::to_string(kMaxNavEdges) + " edges");
        else {
            for (std::size_t i = 0; i < edges->size(); ++i) {
                const nlohmann::json& v = (*edges)[i];
                const nlohmann::json* from = nullptr;
                const nlohmann::json* to = nullptr;
                NavGraphData::Edge e;
                e.area = defaultArea;
                e.agent = defaultAgent;
                // An edge relying on a missing or bad default area is reported itself, with the
                // text "none". A bad default agent was already reported above, so the edges do not
                // repeat it.
                bool areaOk = defaultArea >= 0, agentOk = true;
                std::string areaText = "none";
                // The short form takes both defaults. Any other shape, such as an array of three,
                // leaves from and to null and is refused below.
                if (v.is_array() && v.size() == 2) {
                    from = &v[0];
                    to = &v[1];
                } else if (v.is_object()) {
                    if (v.contains("from")) from = &v["from"];
                    if (v.contains("to")) to = &v["to"];
                    if (v.contains("area")) {
                        // Replaces the default even when the lookup fails, so a bad name is not
                        // hidden by a valid default.
                        e.area = Reader::Area(v["area"]);
                        areaOk = e.area >= 0;
                        areaText = v["area"].dump();
                    }
                    if (v.contains("agent")) {
                        e.agent = Reader::Agent(v["agent"]);
                        agentOk = e.agent >= 0;
                    }
                    for (auto& [key, unused] : v.items())
                        if (key != "from" && key != "to" && key != "area" && key != "agent")
                            r.Fail("edge " + std::to_string(i) + ": unknown field \"" + key + "\"");
                }
                auto name = [](const nlohmann::json* n) { return n && n->is_string() ? n->get<std::string>() : std::string("?"); };
                const std::string where = "edge " + std::to_string(i) + " (" + name(from) + " -> " + name(to) + ")";
                if (!from || !to) {
                    r.Fail(where + ": needs \"from\" and \"to\" (or [from, to])");
                    // Skips the rest because find() and dump() below dereference both pointers.
                    continue;
                }
                e.a = find(from);
                e.b = find(to);
                if (e.a < 0) r.Fail(where + ": field \"from\": unknown node " + from->dump());
                if (e.b < 0) r.Fail(where + ": field \"to\": unknown node " + to->dump());
                // The test on e.a keeps two unknown ends, both -1, from being reported as a
                // self-join as well.
                if (e.a >= 0 && e.a == e.b) r.Fail(where + ": joins a node to itself");
                if (!areaOk) r.Fail(where + ": field \"area\": unknown area " + areaText);
                // agentOk is false only when the edge is an object with an "agent" key, so this
                // const lookup finds it.
                if (!agentOk) r.Fail(where + ": field \"agent\": unknown agent " + v["agent"].dump());
                data.edges.push_back(e);
            }
        }
    }
    // out is left untouched on failure, and the caller's list is appended to, not cleared.
    if (!r.errors.empty()) {
        for (const std::string& e : r.errors) Log::Error(e);
        if (errors) errors->insert(errors->end(), r.errors.begin(), r.errors.end());
        return false;
    }
    out = std::move(data);
    return true;
}

bool ReadNavGraphText(std::string_view text, std::string_view source, NavGraphData& out, std::vector<std::string>* errors) {
    // The last argument turns exceptions off; bad text comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        const std::string e = std::string(source) + ": not valid JSON";
        Log::Error(e);
        if (errors) errors->push_back(e);
        return false;
    }
    return ReadNavGraph(j, source, out, errors);
}

bool ReadNavGraphFile(const std::filesystem::path& file, NavGraphData& out, std::vector<std::string>* errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const std::string e = "cannot open " + file.string();
        Log::Error(e);
        if (errors) errors->push_back(e);
        return false;
    }
    std::ostringstream ss;
    // An empty file yields empty text, which the next call refuses as invalid JSON.
    ss << in.rdbuf();
    return ReadNavGraphText(ss.str(), file.string(), out, errors);
}

}  // namespace engine::nav
