// A frame with the quest book (the episode tab with two episodes expanded and the information
// pane showing a quest with two NPC pictures) and the quest overlay listing nine quests, drawn
// through UIWindowMgr::Render, against queuing the same surface tiles straight into the
// renderer. Warm frames also count their allocations.

#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/lua_host.h"
#include "app/window_messages.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "render/device/texture.h"
#include "session/game_session.h"
#include "support/archive_writer.h"
#include "support/bench_frames.h"
#include "support/bitmap_writer.h"
#include "support/scene_teardown.h"
#include "support/sprite_writers.h"
#include "support/window_tiles.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/new_quest_wnd.h"
#include "ui/windows/quest/quest_list_wnd.h"
#include "ui/windows/window_factories.h"

namespace {

// Sets up a quest book and a quest overlay fed by a small Lua script, then times a frame of them
// drawn two ways. Build puts the pictures into an archive, loads the script, points the session at
// the Lua host and only then makes the windows, because their content comes from those sources.
// Both benchmarks go through Run and share the scene from GetScene. The session borrows the host,
// so the scene's destructor has to detach it.
constexpr int kWidth = 1024, kHeight = 768;

// Answers for list 2 only, with 2 episodes of 2 chapters of 3 quests; past the end the names come
// back as nil. A quest's id is built from its place: episode 2, chapter 1, quest 3 gives 213.
// queryQuestID returns its values by position, so their order matters. The names ep.bmp, guide and
// smith have to match the entries Build puts into the archive.
const char kScript[] = R"(
__EP_QuestList = {}
function queryEpisode(list, e)
  if list ~= 2 or e > 2 then return e, nil, nil end
  return e, "Episode " .. e, "ep.bmp"
end
function queryChapter(list, e, c)
  if list ~= 2 or e > 2 or c > 2 then return e, c, nil end
  return e, c, "Chapter " .. e .. "." .. c
end
function queryQuest(list, e, c, q)
  if list ~= 2 or e > 2 or c > 2 or q > 3 then return e, c, q, nil, nil, 0 end
  local id = e * 100 + c * 10 + q
  return e, c, q, "Quest " .. id, "key" .. id, id
end
function queryQuestID(key, id)
  return "Guide", "prontera", "guide", 150, 180, "Smith", "geffen", "smith", 40, 50,
         "Jellopy x5", "Potion x3", "Quest " .. id, "Talk to the guide and the smith.", "", 3600000, 0
end
)";

// Stores a sprite and its action under one base name. The shade is the only thing that sets one
// NPC's picture apart from another's.
void AddNpc(CArchiveWriter& pak, const char* name, uint8_t shade) {
    SpriteFixture sprite;
    SpriteFrameFixture frame;
    frame.width = frame.height = 32;
    frame.indexes.assign(32 * 32, 1);
    sprite.paletteFrames = {frame};
    // All pixels use palette entry 1, whose four bytes start at 4: the shade is its first byte and
    // 0x80 its second.
    sprite.palette[4] = shade;
    sprite.palette[4 + 1] = 0x80;
    const std::vector<uint8_t> spr = WriteSprite(sprite);
    pak.Add(std::string("data\\sprite\\npc\\") + name + ".spr",
            std::string(spr.begin(), spr.end()));
    ActionLayerFixture block;
    // Minus half the frame's 32 pixels.
    block.x = block.y = -16;
    ActionFrameFixture motion;
    motion.layers = {block};
    ActionFixture action;
    action.actions = {{motion}};
    const std::vector<uint8_t> act = WriteAction(action);
    pak.Add(std::string("data\\sprite\\npc\\") + name + ".act",
            std::string(act.begin(), act.end()));
}

struct QuestScene {
    std::vector<UIWindow*> windows;
    // Owned by the scene; the session and its quest table only point at it.
    CLuaHost host;
    bool ready = false;

    bool Start() {
        return StartOnBenchDevice(ready, kWidth, kHeight, [this] { return Build(); });
    }

    bool Build() {
        g_windowMgr.SetSize(kWidth, kHeight);
        RegisterWindowFactories();
        RegisterPictureResources();
        RegisterSpriteResources();
        RegisterActionResources();
        InstallSpriteResourceSeams();
        CArchiveWriter pak;
        const std::vector<uint8_t> banner = MakeSolidBmp(180, 20, 0x3050A0);
        pak.Add(CodePageLiteral("data\\texture\\유저인터페이스\\questitem\\ep.bmp", 949),
                std::string(banner.begin(), banner.end()));
        AddNpc(pak, "guide", 0xC0);
        AddNpc(pak, "smith", 0x40);
        if (!pak.WriteTo((BenchDataFolder().root / "quest.dnf").string()) ||
            !g_fileMgr.AddPak("quest.dnf"))
            return false;
        host.Open();
        // Nonzero when the script fails to compile or to run, and then Build gives up before the
        // session learns of the host.
        if (luaL_dostring(host.GetState(), kScript) != 0)
            return false;
        g_session.m_luaHost = &host;
        g_session.m_questTable.Init();
        // Needs the host with the script's query functions already defined.
        g_session.m_questTable.BuildCounts(&host);
        g_session.ClearQuestList();
        for (int i = 0; i < 9; ++i) {
            QuestRecord quest;
            // Gives 111 to 113 for i = 0 to 2, 121 to 123 for 3 to 5 and 211 to 213 for 6 to 8,
            // all of them ids that the script can produce.
            quest.questId = 111 + i % 3 + 10 * (i / 3 % 2) + 100 * (i / 6);
            quest.active = 1;
            g_session.m_questList.push_back(quest);
        }
        g_session.m_questDisplay = 1;
        // The cast yields null both when no window was made and when it is of another type, so one
        // check covers both.
        auto* book = dynamic_cast<UINewQuestWnd*>(g_windowMgr.MakeWindow(kNewQuestWnd));
        if (!book)
            return false;
        g_session.m_questDisplay = 1;
        g_windowMgr.MakeWindow(kQuestDisplay);
        // Fetched by id instead of taken from MakeWindow, so the check proves that the manager
        // holds the overlay.
        UIWindow* overlay = g_windowMgr.GetWindow(kQuestDisplay);
        if (!overlay)
            return false;
        // Tab 2 goes with m_lists[2] and with the one list number the script answers for. It is
        // selected before its episodes are sent their command.
        book->SendMsg(nullptr, kWndMsgSelectTab, 2, 0, 0, 0);
        for (UIQuestFild* episode : book->m_lists[2]->m_episodes)
            episode->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
        // The first quest of the first chapter, which is also the first one in the session's list.
        book->ShowQuest(111);
        // Two banners with their two chapters each.
        if (book->m_lists[2]->m_rows.size() != 6)
            return false;
        windows = {book, overlay};
        return true;
    }
    // The windows are removed while Lua can still answer them. Both borrowed pointers are cleared
    // next, because the host is destroyed right after this body.
    ~QuestScene() {
        g_windowMgr.RemoveAllWindows();
        g_session.m_luaHost = nullptr;
        g_session.m_questTable.m_host = nullptr;
    }
};

QuestScene& GetScene() {
    return BenchScene<QuestScene>();
}

// Start is evaluated before the frames run, so the lambdas passed in can rely on the scene being
// built; the counter is set only if the run went through.
template <class Frame> void Run(benchmark::State& state, Frame frame) {
    if (RunWarmFrames(state, GetScene().Start(), 3, frame))
        state.counters["windows"] = double(GetScene().windows.size());
}

void BM_QuestWindowsThroughManager(benchmark::State& state) {
    Run(state, [] { WindowManagerFrame(); });
}
BENCHMARK(BM_QuestWindowsThroughManager)->Unit(benchmark::kMicrosecond);

// Reads the window list from the scene on each frame, which leaves the lambda nothing to capture.
void BM_QuestWindowTilesQueuedDirectly(benchmark::State& state) {
    Run(state, [] { QueuedTreesFrame(GetScene().windows); });
}
BENCHMARK(BM_QuestWindowTilesQueuedDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
