// The real Chapter_1 started from a fixture save (the fixture tool writes it into a fresh data
// folder), optionally drawing headless into 720 x 1280, stepped a second past its start-up; for
// the benchmarks that measure screens and markers on a shelter with rooms.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/chapter_boot.h"
#include "engine/core/core.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "tools/make_fixture_save/fixture_save.h"

namespace bench_support {

class FixtureChapter {
public:
    FixtureChapter(tools::fixture::FixtureKind kind, const std::string& name, bool draw) {
        UsePackedContent();
        // A program that ran on other content first has opened (or failed to open) its built-in
        // resources there: open them again from the packed content.
        engine::assets::Resources::Reset();
        static int runs = 0;
        const auto data = std::filesystem::temp_directory_path() / (name + "_data_" + std::to_string(++runs));
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::create_directories(data, ec);
        tools::fixture::UseTables(std::filesystem::path(SHELTER_SOURCE_DIR) / "content" / "tables");
        std::string error;
        if (!tools::fixture::WriteFixture(kind, data / "MainData.data", &error)) {
            error_ = "fixture: " + error;
            return;
        }
        if (draw) renderer_ = engine::render::Renderer::CreateHeadless(720, 1280);
        error_ = BootToChapter(engine_, renderer_.get(), data);
    }
    ~FixtureChapter() {
        if (renderer_) {
            engine::ui::UIRuntime::Uninstall(engine_);
            engine::render::Renderer::SetCurrent(nullptr);
        }
    }
    FixtureChapter(const FixtureChapter&) = delete;
    FixtureChapter& operator=(const FixtureChapter&) = delete;

    const std::string& error() const { return error_; }
    engine::Engine& engine() { return engine_; }

private:
    engine::Engine engine_;
    std::unique_ptr<engine::render::Renderer> renderer_;
    std::string error_;
};

}  // namespace bench_support
