/*
 * Shows a tree of nodes as rows made of child buttons, with scrolling, renaming and moving by
 * drag. AddNode gives a node its buttons, which wait off screen; OnDraw hides them all and LayOut
 * walks the open nodes, counting rows and placing the buttons of those in view. The buttons report
 * mouse input to the tree's SendMsg with their node, and the tree updates its current, dragged,
 * target and edited nodes and tells its own parent. Nodes belong to the tree once added. Those
 * four pointers and the buttons' m_node must not outlive a node, so the removal code clears them
 * first.
 */
#include "ui/controls/tree_view.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FFu;
constexpr int kMaxRename = 246;

bool Inside(const UIWindow& w, int x, int y) {
    return x >= 0 && y >= 0 && x < w.m_w && y < w.m_h;
}

// Buttons are hidden by moving them out of view, not by destroying them. Null is accepted.
void Hide(UIWindow* button) {
    if (button)
        button->Move(-100, -100);
}

std::string FolderPath(const char* name) {
    return UIPathText((std::string("유저인터페이스\\basic_interface\\") + name).c_str());
}

} // namespace

// strncpy writes no terminator when the name fills the space, so the last byte is set by hand.
// Longer names are cut, and null gives an empty name.
void TreeNodeInfo::SetName(const char* name) {
    std::strncpy(m_name, name ? name : "", sizeof m_name - 1);
    m_name[sizeof m_name - 1] = '\0';
}

// ---- the text of a row ----

UITVTextButton::~UITVTextButton() = default;

// The message carries the button's node and the mouse position. The node is null once the button
// has been cut loose from it.
void UITVTextButton::Tell(int message, int x, int y) {
    if (m_parent)
        m_parent->SendMsg(this, message, reinterpret_cast<intptr_t>(m_node), x, y, 0);
}

void UITVTextButton::SetCaption(const char* text) {
    UIButton::SetText(text ? text : "");
    FitToText();
}

// Adds 2 pixels to the text size, and 2 more for a frame: a framed text 50 wide at font height 12
// becomes 54 by 16. An empty text keeps the present size.
void UITVTextButton::FitToText() {
    if (m_text.empty())
        return;
    m_shownText = m_text;
    const int b = m_framed ? 2 : 0;
    const int w =
        GetTextWidth(m_text.c_str(), m_text.size(), m_fontType, m_fontHeight, m_outlinedText != 0);
    Resize(w + 2 + b, m_fontHeight + 2 + b);
}

// A button wider than w gets a shortened caption; a narrower one goes back to the full caption and
// the width that needs, since it may have been shortened before. m_text itself is never cut, so
// the full name can come back.
void UITVTextButton::FitToWidth(int w, int h) {
    if (w == m_w || m_text.empty())
        return;
    const int b = m_framed ? 2 : 0;
    if (m_w > w) {
        m_shownText =
            EllipsizeText(m_text.c_str(), w - 2, m_fontType, m_fontHeight, m_outlinedText != 0);
        Resize(w + b, h);
    } else {
        m_shownText = m_text;
        const int tw = GetTextWidth(m_text.c_str(), m_text.size(), m_fontType, m_fontHeight,
                                    m_outlinedText != 0);
        Resize(tw + 2 + b, h);
    }
}

void UITVTextButton::SetAltColour(int on, uint32_t colour) {
    m_altColourOn = on ? 1 : 0;
    m_altTextColour = colour;
    Invalidate();
}

void UITVTextButton::OnDraw() {
    ClearDC(kColourKey);
    // The parent shows through the colour key, so it has to be redrawn as well.
    if (m_parent)
        m_parent->Invalidate();
    const int b = m_framed ? 1 : 0;
    if (m_highlighted) {
        if (m_framed)
            DrawRoundFrame(0, 0, m_w, m_h, m_frameColour);
        if (m_filled)
            DrawBox(b, 1, m_w - 2 * b, m_h - 2, m_fillColour);
    }
    const uint32_t colour = m_altColourOn ? m_altTextColour : m_textColour;
    if (m_outlinedText)
        TextOutWithOutline(b + 1, 2, m_shownText.c_str(), m_shownText.size(), colour,
                           m_outlineColour, m_fontType, m_fontHeight, false);
    else
        TextOutA(b + 1, 2, m_shownText.c_str(), m_shownText.size(), m_fontType, m_fontHeight,
                 colour);
}

void UITVTextButton::OnLBtnDown(int, int) {
    if (m_disabled)
        return;
    m_state = 2;
    m_pressedHere = 1;
    Invalidate();
    // The tree takes this press as the possible start of a drag.
    Tell(107, 0, 0);
}

void UITVTextButton::OnLBtnDblClk(int x, int y) {
    if (m_disabled)
        return;
    m_state = 1;
    Invalidate();
    Tell(97, x, y);
}

void UITVTextButton::OnMouseMove(int x, int y) {
    if (m_disabled)
        return;
    // Leaving the text drops the highlight and the pressed mark, so a later release over another
    // row is seen as a drop and not as a click.
    if (!Inside(*this, x, y)) {
        // A press that left the text is no click on it any more.
        m_state = 0;
        m_highlighted = m_altColourOn = m_pressedHere = 0;
        Invalidate();
        return;
    }
    // Sent on the first move onto the text, while the state is still 0; the state then becomes 1,
    // so further moves stay silent until the mouse leaves. A button holding its own press sends
    // nothing, which keeps a dragged row from naming itself as target.
    if (m_state == 0 && !m_pressedHere)
        Tell(108, x, y);
    if (!m_pressedHere && m_state != 1) {
        m_state = 1;
        Invalidate();
    }
}

void UITVTextButton::OnSetCursor(int, int) {
    SetModeCursor(0);
}

void UITVTextButton::OnLBtnUp(int x, int y) {
    if (m_disabled)
        return;
    // A release where the press began is a click. Otherwise the press came from elsewhere, and the
    // release is reported as the drop of a drag.
    if (m_pressedHere) {
        m_pressedHere = 0;
        m_state = 1;
        Invalidate();
        Tell(98, x, y);
    } else {
        Tell(109, x, y);
    }
}

void UITVTextButton::OnRBtnDown(int x, int y) {
    if (!m_disabled)
        Tell(99, x, y);
}

void UITVTextButton::OnRBtnUp(int x, int y) {
    if (!m_disabled)
        Tell(99, x, y);
}

// ---- the expand and collapse buttons ----

UITVBitmapButton::~UITVBitmapButton() = default;

void UITVBitmapButton::OnLBtnUp(int x, int y) {
    if (m_disabled)
        return;
    // The node is reported only when the captured press ends as a valid click.
    if (ReleaseCapturedPress(x, y) && m_parent)
        m_parent->SendMsg(this, 100, reinterpret_cast<intptr_t>(m_node), x, y, 0);
}

void UITVBitmapButton::OnRBtnDown(int x, int y) {
    if (!m_disabled && m_parent)
        m_parent->SendMsg(this, 101, reinterpret_cast<intptr_t>(m_node), x, y, 0);
}

void UITVBitmapButton::OnRBtnUp(int x, int y) {
    if (!m_disabled && ReleaseCapturedPress(x, y) && m_parent)
        m_parent->SendMsg(this, 101, reinterpret_cast<intptr_t>(m_node), x, y, 0);
}

// ---- the tree ----

UITreeView::~UITreeView() {
    if (!m_root)
        return;
    // DeleteChildren frees what is below the node it is given but not that node, so the root is
    // deleted separately.
    DeleteChildren(m_root);
    delete m_root;
}

void UITreeView::Create(int w, int h) {
    UIWindow::Resize(w, h);
    Move(w, h);
    OnCreate(w, h);
    OnSize(w, h);
    // The root is a holder that is never drawn and has no buttons. Nodes at the top level are its
    // children.
    m_root = new (std::nothrow) TreeNodeInfo();
    if (m_root)
        m_root->SetName("Root");
    UpdateScroll();
}

void UITreeView::OnCreate(int w, int h) {
    m_scrollBar = new (std::nothrow) UIScrollBar3();
    if (m_scrollBar) {
        m_scrollBar->m_orientation = 1;
        m_scrollBar->UIWindow::Resize(13, h);
        m_scrollBar->Move(w - 10, 0);
        m_scrollBar->OnCreate(13, h);
        m_scrollBar->OnSize(13, h);
        AddChild(m_scrollBar);
    }
    m_renameEdit = new (std::nothrow) UIEditCtrl2();
    if (m_renameEdit) {
        m_renameEdit->Create(100, 19);
        // The one rename edit is shared by all rows and waits off screen until a node is renamed.
        m_renameEdit->Move(-100, -100);
        AddChild(m_renameEdit);
    }
}

void UITreeView::Resize(int w, int h) {
    UIWindow::Resize(w, h);
    if (m_scrollBar) {
        m_scrollBar->Move(w - 10, 0);
        m_scrollBar->Resize(m_scrollBar->m_w, h);
    }
    UpdateScroll();
}

// A height of 100 with rows of 20 shows 5 rows, so 8 rows leave a scroll range of 3. A row height
// of 0, before a node has been added, counts as no visible rows and avoids a division by zero.
void UITreeView::UpdateScroll() {
    const int visible = m_rowHeight > 0 ? m_h / m_rowHeight : 0;
    const int extra = m_rowCount - visible;
    m_scrollable = extra > 0 ? 1 : 0;
    if (m_scrollBar)
        m_scrollBar->SetRange(extra > 0 ? extra : 0, visible, m_rowCount);
    // When everything fits, the view returns to the first row. The row count is zeroed too, and
    // the next OnDraw counts it again.
    if (!m_scrollable)
        m_topRow = m_rowCount = 0;
    if (m_scrollBar)
        m_scrollBar->Invalidate();
}

void UITreeView::HideButtons(TreeNodeInfo* node) {
    Hide(node->m_collapsedButton);
    Hide(node->m_expandedButton);
    Hide(node->m_textButton);
    for (TreeNodeInfo* child : node->m_children)
        HideButtons(child);
}

void UITreeView::HideAllButtons() {
    if (m_root)
        HideButtons(m_root);
}

// Frees the nodes, so pointers to them kept by callers are dead afterwards. The buttons are hidden
// first, while the nodes can still lead to them.
void UITreeView::ResetTree() {
    HideAllButtons();
    m_current = m_dragSource = m_dropTarget = m_edited = nullptr;
    if (m_root) {
        DeleteChildren(m_root);
        delete m_root;
    }
    m_root = new (std::nothrow) TreeNodeInfo();
    if (m_root)
        m_root->SetName("Root");
    UpdateScroll();
}

// Makes a pair of buttons, one shown while the node is closed and one while it is open. The same
// picture serves all three button states, and the pair starts off screen until LayOut places one
// of them.
void UITreeView::MakeExpandButtons(TreeNodeInfo* node) {
    const char* pictures[2] = {"battle_option_b.bmp", "wnd_mini_b.bmp"};
    UITVBitmapButton** slots[2] = {&node->m_collapsedButton, &node->m_expandedButton};
    for (int i = 0; i < 2; ++i) {
        auto* button = new (std::nothrow) UITVBitmapButton();
        if (!button)
            return;
        const std::string path = FolderPath(pictures[i]);
        for (int state = 0; state < 3; ++state)
            button->SetBitmapName(path.c_str(), state);
        button->Create(button->m_widest, button->m_tallest);
        button->Move(-100, -100);
        button->m_id = node->m_id;
        button->m_node = node;
        AddChild(button);
        *slots[i] = button;
        // The row height only grows, to fit the tallest button seen so far plus the spacing.
        m_rowHeight = std::max(m_rowHeight, button->m_h + m_spacing);
    }
}

void UITreeView::MakeTextButton(TreeNodeInfo* node) {
    auto* button = new (std::nothrow) UITVTextButton();
    if (!button)
        return;
    // The size of 1 by 1 is provisional: SetCaption fits the button to the name, unless the name
    // is empty.
    button->UIWindow::Create(1, 1);
    button->SetCaption(node->m_name);
    button->Move(-100, -100);
    button->m_id = node->m_id;
    button->m_node = node;
    AddChild(button);
    node->m_textButton = button;
    m_rowHeight = std::max(m_rowHeight, button->m_h + m_spacing);
}

void UITreeView::Insert(TreeNodeInfo* parent, TreeNodeInfo* node, bool atFront) {
    if (atFront)
        parent->m_children.push_front(node);
    else
        parent->m_children.push_back(node);
}

// Looks at direct children only, with null standing for the root. Both id and kind must match, so
// siblings may share an id under different kinds.
TreeNodeInfo* UITreeView::FindChild(TreeNodeInfo* parent, int id, uint32_t kind) {
    TreeNodeInfo* p = parent ? parent : m_root;
    if (!p)
        return nullptr;
    for (TreeNodeInfo* child : p->m_children)
        if (child->m_id == id && child->m_kind == kind)
            return child;
    return nullptr;
}

// The caller sets node->m_parent beforehand, with null or the root meaning the top level. On
// success the tree owns the node and frees it with delete, so it must come from new; on false it
// stays with the caller.
bool UITreeView::AddNode(TreeNodeInfo* node, bool atFront) {
    if (!node || !m_root)
        return false;
    node->m_collapsedButton = node->m_expandedButton = nullptr;
    if (node->m_parent == m_root)
        node->m_parent = nullptr;
    TreeNodeInfo* parent = node->m_parent;
    if (parent) {
        // Checked before buttons are made, so a refused duplicate leaves no buttons behind.
        if (FindChild(parent, node->m_id, node->m_kind))
            return false;
        // A nested node gets its expand buttons with its first child, whereas a top-level node
        // gets them at once.
        if (!parent->m_expandedButton)
            MakeExpandButtons(parent);
        MakeTextButton(node);
        Insert(parent, node, atFront);
        return true;
    }
    // Inside the tree a top-level node points to the root. The null is put back if the node is
    // refused.
    node->m_parent = m_root;
    if (FindChild(m_root, node->m_id, node->m_kind)) {
        node->m_parent = nullptr;
        return false;
    }
    MakeExpandButtons(node);
    MakeTextButton(node);
    Insert(m_root, node, atFront);
    return true;
}

// Works depth first, so a node's own children are gone before it is deleted. The list is emptied
// only after the loop, because the loop is still walking it.
void UITreeView::DeleteChildren(TreeNodeInfo* node) {
    if (!node)
        return;
    for (TreeNodeInfo* child : node->m_children) {
        DeleteChildren(child);
        for (UIWindow* button : {static_cast<UIWindow*>(child->m_collapsedButton),
                                 static_cast<UIWindow*>(child->m_expandedButton),
                                 static_cast<UIWindow*>(child->m_textButton)})
            Hide(button);
        // The buttons remain child windows of the tree, so their link to the node is cut before
        // the node is freed.
        if (child->m_collapsedButton)
            child->m_collapsedButton->m_node = nullptr;
        if (child->m_expandedButton)
            child->m_expandedButton->m_node = nullptr;
        if (child->m_textButton)
            child->m_textButton->m_node = nullptr;
        // The tree forgets the node wherever it still refers to it, so later input or drawing does
        // not reach freed memory.
        for (TreeNodeInfo** p : {&m_current, &m_dragSource, &m_dropTarget, &m_edited})
            if (*p == child)
                *p = nullptr;
        delete child;
    }
    node->m_children.clear();
}

// With keep set, the node survives with its children and its buttons, ready to be put under
// another parent; its m_parent still names the old one. Without keep, the node and everything
// below it are freed.
bool UITreeView::Unlink(TreeNodeInfo* parent, TreeNodeInfo* node, bool keep) {
    if (!keep) {
        DeleteChildren(node);
        for (UITVBitmapButton** b : {&node->m_collapsedButton, &node->m_expandedButton}) {
            if (*b) {
                Hide(*b);
                (*b)->m_node = nullptr;
                *b = nullptr;
            }
        }
    }
    // Even a kept node's text button loses its link back to the node; Drop restores it after the
    // move.
    if (node->m_textButton) {
        Hide(node->m_textButton);
        node->m_textButton->m_node = nullptr;
        if (!keep)
            node->m_textButton = nullptr;
    }
    parent->m_children.remove(node);
    if (!keep) {
        for (TreeNodeInfo** p : {&m_current, &m_dragSource, &m_dropTarget, &m_edited})
            if (*p == node)
                *p = nullptr;
        delete node;
    }
    // A parent that has lost its last child has nothing to open, so its expand buttons go too.
    // AddNode makes new ones when a child is added again.
    if (parent->m_children.empty()) {
        for (UITVBitmapButton** b : {&parent->m_collapsedButton, &parent->m_expandedButton}) {
            if (*b) {
                Hide(*b);
                (*b)->m_node = nullptr;
                *b = nullptr;
            }
        }
    }
    return true;
}

bool UITreeView::RemoveNode(TreeNodeInfo* parent, int id, bool keep) {
    TreeNodeInfo* p = parent ? parent : m_root;
    if (!p)
        return false;
    for (TreeNodeInfo* child : p->m_children)
        if (child->m_id == id)
            return Unlink(p, child, keep);
    return false;
}

bool UITreeView::DetachNode(TreeNodeInfo* node, bool keep) {
    // The node itself, not the first sibling that shares its id under another kind.
    if (!node || !node->m_parent)
        return false;
    const auto& siblings = node->m_parent->m_children;
    // Confirms that the parent really lists the node, since m_parent may be set on a node that was
    // never added.
    if (std::find(siblings.begin(), siblings.end(), node) == siblings.end())
        return false;
    return Unlink(node->m_parent, node, keep);
}

void UITreeView::OnDraw() {
    ClearDC(kColourKey);
    if (m_parent)
        m_parent->Invalidate();
    // Everything is hidden first, because LayOut only places rows in view and would leave
    // scrolled-out buttons where they were.
    HideAllButtons();
    m_rowCount = 0;
    m_lastRowHeight = 0;
    if (m_root)
        LayOut(m_root->m_children, 0, 0);
    // Has to follow the layout, which has just counted the rows.
    UpdateScroll();
}

// Lays out one level at indent x from height y and calls itself for open nodes. m_rowCount runs on
// through all levels as the index of the current row, and the return value is the y below the rows
// placed.
int UITreeView::LayOut(std::list<TreeNodeInfo*>& nodes, int x, int y) {
    const int H = m_h, W = m_w;
    const int V = m_rowHeight > 0 ? H / m_rowHeight : 0, T = m_topRow;
    for (TreeNodeInfo* node : nodes) {
        UITVBitmapButton* expanded = node->m_expandedButton;
        const int indent = expanded ? expanded->m_w + m_spacing - 2 : 0;
        int g = x + indent;
        int l = y;
        // With top row 3 and room for 5 rows, rows 3 to 7 are in view. Rows above and below are
        // counted but take up no height.
        const bool visible = T <= m_rowCount && m_rowCount < T + V;
        UITVTextButton* text = node->m_textButton;
        if (visible) {
            if (node->m_iconIndex >= 0 && size_t(node->m_iconIndex) < node->m_iconNames.size()) {
                CBitmapRes* icon = GetUIBitmap(node->m_iconNames[size_t(node->m_iconIndex)]);
                // l is the lower edge of the icon. An icon reaching past the bottom of the view is
                // not drawn, and its text is not placed either.
                l = y + (icon ? int(icon->m_height) : 0);
                if (l < H && icon) {
                    DrawBitmap(g, y, icon, true);
                    g += int(icon->m_width) + m_spacing - 2;
                }
            }
            if (l < H && text) {
                text->m_highlighted = node == m_current ? 1 : 0;
                text->m_altColourOn = 0;
                // The drop colour covers the target and its whole open subtree: a parent is laid
                // out before its children, so a child can take the colour over from its parent's
                // button. The mark is cleared just above, so none stays from an earlier drag.
                if (m_mouseInside && m_dragSource && m_dropTarget && m_dropColour) {
                    const TreeNodeInfo* up = node->m_parent;
                    if (node == m_dropTarget ||
                        (up && up->m_textButton && up->m_textButton->m_altColourOn))
                        text->SetAltColour(1, m_dropColour);
                }
                text->Move(g, y + 2);
                const int bar = m_scrollable && m_scrollBar ? m_scrollBar->m_w : 0;
                text->FitToWidth(W - g - 2 - bar, text->m_h);
                // The rename edit takes the size and place of the row's text, which moves off
                // screen meanwhile.
                if (node == m_edited && m_renameEdit) {
                    text->Move(-100, -100);
                    m_renameEdit->Resize(text->m_w, text->m_h);
                    m_renameEdit->Move(g, y + 2);
                }
                m_lastRowHeight = text->m_h + m_spacing;
                m_rowHeight = std::max(m_rowHeight, m_lastRowHeight);
            }
        }
        ++m_rowCount;
        if (l >= H)
            continue;
        const int f = m_lastRowHeight;
        // The children of a closed node are neither counted nor placed, so they take no part in
        // scrolling.
        if (!node->m_expanded) {
            if (visible) {
                if (node->m_collapsedButton)
                    node->m_collapsedButton->Move(x, y + 4);
                y += f;
            }
            continue;
        }
        if (visible) {
            if (expanded)
                expanded->Move(x, y + 4);
            y += f;
            l += f;
        }
        if (!node->m_children.empty() && l < H) {
            const int below = LayOut(node->m_children, x + indent, y);
            // Once the rows in view are used up, the nodes that follow are out of view and need no
            // new y.
            if (m_rowCount < T + V)
                y = below;
        }
    }
    return y;
}

// Returns the rows really moved, which may be fewer than asked, or 0 at either end.
int UITreeView::Scroll(int message, int amount) {
    HideAllButtons();
    const int V = m_rowHeight > 0 ? m_h / m_rowHeight : 0;
    const int old = m_topRow;
    // A page keeps one row of the old view for context: with 5 rows in view and top row 10, page
    // up goes to 6 and page down to 14.
    int top = message == 9 ? old - V + 1 : message == 10 ? old + V - 1 : old + amount;
    if (top > m_rowCount - V)
        top = m_rowCount - V;
    // Also when every row fits: never above the first row.
    if (top < 0)
        top = 0;
    m_topRow = top;
    if (m_scrollBar) {
        m_scrollBar->SetPos(top);
        m_scrollBar->Invalidate();
    }
    Invalidate();
    if (m_parent)
        m_parent->Invalidate();
    return top - old;
}

// A node counts as part of its own subtree.
bool UITreeView::InSubtree(const TreeNodeInfo* node, const TreeNodeInfo* top) const {
    for (const TreeNodeInfo* p = node; p; p = p->m_parent)
        if (p == top)
            return true;
    return false;
}

void UITreeView::Drop(UIWindow* sender) {
    // A drop passed on by the parent window hit no row, so the target falls back to the root and
    // the node moves to the top level.
    if (sender && sender == m_parent)
        m_dropTarget = nullptr;
    TreeNodeInfo* source = m_dragSource;
    TreeNodeInfo* target = m_dropTarget ? m_dropTarget : m_root;
    // A move to the present parent would change nothing. A move below the node itself would form a
    // loop cut off from the root, so the climb from the target must not meet the source.
    if (source && target && source->m_parent != target && !InSubtree(target, source)) {
        SetModeCursor(2);
        TreeNodeInfo* oldParent = source->m_parent;
        UITVTextButton* text = source->m_textButton;
        // Detaching with keep leaves m_parent and the button's node link for this block to set,
        // and the node becomes the last child of its new parent.
        if (DetachNode(source, true)) {
            source->m_parent = target;
            target->m_children.push_back(source);
            if (text)
                text->m_node = source;
            // The parent window is told of the node, its new parent and its old one. The root is
            // an inner detail and is passed as null.
            if (m_parent)
                m_parent->SendMsg(
                    this, 109, reinterpret_cast<intptr_t>(source),
                    reinterpret_cast<intptr_t>(target == m_root ? nullptr : target),
                    reinterpret_cast<intptr_t>(oldParent == m_root ? nullptr : oldParent), 0);
            HideAllButtons();
        }
    }
    // The drag state ends here whether or not the node was moved.
    m_current = m_dragSource = m_dropTarget = nullptr;
    Invalidate();
}

// Runs in steps: 0 opens the edit on a node, 1 offers the typed text to the parent window, and any
// other step closes the edit, taking the text over if value is not 0. The node argument matters
// only for step 0; later steps use m_edited.
void UITreeView::Rename(TreeNodeInfo* node, int step, int value) {
    if (!m_renameEdit)
        return;
    if (step == 0) {
        if (!node)
            return;
        m_edited = node;
        m_renameEdit->SetLimit(std::min(value, kMaxRename));
        m_renameEdit->SetText(node->m_name);
        g_windowMgr.SetFocusEdit(m_renameEdit);
        Invalidate();
        return;
    }
    if (step == 1) {
        if (g_windowMgr.GetFocusEdit() == m_renameEdit && m_parent) {
            const std::string text = m_renameEdit->GetText();
            // The pointer is to a local string and is valid only during this call; the length
            // includes the terminator.
            m_parent->SendMsg(this, 110, reinterpret_cast<intptr_t>(text.c_str()),
                              intptr_t(text.size() + 1), 0, 0);
        }
        return;
    }
    // The edit's place is noted before it moves away, so the text button can return to that spot.
    const int x = m_renameEdit->m_x, y = m_renameEdit->m_y;
    const std::string text = m_renameEdit->GetText();
    m_renameEdit->Move(-100, -100);
    if (m_edited) {
        if (value != 0) {
            m_edited->SetName(text.c_str());
            if (m_edited->m_textButton)
                m_edited->m_textButton->SetCaption(m_edited->m_name);
        }
        if (m_edited->m_textButton)
            m_edited->m_textButton->Move(x, y);
    }
    m_edited = nullptr;
    Invalidate();
}

// Gives the parent a point in the tree's coordinates at half the button's height: a button at 40,
// 20 that is 16 high and hit at x 5 reports 45, 28.
void UITreeView::TellParent(int message, TreeNodeInfo* node, UIWindow* button, int x) {
    if (!m_parent)
        return;
    const int bx = button ? button->m_x : 0, by = button ? button->m_y + button->m_h / 2 : 0;
    m_parent->SendMsg(this, message, reinterpret_cast<intptr_t>(node), bx + x, by, 0);
}

// Presses that miss the buttons go on to the parent, converted to its coordinates by adding the
// tree's own position.
void UITreeView::OnLBtnDown(int x, int y) {
    if (m_parent)
        m_parent->OnLBtnDown(x + m_x, y + m_y);
}

void UITreeView::OnMouseMove(int x, int y) {
    m_mouseInside = Inside(*this, x, y) ? 1 : 0;
}

void UITreeView::OnLBtnUp(int x, int y) {
    // A release on an empty part of the tree clears the selection; one outside it only ends the
    // drag.
    if (Inside(*this, x, y))
        m_current = nullptr;
    m_dragSource = m_dropTarget = nullptr;
    m_mouseInside = 0;
    Invalidate();
    if (m_parent)
        m_parent->OnLBtnUp(x + m_x, y + m_y);
}

void UITreeView::OnWheel(int delta) {
    // One wheel event scrolls three rows, downwards for a negative delta.
    if (m_scrollable)
        SendMsg(m_scrollBar, 7, delta < 0 ? 3 : -3, 0, 0, 0);
}

intptr_t UITreeView::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    // Not every message carries a node in a. For scroll messages it is a number, so node may be
    // used only in the node cases.
    auto* node = reinterpret_cast<TreeNodeInfo*>(a);
    switch (message) {
    case kWndMsgConfirm:
        // Confirming the edit sends rename step 1, which offers the text to the parent but does
        // not change the name yet.
        if (sender && sender == m_renameEdit && m_edited)
            SendMsg(this, 110, reinterpret_cast<intptr_t>(m_edited), 1, 0, 0);
        return 0;
    case kWndMsgScrollRows:
    case kWndMsgPageUp:
    case kWndMsgPageDown:
        return Scroll(message, int(a));
    case kWndMsgKeyUp:
    case kWndMsgKeyDown:
        if (m_scrollable)
            SendMsg(m_scrollBar, 7, message == 18 ? -1 : 1, 0, 0, 0);
        return 0;
    case kWndMsgNodeDoubleClick:
        m_current = node;
        TellParent(97, node, sender, int(b));
        return 0;
    case kWndMsgNodeClick:
    case kWndMsgNodeExpand:
        m_dragSource = m_dropTarget = nullptr;
        m_current = node;
        // Only a node with children opens or closes; a leaf just becomes the current one.
        if (node && !node->m_children.empty()) {
            node->m_expanded = node->m_expanded ? 0 : 1;
            Invalidate();
        }
        // The parent hears of clicks on the text, not of the expand buttons.
        if (message == 98)
            TellParent(98, node, sender, int(b));
        return 0;
    case kWndMsgNodeRightClick:
        m_dragSource = m_dropTarget = nullptr;
        m_current = node;
        TellParent(99, node, sender, int(b));
        return 0;
    case kWndMsgNodePress:
        m_current = node;
        // Pressing a node that may not be dragged also clears an older drag source, so no drag
        // starts.
        m_dragSource = node && node->m_draggable ? node : nullptr;
        return 0;
    case kWndMsgNodeEnter:
        SetModeCursor(0);
        if (m_dragSource && node && node != m_dragSource) {
            // A node that is not a folder passes the drop to its parent. The target is opened at
            // once so the user can see where the dragged node will land.
            m_dropTarget = node->m_folder ? node : node->m_parent;
            if (m_dropTarget)
                m_dropTarget->m_expanded = 1;
            Invalidate();
        }
        return 0;
    case kWndMsgNodeDrop:
        Drop(sender);
        return 0;
    case kWndMsgNodeRename:
        Rename(node, int(b), int(c));
        return 0;
    default:
        (void)d;
        return 0;
    }
}
