// One AI call walking GetActors and GetV over 100 actors: through the companion's host (user
// environment, budget hook, memory-counting allocator, throttle), against the same script and
// functions in a bare state without a hook, called directly.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <memory>
#include <string>

#include "actors/game_actor.h"
#include "actors/mercenary_ai.h"
#include "actors/player.h"
#include "app/app_globals.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/mapless_game_mode.h"
#include "support/running_game_mode.h"
#include "support/scene_teardown.h"
#include "support/temp_data_folder.h"
#include "world/world.h"

namespace {

// Measures what the companion's host adds to a script call. Both benchmarks share one Scene, which
// holds a game mode with 100 actors, a host that loads the script from a temporary folder, and a
// bare Lua state that compiles the same text from memory. TimeCalls fetches the Scene, starts it
// when needed and hands it to the benchmark's lambda once per iteration.
constexpr int kActors = 100;
constexpr uint32_t kHomunId = 2000;

const char kScript[] = R"(
function AI(myid)
  local actors = GetActors()
  local sum = 0
  for i, id in ipairs(actors) do
    local x, y = GetV(1, id)
    sum = sum + x + y + GetV(3, id) + GetV(5, id) + GetV(8, id)
  end
  Sum = sum
end
)";

struct Scene {
    FakeClock clock{100000};
    TempDataFolder folder;
    C3dAttr attr;
    std::unique_ptr<CGameMode> mode;
    std::unique_ptr<CMercenaryAI> host;
    lua_State* bare = nullptr;
    bool ready = false;

    bool Start() {
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", folder.root.string().c_str());
        folder.Put("AI_morvet/AI.lua", kScript);
        attr.SetSize(200, 200);
        mode = MakeMaplessGameMode();
        // The world holds only a pointer to this member, so the mode must be gone before the
        // Scene's own storage is; the destructor resets it explicitly.
        mode->m_world->m_attr = &attr;
        RunGameMode(*mode, 1000);
        g_session.m_homunId = int(kHomunId);
        for (int i = 0; i < kActors; ++i) {
            auto* actor = new CGameActor;
            // Actor 0 takes the id that the session and both AI calls use, 2000; the others get
            // 5001 to 5099, so no id repeats.
            actor->m_gid = i == 0 ? kHomunId : 5000 + uint32_t(i);
            actor->SetJob(i == 0 ? 6005 : 1002);
            actor->m_pos = Vector3d(float(i * 3), 0.0f, float(i * 2));
            mode->m_world->m_objects.push_back(actor);
            mode->m_world->m_actors.push_back(actor);
        }
        host = std::make_unique<CMercenaryAI>(CMercenaryAI::kHomunculus);
        if (host->LoadScript("./AI_morvet/AI.lua") != 0)
            return false;
        bare = luaL_newstate();
        luaL_openlibs(bare);
        RegisterMercenaryAIFunctions(bare, CMercenaryAI::kHomunculus);
        // Loading only compiles the text; the protected call then runs the chunk, which defines
        // the global AI. The size drops the literal's closing zero byte, and both calls return 0
        // on success.
        return luaL_loadbuffer(bare, kScript, sizeof kScript - 1, "=AI") == 0 &&
               lua_pcall(bare, 0, 0, 0) == 0;
    }
    ~Scene() {
        if (bare)
            lua_close(bare);
        host.reset();
        mode.reset();
        EndGameMode();
    }
};

Scene& TheScene() {
    Scene& scene = BenchScene<Scene>();
    if (!scene.ready)
        scene.ready = scene.Start();
    return scene;
}

// Times one AI call per iteration, each a run interval after the last.
template <class Call> void TimeCalls(benchmark::State& state, Call call) {
    Scene& s = TheScene();
    if (!s.ready) {
        state.SkipWithError("the scene did not start");
        return;
    }
    for (auto _ : state) {
        // Both benchmarks pay for this step, though only the host is throttled by time.
        s.clock.Advance(CMercenaryAI::kRunInterval);
        call(s);
    }
    state.SetItemsProcessed(state.iterations() * kActors);
}

void BM_AICallThroughTheHost(benchmark::State& state) {
    TimeCalls(state, [](Scene& s) { benchmark::DoNotOptimize(s.host->Run(kHomunId)); });
}
BENCHMARK(BM_AICallThroughTheHost);

void BM_AICallInABareState(benchmark::State& state) {
    TimeCalls(state, [](Scene& s) {
        // The function goes on the stack before its argument. A successful call takes both off and
        // leaves no result, so the stack is level for the next iteration.
        lua_getglobal(s.bare, "AI");
        lua_pushnumber(s.bare, double(kHomunId));
        benchmark::DoNotOptimize(lua_pcall(s.bare, 1, 0, 0));
    });
}
BENCHMARK(BM_AICallInABareState);

} // namespace
