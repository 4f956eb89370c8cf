#include "game/game_info.h"
