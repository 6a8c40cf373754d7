#pragma once
// The effects' side of actors/effect_services.h, which start-up installs.

#include "actors/effect_services.h"

CEffectServices& SceneEffectServices();
