#pragma once
// Seams for the sprite-family fuzz targets: textures without a surface, the device's own palette
// conversion, one shared named texture.

#include "files/sprite_seams.h"
#include "render/device/device.h"
#include "render/device/texture.h"

inline void InstallFuzzSpriteSeams() {
    static CTexture named(1u, 1u, 0, nullptr);
    static CTexture blank(1u, 1u, 0, nullptr);
    SpriteResourceSeams links;
    links.createTexture = [](int w, int h, int kind) {
        return new CTexture(uint32_t(w), uint32_t(h), kind, nullptr);
    };
    links.updateTexture = [](CTexture*, int, int, const uint32_t*, bool) {};
    links.deleteTexture = [](CTexture* t) { delete t; };
    links.getTexture = [](const char*, bool) { return &named; };
    links.addRef = [](CTexture* t) { ++t->m_useCount; };
    links.release = [](CTexture* t) { --t->m_useCount; };
    links.blankTexture = &blank;
    links.convertPalette = &C3dDevice::ConvertPalette;
    SetSpriteResourceSeams(links);
}
