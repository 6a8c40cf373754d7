// Tab strips, text buttons, right-click picture buttons and image menus.

#include "ui/controls/tab_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/device/dc_bitmap.h"
#include "support/ui_pictures.h"
#include "support/window_fixtures.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/img_menu.h"
#include "ui/controls/text_button.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

// One message as a test compares it: the number and the first two arguments, cut down to int. That
// suits ids, indexes and flags but would not keep a whole pointer in a 64-bit build.
struct Message {
    int message, a, b;
};

// Plays the parent window of the control under test. It notes each message and then passes it to
// UIWindow, so the control gets the base class's usual answer while the test reads the log
// afterwards.
class Recorder : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        m_messages.push_back({message, int(a), int(b)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    // Collects the first argument of each message with this number, in order of arrival. The
    // result also serves as a counter: its size says how often the message came, and it is empty
    // when none did.
    std::vector<int> Values(int message) const {
        std::vector<int> values;
        for (const Message& m : m_messages)
            if (m.message == message)
                values.push_back(m.a);
        return values;
    }
    std::vector<Message> m_messages;
};

// Measures text at run time with the settings the expectations below assume, so they need no fixed
// pixel counts for captions.
int Width(const std::string& s) {
    return UIWindow::GetTextWidth(s.c_str(), s.size(), 0, 12, false);
}

// Builds a strip inside the given owner, which must be a fresh window that outlives the strip.
// Style 1 gives a horizontal strip and style 0 a vertical one. Captions are added in order after
// Init, so a caption's position in the list is its tab index.
UITabControl* MakeTabs(Recorder& owner, int style, const std::vector<std::string>& captions) {
    owner.Create(600, 300);
    auto* tabs = new UITabControl();
    owner.AddChild(tabs);
    tabs->Init(style, 17, 20, 1, 0, 1, 0, 0, 0, 0, 0, 0);
    for (const std::string& c : captions)
        tabs->AddTab(c.c_str());
    return tabs;
}

TEST(TabControl, EqualLengthsSizeAndFullLengthHits) {
    Recorder owner;
    const std::vector<std::string> captions = {"Item", "Equipment"};
    UITabControl* tabs = MakeTabs(owner, 1, captions);
    // Both tabs take the width of the longest caption plus 20, so "Item" gets a tab as wide as
    // "Equipment".
    const int L = std::max(Width(captions[0]), Width(captions[1])) + 20;
    EXPECT_EQ(tabs->m_tabLengths, (std::vector<int>{L, L}));
    // Neighbouring tabs share one border pixel. With L = 80 the two tabs cover 2 * 79 + 1 = 159
    // pixels, not 160.
    EXPECT_EQ(tabs->m_w, 2 * (L - 1) + 1);
    EXPECT_EQ(tabs->m_h, 18);
    EXPECT_EQ(tabs->m_selected, 0);
    EXPECT_TRUE(owner.m_messages.empty()); // adding tells nothing
    // Drawing steps by L - 1 but hit testing steps by the full L. With L = 80 the second tab is
    // drawn from x = 79, while x = 79 still hits tab 0, x = 80 hits tab 1 and x = 160 hits
    // nothing.
    EXPECT_EQ(tabs->TabOffset(1), L - 1);
    EXPECT_EQ(tabs->TabAt(L - 1, 5), 0); // drawn as the second, hit as the first
    EXPECT_EQ(tabs->TabAt(L, 5), 1);
    EXPECT_EQ(tabs->TabAt(2 * L, 5), -1);

    // Tab 0 is selected from the start, so this first click changes no selection and must still be
    // reported.
    tabs->OnLBtnDown(5, 5);
    tabs->OnLBtnUp(5, 5);
    tabs->OnLBtnDown(L + 5, 5);
    tabs->OnLBtnUp(L + 5, 5);
    EXPECT_EQ(owner.Values(22), (std::vector<int>{0, 1})); // also when already selected

    Recorder side;
    // In the vertical style the lengths run downwards: the width is fixed at 18 and the height
    // follows the shared-border sum.
    UITabControl* vertical = MakeTabs(side, 0, {"A", "B", "C"});
    EXPECT_EQ(vertical->m_w, 18);
    const int h = vertical->m_tabLengths[0];
    EXPECT_EQ(vertical->m_h, 3 * (h - 1) + 1);
    EXPECT_EQ(vertical->TabAt(0, h + 1), 1);
    vertical->RemoveTab(1);
    EXPECT_EQ(vertical->GetTabCount(), 2);
    // Index 7 is past the end, so the call must leave the two remaining tabs alone.
    vertical->RemoveTab(7);
    EXPECT_EQ(vertical->GetTabCount(), 2);
}

TEST(TabControl, DragReportsOnceTheMouseMovesOnLeftOrUp) {
    Recorder owner;
    UITabControl* tabs = MakeTabs(owner, 1, {"One", "Two"});
    tabs->OnMouseMove(30, 5); // no capture: nothing
    tabs->OnLBtnDown(3, 3);
    // Dropped here so that whatever the press itself sent is not counted with the drag.
    owner.m_messages.clear();
    // The distance counts from the last reported point, not from the previous move. 30 is
    // reported, 27 is 3 to the left and is not, 24 is 6 left of 30 and is. Then (40, 40) lies
    // right and down and stays silent, and 17 is far enough left again.
    for (auto [x, y] : {std::pair{30, 5}, {27, 5}, {24, 5}, {40, 40}, {17, 5}})
        tabs->OnMouseMove(x, y);
    EXPECT_EQ(owner.Values(117).size(),
              3u); // the first, then 24 and 17: more than 5 left
    tabs->OnLBtnUp(3, 3);
    // The release must give the capture back, or the strip would go on receiving mouse input meant
    // for other windows.
    EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
}

TEST(TabControl, CaptionEditCommitsCancelsAndRefusesLongNames) {
    Recorder owner;
    UITabControl* tabs = MakeTabs(owner, 1, {"One", "Two"});
    // The double click lands on tab 0 and puts the edit over it, inset 2 pixels on both sides,
    // hence the width less 4.
    tabs->OnLBtnDblClk(3, 3);
    UIEditCtrl2* edit = tabs->m_captionEdit;
    EXPECT_EQ(edit->m_x, 2);
    EXPECT_EQ(edit->m_w, tabs->m_tabLengths[0] - 4);
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), edit);
    g_windowMgr.SetFocusEdit(nullptr);
    edit->SetText("");
    // Message 0 sent by the edit means the entry is finished. A first argument of 0 commits the
    // text and 1 cancels it. An empty caption is refused by leaving the edit where it is.
    tabs->SendMsg(edit, 0, 0, 0, 0, 0); // empty: kept open
    EXPECT_EQ(edit->m_x, 2);
    edit->SetText("Renamed");
    owner.m_messages.clear();
    tabs->SendMsg(edit, 0, 0, 0, 0, 0);
    EXPECT_EQ(tabs->m_captions[0], "Renamed");
    // The edit is not destroyed but parked at x = -100, which is how the strip tells a closed edit
    // from an open one below.
    EXPECT_EQ(edit->m_x, -100);
    ASSERT_EQ(owner.m_messages.size(), 1u);
    EXPECT_EQ(owner.m_messages[0].message, 116);
    EXPECT_EQ(owner.m_messages[0].b, 0);

    tabs->OnLBtnDblClk(3, 3);
    g_windowMgr.SetFocusEdit(nullptr);
    edit->SetText("Other");
    tabs->SendMsg(edit, 0, 1, 0, 0, 0); // cancel
    EXPECT_EQ(tabs->m_captions[0], "Renamed");
    EXPECT_EQ(edit->m_x, -100);

    // With the edit parked, its message 0 is no longer taken as a rename and goes on to the owner.
    // Message 5 without a sender is not passed on, so the log stays at one entry.
    owner.m_messages.clear();
    tabs->SendMsg(edit, 0, 0, 0, 0, 0); // the hidden edit is not a caption edit
    EXPECT_EQ(owner.Values(0).size(), 1u);
    tabs->SendMsg(nullptr, 5, 0, 0, 0, 0);
    EXPECT_EQ(owner.m_messages.size(), 1u);
}

TEST(TabControl, FramesOpenTowardTheContent) {
    Recorder owner;
    UITabControl* tabs = MakeTabs(owner, 1, {"One", "Two"});
    tabs->OnDraw();
    // O is where the second tab is drawn, one pixel less than a full length because of the shared
    // border.
    const int L = tabs->m_tabLengths[0], O = L - 1;
    // Raw is compared with the top byte included, which lets the test recognise the transparent
    // colour. At is compared as plain 0xRRGGBB.
    EXPECT_EQ(Raw(*tabs, 0, 0), 0xFFFF00FFu);     // the cut corner
    EXPECT_EQ(At(*tabs, 2, 0), 0xC3C3C3u);        // the selected tab's top
    EXPECT_EQ(At(*tabs, 0, 5), 0xC3C3C3u);        // its left side
    // Row 17 is the last of the 18 rows. The selected tab has no line there and so joins the
    // content below, while the other tab is closed off by its base line.
    EXPECT_EQ(At(*tabs, 5, 17), 0xFFFFFFu);       // open at the bottom
    EXPECT_EQ(Raw(*tabs, O + 2, 0), 0xFFFF00FFu); // the other tab sits a pixel lower
    EXPECT_EQ(At(*tabs, O + 2, 1), 0xC3C3C3u);
    EXPECT_EQ(At(*tabs, O + 5, 17), 0xC3C3C3u); // its base line
    EXPECT_EQ(At(*tabs, O + 5, 10), 0xFFFFFFu);
    EXPECT_EQ(owner.Values(116).size(), 1u);
}

TEST(TextButton, SizesFollowTheTextAndTheWidth) {
    UITextButton button;
    button.SetText("0123456789", 0, 0, 12, 0, 0);
    // Ten digits measure 70 here and the button adds 2 to the text in width and height: 70 + 2 and
    // 12 + 2. Passing 1 as the fifth argument widens it by another 4.
    EXPECT_EQ(button.m_w, 72);
    EXPECT_EQ(button.m_h, 14);
    button.SetText("0123456789", 0, 0, 12, 1, 0);
    EXPECT_EQ(button.m_w, 76);

    UITextButton wide;
    const std::string caption = "a caption wider than fifty pixels";
    wide.SetText(caption.c_str(), 0, 0, 12, 0, 0);
    // Guards the case itself: if the caption fitted into 50 pixels, the shortening checked below
    // would not be exercised.
    ASSERT_GT(Width(caption) + 2, 50);
    wide.FitToWidth(50, 14);
    EXPECT_EQ(wide.m_w, 50);
    EXPECT_EQ(wide.m_h, 14);
    EXPECT_NE(wide.m_shownText, caption);
    EXPECT_NE(wide.m_shownText.find("..."), std::string::npos);

    UITextButton narrow;
    narrow.SetText("ab", 0, 0, 12, 0, 0);
    // FitToWidth shortens but does not stretch: a text that already fits keeps its own width and
    // full caption.
    narrow.FitToWidth(50, 14);
    EXPECT_EQ(narrow.m_w, Width("ab") + 2);
    EXPECT_EQ(narrow.m_shownText, "ab");
}

TEST(TextButton, ReleasesInsideReportTheirValue) {
    Recorder owner;
    owner.Create(200, 100);
    auto* button = new UITextButton();
    owner.AddChild(button);
    button->SetText("link", 0x0000FF, 0, 12, 0, 1);
    button->m_hoverColour = 0x00FF00;
    button->m_id = 390;
    button->m_value = 4;
    button->OnMouseMove(2, 2);
    EXPECT_EQ(button->m_state, 1);
    EXPECT_EQ(button->m_colour, 0x00FF00u);
    // Four gestures follow and two messages result. The release without a press and the release at
    // x = 500, outside the button, stay silent. The full click gives 98 with id and value, and the
    // right press gives 99.
    button->OnLBtnUp(2, 2); // no capture: nothing
    button->OnLBtnDown(2, 2);
    button->OnLBtnUp(2, 2);
    button->OnLBtnDown(2, 2);
    button->OnLBtnUp(500, 2);
    button->OnRBtnDown(1, 1);
    ASSERT_EQ(owner.m_messages.size(), 2u);
    EXPECT_EQ(owner.m_messages[0].message, 98);
    EXPECT_EQ(owner.m_messages[0].a, 390);
    EXPECT_EQ(owner.m_messages[0].b, 4);
    EXPECT_EQ(owner.m_messages[1].message, 99);
    button->OnDraw();
    EXPECT_EQ(At(*button, 3, button->m_h - 1), 0x00FF00u); // underlined in the hover colour
}

TEST(BitmapButton2, ReportsLeftAndRightClicks) {
    Recorder owner;
    owner.Create(200, 100);
    auto* button = new UIBitmapButton2();
    button->Create(20, 20);
    button->m_id = 7;
    owner.AddChild(button);
    button->OnLBtnDown(3, 3);
    button->OnLBtnUp(3, 3);
    button->OnRBtnDown(3, 3);
    // The capture is set by hand so that the right release counts as belonging to this button.
    // Press and release on the right together give the two 101 entries.
    g_windowMgr.SetCapture(button);
    button->OnRBtnUp(3, 3);
    EXPECT_EQ(owner.Values(100), std::vector<int>{7});
    EXPECT_EQ(owner.Values(101), (std::vector<int>{7, 7}));
}

TEST(ImgMenu, HitsCapAtTheLastItemAndSkipDisabledOnes) {
    UIImgMenu menu;
    menu.Setup(40, 97, 0, 4, "menu");
    EXPECT_EQ(menu.m_h, 100);
    EXPECT_EQ(menu.m_backName, "menu.bmp");
    // The item height is 97 / 4 = 24, so y = 50 gives 50 / 24 = 2. At y = 96 the division gives 4,
    // one past the last item, and is capped to 3. y = 97 is outside although the window is 100
    // high.
    EXPECT_EQ(menu.ItemAt(10, 50), 2);
    EXPECT_EQ(menu.m_itemH, 24);
    EXPECT_EQ(menu.ItemAt(10, 96), 3);
    EXPECT_EQ(menu.ItemAt(10, 97), -1);
    EXPECT_EQ(menu.ItemAt(0, 50), -1);

    // The menu aims at a window by its id: a storage tab, made by the manager with a recorder
    // standing in for its class.
    constexpr int kTargetId = kItemStoreSubWnd + 4;
    auto* target = MakeStandInWindow<Recorder>(kTargetId);
    ASSERT_NE(target, nullptr);
    target->m_messages.clear(); // what the manager told it on making it
    // Message 83 names the target window and 102 the value sent along with each choice. Message
    // 106 counts items from 1, so 2 means index 1, and 9 lies beyond the four items and changes
    // nothing.
    menu.SendMsg(nullptr, 83, kTargetId, 0, 0, 0);
    menu.SendMsg(nullptr, 102, 55, 0, 0, 0);
    menu.SendMsg(nullptr, 106, 2, 1, 0, 0); // item 1 disabled
    menu.SendMsg(nullptr, 106, 9, 1, 0, 0);
    // A disabled item can still be hovered (30 / 24 = 1), but releasing on it sends nothing. The
    // release at y = 80 picks 80 / 24 = 3, which arrives as a zero-based index.
    menu.OnMouseMove(10, 30);
    EXPECT_EQ(menu.m_hovered, 1);
    menu.OnLBtnUp(10, 30);
    EXPECT_TRUE(target->m_messages.empty());
    menu.OnLBtnUp(10, 80);
    ASSERT_EQ(target->m_messages.size(), 1u);
    EXPECT_EQ(target->m_messages[0].message, 48);
    EXPECT_EQ(target->m_messages[0].a, 3);
    EXPECT_EQ(target->m_messages[0].b, 55);

    UIImgMenu empty;
    // With no items there is no row to hit, and ItemAt must answer -1 instead of dividing by the
    // item count.
    empty.Setup(40, 40, 1, 0, "none");
    EXPECT_EQ(empty.ItemAt(10, 10), -1);
    g_windowMgr.DeleteWindow(kTargetId);
    g_windowMgr.RemoveAllWindows();
}

} // namespace
