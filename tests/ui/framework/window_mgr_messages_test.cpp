/*
 * Sends the window manager chat, whisper, modal box, replay and drag requests and checks the
 * windows and bytes that result. ErrorMsg does not return until its box is answered, so those
 * tests set a step function that runs once per frame inside the loop and presses the key, moves
 * the clock or quits. Replay tests look at the captured record bytes and feed them back to the
 * reading side. Session, guild and replay data are globals that the fixture resets after each
 * test. A finished box lives on until the next mouse step, and several tests rely on that order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/mouse_device.h"
#include "app/window_mgr_messages.h"
#include "replay/replay_mgr.h"
#include "session/drag_info.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/fake_clock.h"
#include "support/replay_capture.h"
#include "support/step_mode.h"
#include "support/window_fixtures.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/sub_chat_his_wnd.h"
#include "ui/windows/social/whisper_wnd.h"

namespace {

// A chat window exists from the start, because chat lines and whisper names end up in it. m_mode
// supplies the frames of modal loops and counts them in m_frames, and m_clock makes time-outs
// depend on the test alone.
class WindowMgrMessages : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowMgr.SetSize(640, 480);
        m_chat = AddChatWindow();
    }
    void TearDown() override {
        g_windowMgr.RemoveAllWindows();
        g_isQuitting = 0;
        g_session.m_friendList.clear();
        g_guildInfo.ClearMembers();
        g_session.SetCharName("");
        SetWhisperOptions({});
        g_windowMgr.m_whisperWndInfo = SavedWndInfo{0, 0, 280, 120, 0};
        CReplayMgr::GetInstance()->SetState(0);
    }
    // The options as the option file leaves them; unnamed ones at their defaults.
    static void SetWhisperOptions(const std::vector<std::pair<const char*, int>>& options) {
        // Everything is set to 1 before the list is applied, so a row names just what differs and
        // nothing leaks in from the row before. A name other than the two compared below is
        // ignored without an error.
        g_session.AutoOpen1to1Window = 1;
        g_session.AutoOpen1to1Window_Friend = 1;
        g_session.PlaySound_Open1to1Window = 1;
        for (auto& [option, value] : options) {
            if (std::string(option) == "AutoOpen1to1Window")
                g_session.AutoOpen1to1Window = value;
            else if (std::string(option) == "AutoOpen1to1Window_Friend")
                g_session.AutoOpen1to1Window_Friend = value;
        }
    }
    static void Chat(const char* text, intptr_t colour) {
        // The message carries the text as a raw pointer in an integer, so the string has to live
        // until SendMsg returns.
        g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text), colour, 0, 0);
    }
    StepMode m_mode;
    ChatLineLog* m_chat = nullptr;
    FakeClock m_clock{1000};
};

// The marks are matched with their exact letter case: "NO MSG" and "No Msg" are dropped but "no
// msg" is kept. That leaves three lines of the five sent. Colour 0 becomes white, 0xFFFFFF.
TEST_F(WindowMgrMessages, ChatLinesDropTheMissingTextMarksAndDefaultToWhite) {
    Chat("NO MSG", 0xFF);
    Chat("No Msg", 0xFF);
    Chat("no msg", 0xFF);
    Chat("hello", 0);
    g_windowMgr.SendMsg(kWndMgrSecondChatLine, reinterpret_cast<intptr_t>("second"), 255, 0, 0);
    ASSERT_EQ(m_chat->m_lines.size(), 3u);
    EXPECT_EQ(m_chat->m_lines[0].text, "no msg");
    EXPECT_EQ(m_chat->m_lines[1].colour, 0xFFFFFFu);
    EXPECT_EQ(m_chat->m_lines[2].kind, 115);
    // Empties the manager's slot for the chat window. Nothing is checked after the next call; the
    // test passes if it returns.
    g_windowMgr.m_idWindows[1] = nullptr;
    Chat("dropped", 0); // no chat window: nothing happens
}

// Each new window sits 17 pixels right of and below the one before, starting from the saved place:
// 100, 117, 134 across and 50, 67, 84 down. Opening returns 1 for a new name and 0 for one that
// already has a window.
TEST_F(WindowMgrMessages, WhisperWindowsCascadeFromTheSavedPlace) {
    g_windowMgr.m_whisperWndInfo = SavedWndInfo{100, 50, 280, 120, 1};
    for (const char* name : {"Ann", "Bob", "Cid"})
        EXPECT_EQ(
            g_windowMgr.SendMsg(kWndMgrOpenWhisper, reinterpret_cast<intptr_t>(name), 0, 0, 0), 1);
    EXPECT_EQ(g_windowMgr.SendMsg(kWndMgrOpenWhisper, reinterpret_cast<intptr_t>("Bob"), 0, 0, 0),
              0);
    ASSERT_EQ(g_windowMgr.m_whisperWnds.size(), 3u);
    const int expected[][2] = {{100, 50}, {117, 67}, {134, 84}};
    const char* names[] = {"Ann", "Bob", "Cid"};
    for (int i = 0; i < 3; ++i) {
        UIWhisperWnd* w = g_windowMgr.m_whisperWnds[names[i]];
        EXPECT_EQ(w->m_x, expected[i][0]) << names[i];
        EXPECT_EQ(w->m_y, expected[i][1]) << names[i];
        EXPECT_EQ(w->m_title, names[i]);
    }
    // Bob is listed once although he was asked for twice, so the refused request added no name.
    EXPECT_EQ(m_chat->m_whisperEdit->m_names, (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    // The second argument is an optional text that is put into the title in brackets; with 0, as
    // above, the title is the bare name.
    g_windowMgr.SendMsg(kWndMgrOpenWhisper, reinterpret_cast<intptr_t>("Dan"),
                        reinterpret_cast<intptr_t>("x"), 0, 0);
    EXPECT_EQ(g_windowMgr.m_whisperWnds["Dan"]->m_title, "Dan  (x)  *^_^*");
}

// For a friend the friend option alone decides: Pal gets a window with the general option at 0,
// and none with the friend option at 0 although the general one is 1. ReceiveWhisper returns
// whether the text was shown, which for the player's own name is false even though the window
// opens.
TEST_F(WindowMgrMessages, WhispersOpenWindowsByTheOptionsButNeverForTheOwnName) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> options;
        bool opened;
        bool shown;
        // Null means that the title is not checked for that row, while an empty string demands the
        // bare name.
        const char* titleSuffix;
    };
    MemberInfo pal;
    pal.m_name = "Pal";
    g_session.m_friendList = {pal};
    GuildMember mate;
    mate.m_memberName = "Mate";
    g_guildInfo.AddMember(mate);
    g_session.SetCharName("Me");
    const Case cases[] = {
        {"Stranger", {}, true, true, ""},
        {"Mate", {}, true, true, "  (GuildMember)  *^_^*"},
        {"Other", {{"AutoOpen1to1Window", 0}}, false, false, ""},
        {"Pal", {{"AutoOpen1to1Window", 0}}, true, true, nullptr},
        {"Pal", {{"AutoOpen1to1Window_Friend", 0}}, false, false, ""},
        {"Me", {}, true, false, ""}, // opened, but the text stays out
    };
    for (const Case& c : cases) {
        // Pal appears in two rows with opposite results, so a window left from the first would
        // spoil the second.
        g_windowMgr.RemoveAllWindows();
        SetWhisperOptions(c.options);
        EXPECT_EQ(g_windowMgr.ReceiveWhisper(c.name, "hi", 0xFF), c.shown) << c.name;
        auto it = g_windowMgr.m_whisperWnds.find(c.name);
        // This has to be an ASSERT: the lines below dereference the iterator, which is valid only
        // if the window was found.
        ASSERT_EQ(it != g_windowMgr.m_whisperWnds.end(), c.opened) << c.name;
        if (!c.opened)
            continue;
        EXPECT_EQ(it->second->m_box->m_sourceTexts.size(), c.shown ? 1u : 0u) << c.name;
        if (c.titleSuffix) {
            EXPECT_EQ(it->second->m_title, std::string(c.name) + c.titleSuffix);
        }
    }
}

// ErrorMsg blocks here until frame 3, when the step function presses Enter and the answer becomes
// 138. The box is then no longer modal, but m_lastMessageBox keeps pointing to it until
// ProcessMouse deletes it and clears the pointer.
TEST_F(WindowMgrMessages, AModalBoxEndsWithEnter) {
    m_mode.m_step = [](int frame) {
        if (frame == 3)
            g_windowMgr.ProcessKeyboard(VK_RETURN, 0x1C0001, 1);
    };
    EXPECT_EQ(g_windowMgr.ErrorMsg("Sure?", 0, 0, 0, 0, "Title"), 138);
    EXPECT_EQ(m_mode.m_frames, 3);
    EXPECT_EQ(g_windowMgr.m_modalBox, nullptr);
    auto* box = static_cast<UIMessageBox*>(g_windowMgr.m_lastMessageBox);
    ASSERT_NE(box, nullptr);
    // Centring 280 pixels in a width of 640 would give 180, so the box sits 5 pixels to the right
    // of that.
    EXPECT_EQ(box->m_x, 185);
    EXPECT_EQ(box->m_w, 280);
    EXPECT_TRUE(g_windowMgr.HasWindow(box)); // deleted at the next mouse step
    g_windowMgr.ProcessMouse();
    EXPECT_FALSE(g_windowMgr.HasWindow(box));
    EXPECT_EQ(g_windowMgr.m_lastMessageBox, nullptr);
}

// Each frame moves the clock by 500 against a time-out of 2000. After frame 4 exactly 2000 has
// passed, which is not yet enough; frame 5 reaches 2500 and ends the box, hence five frames.
// Quitting ends the loop with 138 without any key.
TEST_F(WindowMgrMessages, AModalBoxEndsAtItsTimeOutAndByQuitting) {
    m_mode.m_step = [this](int) {
        m_clock.Advance(500);
        g_windowMgr.OnProcess();
    };
    // The time-out answers Yes once the deadline has passed, whatever the kind.
    EXPECT_EQ(g_windowMgr.ErrorMsg("Closing in %d", 1, 0, 0, 2000, "T"), 141);
    EXPECT_EQ(m_mode.m_frames, 5);
    // The counter runs on from one box to the next, so it is reset for the second count to start
    // at 1.
    m_mode.m_frames = 0;
    m_mode.m_step = [](int frame) {
        if (frame == 2)
            g_isQuitting = 1;
    };
    EXPECT_EQ(g_windowMgr.ErrorMsg("Quit?", 2, 0, 0, 0, "T"), 138);
    EXPECT_EQ(m_mode.m_frames, 2);
    g_isQuitting = 0;
}

// The nested ErrorMsg returns 139 at once instead of starting a second loop, and its text is added
// to the open box. Removed windows stay queued while a box is up, because the loop may have been
// started from a handler of the very window being removed.
TEST_F(WindowMgrMessages, ASecondBoxIsRefusedAndQueuedWindowsWaitForTheLoop) {
    auto* queued = new UIFrameWnd();
    queued->Create(10, 10);
    g_windowMgr.AddWindow(queued);
    int nested = 0;
    m_mode.m_step = [&](int frame) {
        if (frame == 1) {
            g_windowMgr.RemoveWindow(queued);
            nested = g_windowMgr.ErrorMsg("more", 0, 0, 1, 0, "T");
        }
        g_windowMgr.ProcessMouse(); // the frame's mouse step leaves the queue alone
        if (frame == 2)
            g_windowMgr.ProcessKeyboard(VK_ESCAPE, 0x10001, 1);
    };
    EXPECT_EQ(g_windowMgr.ErrorMsg("first", 0, 0, 0, 0, "T"), 142);
    EXPECT_EQ(nested, 139);
    // Read before the ProcessMouse call below, which deletes queued windows, the finished box
    // among them.
    auto* box = static_cast<UIMessageBox*>(g_windowMgr.m_lastMessageBox);
    ASSERT_NE(box->m_viewer, nullptr);
    EXPECT_EQ(box->m_viewer->m_rows, std::vector<std::string>{"more"});
    EXPECT_TRUE(g_windowMgr.HasWindow(queued));
    g_windowMgr.ProcessMouse();
    EXPECT_FALSE(g_windowMgr.HasWindow(queued));
}

// Each value is judged separately. In the second row the place lies outside the 640 by 480 screen
// and the width 2000 is too large, so these are replaced, but the height 60 is kept. In the first
// row the -1 and 0 values are all replaced.
TEST_F(WindowMgrMessages, SubChatWindowsTakeTheirDefaultPlaces) {
    struct Case {
        int index, x, y, w, h;
        int wantX, wantY, wantW, wantH;
    };
    const Case cases[] = {
        {2, -1, -1, 0, 0, 120, 140, 300, 95},
        {3, 900, 700, 2000, 60, 340, 100, 300, 60},
    };
    for (const Case& c : cases) {
        UIWindow* w = g_windowMgr.MakeSubChatWnd(c.index, c.x, c.y, c.w, c.h);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->m_x, c.wantX);
        EXPECT_EQ(w->m_y, c.wantY);
        EXPECT_EQ(w->m_w, c.wantW);
        EXPECT_EQ(w->m_h, c.wantH);
    }
    g_windowMgr.DeleteSubChatWnd(2);
    EXPECT_EQ(g_windowMgr.m_subChatWnds.count(2), 0u);
}

// The same bytes serve both directions. The record is 25 bytes long, and RestoreEditTexts takes
// the part from byte 10 on: the number of edits, then a length and the text for each. The password
// edit is still counted, with length 0, so that the edits keep their positions when read back.
TEST_F(WindowMgrMessages, EditTextsAreRecordedWithoutPasswordsAndPlayedBackWithChecks) {
    ReplayCapture capture;
    UIFrameWnd frame;
    frame.m_id = 56; // records its edit texts
    frame.RecordEditTexts();
    EXPECT_TRUE(capture.Records().empty()); // no edit controls: no record
    auto* name = new UIEditCtrl();
    name->SetText("Bob");
    auto* password = new UIEditCtrl();
    password->SetText("secret");
    password->m_passwordChar = '*';
    frame.AddChild(name);
    frame.AddChild(password);
    frame.RecordEditTexts();
    const std::vector<CapturedRecord> records = capture.Records();
    ASSERT_EQ(records.size(), 1u);
    const std::vector<uint8_t>& r = records[0].bytes;
    const std::vector<uint8_t> expected = {0xAE, 0x08, 0x86, 0x03, 25, 0,   56,  0,   0, 0, 2, 0, 0,
                                           0,    3,    0,    0,    0,  'B', 'o', 'b', 0, 0, 0, 0};
    EXPECT_EQ(r, expected);
    // Written as a start-of-recording record: no frame or time offset.
    EXPECT_EQ(records[0].frameOffset, 0);
    EXPECT_EQ(records[0].timeOffset, 0u);

    // Emptied first, so that finding "Bob" again proves that the text came from the record.
    name->SetText("");
    EXPECT_TRUE(frame.RestoreEditTexts(r.data() + 10, r.size() - 10));
    EXPECT_STREQ(name->GetText(), "Bob");
    EXPECT_STREQ(password->GetText(), "secret"); // length 0 leaves it alone
    // A length past the end, or a text above 259 bytes, is refused whole.
    std::vector<uint8_t> bad(r.begin() + 10, r.end());
    // Byte 4 of this part is the low byte of the first text's length. It now claims 200 bytes
    // where fewer than 10 follow.
    bad[4] = 200;
    EXPECT_FALSE(frame.RestoreEditTexts(bad.data(), bad.size()));
    // One edit whose length is 4 + 1 * 256 = 260, one above the limit. All 260 bytes are really
    // there, so the refusal is due to the limit and not to a short buffer.
    std::vector<uint8_t> longText = {1, 0, 0, 0, 4, 1, 0, 0};
    longText.resize(8 + 260, 'x');
    EXPECT_FALSE(frame.RestoreEditTexts(longText.data(), longText.size()));
    // Neither refused record changed the edit.
    EXPECT_STREQ(name->GetText(), "Bob");
}

// The readers return the number of bytes they used, or -1 when the block starts with another tag.
// The state is set to 0 between writing and reading, so the 7 must come from the block.
TEST_F(WindowMgrMessages, ReplayBlocksRoundTripAndRefuseOtherTags) {
    std::vector<uint8_t> block;
    g_windowMgr.m_shopCheckState = 7;
    g_windowMgr.WriteReplayValueBlock(block);
    g_windowMgr.m_shopCheckState = 0;
    EXPECT_EQ(g_windowMgr.ReadReplayValueBlock(block.data(), block.size()), int(block.size()));
    EXPECT_EQ(g_windowMgr.m_shopCheckState, 7);
    std::vector<uint8_t> windows;
    g_windowMgr.WriteReplayWindowBlock(windows);
    EXPECT_EQ(windows.size(), 12u); // 20000 and 20001 only: no window has option 7 here
    EXPECT_EQ(g_windowMgr.ReadReplayWindowBlock(windows.data(), windows.size()), 12);
    EXPECT_EQ(g_windowMgr.ReadReplayWindowBlock(block.data(), block.size()), -1);
    std::vector<uint8_t> empty;
    g_windowMgr.WriteReplayEmptyBlock(empty);
    EXPECT_EQ(g_windowMgr.SkipReplayEmptyBlock(empty.data(), empty.size()), 12);
    // A record whose length runs past the end stops the walk at the end.
    std::vector<uint8_t> cut = {0x20, 0x4E, 0, 0, 0, 0, 0xB0, 0x4E, 50, 0, 0, 0, 1};
    // The first record takes 6 bytes and has length 0. The second claims 50 bytes but has one, so
    // the walk stops in front of it and returns 6.
    EXPECT_EQ(g_windowMgr.ReadReplayWindowBlock(cut.data(), cut.size()), 6);
}

} // namespace

namespace {

class DropTarget : public UIFrameWnd {
public:
    intptr_t DragAndDrop(int x, int y, void* drag) override {
        m_x0 = x;
        m_y0 = y;
        m_drag = drag;
        // DropOnWindow still reports true for this window, so its result means that a window was
        // found, not what the window answered.
        return 0;
    }
    int m_x0 = -1, m_y0 = -1;
    void* m_drag = nullptr;
};

// The target gets the point relative to its own corner: (110, 120) less (100, 100) is (10, 20).
// The first drop hits no window and returns false. The capture starts after it, so the single
// record belongs to the second drop.
TEST_F(WindowMgrMessages, ADropReachesTheWindowUnderThePointAndIsRecorded) {
    auto* target = new DropTarget();
    target->Create(50, 50);
    target->m_x = 100;
    target->m_y = 100;
    target->m_id = 8; // the inventory records its item messages
    g_windowMgr.AddWindow(target);
    GameDragInfo drag;
    drag.kind = 7;
    // Longer than the 100 bytes the record keeps, to test the cut. All 100 bytes hold text and no
    // closing zero fits among them; byte 251 already belongs to what follows.
    drag.idText = std::string(150, 'n');
    EXPECT_FALSE(g_windowMgr.DropOnWindow(10, 400, &drag));
    ReplayCapture capture;
    EXPECT_TRUE(g_windowMgr.DropOnWindow(110, 120, &drag));
    EXPECT_EQ(target->m_x0, 10);
    EXPECT_EQ(target->m_y0, 20);
    EXPECT_EQ(target->m_drag, &drag);
    EXPECT_EQ(drag.targetWnd, target);
    const std::vector<CapturedRecord> records = capture.Records();
    ASSERT_EQ(records.size(), 1u);
    const std::vector<uint8_t>& r = records[0].bytes;
    ASSERT_EQ(r.size(), 372u);
    EXPECT_EQ(r[2] | r[3] << 8, 901);
    EXPECT_EQ(r[4] | r[5] << 8, 372);
    EXPECT_EQ(r[6], 8);
    EXPECT_EQ(r[10], 10); // x, y, then the drag record
    EXPECT_EQ(r[14], 20);
    EXPECT_EQ(r[18], 7);
    EXPECT_EQ(r[51 + 100 + 99], 'n'); // the second text, cut to 100 bytes
    EXPECT_EQ(r[51 + 200], 0);
}

} // namespace

namespace {

// Asks a question from its own press, holding the capture and the focus when it does.
class AskingWnd : public UIFrameWnd {
public:
    void OnLBtnDown(int, int) override {
        HoldFocusAndCapture(*this);
        // The modal loop runs inside this handler, which itself runs inside ProcessMouse. The
        // answer is stored after the loop ends, so this window must outlive it.
        m_answer = g_windowMgr.ErrorMsg("Sure?", 0, 0, 0, 0, "T");
    }
    int m_answer = 0;
};

// The press is still being dispatched while the box is open. Capture and focus are checked in each
// frame of the loop, since a window that kept them would go on receiving input meant for the box.
TEST_F(WindowMgrMessages, AModalLoopFromAHandlerLeavesNoPointerBehind) {
    auto* asking = new AskingWnd();
    asking->Create(50, 50);
    g_windowMgr.AddWindow(asking);
    m_mode.m_step = [](int frame) {
        EXPECT_EQ(g_windowMgr.GetCapture(), nullptr); // released for the box
        EXPECT_EQ(g_windowMgr.GetFocusEdit(), nullptr);
        if (frame == 2)
            g_windowMgr.OnEnterKey();
    };
    g_mouse.m_x = 10;
    g_mouse.m_y = 10;
    g_mouse.m_leftState = kButtonPressed;
    g_windowMgr.ProcessMouse();
    // Without this the next ProcessMouse would press the window again and open another box.
    g_mouse.m_leftState = kButtonIdle;
    EXPECT_EQ(asking->m_answer, 138);
    EXPECT_EQ(g_windowMgr.m_modalBox, nullptr);
    // Kept before the mouse step, which sets m_lastMessageBox to null. Afterwards the pointer
    // serves just for comparison, as the box is gone.
    UIWindow* box = g_windowMgr.m_lastMessageBox;
    g_windowMgr.ProcessMouse();
    EXPECT_FALSE(g_windowMgr.HasWindow(box));
    EXPECT_EQ(g_windowMgr.m_hoverWnd == box, false);
    EXPECT_EQ(g_windowMgr.m_lastMessageBox, nullptr);
}

} // namespace
