// An NPC's number and text inputs and its illustration, monster information, the screen timer,
// status values, and the results of the party's sharing option, manner points, quitting and the
// map's restrictions.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/mode_messages.h"
#include "app/window_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

constexpr uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kCyan = 0xFFFF00;
constexpr int kTakeNpcId = 28, kPartyRefresh = 60;
constexpr int kPartyChannel = 11;
constexpr size_t kIllustField = 16, kIllust2Field = 64, kNameField = 24;
constexpr int kRemovePosition = 255;
constexpr int kFirstStat = 13, kLastStat = 18;
// Monsters whose information is not shown.
constexpr int kHiddenMonsters[] = {1285, 1286, 1287, 1829, 1830};
constexpr size_t kMonsterInfoSize = 29;
constexpr int kPartySettingText = 291, kExpShareText = 292, kEachOwnText = 287, kEvenText = 288;
constexpr int kNoPartyChangeText = 373, kPlusMannerText = 387, kNoQuitText = 502;

UIWindow* MadeWindow(int id) {
    UIWindow* window = g_windowMgr.GetWindow(id);
    return window ? window : g_windowMgr.MakeWindow(id);
}

bool IsInWorld(const CGameMode& mode, uint32_t id) {
    return mode.m_world && mode.m_world->GetActor(id) != nullptr;
}

void AskNpcInput(int windowId, uint32_t npcId) {
    if (UIWindow* window = MadeWindow(windowId))
        window->SendMsg(nullptr, kTakeNpcId, npcId, 0, 0, 0);
}

struct ResultText {
    int result;
    int text;
    uint32_t colour;
};
constexpr ResultText kMannerResults[] = {{0, 854, kCyan}, {3, 830, kYellow}, {4, 833, kYellow}};
constexpr ResultText kRestrictions[] = {
    {0, 500, kRed}, {1, 501, kCyan}, {2, 1334, kCyan}, {3, 1335, kCyan}};
constexpr int kItemRestriction = 3;

template <size_t N> const ResultText* Find(const ResultText (&rows)[N], int result) {
    for (const ResultText& row : rows)
        if (row.result == result)
            return &row;
    return nullptr;
}

} // namespace

void OnNpcNumberInput(CGameMode& mode, const PacketIn& packet) {
    const uint32_t npcId = packet.U32(2);
    if (IsInWorld(mode, npcId))
        AskNpcInput(kNpcEditDialogWnd, npcId);
}

void OnNpcTextInput(CGameMode& mode, const PacketIn& packet) {
    const uint32_t npcId = packet.U32(2);
    if (npcId == 0 || IsInWorld(mode, npcId))
        AskNpcInput(kNpcTextEditDialogWnd, npcId);
}

void OnNpcIllust(CGameMode& mode, const PacketIn& packet) {
    const size_t field = packet.U16(0) == PACKET_ZC_NPC_ILLUST2 ? kIllust2Field : kIllustField;
    // The name is copied and terminated; the mode's message refuses one that is not a plain
    // file name of the illustration folder.
    const std::string name = packet.Text(2, field);
    const int position = packet.U8(2 + field);
    mode.SendMsg(MM_SET_ILLUST, reinterpret_cast<intptr_t>(name.c_str()),
                 position == kRemovePosition ? -1 : position, 0, 0);
}

void OnMonsterInfo(CGameMode&, const PacketIn& packet) {
    const int job = int16_t(packet.U16(2));
    for (int hidden : kHiddenMonsters)
        if (job == hidden)
            return;
    // The window reads the fields from its own copy, never from the pump's buffer.
    uint8_t copy[kMonsterInfoSize] = {};
    for (size_t i = 0; i < kMonsterInfoSize; ++i)
        copy[i] = packet.U8(i);
    if (UIWindow* window = MadeWindow(kMonsterInfoWnd))
        window->SendMsg(nullptr, kWndMsgShowMonster, reinterpret_cast<intptr_t>(copy), 0, 0, 0);
}

void OnScreenTimer(CGameMode&, const PacketIn& packet) {
    const int kind = packet.U8(2);
    const int seconds = int32_t(packet.U32(3));
    const int now = int(platform::timeGetTime());
    switch (kind) {
    case 0:
        g_timerValue = seconds * 1000;
        g_timerKind = 0;
        break;
    case 1:
        g_timerValue = now + seconds * 1000;
        g_timerKind = 2;
        break;
    case 2:
        g_timerValue = now - seconds * 1000;
        g_timerKind = 1;
        break;
    case 3:
        g_timerValue = seconds * 30 + 29;
        g_timerKind = 3;
        break;
    default:
        break;
    }
    g_isTimerShown = 1;
}

void OnStatValue(CGameMode&, const PacketIn& packet) {
    const int statId = int32_t(packet.U32(2));
    if (statId < kFirstStat || statId > kLastStat)
        return;
    g_session.m_stats[statId - kFirstStat] = int32_t(packet.U32(6));
    g_session.InvalidateStatusWindows();
    g_session.m_statBonuses[statId - kFirstStat] = int32_t(packet.U32(10));
    g_session.InvalidateStatusWindows();
}

void OnPartyExpOption(CGameMode&, const PacketIn& packet) {
    const int option = int32_t(packet.U32(2));
    g_session.m_partyExpShare = option;
    if (UIWindow* party = g_windowMgr.GetWindow(kPartySettingWnd))
        party->SendMsg(nullptr, kPartyRefresh, 0, 0, 0, 0);
    ShowChatWindow();
    std::string line;
    if (option == 0 || option == 1)
        line =
            FormatChecked("%s - %s : %s", {GetMsgStr(kPartySettingText), GetMsgStr(kExpShareText),
                                           GetMsgStr(option == 0 ? kEachOwnText : kEvenText)});
    else if (option == 2)
        line = GetMsgStr(kNoPartyChangeText);
    if (!line.empty())
        PrintChatLine(line, kYellow, kPartyChannel);
}

void OnMannerPointResult(CGameMode&, const PacketIn& packet) {
    if (const ResultText* row = Find(kMannerResults, int32_t(packet.U32(2))))
        PrintChatLine(GetMsgStr(row->text), row->colour);
}

void OnMannerPointGiven(CGameMode&, const PacketIn& packet) {
    if (packet.U8(2) == 0)
        PrintChatLine(FormatMsg(kPlusMannerText, {packet.Text(3, kNameField)}), kCyan);
}

void OnQuitResult(CGameMode& mode, const PacketIn& packet) {
    const int result = int16_t(packet.U16(2));
    if (result == 0) {
        if (CVelConnection* connection = ConnectionInstance())
            connection->CloseConnection();
        mode.SendMsg(MM_QUIT, 0, 0, 0, 0);
    } else if (result == 1) {
        PrintChatLine(GetMsgStr(kNoQuitText), kRed);
    }
}

void OnMapRestriction(CGameMode& mode, const PacketIn& packet) {
    const ResultText* row = Find(kRestrictions, int16_t(packet.U16(2)));
    if (!row)
        return;
    if (row->result == kItemRestriction)
        mode.m_isItemUsePending = 0;
    PrintChatLineTwice(GetMsgStr(row->text), row->colour, 0, 0);
}
