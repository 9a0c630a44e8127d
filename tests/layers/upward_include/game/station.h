// Allowed: the game includes the engine and itself.
#pragma once
#include "engine/object.h"
#include "game/core/save_manager.h"
