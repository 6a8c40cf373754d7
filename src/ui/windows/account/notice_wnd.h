#pragma once
// The service notice of the login screens: "notice_patch.txt" of the working folder shown 19
// lines at a time in pages divided by lines holding "^". Two small files remember whether the
// notice changed since it was last shown and how far it was read; a notice read to its end is
// not shown again until it changes.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UIScrollBar;
class UIStaticText;

// A notice cut into lines and pages. Pages show the lines [start, end).
struct NoticeLayout {
    std::vector<std::string> lines; // the text of each line, up to its first CR
    std::vector<int> pageStart{0};
    std::vector<int> pageEnd;
    std::vector<int> firstScreen; // the lines of the first screen, mark lines left out
    int lineCount = 0;
};

// The notice is outside input: at most 10 pages (further marks are ordinary text) and the
// first 9,998 lines. A last line without LF is in `lines` but not counted, so no page shows it.
NoticeLayout LayoutNotice(const std::string& notice);

// How many bytes of the notice differ from the copy of its last showing, comparing only the
// first 1000 bytes both hold and no line or page marks; an empty copy counts 1000.
int NoticeChangeCount(const std::string& notice, const std::string& check);

class UINoticeWnd : public UIFrameWnd {
public:
    static constexpr int kRows = 19;

    UINoticeWnd();
    ~UINoticeWnd() override;

    void OnCreate(int w, int h) override;
    void OnMouseHover(int x, int y) override;
    void OnDraw() override;
    void OnWheel(int delta) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The byte "notice_read.txt" gets at OK: where the next showing begins, 255 when read.
    uint8_t ReadMark() const;

    std::vector<UIStaticText*> m_rows;
    int m_lineCount = 0;
    std::string m_path = "notice_patch.txt";
    int m_pageCount = 0;
    int m_page = 0;
    std::vector<int> m_pageStart;
    std::vector<int> m_pageEnd;
    int m_topLine = 0;
    UIScrollBar* m_scrollBar = nullptr;

private:
    void Refresh();
    void SetBarRange(int page);
    int PageLines(int page) const;
    int Scroll(int newTop);

    std::vector<std::string> m_lines;
};
