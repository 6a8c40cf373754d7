// What the window manager makes and keeps of the window classes: its boxes, the whisper and sub
// chat windows, the chat logs, the web browser and the replay's note of a drop.

#include <new>

#include "app/app_globals.h"
#include "ui/framework/window_makers.h"
#include "ui/windows/account/email_address_wnd.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/items/item_base_wnd.h"
#include "ui/windows/quest/browser/web_browser.h"
#include "ui/windows/social/chat_logs.h"
#include "ui/windows/social/chat_room_wnd.h"
#include "ui/windows/social/sub_chat_his_wnd.h"
#include "ui/windows/social/whisper_wnd.h"
#include "ui/windows/window_factories.h"

namespace {

// Allocation does not throw here or in the makers below: without memory the pointer is null, the
// set-up is skipped and the caller gets null, so it must test the result.
UIFrameWnd* MakeMessageBox(const char* text, int buttonKind, int flag, int timeoutMs,
                           const char* title) {
    auto* box = new (std::nothrow) UIMessageBox();
    if (box)
        box->Init(text, buttonKind, flag, timeoutMs, title);
    return box;
}

UIFrameWnd* MakeCountdownBox(const char* text, int timeoutMs) {
    auto* box = new (std::nothrow) UIMessageBoxAutoreturn();
    if (box)
        box->Init(text, timeoutMs);
    return box;
}

UIFrameWnd* MakeEmailAddressBox() {
    return new (std::nothrow) UIEmailAddressWnd();
}

// The partner and title are set before the window is handed over, so the caller never gets one
// still without them.
UIWhisperWnd* MakeWhisperWnd(const std::string& partner, const std::string& title) {
    auto* window = new (std::nothrow) UIWhisperWnd();
    if (window) {
        window->SetPartnerName(partner);
        window->SetTitle(title);
    }
    return window;
}

UISubChatHisWnd* MakeSubChatWnd(int index) {
    return new (std::nothrow) UISubChatHisWnd(index);
}

// The cast tests the window's real class: null or a window of another class gives false, and
// nothing is saved.
bool SaveRoomLog(UIWindow* window) {
    auto* room = dynamic_cast<UIChatRoomWnd*>(window);
    return room && room->SaveChatLog();
}

bool SaveRoomReport(UIWindow* window) {
    auto* room = dynamic_cast<UIChatRoomWnd*>(window);
    return room && room->SaveReport();
}

CWebBrowser* OpenWebBrowser(int width, int height) {
    auto* browser = new (std::nothrow) CWebBrowser();
    if (!browser)
        return nullptr;
    if (!browser->Create(g_hMainWnd, g_hInstance, width, height)) {
        // Close also runs after a failed Create, so the teardown has the same order as in
        // CloseWebBrowser. The caller gets null, never a browser that failed to open.
        browser->Close();
        delete browser;
        return nullptr;
    }
    return browser;
}

// Takes back the browser that OpenWebBrowser gave out; the pointer is dead afterwards. It must not
// be null, though OpenWebBrowser can return null.
void CloseWebBrowser(CWebBrowser* browser) {
    browser->Close();
    delete browser;
}

} // namespace

// Only stores functions and makes no window, so a repeated call just writes the same entries
// again.
void RegisterWindowMakers() {
    WindowMakers& m = GetWindowMakers();
    m.messageBox = MakeMessageBox;
    m.countdownBox = MakeCountdownBox;
    m.emailAddressBox = MakeEmailAddressBox;
    m.whisperWnd = MakeWhisperWnd;
    m.subChatWnd = MakeSubChatWnd;
    // Converting to the base class needs the full class definition, which is included here. The
    // result is the same window, not a new one.
    m.whisperFrame = [](UIWhisperWnd* window) -> UIFrameWnd* { return window; };
    m.subChatFrame = [](UISubChatHisWnd* window) -> UIFrameWnd* { return window; };
    m.setSubChatIndex = [](UISubChatHisWnd* window, int index) { window->m_index = index; };
    m.saveChatLog = SaveChatLog;
    m.saveRoomLog = SaveRoomLog;
    m.saveRoomReport = SaveRoomReport;
    m.openWebBrowser = OpenWebBrowser;
    m.checkWebBrowser = [](CWebBrowser* browser) {
        browser->CheckSize();
        browser->CheckFocus();
    };
    m.closeWebBrowser = CloseWebBrowser;
    m.recordDrop = [](UIWindow* target, int x, int y, const GameDragInfo& drag) {
        UIItemBaseWnd::RecordReplayItemMsg(target, x, y, drag, -1);
    };
}
