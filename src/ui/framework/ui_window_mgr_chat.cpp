// The window manager's part of the chat: its messages that print chat lines, the whisper windows,
// the sub chat windows and friends, and the main chat window's input line and focus.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/app_globals.h"
#include "app/replay_status.h"
#include "app/sound_play_wave.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "files/res_mgr.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "text/msg_string.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/framework/chat_input_line.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_makers.h"

namespace {

// Pixels a new whisper window is shifted right and down for each one already open: with three
// open, the fourth is offset by 51.
constexpr int kWhisperCascade = 17;

const char* Text(intptr_t value) {
    return reinterpret_cast<const char*>(value);
}

// The window of id 1 may be a stand-in of another class while the chat window is not built.
UIChatInputLine* InputLine(const UIWindowMgr& mgr) {
    // The cast gives null both for an empty slot and for a window of another class, so callers
    // need only this one check before using the input line.
    return dynamic_cast<UIChatInputLine*>(mgr.m_idWindows[1]);
}
UIWindow* ChatWnd(const UIWindowMgr& mgr) {
    return InputLine(mgr) ? mgr.m_idWindows[1] : nullptr;
}

UIFrameWnd* FrameOf(UIWhisperWnd* window) {
    // The list's pointers become frames only through this registered function, so a null window or
    // an unset function gives null, and callers must test for it.
    auto frame = GetWindowMakers().whisperFrame;
    return window && frame ? frame(window) : nullptr;
}
UIFrameWnd* FrameOf(UISubChatHisWnd* window) {
    auto frame = GetWindowMakers().subChatFrame;
    return window && frame ? frame(window) : nullptr;
}

} // namespace

intptr_t UIWindowMgr::SendMsg(int message, intptr_t text, intptr_t colour, intptr_t value1,
                              intptr_t value2) {
    UIWindow* chat = ChatWnd(*this);
    switch (message) {
    case kWndMgrChatLine:
    case kWndMgrSecondChatLine: {
        if (g_isReplayPlayback && !ReplayStatus().m_playChat)
            return 0;
        const char* line = Text(text);
        // The comparison is case-sensitive, so only these two exact spellings are dropped; "no
        // msg" would be printed.
        if (!line || std::strcmp(line, "No Msg") == 0 || std::strcmp(line, "NO MSG") == 0)
            return 0;
        // A colour of 0 is replaced with white, so a caller can't ask for black here. The room
        // chat line below passes its colour on unchanged.
        if (chat)
            chat->SendMsg(nullptr,
                          message == kWndMgrChatLine ? kWndMsgAddChatLine : kWndMsgAddSecondLine,
                          text, colour ? colour : 0xFFFFFF, value1, value2);
        return 0;
    }
    case kWndMgrSetChatInput:
        if (chat)
            chat->SendMsg(nullptr, kWndMsgChatLineCount, text, 0, 0, 0);
        return 0;
    case kWndMgrShowChat:
        SetWindowShow(1, 1);
        if (chat)
            chat->SendMsg(nullptr, kWndMsgChatExpand, 0, 0, 0, 0);
        return 0;
    case kWndMgrLoadingPercent:
        if (UIWindow* loading = m_idWindows[7])
            loading->SendMsg(nullptr, kWndMsgLoadingPercent, text, 0, 0, 0);
        return 0;
    case kWndMgrRoomChatLine:
        if (UIWindow* room = GetWindow(28))
            room->SendMsg(nullptr, kWndMsgAddChatLine, text, colour, 0, 0);
        return 0;
    case kWndMgrSaveChatLog:
        if (GetWindowMakers().saveChatLog)
            GetWindowMakers().saveChatLog();
        return 0;
    case kWndMgrSaveRoomLog:
        if (UIWindow* room = GetWindow(28); room && GetWindowMakers().saveRoomLog)
            GetWindowMakers().saveRoomLog(room);
        return 0;
    case kWndMgrShowCandidates:
    case kWndMgrPageCandidates:
        // The candidate window is made on demand here, while the room messages above only use a
        // room window that already exists.
        if (UIWindow* candidates = MakeWindow(51))
            candidates->SendMsg(nullptr, kWndMsgSetCandidates, text, colour, 0, 0);
        return 0;
    case kWndMgrCloseCandidates:
        DeleteWindow(51);
        return 0;
    case kWndMgrOpenWhisper:
        // This message has no colour: that argument carries the pointer to the label, which may be
        // null.
        return OpenWhisperWnd(Text(text), Text(colour)) ? 1 : 0;
    case kWndMgrRoomReport:
        if (UIWindow* room = GetWindow(28); room && GetWindowMakers().saveRoomReport)
            GetWindowMakers().saveRoomReport(room);
        return 0;
    default:
        return 0;
    }
}

// True means a new window was opened. A name that already has a window gives false and leaves that
// window alone, which ReceiveWhisper relies on to play its sound only for new windows.
bool UIWindowMgr::OpenWhisperWnd(const char* name, const char* label) {
    auto make = GetWindowMakers().whisperWnd;
    if (!name || m_whisperWnds.count(name) || !make)
        return false;
    // The name "Mage" with the label "GuildMember" gives "Mage  (GuildMember)  *^_^*"; with a null
    // or empty label the title is the bare name.
    std::string title = name;
    if (label && *label)
        title += std::string("  (") + label + ")  *^_^*";
    UIWhisperWnd* whisper = make(name, title);
    UIFrameWnd* window = FrameOf(whisper);
    if (!window)
        return false;
    window->Create(280, 120);
    AddWindow(window);
    window->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&m_whisperWndInfo), 0, 0, 0);
    window->SetShow(1);
    // Counted before this window is listed, so n is the number of other whisper windows; the first
    // one gets 0 and isn't moved below.
    const int n = int(m_whisperWnds.size());
    const int d = kWhisperCascade * n;
    const SavedWndInfo& saved = m_whisperWndInfo;
    if (n > 0) {
        const int sx = saved.x + d, sy = saved.y + d;
        // Tries the saved place plus the offset, then the offset alone. On a 1024x768 screen with
        // n = 2, d = 34 and a saved size of 280x120, a saved (200, 100) moves the window to (234,
        // 134). A saved x of 720 would end at 1034, not below 1007, so it goes to (34, 34). If
        // neither fits, no move is made here.
        if (sx > 0 && sx + saved.width < m_width - 17 && sy > 0 &&
            sy + saved.height < m_height - 17)
            window->Move(sx, sy);
        else if (d > 0 && d + saved.width < m_width - 17 && d + saved.height < m_height - 17)
            window->Move(d, d);
    }
    AddWhisperWnd(name, whisper);
    AddWhisperHistoryName(name);
    return true;
}

// True only when the text was handed to a whisper window; false covers a null name, a name with no
// window and the player's own name.
bool UIWindowMgr::ReceiveWhisper(const char* name, const char* text, uint32_t colour) {
    if (!name)
        return false;
    const std::string who = name;
    bool opened = false;
    const bool autoOpen = g_session.AutoOpen1to1Window != 0;
    // A friend is decided by the friend option alone: with it off, no window opens even if the
    // general option is on.
    if (g_session.IsFriendName(who)) {
        if (g_session.AutoOpen1to1Window_Friend)
            opened = OpenWhisperWnd(name, GetMsgStr(102));
    } else if (autoOpen) {
        // The two name-match cases print a notice in the chat and leave the label null, so the
        // window opens with a bare title.
        const char* label = nullptr;
        if (g_session.IsGuildMemberName(who))
            label = "GuildMember";
        else if (g_session.IsFriendNameMatch(who))
            SendMsg(1, reinterpret_cast<intptr_t>(GetMsgStr(917)), 0xFFFF, 0, 0);
        else if (g_session.IsGuildMemberNameMatch(who))
            SendMsg(1, reinterpret_cast<intptr_t>(GetMsgStr(919)), 0xFFFF, 0, 0);
        opened = OpenWhisperWnd(name, label);
    }
    // Later lines to a window that is already open make no sound. If the message wave exists it
    // plays whatever the sound option says; the option governs only the fallback.
    if (opened) {
        const char* newMessage = "..\\..\\BGM\\Msg_NewMsg.wav";
        if (GetResMgr().Exists(newMessage))
            PlayWave(newMessage);
        else if (g_session.PlaySound_Open1to1Window)
            PlayWave(CodePageLiteral("버튼소리.wav", 949));
    }
    // Comes after the opening step, so a whisper under the player's own name can still open a
    // window, but its text isn't added to one.
    if (who == g_session.GetCharName())
        return false;
    if (autoOpen && opened)
        AddWhisperHistoryName(who);
    // Looked up again because the window may have been open before this call, when OpenWhisperWnd
    // returned false.
    auto it = m_whisperWnds.find(who);
    UIFrameWnd* window = it == m_whisperWnds.end() ? nullptr : FrameOf(it->second);
    if (!window)
        return false;
    window->SendMsg(nullptr, kWndMsgAddChatLine, reinterpret_cast<intptr_t>(text), colour, 2, 0);
    BringToTop(window);
    return true;
}

// An existing entry for the name is kept, since emplace doesn't overwrite.
void UIWindowMgr::AddWhisperWnd(const std::string& name, UIWhisperWnd* window) {
    m_whisperWnds.emplace(name, window);
}

// Drops only the list entry; the window itself isn't destroyed here.
void UIWindowMgr::RemoveWhisperWnd(const std::string& name) {
    m_whisperWnds.erase(name);
}

void UIWindowMgr::RefreshWhisperWnd(const std::string& name) {
    auto it = m_whisperWnds.find(name);
    if (UIFrameWnd* window = it == m_whisperWnds.end() ? nullptr : FrameOf(it->second))
        window->SendMsg(nullptr, kWndMsgActivate, 0, 0, 0, 0);
}

void UIWindowMgr::AddWhisperHistoryName(const std::string& name) {
    UIChatInputLine* line = InputLine(*this);
    if (!line || !line->WhisperEdit())
        return;
    UIWhisperEditCtrl& box = *line->WhisperEdit();
    if (std::find(box.m_names.begin(), box.m_names.end(), name) != box.m_names.end())
        return;
    const int oldCount = int(box.m_names.size());
    box.m_names.push_back(name);
    // An index at or past the old end selects no name, and it must stay past the end or it would
    // now point at the new name. With three names, index 3 becomes 4, while index 1 stays.
    if (box.m_index >= oldCount)
        box.m_index = int(box.m_names.size());
}

// Unlike AddWhisperHistoryName, this also selects the name, whether it was already listed or has
// just been appended.
void UIWindowMgr::AddWhisperName(const std::string& name) {
    UIChatInputLine* line = InputLine(*this);
    if (!line || !line->WhisperEdit())
        return;
    UIWhisperEditCtrl& box = *line->WhisperEdit();
    auto it = std::find(box.m_names.begin(), box.m_names.end(), name);
    if (it == box.m_names.end())
        it = box.m_names.insert(box.m_names.end(), name);
    // Taken from the iterator insert returned, because growing the vector invalidates earlier
    // ones.
    box.m_index = int(it - box.m_names.begin());
    ChatWnd(*this)->SendMsg(&box, 39, box.m_index, 0, 0, 0);
}

// ---- sub chat windows and friends ----

UISubChatHisWnd* UIWindowMgr::MakeSubChatWnd(int index, int x, int y, int width, int height) {
    // Only when both are -1 is a place chosen here: index 2 gives (120, 140). A single -1 is used
    // as a real coordinate.
    if (x == -1 && y == -1) {
        x = 100 + 10 * index;
        y = 100 + 20 * index;
    }
    if (width == 0 || width > m_width)
        width = 300;
    if (height == 0 || height > m_height)
        height = 95;
    // The lookup itself inserts a null entry for a new index, so the failure path below must erase
    // it, after which this reference is dead.
    UISubChatHisWnd*& sub = m_subChatWnds[index];
    // A window that already exists keeps its place and size; the arguments count only when it is
    // built.
    if (!sub) {
        auto make = GetWindowMakers().subChatWnd;
        sub = make ? make(index) : nullptr;
        UIFrameWnd* window = FrameOf(sub);
        if (!window) {
            m_subChatWnds.erase(index);
            return nullptr;
        }
        window->Create(width, height);
        // Only a start beyond the right edge is pulled in: with a screen width of 1024 and a
        // window width of 300, x = 1100 becomes 724.
        window->Move(x > m_width ? m_width - width : x, y > m_height ? 100 : y);
        AddWindow(window);
    }
    if (UIFrameWnd* window = FrameOf(sub))
        window->SetShow(1);
    return sub;
}

void UIWindowMgr::DeleteSubChatWnd(int index) {
    auto it = m_subChatWnds.find(index);
    if (it == m_subChatWnds.end())
        return;
    // Fetched before the erase, which invalidates the iterator.
    UIFrameWnd* window = FrameOf(it->second);
    m_subChatWnds.erase(it);
    RemoveWindow(window);
}

// Closes gaps in the numbering while keeping the order: indexes 0, 2, 5 become 0, 1, 2. A new map
// is filled because keys can't be changed in place, and each window is told its new index so that
// it agrees with its key.
void UIWindowMgr::RenumberSubChatWnds() {
    std::map<int, UISubChatHisWnd*> renumbered;
    int next = 0;
    auto setIndex = GetWindowMakers().setSubChatIndex;
    for (const auto& [index, window] : m_subChatWnds) {
        if (window && setIndex)
            setIndex(window, next);
        renumbered.emplace(next++, window);
    }
    m_subChatWnds = std::move(renumbered);
}

bool UIWindowMgr::IsFriendName(const std::string& name) const {
    return g_session.IsFriendName(name);
}

// The caller must supply a full 24-byte array, as all of it is copied without looking for a
// terminator.
void UIWindowMgr::ReqAddFriend(const char (&name)[24]) {
    constexpr int kAddFriend = PACKET_CZ_ADD_FRIEND;
    const int length = CVelConnection::PacketLengthOf(kAddFriend);
    if (length <= 0)
        return;
    // Holds at least the 2-byte id and the 24-byte name, so the copy fits even if the length table
    // gives less; only the table's length is posted.
    std::vector<uint8_t> packet(std::max<size_t>(size_t(length), 26), 0);
    packet[0] = uint8_t(kAddFriend & 0xFF);
    packet[1] = uint8_t(kAddFriend >> 8);
    std::memcpy(packet.data() + 2, name, 24);
    if (CVelConnection* connection = ConnectionInstance())
        connection->PostPacket(length, packet.data());
}

// ---- the chat window's input line and focus ----

bool UIWindowMgr::PassEscapeToEdit() {
    UIWindow* chat = ChatWnd(*this);
    if (!chat || !m_focusEdit || !m_focusEdit->m_parent || m_focusEdit->m_x == -100)
        return false;
    // The chat window's own input boxes are not its history area: Escape in them goes on to the
    // windows and the menu.
    UIWindow* parent = m_focusEdit->m_parent;
    const bool historyArea = parent->m_parent == chat && dynamic_cast<UIChatHisBox*>(parent);
    if (!historyArea && !IsSubChatWnd(parent))
        return false;
    parent->SendMsg(m_focusEdit, 0, 1, 0, 0, 0);
    return true;
}

void UIWindowMgr::FocusChatInput() {
    if (UIChatInputLine* line = InputLine(*this))
        SetFocusEdit(line->ChatEdit());
}

bool UIWindowMgr::IsChatEditFocused() const {
    const UIChatInputLine* line = InputLine(*this);
    // The null test on the focus matters: without it, no focus and a missing whisper box would
    // compare equal.
    return line && m_focusEdit &&
           (m_focusEdit == line->ChatEdit() || m_focusEdit == line->WhisperEdit());
}

void UIWindowMgr::ClearChatEdit() {
    UIChatInputLine* line = InputLine(*this);
    if (!line || !m_focusEdit)
        return;
    if (m_focusEdit == line->ChatEdit())
        line->ChatEdit()->SetText("");
    else if (UIWhisperEditCtrl* whisper = line->WhisperEdit(); m_focusEdit == whisper)
        whisper->SetText(std::string(whisper->GetText()).c_str());
}

void UIWindowMgr::LayoutChatInputLine() {
    if (UIChatInputLine* line = InputLine(*this))
        line->LayoutInputLine();
}

void UIWindowMgr::ToggleChatInputLine() {
    if (UIChatInputLine* line = InputLine(*this))
        line->ToggleInputLine();
}

// ---- the manager's lists of whisper and sub chat windows ----

bool UIWindowMgr::IsSubChatWnd(const UIWindow* window) const {
    // Frames are compared because the map stores pointers of another class.
    for (const auto& [index, sub] : m_subChatWnds)
        if (FrameOf(sub) == window)
            return true;
    return false;
}

// Removes the entries for a window so that no list keeps a pointer to it. Erase returns the next
// iterator, which keeps the loops valid while entries go.
void UIWindowMgr::ForgetChatWindows(const UIWindow* window) {
    for (auto i = m_whisperWnds.begin(); i != m_whisperWnds.end();)
        i = FrameOf(i->second) == window ? m_whisperWnds.erase(i) : std::next(i);
    for (auto i = m_subChatWnds.begin(); i != m_subChatWnds.end();)
        i = FrameOf(i->second) == window ? m_subChatWnds.erase(i) : std::next(i);
}
