#pragma once
// The session: what the client knows about the account, the character, the people around it,
// the options, and the name and data tables loaded at start-up. One instance, g_session; every
// subsystem reads and writes its members directly. The data of each area is a record of its own
// (account_state.h, items_state.h, skills_state.h, social_state.h, map_state.h); the session
// tells others of its changes through its events (session_events.h).

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "files/xml_reader.h"
#include "session/account_state.h"
#include "session/item_info.h"
#include "session/items_state.h"
#include "session/mail_auction.h"
#include "session/map_state.h"
#include "session/map_tables.h"
#include "session/member_info.h"
#include "session/quest_table.h"
#include "session/session_items.h"
#include "session/session_name_tables.h"
#include "session/session_social.h"
#include "session/skill_cooldowns.h"
#include "session/skill_info.h"
#include "session/skill_list.h"
#include "session/skills_state.h"
#include "session/social_state.h"
#include "session/status_icon_places.h"
#include "text/token_text.h"

class CActRes;
class CGameActor;
class CLuaHost;
class CRes;
struct ActMotion;

// A key binding of the hot-key scripts.
struct HotKeyInfo {
    int32_t key = 0;      // a virtual-key code
    int32_t modifier = 0; // 16 Shift, 17 Ctrl, 18 Alt, 0 none
    std::string firstText;
    std::string secondText;
};

// The area records hold the data; the session's operations over them are its own.
class CGameSession : public AccountState,
                     public CSessionItems,
                     public SkillsState,
                     public CSessionSocial,
                     public MapState {
public:
    static constexpr int kJobNameCount = 25018;
    static constexpr int kSpriteIndexCount = 21068;
    static constexpr int kSkillUseLevelCount = 3036;
    static constexpr int kGuildSkillUseLevelCount = 16;
    static constexpr int kHomunSkillUseLevelCount = 45;
    static constexpr int kMerceSkillUseLevelCount = 243;

    CGameSession();
    ~CGameSession();
    CGameSession(const CGameSession&) = delete;
    CGameSession& operator=(const CGameSession&) = delete;

    // ---- life cycle
    void ResetSession();
    // Seeds the random source, loads the data tables and the options, and for service type 0
    // the embedded fonts.
    void InitAtStartup();
    // The map-position table's result.
    bool LoadGameData();
    void ResetAtLogin();
    void ReloadLanguageTables();
    void ClearStoreSearch();
    void ClearQuestList() { m_questList.clear(); }
    uint32_t GetSystemClockMs() const;

    // Names each step of the data load and of the reset to a recorder (tests); null: none.
    using StepTrace = void (*)(const char* step);
    static void SetStepTrace(StepTrace trace);

    // ---- loaders of the data load and the reset
    void BuildWeaponHitSoundTable();
    void BuildBodyHitSoundTable();
    bool LoadMapObjLightTable();
    bool LoadMapBgmTable();
    bool LoadIndoorMapTable();
    bool LoadViewPointTable();
    void InitSkillEffectTables();
    void LoadXmlTables();
    bool LoadMapNameTable();
    void LoadItemTables();
    bool LoadFogParameterTable();
    void BuildJobSizeTable();
    void BuildSlashCommandTable();
    void BuildEmotionCommandTable();
    bool LoadBuyingStoreItemList();
    bool LoadMapPosTable();
    bool LoadMapInfoTable();
    void BuildPetEmotionTable();
    void LoadProhibitionLog();

    // ---- options (the option file "SaveData\OptionInfo.lua")
    void LoadOptions();
    // False when nothing was written.
    bool SaveOptions();
    int GetOptionValue(const char* name, int defaultValue);
    std::string GetOptionString(const char* name, const std::string& defaultValue);
    float GetOptionFloat(const char* name, float defaultValue);
    void SelectMonsterSnap(int aimingSkill);

    // ---- script data files
    void LoadScriptDataFiles();
    // The chat windows' tabs and sub chat windows from the saved layout or the default one.
    void LoadChatLayout(CLuaHost* host);
    void LoadNavigationScripts();
    // Gives the scripts' hot-key table its two fixed keys.
    void ResetTheHotKey();
    float GetNpcLocationRadius(int index);

    // ---- name tables
    // Gives the sprite-path builder the name tables and the garment names of the scripts.
    void ConnectSpritePathBuilder();
    void BuildJobNameTableEnglish();
    void BuildSpriteNameTables();
    std::string GetJobName(int jobId) const;
    std::string GetBodyName(int index) const;
    std::string GetImfJobName(int index) const;
    std::string GetSexName(int index) const;
    std::string GetWeaponSuffix(int index) const;
    std::string GetAccessoryName(int index) const;
    std::string GetShieldSuffix(int index) const;

    // ---- account and character
    void SetCharName(const char* name);
    // One shared buffer, overwritten by every call.
    const char* GetCharName() const;
    void SetSex(int value);
    int GetSex();
    void SetServerTime(uint32_t tick);
    uint32_t GetServerTime() const;
    void AdjustServerTime(uint32_t tick);
    // One more reply delay of the time request; the last three make m_averageReplyDelay.
    void AddPingSample(uint32_t ms);
    void SetMapPosition(int x, int y, int direction);
    int GetPlayerJob() const;
    // Stores the own job and tells the status windows.
    void SetPlayerJob(int job);
    void ClearHomunculusInfo();
    void ClearMercenaryInfo();
    void SetSkillUseLevel(int skillId, int level);
    void SetHomunSkillUseLevel(int skillId, int level);
    int GetHomunSkillUseLevel(int skillId) const;
    void SetMerceSkillUseLevel(int skillId, int level);
    int GetMerceSkillUseLevel(int skillId) const;
    int GetSkillUseLevel(int skillId) const;
    int GetAnySkillUseLevel(int skillId) const;
    void SetStatus673Value(int value);
    bool IsPrivilegedAccount(int kind) const;
    void RefreshHpSp();
    void RefreshCartWnd();
    void RefreshStorageWnd();
    void RefreshPartyWnd();
    void RefreshPartyWnd2() { RefreshPartyWnd(); }
    void RefreshPartyRecruitCallWnd();
    void RefreshHomunSkillWnds();
    void RefreshMerceSkillWnds();
    void RefreshSkillWnds();
    void RefreshQuestWnds();
    void RefreshQuestInfoWnd();
    void InvalidateStatusWindows();
    // Before a replay's character values are restored: the character list's slot values 1, no
    // own pet, no disguise and no status-673 value.
    void PrepareReplayRestore();
    void RelayoutFrameWnd3();
    void RelayoutFrameWnd4();

    // ---- the item lists' colours
    // The colour of an item's line in the item lists (alpha first); name colours as they are.
    uint32_t GetItemListColor(const ItemInfo& item) const;

    // ---- resource names: the character layers through the sprite-path builder (kind 0 the
    // sprite, 1 the action file), items, monsters and emblems built here
    void GetBodyResName(std::string& out, int kind, int job, int sex) const;
    void GetBodySprName(std::string& out, int job, int sex) const {
        GetBodyResName(out, 0, job, sex);
    }
    void GetBodyActName(std::string& out, int job, int sex) const {
        GetBodyResName(out, 1, job, sex);
    }
    // The builder replaces a head number outside its styles.
    void GetHeadResName(std::string& out, int kind, int job, int sex, int* head) const;
    void GetHeadSprName(std::string& out, int job, int sex, int* head) const {
        GetHeadResName(out, 0, job, sex, head);
    }
    void GetHeadActName(std::string& out, int job, int sex, int* head) const {
        GetHeadResName(out, 1, job, sex, head);
    }
    void GetAccessoryResName(std::string& out, int kind, int job, int sex, int* head,
                             int accessory) const;
    void GetAccessorySprName(std::string& out, int job, int sex, int* head, int accessory) const {
        GetAccessoryResName(out, 0, job, sex, head, accessory);
    }
    void GetAccessoryActName(std::string& out, int job, int sex, int* head, int accessory) const {
        GetAccessoryResName(out, 1, job, sex, head, accessory);
    }
    void GetImfName(std::string& out, int job, int sex, int unused) const;
    void GetHeadPalName(std::string& out, int head, int palette, int sex, int variant) const;
    void GetBodyPalName(std::string& out, int job, int sex, int palette) const;
    void GetShieldResName(std::string& out, int kind, int job, int shield, int sex) const;
    void GetShieldSprName(std::string& out, int job, int shield, int sex) const {
        GetShieldResName(out, 0, job, shield, sex);
    }
    void GetShieldActName(std::string& out, int job, int shield, int sex) const {
        GetShieldResName(out, 1, job, shield, sex);
    }
    void GetRobeResName(std::string& out, int kind, int job, int sex, int robe, int variant) const;
    void GetRobeSprName(std::string& out, int job, int sex, int robe, int variant) const {
        GetRobeResName(out, 0, job, sex, robe, variant);
    }
    void GetRobeActName(std::string& out, int job, int sex, int robe, int variant) const {
        GetRobeResName(out, 1, job, sex, robe, variant);
    }
    void GetWeaponResName(std::string& out, int kind, int job, int weapon, int sex,
                          int variant) const;
    void GetWeaponSprName(std::string& out, int job, int weapon, int sex, int variant) const {
        GetWeaponResName(out, 0, job, weapon, sex, variant);
    }
    void GetWeaponActName(std::string& out, int job, int weapon, int sex, int variant) const {
        GetWeaponResName(out, 1, job, weapon, sex, variant);
    }
    void GetWeaponGlowResName(std::string& out, int kind, int job, int weapon, int sex, int variant,
                              int glow) const;
    void GetWeaponGlowSprName(std::string& out, int job, int weapon, int sex, int variant,
                              int glow) const {
        GetWeaponGlowResName(out, 0, job, weapon, sex, variant, glow);
    }
    void GetWeaponGlowActName(std::string& out, int job, int weapon, int sex, int variant,
                              int glow) const {
        GetWeaponGlowResName(out, 1, job, weapon, sex, variant, glow);
    }
    CRes* LoadAccessoryRes(int kind, int sex, const char* name) const;
    CRes* LoadAccessorySpr(int sex, const char* name) const {
        return LoadAccessoryRes(0, sex, name);
    }
    CRes* LoadAccessoryAct(int sex, const char* name) const {
        return LoadAccessoryRes(1, sex, name);
    }
    // Empty when the file is not there.
    std::string GetMonsterResName(int kind, int job) const;
    std::string GetMonsterSprName(int job) const { return GetMonsterResName(0, job); }
    std::string GetMonsterActName(int job) const { return GetMonsterResName(1, job); }
    // One static text, overwritten by the next call.
    const char* GetItemResPath(const char* itemIdText, bool identified) const;
    void GetItemBitmapPath(const char* itemIdText, char (&out)[128], bool identified) const;
    void FormatItemBitmapPath(const char* name, char (&out)[128]) const;
    // One static text; a fixed action when the item has none.
    const char* GetItemActName(const char* name) const;
    std::string GetEmblemFileName(int guildId, int version) const;
    // Keeps the shadow, cursor and damage-number sprites loaded, at full quality.
    void PreloadCommonSprites();

    // ---- hit sounds, job sizes and the buying-store list
    static constexpr int kWeaponTypeCount = 31;
    const char* GetHitSoundName(int weaponType) const;
    const char* GetBodyHitSoundName(int jobId) const;
    std::vector<const char*> m_weaponHitSounds;
    std::vector<const char*> m_bodyHitSounds;

    // ---- skill effects: the scripts first, then the built-in tables; -1 for no effect or motion
    static constexpr int kSkillEffectTableSize = 3036;
    // The script's begin effect of a skill it describes (the motion written when it gives one).
    int GetScriptBeginEffect(int id, int& motion) const;
    void GetSkillBeginEffect(int id, int& effect, int& motion) const;
    // The element number picks the casting circle of effect 12; job is the caster's sprite job.
    void GetSkillCastEffect(int id, int& effect, int& motion, int element, int job) const;
    int GetSkillStrikeEffect(int id) const;
    int GetSkillHitEffect(int id) const;
    void SetActorSkillDelay(int actorId, int delay);
    int GetActorSkillDelay(int actorId) const;
    // The launchers start effects on actors: the game mode does it (session_events.h).
    // True when the scripts describe the skill (and, for the skill form, its effect count could
    // be read); the hit count is not used by the scripts.
    bool LaunchScriptSkillEffect(int id, int hitCount, CGameActor* caster, CGameActor* target);
    bool LaunchScriptGroundEffect(int id, const float position[3]);
    // The effects, flights, sounds and shakes of a skill reaching its target: the scripts' when
    // they describe it, otherwise the built-in sequence of the skill.
    void LaunchSkillEffect(int id, int hitCount, CGameActor* caster, CGameActor* target);

    // ---- status icons: the icon of a status in a display group 0 to 3; null for none
    const char* GetEFSTImgFileName(int statusId, int group) const;

    // ---- hot keys (asked of the scripts at every call) and shortcut slots
    // Lists are numbered from 0 here and from 1 in the scripts.
    HotKeyInfo GetHotKey(int list, int index) const;
    // The entries the windows see: list 1 hides its reserved script indices.
    int GetOriginalHotKeyListSize(int list) const;
    // The script index of a visible entry; -1 past the script's list.
    int GetHotKeyListIndex(int list, int index) const;
    void ClearShortcutSlots();
    void ClearShortcutSlots2();
    void SetShortcutSlot(uint8_t kind, int32_t id, int32_t count, int slot);
    void SetQuickSlot(uint8_t kind, int32_t id, int32_t count, int quickSlot);
    // The shortcut bar's names and skill use levels as the registry keeps them; "nothing" is
    // an empty name.
    void ClearShortcutNames();
    void SetShortcutName(const char* name, int slot);
    void SetShortcutNameAndLevel(const char* name, int level, int slot);
    const char* GetShortcutName(int slot) const;
    void SetShortcutLevel(int level, int slot);
    void ClearShortcutLevels();
    int GetShortcutLevel(int slot) const;
    // What a move to another zone server forgets: the new server sends the items again.
    void ResetOnServerMove();

    // The actor of a server id on the current map; null when there is none.
    CGameActor* FindActor(uint32_t id) const;

    // ---- skill lists, in insertion order; one entry per id
    // Copies; the default record when nothing matches.
    SkillInfo GetPlayerSkillInfo(int id) const;
    SkillInfo GetHomunSkillInfo(int id) const;
    SkillInfo GetMerceSkillInfo(int id) const;
    SkillInfo GetOtherSkillInfo(int id) const;
    SkillInfo GetPlayerSkillAt(int pos) const;
    SkillInfo GetGuildSkillAt(int pos) const;
    // By the id's range: homunculus, mercenary or player list.
    SkillInfo GetSkillInfo(int id) const;
    // The tree entry itself, the first of tabs 0, 1, 2; null when no tab holds the id.
    SkillInfo* FindSkillTreeEntry(int id);
    // True when the record was appended, false when an entry was updated.
    bool UpdatePlayerSkill(const SkillInfo& skill, bool refresh);
    bool UpdatePlayerSkillWithType(const SkillInfo& skill, bool refresh);
    bool UpdateHomunSkill(const SkillInfo& skill, bool refresh);
    bool UpdateMerceSkill(const SkillInfo& skill, bool refresh);
    bool UpdateGuildSkill(const SkillInfo& skill);
    bool UpdateOtherSkill(const SkillInfo& skill);
    void SyncSkillTree(const SkillInfo& skill);
    void UpdateExtraSkill(const SkillInfo& skill);
    void RemoveExtraSkill(int id);
    // Removes the first tree entry of the id, else the extra entry.
    void RemoveLearntSkill(int id);
    void RebuildSkillTree();
    int GetInheritJobAt(int position) const;
    // What the tree scripts add; a tab outside the tree adds nothing.
    void AddSkillTreeEntry(int tab, int id, const char* name, int treePos, int maxLevel, int raise);
    void AddSkillTreeNeed(int id, int neededId, int neededLevel);
    void NoteSkillRaise(const SkillInfo& skill);
    void NoteSkillLevel(SkillInfo& skill);
    void ApplySkillRaiseNote(const SkillInfo& skill, SkillInfo& shown);
    void GetSkillRaiseFromLevel(int& level, int shownId, int id);
    void DropSkillRaiseNote(int id);
    void FlushSkillRaiseNotes();
    void ZeroFirstSkillRaiseNote();

    // ---- name tables
    std::vector<std::string> m_jobNames;
    std::vector<std::string> m_bodySprNames;
    std::vector<std::string> m_imfNames;
    std::vector<std::string> m_sexNames;
    std::vector<std::string> m_maleHeadNums;
    std::vector<std::string> m_femaleHeadNums;
    std::vector<std::string> m_accessoryNames;
    std::vector<std::string> m_weaponSprFolders;
    std::vector<std::string> m_weaponSuffixes;
    std::vector<std::string> m_bodyPalNames;
    std::vector<std::string> m_shieldSuffixes;

    // ---- data tables
    std::vector<float> m_jobSizes; // per job id
    CTextTable m_textTable;

    // ---- game flags
    int FOG = 0;
    int m_isNoCtrl = 0;
    int isEffectOn = 0;
    int isBgmOn = 0;
    int m_isGuildEmblemOn = 1; // the "/emblem" switch: guild emblems are asked for and shown
    int m_bMakeMissEffect = 0;
    uint8_t m_isBattleMode = 0;
    uint8_t m_isBattleModeChat = 0;

    // ---- chat options that the chat packets read ("/am"; "/nm" and "/nm2" are social state's,
    // "/autosavechat" is below)
    int m_isAutoMsgOn = 0;
    // The automatic reply to a whisper while m_isAutoMsgOn is set.
    std::string m_autoMsgText;

    // ---- game-mode values
    // The stopwatch window is opened again on a new map while its switch is on.
    int m_isStopWatchOn = 0;
    // The chat is written to a log file as it comes ("/autosavechat").
    int m_isChatAutoSaveOn = 0;
    int m_sex2 = 0; // second copy, the one that counts

    // ---- script host: the program's main script state from the first data load on; tests may
    // point it at their own.
    CLuaHost* m_luaHost = nullptr;
    int m_bShowBattleFieldIcon = 0;
    // The detail-level window's display options (0 or 1).
    int m_attackOption = 0;
    int m_skillOption = 0;
    int m_itemOption = 0;
    int m_noCtrlOption = 0;
    int LockMouse = 0;
    int ChannelCopID = 0;

    // ---- map tables: view points, fog, indoor maps, world-map positions, names, music, lights
    const std::vector<std::string>& GetViewPoint(const char* mapName, int& found) const;
    const std::vector<std::string>& GetFogParameter(const char* mapName, int& found) const;
    bool IsIndoorMap(const char* mapName) const;
    void ScaleMapRect(MapRect& r) const;
    int ScaleMapPosTable();
    std::string GetMapDisplayName(const char* mapName) const;
    std::string GetMapBgmName(const char* mapName) const;
    bool IsMapObjLightOn(const char* mapName) const;

    // ---- map information: rules per map type, one record current
    // A column of the current record; 0 outside the table.
    int GetMapInfoColumn(int column) const;
    int GetMapInfo7() const { return GetMapInfoColumn(7); }
    int GetMapInfo8() const { return GetMapInfoColumn(8); }
    int GetMapInfo9() const { return GetMapInfoColumn(9); }
    int GetMapInfo15() const { return GetMapInfoColumn(15); }
    int GetMapInfo16() const { return GetMapInfoColumn(16); }
    int GetMapInfo17() const { return GetMapInfoColumn(17); }
    int GetMapInfo18() const { return GetMapInfoColumn(18); }
    int IsEntryQueueBlockedMap() const { return GetMapInfoColumn(19); }
    // The map-record packet (id, length, map type, one byte per column): stores the record,
    // makes it current and sets the flags of its columns. False, and nothing changed, for a map
    // type outside the table, more than 27 columns or a packet shorter than its header.
    bool SetMapInfoRecord(const uint8_t* packet, size_t length);
    // The map type the server sent becomes the current record. A type outside the table has no
    // record (false): its rules all read 0 rather than those of the map before.
    bool SetMapInfoIndex(int mapType);
    void ClearMapInfoTable();

    // ---- whose ids these are: the own companions, the party, the guild
    bool IsMyHomunculus(int id) const;
    bool IsMyMercenary(int id) const;
    bool IsMyPet(int id) const;
    bool IsMyCompanionId(int id) const;
    bool IsPartyMemberId(uint32_t accountId, int onlineOnly) const;
    bool IsOwnGuildId(int id) const;
    // The current world's attack flags; 0 without a world.
    int GetMapAttackFlag() const;
    int GetMapAttackFlag2() const;
    bool HasStatus(int statusId) const;
    bool HasStatus107() const { return HasStatus(107); }
    bool HasStatus29() const { return HasStatus(29); }
    float GetJobSpriteScale(int job) const;
    void ClearJobOverrides();
    void SetJobOverride(int value, int kind);
    int GetJobOverride() const;
    int m_jobOverrides[3] = {-1, -1, -1};

    // ---- chat commands
    // The command of an exact word of the slash table; 3 for none.
    int FindSlashCommand(const std::string& word) const;
    // The command of a typed line and its three arguments; the result is where the message
    // part of the line starts, or -1 when it has none.
    int ParseChatPrefixCommand(const char* line, int& command, std::vector<std::string>& args);
    // 1 when the scripts take the line's first word for an emotion.
    int ReqEmotionByMsgStr(const char* line);
    // The commands the option scripts switched, in order: the text, the command and its switch.
    struct SwitchedCommand {
        std::string name;
        int command = 0;
        int* flag = nullptr;
        int previous = 0; // the switch before this entry set it
    };
    std::vector<SwitchedCommand> m_switchedCommands;
    // Sets the switches of the entries past the first count back as they were, last first, and
    // drops those entries: what a saved file that did not run to its end switched.
    void UndoSwitchedCommands(size_t count);
    static constexpr size_t kEmotionTextBytes = 50;

    // ---- guild emblem cache: the emblem as received, under "_tmpEmblem" of the base folder.
    // False when nothing was written (no data, more than an emblem holds, no folder).
    bool SaveEmblemFile(const uint8_t* data, size_t length, int guildId, int version);

    // ---- chat-ban log "ProhibitionLog.gd" in the program's folder
    void AddProhibitionLog(int actorId, int minutes);
    // 0: no record of the actor, 1: the ban is longer than the lift and stays, 2: removed.
    int RemoveProhibitionLog(int actorId, int minutes);
    // Records of the current server for the actor; -1 without the actor.
    int CountProhibitions(int actorId);
    bool SaveProhibitionLog() const;
    // Where the log finds an actor's kept id and name, and shows its results (tests); null
    // puts the world and the window manager's box back.
    using ProhibitionActorLookup = bool (*)(int actorId, int* keptId, std::string* name);
    using ProhibitionBox = void (*)(const char* text);
    static void SetProhibitionSeams(ProhibitionActorLookup lookup, ProhibitionBox box);

    // ---- pet and monster talk, monster skills, pet emotions
    int GetPetTalkId(int job, int action, int hungerLevel);
    // An emotion code (ending in the digit 2), or -1.
    int GetPetEmotion(int hungerLevel, int intimacyLevel, int action) const;
    void GetPetTalkText(int petJob, int hungerLevel, int action, std::string& out);
    void GetMonsterTalkText(int jobId, int monsterAction, int skillId, std::string& out,
                            int speakerId);
    // "name : line"; empty when the speaker has no name.
    void FormatTalkLine(const std::string& line, std::string& out, int speakerId,
                        bool addresseeFemale);
    void GetMonsterSkillInfo(const char* monsterName, int number, int& actionOut, int& loopTypeOut);
    bool IsPetAccessory(int itemId);
    std::string GetPetAccActName(int accessoryId);
    std::string GetPetIllustName(int petId);
    XMLDocument m_petTalkDoc;
    XMLDocument m_monsterSkillDoc;
    XMLDocument m_monsterTalkDoc;
    int m_petEmotions[5][5][7] = {};
    // The game mode's name of an actor; none while the game mode cannot tell.
    std::string (*m_actorNameOf)(int actorId) = nullptr;

    // ---- quests
    static constexpr uint8_t kQuestEntries = 3;
    // True when the record was appended; a listed quest only takes the active flag.
    bool SetQuestState(const QuestRecord& record);
    CQuestTable m_questTable;

    // The names the sprite-path builder reads through.
    CGameSessionNameTables m_nameTables;

    // ---- the inventory window
    // Set: an inventory item dragged out of every window stays in the bag. Not saved.
    uint8_t m_noDropOutside = 0;

    // ---- the status icon column
    // The status shown in each place of the column, in its order; -1 for a free place.
    std::array<int32_t, kStatusIconPlaces> m_statusIconIds = FreeStatusIconPlaces();

    // ---- the skill windows
    // Every entry of the new-skill marks is seen: the skill window has shown the new levels.
    void MarkSkillsSeen();
    // The companions' unspent skill points.
    int m_homunSkillPoint = 0;
    int m_merceSkillPoint = 0;

    // ---- NPCs, shops and trade (exchange_settling.cpp)
    // The title of the own vending shop or buying store last opened.
    std::string m_shopTitle;
    // The item slots of the shop being made, 3 to 13.
    int m_shopSlotCount = 3;
    // The item slots of the buying store being made, 2 to 5.
    int m_buyingStoreSlotCount = 2;
    // The party's experience sharing option as the server last told it.
    int m_partyExpShare = 0;
    // A finished deal is settled: the partner's goods and money are added, both offers spent.
    void ApplyExchangeReceived();
    // A deal that ended without a trade is settled: the own offered goods and money come back,
    // both offers spent.
    void ReturnExchangeOffer();

    // ---- Social packets
    // The party's two item options as the member record sets them.
    uint8_t m_partyItemOption1 = 0;
    uint8_t m_partyItemOption2 = 0;
    // The party name kept while the set-up window is open.
    std::string m_partySetupName;
    // The money offered to the guild and not yet confirmed.
    int m_pendingGuildMoney = 0;
    // Whether others may view the equipment window and the refusal of every party invitation
    // (the party's experience share is kept with the trade values above).
    int m_equipOpenState = 0;
    uint8_t m_isPartyInviteRefused = 0;

    // ---- shortcuts and character panels
    // The running skill cool-downs, oldest first.
    std::list<SkillCooldown> m_skillCooldowns;
    // The skill slots each bar drew in the last frame: a new cool-down covers these.
    std::vector<SkillSlotEntry> m_shortcutDrawn;
    std::vector<SkillSlotEntry> m_quickSlotDrawn;

    // ---- mail and auction
    MailAuctionState m_mailAuction;

    // ---- the trade windows
    // The cash shop's balances, as its goods list gives them; the player pays with the portal's
    // currency when set (service type 0 only).
    int m_cashPoint = 0;
    int m_freeCashPoint = 0;
    uint8_t m_isPortalUser = 0;
};

// Steps with every greeting sent, held at '(' once it gets there.
extern int g_chatSeqChar;

// The message part of the chat line being sent.
extern std::string g_chatText;

extern CGameSession g_session;

// The four account ids that hold staff rights under service type 0. An operator setting; none
// by default.
void SetPrivilegedAccountIds(const uint32_t (&ids)[4]);
