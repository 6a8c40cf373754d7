// Party booking: the own advertisement's registration and removal, the search results, the
// advertisements changed or gone, and the players who applied to the own party. The session's
// booking store keeps them; the booking windows read it when they are laid out again.

#include <cstdint>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/party_records.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr size_t kNameBytes = 24, kMemoBytes = 37, kSummonTextBytes = 16;
constexpr size_t kSearchHead = 5, kSearchElement = 71;
constexpr size_t kApplicantHead = 8, kApplicantElement = 28;
constexpr int kRecruitListChanged = 23;

constexpr int kRegisterFailedText = 1826, kNoResultsText = 1827, kDeleteFailedText = 1828;
constexpr int kNothingToDeleteText = 1829, kRegisterWaitingText = 1941;
constexpr int kApplicationDeniedText = 2081;

struct SummonResultText {
    int result;
    int text;
};
constexpr SummonResultText kSummonResultTexts[] = {{0, 2066}, {1, 2067}, {2, 2068}, {4, 2069}};

PartyListMgr& Store() {
    return g_session.m_partyListMgr;
}

void Box(const char* text, const char* title = "메시지") {
    g_windowMgr.ErrorMsg(text, 0, 1, 0, 0, CodePageLiteral(title, 949));
}

void LayOut(int id) {
    if (UIWindow* window = g_windowMgr.GetWindow(id))
        window->Invalidate();
}

void TellRecruitList() {
    if (UIWindow* cut = g_windowMgr.GetWindow(kPartyRecruitCutWnd))
        cut->SendMsg(nullptr, kRecruitListChanged, 0, 0, 0, 0);
}

} // namespace

void OnPartyBookingAddAck(CGameMode&, const PacketIn& packet) {
    switch (int16_t(packet.U16(2))) {
    case 0:
        Store().m_recruitStartTick = platform::timeGetTime();
        g_windowMgr.MakeWindow(kSeekPartyWnd);
        if (g_windowMgr.GetWindow(kSeekPartyWnd) && g_windowMgr.GetWindow(kSeekPartyMBWnd))
            g_windowMgr.DeleteWindow(kSeekPartyMBWnd);
        break;
    case 1:
        Box(GetMsgStr(kRegisterFailedText));
        break;
    case 2:
        Box(GetMsgStr(kRegisterWaitingText));
        break;
    default:
        break;
    }
}

// The length is signed on the wire: one below the head carries no element.
void OnPartyBookingSearchAck(CGameMode&, const PacketIn& packet) {
    const int length = int16_t(packet.U16(2));
    const size_t usable =
        length > 0 && size_t(length) <= packet.Length() ? size_t(length) : packet.Length();
    std::vector<PartyBookingData> entries;
    if (length >= int(kSearchHead)) {
        for (size_t at = kSearchHead; at + kSearchElement <= usable; at += kSearchElement)
            entries.push_back(MakeBookingEntry(
                int32_t(packet.U32(at)), packet.U32(at + 4), packet.Text(at + 8, kNameBytes),
                int16_t(packet.U16(at + 32)), packet.Text(at + 34, kMemoBytes)));
    }
    Store().insertPartyList(entries, packet.U8(4));
    if (!g_windowMgr.GetWindow(kSeekPartyListWnd))
        return;
    if (entries.empty()) {
        Box(GetMsgStr(kNoResultsText));
        Store().SetMoreAds(false);
    }
    LayOut(kSeekPartyListWnd);
}

void OnPartyBookingDeleteAck(CGameMode&, const PacketIn& packet) {
    switch (int16_t(packet.U16(2))) {
    case 0:
    case 1:
        g_windowMgr.DeleteWindow(kSeekPartyWnd);
        break;
    case 2:
        Box(GetMsgStr(kDeleteFailedText));
        break;
    case 3:
        Box(GetMsgStr(kNothingToDeleteText));
        g_windowMgr.DeleteWindow(kSeekPartyWnd);
        break;
    default:
        break;
    }
}

void OnPartyBookingUpdateMemo(CGameMode&, const PacketIn& packet) {
    Store().UpdateMemo(int32_t(packet.U32(2)), packet.Text(6, kMemoBytes));
    LayOut(kSeekPartyListWnd);
}

void OnPartyBookingDeleteNotify(CGameMode&, const PacketIn& packet) {
    Store().RemoveAd(int32_t(packet.U32(2)));
    LayOut(kSeekPartyListWnd);
}

// A player applied to the own ad.
void OnPartyBookingUpdate(CGameMode&, const PacketIn& packet) {
    if (Store().AddApplicant(int32_t(packet.U32(2)), int32_t(packet.U32(6)),
                             int16_t(packet.U16(10)), packet.Text(12, kNameBytes)))
        LayOut(kSeekPartyWnd);
}

void OnPartyApplicantList(CGameMode&, const PacketIn& packet) {
    const size_t length = packet.Length();
    if (length < kApplicantHead)
        return;
    for (size_t at = kApplicantHead; at + kApplicantElement <= length; at += kApplicantElement)
        Store().AddEntry(int32_t(packet.U32(at)), packet.Text(at + 4, kNameBytes));
}

void OnPartyApplicantSummon(CGameMode&, const PacketIn& packet) {
    if (g_windowMgr.GetWindow(kPartyRecruitRecallMsgWnd))
        return;
    UIWindow* recall = g_windowMgr.MakeWindow(kPartyRecruitRecallMsgWnd);
    if (!recall)
        return;
    const std::string text = packet.Text(6, kSummonTextBytes);
    recall->SendMsg(nullptr, kWndMsgSetRecall, reinterpret_cast<intptr_t>(text.c_str()),
                    int32_t(packet.U32(2)), 0, 0);
}

void OnPartyApplicantSummonAck(CGameMode& mode, const PacketIn& packet) {
    const int result = packet.U8(6);
    for (const SummonResultText& row : kSummonResultTexts) {
        if (row.result != result)
            continue;
        const std::string text = mode.GetCharName(int32_t(packet.U32(2))) + GetMsgStr(row.text);
        Box(text.c_str(), "안내");
        return;
    }
}

void OnPartyApplicationDenied(CGameMode&, const PacketIn& packet) {
    Store().RemoveId(int32_t(packet.U32(2)));
    LayOut(kSeekPartyListWnd);
    Box(GetMsgStr(kApplicationDeniedText));
}

void OnPartyBookingDropId(CGameMode&, const PacketIn& packet) {
    Store().RemoveId(int32_t(packet.U32(2)));
    LayOut(kSeekPartyListWnd);
}

void OnPartyApplicantAdd(CGameMode&, const PacketIn& packet) {
    Store().AddEntry(int32_t(packet.U32(2)), packet.Text(6, kNameBytes));
    TellRecruitList();
    LayOut(kSeekPartyListWnd);
}

void OnPartyApplicantCancel(CGameMode&, const PacketIn& packet) {
    Store().RemoveRecruit(int32_t(packet.U32(2)));
    TellRecruitList();
    LayOut(kSeekPartyListWnd);
}

void OnPartyBookingEntryGone(CGameMode&, const PacketIn& packet) {
    Store().RemoveEntry(int32_t(packet.U32(2)));
    LayOut(kSeekPartyWnd);
}

void OnPartyBookingEntryGone2(CGameMode&, const PacketIn& packet) {
    if (!g_windowMgr.GetWindow(kSeekPartyWnd))
        return;
    Store().RemoveEntry(int32_t(packet.U32(2)));
    LayOut(kSeekPartyWnd);
}
