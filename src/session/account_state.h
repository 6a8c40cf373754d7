#pragma once
// The session's account and character: the login values, the own character's parameters, looks, HP
// and SP, its pet and companions, and the options kept with them. Plain data held by value in
// CGameSession, which reads them under the same names.

#include <cstdint>
#include <string>

struct AccountState {
    int m_selectedCharSlot = 0;
    // The window manager's view of the player's companions, guild and party, as far as the
    // session keeps them yet: -1 ids for no pet, homunculus or mercenary.
    int m_homunId = -1;
    int m_merId = -1;
    // The own homunculus and mercenary have come into view on this map and are alive.
    int m_isHomunculusOnMap = 0;
    int m_isMercenaryOnMap = 0;
    int m_charCount = 0;
    std::string m_serverName; // name of the chosen server
    uint8_t m_charName[64] = {};
    uint8_t m_charSelectBlock[1008] = {};
    int m_sex = 0;                // first copy
    uint32_t m_ownStateFlags = 0; // the own option bits
    int m_playerCellX = 0;
    int m_playerCellY = 0;
    int m_playerDir = 0;
    // The own character's pace, reach, states and look, from the chosen character and the zone
    // packets; the local player's actor is dressed from them at each map entry.
    int m_ownMoveSpeed = 150; // ms per cell
    // The local player's attack range in cells; the zone server tells it.
    int m_playerAttackRange = 1;
    int m_ownBodyState = 0;
    int m_ownHealthState = 0;
    int m_ownHead = 0;
    int m_ownWeapon = 0;
    int m_ownAccessory = 0;
    int m_ownAccessory2 = 0;
    int m_ownAccessory3 = 0;
    int m_ownShield = 0;
    int m_ownHeadPalette = 0;
    int m_ownBodyPalette = 0;
    int m_ownRobe = 0;
    // The mean reply delay of the last time-sync exchanges (ms).
    uint32_t m_averageReplyDelay = 0;
    // The last three reply delays, oldest first, of which m_pingSampleCount are kept.
    uint32_t m_pingSamples[3] = {};
    int m_pingSampleCount = 0;
    int Bgm_Volume = 100;
    int AutoOpen1to1Window = 1;
    int PlaySound_Open1to1Window = 1;
    int AutoOpen1to1Window_Friend = 1;
    int m_isItemSnap = 0;
    int m_monsterSnapOn_Skill = 0;
    int m_monsterSnapOn_NoSkill = 0;
    int m_petId = -1;
    int m_petKind = -1;
    char m_petName[32] = {};
    // The item id of the own pet's accessory, 0 for none.
    int m_petAccessory = 0;
    int m_petValues[8] = {};
    // What the pet's information packet adds to them: the name was changed already, the level
    // and the hunger before its last change.
    int m_petNameChanged = 0;
    int m_petLevel = 0;
    int m_petPrevHunger = 0;
    uint8_t MouseExclusive = 1;
    uint32_t m_accountId = 0;
    int m_charId = 0;
    // The own character's looks the actors keep: the font of its chat balloons, the aura
    // option (1 the full aura), the progress bar the server started (the cast gauge's end
    // reports it) and the poison tint.
    int m_chatFont = 0;
    int m_auraOption = 1;
    int m_progressBarFlag = 0;
    // The own battleground team and mark, which the other actors' marks are told against.
    uint8_t m_ownTeam = 0;
    int m_poisonFlag = 0;
    int m_job = 0;
    int m_baseExpLimit = 0;
    int m_jobExpLimit = 0;
    int m_baseLevel = 0;
    int m_jobLevel = 0;
    int m_statRaiseCosts[6] = {};
    int m_statBonuses[6] = {};
    int m_monsterSnapOn = 0; // the snap flag in force
    int m_hp = 0;
    int m_maxHp = 0;
    int m_sp = 0;
    int m_maxSp = 0;
    // In tenths of what the server sends.
    int m_weight = 0;
    int m_maxWeight = 0;
    int m_homunInfo[6] = {};
    int m_merInfo[6] = {};
    char m_homunName[32] = {};
    char m_merceName[32] = {};
    int m_fourthCompanionId = -1;
    // The own homunculus's and mercenary's values of their information windows as the zone
    // server last sent them; HP and SP are in m_homunInfo and m_merInfo (the gauges') and in
    // the AI values, the homunculus's hunger in m_homunInfo[4] with its maximum after it.
    struct HomunStatus {
        int flags = 0; // bit 0: the name was changed and stays
        int level = 0;
        int intimacy = 0;
        int accessory = 0; // item id, 0 none
        int stats[8] = {};
        int exp = 0;
        int maxExp = 0;
        int lastHungerWarning = 0; // the hunger the last starvation warning was given at
    };
    struct MerceStatus {
        int valid = 0; // its information has come
        int spriteJob = 0;
        int stats[8] = {};
        int level = 0;
        uint32_t expireTime = 0; // seconds since 1970
        int faith = 0;
        int summonCount = 0;
        int killCount = 0;
    };
    HomunStatus m_homunStatus;
    MerceStatus m_merceStatus;
    int m_status673Value = 0;
    int m_status260 = 0;       // the own character has status 260
    int m_homunMotionWait = 0; // the AI hosts' motion-wait flags
    // The pending move orders of the game mode's Alt-click.
    struct MoveOrder {
        int x = 0, y = 0, active = 0;
    };
    MoveOrder m_homunMoveOrder;
    MoveOrder m_mercMoveOrder;
    int m_showNoDamageMark = 1; // marks over attackers whose hits did nothing
    int m_effectVariant = 0;    // set by map property 3
    // The own companions' values that their AI scripts read; the homunculus's performance
    // value is m_homunMotionWait.
    struct CompanionAIValues {
        int hp = 0, maxHp = 0, sp = 0, maxSp = 0;
        int attackRange = 0;
        int attackDelay = 0; // ms
    };
    CompanionAIValues m_homunAIValues;
    CompanionAIValues m_merAIValues;
    int m_homunType = 0; // its job
    int m_homunUserAI = 0;
    // The companion command modes and their chosen targets, and the companions' walk-goal marks.
    uint8_t m_homunCommand = 0;
    uint8_t m_merCommand = 0;
    uint32_t m_homunCommandTarget = 0;
    uint32_t m_merCommandTarget = 0;
    // HP, maximum HP, SP and maximum SP of the fourth companion.
    int m_fourthInfo[4] = {};
    int m_merUserAI = 0;
    int m_traceAI = 0;
    uint32_t m_loginId1 = 0;
    uint32_t m_loginId2 = 0;
    uint32_t m_loginAcceptTime = 0;
    char m_lastLoginText[27] = {};
    int m_accountChoice = -1;
    char m_accountName[64] = {};
    uint8_t m_charSlotCount = 0;
    uint8_t m_premiumSlotFirst = 0;
    uint8_t m_lastUsableSlot = 0;

    // ---- character values: the own character's numbers the zone server keeps up to date
    int m_param3 = 0; // kept for the server; nothing shows it
    int m_manner = 0; // negative: minutes of chat, skill and item ban left
    int m_statusPoints = 0;
    int m_skillPoints = 0;
    int m_baseExp = 0;
    int m_jobExp = 0;
    // STR, AGI, VIT, INT, DEX and LUK.
    int m_stats[6] = {};
    // attPower to plusASPD, in the order of their parameter ids.
    static constexpr int kDerivedValues = 14;
    int m_derivedValues[kDerivedValues] = {};
    // The inventory index of the egg whose pet is out, from the equipment list; -1 for none.
    int m_outPetEggIndex = -1;
};
