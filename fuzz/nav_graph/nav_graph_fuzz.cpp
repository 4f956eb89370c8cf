// Fuzzes the navigation graph reader and the queries on what it accepts: any text must be
// refused or read, joined, sampled and searched without a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_reader.h"

namespace {
bool Init() {
    engine::Log::SetConsoleEcho(false);
    engine::Log::SetEnabled(false);
    engine::nav::NavSettings::SetAreas({"Walkable", "Not Walkable", "Jump", "inRoom", "Assart"});
    engine::nav::NavSettings::SetAgents({{0, "Walkable"}, {0, "Unused"}, {0, "InRoom"}});
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Init();
    (void)ready;
    using namespace engine::nav;
    NavGraphData d;
    if (!ReadNavGraphText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", d)) return 0;
    NavGraph g;
    const NavPieceId a = g.AddPiece(d);
    g.AddPiece(d, glm::mat4(1.f));  // twice: every portal meets its twin
    NavHit hit;
    NavPath path;
    for (const auto& n : d.nodes) {
        g.SamplePosition(n.position, 10.f, -1, 0, hit);
        g.CalculatePath(d.nodes.front().position, n.position, 0, -1, path);
        g.CalculatePath(n.position, d.nodes.back().position, 2, 1 << 3, path);
    }
    g.RemovePiece(a);
    if (!d.nodes.empty()) g.CalculatePath(d.nodes.front().position, d.nodes.back().position, 0, -1, path);
    return 0;
}
