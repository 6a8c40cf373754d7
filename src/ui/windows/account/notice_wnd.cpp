#include "ui/windows/account/notice_wnd.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>

#include "app/sound_play_wave.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "platform/code_page_convert.h"
#include "platform/files/temporary_file.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/windows/account/window_parts.h"

namespace {

constexpr const char* kCheckFile = "notice_check.txt";
constexpr const char* kReadFile = "notice_read.txt";
constexpr size_t kMaxPages = 10;
constexpr int kMaxLines = 9998;
constexpr size_t kFirstScreenSize = 20;
constexpr size_t kMaxNoticeBytes = size_t(4) << 20;
constexpr uint8_t kReadToEnd = 255;

constexpr int kBack = 200;

bool ReadWhole(const std::string& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    out.clear();
    char buffer[8192];
    while (out.size() < kMaxNoticeBytes && file.read(buffer, sizeof buffer).gcount() > 0)
        out.append(buffer, size_t(file.gcount()));
    if (out.size() > kMaxNoticeBytes)
        out.resize(kMaxNoticeBytes);
    return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    return platform::CommitTemporaryFile(temporary, path, ok);
}

} // namespace

NoticeLayout LayoutNotice(const std::string& notice) {
    NoticeLayout layout;
    std::string line;
    bool cut = false; // a CR ends the visible text of its line
    bool hasBytes = false;
    layout.firstScreen.push_back(0);
    auto endLine = [&] {
        layout.lines.push_back(line);
        line.clear();
        cut = false;
        ++layout.lineCount;
    };
    for (const char byte : notice) {
        if (layout.lineCount >= kMaxLines)
            break;
        hasBytes = true;
        if (byte == '\n') {
            endLine();
            hasBytes = false;
            if (layout.firstScreen.size() < kFirstScreenSize)
                layout.firstScreen.push_back(layout.lineCount);
            else
                layout.firstScreen.back() = layout.lineCount;
            continue;
        }
        if (byte == '\r' || byte == '\0') {
            cut = true;
            continue;
        }
        if (byte == '^' && layout.pageStart.size() < kMaxPages) {
            if (!layout.firstScreen.empty())
                layout.firstScreen.pop_back();
            // The line just before the mark belongs to neither page.
            layout.pageEnd.push_back(layout.lineCount - 1);
            layout.pageStart.push_back(layout.lineCount + 1);
        }
        if (!cut)
            line += byte;
    }
    // A last line without LF is no line of the count: the first screen shows it, no page does.
    if (hasBytes && layout.lineCount < kMaxLines)
        layout.lines.push_back(line);
    layout.pageEnd.push_back(layout.lineCount);
    return layout;
}

int NoticeChangeCount(const std::string& notice, const std::string& check) {
    constexpr size_t kCompared = 1000;
    int changes = check.empty() ? 1000 : 0;
    const size_t compared = std::min({notice.size(), check.size(), kCompared});
    for (size_t p = 0; p < compared; ++p) {
        const char byte = notice[p];
        if (byte != '\n' && byte != '\r' && byte != '^' && byte != check[p])
            ++changes;
    }
    return changes;
}

UINoticeWnd::UINoticeWnd() = default;
UINoticeWnd::~UINoticeWnd() = default;

int UINoticeWnd::PageLines(int page) const {
    return std::max(m_pageEnd[size_t(page)] - m_pageStart[size_t(page)], 0);
}

void UINoticeWnd::SetBarRange(int page) {
    if (!m_scrollBar)
        return;
    const int lines = PageLines(page);
    if (lines < kRows)
        m_scrollBar->SetRange(0, kRows, kRows);
    else
        m_scrollBar->SetRange(lines - kRows, kRows, lines);
}

void UINoticeWnd::OnCreate(int, int h) {
    MakeStateButton(this, "유저인터페이스\\btn_ok", 534, 376, kOk);
    MakeStateButton(this, "유저인터페이스\\btn_back", 244, 376, kBack);
    MakeStateButton(this, "유저인터페이스\\btn_next", 294, 376, kNext);
    m_confirmCode = kOk;
    g_windowMgr.SetFocusEdit(this);

    std::string notice;
    if (!ReadWhole(m_path, notice)) {
        // The stand-in notice is laid out like any other; the window goes at once.
        notice = CodePageLiteral("공지사항파일없음", 949);
        WriteWhole(m_path, notice);
        g_windowMgr.RemoveWindow(this);
    }
    std::string check;
    if (!ReadWhole(kCheckFile, check)) {
        check = CodePageLiteral("없으니만들자", 949);
        WriteWhole(kCheckFile, check);
    }
    std::string read;
    if (!ReadWhole(kReadFile, read)) {
        read.assign(1, '\0');
        WriteWhole(kReadFile, read);
    }
    const bool changed = NoticeChangeCount(notice, check) > 0;

    NoticeLayout layout = LayoutNotice(notice);
    m_lines = std::move(layout.lines);
    m_lineCount = layout.lineCount;
    m_pageStart = std::move(layout.pageStart);
    m_pageEnd = std::move(layout.pageEnd);
    m_pageCount = int(m_pageStart.size()) - 1;

    uint8_t mark = 0;
    if (changed) {
        WriteWhole(kReadFile, std::string(1, '\0'));
    } else {
        mark = read.empty() ? 0 : uint8_t(read[0]);
        if (mark == kReadToEnd)
            g_windowMgr.RemoveWindow(this);
    }

    for (int row = 0; row < kRows; ++row) {
        auto* text = new (std::nothrow) UIStaticText();
        if (!text)
            continue;
        text->Create(540, 16);
        text->Move(30, 22 + 18 * row);
        text->SetFont(0, 16);
        if (size_t(row) < layout.firstScreen.size() && layout.firstScreen[size_t(row)] >= 0 &&
            size_t(layout.firstScreen[size_t(row)]) < m_lines.size())
            text->SetText(m_lines[size_t(layout.firstScreen[size_t(row)])].c_str(), 0);
        AddChild(text);
        m_rows.push_back(text);
    }

    m_scrollBar = new (std::nothrow) UIScrollBar();
    if (m_scrollBar) {
        m_scrollBar->Setup(583, 18, 1, h - 48);
        SetBarRange(0);
        m_scrollBar->SetPos(m_topLine);
        AddChild(m_scrollBar);
    }
    WriteWhole(kCheckFile, notice);

    if (!changed) {
        m_topLine = mark == kReadToEnd ? 0 : mark;
        m_topLine = std::max(std::min(m_topLine, m_pageEnd[0] - kRows), 0);
        Refresh();
    }
}

void UINoticeWnd::Refresh() {
    SetBarRange(m_page);
    if (m_scrollBar) {
        m_scrollBar->SetPos(m_topLine - m_pageStart[size_t(m_page)]);
        m_scrollBar->Invalidate();
    }
    for (size_t row = 0; row < m_rows.size(); ++row) {
        const int line = m_topLine + int(row);
        const bool shown =
            line >= 0 && line < m_pageEnd[size_t(m_page)] && size_t(line) < m_lines.size();
        m_rows[row]->SetText(shown ? m_lines[size_t(line)].c_str() : "", 0);
    }
    Invalidate();
}

int UINoticeWnd::Scroll(int newTop) {
    const int old = m_topLine;
    newTop = std::min(newTop, m_pageEnd[size_t(m_page)] - kRows);
    m_topLine = std::max(newTop, m_pageStart[size_t(m_page)]);
    Refresh();
    return m_topLine - old;
}

uint8_t UINoticeWnd::ReadMark() const {
    const int lastScreen = m_pageEnd[0] - kRows;
    if (m_page > 0 || m_topLine > 255 || m_topLine == lastScreen || m_topLine == 255)
        return kReadToEnd;
    const int next = m_topLine + kRows;
    if (next > lastScreen)
        return uint8_t(std::max(lastScreen, 0));
    return uint8_t(next);
}

void UINoticeWnd::OnMouseHover(int, int) {}

void UINoticeWnd::OnDraw() {
    DrawTitleBar(false, "", 0);
    if (m_h <= 17)
        return;
    const int body = m_h - 38;
    const int tiles = (body + 7) / 8;
    CBitmapRes* left = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_left.bmp");
    CBitmapRes* right = LoadUIBitmap("유저인터페이스\\basic_interface\\itemwin_right.bmp");
    const int rightX = m_w - (right ? int(right->m_width) : 0);
    for (int i = 0; i < tiles; ++i) {
        DrawBitmap(0, 17 + 8 * i, left, false);
        DrawBitmap(rightX, 17 + 8 * i, right, false);
    }
    const uint32_t chip = ColorChipColorRef(2, 2);
    DrawBox(20, 17, m_w - 40, body, chip);
    DrawBox(20, 17 + 32 * (body / 32), m_w - 24, body % 32, chip);
    DrawButtonBar(2, 0, 1);
}

void UINoticeWnd::OnWheel(int delta) {
    SendMsg(m_scrollBar, 7, delta < 0 ? 6 : -6, 0, 0, 0);
}

intptr_t UINoticeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    switch (message) {
    case kWndMsgConfirm:
        return SendMsg(this, 6, kOk, 0, 0, 0);
    case kWndMsgCancel:
        if (m_cancelCode != 0)
            SendMsg(this, 6, m_cancelCode, 0, 0, 0);
        return 0;
    case kWndMsgCommand:
        if (m_pageStart.empty())
            return 0; // nothing was read: the window is on its way out
        if (a == kOk) {
            PlayWave(ButtonSoundName(), 0, 0, 0, 250, 40, 1.0f);
            WriteWhole(kReadFile, std::string(1, char(ReadMark())));
            g_windowMgr.RemoveWindow(this);
        } else if (a == kNext) {
            if (++m_page > m_pageCount) {
                m_page = m_pageCount;
                return 0;
            }
            m_topLine = m_pageStart[size_t(m_page)];
            Refresh();
        } else if (a == kBack) {
            if (--m_page < 0) {
                m_page = 0;
                return 0;
            }
            m_topLine = m_pageStart[size_t(m_page)];
            Refresh();
        }
        return 0;
    case kWndMsgPageUp:
    case kWndMsgPageDown:
    case kWndMsgScrollRows:
        if (m_pageStart.empty())
            return 0;
        return Scroll(message == 9    ? m_topLine - 1
                      : message == 10 ? m_topLine + 1
                                      : m_topLine + int(a));
    default:
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}
