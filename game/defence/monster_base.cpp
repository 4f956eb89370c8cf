#include "game/defence/monster_base.h"
namespace game {
void Monster_Base::Update() {}
}  // namespace game
