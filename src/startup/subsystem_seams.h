#pragma once

// The lower layers (files, network, text services, message boxes) report errors and turn texts
// and names into UTF-8 through seams, since they cannot reach the application themselves; the
// client information reaches the files, texts, weather and windows, and the scripts the effect
// settings, the same way.
// The sound side's seams (sound_seams.h) are of the same kind. Start-up points every seam
// at the program's own service; removing them puts each layer's stand-in back, except the
// effects the actors and the world reach (actors/effect_services.h), which stay once installed.
void InstallSubsystemSeams();
void RemoveSubsystemSeams();
// The effects' side of actors/effect_services.h; part of InstallSubsystemSeams.
void InstallEffectServices();
