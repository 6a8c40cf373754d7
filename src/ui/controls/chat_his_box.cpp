/*
 * Keeps a chat as parallel lists: the wrapped rows with their colours and sender names, and a
 * store of the unwrapped lines. AddTextWrapped cuts a text to the box width and hands the pieces
 * to AddLine, while Rewrap discards the rows and builds them again from the store. Showing a line
 * does not store it, so a line that must survive a rewrap also needs StoreSourceLine, called
 * first. The derived boxes change bars, background and mouse handling but reuse this storage.
 */
#include "ui/controls/chat_his_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/app_globals.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/client_locale.h"
#include "common/file_names.h"
#include "net/crypto/md5.h"
#include "platform/files/folders.h"
#include "platform/files/private_files.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/scroll_bar.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FFu;

// Keeps the newer half of a list: entries h .. 2h - 1 move to 0 .. h - 1.
template <class T> void KeepNewerHalf(std::vector<T>& list) {
    // With 240 entries h is 120: entries 120 to 239 move to 0 to 119 and the tail is cut. Lists of
    // equal length are cut alike, so an index still means the same line in each.
    const size_t h = list.size() / 2;
    std::move(list.begin() + std::ptrdiff_t(h), list.begin() + std::ptrdiff_t(2 * h), list.begin());
    list.resize(h);
}

// Relative, without "..", a drive or a device: a path that stays in the base folder.
bool StaysInBaseFolder(const std::string& path) {
    return !path.empty() && IsContainedRelativePath(path) && path.back() != '/' &&
           path.back() != '\\';
}

// Every row with CR LF, and for a report the key line of their digest, as a new file that only
// its user may read: a log of a conversation never replaces an older one.
bool WriteRows(const char* path, const std::vector<std::string>& rows, bool withKey) {
    if (!path || !StaysInBaseFolder(path))
        return false;
    // The digest takes the same bytes as the text, CR LF included. The key line is added after
    // Final and is not part of what it covers.
    std::string text;
    CMD5Context digest;
    digest.Init();
    for (const std::string& row : rows) {
        const std::string line = row + "\r\n";
        text += line;
        digest.Update(reinterpret_cast<const uint8_t*>(line.data()), int(line.size()));
    }
    if (withKey) {
        // The program's own MD5 cannot fail, so a report always gets its key.
        uint8_t hash[16];
        digest.Final(hash);
        text += "Key value:" + ReportKey(hash);
    }
    return platform::WriteNewPrivateFile(BaseFolderPath(path), text.data(), text.size(), nullptr);
}

} // namespace

std::string ReportKey(const uint8_t (&hash)[16]) {
    static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string key(28, '0');
    for (int i = 0; i < 4; ++i) {
        // Hash bytes 37, 0, 0, 0 give n = 37: 37 % 36 writes "1", then n = 1 writes another "1",
        // so the group reads "1100000". Seven places hold any 32-bit value, since 36 to the 7th is
        // about 78 billion.
        uint32_t n = uint32_t(hash[4 * i]) | uint32_t(hash[4 * i + 1]) << 8 |
                     uint32_t(hash[4 * i + 2]) << 16 | uint32_t(hash[4 * i + 3]) << 24;
        for (int d = 0; n != 0 && d < 7; ++d, n /= 36)
            key[size_t(7 * i + d)] = kDigits[n % 36];
    }
    return key;
}

UIChatHisBox::UIChatHisBox() {
    m_rowHeight = 14;
    m_rows.reserve(m_maxLines);
    m_lineColours.reserve(m_maxLines);
    m_lineNames.reserve(m_maxLines);
    m_sourceTexts.reserve(m_maxLines);
    m_sourceColours.reserve(m_maxLines);
    m_sourceNames.reserve(m_maxLines);
}

UIChatHisBox::~UIChatHisBox() = default;

std::string BaseFolderPath(const char* path) {
    return std::string(g_baseDir[0] ? g_baseDir : ".") + "/" + ToLocalPath(path);
}

int UIChatHisBox::SaveToFile(const char* path) const {
    return WriteRows(path, m_rows, false) ? 1 : 0;
}

int UIChatHisBox::SaveReport(const char* path) const {
    return WriteRows(path, m_rows, true) ? 1 : 0;
}

void UIChatHisBox::Resize(int w, int h) {
    UIListBox::Resize(w, h);
    const int first = m_scrolling ? int(m_rows.size()) - Visible() : 0;
    m_firstRow = first;
    if (m_vBar) {
        m_vBar->SetPos(first);
        m_vBar->Move(w - 13, 0);
        if (m_scrolling)
            m_vBar->Invalidate();
    }
}

void UIChatHisBox::Resize(int w, int h, bool rewrap) {
    // Read before Resize replaces m_w. Only a new width changes where lines break, so a new height
    // alone needs no rewrap.
    const int oldWidth = m_w;
    Resize(w, h);
    if (oldWidth != w && rewrap)
        Rewrap();
}

bool UIChatHisBox::IsMouseThrough() {
    return true;
}

void UIChatHisBox::SetShow(int flag) {
    m_show = flag;
    if (flag)
        Invalidate();
}

void UIChatHisBox::OnCreate(int w, int h) {
    m_vBar = AttachScrollBar(this, new (std::nothrow) UIScrollBar2(), 1, 0, h, w - 13, 0);
    m_hBar = AttachScrollBar(this, new (std::nothrow) UIScrollBar2(), 0, w - 13, 0, 0, h - 13);
}

void UIChatHisBox::CreateAt(int x, int y, int w, int h, int) {
    UIListBox::CreateAt(x, y, w, h, 1);
}

void UIChatHisBox::OnLBtnDown(int x, int y) {
    m_selected = GetRowAt(x, y);
}

void UIChatHisBox::OnLBtnDblClk(int, int) {
    if (m_selected < 0 || size_t(m_selected) >= m_lineNames.size() || !m_parent)
        return;
    const std::string& name = m_lineNames[size_t(m_selected)];
    // The pointer leads into m_lineNames and is good only until that entry changes, so a receiver
    // that needs the name later must copy it.
    if (!name.empty())
        m_parent->SendMsg(this, 6, kWhisperName, reinterpret_cast<intptr_t>(name.c_str()), 0, 0);
}

void UIChatHisBox::OnLBtnUp(int, int) {}

void UIChatHisBox::ClearItems() {
    // The source store is left alone because Rewrap begins with this call and then reads it. Lines
    // still stored come back at the next rewrap.
    UIListBox::ClearItems();
    m_lineColours.clear();
    m_lineNames.clear();
}

bool UIChatHisBox::AtBottom() const {
    // Must be asked before a row is added: with 30 rows, 10 visible and m_firstRow 20 the view is
    // at the end, but at 31 rows the same position no longer counts.
    return m_scrolling == 0 || m_firstRow == int(m_rows.size()) - Visible();
}

void UIChatHisBox::FollowNewest() {
    m_firstRow = int(m_rows.size()) - Visible();
    if (m_vBar) {
        m_vBar->SetPos(m_firstRow);
        m_vBar->Invalidate();
    }
}

void UIChatHisBox::AddLine(const char* text, uint32_t colour, const char* name) {
    const bool atBottom = AtBottom();
    // Trimming comes before the new entry goes in: 240 rows become 120, and this line makes 121.
    if (m_rows.size() >= m_maxLines)
        TrimLines();
    m_lineNames.emplace_back(name ? name : "");
    m_lineColours.push_back(colour);
    AddItem(text);
    if (m_scrolling == 1 && atBottom)
        FollowNewest();
    Invalidate();
}

void UIChatHisBox::AddTextWrapped(const char* text, uint32_t colour, const char* name) {
    // The pieces' room is kept from line to line: a chat line wraps for every box it is shown in.
    static std::vector<std::string> pieces;
    // The list is shared by all boxes and is walked while AddLine runs, so an AddLine override
    // must not call back into this method.
    pieces.clear();
    // Once a bar exists its 16 pixels stay free, scrolling or not: a 300-pixel box wraps at 284,
    // and rows keep their breaks when scrolling starts.
    SplitTextByWidth(text ? text : "", pieces, m_vBar ? m_w - 16 : m_w);
    for (const std::string& piece : pieces)
        AddLine(piece.c_str(), colour, name);
}

void UIChatHisBox::StoreSourceLine(const char* text, uint32_t colour, const char* name) {
    // Trimming a full store rebuilds the rows without the line being stored here. If
    // AddTextWrapped had already shown that line, its rows would vanish, hence store first and
    // show second.
    if (m_sourceTexts.size() >= m_maxLines)
        TrimSourceLines();
    m_sourceTexts.emplace_back(text ? text : "");
    m_sourceColours.push_back(colour);
    m_sourceNames.emplace_back(name ? name : "");
}

void UIChatHisBox::Rewrap() {
    ClearItems();
    for (size_t i = 0; i < m_sourceTexts.size(); ++i)
        AddTextWrapped(m_sourceTexts[i].c_str(), m_sourceColours[i], m_sourceNames[i].c_str());
    UpdateScrollBar();
}

void UIChatHisBox::CopySourceLines(const UIChatHisBox& other) {
    m_sourceTexts = other.m_sourceTexts;
    m_sourceColours = other.m_sourceColours;
    m_sourceNames = other.m_sourceNames;
    Rewrap();
}

void UIChatHisBox::TrimLines() {
    // Counted before the lists shrink. Of 240 rows 120 go, so a view starting at row 150 moves to
    // 30 and one at 50 stops at 0.
    const int dropped = int(m_rows.size() / 2);
    KeepNewerHalf(m_rows);
    KeepNewerHalf(m_lineColours);
    KeepNewerHalf(m_lineNames);
    // The rows move up by the half dropped: the view moves with them, so that a player who
    // scrolled up keeps the same lines in view instead of rows past the end.
    m_firstRow = std::max(m_firstRow - dropped, 0);
    UpdateScrollBar();
    if (m_vBar && m_scrolling)
        m_vBar->SetPos(m_firstRow);
}

void UIChatHisBox::TrimSourceLines() {
    KeepNewerHalf(m_sourceTexts);
    KeepNewerHalf(m_sourceColours);
    KeepNewerHalf(m_sourceNames);
    Rewrap();
}

std::string UIChatHisBox::GetLineName(int index) const {
    return index >= 0 && size_t(index) < m_lineNames.size() ? m_lineNames[size_t(index)]
                                                            : std::string();
}

uint32_t UIChatHisBox::LineColour(int row) const {
    // The cast turns a negative row into a huge index, so one test covers both ends. Such a row
    // gets colour 0.
    return size_t(row) < m_lineColours.size() ? m_lineColours[size_t(row)] : 0;
}

int UIChatHisBox::RightAlignedX(const std::string& row, int margin) const {
    if (g_serviceType != kServiceUae || !g_windowMgr.m_isRightToLeft)
        return -1;
    // Width 300, text 100 and margin 19 give x 181. A row too wide for the box gives a negative
    // value, which the callers treat like -1 and draw at x 2.
    return m_w - GetTextWidth(row.c_str(), row.size(), 0, 12, false) - margin;
}

void UIChatHisBox::OnDraw() {
    ClearDC(kColourKey);
    if (m_parent && m_x >= 0 && m_y >= 0)
        m_parent->SendMsg(this, 116, 0, 0, 0, 0);
    const int last = std::min(m_firstRow + Visible(), int(m_rows.size()));
    // r is the index in the list and i the place on screen. The max covers a negative m_firstRow:
    // at -7 with 10 visible and 3 rows, r runs from 0 to 2.
    for (int r = std::max(m_firstRow, 0), i = 0; r < last; ++r, ++i) {
        const std::string& row = m_rows[size_t(r)];
        const int y = i * m_rowHeight, right = RightAlignedX(row, 19);
        const int x = right < 0 ? 2 : right;
        TextOutA(x + 1, y + 4, row.c_str(), row.size(), 0, 12, 0);
        TextOutA(x, y + 3, row.c_str(), row.size(), 0, 12, LineColour(r));
    }
}

bool UIChatHisBox2::IsMouseThrough() {
    return false;
}

void UIChatHisBox2::OnCreate(int w, int h) {
    m_vBar = AttachScrollBar(this, new (std::nothrow) UIScrollBar(), 1, 0, h, w - 13, 0);
    m_hBar = AttachScrollBar(this, new (std::nothrow) UIScrollBar2(), 0, w - 13, 0, 0, h - 13);
}

void UIChatHisBox2::CreateAt(int x, int y, int w, int h, int) {
    UIListBox::CreateAt(x, y, w, h, 0);
}

void UIChatHisBox2::OnRBtnUp(int x, int y) {
    // The parent gets the point in its own coordinates: (5, 6) in a box at (10, 40) becomes (15,
    // 46).
    if (m_parent)
        m_parent->OnRBtnUp(x + m_x, y + m_y);
}

void UIChatHisBox2::OnDraw() {
    ClearDC(RGB(m_backRgb2[0], m_backRgb2[1], m_backRgb2[2]));
    const int last = std::min(m_firstRow + Visible(), int(m_rows.size()));
    for (int r = std::max(m_firstRow, 0), i = 0; r < last; ++r, ++i) {
        const std::string& row = m_rows[size_t(r)];
        const int right = RightAlignedX(row, 19);
        TextOutA(right < 0 ? 2 : right, i * m_rowHeight + 3, row.c_str(), row.size(), 0, 12,
                 LineColour(r));
    }
}

void UIMemberListBox::OnDraw() {
    ClearDC(RGB(m_backRgb2[0], m_backRgb2[1], m_backRgb2[2]));
    const int last = std::min(m_firstRow + Visible(), int(m_rows.size()));
    for (int r = std::max(m_firstRow, 0), i = 0; r < last; ++r, ++i) {
        const int y = i * m_rowHeight;
        if (r == m_selected)
            DrawBox(0, y + 1, m_w, m_rowHeight, RGB(50, 200, 200));
        const std::string& row = m_rows[size_t(r)];
        TextOutA(2, y + 3, row.c_str(), row.size(), 0, 12, LineColour(r));
    }
}

void UIMemberListBox::OnLBtnDown(int x, int y) {
    m_selected = GetRowAt(x, y);
    Invalidate();
}

void UIMemberListBox::OnRBtnDown(int x, int y) {
    // The right button selects as well, because the message sent on its release carries no row and
    // the receiver has to look at m_selected.
    UIMemberListBox::OnLBtnDown(x, y);
}

void UIMemberListBox::OnMouseHover(int, int y) {
    if (m_rowHeight <= 0)
        return;
    const int r = m_firstRow + y / m_rowHeight;
    if (r < m_firstRow || r >= std::min(m_firstRow + Visible(), int(m_rows.size())) || r < 0)
        return;
    const std::string& row = m_rows[size_t(r)];
    if (GetTextWidth(row.c_str(), row.size(), 0, 12, false) <= m_w - 15 * m_scrolling)
        return;
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode)
        return;
    // Snaps to the top of the row: y 37 at row height 14 lies in row 2, so sy is 28. GetGlobalCoor
    // then converts both values in place.
    int sx = -4, sy = (y / m_rowHeight) * m_rowHeight;
    GetGlobalCoor(sx, sy);
    mode->ShowTooltip(row.c_str(), sx, sy, 0xFFFFFFFFu);
}

void UIMemberListBox::OnRBtnUp(int, int) {
    if (m_parent)
        m_parent->SendMsg(nullptr, kWndMsgMemberMenu, 0, 0, 0, 0);
}

void UIChatHisBox3::Resize(int w, int h) {
    // Goes straight to UIWindow and so skips the jump to the newest rows in UIChatHisBox::Resize.
    UIWindow::Resize(w, h);
    if (m_vBar) {
        m_vBar->Resize(9, h);
        m_vBar->Move(w - 10, 0);
    }
    if (m_hBar) {
        m_hBar->Resize(w - 10, 9);
        m_hBar->Move(0, h - 10);
    }
    UpdateScrollBar();
}

void UIChatHisBox3::OnCreate(int w, int h) {
    m_vBar = AttachScrollBar(this, new (std::nothrow) UIScrollBar3(), 1, 0, h, w - 10, 0);
    m_hBar = AttachScrollBar(this, new (std::nothrow) UIScrollBar3(), 0, w - 10, 0, 0, h - 10);
}

void UIChatHisBox3::OnDraw() {
    if (m_transparent) {
        ClearDC(kColourKey);
        if (m_parent)
            m_parent->Invalidate();
    } else {
        ClearDC(RGB(m_backRgb[0], m_backRgb[1], m_backRgb[2]));
    }
    const int last = std::min(m_firstRow + Visible(), int(m_rows.size()));
    for (int r = std::max(m_firstRow, 0), i = 0; r < last; ++r, ++i) {
        const std::string& row = m_rows[size_t(r)];
        TextOutA(2, i * m_rowHeight + 3, row.c_str(), row.size(), 0, m_textHeight, LineColour(r));
    }
}

void UIChatHisBox3::AddPlainLine(const char* text, uint32_t colour) {
    const bool atBottom = AtBottom();
    if (m_rows.size() >= m_maxLines)
        TrimLines();
    // No name is stored, so m_lineNames stays shorter than the rows. Its readers test the size,
    // and a double click on such a row sends nothing.
    m_lineColours.push_back(colour);
    AddItem(text);
    if (m_scrolling == 1 && atBottom && m_autoScroll)
        FollowNewest();
    Invalidate();
}

void UIChatHisBox3::AddPrefixedText(const char* text, uint32_t colour, const char* prefix) {
    const std::string before = prefix ? prefix : "";
    std::vector<std::string> pieces;
    std::vector<bool> hardBreaks;
    // The prefix is reckoned at twice the text height per byte: "> " at height 12 takes 48 pixels
    // and leaves 252 of 300.
    SplitTextByWidthEx(text ? text : "", pieces, hardBreaks,
                       m_w - int(before.size()) * m_textHeight * 2);
    for (std::string& piece : pieces) {
        // A CR in the last place but one is cut with the character after it: "Hi\r\n" becomes
        // "Hi".
        if (piece.size() >= 2 && piece[piece.size() - 2] == '\r')
            piece.resize(piece.size() - 2);
        AddPlainLine((before + piece).c_str(), colour);
    }
}
