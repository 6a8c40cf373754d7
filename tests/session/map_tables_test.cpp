/*
 * Packs small map tables into an archive in a temporary data folder, loads them into the global
 * session and checks the lookups. View points, fog, names, music, lights, indoor maps and world
 * map rectangles are read from '#'-separated text. Map information is a grid of 27 columns for
 * each map type, filled from a script file or from packets, and an index selects the current
 * record. Packets also set session flags and, when a game mode has a world, raise its attack
 * flags. The fixture restores the service type and screen size, and tests that use the grid clear
 * it or set what they compare.
 */
#include "session/game_session.h"

#include <string>
#include <vector>

#include "app/display_options.h"
#include "app/mode_mgr.h"
#include "common/client_locale.h"
#include "files/file_mgr.h"
#include "session/map_tables.h"
#include "session/session_fixture.h"
#include "support/archive_writer.h"
#include "support/mapless_game_mode.h"
#include "text/msg_string.h"

namespace {

class MapTables : public SessionTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so that the values saved here are
        // restored while its environment still exists.
        SessionTest::SetUp();
        m_savedServiceType = g_serviceType;
        m_savedWidth = g_screenWidth;
        m_savedHeight = g_screenHeight;
    }
    void TearDown() override {
        g_serviceType = m_savedServiceType;
        g_screenWidth = m_savedWidth;
        g_screenHeight = m_savedHeight;
        SessionTest::TearDown();
    }
    // The files go into one archive of the data folder.
    void Pack(const std::vector<std::pair<std::string, std::string>>& files) {
        // A failed ASSERT in a helper leaves the helper and not the test, so the test would go on
        // and fail at its load checks.
        CArchiveWriter pak;
        for (const auto& [name, bytes] : files)
            pak.Add("data\\" + name, bytes);
        ASSERT_TRUE(pak.WriteTo((folder.root / "data.dnf").string()));
        ASSERT_TRUE(g_fileMgr.AddPak("data.dnf"));
    }
    int m_savedServiceType = 0, m_savedWidth = 0, m_savedHeight = 0;
};

// Values(1, 3) gives "1#2#3#", with a '#' after the last value as well.
std::string Values(int first, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::to_string(first + i) + "#";
    return s;
}

TEST_F(MapTables, ViewPointLinesAndNormalisedLookups) {
    // An entry is a name and nine values. The geffen line carries 10 to 19 and then 30 to 38: 10
    // to 18 belong to geffen, 19 becomes the name of a second entry, and 30 to 38 are its values.
    // The word "dropped" has no '#' after it and is ignored.
    Pack({{"ViewPointTable.txt", "prontera.rsw#" + Values(1, 9) + "\r\n" + "geffen.rsw#" +
                                     Values(10, 10) + Values(30, 9) + "dropped\n" +
                                     "abc1@def.rsw#" + Values(50, 9) + "\n"},
          {"fogParameterTable.txt", "prontera.rsw#1#2#3#4#\nlost#5#6\n"}});
    EXPECT_TRUE(g_session.LoadViewPointTable());
    EXPECT_TRUE(g_session.LoadFogParameterTable());

    int found = -1;
    EXPECT_EQ(g_session.GetViewPoint("prontera.rsw", found)[8], "9");
    EXPECT_EQ(found, 1);
    // The tenth value of a line is the name of the next entry.
    const auto& geffen = g_session.GetViewPoint("geffen.rsw", found);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(geffen[0], "10");
    EXPECT_EQ(geffen[8], "18");
    EXPECT_EQ(g_session.GetViewPoint("19", found)[7], "37");
    EXPECT_EQ(found, 1);
    // A miss still returns nine strings, all empty, so callers may index the result before they
    // look at found.
    const auto& none = g_session.GetViewPoint("payon.rsw", found);
    EXPECT_EQ(found, 0);
    ASSERT_EQ(none.size(), 9u);
    EXPECT_EQ(none[0], "");

    // The last "@" at index 7: bytes 3, 4 and 5 go before the search.
    EXPECT_EQ(g_session.GetViewPoint("abcXYZ1@def.rsw", found)[0], "50");
    EXPECT_EQ(found, 1);
    // At index 3 the name is searched as it is.
    g_session.GetViewPoint("abc@def.rsw", found);
    EXPECT_EQ(found, 0);

    EXPECT_EQ(g_session.GetFogParameter("prontera.rsw", found)[3], "4");
    EXPECT_EQ(found, 1);
    // "lost" has two of the four fog values and is not stored. The lookup returns the default of
    // four entries with found at 0.
    EXPECT_EQ(g_session.GetFogParameter("lost", found).size(), 4u);
    EXPECT_EQ(found, 0);
}

TEST_F(MapTables, MissingFilesLeaveEmptyTablesAndDefaults) {
    EXPECT_FALSE(g_session.LoadViewPointTable());
    EXPECT_FALSE(g_session.LoadMapPosTable());
    EXPECT_FALSE(g_session.LoadMapNameTable());
    EXPECT_FALSE(g_session.LoadMapBgmTable());
    EXPECT_FALSE(g_session.LoadMapObjLightTable());
    // Unlike the other loaders here, this one reports success when its file is missing, and the
    // set of indoor maps is simply empty.
    EXPECT_TRUE(g_session.LoadIndoorMapTable());
    EXPECT_TRUE(g_session.m_viewPoints.empty());
    EXPECT_EQ(g_session.GetMapBgmName("prontera.rsw"), "bgm\\01.mp3");
    EXPECT_EQ(g_session.GetMapDisplayName("prontera.rsw"), std::string(GetMsgStr(187)));
    EXPECT_TRUE(g_session.IsMapObjLightOn("prontera.rsw"));
    EXPECT_FALSE(g_session.IsIndoorMap("prontera.rsw"));
}

TEST_F(MapTables, NamesMusicLightsAndIndoorMaps) {
    // Tokens are taken in pairs of map and title, after the comment line is skipped.
    Pack({{"mapNameTable.txt", "// comment#\nprontera.rsw#Prontera#\nab@cd.rsw#Short#\n"
                               "def.rsw#Normalised#\nodd.rsw#"},
          {"mp3NameTable.txt", "prontera.rsw#bgm\\08.mp3#\n"},
          {"mapObjLightTable.txt", "a.rsw#off#\nb.rsw#Off#\nc.rsw#OFF#\nd.rsw#on#\n"},
          {"indoorRswTable.txt", "z_in.rsw#prt_in.rsw#abcde@f.rsw#\n"}});
    EXPECT_TRUE(g_session.LoadMapNameTable());
    EXPECT_TRUE(g_session.LoadMapBgmTable());
    EXPECT_TRUE(g_session.LoadMapObjLightTable());
    EXPECT_TRUE(g_session.LoadIndoorMapTable());

    EXPECT_EQ(g_session.GetMapDisplayName("prontera.rsw"), "Prontera");
    // Lookups keep case, so a capital P misses and gives the fallback message.
    EXPECT_EQ(g_session.GetMapDisplayName("Prontera.rsw"), std::string(GetMsgStr(187)));
    // The "@" at index 4 takes the first three bytes; at index 2 the name stays.
    EXPECT_EQ(g_session.GetMapDisplayName("xyzd@ef.rsw"), std::string(GetMsgStr(187)));
    EXPECT_EQ(g_session.GetMapDisplayName("ab@cd.rsw"), "Short");
    EXPECT_EQ(g_session.GetMapBgmName("prontera.rsw"), "bgm\\08.mp3");
    EXPECT_EQ(g_session.GetMapBgmName("geffen.rsw"), "bgm\\01.mp3");
    EXPECT_EQ(g_session.m_mapNames.size(), 3u); // the single trailing token has no partner

    struct Row {
        const char* map;
        bool on;
    };
    // Just the exact lower-case "off" switches the lights off. Other spellings, "on" and a map
    // without an entry leave them on.
    for (const Row& r : {Row{"a.rsw", false}, Row{"b.rsw", true}, Row{"c.rsw", true},
                         Row{"d.rsw", true}, Row{"e.rsw", true}})
        EXPECT_EQ(g_session.IsMapObjLightOn(r.map), r.on) << r.map;

    // The file lists z_in before prt_in, so it need not be sorted, and a name must match in full
    // including its extension.
    EXPECT_TRUE(g_session.IsIndoorMap("prt_in.rsw"));
    EXPECT_TRUE(g_session.IsIndoorMap("z_in.rsw"));
    EXPECT_FALSE(g_session.IsIndoorMap("prt_in"));
}

TEST_F(MapTables, ToRswName) {
    // The last three characters are replaced whatever they are, so "abcde" becomes "abrsw". A
    // four-letter name is too short and comes back unchanged.
    EXPECT_STREQ(ToRswName("prontera.gat"), "prontera.rsw");
    EXPECT_STREQ(ToRswName("a.gt"), "a.gt");
    EXPECT_STREQ(ToRswName("abcde"), "abrsw");
}

TEST_F(MapTables, PositionGroupsBoxesAndScaling) {
    // The number before the first '@' is the group count, and a record is group, name, left, top,
    // right, bottom. Group 7 is outside the two groups and "cut" lacks two coordinates, so neither
    // is stored. The second '@' is part of the name 1@tower.
    Pack({{"mapPosTable.txt", "2@"
                              "0#prontera#100#100#200#200#\n"
                              "0#geffen#50#150#120#300#\n"
                              "0#geffen#60#160#130#310#\n"
                              "1#1@tower#10#20#30#40#\n"
                              "7#far#1#1#2#2#\n"
                              "1#cut#1#2#"}});
    EXPECT_TRUE(g_session.LoadMapPosTable());
    EXPECT_EQ(g_session.m_worldMapGroupCount, 2);
    ASSERT_EQ(g_session.m_mapPosGroups.size(), 2u);
    // The later rectangle of a name wins.
    const MapRect g = g_session.m_mapPosGroups[0].at("geffen");
    EXPECT_EQ(g.left, 60);
    EXPECT_EQ(g.bottom, 310);
    EXPECT_EQ(g.valid, 1);
    EXPECT_EQ(g_session.m_mapPosGroups[1].count("1@tower"), 1u);
    EXPECT_EQ(g_session.m_mapPosAll.count("far"), 0u);
    EXPECT_EQ(g_session.m_mapPosAll.count("cut"), 0u);
    // The box of a group grows with each rectangle read, even one that a later line replaces: left
    // 50 comes from the first geffen line and bottom 310 from the second. Top 100 and right 200
    // come from prontera.
    const MapRect box = g_session.m_mapGroupBoxes.at(0);
    EXPECT_EQ(box.left, 50);
    EXPECT_EQ(box.top, 100);
    EXPECT_EQ(box.right, 200);
    EXPECT_EQ(box.bottom, 310);
    EXPECT_EQ(g_session.m_mapGroupBoxes.at(1).right, 30);

    g_screenWidth = 640;
    g_screenHeight = 529; // (529 - 17) / 1024 = 0.5
    EXPECT_EQ(g_session.ScaleMapPosTable(), 1);
    const MapRect p = g_session.m_mapPosGroups[0].at("prontera");
    EXPECT_EQ(p.left, 50);
    EXPECT_EQ(p.right, 100);
    // Vertical positions are scaled and then moved down by 17: 100 * 0.5 + 17 = 67. Horizontal
    // ones are scaled without an offset.
    EXPECT_EQ(p.top, 50 + 17);
    EXPECT_EQ(p.bottom, 100 + 17);
    MapRect odd{3, 3, 5, 5, 1}; // 1.5 and 2.5 round up
    g_session.ScaleMapRect(odd);
    EXPECT_EQ(odd.left, 2);
    EXPECT_EQ(odd.top, 2 + 17);
    EXPECT_EQ(odd.right, 3);
}

TEST_F(MapTables, PositionTableNotStartingAtGroupZeroFilesItsGroup) {
    // The first record belongs to group 2, so records must be filed by their own group number and
    // not by their position. The box of group 2 spans both of its rectangles, which makes its
    // right edge 7.
    Pack({{"mapPosTable.txt", "3@2#a#1#2#3#4#\n2#b#5#6#7#8#\n0#c#0#0#1#1#\n"}});
    EXPECT_TRUE(g_session.LoadMapPosTable());
    EXPECT_EQ(g_session.m_mapPosGroups[2].size(), 2u);
    EXPECT_EQ(g_session.m_mapPosGroups[0].size(), 1u);
    EXPECT_EQ(g_session.m_mapGroupBoxes.at(2).right, 7);
    EXPECT_EQ(g_session.m_mapGroupBoxes.at(0).right, 1);
}

// ---- map information

std::string Record(int first) {
    // Record(100) gives the 27 columns 100 to 126, separated by spaces and without a line end, so
    // that each caller can choose one.
    std::string line;
    for (int c = 0; c < 27; ++c)
        line += std::to_string(first + c) + (c == 26 ? "" : " ");
    return line;
}

TEST_F(MapTables, MapInfoFileWithCommentsAndEveryLineEnd) {
    g_session.ClearMapInfoTable();
    // The first record is spread over tabs, block comments and several separators, and the next
    // ones end with a line feed and a lone carriage return. Column c of map type r is stored at r
    // * 27 + c, so the last, short line starts at 81.
    std::string file = "// rules\r\n1 2\t3\r\n";
    for (int c = 3; c < 27; ++c)
        file += std::to_string(c + 1) + (c == 26 ? "\r\n" : " /* note */ ");
    file += Record(100) + "\n" + Record(200) + "\r" + "-1 letters 00000000000001299999";
    Pack({{"MapInfoTable.scp", file}});
    ASSERT_TRUE(g_session.LoadMapInfoTable());
    for (int c = 0; c < 27; ++c) {
        EXPECT_EQ(g_session.m_mapInfo[c], c + 1) << c;
        EXPECT_EQ(g_session.m_mapInfo[27 + c], 100 + c) << c;
        EXPECT_EQ(g_session.m_mapInfo[54 + c], 200 + c) << c;
    }
    EXPECT_EQ(g_session.m_mapInfo[81], -1);
    // A word that is not a number still takes up its column and reads as 0.
    EXPECT_EQ(g_session.m_mapInfo[82], 0);
    EXPECT_EQ(g_session.m_mapInfo[83], 12); // cut at 15 bytes
    EXPECT_EQ(g_session.m_mapInfo[84], 0);
}

// The '/' that closes a block comment is read again, so it can begin the next comment.
TEST_F(MapTables, MapInfoCommentClosersStartTheNextComment) {
    g_session.ClearMapInfoTable();
    // After "first" the closing '/' and the next one begin a line comment, which hides 77 and 88.
    // After "second" the closing '/' and the '*' open another block, which hides 66. After "third"
    // a digit follows, so 5 is read as a value. Any hidden number that slipped through would shift
    // the columns behind it.
    std::string file = "1 2 /* first *// 77 88 rest of the line\r\n"
                       "3 /* second */* 66 */ 4 /* third */5";
    for (int c = 5; c < 27; ++c)
        file += " " + std::to_string(c + 1);
    file += "\r\n" + Record(100) + "\r\n";
    Pack({{"MapInfoTable.scp", file}});
    ASSERT_TRUE(g_session.LoadMapInfoTable());
    for (int c = 0; c < 27; ++c) {
        EXPECT_EQ(g_session.m_mapInfo[c], c + 1) << c;
        EXPECT_EQ(g_session.m_mapInfo[27 + c], 100 + c) << c;
    }
    EXPECT_EQ(g_session.m_mapInfo[54], 0);
}

TEST_F(MapTables, MapInfoLastByteAndUnendedComment) {
    g_session.ClearMapInfoTable();
    // A comment that is never closed runs to the end of the file. The three values before it are
    // kept and the load still succeeds.
    Pack({{"MapInfoTable.scp", "7 8 9 /* open"}});
    ASSERT_TRUE(g_session.LoadMapInfoTable());
    EXPECT_EQ(g_session.m_mapInfo[2], 9);
    EXPECT_EQ(g_session.m_mapInfo[3], 0);
}

TEST_F(MapTables, MissingMapInfoFileByServiceType) {
    // A planted value shows whether the failed load touched the table. Service 0 shows a message
    // and keeps the old contents, while service 3 clears the table without a second message.
    g_session.m_mapInfo[5] = 42;
    g_serviceType = 0;
    EXPECT_FALSE(g_session.LoadMapInfoTable());
    EXPECT_EQ(g_session.m_mapInfo[5], 42);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Load MapInfoTable Failed!"), std::string::npos);
    g_serviceType = 3;
    EXPECT_FALSE(g_session.LoadMapInfoTable());
    EXPECT_EQ(g_session.m_mapInfo[5], 0);
    EXPECT_EQ(boxes.size(), 1u);
}

// The packet has a six-byte header of id, total length and map type, each 16 bits with the low
// byte first, followed by one signed byte per column. Four columns make a length of 10, and a map
// type of -1 becomes FF FF.
std::vector<uint8_t> MapRecordPacket(int mapType, const std::vector<int8_t>& columns) {
    const size_t length = 6 + columns.size();
    std::vector<uint8_t> p = {
        0xE7, 0x02, uint8_t(length), uint8_t(length >> 8), uint8_t(mapType), uint8_t(mapType >> 8)};
    for (int8_t c : columns)
        p.push_back(uint8_t(c));
    return p;
}

TEST_F(MapTables, MapRecordPacketsAreCheckedAndSetTheFlags) {
    g_session.ClearMapInfoTable();
    // Filling the record with 50 shows which columns a short packet leaves alone: four columns
    // arrive, so column 4 keeps its 50. The index starts at 2 to prove that the packet selects its
    // own map type.
    for (int c = 0; c < 27; ++c)
        g_session.m_mapInfo[4 * 27 + c] = 50;
    g_session.m_mapInfoIndex = 2;
    auto four = MapRecordPacket(4, {1, -2, 3, 4});
    ASSERT_TRUE(g_session.SetMapInfoRecord(four.data(), four.size()));
    EXPECT_EQ(g_session.m_mapInfoIndex, 4);
    EXPECT_EQ(g_session.m_mapInfo[4 * 27 + 1], -2);
    EXPECT_EQ(g_session.m_mapInfo[4 * 27 + 4], 50);
    EXPECT_EQ(g_session.m_minEffect, 1); // column 15 kept at 50
    EXPECT_EQ(g_session.GetMapInfo18(), 50);

    std::vector<int8_t> cols(27, 0);
    cols[15] = 0;
    cols[17] = 1;
    // 29 is the highest map type accepted, as 30 is refused below.
    auto full = MapRecordPacket(29, cols);
    ASSERT_TRUE(g_session.SetMapInfoRecord(full.data(), full.size()));
    EXPECT_EQ(g_session.m_minEffect, 0);
    EXPECT_EQ(g_session.m_mapShowRankTime, 1);
    EXPECT_EQ(g_session.m_mapNoPartyRequests, 0);

    struct Bad {
        std::vector<uint8_t> packet;
    };
    // Refused are more than 27 columns, a map type outside 0 to 29 and a buffer shorter than the
    // header. They must change nothing: the index stays at 29 and record 1, which the 28-column
    // packet aimed at, stays empty.
    auto tooMany = MapRecordPacket(1, std::vector<int8_t>(28, 1));
    auto outside = MapRecordPacket(30, {1});
    auto negative = MapRecordPacket(-1, {1});
    for (const auto& p : {tooMany, outside, negative})
        EXPECT_FALSE(g_session.SetMapInfoRecord(p.data(), p.size()));
    EXPECT_FALSE(g_session.SetMapInfoRecord(full.data(), 5));
    EXPECT_EQ(g_session.m_mapInfoIndex, 29);
    EXPECT_EQ(g_session.m_mapInfo[27], 0);

    // A map type without a record has no rules, not those of the map before.
    EXPECT_EQ(g_session.GetMapInfo17(), 1);
    // The call returns false but still stores the index, so the getters find no record and answer
    // 0 instead of using record 29.
    EXPECT_FALSE(g_session.SetMapInfoIndex(30));
    EXPECT_EQ(g_session.m_mapInfoIndex, 30);
    EXPECT_EQ(g_session.GetMapInfo17(), 0);
    g_session.m_mapInfoIndex = 31; // a replay may restore anything
    EXPECT_EQ(g_session.GetMapInfo17(), 0);
    EXPECT_TRUE(g_session.SetMapInfoIndex(0));
}

TEST_F(MapTables, MapRecordPacketsRaiseTheWorldsAttackFlags) {
    std::unique_ptr<CGameMode> mode = MakeMaplessGameMode();
    // The manager does not own this mode, so the pointer is taken out again before the mode is
    // destroyed and for the part without a world.
    g_modeMgr.m_curMode = mode.get();
    g_modeMgr.m_curModeType = 1;
    CWorld& world = *mode->m_world;
    g_session.ClearMapInfoTable();
    std::vector<int8_t> cols(27, 0);
    // Column 9 raises the first attack flag and column 19 the second. A later record with column 9
    // at 0 leaves the first one raised.
    cols[9] = 1;
    auto attack = MapRecordPacket(3, cols);
    ASSERT_TRUE(g_session.SetMapInfoRecord(attack.data(), attack.size()));
    EXPECT_EQ(world.m_attackFlag, 1);
    EXPECT_EQ(world.m_attackFlag2, 0);
    cols[9] = 0;
    cols[19] = 1;
    auto queue = MapRecordPacket(4, cols);
    ASSERT_TRUE(g_session.SetMapInfoRecord(queue.data(), queue.size()));
    EXPECT_EQ(world.m_attackFlag, 1); // never cleared by the record
    EXPECT_EQ(world.m_attackFlag2, 1);
    g_modeMgr.m_curMode = nullptr;
    g_modeMgr.m_curModeType = 0;
    g_session.ClearMapInfoTable();

    // Without a world the record still lands.
    ASSERT_TRUE(g_session.SetMapInfoRecord(attack.data(), attack.size()));
    EXPECT_EQ(g_session.GetMapInfo9(), 1);
}

} // namespace
