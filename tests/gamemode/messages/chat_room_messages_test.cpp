// The chat-room requests and the lines typed in a room reach the scripted zone peer byte for
// byte: made and changed rooms, joins under the one-second guard, owner, expel and leave.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/client_info.h"
#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "net/packet_fields.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "support/replay_capture.h"
#include "support/window_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/title_board.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/chat_room_make_wnd.h"
#include "ui/windows/social/chat_room_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Works the chat room windows and the mode's room messages and compares what reaches the zone peer
// with records built by hand. A test either sends numbered messages to a window, as its controls
// would, or sends the request straight to m_mode; both paths end in Sent or AllSent. Whether a
// room window is open decides what the mode lets through, so the tests call OpenRoom at the moment
// that state is wanted. Ptr turns an address into the integer a message carries, so the object
// behind it must live until the call returns.
intptr_t Ptr(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}

class ChatRoomRequests : public ZoneMapModeTest {
protected:
    // The room windows and chat tabs are kept in globals, so they are emptied here before another
    // test enters a map.
    void AfterZoneExit() override {
        g_serviceType = m_savedServiceType;
        g_session.SetCharName("");
        g_chatText.clear();
        g_windowMgr.RemoveAllWindows();
        g_session.m_chatTabList.clear();
    }
    // The service type is saved before the base SetUp enters the map, and AllSent then takes away
    // what the entry sent. The slash commands are built only when the table is empty, since it
    // stays filled from test to test.
    void SetUp() override {
        m_savedServiceType = g_serviceType;
        ZoneMapModeTest::SetUp();
        AllSent();
        g_serviceType = 0;
        g_session.SetCharName("Ann");
        if (g_session.m_slashCommands.empty())
            g_session.BuildSlashCommandTable();
        AddChatWindow();
    }
    // Message 43 sets the room up, and each message 44 adds a member by name. Ann comes first, so
    // Bob is entry 1 of the member list, the entry the tests select.
    UIChatRoomWnd* OpenRoom() {
        auto* room = dynamic_cast<UIChatRoomWnd*>(g_windowMgr.MakeWindow(kChatRoomWnd));
        EXPECT_NE(room, nullptr);
        room->SendMsg(nullptr, 43, 0, 0, 0, 0);
        room->SendMsg(nullptr, 44, Ptr("Ann"), 0, 0, 0);
        room->SendMsg(nullptr, 44, Ptr("Bob"), 1, 0, 0);
        return room;
    }
    static Bytes RoomRecord(uint16_t id, int limit, int kind, const std::string& password,
                            const std::string& title) {
        // Fifteen bytes come before the title: two of id, two of length, two of limit, one of kind
        // and eight of password filled up with zeros. "Tea" gives 18 in all. The title has no NUL,
        // so its end follows from the length alone. A password here must fit in eight characters,
        // as the resize would cut a longer one.
        const size_t n = 15 + title.size();
        Bytes b{uint8_t(id), uint8_t(id >> 8), uint8_t(n), uint8_t(n >> 8), uint8_t(limit),
                0,           uint8_t(kind)};
        b.insert(b.end(), password.begin(), password.end());
        b.resize(15, 0);
        b.insert(b.end(), title.begin(), title.end());
        return b;
    }
    int m_savedServiceType = 0;
};

TEST_F(ChatRoomRequests, TheSetUpWindowMakesAPrivateRoomWithItsPassword) {
    auto* setup = dynamic_cast<UIChatRoomMakeWnd*>(g_windowMgr.MakeWindow(kChatRoomMakeWnd));
    ASSERT_NE(setup, nullptr);
    setup->m_titleEdit->SetText("Tea");
    setup->m_passwordEdit->SetText("abcd");
    setup->SendMsg(setup->m_radios[1], 6, 169, 0, 0, 0);
    setup->SendMsg(nullptr, 6, 182, 0, 0, 0);
    setup->SendMsg(nullptr, 39, 2, 0, 0, 0); // "5 " and the seat word
    // Message 6 with 138 confirms the window, so it has to come after the title, the password and
    // the choices. It sends the request and closes the window.
    setup->SendMsg(nullptr, 6, 138, 0, 0, 0);
    const Bytes made = RoomRecord(0x00D5, 5, 0, "abcd", "Tea");
    EXPECT_EQ(Sent(made.size()), made);
    EXPECT_EQ(g_windowMgr.GetWindow(kChatRoomMakeWnd), nullptr);
    // The mode keeps the settings it asked for as soon as the request is out, without an answer
    // from the peer.
    EXPECT_EQ(m_mode->m_chatRoom.title, "Tea");
    EXPECT_EQ(m_mode->m_chatRoom.memberLimit, 5);
}

TEST_F(ChatRoomRequests, AChangeGoesOutOnlyFromInsideARoom) {
    ChatRoomInfo info;
    info.title = "Club";
    info.type = 1;
    info.memberLimit = 10;
    // With no room window open the request is dropped silently. The same info goes out below once
    // OpenRoom has run.
    m_mode->SendMsg(MM_REQ_CHANGE_CHATROOM, Ptr(&info), 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
    OpenRoom();
    m_mode->SendMsg(MM_REQ_CHANGE_CHATROOM, Ptr(&info), 0, 0, 0);
    const Bytes changed = RoomRecord(0x00DE, 10, 1, "", "Club");
    EXPECT_EQ(Sent(changed.size()), changed);
}

TEST_F(ChatRoomRequests, JoinsWaitASecondForTheAnswerAndNeverFromInsideARoom) {
    // Fourteen bytes: the id, the room number in four bytes with the low one first, and the
    // password in a field of eight.
    const Bytes join = {0xD9, 0x00, 7, 0, 0, 0, 'p', 'w', 0, 0, 0, 0, 0, 0};
    m_mode->SendMsg(MM_REQ_ENTER_CHATROOM, 7, Ptr("pw"), 0, 0);
    EXPECT_EQ(Sent(join.size()), join);
    m_clock.Advance(500);
    m_mode->SendMsg(MM_REQ_ENTER_CHATROOM, 7, Ptr("pw"), 0, 0);
    EXPECT_TRUE(AllSent().empty());
    // This is 1001 ms after the join that was sent but only 501 ms after the one held back, so a
    // join that was held back does not start the wait again.
    m_clock.Advance(501);
    // A null password is allowed and leaves the field of eight bytes at zero.
    m_mode->SendMsg(MM_REQ_ENTER_CHATROOM, 7, 0, 0, 0);
    const Bytes bare = {0xD9, 0x00, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Sent(bare.size()), bare);
    // Two seconds rule out the wait, so the open room is what holds this join back.
    m_clock.Advance(2000);
    OpenRoom();
    m_mode->SendMsg(MM_REQ_ENTER_CHATROOM, 7, 0, 0, 0);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(ChatRoomRequests, ThePasswordPromptSendsItsTextEvenWhenEmpty) {
    UIWindow* prompt = g_windowMgr.MakeWindow(kPasswordWnd);
    ASSERT_NE(prompt, nullptr);
    // Message 47 gives the prompt the number of the room, 9, which comes back in the join. It must
    // come before the confirmation.
    prompt->SendMsg(nullptr, 47, 9, 0, 0, 0);
    prompt->SendMsg(nullptr, 6, 138, 0, 0, 0);
    const Bytes join = {0xD9, 0x00, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Sent(join.size()), join);
    EXPECT_EQ(g_windowMgr.GetWindow(kPasswordWnd), nullptr);
}

TEST_F(ChatRoomRequests, TheOwnersMenuExpelsAndHandsOverAndTheCloseButtonLeaves) {
    UIChatRoomWnd* room = OpenRoom();
    room->m_memberList->m_selected = 1; // Bob
    // Message 49 builds the menu for the selected member and message 48 picks an entry by its
    // index: 0 expels, 1 hands the room over. The size is checked first because both entries are
    // used.
    room->SendMsg(nullptr, 49, 0, 0, 0, 0);
    ASSERT_GE(room->m_menu.size(), 2u);
    room->SendMsg(nullptr, 48, 0, 0, 0, 0);
    // The name field has 24 bytes. The expel record puts it right after the id, 2 + 24 = 26 bytes;
    // handing over has four zero bytes in between, which makes 30.
    Bytes expel = {0xE2, 0x00, 'B', 'o', 'b'};
    expel.resize(26, 0);
    EXPECT_EQ(Sent(expel.size()), expel);
    room->SendMsg(nullptr, 48, 1, 0, 0, 0);
    Bytes give = {0xE0, 0x00, 0, 0, 0, 0, 'B', 'o', 'b'};
    give.resize(30, 0);
    EXPECT_EQ(Sent(give.size()), give);
    room->SendMsg(nullptr, 6, 155, 0, 0, 0);
    EXPECT_EQ(Sent(2), (Bytes{0xE3, 0x00}));
}

TEST_F(ChatRoomRequests, TypedLinesLeaveAsRoomLinesOrWhispersToTheSelectedMember) {
    UIChatRoomWnd* room = OpenRoom();
    room->m_chatEdit->SetText("hello room");
    // With no member selected the line goes out under the id of the public chat, with the name in
    // front, and the edit box is emptied.
    room->SendMsg(nullptr, 0, 0, 0, 0, 0);
    const std::string line = "Ann : hello room";
    Bytes said = {0xF3, 0x00, uint8_t(line.size() + 5), 0};
    said.insert(said.end(), line.begin(), line.end());
    said.push_back(0);
    EXPECT_EQ(Sent(said.size()), said);
    EXPECT_STREQ(room->m_chatEdit->GetText(), "");

    room->m_memberList->m_selected = 1; // Bob
    room->m_chatEdit->SetText("psst");
    room->SendMsg(nullptr, 6, 138, 0, 0, 0);
    // The length is 28 bytes of header, four letters and the NUL, 33 in all. A whisper carries no
    // "Ann : " in its text, as a room line does.
    Bytes whisper = {0x96, 0x00, uint8_t(28 + 5), 0x00, 'B', 'o', 'b'};
    whisper.resize(28, 0);
    whisper.insert(whisper.end(), {'p', 's', 's', 't', 0});
    EXPECT_EQ(Sent(whisper.size()), whisper);

    // A command with a member selected is not whispered: "/q" asks to leave.
    room->m_chatEdit->SetText("/q");
    room->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_EQ(Sent(2), (Bytes{0xE3, 0x00}));
}

TEST_F(ChatRoomRequests, ARecordedRoomKeepsItsSettingsButNotItsPassword) {
    auto capture = std::make_unique<ReplayCapture>();
    ChatRoomInfo info;
    info.title = "Tea";
    // The password is set only to show that it stays out of the record; the expected bytes below
    // have no trace of it.
    info.password = "secret";
    info.type = 0;
    info.memberLimit = 5;
    info.roomId = -1;
    m_mode->SendMsg(MM_REQ_CREATE_CHATROOM, Ptr(&info), 0, 0, 0);
    const std::vector<CapturedRecord> records = capture->Records();
    // The records are copied out first, then the capture ends before the playback below. AllSent
    // clears away the create request itself.
    capture.reset();
    AllSent();
    ASSERT_EQ(records.size(), 1u);
    const std::vector<uint8_t> record = records[0].bytes;
    // Byte 4 is the size of the whole record, 33, and byte 6 the length of the title, 3. The
    // member limit stands at byte 22, the room id -1 as four FF bytes at 26, and the title closes
    // the record without a NUL.
    const Bytes want = {0xAE, 0x08, 0x88, 0x03, 33,   0,    3,    0,    0,   0,   0,
                        0,    0,    0,    0,    0,    0,    0,    0,    0,   0,   0,
                        5,    0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 'T', 'e', 'a'};
    EXPECT_EQ(record, want);

    // Played back, the settings come again; a text said to run past the record is refused.
    m_mode->m_chatRoom.title.clear();
    // Both settings are wiped so that the values checked below can only come from the playback.
    m_mode->m_chatRoom.memberLimit = 0;
    m_mode->PlayChatRoomRecord(PacketIn(record.data(), record.size()));
    EXPECT_EQ(m_mode->m_chatRoom.title, "Tea");
    EXPECT_EQ(m_mode->m_chatRoom.password, "");
    EXPECT_EQ(m_mode->m_chatRoom.memberLimit, 5);
    std::vector<uint8_t> lying = record;
    // A title of 200 bytes cannot fit in a record of 33. The playback then leaves the old title as
    // it was instead of taking the part that is there.
    lying[6] = 200;
    m_mode->m_chatRoom.title = "kept";
    m_mode->PlayChatRoomRecord(PacketIn(lying.data(), lying.size()));
    EXPECT_EQ(m_mode->m_chatRoom.title, "kept");
}

} // namespace
