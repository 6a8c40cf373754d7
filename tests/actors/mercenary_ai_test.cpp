// The companion AI host on real Lua 5.1: scripts written into a temporary program folder, the
// world's actors made by hand, the requests read back at a zone peer on 127.0.0.1.

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/mercenary_ai.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "app/app_globals.h"
#include "app/mode_messages.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "net/connection.h"
#include "net/vel_connection.h"
#include "platform/window/message_box.h"
#include "render/world/path_finder.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/lua_tools.h"
#include "support/mapless_game_mode.h"
#include "support/running_game_mode.h"
#include "support/scripted_peer.h"
#include "support/temp_data_folder.h"
#include "world/world.h"

namespace {

constexpr uint32_t kPlayerId = 1000;
constexpr uint32_t kHomunId = 2000;
constexpr uint32_t kMercId = 3000;
constexpr uint32_t kMonsterId = 5000;
constexpr int kGrid = 100;
constexpr int kCellSize = 5;

std::string Bytes(const std::vector<uint8_t>& v) {
    std::string out;
    char hex[4];
    for (uint8_t b : v) {
        std::snprintf(hex, sizeof hex, "%02x ", b);
        out += hex;
    }
    return out;
}

class MercenaryAITest : public ::testing::Test {
protected:
    void SetUp() override {
        std::snprintf(g_baseDir, sizeof g_baseDir, "%s", m_folder.root.string().c_str());
        m_attr.SetSize(kGrid, kGrid);
        m_attr.m_cellSize = kCellSize;
        m_mode = MakeMaplessGameMode();
        m_mode->m_world->m_attr = &m_attr;
        g_pathFinder.SetAttr(&m_attr);
        RunGameMode(*m_mode, kPlayerId);
        Place(*World().m_player, 60, 50);
        g_session.m_homunId = int(kHomunId);
        g_session.m_merId = int(kMercId);
        g_session.m_homunAIValues = {11, 12, 13, 14, 2, 500};
        g_session.m_merAIValues = {21, 22, 23, 24, 3, 700};
        g_session.m_hp = 1;
        g_session.m_sp = 2;
        g_session.m_maxHp = 3;
        g_session.m_maxSp = 4;
        g_session.m_homunType = 6005;
        CMercenaryAI::s_lastAttack[0] = CMercenaryAI::s_lastAttack[1] = 0;
        m_homun = AddActor(kHomunId, 6005, 50, 50);
        m_merc = AddActor(kMercId, 6020, 52, 50);
        m_boxes.clear();
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
    }
    void TearDown() override {
        platform::SetMessageBoxHandler(nullptr);
        CMercenaryAI::SetLimits(0, 0);
        m_hosts.clear();
        ConnectionInstance()->CloseConnection();
        m_mode.reset();
        EndGameMode();
        g_pathFinder.SetAttr(nullptr);
        g_session.m_homunId = g_session.m_merId = -1;
        g_session.m_homunUserAI = g_session.m_merUserAI = g_session.m_traceAI = 0;
        g_session.m_homunMotionWait = 0;
        g_session.m_homunSkillList.clear();
        g_session.m_skillList.clear();
        g_baseDir[0] = 0;
    }

    CWorld& World() { return *m_mode->m_world; }
    static void Place(CGameActor& actor, int cx, int cy) {
        // On the cell's corner, which rounding towards 0 and down both take to the cell.
        actor.m_pos.x = float((cx - kGrid / 2) * kCellSize);
        actor.m_pos.z = float((cy - kGrid / 2) * kCellSize);
    }
    // Companions and monsters are NPC actors, whose step runs the own companions' AI.
    CGameActor* AddActor(uint32_t id, int job, int cx, int cy) {
        auto* actor = new CNpc;
        actor->m_gid = id;
        actor->SetJob(job);
        Place(*actor, cx, cy);
        World().m_objects.push_back(actor);
        World().m_actors.push_back(actor);
        return actor;
    }

    void Put(const std::string& relative, const std::string& text) { m_folder.Put(relative, text); }
    static std::string Script(int kind) {
        return kind == CMercenaryAI::kHomunculus ? "AI_morvet/AI.lua" : "AI_morvet/AI_M.lua";
    }
    // A host of the kind whose AI runs the body once; its global Result as text.
    CMercenaryAI& Host(int kind, const std::string& body, const std::string& chunk = "") {
        Put(Script(kind), chunk + "\nfunction AI(myid)\n" + body + "\nend\n");
        m_hosts.push_back(std::make_unique<CMercenaryAI>(kind));
        CMercenaryAI& host = *m_hosts.back();
        EXPECT_EQ(host.LoadScript(("./" + Script(kind)).c_str()), 0)
            << ::testing::PrintToString(m_boxes);
        return host;
    }
    std::string RunOnce(int kind, const std::string& body) {
        CMercenaryAI& host = Host(kind, body);
        EXPECT_EQ(host.Run(kind == CMercenaryAI::kHomunculus ? kHomunId : kMercId), 0)
            << ::testing::PrintToString(m_boxes);
        return Result(host);
    }
    static std::string Result(CMercenaryAI& host) {
        if (!host.m_luaState)
            return "<closed>";
        lua_getglobal(host.m_luaState, "Result");
        const char* text = lua_tostring(host.m_luaState, -1);
        std::string out = text ? text : "<nil>";
        lua_pop(host.m_luaState, 1);
        return out;
    }

    // The zone connection to a peer of the test.
    void Connect() {
        ASSERT_TRUE(StartNetwork());
        ASSERT_TRUE(m_peer.IsListening());
        ServerAddress address;
        std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
        address.port = m_peer.Port();
        ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
        ASSERT_TRUE(m_peer.AcceptClient());
    }
    std::vector<uint8_t> Received(size_t length) {
        CVelConnection* c = ConnectionInstance();
        EXPECT_TRUE(
            PumpUntil([c] { c->PumpConnection(); }, [c] { return c->SendQueue().GetSize() == 0; }));
        std::vector<uint8_t> got;
        EXPECT_TRUE(m_peer.Receive(length, &got));
        return got;
    }

    FakeClock m_clock{100000};
    TempDataFolder m_folder;
    C3dAttr m_attr;
    std::unique_ptr<CGameMode> m_mode;
    CGameActor* m_homun = nullptr;
    CGameActor* m_merc = nullptr;
    std::vector<std::unique_ptr<CMercenaryAI>> m_hosts;
    std::vector<std::string> m_boxes;
    ScriptedPeer m_peer;
};

const std::string kJoin = "local function J(...) local t = {} for i = 1, select('#', ...) do "
                          "t[i] = tostring((select(i, ...))) end return table.concat(t, ',') end\n";

TEST_F(MercenaryAITest, GetActorsListsTheWorldInOrderThenThePlayer) {
    const std::string body = "Result = table.concat(GetActors(), ',')";
    EXPECT_EQ(RunOnce(0, body), "2000,3000,1000");
    World().m_actors.clear(); // they stay owned by the object list
    EXPECT_EQ(World().GetActor(kHomunId), nullptr);
    CMercenaryAI host(0);
    Put(Script(0), "Result = table.concat(GetActors(), ',')\nfunction AI() end");
    ASSERT_EQ(host.LoadScript("./AI_morvet/AI.lua"), 0);
    EXPECT_EQ(Result(host), "1000");
}

TEST_F(MercenaryAITest, GetMsgBuildsTheCommandTablesAndClearsOnlyTheCommandWord) {
    struct Case {
        AICommandMsg record;
        const char* table;
    };
    const Case cases[] = {
        {{{1, 10, 20, 30, 40, 50}}, "1,10,20;0"},    {{{3, 10, 20, 30, 40, 777}}, "3,777;0"},
        {{{4, 10, 20, 30, 40, 50}}, "4,10,20;0"},    {{{5, 10, 20, 30, 40, 50}}, "5,10,20;0"},
        {{{7, 10, 20, 30, 40, 50}}, "7,30,40,50;0"}, {{{8, 10, 20, 30, 40, 50}}, "8,30,40,10,20;0"},
        {{{9, 10, 20, 30, 40, 50}}, "9;0"},          {{{0, 10, 20, 30, 40, 50}}, "0;0"},
    };
    const std::string body =
        "Result = table.concat(GetMsg(myid), ',') .. ';' .. table.concat(GetMsg(myid), ',')";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        m_homun->SetAICommand(c.record, 0);
        EXPECT_EQ(RunOnce(0, body), c.table);
        const AICommandMsg* left = m_homun->GetAICommand(0);
        EXPECT_EQ(left->value[0], 0);
        for (int w = 1; w < 6; ++w)
            EXPECT_EQ(left->value[w], c.record.value[w]);
    }
    // The reserved record, of the mercenary's kind; a stranger's id gives nothing.
    m_merc->SetAIReservedCommand({{3, 0, 0, 0, 0, 42}}, 1);
    EXPECT_EQ(RunOnce(1, kJoin + "Result = table.concat(GetResMsg(myid), ',') .. ';' .. "
                                 "select('#', GetMsg(5000)) .. select('#', GetResMsg(1000))"),
              "3,42;00");
    EXPECT_EQ(m_merc->GetAIReservedCommand(1)->value[0], 0);
    EXPECT_EQ(m_merc->GetAIReservedCommand(1)->value[5], 42);
}

TEST_F(MercenaryAITest, GetVAnswersByKindAndHost) {
    auto* monster = AddActor(kMonsterId, 1002, 40, 45);
    monster->m_state = 1;
    monster->m_targetGid = 77;
    auto* hidden = AddActor(5001, 1002, 41, 45);
    hidden->m_effectState = 0x40;
    // The player is found by the session's id and never hidden from its companions.
    World().m_player->m_effectState = 0x40;
    World().m_player->m_gid = 0;
    struct Case {
        int kind;
        const char* call;
        const char* want;
    };
    const Case cases[] = {
        {0, "GetV(7, myid)", "5"},       {1, "GetV(7, myid)", ""},
        {0, "GetV(12, myid)", ""},       {1, "GetV(12, myid)", "4"},
        {0, "GetV(15, myid)", ""},       {1, "GetV(-1, myid)", ""},
        {0, "GetV(2, myid)", "2000"},    {0, "GetV(2, myid, 99, 'x')", "x"},
        {0, "GetV(0, 5000)", "1000"},    {0, "GetV(1, 1000)", "60,50"},
        {0, "GetV(1, 5001)", "-1,-1"},   {0, "GetV(13, 1000, 7777, 1)", "60,50"},
        {0, "GetV(1, 4242)", "-1,-1"},   {0, "GetV(3, 5000)", "1"},
        {1, "GetV(3, 0/0)", "-1"},       {0, "GetV(4, myid)", "2"},
        {1, "GetV(4, myid)", "3"},       {0, "GetV(4, 4242)", "-1"},
        {0, "GetV(5, 5000)", "77"},      {0, "GetV(8, 1000)", "1"},
        {0, "GetV(8, myid)", "11"},      {0, "GetV(8, 3000)", "-1"},
        {1, "GetV(8, myid)", "21"},      {1, "GetV(9, myid)", "23"},
        {1, "GetV(10, 1000)", "3"},      {0, "GetV(11, myid)", "14"},
        {0, "GetV(6, myid, 8001)", "1"}, {0, "GetV(3, 1/0)", "-1"},
        {0, "GetV(3, 2^70)", "-1"},      {0, "GetV(3, 2000 + 2^32)", "0"},
        {0, "GetV(2^64, myid)", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(RunOnce(c.kind, kJoin + "Result = J(" + c.call + ")"), c.want);
    }
    // Ending in state 3 hides the target from the mercenary only.
    monster->m_state = 3;
    EXPECT_EQ(RunOnce(1, kJoin + "Result = J(GetV(5, 5000))"), "-1");
    EXPECT_EQ(RunOnce(0, kJoin + "Result = J(GetV(5, 5000))"), "77");
}

TEST_F(MercenaryAITest, TheAttackTargetLeftInWordFivePullsCellsTowardsTheCompanion) {
    auto* monster = AddActor(kMonsterId, 1002, 40, 50);
    (void)monster;
    // Consumed command: only word 0 goes, the target stays for the range.
    m_homun->SetAICommand({{3, 0, 0, 0, 0, int32_t(kMonsterId)}}, 0);
    const std::string result = RunOnce(0, kJoin + "GetMsg(myid) Result = J(GetV(1, 5000))");
    // Without a body radius from the scripts the range stays 0: the cell is the actor's own.
    EXPECT_EQ(result, "40,50");
    EXPECT_EQ(m_homun->GetAICommand(0)->value[5], int32_t(kMonsterId));
}

TEST_F(MercenaryAITest, SkillCellsMoveTowardsTheCompanionAlongTheArcCosine) {
    SkillInfo skill;
    skill.m_valid = 1;
    skill.m_skillId = 8001;
    skill.m_range = 3;
    g_session.UpdateHomunSkill(skill, false);
    AddActor(kMonsterId, 1002, 40, 50);
    AddActor(5001, 1002, 40, 40);
    // The game mode's range of the skill: the record's 3, and 1 from the scripts' correction,
    // which answers with its defaults here.
    ASSERT_EQ(QuerySkillAttackRange(8001, 1), 4);
    struct Case {
        int kind;
        const char* call;
        const char* want;
    };
    const Case cases[] = {
        {0, "GetV(13, 5000, 8001, 1)", "44,50"},
        // x moves towards the companion, y always towards smaller y.
        {0, "GetV(13, 5001, 8001, 1)", "42,37"},
        // The mercenary host measures from the mercenary at (52, 50).
        {1, "GetV(13, 5001, 8001, 1)", "43,37"},
        // No adjustment for the player or a companion, or without a range.
        {0, "GetV(13, 1000, 8001, 1)", "60,50"},
        {1, "GetV(13, 2000, 8001, 1)", "50,50"},
        {0, "GetV(13, 5000, 7777, 1)", "41,50"},
        {0, "GetV(1, 5000)", "40,50"},
        {0, "GetV(14, myid, 8001, 1)", "4"},
        {0, "GetV(6, myid, 8001)", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(RunOnce(c.kind, kJoin + "Result = J(" + c.call + ")"), c.want);
    }
}

TEST_F(MercenaryAITest, IsMonsterByJobMapAndState) {
    CGameActor* monster = AddActor(kMonsterId, 1002, 40, 50);
    CGameActor* pc = AddActor(6000, 7, 41, 50);
    pc->m_guildId = 12;
    World().m_player->m_guildId = 12;
    CGameActor* stranger = AddActor(6001, 7, 42, 50);
    stranger->m_guildId = 13;
    struct Case {
        const char* name;
        std::function<void()> set;
        uint32_t id;
        const char* want;
    };
    const Case cases[] = {
        {"monster", [] {}, kMonsterId, "1"},
        {"hidden monster", [&] { monster->m_effectState = 0x02; }, kMonsterId, "0"},
        {"summoned kind", [&] { monster->m_effectState = 0, monster->m_objectType = 9; },
         kMonsterId, "0"},
        {"pet of that job", [&] { monster->m_objectType = 4, monster->m_monsterKind = 100; },
         kMonsterId, "0"},
        {"player on a plain map", [] {}, 6001, "0"},
        {"player in a PvP arena", [&] { World().m_isPvpMap = 1; }, 6001, "1"},
        {"player on a PvP map", [&] { World().m_isPvpMap = 0, World().m_attackFlag2 = 1; }, 6001,
         "1"},
        {"guild mate in a guild war", [&] { World().m_attackFlag2 = 0, World().m_attackFlag = 1; },
         6000, "0"},
        {"other guild in a guild war", [] {}, 6001, "1"},
        {"not in view", [] {}, 4242, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(RunOnce(0, "Result = tostring(IsMonster(" + std::to_string(c.id) + "))"), c.want);
    }
    EXPECT_EQ(RunOnce(0, "Result = TraceValue('said') .. GetTick() .. select('#', Trace('x'))"),
              "said1000000");
}

TEST_F(MercenaryAITest, SkillObjectOutsideTheCompanionRangesSendsNothing) {
    SkillInfo skill;
    skill.m_valid = 1;
    skill.m_skillId = 8001;
    skill.m_range = 9;
    g_session.UpdateHomunSkill(skill, false);
    skill.m_skillId = 5;
    g_session.UpdatePlayerSkill(skill, false);
    AddActor(kMonsterId, 1002, 40, 45);
    struct Case {
        const char* call;
        const char* result;
        size_t messages;
    };
    const Case cases[] = {
        {"SkillObject(myid, 3, 5, 5000)", "0", 0},    // a player skill
        {"SkillObject(myid, 3, 8045, 5000)", "0", 0}, // past the homunculus range
        {"SkillObject(1000, 3, 8001, 5000)", "0", 0}, // not a companion
        {"SkillObject(myid, 3, 8001, 5000)", "0", 2}, // used, and the mouse hold cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        m_mode->m_requests.clear();
        EXPECT_EQ(RunOnce(0, std::string("Result = select('#', ") + c.call + ")"), c.result);
        EXPECT_EQ(m_mode->m_requests.size(), c.messages);
    }
    ASSERT_EQ(m_mode->m_requests.size(), 2u);
    EXPECT_EQ(m_mode->m_requests[0].message, 69);
    EXPECT_EQ(m_mode->m_requests[0].a, 8001);
    EXPECT_EQ(m_mode->m_requests[0].b, intptr_t(kMonsterId));
    EXPECT_EQ(m_mode->m_requests[0].c, 3);
    EXPECT_EQ(m_mode->m_requests[1].message, 26);
    // On a cell: the record of skill, x, y, level.
    m_mode->m_requests.clear();
    RunOnce(0, "SkillGround(myid, 2, 8001, 33, 44) SkillGround(myid, 2, 7, 33, 44)");
    ASSERT_EQ(m_mode->m_requests.size(), 2u);
    EXPECT_EQ(m_mode->m_requests[0].message, 70);
    const int32_t* record = m_mode->m_requests[0].record;
    EXPECT_EQ(std::vector<int32_t>(record, record + 4), (std::vector<int32_t>{8001, 33, 44, 2}));
    EXPECT_EQ(m_mode->m_requests[1].message, 26);
}

TEST_F(MercenaryAITest, RequestsReachTheZonePeerByteForByte) {
    Connect();
    AddActor(kMonsterId, 1002, 40, 45);
    // 24 steps (Manhattan) is sent, 25 is not; the owner request follows as a marker.
    RunOnce(0, "Move(myid, 70, 46) Move(myid, 70, 45) Move(1000, 51, 50) MoveToOwner(myid)");
    const std::vector<uint8_t> want = {0x32, 0x02, 0xD0, 0x07, 0x00, 0x00, 0x11, 0x82,
                                       0xE0, 0x34, 0x02, 0xD0, 0x07, 0x00, 0x00};
    EXPECT_EQ(Bytes(Received(want.size())), Bytes(want));
    // Two attacks within the delay send one request; past it, another.
    RunOnce(0, "Attack(myid, 5000) Attack(myid, 5000) Attack(myid, 3000)");
    const std::vector<uint8_t> attack = {0x33, 0x02, 0xD0, 0x07, 0x00, 0x00,
                                         0x88, 0x13, 0x00, 0x00, 0x00};
    EXPECT_EQ(Bytes(Received(attack.size())), Bytes(attack));
    m_clock.Advance(500);
    RunOnce(0, "Attack(myid, 5000)");
    m_clock.Advance(1);
    RunOnce(0, "Attack(myid, 5000) MoveToOwner(myid)");
    std::vector<uint8_t> next = attack;
    next.insert(next.end(), {0x34, 0x02, 0xD0, 0x07, 0x00, 0x00});
    EXPECT_EQ(Bytes(Received(next.size())), Bytes(next));
    // The mercenary's own delay and form: it may not attack the homunculus.
    RunOnce(1, "Attack(myid, 2000) Attack(myid, 5000) MoveToOwner(myid)");
    const std::vector<uint8_t> merc = {0x33, 0x02, 0xB8, 0x0B, 0x00, 0x00, 0x88, 0x13, 0x00,
                                       0x00, 0x00, 0x34, 0x02, 0xB8, 0x0B, 0x00, 0x00};
    EXPECT_EQ(Bytes(Received(merc.size())), Bytes(merc));
    EXPECT_EQ(m_peer.Available(), 0u);
}

TEST_F(MercenaryAITest, TraceAIAppendsOneLinePerNewText) {
    Put("TraceAI.txt", "earlier\r\n");
    RunOnce(0, "TraceAI('off')");
    g_session.m_traceAI = 1;
    ResetTraceAI();
    RunOnce(0, "TraceAI('a') TraceAI('a') TraceAI('b') TraceAI('a')");
    const std::string log = m_folder.Get("TraceAI.txt");
    EXPECT_EQ(log.rfind("earlier\r\n", 0), 0u);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(log.substr(at, end - at));
    ASSERT_EQ(lines.size(), 4u) << log;
    EXPECT_EQ(lines[1].back(), 'a');
    EXPECT_EQ(lines[2].back(), 'b');
    EXPECT_EQ(lines[3].back(), 'a');
    EXPECT_EQ(log.find("off"), std::string::npos);
    // Switching tracing on empties the file.
    g_session.m_traceAI = 0;
    ToggleTraceAI();
    EXPECT_EQ(g_session.m_traceAI, 1);
    EXPECT_EQ(m_folder.Get("TraceAI.txt"), "");
}

TEST_F(MercenaryAITest, HelpersInsideTheFolderLoadByDofileAndRequire) {
    Put("AI_morvet/Util.lua", "function Twice(x) return 2 * x end");
    Put("AI_morvet/USER_AI/Const.lua", "LIMIT = 5 return 'const'");
    const std::string chunk = "dofile('./AI_morvet/Util.lua')\n"
                              "C1 = require('AI_morvet\\\\USER_AI\\\\Const')\n"
                              "C2 = require('AI_morvet.USER_AI.Const')\n";
    // Patterns of ordinary cost still match, a plain find takes anything.
    CMercenaryAI& patterns =
        Host(0, "Result = ('a1b22'):gsub('%d+', '#') .. select(2, ('xa*b'):find('a*', 1, true)) "
                ".. tostring(('abc'):match('[%]*]-(b)')) .. "
                "tostring(string.rep('a', 1000):find(string.rep('a*', 5) .. 'b', 1, true))");
    EXPECT_EQ(patterns.Run(kHomunId), 0) << ::testing::PrintToString(m_boxes);
    EXPECT_EQ(Result(patterns), "a#b#3bnil");
    // xpcall still hands the error to its handler.
    CMercenaryAI& host = Host(0,
                              "local ok, m = xpcall(function() error('e', 0) end, "
                              "function(m) return 'handled ' .. m end) "
                              "Result = Twice(LIMIT) .. C1 .. tostring(C2) .. tostring(ok) .. m",
                              chunk);
    EXPECT_EQ(host.Run(kHomunId), 0) << ::testing::PrintToString(m_boxes);
    EXPECT_EQ(Result(host), "10constconstfalsehandled e");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(MercenaryAITest, UserScriptsAreRefusedWhatTheSandboxWithholds) {
    CMercenaryAI::SetLimits(2000000, size_t(16) << 20);
    Put("x.lua", "Escaped = true");
    Put("AI_morvet/x.lua", "Escaped = true");
    std::string compiled;
    ASSERT_TRUE(CompileWithLuac("Escaped = true function AI() end", compiled));
    Put("AI_morvet/compiled.lua", compiled);
    struct Case {
        const char* name;
        std::string chunk; // the script's text; at load and inside AI
        const char* error; // a part of the box's text
    };
    const Case cases[] = {
        {"os.execute", "os.execute('touch escaped')", "os"},
        {"io.open", "io.open('escaped', 'w')", "io"},
        {"loadfile", "loadfile('./AI_morvet/x.lua')()", "loadfile"},
        {"dofile outside", "dofile('./AI_morvet/../x.lua')", "AI folder"},
        {"dofile absolute", "dofile('" + m_folder.root.string() + "/x.lua')", "AI folder"},
        {"require outside", "require('x')", "not found"},
        {"precompiled helper", "dofile('./AI_morvet/compiled.lua')", "precompiled"},
        {"loop", "while true do end", "budget"},
        {"loop caught by pcall", "while true do pcall(function() while true do end end) end",
         "budget"},
        {"loop in a handler",
         "xpcall(function() while true do end end, function() while true do end end)", "budget"},
        {"loop in coroutines",
         "while true do coroutine.wrap(function() for i = 1, 1000000 do end end)() end", "budget"},
        {"backtracking pattern", "string.find(string.rep('a', 40), string.rep('a*', 20) .. 'b')",
         "pattern"},
        {"backtracking method", "(string.rep('a', 40)):match(string.rep('a-', 20) .. 'b')",
         "pattern"},
        {"table grown without end",
         "local t = {} local i = 0 while true do i = i + 1 t[i] = string.rep('x', 100) .. i end",
         "memory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool inCall : {false, true}) {
            SCOPED_TRACE(inCall ? "in AI" : "at load");
            m_boxes.clear();
            const std::string text = inCall ? "function AI(myid) " + c.chunk + " end"
                                            : c.chunk + "\nfunction AI(myid) end";
            Put("AI_morvet/AI.lua", text);
            CMercenaryAI host(0);
            const int loaded = host.LoadScript("./AI_morvet/AI.lua");
            if (inCall) {
                ASSERT_EQ(loaded, 0) << ::testing::PrintToString(m_boxes);
                EXPECT_EQ(host.Run(kHomunId), 1);
            } else {
                EXPECT_EQ(loaded, 3);
            }
            EXPECT_FALSE(host.IsOpen());
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].rfind("AI.lua error|", 0), 0u);
            EXPECT_NE(m_boxes[0].find(c.error), std::string::npos) << m_boxes[0];
            EXPECT_EQ(m_boxes[0].back(), '\n');
        }
    }
    // A long text is cut to the box's 1,024 bytes, its line break kept.
    m_boxes.clear();
    Put("AI_morvet/AI.lua", "error(string.rep('x', 5000), 0)");
    EXPECT_EQ(CMercenaryAI(0).LoadScript("./AI_morvet/AI.lua"), 3);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "AI.lua error|" + std::string(1022, 'x') + "\n");
    // A precompiled main script.
    m_boxes.clear();
    Put("AI_morvet/AI.lua", compiled);
    CMercenaryAI host(0);
    EXPECT_EQ(host.LoadScript("./AI_morvet/AI.lua"), 3);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("precompiled"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_folder.root / "escaped"));
}

TEST_F(MercenaryAITest, AStoppedScriptWaitsForTheSwitchAndAFailingOneIsToldOnce) {
    Put("AI_morvet/AI.lua", "while true do end");
    Put("AI_morvet/USER_AI/AI.lua", "function AI(myid) Result = 'user' end");
    CMercenaryAI::SetLimits(200000, 0);
    // The frames make the host, load, and then leave the stopped script alone.
    for (int frame = 0; frame < 10; ++frame) {
        m_homun->OnProcess();
        m_clock.Advance(150);
    }
    ASSERT_TRUE(m_homun->m_homunAI);
    EXPECT_TRUE(m_homun->m_homunAI->IsStopped());
    EXPECT_FALSE(m_homun->HasHomunAI());
    EXPECT_EQ(m_boxes.size(), 1u);
    // "/hoai" through the game mode's chat command.
    m_mode->SendMsg(MM_CHAT_COMMAND, 163, 0, 0, 0);
    EXPECT_EQ(g_session.m_homunUserAI, 1);
    m_homun->OnProcess();
    EXPECT_TRUE(m_homun->HasHomunAI());
    m_homun->OnProcess();
    EXPECT_EQ(Result(*m_homun->m_homunAI), "user");
    // A run-time error closes and reloads each time, but its text shows once.
    Put("AI_morvet/USER_AI/AI.lua", "function AI(myid) error('broken') end");
    m_homun->m_homunAI->Close();
    m_boxes.clear();
    for (int frame = 0; frame < 10; ++frame) {
        m_homun->OnProcess();
        m_clock.Advance(150);
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("broken"), std::string::npos);
    EXPECT_FALSE(m_homun->m_homunAI->IsStopped());
}

TEST_F(MercenaryAITest, RunThrottlesAndPausesForThePerformance) {
    CMercenaryAI& host = Host(0, "Runs = (Runs or 0) + 1 Result = tostring(Runs)");
    EXPECT_EQ(host.Run(kHomunId), 0);
    EXPECT_EQ(host.Run(kHomunId), 0);
    m_clock.Advance(139);
    host.Run(kHomunId);
    EXPECT_EQ(Result(host), "1");
    m_clock.Advance(1);
    host.Run(kHomunId);
    EXPECT_EQ(Result(host), "2");
    // The performance: a frame that starts the pause, the script runs on under it, and the
    // pause ends after 3 s with the value cleared.
    g_session.m_homunMotionWait = 29;
    m_clock.Advance(200);
    host.Run(kHomunId);
    EXPECT_EQ(Result(host), "2");
    EXPECT_EQ(host.m_pauseLength, 3000u);
    m_clock.Advance(200);
    host.Run(kHomunId);
    EXPECT_EQ(Result(host), "3");
    m_clock.Advance(3000);
    host.Run(kHomunId);
    EXPECT_EQ(g_session.m_homunMotionWait, 0);
    EXPECT_EQ(host.m_pauseStart, 0u);
    // No actor of the id: nothing runs.
    m_clock.Advance(200);
    EXPECT_EQ(host.Run(4242), 0);
    EXPECT_EQ(Result(host), "4");
    // An attack (state 2) waits for its motion to end, then stands.
    m_homun->m_state = 2;
    m_homun->m_isMotionFinished = 0;
    host.Run(kHomunId);
    EXPECT_EQ(Result(host), "4");
    m_homun->m_isMotionFinished = 1;
    host.Run(kHomunId);
    EXPECT_EQ(m_homun->m_state, 0);
    EXPECT_EQ(Result(host), "5");
}

TEST_F(MercenaryAITest, TheSwitchesChooseTheScripts) {
    struct Case {
        int kind, userAI;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, "./AI_morvet/AI.lua"},
        {0, 1, "./AI_morvet/USER_AI/AI.lua"},
        {1, 0, "./AI_morvet/AI_M.lua"},
        {1, 1, "./AI_morvet/USER_AI/AI_M.lua"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CompanionScriptName(c.kind, c.userAI), c.name);
    // "/merai" switches the mercenary only; the next load takes the new choice.
    Put("AI_morvet/AI_M.lua", "function AI(myid) Result = 'stock' end");
    Put("AI_morvet/USER_AI/AI_M.lua", "function AI(myid) Result = 'user' end");
    m_merc->OnProcess();
    m_merc->OnProcess();
    m_merc->OnProcess();
    EXPECT_EQ(Result(*m_merc->m_mercenaryAI), "stock");
    m_mode->SendMsg(MM_CHAT_COMMAND, 173, 0, 0, 0);
    EXPECT_EQ(g_session.m_merUserAI, 1);
    EXPECT_EQ(g_session.m_homunUserAI, 0);
    m_merc->m_mercenaryAI->Close();
    m_merc->OnProcess();
    m_clock.Advance(150);
    m_merc->OnProcess();
    EXPECT_EQ(Result(*m_merc->m_mercenaryAI), "user");
    EXPECT_FALSE(m_homun->m_homunAI);
}

} // namespace
