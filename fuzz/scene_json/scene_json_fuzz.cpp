// Fuzzes the scene and template reader: any JSON must build (or be skipped) without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/core.h"

namespace {
// Five fields of five different types, so input that names a Probe can reach the conversion of
// each.
struct FuzzProbe : engine::Behaviour {
    float speed = 0;
    glm::vec3 axis{0.0f};
    std::string label;
    engine::Color tint;
    std::vector<int> ids;
};
bool Init() {
    engine::Log::SetConsoleEcho(false);
    engine::Log::SetEnabled(false);
    engine::ComponentRegistry::Register<FuzzProbe>("Probe")
        .Field("speed", &FuzzProbe::speed)
        .Field("axis", &FuzzProbe::axis)
        .Field("label", &FuzzProbe::label)
        .Field("tint", &FuzzProbe::tint)
        .Field("ids", &FuzzProbe::ids);
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Registration runs once per process, on the first input.
    static const bool ready = Init();
    (void)ready;
    // The last argument turns exceptions off: malformed text gives a discarded value, dropped
    // before an engine exists.
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    engine::Engine engine;
    // An array, a number or an object without "objects", such as {"name":"a"}, goes to
    // BuildObject.
    if (doc.is_object() && doc.contains("objects")) engine::SceneLoader::BuildScene(doc, "fuzz");
    else engine::SceneLoader::BuildObject(doc, nullptr, "fuzz");
    engine.Step(1.0 / 60.0);
    return 0;
}
