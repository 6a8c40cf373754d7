#pragma once
// The cell under the cursor and the marked cell, kept by the game mode's mouse handling and
// highlighted by the camera's render pass.

#include <cstdint>

struct CursorCell {
    int32_t x = 0;
    int32_t y = 0;
};

extern CursorCell g_cursorCell;
extern int32_t g_cursorCellHidden;
extern uint32_t g_cursorCellColour;
extern int32_t g_markCellMode;
extern CursorCell g_markCell;
