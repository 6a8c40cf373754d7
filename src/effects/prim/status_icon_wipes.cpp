/*
 * Forwards wipe calls through one installed pair of function pointers; a call whose pointer is
 * unset does nothing.
 */
#include "effects/prim/status_icon_wipes.h"

namespace {

StatusIconWipes g_wipes;

} // namespace

void DrawStatusIconWipe(int statusId, int x, int y, int hw, int hh, uint32_t colour) {
    if (g_wipes.draw)
        g_wipes.draw(statusId, x, y, hw, hh, colour);
}

void FinishStatusIconWipes(bool discard) {
    if (g_wipes.finish)
        g_wipes.finish(discard);
}

void SetStatusIconWipes(const StatusIconWipes& wipes) {
    g_wipes = wipes;
}
