/*
 * Wraps texture manager and device calls as plain functions and hands their addresses to the
 * sprite loaders in one table. After InstallSpriteResourceSeams has run, loaders reach textures
 * through these pointers.
 */
#include "render/device/sprite_resource_seams.h"

#include "files/sprite_seams.h"
#include "render/device/device.h"
#include "render/device/texture.h"
#include "render/device/texture_manager.h"

namespace {

CTexture* CreateTexture(int w, int h, int kind) {
    return CTexMgr::CreateTexture(uint32_t(w), uint32_t(h), kind, nullptr);
}

void UpdateTexture(CTexture* texture, int w, int h, const uint32_t* pixels, bool blackTransparent) {
    // Writes at the texture's top-left corner.
    texture->Update(0, 0, w, h, pixels, blackTransparent, 0);
}

void DeleteTexture(CTexture* texture) {
    // Destroys the texture outright, without consulting its use count.
    delete texture;
}

CTexture* GetTexture(const char* name, bool blackTransparent) {
    return g_textureCache.GetTexture(name, blackTransparent);
}

void AddRef(CTexture* texture) {
    texture->AddRef();
}

void Release(CTexture* texture) {
    texture->Release();
}

} // namespace

void InstallSpriteResourceSeams() {
    SpriteResourceSeams seams;
    seams.createTexture = &CreateTexture;
    seams.updateTexture = &UpdateTexture;
    seams.deleteTexture = &DeleteTexture;
    seams.getTexture = &GetTexture;
    seams.addRef = &AddRef;
    seams.release = &Release;
    // This is the address of the shared global texture, not a copy.
    seams.blankTexture = &g_blankTexture;
    seams.convertPalette = &C3dDevice::ConvertPalette;
    SetSpriteResourceSeams(seams);
}
