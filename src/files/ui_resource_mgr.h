#pragma once
// Builds the file names of a player character's sprites, actions, palettes and layered images
// from its job, sex, head style, equipment and dyes. The names are code page 949 bytes; the
// resource manager adds the default folders.

#include <cstdint>
#include <string>
#include <vector>

class UIResourceNameTables;

class CUIResourceMgr {
public:
    static constexpr int kExtAct = 0;
    static constexpr int kExtSpr = 1;
    static constexpr int kHeadStyles = 28; // 0 to 27
    static constexpr int kDefaultHead = 13;

    // Fails when the instance already exists or could not set itself up.
    static bool CreateInstance();
    static CUIResourceMgr* GetInstance();
    static void DestroyInstance();
    static void DeleteInstance() { DestroyInstance(); } // the name start-up uses

    // The session's name tables (not owned); without them every builder gives an empty text.
    void SetNameTables(const UIResourceNameTables* tables) { m_tables = tables; }
    // The script call "ReqRobSprName" (robe id in, sprite name out); false when it failed.
    using RobeNameScript = bool (*)(int robe, std::string* name);
    void SetRobeNameScript(RobeNameScript script) { m_robeNameScript = script; }

    std::string GetBodyResPath(int ext, int job, int sex) const;
    std::string GetHeadResPath(int ext, int sex, int* head) const;
    std::string GetAccessoryResPath(int ext, int sex, int head, int accessory) const;
    std::string GetAccessoryResPathByName(int ext, int sex, const char* name) const;
    std::string GetShieldResPath(int ext, int job, int sex, int shield) const;
    std::string GetWeaponResPath(int ext, int job, int sex, int weapon, int view) const;
    std::string GetWeaponGlowResPath(int ext, int job, int sex, int weapon, int view,
                                     int kind) const;
    std::string GetRobeResPath(int ext, int job, int sex, int robe, bool alternate) const;
    std::string GetHeadPalettePath(int head, int kind, int sex, int n) const;
    std::string GetBodyPalettePath(int job, int sex, int n) const;
    std::string GetImfPath(int job, int sex) const;
    std::string GetRobeName(int robe) const;

    CUIResourceMgr();

private:
    bool m_created = false;
    // Kept as the original object has them; nothing fills them.
    std::vector<std::string> m_lists[3];
    const UIResourceNameTables* m_tables = nullptr;
    RobeNameScript m_robeNameScript = nullptr;
};

extern CUIResourceMgr* g_uiResourceMgr;
