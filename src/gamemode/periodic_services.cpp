// What the frame runs for the mode besides the world: the paced emblem requests, the NPC
// illustration, the repeating sounds and the queued status raises.

#include <cstdio>
#include <cstring>
#include <iterator>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/frame_drawing.h"
#include "app/sound_play_wave.h"
#include "app/window_messages.h"
#include "gamemode/game_mode.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

constexpr uint32_t kEmblemRequestGapMs = 5000;

// Messages of the illustration window: 78 shows a picture, 34 the frame kind.
constexpr int kIllustMsgPicture = 78;
constexpr int kIllustMsgFrame = kWndMsgSetUp;

// Status ids of the raise queue, by queue index (STR, AGI, LUK, INT, VIT, DEX).
constexpr uint16_t kRaiseStatusIds[6] = {13, 14, 18, 16, 15, 17};
constexpr size_t kRaiseStatusLength = 5;

// The sound distances and scale of the repeating sounds.
constexpr int kLoopSoundFar = 250;
constexpr int kLoopSoundNear = 40;

// Where the illustration stands for a position code: the centre x and the top y.
void IllustrationPlace(int pos, int w, int h, const UIWindow& wnd, int& centreX, int& top) {
    switch (pos) {
    case 0:
    case 1:
    case 2:
        centreX = pos == 0 ? 200 : pos == 1 ? w / 2 : w - 200;
        top = h - wnd.m_h;
        return;
    case 3:
    case 4:
        centreX = w / 2;
        top = h / 2 - wnd.m_h / 2;
        return;
    default:
        centreX = 160;
        top = 0;
        return;
    }
}

// The messages that show the picture in the frame of the position code.
void SendIllustration(UIWindow& wnd, int pos, const char* name) {
    const intptr_t picture = reinterpret_cast<intptr_t>(name);
    wnd.SendMsg(nullptr, kIllustMsgFrame, -1, 0, 0, 0);
    switch (pos) {
    case 0:
    case 1:
    case 2:
        wnd.SendMsg(nullptr, kIllustMsgPicture, picture, 0, 0, 0);
        break;
    case 3:
        wnd.SendMsg(nullptr, kIllustMsgFrame, -2, 0, 0, 0);
        wnd.SendMsg(nullptr, kIllustMsgPicture, picture, 0, 0, 0);
        wnd.SendMsg(nullptr, kIllustMsgFrame, 3, 0, 0, 0);
        break;
    case 4:
        wnd.SendMsg(nullptr, kIllustMsgPicture, picture, 0, 0, 0);
        wnd.SendMsg(nullptr, kIllustMsgFrame, 4, 0, 0, 0);
        break;
    default:
        break;
    }
}

} // namespace

void CGameMode::GetScreenSize(int& w, int& h) {
    if (g_renderer && g_renderer->m_width > 0 && g_renderer->m_height > 0) {
        w = g_renderer->m_width;
        h = g_renderer->m_height;
        return;
    }
    w = ScreenWidth();
    h = ScreenHeight();
}

void CGameMode::ProcessEmblemQueue() {
    const uint32_t now = platform::timeGetTime();
    if (m_pendingEmblemGuildIds.empty() || now - m_lastEmblemRequestTime <= kEmblemRequestGapMs)
        return;
    // The message takes the id off the list and asks the server for the emblem.
    SendMsg(MM_REQ_GUILD_EMBLEM, m_pendingEmblemGuildIds.front(), 0, 0, 0);
    m_lastEmblemRequestTime = now;
}

void CGameMode::UpdateIllustration() {
    UIWindow* wnd = g_windowMgr.GetWindow(kIllustWnd);
    if (m_illustPos == -1) {
        if (wnd)
            g_windowMgr.DeleteWindow(kIllustWnd);
        return;
    }
    if (m_illustBmpName.empty())
        return;
    // A name longer than the kept text is compared as far as it was kept.
    const bool sameName =
        m_illustBmpName.compare(0, sizeof m_illustShownName - 1, m_illustShownName) == 0;
    if (wnd && m_illustPos == m_illustShownPos && sameName)
        return;
    m_illustShownPos = m_illustPos;
    std::snprintf(m_illustShownName, sizeof m_illustShownName, "%s", m_illustBmpName.c_str());
    if (!wnd)
        wnd = g_windowMgr.MakeWindow(kIllustWnd);
    if (!wnd)
        return;
    SendIllustration(*wnd, m_illustPos, m_illustShownName);
    int w = 0, h = 0, centreX = 0, top = 0;
    GetScreenSize(w, h);
    IllustrationPlace(m_illustPos, w, h, *wnd, centreX, top);
    wnd->Move(centreX - wnd->m_w / 2, top);
}

void CGameMode::ProcessLoopSounds() {
    const uint32_t now = platform::timeGetTime();
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    for (LoopSound& sound : m_loopSounds) {
        if (int32_t(now - sound.nextTime) < 0)
            continue;
        if (sound.actorId == 0) {
            PlayWave(sound.wave.c_str(), 0, 0, 0, kLoopSoundFar, kLoopSoundNear, 1.0f);
        } else if (const CGameActor* actor =
                       m_world ? m_world->GetActor(uint32_t(sound.actorId)) : nullptr) {
            // Relative to the listener, who stands at the player.
            if (player)
                PlayWave(sound.wave.c_str(), player->m_pos.x - actor->m_pos.x, 0,
                         player->m_pos.z - actor->m_pos.z, kLoopSoundFar, kLoopSoundNear, 1.0f);
        }
        sound.nextTime = now + uint32_t(sound.period);
    }
}

void CGameMode::ProcessStatRaiseQueue() {
    // The points wait until the player stands again.
    if (m_isPlayerDead)
        return;
    for (size_t i = 0; i < std::size(m_statRaiseQueue); ++i) {
        if (m_statRaiseQueue[i] == 0)
            continue;
        uint8_t packet[kRaiseStatusLength];
        PacketOut p(packet, sizeof packet);
        p.U16(0, PACKET_CZ_RAISE_STATUS);
        p.U16(2, kRaiseStatusIds[i]);
        p.U8(4, 1);
        SendZonePacket(packet, sizeof packet);
        --m_statRaiseQueue[i];
    }
}
