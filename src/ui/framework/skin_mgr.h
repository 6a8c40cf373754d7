#pragma once
// Skins. Only the basic skin exists so far.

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
