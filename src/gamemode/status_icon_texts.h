#pragma once
// The status icons' order on screen: the status id shown at each icon position, -1 for an empty
// one. The icon drawing of the window manager fills it; the descriptions under the mouse read it.

#include <vector>

extern std::vector<int> g_statusIconOrder;
