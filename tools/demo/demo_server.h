#pragma once
// The demo's account, character and zone servers on 127.0.0.1, each on a thread of its own,
// serving one client at a time: one account, one server in the list, the characters kept in
// the demo folder, and the demo map's zone (see demo_zone.h).

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "demo_account.h"
#include "demo_characters.h"
#include "demo_progress.h"
#include "demo_zone.h"
#include "support/scripted_peer.h"

struct DemoServerSettings {
    std::string folder;                      // where the characters file is kept
    uint16_t accountPort = kDemoDefaultPort; // 0: any free port
    std::string account = kDemoAccountName;
    std::string password = kDemoPassword;
    // The launcher token the account's token login must bring; empty: no token login.
    std::string token;
    uint8_t sex = 1;
};

class DemoServer {
public:
    explicit DemoServer(DemoServerSettings settings);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    // False, with nothing started, when a port cannot be had (another program holds it).
    bool Start();
    void Stop();
    uint16_t AccountPort() const;

    // Every line the servers noted so far; with a printer set each line also goes there.
    std::vector<std::string> Log() const;
    void SetPrinter(std::function<void(const std::string&)> printer);
    // The characters as the server holds them.
    std::vector<DemoCharacter> Characters() const;
    // What a character has made of itself, as its file in the demo folder keeps it.
    DemoProgress ProgressOf(uint32_t charId);
    // How many clients the zone server accepted.
    int ZoneEntries() const;
    // What the zone has seen of the player on it now or last.
    DemoZoneReport ZoneReport() const;

private:
    struct Login {
        uint32_t accountId = 0;
        uint32_t loginId1 = 0;
        uint32_t loginId2 = 0;
        uint32_t charId = 0; // the character chosen for the zone
        bool valid = false;
    };
    class Reader;

    void Note(const std::string& line);
    void NoteLocked(const std::string& line); // m_mutex held
    // Accepts one client after another until stopped; what a client sent is wiped after.
    void Serve(ScriptedPeer& peer, const char* name, void (DemoServer::*session)(Reader&));
    void AccountSession(Reader& in);
    void CharacterSession(Reader& in);
    void ZoneSession(Reader& in);
    void PlayZone(Reader& in, DemoZone& zone, class CPacketKeyStream& keys, uint32_t charId);
    // The character server's answers, each under the lock.
    std::vector<uint8_t> Make(const std::vector<uint8_t>& body);
    std::vector<uint8_t> Delete(uint32_t charId);
    std::vector<uint8_t> ReserveDeletion(uint32_t charId);
    std::vector<uint8_t> CancelDeletion(uint32_t charId);
    std::vector<uint8_t> Select(uint8_t slot);
    std::string CharactersPath() const;
    // m_mutex held: the character's values, read from its file on first need; a file that does
    // not read is set aside with a line in the log (told as the server that read it).
    const DemoProgress& ProgressLocked(uint32_t charId, const char* server);
    // Keeps what the zone made of the character, in memory and in its file, when it changed.
    void KeepProgress(uint32_t charId, const DemoProgress& progress);

    DemoServerSettings m_settings;
    std::unique_ptr<ScriptedPeer> m_account, m_chars, m_zone;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};

    mutable std::mutex m_mutex;
    std::vector<std::string> m_log;
    std::function<void(const std::string&)> m_printer;
    std::vector<DemoCharacter> m_characters;
    std::map<uint32_t, uint32_t> m_deleteTimes;  // reserved deletions by character id
    std::map<uint32_t, DemoProgress> m_progress; // by character id, once read
    Login m_login;
    int m_zoneEntries = 0;
    DemoZoneReport m_zoneReport;
};
