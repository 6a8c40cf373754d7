/*
 * Runs two windows: one lists received mails and writes new ones, the other shows an opened mail.
 * Both read g_session.m_mailAuction, send their requests through MailModeMsg and redraw their
 * state on kWndMsgRefreshState. The list window switches between its two pages with m_isWriting,
 * and Layout moves the controls of the unused page off the window. A dragged item passes through
 * DragAndDrop, kWndMsgFinishDrop and Attach, while money passes through SetMoney. A reply from the
 * view opens the list window and hands it the name with kWndMsgWriteMail.
 */
#include "ui/windows/items/mail_wnds.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <vector>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "common/date_time.h"
#include "common/format.h"
#include "common/number_text.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "text/word_filter.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/multi_line_edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_button.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/framework/window_text.h"
#include "ui/windows/items/mail_auction_parts.h"
#include "world/game_services.h"

namespace {

constexpr int kSend = 259, kDelete = 260, kCancelMail = 261, kEnterMoney = 262;
constexpr int kSetMoney = 263, kReturn = 264, kSender = 276, kTitle = 277;
constexpr int kTakeBack = kCancel;
constexpr int kCountPromptMail = 13, kFromInventory = 1, kFromMail = 15;
constexpr int kMsgFull = 183, kMsgListTitle = 1025, kMsgWriteTitle = 1026, kMsgViewTitle = 1027;
constexpr int kMsgDate = 1066, kMsgStillHolds = 1105, kMsgNoTitle = 1106, kMsgSetMoneyFirst = 1110;
constexpr int kMsgReceiver = 1099, kMsgTitleLabel = 1100;
// Colours hold red in the low byte, blue in the third, so 0x0000FF is red.
constexpr uint32_t kRed = 0x0000FF, kLabel = 0x9FB3E1, kLetter = 0x545D81, kSenderColour = 0x7687AF;
constexpr int kInk[3] = {129, 93, 84};
// A count byte of 35 means a line break, which leaves 34 bytes as the longest run of text in one
// segment.
constexpr size_t kMaxSegments = 14, kLineBreak = 35;
// Rows stand at 49, 99 and so on: the seventh is at 349, and an eighth at 399 would pass the limit
// of 398.
constexpr int kRowTop = 49, kRowStep = 50, kRowBottom = 398;

// Picture names are written here in UTF-8 but looked up in code page 949, so a name with Korean
// letters has to go through this first.
const char* Path(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// The edit starts off the window, and Layout brings it in when its page needs it. Null when
// allocation fails.
UIEditCtrl2* MakeLineEdit(UIWindow* parent, int w, int limit) {
    auto* edit = new (std::nothrow) UIEditCtrl2();
    if (!edit)
        return nullptr;
    edit->Create(w, 16);
    edit->Move(-100, -100);
    edit->SetLimit(limit);
    edit->SetBackColor(255, 253, 246);
    edit->SetTextColor(kInk[0], kInk[1], kInk[2]);
    parent->AddChild(edit);
    return edit;
}

// Null both without a mode and when the current mode offers no game services, so callers handle
// the two cases with one test.
CGameServices* Game() {
    return dynamic_cast<CGameServices*>(g_modeMgr.GetCurMode());
}

// Only the item's address is passed, so the item has to stay alive for the length of the SendMsg
// call.
void ShowItemDescription(UIWindow* from, const ItemInfo& item) {
    if (UIWindow* description = g_windowMgr.MakeWindow(kItemCollectionWnd))
        description->SendMsg(from, kWndMsgShowItem, reinterpret_cast<intptr_t>(&item), 0, 0, 0);
}

void ItemTooltip(UIWindow* window, const ItemInfo& item, int x, int y) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode)
        return;
    // The caller gives window coordinates, while the tooltip is placed by global ones.
    window->GetGlobalCoor(x, y);
    const std::string text = FormatMsg(kMsgFull, {item.MakeFullName(), item.m_count});
    mode->ShowTooltip(text.c_str(), x, y, g_session.GetItemListColor(item));
}

// The icon is drawn at (249, 333), so this box starts one pixel inside it and spans 23 by 23
// pixels, edges included.
bool InIconBox(int x, int y) {
    return x >= 250 && x <= 272 && y >= 334 && y <= 356;
}

// The text within the bytes a length byte can say, cut at a whole character.
std::string FitLengthByte(const char* text) {
    const std::string whole = text ? text : "";
    if (whole.size() <= 255)
        return whole;
    const char* begin = whole.c_str();
    const char* end = begin + whole.size();
    const char* fit = begin;
    // Steps by whole characters and keeps the last boundary that is at most 255 bytes in. If a
    // two-byte character starts at offset 254, its end would be 256, so the text is cut at 254.
    for (const char* p = begin; p < end;) {
        const char* n = TextNextChar(p, end);
        if (n - begin > 255)
            break;
        fit = p = n;
    }
    return std::string(begin, fit);
}

} // namespace

// Accepts two layouts. When the first byte plus one equals the length, the rest is one plain text:
// 3 'a' 'b' 'c' with length 4 gives "abc". Otherwise the block is a chain of counted segments: 2
// 'h' 'i' 35 2 'y' 'o' gives "hi", a line break and "yo". A null or empty block gives an empty
// text, and both layouts stop at kMailTextMax bytes.
std::string ReadMailText(const uint8_t* block, size_t length) {
    std::string text;
    if (!block || length == 0)
        return text;
    if (size_t(block[0]) + 1 == length) {
        text.assign(reinterpret_cast<const char*>(block + 1), std::min(length - 1, kMailTextMax));
        return text;
    }
    size_t at = 0;
    // Line breaks use up segments too, so 14 is the limit for runs and breaks together.
    for (size_t segment = 0; segment < kMaxSegments && at < length; ++segment) {
        size_t n = block[at++];
        if (n == kLineBreak) {
            text += "\r\n";
            continue;
        }
        // A count above 35 is taken as an empty run: only the count byte is passed over, and the
        // next byte is read as a new count.
        if (n > kLineBreak)
            n = 0;
        // A run that claims more than is left is shortened, so a cut-off block is not read past
        // its end.
        n = std::min(n, length - at);
        text.append(reinterpret_cast<const char*>(block + at), n);
        at += n;
    }
    if (text.size() > kMailTextMax)
        text.resize(kMailTextMax);
    return text;
}

// ---- the list and the writing page ----

UIMailListWnd::UIMailListWnd() = default;
UIMailListWnd::~UIMailListWnd() = default;

// Creates the controls of both pages once, standing off the window. Later page changes only move
// them, so the pointers stay the same for the window's life.
void UIMailListWnd::OnCreate(int, int) {
    if (auto* close =
            MakeHoverButton(this, "유저인터페이스\\basic_interface\\close2", 288, 4, kClose))
        close->SetToolTip("Close");
    for (int r = 0; r < kRows; ++r) {
        m_senderButtons[r] = MakeLinkButton(this, "", 0x7687AF, 0x7687AF, kSender);
        m_titleButtons[r] = MakeLinkButton(this, "", 0x545D81, 0x545D81, kTitle);
    }
    m_prevButton = MakeLinkButton(this, GetMsgStr(1053), 0x9FB3E1, 0x9A9AFF, kPrevPage);
    m_nextButton = MakeLinkButton(this, GetMsgStr(1054), 0x9FB3E1, 0x9A9AFF, kNextPage);
    m_receiverEdit = MakeLineEdit(this, 110, 50);
    m_titleEdit = MakeLineEdit(this, 170, 50);
    if ((m_textEdit = new (std::nothrow) UIEditCtrl3())) {
        m_textEdit->Create(238, 216);
        m_textEdit->Move(-300, -300);
        m_textEdit->SetLimit(198);
        m_textEdit->SetBackColor(253, 237, 225);
        m_textEdit->SetTextColor(kInk[0], kInk[1], kInk[2]);
        AddChild(m_textEdit);
        g_windowMgr.SetFocusEdit(m_textEdit);
    }
    // Nine digits at most, so the largest number typed, 999999999, still fits an int.
    m_moneyEdit = MakeLineEdit(this, 65, 9);
    if ((m_moneyText = new (std::nothrow) UIStaticText())) {
        m_moneyText->Create(65, 16);
        m_moneyText->Move(-100, -100);
        m_moneyText->SetTextColor(kInk[0], kInk[1], kInk[2]);
        AddChild(m_moneyText);
    }
    m_enterMoneyButton = MakeHoverButton(this, "유저인터페이스\\basic_interface\\inputzeny", -100,
                                         -100, kEnterMoney);
    m_setMoneyButton =
        MakeHoverButton(this, "유저인터페이스\\basic_interface\\setzeny", -100, -100, kSetMoney);
    m_sendButton =
        MakeHoverButton(this, "유저인터페이스\\basic_interface\\send", -100, -100, kSend);
    m_cancelButton =
        MakeHoverButton(this, "유저인터페이스\\basic_interface\\cancel2", -100, -100, kCancelMail);
    // The first Layout run, which needs the controls above to exist. With a at 0 it leaves the
    // focus alone.
    SendMsg(this, kWndMsgRefreshState, 0, 0, 0, 0);
}

// Moves every page control away first and then brings back those the current state needs. Any
// change to m_isWriting, m_isEnteringMoney, m_page or the mail list shows on the controls only
// after this has run.
void UIMailListWnd::Layout() {
    for (int r = 0; r < kRows; ++r) {
        HideControl(m_senderButtons[r]);
        HideControl(m_titleButtons[r]);
    }
    const std::initializer_list<UIWindow*> pageControls = {
        m_prevButton, m_nextButton,       m_receiverEdit,   m_titleEdit,  m_moneyEdit,
        m_moneyText,  m_enterMoneyButton, m_setMoneyButton, m_sendButton, m_cancelButton};
    for (UIWindow* control : pageControls)
        HideControl(control);
    // The text field is 238 by 216 pixels, so the usual -100 would leave part of it inside the
    // window.
    HideControl(m_textEdit, -300, -300);
    if (!m_isWriting) {
        PlaceControl(m_prevButton, 110, 382);
        PlaceControl(m_nextButton, 189, 382);
        const auto& list = g_session.m_mailAuction.m_mailList;
        const int mails = int(list.size());
        // Rounds up: kRows mails make one page, kRows + 1 make two, and an empty list makes none.
        m_pageCount = (mails + kRows - 1) / kRows;
        // The outer max matters for an empty list: with m_pageCount at 0 the min gives 0, and the
        // page must return to 1 or the first index below would be negative.
        m_page = std::max(1, std::min(m_page, m_pageCount));
        const size_t first = size_t((m_page - 1) * kRows);
        for (int r = 0; r < kRows && first + size_t(r) < list.size(); ++r) {
            const MailRecord& mail = list[first + size_t(r)];
            const int y = kRowTop + kRowStep * r;
            // The whole name is kept beside the button, because a click on the sender writes to
            // this copy and not to the text fitted into 120 pixels.
            m_rowSenders[r] = mail.Sender();
            if (UITextButton* sender = m_senderButtons[r]) {
                sender->SetText(mail.Sender().c_str(), 0x7687AF, 0, 12, 0, 0);
                sender->FitToWidth(120, 14);
                sender->Move(70, y - 17);
            }
            if (UITextButton* title = m_titleButtons[r]) {
                title->SetText(mail.Title().c_str(), 0x545D81, 0, 12, 0, 0);
                title->FitToWidth(190, 14);
                // The mail's id travels with the button, so opening a mail does not depend on
                // which row or page it stands on.
                title->m_value = int(mail.MailId());
                title->Move(70, y);
            }
        }
        if (m_prevButton)
            m_prevButton->SetDisabled(m_page == 1);
        if (m_nextButton)
            m_nextButton->SetDisabled(m_pageCount == 0 || m_page >= m_pageCount);
    } else {
        PlaceControl(m_textEdit, 41, 100);
        PlaceControl(m_receiverEdit, 90, 34);
        PlaceControl(m_titleEdit, 90, 65);
        PlaceControl(m_sendButton, 183, 374);
        PlaceControl(m_cancelButton, 231, 374);
        // The money place has two states: an edit with the button that sets the amount, or the
        // amount as plain text with the button that reopens it.
        if (m_isEnteringMoney) {
            PlaceControl(m_moneyEdit, 135, 341);
            PlaceControl(m_setMoneyButton, 88, 338);
        } else {
            PlaceControl(m_moneyText, 135, 343);
            PlaceControl(m_enterMoneyButton, 80, 338);
        }
        // Whatever the last send's answer was, once it came the button serves again.
        if (m_sendButton && !g_session.m_mailAuction.m_mailSendPending)
            m_sendButton->SetDisabled(0);
    }
    Invalidate();
}

// Empties this window's own fields only and sends nothing. Telling the mode to let go of an
// attached item or money is left to the caller.
void UIMailListWnd::ResetWriteFields() {
    const std::initializer_list<UIEditCtrl*> edits = {m_receiverEdit, m_titleEdit, m_textEdit,
                                                      m_moneyEdit};
    for (UIEditCtrl* edit : edits)
        if (edit)
            edit->SetText("");
    // Send paints refused words red, so a fresh form needs its ink colour back.
    if (m_titleEdit)
        m_titleEdit->SetTextColor(kInk[0], kInk[1], kInk[2]);
    if (m_textEdit)
        m_textEdit->SetTextColor(kInk[0], kInk[1], kInk[2]);
    if (m_moneyText)
        m_moneyText->SetText("", 0);
    m_isEnteringMoney = 0;
    m_attachment = ItemInfo();
    m_page = 1;
}

// Checks the title, the words and the money state before anything is sent. Each refusal prints a
// red chat line and leaves the fields as typed.
void UIMailListWnd::Send() {
    const char* title = m_titleEdit ? m_titleEdit->GetText() : "";
    if (!title || !*title) {
        PrintMailLine(GetMsgStr(kMsgNoTitle), kRed);
        g_windowMgr.SetFocusEdit(m_titleEdit);
        return;
    }
    // Counted instead of returning at once, so that one attempt can mark both the title and the
    // text in red.
    int bad = 0;
    m_titleEdit->SetTextColor(kInk[0], kInk[1], kInk[2]);
    if (!g_wordFilter.IsClean(title)) {
        m_titleEdit->SetTextColor(255, 0, 0);
        ++bad;
    }
    // While the money field is open, the typed amount has not been requested yet, since SetMoney
    // does that. Sending now would leave it out.
    if (m_isEnteringMoney) {
        PrintMailLine(GetMsgStr(kMsgSetMoneyFirst), kRed);
        return;
    }
    // Cut before the word check, so the filter sees exactly the text that goes out and its size
    // fits the length byte below.
    const std::string text = FitLengthByte(m_textEdit ? m_textEdit->GetText() : "");
    if (m_textEdit) {
        m_textEdit->SetTextColor(kInk[0], kInk[1], kInk[2]);
        if (!g_wordFilter.IsClean(text.c_str())) {
            m_textEdit->SetTextColor(255, 0, 0);
            ++bad;
        }
    }
    if (bad) {
        PrintMailLine(CodePageLiteral("불량단어가 검출되어 메일을 보낼수 없습니다.", 949), kRed);
        return;
    }
    // The block is a length byte, the text and a closing zero: "hi" becomes 2 'h' 'i' 0, and an
    // empty text two zero bytes.
    std::string block(1, char(uint8_t(text.size())));
    block += text;
    block += '\0';
    if (m_sendButton)
        m_sendButton->SetDisabled(1);
    MailAuctionState& state = g_session.m_mailAuction;
    // The flag lives in the session, not in the window, so closing and reopening the window does
    // not allow a second send while one is waiting.
    if (state.m_mailSendPending)
        return;
    state.m_mailSendPending = 1;
    // These pointers lead into the edits and the local block, so they serve only for the length of
    // the call.
    MailModeMsg(MM_REQ_SEND_MAIL, reinterpret_cast<intptr_t>(m_receiverEdit->GetText()),
                reinterpret_cast<intptr_t>(title), reinterpret_cast<intptr_t>(block.c_str()));
}

// Takes the item being dragged as the mail's attachment, replacing the one before. Outside the
// writing page nothing happens, and the drag is left as it is.
void UIMailListWnd::Attach() {
    if (!m_isWriting)
        return;
    CGameServices* game = Game();
    if (g_serviceType == kServiceRussia || !game) {
        MailModeMsg(MM_CANCEL_DRAG);
        Layout();
        return;
    }
    // An index of 0 means nothing is attached. An earlier item is released before the new one is
    // requested, so the two requests must keep this order.
    if (m_attachment.m_itemIndex != 0)
        MailModeMsg(MM_REQ_MAIL_RESET_ITEM, 1);
    // This refers to the game's own drag state, so all of it is copied before the drag is
    // cancelled at the end.
    const GameDragInfo& drag = game->DragInfo();
    m_attachment = ItemInfo();
    m_attachment.m_kind = drag.itemType;
    m_attachment.m_itemIndex = drag.itemIndex;
    m_attachment.m_identified = drag.identified;
    m_attachment.m_count = drag.count;
    m_attachment.m_itemName = drag.idText;
    for (int i = 0; i < 4; ++i)
        m_attachment.m_slots[i] = drag.cards[i];
    m_attachment.m_refine = drag.refine;
    // The icon appears before the request goes out; kWndMsgTakeItemBack is what removes it again.
    Layout();
    MailModeMsg(MM_REQ_MAIL_ADD_ITEM, m_attachment.m_itemIndex, m_attachment.m_count);
    MailModeMsg(MM_CANCEL_DRAG);
}

void UIMailListWnd::SetMoney() {
    const char* typed = m_moneyEdit ? m_moneyEdit->GetText() : "";
    int amount = std::atoi(typed ? typed : "");
    // Keeps the amount between 0 and what the character owns: with 500 owned, 800 becomes 500, and
    // an empty field or letters give 0. The inner max keeps the upper bound from falling below the
    // lower one, which std::clamp does not allow.
    amount = std::clamp(amount, 0, std::max(g_session.m_money, 0));
    const std::string shown = FormatThousands(amount);
    if (m_moneyText)
        m_moneyText->SetText(shown.c_str(), 0);
    if (m_moneyEdit)
        m_moneyEdit->SetText(shown.c_str());
    m_isEnteringMoney = 0;
    // Money uses the same request as an item, with index 0 in place of an item index. A zero
    // amount sends nothing.
    if (amount > 0)
        MailModeMsg(MM_REQ_MAIL_ADD_ITEM, 0, amount);
    Layout();
}

// Accepts only drags from the inventory, and none while the exchange window is open; the others
// are cancelled.
intptr_t UIMailListWnd::DragAndDrop(int, int, void*) {
    CGameServices* game = Game();
    if (!game || g_windowMgr.GetWindow(kExchangeWnd) || game->DragInfo().kind != kFromInventory) {
        MailModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    // A single item needs no count and goes straight to Attach.
    if (game->DragInfo().count == 1) {
        SendMsg(this, kWndMsgFinishDrop, 0, 0, 0, 0);
        return 0;
    }
    if (g_serviceType == kServiceRussia) {
        MailModeMsg(MM_CANCEL_DRAG);
        return 0;
    }
    // A stack asks for a count first. The drag is not cancelled on this path, because Attach still
    // has to read it.
    g_windowMgr.SetWindowShow(kItemDropCntWnd, 1);
    if (UIWindow* prompt = g_windowMgr.GetWindow(kItemDropCntWnd))
        prompt->SendMsg(this, kWndMsgSetCountMode, kCountPromptMail, 0, 0, 0);
    return 0;
}

// The shared condition for dragging, hovering and right-clicking the icon. The page is tested too,
// since m_attachment can stay filled after the list page is back.
bool UIMailListWnd::OverAttachment(int x, int y) const {
    return m_isWriting && m_attachment.m_itemIndex != 0 && InIconBox(x, y);
}

// The left edge holds two tabs: y from 17 to 76 opens the list, and 77 to 136 the writing page. A
// window opened only for writing stays on its page. Of the remaining clicks, only those in the top
// 17 pixels reach the frame.
void UIMailListWnd::OnLBtnDown(int x, int y) {
    if (x < 20 && y >= 17 && y <= 76) {
        if (m_isWriting && !m_writeOnly) {
            m_isWriting = 0;
            ResetWriteFields();
            MailModeMsg(MM_REQ_MAIL_LIST);
        }
        Layout();
        return;
    }
    if (x < 20 && y >= 77 && y <= 136) {
        if (!m_isWriting) {
            // The second value follows what is let go: 0 when a whole mail is started or dropped,
            // 1 when only the item goes, 2 when the money is about to be entered again.
            MailModeMsg(MM_REQ_MAIL_RESET_ITEM, 0);
            m_isWriting = 1;
            ResetWriteFields();
        }
        Layout();
        return;
    }
    if (OverAttachment(x, y)) {
        // Starting the drag leaves m_attachment in place; it is cleared when kWndMsgTakeItemBack
        // arrives.
        if (CGameServices* game = Game())
            game->SetDragItem(kFromMail, m_attachment, m_attachment.m_count, -1);
        return;
    }
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

void UIMailListWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    // Anchored to the icon's corner, so the tooltip does not follow the pointer.
    if (OverAttachment(x, y))
        ItemTooltip(this, m_attachment, 249, 333);
}

void UIMailListWnd::OnRBtnDown(int x, int y) {
    if (OverAttachment(x, y))
        ShowItemDescription(this, m_attachment);
}

// Draws the background, dates, marks and page number. Senders, titles and fields are child
// controls that Layout has placed.
void UIMailListWnd::OnDraw() {
    const auto& mails = g_session.m_mailAuction.m_mailList;
    if (!m_isWriting) {
        DrawBitmap(0, 0, GetUIBitmap(Path("유저인터페이스\\basic_interface\\maillist1_bg.bmp")),
                   false);
        // White one pixel right and down, then black on top, gives the title a light edge; the
        // order matters.
        TextOutA(26, 4, GetMsgStr(kMsgListTitle), 0, 0, 12, 0xFFFFFF);
        TextOutA(25, 3, GetMsgStr(kMsgListTitle), 0, 0, 12, 0);
        if (mails.empty())
            return;
        // Counted again here because the session's list may have shrunk since the last Layout,
        // which would leave m_page past the end.
        m_pageCount = (int(mails.size()) + kRows - 1) / kRows;
        m_page = std::min(m_page, m_pageCount);
        const size_t first = size_t((m_page - 1) * kRows);
        for (int r = 0; r < kRows && first + size_t(r) < mails.size(); ++r) {
            const int y = kRowTop + kRowStep * r;
            if (y > kRowBottom)
                break;
            const MailRecord& mail = mails[first + size_t(r)];
            if (!mail.IsRead())
                DrawBitmap(36, y - 10,
                           GetUIBitmap(Path("유저인터페이스\\basic_interface\\envelop.bmp")), true);
            const std::string when = FormatLocalDate(GetMsgStr(kMsgDate), mail.SentTime());
            TextOutA(200, y - 14, when.c_str(), 0, 0, 11, 0x7777FF);
        }
        const std::string pages = FormatString("%d / %d", m_page, m_pageCount);
        TextOutA(148, 383, pages.c_str(), 0, 0, 12, kLabel);
        return;
    }
    DrawBitmap(0, 0, GetUIBitmap(Path("유저인터페이스\\basic_interface\\maillist2_bg.bmp")), false);
    TextOutA(26, 4, GetMsgStr(kMsgWriteTitle), 0, 0, 12, 0xFFFFFF);
    TextOutA(25, 3, GetMsgStr(kMsgWriteTitle), 0, 0, 12, 0);
    TextOutA(47, 37, FormatString("%s:", GetMsgStr(kMsgReceiver)).c_str(), 0, 0, 12, kLabel);
    TextOutA(55, 68, FormatString("%s:", GetMsgStr(kMsgTitleLabel)).c_str(), 0, 0, 12, kLabel);
    if (m_attachment.m_itemIndex != 0)
        DrawItemIconWithCount(249, 333, m_attachment, false, false);
}

intptr_t UIMailListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kClose:
            // Closing tells the mode to let go of what was attached before the window is gone.
            MailModeMsg(MM_REQ_MAIL_RESET_ITEM, 0);
            g_windowMgr.DeleteWindow(kMailListWnd);
            return 0;
        case kSend:
            Send();
            return 0;
        case kCancelMail:
            MailModeMsg(MM_REQ_MAIL_RESET_ITEM, 0);
            if (m_writeOnly) {
                g_windowMgr.DeleteWindow(kMailListWnd);
                return 0;
            }
            // The fields keep their text here. They are emptied when writing starts again, through
            // the tab or kWndMsgWriteMail.
            m_isWriting = 0;
            Layout();
            return 0;
        case kEnterMoney:
            // Money set earlier is withdrawn first, since SetMoney will request the new amount
            // from the start.
            MailModeMsg(MM_REQ_MAIL_RESET_ITEM, 2);
            if (m_moneyEdit && m_moneyText)
                m_moneyEdit->SetText(m_moneyText->m_fullText.c_str());
            g_windowMgr.SetFocusEdit(m_moneyEdit);
            m_isEnteringMoney = 1;
            Layout();
            return 0;
        case kSetMoney:
            SetMoney();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgFinishDrop:
        Attach();
        return 0;
    case kWndMsgRefreshState:
        Layout();
        // A refused send keeps the fields for another try from the receiver.
        if (a == 1 && m_isWriting)
            g_windowMgr.SetFocusEdit(m_receiverEdit);
        return 0;
    case kWndMsgTextClicked:
        if (a == kPrevPage && m_page > 1) {
            --m_page;
        } else if (a == kNextPage && m_page < m_pageCount) {
            ++m_page;
        } else if (a == kSender) {
            // All sender buttons share one id, so the row is found by comparing the control that
            // sent the message.
            for (int r = 0; r < kRows; ++r)
                if (sender && sender == m_senderButtons[r])
                    SendMsg(this, kWndMsgWriteMail,
                            reinterpret_cast<intptr_t>(m_rowSenders[r].c_str()), 0, 0, 0);
            // No Layout is needed here, as kWndMsgWriteMail has already run it.
            return 0;
        } else if (a == kTitle) {
            MailModeMsg(MM_REQ_OPEN_MAIL, b);
            return 0;
        }
        Layout();
        return 0;
    case kWndMsgShowAttachment:
        if (m_isWriting && m_attachment.m_itemIndex != 0)
            ShowItemDescription(this, m_attachment);
        return 0;
    case kWndMsgWriteMail: {
        // The name may live in a control that the reset clears.
        const std::string receiver = a ? reinterpret_cast<const char*>(a) : "";
        m_isWriting = 1;
        ResetWriteFields();
        if (a && m_receiverEdit)
            m_receiverEdit->SetText(receiver.c_str());
        MailModeMsg(MM_REQ_MAIL_RESET_ITEM, 0);
        Layout();
        return 0;
    }
    case kWndMsgTakeItemBack:
        if (m_attachment.m_itemIndex != 0) {
            MailModeMsg(MM_REQ_MAIL_RESET_ITEM, 1);
            // Emptying the record sets the index to 0, which ends the drawing, tooltip and
            // dragging of the icon together.
            m_attachment = ItemInfo();
        }
        Layout();
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

// ---- the view of one mail ----

UIMailViewWnd::UIMailViewWnd() = default;
UIMailViewWnd::~UIMailViewWnd() = default;

void UIMailViewWnd::OnCreate(int, int) {
    if (auto* close =
            MakeHoverButton(this, "유저인터페이스\\basic_interface\\close2", 288, 4, kClose))
        close->SetToolTip("Close");
    if ((m_textBox = new (std::nothrow) UIChatHisBox3())) {
        m_textBox->CreateAt(21, 100, 258, 216, 0);
        m_textBox->m_rowHeight = 18;
        m_textBox->m_backRgb[0] = 253;
        m_textBox->m_backRgb[1] = 237;
        m_textBox->m_backRgb[2] = 225;
        AddChild(m_textBox);
    }
    // The view has a single page, so its buttons are made in their final places. No pointers are
    // kept: the parent has them as children, and clicks arrive as command ids.
    MakeHoverButton(this, "유저인터페이스\\basic_interface\\return", 135, 374, kReturn);
    MakeHoverButton(this, "유저인터페이스\\basic_interface\\remail", 183, 374, kSend);
    MakeHoverButton(this, "유저인터페이스\\basic_interface\\del", 231, 374, kDelete);
}

// Only the text comes in the block. Item, money, title and sender come from the session's open
// mail, which has to be filled before this runs.
void UIMailViewWnd::ShowMail(const uint8_t* block, size_t length) {
    const OpenMailRecord& mail = g_session.m_mailAuction.m_openMail;
    m_attachment = ItemInfo();
    if (mail.itemId != 0) {
        m_attachment.SetItemId(mail.itemId);
        m_attachment.m_kind = mail.itemType;
        m_attachment.m_identified = mail.identified;
        m_attachment.m_count = mail.amount;
        for (int i = 0; i < 4; ++i)
            m_attachment.m_slots[i] = mail.cards[i];
        m_attachment.m_refine = mail.refine;
        m_attachment.m_damaged = mail.damaged;
        // Not a place in the inventory: the 1 only marks that there is an item, as the other
        // methods test for a nonzero index.
        m_attachment.m_itemIndex = 1;
    }
    m_money = mail.money;
    const std::string text = ReadMailText(block, length);
    if (m_textBox) {
        m_textBox->ClearItems();
        m_textBox->AddPrefixedText(text.c_str(), kLetter, "");
        m_textBox->SetScrollBarPos(int(m_textBox->m_rows.size()));
    }
    Invalidate();
}

void UIMailViewWnd::OnDraw() {
    const OpenMailRecord& mail = g_session.m_mailAuction.m_openMail;
    DrawBitmap(0, 0, GetUIBitmap(Path("유저인터페이스\\basic_interface\\maillist3_bg.bmp")), false);
    TextOutA(26, 4, GetMsgStr(kMsgViewTitle), 0, 0, 12, 0xFFFFFF);
    TextOutA(25, 3, GetMsgStr(kMsgViewTitle), 0, 0, 12, 0);
    // Centres the title: in a window 300 wide, a title of 100 pixels starts at 100.
    const int titleX = (m_w - GetTextWidth(mail.title.c_str(), 0, 0, 12, false)) / 2;
    TextOutA(titleX, 40, mail.title.c_str(), 0, 0, 12, kSenderColour);
    // The second copy, one pixel to the right, makes the title look bold.
    TextOutA(titleX + 1, 40, mail.title.c_str(), 0, 0, 12, kSenderColour);
    TextOutRight(280, 72, mail.senderName.c_str(), 0, 0, 12, kLabel);
    // Packs the colour with red lowest: 255, 222, 179 becomes 0xB3DEFF.
    const uint32_t box =
        uint32_t(m_boxRgb[0]) | uint32_t(m_boxRgb[1]) << 8 | uint32_t(m_boxRgb[2]) << 16;
    // Four bars, each two pixels thick, form a frame of 150 by 36 pixels from (129, 327).
    DrawBox(129, 327, 150, 2, box);
    DrawBox(129, 361, 150, 2, box);
    DrawBox(129, 327, 2, 36, box);
    DrawBox(277, 327, 2, 36, box);
    if (m_money != 0)
        TextOutRight(195, 345, FormatThousands(m_money).c_str(), 0, 0, 12, kLetter);
    if (m_attachment.m_itemIndex != 0)
        DrawItemIconWithCount(249, 333, m_attachment, false, false);
}

void UIMailViewWnd::OnLBtnDown(int x, int y) {
    // One click asks for the item and the money together, and nothing is sent when both are
    // absent. The display stays until kWndMsgRefreshItems empties it. OnSetCursor and OnMouseHover
    // repeat these bounds, so the three must change together.
    if (x >= 145 && x <= 278 && y >= 328 && y <= 362) {
        if (m_attachment.m_itemIndex != 0 || m_money != 0)
            MailModeMsg(MM_REQ_MAIL_GET_ITEM, intptr_t(g_session.m_mailAuction.m_openMail.mailId));
        return;
    }
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

void UIMailViewWnd::OnSetCursor(int x, int y) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SetCursorAction(x >= 145 && x <= 278 && y >= 328 && y <= 362 ? 2 : 0);
}

void UIMailViewWnd::OnMouseHover(int x, int y) {
    UIFrameWnd::OnMouseHover(x, y);
    const bool over = x >= 145 && x <= 278 && y >= 328 && y <= 362;
    const bool takeable = m_attachment.m_itemIndex != 0 || m_money != 0;
    // The frame turns from near white to orange only while the pointer is over the box and there
    // is something to take.
    const uint8_t want[3] = {uint8_t(over && takeable ? 255 : 255),
                             uint8_t(over && takeable ? 222 : 253),
                             uint8_t(over && takeable ? 179 : 246)};
    // Repaints only when the colour changes, not on each mouse move.
    if (!std::equal(want, want + 3, m_boxRgb)) {
        std::copy(want, want + 3, m_boxRgb);
        Invalidate();
    }
    if (m_attachment.m_itemIndex != 0 && InIconBox(x, y))
        ItemTooltip(this, m_attachment, x, y);
}

void UIMailViewWnd::OnRBtnDown(int x, int y) {
    if (m_attachment.m_itemIndex != 0 && InIconBox(x, y))
        ShowItemDescription(this, m_attachment);
}

intptr_t UIMailViewWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                intptr_t d) {
    const OpenMailRecord& mail = g_session.m_mailAuction.m_openMail;
    switch (message) {
    case kWndMsgCommand:
        switch (a) {
        case kTakeBack:
            m_attachment = ItemInfo();
            Invalidate();
            return 0;
        case kClose:
            g_windowMgr.DeleteWindow(kMailViewWnd);
            return 0;
        case kSend: {
            // Copied because mail refers to the session's record, which could change while the
            // list window is being made and filled.
            const std::string to = mail.senderName;
            if (UIWindow* list = g_windowMgr.MakeWindow(kMailListWnd))
                list->SendMsg(this, kWndMsgWriteMail, reinterpret_cast<intptr_t>(to.c_str()), 0, 0,
                              0);
            return 0;
        }
        case kDelete:
            // A mail that still holds an item or money is not deleted; the player gets a chat line
            // instead.
            if (m_attachment.m_itemIndex != 0 || m_money != 0)
                PrintMailLine(GetMsgStr(kMsgStillHolds), kRed);
            else
                MailModeMsg(MM_REQ_DELETE_MAIL, intptr_t(mail.mailId));
            return 0;
        case kReturn:
            MailModeMsg(MM_REQ_RETURN_MAIL, intptr_t(mail.mailId),
                        reinterpret_cast<intptr_t>(mail.senderName.c_str()));
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgRefreshItems:
        m_attachment = ItemInfo();
        // With the item and the money both gone from the view, kDelete goes through from here on.
        m_money = 0;
        g_session.m_mailAuction.m_openMail.money = 0;
        Invalidate();
        return 0;
    case kWndMsgRefreshState:
        // a carries the length and b the address of the block. A negative length becomes 0, which
        // ReadMailText turns into an empty text.
        ShowMail(reinterpret_cast<const uint8_t*>(b), size_t(std::max<intptr_t>(a, 0)));
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
