#pragma once
// Small pieces the character windows of the login screens share.

#include <cstdint>

struct CHARACTER_INFO;
class CBitmapRes;
class UIBitmapButton;
class UIWindow;

inline constexpr uint32_t kTransparentKey = 0xFFFF00FFu;

// A button of the pictures "유저인터페이스\" + base + ".bmp", "_a.bmp" (hover) and "_b.bmp"
// (pressed), or of the one picture for every state, sized to them, added to parent.
UIBitmapButton* MakeAccountButton(UIWindow* parent, const char* base, int x, int y, int code,
                                  bool threeStates);

// A box titled "메시지" of the kind (0 OK, 2 yes/no) with Yes as default or not.
int AccountBox(const char* text, int kind, int defaultYes = 1);

// The current mode's character record of a slot (request 8), or null.
CHARACTER_INFO* CharacterOfSlot(int slot);

// A window's own picture, loaded at its first use and held (one reference) while the window
// lives, so that a redrawn window looks nothing up by name.
class HeldUIBitmap {
public:
    HeldUIBitmap() = default;
    HeldUIBitmap(const HeldUIBitmap&) = delete;
    HeldUIBitmap& operator=(const HeldUIBitmap&) = delete;
    ~HeldUIBitmap();
    // utf8 is the picture's path in the UI folder; the first call's picture is kept.
    CBitmapRes* Get(const char* utf8);

private:
    CBitmapRes* m_bitmap = nullptr;
    bool m_loaded = false;
};
