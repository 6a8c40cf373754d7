// The memorial dungeon's queue and state for its window, the current map's property record, and
// the shortcut bar as the server keeps it.

#include <cstdint>
#include <iterator>
#include <string>

#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/zone_record.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/connection.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr size_t kDungeonNameField = 61;
constexpr int kStateChanged = 60;
constexpr int kQueued = 0, kTimeLeft = 1, kNoTimeLeft = 2;
constexpr uint32_t kMemorialColour = 0x64FFFF, kCostumeColour = 0xFFFF64;
constexpr int kCancelledText = 1345, kSystemErrorText = 1349, kCostumesHiddenText = 1772;
constexpr int kDestroyedTexts[] = {1346, 1347, 1348}; // notify types 1 to 3
constexpr int kKeepConnectedAnswer = 223;
constexpr int kCostumesHiddenColumn = 20;
constexpr size_t kSlotBytes = 7, kSlotsAt = 2;
constexpr int kShortcutSlots = 36, kFurtherSlots = 2;

void TellMemorialWnd() {
    if (UIWindow* window = g_windowMgr.MakeWindow(kMemorialDunWnd))
        window->SendMsg(nullptr, kStateChanged, 0, 0, 0, 0);
}

// The dungeon's time to enter: with time left it can be entered, without it is in progress. The
// window is told unless nothing changed for a dungeon in progress whose window the player put
// away.
void SetEnterTime(uint32_t limit) {
    const int before = g_session.m_memorialState;
    g_session.m_memorialEnterTimeLimit = limit;
    g_session.m_memorialState = limit > 0 ? kTimeLeft : kNoTimeLeft;
    const bool unchanged = g_session.m_memorialState == before;
    if (!(unchanged && g_session.m_memorialState == kNoTimeLeft && !g_memorialDunPosSet))
        TellMemorialWnd();
}

} // namespace

void OnMemorialQueueInfo(CGameMode&, const PacketIn& packet) {
    g_session.m_memorialDunName = packet.Text(2, kDungeonNameField);
    g_session.m_memorialQueuePosition = int16_t(packet.U16(63));
    g_session.m_memorialState = kQueued;
    TellMemorialWnd();
}

void OnMemorialQueuePosition(CGameMode&, const PacketIn& packet) {
    const int position = int16_t(packet.U16(2));
    g_session.m_memorialQueuePosition = position;
    UIWindow* window = g_windowMgr.MakeWindow(kMemorialDunWnd);
    if (position < 0) {
        g_windowMgr.DeleteWindow(kMemorialDunWnd);
        PrintChatLine(GetMsgStr(kCancelledText), kMemorialColour);
        return;
    }
    g_session.m_memorialState = kQueued;
    if (window)
        window->SendMsg(nullptr, kStateChanged, 0, 0, 0, 0);
}

void OnMemorialInfo(CGameMode&, const PacketIn& packet) {
    g_session.m_memorialDunName = packet.Text(2, kDungeonNameField);
    g_session.m_memorialDestroyTime = packet.U32(63);
    SetEnterTime(packet.U32(67));
}

void OnMemorialNotify(CGameMode&, const PacketIn& packet) {
    const uint32_t type = packet.U32(2);
    const uint32_t limit = packet.U32(6);
    if (type == 0) {
        SetEnterTime(limit);
        return;
    }
    g_session.m_memorialEnterTimeLimit = limit;
    g_session.m_memorialState = limit > 0 ? kTimeLeft : kNoTimeLeft;
    g_windowMgr.DeleteWindow(kMemorialDunWnd);
    if (type <= std::size(kDestroyedTexts))
        PrintChatLine(GetMsgStr(kDestroyedTexts[type - 1]), kMemorialColour);
}

void OnMemorialError(CGameMode& mode, const PacketIn&) {
    if (!g_windowMgr.GetWindow(kMemorialDunWnd))
        return;
    g_windowMgr.DeleteWindow(kMemorialDunWnd);
    if (CVelConnection* connection = ConnectionInstance())
        connection->CloseConnection();
    const int answer = g_windowMgr.ErrorMsg(GetMsgStr(kSystemErrorText), 0, 1, 0, 0,
                                            CodePageLiteral("메시지", 949));
    if (answer != kKeepConnectedAnswer)
        mode.SendMsg(MM_RETURN_TO_LOGIN, 0, 0, 0, 0);
}

// A record of more values than a record holds, or of an index outside the table, is ignored.
void OnMapProperty(CGameMode&, const PacketIn& packet) {
    if (!g_session.SetMapInfoRecord(packet.At(0), packet.Length()))
        return;
    if (g_session.GetMapInfoColumn(kCostumesHiddenColumn) != 0)
        PrintChatLine(GetMsgStr(kCostumesHiddenText), kCostumeColour);
    ZoneRecord<2> done(PACKET_CZ_MAP_PROPERTY_DONE);
    done.Send();
}

// Both forms: the bar's 36 slots in order, then the two further slots from the packet's 37th
// and 38th; the slots a form does not carry stay empty.
void OnShortcutList(CGameMode&, const PacketIn& packet) {
    g_session.ClearShortcutSlots();
    g_session.ClearShortcutSlots2();
    const size_t carried =
        packet.Length() > kSlotsAt ? (packet.Length() - kSlotsAt) / kSlotBytes : 0;
    for (size_t slot = 0; slot < carried && slot < size_t(kShortcutSlots + kFurtherSlots); ++slot) {
        const size_t at = kSlotsAt + slot * kSlotBytes;
        auto& entry = g_session.m_shortcutSlots[slot];
        entry.kind = packet.U8(at);
        entry.id = int32_t(packet.U32(at + 1));
        entry.count = int16_t(packet.U16(at + 5));
    }
}
