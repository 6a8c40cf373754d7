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
        if (!WriteDemoData())
            return false;
        UseDemoTexts();
        if (!EnterMap(std::string(kDemoMapName) + ".rsw", kDemoStartX, kDemoStartY) ||
            !AddActors() || !MakeWindows())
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
        CGameActor* a = MakeSpriteActor(sprite, gid, x, z);
        if (!a)
            return nullptr;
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
        if (!StartWindows(kWidth, kHeight, kScripts))
            return false;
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
