#pragma once
// The mailbox: the list of received mails with the page for writing one (receiver, title, text,
// one attached item and money), and the view of one mail with its attachment to take, reply,
// return and delete. Everything goes to the server through the mode's mail requests.

#include <cstddef>
#include <cstdint>
#include <string>

#include "session/item_info.h"
#include "ui/framework/frame_wnd.h"

class UIBitmapButton;
class UIChatHisBox3;
class UIEditCtrl;
class UIEditCtrl3;
class UIStaticText;
class UITextButton;

// The mail text of a block as the server sends it: a whole text after its length byte, or a run
// of length-prefixed segments (35 a line break, above 35 empty, at most 14). Nothing is read past
// the block's end and the text keeps at most kMailTextMax bytes.
constexpr size_t kMailTextMax = 231;
std::string ReadMailText(const uint8_t* block, size_t length);

class UIMailListWnd : public UIFrameWnd {
public:
    static constexpr int kRows = 7;

    UIMailListWnd();
    ~UIMailListWnd() override;

    intptr_t DragAndDrop(int x, int y, void* dragInfo) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int m_isWriting = 0;
    int m_writeOnly = 0;
    int m_page = 1;
    int m_pageCount = 0;
    int m_isEnteringMoney = 0;
    ItemInfo m_attachment;
    UITextButton* m_senderButtons[kRows] = {};
    UITextButton* m_titleButtons[kRows] = {};
    UITextButton* m_prevButton = nullptr;
    UITextButton* m_nextButton = nullptr;
    UIEditCtrl* m_receiverEdit = nullptr;
    UIEditCtrl* m_titleEdit = nullptr;
    UIEditCtrl3* m_textEdit = nullptr;
    UIEditCtrl* m_moneyEdit = nullptr;
    UIStaticText* m_moneyText = nullptr;
    UIBitmapButton* m_enterMoneyButton = nullptr;
    UIBitmapButton* m_setMoneyButton = nullptr;
    UIBitmapButton* m_sendButton = nullptr;
    UIBitmapButton* m_cancelButton = nullptr;

private:
    void Layout();
    void ResetWriteFields();
    void Send();
    void Attach();
    void SetMoney();
    bool OverAttachment(int x, int y) const;
    std::string m_rowSenders[kRows];
};

class UIMailViewWnd : public UIFrameWnd {
public:
    UIMailViewWnd();
    ~UIMailViewWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnSetCursor(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    ItemInfo m_attachment;
    int m_money = 0;
    uint8_t m_boxRgb[3] = {255, 253, 246};
    UIChatHisBox3* m_textBox = nullptr;

private:
    void ShowMail(const uint8_t* block, size_t length);
};
