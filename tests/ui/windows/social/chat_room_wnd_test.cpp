// The chat room window and its set-up, change and password windows, the command list, the auto
// message editor and the chat-ban log, made by id and driven through their messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "session/status_timers.h"
#include "session/tagged_block.h"
#include "support/box_answer_mode.h"
#include "support/msg_text_overrides.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "support/ui_pictures.h"
#include "support/window_fixtures.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/resizer.h"
#include "ui/controls/static_text.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/cnt_wnd.h"
#include "ui/windows/social/auto_message_wnd.h"
#include "ui/windows/social/chat_room_make_wnd.h"
#include "ui/windows/social/chat_room_wnd.h"
#include "ui/windows/social/command_list_wnd.h"
#include "ui/windows/social/prohibit_list_wnd.h"
#include "ui/windows/social/whisper_wnd.h"

namespace {

// Window messages carry pointers as plain integers, so whatever is passed here must stay alive
// until the SendMsg call that uses it returns.
intptr_t Ptr(const void* p) {
    return reinterpret_cast<intptr_t>(p);
}

// The current mode while it lives: notes every request with the record or text it carried.
class RoomRecordingMode : public CMode {
public:
    // The value a is kept as it came. When it was a pointer it may dangle once the call is over,
    // so tests read room and text instead, which are copies.
    struct Request {
        int message;
        intptr_t a;
        ChatRoomInfo room;
        std::string text;
    };
    // The mode installs itself on construction and puts the former one back on destruction. As a
    // fixture member it is in place before SetUp and outlasts TearDown, so windows removed there
    // still find it as the current mode.
    RoomRecordingMode() : m_saved(g_modeMgr.m_curMode) { g_modeMgr.m_curMode = this; }
    ~RoomRecordingMode() override { g_modeMgr.m_curMode = m_saved; }
    // Which argument is a pointer depends on the message, so a and b are read as a record or text
    // just for the requests known to carry one. The copy is taken during the call, while the
    // sender's data still exists. The answer is 0 for all requests.
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
        Request r{message, a, {}, ""};
        if ((message == MM_REQ_CREATE_CHATROOM || message == MM_REQ_CHANGE_CHATROOM) && a)
            r.room = *reinterpret_cast<const ChatRoomInfo*>(a);
        if ((message == MM_WHISPER || message == MM_REQ_CHATROOM_EXPEL) && a)
            r.text = reinterpret_cast<const char*>(a);
        // Here a is the room's number and stays in Request::a, while the typed password comes in
        // b.
        if (message == MM_REQ_ENTER_CHATROOM && b)
            r.text = reinterpret_cast<const char*>(b);
        requests.push_back(r);
        return 0;
    }
    std::vector<Request> requests;

private:
    CMode* m_saved;
};

class ChatRoomWindows : public ::testing::Test {
protected:
    // Fixes the state the tests count on: the player's name is "Me", which decides what counts as
    // the own line or the own member row, and service type 0 lets text outside ASCII through. Both
    // former values are kept for TearDown.
    void SetUp() override {
        m_savedName = g_session.GetCharName();
        g_session.SetCharName("Me");
        g_windowMgr.m_width = 800;
        g_windowMgr.m_height = 600;
        m_savedServiceType = g_serviceType;
        g_serviceType = 0;
        AddChatWindow();
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        // Slot 1 is emptied by hand after the windows are gone, so the next test cannot find a
        // window of this one there.
        g_windowMgr.m_idWindows[1] = nullptr;
        g_session.SetCharName(m_savedName.c_str());
        g_serviceType = m_savedServiceType;
        // The timers and the chat text are cleared here and not just in the tests, because a
        // failed ASSERT leaves a test body early.
        g_statusTimers.clear();
        g_chatText.clear();
        m_msgs.Restore();
    }
    // Makes the room window by its id. A failed EXPECT does not stop the test, so a null result
    // would be used by the caller. Tests also call this twice in a row and count on getting the
    // same window.
    UIChatRoomWnd* Room() {
        auto* room = dynamic_cast<UIChatRoomWnd*>(g_windowMgr.MakeWindow(kChatRoomWnd));
        EXPECT_NE(room, nullptr);
        return room;
    }
    // Message 43 empties the list and message 44 adds one name with its role, where 0 is the owner
    // and 1 a plain member. Rows then stand in the order given here, so a test can select a member
    // by its index in the braces.
    static void Members(UIChatRoomWnd* room,
                        std::initializer_list<std::pair<const char*, int>> members) {
        room->SendMsg(nullptr, 43, 0, 0, 0, 0);
        for (const auto& [name, role] : members)
            room->SendMsg(nullptr, 44, Ptr(name), role, 0, 0);
    }
    std::string m_savedName;
    int m_savedServiceType = 0;
    MsgTextOverrides m_msgs;
    RoomRecordingMode m_mode;
};

// A speaker is the text between the opening bracket and the join or leave words, or the text
// before " : ". A line without either marker has none, and so has a line of the player's own. The
// join and leave words are converted to code page 949 because the client compares the bytes of its
// own text.
TEST_F(ChatRoomWindows, SpeakersComeFromJoinLeaveAndSeparatorLines) {
    const std::string join = CodePageLiteral(")님이 입장 하였습니다.", 949);
    const std::string leave = CodePageLiteral(")님이 퇴장 하였습니다.", 949);
    // The last case shows the limit: of a name of 60 letters the first 24 are kept.
    const struct {
        std::string text, speaker;
    } cases[] = {
        {"(Ann" + join, "Ann"},
        {"(Bob" + leave, "Bob"},
        {"Cid : hello", "Cid"},
        {" : no name", ""},
        {"no marker at all", ""},
        {"Me : my own line", ""},
        {std::string(60, 'N') + " : long", std::string(24, 'N')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatRoomSpeaker(c.text), c.speaker) << c.text;
}

// The 70 byte line fills rows 0 and 1 with 35 bytes each, so the next line sent is row 2. Names
// and colours are looked up by row, not by line, which is why the checks below use index 2.
TEST_F(ChatRoomWindows, LinesWrapAtTheWidthAndKeepTheirSpeaker) {
    UIChatRoomWnd* room = Room();
    ASSERT_EQ(room->m_w, 280);
    const std::string line(70, 'x');
    room->SendMsg(nullptr, 37, Ptr(line.c_str()), 0x222222, 0, 0);
    ASSERT_EQ(room->m_box->m_rows.size(), 2u); // 35 bytes a row at 280 wide
    EXPECT_EQ(room->m_box->m_rows[0].size(), 35u);
    room->SendMsg(nullptr, 37, Ptr("Ann : hello"), 0x222222, 0, 0);
    EXPECT_EQ(room->m_box->GetLineName(2), "Ann");
    EXPECT_EQ(room->m_box->m_lineColours[2], 0x222222u);
    // A double click on the line asks for a whisper to its speaker.
    room->SendMsg(room->m_box, 6, 301, Ptr("Ann"), 0, 0);
}

// The 241st line halves the box's store of unwrapped lines and wraps them again: the line itself
// must be stored before it is shown, or the rewrap drops it from the view.
TEST_F(ChatRoomWindows, TheNewestLineStaysInViewWhenTheLineStoreIsHalved) {
    // The whisper window has to be open before the table below looks it up by name and reads its
    // box.
    ASSERT_EQ(g_windowMgr.SendMsg(kWndMgrOpenWhisper, Ptr("Ann"), 0, 0, 0), 1);
    const struct {
        // Names the window in the failure output, as both cases run through the same checks.
        const char* window;
        UIWindow* target;
        UIChatHisBox* box;
    } cases[] = {
        {"chat room", Room(), Room()->m_box},
        {"whisper", g_windowMgr.m_whisperWnds["Ann"], g_windowMgr.m_whisperWnds["Ann"]->m_box},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.box, nullptr) << c.window;
        for (int i = 1; i <= 241; ++i) {
            const std::string line = "Bob : line " + std::to_string(i);
            c.target->SendMsg(nullptr, 37, Ptr(line.c_str()), 0x222222, 0, 0);
        }
        ASSERT_FALSE(c.box->m_rows.empty()) << c.window;
        EXPECT_EQ(c.box->m_rows.back(), "Bob : line 241") << c.window;
        EXPECT_EQ(c.box->m_sourceTexts.back(), "Bob : line 241") << c.window;
        // Of the 241 lines sent, the 120 oldest are gone and 241 - 120 = 121 remain, the newest
        // among them.
        EXPECT_EQ(c.box->m_sourceTexts.size(), 121u) << c.window;
    }
}

// A player who scrolled up keeps reading the same lines when the box drops its older half.
TEST_F(ChatRoomWindows, AScrolledUpBoxKeepsItsLinesInViewWhenTheOlderHalfGoes) {
    ASSERT_EQ(g_windowMgr.SendMsg(kWndMgrOpenWhisper, Ptr("Ann"), 0, 0, 0), 1);
    UIWhisperWnd* whisper = g_windowMgr.m_whisperWnds["Ann"];
    UIChatHisBox* box = whisper->m_box;
    // Long lines take two rows each, so the rows reach their limit before the store does.
    int sent = 0;
    // With two rows a line, 240 rows are reached after 120 lines. The assertion after the loop
    // makes sure that the next cut comes from the number of rows and not from the number of stored
    // lines.
    while (box->m_rows.size() < 240) {
        const std::string line = "line " + std::to_string(++sent) + std::string(70, 'x');
        whisper->SendMsg(nullptr, 37, Ptr(line.c_str()), 0x222222, 0, 0);
    }
    ASSERT_LT(box->m_sourceTexts.size(), 240u);
    box->OnWheel(120); // three rows up
    // The text of the top row is remembered, not its index: dropping older rows moves the same
    // text to a smaller index.
    const std::string top = box->m_rows[size_t(box->m_firstRow)];
    const std::string line = "line " + std::to_string(++sent) + std::string(70, 'x');
    whisper->SendMsg(nullptr, 37, Ptr(line.c_str()), 0x222222, 0, 0);
    // Fewer than 240 rows after one more line proves that the older half went. Without this check
    // the test could pass with no cut at all.
    ASSERT_LT(box->m_rows.size(), 240u);
    ASSERT_LT(size_t(box->m_firstRow), box->m_rows.size());
    EXPECT_EQ(box->m_rows[size_t(box->m_firstRow)], top);
    // The moved view must still end within the rows that are left.
    EXPECT_LE(box->m_firstRow + box->Visible(), int(box->m_rows.size()));
}

// Sizes grow from 280 by 120 in steps of 32 and are rounded down. A width of 350 gives 280 + 2 *
// 32 = 344, and a height of 200 gives 120 + 2 * 32 = 184. The upper limits are 280 + 7 * 32 = 504
// and 120 + 8 * 32 = 376, so 600 by 500 is cut to these.
TEST_F(ChatRoomWindows, TheGripStepsByThirtyTwoWithinItsLimits) {
    const struct {
        int w, h, wantW, wantH;
    } cases[] = {
        {600, 500, 504, 376}, {300, 130, 280, 120}, {350, 200, 344, 184}, {0, 0, 280, 120}};
    UIChatRoomWnd* room = Room();
    for (const auto& c : cases) {
        room->SendMsg(room->m_grip, 14, 7, c.w, c.h, 0);
        EXPECT_EQ(room->m_w, c.wantW) << c.w;
        EXPECT_EQ(room->m_h, c.wantH) << c.h;
        // The member list takes 56 of 280 parts of the width in whole numbers: at 344 wide it is
        // 68, as 68.8 is cut. The edit line stays 18 above the lower edge.
        EXPECT_EQ(room->m_memberList->m_w, c.wantW * 56 / 280);
        EXPECT_EQ(room->m_chatEdit->m_y, c.wantH - 18);
    }
    // The last case left the room at 280 wide, so a resize by this grip would show as 504.
    room->SendMsg(room->m_grip, 14, 3, 600, 500, 0); // only the corner grip resizes
    EXPECT_EQ(room->m_w, 280);
}

TEST_F(ChatRoomWindows, AnInvalidStoredRectangleIsReset) {
    // GetUIRectInfo gives the live record, not a copy. The values must be written before the room
    // is made, since the room checks them while it is created.
    WndRectInfo* stored = GetUIRectInfo("CHATROOMWNDINFO");
    ASSERT_NE(stored, nullptr);
    const WndRectInfo saved = *stored;
    stored->x = 10;
    stored->y = 10;
    // One less than the smallest width of 280. This one bad value resets the place too, although
    // 10, 10 would be on the screen.
    stored->width = 279;
    stored->height = 120;
    UIChatRoomWnd* room = Room();
    EXPECT_EQ(stored->x, 500);
    EXPECT_EQ(stored->y, 180);
    EXPECT_EQ(stored->width, 280);
    EXPECT_EQ(room->m_x, 500);
    EXPECT_EQ(room->m_y, 180);
    // The window goes before the record is put back, so that nothing it does to its stored place
    // can overwrite the restored values.
    g_windowMgr.RemoveAllWindows();
    *stored = saved;
}

// Two orders meet here. Message 44 appends a row at the end, while message 46, the change of
// owner, fills the list again from the member map, which is sorted by name. That is why Amy is
// last after joining and first after the change.
TEST_F(ChatRoomWindows, MembersAreRefilledInByteOrderAndANewcomerStandsLast) {
    UIChatRoomWnd* room = Room();
    Members(room, {{"Zed", 0}, {"Bob", 1}, {"Me", 1}});
    EXPECT_EQ(room->m_memberList->m_rows, (std::vector<std::string>{"Zed", "Bob", "Me"}));
    // Message 45 takes out a single name and leaves the order of the other rows alone.
    room->SendMsg(nullptr, 45, Ptr("Zed"), 0, 0, 0);
    EXPECT_EQ(room->m_memberList->m_rows, (std::vector<std::string>{"Bob", "Me"}));
    room->SendMsg(nullptr, 44, Ptr("Amy"), 1, 0, 0);
    EXPECT_EQ(room->m_memberList->m_rows, (std::vector<std::string>{"Bob", "Me", "Amy"}));
    room->SendMsg(nullptr, 46, Ptr("Me"), 0, 0, 0);
    EXPECT_EQ(room->m_memberList->m_rows, (std::vector<std::string>{"Amy", "Bob", "Me"}));
    // Row 2 is "Me" after the refill, the member that message 46 has just made the owner.
    EXPECT_EQ(room->m_memberList->m_lineColours[2], 0x808000u); // the owner's colour
    room->SendMsg(nullptr, 46, Ptr("Nobody"), 0, 0, 0);         // an absent name is not added
    EXPECT_EQ(room->m_members.size(), 3u);
}

// Message 49 builds the menu from two things: whether the player owns the room and whose row is
// selected. The order of the commands is compared too. Command 21, for instance, is offered just
// when another member is selected, and command 11 just when nobody is.
TEST_F(ChatRoomWindows, TheMemberMenuDependsOnTheOwnRoleAndTheSelection) {
    m_msgs.Set({{126, "change"},
                {127, "expel"},
                {128, "owner"},
                {129, "info"},
                {312, "save"},
                {358, "friend"}});
    const int savedServer = g_serverType;
    // The server type is fixed for the test and put back at its end. No ASSERT stands between the
    // two, so the value is restored even when a check fails.
    g_serverType = 0;
    UIChatRoomWnd* room = Room();
    const struct {
        int ownRole;
        int selected; // row of the member list, -1 none
        std::vector<int> commands;
    } cases[] = {
        {0, -1, {2, 11}}, {1, -1, {11}}, {0, 1, {0, 1, 3, 21, 2}}, // Bob, who is no friend
        {0, 0, {3, 2}},                                            // the owner itself
        {1, 1, {3, 21}},
    };
    for (const auto& c : cases) {
        // Bob gets the opposite role, so the room has exactly one owner in each case. "Me" is row
        // 0 and Bob row 1, which is what c.selected refers to.
        Members(room, {{"Me", c.ownRole}, {"Bob", c.ownRole == 0 ? 1 : 0}});
        room->m_memberList->m_selected = c.selected;
        room->SendMsg(nullptr, 49, 0, 0, 0, 0);
        std::vector<int> commands;
        for (const MenuItem& item : room->m_menu)
            commands.push_back(item.command);
        EXPECT_EQ(commands, c.commands) << c.ownRole << " " << c.selected;
    }
    // Message 43 inside Members drops the player's own entry. With no own role to go by, the menu
    // from the previous case must be emptied as well.
    Members(room, {{"Bob", 0}}); // the player is not in the room: no menu
    room->m_memberList->m_selected = -1;
    room->SendMsg(nullptr, 49, 0, 0, 0, 0);
    EXPECT_TRUE(room->m_menu.empty());
    g_serverType = savedServer;
}

// Type 0 takes the private prefix and type 1 the public one, followed by the title and the member
// count over the limit. Sending message 34 again must replace the former title text.
TEST_F(ChatRoomWindows, TheTitleShowsTheSettings) {
    m_msgs.Set({{89, "Private : "}, {90, "Public : "}});
    UIChatRoomWnd* room = Room();
    ChatRoomInfo info;
    info.title = "Tea";
    info.type = 0;
    info.memberCount = 3;
    info.memberLimit = 5;
    room->SendMsg(nullptr, 34, Ptr(&info), 0, 0, 0);
    EXPECT_EQ(room->m_titleText->GetText(), "Private : Tea (3/5)");
    info.type = 1;
    room->SendMsg(nullptr, 34, Ptr(&info), 0, 0, 0);
    EXPECT_EQ(room->m_titleText->GetText(), "Public : Tea (3/5)");
}

// Pressing 138 sends the typed line. Where it goes depends on the selected member: nobody or the
// player itself makes it a room line, another member makes it a whisper to that member.
TEST_F(ChatRoomWindows, TypedLinesTakeTheRoomsKindsAndWhisperToTheSelectedMember) {
    UIChatRoomWnd* room = Room();
    Members(room, {{"Me", 0}, {"Bob", 1}});
    room->m_chatEdit->SetText("hi all");
    room->SendMsg(nullptr, 6, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.requests.size(), 1u);
    EXPECT_EQ(m_mode.requests[0].message, MM_CHAT_COMMAND);
    // The kind 50 marks the line as one for the room. The text does not travel in the request but
    // in g_chatText, which must be set before the request is sent.
    EXPECT_EQ(m_mode.requests[0].a, 50);
    EXPECT_EQ(g_chatText, "hi all");
    EXPECT_STREQ(room->m_chatEdit->GetText(), "");

    // Row 1 is Bob, as Members added him second.
    room->m_memberList->m_selected = 1;
    room->m_chatEdit->SetText("psst");
    room->SendMsg(nullptr, 6, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.requests.size(), 2u);
    EXPECT_EQ(m_mode.requests[1].message, MM_WHISPER);
    EXPECT_EQ(m_mode.requests[1].text, "Bob");

    room->m_memberList->m_selected = 0; // the player itself: a room line, not a whisper
    room->m_chatEdit->SetText("me again");
    room->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_EQ(m_mode.requests.back().message, MM_CHAT_COMMAND);

    g_serviceType = 1; // English only: the line stays and nothing goes
    // Two bytes outside ASCII. The refused line must stay in the edit so that the player does not
    // lose it, and the request count stays at the three sent before.
    room->m_chatEdit->SetText("\xB0\xA1");
    room->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_EQ(m_mode.requests.size(), 3u);
    EXPECT_STREQ(room->m_chatEdit->GetText(), "\xB0\xA1");

    room->SendMsg(nullptr, 6, 155, 0, 0, 0);
    EXPECT_EQ(m_mode.requests.back().message, MM_REQ_EXIT_CHATROOM);
}

// The room packs its state into bytes, and message 123 reads them back in a new window. The
// password is left out of those bytes, so it must be empty after the return while the title,
// limit, number and members come back.
TEST_F(ChatRoomWindows, TheStateRoundTripsWithoutThePassword) {
    UIChatRoomWnd* room = Room();
    ChatRoomInfo info;
    info.title = "Tea";
    info.password = "secret";
    info.type = 0;
    info.memberCount = 2;
    info.memberLimit = 5;
    info.roomId = 77;
    room->SendMsg(nullptr, 34, Ptr(&info), 0, 0, 0);
    Members(room, {{"Me", 0}, {"Bob", 1}});
    const std::vector<uint8_t> state = room->GetStateData();
    // The bytes themselves are searched, which would also find the password in a block that the
    // reader skips.
    EXPECT_EQ(std::search(state.begin(), state.end(), info.password.begin(), info.password.end()),
              state.end());
    // This removes the chat window along with the room, so the chat window is added again before a
    // second room is made. The new room starts without the old one's data, so what it shows comes
    // from the state.
    g_windowMgr.RemoveAllWindows();
    AddChatWindow();

    UIChatRoomWnd* back = Room();
    back->SendMsg(nullptr, 123, Ptr(state.data()), intptr_t(state.size()), 0, 0);
    EXPECT_EQ(back->m_info.title, "Tea");
    EXPECT_EQ(back->m_info.password, "");
    EXPECT_EQ(back->m_info.memberLimit, 5);
    EXPECT_EQ(back->m_info.roomId, 77);
    EXPECT_EQ(back->m_members.at("Me"), 0);
    EXPECT_EQ(back->m_members.at("Bob"), 1);
}

// A state is a row of blocks, each a tag of two bytes, a length of four bytes, low byte first, and
// then the data. It must begin with tag 20500, and 20501 ends it. Reading stops at the first bad
// block: values read before it stay, and later ones are not taken.
TEST_F(ChatRoomWindows, MalformedStatesAreRefused) {
    auto block = [](std::vector<uint8_t>& out, uint16_t tag, std::vector<uint8_t> data) {
        AppendTaggedBlock(out, tag, data.data(), uint32_t(data.size()));
    };
    const struct {
        const char* what;
        std::vector<uint8_t> state;
        int wantLimit;
    } cases[] = {
        {"short header", {0x14, 0x50, 0, 0}, 20},
        {"wrong first tag",
         [&] {
             std::vector<uint8_t> s;
             block(s, 20501, {});
             block(s, 20507, {9, 0, 0, 0});
             return s;
         }(),
         20},
        {"a value of three bytes",
         [&] {
             std::vector<uint8_t> s;
             block(s, 20500, {});
             block(s, 20507, {9, 0, 0});
             // This block is well formed, but it follows a bad one. A reader that just skipped the
             // bad block would set the limit to 8.
             block(s, 20507, {8, 0, 0, 0});
             return s;
         }(),
         20},
        {"a rectangle of 15 bytes",
         [&] {
             std::vector<uint8_t> s;
             block(s, 20500, {});
             // A rectangle is four values of four bytes, so 15 bytes are one short.
             block(s, 20502, std::vector<uint8_t>(15, 1));
             block(s, 20507, {8, 0, 0, 0});
             return s;
         }(),
         20},
        {"a length past the end",
         [&] {
             std::vector<uint8_t> s;
             block(s, 20500, {});
             block(s, 20507, {7, 0, 0, 0});
             // A hand-made block: tag 0x501B = 20507 and a length of 255, followed by a single
             // byte. The 7 read before it must stay.
             s.insert(s.end(), {0x1B, 0x50, 0xFF, 0, 0, 0, 'x'});
             return s;
         }(),
         7},
        {"a good value",
         [&] {
             std::vector<uint8_t> s;
             block(s, 20500, {});
             block(s, 20507, {6, 0, 0, 0});
             block(s, 20501, {});
             block(s, 20507, {9, 0, 0, 0}); // after the end: not read
             return s;
         }(),
         6},
    };
    for (const auto& c : cases) {
        UIChatRoomWnd* room = Room();
        // 20 differs from all the values inside the states, so an untouched limit can be told from
        // one that was read.
        room->m_info.memberLimit = 20;
        room->SendMsg(nullptr, 123, Ptr(c.state.data()), intptr_t(c.state.size()), 0, 0);
        EXPECT_EQ(room->m_info.memberLimit, c.wantLimit) << c.what;
        // Each case needs a new room, as a limit or member kept from the former case would blur
        // the result.
        g_windowMgr.DeleteWindow(kChatRoomWnd);
    }
}

// The title is checked first. A private room also needs a password of at least four characters:
// "abc" is refused and "abcd" goes out. A public room may have an empty one. On a refusal the
// set-up stays open and no request is sent.
TEST_F(ChatRoomWindows, TheSetUpChecksTitleAndPassword) {
    m_msgs.Set({{131, "seats"}, {13, "no title"}, {15, "no password"}, {16, "short password"}});
    const struct {
        const char* title;
        const char* password;
        int choice;          // 0 public, 1 private
        const char* refusal; // the box's text; null when the room goes out
    } cases[] = {
        {"", "", 0, "no title"},       {"Tea", "abc", 1, "short password"},
        {"Tea", "", 1, "no password"}, {"Tea", "abcd", 1, nullptr},
        {"Tea", "", 0, nullptr},
    };
    for (const auto& c : cases) {
        const bool sent = c.refusal == nullptr;
        m_mode.requests.clear();
        // Answers the refusal box with 138 and keeps its text. It is made the current mode just
        // for the press that should open a box, and m_mode is put back before the requests are
        // counted.
        BoxAnswerMode box(&m_mode, 138);
        auto* setup = dynamic_cast<UIChatRoomMakeWnd*>(g_windowMgr.MakeWindow(kChatRoomMakeWnd));
        ASSERT_NE(setup, nullptr);
        setup->m_titleEdit->SetText(c.title);
        setup->m_passwordEdit->SetText(c.password);
        // The radio button itself is passed as the sender, as message 169 alone does not say which
        // of the two was pressed.
        setup->SendMsg(reinterpret_cast<UIWindow*>(setup->m_radios[c.choice]), 6, 169, 0, 0, 0);
        if (!sent)
            g_modeMgr.m_curMode = &box;
        setup->SendMsg(nullptr, 6, 138, 0, 0, 0);
        g_modeMgr.m_curMode = &m_mode;
        ASSERT_EQ(m_mode.requests.size(), sent ? 1u : 0u) << c.title << "/" << c.password;
        EXPECT_EQ(g_windowMgr.GetWindow(kChatRoomMakeWnd) == nullptr, sent);
        if (!sent) {
            ASSERT_EQ(box.m_texts.size(), 1u);
            EXPECT_EQ(box.m_texts[0], c.refusal);
        }
        if (sent) {
            EXPECT_EQ(m_mode.requests[0].message, MM_REQ_CREATE_CHATROOM);
            // The radio index and the room type run opposite ways: choice 0, public, becomes type
            // 1, and choice 1, private, becomes type 0.
            EXPECT_EQ(m_mode.requests[0].room.type, c.choice == 0 ? 1 : 0);
            EXPECT_EQ(m_mode.requests[0].room.memberLimit, 20);
            // A room that does not exist yet has no number, so the request carries -1.
            EXPECT_EQ(m_mode.requests[0].room.roomId, -1);
        }
        // After a refusal the window is still open. It is deleted so that the next case starts
        // from a new one with the default limit of 20.
        g_windowMgr.DeleteWindow(kChatRoomMakeWnd);
    }
}

TEST_F(ChatRoomWindows, SeatLabelsAndTheChangeWindowsStart) {
    m_msgs.Set({{131, "seats"}});
    auto* setup = dynamic_cast<UIChatRoomMakeWnd*>(g_windowMgr.MakeWindow(kChatRoomMakeWnd));
    ASSERT_NE(setup, nullptr);
    // A label is the number followed by message text 131. Index 2 stands for 5 seats, and the same
    // index comes back from the list as the choice.
    EXPECT_EQ(setup->m_limitLabels[2], "5 seats");
    EXPECT_EQ(setup->m_limitText->GetText(), "20 seats");
    setup->SendMsg(nullptr, 6, 182, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kComboBoxWnd), nullptr);
    // Message 39 brings the index of the chosen row, not the number of seats: 2 must become the
    // limit 5.
    setup->SendMsg(nullptr, 39, 2, 0, 0, 0);
    EXPECT_EQ(setup->m_limit, 5);
    EXPECT_EQ(setup->m_limitText->GetText(), "5 seats");

    auto* change = dynamic_cast<UIChatRoomChangeWnd*>(g_windowMgr.MakeWindow(kChatRoomChangeWnd));
    ASSERT_NE(change, nullptr);
    ChatRoomInfo info;
    info.title = "Club";
    info.password = "abcd";
    info.type = 0;
    info.memberLimit = 10;
    // Message 34 fills the window from the room's record. Type 0 is private, so the second radio,
    // index 1, has to be the chosen one.
    change->SendMsg(nullptr, 34, Ptr(&info), 0, 0, 0);
    EXPECT_EQ(change->m_limitText->GetText(), "10 seats");
    EXPECT_EQ(change->m_radioChoice, 1);
    change->SendMsg(nullptr, 0, 0, 0, 0, 0); // Enter acts as OK
    ASSERT_FALSE(m_mode.requests.empty());
    EXPECT_EQ(m_mode.requests.back().message, MM_REQ_CHANGE_CHATROOM);
    EXPECT_EQ(m_mode.requests.back().room.memberLimit, 10);
    EXPECT_EQ(m_mode.requests.back().room.title, "Club");
    EXPECT_EQ(g_windowMgr.GetWindow(kChatRoomChangeWnd), nullptr);
}

// The status blocks both windows at creation, so MakeWindow gives null and no half-built window is
// left. Once the status is gone, the same call succeeds.
TEST_F(ChatRoomWindows, StatusTwentyNineRefusesTheSetUpBeforeItIsBuilt) {
    g_statusTimers.push_back({29, 0, 0, 0});
    EXPECT_EQ(g_windowMgr.MakeWindow(kChatRoomMakeWnd), nullptr);
    EXPECT_EQ(g_windowMgr.MakeWindow(kChatRoomChangeWnd), nullptr);
    g_statusTimers.clear();
    EXPECT_NE(g_windowMgr.MakeWindow(kChatRoomMakeWnd), nullptr);
}

TEST_F(ChatRoomWindows, TheRoomLogNeverReplacesAnOlderOne) {
    TempDataFolder base;
    char savedBase[sizeof g_baseDir] = {};
    // The whole buffer is kept, not just the text up to its end, and is copied back in full when
    // the test is done.
    std::memcpy(savedBase, g_baseDir, sizeof g_baseDir);
    std::snprintf(g_baseDir, sizeof g_baseDir, "%s", base.root.string().c_str());
    UIChatRoomWnd* room = Room();
    ChatRoomInfo info;
    // A slash in the title would name a folder "a". It has to become an underscore, which gives
    // a_b.txt.
    info.title = "a/b";
    room->SendMsg(nullptr, 34, Ptr(&info), 0, 0, 0);
    room->SendMsg(nullptr, 37, Ptr("Ann : hi"), 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrSaveRoomLog, 0, 0, 0, 0);
    // The second save meets the file of the first and takes the next free name, a_b001.txt.
    g_windowMgr.SendMsg(kWndMgrSaveRoomLog, 0, 0, 0, 0);
    const std::filesystem::path chat = base.root / "Chat";
    EXPECT_TRUE(std::filesystem::exists(chat / "a_b.txt"));
    EXPECT_TRUE(std::filesystem::exists(chat / "a_b001.txt"));
    std::memcpy(g_baseDir, savedBase, sizeof g_baseDir);
}

TEST_F(ChatRoomWindows, ThePasswordPromptSendsTheRoomAndItsText) {
    UIWindow* prompt = g_windowMgr.MakeWindow(kPasswordWnd);
    ASSERT_NE(prompt, nullptr);
    auto* password = dynamic_cast<UIPasswordWnd*>(prompt);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->m_countEdit->m_passwordChar, '*');
    // Message 47 tells the prompt which room it is for. It must come before the confirmation,
    // since the request combines this number with the typed text.
    prompt->SendMsg(nullptr, 47, 12, 0, 0, 0);
    password->m_countEdit->SetText("pass");
    prompt->SendMsg(nullptr, 6, 138, 0, 0, 0);
    ASSERT_EQ(m_mode.requests.size(), 1u);
    EXPECT_EQ(m_mode.requests[0].message, MM_REQ_ENTER_CHATROOM);
    EXPECT_EQ(m_mode.requests[0].a, 12);
    EXPECT_EQ(m_mode.requests[0].text, "pass");
    EXPECT_EQ(g_windowMgr.GetWindow(kPasswordWnd), nullptr);
}

// The editor opens with the current reply. Confirming an empty text is a valid way to clear the
// reply, not a refusal, so the session's text becomes empty and the window closes.
TEST_F(ChatRoomWindows, TheAutoMessageEditorKeepsOrClearsTheReply) {
    m_msgs.Set({{942, "saved"}});
    g_session.m_autoMsgText = "away";
    auto* editor = dynamic_cast<UIAutoMessageWnd*>(g_windowMgr.MakeWindow(kAutoMessageWnd));
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->m_textEdit->GetText(), "away");
    editor->m_textEdit->SetText("");
    editor->SendMsg(nullptr, 6, 138, 0, 0, 0);
    EXPECT_EQ(g_session.m_autoMsgText, "");
    EXPECT_EQ(g_windowMgr.GetWindow(kAutoMessageWnd), nullptr);
}

// Commands stand in two columns, so five entries take three rows and the last row is half filled.
// Eight rows fit, which means that scrolling starts with the seventeenth entry.
TEST_F(ChatRoomWindows, TheCommandListShowsRowsScrollsAndRunsCommands) {
    const auto savedCommands = g_session.m_cmdListCommands;
    g_session.m_cmdListCommands = {{"/a", 1}, {"/b", 2}, {"/c", 3}, {"/d", 4}, {"/e", 5}};
    auto* list = dynamic_cast<UICommandListWnd*>(g_windowMgr.MakeWindow(kCommandListWnd));
    ASSERT_NE(list, nullptr);
    list->SendMsg(nullptr, 22, 1, 0, 0, 0);
    list->m_tab->m_state = 1;
    list->UpdateScrollBar();
    EXPECT_EQ(list->m_visibleRows, 8);
    EXPECT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->m_scrollable, 0);
    // Entry 3 is the second column of the second row.
    EXPECT_EQ(list->EntryAt(list->m_w / 2 + 5, 17 + 20 + 5), 3);
    EXPECT_EQ(list->EntryAt(5, 10), -1);
    list->OnLBtnDown(list->m_w / 2 + 5, 17 + 20 + 5);
    ASSERT_FALSE(m_mode.requests.empty());
    EXPECT_EQ(m_mode.requests.back().message, MM_CHAT_COMMAND);
    // Entry 3 is "/d". The request carries the command number 4 stored with it, not the index of
    // the entry.
    EXPECT_EQ(m_mode.requests.back().a, 4);

    g_session.m_cmdListCommands.assign(40, {"/x", 9}); // 20 rows: scrollable
    list->UpdateScrollBar();
    EXPECT_EQ(list->m_scrollable, 1);
    list->OnWheel(-120);
    EXPECT_EQ(list->m_firstRow, 3);
    // With 20 rows and 8 visible the last first row is 12. The wheel has already moved to row 3,
    // so of the 100 rows asked for, 9 are left, and the answer is that real distance.
    EXPECT_EQ(list->SendMsg(nullptr, 7, 100, 0, 0, 0), 12 - 3); // at most to the last page
    // The list window goes first, while the test's commands are still in the session, and then the
    // former commands come back.
    g_windowMgr.RemoveAllWindows();
    g_session.m_cmdListCommands = savedCommands;
}

TEST_F(ChatRoomWindows, TheChatBanLogShowsThisServersRecordsOfTheAccount) {
    const auto savedLog = g_session.m_prohibitionLog;
    const std::string savedServer = g_session.m_serverName;
    g_session.m_serverName = "Iris";
    g_session.m_prohibitionLog.clear();
    auto record = [](int account, const char* server, int minutes) {
        CGameSession::ProhibitionRecord r;
        r.actorId = account;
        r.minutes = minutes;
        // Year, month and day are packed into one number, with eight bits each for the month and
        // the day. The time is packed the same way as hour, minute and second, here 10:05:09.
        r.date = 2012 << 16 | 3 << 8 | 7;
        r.time = 10 << 16 | 5 << 8 | 9;
        std::strncpy(r.name, "Bad", sizeof r.name - 1);
        std::strncpy(r.serverName, server, sizeof r.serverName - 1);
        return r;
    };
    // Just the first record fits both conditions. The second is of another server and the third of
    // another account, so a filter that misses either one would show more than three lines.
    g_session.m_prohibitionLog = {record(5, "Iris", 60), record(5, "Other", 30),
                                  record(6, "Iris", 10)};
    auto* log = dynamic_cast<UIProhibitListWnd*>(g_windowMgr.MakeWindow(kProhibitListWnd));
    ASSERT_NE(log, nullptr);
    log->SendMsg(nullptr, 34, 5, 0, 0, 0);
    const std::vector<std::string> lines = log->ShownLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "AID : 5        CharacterName : Bad");
    EXPECT_EQ(lines[1], "ServerName : Iris");
    // Date and time parts are written without leading zeros. The expected text is converted to
    // code page 949, as the window's lines are compared byte by byte.
    EXPECT_EQ(lines[2], CodePageLiteral("ProhibitTime : 60분   LogTime : 2012년 3월 7일   10시 "
                                        "5분 9초",
                                        949));
    // An account without records must also clear the lines shown for the former one.
    log->SendMsg(nullptr, 34, 8, 0, 0, 0);
    EXPECT_TRUE(log->ShownLines().empty());

    // Without an operator list the actions do nothing.
    const auto savedAdmins = g_adminAccounts, savedYellow = g_yellowAccounts;
    g_adminAccounts.clear();
    g_yellowAccounts.clear();
    log->SendMsg(nullptr, 39, 1, 0, 0, 0);
    EXPECT_TRUE(m_mode.requests.empty());
    // The player's own account on this list is enough for the action to be carried out. The same
    // message did nothing while both lists were empty.
    g_yellowAccounts = {int(g_session.m_accountId)};
    log->SendMsg(nullptr, 39, 1, 0, 0, 0);
    ASSERT_EQ(m_mode.requests.size(), 1u);
    EXPECT_EQ(m_mode.requests[0].message, MM_UNMUTE_MENU_TARGET);
    EXPECT_EQ(m_mode.requests[0].a, 30000);
    g_adminAccounts = savedAdmins;
    g_yellowAccounts = savedYellow;
    g_session.m_prohibitionLog = savedLog;
    g_session.m_serverName = savedServer;
}

// Enter sends the number under the message the box was opened with. Text that is no number is sent
// as 0 and not refused, and Escape closes the box without a request.
TEST_F(ChatRoomWindows, TheNumberBoxSendsItsNumberOrNothingOnEscape) {
    const struct {
        const char* typed;
        int message; // 0 Enter, 1 Escape
        bool sent;
        intptr_t value;
    } cases[] = {{"120", 0, true, 120}, {"abc", 0, true, 0}, {"55", 1, false, 0}};
    for (const auto& c : cases) {
        m_mode.requests.clear();
        UICntWnd* box = OpenCountBox(MM_MUTE_MENU_TARGET, "caption");
        ASSERT_NE(box, nullptr);
        EXPECT_STREQ(box->m_numberEdit->GetText(), "1");
        box->m_numberEdit->SetText(c.typed);
        box->SendMsg(nullptr, c.message, 0, 0, 0, 0);
        ASSERT_EQ(m_mode.requests.size(), c.sent ? 1u : 0u) << c.typed;
        if (c.sent) {
            EXPECT_EQ(m_mode.requests[0].message, MM_MUTE_MENU_TARGET);
            EXPECT_EQ(m_mode.requests[0].a, c.value);
        }
        const auto& queue = g_windowMgr.m_deleteQueue; // the box goes at the next frame
        EXPECT_NE(std::find(queue.begin(), queue.end(), box), queue.end());
    }
}

// ---- read back ----

class ChatRoomPicture : public UIPictureTest {
protected:
    // The picture and the device are ready before a window is made. The window manager gets the
    // size of the back buffer, so window places can be used directly as pixel places.
    void SetUp() override {
        UIPictureTest::SetUp();
        PatternPicture("colorchip.bmp", 32, 8);
        Mount();
        TestDeviceSetup setup;
        setup.width = 640;
        setup.height = 480;
        ASSERT_TRUE(StartTestDevice(setup));
        g_windowMgr.SetSize(640, 480);
        m_savedName = g_session.GetCharName();
        g_session.SetCharName("Me");
    }
    void TearDown() override {
        g_session.SetCharName(m_savedName.c_str());
        UIPictureTest::TearDown();
    }
    std::string m_savedName;
    RoomRecordingMode m_mode;
};

TEST_F(ChatRoomPicture, TheMemberListShowsTheSelectionAndTheOwnersColour) {
    auto* room = dynamic_cast<UIChatRoomWnd*>(g_windowMgr.MakeWindow(kChatRoomWnd));
    ASSERT_NE(room, nullptr);
    room->SendMsg(nullptr, 43, 0, 0, 0, 0);
    room->SendMsg(nullptr, 44, Ptr("Me"), 0, 0, 0);
    room->SendMsg(nullptr, 44, Ptr("Bob"), 1, 0, 0);
    room->m_memberList->m_selected = 1;
    room->Move(0, 0);
    // The ground is a dark colour that matches none of the three colours counted below, so a list
    // that was not drawn cannot pass.
    ASSERT_EQ(g_device.Clear(0xFF102030), S_OK);
    g_windowMgr.Render();
    ASSERT_TRUE(g_renderer->DrawScene());
    ASSERT_TRUE(g_renderer->LockBackBuffer());
    const UIWindow* list = room->m_memberList;
    const int x0 = room->m_x + list->m_x, y0 = room->m_y + list->m_y;
    // Compares red, green and blue one by one and accepts a difference of up to 8 in each, which
    // leaves room for small rounding differences in drawing. The top byte is ignored.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8)
                return false;
        return true;
    };
    int selection = 0, owner = 0, white = 0;
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < list->m_w - 14; ++x) {
            const uint32_t row0 = LockedBackBufferPixel(x0 + x, y0 + y);
            // Rows are 15 pixels apart, so the same y reads the owner's row and, 15 lower, the
            // selected row of Bob.
            const uint32_t row1 = LockedBackBufferPixel(x0 + x, y0 + 15 + y);
            // The text colour has its red in the lowest byte while the pixel has it in the third,
            // so 0x808000 is read back as 0x008080.
            owner += near(row0, 0x008080); // 0x808000 as the text takes it: teal
            white += near(row0, 0xFFFFFF);
            selection += near(row1, 0x32C8C8);
        }
    // The pixels are just counted while the buffer is locked. The checks come after it is
    // released, so a failing one cannot leave it locked.
    g_renderer->UnlockBackBuffer(false);
    EXPECT_GT(owner, 5);       // the owner's name in its colour
    EXPECT_GT(white, 100);     // on the list's white ground
    EXPECT_GT(selection, 200); // the selected row's box
}

} // namespace
