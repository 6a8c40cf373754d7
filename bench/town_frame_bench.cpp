// A busy town frame: 200 players of six layers walking across a map of 25 models, ten of them
// saying a new line each frame (their names and chat balloons over them, the chat window
// scrolling with each line), 30 monsters, half of them walking, 20 effects running on players,
// and 12 windows open (basic info, chat, shortcut bar, quick slots, inventory, equipment, status,
// skills, party, mini map zoom, options, hot keys), stepped and drawn by the game mode into the
// offscreen device, against filing the very polygons such a frame filed directly and showing
// them as the frame does (the software driver's present copy is in both). Both count their
// allocations once warm. The windows, effect and monsters come from the generated demo
// data; the map and the players' sprites are written by the benchmark.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_messages.h"
#include "actors/game_actor.h"
#include "actors/pc.h"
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
#include "files/layered_image.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "gamemode/game_mode.h"
#include "platform/code_page_convert.h"
#include "platform/window/message_box.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/bench_scene.h"
#include "support/game_frame_scene.h"
#include "support/kept_polys.h"
#include "support/player_layer_sprites.h"
#include "support/sprite_writers.h"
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

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kPlayers = 200, kMonsters = 30, kEffects = 20;
constexpr int kSpeakersPerFrame = 10;
constexpr int kMapCells = 24;
constexpr int kSkillLight = 371; // the demo's one effect animation
// Enough frames for the water to have shown each of its pictures once and every player to have
// said a line.
constexpr int kWarmFrames = 120;

constexpr char kScripts[] = R"(
function GetWindowInfo(id) return 400, 300, 500, 100 end
function GetHotKey(list, i) return 0, 0, "K" .. i, "" end
function GetUserHotKeyInfo(tab, i) return 0, 0, "K" .. i, "Key " .. i end
function GetOriginalHotKeyInfo(tab, i) return 0, 0, "K" .. i, "Key " .. i end
function GetKeyDes(key, mod) return "Key" end
function GetSkillName(id) return "First Aid" end
function GetSkillIdName(id) return "NV_FIRSTAID" end
)";

std::string Korean(const char* utf8) {
    return CodePageLiteral(utf8, 949);
}

// The town: flat ground with 25 models in a grid, which the quadtree files.
void PutTownMap() {
    MapFixture map;
    map.name = "town";
    map.altitudeFile = "town.gat";
    map.groundFile = "town.gnd";
    map.cells = kMapCells;
    map.groundRgb = 0xA89070;
    map.groundTexture = "town_ground.bmp";
    for (int i = 0; i < 25; ++i)
        map.models.push_back({float(i % 5) * 40.0f - 80.0f, 0.0f, float(i / 5) * 40.0f - 80.0f});
    WriteMapFixture(BenchDataFolder().root, map);
}

struct TownScene : GameFrameScene {
    std::vector<CPc*> players;
    char line[96] = {}; // the line being said
    std::vector<UIWindow*> windows;
    UIWindow* chat = nullptr;
    int effects = 0;
    int frame = 0;

    bool Start() {
        return StartOnce(kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        RegisterLayeredImageResources();
        if (!WriteDemoData())
            return false;
        PutTownMap();
        PutPlayerLayerSprites(8);
        UseDemoTexts();
        if (!EnterMap("town.rsw", kMapCells, kMapCells) || !AddPlayers() || !AddMonsters() ||
            !StartEffects() || !MakeWindows())
            return false;
        mode->OnUpdate(); // the camera settles, the windows draw their surfaces
        view = mode->m_view->m_viewMatrix;
        return true;
    }

    void Walk(CGameActor& a, int row, uint32_t now) {
        // A walk across the map that does not end while the benchmark runs.
        a.m_path.m_cells = {PathCell{2, row, 0, now},
                            PathCell{2 * kMapCells - 2, row, 0, now + 100000000u}};
        a.SetState(1, 0);
    }

    bool AddPlayers() {
        const uint32_t now = g_session.GetServerTime();
        for (int i = 0; i < kPlayers; ++i) {
            auto* pc = new CPc;
            pc->m_gid = uint32_t(1000 + i);
            for (int l = 0; l < PC_LAYER_COUNT; ++l) {
                const std::string base =
                    *kPlayerLayers[l] ? std::string("pc\\") + kPlayerLayers[l] : "";
                pc->SetLayerAct(l, base.empty() ? "" : (base + ".act").c_str());
                pc->SetLayerSpr(l, base.empty() ? "" : (base + ".spr").c_str());
            }
            pc->m_imfName = "pc.imf";
            pc->m_pos.Set(float(i % 20) * 9.0f - 90.0f, 0.0f, float(i / 20) * 9.0f - 45.0f);
            if (i % 3 != 0)
                Walk(*pc, 4 + (i / 20) * 4, now);
            else
                pc->SetState(0, 0);
            AddActor(*mode->m_world, pc);
            players.push_back(pc);
        }
        return true;
    }

    bool AddMonsters() {
        const std::string kinds[] = {Korean("몬스터\\demo_slime"), Korean("몬스터\\demo_beetle")};
        const uint32_t now = g_session.GetServerTime();
        for (int i = 0; i < kMonsters; ++i) {
            const std::string& sprite = kinds[i % 2];
            CGameActor* a =
                MakeSpriteActor(sprite, uint32_t(5000 + i), float(i % 10) * 16.0f - 80.0f,
                                float(i / 10) * 20.0f + 40.0f);
            if (!a)
                return false;
            if (i % 2)
                Walk(*a, 2 * kMapCells - 6 + i % 4, now);
            else
                a->SetState(0, 0);
            AddActor(*mode->m_world, a);
        }
        return true;
    }

    bool StartEffects() {
        for (int i = 0; i < kEffects; ++i) {
            CPc* pc = players[size_t(i * (kPlayers / kEffects))];
            CVelEffect* light =
                pc->StartEffectById(kSkillLight, pc->m_pos.x, pc->m_pos.y, pc->m_pos.z, 0);
            if (!light || !light->m_strRes)
                return false;
            light->m_lifetime = 1 << 30; // it runs for the whole benchmark
            ++effects;
        }
        return true;
    }

    bool MakeWindows() {
        if (!StartWindows(kWidth, kHeight, kScripts))
            return false;
        const int ids[] = {kBasicInfoWnd,      kNewChatWnd,     kShortCutWnd, kQuikSlotWnd,
                           kItemWnd,           kEquipWnd,       kStatusWnd,   kNewSkillListWnd,
                           kMessengerGroupWnd, kMinimapZoomWnd, kOptionWnd,   kHotKeyWnd};
        for (int id : ids) {
            UIWindow* w = g_windowMgr.MakeWindow(id);
            if (!w)
                return false;
            w->SetShow(1);
            windows.push_back(w);
        }
        chat = windows[1];
        for (int i = 0; i < 60; ++i)
            Say(i);
        return true;
    }

    // A player's line, a new one each time (the round it is said in): over the player in a
    // balloon, and into the chat window, which scrolls.
    void Say(int i) {
        CPc* pc = players[size_t(i % kPlayers)];
        std::snprintf(line, sizeof line, "Player%03d : selling potions, %d each, round %d",
                      i % kPlayers, 10 + i % kPlayers, i / kPlayers);
        pc->SendMsg(nullptr, AM_CHAT_BALLOON, reinterpret_cast<intptr_t>(line), 0xFFFFFF, 0, 0);
        chat->SendMsg(nullptr, 37, reinterpret_cast<intptr_t>(line), 0xFFFFFF, 1, 0);
    }

    // What the server's chat packets of one frame would bring.
    void Speak() {
        for (int k = 0; k < kSpeakersPerFrame; ++k)
            Say(frame * kSpeakersPerFrame + k);
        ++frame;
    }
};

TownScene& Scene() {
    return KeptScene<TownScene>();
}

void BM_TownFrame(benchmark::State& state) {
    TownScene& scene = Scene();
    if (!RunWarmFrames(state, scene.Start(), kWarmFrames, [&] {
            scene.Speak();
            scene.mode->OnUpdate();
        }))
        return;
    state.counters["actors"] = double(scene.mode->m_world->m_actors.size());
    state.counters["effects"] = double(scene.effects);
    state.counters["windows"] = double(scene.windows.size());
}

void BM_TownFramePolygonsFiledDirectly(benchmark::State& state) {
    TownScene& scene = Scene();
    if (!SceneStarted(state, scene.Start()))
        return;
    if (scene.kept.empty())
        scene.KeepOneFrame();
    TimeWarmFrames(state, 3, [&] { FileKept(scene.kept, scene.keptDual, true); });
    state.counters["polys"] = double(scene.kept.size() + scene.keptDual.size());
    state.counters["unkept"] = double(scene.unkept);
}

BENCHMARK(BM_TownFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TownFramePolygonsFiledDirectly)->Unit(benchmark::kMillisecond);

} // namespace
