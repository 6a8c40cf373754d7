/*
 * Sets up a game mode with a world and a camera, makes it the mode manager's current mode, and
 * launches primitives from one long-lived effect. The constructor saves the manager's previous
 * mode and the destructor puts it back, so instances alive together must end in reverse order. The
 * free functions make a plain texture and count what the draws filed.
 */
#include "support/prim_test_world.h"

#include <cstdio>

#include "app/mode_mgr.h"
#include "files/bitmap_decode.h"
#include "files/picture.h"
#include "render/device/renderer.h"
#include "render/device/texture_manager.h"
#include "support/bitmap_writer.h"
#include "world/view.h"
#include "world/world.h"

PrimTestWorld::PrimTestWorld() : m_owner(std::make_unique<CVelEffect>()) {
    m_mode.m_world = std::make_unique<CWorld>();
    m_mode.m_world->m_mode = &m_mode;
    m_mode.m_view = std::make_unique<CView>();
    m_mode.m_view->m_world = m_mode.m_world.get();
    m_owner->m_lifetime = 100000;
    m_savedMode = g_modeMgr.m_curMode;
    m_savedType = g_modeMgr.m_curModeType;
    g_modeMgr.m_curMode = &m_mode;
    g_modeMgr.m_curModeType = 1;
    g_frameSteps = 1;
}

PrimTestWorld::~PrimTestWorld() {
    // The world goes first, while the manager still points at this mode, so that objects being
    // deleted can still reach it. After EndWorld the pointer is already empty and this does
    // nothing.
    m_mode.m_world.reset();
    g_modeMgr.m_curMode = static_cast<CMode*>(m_savedMode);
    g_modeMgr.m_curModeType = m_savedType;
    g_frameSteps = 0;
}

void PrimTestWorld::EndWorld() {
    m_mode.m_world.reset();
}

CEffectPrim* PrimTestWorld::Launch(int kind) {
    return m_owner->LaunchEffectPrim(kind, 0.0f, 0.0f, 0.0f);
}

CWorld& PrimTestWorld::World() {
    return *m_mode.m_world;
}

CView& PrimTestWorld::View() {
    return *m_mode.m_view;
}

void PrimTestWorld::SetCamera(float longitude, float latitude) {
    CView& view = *m_mode.m_view;
    // Value and target are set alike, leaving the easing no distance to cover.
    view.m_longitude = view.m_longitudeTarget = longitude;
    view.m_latitude = view.m_latitudeTarget = latitude;
}

void PrimTestWorld::SetWorldName(const char* name) {
    // A name longer than the buffer is cut to fit, always with its terminator.
    std::snprintf(m_mode.m_rswName, sizeof m_mode.m_rswName, "%s", name);
}

void PrimTestWorld::RenderObjects(const Matrix& viewMatrix) {
    m_mode.m_world->RenderObjects(viewMatrix);
}

void PrimTestWorld::Step(int frameSteps) {
    m_mode.StepWorlds(frameSteps);
}

CTexture* MakeSolidTexture(uint32_t rgb, int size) {
    const std::vector<uint8_t> bytes = MakeSolidBmp(size, size, rgb);
    Picture picture;
    // Callers get null when the bitmap does not decode.
    if (!DecodeBmp(bytes.data(), bytes.size(), false, picture))
        return nullptr;
    return CTexMgr::CreateTextureFromPixels(picture.width, picture.height, picture.pixels.data(), 0,
                                            false);
}

size_t FiledCount() {
    if (!g_renderer)
        return 0;
    const CRenderer& r = *g_renderer;
    // Sums all lists because a record's list depends on how it is drawn. The count matches one
    // primitive's records only if the lists were reset before its draw.
    return r.m_opaqueList.size() + r.m_groundList.size() + r.m_groundLightmapList.size() +
           r.m_alphaDepthWriteList.size() + r.m_alphaList.size() + r.m_overlayList.size() +
           r.m_additiveDepthWriteList.size() + r.m_additiveList.size() +
           r.m_additiveOverlayList.size() + r.m_customBlendList.size() + r.m_dualTextureList.size();
}
