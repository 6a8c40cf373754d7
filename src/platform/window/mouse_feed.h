#pragma once
// Platform-internal: the pump hands mouse events to the system mouse device.

#include <SDL.h>

namespace platform {

void FeedMouseEvent(const SDL_Event& event);
// The main window lost or gained the focus: an exclusive mouse lets go of the cursor.
void MouseFocusChanged(bool focused);

} // namespace platform
