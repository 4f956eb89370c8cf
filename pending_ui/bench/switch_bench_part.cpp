
// Times a language switch with 2000 labels bound to translated lines. Generated dictionaries for
// two languages are served from memory, and a local game state holds the language id. Only the
// loop body is timed, not the set-up or the clearing afterwards.
void BM_SwitchLanguage2000(benchmark::State& state) {
    engine::Log::SetConsoleEcho(false);
    engine::Log::SetEnabled(false);
    engine::Engine engine;
    // Static, so repeated runs of the benchmark build it once and the captureless source lambda
    // can read it.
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
    game::TranstionLoader::SetTextSource([](const std::string& path) -> std::optional<std::string> {
        auto it = kAssets.find(path);
        return it == kAssets.end() ? std::nullopt : std::optional<std::string>(it->second);
    });
    game::StandInGameState gameState;
    gameState.gameLanguageID = 1;
    game::FrameworkGameState::Install(&gameState);
    game::TranstionMgr::Init();
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    for (int i = 0; i < 2000; ++i) {
        auto* text = engine::GameObject::CreateUI("Label", canvas->transform())->AddComponent<engine::ui::Text>();
        if (i % 2) {
            game::TranstionMgr::SetTranstion(text, 1 + i % 50, 1 + i % 200, {i, game::TextPair{2, 3}});
        } else {
            game::TranstionMgr::SetTranstion(text, 1 + i % 50, 1 + i % 200);
        }
    }
    int id = 1;
    for (auto _ : state) {
        // The first pass goes from 1 to 16, the next back, so no pass repeats the current id.
        id = id == 1 ? 16 : 1;
        gameState.gameLanguageID = id;
        game::TranstionMgr::SwitchLanguage();
    }
    game::TranstionMgr::ClearBindings();
    // Withdraws the pointer before the local it points to goes out of scope.
    game::FrameworkGameState::Install(nullptr);
    game::TranstionLoader::SetTextSource(nullptr);
}
BENCHMARK(BM_SwitchLanguage2000)->Unit(benchmark::kMillisecond);
