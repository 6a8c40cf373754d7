#pragma once
// The demo map as the demo zone server keeps it for the one player on it: four monsters of two
// kinds that wander and can be fought, a guide who stands by the start, a passer-by who walks a
// loop and talks, the player's values, inventory and skills. It answers the client's packets
// and lets the map live on between them; the socket is the server's.

#include <cstdint>
#include <string>
#include <vector>

#include "demo_zone_packets.h"

// The demo's monster and NPC kinds, which the generated data names and draws.
inline constexpr int kDemoSlimeJob = 1002;
inline constexpr int kDemoBeetleJob = 1003;
inline constexpr int kDemoGuideJob = 100;
inline constexpr int kDemoWalkerJob = 0;
inline constexpr char kDemoWalkerName[] = "Wanderer";
inline constexpr char kDemoGuideName[] = "Guide";

// Items the demo player carries and monsters drop.
inline constexpr int kDemoPotionItem = 501;
inline constexpr int kDemoWeaponItem = 1201;
inline constexpr int kDemoArmourItem = 2301;
inline constexpr int kDemoDropItem = 909;

class DemoZone {
public:
    struct Monster {
        uint32_t id;
        int job;
        int x, y;
        int hp;
        uint32_t nextMove; // ms
        bool alive;
        uint32_t respawnAt;
    };

    DemoZone(uint32_t accountId, std::string playerName, int startX, int startY, uint32_t now);

    // The answer to one whole client packet, its id already plain. False when the packet is
    // one the demo cannot follow: the server then ends the connection.
    bool OnPacket(const uint8_t* packet, size_t length, uint32_t now, Bytes& out);
    // What happens on the map by itself up to `now`.
    void Tick(uint32_t now, Bytes& out);
    // Lines for the server's log since the last call.
    std::vector<std::string> TakeNotes();

    const std::vector<Monster>& Monsters() const { return m_monsters; }
    int PlayerHp() const { return m_hp; }
    int PlayerLevel() const { return m_level; }
    bool Entered() const { return m_entered; }

private:
    struct Handler {
        uint16_t id;
        void (DemoZone::*handle)(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    };
    struct GroundItem {
        uint32_t id;
        int item;
        int x, y;
    };
    static const Handler kHandlers[];

    void OnMapLoaded(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnSyncTime(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnMove(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnChat(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnWhisper(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnActorName(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnAct(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnPickUp(const uint8_t* p, size_t length, uint32_t now, Bytes& out);
    void OnUseItem(const uint8_t* p, size_t length, uint32_t now, Bytes& out);

    void SendValues(Bytes& out) const;
    void SendInventory(Bytes& out) const;
    void SendSkills(Bytes& out) const;
    void SendMonster(const Monster& m, uint16_t id, Bytes& out) const;
    void SendStanding(uint32_t id, int type, int job, int x, int y, const std::string& name,
                      uint16_t packet, Bytes& out) const;
    void SendParam(int param, uint32_t value, Bytes& out) const;
    void SendHit(uint32_t source, uint32_t target, int damage, uint32_t now, Bytes& out) const;
    void Kill(Monster& m, uint32_t now, Bytes& out);
    void GainExp(int exp, Bytes& out);
    void MoveMonsters(uint32_t now, Bytes& out);
    void MoveWalker(uint32_t now, Bytes& out);
    void Note(const std::string& line) { m_notes.push_back(line); }
    uint32_t Random(uint32_t below);
    Monster* FindMonster(uint32_t id);

    uint32_t m_accountId;
    std::string m_playerName;
    bool m_entered = false;
    int m_x, m_y;
    int m_hp = 120, m_maxHp = 150, m_sp = 40, m_maxSp = 40;
    int m_level = 1, m_exp = 0, m_potions = 5;
    uint32_t m_zeny = 500;
    std::vector<Monster> m_monsters;
    std::vector<GroundItem> m_ground;
    uint32_t m_nextItemId = 5000001;
    int m_drops = 0; // carried drop items
    // The passer-by: where on its loop it is and when it next steps and talks.
    size_t m_walkerCorner = 0;
    uint32_t m_walkerNextMove, m_walkerNextLine;
    size_t m_walkerLine = 0;
    uint32_t m_nextBroadcast, m_nextRegen;
    uint32_t m_seed = 12345;
    std::vector<std::string> m_notes;
};
