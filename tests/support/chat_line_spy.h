#pragma once
// The main chat window keeping every line it is given, with its colour and channel, in place of
// the one the window manager would make.

#include <string>
#include <vector>

#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/new_chat_wnd.h"

struct ToldLine {
    std::string text;
    uint32_t colour;
    int channel;
    bool operator==(const ToldLine&) const = default;
};

class ChatLineSpy : public UINewChatWnd {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        if (message == kLineMessage && a)
            lines.push_back({reinterpret_cast<const char*>(a), uint32_t(b), int(c)});
        return UINewChatWnd::SendMsg(sender, message, a, b, c, d);
    }
    // Added to the window manager as the chat window; the manager owns it.
    static ChatLineSpy* Install() {
        auto* spy = new ChatLineSpy();
        spy->Create(600, 98);
        g_windowMgr.AddWindow(spy);
        g_windowMgr.m_idWindows[kNewChatWnd] = spy;
        return spy;
    }
    static void Uninstall() {
        g_windowMgr.m_idWindows[kNewChatWnd] = nullptr;
        g_windowMgr.RemoveAllWindows();
    }
    std::vector<ToldLine> lines;

private:
    static constexpr int kLineMessage = 37;
};
