// The replay hooks of the game mode: the user-interface records played back into their windows
// and the mode, the records the mode writes while recording, the pause bookkeeping and the
// replay speed handed to the actors. Records come from a file, so each is read only inside its
// own length.

#include <cstdint>
#include <string>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "gamemode/drag_record.h"
#include "gamemode/game_mode.h"
#include "net/packet_fields.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// Where the records' fields lie, counted from the record's start.
constexpr size_t kWindowAt = 6;
constexpr size_t kWindowMessageLength = 26;
constexpr size_t kTextsAt = 10;
constexpr size_t kModeMessageLength = 22;
constexpr size_t kWhisperNameAt = 6, kWhisperNameBytes = 25;
constexpr size_t kWhisperTextAt = 31, kWhisperTextBytes = 223;
constexpr size_t kWhisperLength = kWhisperTextAt + kWhisperTextBytes;
constexpr size_t kShopTitleAt = 14;
constexpr size_t kNaviMessageAt = 10, kNaviValueAt = 14, kNaviTextAt = 18;

// The window message that carries a recorded control message, and the two it is about.
constexpr int kWndRecordedMessage = 6;
constexpr int kOkMessage = kOk, kCancelMessage = kCancel;
// The vending set-up windows: the shop's own and the buying store's.
constexpr int kVendingSetupWnd = kMerchantShopMakeWnd, kBuyingSetupWnd = kBuyingStoreMakeWnd;

// The one mode message a replay plays: the special use that opens a window on an actor.
constexpr int kSpecialUseId = 10000;

constexpr uint16_t kInterfaceRecord = 2222;
constexpr uint16_t kSpecialUseRecord = 905;
constexpr int kUserEventMode = 42;

int32_t I32(const PacketIn& p, size_t at) {
    return int32_t(p.U32(at));
}

} // namespace

void PlayWindowMessageRecord(const PacketIn& record) {
    if (record.Length() < kWindowMessageLength)
        return;
    const int windowId = I32(record, kWindowAt);
    int message = I32(record, kWindowAt + 4);
    // An OK that made the shop on the recording would open it again: it is played as Cancel, and
    // the buying store's is not played at all.
    if (message == kOkMessage && windowId == kBuyingSetupWnd)
        return;
    if (message == kOkMessage && windowId == kVendingSetupWnd)
        message = kCancelMessage;
    if (UIWindow* window = g_windowMgr.GetWindow(windowId))
        window->SendMsg(nullptr, kWndRecordedMessage, message, I32(record, 14), I32(record, 18),
                        I32(record, 22));
}

void PlayWindowTextsRecord(const PacketIn& record) {
    if (record.Length() < kTextsAt)
        return;
    auto* frame = dynamic_cast<UIFrameWnd*>(g_windowMgr.GetWindow(I32(record, kWindowAt)));
    if (frame)
        frame->RestoreEditTexts(record.At(kTextsAt), record.Length() - kTextsAt);
}

void PlayShopTitleRecord(const PacketIn& record) {
    if (record.Length() < kShopTitleAt)
        return;
    const int windowId = I32(record, kWindowAt);
    if (windowId == kVendingSetupWnd || windowId == kBuyingSetupWnd)
        g_session.m_shopTitle = record.Text(kShopTitleAt, record.Length() - kShopTitleAt);
}

void PlayNavigationRecord(const PacketIn& record) {
    if (record.Length() < kNaviTextAt || I32(record, kWindowAt) != kNavigationWnd)
        return;
    UIWindow* window = g_windowMgr.GetWindow(kNavigationWnd);
    if (!window)
        return;
    const std::string text = record.Text(kNaviTextAt, record.Length() - kNaviTextAt);
    window->SendMsg(nullptr, I32(record, kNaviMessageAt), I32(record, kNaviValueAt),
                    reinterpret_cast<intptr_t>(text.c_str()), 0, 0);
}

// Only the special use this mode records is played: a file cannot make the mode run any other
// of its messages.
void CGameMode::PlayModeMessageRecord(const PacketIn& record) {
    if (record.Length() < kModeMessageLength)
        return;
    const int message = I32(record, 6), useId = I32(record, 10);
    if (message != MM_REQ_USE_SKILL || useId != kSpecialUseId)
        return;
    SendMsg(message, useId, I32(record, 14), I32(record, 18), 0);
    SendMsg(MM_CANCEL_SKILL_TARGETING, 0, 0, 0, 0);
}

void CGameMode::PlayWhisperRecord(const PacketIn& record) {
    if (record.Length() < kWhisperLength)
        return;
    m_lastWhisperName = record.Text(kWhisperNameAt, kWhisperNameBytes);
    m_lastWhisperText = record.Text(kWhisperTextAt, kWhisperTextBytes);
}

void CGameMode::NoteReplayPause(int resuming) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    const uint32_t now = platform::timeGetTime();
    if (resuming) {
        if (m_replayPauseTime == 0) {
            replay->ResetClock();
        } else if (replay->GetState() != kReplayPlayingState) {
            replay->m_timeBase += now - m_replayPauseTime;
            // Counted once: a second resume without a pause between adds nothing more.
            m_replayPauseTime = 0;
        }
    } else if (replay->GetState() == kReplayPlayingState) {
        m_replayPauseTime = now;
    }
}

void CGameMode::ApplyReplaySpeed() {
    const float factor = CReplayMgr::GetInstance()->GetSpeedFactor();
    if (!m_world)
        return;
    if (m_world->m_player)
        m_world->m_player->ScaleMotionSpeed(factor);
    for (CGameActor* actor : m_world->m_actors)
        if (actor)
            actor->ScaleMotionSpeed(factor);
}

bool CGameMode::RecordSpecialSkillUse(int message, int useId, intptr_t value2, intptr_t value3) {
    CReplayMgr* replay = CReplayMgr::GetInstance();
    if (!replay->IsRecording() || message != MM_REQ_USE_SKILL || useId != kSpecialUseId)
        return false;
    uint8_t record[kModeMessageLength];
    PacketOut p(record, sizeof record);
    p.U16(0, kInterfaceRecord);
    p.U16(2, kSpecialUseRecord);
    p.U16(4, sizeof record);
    p.U32(6, uint32_t(message));
    p.U32(10, uint32_t(useId));
    p.U32(14, uint32_t(value2));
    p.U32(18, uint32_t(value3));
    replay->WriteRecord(sizeof record, record, kUserEventMode, 0);
    return true;
}

// Whispers are private to the two who spoke: a replay file may be given to anyone.
void CGameMode::RecordWhisper(const char*, const char*) {}
