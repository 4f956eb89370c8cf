#include "game/framework/widgets/widget_services.h"

#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/framework/boot/framework_hooks.h"

namespace game {

namespace {
WidgetServices Defaults() {
    WidgetServices s;
    // The resource balance through the game state's slot; without it nothing is affordable.
    s.checkResNum = [](int id, int amount) {
        IResourceCheckHooks* res = FrameworkHooks::Get().resources;
        return res && res->CheckResNum(id, amount);
    };
    // The rule hub's worker operations arrive with the survivors; until then nobody can join.
    s.isCanAddWorker = [](IRoomWorkers&) { return false; };
    s.onAddWorker = [](IRoomWorkers&) {};
    s.onReduceWorker = [](IRoomWorkers&) {};
    s.showUI = [](const std::string& screen, std::shared_ptr<UIData> data) {
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName(screen, std::move(data));
    };
    s.isHaveStore = [] { return true; };
    // Bound, so a language switch re-applies them.
    s.bindText = [](engine::ui::Text* t, int sheet, int line) {
        if (t) TranstionMgr::SetTranstion(t, sheet, line);
    };
    s.bindFixedText = [](engine::ui::Text* t, const std::string& fixed) {
        if (t) TranstionMgr::SetTranstion(t, fixed);
    };
    return s;
}
WidgetServices& Current() {
    static WidgetServices s = Defaults();
    return s;
}
}  // namespace

WidgetServices& WidgetServices::Get() { return Current(); }
void WidgetServices::Reset() { Current() = Defaults(); }

}  // namespace game
