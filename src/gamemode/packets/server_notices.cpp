// Server notices told to the player: why the server disconnected us (after which the program
// ends), the restart answer, the disconnect-character result, the players online, why a skill
// failed, skill and status notes, MVP rewards and the rates in force.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "actors/able_to_make_effect.h"
#include "actors/actor_messages.h"
#include "actors/player.h"
#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "login/login_settings.h"
#include "net/packet_fields.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/skill_info.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "world/world.h"

namespace {

// Red is the lowest byte of these colours: 0x0000FF is red, 0xFFFF00 is cyan, and the orange
// 0x0032FF is full red with 50 of green.
constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kCyan = 0xFFFF00;
constexpr uint32_t kOrange = 0x0032FF, kPink = 0xFFCDCD, kNoteColour = 0x9B9BFF;
constexpr uint32_t kRateColour = 0x62B0FF;
constexpr int kSkillChannel = 10, kStatusChannel = 7;
// OnRestartAck puts this into g_loginStartState before it changes to the login world.
constexpr int kBackToCharacterSelect = 5;
constexpr const char* kLoginWorld = "login.rsw";

// ---- disconnection reasons

// The reason of an operator's kick: the box is shown on one service type only.
constexpr int kOperatorKick = 15;

// The message number picks the text for ordinary players. A null name is allowed: the debug
// account then gets kUnknownReasonName.
struct DisconnectReason {
    int reason;
    int msg;
    const char* name; // told to the debug account
};

constexpr DisconnectReason kDisconnectReasons[] = {
    {0, 3, "BAN_UNFAIR"},
    {1, 4, "BAN_SERVER_SHUTDOWN"},
    {2, 5, "BAN_ANOTHER_LOGIN"},
    {3, 241, "BAN_DETECTED_SPEEDHACK"},
    {4, 264, "BAN_PC_OVERFLOW"},
    {5, 305, "BAN_UNDER_AGE"},
    {9, 529, "BAN_IP_OVERFLOW"},
    {10, 530, "BAN_PAY_OUT"},
    {kOperatorKick, 579, "BAN_OP_FORCE"},
    {110, 1589, nullptr},
    {113, 2021, nullptr},
};
// A reason without a row shows the same text as reason 0.
constexpr int kUnknownReasonMsg = 3;
constexpr const char* kUnknownReasonName = "매치되는 에러코드 없음.";

// An ordinary player gets the message text of the reason, while the debug account on the Korean
// service gets the reason's internal name.
std::string DisconnectText(int reason) {
    const DisconnectReason* row = nullptr;
    for (const DisconnectReason& r : kDisconnectReasons)
        if (r.reason == reason)
            row = &r;
    // A debug account of 0 means none is set. Without the test against 0, an account id of 0 would
    // pass for the debug account.
    const uint32_t debugAccount = GetLoginServiceSettings().debugAccountId;
    if (g_serviceType == kServiceKorea && debugAccount != 0 &&
        g_session.m_accountId == debugAccount)
        return row && row->name ? row->name : CodePageLiteral(kUnknownReasonName, 949);
    return GetMsgStr(row ? row->msg : kUnknownReasonMsg);
}

// ---- skill failures

struct NumberText {
    // What the key means depends on the table: a cause, a detail or a skill id, and in kLoadWords
    // the highest count a word covers.
    int key;
    // No row may use text 0, because Lookup returns 0 for a missing row and FailureMsg then prints
    // nothing.
    int msg;
};

// Causes that always print one text.
constexpr NumberText kCauseTexts[] = {
    {1, 202},   {2, 203},   {3, 808},   {5, 233},   {6, 239},   {7, 246},   {8, 247},
    {9, 580},   {11, 1396}, {12, 1397}, {13, 1398}, {14, 1399}, {15, 1400}, {16, 1401},
    {17, 1411}, {18, 1412}, {19, 1413}, {20, 1414}, {21, 1415}, {22, 1416}, {23, 1417},
    {24, 1425}, {25, 1864}, {26, 1427}, {27, 1428}, {28, 1929}, {29, 1932}, {30, 1937},
    {31, 1433}, {32, 1434}, {33, 1435}, {34, 1948}, {35, 1952}, {36, 1951}, {37, 1439},
    {40, 1450}, {43, 1453}, {50, 1462}, {51, 1474}, {52, 1475}, {53, 1476}, {54, 1477},
    {57, 1519}, {60, 1522}, {79, 1748}, {80, 1823}, {81, 1824}, {82, 1825}, {83, 1954},
};
// Cause 0 of the basic skill, by detail.
constexpr NumberText kBasicSkillTexts[] = {
    {0, 159}, {1, 160}, {2, 161}, {3, 162}, {4, 163}, {5, 164}, {6, 165}, {8, 1304},
};
// Cause 0 of a few other skills.
constexpr NumberText kSkillTexts[] = {{27, 214}, {50, 205}, {52, 207}};
// Cause 78, by detail.
constexpr NumberText kCause78Texts[] = {{4, 1863}, {11, 1691}, {13, 1692}, {14, 1692}, {22, 1994}};

constexpr int kBasicSkill = 1;
// Detail 7 has no row in kBasicSkillTexts because it prints two texts in place of one.
constexpr int kEmotionDetail = 1, kTwoTextDetail = 7;
constexpr int kTwoTextFirst = 383, kTwoTextSecond = 1304;
constexpr int kGeneralFailureText = 204, kSkillNameFailureText = 1460;
constexpr int kSpiritSkillFirst = 2217, kSpiritSkillLast = 2221;
constexpr int kSpiritValues[] = {735, 736, 737, 738};
constexpr int kCause10Text = 285;
constexpr int kItemCountText = 1536, kItemText = 1538;
constexpr int kSkillNamedText = 1559, kSkillUnnamedText = 1560;
constexpr int kCountText = 1561, kNoCountText = 1562;

// The first row with the key wins, and 0 means there is none.
int Lookup(const NumberText* rows, size_t count, int key) {
    for (size_t i = 0; i < count; ++i)
        if (rows[i].key == key)
            return rows[i].msg;
    return 0;
}

// Takes the number of rows from the array's type, so a table can grow without a change at its
// callers.
template <size_t N> int Lookup(const NumberText (&rows)[N], int key) {
    return Lookup(rows, N, key);
}

// The player's chat command flag. It silences only the general texts of causes 0, 4 and 10; texts
// for a particular cause are printed whatever it says.
bool ShowsGeneralFailures() {
    return g_chatCommandFlags.skillFail != 0;
}

void FailureLine(const std::string& text) {
    PrintChatLine(text, kRed, kSkillChannel);
}

// Text 0 is skipped, so a cause or detail missing from its table ends here without an empty red
// line.
void FailureMsg(int msg) {
    if (msg != 0)
        FailureLine(GetMsgStr(msg));
}

// A temporary item is filled only to have its name built. The identified flag is set first because
// the name is made from the item's own fields.
std::string ItemName(int itemId, bool identified) {
    ItemInfo item;
    item.SetItemId(itemId);
    item.m_identified = identified ? 1 : 0;
    return item.MakeFullName();
}

void BasicSkillFailure(CGameMode& mode, int detail) {
    // A refused emotion is no longer pending. The function still goes on to print text 160 from
    // the table.
    if (detail == kEmotionDetail)
        mode.m_isEmotionPending = 0;
    if (detail == kTwoTextDetail) {
        FailureMsg(kTwoTextFirst);
        FailureMsg(kTwoTextSecond);
        return;
    }
    FailureMsg(Lookup(kBasicSkillTexts, detail));
}

// The meaning of detail depends on the cause: a plain key, an item id and a count packed together,
// a skill id or a number. Causes without a case of their own are looked up in kCauseTexts.
void SkillFailure(CGameMode& mode, int skillId, uint32_t detail, int cause) {
    switch (cause) {
    case 0:
        ShowChatWindow();
        // The basic skill explains itself by detail, and skills 27, 50 and 52 have their own text.
        // Any other skill gets the general text, and only if the player has left such lines on.
        if (skillId == kBasicSkill)
            BasicSkillFailure(mode, int(detail));
        else if (const int msg = Lookup(kSkillTexts, skillId))
            FailureMsg(msg);
        else if (ShowsGeneralFailures())
            FailureMsg(kGeneralFailureText);
        return;
    case 4:
        if (ShowsGeneralFailures())
            FailureLine(FormatMsg(kSkillNameFailureText, {GetSkillName(skillId)}));
        return;
    case 10:
        // For skills 2217 to 2221 the own character gets the four effect values 735 to 738, one
        // message each. This does not depend on the chat flag, which decides only about the text
        // below. World and player are tested first, as either may be absent.
        if (skillId >= kSpiritSkillFirst && skillId <= kSpiritSkillLast && mode.m_world &&
            mode.m_world->m_player)
            for (int value : kSpiritValues)
                mode.m_world->m_player->SendMsg(nullptr, AM_EFFECT_VALUE, value, 0, 0, 0);
        if (ShowsGeneralFailures())
            FailureMsg(kCause10Text);
        return;
    case 71:
        // The detail holds two numbers, the item id in the high 16 bits and the count in the low
        // 16: 0x01F50003 means 3 of item 501.
        FailureLine(
            FormatMsg(kItemCountText, {ItemName(int(detail >> 16), false), int(detail & 0xFFFF)}));
        return;
    case 72:
        // Only the high half is used here, and the item is named as an identified one, unlike in
        // cause 71.
        FailureLine(FormatMsg(kItemText, {ItemName(int(detail >> 16), true)}));
        return;
    case 73:
        // Detail is a skill id here, and 0 means that no particular skill is named.
        if (detail != 0)
            FailureLine(FormatMsg(kSkillNamedText, {GetSkillName(int(detail))}));
        else
            FailureMsg(kSkillUnnamedText);
        return;
    case 74:
        // Detail is a number to show, and 0 selects the text that has no number.
        if (detail != 0)
            FailureLine(FormatMsg(kCountText, {int(detail)}));
        else
            FailureMsg(kNoCountText);
        return;
    case 78:
        FailureMsg(Lookup(kCause78Texts, int(detail)));
        return;
    default:
        // Cause 83, for example, prints text 1954, while cause 38 has no row and prints nothing.
        FailureMsg(Lookup(kCauseTexts, cause));
        return;
    }
}

// ---- user counts

constexpr int kUserCountText = 178;
// Each key is the highest count its word covers, the limit included. The rows must stay in rising
// order because the first one that fits is taken.
constexpr NumberText kLoadWords[] = {{1000, 825}, {3000, 826}, {6000, 827}, {10000, 828}};
constexpr int kHighestLoadWord = 829;

// Players on the Chinese service see a word for how full the server is; admins there, and everyone
// on other services, see the number.
std::string UserCountText(uint32_t count) {
    if (g_serviceType != kServiceChina || IsAdminAccount(int(g_session.m_accountId)))
        return FormatMsg(kUserCountText, {int(count)});
    // The word is chosen by the low 16 bits of the count. 2500 is above 1000 but not above 3000,
    // so it gives text 826; more than 10000 gives 829.
    const int low = int(count & 0xFFFF);
    for (const NumberText& row : kLoadWords)
        if (low <= row.key)
            return GetMsgStr(row.msg);
    return GetMsgStr(kHighestLoadWord);
}

// ---- status notes

struct RangeText {
    // Both ends belong to the range, so a first equal to its last covers a single kind.
    int first, last;
    // The texts of a range are numbered in the same order as its kinds: kind 23 gives 889 + 23 -
    // 21 = 891.
    int firstMsg;
};
constexpr RangeText kBlessingNotes[] = {{21, 25, 889}, {28, 32, 894}, {40, 40, 915}};
// The result is the index into this table, so the order of the texts matters.
constexpr int kAdoptionTexts[] = {899, 900, 916};

// ---- rates

constexpr size_t kRateHeader = 10, kRateElement = 7;
// Kinds are numbered 0 to 3 and index the array that RateLine reads.
constexpr int kRateKinds = 4;
constexpr int kExpRateText = 1933, kDropRateText = 1934, kDeathRateText = 1935;
constexpr int kRateDetailText = 1936;
constexpr const char* kRateRule =
    "==================================================================";

// The fields stand in the packet's order of experience, death and drop, since OnRateInfo fills
// them by position. The zeros remain for a kind the packet does not mention.
struct Rates {
    int exp = 0, death = 0, drop = 0;
};

// The member pointer picks which of the three rates to print, so one function makes all three
// lines. The arguments follow the places in the detail text: total, kind 0, kind 3, kind 1, the
// server's name, kind 2. The kinds are out of numeric order on purpose and must not be sorted.
std::string RateLine(int head, int total, const Rates (&kinds)[kRateKinds], int Rates::*value) {
    return std::string(GetMsgStr(head)) +
           FormatMsg(kRateDetailText, {total, kinds[0].*value, kinds[3].*value, kinds[1].*value,
                                       g_session.m_serverName, kinds[2].*value});
}

// ---- MVP

constexpr int kMvpItemBefore = 143, kMvpItemAfter = 144;
// The MVP texts come in halves, and the item name or the experience goes between them.
constexpr int kMvpExpBefore = 145, kMvpExpAfter = 146;
constexpr int kMvpOverweightText = 147;
constexpr int kStorageFullText = 1950;
constexpr int kDisconnectFailedText = 151, kDisconnectDoneText = 152;

} // namespace

// The connection is closed before the box is shown, and the quit message goes out at the end
// whether or not there was a box.
void OnDisconnected(CGameMode& mode, const PacketIn& packet) {
    if (CVelConnection* connection = ConnectionInstance())
        connection->CloseConnection();
    // An operator's kick is told only where that service's operators announce it.
    const int reason = packet.U8(2);
    if (reason != kOperatorKick || g_serviceType == kServiceTaiwan) {
        // The text is kept in a local string because the box is given a pointer into it.
        const std::string text = DisconnectText(reason);
        g_windowMgr.ErrorMsg(text.c_str(), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
    }
    mode.SendMsg(MM_QUIT, 0, 0, 0, 0);
}

void OnRestartAck(CGameMode&, const PacketIn& packet) {
    // The graph stays: it is read only at start-up.
    if (g_naviMgr)
        g_naviMgr->Reset();
    // Only answer 1 allows the restart. With any other the player stays in the game, although the
    // navigation has already been reset.
    if (packet.U8(2) != 1)
        return;
    if (CVelConnection* connection = ConnectionInstance())
        connection->CloseConnection();
    // The start state is set before the switch, so it is already in place when the login mode
    // takes over.
    g_loginStartState = kBackToCharacterSelect;
    g_modeMgr.Switch(0, kLoginWorld);
}

void OnDisconnectCharacterResult(CGameMode&, const PacketIn& packet) {
    ShowChatWindow();
    // The result is reversed from a success flag: 0 means done, anything else means failed.
    PrintChatLine(GetMsgStr(packet.U8(2) != 0 ? kDisconnectFailedText : kDisconnectDoneText),
                  kOrange);
}

void OnUserCount(CGameMode&, const PacketIn& packet) {
    const std::string text = UserCountText(packet.U32(2));
    ShowChatWindow();
    PrintChatLine(text, kYellow);
}

void OnSkillFailed(CGameMode& mode, const PacketIn& packet) {
    // The character is released for every answer, before the test below, so a packet that prints
    // nothing still ends the hold.
    if (mode.m_world && mode.m_world->m_player)
        mode.m_world->m_player->m_isHeld = 0;
    // A non-zero byte here means there is no failure to tell.
    if (packet.U8(8) != 0)
        return;
    // The skill id is at 2, the 32-bit detail at 4 and the cause at 9, after the byte tested
    // above.
    SkillFailure(mode, packet.U16(2), packet.U32(4), packet.U8(9));
}

void OnSkillMessage(CGameMode&, const PacketIn& packet) {
    // The packet brings the skill id at 2 and the number of a message text at 4, and the line
    // reads as the skill's name in brackets followed by that text.
    const std::string line =
        FormatChecked("[%s] %s", {GetSkillName(packet.U16(2)), GetMsgStr(int(packet.U32(4)))});
    PrintChatLine(line, kPink, kSkillChannel);
}

void OnBlessingNote(CGameMode&, const PacketIn& packet) {
    const int kind = int(packet.U32(2));
    // The ranges do not overlap, so a kind prints at most one line, and a kind in the gaps, such
    // as 26, prints none.
    for (const RangeText& row : kBlessingNotes)
        if (kind >= row.first && kind <= row.last)
            PrintChatLine(GetMsgStr(row.firstMsg + kind - row.first), kNoteColour, kStatusChannel);
}

void OnAdoptionResult(CGameMode&, const PacketIn& packet) {
    const uint32_t result = packet.U32(2);
    // The result is unsigned, so a value sent as -1 becomes very large and fails the same test as
    // any other result past the table.
    if (result < std::size(kAdoptionTexts))
        PrintChatLine(GetMsgStr(kAdoptionTexts[result]), kNoteColour);
}

void OnMvpItem(CGameMode&, const PacketIn& packet) {
    ShowChatWindow();
    // The item is named as an unidentified one, because the packet brings only its id.
    PrintChatLine(std::string(GetMsgStr(kMvpItemBefore)) + ItemName(packet.U16(2), false) +
                      GetMsgStr(kMvpItemAfter),
                  kCyan);
}

void OnMvpExp(CGameMode&, const PacketIn& packet) {
    ShowChatWindow();
    PrintChatLine(FormatChecked("%s%d%s", {GetMsgStr(kMvpExpBefore), int(packet.U32(2)),
                                           GetMsgStr(kMvpExpAfter)}),
                  kCyan);
}

void OnMvp(CGameMode& mode, const PacketIn& packet) {
    // The effect is played by the actor with this id, and nothing happens when no such actor is
    // found.
    if (CGameActor* actor = ChatActorOf(mode, packet.U32(2)))
        actor->SendMsg(nullptr, AM_EFFECT_68, 0, 0, 0, 0);
}

void OnMvpItemOverweight(CGameMode&, const PacketIn&) {
    ShowChatWindow();
    PrintChatLine(GetMsgStr(kMvpOverweightText), kRed);
}

void OnRateInfo(CGameMode& mode, const PacketIn& packet) {
    // The length the packet states is cut to what was received, so the loop below stays inside the
    // packet.
    const size_t length = std::min<size_t>(packet.U16(2), packet.Length());
    // A packet of 24 bytes has (24 - 10) / 7 = 2 elements. One shorter than its header counts as
    // having none, and then neither the balloon nor the chat changes.
    const size_t count = length < kRateHeader ? 0 : (length - kRateHeader) / kRateElement;
    if (count == 0)
        return;
    Rates kinds[kRateKinds];
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kRateHeader + i * kRateElement;
        const int kind = packet.U8(at);
        // A kind past 3 has no place in the array and is skipped. If a kind comes twice, the later
        // element wins.
        if (kind >= kRateKinds)
            continue;
        kinds[kind] = {int16_t(packet.U16(at + 1)), int16_t(packet.U16(at + 3)),
                       int16_t(packet.U16(at + 5))};
    }
    // The totals lie in the header as experience at 4, death at 6 and drop at 8, but the lines are
    // shown as experience, drop, death.
    const std::string lines[] = {
        RateLine(kExpRateText, int16_t(packet.U16(4)), kinds, &Rates::exp),
        RateLine(kDropRateText, int16_t(packet.U16(8)), kinds, &Rates::drop),
        RateLine(kDeathRateText, int16_t(packet.U16(6)), kinds, &Rates::death),
    };
    // The first line is set and the other two are added below it. The balloon is placed last, when
    // its text is complete. Without a balloon the chat lines are still printed.
    if (UITransBalloonText* balloon = mode.TouchAnnounceBalloon()) {
        balloon->SetColoredText(lines[0].c_str(), kYellow);
        balloon->AddColoredText(lines[1].c_str(), kYellow);
        balloon->AddColoredText(lines[2].c_str(), kYellow);
        mode.PlaceAnnounceBalloon();
    }
    PrintChatLine(kRateRule, kRateColour);
    for (const std::string& line : lines)
        PrintChatLine(line, kRateColour);
    PrintChatLine(kRateRule, kRateColour);
}

void OnNpcStorageFull(CGameMode&, const PacketIn&) {
    PrintChatLine(GetMsgStr(kStorageFullText), kRed);
}

void OnState96b(CGameMode&, const PacketIn&) {}
