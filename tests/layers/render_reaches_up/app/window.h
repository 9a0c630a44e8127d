// Allowed: the application includes the renderer.
#pragma once
#include "render/frame.h"
