#pragma once
// A hierarchy of named folders and entries in rows: expand buttons, optional icons and clickable
// texts; scrolling, expanding, dragging a node into another folder and renaming in place. The
// owning window fills it and decides what each click, move and rename means.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"

class UIEditCtrl2;
class UIScrollBar3;
class UITVBitmapButton;
class UITVTextButton;

struct TreeNodeInfo {
    // A bounded copy that always ends in a terminator.
    void SetName(const char* name);

    int m_id = 0;
    uint32_t m_expanded = 0;
    int m_iconIndex = -1;
    char m_name[350] = {};
    uint8_t m_draggable = 0;
    uint8_t m_folder = 0;
    uint32_t m_kind = 0;
    TreeNodeInfo* m_parent = nullptr;
    UITVBitmapButton* m_collapsedButton = nullptr;
    UITVBitmapButton* m_expandedButton = nullptr;
    UITVTextButton* m_textButton = nullptr;
    std::list<TreeNodeInfo*> m_children;
    std::vector<std::string> m_iconNames;
};

class UITVTextButton : public UIButton {
public:
    ~UITVTextButton() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    void SetCaption(const char* text);
    void FitToText();
    void FitToWidth(int w, int h);
    void SetAltColour(int on, uint32_t colour);

    uint8_t m_highlighted = 0;
    uint8_t m_altColourOn = 0;
    uint8_t m_pressedHere = 0;
    uint8_t m_framed = 0;
    uint8_t m_filled = 0;
    uint32_t m_frameColour = 0;
    uint32_t m_fillColour = 0xFFFFFF;
    uint32_t m_textColour = 0;
    uint32_t m_outlineColour = 0xFFFFFF;
    uint32_t m_altTextColour = 0;
    uint8_t m_outlinedText = 0;
    int m_fontHeight = 12;
    int m_fontType = 0;
    std::string m_shownText;
    TreeNodeInfo* m_node = nullptr;

private:
    void Tell(int message, int x, int y);
};

class UITVBitmapButton : public UIBitmapButton {
public:
    ~UITVBitmapButton() override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    TreeNodeInfo* m_node = nullptr;
};

class UITreeView : public UIWindow {
public:
    ~UITreeView() override;
    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    virtual void UpdateScroll();

    void Create(int w, int h);
    // No window of the program shows a tree view; the control is filled and emptied by these.
    void ResetTree();
    // False when a sibling has the same id and kind; the tree then does not own the node.
    bool AddNode(TreeNodeInfo* node, bool atFront);
    TreeNodeInfo* FindChild(TreeNodeInfo* parent, int id, uint32_t kind);
    bool RemoveNode(TreeNodeInfo* parent, int id, bool keep);
    bool DetachNode(TreeNodeInfo* node, bool keep);
    void DeleteChildren(TreeNodeInfo* node);
    TreeNodeInfo* GetRoot() const { return m_root; }

    UIScrollBar3* m_scrollBar = nullptr;
    int m_scrollable = 0;
    TreeNodeInfo* m_root = nullptr;
    TreeNodeInfo* m_current = nullptr;
    TreeNodeInfo* m_dragSource = nullptr;
    TreeNodeInfo* m_dropTarget = nullptr;
    TreeNodeInfo* m_edited = nullptr;
    UIEditCtrl2* m_renameEdit = nullptr;
    int m_spacing = 5;
    int m_rowHeight = 20;
    int m_rowCount = 0;
    int m_topRow = 0;
    uint8_t m_mouseInside = 0;
    uint32_t m_dropColour = 0;

private:
    void MakeExpandButtons(TreeNodeInfo* node);
    void MakeTextButton(TreeNodeInfo* node);
    void Insert(TreeNodeInfo* parent, TreeNodeInfo* node, bool atFront);
    bool Unlink(TreeNodeInfo* parent, TreeNodeInfo* node, bool keep);
    void HideButtons(TreeNodeInfo* node);
    void HideAllButtons();
    int LayOut(std::list<TreeNodeInfo*>& nodes, int x, int y);
    int Scroll(int message, int amount);
    void Drop(UIWindow* sender);
    void Rename(TreeNodeInfo* node, int step, int value);
    void TellParent(int message, TreeNodeInfo* node, UIWindow* button, int x);
    bool InSubtree(const TreeNodeInfo* node, const TreeNodeInfo* top) const;

    int m_lastRowHeight = 0;
};
