// A warm frame with ten of the work, merge, store search, mail and auction windows made by id
// from fixtures (an identify list of 30, the carts, a repair list, the forging window, the taming
// machine, a merge of 30, a search of 10 results, the mail list and view, the auction house)
// drawn through UIWindowMgr::Render, against queuing the same surface tiles straight into the
// renderer; and a store-search page change redrawn against the same icon and text calls on a
// plain surface. Warm frames also count their allocations.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/lua_host.h"
#include "app/window_messages.h"
#include "common/format.h"
#include "common/number_text.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "session/game_session.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/scene_teardown.h"
#include "support/window_tiles.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/store_search_wnd.h"
#include "ui/windows/window_factories.h"

namespace {

// Makes ten windows for item work, store search, mail and auction, gives them contents and times
// frames of them. Build first sets up what the windows may ask for, the pictures, a Lua host and
// the inventory, then makes the windows, and then fills them by messages. Some messages carry the
// data or its address, while others follow a change to the session's lists, so each list has to be
// filled before its message goes out. The last two benchmarks use the search results alone, once
// through the window and once on a bare surface.
constexpr int kWidth = 1024, kHeight = 768;

// The index is what ties an item to a window's entry: the identify and merge lists below name
// inventory items by it.
ItemInfo Held(int index, int id, int count) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.m_count = count;
    item.SetItemId(id);
    item.m_identified = 1;
    return item;
}

struct WorkAndMailScene {
    std::vector<UIWindow*> windows;
    // Also in windows; kept with its own type for the two store-search benchmarks.
    UISerachStoreInfoWnd* search = nullptr;
    CLuaHost host;
    // A member and not a local of Build, because the merge window is sent its address. It stays
    // good for as long as the scene lives.
    std::vector<uint16_t> mergeList;
    bool ready = false;

    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories();
        RegisterPictureResources();
        CArchiveWriter pak;
        const std::vector<uint8_t> chip = MakeFramedBmp(32, 16, 0xB0C8E0, 0x405060);
        pak.Add(CodePageLiteral("data\\texture\\유저인터페이스\\colorchip.bmp", 949),
                std::string(chip.begin(), chip.end()));
        // These share one flat square, since the cost of drawing matters here and not the look.
        // The item icon lies in the item subfolder.
        for (const char* name : {"btn_ok", "btn_cancel", "btn_find", "item\\apple"}) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(24, 24, 0x30A050);
            pak.Add(
                CodePageLiteral(
                    (std::string("data\\texture\\유저인터페이스\\") + name + ".bmp").c_str(), 949),
                std::string(bmp.begin(), bmp.end()));
        }
        // Written first and opened second; either failure ends the build before a window is made.
        if (!pak.WriteTo((BenchDataFolder().root / "work.dnf").string()) ||
            !g_fileMgr.AddPak("work.dnf"))
            return false;
        // The host is opened before its state is used, and the session points to it before the
        // windows are made, so that they can reach the script while they are being set up.
        host.Open();
        g_session.m_luaHost = &host;
        // The script defines one function that ignores the id and returns the same four numbers
        // for every window. luaL_dostring gives a nonzero value when the text does not compile or
        // run.
        if (luaL_dostring(host.GetState(),
                          "function GetWindowInfo(id) return 445, 380, 500, 300 end") != 0)
            return false;
        // Indexes 10 to 39, all the same item in stacks of 5. The identify and merge lists below
        // count over the same range, so the three loops have to change together.
        for (int i = 0; i < 30; ++i)
            g_session.m_inventoryItems.push_back(Held(10 + i, 501, 5));
        g_session.m_baseLevel = 200;

        UIWindow* identify = g_windowMgr.MakeWindow(kItemIdentifyWnd);
        UIWindow* carts = g_windowMgr.MakeWindow(kSelectCartWnd);
        UIWindow* repair = g_windowMgr.MakeWindow(kItemRepairWnd);
        UIWindow* process = g_windowMgr.MakeWindow(kMakeTargetProcessWnd);
        UIWindow* taming = g_windowMgr.MakeWindow(kPetTamingDeceiveWnd);
        UIWindow* merge = g_windowMgr.MakeWindow(kMergeItemWnd);
        search = dynamic_cast<UISerachStoreInfoWnd*>(g_windowMgr.MakeWindow(kSerachStoreInfoWnd));
        UIWindow* mailList = g_windowMgr.MakeWindow(kMailListWnd);
        UIWindow* mailView = g_windowMgr.MakeWindow(kMailViewWnd);
        UIWindow* auction = g_windowMgr.MakeWindow(kAuctionWnd);
        // The messages below use the windows without further tests, so a missing one, or a search
        // window of another class, ends the build here.
        if (!identify || !carts || !repair || !process || !taming || !merge || !search ||
            !mailList || !mailView || !auction)
            return false;
        for (int i = 0; i < 30; ++i)
            identify->SendMsg(nullptr, kWndMsgAddEntry, 0, 10 + i, 0, 0);
        for (int i = 0; i < 8; ++i) {
            // Bytes without a value in the braces are zero. The array is a local of the loop, so
            // the address sent is good only until this pass ends.
            uint8_t entry[13] = {uint8_t(10 + i), 0, 0xF5, 0x01};
            repair->SendMsg(nullptr, kWndMsgAddEntry, reinterpret_cast<intptr_t>(entry), 0, 0, 0);
        }
        process->SendMsg(nullptr, 40, 1201, 0, 0, 0);
        for (int i = 0; i < 30; ++i)
            mergeList.push_back(uint16_t(10 + i));
        // The list is complete before its address is taken, because a later push_back could move
        // its storage. The length counts elements, 30, and not bytes.
        merge->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(mergeList.data()),
                       intptr_t(mergeList.size()), 0, 0);
        merge->SendMsg(nullptr, kWndMsgResizeGrip, 7, 370, 260, 0);
        // 25 results make two full pages of 10 and a part of a third. The page benchmarks need at
        // least 20 of them.
        for (int i = 0; i < 25; ++i) {
            StoreSearchResult result;
            result.m_storeId = uint32_t(i);
            result.m_ownerId = uint32_t(2000000 + i);
            result.m_shopName = "A shop with a long name " + std::to_string(i);
            result.m_price = 1000 * (i + 1);
            result.m_count = i + 1;
            result.m_item = Held(1, 501, 1);
            g_session.m_storeSearchResults.push_back(result);
        }
        // Sent once all the results are in the session's list.
        search->SendMsg(nullptr, kWndMsgRefreshState, 1, 341, 0, 0);
        MailAuctionState& mail = g_session.m_mailAuction;
        for (uint32_t id = 1; id <= 7; ++id) {
            MailRecord record;
            // The record is filled by byte offset: the id in bytes 0 to 3, the title from 4, the
            // sender from 45. The lengths 17 and 6 cover the letters alone, so no ending zero is
            // copied.
            std::memcpy(record.bytes, &id, 4);
            std::memcpy(record.bytes + 4, "A title of a mail", 17);
            std::memcpy(record.bytes + 45, "Sender", 6);
            mail.m_mailList.push_back(record);
        }
        mailList->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
        mail.m_openMail.title = "A title";
        mail.m_openMail.senderName = "Sender";
        mail.m_openMail.itemId = 501;
        mail.m_openMail.amount = 2;
        // The first byte has the value 60, the same as the number of letters after it, and the
        // size sent counts both: 61.
        const std::string text = std::string(1, char(60)) + std::string(60, 'w');
        mailView->SendMsg(nullptr, kWndMsgRefreshState, intptr_t(text.size()),
                          reinterpret_cast<intptr_t>(text.data()), 0, 0);
        for (uint32_t id = 1; id <= 5; ++id) {
            // As with the mails, the fields are placed by offset: the id first, then the six
            // letters of the name in bytes 4 to 9.
            AuctionRecord record;
            std::memcpy(record.bytes, &id, 4);
            std::memcpy(record.bytes + 4, "Seller", 6);
            record.bytes[28] = 0xF5;
            record.bytes[29] = 0x01;
            record.bytes[36] = 1;
            mail.m_auctionList.push_back(record);
        }
        auction->SendMsg(nullptr, kWndMsgRefreshState, 1, 3, 0, 0);
        // Set at the very end, so the list stays empty when an earlier step fails.
        windows = {identify, carts,  repair,   process,  taming,
                   merge,    search, mailList, mailView, auction};
        return true;
    }
    // The body runs before the members are destroyed, so the Lua host is still alive while the
    // windows are removed. The session's pointer is then cleared, as the host goes away with the
    // scene.
    ~WorkAndMailScene() {
        g_windowMgr.RemoveAllWindows();
        g_session.m_luaHost = nullptr;
    }
};

WorkAndMailScene& Scene() {
    return BenchScene<WorkAndMailScene>();
}

void BM_WorkMailWindowsThroughManager(benchmark::State& state) {
    // The count is reported when the frames have run, and is read from the scene, so it follows
    // the list that Build makes.
    if (RunWarmFrames(state, Scene().Start(), 3, [] { WindowManagerFrame(); }))
        state.counters["windows"] = double(Scene().windows.size());
}
BENCHMARK(BM_WorkMailWindowsThroughManager)->Unit(benchmark::kMicrosecond);

void BM_WorkMailWindowTilesQueuedDirectly(benchmark::State& state) {
    // Gets the list of windows directly, in the order Build gave it, and does not ask the manager.
    if (RunWarmFrames(state, Scene().Start(), 3, [] { QueuedTreesFrame(Scene().windows); }))
        state.counters["windows"] = double(Scene().windows.size());
}
BENCHMARK(BM_WorkMailWindowTilesQueuedDirectly)->Unit(benchmark::kMicrosecond);

// Between the first and the second page, redrawn.
void BM_StoreSearchPageChange(benchmark::State& state) {
    if (!SceneStarted(state, Scene().Start()))
        return;
    UISerachStoreInfoWnd* search = Scene().search;
    bool forward = true;
    TimeWarmFrames(state, 3, [&] {
        // 271 turns the page forward and 270 back, so the frames alternate between the two and
        // each one has a different page to draw.
        search->SendMsg(nullptr, 98, forward ? 271 : 270, 0, 0, 0);
        forward = !forward;
        search->OnDraw();
    });
}
BENCHMARK(BM_StoreSearchPageChange)->Unit(benchmark::kMicrosecond);

// The rows' icons and texts drawn on a plain surface of the same size.
void BM_StoreSearchRowsOnPlainSurface(benchmark::State& state) {
    if (!SceneStarted(state, Scene().Start()))
        return;
    // Kept between calls of the benchmark, and created on the first one with the search window's
    // size.
    static UIFrameWnd plain;
    if (!plain.m_dc)
        plain.Create(Scene().search->m_w, Scene().search->m_h);
    const auto& results = g_session.m_storeSearchResults;
    size_t first = 0;
    TimeWarmFrames(state, 3, [&] {
        // Flips before drawing: the first frame shows results 10 to 19, the second 0 to 9, and so
        // on.
        first = first == 0 ? 10 : 0;
        plain.ClearDC(0xFFFFFF);
        for (size_t t = 0; t < 10; ++t) {
            const StoreSearchResult& r = results[first + t];
            // Rows are 25 pixels apart: the last, t = 9, has its icon at 325 and its texts at 332.
            const int y = 100 + 25 * int(t);
            plain.DrawItemBitmap(13, y, r.m_item.m_itemName.c_str(), true);
            plain.TextOutA(55, y + 7, r.m_shopName.c_str(), 0, 0, 12, 0);
            // The name, count and price strings are built anew for each row, so their cost is part
            // of the frame. Each temporary lives until its call ends, which keeps the c_str()
            // pointer good.
            plain.TextOutA(165, y + 7, r.m_item.MakeFullName().c_str(), 0, 0, 12, 0);
            plain.TextOutA(335, y + 7, FormatString("%d", r.m_count).c_str(), 0, 0, 12, 0);
            plain.DrawPriceText(r.m_price, (FormatThousands(r.m_price) + " Z").c_str(), 380, y + 7);
        }
    });
}
BENCHMARK(BM_StoreSearchRowsOnPlainSurface)->Unit(benchmark::kMicrosecond);

} // namespace
