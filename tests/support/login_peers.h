#pragma once
// Scripted account, character and zone servers for the login road. Each serves its script on a
// thread of its own: accept, expect exactly some bytes (or take a count of bytes), send, close.
// What the client sent is kept for the test to check every byte; a mismatch is noted.

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/scripted_peer.h"

using Bytes = std::vector<uint8_t>;

class ScriptedLoginPeer {
public:
    ScriptedLoginPeer() = default;
    ~ScriptedLoginPeer();
    uint16_t Port() const { return m_peer.Port(); }

    // Script steps, run in order once Start is called.
    void Accept();
    void Expect(const Bytes& bytes);
    void Take(size_t count); // any bytes; kept for the test
    void Send(const Bytes& bytes);
    void Close();
    // The server busy elsewhere for a while: the next step comes that much later.
    void Pause(int ms);
    void Start();
    // Fills the accept queue now, so that the client's connect is not taken until the script's
    // Accept (call before the client connects).
    bool HoldConnect() { return m_peer.HoldNextConnect(); }
    // Waits for the script's end; false when it did not end in time or a step failed.
    bool Finish(int timeoutMs = 5000);
    bool Done() const;
    std::vector<Bytes> Received() const;
    std::vector<std::string> Problems() const;
    // How long each step waits for the client; set before Start.
    int m_stepTimeoutMs = 8000;

private:
    struct Step {
        enum Kind { kAccept, kExpect, kTake, kSend, kClose, kPause } kind;
        Bytes bytes;
        size_t count = 0;
    };
    void Serve();

    ScriptedPeer m_peer;
    std::vector<Step> m_steps;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Bytes> m_received;
    std::vector<std::string> m_problems;
    bool m_done = false;
};

// ---- packets of the servers, built from tables of accounts and characters
struct AccountRow {
    std::string name;
    std::string password;
    uint32_t accountId = 0;
    uint32_t loginId1 = 0;
    uint32_t loginId2 = 0;
    uint8_t sex = 1;
};
struct ServerRow {
    uint8_t ip[4] = {127, 0, 0, 1};
    uint16_t port = 0;
    std::string name;
    uint16_t users = 0;
    uint16_t kind = 0;
    uint16_t isNew = 0;
};
struct CharacterRow {
    uint32_t charId = 0;
    std::string name;
    uint8_t slot = 0;
    uint16_t job = 0;
    uint16_t level = 1;
    std::string map = "prontera.gat";
    uint16_t head = 0;
    uint16_t headPalette = 0;
    uint32_t jobLevel = 0;
    uint32_t hp = 0, maxHp = 0;
    uint16_t sp = 0, maxSp = 0;
    uint16_t speed = 0;
    uint32_t money = 0;
    std::array<uint8_t, 6> stats{}; // STR, AGI, VIT, INT, DEX, LUK
    uint32_t deleteTime = 0;        // when a reserved deletion may go through; 0: none
    uint32_t exp = 0;
    uint16_t statusPoints = 0, skillPoints = 0;
    uint16_t weapon = 0; // the look of the weapon worn
};

Bytes Le16(uint16_t v);
Bytes Le32(uint32_t v);
Bytes Field(const std::string& text, size_t size);
Bytes Cat(std::initializer_list<Bytes> parts);
// A packet of an id and body; with variable set its length follows the id.
Bytes Packet(uint16_t id, const Bytes& body, bool variable = false);
Bytes AccountAccept(const AccountRow& account, const std::vector<ServerRow>& servers);
Bytes CharacterRecord(const CharacterRow& c);
// Nine slots; slots from premiumFirst to the last usable one (8) are premium.
// billing: the list's 20-byte billing block (empty: all zero).
Bytes CharacterList(const std::vector<CharacterRow>& chars, uint8_t premiumFirst = 0,
                    const Bytes& billing = {});
Bytes ZoneAddress(uint32_t charId, const std::string& map, uint16_t port);
Bytes ZoneAccept(uint32_t tick, uint8_t b0, uint8_t b1, uint8_t b2);

// The keys of the zone id scrambler as the server side computes them.
std::vector<uint16_t> ZoneKeys(uint32_t state, uint32_t mul, uint32_t add, int n);
