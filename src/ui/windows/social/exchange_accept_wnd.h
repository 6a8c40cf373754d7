#pragma once
// The yes/no request boxes: a deal, a party, a guild, a friend, marriage and adoption, the
// star-place question, an item-exchange sale and an equipment that asks first. One family: each
// member has its request message, its text and what its two buttons answer.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/items/choose_sell_buy_wnd.h"

struct WndRectInfo;

// The window messages that fill the boxes with a request.
inline constexpr int kWndMsgDealRequest = 50;    // a = name, b = character id, c = level
inline constexpr int kWndMsgPartyRequest = 56;   // a = id, b = party name
inline constexpr int kWndMsgGuildRequest = 73;   // a = id, b = guild name
inline constexpr int kWndMsgCoupleRequest = 90;  // a = id, b = name
inline constexpr int kWndMsgBoxRequest = 91;     // the adoption, star-place, sale and item boxes
inline constexpr int kWndMsgFriendRequest = 95;  // a = account id, b = character id, c = name

// What a member of the family is: its window, the request message it takes, the message text
// its name is bracketed with, and the tags of its replay state (0: the member writes no block).
struct AcceptBoxKind {
    int windowId;
    int requestMsg;
    int nameTextId;
    uint16_t startTag, endTag, dataTag;
    bool recorded; // presses go into a running replay recording
};

class UIExchangeAcceptWnd : public UIChooseSellBuyWnd {
public:
    UIExchangeAcceptWnd();
    ~UIExchangeAcceptWnd() override;

    void OnCreate(int w, int h) override;
    void StoreInfo() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    std::vector<uint8_t> GetStateData() override;

    // The requester's name taken back from the shown text, as the replay state holds it.
    std::string NameFromText() const;

    WndRectInfo* m_savedRect = nullptr;

protected:
    explicit UIExchangeAcceptWnd(const AcceptBoxKind& kind);

    // The viewer shows only these texts, added in rows the way the member adds them.
    void ShowTexts(std::initializer_list<const char*> texts);
    virtual void TakeRequest(intptr_t a, intptr_t b, intptr_t c);
    // A press of OK (yes) or Cancel. The box deletes itself here: what it sends is copied first.
    virtual void Answer(bool yes);
    virtual void RestoreData(const uint8_t* data, size_t size);
    virtual std::vector<uint8_t> StateData() const;

    const AcceptBoxKind& m_kind;
};

class UIJoinPartyAcceptWnd : public UIExchangeAcceptWnd {
public:
    UIJoinPartyAcceptWnd();

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t* data, size_t size) override;
};

class UIJoinGuildAcceptWnd : public UIExchangeAcceptWnd {
public:
    UIJoinGuildAcceptWnd();

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t* data, size_t size) override;
};

class UICoupleAcceptWnd : public UIExchangeAcceptWnd {
public:
    UICoupleAcceptWnd();

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t*, size_t) override {}
};

class UIBabyAcceptWnd : public UIExchangeAcceptWnd {
public:
    UIBabyAcceptWnd();

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t* data, size_t size) override;
};

// The second question of an adoption.
class UIBabyAcceptWnd2 : public UIExchangeAcceptWnd {
public:
    UIBabyAcceptWnd2();

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t*, size_t) override {}
    std::vector<uint8_t> StateData() const override { return {}; }
};

class UIJoinFriendAcceptWnd : public UIExchangeAcceptWnd {
public:
    UIJoinFriendAcceptWnd();

    int32_t m_accountId = 0;
    int32_t m_charId = 0;

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t* data, size_t size) override;
};

class UIStarPlaceAcceptWnd : public UIExchangeAcceptWnd {
public:
    UIStarPlaceAcceptWnd();

    int32_t m_placeKind = 0;

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t* data, size_t size) override;
    std::vector<uint8_t> StateData() const override;
};

// The sale of the NPC item exchange, asked once more.
class UIMixAcceptWnd : public UIExchangeAcceptWnd {
public:
    UIMixAcceptWnd();

    int32_t m_mixKind = 0;

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t*, size_t) override {}
};

// An equipment whose record asks before it is worn; yes sends the wear request itself.
class UIYourItemWnd : public UIExchangeAcceptWnd {
public:
    UIYourItemWnd();

    int32_t m_itemIndex = 0;
    int32_t m_wearLocation = 0;

protected:
    void TakeRequest(intptr_t a, intptr_t b, intptr_t c) override;
    void Answer(bool yes) override;
    void RestoreData(const uint8_t*, size_t) override {}
};
