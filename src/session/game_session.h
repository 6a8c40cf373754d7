#pragma once
// The session and game-data object. Only the members that the application core reads are
// here so far; the session itself (tables, options file, lists) is built later.

#include <cstdint>
#include <string>

class CGameSession {
public:
    // Resets the session fields.
    void ResetSession();
    // Loads the data tables and the option file. False: nothing was loaded.
    bool InitAtStartup();
    // Writes "SaveData\OptionInfo.lua". False: nothing was written.
    bool SaveOptions();
    // The value of a saved option; the default when it has none.
    int GetOptionValue(const char* name, int defaultValue);
    // Copies a text with every '_' made a blank.
    void UnderscoreToSpace(const char* text, std::string& out) const;

    int m_bgmVolume = 100; // music volume option, 0 to 127
    uint32_t m_accountNumber = 0;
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
