/*
 * Forwards arrival and drawing calls to the callbacks installed last; each is tested on its own,
 * so a guide may supply just one.
 */
#include "world/navigation_guide.h"

namespace {

NavigationGuide g_guide;

} // namespace

void CheckNaviArrival(int32_t cellX, int32_t cellY) {
    if (g_guide.checkArrival)
        g_guide.checkArrival(cellX, cellY);
}

void DrawNaviGuide(const Matrix& view) {
    if (g_guide.drawGuide)
        g_guide.drawGuide(view);
}

void SetNavigationGuide(const NavigationGuide& guide) {
    g_guide = guide;
}
