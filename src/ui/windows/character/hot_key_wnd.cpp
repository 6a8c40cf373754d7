/*
 * Lets the player change the hot keys of three lists and hands the result to the Lua scripts,
 * which write the key file. Edits are staged in m_pending by list index and laid over the
 * session's keys by GetRowInfo, so drawing and conflict checks see them before they are applied. A
 * click selects a row, and the next key press goes through OnKey, CheckSpecialRow and FindConflict
 * before SetPending stores it. Three row numbers are in play: the page row as drawn (m_selected),
 * the list row, and the list index that the session and scripts use. OK applies and saves the
 * staged edits, while cancel and close drop them.
 */
#include "ui/windows/character/hot_key_wnd.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

#include "app/lua_host.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "files/file_mgr.h"
#include "platform/files/folders.h"
#include "platform/files/temporary_file.h"
#include "platform/win32_defs.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/control_support.h"
#include "ui/controls/tab_control.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/window_parts.h"
#include "ui/windows/social/new_chat_wnd.h"

namespace {

// The chat-mode box reuses the shared check box id, so SendMsg also compares the sender before
// acting on it.
constexpr int kChatMode = kCheckBox;

constexpr int kMsgTitle = 1494;
constexpr int kMsgHelp = 1486;
constexpr int kMsgLoneModifier = 1487;
constexpr int kMsgInvalid = 1488;
constexpr int kMsgConflict = 1489;
constexpr int kMsgUnnamedKey = 1700;
constexpr int kMsgNoKey = 1518;
constexpr int kMsgSaved = 1707;
constexpr int kMsgChatMode = 1775;
constexpr int kTabCaptions[3] = {1491, 1492, 1493};

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kLineColour = 0xC0C0C0;

// The key file the scripts save, relative to the program folder.
constexpr char kKeyFile[] = "SaveData\\UserKeys_s.lua";

// The row of the second tab that takes the chat-mode keys only.
constexpr int kSpecialTab = 1;
// This is a list index as given by GetHotKeyListIndex, not a row on the page or in the list.
constexpr int kSpecialListIndex = 31;
constexpr int kNumLock = 144;

// Asks a script function for one key record. The scripts count tabs from 1, so tab 0 here is sent
// as 1. A failed call leaves the texts empty, and callers take an empty secondText to mean that
// there is no such entry.
HotKeyInfo ReadScriptKey(DataScript function, int tab, int listIndex) {
    HotKeyInfo info;
    const char* keyText = nullptr;
    const char* actionText = nullptr;
    // The format sends two numbers and takes back two numbers and two strings. The strings arrive
    // as bare pointers and are copied into the record at once.
    if (LuaCall(g_session.m_luaHost, function, "dd>ddss", tab + 1, listIndex, &info.key,
                &info.modifier, &keyText, &actionText)) {
        info.firstText = keyText ? keyText : "";
        info.secondText = actionText ? actionText : "";
    }
    return info;
}

// What the scripts wrote, from the temporary file.
bool ReadWhole(const std::string& path, std::string* text) {
    // Binary mode keeps the bytes as the scripts wrote them, line ends included. An empty file
    // counts as a success with no text; a read error makes the result false even if part of the
    // text has been added.
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        text->append(buf, n);
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

} // namespace

UIHotKeyWnd::UIHotKeyWnd() = default;

UIHotKeyWnd::~UIHotKeyWnd() {
    ClearPending();
    // The help balloon was given to the window manager and is not a child of this window, so it
    // has to be taken out by hand. HasWindow first makes sure the manager still holds it.
    if (m_help && g_windowMgr.HasWindow(m_help))
        g_windowMgr.RemoveWindow(m_help);
}

void UIHotKeyWnd::ClearPending() {
    for (auto& pending : m_pending)
        pending.clear();
}

void UIHotKeyWnd::OnCreate(int w, int h) {
    MakeBaseButton();
    MakeCloseButton("", w);
    // The balloon starts hidden and goes to the manager rather than to AddChild, which is why
    // ShowHelp places it in global coordinates.
    m_help = new (std::nothrow) UITransBalloonText();
    if (m_help) {
        m_help->Create(w, 20);
        m_help->SetText(GetMsgStr(kMsgHelp), 80);
        m_help->SetShow(0);
        g_windowMgr.AddWindow(m_help);
    }
    m_tab = new (std::nothrow) UITabControl();
    if (m_tab) {
        AddChild(m_tab);
        // The same margin as the equipment window's tabs: a caption fills its tab edge to edge
        // without one.
        m_tab->Init(1, 20, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        // The order of the captions fixes the tab numbers 0 to 2 that index m_pending and are
        // passed to the session.
        for (int caption : kTabCaptions)
            m_tab->AddTab(GetMsgStr(caption));
        m_tab->Move(m_marginX, m_marginY + m_titleHeight);
    }
    MakeStateButton(this, "유저인터페이스\\btn_ok", w - 139, h - 25, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_cancel", w - 92, h - 25, kCancel);
    MakeStateButton(this, "유저인터페이스\\btn_reset", 5, h - 25, kReset);
    MakeStateButton(this, "유저인터페이스\\btn_close", w - 46, h - 25, kClose);
    m_chatModeCheck = new (std::nothrow) UICheckBox();
    if (m_chatModeCheck) {
        m_chatModeCheck->Create(150, 12);
        m_chatModeCheck->SetBitmapsAndLabel(UIPathText("유저인터페이스\\checkbox_1.bmp").c_str(),
                                            UIPathText("유저인터페이스\\checkbox_0.bmp").c_str(),
                                            GetMsgStr(kMsgChatMode));
        m_chatModeCheck->m_id = kChatMode;
        AddChild(m_chatModeCheck);
        m_chatModeCheck->Move(80, h - 22);
        // The box starts from the manager's flag, the same one the kChatMode command writes back.
        m_chatModeCheck->SetCheckNoNotify(g_windowMgr.m_bCanSetChatMode ? 1 : 0);
    }
    auto arrow = [this](const char* picture, int x, int tip, int id) {
        auto* button = new (std::nothrow) UIBitmapButton();
        if (!button)
            return button;
        const std::string name = UIPathText(picture);
        // One picture stands in for the four button states, so a disabled arrow looks no different
        // by its picture.
        for (int kind = 0; kind < 4; ++kind)
            button->SetBitmapName(name.c_str(), kind);
        button->Create(button->m_widest, button->m_tallest);
        button->Move(x, 25);
        button->m_id = id;
        button->SetToolTip(GetMsgStr(tip));
        // Arrows start disabled; UpdatePageButtons enables them once the list is known to need
        // pages.
        button->SetDisabled(1);
        AddChild(button);
        return button;
    };
    m_prevPage = arrow("유저인터페이스\\basic_interface\\arw_left.bmp", w - 80, 1053, kPrevPage);
    m_nextPage = arrow("유저인터페이스\\basic_interface\\arw_right.bmp", w - 20, 1054, kNextPage);
    // A first list longer than a page is paged from the start.
    ComputePaging(true);
}

// Works out from the current tab's length whether pages are needed and how many, then sets the
// arrows. The count rounds up: if a page held 30 rows, 61 rows would give (61 + 29) / 30 = 3
// pages. An unpaged list has a page count of 0 but still stands on page 1.
void UIHotKeyWnd::ComputePaging(bool firstPage) {
    const int rows = g_session.GetOriginalHotKeyListSize(m_curTab);
    m_isPaged = rows > kRowsPerPage ? 1 : 0;
    m_pageCount = m_isPaged ? (rows + kRowsPerPage - 1) / kRowsPerPage : 0;
    if (firstPage || !m_isPaged)
        m_page = 1;
    // std::clamp needs an upper bound no lower than the lower one, so a page count of 0 is raised
    // to 1. A list that has become shorter pulls the page back to its last one.
    m_page = std::clamp(m_page, 1, std::max(m_pageCount, 1));
    if (m_isPaged) {
        UpdatePageButtons();
    } else {
        if (m_prevPage)
            m_prevPage->SetDisabled(1);
        if (m_nextPage)
            m_nextPage->SetDisabled(1);
        Invalidate();
    }
}

// Pages count from 1, so the left arrow is off on page 1 and the right arrow on page m_pageCount.
void UIHotKeyWnd::UpdatePageButtons() {
    if (m_prevPage)
        m_prevPage->SetDisabled(m_page > 1 ? 0 : 1);
    if (m_nextPage)
        m_nextPage->SetDisabled(m_page < m_pageCount ? 0 : 1);
    Invalidate();
}

// Gives the record as the player should see it now: the staged edit if there is one, otherwise the
// session's key. A bad tab or row gives an empty record, which drawing and row counting skip.
HotKeyInfo UIHotKeyWnd::GetRowInfo(int tab, int row) {
    if (tab < 0 || tab > 2)
        return HotKeyInfo();
    const int index = g_session.GetHotKeyListIndex(tab, row);
    if (index < 0)
        return HotKeyInfo();
    auto it = m_pending[tab].find(index);
    // A staged entry without secondText does not hide the session's record, so anything staged has
    // to carry that text along.
    if (it != m_pending[tab].end() && !it->second.secondText.empty())
        return it->second;
    return g_session.GetHotKey(tab, index);
}

// Turns a drawn row into a list row by counting the way OnDraw does. Rows without secondText are
// not drawn and take no place: if list row 1 is empty, page row 1 is list row 2. The result is -1
// when nothing is drawn there.
int UIHotKeyWnd::ListRowOfPageRow(int pageRow) {
    if (pageRow < 0)
        return -1;
    const int size = g_session.GetOriginalHotKeyListSize(m_curTab);
    const int first = m_isPaged ? kRowsPerPage * (m_page - 1) : 0;
    const int last = m_isPaged ? std::min(size, first + kRowsPerPage) : size;
    int drawn = 0;
    for (int i = first; i < last; ++i) {
        if (GetRowInfo(m_curTab, i).secondText.empty())
            continue;
        // The count goes up for each drawn row, whether or not it is the wanted one.
        if (drawn++ == pageRow)
            return i;
    }
    return -1;
}

// Returns the page row under a point, or -1 outside the list or on a place with no entry. It
// relies on the title and bar heights that OnDraw last stored.
int UIHotKeyWnd::RowAt(int x, int y) {
    const int top = m_tabHeight + m_titleHeight + m_marginY;
    if (x < m_marginX || x > m_w - m_marginX || y < top || y > m_h - m_barHeight - m_marginY)
        return -1;
    int row = (y - (20 + m_titleHeight + 3)) / m_rowHeight;
    if (row < 0 || row >= m_rowsPerColumn)
        return -1;
    // The right column continues the left one. With 18 rows to a column, the third row on the
    // right would be 2 + 18 = 20.
    if (x > m_w / 2)
        row += m_rowsPerColumn;
    return ListRowOfPageRow(row) >= 0 ? row : -1;
}

void UIHotKeyWnd::OnDraw() {
    // A window no taller than its title bar has no list to draw.
    if (m_h <= m_titleHeight)
        return;
    m_titleHeight = DrawTitleBar(true, GetMsgStr(kMsgTitle), m_w);
    if (m_titleHeight <= 0)
        m_titleHeight = 17;
    DrawBody(m_titleHeight, m_w, nullptr);
    m_barHeight = DrawButtonBar(0, m_w, 2);
    const int listTop = 20 + m_titleHeight + m_marginY;
    const int half = m_w / 2;
    const int size = g_session.GetOriginalHotKeyListSize(m_curTab);
    const int first = m_isPaged ? kRowsPerPage * (m_page - 1) : 0;
    const int last = m_isPaged ? std::min(size, first + kRowsPerPage) : size;
    int d = 0;
    // The counter d numbers the drawn rows and i the list rows. Only d can be compared with
    // m_selected, and the skipping here must stay the same as in ListRowOfPageRow, or a click
    // would pick another row than the one shown.
    for (int i = first; i < last; ++i) {
        HotKeyInfo info = GetRowInfo(m_curTab, i);
        if (info.secondText.empty())
            continue;
        // The placeholder goes into a local copy and is never stored. A key without a name and a
        // row without a key get different texts.
        if (info.firstText.empty())
            info.firstText = GetMsgStr(info.key != 0 ? kMsgUnnamedKey : kMsgNoKey);
        // With 18 rows to a column, d = 20 gives column 1 and, further down, row 20 % 18 = 2.
        const int column = d / m_rowsPerColumn;
        const int columnX = column == 0 ? m_marginX : half;
        const int keyX = column == 0 ? half - m_keyBoxWidth : m_w - m_keyBoxWidth - m_marginX;
        const int y = m_titleHeight + (d % m_rowsPerColumn) * m_rowHeight + m_marginY + 20;
        // The highlight comes before the key box, the lines and the text, which are painted over
        // it.
        if (d == m_selected)
            DrawBox(columnX + 1, y, half - m_marginX - 1, 19, 0xE1E1FF);
        DrawBox(keyX, y, m_keyBoxWidth, 19, 0xDFFFFE);
        DrawBox(columnX, y + 19, m_textWidth + m_keyBoxWidth, 1, kLineColour);
        DrawBox(keyX - 1, y, 1, 19, kLineColour);
        const int textArea = half - m_marginX - m_keyBoxWidth;
        const int actionW = GetTextWidth(info.secondText.c_str(), 0, 0, 12, false);
        TextOutA(columnX + (textArea - actionW) / 2, y + 5, info.secondText.c_str(), 0, 0, 12, 0);
        const int keyW = GetTextWidth(info.firstText.c_str(), 0, 0, 12, false);
        TextOutA(keyX + (m_keyBoxWidth - keyW) / 2, y + 5, info.firstText.c_str(), 0, 0, 12, 0);
        ++d;
    }
    if (m_isPaged && m_prevPage) {
        char page[16], count[16], both[32];
        std::snprintf(page, sizeof page, "%d", m_page);
        std::snprintf(count, sizeof count, " / %d", m_pageCount);
        std::snprintf(both, sizeof both, "%d / %d", m_page, m_pageCount);
        // The label is measured as one string so that its two colours are centred together. The 60
        // is the distance between the arrows' left edges, w - 80 and w - 20, so the label sits in
        // the middle of the pair.
        const int x =
            m_prevPage->m_x + (m_prevPage->m_w - GetTextWidth(both, 0, 0, 11, false) + 60) / 2;
        TextOutWithOutline(x, 25, page, 0, 0x7F3CFF, kWhite, 0, 11, false);
        TextOutWithOutline(x + GetTextWidth(page, 0, 0, 11, false), 25, count, 0, 0x666666, kWhite,
                           0, 11, false);
    }
    const int bottom = m_h - m_barHeight;
    // A window too short for the list would give a negative height, which is cut to 0.
    DrawFrame(m_marginX, listTop, m_w - 2 * m_marginX, std::max(bottom - listTop, 0), kLineColour);
    DrawBox(half, listTop, 1, std::max(bottom - listTop, 0), kLineColour);
    DrawBox(m_marginX, listTop - 3, 1, 3, kLineColour);
    DrawBox(m_w - m_marginX - 1, listTop - 3, 1, 3, kLineColour);
    const int tabsEnd = m_tab ? m_tab->m_x + m_tab->m_w : m_marginX;
    DrawBox(tabsEnd, listTop - 1, std::max(m_w - m_marginX - tabsEnd, 0), 1, kLineColour);
    if (m_selected >= 0 && m_help) {
        // The white strip lies one row above the selected one, behind the help balloon. For the
        // top row of a column the factor is -1, so it moves up over the tabs. ShowHelp uses the
        // same sum and must be changed along with this one.
        const int y =
            m_titleHeight + (m_selected % m_rowsPerColumn - 1) * m_rowHeight + m_marginY + 20;
        DrawBox((m_w - m_help->m_w) / 2, y, m_help->m_w, 19, kWhite);
    }
}

// Changes the balloon's text and colour and moves it to the selected row, but does not make it
// visible; OnLBtnDown does that. Without a selection it stays where it was.
void UIHotKeyWnd::ShowHelp(int msg, uint32_t colour) {
    if (!m_help)
        return;
    m_help->SetColoredText(GetMsgStr(msg), colour);
    if (m_selected >= 0) {
        int gx = 0, gy = 0;
        GetGlobalCoor(gx, gy);
        const int y =
            (m_selected % m_rowsPerColumn - 1) * m_rowHeight + m_marginY + 20 + m_titleHeight;
        m_help->Move(gx + (m_w - m_help->m_w) / 2, gy + y);
    }
}

void UIHotKeyWnd::OnLBtnDown(int x, int y) {
    // Presses on the title bar belong to the frame and leave the selection as it is.
    if (y < m_titleHeight) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    const int before = m_selected;
    m_selected = RowAt(x, y);
    if (m_help) {
        // A click beside the entries deselects, and the balloon goes with the selection. For a
        // chosen row the balloon is placed first and shown afterwards.
        if (m_selected < 0) {
            m_help->SetShow(0);
        } else {
            ShowHelp(kMsgHelp, kWhite);
            m_help->SetShow(1);
            g_windowMgr.BringToTop(m_help);
        }
    }
    if (m_selected != before)
        Invalidate();
}

// The empty body keeps right clicks from reaching the base class.
void UIHotKeyWnd::OnRBtnDown(int, int) {}

// Tightens the verdict on a key press for the one row that takes chat-mode keys; other rows get
// their code back unchanged. In OnKey, code 1 stops silently, 2 and 3 stop with a message, and 4
// goes on to the conflict check. The key itself is read from the window manager, so its m_key and
// m_keyModifier must be set before the message arrives.
int UIHotKeyWnd::CheckSpecialRow(int code) {
    const int listRow = ListRowOfPageRow(m_selected);
    if (m_curTab != kSpecialTab || listRow < 0 ||
        g_session.GetHotKeyListIndex(m_curTab, listRow) != kSpecialListIndex)
        return code;
    const int key = g_windowMgr.m_key, modifier = g_windowMgr.m_keyModifier;
    if (key == VK_MENU)
        return 3;
    // Combinations with Alt, Ctrl or Shift are refused on this row, and so are Ctrl and Shift
    // pressed by themselves.
    if (modifier == VK_MENU || modifier == VK_CONTROL || modifier == VK_SHIFT ||
        key == VK_CONTROL || key == VK_SHIFT)
        return 3;
    if (key == VK_SPACE || key == kNumLock)
        return modifier != 0 ? 4 : 2;
    // A plain key that would pass elsewhere is accepted here only if IsCommandKey knows it.
    if (code == 4 && modifier == 0 && !UIWindowMgr::IsCommandKey(key))
        return 3;
    return code;
}

// Looks through the three lists for the pressed combination and returns 1 to stop or 0 to go on.
// It compares staged records, so a key freed earlier in this window no longer counts as taken. The
// search ends at the first match.
int UIHotKeyWnd::FindConflict() {
    const int key = g_windowMgr.m_key, modifier = g_windowMgr.m_keyModifier;
    const int selectedRow = ListRowOfPageRow(m_selected);
    for (int tab = 0; tab < 3; ++tab) {
        for (int row = 0, n = g_session.GetOriginalHotKeyListSize(tab); row < n; ++row) {
            HotKeyInfo info = GetRowInfo(tab, row);
            if (info.key != key || info.modifier != modifier)
                continue;
            // The row already has this key, so there is nothing to change and nothing to ask.
            if (tab == m_curTab && row == selectedRow)
                return 1;
            const std::string question = FormatMsg(kMsgConflict, {info.secondText});
            if (g_windowMgr.ErrorMsg(question.c_str(), 2, 0, 0, 0, MessageTitle()) != kYes)
                return 1;
            // On a yes the other entry loses its key but keeps its secondText, without which
            // GetRowInfo would ignore the staged record and show the old key again. The change is
            // staged like any other, so cancel undoes it.
            info.key = 0;
            info.modifier = 0;
            info.firstText.clear();
            SetPending(tab, g_session.GetHotKeyListIndex(tab, row), info);
            return 0;
        }
    }
    return 0;
}

int UIHotKeyWnd::OnKey(int code) {
    // The ordinary help text comes back first, so that a warning from the previous key press does
    // not linger.
    ShowHelp(kMsgHelp, kWhite);
    Invalidate();
    const int listRow = ListRowOfPageRow(m_selected);
    if (listRow < 0)
        return 0;
    // The special row is checked first because it can still turn a code into 4 or take a 4 away.
    // FindConflict then replaces the 4 with 0 or 1.
    code = CheckSpecialRow(code);
    if (code == 4)
        code = FindConflict();
    switch (code) {
    case 1:
        return 0;
    case 2:
        ShowHelp(kMsgLoneModifier, kYellow);
        return 0;
    case 3:
        ShowHelp(kMsgInvalid, kYellow);
        return 0;
    default:
        break;
    }
    HotKeyInfo record = GetRowInfo(m_curTab, listRow);
    const int key = g_windowMgr.m_key, modifier = g_windowMgr.m_keyModifier;
    // Escape takes the key off the row. The record keeps its secondText and is drawn with the
    // kMsgNoKey text.
    if (key == VK_ESCAPE) {
        record.key = 0;
        record.modifier = 0;
        record.firstText.clear();
    } else {
        record.key = key;
        record.modifier = modifier;
        const char* text = nullptr;
        // The old key name is cleared before the script is asked. If the call fails, the name
        // stays empty and OnDraw shows kMsgUnnamedKey instead of a wrong name.
        record.firstText.clear();
        if (LuaCall(g_session.m_luaHost, DataScript::GetKeyDes, "dd>s", key, modifier, &text) &&
            text)
            record.firstText = text;
    }
    SetPending(m_curTab, g_session.GetHotKeyListIndex(m_curTab, listRow), record);
    Invalidate();
    return 1;
}

// Adds a staged record or overwrites the one already there. The range check comes before m_pending
// is indexed, and it also drops rows for which the session gave no list index. The record is a
// copy, so its strings can be moved out.
void UIHotKeyWnd::SetPending(int tab, int listIndex, HotKeyInfo record) {
    if (tab < 0 || tab > 2 || listIndex < 0)
        return;
    HotKeyInfo& entry = m_pending[tab][listIndex];
    entry.key = record.key;
    entry.modifier = record.modifier;
    entry.firstText = std::move(record.firstText);
    entry.secondText = std::move(record.secondText);
}

// Saves the key file by way of a temporary one and returns false if the scripts, the reading back
// or the replacing fails.
bool UIHotKeyWnd::SaveKeyFile() {
    std::string finalPath;
    // If the path cannot be resolved, the folder is made and the disk listings are forgotten, so
    // that the second try looks at the disk afresh.
    if (!g_fileMgr.DiskPath(kKeyFile, true, &finalPath)) {
        MakeDirs((g_fileMgr.GetDiskRoot() + "/SaveData").c_str());
        g_fileMgr.ForgetDiskListings();
        if (!g_fileMgr.DiskPath(kKeyFile, true, &finalPath))
            return false;
    }
    // The scripts write a temporary file that then replaces the old one whole.
    const std::string temporary = finalPath + ".tmp";
    // A leftover from an earlier run must go, or it could be read below as if the scripts had just
    // written it.
    std::remove(temporary.c_str());
    SetScriptIoRedirect(kKeyFile, temporary.c_str());
    const bool scripted = LuaCall(g_session.m_luaHost, DataScript::SaveUserHotKeys, "s", kKeyFile);
    // The redirect is lifted before the result is looked at, so it does not outlast a failed
    // script call.
    SetScriptIoRedirect(kKeyFile, nullptr);
    std::string text;
    // On failure only the temporary file is removed; the player's existing key file is not
    // touched.
    if (!scripted || !ReadWhole(temporary, &text)) {
        std::remove(temporary.c_str());
        return false;
    }
    const bool replaced =
        platform::ReplaceFileDurably(temporary, finalPath, text.data(), text.size());
    g_fileMgr.ForgetDiskListings();
    return replaced;
}

// Sends the staged records to the scripts first, since SaveUserHotKeys writes what the scripts
// hold. If saving fails, the scripts keep the new keys and no chat line appears. The staged
// records stay in place until the window is destroyed.
void UIHotKeyWnd::ApplyChanges() {
    for (int tab = 0; tab < 3; ++tab)
        for (const auto& [index, info] : m_pending[tab])
            LuaCall(g_session.m_luaHost, DataScript::ChangeUserHotKey, "ddsdd", tab + 1, index,
                    info.secondText.c_str(), info.key, info.modifier);
    if (!SaveKeyFile())
        return;
    const std::string line = FormatMsg(kMsgSaved, {g_fileMgr.GetDiskRoot(), kKeyFile});
    // The text travels as a bare pointer in an integer argument, so line has to live until the
    // call returns.
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(line.c_str()), kYellow, 0, 0);
}

// Stages the original keys for the three lists without applying them: OK is still needed, and
// cancel goes back to the keys in use. Edits staged before are dropped first.
void UIHotKeyWnd::StageDefaults() {
    m_selected = -1;
    for (int tab = 0; tab < 3; ++tab) {
        m_pending[tab].clear();
        for (int row = 0, n = g_session.GetOriginalHotKeyListSize(tab); row < n; ++row) {
            const int index = g_session.GetHotKeyListIndex(tab, row);
            if (index < 0)
                continue;
            // Entries the user's key table does not have are passed over, so a reset does not
            // bring back rows that are absent there.
            if (ReadScriptKey(DataScript::GetUserHotKeyInfo, tab, index).secondText.empty())
                continue;
            HotKeyInfo original = ReadScriptKey(DataScript::GetOriginalHotKeyInfo, tab, index);
            if (!original.secondText.empty())
                SetPending(tab, index, original);
        }
    }
    Invalidate();
}

intptr_t UIHotKeyWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    // Here a is the verdict code that OnKey starts from; the key itself is in the window manager.
    if (message == WM_KEYDOWN)
        return OnKey(int(a));
    if (message == kWndMsgSelectTab) {
        const int tab = int(a);
        if (tab < 0 || tab > 2)
            return 0;
        // The selection is a row of the shown list, so it means nothing on another tab and is
        // dropped together with the balloon. Choosing the current tab again keeps the selection
        // and the page.
        const bool otherTab = tab != m_curTab;
        if (otherTab) {
            m_selected = -1;
            m_curTab = tab;
            if (m_help)
                m_help->SetShow(0);
        }
        // Paging follows the chosen list every time, the current one chosen again too.
        ComputePaging(otherTab);
        return 0;
    }
    if (message != kWndMsgCommand)
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case kOk:
        ApplyChanges();
        g_windowMgr.DeleteWindow(kHotKeyWnd);
        break;
    case kClose:
        g_windowMgr.DeleteWindow(kHotKeyWnd);
        break;
    // Cancel drops the staged edits but keeps the window open, unlike close.
    case kCancel:
        m_selected = -1;
        ClearPending();
        Invalidate();
        break;
    case kChatMode:
        if (sender == m_chatModeCheck) {
            g_windowMgr.m_bCanSetChatMode = b ? 1 : 0;
            // The open chat window follows at once: it is redrawn when the box is ticked, and
            // ToggleInputLine is called when the tick is removed.
            if (UIWindow* chat = g_windowMgr.GetWindow(kNewChatWnd)) {
                if (b)
                    chat->Invalidate();
                else if (auto* newChat = dynamic_cast<UINewChatWnd*>(chat))
                    newChat->ToggleInputLine();
            }
        }
        break;
    case kPrevPage:
        // Both page steps stop at the ends, so a command that arrives on the first or last page
        // changes nothing.
        m_page = std::max(m_page - 1, 1);
        UpdatePageButtons();
        break;
    case kNextPage:
        m_page = std::min(m_page + 1, std::max(m_pageCount, 1));
        UpdatePageButtons();
        break;
    case kReset:
        StageDefaults();
        break;
    default:
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    return 0;
}
