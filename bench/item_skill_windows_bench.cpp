// The item and skill windows in a warm frame: the inventory of 100 items, the skill tree, the
// homunculus skill list, the count prompt, a description with its card strip, the item banner,
// the comparison, a quest's details and two notice icons, made by id through the catalogue and
// filled from fixtures, drawn through UIWindowMgr::Render into the offscreen device against queuing
// their surfaces straight into the renderer (warm frames count their allocations); and the
// inventory scrolled a row per frame against the same cell, icon and count calls on a plain surface
// of its size.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/window_messages.h"
#include "common/client_locale.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/item_window_fill.h"
#include "support/scene_teardown.h"
#include "support/session_items.h"
#include "support/window_tiles.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/item_wnd.h"
#include "ui/windows/window_factories.h"

namespace {

// Builds a desk of filled windows on an offscreen device and times how long they take to draw.
// Build mounts an archive of pictures and tables, fills the session from fixtures and only then
// makes the windows, which show that session's data. Two benchmarks draw the ten windows together;
// the other two move a grid by one row and redraw it, once as the inventory and once as PlainGrid.
// The scroll position and direction live in the desk and its windows, not in the benchmarks.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kItems = 100;
constexpr int kCell = 32;

// The name matches a picture in the archive: Skill(8001, 1, 0) is called SKILL_8001, and Pictures
// writes item\SKILL_8001.bmp. Only id, level and tree position differ between the skills.
SkillInfo Skill(int id, int level, int pos) {
    SkillInfo s;
    s.m_valid = 1;
    s.m_skillId = id;
    s.m_useType = 1;
    s.m_level = level;
    s.m_spCost = 10;
    s.m_upgradable = 1;
    s.m_name = "SKILL_" + std::to_string(id);
    s.m_treePos = pos;
    s.m_maxLevel = 10;
    s.m_treeRaise = 1;
    return s;
}

// The inventory's cells, icons and counts, drawn on a plain frame of its size: what its own
// drawing is measured against.
class PlainGrid : public UIFrameWnd {
public:
    void OnDraw() override {
        ClearDC(0xFFFF00FF);
        // The integer division keeps whole cells only: a surface of 280 x 150 gives (280 - 40) /
        // 32 = 7 columns and (150 - 38) / 32 = 3 rows. ScrollPlain repeats both formulas, so they
        // must change together.
        const int columns = (m_w - 40) / kCell, rows = (m_h - 38) / kCell;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                DrawItemWinMid(40 + kCell * c, 17 + kCell * r);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Scrolling moves the list by whole rows. With 7 columns and m_row at 12, the cell
                // at row 2, column 1 shows item 14 * 7 + 1 = 99; with 100 items, the cells after
                // it get no icon.
                const size_t i = size_t((r + m_row) * columns + c);
                if (i < m_items.size())
                    DrawItemIconWithCount(44 + kCell * c, 21 + kCell * r, m_items[i], false, false);
            }
    }
    std::vector<ItemInfo> m_items;
    int m_row = 0;
};

// The pointers in windows are not deleted here one by one; the destructor leaves those windows to
// the manager. Only plain, made with new, is deleted directly.
struct Desk {
    std::vector<UIWindow*> windows;
    UIItemWnd* inventory = nullptr;
    PlainGrid* plain = nullptr;
    // Both scroll methods use this one direction, so either may start with the value the other
    // left behind. Each turns it round when the next step would leave its list.
    int scrollDir = 1;
    bool ready = false;

    // Build must not run twice on the same session: Fixtures appends to the lists, and a second
    // run would leave 200 items in the inventory.
    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    // Returns false when the archive cannot be written or mounted, and Build then stops before it
    // makes a window.
    bool Pictures() {
        CArchiveWriter pak;
        auto picture = [&](const std::string& utf8, int w, int h, uint32_t rgb) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(w, h, rgb);
            // The source text is UTF-8, while the archive holds its file names in code page 949,
            // so the whole path is converted, folder included.
            pak.Add(CodePageLiteral(("data\\texture\\유저인터페이스\\" + utf8).c_str(), 949),
                    std::string(bmp.begin(), bmp.end()));
        };
        // This picture has a border, which the helper above cannot make, so it is added by hand
        // under the same folder.
        const std::vector<uint8_t> chip = MakeFramedBmp(32, 16, 0xB0C8E0, 0x405060);
        pak.Add(CodePageLiteral("data\\texture\\유저인터페이스\\colorchip.bmp", 949),
                std::string(chip.begin(), chip.end()));
        picture("basic_interface\\itemwin_mid.bmp", 32, 32, 0x804020);
        picture("basic_interface\\itemwin_left.bmp", 20, 8, 0x606060);
        picture("basic_interface\\itemwin_right.bmp", 20, 8, 0x606060);
        picture("basic_interface\\no_skill.bmp", 24, 24, 0x204080);
        picture("empty_card_slot.bmp", 20, 20, 0x00C000);
        picture("disable_card_slot.bmp", 20, 20, 0xC00000);
        // A sword of two card slots, one holding a card, for the description's strip.
        const std::pair<const char*, const char*> tables[] = {
            {"IdNum2ItemDisplayNameTable.txt", "1101#Sword#501#Red_Potion#4001#Card_A#"},
            {"IdNum2itemDescTable.txt", "1101#\r\nA plain sword.\r\n#"},
            {"itemSlotCountTable.txt", "1101#2#"},
            {"CardItemNameTable.txt", "4001#"},
        };
        for (const auto& [name, text] : tables)
            pak.Add(std::string("data\\") + name, text);
        // These ids and the six below are the ones Fixtures gives its skills; a change to either
        // range has to be made in both places.
        for (int id = 1; id <= 20; ++id)
            picture("item\\SKILL_" + std::to_string(id) + ".bmp", 24, 24, 0x10C020);
        for (int id = 8001; id <= 8006; ++id)
            picture("item\\SKILL_" + std::to_string(id) + ".bmp", 24, 24, 0x10C020);
        // The order of the two operands matters: the archive must be on disk before it is mounted,
        // and a failed write skips the mounting.
        return pak.WriteTo((BenchDataFolder().root / "bench.dnf").string()) &&
               g_fileMgr.AddPak("bench.dnf");
    }

    void Fixtures() {
        // The item ids repeat after 30 while the last argument keeps rising: i = 99 gives
        // MakeHeldItem(101, 510, 0, 100).
        for (int i = 0; i < kItems; ++i)
            g_session.m_inventoryItems.push_back(MakeHeldItem(2 + i, 501 + i % 30, 0, 1 + i));
        // Levels run 0, 1, 2, 3 and repeat, and the tree positions are the even numbers from 0 to
        // 38, so each second place stays empty.
        for (int i = 0; i < 20; ++i)
            g_session.m_skillTree[0].push_back(Skill(1 + i, i % 4, 2 * i));
        g_session.m_skillPoints = 5;
        for (int i = 0; i < 6; ++i)
            g_session.m_homunSkillList.push_back(Skill(8001 + i, 1 + i % 3, 0));
        g_session.m_homunSkillPoint = 2;
        QuestRecord quest;
        quest.questId = 7;
        quest.entryCount = 2;
        for (int i = 0; i < 2; ++i) {
            quest.entryIds[i] = 1002 + i;
            quest.entryCounts[i] = int16_t(3 + i);
            // The limit of 51 includes the closing zero, so longer text would be cut rather than
            // run past it.
            std::snprintf(reinterpret_cast<char*>(quest.entryDetails[i]), 51, "Hunt %d", i);
        }
        // Assigned, not appended: the list holds just this quest, whose id 7 is the one Build
        // passes to FillQuestDetail.
        g_session.m_questList = {quest};
    }

    bool Build() {
        g_codePage = 949;
        RegisterPictureResources();
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories();
        if (!Pictures())
            return false;
        // The tables are in the archive that Pictures has just mounted, so loading them any
        // earlier would miss them.
        g_session.LoadItemTables();
        Fixtures();
        // The cast gives null both when no window was made and when it is of another type; the
        // check below covers both.
        inventory = dynamic_cast<UIItemWnd*>(g_windowMgr.MakeWindow(kItemWnd));
        UIWindow* tree = g_windowMgr.MakeWindow(kNewSkillListWnd);
        UIWindow* homun = g_windowMgr.MakeWindow(kHomunSkillListWnd);
        UIWindow* prompt = g_windowMgr.MakeWindow(kItemDropCntWnd);
        if (!inventory || !tree || !homun || !prompt)
            return false;
        inventory->SendMsg(nullptr, kWndMsgResizeGrip, 7, 280, 150, 0);
        inventory->Move(0, 120);
        tree->Move(300, 20);
        homun->SendMsg(nullptr, kWndMsgResizeGrip, 3, 280, 248, 0);
        homun->Move(0, 400);
        prompt->Move(600, 600);
        ItemInfo sword = MakeHeldItem(300, 1101, 4, 1);
        sword.m_slots[0] = 4001;
        const ItemInfo potion = MakeHeldItem(2, 501, 0, 5);
        UIWindow* description = FillDescription(sword, 620, 20, 0);
        UIWindow* banner = FillBanner(potion, 5, 300, 330);
        UIWindow* comparison = FillComparison("1101", 620, 200);
        UIWindow* detail = FillQuestDetail(7, 620, 420);
        UIWindow* levelUp = FillNotice(kNotifyLevelUpWnd, 960, 300);
        UIWindow* questNotice = FillNotice(kNotifyQuestWnd, 960, 360);
        if (!description || !banner || !comparison || !detail || !levelUp || !questNotice)
            return false;
        windows = {inventory, tree,   homun,      prompt,  description,
                   banner,    detail, comparison, levelUp, questNotice};
        plain = new PlainGrid();
        // The size is read after the inventory has been resized, so both grids have the same
        // number of cells. The position is the same too.
        plain->Create(inventory->m_w, inventory->m_h);
        plain->Move(0, 120);
        // The items are copied, so the plain grid does not follow later changes to the inventory's
        // list.
        for (const ItemInfo& item : inventory->m_itemList)
            plain->m_items.push_back(item);
        return true;
    }
    ~Desk() {
        delete plain;
        g_windowMgr.RemoveAllWindows();
        g_session.m_inventoryItems.clear();
        g_session.m_questList.clear();
    }

    // One row on, turning back at either end of the list.
    void ScrollInventory() {
        // An answer of 0 is taken to mean that the list did not move; the direction is then turned
        // and the message sent again, so that the frame still scrolls.
        if (inventory->SendMsg(nullptr, kWndMsgScrollRows, scrollDir, 0, 0, 0) == 0) {
            scrollDir = -scrollDir;
            inventory->SendMsg(nullptr, kWndMsgScrollRows, scrollDir, 0, 0, 0);
        }
    }
    void ScrollPlain() {
        const int columns = (plain->m_w - 40) / kCell, rows = (plain->m_h - 38) / kCell;
        // The item count is rounded up to rows, less the rows in view: 100 items in 7 columns and
        // 3 rows give 106 / 7 - 3 = 12. From row 12 the next step would be 13, so the direction
        // turns and the row becomes 11.
        const int last = (int(plain->m_items.size()) + columns - 1) / columns - rows;
        if (plain->m_row + scrollDir < 0 || plain->m_row + scrollDir > last)
            scrollDir = -scrollDir;
        plain->m_row += scrollDir;
        plain->Invalidate();
    }
};

Desk& GetDesk() {
    return BenchScene<Desk>();
}

void Present() {
    g_renderer->DrawScene();
    // Waiting here puts the drawing itself inside the measured time, not just the queuing of it.
    g_device.Gpu()->WaitIdle();
}

void BM_ItemAndSkillWindowsThroughManager(benchmark::State& state) {
    Desk& desk = GetDesk();
    if (RunWarmFrames(state, desk.Start(), 3, [] { WindowManagerFrame(); }))
        state.counters["windows"] = double(desk.windows.size());
}
BENCHMARK(BM_ItemAndSkillWindowsThroughManager)->Unit(benchmark::kMicrosecond);

void BM_ItemAndSkillWindowsQueuedDirectly(benchmark::State& state) {
    Desk& desk = GetDesk();
    RunWarmFrames(state, desk.Start(), 3, [&desk] { QueuedShownWindowsFrame(desk.windows); });
}
BENCHMARK(BM_ItemAndSkillWindowsQueuedDirectly)->Unit(benchmark::kMicrosecond);

void BM_InventoryScrolledARowPerFrame(benchmark::State& state) {
    Desk& desk = GetDesk();
    // The manager takes no part: only the inventory's own tree is drawn, and then its surface is
    // queued.
    RunWarmFrames(state, desk.Start(), 3, [&desk] {
        g_renderer->BeginFrame();
        desk.ScrollInventory();
        desk.inventory->DrawTree(false);
        desk.inventory->m_dc->Draw(desk.inventory->m_x, desk.inventory->m_y, desk.inventory->m_w,
                                   desk.inventory->m_h, 0xFFFFFFFF);
        Present();
    });
}
BENCHMARK(BM_InventoryScrolledARowPerFrame)->Unit(benchmark::kMicrosecond);

void BM_SameGridCallsOnAPlainSurface(benchmark::State& state) {
    Desk& desk = GetDesk();
    // The steps and their order match the inventory's benchmark, so the difference between the two
    // times is what the window adds to its cell, icon and count calls.
    RunWarmFrames(state, desk.Start(), 3, [&desk] {
        g_renderer->BeginFrame();
        desk.ScrollPlain();
        desk.plain->DrawTree(false);
        desk.plain->m_dc->Draw(desk.plain->m_x, desk.plain->m_y, desk.plain->m_w, desk.plain->m_h,
                               0xFFFFFFFF);
        Present();
    });
}
BENCHMARK(BM_SameGridCallsOnAPlainSurface)->Unit(benchmark::kMicrosecond);

} // namespace
