/*
 * Sets up a game mode on a world without a map, delivers packets to it and records what the chat
 * windows are told. SetUp builds the world, the player and the chat window in that order, and Run
 * then feeds packets through the mode. A chat room window can be replaced by a recording one,
 * which writes to the fixture's log through a static pointer. TearDown detaches that log and
 * resets the global session and window state before the mode goes.
 */
#include "chat_packets_test.h"
#include "zone_delivery.h"

#include <new>

namespace chat_test {

// Message 34 passes a ChatRoomInfo, whose title and member count are noted during the call; 37,
// 44, 45 and 46 carry text. These and 43 are answered with 0 and never reach the base class, even
// when no log is attached. Other messages go on to UIFrameWnd.
intptr_t RoomSpyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    Told told{message, "", b};
    if (message == 34 && a) {
        const auto* room = reinterpret_cast<const ChatRoomInfo*>(a);
        told.text = room->title;
        told.value = room->memberCount;
    } else if (message == 44 || message == 45 || message == 46) {
        told.text = TextAt(a);
    }
    if (message == 37)
        told.text = TextAt(a);
    if (message == 34 || message == 37 || message == 43 || message == 44 || message == 45 ||
        message == 46) {
        if (s_log)
            s_log->push_back(told);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void ChatPacketsTest::SetUp() {
    m_mode = std::make_unique<WhisperSpyMode>();
    AttachMaplessWorld(*m_mode);
    m_player = new SpeakingActor<CPlayer>;
    m_mode->m_world->m_objects.push_back(m_player);
    m_mode->m_world->m_player = m_player;
    RunGameMode(*m_mode, kPlayerId);
    g_session.SetCharName("Hero");
    m_chat = new ChatSpyWnd();
    m_chat->Create(600, 98);
    g_windowMgr.AddWindow(m_chat);
    // The window is entered by hand in the id table as well, so that a lookup by kNewChatWnd finds
    // the spy.
    g_windowMgr.m_idWindows[kNewChatWnd] = m_chat;
    RoomSpyWnd::s_log = &m_room;
    g_chatSeqChar = 0;
    g_chatText.clear();
    // Whispers stay in the chat window unless a test opens the sender's window itself.
    m_savedAutoOpen[0] = g_session.AutoOpen1to1Window;
    m_savedAutoOpen[1] = g_session.AutoOpen1to1Window_Friend;
    g_session.AutoOpen1to1Window = g_session.AutoOpen1to1Window_Friend = 0;
}

void ChatPacketsTest::TearDown() {
    m_texts.Restore();
    // The factory goes back to null so that later tests do not get the recording window.
    SetCatalogueFactory(kChatRoomWnd, nullptr);
    // The log belongs to this fixture, so the static pointer is cleared before the windows are
    // removed and before the fixture ends.
    RoomSpyWnd::s_log = nullptr;
    g_windowMgr.m_idWindows[kNewChatWnd] = nullptr;
    g_windowMgr.RemoveAllWindows();
    g_session.m_isNoTalkMsgOn = g_session.m_isNoTalkMsg2On = 0;
    g_session.m_isChatAutoSaveOn = g_session.m_isAutoMsgOn = 0;
    g_session.m_autoMsgText.clear();
    g_session.m_filteredIds.clear();
    g_session.GetWhisperBlockList().clear();
    g_session.ClearFriends();
    g_session.SetCharName("");
    g_chatSeqChar = 0;
    g_chatText.clear();
    g_session.AutoOpen1to1Window = m_savedAutoOpen[0];
    g_session.AutoOpen1to1Window_Friend = m_savedAutoOpen[1];
    m_mode.reset();
    EndGameMode();
}

void ChatPacketsTest::Run(const Bytes& packet) {
    Deliver(*m_mode, packet);
}

void ChatPacketsTest::SetMsg(int id, const char* text) {
    m_texts.Set(id, text);
}

// Puts the actor in both lists of the world, the general objects and the actors, while SetUp
// enters the player only among the objects.
SpeakingActor<CGameActor>* ChatPacketsTest::AddSpeaker(uint32_t id) {
    auto* actor = new SpeakingActor<CGameActor>;
    actor->m_gid = id;
    m_mode->m_world->m_objects.push_back(actor);
    m_mode->m_world->m_actors.push_back(actor);
    return actor;
}

// Must be called before the packet that opens the room, because it changes only how later windows
// are made.
void ChatPacketsTest::StandInRoomWindow() {
    SetCatalogueFactory(kChatRoomWnd, []() -> UIWindow* { return new (std::nothrow) RoomSpyWnd; });
}

std::vector<std::string> ChatPacketsTest::Texts() const {
    std::vector<std::string> texts;
    for (const Line& line : m_chat->m_seen)
        texts.push_back(line.text);
    return texts;
}

} // namespace chat_test
