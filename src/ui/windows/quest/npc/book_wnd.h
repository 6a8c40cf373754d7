#pragma once
// The book reader: a book's text file page by page, 19 lines a page, a bookmark per book and
// character in the settings, and reading aloud (the window hides and the lines come one by one,
// every 4 seconds, in a balloon at the top of the screen and in the chat).

#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/frame_wnd.h"

class UITextViewer;
class UITransBalloonText;

class UIBookWnd : public UIFrameWnd {
public:
    static constexpr int kLinesPerPage = 19;
    static constexpr uint32_t kReadAloudMs = 4000;
    static constexpr size_t kMaxFileBytes = 1u << 20;
    static constexpr int kOpenForReading = 241;

    ~UIBookWnd() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnProcess() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The stored page of a book for the current character; 1 when none is stored.
    static int LoadBookmark(const std::string& title);
    static void SaveBookmark(const std::string& title, int page);
    // The settings key of the current character's bookmarks.
    static std::string BookmarkKey();

    UITextViewer* m_viewer = nullptr;
    UITransBalloonText* m_balloon = nullptr;
    std::string m_title;
    int m_lineCount = 0;
    int m_pageCount = 0;
    int m_page = 1;
    int m_readingLine = -1;
    uint32_t m_lastReadTime = 0;
    uint8_t m_readingAloud = 0;
    int m_backRgb[3] = {255, 255, 255};
    std::vector<std::string> m_lines;

private:
    void Open(const char* idText, int mode, int page);
    void ShowPage(int page);
    void ToggleReadAloud(int page);
    void ReadNextLine();
    // A page number from a message: the bookmark for 0, and page 1 outside the book.
    int PageFor(int page) const;
    void RemoveBalloon();
    void Close();
};
