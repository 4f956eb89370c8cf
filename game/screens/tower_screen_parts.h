// The parts the tower and wall screens share: their language lines, the box and widgets they are
// built of, the cost rows with the check made again at the click, and the small tips.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/screens/list_items.h"

namespace game {

class Tower;
struct TowerSave;

// Sheet key of the tower and wall lines (content/languages/<LoadName>/29_towers.json).
inline constexpr int kTowerSheet = 29;

namespace tower_ui {

std::string Line(int line, std::initializer_list<engine::FormatArg> params = {});
std::string Text(const std::vector<int>& pair, std::initializer_list<engine::FormatArg> params = {});

// A dialog body: a shade over the screen and a box of that size, returned.
engine::Transform* Box(engine::Transform* root, glm::vec2 size, const char* name = "Box");
engine::ui::Text* Label(engine::Transform* parent, const std::string& name, glm::vec2 pos, glm::vec2 size, int fontSize = 26);
engine::ui::Button* Btn(engine::Transform* parent, const std::string& name, const std::string& label, glm::vec2 pos,
                        glm::vec2 size = {220, 70}, engine::Color color = {0.2f, 0.55f, 0.3f, 1.f});
// A button that stays clickable but looks grey while its action would be refused.
void SetButtonLook(engine::ui::Button* button, bool usable);
// A cost row: icon and "have/need" (MatCostItem), under parent at pos.
MatCostItem* CostRow(engine::Transform* parent, const std::string& name, glm::vec2 pos);

// Material id and amount pairs, zero ids dropped.
using Costs = std::vector<std::pair<int, int>>;
Costs FromLists(const std::vector<int>& ids, const std::vector<int>& counts);
Costs FromPairs(std::initializer_list<const std::vector<int>*> pairs);
// Shows each cost on its row (rows beyond the costs hidden); true when every one is covered.
bool ShowCosts(const std::vector<engine::Ref<MatCostItem>>& rows, const Costs& costs);
// The balance covers every cost now.
bool Covered(const Costs& costs);
// Takes every cost (all or nothing: false and nothing taken when one is short now). When `record`
// is given each taken amount is added to that tower's refund record.
bool TakeAll(const Costs& costs, TowerSave* record = nullptr);

void TipMaterials();
void TipText(const std::string& text);
// speed x (1 + s / 100) with s the summed attack-speed buff of the target (a tower kind, or the
// door when towerId is 0): a faster gun shows a higher rate.
float ShownSpeed(float base, int towerId);

}  // namespace tower_ui
}  // namespace game
