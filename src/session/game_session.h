#pragma once
// The session and game-data object. Only the members that the application core reads are
// here so far; the session itself (tables, options file, lists) is built later.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CLuaHost;

class CGameSession {
public:
    // Resets the session fields.
    void ResetSession();
    // Loads the data tables and the option file, and the embedded fonts of service type 0.
    // False while the session's own tables and the option file are not read.
    bool InitAtStartup();
    // Writes "SaveData\OptionInfo.lua". False: nothing was written.
    bool SaveOptions();
    // The value of a saved option; the default when it has none.
    int GetOptionValue(const char* name, int defaultValue);
    // Copies a text with every '_' made a blank.
    void UnderscoreToSpace(const char* text, std::string& out) const;

    // Item data and names (the item tables fill them).
    void GetItemBitmapPath(const char* itemIdText, char (&out)[128], bool identified) const;
    void GetRobeSprName(std::string& out, int job, int character, int garment, int) const;
    void GetRobeActName(std::string& out, int job, int character, int garment, int) const;
    float GetJobSpriteScale(int job) const;
    // Friends and guild members: exact and look-alike names.
    bool IsFriendName(const std::string& name) const;
    bool IsFriendNameMatch(const std::string& name) const;
    bool IsGuildMemberName(const std::string& name) const;
    bool IsGuildMemberNameMatch(const std::string& name) const;
    const char* GetCharName() const { return m_charName.c_str(); }

    std::map<int, std::string> m_identifiedItemNames;
    std::vector<std::string> m_friendNames;
    std::vector<std::string> m_guildMemberNames;
    std::string m_charName;
    // The script state of the data scripts; null until they are loaded.
    CLuaHost* m_luaHost = nullptr;
    // Option values held in memory until the option file is read; others take their default.
    std::map<std::string, int> m_optionValues;

    int m_bgmVolume = 100; // music volume option, 0 to 127
    // The logged-in account; the own character's actor id in the world equals it.
    uint32_t m_accountId = 0;
    // The player's cell as the zone server last placed it.
    int m_playerCellX = 0;
    int m_playerCellY = 0;
    std::string m_serverName; // name of the selected server
    uint8_t m_mouseExclusive = 1;
    uint8_t m_isBattleMode = 0;
    uint8_t m_isBattleModeChat = 0;
    int m_width = 640;
    int m_height = 480;
    int m_bitsPerPixel = 16;
    int m_isFullScreen = 0;
};

extern CGameSession g_session;
