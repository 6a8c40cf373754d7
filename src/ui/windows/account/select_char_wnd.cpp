/*
 * Shows the account's characters three to a page and turns clicks, keys and menu codes into
 * login-mode steps or packets. The constructor sizes the slot arrays, then OnCreate restores the
 * saved selection and builds the previews, labels and buttons. After that, input arrives at
 * SendMsg: key steps go to StepSlot, which sends the slot-box command that runs SelectSlot.
 * SelectSlot sets the shared g_selectedCharSlot from m_page and m_row, and the labels, buttons and
 * most requests look up their character by it. OnDraw paints the three slots of the current page.
 */
#include "ui/windows/account/select_char_wnd.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/window_ids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/login_requests.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/sound_play_wave.h"
#include "app/window_messages.h"
#include "common/date_time.h"
#include "files/bitmap_res.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/registry/registry.h"
#include "session/character_info.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/static_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/account_wnd_support.h"

namespace {

constexpr int kOffWindow = -100;
// The window's own buttons, and the codes its slot boxes and character menu send.
constexpr int kMake = 157, kSlotBox = 158, kDelete = 165, kPageRight = 170, kPageLeft = 171;
constexpr int kCharge = 238, kCharge2 = 240, kRename = 305, kRenameDone = 306;
constexpr int kReserveDelete = 360, kCancelReserve = 361;
constexpr int kPasswordMake = 369, kPasswordDelete = 370, kPasswordUse = 371;
constexpr int kMoveReserve = 385, kMoveHere = 386, kFirstSlotClick = 387; // one per slot box
// The running login mode's character menu; none until start-up installs it.
bool (*s_characterMenu)(int code, bool keep) = nullptr;
// Preview action for a character whose delete time is set; other characters use action 0.
constexpr int kDeletedAction = 16;

// The buttons in the order they are made: bitmap base name and code.
struct ButtonRow {
    const char* base;
    int code;
};
// The rows must stay in the same order as the made[] array in OnCreate, which pairs each row with
// a button member by index.
constexpr ButtonRow kButtons[] = {
    {"btn_ok", kOk},
    {"btn_make", kMake},
    {"btn_cancel", kCancel},
    {"btn_del", kDelete},
    {"btn_charge", kCharge},
    {"btn_charge", kCharge2},
    {"btn_make", kPasswordMake},
    {"btn_del", kPasswordDelete},
    {"btn_big_used", kPasswordUse},
    {"btn_del_res", kReserveDelete},
    {"btn_cancel_res", kCancelReserve},
};

// Zero means no deletion is reserved. Any other value is a time that DateTime can read.
uint32_t DeleteTime(const CHARACTER_INFO& c) {
    return c.U32(128);
}

// A null, hidden or disabled button counts as inactive. Play and Delete use this as their gate, so
// the button state also decides what a command may do.
bool IsActive(const UIBitmapButton* button) {
    return button && button->m_show && !button->m_disabled;
}

void Place(UIBitmapButton* button, int x, int y, bool active) {
    if (!button)
        return;
    button->Move(x, y);
    button->SetShowEnable(active ? 1 : 0);
}

// Buttons are parked rather than destroyed, so the member pointers stay usable and ShowButton can
// bring them back later. Parking also disables them, which makes IsActive false.
void OffWindow(UIBitmapButton* button) {
    Place(button, kOffWindow, kOffWindow, false);
}

} // namespace

// Until a function is installed here, ShowCharacterMenu does nothing.
void SetCharacterMenu(bool (*show)(int code, bool keep)) {
    s_characterMenu = show;
}

UISelectCharWnd::UISelectCharWnd() {
    // The larger of the two counts is used so that characters beyond the account's slot limit
    // still get a place and can be seen.
    const int slots = std::max<int>(g_charCount, g_session.m_charSlotCount);
    m_slotCount = slots;
    m_overLimit = g_charCount > int(g_session.m_charSlotCount) ? 1 : 0;
    // An account without slots still has one page to show, so the arrays are never empty.
    m_pageCount = std::max(1, (slots + 2) / 3);
    // Rounded up to whole pages: 10 slots give (10 + 2) / 3 = 4 pages and 12 entries, so all three
    // rows of the last page can be indexed.
    m_slotTotal = m_pageCount * 3;
    m_previews.resize(size_t(m_slotTotal));
    m_slotEmpty.assign(size_t(m_slotTotal), 1);
    m_slotAccessory.assign(size_t(m_slotTotal), 0);
    m_enterTime = platform::timeGetTime();
    // -1 means no move is pending. The kMoveReserve command stores the source slot here and
    // kMoveHere resets it.
    m_moveFromSlot = -1;
}

UISelectCharWnd::~UISelectCharWnd() = default;

CHARACTER_INFO* UISelectCharWnd::CharOfSlot(int slot) const {
    return CharacterOfSlot(slot);
}

// Codes without a button member, such as the page arrows, give null, and ShowButton and HideButton
// then do nothing.
UIBitmapButton* UISelectCharWnd::ButtonOf(int code) const {
    switch (code) {
    case kOk:
        return m_okButton;
    case kMake:
        return m_makeButton;
    case kCancel:
        return m_cancelButton;
    case kDelete:
        return m_deleteButton;
    case kCharge:
        return m_chargeButton;
    case kCharge2:
        return m_chargeButton2;
    case kReserveDelete:
        return m_reserveDeleteButton;
    case kCancelReserve:
        return m_cancelReserveButton;
    case kPasswordMake:
        return m_pwdMakeButton;
    case kPasswordDelete:
        return m_pwdDeleteButton;
    case kPasswordUse:
        return m_pwdUseButton;
    default:
        return nullptr;
    }
}

void UISelectCharWnd::OnCreate(int, int) {
    uint32_t saved = 0;
    // The stored value is an absolute slot: 7 is page 2, row 1. If the account now has fewer
    // pages, the page falls back to 0 but the row is kept, so 7 with two pages selects slot 1.
    if (platform::RegQueryDword(platform::RegHive::LocalMachine, g_regKeyPath, "CURSLOT", saved)) {
        m_page = int(saved / 3);
        m_row = int(saved % 3);
        if (m_page >= m_pageCount)
            m_page = 0;
    }
    g_selectedCharSlot = m_page * 3 + m_row;

    const std::string boxName = UIPathText("유저인터페이스\\login_interface\\box_select.bmp");
    for (int row = 0; row < 3; ++row) {
        auto* box = new (std::nothrow) UISlotBitmap(row);
        if (!box)
            continue;
        box->SetBitmapName(boxName.c_str());
        box->Create(box->m_w, box->m_h);
        box->Move(56 + 163 * row, 40);
        box->m_id = kSlotBox;
        // An argument of 0 marks the box as selected and 1 as not selected; SelectSlot sends the
        // same values.
        box->SendMsg(nullptr, kWndMsgSlotSelection, row == m_row ? 0 : 1, 0, 0, 0);
        AddChild(box);
        m_slotBoxes[row] = box;
    }
    if (m_pageCount > 1) {
        MakeAccountButton(this, "scroll1left", 44, 110, kPageLeft, false);
        MakeAccountButton(this, "scroll1right", 520, 110, kPageRight, false);
    }
    for (int i = 0; i < 12; ++i) {
        auto* label = new (std::nothrow) UIStaticText();
        if (!label)
            continue;
        label->Create(90, 15);
        // Two columns of six: label 7 lands at x = 69 + 144 = 213 and y = 206 + 16 = 222.
        // RefreshLabels depends on this numbering.
        label->Move(69 + 144 * (i / 6), 206 + 16 * (i % 6));
        AddChild(label);
        m_labels[i] = label;
    }

    const int sex = g_session.GetSex();
    for (int j = 0; j < m_slotCount; ++j) {
        CHARACTER_INFO* c = CharOfSlot(j);
        if (!c)
            continue;
        // Remembers the id by lookup slot, which the kCancelReserve command uses later instead of
        // reading the selected record.
        m_slotToCharId[j] = c->CharId();
        const int p = c->Slot();
        if (p >= m_slotTotal)
            continue; // a slot number beyond the previews shows nothing
        CharPreview& preview = m_previews[size_t(p)];
        m_slotEmpty[size_t(p)] = 0;
        BuildCharPreview(preview, *c, sex);
        // The position depends on the row alone, since previews of different pages are never drawn
        // together. Slots 1 and 4 both stand at x = 287.
        preview.x = 124 + 163 * (p % 3);
        preview.y = 157;
        preview.baseAction = preview.action = DeleteTime(*c) != 0 ? kDeletedAction : 0;
        preview.frame = 0;
        m_slotAccessory[size_t(p)] = c->U16(70);
    }

    UIBitmapButton** made[] = {
        &m_okButton,     &m_makeButton,          &m_cancelButton,       &m_deleteButton,
        &m_chargeButton, &m_chargeButton2,       &m_pwdMakeButton,      &m_pwdDeleteButton,
        &m_pwdUseButton, &m_reserveDeleteButton, &m_cancelReserveButton};
    for (size_t i = 0; i < std::size(kButtons); ++i)
        *made[i] = MakeAccountButton(this, kButtons[i].base, kOffWindow, kOffWindow,
                                     kButtons[i].code, true);
    // These two get their final position now and stay hidden. UpdateReservationButtons switches
    // their visibility without moving them, so they must not be left off the window.
    Place(m_reserveDeleteButton, 5, kButtonRowY, false);
    Place(m_cancelReserveButton, 50, kButtonRowY, false);
    m_pwdLabel = new (std::nothrow) UIStaticText();
    if (m_pwdLabel) {
        m_pwdLabel->Create(50, 15);
        m_pwdLabel->Move(140, 338);
        m_pwdLabel->SetText(GetMsgStr(1899), 0);
        AddChild(m_pwdLabel);
    }
    Place(m_cancelButton, 530, kButtonRowY, true);

    // The range test has to come first, because the saved slot may lie outside the array that the
    // second test indexes.
    if (g_selectedCharSlot >= m_slotTotal || m_slotEmpty[size_t(g_selectedCharSlot)]) {
        ShowButton(kMake);
    } else {
        Place(m_okButton, 525 - (m_okButton ? m_okButton->m_w : 0), kButtonRowY, true);
        OffWindow(m_makeButton);
        Place(m_deleteButton, 5, kButtonRowY, true);
    }
    if (m_chargeButton)
        Place(m_chargeButton,
              397 - (m_cancelButton ? m_cancelButton->m_w : 0) - m_chargeButton->m_w, kButtonRowY,
              true);
    // Must follow the placement above, because it has the last word on the delete button: a
    // selected character with no delete time gets it hidden again.
    UpdateReservationButtons();
    RefreshLabels();
    m_confirmCode = 138;
}

// OK and Make are both right-aligned to x = 525, so showing one parks the other. Make also parks
// Delete, because it belongs to an empty slot.
void UISelectCharWnd::ShowButton(int code) {
    UIBitmapButton* button = ButtonOf(code);
    if (!button)
        return;
    switch (code) {
    case kOk:
        Place(button, 525 - button->m_w, kButtonRowY, true);
        OffWindow(m_makeButton);
        break;
    case kMake:
        Place(button, 525 - button->m_w, kButtonRowY, true);
        OffWindow(m_okButton);
        OffWindow(m_deleteButton);
        break;
    case kCancel:
        Place(button, 530, kButtonRowY, true);
        break;
    case kDelete:
        OffWindow(m_makeButton);
        Place(button, 5, kButtonRowY, true);
        break;
    case kCharge:
    case kCharge2:
        Place(button, 397 - (m_cancelButton ? m_cancelButton->m_w : 0) - button->m_w, kButtonRowY,
              true);
        break;
    case kPasswordMake:
    case kPasswordDelete:
        Place(button, 200, kButtonRowY, true);
        break;
    case kPasswordUse:
        Place(button, 200, kButtonRowY, true);
        if (m_pwdLabel)
            m_pwdLabel->SetShow(1);
        break;
    default:
        break;
    }
}

void UISelectCharWnd::HideButton(int code) {
    UIBitmapButton* button = ButtonOf(code);
    if (!button)
        return;
    switch (code) {
    case kOk:
    case kMake:
    case kDelete:
    case kPasswordMake:
    case kPasswordDelete:
        OffWindow(button);
        break;
    // The label beside this button has no code of its own, so it is hidden here and shown again in
    // ShowButton.
    case kPasswordUse:
        OffWindow(button);
        if (m_pwdLabel)
            m_pwdLabel->SetShow(0);
        break;
    default: // Cancel and the billing buttons stay
        break;
    }
}

void UISelectCharWnd::RefreshLabels() {
    const CHARACTER_INFO* c = CharOfSlot(g_selectedCharSlot);
    // An empty slot blanks all twelve labels; otherwise the previous character's values would
    // remain on screen.
    if (!c) {
        for (UIStaticText* label : m_labels)
            if (label)
                label->SetText("", 0);
        return;
    }
    char name[25];
    c->Name(name);
    if (m_labels[0])
        m_labels[0]->SetTextEllipsis(name);
    if (m_labels[1])
        m_labels[1]->SetText(g_session.GetJobName(c->Job()).c_str(), 0);
    // Entry i goes to label 2 + i, after the name and job. The four wider values fill the rest of
    // the first column, and byte 102 goes to label 6, the top of the second column.
    const int numbers[10] = {
        int16_t(c->U16(62)), int(c->U32(4)), int(c->U32(42)), int16_t(c->U16(50)), c->bytes[102],
        c->bytes[103],       c->bytes[104],  c->bytes[105],   c->bytes[106],       c->bytes[107]};
    for (int i = 0; i < 10; ++i) {
        // The longest int, -2147483648, takes 11 characters and a terminator, so 16 bytes are
        // enough.
        char text[16];
        std::snprintf(text, sizeof text, "%d", numbers[i]);
        if (m_labels[2 + i])
            m_labels[2 + i]->SetText(text, 0);
    }
}

void UISelectCharWnd::UpdateReservationButtons() {
    const CHARACTER_INFO* c = CharOfSlot(g_selectedCharSlot);
    auto active = [](UIBitmapButton* button, bool on) {
        if (button)
            button->SetShowEnable(on ? 1 : 0);
    };
    if (!c) {
        active(m_reserveDeleteButton, false);
        active(m_cancelReserveButton, false);
        active(m_deleteButton, false);
        return;
    }
    const uint32_t date = DeleteTime(*c);
    // With no delete time only the reserve button shows. Once one is set, the cancel and delete
    // buttons replace it.
    active(m_reserveDeleteButton, date == 0);
    active(m_cancelReserveButton, date != 0);
    active(m_deleteButton, date != 0);
    // Delete is visible from the moment of reservation but stays disabled until the reserved time
    // has passed. This runs after the show call above so that the disabling is what remains.
    if (date != 0 && m_deleteButton && !DateTime(int32_t(date)).IsPast())
        m_deleteButton->SetDisabled(1);
}

// This is more than a test: on a match it also shows the blocked character's message, so callers
// only need to stop when it returns true.
bool UISelectCharWnd::RefuseBlocked(const CHARACTER_INFO& c) const {
    for (const BlockedChar& blocked : g_blockedCharList)
        if (blocked.charId == c.CharId()) {
            AccountBox(FormatMsg(823, {blocked.text}).c_str(), 0);
            return true;
        }
    return false;
}

void UISelectCharWnd::Play() {
    if (m_overLimit) {
        AccountBox(FormatMsg(1429, {int(g_session.m_charSlotCount)}).c_str(), 0);
        return;
    }
    // One command serves both buttons. Whichever is active decides whether the selected character
    // enters the game or the creation window opens.
    if (IsActive(m_okButton)) {
        CHARACTER_INFO* c = CharOfSlot(g_selectedCharSlot);
        // A character with a delete time cannot enter, even before that time has passed.
        if (!c || DeleteTime(*c) != 0)
            return;
        char name[25];
        c->Name(name);
        g_session.SetCharName(name);
        // Set before the message box can appear, because StepSlot ignores steps while it is set. A
        // refusal clears it; after an enter request it stays set.
        m_busy = 1;
        if (RefuseBlocked(*c)) {
            m_busy = 0;
            return;
        }
        PlayWave(CodePageLiteral("버튼소리.wav", 949));
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(kLoginReqStep, kLoginReqEnterChar, 0, 0, 0);
    } else if (IsActive(m_makeButton)) {
        Make();
    }
}

void UISelectCharWnd::Make() {
    if (m_overLimit) {
        AccountBox(FormatMsg(1429, {int(g_session.m_charSlotCount)}).c_str(), 0);
        return;
    }
    const int slot = g_selectedCharSlot;
    // A slot past the array counts as empty, but the next test still limits creation to slots up
    // to m_lastUsableSlot.
    const bool empty = slot >= m_slotTotal || m_slotEmpty[size_t(slot)];
    if (empty && slot <= int(g_session.m_lastUsableSlot))
        g_windowMgr.MakeWindow(kMakeCharWnd);
}

void UISelectCharWnd::Delete() {
    if (!IsActive(m_deleteButton))
        return;
    // The checks run from cheapest to most intrusive: an active button, an existing character that
    // is not blocked, and then a question that must be answered with 141.
    CHARACTER_INFO* c = CharOfSlot(g_selectedCharSlot);
    if (!c || RefuseBlocked(*c))
        return;
    if (AccountBox(GetMsgStr(19), 2, 0) != 141)
        return;
    m_busy = 1;
    if (g_windowMgr.EmailAddressBox() == 138) {
        if (CMode* mode = g_modeMgr.GetCurMode())
            mode->SendMsg(kLoginReqStep, kLoginReqDeleteChar, 0, 0, 0);
        g_windowMgr.RemoveWindow(this);
    }
    m_busy = 0;
}

void UISelectCharWnd::SelectSlot(UIWindow* sender, int rightClick) {
    // Every box gets a message, not just the clicked one, so the earlier selection is cleared in
    // the same pass.
    for (UISlotBitmap* box : m_slotBoxes) {
        if (!box)
            continue;
        box->Invalidate();
        if (box == sender) {
            m_row = box->m_slot;
            box->SendMsg(nullptr, kWndMsgSlotSelection, 0, 0, 0, 0);
        } else {
            box->SendMsg(nullptr, kWndMsgSlotSelection, 1, 0, 0, 0);
        }
    }
    g_selectedCharSlot = m_page * 3 + m_row;
    RefreshLabels();
    const int slot = g_selectedCharSlot;
    // Tested before emptiness, so an unused slot above the usable range does not offer Make.
    if (slot > int(g_session.m_lastUsableSlot)) {
        HideButton(138);
        HideButton(kMake);
    } else if (slot >= m_slotTotal || m_slotEmpty[size_t(slot)]) {
        ShowButton(kMake);
    } else {
        ShowButton(138);
        OffWindow(m_makeButton);
        Place(m_deleteButton, 5, kButtonRowY, true);
    }
    // Runs after the delete button was placed as active, since it may hide or disable it again
    // according to the delete time.
    UpdateReservationButtons();
    if (rightClick)
        ShowCharacterMenu();
    SaveCurrentSlot();
    Invalidate();
}

void UISelectCharWnd::ShowCharacterMenu() {
    const CHARACTER_INFO* c = CharOfSlot(g_selectedCharSlot);
    if (!s_characterMenu || !c)
        return;
    bool first = true;
    // The second argument is false for the first entry and true for later ones. With a move
    // pending from slot 2, a character in slot 4 whose fields at 136 and 140 are both positive
    // gives '.' with false, then '-' and '/' with true.
    auto add = [&](int code) {
        s_characterMenu(code, !first);
        first = false;
    };
    if (g_selectedCharSlot != m_moveFromSlot) {
        if (m_moveFromSlot != -1)
            add('.');
        if (c->U32(136) > 0)
            add('-');
    }
    if (c->U32(140) > 0)
        add('/');
}

void UISelectCharWnd::SaveCurrentSlot() const {
    using platform::RegHive;
    // The key is created first so that the value has somewhere to go. If that fails nothing is
    // written, and the selection simply is not remembered.
    if (platform::RegCreateKey(RegHive::LocalMachine, g_regKeyPath))
        platform::RegSetDword(RegHive::LocalMachine, g_regKeyPath, "CURSLOT",
                              uint32_t(g_selectedCharSlot));
}

void UISelectCharWnd::StepSlot(int delta) {
    // An open menu belongs to the slot being left, so it is closed even if the step itself is then
    // ignored.
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    if (g_windowMgr.m_modalBox || m_busy)
        return;
    // Wraps across pages in both directions. With four pages, stepping left from page 0, row 0
    // gives page 3, row 2; with a single page it wraps within that page.
    m_row += delta;
    if (m_row < 0) {
        m_row = 2;
        m_page = m_page == 0 ? m_pageCount - 1 : m_page - 1;
    } else if (m_row > 2) {
        m_row = 0;
        m_page = m_page + 1 >= m_pageCount ? 0 : m_page + 1;
    }
    // Sending the box's own command makes a key step run the same SelectSlot code as a click.
    SendMsg(m_slotBoxes[m_row], kWndMsgCommand, kSlotBox, 0, 0, 0);
}

intptr_t UISelectCharWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    // While any of these windows is open, every message is dropped, including those the base class
    // would handle, so the selection cannot change underneath them.
    for (int id : {kSecondPasswordInputWnd, kSecondPasswordEditWnd, kMakeCharWnd})
        if (g_windowMgr.GetWindow(id))
            return 0;
    CMode* mode = g_modeMgr.GetCurMode();
    switch (message) {
    case kWndMsgCommand:
        break;
    case kWndMsgSetSlotRow:
        // Only the row is stored; g_selectedCharSlot, the labels and the buttons stay as they are
        // until a slot is next selected. Values outside 0 to 2 are ignored because the row indexes
        // m_slotBoxes.
        if (a >= 0 && a <= 2)
            m_row = int(a);
        return 0;
    case kWndMsgKeyLeft:
    case kWndMsgKeyRight:
        StepSlot(message == kWndMsgKeyLeft ? -1 : 1);
        return 0;
    case kWndMsgDeleteSelected:
        return SendMsg(this, kWndMsgCommand, kDelete, 0, 0, 0);
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    // May be null for an empty slot, so the cases below that use it check it or pass it on as it
    // is.
    CHARACTER_INFO* selected = CharOfSlot(g_selectedCharSlot);
    switch (a) {
    case kOk:
        Play();
        break;
    case kMake:
        if (IsActive(m_makeButton))
            Make();
        break;
    case kCancel:
        if (AccountBox(GetMsgStr(17), 2, 1) == 141) {
            if (mode)
                mode->SendMsg(MM_QUIT, 0, 0, 0, 0);
            g_windowMgr.RemoveWindow(this);
        }
        break;
    case kSlotBox:
        // A b value of 180 is the right-click form, which also opens the character menu.
        if (!g_windowMgr.m_modalBox)
            SelectSlot(sender, b == 180);
        break;
    case kDelete:
        Delete();
        break;
    case kPageRight:
    case kPageLeft:
        // The arrows reuse the key messages, so one click moves the selection by one slot and the
        // page changes only when the row wraps.
        if (!m_busy)
            SendMsg(this, a == kPageRight ? kWndMsgKeyRight : kWndMsgKeyLeft, 0, 0, 0, 0);
        break;
    case kCharge:
    case kCharge2: {
        // The mode writes its text through this pointer. Zero-filling makes the box show an empty
        // string when there is no current mode.
        char text[256] = {};
        if (mode)
            mode->SendMsg(kLoginReqBillingText, reinterpret_cast<intptr_t>(text), 0, 0, 0);
        AccountBox(text, 0);
        break;
    }
    case kRename:
        // An existing rename window is deleted first, so the new one is set up for the character
        // selected now.
        g_windowMgr.DeleteWindow(kChangeNameWnd);
        if (UIWindow* rename = g_windowMgr.MakeWindow(kChangeNameWnd))
            rename->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(selected), 0, 0, 0);
        break;
    case kRenameDone:
        // The new name is applied only if the selected character is still the one that was
        // renamed.
        if (selected && selected->CharId() == g_renameCharId) {
            // The name field covers bytes 78 to 101. Clearing all 24 and copying at most 23 keeps
            // a terminating zero and leaves byte 102, where the next values start, untouched.
            std::memset(selected->bytes + 78, 0, 24);
            std::memcpy(selected->bytes + 78, g_renameNewName.data(),
                        std::min<size_t>(g_renameNewName.size(), 23));
            char name[25];
            selected->Name(name);
            if (m_labels[0])
                m_labels[0]->SetTextEllipsis(name);
        }
        break;
    case kReserveDelete:
        if (selected) {
            uint8_t packet[6];
            PacketOut p(packet, sizeof packet);
            p.U16(0, PACKET_CH_RESERVE_DELETE);
            p.U32(2, selected->CharId());
            ConnectionInstance()->PostPacket(
                CVelConnection::PacketLengthOf(PACKET_CH_RESERVE_DELETE), packet);
        }
        break;
    case kCancelReserve: {
        // A slot with no id recorded by OnCreate sends nothing.
        auto it = m_slotToCharId.find(g_selectedCharSlot);
        if (it == m_slotToCharId.end())
            break;
        uint8_t packet[6];
        PacketOut p(packet, sizeof packet);
        p.U16(0, PACKET_CH_CANCEL_DELETE);
        p.U32(2, it->second);
        ConnectionInstance()->PostPacket(CVelConnection::PacketLengthOf(PACKET_CH_CANCEL_DELETE),
                                         packet);
        break;
    }
    case kPasswordMake:
        if (UIWindow* edit = g_windowMgr.MakeWindow(kSecondPasswordEditWnd)) {
            // The new window is driven on by two commands straight away, whereas kPasswordDelete
            // opens the same window and sends it none.
            edit->SendMsg(nullptr, kWndMsgCommand, 246, 0, 0, 0);
            edit->SendMsg(nullptr, kWndMsgCommand, kOk, 1, 0, 0);
        }
        break;
    case kPasswordDelete:
        g_windowMgr.MakeWindow(kSecondPasswordEditWnd);
        break;
    case kPasswordUse: {
        uint8_t packet[6];
        PacketOut p(packet, sizeof packet);
        p.U16(0, PACKET_CH_SECOND_PASSWORD_SWITCH);
        p.U32(2, g_session.m_accountId);
        ConnectionInstance()->PostPacket(
            CVelConnection::PacketLengthOf(PACKET_CH_SECOND_PASSWORD_SWITCH), packet);
        break;
    }
    case kMoveReserve:
        m_moveFromSlot = g_selectedCharSlot;
        break;
    case kMoveHere: {
        const int answer = AccountBox(GetMsgStr(2016), 2, 0);
        const CHARACTER_INFO* source = CharOfSlot(m_moveFromSlot);
        if (answer == 141 && source) {
            // Four 16-bit fields: packet id, source slot, target slot and the low half of the
            // source record's value at 136, so 0x10002 would be sent as 2.
            uint8_t packet[8];
            PacketOut p(packet, sizeof packet);
            p.U16(0, PACKET_CH_MOVE_CHAR_SLOT);
            p.U16(2, uint32_t(m_moveFromSlot));
            p.U16(4, uint32_t(g_selectedCharSlot));
            p.U16(6, source->U32(136) & 0xFFFF);
            ConnectionInstance()->PostPacket(
                CVelConnection::PacketLengthOf(PACKET_CH_MOVE_CHAR_SLOT), packet);
        }
        // The pending move ends whatever the answer was, so a refusal means choosing the source
        // again.
        m_moveFromSlot = -1;
        break;
    }
    case kFirstSlotClick:
    case kFirstSlotClick + 1:
    case kFirstSlotClick + 2:
        // The code's offset picks the box: kFirstSlotClick + 1 presses box 1. The press comes
        // first because kMoveReserve records whatever g_selectedCharSlot holds at that time.
        if (UISlotBitmap* box = m_slotBoxes[a - kFirstSlotClick])
            box->OnLBtnDown(0, 0);
        SendMsg(this, kWndMsgCommand, kMoveReserve, 0, 0, 0);
        break;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    return 0;
}

void UISelectCharWnd::OnProcess() {
    // With swapped buttons the right state stands for the primary button.
    const int state = g_mouse.m_buttonsSwapped ? g_mouse.m_rightState : g_mouse.m_leftState;
    if (state == kButtonReleased && g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    // Repaints for as long as the primary button is in any state other than idle.
    if (state != kButtonIdle)
        Invalidate();
}

void UISelectCharWnd::OnLBtnDown(int x, int y) {
    UIFrameWnd::OnLBtnDown(x, y);
}

void UISelectCharWnd::OnMouseMove(int x, int y) {
    UIFrameWnd::OnMouseMove(x, y);
}

void UISelectCharWnd::OnInvalidateTree() {}

void UISelectCharWnd::DrawCounts() {
    static const char* const label = CodePageLiteral("(캐릭터/총 슬롯)", 949);
    // The line is laid out from the right edge: the label ends 10 pixels before it and the count
    // ends 10 pixels before the label. The frame starts 10 pixels left of the count and ends
    // exactly at labelX.
    const int labelX = m_w - 10 - GetTextWidth(label, 0, 0, 11, false);
    TextOutA(labelX, 200, label, 0, 0, 11, 0x5C5C5C);
    char count[32];
    std::snprintf(count, sizeof count, "%d / %d", g_charCount, int(g_session.m_charSlotCount));
    const int countX = labelX - 10 - GetTextWidth(count, 0, 0, 11, false);
    DrawRoundFrame(countX - 10, 195, labelX - countX + 10, 20, 0xE3CFC5);
    TextOutWithOutline(countX, 200, count, 0, m_overLimit ? 0x7F3CFF : 0x996F5A, 0xFFFFFF, 0, 11,
                       false);

    char page[16], pages[16];
    std::snprintf(page, sizeof page, "%d", m_page + 1);
    std::snprintf(pages, sizeof pages, " / %d", m_pageCount);
    const int pageW = GetTextWidth(page, 0, 0, 11, false);
    // The two parts are drawn separately to have different colours, but their widths are added
    // first so that together they are centred.
    const int x = (m_w - pageW - GetTextWidth(pages, 0, 0, 11, false)) / 2;
    TextOutWithOutline(x, 187, page, 0, 0x7F3CFF, 0xFFFFFF, 0, 11, false);
    TextOutWithOutline(x + pageW, 187, pages, 0, 0x666666, 0xFFFFFF, 0, 11, false);
}

void UISelectCharWnd::DrawSlot(int row) {
    const int s = m_page * 3 + row;
    CHARACTER_INFO* c = CharOfSlot(s);
    if (!c)
        return;
    const int r = 163 * row;
    // Both ends of the premium range are included, and the captions are drawn before the preview
    // so that the character appears over them.
    if (s >= g_session.m_premiumSlotFirst && s <= g_session.m_lastUsableSlot) {
        TextOutA(66 + r, 107, "Premium Service", 0, 1, 18, 0);
        TextOutA(136 + r, 50, "Premium ", 0, 1, 15, 0xFF);
        TextOutA(142 + r, 63, "Service", 0, 1, 15, 0xFF);
    }
    const uint32_t date = DeleteTime(*c);
    if (s < m_slotTotal && !m_slotEmpty[size_t(s)]) {
        CharPreview& preview = m_previews[size_t(s)];
        // Worked out again on each draw, since the delete time can change after OnCreate built the
        // preview.
        preview.baseAction = preview.action = date != 0 ? kDeletedAction : 0;
        CharPreviewDraw how;
        how.sex = g_session.GetSex();
        how.accessory70 = m_slotAccessory[size_t(s)];
        how.accessory72 = c->U16(72);
        how.startTime = m_enterTime;
        DrawCharPreview(*this, preview, how);
        if (c->U32(136) > 0 || c->U32(140) > 0)
            if (UISlotBitmap* box = m_slotBoxes[row])
                DrawBitmap(box->m_x + 6, box->m_y + 5, m_addOns.Get("유저인터페이스\\Add_Ons.bmp"),
                           true);
    }
    if (s > int(g_session.m_lastUsableSlot))
        TextOutA(82 + r, 107, "Not Available", 0, 1, 18, 0);
    if (date != 0) {
        const DateTime when{int32_t(date)};
        const DateRecord d = when.ToDateRecord();
        const std::string text =
            FormatChecked(CodePageLiteral("%d월 %d일 %d시 %d분 %d초", 949),
                          {int(d.month), int(d.day), int(d.hour), int(d.minute), int(d.second)});
        const int w = GetTextWidth(text.c_str(), 0, 0, 11, false);
        // Centres the text in a 126-pixel span: a width of 100 in row 0 starts at 64 + 13 = 77.
        // The colour changes once the time has passed.
        TextOutA(64 + r + (126 - w) / 2, 68, text.c_str(), 0, 0, 11,
                 when.IsPast() ? 0xFF0000 : 0xFF);
    }
}

void UISelectCharWnd::OnDraw() {
    ClearDC(kTransparentKey);
    DrawBitmap(0, 0, m_background.Get("유저인터페이스\\login_interface\\win_select2.bmp"), false);
    if (m_overLimit) {
        const std::string text = FormatMsg(1429, {int(g_session.m_charSlotCount)});
        TextOutA(15, 23, text.c_str(), 0, 0, 11, 0xFF);
    }
    DrawCounts();
    if (const CHARACTER_INFO* c = CharOfSlot(g_selectedCharSlot)) {
        // The record's 16 bytes may have no terminator, so the zeroed seventeenth byte guarantees
        // one.
        char map[17] = {};
        std::memcpy(map, c->bytes + 112, 16);
        const std::string shown = g_session.GetMapDisplayName(map);
        TextOutA(70, 302, shown.c_str(), 0, 0, 12, 0);
    }
    for (int row = 0; row < 3; ++row)
        DrawSlot(row);
}
