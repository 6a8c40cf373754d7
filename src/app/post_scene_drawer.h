#pragma once

#include "render/device/post_scene.h"

// The scene overlays' drawer over the game mode's texture and sprite quads.
OverlayDrawer& GameModeOverlayDrawer();
