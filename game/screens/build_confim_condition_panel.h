// The unmet build condition screen's argument record (the screen lands with the rooms).
#pragma once


#include "game/framework/ui/ui_types.h"

namespace game {

struct BuildBase_ExcleField;

struct BuildConfim_Condition_PanelData : UIData {
    const BuildBase_ExcleField* _baseExcleFieldData = nullptr;
};

}  // namespace game
