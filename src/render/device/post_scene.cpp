/*
 * Decides which overlays a frame gets. One function queues quads through the drawer before the
 * scene, the other changes the finished picture, so the two cannot be merged or swapped.
 */
#include "render/device/post_scene.h"

#include "common/client_locale.h"

#include "render/device/battle_score.h"
#include "render/device/grade_mark.h"
#include "render/device/post_scene_wave.h"

void QueueSceneOverlays(OverlayDrawer& drawer, const SceneOverlayState& state) {
    if (state.serviceType == kServiceKorea)
        DrawGradeMark(drawer, state.screenWidth, state.minute, state.second);
    if (state.mapAttackFlag2 == 1)
        DrawBattleScores(drawer, state.screenWidth);
}

void DrawPostSceneOverlays(CRenderer& renderer, bool effectsOn) {
    if (effectsOn && g_screenWaveTime > 0)
        DrawScreenDistortion(renderer);
}
