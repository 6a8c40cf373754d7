/*
 * Keeps a line of text with its selection and scroll position, and draws it with a selection box,
 * a blinking caret and the input method's windows. Drawing a focused control first runs
 * SyncFromInput, which copies text and selection from the language object, applies the limit and
 * corrects m_scroll; TextX then turns m_scroll into a pixel offset. Anchor, caret and scroll are
 * byte offsets into m_text, not characters or pixels. The derived controls change mainly what
 * Enter and the loss of focus do, and what is drawn behind the text.
 */
#include "ui/controls/edit_ctrl.h"

#include <algorithm>

#include "common/code_page.h"
#include "files/bitmap_res.h"
#include "platform/clock.h"
#include "platform/win32_defs.h"
#include "text/language.h"
#include "text/language_env.h"
#include "ui/controls/control_support.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kMaxLimit = 246;
constexpr int kCandidateWndId = 51;
constexpr int kKeyStrokeWndId = 85;

int Width(const std::string& text, size_t n) {
    n = std::min(n, text.size());
    return n ? UIWindow::GetTextWidth(text.c_str(), n, 0, 12, false) : 0;
}

} // namespace

UIEditCtrl::UIEditCtrl() {
    m_text.reserve(255);
}
UIEditCtrl::~UIEditCtrl() = default;

bool UIEditCtrl::HasFocus() const {
    return g_windowMgr.GetFocusEdit() == this;
}

bool UIEditCtrl::CanGetFocus() {
    return !m_disabled;
}

int UIEditCtrl::GetWndType() {
    return 2;
}

// The pointer leads into m_text, so it holds only until the text next changes, which a later sync
// can do.
const char* UIEditCtrl::GetText() {
    if (HasFocus())
        SyncFromInput();
    return m_text.c_str();
}

// While focused this is the byte length of the raw buffer, before ApplyLimit has cut anything.
int UIEditCtrl::GetTextLength() {
    CLanguage* language = LangCurrent();
    if (HasFocus() && language)
        return int(language->GetText().size());
    return int(m_text.size());
}

// While focused only the buffer's selection is set; m_anchor and m_caret follow at the next sync.
void UIEditCtrl::SelectAll() {
    CLanguage* language = LangCurrent();
    if (HasFocus() && language) {
        language->SetSelection(0, int(language->GetText().size()));
    } else {
        m_anchor = 0;
        m_caret = int(m_text.size());
    }
}

void UIEditCtrl::SetCaretPos(int n) {
    // The unsigned comparison sends a negative n to the end of the text: -1 becomes 4294967295 and
    // is cut to the size.
    m_anchor = m_caret = int(std::min(uint32_t(n), uint32_t(m_text.size())));
}

void UIEditCtrl::SetLimit(int n) {
    // Does not shorten the present text; the new limit takes effect at the next SetText or sync.
    m_limit = std::min(n, kMaxLimit);
}

void UIEditCtrl::SetTextColor(int r, int g, int b) {
    m_textRgb[0] = r;
    m_textRgb[1] = g;
    m_textRgb[2] = b;
    Invalidate();
}

void UIEditCtrl::SetBackColor(int r, int g, int b) {
    m_backRgb[0] = r;
    m_backRgb[1] = g;
    m_backRgb[2] = b;
    Invalidate();
}

void UIEditCtrl::SetFrameColor(int r, int g, int b) {
    m_frameRgb[0] = r;
    m_frameRgb[1] = g;
    m_frameRgb[2] = b;
}

void UIEditCtrl::ReloadInput(const std::string& text) {
    if (CLanguage* language = LangCurrent()) {
        language->ClearInput();
        language->ClearInput();
        language->InsertText(text.c_str());
    }
}

// Counts bytes but never splits a multi-byte character. With limit 5 and three two-byte
// characters, keep goes 2, 4 and stops because 6 exceeds 5; one space then fills the text up to 5
// bytes. A negative limit counts as 0.
void UIEditCtrl::ApplyLimit() {
    const size_t limit = size_t(std::max(m_limit, 0));
    if (m_text.size() <= limit)
        return;
    const int codePage = LangCodePage();
    size_t keep = 0;
    while (keep < m_text.size()) {
        const size_t next = code_page::CharNext(codePage, m_text, keep);
        if (next > limit)
            break;
        keep = next;
    }
    m_text.resize(keep);
    m_text.append(limit - keep, ' ');
}

void UIEditCtrl::SetText(const char* text) {
    m_text = text ? text : "";
    // The cut comes before the reload so that the buffer receives the limited text, and SelectAll
    // comes last so that it measures the new one.
    ApplyLimit();
    if (HasFocus())
        ReloadInput(m_text);
    SelectAll();
    if (m_parent)
        m_parent->Invalidate();
}

// Without the focus this must leave m_text alone, because the shared buffer then holds another
// control's text or none.
void UIEditCtrl::SyncFromInput() {
    CLanguage* language = LangCurrent();
    if (!language || !HasFocus())
        return;
    const int oldCaret = m_caret;
    const size_t oldLength = m_text.size();
    language->GetDisplayText(m_text);
    language->GetSelection(m_anchor, m_caret);
    ApplyLimit();
    const int length = int(m_text.size());
    bool forced = false;
    // The limit may have cut the text under the caret or anchor. Both are pulled back and written
    // to the buffer too, and forced makes the scroll be worked out anew even if the caret looks
    // unmoved.
    if (m_caret > length || m_anchor > length) {
        m_caret = std::min(m_caret, length);
        m_anchor = std::min(m_anchor, length);
        language->SetSelection(m_anchor, m_caret);
        forced = true;
    }
    const int usable = m_w - 12;
    if (m_caret == 0) {
        m_scroll = 0;
        return;
    }
    // With the whole text selected the view starts from its beginning.
    if (std::abs(language->GetAnchor() - language->GetCaret()) >= length)
        m_scroll = 0;
    // Moving left, the view steps back by as much as the caret did. With scroll 10 and the caret
    // going from 12 to 8, scroll becomes 6 if the text before the caret fits; otherwise the clamp
    // sets it to 8. The clamp's bounds are in order because caret 0 has returned above.
    if (m_caret < oldCaret && !forced) {
        if (Width(m_text, size_t(m_caret)) + 3 < usable && m_scroll > m_caret)
            m_scroll -= oldCaret - m_caret;
        // Past the left edge the caret takes the view with it.
        m_scroll = std::clamp(m_scroll, 0, m_caret);
    } else if (m_caret != oldCaret || forced) {
        ScrollCaretIntoView(oldCaret, usable);
    }
    // A text that got shorter scrolls back with it, so that the field never looks empty while
    // it holds text.
    if (m_scroll > 0 && m_text.size() < oldLength)
        m_scroll = Width(m_text, m_text.size()) + 3 <= usable
                       ? 0
                       : std::min(m_scroll, FirstFittingStart(usable));
}

// Walks by whole characters, so the result never falls inside one. It equals the text size when
// not even the last character fits.
int UIEditCtrl::FirstFittingStart(int usable) const {
    const int codePage = LangCodePage();
    size_t p = code_page::CharNext(codePage, m_text, 0);
    while (p < m_text.size() &&
           GetTextWidth(m_text.c_str() + p, m_text.size() - p, 0, 12, false) + 3 > usable)
        p = code_page::CharNext(codePage, m_text, p);
    return int(p);
}

void UIEditCtrl::ScrollCaretIntoView(int oldCaret, int usable) {
    const int sw = m_scroll > 0 ? Width(m_text, size_t(m_scroll)) : 0;
    const int cw = Width(m_text, size_t(m_caret));
    // The caret's place in the view is the width before it less the width scrolled out, plus the
    // left margin of 3.
    if (cw + 3 - sw <= usable)
        return;
    const int p = FirstFittingStart(usable);
    // Takes the smaller of two starts: the old one moved along with the caret, and the one that
    // leaves room for the fitting tail. Unsigned arithmetic makes a negative candidate huge, so it
    // loses. With scroll 2, the caret clamped from 30 to 20, 20 bytes of text and p 6, byStep
    // wraps from -8 and byFit gives 6.
    const uint32_t byStep = uint32_t(m_scroll + (m_caret - oldCaret));
    const uint32_t byFit = uint32_t(m_caret - (int(m_text.size()) - p));
    m_scroll = int(std::min(byStep, byFit));
}

void UIEditCtrl::OnSetFocus() {
    if (CLanguage* language = LangCurrent()) {
        ReloadInput(m_text);
        language->SetPasswordMode(m_passwordChar != 0);
    }
    SelectAll();
}

void UIEditCtrl::OnKillFocus() {
    // Has to run while the window manager still names this control as the focused one; otherwise
    // the sync returns at once and the last typing is not copied.
    SyncFromInput();
    Invalidate();
}

void UIEditCtrl::OnLBtnDown(int, int) {
    if (!m_disabled)
        g_windowMgr.SetFocusEdit(this);
}

void UIEditCtrl::OnMouseHover(int x, int y) {
    if (m_disabled)
        return;
    OnMouseMove(x, y);
    ShowTooltipAt(this, m_toolTip, 10, -20);
}

intptr_t UIEditCtrl::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    if (message == 0) {
        // The parent reads the text while it handles the Enter.
        UIWindow::SendMsg(sender, 0, a, b, c, d);
        if (CLanguage* language = LangCurrent())
            language->ClearInput();
        return 0;
    }
    // Besides Enter only message 1 goes on to the base class; others end here with 0.
    if (message == 1)
        return UIWindow::SendMsg(sender, 1, a, b, c, d);
    return 0;
}

uint32_t UIEditCtrl::TextColour() const {
    return RGB(m_textRgb[0], m_textRgb[1], m_textRgb[2]);
}

// A scrolled text starts left of the window, so the hidden part falls outside it. A fixed layout
// ignores m_scroll.
int UIEditCtrl::TextX() {
    if (!m_fixedLayout && m_scroll != 0)
        return 3 - Width(m_text, size_t(std::max(m_scroll, 0)));
    return 3;
}

bool UIEditCtrl::BlinkOn() {
    // On and off for half a second each: at 1200 ms the quotient is 2 and the caret shows, at 1700
    // ms it is 3 and it does not.
    return platform::timeGetTime() / 500 % 2 == 0;
}

bool UIEditCtrl::IsCaretShown() const {
    return !(g_windowMgr.IsChatEditFocused() && !g_windowMgr.m_isChatInputOn);
}

// Cuts the box at the left margin while keeping its right edge: x -5 and width 20 become x 3 and
// width 12.
void UIEditCtrl::DrawSelection(int x, int w) {
    if (x <= 2) {
        w -= 3 - x;
        x = 3;
    }
    if (x < m_w && w > 0)
        DrawBox(x, 0, std::min(w, m_w - x), m_h, ColorChipColorRef(6, 2));
}

void UIEditCtrl::DrawCaret(int x, int y, uint32_t colour) {
    // The "|" is put two pixels before the caret for the face it was made for, whose bar stands
    // two pixels into the glyph: in the gap after the character. Our faces put theirs elsewhere
    // and over the last letter, so the bar itself is drawn where that face shows it.
    DrawBox(x + 2, y + 1, 1, 11, colour);
}

// Puts the window 6 pixels below the field, pushes it left if it would cross the right edge of the
// screen, and moves it above the field if it would cross the bottom.
void UIEditCtrl::PlaceImeWindow(int windowId, int x) {
    UIWindow* window = g_windowMgr.GetWindow(windowId);
    if (!window)
        return;
    int sx = x, sy = m_h + 6;
    GetGlobalCoor(sx, sy);
    if (sx + window->m_w > g_windowMgr.m_width)
        sx = g_windowMgr.m_width - window->m_w;
    if (sy + window->m_h > g_windowMgr.m_height) {
        int top = 0, left = 0;
        GetGlobalCoor(left, top);
        sy = top - 6 - window->m_h;
    }
    window->Move(sx, sy);
}

void UIEditCtrl::PlaceCandidateWnd(int x) {
    PlaceImeWindow(kCandidateWndId, x);
}

void UIEditCtrl::PlaceKeyStrokeWnd(int x) {
    PlaceImeWindow(kKeyStrokeWndId, x);
}

void UIEditCtrl::OnDraw() {
    int rgb[3] = {m_backRgb[0], m_backRgb[1], m_backRgb[2]};
    if (m_disabled)
        for (int& c : rgb)
            if (c > 10)
                c -= 10;
    const uint32_t back = RGB(rgb[0], rgb[1], rgb[2]);
    if (m_borderless) {
        ClearDC(back);
    } else {
        ClearDC(RGB(m_frameRgb[0], m_frameRgb[1], m_frameRgb[2]));
        // The inner box leaves one pixel of the frame colour on each side.
        ClearDCRect(RECT{1, 1, m_w - 1, m_h - 1}, back);
    }
    m_textTop = 2;
    DrawText();
}

void UIEditCtrl::DrawText() {
    CLanguage* language = LangCurrent();
    const bool focus = HasFocus() && language;
    if (focus)
        SyncFromInput();
    const int x0 = TextX();
    const uint32_t colour = TextColour();
    if (!focus) {
        // One mask character stands for each byte, which keeps byte offsets such as the caret
        // valid in the masked text.
        const std::string shown =
            IsPassword() ? std::string(m_text.size(), char(m_passwordChar)) : m_text;
        TextOutA(x0, m_textTop, shown.c_str(), shown.size(), 0, 12, colour);
        if (m_fixedLayout && m_parent)
            m_parent->Invalidate();
        return;
    }
    std::string shown;
    size_t s = size_t(std::min(m_anchor, m_caret)), e = size_t(std::max(m_anchor, m_caret));
    if (IsPassword()) {
        shown.assign(m_text.size(), char(m_passwordChar));
    } else {
        // The prefix is part of the drawn string, so both offsets shift by its length; the end
        // also takes in the composition still being typed.
        const std::string prefix = language->GetCharsetPrefix(false);
        shown = prefix + m_text;
        s += prefix.size();
        e += prefix.size() + language->GetComposition().size();
    }
    const int xs = Width(shown, s), xe = Width(shown, e);
    if (language->GetAnchor() != language->GetCaret()) {
        // The box goes down before the text, which it would otherwise cover.
        DrawSelection(x0 + xs, xe - xs);
        TextOutA(x0, m_textTop, shown.c_str(), shown.size(), 0, 12, colour);
        return;
    }
    if (!language->GetComposition().empty()) {
        PlaceCandidateWnd(xs);
        PlaceKeyStrokeWnd(xe);
        if (BlinkOn())
            DrawSelection(x0 + xs, std::max(xe - xs, 2));
        TextOutA(x0, m_textTop, shown.c_str(), shown.size(), 0, 12, colour);
        return;
    }
    TextOutA(x0, m_textTop, shown.c_str(), shown.size(), 0, 12, colour);
    // DrawCaret adds 2 to x, so the 2 taken off here puts the bar exactly at the end of the text
    // before the caret.
    if (BlinkOn() && IsCaretShown())
        DrawCaret(x0 + xs - 2, m_textTop, colour);
    if (m_fixedLayout && m_parent)
        m_parent->Invalidate();
}

intptr_t UIEditCtrl2::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                              intptr_t d) {
    if (message == 0) {
        // The focus moves before the parent hears of Enter. The message then goes straight to
        // UIWindow, bypassing the base control's clearing of the input, which by now may belong to
        // the next field.
        if (m_parent && !m_parent->GetNextFocusChild(this))
            g_windowMgr.FocusFirstEditInParent();
        else
            g_windowMgr.FocusNextEdit();
        return UIWindow::SendMsg(sender, 0, a, b, c, d);
    }
    return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
}

void UIBitmapEditCtrl::SetBitmapName(const char* name) {
    m_bitmapName = name ? name : "";
    // A picture that does not load leaves the control's size as it was.
    if (CBitmapRes* picture = GetUIBitmap(m_bitmapName)) {
        m_w = picture->m_width;
        m_h = picture->m_height;
    }
}

void UIBitmapEditCtrl::OnDraw() {
    ClearDC(0xFFFFFFFFu);
    DrawBitmap(0, 0, GetBitmapAsNamed(m_bitmapName), false);
    m_textTop = 3;
    DrawText();
}

void UIEditCtrlWheel::OnWheel(int delta) {
    if (m_parent)
        m_parent->OnWheel(delta);
}

// Syncs first so that the parent, told through the Enter path below, reads the finished text.
void UIEditCtrlVarId::OnKillFocus() {
    SyncFromInput();
    Invalidate();
    SendMsg(this, 0, 0, 0, 0, 0);
}

void UIEditCtrlVarId::OnWheel(int delta) {
    if (m_parent)
        m_parent->OnWheel(delta);
}

intptr_t UIEditCtrlVarId::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                  intptr_t d) {
    if (message == 0) {
        // Enter and focus loss both arrive as message 6 with the control id, so the parent can be
        // told of the same text twice. The input is not cleared here.
        if (m_parent)
            m_parent->SendMsg(this, 6, m_id, 0, 0, 0);
        return 0;
    }
    return UIEditCtrl::SendMsg(sender, message, a, b, c, d);
}

void UIEditCtrlVarId::SetText(const char* text) {
    UIEditCtrl::SetText(text);
    // The base version invalidates only the parent.
    Invalidate();
}
