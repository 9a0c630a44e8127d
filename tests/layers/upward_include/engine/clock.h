// A planted fault for the layering check: the engine reaching up into the game.
#pragma once
#include "engine/time.h"
#include "game/core/save_manager.h"
