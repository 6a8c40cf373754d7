#pragma once

// The lower layers (files, resources, network, text services) report errors, read the time and
// turn names into UTF-8 through hooks, since they cannot reach the application themselves.
// Start-up points every hook at the program's own service; removing them puts each layer's
// stand-in back.
void InstallSubsystemHooks();
void RemoveSubsystemHooks();
