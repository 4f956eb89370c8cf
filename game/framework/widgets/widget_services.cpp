#include "game/framework/widgets/widget_services.h"

#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/ui/ui_mgr.h"
#include "game/state/function_merge.h"
#include "game/state/game_data_mgr.h"

namespace game {

namespace {
WidgetServices Defaults() {
    WidgetServices s;
    s.getResNum = [](int id) { return GameDataMgr::Ins().GetResNum(id, -1); };
    s.checkResNum = [](int id, int amount) { return GameDataMgr::Ins().CheckResNum(id, amount, false, -1); };
    s.hasMetMonster = [](int id) {
        auto* dic = GameDataMgr::Ins().GetMonsterSaveDataDic(-1);
        return dic && dic->count(id) > 0;
    };
    // The rule hub's worker operations arrive with the survivors; until then nobody can join.
    s.isCanAddWorker = [](IRoomWorkers&) { return false; };
    s.onAddWorker = [](IRoomWorkers&) {};
    s.onReduceWorker = [](IRoomWorkers&) {};
    s.showUI = [](const std::string& screen, std::shared_ptr<UIData> data) {
        if (UIMgr* ui = UIMgr::Ins()) ui->ShowUIByName(screen, std::move(data));
    };
    s.playSound = [](MusicType_UI m) { FunctionMerge::PlayMusicEff(m); };
    s.isHaveStore = [] { return true; };
    // The localisation manager's binding forms are still to land: write the text once.
    s.bindText = [](engine::ui::Text* t, int sheet, int line) {
        if (t) t->SetText(TranstionMgr::GetTranstion(sheet, line));
    };
    s.bindFixedText = [](engine::ui::Text* t, const std::string& fixed) {
        if (t) t->SetText(fixed);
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
