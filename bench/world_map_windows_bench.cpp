// A warm frame with the world map (twelve party areas, a hovered map with six transport arrows
// fully grown), the minimap strip and the stopwatch open, all made by id, drawn through
// UIWindowMgr::Render, against filing the same quads (the surfaces' tiles, the world map's
// pictures, fills and arrows) straight into the renderer. Warm frames also count their
// allocations.

#include <benchmark/benchmark.h>

#include <new>
#include <string>
#include <vector>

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
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/map/map_service_routes.h"
#include "ui/windows/quest/map/vo_map_wnd.h"
#include "ui/windows/window_factories.h"

namespace {

// Builds one scene of windows out of generated pictures and a generated map table, then times
// drawing it in two ways. Both benchmarks reach the scene through Scene() and call Start() before
// they measure. The direct one first captures a manager frame from the renderer's overlay list and
// replays those quads. The scene works on the global window manager, session and route table, so
// its destructor empties what Build filled there.
constexpr int kWidth = 1024, kHeight = 768;

// The vertices are copied by value, so a kept quad outlives the renderer lists it was read from.
// The texture is only borrowed and must stay alive as long as the quad is drawn.
struct FiledQuad {
    TLVertex v[4];
    CTexture* texture;
};

// One frame that files the kept quads with AllocQuad and AddPoly, with the 2D flags, and draws
// them.
void DrawFiledQuads(const std::vector<FiledQuad>& filed) {
    g_renderer->BeginFrame();
    for (const FiledQuad& f : filed) {
        RenderQuad* q = g_renderer->AllocQuad();
        for (int k = 0; k < 4; ++k)
            q->quad[k] = f.v[k];
        // The vertex pointer aims at the quad's own storage, which is why the corners are copied
        // there first. Four vertices as a strip give two triangles without indices.
        q->vertices = q->quad;
        q->vertexCount = 4;
        q->primitiveType = gpu::PT_TRIANGLESTRIP;
        q->indexCount = 0;
        q->texture = f.texture;
        // Without a depth test, overlap depends on drawing order, so the quads are filed in the
        // order they were captured.
        g_renderer->AddPoly(q, PF_BLENDED | PF_NO_DEPTH_TEST);
    }
    g_renderer->DrawScene();
    // Waits for the GPU, so that a frame's drawing is not left running into the next pass.
    g_device.Gpu()->WaitIdle();
}

// A plain frame stands in for the stopwatch while its class is not in the catalogue.
UIWindow* MakeStopWatchStandIn() {
    return new (std::nothrow) UIFrameWnd();
}

struct WorldMapScene {
    UIVoMapWnd* map = nullptr;
    std::vector<FiledQuad> filed;
    bool ready = false;

    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    // Twelve maps in a row of section 0 for the party, six more in section 1 as destinations.
    static std::string PositionTable() {
        // Each record is section, map name, left, top, right and bottom. The party maps form two
        // rows of six: i = 7 gives column 1, row 1 and so "0#party7.rsw#220#360#360#560#".
        std::string table = "2@";
        for (int i = 0; i < 12; ++i)
            table += "0#party" + std::to_string(i) + ".rsw#" + std::to_string(40 + 180 * (i % 6)) +
                     "#" + std::to_string(60 + 300 * (i / 6)) + "#" +
                     std::to_string(180 + 180 * (i % 6)) + "#" +
                     std::to_string(260 + 300 * (i / 6)) + "#\n";
        // These coordinates are unscaled and may pass the screen's edge: dest5 spans 1060 to 1200
        // across. Build calls ScaleMapPosTable after loading them.
        for (int i = 0; i < 6; ++i)
            table += "1#dest" + std::to_string(i) + ".rsw#" + std::to_string(60 + 200 * i) +
                     "#700#" + std::to_string(200 + 200 * i) + "#900#\n";
        return table;
    }

    bool Build() {
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories();
        RegisterPictureResources();
        if (!CatalogueFactory(kStopWatchWnd))
            SetCatalogueFactory(kStopWatchWnd, MakeStopWatchStandIn);
        CArchiveWriter pak;
        // The source spells names in UTF-8, while the archive entries are named in code page 949,
        // so the Korean folder name has to be converted.
        auto picture = [&](const std::string& utf8, int w, int h, uint32_t rgb) {
            const std::vector<uint8_t> bmp = MakeSolidBmp(w, h, rgb);
            pak.Add(CodePageLiteral(("data\\texture\\" + utf8).c_str(), 949),
                    std::string(bmp.begin(), bmp.end()));
        };
        const std::string ui = "유저인터페이스\\";
        picture(ui + "titlebarmap.bmp", 64, 16, 0x203040);
        picture(ui + "worldmap.bmp", 256, 256, 0x406080);
        picture(ui + "worldmap_mob.bmp", 256, 256, 0x804020);
        picture(ui + "map\\party3.bmp", 128, 128, 0x30C030);
        picture("mapArrow_body.bmp", 16, 64, 0xFFFFFF);
        picture("mapArrow_head.bmp", 32, 32, 0xFFFFFF);
        for (const char* name : {"view", "close", "mob"})
            for (const char* state : {"_off", "_on"})
                picture(ui + "basic_interface\\world_" + name + state + ".bmp", 13, 13, 0x808080);
        for (const char* name : {"plus", "minus", "info", "viewon"})
            for (const char* state : {"0", "1"})
                picture(ui + "map\\map_" + name + state + ".bmp", 11, 11, 0x606060);
        const std::string table = PositionTable();
        pak.Add("data\\mapPosTable.txt", table);
        // The order matters: the archive must be written before it can be added, and added before
        // the table inside it can be loaded. The first step that fails ends the build.
        if (!pak.WriteTo((BenchDataFolder().root / "worldmap.dnf").string()) ||
            !g_fileMgr.AddPak("worldmap.dnf") || !g_session.LoadMapPosTable())
            return false;
        g_session.ScaleMapPosTable();
        // The map names repeat those of section 0, one member to a map, which is what yields the
        // twelve areas checked below.
        for (int i = 0; i < 12; ++i) {
            MemberInfo member;
            member.m_value = 1;
            member.m_name = "Member " + std::to_string(i);
            member.m_mapName = "party" + std::to_string(i) + ".rsw";
            g_session.m_partyList.push_back(member);
        }
        // The key is the map hovered below; its six destinations are the source of the six arrows.
        for (int i = 0; i < 6; ++i)
            g_mapMoveServices["party3.rsw"].push_back("dest" + std::to_string(i) + ".rsw");

        // The cast gives null for a window of another class, and the check below then fails the
        // build.
        map = dynamic_cast<UIVoMapWnd*>(g_windowMgr.MakeWindow(kVoMapWnd));
        UIWindow* strip = g_windowMgr.MakeWindow(kMinimapZoomWnd);
        UIWindow* stopwatch = g_windowMgr.MakeWindow(kStopWatchWnd);
        if (!map || !strip || !stopwatch || map->m_partyAreas.size() != 12)
            return false;
        // Over party3, the arrows already grown.
        const MapRect& hovered = map->m_partyAreas[3].rect;
        // Aims at the middle of the area. Index 3 is only expected to be party3; the name check
        // that follows confirms it.
        map->OnMouseMove((hovered.left + hovered.right) / 2, (hovered.top + hovered.bottom) / 2);
        if (!map->m_hoveredMap || map->m_hoveredMap->name != "party3.rsw")
            return false;
        // Set after the hover, with the hovered map's own name, so the measured frames start with
        // full arrows instead of growing ones.
        map->m_arrowMap = "party3.rsw";
        map->m_arrowReset = 0;
        map->m_arrowProgress = 1.0f;
        return true;
    }
    ~WorldMapScene() {
        // The windows go first, while the routes and party list they were made from still exist.
        g_windowMgr.RemoveAllWindows();
        SetCatalogueFactory(kStopWatchWnd, nullptr);
        g_mapMoveServices.clear();
        g_session.m_partyList.clear();
    }
};

WorldMapScene& Scene() {
    return BenchScene<WorldMapScene>();
}

// The quads of one manager frame, as it filed them.
void KeepManagerQuads(WorldMapScene& scene) {
    // The library may call a benchmark function several times to settle its iteration count; the
    // quads of the first capture are reused.
    if (!scene.filed.empty())
        return;
    WindowManagerFrame(); // the surfaces are drawn and uploaded once
    // Drops what the warming frame left, so the overlay list holds the entries of one frame only.
    g_renderer->ResetLists();
    g_renderer->BeginFrame();
    g_windowMgr.Render();
    for (const DepthEntry& e : g_renderer->m_overlayList) {
        FiledQuad q{};
        // Relies on every overlay entry having at least four vertices, in strip order; further
        // ones would not be copied.
        for (int k = 0; k < 4; ++k)
            q.v[k] = e.poly->vertices[k];
        q.texture = e.poly->texture;
        scene.filed.push_back(q);
    }
    // Empties the lists again, so the captured frame is not drawn along with the first replayed
    // one.
    g_renderer->ResetLists();
}

void BM_WorldMapWindowsThroughManager(benchmark::State& state) {
    if (RunWarmFrames(state, Scene().Start(), 3, [] { WindowManagerFrame(); })) {
        state.counters["party_areas"] = double(Scene().map->m_partyAreas.size());
        state.counters["arrows"] = 6;
    }
}
BENCHMARK(BM_WorldMapWindowsThroughManager)->Unit(benchmark::kMicrosecond);

void BM_WorldMapWindowQuadsFiledDirectly(benchmark::State& state) {
    if (!SceneStarted(state, Scene().Start()))
        return;
    // Captured before timing starts, so neither the capture nor the growth of the vector is
    // measured.
    KeepManagerQuads(Scene());
    const std::vector<FiledQuad>& filed = Scene().filed;
    TimeWarmFrames(state, 3, [&] { DrawFiledQuads(filed); });
    state.counters["quads"] = double(filed.size());
}
BENCHMARK(BM_WorldMapWindowQuadsFiledDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
