#include "game/framework/widgets/widget_services.h"

#include "game/framework/audio/game_sounds.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/boot/framework_hooks.h"

namespace game {

WidgetServices::WidgetServices()
    // The game state's balances and monsters met through its slot; without it: none.
    : getResNum("WidgetServices::getResNum",
                [](int id) {
                    IResourceCheckHooks* res = FrameworkHooks::Get().resources;
                    return res ? res->GetResNum(id) : 0;
                }),
      // The resource balance through the game state's slot; without it nothing is affordable.
      checkResNum("WidgetServices::checkResNum",
                  [](int id, int amount) {
                      IResourceCheckHooks* res = FrameworkHooks::Get().resources;
                      return res && res->CheckResNum(id, amount);
                  }),
      hasMetMonster("WidgetServices::hasMetMonster",
                    [](int id) {
                        IResourceCheckHooks* res = FrameworkHooks::Get().resources;
                        return res && res->HasMetMonster(id);
                    }),
      // The rule hub's worker operations arrive with the survivors; until then nobody can join.
      isCanAddWorker("WidgetServices::isCanAddWorker", [](IRoomWorkers&) { return false; }),
      onAddWorker("WidgetServices::onAddWorker", [](IRoomWorkers&) {}),
      onReduceWorker("WidgetServices::onReduceWorker", [](IRoomWorkers&) {}),
      showUI("WidgetServices::showUI",
             [](const std::string& screen, std::shared_ptr<UIData> data) {
                 if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName(screen, std::move(data));
             }),
      playSound("WidgetServices::playSound", [](MusicType_UI m) { GameSounds::PlayMusicEff(m); }),
      // Bound, so a language switch re-applies them.
      bindText("WidgetServices::bindText",
               [](engine::ui::Text* t, int sheet, int line) {
                   if (t) TranstionMgr::SetTranstion(t, sheet, line);
               }),
      bindFixedText("WidgetServices::bindFixedText",
                    [](engine::ui::Text* t, const std::string& fixed) {
                        if (t) TranstionMgr::SetTranstion(t, fixed);
                    }),
      isHaveStore("WidgetServices::isHaveStore", [] { return true; }) {}

WidgetServices& WidgetServices::Get() {
    static WidgetServices s;
    return s;
}
// Its slots join the registry's list at start-up, not at their first use.
[[maybe_unused]] static const bool kWidgetServicesListed = ((void)WidgetServices::Get(), true);

void WidgetServices::Reset() {
    WidgetServices& s = Get();
    s.getResNum = nullptr;
    s.checkResNum = nullptr;
    s.hasMetMonster = nullptr;
    s.isCanAddWorker = nullptr;
    s.onAddWorker = nullptr;
    s.onReduceWorker = nullptr;
    s.showUI = nullptr;
    s.playSound = nullptr;
    s.bindText = nullptr;
    s.bindFixedText = nullptr;
    s.isHaveStore = nullptr;
}

}  // namespace game
