#pragma once
// Skins: the player's own bitmaps for the user interface, each a folder or a ".zip" archive
// under "skin". A zipped skin is unpacked below "_tmpskin_" on first use and removed at exit.

#include <cstdint>
#include <string>
#include <vector>

class CSkinMgr {
public:
    CSkinMgr();
    virtual ~CSkinMgr();

    // Rebuilds the lists from ".\skin\"; the chosen name picks the current skin.
    void ScanSkins();
    void SelectSkin(int index);
    // -1 is the basic skin.
    int GetCurrentSkin() const { return m_current; }
    std::string GetSkinName(int index) const;
    std::string GetSkinPath(int index) const;
    std::string GetCurrentSkinName() const { return GetSkinName(m_current); }
    std::string GetCurrentSkinPath() const { return GetSkinPath(m_current); }
    int GetSkinCount() const { return int(m_names.size()); }
    // Makes sure a zipped current skin is unpacked.
    void UnpackCurrentSkin();
    // Removes "_tmpskin_" below the base folder with everything in it.
    void RemoveTempSkins();

    std::string m_chosenName;

private:
    int m_current = -1;
    std::vector<std::string> m_names;
    std::vector<std::string> m_paths;
    std::vector<int> m_unpacked;
    std::vector<int> m_zipped;
};

// The red, green and blue bytes of a cell of the skin's colour chip; black when the chip does
// not load.
void ColorChipRGB(int col, int row, uint8_t& r, uint8_t& g, uint8_t& b);
// The same as a COLORREF.
uint32_t ColorChipColorRef(int col, int row);
