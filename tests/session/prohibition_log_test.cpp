/*
 * Checks the log of chat prohibitions, which g_session keeps as a list and stores in a binary
 * file. A Python writer makes input files for LoadProhibitionLog, and a Python reader prints what
 * AddProhibitionLog saved, so a mistake made alike in the program's reading and writing still
 * shows. The fixture replaces the actor lookup and the message box with functions working on the
 * lists below. It also points the data folder at a temporary one, and it clears the shared log
 * before and after each test.
 */
#include "session/game_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "session/session_events.h"
#include "support/python_tool.h"
#include "support/temp_data_folder.h"
#include "support/text_tools.h"

namespace {

// Writes records given as "name|server|actor|kept|minutes|date|time" lines; a record may carry
// "len1=N" to claim a name length of its own, and "cut=N" cuts the file to N bytes.
const char kWriter[] = R"(
import struct, sys
path, count = sys.argv[1], int(sys.argv[2])
out = struct.pack('<i', count)
cut = None
for arg in sys.argv[3:]:
    if arg.startswith('cut='):
        cut = int(arg[4:]); continue
    parts = arg.split('|')
    name, server = parts[0].encode() + b'\0', parts[1].encode() + b'\0'
    nums = [int(v) for v in parts[2:7]]
    len1 = len(name)
    for extra in parts[7:]:
        if extra.startswith('len1='): len1 = int(extra[5:])
    out += struct.pack('<i', len1) + name + struct.pack('<i', len(server)) + server
    out += struct.pack('<5i', *nums)
if cut is not None: out = out[:cut]
open(path, 'wb').write(out)
)";

// Prints the count, one line per record, and whether the records end exactly at the end of the
// file. All numbers are 4-byte little-endian, and each text is preceded by its length, which
// includes the closing zero byte.
const char kReader[] = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
n, = struct.unpack_from('<i', data, 0); at = 4
print(n)
for _ in range(n):
    l1, = struct.unpack_from('<i', data, at); name = data[at+4:at+4+l1]; at += 4 + l1
    l2, = struct.unpack_from('<i', data, at); server = data[at+4:at+4+l2]; at += 4 + l2
    nums = struct.unpack_from('<5i', data, at); at += 20
    print(name.rstrip(b'\0').decode(), server.rstrip(b'\0').decode(), *nums)
print('end', at == len(data))
)";

struct FakeActor {
    int id;
    int kept;
    const char* name;
};
// Kept at namespace scope because the replacement functions capture nothing and have to reach the
// lists directly.
std::vector<FakeActor> g_actors;
std::vector<std::string> g_boxes;

// Reports failure for an unknown id and leaves both outputs untouched; the tests use id 9 for that
// case.
bool Lookup(int id, int* kept, std::string* name) {
    for (const FakeActor& a : g_actors)
        if (a.id == id) {
            *kept = a.kept;
            *name = a.name;
            return true;
        }
    return false;
}

class ProhibitionLog : public ::testing::Test {
protected:
    void SetUp() override {
        CGameSession::SetProhibitionSeams(Lookup, [](const char* t) { g_boxes.push_back(t); });
        g_session.m_prohibitionLog.clear();
        g_boxes.clear();
        m_savedServer = g_session.m_serverName;
        // Records carry the server's name and are counted by it, so it must be fixed before a test
        // adds or counts any.
        g_session.m_serverName = "Alpha";
        g_actors = {{1, 501, "Bob"}, {2, 502, "Ann"}};
    }
    void TearDown() override {
        // Null puts the program's own lookup and message box back.
        CGameSession::SetProhibitionSeams(nullptr, nullptr);
        g_session.m_prohibitionLog.clear();
        g_session.m_serverName = m_savedServer;
    }
    // The count is written as given, whatever the number of records, so a test can make the header
    // disagree with the content.
    void Write(int count, const std::vector<std::string>& records) {
        std::vector<std::string> args = {(folder.root / "ProhibitionLog.gd").string(),
                                         std::to_string(count)};
        args.insert(args.end(), records.begin(), records.end());
        std::string printed;
        ASSERT_TRUE(RunPython(kWriter, args, &printed));
        // Python creates the file without g_fileMgr knowing, so the remembered listings must be
        // dropped before the next load looks for it.
        g_fileMgr.ForgetDiskListings();
    }
    std::string Read() {
        std::string out;
        EXPECT_TRUE(RunPython(kReader, {(folder.root / "ProhibitionLog.gd").string()}, &out));
        return out;
    }
    TempDataFolder folder;
    std::string m_savedServer;
};

TEST_F(ProhibitionLog, RoundTripThroughTheFile) {
    Write(2, {"Bob|Alpha|1|501|60|132844812|658945", "Carl|Beta|3|503|10|1|2"});
    g_session.LoadProhibitionLog();
    ASSERT_EQ(g_session.m_prohibitionLog.size(), 2u);
    EXPECT_STREQ(g_session.m_prohibitionLog[1].name, "Carl");
    EXPECT_EQ(g_session.m_prohibitionLog[0].date, 132844812);
    EXPECT_EQ(g_session.CountProhibitions(1), 1);
    // An actor that cannot be looked up gives -1, which keeps it apart from a known actor without
    // records.
    EXPECT_EQ(g_session.CountProhibitions(9), -1);

    g_session.AddProhibitionLog(2, 30);
    g_session.AddProhibitionLog(9, 30); // no actor: nothing
    // No save is called here: adding a record must itself write the file, including the two
    // records loaded before.
    const std::string text = Read();
    EXPECT_EQ(text.substr(0, 2), "3\n");
    EXPECT_NE(text.find("Bob Alpha 1 501 60 132844812 658945\n"), std::string::npos);
    // Date and time come from the moment of adding, so the check stops after the minutes.
    EXPECT_NE(text.find("Ann Alpha 2 502 30 "), std::string::npos);
    EXPECT_NE(text.find("end True"), std::string::npos);
}

TEST_F(ProhibitionLog, BadRecordsStopTheRead) {
    const std::string longName(40, 'n');
    struct Row {
        int count;
        std::vector<std::string> records;
        size_t kept;
    };
    // Reading stops at the first bad record and keeps those before it. A record "a|b" takes 4 + 2
    // + 4 + 2 + 20 = 32 bytes, so after the 4-byte count the second starts at 36 and would end at
    // 68; a cut at 50 falls inside it. A cut at 2 does not even leave a whole count.
    const std::vector<Row> rows = {
        {0, {}, 0},
        {1, {longName + "|Alpha|1|1|1|1|1"}, 1},
        {3, {"a|b|1|1|1|1|1", "c|d|1|1|1|1|1"}, 2},           // count above the records
        {2, {"a|b|1|1|1|1|1", "c|d|1|1|1|1|1", "cut=50"}, 1}, // second record cut
        {2, {"a|b|1|1|1|1|1", "c|d|1|1|1|1|1|len1=9999"}, 1}, // oversized length
        {2, {"a|b|1|1|1|1|1", "c|d|1|1|1|1|1|len1=0"}, 1},
        {2, {"a|b|1|1|1|1|1", "c|d|1|1|1|1|1|len1=-5"}, 1},
        {-1, {"a|b|1|1|1|1|1"}, 0},
        {1, {"cut=2"}, 0},
    };
    for (const Row& r : rows) {
        g_session.m_prohibitionLog.clear();
        Write(r.count, r.records);
        g_session.LoadProhibitionLog();
        EXPECT_EQ(g_session.m_prohibitionLog.size(), r.kept) << r.count;
    }
    g_session.m_prohibitionLog.clear();
    Write(1, {longName + "|Alpha|1|1|1|1|1"});
    g_session.LoadProhibitionLog();
    ASSERT_EQ(g_session.m_prohibitionLog.size(), 1u);
    // A name that is too long is shortened, not refused: 31 of the 40 characters remain.
    EXPECT_EQ(std::string(g_session.m_prohibitionLog[0].name), std::string(31, 'n'));
}

// Covers counting per server, lifting by actor and minutes, and reloading from the file. Actor 1
// ends up with records of 60 and 20 minutes under Alpha and 5 under Beta.
TEST_F(ProhibitionLog, LiftAndRestart) {
    g_session.AddProhibitionLog(1, 60);
    g_session.AddProhibitionLog(1, 20);
    g_session.AddProhibitionLog(2, 60);
    g_session.m_serverName = "Beta";
    g_session.AddProhibitionLog(1, 5);
    EXPECT_EQ(g_session.CountProhibitions(1), 1);
    g_session.m_serverName = "Alpha";
    EXPECT_EQ(g_session.CountProhibitions(1), 2);

    // The result tells three cases apart: 1 when the actor has a record but the minutes differ, 2
    // when a record was removed, 0 when there is none. The call with 30 leaves the 60-minute
    // record in place, as the next call still finds it.
    EXPECT_EQ(g_session.RemoveProhibitionLog(2, 30), 1);
    EXPECT_EQ(g_session.RemoveProhibitionLog(2, 60), 2);
    EXPECT_EQ(g_session.RemoveProhibitionLog(2, 60), 0);
    // The later record of a character goes first.
    EXPECT_EQ(g_session.RemoveProhibitionLog(1, 5), 2);
    // Each of the four calls shows one message, whatever its result; the second belongs to the
    // successful removal.
    ASSERT_EQ(g_boxes.size(), 4u);
    EXPECT_EQ(g_boxes[1], IconvFromUtf8("채팅 로그 삭제 성공", "CP949"));

    // Emptying the list and loading again stands for a restart, and shows that the removals
    // reached the file as well.
    g_session.m_prohibitionLog.clear();
    g_session.LoadProhibitionLog();
    ASSERT_EQ(g_session.m_prohibitionLog.size(), 2u);
    EXPECT_EQ(g_session.m_prohibitionLog[0].minutes, 60);
    EXPECT_EQ(g_session.m_prohibitionLog[1].minutes, 20);
    // Saving must leave no file of the temporary name behind.
    EXPECT_FALSE(folder.Has("ProhibitionLog.gd.tmp"));
}

TEST_F(ProhibitionLog, TheWorldsActorIsLoggedUnderTheGameModesName) {
    // The program's own lookup: the world gives the kept id, the game mode the name.
    const SessionEvents saved = GetSessionEvents();
    CGameSession::SetProhibitionSeams(nullptr, [](const char* t) { g_boxes.push_back(t); });
    GetSessionEvents().actorKeptId = [](int actorId, int* kept) {
        *kept = actorId + 500;
        return actorId == 7;
    };
    g_session.m_actorNameOf = [](int actorId) {
        return actorId == 7 ? std::string("Dora") : std::string();
    };
    g_session.AddProhibitionLog(7, 15);
    // The shared hooks are put back before the first check, because a failing ASSERT leaves the
    // test at once and would hand them on to later tests.
    g_session.m_actorNameOf = nullptr;
    GetSessionEvents() = saved;
    ASSERT_EQ(g_session.m_prohibitionLog.size(), 1u);
    EXPECT_STREQ(g_session.m_prohibitionLog[0].name, "Dora");
    EXPECT_EQ(g_session.m_prohibitionLog[0].actorKeptId, 507);
    EXPECT_NE(Read().find("Dora Alpha 7 507 15 "), std::string::npos);
}

} // namespace
