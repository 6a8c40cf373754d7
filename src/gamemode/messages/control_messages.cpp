// Game control, status and camera messages: leaving the game, the engaged attack, the pointer
// mark, the player gauge, the camera shake and the chat-command bridge. The requests they carry
// (movement, status points, emotions, operator and ranking requests) are in control_requests.cpp.

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "actors/mouse_pointer.h"
#include "actors/player.h"
#include "app/app_globals.h"
#include "app/login_state.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/sound/sound_system.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "text/msg_string.h"
#include "ui/controls/gage.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr int kLostConnectionMsg = 2;
// The box result that keeps the player on the map.
constexpr int kStayOnMapResult = 223;
constexpr const char* kLoginWorld = "login.rsw";

constexpr float kShakeFocus = 1.0f;
constexpr float kShakeDistance = 0.24f;
constexpr float kShakeLatitude = 0.2f;
// Asked lengths up to this one shake for the view's default length.
constexpr intptr_t kLongestDefaultShake = 649;

constexpr int kGaugeWidth = 60;
constexpr int kGaugeHeight = 9;

// The window of the command list, redrawn after a command ran.
constexpr int kCommandListWindow = 112;

} // namespace

intptr_t Disconnected(CGameMode& mode, const ModeMsgArgs&) {
    mode.m_isLeaving = 1;
    mode.m_leaveRequestTime = platform::timeGetTime();
    if (CVelConnection* connection = ConnectionInstance())
        connection->CloseConnection();
    const int answer = g_windowMgr.ErrorMsg(GetMsgStr(kLostConnectionMsg), 0, 1, 0, 0,
                                            CodePageLiteral("메시지", 949));
    if (answer != kStayOnMapResult)
        mode.SendMsg(MM_RETURN_TO_LOGIN, 0, 0, 0, 0);
    return 0;
}

intptr_t ReturnToLogin(CGameMode&, const ModeMsgArgs&) {
    g_waitRawAccountId = 0;
    g_loginStartState = kLoginWindow;
    g_modeMgr.Switch(0, kLoginWorld);
    return 0;
}

intptr_t ShowPointerMark(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.ShowMousePointerAt(float(msg.a1), float(msg.a2), int(msg.a3));
    return 0;
}

intptr_t HidePointerMark(CGameMode& mode, const ModeMsgArgs& msg) {
    if (mode.m_mousePointer)
        mode.m_mousePointer->SendMsg(nullptr, CMousePointer::kMsgHideAfter, msg.a1, 0, 0);
    // Noted as well: the actors' tests follow the player's requests through the kept list.
    return KeepPlayerRequest(mode, msg);
}

intptr_t GetRswName(CGameMode& mode, const ModeMsgArgs&) {
    return reinterpret_cast<intptr_t>(mode.m_rswName);
}

intptr_t SetAttackEngaged(CGameMode& mode, const ModeMsgArgs& msg) {
    mode.m_isAttackHeld = int(msg.a1);
    if (msg.a1 == 0)
        mode.m_pcUnderCursorId = mode.m_monsterUnderCursorId = 0;
    return KeepPlayerRequest(mode, msg);
}

intptr_t EmotionDone(CGameMode& mode, const ModeMsgArgs&) {
    mode.m_isEmotionPending = 0;
    return 0;
}

intptr_t TogglePlayerGage(CGameMode& mode, const ModeMsgArgs&) {
    if (mode.m_playerGage) {
        g_windowMgr.RemoveWindow(mode.m_playerGage);
        mode.m_playerGage = nullptr;
        return 0;
    }
    // The gauge hangs under the player: without one there is nowhere to put it.
    const CPlayer* player = mode.m_world ? mode.m_world->m_player : nullptr;
    if (!player)
        return 0;
    auto* gauge = new (std::nothrow) UIPlayerGage;
    if (!gauge)
        return 0;
    gauge->SetHpPointers(&g_session.m_hp, &g_session.m_maxHp);
    gauge->SetSpPointers(&g_session.m_sp, &g_session.m_maxSp);
    gauge->Create(kGaugeWidth, kGaugeHeight);
    gauge->Move(player->m_screenX - kGaugeWidth / 2,
                player->m_screenY + int(float(ScaleScreenY(12)) * player->m_zoom));
    g_windowMgr.AddWindowBottom(gauge);
    mode.m_playerGage = gauge;
    return 0;
}

intptr_t ShakeView(CGameMode& mode, const ModeMsgArgs& msg) {
    if (!mode.m_view)
        return 0;
    // The view takes 1 for its short shake and 0 for its default one.
    uint32_t duration = 0;
    if (msg.a1 == 1)
        duration = 1;
    else if (msg.a1 > kLongestDefaultShake)
        duration = uint32_t(std::min<intptr_t>(msg.a1, UINT32_MAX));
    mode.m_view->StartShake(1, duration, kShakeFocus, kShakeDistance, kShakeLatitude);
    return 0;
}

intptr_t SetView(CGameMode& mode, const ModeMsgArgs& msg) {
    const auto* focus = reinterpret_cast<const float*>(msg.a1);
    const auto* distance = reinterpret_cast<const float*>(msg.a2);
    const auto* latitude = reinterpret_cast<const float*>(msg.a3);
    if (mode.m_view && focus && distance && latitude)
        mode.m_view->SetShakeAmplitudes(*focus, *distance, *latitude);
    return 0;
}

intptr_t RunChatCommand(CGameMode& mode, const ModeMsgArgs& msg) {
    // The parser's argument list, or none.
    static const std::vector<std::string> kNoArgs;
    const auto* args = reinterpret_cast<const std::vector<std::string>*>(msg.a2);
    mode.RunChatCommandLine(int(msg.a1), args ? *args : kNoArgs);
    if (UIWindow* list = g_windowMgr.GetWindow(kCommandListWindow))
        list->Invalidate();
    return 0;
}

intptr_t ApplyBgmOption(CGameMode& mode, const ModeMsgArgs&) {
    if (g_session.isBgmOn)
        PlayStream(mode.m_bgmFileName.c_str(), 0);
    else
        StopStream();
    return 0;
}
