// The replay hooks: recorded window messages, texts, a special skill use, a whisper, a shop
// title and a navigation request played back from records built byte by byte, each read only
// inside its own length; the records the mode writes while recording; the replay drop table with
// the NPC shop's lock.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/replay_capture.h"
#include "support/window_fixtures.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps each message with its four values in order, leaving out the sender, so a test can compare
// a whole call at once. Message 9 carries its text as a pointer in b, which is copied at once so
// the check doesn't depend on the record's buffer still existing.
struct SpyWnd : UIWindow {
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        calls.push_back({message, a, b, c, d});
        if (message == 9 && b)
            text = reinterpret_cast<const char*>(b);
        return 0;
    }
    std::vector<std::array<intptr_t, 5>> calls;
    std::string text;
};

// The mode's own messages are noted instead of run.
struct SpyMode : CGameMode {
    // Play passes the mode as a CGameMode&, but SendMsg is virtual, so the handlers' messages land
    // here and none of them is carried out.
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
        sent.push_back({message, a, b, c, d});
        return 0;
    }
    std::vector<std::array<intptr_t, 5>> sent;
};

// A user-interface record: 2222, the kind, the length, then the given 32-bit values from 6 and
// a text at textAt.
Bytes UiRecord(int subKind, size_t length, std::vector<int32_t> values,
               const std::string& text = "", size_t textAt = 0) {
    Bytes bytes(length);
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, 2222);
    out.U16(2, uint32_t(subKind));
    // The stamped length is always the real one. A record made too short is therefore consistent
    // in itself and fails only for lacking room for its fields.
    out.U16(4, uint32_t(length));
    // Five values fill offsets 6 to 25, so they need 26 bytes. With a shorter length the last
    // write relies on PacketOut keeping to its size.
    for (size_t i = 0; i < values.size(); ++i)
        out.U32(6 + 4 * i, uint32_t(values[i]));
    // The text is written without a terminator, so a reader has to find its end from a length or
    // the field's size.
    if (!text.empty())
        out.Bytes(textAt, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return bytes;
}

void Play(CGameMode& mode, const Bytes& bytes) {
    const ZoneDispatchRow* row = FindZoneDispatchRow(PACKET_ZC_INTERFACE_RECORD);
    ASSERT_NE(row, nullptr);
    row->handler(mode, PacketIn(bytes.data(), bytes.size()));
}

class ReplayHooks : public ::testing::Test {
protected:
    // The shop lock and the shop title are global state that these tests change, so they are put
    // back along with the windows.
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_shopCheckState = 0;
        g_session.m_shopTitle.clear();
    }
    FakeClock m_clock{500000};
    SpyMode m_mode;
};

TEST_F(ReplayHooks, AWindowMessageIsPlayedSaveTheShopsOk) {
    struct Case {
        int windowId, message;
        size_t length;
        int played; // -1: nothing reaches the window
    };
    const Case cases[] = {
        {kMerchantShopMakeWnd, 138, 26, 139}, // the shop's OK is played as Cancel
        {kBuyingStoreMakeWnd, 138, 26, -1},   // the buying store's OK is not played
        {kMerchantShopMakeWnd, 5, 26, 5},     {kBuyingStoreMakeWnd, 7, 26, 7},
        {kBuyingStoreMakeWnd, 7, 25, -1}, // shorter than its values
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowId << " " << c.message << " " << c.length);
        SpyWnd* window = MakeStandInWindow<SpyWnd>(c.windowId);
        ASSERT_NE(window, nullptr);
        // Forgets whatever the window was sent while being set up, so only the playback is
        // counted.
        window->calls.clear();
        Play(m_mode, UiRecord(900, c.length, {c.windowId, c.message, 11, 22, 33}));
        if (c.played < 0) {
            EXPECT_TRUE(window->calls.empty());
        } else {
            ASSERT_EQ(window->calls.size(), 1u);
            // The window isn't sent the recorded message directly: it gets message 6 with the
            // recorded number as its first value, then 11, 22 and 33.
            EXPECT_EQ(window->calls[0], (std::array<intptr_t, 5>{6, c.played, 11, 22, 33}));
        }
        // Several cases use the same window id, so each one starts with a new window.
        g_windowMgr.RemoveAllWindows();
    }
}

// A frame with one edit control, as a window with typed texts.
struct EditFrame : UIFrameWnd {
    EditFrame() {
        edit = new UIEditCtrl();
        AddChild(edit);
    }
    // Kept only so that the test can read the text back; nothing in this struct deletes it.
    UIEditCtrl* edit;
};

TEST_F(ReplayHooks, RecordedTextsReachTheWindowsEditControls) {
    EditFrame* frame = MakeStandInWindow<EditFrame>(56);
    ASSERT_NE(frame, nullptr);
    // One text of three bytes after the window id.
    Bytes record = UiRecord(902, 10 + 4 + 4 + 3, {56, 1, 3}, "Bob", 18);
    // The 21 bytes hold the window id 56 at 6, the number of texts at 10, the first text's length
    // at 14 and its characters from 18.
    Play(m_mode, record);
    EXPECT_STREQ(frame->edit->GetText(), "Bob");
    // A text running past the record changes nothing.
    frame->edit->SetText("");
    // Raises the text's length from 3 to 4 while the record stays at 21 bytes. The text would end
    // at 22, one past the record, so it is refused whole instead of being cut to "Bob".
    PacketOut(record.data() + 14, 4).U32(0, 4);
    Play(m_mode, record);
    EXPECT_STREQ(frame->edit->GetText(), "");
}

TEST_F(ReplayHooks, OnlyTheRecordedSpecialUseIsPlayedThenTargetingEnds) {
    // Four values after the 6-byte header make 22 bytes. They are passed on in order, and the
    // fifth value, which the record lacks, is sent as 0.
    Play(m_mode, UiRecord(905, 22, {MM_REQ_USE_SKILL, 10000, 1234, 3}));
    ASSERT_EQ(m_mode.sent.size(), 2u);
    EXPECT_EQ(m_mode.sent[0], (std::array<intptr_t, 5>{MM_REQ_USE_SKILL, 10000, 1234, 3, 0}));
    EXPECT_EQ(m_mode.sent[1][0], MM_CANCEL_SKILL_TARGETING);

    m_mode.sent.clear();
    // Each record breaks one condition: another message, another skill than 10000, and 21 bytes
    // instead of 22. None of them sends even the cancel message.
    Play(m_mode, UiRecord(905, 22, {MM_STOP_REPLAY_RECORDING, 10000, 0, 0}));
    Play(m_mode, UiRecord(905, 22, {MM_REQ_USE_SKILL, 28, 0, 0}));
    Play(m_mode, UiRecord(905, 21, {MM_REQ_USE_SKILL, 10000, 0, 0}));
    EXPECT_TRUE(m_mode.sent.empty());
}

TEST_F(ReplayHooks, AWhisperRecordGivesTheLastWhisperWithinItsFields) {
    Bytes record = UiRecord(906, 254, {}, "Bob", 6);
    // The record is 6 bytes of header, 25 of name and 223 of text, 254 in all. This writer starts
    // at byte 31, so its offset 0 is the start of the text field.
    PacketOut(record.data() + 31, 223).Text(0, "hello there", 223);
    Play(m_mode, record);
    EXPECT_EQ(m_mode.m_lastWhisperName, "Bob");
    EXPECT_EQ(m_mode.m_lastWhisperText, "hello there");

    // A name filling its 25 bytes stops there; a short record changes nothing.
    Play(m_mode, UiRecord(906, 254, {}, std::string(40, 'n'), 6));
    // Of the 40 letters, 25 fill the name field and 15 run on into the text field. With no
    // terminator in the name, only the field's size ends it.
    EXPECT_EQ(m_mode.m_lastWhisperName, std::string(25, 'n'));
    Play(m_mode, UiRecord(906, 253, {}, "Eve", 6));
    EXPECT_EQ(m_mode.m_lastWhisperName, std::string(25, 'n'));
}

TEST_F(ReplayHooks, AShopTitleIsKeptOnlyForTheVendingSetUpWindows) {
    // The title starts at 14 and takes the rest of the record, so 19 bytes give the five
    // characters of "Sale!". Bytes 10 to 13 stay zero here.
    Play(m_mode, UiRecord(907, 14 + 5, {kMerchantShopMakeWnd}, "Sale!", 14));
    EXPECT_EQ(g_session.m_shopTitle, "Sale!");
    Play(m_mode, UiRecord(907, 14 + 4, {kBuyingStoreMakeWnd}, "Buy!", 14));
    EXPECT_EQ(g_session.m_shopTitle, "Buy!");
    Play(m_mode, UiRecord(907, 14 + 4, {22}, "Nope", 14));
    // The earlier title is kept, so a record for another window neither sets nor clears it.
    EXPECT_EQ(g_session.m_shopTitle, "Buy!");
}

TEST_F(ReplayHooks, ANavigationRecordReachesTheNavigationWindowOnly) {
    SpyWnd* navi = MakeStandInWindow<SpyWnd>(kNavigationWnd);
    ASSERT_NE(navi, nullptr);
    navi->calls.clear();
    // The window id at 6 picks the target, 9 at 10 is the message, 4 at 14 its first value, and
    // the text runs from 18 to the record's end.
    Play(m_mode, UiRecord(908, 18 + 8, {kNavigationWnd, 9, 4}, "prontera", 18));
    ASSERT_EQ(navi->calls.size(), 1u);
    EXPECT_EQ(navi->calls[0][0], 9);
    EXPECT_EQ(navi->calls[0][1], 4);
    EXPECT_EQ(navi->text, "prontera");

    Play(m_mode, UiRecord(908, 18 + 8, {22, 9, 4}, "prontera", 18));
    // One byte short of the 18 that the fixed fields need. The count of 1 below covers this record
    // and the one for window 22.
    Play(m_mode, UiRecord(908, 17, {kNavigationWnd, 9, 4}));
    EXPECT_EQ(navi->calls.size(), 1u);
}

TEST_F(ReplayHooks, TheDropTableWithTheNpcShopLock) {
    struct Case {
        int windowId, kind;
        bool locked, allowed;
    };
    // Window 22 takes kind 4 only while unlocked, and 24 refuses kind 3 under the lock, yet 160
    // and 161 still take theirs. A known window with the wrong kind, such as 31 with 2, is
    // refused, and so are the unknown ids 999 and -1.
    const Case cases[] = {
        {22, 4, false, true},  {22, 5, false, true},   {22, 4, true, false},
        {160, 4, true, true},  {23, 3, false, true},   {24, 3, true, false},
        {161, 3, true, true},  {33, 9, false, true},   {40, 6, false, true},
        {41, 11, false, true}, {42, 10, false, true},  {43, 13, false, true},
        {44, 20, false, true}, {178, 12, false, true}, {175, 19, false, true},
        {184, 6, false, true}, {8, 9, false, true},    {31, 1, false, true},
        {31, 2, false, false}, {22, 3, false, false},  {999, 1, false, false},
        {-1, 4, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowId << " " << c.kind << " " << c.locked);
        // The lock is not an argument: IsReplayDropAllowed takes it from the window manager, so it
        // has to be set before each call.
        g_windowMgr.m_shopCheckState = c.locked ? 1 : 0;
        EXPECT_EQ(m_mode.IsReplayDropAllowed(c.windowId, c.kind), c.allowed);
    }
}

TEST_F(ReplayHooks, TheSpecialUseIsRecordedAndWhispersNever) {
    EXPECT_FALSE(m_mode.RecordSpecialSkillUse(MM_REQ_USE_SKILL, 10000, 5, 6)); // not recording
    // Recording is on from here, so the order matters: the call above had to be made before the
    // capture existed.
    ReplayCapture capture;
    EXPECT_FALSE(m_mode.RecordSpecialSkillUse(MM_REQ_USE_SKILL, 28, 5, 6));
    m_mode.RecordWhisper("Bob", "a secret");
    // With recording on, the list is still empty, so skill 28 and the whisper were left out by
    // choice of the mode.
    EXPECT_TRUE(capture.Records().empty());

    EXPECT_TRUE(m_mode.RecordSpecialSkillUse(MM_REQ_USE_SKILL, 10000, 1234, 3));
    const auto records = capture.Records();
    ASSERT_EQ(records.size(), 1u);
    // Built by the same helper that feeds the playback tests, so what the mode writes is held to
    // the layout it can play back.
    const Bytes expected = UiRecord(905, 22, {MM_REQ_USE_SKILL, 10000, 1234, 3});
    EXPECT_EQ(records[0].bytes, expected);
}

TEST_F(ReplayHooks, ChatRoomSettingsAreRecordedWithoutThePassword) {
    m_mode.m_chatRoom.title = "Room";
    // Set to something not empty, so that its absence from the record means something.
    m_mode.m_chatRoom.password = "hunter2";
    m_mode.m_chatRoom.type = 1;
    m_mode.m_chatRoom.memberCount = 2;
    m_mode.m_chatRoom.memberLimit = 20;
    m_mode.m_chatRoom.roomId = 77;
    ReplayCapture capture;
    m_mode.RecordChatRoomSettings();
    const auto records = capture.Records();
    ASSERT_EQ(records.size(), 1u);
    // Six values fill offsets 6 to 29 and "Room" the last four bytes, 34 in all. The first value,
    // 4, is the title's length. Comparing every byte leaves no place where the password could
    // appear.
    EXPECT_EQ(records[0].bytes, UiRecord(904, 34, {4, 0, 1, 2, 20, 77}, "Room", 30));
}

} // namespace
