#pragma once

// Points the application layer's session links at the program's session, and back at the
// least bodies.
void InstallAppSessionLinks();
void RemoveAppSessionLinks();
