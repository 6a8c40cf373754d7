/*
 * Hands the model code three callbacks: two create and delete textures, and one reports the
 * renderer's focal lengths, centre and screen size.
 */
#include "render/world/granny_seams.h"

#include "files/granny_model.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"

namespace {

CTexture* CreateTexture(int width, int height, const uint32_t* pixels, bool alpha) {
    return CTexMgr::CreateTextureFromPixels(width, height, pixels, alpha ? 1 : 0, false);
}

void DeleteTexture(CTexture* texture) {
    delete texture;
}

void Screen(GrannyScreen& out) {
    // Without a renderer the caller's values in out stay as they were.
    if (const CRenderer* r = g_renderer) {
        out.scaleX = r->m_focalX;
        out.scaleY = r->m_focalY;
        out.centreX = float(r->m_centreX);
        out.centreY = float(r->m_centreY);
        out.width = r->m_screenWidth;
        out.height = r->m_screenHeight;
    }
}

} // namespace

void InstallGrannySeams() {
    // Starts from the current set, so that members not assigned here keep their values.
    GrannySeams seam = GetGrannySeams();
    seam.createTexture = &CreateTexture;
    seam.deleteTexture = &DeleteTexture;
    seam.screen = &Screen;
    SetGrannySeams(seam);
}
