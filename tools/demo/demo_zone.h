#pragma once
// The demo's two maps as the demo zone server keeps them for the one player on them: on the
// first, four monsters of two kinds that wander and can be fought, a guide who talks through a
// dialog, a wanderer who walks a loop and talks; on the second, two beetles; on each, a portal
// to the other. It answers the client's packets and lets the maps live on between them; the
// socket is the server's.

#include <cstdint>
#include <string>
#include <vector>

#include "demo_progress.h"
#include "demo_zone_packets.h"
#include "demo_zone_rules.h"

// The demo's monster and NPC kinds, which the generated data names and draws.
inline constexpr int kDemoSlimeJob = 1002;
inline constexpr int kDemoBeetleJob = 1003;
inline constexpr int kDemoGuideJob = 100;
inline constexpr int kDemoPortalJob = 45;
inline constexpr int kDemoWalkerJob = 0;
inline constexpr char kDemoWalkerName[] = "Wanderer";
inline constexpr char kDemoGuideName[] = "Guide";

// The name of a map of the demo, 0 the first.
const char* DemoMapName(int map);

// Items the demo player carries and monsters drop.
inline constexpr int kDemoPotionItem = 501;
inline constexpr int kDemoWeaponItem = 1201;
inline constexpr int kDemoArmourItem = 2301;
inline constexpr int kDemoDropItem = 909;

// What the zone has seen of the player so far, for the server's owner to read.
struct DemoZoneReport {
    int map = 0;
    int x = 0, y = 0; // the cell of the last move request
    int defeated = 0; // monsters
    int pickedUp = 0; // items
    int dropped = 0;  // pieces the player dropped on the ground
    int chatLines = 0;
    int level = 1;
    int weaponLook = 0; // the weapon look last shown on the player, 0 bare-handed
    int wears = 0, takeOffs = 0;
    int talks = 0;         // the guide's dialog answered to its end
    int closedDialogs = 0; // and closed by the client
    int skillUps = 0;      // skill levels raised
    bool quit = false;     // the client asked to leave the game
    bool toSelect = false; // the client went back to the character list
};

class DemoZone {
public:
    static constexpr uint32_t kGuideId = 110000100;
    static constexpr uint32_t kWalkerId = 150200;
    static constexpr uint32_t kFirstPortalId = 110000200;

    struct Monster {
        uint32_t id;
        int job;
        int map;
        int x, y;
        int hp;
        uint32_t nextMove; // ms
        bool alive;
        uint32_t respawnAt;
    };

    // The player as it comes: what it has made of itself so far.
    DemoZone(uint32_t accountId, std::string playerName, int startX, int startY, uint32_t now,
             const DemoProgress& progress = DemoProgress{});

    // The answer to one whole client packet, its id already plain. False when the packet is
    // one the demo cannot follow: the server then ends the connection.
    bool OnPacket(const uint8_t* packet, size_t length, uint32_t now, Bytes& out);
    // What happens on the maps by themselves up to `now`.
    void Tick(uint32_t now, Bytes& out);
    // Lines for the server's log since the last call.
    std::vector<std::string> TakeNotes();

    const std::vector<Monster>& Monsters() const { return m_monsters; }
    int PlayerHp() const { return m_progress.hp; }
    int PlayerLevel() const { return m_progress.level; }
    // What the player has made of itself, to be kept for its next visit.
    const DemoProgress& Progress() const { return m_progress; }
    int Map() const { return m_map; }
    const DemoZoneReport& Report() const { return m_report; }
    bool Entered() const { return m_entered; }

private:
    using HandlerFn = void (DemoZone::*)(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    struct Handler {
        uint16_t id;
        HandlerFn handle;
    };
    struct GroundItem {
        uint32_t id;
        int map;
        int item;
        int x, y;
    };
    static const Handler kHandlers[];

    // Entering, moving and the maps' own life (demo_zone.cpp).
    void OnMapLoaded(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnSyncTime(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnMove(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnActorName(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnQuit(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnRestart(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void SendValues(Bytes& out) const;
    void SendInventory(Bytes& out) const;
    void SendSkills(Bytes& out) const;
    void SendMonster(const Monster& m, uint16_t id, Bytes& out) const;
    void SendStanding(uint32_t id, int type, int job, int x, int y, const std::string& name,
                      uint16_t packet, Bytes& out) const;
    void SendParam(int param, uint32_t value, Bytes& out) const;
    void MoveMonsters(uint32_t now, Bytes& out);

    // The stats, the values they make and the weight (demo_zone_stats.cpp).
    void OnRaiseStatus(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void SendStats(Bytes& out) const;
    void SendWeight(Bytes& out) const;
    void SendHpSp(Bytes& out) const;
    void LevelUp(Bytes& out);
    void Warp(Bytes& out);

    // Fighting, items and skills (demo_zone_fight.cpp).
    void OnAct(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnPickUp(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnDropItem(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void SendItemFell(const GroundItem& item, Bytes& out) const;
    // The count of the carried stack at that inventory index (the potions or the drops).
    int& CarriedAt(int index) {
        return index == demo_zone::kPotionIndex ? m_progress.potions : m_progress.drops;
    }
    void OnUseItem(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnUseSkill(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnSkillUp(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void SendBasicSkill(Bytes& out) const;
    void OnWearEquip(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnTakeOffEquip(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void SendWeaponLook(Bytes& out) const;
    void SendHit(uint32_t source, uint32_t target, int damage, uint32_t now, Bytes& out) const;
    void Kill(Monster& m, uint32_t now, Bytes& out);
    void GainExp(int exp, Bytes& out);

    // Talk: chat, whispers, the guide's dialog, the wanderer (demo_zone_talk.cpp).
    void OnChat(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnWhisper(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnEmotion(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    // A party of the player alone, and no guild (demo_zone_talk.cpp).
    void OnCreateParty(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnLeaveParty(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnCreateGuild(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnContactNpc(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnNextScript(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnChooseMenu(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnCloseDialog(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void Say(const std::string& text, Bytes& out) const;
    void SendWalker(Bytes& out) const;
    void MoveWalker(uint32_t now, Bytes& out);
    void Announce(uint32_t now, Bytes& out);

    void Note(const std::string& line) { m_notes.push_back(line); }
    uint32_t Random(uint32_t below);
    Monster* FindMonster(uint32_t id);

    uint32_t m_accountId;
    std::string m_playerName;
    bool m_entered = false;
    int m_map = 0;
    int m_x, m_y;
    // A walk into a portal: the map changes when it ends.
    bool m_warpPending = false;
    uint32_t m_warpAt = 0;
    DemoProgress m_progress;
    std::vector<Monster> m_monsters;
    std::vector<GroundItem> m_ground;
    uint32_t m_nextItemId = 5000001;
    // The guide's dialog: 0 none, 1 waiting for next, 2 the menu open, 3 waiting to close.
    int m_dialog = 0;
    // The wanderer: where on its loop it is and when it next steps and talks.
    size_t m_walkerCorner = 0;
    uint32_t m_walkerNextMove, m_walkerNextLine;
    size_t m_walkerLine = 0;
    // The party the player made, empty while there is none.
    std::string m_partyName;
    uint32_t m_nextBroadcast, m_nextRegen;
    uint32_t m_seed = 12345;
    std::vector<std::string> m_notes;
    DemoZoneReport m_report;
};
