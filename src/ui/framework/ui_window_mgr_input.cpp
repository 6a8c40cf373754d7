// The window manager's mouse and keyboard dispatch: which window receives each mouse event and
// key press, key translation, Enter and Escape, and the keyboard focus.

#include <algorithm>

#include "app/app_globals.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "platform/window/window.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

// Letters at the positions of the scan codes that the input method's process key hides.
struct ScanRow {
    // Scan code of the first letter in keys. Each further letter belongs to the next code up, so a
    // row has to be a run without gaps.
    int first;
    const char* keys;
};
// The first row ends at O, so scan code 0x19, one past it, matches no row and yields no letter.
constexpr ScanRow kScanRows[] = {{0x10, "QWERTYUIO"}, {0x1E, "ASDFGHJKL"}, {0x2C, "ZXCVBNM"}};
constexpr int kScanComma = 0x33, kScanPeriod = 0x34;

// Gives the virtual key for a key press the input method reported as VK_PROCESSKEY, or 0, on which
// TranslateKey keeps the key it was given.
int ProcessKeyLetter(LPARAM keyData) {
    const uint32_t data = uint32_t(keyData);
    // The mask leaves out only the scan code. The rest must be a repeat count of 1 with no flag
    // set, so an auto-repeated press, an extended key or a key pressed with Alt gives 0.
    if ((data & 0xFF00FFFFu) != 1u)
        return 0;
    // The shift binds tighter than the &, so this reads bits 16 to 23: keyData 0x00200001 gives
    // 0x20, the third code of the 0x1E row, hence 'D'.
    const int scan = int(data >> 16 & 0xFF);
    for (const ScanRow& row : kScanRows) {
        const int n = int(std::char_traits<char>::length(row.keys));
        if (scan >= row.first && scan < row.first + n)
            return row.keys[scan - row.first];
    }
    if (scan == kScanComma)
        return VK_OEM_COMMA;
    if (scan == kScanPeriod)
        return VK_OEM_PERIOD;
    return 0;
}

// The high bit means the key is down now. The low bit is masked off, since it only tells of an
// earlier press.
bool SystemKeyHeld(int virtualKey) {
    return (platform::GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

// Makes x and y relative to the window in place, so callers pass copies and keep the cursor
// position for the next window.
void LocalPoint(UIWindow* window, int& x, int& y) {
    int gx = 0, gy = 0;
    window->GetGlobalCoor(gx, gy);
    x -= gx;
    y -= gy;
}

} // namespace

// TranslateKey and DispatchKey both ask here, so a set m_isKeyHeld replaces the system's key state
// for both of them.
bool UIWindowMgr::KeyHeld(int virtualKey) const {
    return m_isKeyHeld ? m_isKeyHeld(virtualKey) : SystemKeyHeld(virtualKey);
}

bool UIWindowMgr::IsInGameMode() const {
    return g_modeMgr.m_curModeType == 1;
}

// ---- mouse ----

void UIWindowMgr::ForgetPointersInto(UIWindow* window) {
    // These four pointers may name a child of the dying window, so descent counts too; the message
    // box and the id tables below are matched against the window itself. This has to run before
    // the window is freed, because IsDescendantOf needs live windows.
    auto inside = [&](UIWindow* p) { return p && (p == window || p->IsDescendantOf(window)); };
    if (inside(m_capture))
        m_capture = nullptr;
    if (inside(m_focusEdit))
        m_focusEdit = nullptr;
    if (inside(m_modalBox))
        m_modalBox = nullptr;
    if (inside(m_hoverWnd))
        m_hoverWnd = nullptr;
    if (m_lastMessageBox == window)
        m_lastMessageBox = nullptr;
    // A window that closed itself leaves no id naming it.
    for (UIWindow*& p : m_idWindows)
        if (p == window)
            p = nullptr;
    // erase() returns the following iterator, so the loop header has no increment; stepping an
    // erased iterator would be undefined.
    for (auto it = m_windowById.begin(); it != m_windowById.end();)
        it = it->second == window ? m_windowById.erase(it) : std::next(it);
}

// The queue is tested again after each window, so one that is queued while another is being freed
// goes in the same pass.
void UIWindowMgr::ProcessDeleteQueue() {
    while (!m_deleteQueue.empty()) {
        UIWindow* window = m_deleteQueue.front();
        m_deleteQueue.pop_front();
        ForgetPointersInto(window);
        FreeWindow(window);
    }
}

// Returns 0 when no window is under the cursor, 1 when one takes the mouse and 2 when the window
// hit lets the mouse through. An open modal box turns each of these into 1.
int UIWindowMgr::ProcessMouse() {
    // The modal loop runs inside the call that opened the box, and a queued window may still have
    // a method on that stack, so freeing waits until the box is gone. Freeing comes before the
    // handlers, so a window they queue is not freed by this pass.
    if (!m_modalBox)
        ProcessDeleteQueue();
    const int x = g_mouse.m_x, y = g_mouse.m_y;
    // The swap is settled once here; from this point left and right mean the user's primary and
    // secondary button.
    const bool swapped = g_mouse.m_buttonsSwapped != 0;
    const int left = swapped ? g_mouse.m_rightState : g_mouse.m_leftState;
    const int right = swapped ? g_mouse.m_leftState : g_mouse.m_rightState;
    const int wheel = g_mouse.m_wheel;
    const bool still = x == m_lastCursorX && y == m_lastCursorY;
    auto raise = [&](UIWindow* w) {
        UIWindow* root = w->GetRoot();
        if (root->IsFrameWnd())
            BringToTop(root);
    };
    int result = 0;
    // A capturing window gets the left button, movement and wheel wherever the cursor is; the hit
    // test, right button, popup and hover steps are skipped. w stays the same to the end even if a
    // handler changes m_capture.
    if (UIWindow* w = m_capture) {
        result = 1;
        int lx = x, ly = y;
        LocalPoint(w, lx, ly);
        if (left == kButtonPressed) {
            raise(w);
            w->OnLBtnDown(lx, ly);
        }
        // Under capture a double click arrives as a press followed by the double click. Without
        // capture the window gets the double click alone.
        if (left == kButtonDoubleClick) {
            w->OnLBtnDown(lx, ly);
            w->OnLBtnDblClk(lx, ly);
        }
        w->OnSetCursor(lx, ly);
        if (still)
            w->OnMouseHover(lx, ly);
        else
            w->OnMouseMove(lx, ly);
        if (wheel)
            w->OnWheel(wheel);
        // The release goes last, so the window has already seen the final cursor position through
        // the move.
        if (left == kButtonReleased)
            w->OnLBtnUp(lx, ly);
    } else {
        UIWindow* hit = HitTest(x, y);
        // With a modal box open, a hit elsewhere counts as no hit, so only the box and its
        // descendants receive anything.
        if (hit && m_modalBox && hit != m_modalBox && !hit->IsDescendantOf(m_modalBox))
            hit = nullptr;
        if (hit) {
            result = hit->IsMouseThrough() ? 2 : 1;
            // Worked out once, so the handlers below get the same position even if one of them
            // moves the window.
            int lx = x, ly = y;
            LocalPoint(hit, lx, ly);
            if (left == kButtonDoubleClick)
                hit->OnLBtnDblClk(lx, ly);
            if (right == kButtonDoubleClick)
                hit->OnRBtnDblClk(lx, ly);
            if (left == kButtonPressed) {
                raise(hit);
                hit->OnLBtnDown(lx, ly);
            }
            if (right == kButtonPressed) {
                raise(hit);
                hit->OnRBtnDown(lx, ly);
            }
            hit->OnSetCursor(lx, ly);
            if (still)
                hit->OnMouseHover(lx, ly);
            else
                hit->OnMouseMove(lx, ly);
            if (wheel)
                hit->OnWheel(wheel);
            if (right == kButtonReleased)
                hit->OnRBtnUp(lx, ly);
            if (left == kButtonReleased)
                hit->OnLBtnUp(lx, ly);
        }
        // A press outside window 26 closes it, and a press over no window at all counts as
        // outside.
        if (left == kButtonPressed) {
            UIWindow* popup = GetWindow(26);
            if (popup && !(hit && (hit == popup || hit->IsDescendantOf(popup))))
                DeleteWindow(26);
        }
        for (int id : {5, 10, 139, 127})
            if (UIWindow* w = GetWindow(id))
                w->Invalidate();
        if (!g_session.Simplicity_SkillList)
            if (UIWindow* w = GetWindow(37))
                w->Invalidate();
        if (hit) {
            // The window the cursor left gets one more move, with a position beyond its area, so
            // it can notice. This happens only when another window is hit; over empty space
            // m_hoverWnd stays as it was.
            if (m_hoverWnd && m_hoverWnd != hit) {
                int hx = x, hy = y;
                LocalPoint(m_hoverWnd, hx, hy);
                m_hoverWnd->OnMouseMove(hx, hy);
                m_hoverWnd->OnSetCursor(hx, hy);
            }
            m_hoverWnd = hit;
        }
    }
    // Done on each pass, with or without capture. For root 62 only the focused control is
    // invalidated, not the whole window.
    if (m_focusEdit) {
        m_focusEdit->Invalidate();
        UIWindow* root = m_focusEdit->GetRoot();
        if (root->m_id != 62)
            root->Invalidate();
    }
    m_lastCursorX = x;
    m_lastCursorY = y;
    return m_modalBox ? 1 : result;
}

// ---- keyboard ----

bool UIWindowMgr::IsCommandKey(int key) {
    // Keys that type no text, so ProcessKeyboard may try them as hot keys while an edit has the
    // focus. Escape and the arrows are not among them and then go straight to DispatchKey.
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_INSERT:
        return true;
    default:
        return key >= VK_F1 && key <= VK_F12;
    }
}

// Leaves the key and its modifier in m_key and m_keyModifier and returns a class: 0 for Escape, 1
// when window 156 and a modal box are both open (nothing is stored then), 2 for a lone Tab, Shift,
// Ctrl or Alt, 3 for Tab paired with Alt or Shift, 4 for the rest.
int UIWindowMgr::TranslateKey(int key, LPARAM keyData) {
    const bool hotKeyWnd = m_windowById.count(156) != 0;
    if (m_modalBox && hotKeyWnd)
        return 1;
    if (key == VK_PROCESSKEY)
        if (int letter = ProcessKeyLetter(keyData))
            key = letter;
    m_key = key;
    m_keyModifier = 0;
    // Leaving after the modifier was cleared means Escape never carries one.
    if (key == VK_ESCAPE)
        return 0;
    // The first held key in this order wins, so Ctrl+Shift+A is reported as A with Shift. The
    // pressed key itself is passed over, or Ctrl would be its own modifier.
    for (int modifier : {VK_MENU, VK_SHIFT, VK_CONTROL, VK_TAB})
        if (modifier != key && KeyHeld(modifier)) {
            m_keyModifier = modifier;
            break;
        }
    const int mod = m_keyModifier;
    if (mod == 0)
        return key == VK_TAB || key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU ? 2 : 4;
    if ((key == VK_TAB && mod != VK_CONTROL) || (key == VK_MENU && mod == VK_TAB) ||
        (key == VK_SHIFT && mod == VK_TAB))
        return 3;
    // Makes both press orders give the same pair: Alt pressed while Ctrl is held is swapped to key
    // Ctrl with modifier Alt, which is what Ctrl pressed while Alt is held gives without a swap.
    if ((key == VK_MENU && (mod == VK_CONTROL || mod == VK_SHIFT)) ||
        (key == VK_CONTROL && (mod == VK_TAB || mod == VK_SHIFT))) {
        m_key = mod;
        m_keyModifier = key;
    }
    return 4;
}

// Returns true only when Enter was taken or a hot key ran. m_keyToEdit starts at 1 and is cleared
// when no edit takes input or when the key was used up as a hot key.
bool UIWindowMgr::ProcessKeyboard(int key, LPARAM keyData, int firstPress) {
    m_keyToEdit = 1;
    if (!IsInGameMode())
        return DispatchKey(key, firstPress);
    // find() and not [], which would insert an entry for 156 and make TranslateKey's count() see a
    // window.
    auto hotKeyIt = m_windowById.find(156);
    UIWindow* hotKeyWnd = hotKeyIt == m_windowById.end() ? nullptr : hotKeyIt->second;
    if (hotKeyWnd || !(m_isChatInputOn || IsEditFocusedInWindow()))
        m_keyToEdit = 0;
    const int translation = TranslateKey(key, keyData);
    if (!(translation == 1 && m_modalBox && hotKeyWnd))
        key = m_key;
    // While window 156 is open it receives the key with its modifier, and neither hot keys nor
    // DispatchKey run.
    if (hotKeyWnd) {
        hotKeyWnd->SendMsg(nullptr, WM_KEYDOWN, translation, m_key, m_keyModifier, 0);
        return false;
    }
    // With chat input on, A and Shift+A are text, while Ctrl+A and F5 may be hot keys. In another
    // focused edit a held modifier of either kind, Shift included, lets the key be tried.
    bool mayBeHotKey = true;
    if (m_isChatInputOn)
        mayBeHotKey = (m_keyModifier != 0 && m_keyModifier != VK_SHIFT) ||
                      (m_keyModifier == 0 && IsCommandKey(m_key));
    else if (IsEditFocusedInWindow() && m_keyModifier == 0)
        mayBeHotKey = IsCommandKey(m_key);
    // Auto-repeat never triggers a hot key; it goes on to DispatchKey, where some keys do repeat.
    if (!mayBeHotKey || !firstPress)
        return DispatchKey(key, firstPress);
    if (key == VK_RETURN) {
        if (OnEnterKey())
            return true;
        firstPress = 0; // Enter was offered once already
    }
    if (!RunHotKeyAction(translation))
        return DispatchKey(key, firstPress);
    if (IsEditFocusedInWindow() || IsChatEditFocused())
        m_keyToEdit = 0;
    return true;
}

// Walks a copy, because a handler may raise or remove windows and so change m_zOrder during the
// loop.
void UIWindowMgr::SendToFrames(int message, intptr_t a) {
    const std::vector<UIWindow*> windows(m_zOrder.begin(), m_zOrder.end());
    for (UIWindow* w : windows)
        if (w->IsFrameWnd())
            w->SendMsg(nullptr, message, a, 0, 0, 0);
}

// The order of ids is the priority: the first one that is open wins.
UIWindow* UIWindowMgr::FirstExisting(std::initializer_list<int> ids) {
    for (int id : ids)
        if (UIWindow* w = GetWindow(id))
            return w;
    return nullptr;
}

// Returns false on each path, so handling a key here does not make ProcessKeyboard report it as
// used.
bool UIWindowMgr::DispatchKey(int key, int firstPress) {
    CMode* mode = g_modeMgr.GetCurMode();
    switch (key) {
    case VK_TAB: {
        if (KeyHeld(VK_CONTROL))
            break;
        UIWindow* map = GetWindow(140);
        UIWindow* skills = GetWindow(37);
        // Plain Tab goes to window 140, or else 37, before it may move the focus. Shift+Tab skips
        // both and steps backwards.
        if (m_keyModifier == 0 && (map || skills)) {
            if (map)
                map->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
            else
                skills->SendMsg(nullptr, kWndMsgCommand, 170, 0, 0, 0);
        } else if (!m_focusEdit) {
            FocusFirstEdit();
        } else {
            const bool back = KeyHeld(VK_SHIFT);
            UIWindow* parent = m_focusEdit->m_parent;
            UIWindow* next = !parent ? nullptr
                             : back  ? parent->GetPrevFocusChild(m_focusEdit)
                                     : parent->GetNextFocusChild(m_focusEdit);
            // Null means there is no further control in that direction, so the focus wraps to the
            // other end of the same parent.
            if (next)
                SetFocusEdit(next);
            else if (back)
                FocusLastEditInParent();
            else
                FocusFirstEditInParent();
        }
        break;
    }
    case VK_RETURN:
        if (firstPress)
            OnEnterKey();
        break;
    case VK_MENU:
        if (m_keyModifier == 0)
            if (UIWindow* map = GetWindow(140))
                map->SendMsg(nullptr, kWndMsgCommand, 173, 0, 0, 0);
        break;
    case VK_ESCAPE: {
        // One press closes one thing; without this a held Escape would run through window after
        // window.
        if (!firstPress)
            break;
        if (GetWindow(116))
            g_autoMessageWndFlag = 0;
        if ((IsChatEditFocused() || GetTopRecentWindow() == 1) && m_isChatInputOn &&
            m_bCanSetChatMode) {
            m_isChatInputOn = 0;
            LayoutChatInputLine();
            break;
        }
        if (PassEscapeToEdit())
            break;
        // A result other than 0 ends RunModal's loop, which removes the box itself, so nothing is
        // deleted here.
        if (m_modalBox) {
            m_modalResult = 142;
            break;
        }
        const int id = GetTopRecentWindow();
        // A replay lets Escape close only windows whose option 3 is set. The range test comes
        // first, so GetWndOption is not asked about an id above kMaxWindowId.
        if (g_isReplayPlayback && (id > kMaxWindowId || !GetWndOption(3, id)))
            break;
        if (CancelByEscape(id))
            break;
        if (id != -1 && DeleteWindow(id)) {
            if (!GetWindow(16) && mode) {
                if (g_isReplayPlayback)
                    mode->SendMsg(MM_SET_ILLUST, reinterpret_cast<intptr_t>(""), -1, 0, 0);
                else
                    mode->SendMsg(MM_CLOSE_DEAL_WINDOWS, 0, 0, 0, 0);
            }
            break;
        }
        // Reached only when no window, edit or box has used up the Escape.
        if (g_isQuitting || !g_modeMgr.m_running || GetWindow(16))
            break;
        if (IsInGameMode()) {
            // DeleteWindow doubles as the test: an open 155 is closed, otherwise it is made, so
            // Escape toggles it.
            if (!g_isReplayPlayback && !DeleteWindow(155))
                MakeWindow(155);
        } else {
            const int answer = ErrorMsg(GetMsgStr(17), 2, 0, 0, 0, CodePageLiteral("메시지", 949));
            if (answer == 141) {
                if (CVelConnection* connection = ConnectionInstance())
                    connection->CloseConnection();
                // The mode is fetched anew because it may have changed while the question waited
                // for its answer.
                if (CMode* current = g_modeMgr.GetCurMode())
                    current->SendMsg(2, 0, 0, 0, 0);
            }
        }
        break;
    }
    case VK_PRIOR:
    case VK_NEXT:
        if (IsChatEditFocused() && m_isChatInputOn)
            SendToFrames(key == VK_PRIOR ? 3 : 4, 0);
        break;
    case VK_LEFT:
    case VK_RIGHT: {
        const int message = key == VK_LEFT ? 20 : 21;
        if (UIWindow* w = FirstExisting({128, 106}))
            w->SendMsg(nullptr, message, 0, 0, 0, 0);
        else
            SendToFrames(message, 0);
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        const int message = key == VK_UP ? 18 : 19;
        // An open window from this list gets the arrow even while an edit has the focus; the
        // frames get it only when there is neither.
        UIWindow* w = FirstExisting({17, 16, 26, 39, 79});
        if (!w)
            w = m_focusEdit;
        if (w)
            w->SendMsg(nullptr, message, 0, 0, 0, 0);
        else
            SendToFrames(message, 0);
        break;
    }
    case VK_SNAPSHOT:
    case VK_SCROLL:
        if (firstPress && mode)
            mode->SendMsg(kModeMsgScreenShot, 0, 0, 0, 0);
        break;
    default:
        break;
    }
    return false;
}

// True means Enter was used up. On false ProcessKeyboard still tries the hot keys.
bool UIWindowMgr::OnEnterKey() {
    if (g_isReplayPlayback)
        return false;
    if (m_modalBox) {
        m_modalBox->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
        return true;
    }
    // Only the first open window in this order gets the confirm.
    for (int id : {48, 56, 100, 17, 16, 26, 39, 79, 80}) {
        UIWindow* w = GetWindow(id);
        if (!w)
            continue;
        // The texts are recorded before the confirm is sent, since its handler may change them.
        if ((id == 56 || id == 100) && w->IsFrameWnd())
            static_cast<UIFrameWnd*>(w)->RecordEditTexts();
        w->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
        return true;
    }
    if (m_focusEdit) {
        const bool inChat = FocusIsInChat();
        UIWindow* root = m_focusEdit->GetRoot();
        if (ReplayStatus().IsRecording() && !inChat && root->IsFrameWnd())
            static_cast<UIFrameWnd*>(root)->RecordEditTexts();
        // Enter in the chat is declined here, so it remains available to the hot keys.
        if (m_bCanSetChatMode && inChat)
            return false;
        m_focusEdit->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
        return true;
    }
    // With no focus the confirm goes to each frame window, yet the result stays false and the key
    // travels on.
    const std::vector<UIWindow*> windows(m_zOrder.begin(), m_zOrder.end());
    for (UIWindow* w : windows) {
        if (!w->IsFrameWnd())
            continue;
        static_cast<UIFrameWnd*>(w)->RecordEditTexts();
        w->SendMsg(nullptr, kWndMsgConfirm, 0, 0, 0, 0);
    }
    return false;
}

// True tells DispatchKey that the window has dealt with Escape and must not be deleted. In a
// replay the first group returns true with nothing sent, so those windows stay open.
bool UIWindowMgr::CancelByEscape(int id) {
    UIWindow* w = id < 0 ? nullptr : GetWindow(id);
    if (!w)
        return false;
    switch (id) {
    case 41:
    case 44:
    case 174:
    case 178:
        if (!g_isReplayPlayback)
            w->SendMsg(nullptr, kWndMsgCommand, 139, 0, 0, 0);
        return true;
    case 132:
    case 181:
    case 203:
        w->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
        return true;
    default:
        return false;
    }
}

// ---- focus ----

void UIWindowMgr::SetFocusEdit(UIWindow* control) {
    // The old control hears of the loss while m_focusEdit still names it. A null control just
    // clears the focus.
    if (m_focusEdit)
        m_focusEdit->OnKillFocus();
    m_focusEdit = control;
    if (m_focusEdit)
        m_focusEdit->OnSetFocus();
}

// Only notifies; m_focusEdit keeps its value.
void UIWindowMgr::SendKillFocus() {
    if (m_focusEdit)
        m_focusEdit->OnKillFocus();
}

bool UIWindowMgr::FocusIsInChat() const {
    const UIWindow* chat = m_idWindows[1];
    return chat && m_focusEdit && (m_focusEdit == chat || m_focusEdit->IsDescendantOf(chat));
}

// Compares the direct parent with the chat window, while FocusIsInChat accepts a control at
// whatever depth.
bool UIWindowMgr::IsEditFocusedInWindow() const {
    return m_focusEdit && m_focusEdit->m_parent && m_focusEdit->m_parent != m_idWindows[1] &&
           m_focusEdit->m_parent->m_show;
}

void UIWindowMgr::FocusFirstEdit() {
    for (UIWindow* w : m_zOrder) {
        if (!w->m_show)
            continue;
        // A child at x or y of 0 or less is passed over here, though FocusFirstEditInParent would
        // accept it.
        for (UIWindow* child : w->m_children)
            if (child->CanGetFocus() && child->m_x > 0 && child->m_y > 0) {
                SetFocusEdit(child);
                return;
            }
    }
}

void UIWindowMgr::FocusNextEdit() {
    if (!m_focusEdit || !m_focusEdit->m_parent)
        return;
    // A null result drops the focus; wrapping around is done by DispatchKey, not here.
    SetFocusEdit(m_focusEdit->m_parent->GetNextFocusChild(m_focusEdit));
}

void UIWindowMgr::FocusPrevEdit() {
    if (!m_focusEdit || !m_focusEdit->m_parent)
        return;
    SetFocusEdit(m_focusEdit->m_parent->GetPrevFocusChild(m_focusEdit));
}

void UIWindowMgr::FocusFirstEditInParent() {
    if (!m_focusEdit || !m_focusEdit->m_parent)
        return;
    UIWindow* first = nullptr;
    for (UIWindow* child : m_focusEdit->m_parent->m_children)
        if (child->CanGetFocus()) {
            first = child;
            break;
        }
    SetFocusEdit(first);
}

// Has no early exit, so the last focusable child remains. If there is none, the focus is cleared,
// as in FocusFirstEditInParent.
void UIWindowMgr::FocusLastEditInParent() {
    if (!m_focusEdit || !m_focusEdit->m_parent)
        return;
    UIWindow* last = nullptr;
    for (UIWindow* child : m_focusEdit->m_parent->m_children)
        if (child->CanGetFocus())
            last = child;
    SetFocusEdit(last);
}
