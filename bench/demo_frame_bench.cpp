// A game frame of the demo: the demo map from the generated demo data with every demo actor on
// it (two slimes and two beetles, one of each walking, the guide, the wanderer on his loop and
// the portal), the basic info, chat and shortcut windows and the demo's skill light running on
// the player, stepped and drawn into the offscreen device, against filing the very polygons that
// frame filed (ground, actors, effect and window tiles) directly. Both count their allocations
// once warm.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/frame_pacing.h"
#include "app/lua_host.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "demo_account.h"
#include "demo_folder.h"
#include "effects/byid/vel_effect.h"
#include "files/effect_anim.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/bench_scene.h"
#include "support/game_frame_scene.h"
#include "support/kept_polys.h"
#include "support/world_fixture.h"
#include "support/world_scene.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/window_factories.h"
#include "world/model_loader.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kSkillLight = 371; // the demo's one effect animation
// Enough frames for the water to have shown each of its pictures once.
constexpr int kWarmFrames = 120;

// Only what the three windows ask of the data scripts.
constexpr char kScripts[] = R"(
function GetWindowInfo(id) return 400, 300, 500, 100 end
function GetHotKey(list, i) return 0, 0, "", "" end
function GetUserHotKeyInfo(tab, i) return 0, 0, "", "" end
function GetOriginalHotKeyInfo(tab, i) return 0, 0, "", "" end
function GetKeyDes(key, mod) return "" end
function GetSkillName(id) return "First Aid" end
function GetSkillIdName(id) return "NV_FIRSTAID" end
)";

std::string Korean(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

struct DemoScene : GameFrameScene {
    int actors = 0;

    bool Start() {
        return StartOnce(kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        InstallSubsystemSeams();
        RegisterMapFixtureResources();
        RegisterEffectAnimResources();
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
        SetModelLoaderStarter([](CWorld*) { return true; });
        // Frames follow each other at once: the pacer's sleep is not what is measured.
        SetFrameSleeper([](uint32_t) {});
        if (!WriteDemoFolder(BenchDataFolder().root.string(), kDemoDefaultPort, nullptr) ||
            !g_fileMgr.AddPak(kDemoArchiveName))
            return false;
        g_fileMgr.ForgetDiskListings();
        // The demo's service: its own texts in code page 949.
        g_serviceType = kServiceKorea;
        SetLanguageEnv({949, false, nullptr});
        LoadMsgStringTable();

        g_session.SetMapPosition(kDemoStartX, kDemoStartY, 0);
        mode = std::make_unique<CGameMode>();
        g_modeMgr.m_curMode = mode.get();
        g_modeMgr.m_curModeType = 1;
        mode->OnInit((std::string(kDemoMapName) + ".rsw").c_str());
        if (!mode->m_world || !mode->m_world->m_ground || !AddActors() || !MakeWindows())
            return false;
        CPlayer* player = mode->m_world->m_player;
        CVelEffect* light = player ? player->StartEffectById(kSkillLight, player->m_pos.x,
                                                             player->m_pos.y, player->m_pos.z, 0)
                                   : nullptr;
        if (!light || !light->m_strRes)
            return false;
        light->m_lifetime = 1 << 30; // it runs for the whole benchmark
        mode->OnUpdate();            // the camera settles, the windows draw their surfaces
        view = mode->m_view->m_viewMatrix;
        return true;
    }

    CGameActor* Add(const std::string& sprite, uint32_t gid, float x, float z, bool walks) {
        auto* body = dynamic_cast<CSprRes*>(GetResMgr().GetRes((sprite + ".spr").c_str()));
        auto* acts = dynamic_cast<CActRes*>(GetResMgr().GetRes((sprite + ".act").c_str()));
        if (!body || !acts)
            return nullptr;
        CGameActor* a = MakeBodyActor(gid, body, acts, x, z);
        const uint32_t now = g_session.GetServerTime();
        if (walks) {
            // A walk across the map that does not end while the benchmark runs.
            a->m_path.m_cells = {PathCell{4, kDemoStartY, 0, now},
                                 PathCell{2 * kDemoMapTiles - 4, kDemoStartY, 0, now + 100000000u}};
            a->SetState(1, 0);
        } else {
            a->SetState(0, 0);
        }
        AddActor(*mode->m_world, a);
        ++actors;
        return a;
    }

    bool AddActors() {
        const std::string slime = Korean("몬스터\\demo_slime"),
                          beetle = Korean("몬스터\\demo_beetle");
        const std::string walker = Korean("인간족\\몸통\\남\\초보자_남");
        return Add(slime, 1, -30.0f, -20.0f, false) && Add(slime, 2, 25.0f, -25.0f, true) &&
               Add(beetle, 3, -40.0f, 20.0f, false) && Add(beetle, 4, 35.0f, 15.0f, true) &&
               Add("NPC\\demo_guide", 5, 10.0f, 30.0f, false) &&
               Add(walker, 6, -15.0f, 5.0f, true) && Add("NPC\\demo_portal", 7, 55.0f, 0.0f, false);
    }

    bool MakeWindows() {
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories();
        scripts.Open();
        if (luaL_dostring(scripts.GetState(), kScripts) != 0)
            return false;
        g_session.m_luaHost = &scripts;
        g_session.m_hp = 60;
        g_session.m_maxHp = 100;
        g_session.m_sp = 20;
        g_session.m_maxSp = 30;
        g_session.m_baseLevel = 3;
        UIWindow* basic = g_windowMgr.MakeWindow(kBasicInfoWnd);
        UIWindow* chat = g_windowMgr.MakeWindow(kNewChatWnd);
        UIWindow* bar = g_windowMgr.MakeWindow(kShortCutWnd);
        if (!basic || !chat || !bar)
            return false;
        bar->SetShow(1);
        return true;
    }
};

DemoScene& Scene() {
    return KeptScene<DemoScene>();
}

void BM_DemoFrame(benchmark::State& state) {
    DemoScene& scene = Scene();
    if (RunWarmFrames(state, scene.Start(), kWarmFrames, [&] { scene.mode->OnUpdate(); }))
        state.counters["actors"] = double(scene.actors);
}

void BM_DemoFramePolygonsFiledDirectly(benchmark::State& state) {
    DemoScene& scene = Scene();
    if (!SceneStarted(state, scene.Start()))
        return;
    if (scene.kept.empty())
        scene.KeepOneFrame();
    TimeWarmFrames(state, 3, [&] { FileKept(scene.kept, scene.keptDual); });
    state.counters["polys"] = double(scene.kept.size() + scene.keptDual.size());
    state.counters["unkept"] = double(scene.unkept);
}

BENCHMARK(BM_DemoFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DemoFramePolygonsFiledDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
