#pragma once
// The chat packets on a game mode without a map: the chat window, the actors that speak, the
// chat-room window and the mode's whispers are spies that keep what they are told. A packet runs
// through its row of the zone dispatch table.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/login_peers.h"
#include "support/mapless_game_mode.h"
#include "support/msg_text_overrides.h"
#include "support/running_game_mode.h"
#include "text/msg_string.h"
#include "ui/controls/title_board.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/world.h"

namespace chat_test {

constexpr uint32_t kPlayerId = 5000;
constexpr uint32_t kSpeakerId = 7000;

inline std::string TextAt(intptr_t p) {
    return p ? reinterpret_cast<const char*>(p) : "";
}

// The text's bytes, zero-padded to the width when one is given.
inline Bytes Str(const std::string& s, size_t width = 0) {
    Bytes b(s.begin(), s.end());
    if (width)
        b.resize(width, 0);
    return b;
}

struct Said {
    std::string text;
    uint32_t colour = 0;
    bool operator==(const Said&) const = default;
};

// An actor that keeps the speech balloons and title messages it gets.
template <class Base> class SpeakingActor : public Base {
public:
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override {
        if (message == AM_CHAT_BALLOON)
            m_said.push_back({TextAt(a), uint32_t(b)});
        if (message == AM_CHATROOM_TITLE || message == AM_CHATROOM_TITLE_OFF)
            m_titleMessages.push_back(message);
        return Base::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<Said> m_said;
    std::vector<int> m_titleMessages;
};

struct Line {
    int message; // 37 for the first kind of line, 115 for the second
    std::string text;
    uint32_t colour;
    int channel;
    std::string extra;
    bool operator==(const Line&) const = default;
};

// The chat window keeps its lines with their channels and fifth values.
class ChatSpyWnd : public UINewChatWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        if ((message == 37 || message == 115) && a)
            m_seen.push_back({message, TextAt(a), uint32_t(b), int(c), d ? TextAt(d) : ""});
        if (message == 16)
            ++m_shown;
        return UINewChatWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::vector<Line> m_seen;
    int m_shown = 0;
};

// The chat-room window keeps its messages: the room record's title and count, texts and values.
class RoomSpyWnd : public UIFrameWnd {
public:
    struct Told {
        int message;
        std::string text;
        intptr_t value;
        bool operator==(const Told&) const = default;
    };
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<Told> m_told;
    static inline std::vector<Told>* s_log = nullptr;
};

// The whispers the mode sends, with the text they carry.
class WhisperSpyMode : public CGameMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        if (message == MM_WHISPER) {
            m_whispers.push_back(TextAt(a) + "|" + g_chatText);
            return 0;
        }
        return CGameMode::SendMsg(message, a, b, c, d);
    }
    std::vector<std::string> m_whispers;
};

class ChatPacketsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The packet through the handler of its row.
    void Run(const Bytes& packet);
    // A variable-length packet: id, total length, body.
    static Bytes Var(uint16_t id, const Bytes& body) { return Packet(id, body, true); }
    // A message text for the test, put back afterwards.
    void SetMsg(int id, const char* text);
    SpeakingActor<CGameActor>* AddSpeaker(uint32_t id);
    // Window 28 is made as a spy when asked for.
    void StandInRoomWindow();
    std::vector<std::string> Texts() const;

    FakeClock m_clock{500000};
    std::unique_ptr<WhisperSpyMode> m_mode;
    SpeakingActor<CPlayer>* m_player = nullptr;
    ChatSpyWnd* m_chat = nullptr;
    std::vector<RoomSpyWnd::Told> m_room;
    MsgTextOverrides m_texts;
    int m_savedAutoOpen[2] = {};
};

} // namespace chat_test
