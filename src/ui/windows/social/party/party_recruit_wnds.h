#pragma once
// The side windows of the party recruitment: the leader calls chosen members (208), the block
// list takes names off it (209), the fee question before registering (207), the called member's
// 30-second question (211) and the help about the commands and the maps calling works on (173).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIScrollBar;
class UIStaticText;
class UITextViewer;

// A bump allocator over a caller's buffer: nothing is freed one by one.
class NMemoryHelper {
public:
    NMemoryHelper(uint8_t* base, size_t capacity) : m_base(base), m_capacity(capacity) {}
    virtual ~NMemoryHelper() = default;
    // Null when n more bytes do not fit.
    uint8_t* Allocate(size_t n);

    uint8_t* m_base = nullptr;
    size_t m_capacity = 0;
    size_t m_used = 0;
};

class UIPartyRecruitCallWnd : public UIFrameWnd {
public:
    static constexpr int kShownRows = 6;
    struct Entry {
        std::string name;
        int selected = 0;
    };

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The selected members' ids, ascending, in one request.
    void CallSelected();
    virtual void RefreshEntries();

    UIStaticText* m_titleText = nullptr;
    UIBitmapButton* m_callButton = nullptr;
    std::map<int, Entry> m_entries;
    int m_scrollPos = 0;
    int m_clickedRow = -1;
    int m_rowHeight = 20;
    UIScrollBar* m_scrollBar = nullptr;
    bool m_scrollActive = false;

protected:
    int Scroll(int message, int step);
    virtual int PageRows() const;
    virtual int OwnId() const;
};

class UIPartyRecruitCutWnd : public UIPartyRecruitCallWnd {
public:
    void OnCreate(int w, int h) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void RefreshEntries() override;

protected:
    int PageRows() const override;
    int OwnId() const override;
};

class UIPartyRecruitMoneyWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void SetMemo(const char* text) { m_memo = text ? text : ""; }

    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    UIStaticText* m_titleText = nullptr;
    std::string m_memo;
};

class UIPartyRecruitRecallMsgWnd : public UIFrameWnd {
public:
    static constexpr int kAnswerSeconds = 30;

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void SetRecall(const char* mapName, int fee);
    int SecondsLeft() const;

    UIStaticText* m_titleText = nullptr;
    UITextViewer* m_textViewer = nullptr;
    UIStaticText* m_countText = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;
    uint32_t m_interval = 1000;
    uint32_t m_elapsed = 0;
    uint32_t m_lastDiff = 0;
    uint32_t m_lastTick = 0;
    int m_fee = 0;

private:
    void Answer(int answer);
};

class UIPartyBookingHelpWnd : public UIFrameWnd {
public:
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
};

// The summoned member's answer: 0 go, 1 refuse.
void SendRecallAnswer(int answer);
