// Combo boxes: the drop-down protocol of window 26, keys and selection keeping the choice in
// view, the self-contained field growing by its list, and the window-26 field as its owner.

#include "ui/controls/combo_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay_mgr.h"
#include "support/window_fixtures.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Tests choice lists in three forms: the drop-down window with id 26, a field that unfolds its own
// list, and a field that opens window 26 and owns it. Recorders stand at the receiving end and
// keep messages in order of arrival, so a test can check both the choice and what came before it.
// Message 31 adds an entry, 40 selects, 83 names the target window, 6 with 227 opens a field, and
// 39 reports the chosen row. Rows are 16 high, which turns the click positions into row numbers.
struct Message {
    UIWindow* sender;
    int message, a;
};

class Recorder : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        m_messages.push_back({sender, message, int(a)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    // Gives the first arguments of one kind of message in the order they came, so an empty result
    // means it was never sent.
    std::vector<int> Numbers(int message) const {
        std::vector<int> values;
        for (const Message& m : m_messages)
            if (m.message == message)
                values.push_back(m.a);
        return values;
    }
    std::vector<Message> m_messages;
};

class ComboBoxes : public ::testing::Test {
protected:
    void TearDown() override {
        // The window manager is global, so windows and remembered ids left here would carry over
        // into the next test.
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentWindowIds.clear();
    }
    // What a window does to open the drop-down: window 26 filled, sized and aimed.
    UIComboBoxWnd* OpenDropDown(int entries, int w, int h, int target) {
        auto* wnd = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.MakeWindow(kComboBoxWndId));
        // A fatal assertion cannot be used in a function that returns a value, so this one records
        // the failure, returns null, and leaves the callers to assert.
        EXPECT_NE(wnd, nullptr);
        if (!wnd)
            return nullptr;
        // The entry text is a temporary that lives only until its SendMsg call has finished.
        for (int i = 0; i < entries; ++i)
            wnd->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(Entry(i).c_str()), 0, 0, 0);
        wnd->SendMsg(nullptr, 40, 0, 0, 0, 0);
        wnd->Resize(w, h);
        // The target is given as a window id, not a pointer, and is looked for among the open
        // windows.
        wnd->SendMsg(nullptr, 83, target, 0, 0, 0);
        wnd->Move(10, 10);
        return wnd;
    }
    // The window the drop-down aims at, made by its id with a recorder standing in for its class.
    static Recorder* AddTarget(int id) { return MakeStandInWindow<Recorder>(id); }
    static std::string Entry(int i) { return "entry" + std::to_string(i); }
};

TEST_F(ComboBoxes, ReleaseReportsTheRowToTheTargetAndClosesWindow26) {
    Recorder* target = AddTarget(103);
    ASSERT_NE(target, nullptr);
    UIComboBoxWnd* wnd = OpenDropDown(3, 130, 48, 103);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_list->m_h, 48);
    // y = 20 is row 20 / 16 = 1.
    wnd->m_list->OnLBtnUp(20, 20);
    EXPECT_EQ(target->Numbers(39), std::vector<int>{1});
    EXPECT_EQ(g_windowMgr.GetWindow(kComboBoxWndId), nullptr);

    UIComboBoxWnd* tall = OpenDropDown(3, 130, 64, 103);
    ASSERT_NE(tall, nullptr);
    // 52 / 16 = 3, but only rows 0 to 2 are filled. The target is still told, with -1 in place of
    // a row.
    tall->m_list->OnLBtnUp(20, 52); // the empty fourth row
    EXPECT_EQ(target->Numbers(39), (std::vector<int>{1, -1}));
}

TEST_F(ComboBoxes, WithoutATargetWindow26PassesTheChoiceToItsOwner) {
    Recorder owner;
    owner.Create(10, 10);
    // No window with id 233 exists in this test, so the choice has to go to the owner.
    UIComboBoxWnd* wnd = OpenDropDown(3, 130, 48, 233);
    ASSERT_NE(wnd, nullptr);
    wnd->SetOwner(&owner);
    wnd->m_list->OnLBtnUp(20, 36);
    EXPECT_EQ(owner.Numbers(39), std::vector<int>{2});

    UIComboBoxWnd* ownerless = OpenDropDown(3, 130, 48, 233);
    ASSERT_NE(ownerless, nullptr);
    // With neither target nor owner the message is dropped and the answer is 0.
    EXPECT_EQ(ownerless->SendMsg(nullptr, 39, 1, 0, 0, 0), 0);
}

TEST_F(ComboBoxes, KeysAndSelectionKeepTheChoiceInView) {
    Recorder root;
    root.Create(200, 200);
    auto* list = new UIComboBox();
    list->CreateAt(0, 0, 100, 48, 0); // V = 3
    root.AddChild(list);
    for (int i = 0; i < 10; ++i)
        list->SendMsg(nullptr, 31, reinterpret_cast<intptr_t>(Entry(i).c_str()), 0, 0, 0);
    list->SendMsg(nullptr, 40, 2, 0, 0, 0);
    EXPECT_EQ(list->m_firstRow, 0);
    // Message 19 moves the choice down one. Row 3 is just below the visible rows 0 to 2, so the
    // view moves by the least needed, to 3 - 2 = 1.
    list->SendMsg(nullptr, 19, 0, 0, 0, 0);
    EXPECT_EQ(list->m_selected, 3);
    EXPECT_EQ(list->m_firstRow, 1);
    list->SendMsg(nullptr, 40, 7, 0, 0, 0);
    EXPECT_EQ(list->m_selected, 7);
    EXPECT_EQ(list->m_firstRow, 5);
    EXPECT_EQ(list->m_vBar->GetPos(), 5);
    // 99 is past the end and becomes the last row, 9; the view then starts at 9 - 2 = 7.
    list->SendMsg(nullptr, 40, 99, 0, 0, 0);
    list->SendMsg(nullptr, 19, 0, 0, 0, 0); // the last row stays
    EXPECT_EQ(list->m_selected, 9);
    EXPECT_EQ(list->m_firstRow, 7);
    // A choice above the view becomes its first row. Message 18, the step up, then has nowhere to
    // go and leaves it at 0.
    list->SendMsg(nullptr, 40, 0, 0, 0, 0);
    EXPECT_EQ(list->m_firstRow, 0);
    list->SendMsg(nullptr, 18, 0, 0, 0, 0);
    EXPECT_EQ(list->m_selected, 0);
    list->OnMouseMove(10, 20);
    EXPECT_EQ(list->m_selected, 1);
    // Moving over the rows selects them, and moving below the last one clears the choice.
    list->OnMouseMove(10, 200);
    EXPECT_EQ(list->m_selected, -1);
}

class FieldOwner : public Recorder {};

TEST_F(ComboBoxes, FieldGrowsByItsListAndReportsTheChoice) {
    FieldOwner owner;
    owner.Create(300, 300);
    auto* field = new UIComboBoxDefWnd();
    field->m_listHeight = 67;
    owner.AddChild(field);
    field->Create(67, 18);
    for (const char* entry : {"ALL", "Map", "Npc", "Mob"})
        field->AddItem(entry, 0);
    EXPECT_EQ(field->GetText(), "(NO SELECT)");
    field->SendMsg(nullptr, 6, 227, 0, 0, 0);
    // The closed height of 18 plus the list height of 67.
    EXPECT_EQ(field->m_h, 85);
    EXPECT_EQ(field->m_open, 1);
    EXPECT_EQ(owner.Numbers(23).size(), 1u);

    field->m_list->OnLBtnUp(10, 20); // the second row
    EXPECT_EQ(field->GetText(), "Map");
    EXPECT_EQ(field->m_w, 67);
    EXPECT_EQ(field->m_h, 18);
    std::vector<int> order;
    for (const Message& m : owner.m_messages)
        order.push_back(m.message);
    // Message 23 comes once for opening and once for closing, and the second comes before the
    // choice, so the owner hears of the choice after the field has folded.
    EXPECT_EQ(order, (std::vector<int>{23, 23, 39}));
    EXPECT_EQ(owner.Numbers(39), std::vector<int>{1});

    owner.m_messages.clear();
    // Choosing from code, by SetCurSel or by message 57, changes the text without telling the
    // owner. A row past the end and a reported -1 both leave "Mob" in place.
    field->SetCurSel(2);
    EXPECT_EQ(field->GetText(), "Npc");
    field->SendMsg(nullptr, 57, 3, 0, 0, 0);
    EXPECT_EQ(field->GetText(), "Mob");
    field->SendMsg(nullptr, 57, 9, 0, 0, 0);
    field->SendMsg(nullptr, 39, -1, 0, 0, 0);
    EXPECT_EQ(field->GetText(), "Mob");
    EXPECT_TRUE(owner.m_messages.empty());
}

TEST_F(ComboBoxes, DuringPlaybackTheChoiceNeedsTheParentsOption) {
    FieldOwner owner;
    owner.Create(300, 300);
    owner.m_id = 120;
    auto* field = new UIComboBoxDefWnd();
    owner.AddChild(field);
    field->Create(67, 18);
    field->AddItem("ALL", 0);
    // Opened before playback is switched on, so only the choice itself is held back.
    field->SendMsg(nullptr, 6, 227, 0, 0, 0);
    const int saved = g_windowMgr.m_wndOptions[120][3];
    g_windowMgr.m_wndOptions[120][3] = 0;
    g_isReplayPlayback = true;
    field->SendMsg(nullptr, 39, 0, 0, 0, 0);
    g_isReplayPlayback = false;
    g_windowMgr.m_wndOptions[120][3] = saved;
    EXPECT_EQ(field->GetText(), "(NO SELECT)");
    // The refused choice does not close the list either.
    EXPECT_EQ(field->m_open, 1);
}

TEST_F(ComboBoxes, NewFieldOpensWindow26AsItsOwner) {
    Recorder owner;
    owner.Create(300, 300);
    g_windowMgr.AddWindow(&owner);
    auto* field = new UINewComboBoxCtrl();
    owner.AddChild(field);
    field->Create(80, 18);
    field->Move(5, 7);
    owner.Move(100, 50);
    for (int i = 0; i < 3; ++i)
        field->AddItem(Entry(i).c_str());
    field->SendMsg(nullptr, 6, 227, 0, 0, 0);
    auto* wnd = dynamic_cast<UIComboBoxWnd*>(g_windowMgr.GetWindow(kComboBoxWndId));
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetOwner(), field);
    // The drop-down takes the field's width, is 3 * 16 = 48 high, and sits right below the field:
    // x = 100 + 5 and y = 50 + 7 + 18 = 75.
    EXPECT_EQ(wnd->m_w, 80);
    EXPECT_EQ(wnd->m_h, 48);
    EXPECT_EQ(wnd->m_x, 105);
    EXPECT_EQ(wnd->m_y, 75);
    EXPECT_EQ(wnd->m_list->m_rows.size(), 3u);
    wnd->m_list->OnLBtnUp(10, 20);
    EXPECT_EQ(field->m_selected, 1);
    EXPECT_EQ(field->m_open, 0);
    EXPECT_EQ(field->m_text->GetText(), "entry1");
    // Window 26 reports to the field, which takes the choice over, closes, and passes the row on
    // to its own parent.
    EXPECT_EQ(owner.Numbers(39), std::vector<int>{1});
    field->SetItemText(1, "renamed");
    EXPECT_EQ(field->m_entries[1], "renamed");
    field->SetCurSel(-1);
    EXPECT_EQ(field->m_selected, 1);
    // The owner lives on the stack, so it leaves the manager's list before TearDown removes the
    // windows still in it.
    g_windowMgr.m_zOrder.remove(&owner);
}

} // namespace
