#pragma once
// The server's pick lists: which item to identify, which equipment takes a card, which egg to
// hatch, which arrow or item to make, which spell to bind. The identify list is the base; the
// others change the title, the list source and the answer, which the family table names.

#include <cstdint>
#include <string>
#include <vector>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

class UIScrollBar;
struct WndRectInfo;

class UIItemIdentifyWnd : public UIFrameWnd {
public:
    UIItemIdentifyWnd();
    ~UIItemIdentifyWnd() override;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    // The list position of the first entry of the row under (x, y); -1 for none.
    int HitEntry(int x, int y) const;
    void UpdateScrollBar();

    UIScrollBar* m_scrollBar = nullptr;
    int m_startRow = 0;
    int m_selected = -1;
    int m_columns = 1;
    int m_rows = 4;
    int m_hasScroll = 0;
    std::vector<ItemInfo> m_itemList;
    std::string m_title;
    WndRectInfo* m_info = nullptr;

protected:
    // Messages 6 (recorded first), 7, 9, 10, 31, 60 and 75 as every list takes them; false for
    // any other message.
    bool HandleListMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d,
                       intptr_t& result);
    // Which row of the family table answers, and the values the answer carries.
    virtual int AnswerVariant() const { return 0; }
    virtual intptr_t EntryValue(int pos) const;
    virtual intptr_t SecondValue() const { return 0; }
    // OK and Cancel; each may delete the window, after which nothing of it is read.
    virtual void Choose();
    void Cancel();
    void DrawEntries();
    // The state blocks: the first, one copy of the list packet, the last.
    std::vector<uint8_t> ListPacketState(uint16_t first, uint16_t data, uint16_t last,
                                         uint16_t packetId) const;
    // The list packet of a state block goes to the list handler when its length is the block's.
    void RestoreListPacket(const uint8_t* bytes, size_t size, uint16_t first, uint16_t data,
                           uint16_t last, bool composition);
    void TakeRecord(WndRectInfo* record);
    void Answer(intptr_t a, intptr_t b);
};

class UIItemCompositionWnd : public UIItemIdentifyWnd {
public:
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    int m_cardIndex = 0;

protected:
    intptr_t SecondValue() const override { return m_cardIndex; }
};

class UIPetEggListWnd : public UIItemIdentifyWnd {
public:
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

protected:
    void Choose() override;
};

class UIMakingArrowListWnd : public UIItemIdentifyWnd {
public:
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    int16_t m_makeKind = 0;

protected:
    int AnswerVariant() const override;
    intptr_t EntryValue(int pos) const override;
    intptr_t SecondValue() const override { return m_makeKind; }
};

class UISpellListWnd : public UIItemIdentifyWnd {
public:
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    std::vector<int> m_skillIds;
    int16_t m_purpose = 0;

protected:
    int AnswerVariant() const override { return m_purpose != 0 ? 1 : 0; }
    intptr_t EntryValue(int pos) const override;
    intptr_t SecondValue() const override { return m_purpose; }
};

// The row of cart pictures the cart-change skill offers, more of them at higher base levels.
class UISelectCartWnd : public UIFrameWnd {
public:
    UISelectCartWnd();
    ~UISelectCartWnd() override;

    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The carts a character of that base level may choose, in order.
    static std::vector<const char*> CartNames(int baseLevel);
    // Where cart i of the row stands.
    static void CartPlace(int i, int& x, int& y);

    int m_cartCount = 0;
};

// The family's answers: for a list window and its variant, the request OK sends, what the
// second value carries and the value meaning "nothing chosen".
enum class PickSecond { kNone, kCard, kKind, kPurpose };
struct PickAnswerRow {
    int window;
    int variant;
    int request;
    PickSecond second;
    intptr_t nothing;
    bool cancelAnswers;
};
const PickAnswerRow* FindPickAnswer(int window, int variant);
