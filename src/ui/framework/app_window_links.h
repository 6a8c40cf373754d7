#pragma once

// Points the application layer's window links at the program's window manager, and back at
// the least bodies.
void InstallAppWindowLinks();
void RemoveAppWindowLinks();
