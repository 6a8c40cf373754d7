#include "render/device/renderer_hooks.h"

// No particle effect manager exists in this program yet, so there is nothing to delete.
void OnRenderListsReset() {}
