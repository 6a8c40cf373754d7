#pragma once
// The window classes that the catalogue builds by id. Start-up registers them, so that the
// framework's catalogue names its rows without knowing the classes.
void RegisterWindowFactories();
