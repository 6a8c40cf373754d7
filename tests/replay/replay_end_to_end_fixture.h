#pragma once
// The play session of the end-to-end replay tests: the login road against scripted servers, the
// map entered, the zone's packets served frame by frame on a held clock, the recording panel's
// Start and Stop into a temporary "Replay" folder, and the recorded file chosen from the login
// screen's replay list and played with no server.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "actors/game_actor.h"
#include "actors/item.h"
#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/frame_pacing.h"
#include "app/login_state.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "app/window_seams.h"
#include "common/client_locale.h"
#include "files/file_mgr.h"
#include "files/res_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_pump.h"
#include "login/login_mode.h"
#include "login/login_utilities.h"
#include "net/connection.h"
#include "net/packet_key_stream.h"
#include "net/reassembly_packet_mgr.h"
#include "net/vel_connection.h"
#include "platform/win32_defs.h"
#include "platform/window/message_box.h"
#include "render/device/texture_manager.h"
#include "render/math/trig_tables.h"
#include "replay/character_state_blocks.h"
#include "replay/list_state_blocks.h"
#include "replay/replay_file.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "replay/windows/replay_control_wnd.h"
#include "session/game_session.h"
#include "session/login_globals.h"
#include "startup/subsystem_seams.h"
#include "support/chat_line_spy.h"
#include "support/fake_clock.h"
#include "support/login_peers.h"
#include "support/login_road_driver.h"
#include "support/play_session_packets.h"
#include "support/scripted_peer.h"
#include "support/temp_data_folder.h"
#include "support/temp_folder.h"
#include "support/test_device.h"
#include "support/window_fixtures.h"
#include "support/world_fixture.h"
#include "ui/controls/bar_graph.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/ui_message_box.h"
#include "world/model_loader.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;
namespace ps = play_session;

const AccountRow kPlayer{"walker", "pw-Rq8!xy", 0x01020304u, 0x11111111u, 0x22222222u, 1};
constexpr uint32_t kCharId = 501;
constexpr int kStartX = 4, kStartY = 4;

// The three that walk, the item that falls and is picked up.
constexpr uint32_t kSlime = 110000001, kBeetle = 110000002, kPasser = 150001;
constexpr uint32_t kDropObject = 300001;
constexpr int kDropItem = 512, kDropIndex = 2;
// Long enough for the replay control's seek bar, which does not seek in a shorter replay.
constexpr uint32_t kQuietSpell = 400000;
constexpr uint32_t kFrameMs = 20;

constexpr int kPlayButton = 354, kStopButton = 356, kEndButton = 357;
constexpr int kFasterButton = 358, kSlowerButton = 359;
constexpr int kListPlay = 138;
constexpr int kReplaySeekMessage = 125;
constexpr int kPlayPauseSwap = 35;

std::vector<Bytes> g_dispatched;

void SpyOnPump(const uint8_t* packet, int length) {
    g_dispatched.emplace_back(packet, packet + length);
}

// What a player sees of the world and the windows once the session has been played.
struct Sight {
    std::set<std::tuple<uint32_t, int, int, int>> actors; // id, job, cell x, cell y
    std::set<uint32_t> groundItems;
    std::vector<std::tuple<int, int, std::string>> inventory; // index, count, name
    std::vector<std::string> chat;
    std::set<int> windows;
    bool operator==(const Sight&) const = default;
};

class ReplayEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitTrigTables(); }

    void SetUp() override {
        if (!StartTestDevice())
            GTEST_SKIP() << "no OpenGL context";
        ASSERT_TRUE(StartNetwork());
        if (!g_packetKeyStream) {
            ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
        }
        m_data = std::make_unique<TempDataFolder>();
        InstallSubsystemSeams();
        RegisterMapFixtureResources();
        platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return IDOK; });
        SetModelLoaderStarter([](CWorld*) { return true; });
        SetFrameSleeper([](uint32_t) {});
        m_map.cells = 16;
        WriteMapFixture(m_data->root, m_map);
        g_fileMgr.ForgetDiskListings();
        GetLoginNetSeams().adapterAddress = [](uint8_t a[6]) {
            for (int i = 0; i < 6; ++i)
                a[i] = uint8_t(0xA0 + i);
            return true;
        };
        m_saved = {g_serviceType, g_serverType, g_clientVersion, g_loginStartState};
        g_serviceType = 1;
        g_serverType = 0;
        g_clientVersion = 20;
        g_isTokenLogin = 0;
        g_isQuitting = 0;
        g_modeMgr.m_running = 1;
        g_accountServerAddr = "127.0.0.1";
        fs::create_directories(ReplayFolder());
        CReplayFileMgr* files = CReplayFileMgr::GetInstance();
        m_savedFolder = files->GetFolder();
        files->SetFolder(ReplayFolder().string());
        files->m_userDefinedName = 0;
        g_dispatched.clear();
        SetZonePumpSpy(SpyOnPump);
    }

    void TearDown() override {
        if (!m_data)
            return;
        SetZonePumpSpy(nullptr);
        LeaveMode();
        CReplayMgr* replay = CReplayMgr::GetInstance();
        replay->CloseFile();
        replay->m_speed = 1.0f;
        replay->SetState(1);
        CReplayFileMgr* files = CReplayFileMgr::GetInstance();
        files->SetFolder(m_savedFolder);
        files->m_userDefinedName = 1;
        files->RefreshFileList();
        ConnectionInstance()->CloseConnection();
        ConnectionInstance()->ResetQueues();
        ConnectionInstance()->SetDropOutgoing(false);
        g_windowMgr.RemoveAllWindows();
        g_modeMgr.m_running = 1;
        g_modeMgr.m_nextModeType = 0;
        g_isQuitting = 0;
        g_serviceType = m_saved[0];
        g_serverType = m_saved[1];
        g_clientVersion = m_saved[2];
        g_loginStartState = m_saved[3];
        g_waitRawAccountId = 0;
        ResetLoginNetSeams();
        ClearClientInfo();
        SetFrameSleeper(nullptr);
        RemoveSubsystemSeams();
        platform::SetMessageBoxHandler(nullptr);
        SetModelLoaderStarter(nullptr);
        GetResMgr().UnloadAll();
        g_textureCache.Clear();
        m_data.reset();
    }

    fs::path ReplayFolder() const { return fs::path(m_replays.Path()) / "Replay"; }

    // ---- the modes, one frame at a time as the mode manager runs them
    void EnterMode(int type, const char* world) {
        if (type == 1)
            m_mode = std::make_unique<CGameMode>();
        else
            m_mode = std::make_unique<CLoginMode>();
        m_modeType = type;
        g_modeMgr.m_curMode = m_mode.get();
        g_modeMgr.m_curModeType = type;
        g_modeMgr.m_nextModeType = type;
        m_mode->OnInit(world);
    }
    void LeaveMode() {
        if (!m_mode)
            return;
        m_mode->OnExit();
        WindowSeams().RemoveAllWindows();
        g_modeMgr.m_curMode = nullptr;
        m_mode.reset();
    }
    // One frame ms later than the last; a mode that ended gives way to the next.
    void Frame(uint32_t ms = kFrameMs) {
        m_clock.Advance(ms);
        m_mode->ApplyPendingState();
        m_mode->OnUpdate();
        if (auto* box = dynamic_cast<UIMessageBox*>(g_windowMgr.m_modalBox)) {
            m_boxes.push_back(box->m_shownText);
            g_windowMgr.m_modalResult = IDOK;
        }
        if (m_mode->m_loopCond == 0) {
            LeaveMode();
            char world[40];
            std::memcpy(world, g_modeMgr.m_nextWorld, sizeof world);
            EnterMode(g_modeMgr.m_nextModeType, world);
        }
    }
    void Frames(int n, uint32_t ms = kFrameMs) {
        for (int i = 0; i < n; ++i)
            Frame(ms);
    }
    bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    CGameMode* Game() const {
        return m_modeType == 1 ? static_cast<CGameMode*>(m_mode.get()) : nullptr;
    }
    CLoginMode* Login() const {
        return m_modeType == 0 ? static_cast<CLoginMode*>(m_mode.get()) : nullptr;
    }

    // ---- the server side
    // The zone's bytes in the client's receive queue once the call returns, so the frame after
    // takes them.
    void Serve(const Bytes& bytes) { Serve(m_zone, bytes); }
    void Serve(ScriptedPeer& zone, const Bytes& bytes) {
        ASSERT_TRUE(zone.Send(bytes));
        CVelConnection* c = ConnectionInstance();
        const size_t before = c->RecvQueue().GetSize();
        ASSERT_TRUE(PumpUntil(
            [c] { c->PumpConnection(); },
            [c, before, &bytes] { return c->RecvQueue().GetSize() >= before + bytes.size(); }));
        // What the client sends meanwhile (map loaded, names asked) is read and dropped.
        uint8_t drain[4096];
        while (zone.Available() > 0 && zone.ReceiveSome(drain, sizeof drain, 0) > 0) {
        }
    }

    // The login road up to the zone's hand-over, then the fixture map entered.
    void LogInAndEnterTheMap() {
        ScriptedLoginPeer account, chars;
        account.Accept();
        account.Expect(Packet(0x0064, Cat({Le32(20), Field(kPlayer.name, 24),
                                           Field(kPlayer.password, 24), Bytes{1}})));
        account.Send(AccountAccept(kPlayer, {ServerRow{{127, 0, 0, 1}, chars.Port(), "Midgard"}}));
        chars.Accept();
        chars.Expect(Packet(0x0065, Cat({Le32(kPlayer.accountId), Le32(kPlayer.loginId1),
                                         Le32(kPlayer.loginId2), Le16(0), Bytes{kPlayer.sex}})));
        chars.Send(Le32(kPlayer.accountId));
        chars.Send(CharacterList({CharacterRow{kCharId, "Walker", 0, 0, 10, "field.gat"}}));
        chars.Send(Packet(PACKET_HC_SECOND_PASSWORD_STATE, Cat({Le32(7), Le32(8), Le16(0)})));
        chars.Expect(Packet(0x0066, Bytes{0}));
        chars.Send(ZoneAddress(kCharId, "field.gat", m_zone.Port()));
        account.Start();
        chars.Start();

        g_loginStartState = kLoginWindow;
        g_accountServerPort = std::to_string(account.Port());
        EnterMode(0, "login.rsw");
        // The clock moves slowly while the servers answer, so that no time-out of the road
        // falls between their packets however long a loaded machine keeps them.
        const auto road = [this] { Frame(2); };
        road();
        Login()->SendMsg(10008, reinterpret_cast<intptr_t>(kPlayer.name.c_str()), 0, 0, 0);
        Login()->SendMsg(10007, reinterpret_cast<intptr_t>(kPlayer.password.c_str()), 0, 0, 0);
        Login()->SendMsg(10000, 0, 0, 0, 0);
        ASSERT_TRUE(PumpUntil(road, [&] {
            return Login() && Login()->m_state == kLoginServerSelect && account.Done();
        }));
        Login()->SendMsg(10003, 0, 0, 0, 0);
        ASSERT_TRUE(PumpUntil(road, [&] {
            return Login() && Login()->m_state == kLoginCharSelect && Login()->m_charCount == 1;
        }));
        g_selectedCharSlot = 0;
        ASSERT_TRUE(LoginRoadDriver::Press(LoginRoadDriver::kSelectWnd, LoginRoadDriver::kOk));
        ASSERT_TRUE(
            PumpUntil(road, [&] { return Login() && Login()->m_state == kLoginZoneServer; }));
        ASSERT_TRUE(m_zone.AcceptClient());
        std::vector<uint8_t> enter;
        ASSERT_TRUE(PumpUntil(road, [&] { return m_zone.Available() >= 19; }));
        ASSERT_TRUE(m_zone.Receive(19, &enter));
        const uint32_t cell = uint32_t(kStartX) << 14 | uint32_t(kStartY) << 4;
        ASSERT_TRUE(
            m_zone.Send(ZoneAccept(777, uint8_t(cell >> 16), uint8_t(cell >> 8), uint8_t(cell))));
        ASSERT_TRUE(PumpUntil(road, [&] { return Game() != nullptr; }));
        EXPECT_TRUE(account.Finish()) << ::testing::PrintToString(account.Problems());
        EXPECT_TRUE(chars.Finish()) << ::testing::PrintToString(chars.Problems());
        ASSERT_NE(Game()->m_world, nullptr);
        ASSERT_NE(Game()->m_world->m_ground, nullptr);
        EXPECT_STREQ(Game()->m_rswName, "field.rsw");
    }

    // The recording panel's Start and Stop: window 198 sends the game mode these requests.
    void StartRecording() {
        Game()->SendMsg(MM_START_REPLAY_RECORDING, 0, 0, 0, 0);
        ASSERT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayRecordingState);
    }
    void StopRecording() { Game()->SendMsg(MM_STOP_REPLAY_RECORDING, 0, 0, 0, 0); }

    // The session as the zone plays it, frame by frame.
    void PlayTheSession() {
        Serve(Cat({ps::Standing(kSlime, ps::kMonsterType, 1002, 5, 5, "Slime"),
                   ps::Standing(kBeetle, ps::kMonsterType, 1004, 10, 5, "Beetle"),
                   ps::Standing(kPasser, ps::kCharacterType, 0, 8, 12, "Passer")}));
        Frames(5);
        Serve(Cat({ps::ActorWalk(kSlime, 5, 5, 8, 5, 1000),
                   ps::ActorWalk(kBeetle, 10, 5, 10, 9, 1000),
                   ps::ActorWalk(kPasser, 8, 12, 5, 12, 1000)}));
        Frames(10);
        Serve(ps::ChatLine(kPasser, "Passer : hello there"));
        Frames(3);
        Serve(ps::ItemFell(kDropObject, kDropItem, 6, 6));
        Frames(5);
        Serve(Cat({ps::ItemPickedUp(kDropIndex, kDropItem), ps::ItemGone(kDropObject)}));
        Frames(30);
        Frame(kQuietSpell);
        Serve(ps::ChatLine(kPasser, "Passer : still here"));
        Frames(5);
    }

    // The same frames again with nothing served: the replay is the only source.
    void PlayTheSessionBack() {
        Frames(5 + 10 + 3 + 5 + 30);
        Frame(kQuietSpell);
        Frames(5);
        // One frame behind the recording: a record plays once the position has reached it.
        ASSERT_TRUE(FramesUntil(
            [] { return CReplayMgr::GetInstance()->GetState() == kReplayPlaybackPaused; }, 20));
    }

    Sight Look() const {
        Sight sight;
        if (CGameMode* game = Game(); game && game->m_world) {
            for (CGameActor* a : game->m_world->m_actors)
                sight.actors.insert({a->m_gid, a->m_job, a->m_cellX, a->m_cellY});
            for (CItem* item : game->m_world->m_items)
                sight.groundItems.insert(item->m_objectId);
        }
        for (int i = 0; i < g_session.GetInventoryCount(); ++i) {
            const ItemInfo item = g_session.GetInventoryItemAt(i);
            sight.inventory.emplace_back(item.m_itemIndex, item.m_count, item.m_itemName);
        }
        if (m_chat)
            for (const ToldLine& line : m_chat->lines)
                sight.chat.push_back(line.text);
        for (int id = 0; id <= kMaxWindowId; ++id)
            if (g_windowMgr.m_idWindows[size_t(id)] && id != kReplayControlWnd &&
                id != kReplayRECControlWnd)
                sight.windows.insert(id);
        return sight;
    }

    // Records the session; the packets the handlers got and what was seen at its end are kept.
    void Record() {
        ASSERT_NO_FATAL_FAILURE(LogInAndEnterTheMap());
        g_windowMgr.DeleteWindow(kNewChatWnd);
        m_chat = ChatLineSpy::Install();
        ASSERT_NO_FATAL_FAILURE(StartRecording());
        ASSERT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayRecordingState);
        g_dispatched.clear();
        ASSERT_NO_FATAL_FAILURE(PlayTheSession());
        m_recorded = g_dispatched;
        m_recordedSight = Look();
        StopRecording();
        EXPECT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayIdle);
        ASSERT_NO_FATAL_FAILURE(ReadTheFile());
        m_chat = nullptr;
        m_zone.CloseClient();
        ConnectionInstance()->CloseConnection();
        ConnectionInstance()->ResetQueues();
    }

    // The file as written: it passes the whole-file check, begins with the four start records
    // and then holds every packet the handlers got, byte for byte and in order.
    void ReadTheFile() {
        const fs::path path = ReplayFolder() / "VelmoranReplay_0001.vrf";
        ASSERT_TRUE(fs::exists(path));
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        ReplayFileLayout layout;
        ASSERT_TRUE(CheckReplayFile(file.data(), file.size(), &layout));
        std::vector<Bytes> records;
        std::vector<uint32_t> times;
        for (size_t at = layout.recordsOffset; at + kReplayRecordHeaderSize <= file.size();) {
            const ReplayRecordHeader head = DecodeReplayRecordHeader(file.data() + at);
            at += kReplayRecordHeaderSize;
            Bytes data(file.begin() + long(at), file.begin() + long(at + head.length));
            ScrambleReplayData(layout.header.date, layout.header.time, data.data(), data.size());
            records.push_back(std::move(data));
            times.push_back(head.timeOffset);
            at += head.length;
        }
        ASSERT_EQ(records.size(), layout.header.recordCount);
        ASSERT_GE(records.size(), 4u);
        std::vector<int> firstIds;
        for (size_t i = 0; i < 4; ++i) {
            firstIds.push_back(records[i][0] | records[i][1] << 8);
            EXPECT_EQ(times[i], 0u);
        }
        EXPECT_EQ(firstIds, (std::vector<int>{0x1d6, 0x10f, 0x235, 0x29d}));
        m_startRecords.assign(records.begin(), records.begin() + 4);
        EXPECT_EQ(std::vector<Bytes>(records.begin() + 4, records.end()), m_recorded);
        m_recordedTimes.assign(times.begin() + 4, times.end());
        m_totalTime = layout.header.totalTime;
        EXPECT_EQ(std::string(layout.header.mapName), "field");
        EXPECT_EQ(std::string(layout.header.charName), "Walker");
    }

    // A button of the replay control window.
    static void Click(int button) {
        ASSERT_TRUE(LoginRoadDriver::Press(kReplayControlWnd, button));
    }

    // From the game back to the login screen's replay list, the recorded file chosen and its
    // playback started paused; the replay control window is there.
    void ChooseTheRecording() {
        g_loginStartState = kLoginReplayServers;
        g_modeMgr.Switch(0, "login.rsw");
        ASSERT_TRUE(FramesUntil(
            [&] { return Login() && LoginRoadDriver::Find(kSelectReplayDataWnd) != nullptr; }));
        CReplayFileMgr* files = CReplayFileMgr::GetInstance();
        ASSERT_EQ(files->GetFileCount(), 1);
        EXPECT_STREQ(files->GetFileName(0), "VelmoranReplay_0001.vrf");
        LoginRoadDriver::Find(kSelectReplayDataWnd)->SendMsg(nullptr, kWndMsgSelectRow, 0, 0, 0, 0);
        ASSERT_TRUE(LoginRoadDriver::Press(kSelectReplayDataWnd, kListPlay));
        ASSERT_TRUE(FramesUntil(
            [&] { return Game() && LoginRoadDriver::Find(kReplayControlWnd) != nullptr; }));
        EXPECT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayPlaybackPaused);
        EXPECT_EQ(g_isReplayPlayback, 1);
        g_windowMgr.DeleteWindow(kNewChatWnd);
        m_chat = ChatLineSpy::Install();
        g_dispatched.clear();
        // The window is drawn before the player can press anything on it.
        Frame();
    }

    // The control window's play button: its command, then the swap of play and pause it tells
    // its window.
    void Play() {
        ASSERT_TRUE(LoginRoadDriver::Press(kReplayControlWnd, kPlayButton));
        LoginRoadDriver::Find(kReplayControlWnd)->SendMsg(nullptr, kPlayPauseSwap, 0, 0, 0, 0);
        ASSERT_EQ(CReplayMgr::GetInstance()->GetState(), kReplayPlayingState);
        EXPECT_EQ(ControlWindow()->m_playing, 1);
    }
    static UIReplayControlWnd* ControlWindow() {
        return dynamic_cast<UIReplayControlWnd*>(LoginRoadDriver::Find(kReplayControlWnd));
    }

    // The records of the file from the start on, whose time the play position has reached.
    std::vector<Bytes> DueBy(uint32_t position) const {
        std::vector<Bytes> due(m_startRecords.begin(), m_startRecords.end());
        for (size_t i = 0; i < m_recorded.size() && m_recordedTimes[i] <= position; ++i)
            due.push_back(m_recorded[i]);
        return due;
    }

    std::unique_ptr<TempDataFolder> m_data;
    TempFolder m_replays;
    std::string m_savedFolder;
    MapFixture m_map;
    FakeClock m_clock{1000000};
    ScriptedPeer m_zone;
    std::unique_ptr<CMode> m_mode;
    int m_modeType = -1;
    ChatLineSpy* m_chat = nullptr;
    std::vector<std::string> m_boxes;
    std::vector<int> m_saved;

    std::vector<Bytes> m_recorded;
    std::vector<uint32_t> m_recordedTimes;
    std::vector<Bytes> m_startRecords;
    Sight m_recordedSight;
    uint32_t m_totalTime = 0;
};

} // namespace
