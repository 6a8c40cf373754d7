#pragma once

// Points the application layer's window seams at the program's window manager, and back at
// the least bodies.
void InstallAppWindowSeams();
void RemoveAppWindowSeams();
