#pragma once
// The session and game-data object. Only the members that the application core reads are
// here so far; the session itself (tables, options file, lists) is built later.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CLuaHost;

// An entry of the default hot-key list: the key and whether it is in use.
struct HotKeyEntry {
    int key = 0;
    int enabled = 0;
};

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

    // The default hot keys of each page (the shortcut rows), as far as they are known yet.
    int GetOriginalHotKeyListSize(int page) const;
    const HotKeyEntry* GetHotKey(int page, int index) const;
    std::vector<std::vector<HotKeyEntry>> m_originalHotKeys;
    // The player's chat macros (the option file fills them).
    std::vector<std::string> m_chatMacros;

    // The window manager's view of the player's companions, guild and party, as far as the
    // session keeps them yet: -1 ids for no pet, homunculus or mercenary.
    int m_petId = -1;
    int m_homunId = -1;
    int m_merId = -1;
    int m_guildTab = -1; // the guild window last used, 0 to 6; -1 until one was chosen
    uint8_t m_hasGuild = 0;
    int m_questDisplay = 0; // 1 shows the quest tracker
    std::string m_memorialDunName;
    int m_charCount = 0;
    int m_cartValue = 0;
    int m_partyMemberCount = 0;
    int GetPartyMemberCount() const { return m_partyMemberCount; }
    // Zero the status fields of the homunculus or the mercenary.
    void ClearHomunculusInfo();
    void ClearMercenaryInfo();
    int m_homunInfo[6] = {};
    int m_merInfo[6] = {};
    // Chat texts that are commands. The chat-command tables come with the session's command
    // parser; until then no text is an emotion or a command (0 and -1).
    int ReqEmotionByMsgStr(const char* text);
    int ParseChatPrefixCommand(const char* text, int& command, std::vector<std::string>& args);
    // Forgets the map data of the store search.
    void ClearMapData() {}

    // The shortcut slots of the chosen character: 36 slots in four rows of nine (item texts,
    // "nothing" when empty, skills begin with '#') and their skill use levels.
    static constexpr int kShortcutSlots = 36;
    void ResetFirstShortcutPage();
    void ClearShortcutUseLevels();
    void SetShortcutItem(const char* text, int slot);
    void SetShortcutUseLevel(int level, int slot);
    void SetShortcutSkill(const char* text, int level, int slot);
    const char* GetShortcutItem(int slot) const;
    int GetShortcutUseLevel(int slot) const;
    int m_selectedCharSlot = 0;
    int m_shortcutPage = 0;
    std::string m_shortcutItems[kShortcutSlots];
    int m_shortcutUseLevels[kShortcutSlots] = {};

    // Skill use levels by skill id (player, homunculus and mercenary ids share the map). The
    // skill tables give the names; until they are read no skill has one.
    bool GetSkillIdName(int skillId, std::string& out) const;
    bool IsLevelUseSkill(int skillId) const;
    std::map<int, std::string> m_skillIdNames;
    std::map<int, int> m_skillUseLevels;
};

extern CGameSession g_session;
