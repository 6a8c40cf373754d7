#pragma once
// The player's side of the battleground entry queue: the list of battlegrounds with their
// details and the three ways to apply, its help, the stand-by window shown while waiting, and
// the request that asks the player to enter within 20 seconds.

#include <cstdint>
#include <map>
#include <string>

#include "ui/controls/list_box.h"
#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIStaticText;
class UITextViewer;
struct EntryQueueInfo;
struct WndRectInfo;

// Rows of text with a value each; a text already listed keeps its first value and its one row.
class UIEntryQueueListBox : public UIListBox {
public:
    void OnLBtnUp(int x, int y) override;
    virtual void AddItemWithValue(const char* text, int value);
    // -1 when the row's text has no value.
    virtual int GetItemValue(int row) const;

    std::map<std::string, int> m_values;
};

class UIEntryQueueWnd : public UIFrameWnd {
public:
    static constexpr int kRows = 7;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    void SelectEntry(const EntryQueueInfo* entry);
    // The value row i shows for the entry (at most 259 bytes).
    static std::string RowValue(const EntryQueueInfo& entry, int row);
    // The checks of one application kind (1, 2 or 4), in order; the first that fails shows its
    // box.
    static bool CanApply(int type);
    bool ConfirmApply(const char* utf8Question);

    UIEntryQueueListBox* m_list = nullptr;
    UIStaticText* m_labels[kRows] = {};
    UIStaticText* m_values[kRows] = {};
    UIBitmapButton* m_applyButtons[3] = {};
    WndRectInfo* m_savedRect = nullptr;

private:
    void Apply(int type, const char* utf8Question);
};

class UIEntryQueueStandByWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void Setup();
    void SetQueueInfo(const char* name, int required, int position);

    UITextViewer* m_viewer = nullptr;
    std::string m_lines[3];
};

class UIEntryQueueRequestWnd : public UIFrameWnd {
public:
    static constexpr int kAnswerSeconds = 20;

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void Setup();
    // 20 down to 1 as whole ticks pass.
    int SecondsLeft() const;

    UITextViewer* m_viewer = nullptr;
    UIStaticText* m_countText = nullptr;
    uint32_t m_tickLength = 1000;
    uint32_t m_elapsed = 0;
    uint32_t m_sinceTick = 0;
    uint32_t m_lastTick = 0;

private:
    void Answer(int answer);
};

class UIEntryQueueHelpWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    UITextViewer* m_viewer = nullptr;
};
