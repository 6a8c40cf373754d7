/*
 * Lets the application layer drive the user interface through an abstract interface whose calls
 * are passed on to the global window manager. One static object without state of its own does the
 * forwarding; installing hands its address to SetWindowSeams, and removing hands over null.
 * Tooltips are the case where the caller holds a window pointer and passes it back on the next
 * call.
 */
#include "ui/framework/app_window_seams.h"

#include <algorithm>

#include "app/window_seams.h"
#include "platform/win32_defs.h"
#include "session/game_session.h"
#include "session/text_checks.h"
#include "ui/controls/trans_balloon_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"

namespace {

constexpr int kTooltipBytesPerLine = 35;

class CWindowMgrSeams final : public CAppWindowSeams {
public:
    bool ProcessKeyboard(int key, LPARAM keyData, int firstPress) override {
        return g_windowMgr.ProcessKeyboard(key, keyData, firstPress);
    }
    bool ProcessBattleKey(int key, LPARAM keyData) override {
        return g_windowMgr.ProcessBattleKey(key, keyData);
    }
    bool KeyToEdit() override { return g_windowMgr.m_keyToEdit != 0; }
    bool IsChatEditFocused() override { return g_windowMgr.IsChatEditFocused(); }
    void ClearChatEdit() override { g_windowMgr.ClearChatEdit(); }
    bool HasFocusEdit() override { return g_windowMgr.GetFocusEdit() != nullptr; }
    // With no focused edit the message is dropped and the answer is 0, the same as from an edit
    // that answers 0; HasFocusEdit tells the two apart.
    intptr_t SendToFocusEdit(int message, intptr_t a, intptr_t b) override {
        UIWindow* edit = g_windowMgr.GetFocusEdit();
        return edit ? edit->SendMsg(nullptr, message, a, b, 0, 0) : 0;
    }
    void MakeWindow(int windowId) override { g_windowMgr.MakeWindow(windowId); }
    void SendToNewWindow(int windowId, int message, intptr_t a, intptr_t b) override {
        if (UIWindow* window = g_windowMgr.MakeWindow(windowId))
            window->SendMsg(nullptr, message, a, b, 0, 0);
    }
    void RedrawWindow(int windowId) override {
        if (UIWindow* window = g_windowMgr.GetWindow(windowId))
            window->Invalidate();
    }
    void DeleteWindow(int windowId) override { g_windowMgr.DeleteWindow(windowId); }
    void SendToWindows(int message, intptr_t a, intptr_t b) override {
        g_windowMgr.SendMsg(message, a, b, 0, 0);
    }
    bool HasModalBox() override { return g_windowMgr.m_modalBox != nullptr; }
    void RemoveAllWindows() override { g_windowMgr.RemoveAllWindows(); }
    void RemoveAllWindowsButChat() override { g_windowMgr.RemoveAllWindowsButChat(); }
    std::string HomePage() override { return g_windowMgr.m_homePage; }
    UITransBalloonText* ShowTooltip(UITransBalloonText* tooltip, const char* text, int x, int y,
                                    uint32_t rgb) override;
    // The manager may have dropped the tooltip since the caller got it, so the pointer is looked
    // up before it is used. A null or unknown one is ignored.
    void RemoveTooltip(UITransBalloonText* tooltip) override {
        if (tooltip && g_windowMgr.HasWindow(tooltip))
            g_windowMgr.RemoveWindow(tooltip);
    }
};

// The caller must keep the returned pointer in place of the one passed in: a tooltip the manager
// still has is reused and raised, otherwise a new one is made.
UITransBalloonText* CWindowMgrSeams::ShowTooltip(UITransBalloonText* tooltip, const char* text,
                                                 int x, int y, uint32_t rgb) {
    std::string shown;
    UnderscoresToBlanks(text, shown);
    if (tooltip && g_windowMgr.HasWindow(tooltip)) {
        g_windowMgr.BringToTop(tooltip);
    } else {
        tooltip = new UITransBalloonText();
        tooltip->Create(8, 8);
        g_windowMgr.AddWindow(tooltip);
    }
    tooltip->m_textColor = ColorRefFromRgbHex(rgb);
    tooltip->m_secondColor = 0;
    tooltip->SetText(shown.c_str(), kTooltipBytesPerLine);
    tooltip->SetBackColor(0x88000000u);
    // The tooltip may overhang each screen edge by 3 pixels. With a width of 800 and a tooltip 100
    // wide, maxX is 703, so x = 750 becomes 703. A tooltip 900 wide gives -97, which std::max
    // lifts to -3, because std::clamp needs its upper bound not to be below the lower.
    int maxX = g_windowMgr.m_width - tooltip->m_w + 3;
    int maxY = g_windowMgr.m_height - tooltip->m_h + 3;
    tooltip->Move(std::clamp(x, -3, std::max(-3, maxX)), std::clamp(y, -3, std::max(-3, maxY)));
    return tooltip;
}

// Made before any constructor runs, so the window manager can point at it from its own.
constinit CWindowMgrSeams g_seams;

} // namespace

void InstallAppWindowSeams() {
    SetWindowSeams(&g_seams);
}

void RemoveAppWindowSeams() {
    SetWindowSeams(nullptr);
}
