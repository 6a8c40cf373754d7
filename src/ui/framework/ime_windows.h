#pragma once
// The input method's own windows: the text being composed, the candidates of the current page
// and, for the phonetic input of Traditional Chinese, the key strokes typed so far.

#include <string>

#include "ui/framework/frame_wnd.h"

// Window id 52.
class UICompositionWnd : public UIFrameWnd {
public:
    // 66: a = the composition text.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void OnDraw() override;

    std::string m_text;
};

// Window id 51.
class UICandidateWnd : public UIFrameWnd {
public:
    // 65: a = the candidate texts of the page (std::vector<std::string>*, at most nine used),
    // b = four ints: selected index in the page, page, pages, count.
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;
    void OnDraw() override;

    std::string m_candidates[9];
    int m_selected = 0;
    int m_page = 0;
    int m_pages = 0;
    int m_count = 0;

private:
    std::string Label(int i) const;
};

// Window id 85.
class UIKeyStrokeWnd : public UIFrameWnd {
public:
    void OnDraw() override;
};
