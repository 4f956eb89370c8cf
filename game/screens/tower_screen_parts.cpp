/*
 * Builds the small widgets of the dialogs and holds the cost handling behind them. FromLists and
 * FromPairs first turn table cells into id and amount pairs; the same pairs then go to ShowCosts
 * for display, Covered for a check and TakeAll for payment. No state is kept here: balances live
 * in GameDataMgr, and TakeAll is the function that changes them.
 */
#include "game/screens/tower_screen_parts.h"

#include "engine/core/transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/core/game_object.h"
#include "game/framework/l10n/transtion_mgr.h"
#include "game/framework/widgets/image_extension.h"
#include "game/state/game_data_mgr.h"
#include "game/state/global_buff_mgr.h"
#include "game/state/global_method.h"
#include "game/state/state_hooks.h"

namespace game::tower_ui {

using engine::ui::UIFactory;

std::string Line(int line, std::initializer_list<engine::FormatArg> params) {
    return TranstionMgr::GetTranstion(kTowerSheet, line, params);
}

std::string Text(const std::vector<int>& pair, std::initializer_list<engine::FormatArg> params) {
    // A cell with fewer than two numbers gives an empty string instead of an out-of-range read.
    if (pair.size() < 2) return {};
    return TranstionMgr::GetTranstion(pair[0], pair[1], params);
}

engine::Transform* Box(engine::Transform* root, glm::vec2 size, const char* name) {
    auto* shade = UIFactory::Fill("Shade", root)->AddComponent<engine::ui::Image>();
    shade->SetColor({0, 0, 0, 0.5f});
    return UIFactory::AddImage(name, root, {0.93f, 0.91f, 0.86f, 1}, {0, 0}, size)->transform();
}

engine::ui::Text* Label(engine::Transform* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, int fontSize) {
    auto* t = UIFactory::AddText(name, parent, "", fontSize, pos, size, {0.15f, 0.15f, 0.2f, 1});
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    return t;
}

engine::ui::Button* Btn(engine::Transform* parent, const std::string& name, const std::string& label, glm::vec2 pos,
                        glm::vec2 size, engine::Color color) {
    return UIFactory::AddButton(name, parent, label, pos, size, color);
}

void SetButtonLook(engine::ui::Button* button, bool usable) {
    // A null button, or one without an Image, is left alone. The usable green equals Btn's default
    // colour, so a button made in another colour turns green at the first call.
    auto* img = button ? button->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
    if (!img) return;
    if (usable) {
        ImageExtension::SetSpriteNormal(img);
        img->SetColor({0.2f, 0.55f, 0.3f, 1});
    } else {
        ImageExtension::SetSpriteGray(img);
        img->SetColor({0.42f, 0.42f, 0.42f, 1});
    }
}

MatCostItem* CostRow(engine::Transform* parent, const std::string& name, glm::vec2 pos) {
    engine::GameObject* node = UIFactory::Node(name, parent, pos, {200, 50});
    auto* item = node->AddComponent<MatCostItem>();
    item->costMatImg = UIFactory::AddImage("Icon", node->transform(), {1, 1, 1, 1}, {-70, 0}, {44, 44});
    item->costMatNumberText = Label(node->transform(), "Num", {30, 0}, {150, 44}, 24);
    return item;
}

Costs FromLists(const std::vector<int>& ids, const std::vector<int>& counts) {
    Costs out;
    // The shorter list sets the end and zero ids are skipped: ids {5, 0, 7} with counts {10, 20}
    // give just (5, 10).
    for (std::size_t i = 0; i < ids.size() && i < counts.size(); ++i)
        if (ids[i] != 0) out.emplace_back(ids[i], counts[i]);
    return out;
}

Costs FromPairs(std::initializer_list<const std::vector<int>*> pairs) {
    Costs out;
    for (const auto* p : pairs)
        if (p && p->size() >= 2 && (*p)[0] != 0) out.emplace_back((*p)[0], (*p)[1]);
    return out;
}

bool ShowCosts(const std::vector<engine::Ref<MatCostItem>>& rows, const Costs& costs) {
    // There is no early exit on a shortage, because the later rows still have to be refreshed or
    // hidden. With no costs the result is true.
    bool all = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        MatCostItem* row = rows[i].get();
        if (!row) continue;
        const bool shown = i < costs.size();
        row->gameObject()->SetActive(shown);
        if (shown && !row->FlashMat(costs[i].first, costs[i].second)) all = false;
    }
    return all;
}

bool Covered(const Costs& costs) {
    for (const auto& [id, count] : costs)
        if (GameDataMgr::Ins()->GetResNum(id) < count) return false;
    return true;
}

bool TakeAll(const Costs& costs, TowerSave* record) {
    // The whole list is checked before the first subtraction; otherwise a shortage at the second
    // cost would leave the first already taken.
    if (!Covered(costs)) return false;
    for (const auto& [id, count] : costs) {
        GameDataMgr::Ins()->SetResNum(id, -count, false);
        if (record) GlobalMethod::RecordTowerCost(record, id, count);
    }
    return true;
}

void TipMaterials() {
    // Without hub screens the tip is silently dropped.
    if (auto* s = StateHooks::Get().hubScreens.get()) s->ShowNormalTip(NormalTipType::Mat);
}

void TipText(const std::string& text) {
    if (auto* s = StateHooks::Get().hubScreens.get()) s->ShowTipText(text);
}

float ShownSpeed(float base, int towerId) {
    // Example with base 2 and a 25% buff: divided is 2 / 1.25 = 1.6, and 2 * (2 / 1.6) = 2.5,
    // which is 2 * 1.25. A base of 0 would make divided 0, so the guard below returns base and
    // avoids dividing by zero.
    const float divided = towerId != 0
                              ? GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttackSpeed_17, TowerBuffTarget{towerId}, base)
                              : GlobalBuffMgr::GetBuffed(BuffEffectType::TowerAttackSpeed_17, DoorBuffTarget{}, base);
    // The buffed form divides by (1 + s / 100); the shown rate multiplies by it.
    return divided > 0.f ? base * (base / divided) : base;
}

}  // namespace game::tower_ui
