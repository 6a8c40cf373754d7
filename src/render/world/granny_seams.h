#pragma once

// Points the skinned-model resources at the texture manager and the renderer's projection.
// Start-up calls it before the resource types are registered.
void InstallGrannySeams();
