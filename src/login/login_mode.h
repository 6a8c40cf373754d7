#pragma once
// The login mode (mode type 0): the state machine of the login road from the notice through the
// account, character and zone servers to the game mode, and the start of a replay.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/login_state.h"
#include "app/mode.h"
#include "login/connection_entries.h"
#include "session/character_info.h"

class UIWindow;

// An entry of the account accept's server list (32 bytes in the packet).
struct ServerEntry {
    uint8_t ip[4] = {};
    uint16_t port = 0;
    char name[21] = {};
    uint16_t userCount = 0;
    uint16_t kind = 0;
    uint16_t isNew = 0;
};

// A map of the zone list that can be chosen, with its place in the packet's list.
struct ZoneEntry {
    int32_t index = 0;
    char mapName[17] = {};
};

class CLoginMode : public CMode {
public:
    static constexpr int kMaxServers = 100;
    static constexpr int kMaxChars = kMaxCharacters;

    CLoginMode();
    ~CLoginMode() override;

    int Run() override;
    void OnInit(const char* worldName) override;
    void OnExit() override;
    void OnUpdate() override;
    void OnUpdateInactive(int poll) override;
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
    void OnChangeState(int state) override;
    CLoginMode* AsLoginMode() override { return this; }

    void CheckStateTimeouts();
    void SendKeepAlive();
    bool SetSexAndJobNames(int sex);
    bool ShowCharacterMenu(int code, bool keep);
    bool LoadConnectionEntries();
    bool LoadSubConnectionEntries(int index);
    void BuildPcRoomLogin();

    // The packet pump of the three servers; its handlers are in login_packets.h.
    void ProcessLoginPackets();
    // One packet of the pump; false when the pump must stop (a zone accept).
    bool DispatchLoginPacket(const uint8_t* packet, int length);

    // The state-4 login packets.
    void SendAccountLogin();
    void SendDigestAnswer(const uint8_t* challenge, int length);
    // "Connection failure": close, message text in a box of kind, then state 3.
    void ConnectionFailure(int text, int kind);
    // Wipes the secrets and every buffer that held them.
    void WipeSecrets();
    // The server list's line of entry i.
    std::string ServerLine(int i) const;
    // Puts a record into m_chars (at most kMaxChars); false when full.
    bool AddChar(const CHARACTER_INFO& info);
    void RemoveCharOfSlot(int slot);
    CHARACTER_INFO* FindCharOfSlot(int slot);
    CHARACTER_INFO* FindCharById(uint32_t id);
    void TakeSelectedCharacter();
    void WriteBillingText(char* out, size_t size) const;
    // The wait window shows the text; any other window is left alone.
    static void SetWaitText(UIWindow* wait, const char* text);

    int m_makeCharValues[8] = {};
    char m_text64[64] = {};
    char m_deleteKey[128] = {};
    char m_password[64] = {};
    char m_accountName[64] = {};
    int m_serverCount = 0;
    int m_charCount = 0;
    uint32_t m_stateEnteredAt = 0;
    ServerEntry m_servers[kMaxServers];
    CHARACTER_INFO m_chars[kMaxChars];
    std::string m_background;
    uint8_t m_billing[20] = {};
    uint32_t m_nextKeepAlive = 0;
    UIWindow* m_waitWnd = nullptr;
    int m_secondPasswordFailures = 0;
    std::vector<int> m_menuCodes;
    std::vector<ConnectionEntry> m_connections;
    std::vector<ConnectionEntry> m_subConnections;
    uint8_t m_savedLangTextMark = 0;
    int m_accountChoice = -1;
    std::vector<ZoneEntry> m_zones;
    int m_enteredState = -1; // the state whose entry action ran last

private:
    void Frame(bool drawSerial);
    void DrawBackdrop();
    void SetWallpaper();
    void ShowWaitWindow(int message);
    // A list window takes one row with its balloon text; any other window is left alone.
    static void AddListRow(UIWindow* list, const std::string& row, const std::string& balloon);
    // A window list of server, connection or zone lines with its request and registry name.
    UIWindow* MakeListWindow(int request, const char* valueName);
    // The entry step of each state, run by OnChangeState (login_states.cpp).
    struct StateStep {
        int state;
        void (CLoginMode::*enter)();
    };
    static std::span<const StateStep> StateSteps();
    void EnterNotice();
    void EnterAgreement();
    void EnterAccountChoice();
    void EnterLoginWindow();
    void EnterAccountServerState();
    void EnterCharServerState();
    void EnterServerSelect();
    void EnterCharSelect();
    void EnterCharMake();
    void SendCharChoice();
    void SendCharMake();
    void SendCharDelete();
    void EnterZoneServerState();
    void EnterSubAccountChoice();
    void EnterUnitedCharSelect();
    void OpenReplay();
    void EnterReplayServers();
    void StartReplay();
    void ShowReplayWarning(int request);
    void EnterReplayNotice();
    void EnterReplayFileNotice();
    void EnterZoneSelect();
    void SendZoneChoice();

    void EnterConnectionList(bool sub);
    void EnterCharacterSelect();
    void EnterAccountServer();
    void EnterCharServer();
    void EnterZoneServer();
    void EnterReplayList();
    void ResetCharacterValues();
};

// The current mode when it is the login mode, else null.
CLoginMode* CurrentLoginMode();
// A box of the message table's text (kind 0, title "메시지") unless said otherwise.
int LoginBox(const char* text, int kind = 0);
int LoginMsgBox(int msg, int kind = 0);
