#pragma once
// The item description: the item's picture, full name and description text, its expiry, the
// card slots of a piece of equipment, and buttons that open the card's illustration and the
// book reader. The second form shows a card picked from the first one's strip beside it.

#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

struct WndRectInfo;
class UIBitmapButton;
class UIResizer;
class UISpriteButton;
class UITextViewer;

class UIItemCollectionWnd : public UIFrameWnd {
public:
    UIItemCollectionWnd();
    ~UIItemCollectionWnd() override;

    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The card slot of the strip under a point, or -1; only while the strip shows, and only for
    // a slot that holds a card.
    int HitCardSlot(int x, int y) const;
    // The slots the strip shows: four for plain equipment, else the table's slot count.
    int StripSlotCount() const;
    // The clamped height for the grip, with the viewer and the grip moved along.
    void SetHeight(int h);
    // The pet of an egg as its information packet gives it; the name is cut at its 24 bytes.
    void SetPetInfo(int level, int fullness, int intimacy, int accessory, int nameChanged,
                    const char* name, size_t nameBytes);

    ItemInfo m_item;
    UITextViewer* m_textViewer = nullptr;
    UIBitmapButton* m_viewButton = nullptr;
    UISpriteButton* m_bookButtons[2] = {};
    uint32_t m_bookAnimTime = 0;
    std::string m_collectionBitmap;
    int m_windowId = 0;
    WndRectInfo* m_info = nullptr;
    UIResizer* m_resizer = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    uint8_t m_hasCardStrip = 0;
    int16_t m_petLevel = -1;
    int16_t m_petFullness = -1;
    int16_t m_petIntimacy = -1;
    std::string m_petName;
    int16_t m_petAccessory = -1;
    int m_petNameChanged = 0;

protected:
    // Takes a saved record: a valid one places the window, another is reset to the defaults.
    void TakeRecord(WndRectInfo*& kept, WndRectInfo* record, const WndRectInfo& defaults);

private:
    void ShowItem(const ItemInfo& item, bool preview);
    void ShowPetInfo();
    void AddExpiryLine();
    void AddLine(const std::string& text, int wrap);
    void PlaceBookButtons(bool animate);
    void OpenBook(int control);
    // The record of the card in a strip slot as its own item.
    ItemInfo CardRecord(int slot) const;
};

class UICombinedCardItemCollectionWnd : public UIItemCollectionWnd {
public:
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    WndRectInfo* m_info = nullptr;
};

// The line of an expiry date: the date format may hold only %m, %d, %H, %M and %% (any other
// conversion leaves the format as its own text); at most 127 bytes.
std::string FormatExpiryDate(const char* format, int32_t expireTime);
