// Tree views: adding with the id-and-kind test, removing, rows and scrolling, expanding,
// dragging into folders and renaming.

#include "ui/controls/tree_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/device/dc_bitmap.h"
#include "support/ui_pictures.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Keeps the arguments at full width because a and b can carry node pointers, which the tests
// compare with the nodes themselves.
struct Message {
    int message;
    intptr_t a, b, c;
};

// Logs what the tree tells its parent and then lets UIWindow answer. For message 110 the first
// argument is the typed name. It is copied at once, since the pointer may not stay valid after the
// call.
class Owner : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        m_messages.push_back({message, a, b, c});
        if (message == 110)
            m_renames.emplace_back(reinterpret_cast<const char*>(a));
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    // Reduces the log to message numbers in order of arrival, so a test can check the exact
    // sequence and that nothing else came.
    std::vector<int> Numbers() const {
        std::vector<int> n;
        for (const Message& m : m_messages)
            n.push_back(m.message);
        return n;
    }
    std::vector<Message> m_messages;
    std::vector<std::string> m_renames;
};

// Gives each test a fresh tree of 150 by 100 in an owner that logs its messages. The picture sizes
// matter: the 9-pixel buttons and the 8-pixel icon enter the expected positions in the tests
// below.
class TreeView : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        // The pictures are registered before Mount and before the tree is created, so they can be
        // found when the tree needs them.
        Picture("basic_interface\\battle_option_b.bmp", 9, 9, 0x00FF00);
        Picture("basic_interface\\wnd_mini_b.bmp", 9, 9, 0x0000FF);
        Picture("icon.bmp", 8, 8, 0xFF0000);
        Mount();
        m_owner.UIWindow::Create(400, 300);
        m_tree = new UITreeView();
        m_owner.AddChild(m_tree);
        m_tree->Create(150, 100);
        m_tree->Move(0, 0);
    }
    // Builds a node and offers it to the tree, where a null parent means the top level. A refused
    // node still belongs to the caller and is deleted here, with null returned. An accepted one is
    // left to the tree, so tests must not delete it.
    TreeNodeInfo* Add(int id, TreeNodeInfo* parent = nullptr, uint32_t kind = 0,
                      bool folder = false, bool draggable = true) {
        auto* node = new TreeNodeInfo();
        node->m_id = id;
        node->m_kind = kind;
        node->m_parent = parent;
        node->m_folder = folder ? 1 : 0;
        node->m_draggable = draggable ? 1 : 0;
        node->SetName(("node" + std::to_string(id)).c_str());
        if (!m_tree->AddNode(node, false)) {
            delete node;
            return nullptr;
        }
        return node;
    }
    Owner m_owner;
    UITreeView* m_tree = nullptr;
};

TEST_F(TreeView, SiblingsDifferInIdOrKind) {
    TreeNodeInfo* a = Add(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_parent, m_tree->GetRoot());
    EXPECT_NE(a->m_expandedButton, nullptr); // every top-level node has them
    // Same parent, id and kind as the first node, so it is refused. The next call differs in kind
    // alone, and that is enough.
    EXPECT_EQ(Add(1), nullptr);
    EXPECT_NE(Add(1, nullptr, 2), nullptr);
    EXPECT_EQ(m_tree->GetRoot()->m_children.size(), 2u);
    EXPECT_EQ(m_tree->FindChild(nullptr, 1, 2)->m_kind, 2u);

    TreeNodeInfo* child = Add(5, a);
    TreeNodeInfo* leaf = Add(6, child);
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(child->m_textButton->m_node, child);
    EXPECT_NE(child->m_expandedButton, nullptr); // given when its first child came
    EXPECT_EQ(leaf->m_expandedButton, nullptr);
    EXPECT_EQ(Add(6, child), nullptr);

    // Removal searches the children of the given parent. No child has id 99, so nothing is removed
    // and the result is false.
    EXPECT_FALSE(m_tree->RemoveNode(child, 99, false));
    EXPECT_TRUE(m_tree->RemoveNode(child, 6, false));
    EXPECT_EQ(child->m_expandedButton, nullptr); // its last child went
    EXPECT_EQ(child->m_collapsedButton, nullptr);
    EXPECT_TRUE(m_tree->DetachNode(child, false));
    EXPECT_TRUE(a->m_children.empty());
    // A reset drops the nodes but leaves a usable root behind, so nodes can be added again
    // afterwards.
    m_tree->ResetTree();
    EXPECT_TRUE(m_tree->GetRoot()->m_children.empty());
    EXPECT_STREQ(m_tree->GetRoot()->m_name, "Root");
}

TEST_F(TreeView, RowsScrollByWholeRows) {
    std::vector<TreeNodeInfo*> nodes;
    for (int i = 1; i <= 8; ++i)
        nodes.push_back(Add(i));
    EXPECT_EQ(m_tree->m_rowHeight, 20);
    // Drawing counts the rows, sets up the scroll bar and places the buttons, so it has to come
    // before the checks. 100 / 20 = 5 rows fit, which leaves 8 - 5 = 3 as the last scroll
    // position.
    m_tree->OnDraw();
    EXPECT_EQ(m_tree->m_rowCount, 8);
    EXPECT_EQ(m_tree->m_scrollBar->m_maxPos, 3);
    EXPECT_EQ(m_tree->m_scrollBar->m_visible, 5);
    EXPECT_EQ(m_tree->m_scrollBar->m_total, 8);
    // The distance between two rows: the height of the text button plus 5.
    const int f = nodes[0]->m_textButton->m_h + 5;
    EXPECT_EQ(nodes[0]->m_collapsedButton->m_x, 0);
    EXPECT_EQ(nodes[0]->m_collapsedButton->m_y, 4);
    // Width of the picture button, plus 5, less 2: the text starts at x = 12, a position that
    // returns in later tests.
    EXPECT_EQ(nodes[0]->m_textButton->m_x, 9 + 5 - 2);
    EXPECT_EQ(nodes[0]->m_textButton->m_y, 2);
    EXPECT_EQ(nodes[1]->m_textButton->m_y, f + 2);
    EXPECT_EQ(nodes[5]->m_textButton->m_x, -100); // below the visible rows

    // One wheel notch moves three rows, here exactly to the end. A further scroll by 10 therefore
    // moves 0 rows, and message 9 returns -3, the whole way back to the top.
    m_tree->OnWheel(-120);
    EXPECT_EQ(m_tree->m_topRow, 3);
    m_tree->OnDraw();
    EXPECT_EQ(nodes[0]->m_textButton->m_x, -100);
    EXPECT_EQ(nodes[3]->m_textButton->m_y, 2);
    EXPECT_EQ(m_tree->SendMsg(m_tree->m_scrollBar, 7, 10, 0, 0, 0), 0);
    EXPECT_EQ(m_tree->SendMsg(m_tree->m_scrollBar, 9, 0, 0, 0, 0), -3);

    // An empty tree has fewer rows than fit, so the last scroll position would be negative without
    // a lower limit of 0.
    UITreeView few;
    few.Create(150, 100);
    EXPECT_EQ(few.SendMsg(nullptr, 7, 2, 0, 0, 0), 0); // never above the first row
    EXPECT_EQ(few.m_topRow, 0);
}

TEST_F(TreeView, IconsAreDrawnBeforeTheText) {
    TreeNodeInfo* node = Add(1);
    node->m_iconNames = {UIPathText("유저인터페이스\\icon.bmp")};
    node->m_iconIndex = 0;
    m_tree->OnDraw();
    // The icon takes the place where the text would begin, and the text moves right by the icon's
    // 8 pixels and a gap of 3.
    EXPECT_EQ(At(*m_tree, 12, 0), 0xFF0000u);
    EXPECT_EQ(node->m_textButton->m_x, 12 + 8 + 3);
}

TEST_F(TreeView, TextClicksExpandFoldersAndTellTheParent) {
    TreeNodeInfo* folder = Add(1, nullptr, 0, true);
    TreeNodeInfo* child = Add(2, folder);
    m_tree->OnDraw();
    EXPECT_EQ(child->m_textButton->m_x, -100); // collapsed
    UITVTextButton* text = folder->m_textButton;
    // One click does three things: it expands the folder, makes it the current node and sends 98
    // to the parent.
    text->OnLBtnDown(3, 3);
    text->OnLBtnUp(3, 3);
    EXPECT_EQ(folder->m_expanded, 1u);
    EXPECT_EQ(m_tree->m_current, folder);
    ASSERT_EQ(m_owner.Numbers(), std::vector<int>{98});
    EXPECT_EQ(m_owner.m_messages[0].a, reinterpret_cast<intptr_t>(folder));
    // The position is given in the tree's coordinates. x follows the click, but y is the middle of
    // the text and not the y that was clicked.
    EXPECT_EQ(m_owner.m_messages[0].b, text->m_x + 3);
    EXPECT_EQ(m_owner.m_messages[0].c, text->m_y + text->m_h / 2);
    m_tree->OnDraw();
    EXPECT_EQ(child->m_textButton->m_x, 12);
    EXPECT_EQ(folder->m_expandedButton->m_y, 4);

    m_owner.m_messages.clear();
    // The picture button just folds the node. Unlike a click on the text, it tells the parent
    // nothing.
    UITVBitmapButton* expand = folder->m_expandedButton;
    expand->OnLBtnDown(1, 1);
    expand->OnLBtnUp(1, 1);
    EXPECT_EQ(folder->m_expanded, 0u);
    EXPECT_TRUE(m_owner.m_messages.empty());
    text->OnRBtnDown(1, 1);
    text->OnLBtnDblClk(1, 1);
    EXPECT_EQ(m_owner.Numbers(), (std::vector<int>{99, 97}));
}

TEST_F(TreeView, DragsMoveIntoFoldersButNeverIntoThemselves) {
    TreeNodeInfo* bag = Add(1, nullptr, 0, true);
    TreeNodeInfo* box = Add(2, nullptr, 0, true);
    TreeNodeInfo* inner = Add(3, box, 0, true);
    TreeNodeInfo* entry = Add(4, bag);
    TreeNodeInfo* item = Add(5);
    // Calls the handlers in the order a real drag would: press on the source, move off its text to
    // start the drag, then move over the target and release there.
    auto drag = [&](TreeNodeInfo* from, TreeNodeInfo* onto) {
        from->m_textButton->OnLBtnDown(1, 1);
        from->m_textButton->OnMouseMove(-5, -5); // leaves the text
        onto->m_textButton->OnMouseMove(1, 1);
        onto->m_textButton->OnLBtnUp(1, 1);
    };
    drag(item, entry); // an entry that is no folder: into its parent
    EXPECT_EQ(item->m_parent, bag);
    EXPECT_EQ(bag->m_children.back(), item);
    EXPECT_EQ(bag->m_expanded, 1u);
    // Message 109 carries the moved node, its new parent and its old parent, with 0 standing for
    // the top level.
    ASSERT_EQ(m_owner.Numbers(), std::vector<int>{109});
    EXPECT_EQ(m_owner.m_messages[0].a, reinterpret_cast<intptr_t>(item));
    EXPECT_EQ(m_owner.m_messages[0].b, reinterpret_cast<intptr_t>(bag));
    EXPECT_EQ(m_owner.m_messages[0].c, 0); // from the top level
    // After the move, the text button must still point at the same node, or later clicks would act
    // on the wrong one.
    EXPECT_EQ(item->m_textButton->m_node, item);
    EXPECT_EQ(m_tree->m_dragSource, nullptr);

    m_owner.m_messages.clear();
    // Three drags that must change nothing and send nothing. By now item already lies in bag, and
    // putting box into inner would make box its own ancestor and cut both off from the root.
    drag(item, bag);  // onto its own parent
    drag(box, box);   // onto itself
    drag(box, inner); // into its own subtree
    EXPECT_TRUE(m_owner.m_messages.empty());
    EXPECT_EQ(box->m_parent, m_tree->GetRoot());
    EXPECT_EQ(inner->m_parent, box);

    drag(inner, item); // out of box into bag, through an entry of bag
    EXPECT_EQ(inner->m_parent, bag);
    EXPECT_TRUE(box->m_children.empty());
    // box lost its last child through the drag, so it loses its expand button just as it would
    // after RemoveNode.
    EXPECT_EQ(box->m_expandedButton, nullptr);

    TreeNodeInfo* fixed = Add(6, nullptr, 0, false, false);
    m_owner.m_messages.clear();
    drag(fixed, bag); // not draggable
    EXPECT_EQ(fixed->m_parent, m_tree->GetRoot());
    EXPECT_EQ(m_owner.Numbers(), std::vector<int>{});
}

TEST_F(TreeView, RenamesAskTheParentAndKeepTheNameUnlessAccepted) {
    TreeNodeInfo* node = Add(1);
    // Message 110 runs the whole rename. A second argument of 0 opens the edit for the node, with
    // the length limit in the third. The 500 asked for is cut to 246.
    m_tree->SendMsg(nullptr, 110, reinterpret_cast<intptr_t>(node), 0, 500, 0);
    UIEditCtrl2* edit = m_tree->m_renameEdit;
    EXPECT_EQ(edit->m_limit, 246);
    EXPECT_STREQ(edit->GetText(), "node1");
    EXPECT_EQ(g_windowMgr.GetFocusEdit(), edit);
    m_tree->OnDraw();
    // The edit takes the place of the node's text, which is parked at x = -100 for as long as the
    // edit is open.
    EXPECT_EQ(edit->m_x, 12);
    EXPECT_EQ(node->m_textButton->m_x, -100);
    // Finishing the entry does not rename anything by itself. The tree passes the typed text to
    // the parent and waits for its answer.
    m_tree->SendMsg(edit, 0, 0, 0, 0, 0);
    EXPECT_EQ(m_owner.m_renames, std::vector<std::string>{"node1"});
    g_windowMgr.SetFocusEdit(nullptr);
    edit->SetText("changed");
    // The answer has 2 as second argument, and the third decides: 0 keeps the old name, 1 takes
    // the edit's text. In both cases the edit closes, and here the text is back in place without
    // another draw.
    m_tree->SendMsg(nullptr, 110, reinterpret_cast<intptr_t>(node), 2, 0, 0);
    EXPECT_STREQ(node->m_name, "node1");
    EXPECT_EQ(edit->m_x, -100);
    EXPECT_EQ(node->m_textButton->m_x, 12);

    m_tree->SendMsg(nullptr, 110, reinterpret_cast<intptr_t>(node), 0, 20, 0);
    g_windowMgr.SetFocusEdit(nullptr);
    edit->SetText("changed");
    m_tree->SendMsg(nullptr, 110, reinterpret_cast<intptr_t>(node), 2, 1, 0);
    EXPECT_STREQ(node->m_name, "changed");
    // The button holds its own copy of the name, so an accepted rename has to update the node and
    // the button together.
    EXPECT_EQ(node->m_textButton->m_text, "changed");
    EXPECT_EQ(m_tree->m_edited, nullptr);
}

} // namespace
