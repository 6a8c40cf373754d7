// The main chat window's messages: chat lines to the tabs and sub chat windows, the typed line,
// the whisper-name and chat-mode lists, and its drawing.

#include <algorithm>
#include <cstring>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/replay_status.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "render/device/screen_draw.h"
#include "session/game_session.h"
#include "session/text_checks.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_text.h"
#include "ui/windows/social/chat_control_ids.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/sub_chat_his_wnd.h"

namespace {

constexpr uint32_t kTransparent = 0xFFFF00FFu;
// ChatLineShownFor compares with this exact number, so a line of kind 0 in another shade goes
// through the tab options like the rest.
constexpr uint32_t kRed = 0x0000FFu;
constexpr int kComboWnd = 26;
constexpr size_t kPieceLength = 94;
constexpr size_t kNameBuffer = 24;

const char* Text(intptr_t value) {
    return reinterpret_cast<const char*>(value);
}

// Gives 0 when no mode is running, so callers need no check of their own.
intptr_t ModeMsg(int message, intptr_t a = 0, intptr_t b = 0) {
    CMode* mode = g_modeMgr.GetCurMode();
    return mode ? mode->SendMsg(message, a, b, 0, 0) : 0;
}

void RedLine(int msgId) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(GetMsgStr(msgId)), kRed, 0, 0);
}

CBitmapRes* Bitmap(const char* name) {
    // Drawn again with every line that comes in: the path is built in storage kept between calls.
    static std::string path;
    path.assign("유저인터페이스\\basic_interface\\");
    path += name;
    return LoadUIBitmap(path.c_str());
}

} // namespace

// Kind 20, and kind 0 in exactly kRed, reach every tab whatever its options say. Any other kind is
// an index into the options; one outside the array is shown nowhere instead of being read past the
// end.
bool ChatLineShownFor(const ChatTabInfo& entry, int kind, uint32_t colour) {
    if (kind == 20 || (kind == 0 && colour == kRed))
        return true;
    return kind >= 0 && kind < ChatTabInfo::kOptionCount && entry.option[kind] != 0;
}

// Settles the speaker's name first, then hands the line to the docked boxes and after them to the
// sub chat windows, each filtered by its own options. A null text is ignored and a null nameValue
// counts as no name.
void UINewChatWnd::AddChatLine(const char* text, uint32_t colour, int kind, const char* nameValue) {
    if (!text)
        return;
    std::string name = nameValue ? nameValue : "";
    if (kind == 1 || kind == 3 || kind == 4) {
        // For these kinds the speaker is read from the text, up to the first " :". "Anna : hi" has
        // the mark at 4 and gives "Anna". Without a mark, or with one at the very start, p is 0
        // and the name passed in stays.
        const char* mark = std::strstr(text, " :");
        const size_t p = mark ? size_t(mark - text) : 0;
        if (p > 0 && p < std::strlen(text))
            name.assign(text, p);
    }
    // On these two service types an overlong name drops the whole line before any box has stored
    // it.
    if ((g_serviceType == 10 || g_serviceType == 15) && name.size() > kNameBuffer)
        return;
    // The name is kept in a buffer of 24 bytes: a longer one from another player is cut.
    if (name.size() > kNameBuffer)
        name.resize(kNameBuffer);
    // The player's own lines go on with an empty name.
    if (name == g_session.GetCharName())
        name.clear();
    // Both results live in members so that their storage is reused from line to line. pieces
    // refers to m_linePieces, so nothing called in the loop below may come back into AddChatLine,
    // or the list would change while it is walked.
    UIWindow::StripColorCodeInto(text, m_strippedLine);
    SplitTextByLengthInPlace(m_strippedLine.c_str(), m_linePieces, int(kPieceLength));
    const std::vector<std::string>& pieces = m_linePieces;
    size_t i = 0;
    // An entry and its box are paired by position alone: the n-th entry belongs to m_tabBoxes[n].
    // Code that adds or removes a tab must change both alike. The counter moves on before the
    // filter, so a skipped tab does not shift the ones after it.
    for (const auto& [key, entry] : g_session.m_chatTabList) {
        UIChatHisBox* box = i < m_tabBoxes.size() ? m_tabBoxes[i] : nullptr;
        ++i;
        if (!box || !ChatLineShownFor(entry, kind, colour))
            continue;
        // The whole text is stored beside its pieces; DetachTab and DockSubWnd carry a box's
        // history over with CopySourceLines.
        box->StoreSourceLine(text, colour, name.c_str());
        for (const std::string& piece : pieces)
            box->AddLine(piece.c_str(), colour, name.c_str());
    }
    int index = 0;
    for (const auto& [key, entry] : g_session.m_subChatWndList) {
        const int at = index++;
        if (!ChatLineShownFor(entry, kind, colour))
            continue;
        // Sub windows are looked up by the position of their entry, so the keys of m_subChatWnds
        // have to follow that order. An entry without a window is passed over.
        auto it = g_windowMgr.m_subChatWnds.find(at);
        if (it != g_windowMgr.m_subChatWnds.end() && it->second)
            it->second->SendMsg(this, 37, reinterpret_cast<intptr_t>(text), colour,
                                reinterpret_cast<intptr_t>(name.c_str()), 0);
    }
    Invalidate();
}

// The text goes through a fixed order of tests and the first that applies ends it: empty, refused
// characters, whisper, emotion. What is left goes to the mode as a chat command, ordinary chat
// included.
void UINewChatWnd::SendTypedLine() {
    if (!InputShown() && ChangeChatModeOn())
        return;
    if (!m_chatEdit)
        return;
    // Copied before PushHistory, so the steps below do not depend on what the edit holds
    // afterwards. A line refused further down has already been pushed to the history.
    const std::string text = m_chatEdit->GetText();
    m_chatEdit->PushHistory();
    m_focusEdit = m_chatEdit;
    g_windowMgr.SetFocusEdit(m_chatEdit);
    if (text.empty())
        return;
    if (g_serviceType == 1 && !IsAsciiText(text.c_str())) {
        RedLine(190);
        return;
    }
    const std::string whisperName = m_whisperEdit ? m_whisperEdit->GetText() : "";
    // A leading slash wins over a filled name field, so commands still work while a whisper name
    // stands there. The message carries only the name; the text travels in g_chatText, which must
    // be set first.
    if (!whisperName.empty() && text[0] != '/') {
        g_chatText = text;
        ModeMsg(MM_WHISPER, reinterpret_cast<intptr_t>(whisperName.c_str()));
        return;
    }
    if (g_session.ReqEmotionByMsgStr(text.c_str()))
        return;
    int kind = 0;
    std::vector<std::string> args(3);
    const int offset = g_session.ParseChatPrefixCommand(text.c_str(), kind, args);
    // An offset of -1 leaves g_chatText as it is. Otherwise the text after the prefix is kept:
    // offset 3 in a text of 8 bytes leaves the last 5. An offset equal to the length, or out of
    // range, leaves an empty text.
    if (offset != -1)
        g_chatText = offset >= 0 && size_t(offset) <= text.size() ? text.substr(size_t(offset))
                                                                  : std::string();
    ModeMsg(MM_CHAT_COMMAND, kind, reinterpret_cast<intptr_t>(&args));
}

// Both lists use the same window id, so m_listPurpose is what tells ChooseFromList later which of
// them answered.
void UINewChatWnd::ShowWhisperNameList() {
    m_listPurpose = 0;
    if (g_windowMgr.GetWindow(kComboWnd))
        g_windowMgr.DeleteWindow(kComboWnd);
    const int n = m_whisperEdit ? int(m_whisperEdit->m_names.size()) : 0;
    if (n <= 0) {
        g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
        RedLine(192);
        return;
    }
    UIWindow* list = g_windowMgr.MakeWindow(kComboWnd);
    if (!list)
        return;
    for (const std::string& name : m_whisperEdit->m_names)
        list->SendMsg(this, 31, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
    // The extra empty entry at index n lets the player choose no name; ChooseFromList clears the
    // field for it.
    list->SendMsg(this, 31, reinterpret_cast<intptr_t>(""), 0, 0, 0);
    list->SendMsg(this, 40, m_whisperEdit->m_index, 0, 0, 0);
    // Sixteen pixels an entry, at most five entries high: two names and the empty entry make 48,
    // while four names or more stop at 80.
    const int height = std::min((n + 1) * 16, 80);
    list->Resize(112, height);
    if (auto* combo = dynamic_cast<UIComboBoxWnd*>(list))
        combo->SetOwner(this);
    // Taking the height off makes the list grow upwards; its lower edge stays at m_y + m_h - 23
    // whatever it holds.
    list->Move(m_x + 1, m_y + m_h - 24 + 1 - height);
}

void UINewChatWnd::ShowChatModeList() {
    m_listPurpose = 1;
    if (g_windowMgr.GetWindow(kComboWnd))
        g_windowMgr.DeleteWindow(kComboWnd);
    UIWindow* list = g_windowMgr.MakeWindow(kComboWnd);
    if (!list)
        return;
    // The order matters: the position of an entry is the value ChooseFromList stores as m_chatMode
    // and the row of its colour table.
    for (int id : {85, 86, 437})
        list->SendMsg(this, 31, reinterpret_cast<intptr_t>(GetMsgStr(id)), 0, 0, 0);
    list->SendMsg(this, 40, g_session.m_chatMode, 0, 0, 0);
    list->Resize(112, 48);
    if (auto* combo = dynamic_cast<UIComboBoxWnd*>(list))
        combo->SetOwner(this);
    // The lower edge comes to m_h - 71 + 48 = m_h - 23, level with that of the name list.
    list->Move(m_x + m_w - 115 + 1, m_y + m_h - 24 - 47);
}

void UINewChatWnd::ChooseFromList(UIWindow* sender, int index) {
    if (sender == m_whisperEdit || m_listPurpose == 0) {
        if (!m_whisperEdit)
            return;
        const int n = int(m_whisperEdit->m_names.size());
        // index == n is the empty entry and is valid here; anything beyond leaves the field as it
        // was.
        if (index >= 0 && index <= n) {
            m_whisperEdit->SetText(index < n ? m_whisperEdit->m_names[size_t(index)].c_str() : "");
            m_whisperEdit->m_index = index;
        }
        // The focus ends in the chat edit and stays in the name field only when there is no chat
        // edit.
        g_windowMgr.SetFocusEdit(m_whisperEdit);
        if (m_chatEdit)
            g_windowMgr.SetFocusEdit(m_chatEdit);
        return;
    }
    static const int kModeColours[3][3] = {{0, 0, 0}, {128, 0, 128}, {0, 128, 128}};
    g_session.m_chatMode = index;
    if (index >= 0 && index < 3 && m_chatEdit)
        m_chatEdit->SetTextColor(kModeColours[index][0], kModeColours[index][1],
                                 kModeColours[index][2]);
    Invalidate();
}

void UINewChatWnd::ForgetWhisperName(const char* name) {
    if (!name || !m_whisperEdit)
        return;
    auto& names = m_whisperEdit->m_names;
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end())
        return;
    // Position and count are taken before the erase, as the index is corrected against the old
    // list. With three names and index 1, forgetting the second gives index 2, which is now the
    // empty entry; forgetting the first gives index 0, still the same name.
    const int at = int(it - names.begin());
    const int oldCount = int(names.size());
    names.erase(it);
    if (at == m_whisperEdit->m_index)
        m_whisperEdit->m_index = oldCount - 1;
    else if (at < m_whisperEdit->m_index)
        --m_whisperEdit->m_index;
}

intptr_t UINewChatWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                               intptr_t d) {
    // While a replay plays with chat switched off, every message is swallowed here, the base
    // class's included.
    if (g_isReplayPlayback && !ReplayStatus().m_playChat)
        return 1;
    UIChatHisBox* current = m_curTab >= 0 && size_t(m_curTab) < m_tabBoxes.size()
                                ? m_tabBoxes[size_t(m_curTab)]
                                : nullptr;
    switch (message) {
    case kWndMsgChatNextState:
        if (g_windowMgr.m_chatWndStickOn)
            SizeStep(int(a));
        return 0;
    case kWndMsgKeyPageUp:
    case kWndMsgKeyPageDown:
        // The bar shows only while the lines are more than the box holds; a page turn of a
        // box that holds them all would scroll them out of sight.
        if (current && current->m_vBar && current->m_scrolling)
            current->SendMsg(this, message == kWndMsgKeyPageUp ? kWndMsgPageUp : kWndMsgPageDown, 0,
                             0, 0, 0);
        return 0;
    case kWndMsgCommand:
        switch (a) {
        case kOk:
            SendTypedLine();
            return 0;
        case kChatOptions:
            // Opens the options window if need be, whereas TellOptionWnd speaks only to one that
            // is already open.
            if (UIWindow* options = g_windowMgr.MakeWindow(132))
                options->SendMsg(this, kWndMsgCommand, kChatOptions, m_curTab, 1, 0);
            return 0;
        case kMinimise:
            CloseCurrentTab();
            return 0;
        case kChatGrow:
            // Goes through the message so that the stick-on check above applies to the button too.
            return SendMsg(this, kWndMsgChatNextState, 0, 0, 0, 0);
        case kChatWhisperList:
            ShowWhisperNameList();
            return 0;
        case kChatModeList:
            ShowChatModeList();
            return 0;
        case kWhisperName:
            if (Text(b))
                g_windowMgr.AddWhisperName(Text(b));
            return 0;
        case kChatStickOn:
            SetStickOn(1);
            return 0;
        case kChatStickOff:
            // Passing this as the sender tells DetachTab that a button asked for it, so no drag is
            // carried on.
            return SendMsg(this, kWndMsgDetachTab, m_curTab, 0, 0, 0);
        case kChatNewTab:
            NewTab();
            return 0;
        default:
            return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
        }
    case kWndMsgResizeGrip:
        GripResize(int(a), int(c));
        return 0;
    case kWndMsgChatLineCount:
        SetLineCount(int(a));
        return 0;
    case kWndMsgChatExpand:
        // Only a collapsed window is opened; one that shows rows keeps its count.
        if (g_windowMgr.m_chatWndStickOn && m_state == 0)
            SetLineCount(1);
        return 0;
    case kWndMsgSelectTab:
        // Choosing the shown tab again only repaints and informs the options window; the boxes
        // need no move.
        if (a == m_curTab) {
            ShowCurrentTab(0);
        } else {
            m_curTab = int(a);
            ShowCurrentTab(1);
        }
        return 0;
    case kWndMsgSetUp:
        Restore();
        return 0;
    case kWndMsgAddChatLine:
        AddChatLine(Text(a), uint32_t(b), int(c), Text(d));
        return 0;
    case kWndMsgWhisperName:
        ChooseFromList(sender, int(a));
        return 0;
    case kWndMsgChatTakeFocus:
        if (m_chatEdit)
            g_windowMgr.SetFocusEdit(m_chatEdit);
        return 0;
    case kWndMsgForgetWhisperName:
        ForgetWhisperName(Text(a));
        return 0;
    case kWndMsgAddSecondLine:
        return 0;
    case kWndMsgTabRenamed:
        TabRenamed(sender, a, b, c);
        return 0;
    case kWndMsgDetachTab:
        DetachTab(sender, int(a));
        return 0;
    case kWndMsgDockSubWnd:
        DockSubWnd(sender);
        return 0;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UINewChatWnd::OnDraw() {
    ClearDCRect(RECT{0, m_h - 24, m_w, m_h}, kTransparent);
    DrawBox(4, m_h - 24, m_w - 8, 1, 0x8E8E8E);
    if (g_windowMgr.m_chatWndStickOn && m_h > 40) {
        const int tabs = m_tabWidth * int(m_tabBoxes.size());
        DrawBox(3, 16, 1, m_h - 16, 0xFFFFFF);
        // The line starts where the last tab ends, so the tabs look open towards the text. Two
        // tabs of 71 put it at x = 145. The two single pixels after it round the corner into the
        // right edge.
        DrawBox(tabs + 3, 16, m_w - tabs - 10, 1, 0xFFFFFF);
        DrawBox(m_w - 6, 16, 1, 1, 0x8E8E8E);
        DrawBox(m_w - 5, 17, 1, 1, 0x8E8E8E);
        DrawBox(m_w - 4, 18, 1, m_h - 18, 0x8E8E8E);
    }
    if (InputShown())
        if (CBitmapRes* bg = Bitmap("dialog_bg.bmp"))
            DrawBitmap(0, m_h - bg->m_height, bg, false);
    // A collapsed window has no title row, so the icons below are left out.
    if (m_state == 0)
        return;
    if (ChangeChatModeOn()) {
        if (CBitmapRes* icon = Bitmap(InputShown() ? "chatmode_on.bmp" : "chatmode_off.bmp")) {
            // Kept in a member because OnLBtnDown tests clicks against the place where the icon
            // was last drawn.
            m_chatModeIconX = (m_optionButton ? m_optionButton->m_x : 0) - icon->m_width - 2;
            DrawBitmap(m_chatModeIconX, 4, icon, true);
        }
    }
    if (CBitmapRes* lock =
            Bitmap(g_session.m_canDragWnd ? "unlock_dragwnd.bmp" : "lock_dragwnd.bmp"))
        DrawBitmap(m_titleRight, 4, lock, true);
}

// Draws in screen coordinates, hence the global corner; m_transBox is already kept in them by Move
// and SetLineCount.
void UINewChatWnd::DrawTransBox() {
    int sx = 0, sy = 0;
    GetGlobalCoor(sx, sy);
    if (m_state > 0) {
        const int tabs = int(m_tabBoxes.size());
        for (int i = 0; i < tabs; ++i) {
            // The current tab starts one pixel higher and has a thinner shade. All end on the same
            // line: 1 + 16 and 2 + 15 both give 17.
            const int k = i == m_curTab ? 0 : 1;
            FillScreenRect(sx + 3 + i * m_tabWidth + 1, sy + 1 + k, m_tabWidth - 1, 16 - k,
                           i == m_curTab ? 0x66000000u : 0x99000000u);
        }
        FillScreenRect(m_transBox.x + 1, m_transBox.y + 1, m_transBox.width - 2,
                       m_transBox.height - 1, m_transBox.color);
    } else {
        // SetLineCount(0) leaves the window 24 high, so this strip then covers all of it.
        FillScreenRect(sx, sy + m_h - 24, m_w, m_h, 0x66000000u);
    }
}
