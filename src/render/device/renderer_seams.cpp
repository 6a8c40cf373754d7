/*
 * Holds one replaceable callback and forwards the list-reset notice to it, doing nothing while it
 * is null.
 */
#include "render/device/renderer_seams.h"

namespace {
RenderListsResetHook g_listsResetHook = nullptr;
}

void SetRenderListsResetHook(RenderListsResetHook hook) {
    g_listsResetHook = hook;
}

void OnRenderListsReset() {
    if (g_listsResetHook)
        g_listsResetHook();
}
