// A planted fault for the layering check: the renderer reaching into the
// application (and past it into the game's content and code).
#pragma once
#include "app/options.h"
#include "content/scenes.h"
#include "engine/scene.h"
#include "game/core/save_manager.h"
#include "render/renderer.h"
