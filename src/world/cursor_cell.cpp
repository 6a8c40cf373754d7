#include "world/cursor_cell.h"

CursorCell g_cursorCell;
// Hidden until the mouse handling has found a cell.
int32_t g_cursorCellHidden = 1;
uint32_t g_cursorCellColour = 0x6600FFAAu;
int32_t g_markCellMode = 0;
CursorCell g_markCell;
