#pragma once
// The own homunculus's and mercenary's information windows. Neither keeps a copy of the
// companion's values: every draw reads the session, and the bars are bound to it.

#include <cstdint>
#include <ctime>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIEditCtrl2;
class UIBitmapButton;
class UIBarGraphPlayerHp;
class UIBarGraphPlayerSp;
class UIBarGraph4;
struct WndRectInfo;

class UICompanionInfoWnd : public UIFrameWnd {
public:
    void StoreInfo() override;

    // Status value 8 as the window shows it.
    static int ShownStatus8(int value) { return (2000 - value) / 10; }

    WndRectInfo* m_savedRect = nullptr;
    UIBarGraphPlayerHp* m_hpBar = nullptr;
    UIBarGraphPlayerSp* m_spBar = nullptr;

protected:
    void BindRect(intptr_t record);
    void MakeBars(int* hp, int* maxHp, int* sp, int* maxSp);
    void DrawStatusValues(const int (&stats)[8]);
};

class UIHomunInfoWnd : public UICompanionInfoWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    static int IntimacyTextId(int intimacy);

    UIEditCtrl2* m_nameEdit = nullptr;
    UIBitmapButton* m_renameButton = nullptr;
    UIBarGraph4* m_expBar = nullptr;
    UIBarGraph4* m_fullnessBar = nullptr;

private:
    void Rename();
    void Feed();
    void Delete();
};

class UIMerInfoWnd : public UICompanionInfoWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    static int TitleTextId(int job);
    // The contract's end in local time through the message's pattern, which may hold only %m,
    // %d, %H and %M (any other conversion is written as it stands).
    static std::string ContractEndText(const char* pattern, time_t end);

private:
    void Dismiss();
};
