// A frame of the mini-map marks (100 of every kind, blinking compass marks) and the screen numbers
// (skill digits, rank fraction, an 11-glyph timer) drawn on the offscreen device, against filing
// the same quads directly, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/frame_res.h"
#include "app/mode.h"
#include "app/mouse_device.h"
#include "files/action.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "support/allocation_counter.h"
#include "support/mapless_game_mode.h"
#include "support/sprite_writers.h"
#include "support/temp_data_folder.h"
#include "support/test_device.h"
#include "world/world.h"

namespace {

// Times the game mode's own overlay drawing against a hand-written list of similar quads and
// sprites. Build makes one Scene on first use: it starts the device, writes small sprite files to
// a temporary folder, fills the mode's mark tables and looks up the sprites. Run takes
// OverlayFrame or DirectFrame as a template argument and puts it between BeginFrame and DrawScene,
// so the renderer's share is in both results.
constexpr int kW = 640, kH = 480;
constexpr int kMarks = 100;

// Copies by range, so zero bytes inside the file data are kept.
std::string Bytes(const std::vector<uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// Makes n opaque 16 by 16 frames, each a different grey: frame 0 is black and frame 10 is
// 0xD2D2D2. With at most 11 frames the product never carries from one colour byte into the next.
std::string Sheet(int n) {
    SpriteFixture spr;
    for (int i = 0; i < n; ++i) {
        SpriteFrameFixture frame;
        frame.width = frame.height = 16;
        frame.pixels.assign(256, 0xFF000000u | uint32_t(i * 0x151515));
        spr.colourFrames.push_back(frame);
    }
    return Bytes(WriteSprite(spr));
}

ActionFrameFixture Frame(int index) {
    ActionLayerFixture layer;
    layer.spriteType = 1;
    layer.spriteIndex = index;
    layer.width = layer.height = 16;
    ActionFrameFixture frame;
    frame.layers = {layer};
    return frame;
}

// Ignores the name, so any picture asked for becomes the same 8 by 8 white texture and no image
// files are needed.
CTexture* WhitePicture(const char*, bool flag) {
    static const std::vector<uint32_t> white(64, 0xFFFFFFFF);
    return CTexMgr::CreateTextureFromPixels(8, 8, white.data(), 0, flag);
}

struct Scene {
    std::unique_ptr<TempDataFolder> folder;
    std::unique_ptr<CGameMode> mode;
    CGameMode::MiniMapView view;
    const CActRes* digitAct = nullptr;
    const CSprRes* digitSpr = nullptr;
    const CActRes* fontAct = nullptr;
    const CSprRes* fontSpr = nullptr;
};

Scene* Build(benchmark::State& state) {
    static Scene* scene = nullptr;
    // Later benchmarks reuse the finished scene. After a failed device start the pointer is still
    // null, so the next benchmark tries again and reports its own error.
    if (scene)
        return scene;
    TestDeviceSetup setup;
    setup.width = kW;
    setup.height = kH;
    if (!StartTestDevice(setup)) {
        state.SkipWithError("no OpenGL context");
        return nullptr;
    }
    InitTrigTables();
    // The seams and resource types are set up before the sprite lookups at the end of this
    // function, which depend on them.
    InstallSpriteResourceSeams();
    RegisterSpriteResources();
    RegisterActionResources();
    scene = new Scene;
    scene->folder = std::make_unique<TempDataFolder>();
    // Resources are asked for by code page 949 names, while the files below are written under
    // UTF-8 names; this conversion joins the two.
    g_fileMgr.SetNameToUtf8([](std::string_view name, std::string* utf8) {
        return code_page_convert::ToUtf8(949, name, *utf8);
    });
    // The two layouts differ: digits has one action with ten frames, font has eleven actions with
    // one frame each. DirectFrame therefore selects a digit by frame and a font glyph by action.
    ActionFixture digits, font;
    digits.actions.emplace_back();
    for (int i = 0; i < 11; ++i) {
        if (i < 10)
            digits.actions[0].push_back(Frame(i));
        font.actions.push_back({Frame(i)});
    }
    scene->folder->Put("data/sprite/이팩트/숫자.spr", Sheet(10));
    scene->folder->Put("data/sprite/이팩트/숫자.act", Bytes(WriteAction(digits)));
    for (const char* name : {"RankFont", "TimeFont"}) {
        scene->folder->Put(std::string("data/sprite/이팩트/") + name + ".spr", Sheet(11));
        scene->folder->Put(std::string("data/sprite/이팩트/") + name + ".act",
                           Bytes(WriteAction(font)));
    }
    g_textureCache.SetLoader(WhitePicture);
    scene->mode = MakeMaplessGameMode();
    CGameMode& m = *scene->mode;
    for (int i = 0; i < kMarks; ++i) {
        // 37 and 53 share no factor with 100, so each coordinate takes every value from 0 to 99
        // once. Mark 3, for example, lies at 11, 59.
        const int x = (i * 37) % 100, y = (i * 53) % 100;
        m.m_partyMemberMarks[i] = {x, y, 0xFFFF0000u};
        m.m_guildMemberMarks[1000 + i] = {y, x, 0xFF00FF00u};
        m.m_questMarks[i] = {x, (y + 50) % 100, i % 5};
        m.m_compassMarks[i] = {y, (x + 30) % 100, 0xFF0000FFu, 1, 0};
    }
    m.m_skillUseState = 2;
    // Four digits, matched by the four digit sprites in DirectFrame.
    m.m_skillUseLevel = 1234;
    // The rank the rank packets give the player: 12 of 345.
    m.m_world->m_player->SendMsg(nullptr, AM_PC_MARK_VALUES, 345, 12, 0, 0);
    scene->view.mapW = scene->view.mapH = 100;
    // A zoom of 2 goes with a visible span of one half, here the middle of the map from 0.25 to
    // 0.75.
    scene->view.zoom = 2.0f;
    scene->view.left = scene->view.top = 0.25f;
    scene->view.right = scene->view.bottom = 0.75f;
    scene->view.screenW = kW;
    auto res = [](const char* utf8) { return CodePageLiteral(utf8, 949); };
    // The cast turns a resource of another type into null.
    scene->digitAct = dynamic_cast<const CActRes*>(GetFrameRes(res("이팩트\\숫자.act")));
    scene->digitSpr = dynamic_cast<const CSprRes*>(GetFrameRes(res("이팩트\\숫자.spr")));
    scene->fontAct = dynamic_cast<const CActRes*>(GetFrameRes(res("이팩트\\TimeFont.act")));
    scene->fontSpr = dynamic_cast<const CSprRes*>(GetFrameRes(res("이팩트\\TimeFont.spr")));
    return scene;
}

void OverlayFrame(Scene& s) {
    CGameMode& m = *s.mode;
    m.DrawMemberMarks(s.view);
    // Four kinds with 25 marks each, so this part also draws 100 marks.
    for (int kind : {3, 4, 5, 6})
        for (int i = 0; i < kMarks / 4; ++i)
            m.DrawMiniMapMark(s.view, (i * 41) % 100, (i * 23) % 100, 4, "mark.bmp", kind,
                              0xFFFFFFFFu, true);
    m.DrawCompassMarks(s.view);
    m.DrawSkillLevelDigits();
    m.DrawRankNumbers();
    // Two days and more left: 11 glyphs.
    m.DrawTimeNumbers(platform::timeGetTime() + 200000000u, 2);
}

// The same number of quads filed straight into the renderer.
void DirectFrame(Scene& s) {
    CTexture* white = g_textureCache.GetTexture("mark.bmp", false);
    // Comes to 750: 200 + 200 + 100, then 25 marks of four kinds at 2, 2, 1 and 1 quads for 150,
    // then 100.
    const int quads = kMarks * 2 + kMarks * 2 + kMarks + kMarks / 4 * (2 + 2 + 1 + 1) + kMarks;
    for (int i = 0; i < quads; ++i) {
        // Keeps the 4 by 4 quads inside the 640 by 480 screen, with centres from 500 to 627 across
        // and 16 to 143 down.
        const float x = float(500 + i % 128), y = float(16 + (i * 7) % 128);
        CMode::DrawTexture(x - 2, y - 2, x + 2, y + 2, 0, 0.0999f, 0xFFFFFFFFu, white, 0, 0, 1, 1);
    }
    for (int i = 0; i < 4; ++i)
        CMode::DrawSprite(float(100 + 16 * i), 100, s.digitAct, s.digitSpr, 0, i, 2.0f, 0,
                          0xFAFFFFFFu);
    // Eighteen glyphs for eleven actions, so the index wraps; the last one starts at 525.
    for (int i = 0; i < 7 + 11; ++i)
        CMode::DrawSprite(float(100 + 25 * i), 300, s.fontAct, s.fontSpr, i % 11, 0, 1.0f, 0,
                          0xFFFFFFFFu);
}

template <void (*Draw)(Scene&)> void Run(benchmark::State& state) {
    Scene* s = Build(state);
    if (!s)
        return;
    // Three untimed frames let textures and buffers settle before the allocation counter starts.
    for (int warm = 0; warm < 3; ++warm) {
        g_renderer->BeginFrame();
        Draw(*s);
        g_renderer->DrawScene();
    }
    CAllocationCounter allocations(state);
    for (auto _ : state) {
        g_renderer->BeginFrame();
        Draw(*s);
        // Using the result keeps it from being discarded as unused.
        benchmark::DoNotOptimize(g_renderer->DrawScene());
    }
}

void BM_MiniMapAndScreenNumbers(benchmark::State& state) {
    Run<OverlayFrame>(state);
}
BENCHMARK(BM_MiniMapAndScreenNumbers)->Unit(benchmark::kMicrosecond);

void BM_SameQuadsFiledDirectly(benchmark::State& state) {
    Run<DirectFrame>(state);
}
BENCHMARK(BM_SameQuadsFiledDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
