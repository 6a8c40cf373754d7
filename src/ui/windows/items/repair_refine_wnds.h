#pragma once
// The list-box work windows: a list of item names with OK and Cancel, the server's repair and
// refine services, and the base the crafting list shares.

#include <cstdint>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIListBox;

// The repair list's record as the server sent it: the inventory index at 0, the item id at 2 and
// nine bytes more that go back unread.
struct RepairEntry {
    static constexpr size_t kSize = 13;
    uint8_t bytes[kSize] = {};
    int Index() const { return int16_t(bytes[0] | bytes[1] << 8); }
    int ItemId() const { return bytes[2] | bytes[3] << 8; }
};

class UIListBoxWorkWnd : public UIFrameWnd {
public:
    explicit UIListBoxWorkWnd(int titleMsg);
    ~UIListBoxWorkWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;

    // The selected row; -1 for none.
    int Selected() const;
    int RowCount() const;

    UIListBox* m_listBox = nullptr;
    std::vector<int> m_itemIds;

protected:
    // A row named after the item id (identified, not refined).
    void AddRow(int itemId);
    // The recorder gets message 6 with the selection; playback takes the selection from d.
    void RecordChoice(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
    // Messages 18 and 19 move the list's selection; false for others.
    bool PassArrowKeys(int message);
    int m_titleMsg;
};

class UIItemRepairWnd : public UIListBoxWorkWnd {
public:
    UIItemRepairWnd();
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    std::vector<int> m_indices;
    std::vector<RepairEntry> m_repairEntries;

private:
    void Choose();
};

class UIWeaponRefineWnd : public UIListBoxWorkWnd {
public:
    UIWeaponRefineWnd();
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    std::vector<int> m_indices;

private:
    void Choose();
};
