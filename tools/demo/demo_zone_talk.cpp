#include <algorithm>
#include <iterator>

#include "demo_zone.h"
#include "demo_zone_rules.h"
#include "net/packet_ids.h"

using namespace demo_zone;

namespace {

const int kWalkerLoop[][2] = {{12, 12}, {20, 12}, {28, 12}, {28, 20},
                              {28, 28}, {20, 28}, {12, 28}, {12, 20}};
const char* const kWalkerLines[] = {
    "Nice day for a walk.",
    "The beetles hit harder than the slimes.",
    "Whisper me if you are lost.",
    "The guide by the start knows the way to the meadow.",
};
constexpr char kWhisperAnswer[] = "Slimes are the easy ones; the guide by the start knows more.";
// One short line: the balloon stands centred at the top of a 640-wide screen below every window,
// and a longer one reaches under the basic information panel at the top left.
constexpr char kBroadcastText[] = "Welcome! A portal lies to the east.";

// The guide's menu and what it says to each choice.
constexpr char kGuideMenu[] = "Fighting:The portal:Nothing, thanks";
const char* const kGuideAnswers[] = {
    "Click a monster to attack it. When you are hurt, use a potion from your inventory.",
    "The portal east of here leads to a meadow, and another there leads back.",
};

constexpr size_t kLineLimit = 255;

} // namespace

// ---- chat and whispers

void DemoZone::OnChat(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    const std::string line = ReadText(p, length, 4, kLineLimit);
    if (line.empty())
        return;
    ZoneOut(out).Begin(PACKET_ZC_NOTIFY_PLAYERCHAT, 4 + line.size() + 1).Text(4, line, kLineLimit);
    ++m_report.chatLines;
    const size_t colon = line.find(" : ");
    const std::string said = colon == std::string::npos ? line : line.substr(colon + 3);
    if (m_map == 0 && (said.rfind("hello", 0) == 0 || said.rfind("hi", 0) == 0)) {
        const std::string answer = std::string(kDemoWalkerName) + " : Hello, " + m_playerName + "!";
        ZoneOut(out)
            .Begin(PACKET_ZC_NOTIFY_CHAT, 8 + answer.size() + 1)
            .U32(4, kWalkerId)
            .Text(8, answer, kLineLimit);
    }
}

void DemoZone::OnWhisper(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    const std::string to = ReadText(p, length, 4, 24);
    const bool known = to == kDemoWalkerName;
    // 0: delivered, 1: nobody of that name is here.
    ZoneOut(out).Begin(PACKET_ZC_WHISPER_RESULT).U8(2, known ? 0 : 1);
    if (!known)
        return;
    const std::string text = kWhisperAnswer;
    ZoneOut(out)
        .Begin(PACKET_ZC_WHISPER, 32 + text.size() + 1)
        .Text(4, kDemoWalkerName, 23)
        .Text(32, text, text.size());
}

// Everyone in sight sees the emotion over the player; the client waits for it before the next.
void DemoZone::OnEmotion(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 3)
        return;
    ZoneOut(out).Begin(PACKET_ZC_EMOTION).U32(2, m_accountId).U8(6, p[2]);
}

// ---- the party: made with the player as its leader and only member, left again

void DemoZone::OnCreateParty(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    const std::string name = ReadText(p, length, 2, 24);
    // 0: made, 1: already in a party, 2: the name is not usable.
    const int result = !m_partyName.empty() ? 1 : name.empty() ? 2 : 0;
    ZoneOut(out).Begin(PACKET_ZC_PARTY_CREATE_RESULT).U8(2, uint32_t(result));
    if (result != 0)
        return;
    m_partyName = name;
    constexpr size_t kMember = 46;
    ZoneOut(out)
        .Begin(PACKET_ZC_PARTY_LIST, 28 + kMember)
        .Text(4, m_partyName, 24)
        .U32(28, m_accountId)
        .Text(32, m_playerName, 24)
        .Text(56, std::string(DemoMapName(m_map)) + ".gat", 15)
        .U8(72, 0)  // the leader
        .U8(73, 0); // on line
    Note("zone server: " + m_playerName + " made the party " + m_partyName);
}

void DemoZone::OnLeaveParty(const uint8_t*, size_t, uint32_t, Bytes& out) {
    if (m_partyName.empty())
        return;
    m_partyName.clear();
    ZoneOut(out)
        .Begin(PACKET_ZC_PARTY_MEMBER_LEFT)
        .U32(2, m_accountId)
        .Text(6, m_playerName, 24)
        .U8(30, 0); // left of their own will
}

// A guild is founded with an item the demo has none of: the client says so.
void DemoZone::OnCreateGuild(const uint8_t*, size_t, uint32_t, Bytes& out) {
    constexpr uint32_t kNoFoundingItem = 3;
    ZoneOut(out).Begin(PACKET_ZC_GUILD_CREATE_RESULT).U8(2, kNoFoundingItem);
}

void DemoZone::Announce(uint32_t now, Bytes& out) {
    if (int32_t(now - m_nextBroadcast) < 0)
        return;
    const std::string text = kBroadcastText;
    ZoneOut(out).Begin(PACKET_ZC_BROADCAST, 4 + text.size() + 1).Text(4, text, text.size());
    m_nextBroadcast = now + kBroadcastMs;
}

// ---- the guide's dialog: two pages, a menu, an answer

void DemoZone::Say(const std::string& text, Bytes& out) const {
    ZoneOut(out)
        .Begin(PACKET_ZC_SAY_DIALOG, 8 + text.size() + 1)
        .U32(4, kGuideId)
        .Text(8, text, text.size());
}

void DemoZone::OnContactNpc(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 7 || ReadU32(p, 2) != kGuideId || m_map != 0 || m_dialog != 0)
        return;
    Say("[Guide]", out);
    Say("Welcome to the demo, " + m_playerName + ".", out);
    Say("Slimes and beetles roam this field.", out);
    ZoneOut(out).Begin(PACKET_ZC_WAIT_DIALOG).U32(2, kGuideId);
    m_dialog = 1;
}

void DemoZone::OnNextScript(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 6 || ReadU32(p, 2) != kGuideId || m_dialog != 1)
        return;
    Say("[Guide]", out);
    Say("What would you like to know?", out);
    const std::string menu = kGuideMenu;
    ZoneOut(out)
        .Begin(PACKET_ZC_MENU_LIST, 8 + menu.size() + 1)
        .U32(4, kGuideId)
        .Text(8, menu, menu.size());
    m_dialog = 2;
}

void DemoZone::OnChooseMenu(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 7 || ReadU32(p, 2) != kGuideId || m_dialog != 2)
        return;
    const int choice = p[6];
    if (choice == kMenuCancelled) {
        m_dialog = 0; // the client has closed the dialog itself
        return;
    }
    if (choice >= 1 && size_t(choice) <= std::size(kGuideAnswers)) {
        Say("[Guide]", out);
        Say(kGuideAnswers[choice - 1], out);
    }
    ZoneOut(out).Begin(PACKET_ZC_CLOSE_DIALOG).U32(2, kGuideId);
    m_dialog = 3;
    ++m_report.talks;
    Note("zone server: " + m_playerName + " talked to the guide");
}

void DemoZone::OnCloseDialog(const uint8_t* p, size_t length, uint32_t, Bytes&) {
    if (length < 6 || ReadU32(p, 2) != kGuideId)
        return;
    if (m_dialog == 3)
        ++m_report.closedDialogs;
    m_dialog = 0;
}

// ---- the wanderer

void DemoZone::SendWalker(Bytes& out) const {
    const int* at = kWalkerLoop[m_walkerCorner];
    SendStanding(kWalkerId, kCharacterType, kDemoWalkerJob, at[0], at[1], kDemoWalkerName,
                 PACKET_ZC_ACTOR_STANDING5_B, out);
}

// It walks and talks on the first map whether or not the player is there to see it.
void DemoZone::MoveWalker(uint32_t now, Bytes& out) {
    const bool inSight = m_map == 0;
    if (int32_t(now - m_walkerNextMove) >= 0) {
        const int* from = kWalkerLoop[m_walkerCorner];
        m_walkerCorner = (m_walkerCorner + 1) % std::size(kWalkerLoop);
        const int* to = kWalkerLoop[m_walkerCorner];
        if (inSight)
            ZoneOut(out)
                .Begin(PACKET_ZC_ACTOR_MOVE)
                .U32(2, kWalkerId)
                .Walk(6, from[0], from[1], to[0], to[1])
                .U32(12, now);
        m_walkerNextMove = now + 4000;
    }
    if (int32_t(now - m_walkerNextLine) >= 0) {
        const std::string line = std::string(kDemoWalkerName) + " : " + kWalkerLines[m_walkerLine];
        m_walkerLine = (m_walkerLine + 1) % std::size(kWalkerLines);
        if (inSight)
            ZoneOut(out)
                .Begin(PACKET_ZC_NOTIFY_CHAT, 8 + line.size() + 1)
                .U32(4, kWalkerId)
                .Text(8, line, kLineLimit);
        m_walkerNextLine = now + 25000;
    }
}
