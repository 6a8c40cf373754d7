#pragma once
// The game mode's overlays around the finished scene: the hourly game-grade mark and the
// battle scores, queued with the frame's 2D quads before the scene is drawn so that they show
// in the same frame, and the screen distortion, which changes the drawn back buffer itself.

#include <cstdint>

class CRenderer;

// How the overlays queue their quads: the game mode's texture and sprite drawing.
class OverlayDrawer {
public:
    virtual ~OverlayDrawer() = default;
    // A texture of the texture manager over the rectangle, no rotation, coordinates 0..1.
    virtual void DrawTexture(const char* textureName, float left, float top, float right,
                             float bottom, float rhw, uint32_t colour) = 0;
    // Frame 0 of an action of a sprite at (x, y), scale 1, no rotation.
    virtual void DrawSprite(const char* spriteName, const char* actionName, int action, int x,
                            int y, uint32_t colour) = 0;
};

struct SceneOverlayState {
    int serviceType = 0;
    int mapAttackFlag2 = 0; // CGameSession::GetMapAttackFlag2 of the current map
    int minute = 0;         // local time
    int second = 0;
    int screenWidth = 0;
};

// Before DrawScene: the grade mark (service type 0) and the battle scores (on maps whose second
// attack-rule flag is 1).
void QueueSceneOverlays(OverlayDrawer& drawer, const SceneOverlayState& state);
// After a successful DrawScene and before Flip: the screen distortion, while effects are shown.
void DrawPostSceneOverlays(CRenderer& renderer, bool effectsOn);
