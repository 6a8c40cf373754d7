#pragma once
// A grid: a black table of equal white cells, each with a one-pixel transparent rim so that the
// lines between the cells show what lies beneath.

#include <cstdint>
#include <vector>

#include "ui/framework/ui_window.h"

class TableBox : public UIWindow {
public:
    ~TableBox() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_value = 0;
    uint32_t m_fillColour = 0xFFFFFF;
};

class UITableBox : public UIWindow {
public:
    ~UITableBox() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    // A count of 0 makes no cells. No window of the program shows a grid; the control has it whole.
    void MakeCells(int columns, int rows);

    std::vector<TableBox*> m_cells;
};
