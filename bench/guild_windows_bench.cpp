// A frame with the guild member page (five online members with their heads) and one with the
// position page (the master's eleven rows of edits and check boxes), drawn through
// UIWindowMgr::Render, each against queuing the same surface tiles straight into the renderer
// in the same run. Warm frames also count their allocations.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/client_locale.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "files/ui_resource_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/scene_teardown.h"
#include "support/sprite_writers.h"
#include "support/window_tiles.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/window_factories.h"

namespace {

// Packs generated pictures and head sprites into an archive, fills the global guild data, makes
// the two guild pages from them and times each page in two ways. Run is the common path: it starts
// the shared GuildPages, shows the wanted page, hides the other and hands the frame function to
// RunWarmFrames. A frame goes either through the window manager or through DirectFrame, which
// queues the tiles of the one page. The order in Build matters: registrations, archive and guild
// data come before the pages are made.
constexpr int kWidth = 1024, kHeight = 768;

// Gives a name exactly one "sprite\" folder: "a.spr" and "sprite\a.spr" both become
// "data\sprite\a.spr". Names shorter than seven characters are fine, as compare stops at their
// end.
std::string Archived(const std::string& name) {
    return "data\\" + (name.compare(0, 7, "sprite\\") == 0 ? name : "sprite\\" + name);
}

std::vector<uint8_t> HeadSprite() {
    SpriteFixture s;
    SpriteFrameFixture f;
    f.width = 24;
    f.height = 24;
    // Each row has one colour, running through entries 1 to 15 and starting again at row 15, so
    // entry 0 is never used.
    for (int i = 0; i < 24 * 24; ++i)
        f.indexes.push_back(uint8_t(1 + (i / 24) % 15));
    s.paletteFrames.push_back(f);
    for (int i = 1; i < 16; ++i) {
        // The first channel rises while the third falls: entry 5 becomes 80, 90, 175. At i = 15
        // they are 240 and 15, so neither leaves the range of a byte.
        s.palette[size_t(i) * 4] = uint8_t(16 * i);
        s.palette[size_t(i) * 4 + 1] = 90;
        s.palette[size_t(i) * 4 + 2] = uint8_t(255 - 16 * i);
    }
    return WriteSprite(s);
}

// Action 0, frame 0: the head is its second layer.
std::vector<uint8_t> HeadAction() {
    ActionFixture a;
    ActionFrameFixture f;
    ActionLayerFixture none;
    // An index of -1 names no image; this layer only fills the first place so that the head comes
    // second.
    none.spriteIndex = -1;
    ActionLayerFixture head;
    head.width = head.height = 24;
    f.layers = {none, head};
    a.actions.push_back({f});
    return WriteAction(a);
}

// Both page pointers are null until Build reaches its end, so they may be used only after Start
// has returned true.
struct GuildPages {
    UIWindow* members = nullptr;
    UIWindow* positions = nullptr;
    int heads = 0;
    bool ready = false;

    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        // The resource types are registered before the first GetRes, and the window factories
        // before MakeWindow is asked for a page by id.
        InstallSpriteResourceSeams();
        RegisterPictureResources();
        RegisterSpriteResources();
        RegisterActionResources();
        g_codePage = 949;
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories(); // the pages are made by id, as in the program
        CUIResourceMgr::CreateInstance();
        g_session.BuildSpriteNameTables();
        g_session.ConnectSpritePathBuilder();

        CArchiveWriter pak;
        // The source is UTF-8 but the archive names are stored in code page 949, so each path is
        // converted before it is added.
        auto picture = [&](const std::string& utf8, int w, int h, uint32_t rgb) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(w, h, rgb);
            pak.Add(CodePageLiteral(("data\\texture\\유저인터페이스\\" + utf8).c_str(), 949),
                    std::string(bmp.begin(), bmp.end()));
        };
        const std::vector<uint8_t> chip = MakeFramedBmp(32, 16, 0xB0C8E0, 0x405060);
        pak.Add(CodePageLiteral("data\\texture\\유저인터페이스\\colorchip.bmp", 949),
                std::string(chip.begin(), chip.end()));
        for (const char* suffix : {".bmp", "_a.bmp", "_b.bmp"})
            picture(std::string("btn_ok") + suffix, 42, 20, 0x406080);
        for (const char* name : {"txtbox_btn_a", "txtbox_btn_b", "txtbox_btn_c"})
            picture(std::string("basic_interface\\") + name + ".bmp", 12, 12, 0x808080);
        picture("checkbox_0.bmp", 10, 10, 0x202020);
        picture("checkbox_1.bmp", 10, 10, 0xE0E0E0);

        // The guild data is global and the lists below are filled with push_back, so leftovers
        // would add to the five members and eleven positions.
        g_guildInfo.Clear();
        g_guildInfo.m_guildId = 7;
        g_guildInfo.m_name = "Bench";
        g_guildInfo.m_masterName = "Master";
        // The flag, the master's name and the character's name all agree, so the position page is
        // built for the master.
        g_guildInfo.m_isMaster = 1;
        g_guildInfo.m_guildMenuMask = 0xFF;
        g_session.SetCharName("Master");
        for (int i = 0; i < 6; ++i)
            g_guildInfo.m_positionTitles[i] = "Rank " + std::to_string(i);
        const std::vector<uint8_t> spr = HeadSprite(), act = HeadAction();
        for (int i = 0; i < 5; ++i) {
            GuildMember m;
            m.m_accountId = 100 + i;
            m.m_charId = 200 + i;
            m.m_memberName = "Member " + std::to_string(i);
            m.m_headStyle = 1 + i;
            m.m_job = i;
            m.m_sex = i % 2;
            // Position ids run from 1 to 5, inside the six titles filled above; member 4 gets id 5
            // and "Rank 5".
            m.m_positionId = 1 + i % 5;
            m.m_positionTitle = g_guildInfo.m_positionTitles[m.m_positionId];
            m.m_memberLevel = 50 + i;
            m.m_memo = "memo";
            m.m_share = 20.0f;
            m.m_contribution = 1000 * i;
            m.m_online = 1;
            g_guildInfo.m_members.push_back(m);
            // The name builders take a pointer to the head number, so they get a copy and the
            // member's own style cannot change.
            int head = m.m_headStyle;
            std::string sprName, actName;
            g_session.GetHeadSprName(sprName, m.m_job, m.m_sex, &head);
            g_session.GetHeadActName(actName, m.m_job, m.m_sex, &head);
            // Without a name the head could not be packed, so the whole start fails here.
            if (sprName.empty() || actName.empty())
                return false;
            // The five heads are the same picture, stored under the names the session builds for
            // each member.
            pak.Add(Archived(sprName), std::string(spr.begin(), spr.end()));
            pak.Add(Archived(actName), std::string(act.begin(), act.end()));
        }
        for (int i = 0; i < 11; ++i) {
            GuildPosition p;
            p.m_ranking = i;
            p.m_positionId = i;
            p.m_title = "Position " + std::to_string(i);
            // The two flags go through all four combinations: position 0 has neither, 1 may
            // invite, 2 may expel, 3 may do both.
            p.m_canInvite = i % 2;
            p.m_canExpel = (i / 2) % 2;
            p.m_payRate = i;
            g_guildInfo.m_positions.push_back(p);
        }
        // The archive is opened only if it was written. It goes into the bench data folder but is
        // added by its bare name.
        if (!pak.WriteTo((BenchDataFolder().root / "guild.dnf").string()) ||
            !g_fileMgr.AddPak("guild.dnf"))
            return false;
        for (const GuildMember& m : g_guildInfo.m_members) {
            int head = m.m_headStyle;
            std::string sprName;
            g_session.GetHeadSprName(sprName, m.m_job, m.m_sex, &head);
            // Adds 1 for each head that really loads. Build demands all five at its end, so a page
            // without its heads is never timed.
            heads += GetResMgr().GetRes(sprName.c_str()) != nullptr;
        }
        members = g_windowMgr.MakeWindow(kGuildMemberManageWnd);
        positions = g_windowMgr.MakeWindow(kGuildPositionManageWnd);
        return members && positions && heads == 5;
    }
    // The pages go before the guild data they were made from.
    ~GuildPages() {
        g_windowMgr.RemoveAllWindows();
        g_guildInfo.Clear();
    }
};

GuildPages& GetPages() {
    return BenchScene<GuildPages>();
}

// Only the page of the benchmark is on screen.
void Show(UIWindow* page) {
    GuildPages& p = GetPages();
    p.members->SetShow(page == p.members);
    p.positions->SetShow(page == p.positions);
}

void DirectFrame(const UIWindow& page) {
    g_renderer->BeginFrame();
    // Queues the surfaces the page and its children already have, with no redraw of their content.
    QueueTreeTiles(page);
    g_renderer->DrawScene();
    g_device.Gpu()->WaitIdle();
}

template <class Frame> void Run(benchmark::State& state, bool memberPage, Frame frame) {
    const bool started = GetPages().Start();
    if (started)
        Show(memberPage ? GetPages().members : GetPages().positions);
    // Also called when the start failed, so that the benchmark is reported with this message
    // instead of ending silently.
    if (RunWarmFrames(state, started, 3, frame, "no OpenGL context or no fixtures"))
        state.counters["heads"] = double(GetPages().heads);
}

void BM_GuildMemberPageThroughManager(benchmark::State& state) {
    Run(state, true, [] { WindowManagerFrame(); });
}
BENCHMARK(BM_GuildMemberPageThroughManager)->Unit(benchmark::kMicrosecond);

void BM_GuildMemberPageTilesQueuedDirectly(benchmark::State& state) {
    // The page is looked up inside the lambda, when a frame runs. Taken before Run, the pointer
    // would still be null if this benchmark came first.
    Run(state, true, [] { DirectFrame(*GetPages().members); });
}
BENCHMARK(BM_GuildMemberPageTilesQueuedDirectly)->Unit(benchmark::kMicrosecond);

void BM_GuildPositionPageThroughManager(benchmark::State& state) {
    Run(state, false, [] { WindowManagerFrame(); });
}
BENCHMARK(BM_GuildPositionPageThroughManager)->Unit(benchmark::kMicrosecond);

void BM_GuildPositionPageTilesQueuedDirectly(benchmark::State& state) {
    // Passes the same page that false makes Run show; the flag and the page have to be changed
    // together.
    Run(state, false, [] { DirectFrame(*GetPages().positions); });
}
BENCHMARK(BM_GuildPositionPageTilesQueuedDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
