// A warm frame with the party windows open, each made by its id through the catalogue: the
// messenger on its party tab with 12 members whose gauges show, the recruitment board with 12
// rows, the leader's recruiting window with its applicants and the battleground queue, drawn
// through UIWindowMgr::Render against queuing the same surface tiles straight into the renderer.
// Warm frames also count their allocations. Where the catalogue builds no board yet, a window
// drawing the board's boxes and texts stands in for it (counter "boardStandIn" = 1).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/pc.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "platform/win32_defs.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "session/game_session.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/mapless_game_mode.h"
#include "support/scene_teardown.h"
#include "support/window_tiles.h"
#include "ui/controls/gage.h"
#include "ui/framework/frame_wnd.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/window_factories.h"

namespace {

// Builds one scene that both benchmarks share through Scene(), then times a frame of it drawn two
// ways. Start runs Build, which fills the global window manager, mode manager and session, makes
// the windows by id and keeps their pointers in the scene. One benchmark draws whatever the window
// manager holds, the other walks the kept pointers, so both cover the same window trees. Count
// then copies the scene's facts into the counters. The pictures, party and applicants have to be
// in place before the windows are made, and the scene's destructor takes its state out of the
// globals again.
constexpr int kWidth = 1024, kHeight = 768;
constexpr int kMembers = 12, kBoardRows = 12, kApplicants = 5;
// Member 0 takes this account id, which is also the session's own, and members 1 to 11 take 5001
// to 5011.
constexpr uint32_t kOwnAccount = 5000;

// The board's boxes and texts as it draws them, for a tree whose catalogue has no board yet.
class BoardStandIn : public UIFrameWnd {
public:
    void OnDraw() override {
        DrawTitleBar(false, "Party board", 0);
        uint8_t r = 0, g = 0, b = 0;
        ColorChipRGB(2, 2, r, g, b);
        DrawBox(0, 17, m_w, m_h - 38, RGB(r, g, b));
        DrawBox(10, 46, 530, 20, 0xFA8282);
        // Pairs of left edge and width. Each cell stops one pixel short of the next (11 + 70 = 81,
        // the next starts at 82), and the last ends at 539 inside a row ending at 540, so the
        // row's own colour shows through as grid lines.
        const int cells[4][2] = {{11, 70}, {82, 110}, {193, 80}, {274, 265}};
        for (const auto& c : cells)
            DrawBox(c[0], 47, c[1], 18, 0xFAE6E6);
        for (int i = 0; i < kBoardRows; ++i) {
            // The text line of row i; its box starts 5 pixels higher. Row 0 has its box at 66,
            // right under the header that ends at 46 + 20, and row 11 at 286.
            const int a = 71 + 20 * i;
            DrawBox(10, a - 5, 530, 20, 0xCECECE);
            for (const auto& c : cells)
                DrawBox(c[0], a - 4, c[1], 18, 0xFFFFFF);
            TextOutA(22, a, " 12 : 34 ", 0, 0, 12, 0);
            TextOutA(90, a, "A leader", 0, 0, 12, 0);
            TextOutA(215, a, "40~55", 0, 0, 12, 0);
            TextOutA(290, a, "A memo about the party", 0, 0, 12, 0);
        }
        DrawButtonBar(0, 0, 1);
    }
};

// A plain function, so that it can be stored in the catalogue as a factory; whoever calls it
// receives the raw pointer.
UIWindow* MakeBoardStandIn() {
    return new BoardStandIn();
}

struct PartyScene {
    // Borrowed pointers: the windows are removed through the window manager, not deleted here.
    std::vector<UIWindow*> windows;
    std::unique_ptr<CGameMode> mode;
    bool boardStandIn = false;
    int gaugesShown = 0;
    bool ready = false;

    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories();
        RegisterPictureResources();
        if (!CatalogueFactory(kSeekPartyListWnd)) {
            SetCatalogueFactory(kSeekPartyListWnd, MakeBoardStandIn);
            boardStandIn = true;
        }
        CArchiveWriter pak;
        const std::vector<uint8_t> chip = MakeFramedBmp(32, 16, 0xB0C8E0, 0x405060);
        // The folder name is Korean, so the path is converted to code page 949 to give the archive
        // entry its name in those bytes.
        pak.Add(CodePageLiteral("data\\texture\\유저인터페이스\\colorchip.bmp", 949),
                std::string(chip.begin(), chip.end()));
        for (const char* name :
             {"btn_ok", "btn_cancel", "btn_find", "btn_rewrite",
              "basic_interface\\seekparty\\type_00\\seekparty_bibibic_00_1"}) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(24, 24, 0x30A050);
            pak.Add(
                CodePageLiteral(
                    (std::string("data\\texture\\유저인터페이스\\") + name + ".bmp").c_str(), 949),
                std::string(bmp.begin(), bmp.end()));
        }
        // The archive is added only once it has been written. A failure of either step ends Build
        // before the session or the mode manager is touched.
        if (!pak.WriteTo((BenchDataFolder().root / "party.dnf").string()) ||
            !g_fileMgr.AddPak("party.dnf"))
            return false;

        // The messenger's gauges show for members standing in the world.
        mode = MakeMaplessGameMode();
        // The mode manager gets a bare pointer while the scene keeps ownership, which is why the
        // destructor has to clear it.
        g_modeMgr.m_curMode = mode.get();
        g_modeMgr.m_curModeType = 1;
        g_session.m_accountId = kOwnAccount;
        for (int i = 0; i < kMembers; ++i) {
            MemberInfo m;
            m.m_value = 1;
            m.m_accountId = int(kOwnAccount) + i;
            m.m_charId = 100 + i;
            m.m_name = "Member " + std::to_string(i);
            m.m_mapName = "prontera.gat";
            m.m_role = i == 0 ? 0 : 1;
            g_session.UpdatePartyMember(m);
            // The session's own member gets no actor here. The other 11 do, with a gid equal to
            // their account id, which is what ties a party row to somebody in the world.
            if (i > 0) {
                auto* pc = new CPc();
                pc->m_gid = kOwnAccount + uint32_t(i);
                mode->m_world->m_actors.push_back(pc);
            }
        }
        // Recruiting state is filled before the windows exist. The applicants' numbers, 7000 to
        // 7004, stay clear of the members' 5000 to 5011.
        PartyListMgr& store = g_session.m_partyListMgr;
        store.m_recruitLevel = 40;
        store.m_recruitStartTick = platform::timeGetTime();
        for (int i = 0; i < kApplicants; ++i)
            store.AddApplicant(7000 + i, 4, 40 + i, "Applicant " + std::to_string(i));

        UIWindow* messenger = g_windowMgr.MakeWindow(kMessengerGroupWnd);
        UIWindow* board = g_windowMgr.MakeWindow(kSeekPartyListWnd);
        UIWindow* seek = g_windowMgr.MakeWindow(kSeekPartyWnd);
        UIWindow* queue = g_windowMgr.MakeWindow(kEntryQueueWnd);
        if (!messenger || !board || !seek || !queue)
            return false;
        // Tall enough for every member: 12 rows.
        messenger->SendMsg(nullptr, kWndMsgResizeGrip, 7, 220, 23 * kMembers + 65, 0);
        // Sent after the resize to 23 * 12 + 65 = 341 pixels, so that the rows are refreshed at
        // the final height; the gauge count below depends on where they end up.
        messenger->SendMsg(nullptr, kWndMsgRefreshItems, 0, 0, 0, 0);
        messenger->Move(0, 200);
        board->Move(230, 40);
        seek->Move(800, 40);
        queue->Move(600, 400);
        windows = {messenger, board, seek, queue};
        // Gauges the messenger placed in its rows, not out of view.
        for (const UIWindow* child : messenger->m_children)
            if (dynamic_cast<const UIPcGage*>(child) && child->m_y >= 0 &&
                child->m_y < messenger->m_h)
                ++gaugesShown;
        return true;
    }
    // The windows go first, while the mode and session they may read still exist. The mode pointer
    // is cleared only if it is still this scene's, and the mode itself dies after this body, when
    // the members are destroyed.
    ~PartyScene() {
        g_windowMgr.RemoveAllWindows();
        if (g_modeMgr.m_curMode == mode.get()) {
            g_modeMgr.m_curMode = nullptr;
            g_modeMgr.m_curModeType = 0;
        }
        g_session.ClearParty();
        g_session.m_partyListMgr.m_applicants.clear();
    }
};

PartyScene& Scene() {
    return BenchScene<PartyScene>();
}

void Count(benchmark::State& state) {
    state.counters["windows"] = double(Scene().windows.size());
    state.counters["boardStandIn"] = Scene().boardStandIn ? 1 : 0;
    state.counters["gauges"] = double(Scene().gaugesShown);
}

void BM_PartyWindowsThroughManager(benchmark::State& state) {
    if (RunWarmFrames(state, Scene().Start(), 3, [] { WindowManagerFrame(); }))
        Count(state);
}
BENCHMARK(BM_PartyWindowsThroughManager)->Unit(benchmark::kMicrosecond);

// Start is called here too, so this benchmark also works when a filter leaves the other one out.
void BM_PartyWindowTilesQueuedDirectly(benchmark::State& state) {
    if (RunWarmFrames(state, Scene().Start(), 3, [] { QueuedTreesFrame(Scene().windows); }))
        Count(state);
}
BENCHMARK(BM_PartyWindowTilesQueuedDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
