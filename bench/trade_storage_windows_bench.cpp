// A warm frame with ten of the trade and storage windows made by id from fixtures (an NPC shop of
// 50 goods with its buy and sell carts, a deal of ten and ten, the storage of 100 with two
// category windows, a stall and the list beside it, the cart) drawn through UIWindowMgr::Render,
// against queuing the same surface tiles straight into the renderer; and the storage of 100
// sorted and scrolled a row per frame against the same icon and text calls on a plain surface.
// Warm frames also count their allocations.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/scene_teardown.h"
#include "support/window_tiles.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_rect_info.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_base_wnd.h"
#include "ui/windows/items/item_store_wnd.h"
#include "ui/windows/window_factories.h"

namespace {

// Builds one desk of trade and storage windows from made-up session data and times four kinds of
// frame on it. Build packs a few flat pictures into an archive, fills the session's lists, makes
// the windows and then tells them to refresh, in that order. The benchmarks share the scene
// through Scene(), so the sorted state and scroll position that one run leaves are what the next
// run finds. The first two benchmarks form one pair to compare and the two storage ones another.
constexpr int kWidth = 1024, kHeight = 768;

// Both price fields get the same value, worked out from the index and not the id: index 300 costs
// 30000. Distinct indexes therefore give distinct prices.
ItemInfo Held(int index, int id, int count, int type = 0) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.m_count = count;
    item.m_kind = type;
    item.SetItemId(id);
    item.m_identified = 1;
    item.m_price = item.m_payPrice = 100 * index;
    return item;
}

// The pointers here do not own the windows; the window manager does. They are good until
// RemoveAllWindows runs in the destructor.
struct TradeStorageScene {
    std::vector<UIWindow*> windows;
    // The same window as the fifth entry of windows, kept with its own type because the storage
    // benchmarks read its rows, size and item list.
    UIItemStoreWnd* storage = nullptr;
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
        // The folder name is Korean and the name is packed as code page 949 bytes, so the literal
        // is converted before it is added.
        pak.Add(CodePageLiteral("data\\texture\\유저인터페이스\\colorchip.bmp", 949),
                std::string(chip.begin(), chip.end()));
        // One green square serves for the buttons and for the item icon, which goes into the item
        // subfolder.
        for (const char* name : {"btn_ok", "btn_cancel", "btn_buy", "btn_sell", "btn_close",
                                 "btn_exchange", "item\\apple"}) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(24, 24, 0x30A050);
            pak.Add(
                CodePageLiteral(
                    (std::string("data\\texture\\유저인터페이스\\") + name + ".bmp").c_str(), 949),
                std::string(bmp.begin(), bmp.end()));
        }
        // The window parts every frame draws, as the game's data holds them.
        for (const char* part :
             {"titlebar_left", "titlebar_mid", "titlebar_right", "btnbar_left", "btnbar_mid",
              "btnbar_right", "btnbar_left2", "btnbar_mid2", "btnbar_right2", "btnbar_left3",
              "btnbar_mid3", "btnbar_right3", "itemwin_left", "itemwin_mid", "itemwin_right"}) {
            // The first letter of the name picks the size: itemwin parts are 32 x 32, btnbar parts
            // 12 x 21, and the rest, the titlebar parts, 12 x 17. A part added to the list gets
            // its size by the same rule.
            const bool cell = part[0] == 'i', bar = part[0] == 'b';
            const std::vector<uint8_t> bmp = MakeSolidBmp(cell ? 32 : 12,
                                                          cell  ? 32
                                                          : bar ? 21
                                                                : 17,
                                                          0x8090A0);
            pak.Add(
                CodePageLiteral((std::string("data\\texture\\유저인터페이스\\basic_interface\\") +
                                 part + ".bmp")
                                    .c_str(),
                                949),
                std::string(bmp.begin(), bmp.end()));
        }
        // The archive has to be on disk before AddPak can open it, and the order of the || sees to
        // that. A failed write ends the build without trying to open anything.
        if (!pak.WriteTo((BenchDataFolder().root / "trade.dnf").string()) ||
            !g_fileMgr.AddPak("trade.dnf"))
            return false;
        // Done before the storage window is made further down. The lookup can give no record, and
        // then the step is skipped and the build goes on.
        if (WndRectInfo* record = GetUIRectInfo("ITEMSTOREWNDINFO"))
            *record = WndRectInfo{360, 200, 280, 330, {0, 0}};
        g_session.m_money = 1000000;

        for (int i = 0; i < 50; ++i) {
            ShopListEntry entry;
            entry.m_itemIndex = -1;
            entry.m_price = entry.m_payPrice = 10 * (i + 1);
            entry.m_identified = 1;
            // The name is the item id as text. The 50 goods share 20 ids, so goods 0, 20 and 40
            // are all "501", while their prices still differ, from 10 to 500.
            entry.m_itemName = std::to_string(501 + i % 20);
            g_session.AddShopListEntry(entry, false);
        }
        for (int i = 0; i < 8; ++i) {
            g_session.AddPurchaseItem(Held(100 + i, 501 + i, 3));
            g_session.AddSellItem(Held(200 + i, 510 + i, 2));
        }
        // Each held stack of 4 enters the inventory before 2 of it are offered under the same
        // index. The partner's goods use other indexes and ids, so the two sides do not overlap.
        for (int i = 0; i < 10; ++i) {
            g_session.m_inventoryItems.push_back(Held(300 + i, 501 + i, 4));
            g_session.OfferExchangeItem(Held(300 + i, 501 + i, 2));
            g_session.AddPartnerExchangeItem(Held(400 + i, 520 + i, 1));
        }
        // Every kind of item, so that the category windows have theirs.
        const int types[] = {0, 2, 3, 4, 5, 6, 10};
        // Indexes run up from 2 to 101 while ids run down from 600 to 501, so the order of adding
        // is the reverse of the order by id.
        for (int i = 0; i < 100; ++i)
            g_session.m_storageItems.push_back(Held(2 + i, 600 - i, 1 + i % 9, types[i % 7]));
        for (int i = 0; i < 12; ++i) {
            g_session.AddMerchantShopItem(Held(500 + i, 501 + i, 5));
            g_session.AddCartItem(Held(600 + i, 530 + i, 7));
        }
        // Both indexes are among the stall goods added above: 2 of the 5 at index 500, and 1 of
        // the 5 at index 501.
        g_session.AddMerchantPurchaseItem(Held(500, 501, 2));
        g_session.AddMerchantPurchaseItem(Held(501, 502, 1));

        UIWindow* shop = g_windowMgr.MakeWindow(kItemShopWnd);
        UIWindow* buy = g_windowMgr.MakeWindow(kItemPurchaseWnd);
        UIWindow* sell = g_windowMgr.MakeWindow(kItemSellWnd);
        UIWindow* deal = g_windowMgr.MakeWindow(kExchangeWnd);
        // The cast gives null for a window of another class as well as for none, and the null
        // check below catches both, since storage is in the list.
        storage = dynamic_cast<UIItemStoreWnd*>(g_windowMgr.MakeWindow(kItemStoreWnd));
        UIWindow* firstCategory = g_windowMgr.MakeWindow(kItemStoreSubWnd);
        // The category windows have consecutive ids, counted up from kItemStoreSubWnd.
        UIWindow* secondCategory = g_windowMgr.MakeWindow(kItemStoreSubWnd + 1);
        UIWindow* stall = g_windowMgr.MakeWindow(kMerchantItemShopWnd);
        UIWindow* stallList = g_windowMgr.MakeWindow(kMerchantItemPurchaseWnd);
        UIWindow* cart = g_windowMgr.MakeWindow(kMerchantItemWnd);
        windows = {shop,           buy,   sell,      deal, storage, firstCategory,
                   secondCategory, stall, stallList, cart};
        for (UIWindow* w : windows)
            if (!w)
                return false;
        // The purchase list empties the stall's list when it is made; it is filled again.
        g_session.AddMerchantPurchaseItem(Held(500, 501, 2));
        g_session.AddMerchantPurchaseItem(Held(501, 502, 1));
        // Sent after the lists have their final contents; a refresh sent before the refill would
        // find the stall's list empty.
        for (UIWindow* w : windows)
            w->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
        return true;
    }
    // The windows go before the items they show. The session is a global that outlives the scene,
    // so its lists are cleared by hand.
    ~TradeStorageScene() {
        g_windowMgr.RemoveAllWindows();
        g_session.m_storageItems.clear();
        g_session.m_inventoryItems.clear();
    }
};

// Call Start() before using the windows: the list is empty and storage is null until Build has
// run.
TradeStorageScene& Scene() {
    return BenchScene<TradeStorageScene>();
}

void BM_TradeStorageWindowsThroughManager(benchmark::State& state) {
    if (RunWarmFrames(state, Scene().Start(), 3, [] { WindowManagerFrame(); }))
        state.counters["windows"] = double(Scene().windows.size());
}
BENCHMARK(BM_TradeStorageWindowsThroughManager)->Unit(benchmark::kMicrosecond);

void BM_TradeStorageWindowTilesQueuedDirectly(benchmark::State& state) {
    // The same scene and window list as in the benchmark above, so the two differ in the frame
    // function alone.
    if (RunWarmFrames(state, Scene().Start(), 3, [] { QueuedTreesFrame(Scene().windows); }))
        state.counters["windows"] = double(Scene().windows.size());
}
BENCHMARK(BM_TradeStorageWindowTilesQueuedDirectly)->Unit(benchmark::kMicrosecond);

// Sorted once, then a row down per frame until the end and back up, redrawn each time.
void BM_StorageSortedScrolledARowAFrame(benchmark::State& state) {
    if (!SceneStarted(state, Scene().Start()))
        return;
    UIItemStoreWnd* storage = Scene().storage;
    // The library may call this function several times while it settles the number of iterations,
    // and the scene stays sorted between calls, so the command is sent just when it is needed.
    if (!storage->m_isSorted)
        storage->SendMsg(nullptr, kWndMsgCommand, kStoreSortCode, 0, 0, 0);
    int step = 1;
    TimeWarmFrames(state, 3, [&] {
        // A result of 0 means that the list could not move. The step is then turned round and sent
        // again in the same frame, so a frame at either end also draws a moved list.
        if (storage->SendMsg(nullptr, kWndMsgScrollRows, step, 0, 0, 0) == 0) {
            step = -step;
            storage->SendMsg(nullptr, kWndMsgScrollRows, step, 0, 0, 0);
        }
        // Drawn by a direct call, so the time holds the scroll and the redraw but no pass of the
        // window manager.
        storage->OnDraw();
    });
    state.counters["rows"] = double(storage->m_rows);
}
BENCHMARK(BM_StorageSortedScrolledARowAFrame)->Unit(benchmark::kMicrosecond);

// The shown rows' icons and names drawn on a plain surface of the same size.
void BM_StorageRowsOnPlainSurface(benchmark::State& state) {
    if (!SceneStarted(state, Scene().Start()))
        return;
    UIItemStoreWnd* storage = Scene().storage;
    // Static, so that repeated calls of the benchmark reuse one surface; it takes the storage
    // window's size on the first call.
    static UIFrameWnd plain;
    if (!plain.m_dc)
        plain.Create(storage->m_w, storage->m_h);
    // Copied before the timing starts, so the loop finds a row by its number and leaves the
    // window's own list alone.
    const std::vector<ItemInfo> items(storage->m_itemList.begin(), storage->m_itemList.end());
    const int rows = storage->m_rows;
    // The highest row that can stand at the top: with 100 items and, say, 8 rows shown it is 92.
    // The loop needs a list longer than the rows shown.
    const int last = int(items.size()) - rows;
    int first = 0, step = 1;
    TimeWarmFrames(state, 3, [&] {
        // The turn comes before the move, so first stays between 0 and last. With last at 92, a
        // step of 1 from 92 becomes -1 and the next top row is 91.
        if (first + step < 0 || first + step > last)
            step = -step;
        first += step;
        plain.ClearDC(0xFFFFFF);
        for (int r = 0; r < rows; ++r) {
            const ItemInfo& item = items[size_t(first + r)];
            // Rows are 32 pixels apart and the name sits 8 below the top of the icon: row 2 has
            // its icon at 85 and its name at 93.
            plain.DrawItemIconWithCount(44, 21 + 32 * r, item, false, false);
            UIItemBaseWnd::DrawItemName(plain, 80, 29 + 32 * r, 180, item, 12);
        }
    });
}
BENCHMARK(BM_StorageRowsOnPlainSurface)->Unit(benchmark::kMicrosecond);

} // namespace
