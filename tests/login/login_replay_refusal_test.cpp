// A replay chosen on the login screens that fails its check is refused with a box and never
// starts: the selected list entry and the file named on the command line alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "app/login_state.h"
#include "login_fixture.h"
#include "platform/code_page_convert.h"
#include "replay/replay_file_mgr.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "support/map_writers.h"
#include "support/replay_file_writer.h"
#include "support/temp_data_folder.h"
#include "support/temp_folder.h"

namespace {

class LoginReplayRefusal : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        m_savedFolder = m_files->GetFolder();
        m_files->SetFolder(m_folder.Path());
        // Past the banner but cut inside the index.
        std::ofstream(m_folder.File("bad.vrf"), std::ios::binary) << std::string(130, '\x01');
    }
    void TearDown() override {
        CReplayMgr::GetInstance()->SetState(1);
        CReplayMgr::GetInstance()->CloseFile();
        m_files->SetFolder(m_savedFolder);
        m_files->RefreshFileList();
        LoginRoad::TearDown();
    }
    bool BoxSeen(const std::string& text) const {
        return std::any_of(g_seenBoxes.begin(), g_seenBoxes.end(),
                           [&](const SeenBox& box) { return box.text == text; });
    }
    TempFolder m_folder;
    CReplayFileMgr* m_files = CReplayFileMgr::GetInstance();
    std::string m_savedFolder;
};

TEST_F(LoginReplayRefusal, ADamagedSelectedFileIsRefusedWithABox) {
    ASSERT_TRUE(m_files->RefreshFileList());
    ASSERT_EQ(m_files->GetFileCount(), 1);
    ASSERT_TRUE(m_files->SelectFile(0));
    m_mode.RequestState(kLoginReplayOpen);
    Frame();
    EXPECT_TRUE(BoxSeen(CodePageLiteral("리플레이 파일을 찾지 못하였습니다.", 949)));
    EXPECT_FALSE(CReplayMgr::GetInstance()->IsFileOpen());
    EXPECT_EQ(g_isReplayPlayback, 0);
}

TEST_F(LoginReplayRefusal, ADamagedNamedFileIsRefusedWithABox) {
    m_files->m_userDefinedName = 1;
    ASSERT_TRUE(m_files->SetFilePath("bad.vrf"));
    m_mode.SendMsg(10032, 0, 0, 0, 0);
    EXPECT_TRUE(BoxSeen("No Replay File."));
    EXPECT_FALSE(CReplayMgr::GetInstance()->IsFileOpen());
    EXPECT_EQ(g_isReplayPlayback, 0);
}

TEST_F(LoginReplayRefusal, AWholeFileStartsWithWhereAndWhoTheRecordingWas) {
    ReplayImage image;
    std::snprintf(image.header.charName, sizeof image.header.charName, "%s", "Recorder");
    std::snprintf(image.header.mapName, sizeof image.header.mapName, "%s", "prt_fild08");
    image.header.mapPropertyType = 5;
    image.header.cellX = 123;
    image.header.cellY = 77;
    image.header.direction = 6;
    image.header.sex = 1;
    image.header.serverType = g_serverType;
    ASSERT_TRUE(SaveBytes(m_folder.File("good.vrf"), WriteReplayImage(image)));
    ASSERT_TRUE(m_files->RefreshFileList());
    int good = -1;
    for (int i = 0; i < m_files->GetFileCount(); ++i)
        if (std::string(m_files->GetFileName(i)) == "good.vrf")
            good = i;
    ASSERT_TRUE(m_files->SelectFile(good));
    g_session.SetSex(0);

    m_mode.RequestState(kLoginReplayOpen);
    Frame();
    Frame();

    EXPECT_EQ(std::string(g_session.GetCharName()), "Recorder");
    EXPECT_EQ(std::string(g_session.m_curMap), "prt_fild08");
    EXPECT_EQ(g_session.m_mapInfoIndex, 5);
    EXPECT_EQ(g_session.m_playerCellX, 123);
    EXPECT_EQ(g_session.m_playerCellY, 77);
    EXPECT_EQ(g_session.m_playerDir, 6);
    EXPECT_EQ(g_session.GetSex(), 1);
    EXPECT_EQ(g_modeMgr.m_nextModeType, 1);
    EXPECT_STREQ(g_modeMgr.m_nextWorld, "prt_fild08.rsw");
    g_modeMgr.m_nextModeType = 0;
    g_session.m_mapInfoIndex = 0;
    g_session.SetMapPosition(0, 0, 0);
}

// The recordings' data folder holds one map of 10 x 8 cells.
class LoginReplayStartCell : public LoginReplayRefusal {
protected:
    static constexpr int kWidth = 10, kHeight = 8;
    void SetUp() override {
        LoginReplayRefusal::SetUp();
        WorldFixture world;
        world.groundFile = "cells.gnd";
        world.altitudeFile = "cells.gat";
        const std::vector<uint8_t> rsw = WriteWorld(world);
        AltitudeFixture grid;
        grid.width = kWidth;
        grid.height = kHeight;
        grid.cells.assign(size_t(kWidth * kHeight), AttrCell{});
        const std::vector<uint8_t> gat = WriteAltitude(grid);
        m_data.Put("data/cells.rsw", std::string(rsw.begin(), rsw.end()));
        m_data.Put("data/cells.gat", std::string(gat.begin(), gat.end()));
    }
    // A whole recording made on the map, its player starting on the cell.
    void Record(const char* file, const char* map, int32_t x, int32_t y) {
        ReplayImage image;
        std::snprintf(image.header.charName, sizeof image.header.charName, "%s", "Recorder");
        std::snprintf(image.header.mapName, sizeof image.header.mapName, "%s", map);
        image.header.cellX = x;
        image.header.cellY = y;
        image.header.serverType = g_serverType;
        ASSERT_TRUE(SaveBytes(m_folder.File(file), WriteReplayImage(image)));
    }
    // Chosen from the list on the login screens: true when it starts.
    bool StartsFromTheList(const char* file) {
        EXPECT_TRUE(m_files->RefreshFileList());
        int index = -1;
        for (int i = 0; i < m_files->GetFileCount(); ++i)
            if (std::string(m_files->GetFileName(i)) == file)
                index = i;
        EXPECT_TRUE(m_files->SelectFile(index));
        g_seenBoxes.clear();
        g_modeMgr.m_nextModeType = 0;
        m_mode.RequestState(kLoginReplayOpen);
        Frame();
        Frame();
        const bool refused = BoxSeen(CodePageLiteral("리플레이 파일을 찾지 못하였습니다.", 949));
        return Started(refused);
    }
    // Named on the command line: true when it starts.
    bool StartsFromTheCommandLine(const char* file) {
        m_files->m_userDefinedName = 1;
        EXPECT_TRUE(m_files->SetFilePath(file));
        g_seenBoxes.clear();
        g_modeMgr.m_nextModeType = 0;
        g_modeMgr.m_running = 1;
        m_mode.SendMsg(10032, 0, 0, 0, 0);
        Frame();
        Frame();
        const bool refused = BoxSeen("No Replay File.");
        m_files->m_userDefinedName = 0;
        return Started(refused);
    }
    // A refused file left nothing open and played nothing; a started one is put back.
    bool Started(bool refused) {
        CReplayMgr* replay = CReplayMgr::GetInstance();
        if (refused) {
            EXPECT_FALSE(replay->IsFileOpen());
            EXPECT_EQ(g_isReplayPlayback, 0);
            EXPECT_NE(g_modeMgr.m_nextModeType, 1);
            g_modeMgr.m_running = 1;
            return false;
        }
        const bool started = g_modeMgr.m_nextModeType == 1;
        g_modeMgr.m_nextModeType = 0;
        g_modeMgr.m_running = 1;
        replay->SetState(1);
        replay->CloseFile();
        g_session.SetMapPosition(0, 0, 0);
        return started;
    }
    TempDataFolder m_data;
};

// A start cell that no map can have (past the 10 bits of a cell), or that lies outside the map
// the recording names, refuses the file with the check's message on either road, before any of
// it reaches the game; one on the map, or on a map that is not there to say, plays.
TEST_F(LoginReplayStartCell, ACellOffItsMapRefusesTheFile) {
    struct Case {
        const char* name;
        const char* map;
        int32_t x, y;
        bool starts;
    } cases[] = {
        {"the huge cell", "prt_fild08", -1, INT_MAX, false},
        {"the lowest cell", "prt_fild08", INT_MIN, INT_MIN, false},
        {"x past any map", "prt_fild08", 1024, 0, false},
        {"y past any map", "prt_fild08", 0, 1024, false},
        {"the last cell of any map", "prt_fild08", 1023, 1023, true},
        {"x past its map", "cells", kWidth, 0, false},
        {"y past its map", "cells", 0, kHeight, false},
        {"a cell before its map", "cells", -1, 3, false},
        {"the last cell of its map", "cells", kWidth - 1, kHeight - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("cell_") + std::to_string(&c - cases) + ".vrf";
        Record(file.c_str(), c.map, c.x, c.y);
        EXPECT_EQ(StartsFromTheList(file.c_str()), c.starts);
        EXPECT_EQ(StartsFromTheCommandLine(file.c_str()), c.starts);
    }
}

} // namespace
