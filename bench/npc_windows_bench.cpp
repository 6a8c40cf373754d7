// A frame with an NPC conversation on screen (the say dialog with 40 lines, the menu with 20
// rows, a popup menu of 12 items and a full page of a book) drawn through UIWindowMgr::Render,
// against queuing the same surface tiles straight into the renderer. Warm frames also count
// their allocations.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/scene_teardown.h"
#include "support/window_tiles.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/npc/book_wnd.h"
#include "ui/windows/quest/npc/say_dialog_wnd.h"
#include "ui/windows/window_factories.h"

namespace {

// Builds four filled NPC windows once and times two ways of drawing them. Conversation mounts a
// small picture archive, makes the windows through the manager and fills them, mostly by messages.
// Each benchmark passes its frame function to Run, which starts the shared Conversation and gives
// the frame to the common frame loop. One frame goes through the window manager, the other queues
// the tiles of the same window list, so the difference is the cost of the window code.
constexpr int kWidth = 1024, kHeight = 768;

struct Conversation {
    // Borrowed pointers, valid until the manager removes its windows.
    std::vector<UIWindow*> windows;
    bool ready = false;

    bool Start() {
        // Build is passed as a callback, so the helper decides whether it runs, with the ready
        // flag at hand.
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories(); // the windows are made by id, as in the program
        RegisterPictureResources();
        // The pictures are written and mounted before the first window is made, so they can be
        // found whenever a window asks for them. Their names are converted to code page 949.
        CArchiveWriter pak;
        const std::vector<uint8_t> chip = MakeFramedBmp(32, 16, 0xB0C8E0, 0x405060);
        pak.Add(CodePageLiteral("data\\texture\\유저인터페이스\\colorchip.bmp", 949),
                std::string(chip.begin(), chip.end()));
        for (const char* name : {"btn_next", "btn_ok", "btn_cancel"}) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(40, 20, 0x30A050);
            pak.Add(
                CodePageLiteral(
                    (std::string("data\\texture\\유저인터페이스\\") + name + ".bmp").c_str(), 949),
                std::string(bmp.begin(), bmp.end()));
        }
        if (!pak.WriteTo((BenchDataFolder().root / "npc.dnf").string()) ||
            !g_fileMgr.AddPak("npc.dnf"))
            return false;
        UIWindow* say = g_windowMgr.MakeWindow(kSayDialogWnd);
        UIWindow* menu = g_windowMgr.MakeWindow(kChooseWnd);
        UIWindow* popup = g_windowMgr.MakeWindow(kMenuWnd);
        // The book needs its concrete type because its fields are filled directly below. The cast
        // gives null both for a failed creation and for another window type, so one check covers
        // both.
        auto* book = dynamic_cast<UIBookWnd*>(g_windowMgr.MakeWindow(kBookWnd));
        if (!say || !menu || !popup || !book)
            return false;
        for (int i = 0; i < 40; ++i) {
            // The message carries a bare pointer to this string, which dies at the end of the
            // iteration, so it is good only during the call.
            const std::string line = "The merchant says line " + std::to_string(i) + ".";
            say->SendMsg(nullptr, kWndMsgSayText, reinterpret_cast<intptr_t>(line.c_str()), 7, 0,
                         0);
        }
        say->SendMsg(nullptr, 25, 0, 0, 0, 0);
        for (int i = 0; i < 20; ++i) {
            const std::string row = "Choice " + std::to_string(i + 1);
            menu->SendMsg(nullptr, 27, reinterpret_cast<intptr_t>(row.c_str()), 0, 0, 0);
        }
        for (int i = 0; i < 12; ++i) {
            const std::string item = "Item " + std::to_string(i + 1);
            popup->SendMsg(nullptr, kWndMsgAddEntry, reinterpret_cast<intptr_t>(item.c_str()), 0, 0,
                           0);
        }
        // Sent once, after the twelfth item, so that the whole list is in place.
        popup->SendMsg(nullptr, kWndMsgFitEntries, 0, 0, 0, 0);
        popup->Move(700, 200);
        // Fills exactly one page. Because the lines bypass the window's messages, the line and
        // page counts have to be set by hand to agree with them.
        for (int i = 0; i < UIBookWnd::kLinesPerPage; ++i)
            book->m_lines.push_back("A line of the book, page one, number " + std::to_string(i));
        book->m_lineCount = UIBookWnd::kLinesPerPage;
        book->m_pageCount = 1;
        book->m_title = "Bench";
        book->SendMsg(nullptr, 92, 1, 0, 0, 0);
        windows = {say, menu, popup, book};
        return true;
    }
    // The manager owns the windows.
    ~Conversation() { g_windowMgr.RemoveAllWindows(); }
};

Conversation& GetConversation() {
    return BenchScene<Conversation>();
}

template <class Frame> void Run(benchmark::State& state, Frame frame) {
    // The counter is set only when the frames ran; for a complete conversation it reads 4.
    if (RunWarmFrames(state, GetConversation().Start(), 3, frame))
        state.counters["windows"] = double(GetConversation().windows.size());
}

void BM_NpcWindowsThroughManager(benchmark::State& state) {
    Run(state, [] { WindowManagerFrame(); });
}
BENCHMARK(BM_NpcWindowsThroughManager)->Unit(benchmark::kMicrosecond);

void BM_NpcWindowTilesQueuedDirectly(benchmark::State& state) {
    // Uses the list that Build stored, so both benchmarks draw the same four windows.
    Run(state, [] { QueuedTreesFrame(GetConversation().windows); });
}
BENCHMARK(BM_NpcWindowTilesQueuedDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
