/*
 * Carries chat text from packets to the window manager, to the actors and to the chat log. A
 * handler takes a bounded text from its packet, finds the speaking actor, and then prints, shows a
 * balloon and logs through these functions. Texts travel as bare character pointers inside integer
 * message parameters, so the string must stay alive until the send returns.
 */
#include "gamemode/packets/chat_output.h"

#include <algorithm>
#include <cstring>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/window_mgr_messages.h"
#include "gamemode/game_mode.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/world.h"

std::string PacketTextFrom(const PacketIn& packet, size_t at, size_t limit) {
    // An offset at or past the end gives an empty text. The test also keeps the unsigned
    // subtraction below from wrapping.
    if (at >= packet.Length())
        return {};
    return packet.Text(at, std::min(limit, packet.Length() - at));
}

CGameActor* ChatActorOf(const CGameMode& mode, uint32_t id) {
    if (!mode.m_world)
        return nullptr;
    // While the world has no local player yet, the own id falls through to the ordinary actor
    // lookup.
    if (id == g_session.m_accountId && mode.m_world->m_player)
        return mode.m_world->m_player;
    return mode.m_world->GetActor(id);
}

void SayOverActor(CGameActor* actor, const std::string& text, uint32_t colour) {
    if (actor)
        actor->SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(text.c_str()),
                       intptr_t(colour), 0, 0);
}

void ShowChatWindow() {
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
}

void PrintChatLine(const std::string& line, uint32_t colour, int channel, intptr_t extra) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(line.c_str()), intptr_t(colour),
                        channel, extra);
}

void PrintChatLine(const char* line, uint32_t colour, int channel, intptr_t extra) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(line), intptr_t(colour),
                        channel, extra);
}

void PrintChatLineTwice(const std::string& line, uint32_t colour, int channel, intptr_t extra) {
    PrintChatLine(line, colour, channel, extra);
    g_windowMgr.SendMsg(kWndMgrSecondChatLine, reinterpret_cast<intptr_t>(line.c_str()),
                        intptr_t(colour), channel, extra);
}

void PrintChatRoomLine(const std::string& line, uint32_t colour) {
    g_windowMgr.SendMsg(kWndMgrRoomChatLine, reinterpret_cast<intptr_t>(line.c_str()),
                        intptr_t(colour), 0, 0);
}

// Handlers call this whatever was shown on screen; the option is tested here so that they need not
// do it.
void LogChatLine(CGameMode& mode, const std::string& line) {
    if (g_session.m_isChatAutoSaveOn)
        mode.AppendChatLog(line.c_str());
}
