// The chat windows in a warm frame: the main chat window with four tabs of 240 lines, two sub
// chat windows, a whisper window, the chat options window, the mini window, a chat room of 20
// members, the command list, the room set-up, the password prompt and the auto message, drawn
// through UIWindowMgr::Render into the offscreen device, against filing the same surface tiles
// and translucent boxes straight into the renderer. And 1,000 mixed lines given to the chat window
// as message 37 and redrawn, against the same text calls on a plain surface.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "app/window_mgr_messages.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/allocation_counter.h"
#include "support/bench_frames.h"
#include "support/scene_teardown.h"
#include "support/window_tiles.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_text.h"
#include "ui/windows/social/auto_message_wnd.h"
#include "ui/windows/social/battle_msg_option_wnd.h"
#include "ui/windows/social/chat_room_make_wnd.h"
#include "ui/windows/social/chat_room_wnd.h"
#include "ui/windows/social/command_list_wnd.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/whisper_wnd.h"

namespace {

// Builds one desk of chat windows in the global window manager and session, then times it in two
// pairs. The first pair draws the desk through the manager or files its boxes and tiles by hand;
// the second sends 1,000 lines through the chat window or through bare split and text calls. All
// four share the Desk that GetDesk returns, so each calls Start before it uses the windows, and
// the thousand-line benchmark changes the same chat window that the frame benchmarks draw.
constexpr int kWidth = 1024, kHeight = 768;

// The text depends on i alone, so both text benchmarks work on identical input. MixedLine(5) is
// "Player5 :" and five words starting at "the".
std::string MixedLine(int i) {
    static const char* const kWords[] = {"hello",  "anyone", "selling",  "potions",
                                         "at",     "the",    "fountain", "party",
                                         "wanted", "for",    "dungeon"};
    std::string line = "Player" + std::to_string(i % 37) + " :";
    // 7 and 31 share no factor, so 31 consecutive lines have each length from 1 to 31 words once:
    // i = 4 gives 29 words, i = 5 gives 5.
    const int words = 1 + (i * 7) % 31;
    for (int w = 0; w < words; ++w)
        line += std::string(" ") + kWords[(i + w) % 11];
    return line;
}

ChatTabInfo AllKinds(const std::string& name) {
    ChatTabInfo tab;
    tab.name = name;
    for (uint8_t& option : tab.option)
        option = 1;
    return tab;
}

// chat is null until Build has run, and ~Desk does not delete it: the window is handed to the
// manager.
struct Desk {
    UINewChatWnd* chat = nullptr;
    bool ready = false;

    // Build adds windows to a global manager, so running it twice would put a second set on the
    // desk.
    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }
    // Returns the window in its own type, so that the caller can go on sending it messages, as the
    // chat room needs.
    template <class W> static W* Add(W* window, int w, int h, int x, int y) {
        window->Create(w, h);
        window->Move(x, y);
        g_windowMgr.AddWindow(window);
        return window;
    }
    bool Build() {
        g_windowMgr.SetSize(kWidth, kHeight);
        // 24 + 98 + 16 + 42 = 180 pixels, and the chat window below is created with this same
        // height.
        g_windowMgr.m_chatWndHeight = 24 + 14 * 7 + 16 + 42;
        // Both lists belong to the global session, so old entries go first; the tabs are in place
        // before the chat window is created.
        g_session.m_chatTabList.clear();
        g_session.m_subChatWndList.clear();
        for (int i = 0; i < 4; ++i)
            g_session.m_chatTabList[i] = AllKinds("Tab" + std::to_string(i));
        for (int i = 0; i < 2; ++i) {
            g_session.m_subChatWndList[i] = AllKinds("Sub" + std::to_string(i));
            g_session.m_subChatWndList[i].x = g_session.m_subChatWndList[i].y = -1;
        }
        chat = new UINewChatWnd();
        chat->Create(600, g_windowMgr.m_chatWndHeight);
        g_windowMgr.AddWindow(chat);
        // The window is made with new instead of by id, so its entry in the id table is set by
        // hand.
        g_windowMgr.m_idWindows[1] = chat;
        chat->Move(0, kHeight - chat->m_h);
        for (int i = 0; i < 240; ++i) {
            // The message carries a bare pointer to the text, so the string has to live until
            // SendMsg returns.
            const std::string line = MixedLine(i);
            chat->SendMsg(nullptr, 37, reinterpret_cast<intptr_t>(line.c_str()), 0xFFFFFF, 1, 0);
        }
        g_windowMgr.SendMsg(kWndMgrOpenWhisper, reinterpret_cast<intptr_t>("Partner"), 0, 0, 0);
        auto* options = new UIBattleMsgOptionWnd();
        options->Create(280, 200);
        options->Move(600, 200);
        g_windowMgr.AddWindow(options);
        auto* mini = new UISubChatMiniWnd();
        mini->Create(5, 5);
        mini->Move(600, kHeight - 32);
        g_windowMgr.AddWindow(mini);
        auto* room = Add(new UIChatRoomWnd(), 280, 120, 300, 20);
        // The member list is emptied before the 20 names go in. Member0 is sent with 0 and the
        // other nineteen with 1.
        room->SendMsg(nullptr, kWndMsgRoomClearMembers, 0, 0, 0, 0);
        for (int i = 0; i < 20; ++i) {
            const std::string name = "Member" + std::to_string(i);
            room->SendMsg(nullptr, kWndMsgRoomAddMember, reinterpret_cast<intptr_t>(name.c_str()),
                          i == 0 ? 0 : 1, 0, 0);
        }
        Add(new UICommandListWnd(), 250, 200, 700, 20);
        Add(new UIChatRoomMakeWnd(), 280, 120, 300, 160);
        Add(new UIPasswordWnd(), 176, 46, 300, 300);
        Add(new UIAutoMessageWnd(), 280, 48, 600, 420);
        return true;
    }
    // The manager is global, so the desk takes its windows out itself, the whisper window opened
    // by message included.
    ~Desk() { g_windowMgr.RemoveAllWindows(); }
};

Desk& GetDesk() {
    return BenchScene<Desk>();
}

// The same boxes and tiles as the manager files, in its order.
void DirectFrame() {
    g_renderer->BeginFrame();
    for (UIWindow* w : g_windowMgr.m_zOrder) {
        // Hidden windows and those without a surface have nothing to file. The surfaces are used
        // as they are; nothing here redraws a window's content.
        if (!w->m_show || !w->m_dc)
            continue;
        // The box is filed before the tiles of its own window, and the windows follow m_zOrder.
        if (w->GetTransBoxInfo2(nullptr))
            w->DrawTransBox();
        QueueWindowTiles(*w);
    }
    g_renderer->DrawScene();
    // Waiting for the GPU keeps its work inside the frame that caused it instead of letting it
    // pile up into later ones.
    g_device.Gpu()->WaitIdle();
}

void BM_ChatWindowsThroughManager(benchmark::State& state) {
    // The counter is set only after a successful run. It is the length of m_zOrder, so hidden
    // windows count too, though DirectFrame skips them.
    if (RunWarmFrames(state, GetDesk().Start(), 3, [] { WindowManagerFrame(); }))
        state.counters["windows"] = double(g_windowMgr.m_zOrder.size());
}
BENCHMARK(BM_ChatWindowsThroughManager)->Unit(benchmark::kMillisecond);

void BM_SameTilesAndBoxesFiledDirectly(benchmark::State& state) {
    RunWarmFrames(state, GetDesk().Start(), 3, [] { DirectFrame(); });
}
BENCHMARK(BM_SameTilesAndBoxesFiledDirectly)->Unit(benchmark::kMillisecond);

std::vector<std::string> ThousandLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i)
        lines.push_back((i % 5 == 0 ? "^FF0000" : "") + MixedLine(i));
    return lines;
}

void BM_ThousandLinesThroughTheChatWindow(benchmark::State& state) {
    if (!GetDesk().Start()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    UINewChatWnd* chat = GetDesk().chat;
    // Built ahead of the loop, so making the strings is not timed.
    const std::vector<std::string> lines = ThousandLines();
    for (auto _ : state) {
        for (size_t i = 0; i < lines.size(); ++i)
            chat->SendMsg(nullptr, 37, reinterpret_cast<intptr_t>(lines[i].c_str()), 0xFFFFFF,
                          i % 3 == 0 ? 3 : 1, 0);
        // One redraw follows the whole batch, so an iteration costs 1,000 messages and a single
        // drawing of the window.
        chat->InvalidateTree();
        chat->DrawTree(false);
    }
    // The 1000 must stay equal to the size of ThousandLines, or the reported rate is wrong.
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_ThousandLinesThroughTheChatWindow)->Unit(benchmark::kMillisecond);

// The pieces the chat window makes of each line, written with the same text call into a plain
// surface of the history box's size, once per tab.
void BM_SameTextCallsOnAPlainSurface(benchmark::State& state) {
    if (!GetDesk().Start()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    UIWindow plain;
    // 14 * 7 + 16 = 114 pixels high, enough for the eight rows of 14 pixels written below, which
    // end at 112.
    plain.Create(592, 14 * 7 + 16);
    const std::vector<std::string> lines = ThousandLines();
    std::vector<std::string> pieces;
    for (auto _ : state) {
        for (const std::string& line : lines) {
            // Emptied for each line so that only its own pieces are counted, while the vector
            // keeps its capacity.
            pieces.clear();
            SplitTextByLength(UIWindow::StripColorCode(line.c_str()).c_str(), pieces, 94);
            // DoNotOptimize makes each piece count as used, so the compiler cannot drop the
            // splitting as dead work.
            for (int tab = 0; tab < 4; ++tab)
                for (const std::string& piece : pieces)
                    benchmark::DoNotOptimize(piece.data());
        }
        plain.ClearDC(0xFFFF00FF);
        for (int row = 0; row < 8; ++row)
            plain.TextOutA(2, row * 14, lines[size_t(992 + row)].c_str(), 0, 0, 12, 0xFFFFFF);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_SameTextCallsOnAPlainSurface)->Unit(benchmark::kMillisecond);

} // namespace
