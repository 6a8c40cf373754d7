/*
 * Loads a book's text and shows it page by page, or reads it line by line into the chat and a
 * balloon. Open fills the title, the wrapped lines and the page count, then sends the window a
 * message that starts one of the two modes. Buttons and arrow keys pass through the same SendMsg.
 * Pages count from 1 and lines from 0, and both modes pick their start through PageFor, so Open
 * has to fill those fields first. Bookmarks lie in the current user's registry, one key for each
 * character and one value for each title.
 */
#include "ui/windows/quest/npc/book_wnd.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "app/client_info.h"
#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "files/file.h"
#include "platform/clock.h"
#include "platform/registry/registry.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/controls/control_support.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/text_viewer.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kPreviousLeaf = 308;
constexpr int kNextLeaf = 309;
constexpr int kBookmark = 310;

constexpr int kViewerAppend = 29;
constexpr int kLineBytes = 100;
constexpr uint32_t kReadColour = 0xE1E4FF;

// A negative position counts back from the far edge: x -57 in a window 400 wide becomes 343.
struct ButtonRow {
    const char* name;
    int x, y; // negative: from the right or bottom edge
    int id;
    int toolTip;
};
constexpr ButtonRow kButtons[] = {
    {"책갈피", 10, 25, kBookmark, 1296},
    {"책왼쪽", -57, 25, kPreviousLeaf, 1297},
    {"책오른쪽", -35, 25, kNextLeaf, 1298},
    {"책닫기", -25, -25, kClose, 1299},
};

// Settings names stay plain ASCII whatever a character or a book is called.
std::string Hex(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2);
    // Two digits for each byte, high half first: "A" becomes "41". The unsigned type matters,
    // since a negative char would index before kDigits.
    for (unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// A character that is no hex digit counts as 0, so a malformed colour still gives values from 0 to
// 255.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// The name found here becomes the book's title, and with it the name its bookmark is stored under.
std::string ItemName(const char* idText) {
    ItemInfo item;
    item.SetItemId(std::atoi(idText));
    std::string name;
    item.GetIdentifiedName(name);
    return name;
}

std::string BookPath(const char* idText) {
    std::string path;
    CLanguage* language = LangCurrent();
    // The German service reads from the language's own folder; the path is then still passed
    // through LocalizePath, as for any other language.
    if (g_serviceType == kServiceGermany && language)
        path = language->GetLanguageFolder() + "book\\" + idText + ".txt";
    else
        path = std::string("book\\") + idText + ".txt";
    if (language)
        path = language->LocalizePath(path.c_str());
    return path;
}

} // namespace

UIBookWnd::~UIBookWnd() {
    // The balloon belongs to the manager; take it away with the book when it is still listed.
    if (m_balloon && g_windowMgr.HasWindow(m_balloon))
        g_windowMgr.RemoveWindow(m_balloon);
}

void UIBookWnd::OnCreate(int w, int h) {
    m_viewer = new (std::nothrow) UITextViewer();
    if (m_viewer) {
        // Open wraps the text to this viewer's width, so the viewer has to exist before a book is
        // opened.
        m_viewer->CreateAt(30, 45, w - 60, h - 60, 0);
        AddChild(m_viewer);
    }
    for (const ButtonRow& row : kButtons) {
        auto* button = new (std::nothrow) UISpriteButton();
        if (!button)
            continue;
        const std::string stem = UIPathText("book\\") + UIPathText(row.name);
        button->SetSprName((stem + ".spr").c_str());
        button->SetActName((stem + ".act").c_str());
        // The button's size is read from its sprite, so the sprite and action names have to be set
        // first.
        button->Create(button->GetSprWidth(0, 0), button->GetSprHeight(0, 0));
        button->Move(row.x < 0 ? w + row.x : row.x, row.y < 0 ? h + row.y : row.y);
        button->m_id = row.id;
        button->SetToolTip(GetMsgStr(row.toolTip));
        AddChild(button);
    }
    uint8_t r = 255, g = 255, b = 255;
    ColorChipRGB(2, 2, r, g, b);
    m_backRgb[0] = r;
    m_backRgb[1] = g;
    m_backRgb[2] = b;
}

void UIBookWnd::OnDraw() {
    const int top = DrawTitleBar(false, "", 0);
    DrawBody(top, 0, nullptr);
    char caption[160];
    // A long title is cut to fit the buffer, and the page numbers behind it are then lost.
    std::snprintf(caption, sizeof caption, "%s ( %d / %d )", m_title.c_str(), m_page, m_pageCount);
    TextOutA(m_w / 2 - 72, 2, caption, 0, 0, 12, 0);
    const uint32_t back = RGB(m_backRgb[0], m_backRgb[1], m_backRgb[2]);
    DrawBox(1, top, m_w - 2, m_h - 18, back);
    // The viewer gets its background here, so a new book's colour reaches it with the next draw.
    if (m_viewer)
        for (int i = 0; i < 3; ++i)
            m_viewer->m_backRgbViewer[i] = m_backRgb[i];
}

void UIBookWnd::OnLBtnDown(int x, int y) {
    // The book is dragged by its top strip only.
    if (y <= 16)
        UIFrameWnd::OnLBtnDown(x, y);
}

// The character's name is written in hex: "Ab" gives a key ending in 4162. A null name counts as
// empty.
std::string UIBookWnd::BookmarkKey() {
    const char* name = g_session.GetCharName();
    return g_regKeyPath + "\\BookMark\\" + Hex(name ? name : "");
}

// Falls back to page 1 when nothing is stored, or when the value is 0 or too large for an int.
// Whether the book has that many pages is checked in PageFor.
int UIBookWnd::LoadBookmark(const std::string& title) {
    uint32_t page = 0;
    if (!platform::RegQueryDword(platform::RegHive::CurrentUser, BookmarkKey(), Hex(title), page))
        return 1;
    return page >= 1 && page <= 0x7FFFFFFF ? int(page) : 1;
}

void UIBookWnd::SaveBookmark(const std::string& title, int page) {
    const std::string key = BookmarkKey();
    // The key is created before the value is set; if that fails, the bookmark is given up quietly.
    if (!platform::RegCreateKey(platform::RegHive::CurrentUser, key))
        return;
    platform::RegSetDword(platform::RegHive::CurrentUser, key, Hex(title), uint32_t(page));
}

// Page 0 asks for the bookmark. A result outside the book becomes 1: with 12 pages, a bookmark at
// 15 opens page 1. An empty book also gives 1, although its page count is 0.
int UIBookWnd::PageFor(int page) const {
    const int p = page != 0 ? page : LoadBookmark(m_title);
    return p < 1 || p > m_pageCount ? 1 : p;
}

void UIBookWnd::RemoveBalloon() {
    // The manager is asked first because the balloon may already be gone from it. The pointer is
    // cleared either way, so ReadNextLine makes a new one when needed.
    if (m_balloon && g_windowMgr.HasWindow(m_balloon))
        g_windowMgr.RemoveWindow(m_balloon);
    m_balloon = nullptr;
}

void UIBookWnd::Close() {
    g_windowMgr.DeleteWindow(kBookWnd); // deletes this window
}

// Opens the book for reading or reading aloud, from page or, for 0, from the bookmark.
void UIBookWnd::Open(const char* idText, int mode, int page) {
    const std::string name = ItemName(idText);
    // The same title again: a plain open does nothing while the pages are shown. Otherwise the
    // mode changes and goes on from the current page, not from the page passed in.
    if (name == m_title) {
        if (!m_readingAloud && mode == kOpenForReading)
            return; // already open
        page = m_page;
    }
    // The file first: a book that does not open leaves the old one as it was.
    CFile file;
    if (!file.Open(BookPath(idText).c_str()) || file.GetSize() > kMaxFileBytes)
        return;
    // The bytes are copied before the file is closed, because everything below works on the text.
    const std::string text(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
    file.Close();
    m_title = name;
    m_lines.clear();
    // Without a viewer there is no width to wrap to, so the book ends up with no lines and no
    // pages.
    if (m_viewer)
        SplitTextByWidth(text.c_str(), m_lines, m_viewer->m_w - 10);
    uint8_t r = 255, g = 255, b = 255;
    ColorChipRGB(2, 2, r, g, b);
    int rgb[3] = {r, g, b};
    // A text may begin with % and six hex digits for its background: %FFE0C0 gives 255, 224, 192.
    // The first wrapped line is then removed so that the code does not show up as text.
    if (text.size() >= 7 && text[0] == '%') {
        for (int i = 0; i < 3; ++i)
            rgb[i] = HexDigit(text[size_t(1 + 2 * i)]) * 16 + HexDigit(text[size_t(2 + 2 * i)]);
        if (!m_lines.empty())
            m_lines.erase(m_lines.begin());
    }
    std::memcpy(m_backRgb, rgb, sizeof m_backRgb);
    m_lineCount = int(m_lines.size());
    // Rounds up, so a partly filled last page counts: at 10 lines a page, 25 lines would make 3
    // pages.
    m_pageCount = m_lineCount / kLinesPerPage + (m_lineCount % kLinesPerPage ? 1 : 0);
    SendMsg(this, mode == kOpenForReading ? kWndMsgShowPage : kWndMsgReadAloud, page, 0, 0, 0);
}

// Also the way out of reading aloud: it clears the flag, shows the window again and takes the
// balloon away.
void UIBookWnd::ShowPage(int page) {
    m_readingAloud = 0;
    SetShow(1);
    RemoveBalloon();
    m_page = PageFor(page);
    if (m_viewer) {
        m_viewer->ClearItems();
        const int first = (m_page - 1) * kLinesPerPage;
        for (int i = first; i < first + kLinesPerPage && i < m_lineCount; ++i) {
            // Works on a copy, so the charset prefix does not pile up in m_lines each time the
            // page is shown.
            std::string line = m_lines[size_t(i)];
            if (g_langTextMark)
                if (CLanguage* language = LangCurrent())
                    line = language->GetCharsetPrefix(true) + line;
            // The pointer is good only until the end of this pass of the loop, when line is
            // destroyed.
            m_viewer->SendMsg(this, kViewerAppend, reinterpret_cast<intptr_t>(line.c_str()),
                              kLineBytes, 0, 0);
        }
    }
    Invalidate();
    g_windowMgr.BringToTop(this);
}

void UIBookWnd::ToggleReadAloud(int page) {
    // The first call starts reading with the book hidden; the next one stops it and closes the
    // book.
    m_readingAloud = m_readingAloud ? 0 : 1;
    SetShow(0);
    if (!m_readingAloud) {
        RemoveBalloon();
        Close();
        return;
    }
    // The first line comes at the next frame; 0 would mean "not reading".
    m_lastReadTime = platform::timeGetTime() - kReadAloudMs;
    if (m_lastReadTime == 0)
        m_lastReadTime = uint32_t(-1);
    m_page = PageFor(page);
    m_readingLine = (m_page - 1) * kLinesPerPage;
    if (m_readingLine >= m_lineCount)
        m_readingLine = 0;
}

void UIBookWnd::OnProcess() {
    if (!m_readingAloud || m_lastReadTime == 0)
        return;
    // The unsigned difference stays right when the clock wraps. ToggleReadAloud sets the time back
    // by exactly kReadAloudMs, so the clock has to move on a little before the first line.
    if (platform::timeGetTime() - m_lastReadTime <= kReadAloudMs)
        return;
    ReadNextLine();
}

void UIBookWnd::ReadNextLine() {
    // Past the last line, or in a book without lines, reading ends and the window is deleted, so
    // it must return at once.
    if (m_readingLine < 0 || m_readingLine >= m_lineCount) {
        m_lastReadTime = 0;
        RemoveBalloon();
        Close();
        return;
    }
    const std::string& blank = m_lines[size_t(m_readingLine)];
    // Passes over one blank line for each call, and only if another line follows, which keeps the
    // index below m_lineCount.
    if ((blank.empty() || blank == " ") && m_readingLine + 1 < m_lineCount)
        ++m_readingLine;
    const std::string line = StripColorCode(m_lines[size_t(m_readingLine)].c_str());
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(line.c_str()), kReadColour, 0,
                        0);
    // One balloon serves the whole reading: it is made at the first line and only gets new text
    // afterwards.
    if (!m_balloon) {
        m_balloon = new (std::nothrow) UITransBalloonText();
        if (m_balloon) {
            m_balloon->Create(8, 8);
            g_windowMgr.AddWindowBottom(m_balloon);
        }
    }
    if (m_balloon) {
        m_balloon->SetText(line.c_str(), kLineBytes);
        // The first part comes to half the manager's width: 1024 gives 192 + 320 = 512, and a
        // balloon 200 wide starts at 412. m_w is read after SetText because the text may change
        // it.
        m_balloon->Move((g_windowMgr.m_width - 640) / 2 + 320 - m_balloon->m_w / 2, 81);
        m_balloon->m_textColor = kReadColour;
    }
    ++m_readingLine;
    // The wait for the next line counts from here, after this one has been put out.
    m_lastReadTime = platform::timeGetTime();
}

intptr_t UIBookWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) {
    switch (message) {
    case kWndMsgCommand:
        if (a == kClose) {
            // The page is saved first, because Close deletes the window along with its title and
            // page.
            SendMsg(this, kWndMsgCommand, kBookmark, 0, 0, 0);
            Close();
        } else if (a == kPreviousLeaf && !m_readingAloud) {
            // Turning stops at the first and last page, where the same page is shown again. While
            // reading aloud both buttons do nothing.
            SendMsg(this, kWndMsgShowPage, m_page > 1 ? m_page - 1 : 1, 0, 0, 0);
        } else if (a == kNextLeaf && !m_readingAloud) {
            SendMsg(this, kWndMsgShowPage, m_page < m_pageCount ? m_page + 1 : m_page, 0, 0, 0);
        } else if (a == kBookmark) {
            SaveBookmark(m_title, m_page);
        }
        return 0;
    case kWndMsgKeyLeft:
        // Sent on as a button command, so the arrow keys follow the same limits as the buttons.
        return SendMsg(this, kWndMsgCommand, kPreviousLeaf, 0, 0, 0);
    case kWndMsgKeyRight:
        return SendMsg(this, kWndMsgCommand, kNextLeaf, 0, 0, 0);
    case kWndMsgShowPage:
        ShowPage(int(a));
        return 0;
    case kWndMsgReadAloud:
        ToggleReadAloud(int(a));
        return 0;
    case kWndMsgOpenBook:
        // a carries the item id as text, b the mode and c the page; a null id is ignored.
        if (a)
            Open(reinterpret_cast<const char*>(a), int(b), int(c));
        return 0;
    case kWndMsgShutBook:
        // Unlike the close button, this message does not store a bookmark.
        RemoveBalloon();
        Close();
        return 0;
    default:
        // Messages not listed here end at this point and are not passed to the base class.
        return 0;
    }
}
