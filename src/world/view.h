#pragma once
// The game mode's camera: it orbits the player, eases toward the angles and distance the game
// mode asks for, shakes on request, and once per drawn frame draws the world.

#include <cstdint>

#include "app/display_options.h"
#include "files/altitude.h"
#include "render/math/matrix.h"
#include "render/math/vector.h"
#include "render/world/quad_tree.h"

class CWorld;

// Read by the camera; option flags. Its fixed limits are the display options' (g_viewMinDist...).
extern int g_isFixedCamera;
// Read by the render objects' sprite rectangles.
extern float g_viewSpriteFactor;
extern float g_viewSpriteFactor2;
// The ground cells the last render pass drew: lowest left and top, highest right and bottom.
extern CellRect g_drawnCellBounds;

class CView {
public:
    static constexpr uint32_t kDefaultShakeMs = 650;
    static constexpr uint32_t kShortShakeMs = 200;

    CView() = default;
    virtual ~CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    virtual void Init();
    virtual void Release() {}
    virtual void Render();
    virtual void Step();

    void AddLongitude(float degrees) { m_longitudeTarget += degrees; }
    // The wheel sets the pitch and distance targets itself; these two complete the camera's
    // turns.
    void AddLatitude(float degrees) { m_latitudeTarget += degrees; }
    void AddDistance(float amount) { m_distanceTarget += amount; }
    // duration 0: the default length; 1: the short one.
    void StartShake(int running, uint32_t duration, float focus, float distance, float latitude);
    void SetShakeAmplitudes(float focus, float distance, float latitude);
    Vector3d GetViewDirection() const;
    // A debugging aid, called by hand: w x h squares of 5 world units centred on (x, z), their
    // lines laid on the altitude grid and drawn as thin screen lines.
    void DrawGroundGrid(float x, float z, int w, int h, uint32_t colour) const;

    void Smooth();
    void Shake();
    void BuildViewMatrix();

    float m_shakeAmplitude[3] = {0.0f, 0.0f, 0.0f};
    int m_shakeRunning = 0;
    uint32_t m_shakeStart = 0;
    uint32_t m_shakeDuration = 0;
    Vector3d m_focus;
    float m_latitude = 0.0f;
    float m_longitude = 0.0f;
    float m_distance = 0.0f;
    Vector3d m_focusTarget;
    float m_latitudeTarget = 0.0f;
    float m_longitudeTarget = 0.0f;
    float m_distanceTarget = 0.0f;
    Vector3d m_eye;
    Vector3d m_up{0.0f, 1.0f, 0.0f};
    Matrix m_viewMatrix;
    Matrix m_invViewMatrix;
    FrustumQuery m_viewQuery;
    CWorld* m_world = nullptr;

private:
    void DrawLeaf(QuadTreeNode& leaf, bool whollyInside);
};
