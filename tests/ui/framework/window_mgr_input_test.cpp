/*
 * Drives the window manager with scripted mouse and key states and checks which window reacts, in
 * what order and with what result. The fixture sizes the manager, puts g_held in place of the real
 * keyboard and resets the mouse. Tests then place logging windows, feed one mouse step or key at a
 * time and compare the logs or the manager's fields. The manager, the mouse and the mode manager
 * are globals, so whatever a test changes must be put back by TearDown or by the test itself.
 * Removed windows are deleted in a later mouse step, which is why some tests end with an extra
 * one.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "support/fake_clock.h"
#include "support/window_fixtures.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

std::vector<int> g_held;
// SetUp installs this as the manager's m_isKeyHeld, so a test holds keys down by filling g_held.
// An empty list means that no key is held.
bool Held(int key) {
    for (int k : g_held)
        if (k == key)
            return true;
    return false;
}

// Logs the mouse operations it receives.
class LogWnd : public UIFrameWnd {
public:
    void OnLBtnDown(int, int) override { m_log += "Ld "; }
    void OnLBtnDblClk(int, int) override { m_log += "L2 "; }
    void OnLBtnUp(int, int) override { m_log += "Lu "; }
    void OnRBtnDown(int, int) override { m_log += "Rd "; }
    void OnRBtnDblClk(int, int) override { m_log += "R2 "; }
    void OnRBtnUp(int, int) override { m_log += "Ru "; }
    void OnSetCursor(int, int) override { m_log += "C "; }
    void OnMouseMove(int, int) override { m_log += "M "; }
    void OnMouseHover(int, int) override { m_log += "H "; }
    void OnWheel(int) override { m_log += "W "; }
    bool IsMouseThrough() override { return m_through; }
    // Message 6 is logged as 1000 plus its first argument, so 1137 in an expected list means
    // message 6 with the value 137. Other messages are logged by number. The call still goes on to
    // the base class, so that the frame reacts as usual after being logged.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        m_messages.push_back(message == 6 ? 1000 + int(a) : message);
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::string m_log;
    std::vector<int> m_messages;
    bool m_through = false;
};

// Mouse() and Window() act on the global manager, so a test must not assume that positions or
// button states survive into the next one.
class WindowMgrInput : public ::testing::Test {
protected:
    void SetUp() override {
        g_windowMgr.SetSize(640, 480);
        g_windowMgr.m_isKeyHeld = Held;
        g_held.clear();
        // The mode type belongs to a global that outlives the test. It is saved here because
        // several tests set it to 1, and TearDown writes it back.
        m_savedModeType = g_modeMgr.m_curModeType;
        ResetMouse();
    }
    void TearDown() override {
        // The windows go first, while the key callback and the other manager fields are still as
        // the test left them.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_isKeyHeld = nullptr;
        g_windowMgr.m_recentWindowIds.clear();
        g_windowMgr.m_isChatInputOn = 0;
        g_windowMgr.m_modalResult = 0;
        g_modeMgr.m_curModeType = m_savedModeType;
        ResetMouse();
    }
    static void ResetMouse() {
        g_mouse.m_x = g_mouse.m_y = 0;
        g_mouse.m_leftState = g_mouse.m_rightState = kButtonIdle;
        g_mouse.m_wheel = 0;
        g_mouse.m_buttonsSwapped = 0;
        // A last position of -1 differs from the points used in these tests, so the first mouse
        // step counts as a movement and logs M. With the previous point left in place, a step at
        // the same point would log H instead.
        g_windowMgr.m_lastCursorX = g_windowMgr.m_lastCursorY = -1;
    }
    static int Mouse(int x, int y, int left, int right = kButtonIdle, int wheel = 0) {
        return MouseStep(x, y, left, right, wheel);
    }
    // The window is handed to the manager and not deleted by the tests; RemoveAllWindows in
    // TearDown clears what is left. The position is written straight into m_x and m_y after
    // Create, which takes just the size.
    static LogWnd* Window(int x, int y, int w, int h) {
        auto* window = new LogWnd();
        window->Create(w, h);
        window->m_x = x;
        window->m_y = y;
        g_windowMgr.AddWindow(window);
        return window;
    }
    int m_savedModeType = 0;
    FakeClock m_clock{1000};
};

// The rows run in sequence on one window. A press or double click comes before the cursor and move
// calls, while the wheel and the releases come after them, the right button before the left.
// Swapping the two groups would change the log of nearly every row.
TEST_F(WindowMgrInput, DispatchOrderFollowsTheButtonStates) {
    LogWnd* w = Window(10, 10, 100, 100);
    struct Case {
        int left, right, wheel;
        bool still;
        const char* log;
    };
    const Case cases[] = {
        {kButtonPressed, kButtonIdle, 0, false, "Ld C M "},
        {kButtonHeld, kButtonIdle, 0, true, "C H "},
        {kButtonDoubleClick, kButtonIdle, 0, false, "L2 C M "}, // no press before it
        {kButtonReleased, kButtonReleased, 120, false, "C M W Ru Lu "},
        {kButtonIdle, kButtonPressed, 0, false, "Rd C M "},
        {kButtonIdle, kButtonDoubleClick, 0, false, "R2 C M "},
    };
    int x = 20;
    for (const Case& c : cases) {
        w->m_log.clear();
        // A row marked still repeats the previous point and so expects H; the others step one
        // pixel to the right and expect M. Starting from 20, x goes 21, 21, 22, 23, 24, 25, which
        // stays inside the window's span of 10 to 110.
        if (!c.still)
            ++x;
        EXPECT_EQ(Mouse(x, 20, c.left, c.right, c.wheel), 1);
        EXPECT_EQ(w->m_log, c.log);
    }
}

// Without a capture a double click logs just L2, as the table above shows; with one, the window
// gets Ld first. The release comes at the same point, hence H and not M, and Lu comes last.
TEST_F(WindowMgrInput, TheCapturedWindowGetsAPressBeforeADoubleClick) {
    LogWnd* w = Window(10, 10, 50, 50);
    g_windowMgr.SetCapture(w);
    EXPECT_EQ(Mouse(300, 300, kButtonDoubleClick), 1); // far outside, still addressed
    EXPECT_EQ(w->m_log, "Ld L2 C M ");
    w->m_log.clear();
    Mouse(300, 300, kButtonReleased);
    EXPECT_EQ(w->m_log, "C H Lu ");
}

// The three results are 0 when no window is under the point, 1 when an ordinary window is, and 2
// when the window there answers true to IsMouseThrough.
TEST_F(WindowMgrInput, ResultTellsWhetherTheWorldMayUseTheMouse) {
    LogWnd* through = Window(200, 0, 50, 50);
    through->m_through = true;
    Window(0, 0, 50, 50);
    EXPECT_EQ(Mouse(100, 100, kButtonIdle), 0);
    EXPECT_EQ(Mouse(10, 10, kButtonIdle), 1);
    EXPECT_EQ(Mouse(210, 10, kButtonIdle), 2);
}

// The result is 1 even at (300, 300), where there is no window, so nothing behind the box gets the
// mouse. The box's log holds a single press at the end, which also proves that the two earlier
// steps outside it sent it nothing.
TEST_F(WindowMgrInput, AModalBoxTakesTheMouseAlone) {
    LogWnd* other = Window(0, 0, 50, 50);
    LogWnd* box = Window(100, 100, 50, 50);
    g_windowMgr.m_modalBox = box;
    EXPECT_EQ(Mouse(10, 10, kButtonPressed), 1);
    EXPECT_EQ(other->m_log, "");
    EXPECT_EQ(Mouse(300, 300, kButtonIdle), 1);
    Mouse(110, 110, kButtonPressed);
    EXPECT_EQ(box->m_log, "Ld C M ");
    // Cleared by hand, since TearDown does not assign m_modalBox itself.
    g_windowMgr.m_modalBox = nullptr;
}

// The back of m_zOrder is the top. The windows overlap from x 20 to 50, so (5, 5) hits just a and
// (60, 5) just b. The first press moves a behind b in the list; the second reaches b but leaves
// the order alone because the map window exists, even though it is hidden.
TEST_F(WindowMgrInput, PressingRaisesTheFrameAndTheWorldMapHoldsTheOrder) {
    LogWnd* a = Window(0, 0, 50, 50);
    LogWnd* b = Window(20, 0, 50, 50);
    Mouse(5, 5, kButtonPressed);
    EXPECT_EQ(g_windowMgr.m_zOrder.back(), a);
    // The world map window, made by its id and hidden so that the press still reaches b.
    UIWindow* map = MakeStandInWindow<UIWindow>(kVoMapWnd);
    ASSERT_NE(map, nullptr);
    map->SetShow(0);
    Mouse(60, 5, kButtonPressed);
    EXPECT_EQ(b->m_log.substr(0, 3), "Ld ");
    EXPECT_EQ(g_windowMgr.m_zOrder, (std::list<UIWindow*>{b, a, map}));
    g_windowMgr.DeleteWindow(kVoMapWnd);
}

// Deletes itself from its own press, holding the capture and the focus meanwhile.
class SelfDeleting : public UIFrameWnd {
public:
    void OnLBtnDown(int, int) override {
        HoldFocusAndCapture(*this);
        // RemoveWindow queues the window instead of destroying it, so this handler can return into
        // a live object.
        g_windowMgr.RemoveWindow(this);
    }
};

// The deletion takes two mouse steps: the press queues the window, and the next step destroys it.
// By then capture, focus and hover must all have been cleared, or the manager would dispatch to
// freed memory.
TEST_F(WindowMgrInput, AWindowDeletedFromItsOwnHandlerLeavesNoPointerBehind) {
    auto* w = new SelfDeleting();
    w->Create(50, 50);
    g_windowMgr.AddWindow(w);
    Mouse(10, 10, kButtonPressed);
    EXPECT_TRUE(g_windowMgr.HasWindow(w)); // still drawn this frame
    EXPECT_EQ(g_windowMgr.m_hoverWnd, w);
    g_windowMgr.m_capture = nullptr; // released before the next frame, as a drag would
    // The capture is on a child this time, not on the removed window. Clearing it must therefore
    // cover the whole subtree that goes away with the parent.
    g_windowMgr.SetCapture(w->m_children.front());
    Mouse(10, 10, kButtonHeld);
    EXPECT_FALSE(g_windowMgr.HasWindow(w));
    EXPECT_EQ(g_windowMgr.m_capture, nullptr);
    EXPECT_EQ(g_windowMgr.m_focusEdit, nullptr);
    EXPECT_EQ(g_windowMgr.m_hoverWnd, nullptr);
}

// Each row checks the returned code together with m_key and m_keyModifier. For key 229, the
// process key, the real key is recovered from the scan code in bits 16 to 23 of the data: 0x1E
// gives 'A', while 0x19 is not translated. Bit 30 marks a repeat. When a modifier key itself is
// pressed with another held, the two can swap places: Alt with Ctrl held gives key Ctrl and
// modifier Alt.
TEST_F(WindowMgrInput, KeyTranslation) {
    struct Case {
        int key;
        LPARAM data;
        std::vector<int> held;
        int result, key2, modifier;
    };
    const Case cases[] = {
        {229, 0x1E0001, {}, 4, 'A', 0},
        {229, 0x401E0001, {}, 4, 229, 0}, // a repeat keeps the process key
        {229, 0x330001, {}, 4, VK_OEM_COMMA, 0},
        {229, 0x340001, {}, 4, VK_OEM_PERIOD, 0},
        {229, 0x190001, {}, 4, 229, 0},
        {VK_ESCAPE, 0, {VK_SHIFT}, 0, VK_ESCAPE, 0},
        {VK_TAB, 0, {}, 2, VK_TAB, 0},
        {'A', 0, {VK_SHIFT}, 4, 'A', VK_SHIFT},
        {VK_TAB, 0, {VK_SHIFT}, 3, VK_TAB, VK_SHIFT},
        {VK_TAB, 0, {VK_CONTROL}, 4, VK_TAB, VK_CONTROL},
        {VK_MENU, 0, {VK_TAB}, 3, VK_MENU, VK_TAB},
        {VK_MENU, 0, {VK_CONTROL}, 4, VK_CONTROL, VK_MENU},
        {VK_MENU, 0, {VK_SHIFT}, 4, VK_SHIFT, VK_MENU},
        {VK_CONTROL, 0, {VK_SHIFT}, 4, VK_SHIFT, VK_CONTROL},
        {'Q', 0, {VK_CONTROL, VK_MENU}, 4, 'Q', VK_MENU}, // Alt is asked first
    };
    for (const Case& c : cases) {
        g_held = c.held;
        EXPECT_EQ(g_windowMgr.TranslateKey(c.key, c.data), c.result) << c.key;
        EXPECT_EQ(g_windowMgr.m_key, c.key2) << c.key;
        EXPECT_EQ(g_windowMgr.m_keyModifier, c.modifier) << c.key;
    }
}

// The frames get message 0 first and then, if they have a confirm code, message 6 carrying it.
// Window b has its code set to 0 and so stops after message 0. The result is false when neither a
// modal box nor a focused edit took the key.
TEST_F(WindowMgrInput, EnterGoesToTheModalBoxThenTheFocusThenEveryFrame) {
    LogWnd* a = Window(0, 0, 50, 50);
    LogWnd* b = Window(60, 0, 50, 50);
    b->m_confirmCode = 0;
    EXPECT_FALSE(g_windowMgr.OnEnterKey());
    EXPECT_EQ(a->m_messages, (std::vector<int>{0, 1137}));
    EXPECT_EQ(b->m_messages, (std::vector<int>{0}));

    auto* edit = new UIEditCtrl();
    edit->Create(10, 10);
    a->AddChild(edit);
    g_windowMgr.SetFocusEdit(edit);
    a->m_messages.clear();
    EXPECT_TRUE(g_windowMgr.OnEnterKey());
    EXPECT_EQ(a->m_messages, (std::vector<int>{0, 1137})); // the edit passes Enter up

    // The focus is still in the edit of window a here, so this shows that the modal box is asked
    // before the focus.
    g_windowMgr.m_modalBox = b;
    b->m_messages.clear();
    EXPECT_TRUE(g_windowMgr.OnEnterKey());
    EXPECT_EQ(b->m_messages, (std::vector<int>{0}));
    g_windowMgr.m_modalBox = nullptr;
    g_windowMgr.SetFocusEdit(nullptr);
}

// One Escape undoes one thing, so each stage is set up and cleared before the next. The data
// 0x10001 is a first press, while 0x40010001 has the repeat bit set.
TEST_F(WindowMgrInput, EscapeClosesTheChatLineThenTheModalBoxThenTheRecentWindow) {
    g_modeMgr.m_curModeType = 1;
    ChatLineLog* chat = AddChatWindow();
    g_windowMgr.m_isChatInputOn = 1;
    g_windowMgr.SetFocusEdit(chat->m_chatEdit);
    g_windowMgr.ProcessKeyboard(VK_ESCAPE, 0x10001, 1);
    EXPECT_EQ(g_windowMgr.m_isChatInputOn, 0);
    // Closing the input line parks its edit at x -100, outside the window, instead of deleting it.
    EXPECT_EQ(chat->m_chatEdit->m_x, -100);
    g_windowMgr.SetFocusEdit(nullptr);

    LogWnd* box = Window(0, 0, 10, 10);
    g_windowMgr.m_modalBox = box;
    g_windowMgr.ProcessKeyboard(VK_ESCAPE, 0x10001, 1);
    EXPECT_EQ(g_windowMgr.m_modalResult, 142);
    g_windowMgr.m_modalBox = nullptr;

    LogWnd* opened = MakeStandInWindow<LogWnd>(kItemCollectionWnd);
    ASSERT_NE(opened, nullptr);
    g_windowMgr.PushRecentWindow(16); // exempt: never listed
    EXPECT_EQ(g_windowMgr.GetTopRecentWindow(), kItemCollectionWnd);
    g_windowMgr.ProcessKeyboard(VK_ESCAPE, 0x40010001, 0); // a repeat does nothing
    EXPECT_EQ(g_windowMgr.GetWindow(kItemCollectionWnd), opened);
    g_windowMgr.ProcessKeyboard(VK_ESCAPE, 0x10001, 1);
    EXPECT_EQ(g_windowMgr.GetWindow(kItemCollectionWnd), nullptr);
    EXPECT_EQ(g_windowMgr.GetTopRecentWindow(), -1);
    // The close has already taken the id out of the manager, but the object waits for this mouse
    // step to be destroyed.
    Mouse(0, 0, kButtonIdle);
    EXPECT_FALSE(g_windowMgr.HasWindow(opened));
}

// Without the chat mode the input line stays open with the focus in it; Escape there still
// closes the last window and, with none left, opens the menu.
TEST_F(WindowMgrInput, EscapeInTheOpenChatLineWithoutChatModeClosesTheRecentWindow) {
    g_modeMgr.m_curModeType = 1;
    g_windowMgr.m_bCanSetChatMode = 0;
    ChatLineLog* chat = AddChatWindow();
    g_windowMgr.m_isChatInputOn = 1;
    chat->LayoutInputLine();
    g_windowMgr.SetFocusEdit(chat->m_chatEdit);
    ASSERT_NE(chat->m_chatEdit->m_x, -100);
    LogWnd* opened = MakeStandInWindow<LogWnd>(kItemCollectionWnd);
    ASSERT_NE(opened, nullptr);
    g_windowMgr.ProcessKeyboard(VK_ESCAPE, 0x10001, 1);
    EXPECT_EQ(g_windowMgr.GetWindow(kItemCollectionWnd), nullptr);
    EXPECT_EQ(g_windowMgr.m_isChatInputOn, 1);
    g_windowMgr.SetFocusEdit(nullptr);
    // TearDown does not restore this flag, so the test must, or later tests would run without the
    // chat mode.
    g_windowMgr.m_bCanSetChatMode = 1;
    Mouse(0, 0, kButtonIdle);
}

// Pushing 12 twice leaves one entry, and 145 is kept out of the list just as 16 was above.
// GetWndOption takes the option number first and the window id second.
TEST_F(WindowMgrInput, EscapeOrderHoldsEachIdOnce) {
    for (int id : {12, 40, 12, 145})
        g_windowMgr.PushRecentWindow(id);
    EXPECT_EQ(g_windowMgr.m_recentWindowIds, (std::list<int>{12, 40}));
    EXPECT_EQ(g_windowMgr.GetWndOption(3, 500), 1);
    EXPECT_EQ(g_windowMgr.GetWndOption(6, 500), 0);
    EXPECT_EQ(g_windowMgr.GetWndOption(7, 16), 1);
    EXPECT_EQ(g_windowMgr.GetWndOption(5, 8), 1);
    EXPECT_EQ(g_windowMgr.GetWndOption(9, 8), 0);
}

// With no focus, Tab picks the first edit; after the last it returns to the first, and Shift+Tab
// from the first goes to the last. The edits were added from top to bottom, so the test does not
// tell child order from screen order.
TEST_F(WindowMgrInput, TabCyclesTheFocusAndWraps) {
    LogWnd* w = Window(0, 0, 100, 100);
    g_windowMgr.m_keyModifier = 0;
    UIEditCtrl* edits[3];
    for (int i = 0; i < 3; ++i) {
        edits[i] = new UIEditCtrl();
        edits[i]->Create(10, 10);
        edits[i]->Move(5, 5 + 20 * i);
        w->AddChild(edits[i]);
    }
    g_windowMgr.DispatchKey(VK_TAB, 1);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), edits[0]);
    g_windowMgr.DispatchKey(VK_TAB, 1);
    g_windowMgr.DispatchKey(VK_TAB, 1);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), edits[2]);
    g_windowMgr.DispatchKey(VK_TAB, 1);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), edits[0]);
    g_held = {VK_SHIFT};
    // DispatchKey is called directly, so the modifier that TranslateKey would have stored has to
    // be set here.
    g_windowMgr.m_keyModifier = VK_SHIFT;
    g_windowMgr.DispatchKey(VK_TAB, 1);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), edits[2]);
    g_windowMgr.m_keyModifier = 0;
    g_windowMgr.SetFocusEdit(nullptr);
}

// ProcessKeyboard returns false in both states, so m_keyToEdit is what tells them apart: 0 keeps
// the letter out of the edit even though the edit has the focus, and 1 lets it through.
TEST_F(WindowMgrInput, ClosedChatLineMakesLettersHotKeysThatNeverType) {
    g_modeMgr.m_curModeType = 1;
    ChatLineLog* chat = AddChatWindow();
    g_windowMgr.SetFocusEdit(chat->m_chatEdit);
    g_windowMgr.m_isChatInputOn = 0;
    EXPECT_FALSE(g_windowMgr.ProcessKeyboard('A', 0x1E0001, 1));
    EXPECT_EQ(g_windowMgr.m_keyToEdit, 0);
    g_windowMgr.m_isChatInputOn = 1;
    EXPECT_FALSE(g_windowMgr.ProcessKeyboard('A', 0x1E0001, 1));
    EXPECT_EQ(g_windowMgr.m_keyToEdit, 1);
    g_windowMgr.SetFocusEdit(nullptr);
}

} // namespace

namespace {

class PlayerWnd : public UIWindow {
public:
    bool IsPlayerInfoWnd() override { return true; }
};

TEST_F(WindowMgrInput, PlayerWindowsRedrawOncePerFrame) {
    auto* player = new PlayerWnd();
    player->Create(10, 10);
    g_windowMgr.AddWindow(player);
    for (int frame = 0; frame < 2; ++frame) {
        // Starts a new frame and so allows one more redraw request. Without it the second pass of
        // the loop would find the player window still clean after the first call.
        g_windowMgr.RenderWallPaper();
        player->m_isDirty = 0;
        g_windowMgr.InvalidatePlayerInfoWnds();
        EXPECT_EQ(player->m_isDirty, 1);
        player->m_isDirty = 0;
        g_windowMgr.InvalidatePlayerInfoWnds(); // a second packet in the same frame
        EXPECT_EQ(player->m_isDirty, 0);
    }
}

} // namespace
