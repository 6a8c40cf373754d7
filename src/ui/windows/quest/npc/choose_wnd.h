#pragma once
// The two list windows of an NPC conversation: the NPC's menu, answered with the number of the
// chosen item, and the destinations of a warp skill, answered with the chosen map name.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIListBox;
struct WndRectInfo;

// The list, OK and Cancel that both windows share.
class UIChooseBaseWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;

    UIListBox* m_list = nullptr;

protected:
    // The selected row, or -1.
    int SelectedRow() const;
};

class UIChooseWnd : public UIChooseBaseWnd {
public:
    // The choice travels in one byte and 255 means Cancel, so the menu keeps this many items.
    static constexpr int kMaxItems = 254;

    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    int m_itemCounter = -1;
    std::vector<int> m_rowItems;
    int m_npcId = 0;
    WndRectInfo* m_info = nullptr;

private:
    void Pressed(intptr_t a);
    void AddItem(const char* text);
    void Restore(const uint8_t* bytes, size_t size);
};

class UIChooseWarpWnd : public UIChooseBaseWnd {
public:
    UIChooseWarpWnd();
    void OnCreate(int w, int h) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    std::vector<std::string> m_destinations;
    int m_skillId = 0;

private:
    void Pressed(intptr_t a);
    void AddDestination(const char* name);
    void Restore(const uint8_t* bytes, size_t size);
};
