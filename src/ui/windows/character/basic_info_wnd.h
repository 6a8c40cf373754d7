#pragma once
// The always-present panel with the character's name, levels, experience, HP, SP, money and
// weight, in a compact and a full layout; the menu buttons hang under it.

#include <cstdint>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIBarGraph4;
class UIBarGraphPlayerHp;
class UIBarGraphPlayerSp;
class UIStaticText;
struct WndRectInfo;

class UIBasicInfoWnd : public UIFrameWnd {
public:
    UIBasicInfoWnd();
    ~UIBasicInfoWnd() override;

    bool IsPlayerInfoWnd() override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // 55 (compact) or 134 (full); any other height does nothing.
    void ApplyLayout(int height);

    // The character's levels at their caps, by the job's group.
    static bool IsBaseLevelMax(int job, int baseLevel);
    static bool IsJobLevelMax(int job, int jobLevel);
    // The base experience as a fraction of the next level's, 1 at the cap; never divides by 0.
    static double ExpRatio();
    // The compact layout's first line: levels, job and experience, and how it is drawn.
    struct LevelLine {
        std::string text;
        int x = 9;
        int kind = 1;
        int height = 14;
        bool shortForm = false;
    };
    LevelLine MakeLevelLine() const;

    int m_miniHeight = 55;
    int m_fullHeight = 134;
    uint8_t m_showButtons = 0;
    UIStaticText* m_nameText = nullptr;
    WndRectInfo* m_savedInfo = nullptr;
    UIBarGraphPlayerHp* m_hpBar = nullptr;
    UIBarGraphPlayerSp* m_spBar = nullptr;
    UIBarGraph4* m_expBar = nullptr;
    UIBarGraph4* m_jobExpBar = nullptr;
    int m_lineOffset = 13;

    // The steps of the control table; each is a named function in the source.
    void SwitchLayout();
    void CloseAll();
    void OpenChatRoomMaking();
    void ToggleCart();

private:
    void DrawCompact();
    void DrawFull();
    void MoveButtonsUnder();
};
