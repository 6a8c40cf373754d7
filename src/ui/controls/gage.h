#pragma once
// The small gauges under actors on the map and in the party list: frame, empty area and one to
// three coloured bars. The mouse passes through every gauge.

#include <cstdint>

#include "ui/framework/ui_window.h"

class UIGage : public UIWindow {
public:
    bool CanHitTest() override;

    uint32_t m_frameColor = 0x9B1914;
    uint32_t m_emptyColor = 0x444444;
    uint32_t m_hpColor = 0x25EA16;
    uint32_t m_spColor = 0xDB651D;
    uint32_t m_lowColor = 0x1616EA;
    uint32_t m_thirdColor = 0xE1E4FF;
    uint32_t m_thirdLowColor = 0x1616EA;

protected:
    // Pixels of a bar at percent q: 100 fills the inner width.
    int BarWidth(int percent) const;
    void FillBar(int y, int h, int percent, uint32_t colour);
    uint32_t HpBarColor(int percent) const { return percent < 25 ? m_lowColor : m_hpColor; }
};

// current * 100 / maximum; 0 for a maximum of 0.
int GagePercent(int current, int maximum);

class UIRechargeGage : public UIGage {
public:
    void OnDraw() override;
    // kWndMsgSetGauge sets the value, for owners that know the gauge only as a window.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void SetValue(int current, int maximum);

    int m_current = 0;
    int m_maximum = 100;
};

class UIPcGage : public UIGage {
public:
    void OnDraw() override;
    // Every gauge the program makes shows the HP bar alone; the two-bar form completes the control.
    void SetTwoBars(int flag) { m_twoBars = flag; }
    void SetHp(int current, int maximum);
    void SetSp(int current, int maximum);

    int m_twoBars = 0;
    int m_hp = 0;
    int m_maxHp = 0;
    int m_sp = 0;
    int m_maxSp = 0;
};

class UIPlayerGage : public UIGage {
public:
    bool IsPlayerInfoWnd() override;
    void OnDraw() override;
    void SetHpPointers(const int* current, const int* maximum) {
        m_hp = current;
        m_maxHp = maximum;
    }
    void SetSpPointers(const int* current, const int* maximum) {
        m_sp = current;
        m_maxSp = maximum;
    }
    void SetThirdPointers(const int* current, const int* maximum) {
        m_third = current;
        m_maxThird = maximum;
    }

    int m_mode = 0; // 7: one third-value bar; 8: three bars; other: HP and SP
    const int* m_hp = nullptr;
    const int* m_maxHp = nullptr;
    const int* m_sp = nullptr;
    const int* m_maxSp = nullptr;
    const int* m_third = nullptr;
    const int* m_maxThird = nullptr;
};
