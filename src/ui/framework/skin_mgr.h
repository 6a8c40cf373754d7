#pragma once
// Skins. Only the basic skin exists so far.

#include <cstdint>
#include <string>

class CSkinMgr {
public:
    // Looks for skins in ".\skin\". None are offered yet.
    void ScanSkins() {}
    // -1 is the basic skin.
    int GetCurrentSkin() const { return m_current; }
    std::string GetSkinName(int index) const;
    std::string GetCurrentSkinName() const { return GetSkinName(m_current); }

private:
    int m_current = -1;
};

// The red, green and blue bytes of a cell of the skin's colour chip; black when the chip does
// not load.
void ColorChipRGB(int col, int row, uint8_t& r, uint8_t& g, uint8_t& b);
// The same as a COLORREF.
uint32_t ColorChipColorRef(int col, int row);
