#pragma once

// Points the application layer's session seams at the program's session, and back at the
// least bodies.
void InstallAppSessionSeams();
void RemoveAppSessionSeams();
