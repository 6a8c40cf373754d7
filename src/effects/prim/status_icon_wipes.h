#pragma once
// The clock wipes over the status icons the screen primitives draw. The windows keep the wipes by
// status id; start-up installs the road to them, so that the effects never include the windows.
// Until then no status has a wipe.

#include <cstdint>

struct StatusIconWipes {
    // Moves the status's wipe, when it has one, to the icon at (x, y) and queues it with its
    // cover of half sizes hw x hh in the colour.
    void (*draw)(int statusId, int x, int y, int hw, int hh, uint32_t colour) = nullptr;
    // Hands the queued icon wipes to the renderer, or drops them.
    void (*finish)(bool discard) = nullptr;
};

void DrawStatusIconWipe(int statusId, int x, int y, int hw, int hh, uint32_t colour);
void FinishStatusIconWipes(bool discard);
// Empty wipes take the road away.
void SetStatusIconWipes(const StatusIconWipes& wipes);
