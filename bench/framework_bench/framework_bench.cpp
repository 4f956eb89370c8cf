// Framework hot paths: text lookup with and without parameters, pooled spawn and return, and a
// language switch over many bound texts.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/ui/text.h"
#include "game/framework/boot/framework_game_state.h"
#include "game/framework/util/pool_mgr.h"
#include "game/framework/l10n/transtion_mgr.h"

namespace {

// 50 sheets of 200 lines, as a full language roughly is.
game::TranstionData MakeLanguage(const std::string& tag) {
    game::TranstionData data;
    for (int sheet = 1; sheet <= 50; ++sheet) {
        auto& lines = data.transtionDataDic[sheet];
        for (int line = 1; line <= 200; ++line) {
            lines.push_back(tag + " text of sheet " + std::to_string(sheet) + " line " + std::to_string(line) +
                            " needs {0} of {1}");
        }
    }
    return data;
}

void BM_GetTranstion(benchmark::State& state) {
    game::TranstionMgr::SetData(MakeLanguage("English"));
    int i = 0;
    for (auto _ : state) {
        std::string s = game::TranstionMgr::GetTranstion(1 + i % 50, 1 + i % 200);
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_GetTranstion);

void BM_GetTranstionTwoParams(benchmark::State& state) {
    game::TranstionMgr::SetData(MakeLanguage("English"));
    int i = 0;
    for (auto _ : state) {
        // Same walk over the lines as without parameters, so the difference between the two
        // results is the cost of filling {0} with a number and {1} with a string.
        std::string s = game::TranstionMgr::GetTranstion(1 + i % 50, 1 + i % 200, {i, "wood"});
        benchmark::DoNotOptimize(s);
        ++i;
    }
}
BENCHMARK(BM_GetTranstionTwoParams);

void BM_PoolSpawnDespawn(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Engine engine;
    engine::GameObject* prefab = engine::GameObject::Create("Bullet");
    prefab->SetActive(false);
    for (const char* c : {"a", "b", "c"}) engine::GameObject::Create(c, prefab->transform());
    // Every requested name gets the same prefab, so no asset loading enters the timing.
    game::PoolMgr::templateLoader() = [prefab](const std::string&) { return prefab; };
    game::PoolMgr* pool = game::PoolMgr::Ins();
    pool->Init();
    // A few instances stay out, so returns are not always of the newest.
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 8; ++i) pool->Spawn("Bullet", [&](engine::Transform* t) { out.push_back(t->gameObject()); });
    std::size_t k = 0;
    for (auto _ : state) {
        engine::GameObject* got = nullptr;
        // The callback fills got, and the swap below reads it at once, so this relies on the
        // callback having run before Spawn returns.
        pool->Spawn("Bullet", nullptr, glm::vec3(1, 2, 3), [&](engine::Transform* t) { got = t->gameObject(); });
        // The new instance takes slot k % 8 and the one that was there is returned. An instance
        // spawned at k = 3 therefore goes back at k = 11, and eight stay out throughout.
        std::swap(got, out[k % out.size()]);
        pool->Despawn(got);
        ++k;
    }
    // The loader captured a prefab of this run's engine and the hook outlives the function, so it
    // is cleared before that engine goes.
    game::PoolMgr::templateLoader() = nullptr;
}
BENCHMARK(BM_PoolSpawnDespawn);

}  // namespace

void BM_SwitchLanguage2000(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Log::SetEnabled(false);
    engine::Engine engine;
    // Static, so the two language files are built once even when the library calls this function
    // several times to settle its iteration count.
    static const std::map<std::string, std::string> kAssets = [] {
        std::map<std::string, std::string> m;
        for (const char* lang : {"English", "ChineseSimplified"}) {
            nlohmann::json dic = nlohmann::json::object();
            for (int sheet = 1; sheet <= 50; ++sheet) {
                auto& lines = dic[std::to_string(sheet)] = nlohmann::json::array();
                for (int line = 1; line <= 200; ++line) lines.push_back(std::string(lang) + " line {0} of {1}");
            }
            m[game::TranstionLoader::AssetPath(lang)] = nlohmann::json{{"transtionDataDic", dic}}.dump();
        }
        return m;
    }();
    // An unknown path gives an empty optional, not an empty text; a known one gives a fresh copy,
    // so each load also pays for copying the whole JSON string.
    game::TranstionLoader::textSource() = [](const std::string& path) -> std::optional<std::string> {
        auto it = kAssets.find(path);
        return it == kAssets.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    game::StandInGameState gameState;
    gameState.gameLanguageID = 1;
    game::FrameworkGameState::installed() = &gameState;
    game::TranstionMgr::Init();
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    for (int i = 0; i < 2000; ++i) {
        auto* text = engine::GameObject::CreateUI("Label", canvas->transform())->AddComponent<engine::ui::Text>();
        // Odd labels carry parameters, one of them a nested text pair, and even ones are plain, so
        // a switch refreshes 1,000 of each kind.
        if (i % 2) {
            game::TranstionMgr::SetTranstion(text, 1 + i % 50, 1 + i % 200, {i, game::TextPair{2, 3}});
        } else {
            game::TranstionMgr::SetTranstion(text, 1 + i % 50, 1 + i % 200);
        }
    }
    int id = 1;
    for (auto _ : state) {
        // The installed state starts at 1, so the first iteration asks for 16, the next for 1, and
        // so on: no iteration asks for the language already set.
        id = id == 1 ? 16 : 1;
        gameState.gameLanguageID = id;
        game::TranstionMgr::SwitchLanguage();
    }
    // Bindings, game state and text source are reached through static members, while the labels
    // and gameState are local to this run, so all three are released before the locals are
    // destroyed.
    game::TranstionMgr::ClearBindings();
    game::FrameworkGameState::installed() = nullptr;
    game::TranstionLoader::textSource() = nullptr;
}
BENCHMARK(BM_SwitchLanguage2000)->Unit(benchmark::kMillisecond);
