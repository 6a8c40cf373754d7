#pragma once
// The see-through list of the player's active quests at the right of the screen, title and
// summary in gold over a black shadow; a right click on one offers to show it in the quest book
// or to switch it inactive.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/ui_window.h"

class UIQuestDisplay : public UIWindow {
public:
    struct MenuItem {
        std::string text;
        int command = 0;
    };

    bool IsMouseThrough() override;
    void StoreInfo() override;
    void OnDraw() override;
    void OnRBtnUp(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The position in the whole quest list of the active quest in a row; -1 when none.
    static int PositionOfActiveRow(int row);
    // The quest ids shown in a window of this height, top to bottom.
    static std::vector<int> ShownQuests(int height);

    std::vector<MenuItem> m_menuItems;
    int m_hoveredQuest = -1;
    int* m_savedFlag = nullptr;

private:
    void OpenMenu();
    void RunMenuItem(int item);
};
