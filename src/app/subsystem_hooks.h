#pragma once

// The lower layers (files, network, text services, message boxes) report errors and turn texts
// and names into UTF-8 through hooks, since they cannot reach the application themselves.
// The sound side's seams (sound_seams.h) are hooks of the same kind. Start-up points every hook
// at the program's own service; removing them puts each layer's stand-in back.
void InstallSubsystemHooks();
void RemoveSubsystemHooks();
