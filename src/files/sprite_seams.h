#pragma once
// The sprite-family loaders sit below the device and the texture manager, which they need for
// 32-bit frames, palettes and the textures of effect animations and animated models. The game
// layer installs these seams at start-up (InstallSpriteResourceSeams); until then a loader that
// needs one of them refuses its file rather than pretending to have made the picture.

#include <cstdint>

class CTexture;

struct SpriteResourceSeams {
    // A new texture of w x h in a pixel kind, owned by the caller; null when none can be made.
    CTexture* (*createTexture)(int w, int h, int kind) = nullptr;
    // Uploads w x h pixels 0xAARRGGBB (rows top first) at (0, 0); larger pictures are stored
    // downscaled by the texture.
    void (*updateTexture)(CTexture* texture, int w, int h, const uint32_t* pixels,
                          bool blackTransparent) = nullptr;
    void (*deleteTexture)(CTexture* texture) = nullptr;
    // The shared texture of a picture file (never null once installed), and its use count.
    CTexture* (*getTexture)(const char* name, bool blackTransparent) = nullptr;
    void (*addRef)(CTexture* texture) = nullptr;
    void (*release)(CTexture* texture) = nullptr;
    // The texture that stands for "no texture".
    CTexture* blankTexture = nullptr;
    // n palette entries (red, green, blue, unused) into the display's pixel format.
    void (*convertPalette)(uint32_t* out, const uint8_t* entries, int n) = nullptr;
};

void SetSpriteResourceSeams(const SpriteResourceSeams& seams);
const SpriteResourceSeams& GetSpriteResourceSeams();

// Every sprite frame and palette gets a serial number of its own when it is made, so that a
// cache keyed by their addresses can tell a new picture at a reused address from the old one.
uint64_t NextSpriteSerial();
uint64_t NextSpriteSerials(uint64_t count); // the first of count consecutive serials

// Called with the serials [first, last] of pictures that are being freed (the atlas forgets
// their cells). One hook; null removes it.
using SpriteReleaseHook = void (*)(uint64_t first, uint64_t last);
void SetSpriteReleaseHook(SpriteReleaseHook hook);
void NotifySpriteRelease(uint64_t first, uint64_t last);
