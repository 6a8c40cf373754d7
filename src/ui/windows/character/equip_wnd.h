#pragma once
// The equipment window: ten slots and the ammunition box around a drawn preview of the
// character, a normal and a costume page, and a bar with the state, cart and show-equipment
// controls and the button that keeps the status window attached below. The same class shows
// another player's equipment, read only.

#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

class CActRes;
class CPaletteRes;
class CSprRes;
class UIBitmapButton;
class UICheckBox;
class UITabControl;
class UITextButton;
struct WndRectInfo;

// The resources of the preview's layers, looked up again only when the look changes, so that a
// redrawn preview looks nothing up by name.
struct EquipPreviewRes {
    static constexpr int kLayers = 5; // body, head, lower, middle, top headgear
    static constexpr int kExtras = 3; // "_헬름", "_요정의귀", "_눈가리개"

    EquipPreviewRes() = default;
    EquipPreviewRes(const EquipPreviewRes&) = delete;
    EquipPreviewRes& operator=(const EquipPreviewRes&) = delete;
    ~EquipPreviewRes() { Release(); }
    void Release();

    bool bound = false;
    int look[8] = {};
    CSprRes* spr[kLayers] = {};
    CActRes* act[kLayers] = {};
    CPaletteRes* bodyPal = nullptr;
    CPaletteRes* headPal = nullptr;
    bool extraBound[kExtras] = {};
    CSprRes* extraSpr[kExtras] = {};
    CActRes* extraAct[kExtras] = {};
};

class UIEquipWnd : public UIFrameWnd {
public:
    // Where the look values sit in m_look.
    enum LookValue { kJob, kSex, kHead, kTopView, kMidView, kLowView, kBodyPal, kHeadPal };

    UIEquipWnd();
    ~UIEquipWnd() override;

    bool IsPlayerInfoWnd() override;
    void Move(int x, int y) override;
    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void StoreInfo() override;
    void OnCreate(int w, int h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The slot index under a point of the window, or -1.
    int GetSlotAt(int x, int y) const;
    // The record of a slot on the current page; empty for -1.
    ItemInfo GetSlotItem(int index) const;
    void UpdateLook();
    void DrawSlots();
    void DrawPreview();
    bool IsStateButtonHidden() const;
    std::string GetStateButtonText() const;
    void SendStateButtonRequest() const;

    int m_isOtherPlayer = 0;
    int m_markSlot[3] = {-1, -1, -1};
    int m_fullHeight = 0;
    WndRectInfo* m_savedInfo = nullptr;
    UIBitmapButton* m_stateButton = nullptr;
    UIBitmapButton* m_itemsButton = nullptr;
    uint32_t m_createTime = 0;
    int m_bottomBarHeight = 20;
    UICheckBox* m_showEquipCheck = nullptr;
    UITextButton* m_statusButton = nullptr;
    uint8_t m_statusAttached = 1;
    UITabControl* m_tab = nullptr;
    int m_page = 0;
    int m_bodyTop = 20;
    int m_look[8] = {};
    int m_garmentView = 0;

private:
    void PlaceBarButtons();
    void ToggleMinimised();
    void ToggleStatusWindow();
    void FollowWithStatusWindow();
    void SetStatusAlpha(uint32_t alpha);
    void DrawMarks();
    void DrawAmmunition();
    void DrawBottomBar();
    // The first slot index of where the item is worn.
    static int FirstWornSlot(const ItemInfo& item);

    EquipPreviewRes m_previewRes;
};
