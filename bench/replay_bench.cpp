// A 10-minute replay played back at the fastest speed, every frame of the game mode drawn into
// the offscreen device, against reading the same file and dispatching the same packets through
// the same pump without drawing or stepping the world. The recording is a busy map's: 60 actors
// in sight walking in turn, the player walking, chat lines, items falling and picked up, and
// actors leaving and coming back. Both play on a held clock stepped one frame at the program's
// frame rate, so both take the same passes and the same packets. The same frames drawn with the
// replay paused tell drawing's share apart.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "app/frame_pacing.h"
#include "app/mode_mgr.h"
#include "files/file_mgr.h"
#include "gamemode/game_mode.h"
#include "platform/window/message_box.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "startup/subsystem_seams.h"
#include "support/bench_scene.h"
#include "support/body_actor_sprites.h"
#include "support/fake_clock.h"
#include "support/field_map_mode.h"
#include "support/play_session_packets.h"
#include "support/replay_file_writer.h"
#include "support/world_fixture.h"
#include "support/world_scene.h"
#include "world/model_loader.h"
#include "world/world.h"

namespace {

namespace ps = play_session;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kMapCells = 16; // ground cells a side: 32 altitude cells
constexpr int kPlayerCell = 16;
constexpr uint32_t kLength = 10 * 60 * 1000;
constexpr float kFastest = 4.0f;
constexpr uint32_t kFrameMs = 1000 / CFramePacer::kFramesPerSecond;
constexpr int kMonsters = 40, kCharacters = 20, kActors = kMonsters + kCharacters;
constexpr uint32_t kFirstMonster = 110000001, kFirstCharacter = 150001;
constexpr uint32_t kFirstDrop = 300001;

struct Walker {
    uint32_t id;
    int x, y;
};

// The recording's records, in time order.
std::vector<ReplayImageRecord> MakeRecords() {
    std::vector<ReplayImageRecord> records;
    auto add = [&](uint32_t at, const ps::Bytes& packet) { records.push_back({at, packet}); };
    std::vector<Walker> walkers;
    uint32_t seed = 7;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    auto stand = [&](uint32_t at, const Walker& w, int i) {
        const bool monster = i < kMonsters;
        add(at, ps::Standing(w.id, monster ? ps::kMonsterType : ps::kCharacterType,
                             monster ? 1002 + i % 4 : 0, w.x, w.y,
                             (monster ? "Monster " : "Player ") + std::to_string(i)));
    };
    for (int i = 0; i < kActors; ++i) {
        const uint32_t id =
            i < kMonsters ? kFirstMonster + uint32_t(i) : kFirstCharacter + uint32_t(i - kMonsters);
        walkers.push_back({id, 2 + int(next(28)), 2 + int(next(28))});
        stand(0, walkers.back(), i);
    }
    int playerX = kPlayerCell, playerY = kPlayerCell;
    uint32_t drop = kFirstDrop;
    for (uint32_t t = 500; t < kLength; t += 500) {
        for (int k = 0; k < 4; ++k) {
            Walker& w = walkers[next(kActors)];
            const int x = 2 + int(next(28)), y = 2 + int(next(28));
            add(t, ps::ActorWalk(w.id, w.x, w.y, x, y, t));
            w.x = x;
            w.y = y;
        }
        if (t % 3000 == 0) {
            const int x = 4 + int(next(24)), y = 4 + int(next(24));
            add(t, ps::PlayerWalk(playerX, playerY, x, y, t));
            playerX = x;
            playerY = y;
        }
        if (t % 5000 == 0)
            add(t, ps::ChatLine(walkers[kMonsters + next(kCharacters)].id,
                                "Player : a line of chat at " + std::to_string(t / 1000) + " s"));
        if (t % 20000 == 0)
            add(t, ps::ItemFell(drop, 512 + int(next(8)), playerX, playerY));
        if (t % 20000 == 2000) {
            add(t, ps::ItemPickedUp(2 + int(drop % 8), 512));
            add(t, ps::ItemGone(drop++));
        }
        if (t % 60000 == 30000) {
            const int i = int(next(kActors));
            add(t, ps::ActorGone(walkers[size_t(i)].id));
            stand(t + 250, walkers[size_t(i)], i);
        }
    }
    return records;
}

struct ReplayScene : SpriteFrameScene {
    FakeClock clock{1000000};
    std::string path;
    size_t records = 0;

    bool Start() {
        return StartOnce(kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        if (!EnterFieldMap(mode, kMapCells, kPlayerCell, [] {}))
            return false;

        ReplayImage image;
        image.header.date = 2026u | 12u << 16 | 29u << 24;
        image.header.time = 7u << 8;
        std::memcpy(image.header.mapName, "field", 5);
        std::memset(image.header.options, 1, sizeof image.header.options);
        image.records = MakeRecords();
        image.header.totalTime = kLength;
        records = image.records.size();
        path = (BenchDataFolder().root / "replay.vrf").string();
        return SaveBytes(path, WriteReplayImage(image));
    }

    // The file opened again and playing from its start at the fastest speed.
    bool Rewind() {
        CReplayMgr* replay = CReplayMgr::GetInstance();
        replay->SetState(1);
        if (!replay->OpenFile(path, kReplayReadMode))
            return false;
        replay->SetState(kReplayPlaybackPaused);
        replay->RewindToRecords();
        replay->ResetCounters();
        replay->AdvanceClock(); // the paused clock takes the time of now
        replay->SetState(kReplayPlayingState);
        replay->m_speed = kFastest;
        return true;
    }

    ~ReplayScene() {
        CReplayMgr* replay = CReplayMgr::GetInstance();
        replay->CloseFile();
        replay->SetState(1);
        replay->m_speed = 1.0f;
        SetFrameSleeper(nullptr);
    }
};

// Plays the whole file, frame after frame, with `frame`; the frames played are counted.
template <class Frame> void PlayWhole(benchmark::State& state, ReplayScene& scene, Frame frame) {
    if (!SceneStarted(state, scene.Start()))
        return;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool rewound = scene.Rewind();
        state.ResumeTiming();
        if (!rewound) {
            state.SkipWithError("the replay did not open");
            return;
        }
        while (CReplayMgr::GetInstance()->GetState() == kReplayPlayingState) {
            scene.clock.Advance(kFrameMs);
            frame();
            ++frames;
        }
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["records"] = double(scene.records);
}

void BM_ReplayPlayedAndDrawn(benchmark::State& state) {
    ReplayScene& scene = KeptScene<ReplayScene>();
    PlayWhole(state, scene, [&] { scene.mode->OnUpdate(); });
}

void BM_ReplayReadAndDispatchedOnly(benchmark::State& state) {
    ReplayScene& scene = KeptScene<ReplayScene>();
    PlayWhole(state, scene, [&] {
        scene.mode->ProcessReceivedPackets();
        CReplayMgr::GetInstance()->AdvanceClock();
    });
}

// The same number of frames drawn with the replay paused: what drawing alone costs, so that the
// replay's own share of a drawn playback can be told.
void BM_SameFramesDrawnWhilePaused(benchmark::State& state) {
    ReplayScene& scene = KeptScene<ReplayScene>();
    if (!SceneStarted(state, scene.Start()))
        return;
    const int frames = int(kLength / (uint32_t(kFastest) * kFrameMs)) + 1;
    for (auto _ : state) {
        state.PauseTiming();
        const bool rewound = scene.Rewind();
        CReplayMgr::GetInstance()->SetState(kReplayPlaybackPaused);
        state.ResumeTiming();
        if (!rewound) {
            state.SkipWithError("the replay did not open");
            return;
        }
        for (int i = 0; i < frames; ++i) {
            scene.clock.Advance(kFrameMs);
            scene.mode->OnUpdate();
        }
    }
    state.counters["frames"] = double(frames);
}

BENCHMARK(BM_ReplayPlayedAndDrawn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SameFramesDrawnWhilePaused)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReplayReadAndDispatchedOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
