// The requests that put the mode into its actor-targeting state for a special item use, the
// results they lead to, and the partner's name.

#include <cstring>

#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// The handlers here pass a fixed packet id to one of two lookups, and the tables decide what
// follows. A targeting request writes the skill-use fields of the mode, which is how a later step
// can tell which special use is waiting for an actor. A result is turned into a success or failure
// value and sent to the window its row names. The partner name takes no table: it is copied from
// the packet straight into the mode.
constexpr int kWaitingForActorTarget = 2;

struct TargetingRow {
    uint16_t id;
    int useId;
};
constexpr TargetingRow kTargetingRequests[] = {
    {PACKET_ZC_CAPTURE_TARGET, 10000},
    {PACKET_ZC_PROPOSE_TARGET, 20000},
    {PACKET_ZC_ADOPT_TARGET, 20001},
    {PACKET_ZC_CAPTURE_TARGET2, 40000},
};

struct ResultRow {
    uint16_t id;
    int windowId;
};
// The pet taming window and the collection window.
constexpr ResultRow kResultWindows[] = {
    {PACKET_ZC_CAPTURE_RESULT, 91},
    {PACKET_ZC_COLLECTION_RESULT, 196},
};
constexpr int kResultMessage = 80;
constexpr int kResultSuccess = 7;
constexpr int kResultFailure = 3;
constexpr size_t kPartnerNameField = 24;

// Level 0 and the row's use id go in together with the waiting state: PACKET_ZC_ADOPT_TARGET
// leaves state 2, level 0, id 20001. An id without a row changes nothing.
void StartTargeting(CGameMode& mode, uint16_t id) {
    for (const TargetingRow& row : kTargetingRequests) {
        if (row.id != id)
            continue;
        mode.m_skillUseState = kWaitingForActorTarget;
        mode.m_skillUseLevel = 0;
        mode.m_skillUseId = row.useId;
    }
}

void ShowResult(const PacketIn& packet, uint16_t id) {
    for (const ResultRow& row : kResultWindows) {
        if (row.id != id)
            continue;
        // The window is looked up, not made, so a result is dropped when the lookup gives null.
        // Byte 2 of the packet decides the value sent: nonzero gives 7, zero gives 3.
        if (UIWindow* window = g_windowMgr.GetWindow(row.windowId))
            window->SendMsg(nullptr, kResultMessage, 1,
                            packet.U8(2) != 0 ? kResultSuccess : kResultFailure, 0, 0);
    }
}

} // namespace

void OnCaptureTarget(CGameMode& mode, const PacketIn&) {
    StartTargeting(mode, PACKET_ZC_CAPTURE_TARGET);
}

void OnProposeTarget(CGameMode& mode, const PacketIn&) {
    StartTargeting(mode, PACKET_ZC_PROPOSE_TARGET);
}

void OnAdoptTarget(CGameMode& mode, const PacketIn&) {
    StartTargeting(mode, PACKET_ZC_ADOPT_TARGET);
}

void OnCaptureTarget2(CGameMode& mode, const PacketIn&) {
    StartTargeting(mode, PACKET_ZC_CAPTURE_TARGET2);
}

void OnCaptureResult(CGameMode&, const PacketIn& packet) {
    ShowResult(packet, PACKET_ZC_CAPTURE_RESULT);
}

void OnCollectionResult(CGameMode&, const PacketIn& packet) {
    ShowResult(packet, PACKET_ZC_COLLECTION_RESULT);
}

void OnPartnerName(CGameMode& mode, const PacketIn& packet) {
    // The field may be full; the kept copy always ends in a zero.
    constexpr size_t kKept = sizeof mode.m_partnerName - 1;
    // The length is tested before the subtraction because size_t would wrap on a packet shorter
    // than its two id bytes.
    const size_t room = packet.Length() > 2 ? packet.Length() - 2 : 0;
    size_t n = room < kPartnerNameField ? room : kPartnerNameField;
    n = n < kKept ? n : kKept;
    // Clearing the whole array first removes the tail of a longer earlier name and supplies the
    // final zero, which memcpy does not add.
    std::memset(mode.m_partnerName, 0, sizeof mode.m_partnerName);
    if (n > 0)
        std::memcpy(mode.m_partnerName, packet.At(2), n);
}
