/*
 * Runs town scripts through the program's one town information manager and checks the marks it
 * keeps, what it answers to the script and the boxes it opens. A test writes a script into a
 * temporary data folder, has the manager load it, then reads marks back by map name and index.
 * Boxes are caught by a handler and kept as "caption|text", so a failed load can be told by its
 * message.
 */
#include "session/town_info_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window/message_box.h"
#include "support/lua_tools.h"
#include "support/temp_data_folder.h"
#include "support/text_tools.h"

namespace {

class TownInfoMgr : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler holds a pointer to this fixture, so TearDown has to take it out before the
        // fixture is gone.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            boxes.push_back(r.caption + "|" + r.text);
            return IDOK;
        });
        // An instance left from elsewhere would make the first creation fail; the second must fail
        // because one already exists.
        CTownInfoMgr::DeleteInstance();
        ASSERT_TRUE(CTownInfoMgr::CreateInstance());
        EXPECT_FALSE(CTownInfoMgr::CreateInstance());
    }
    void TearDown() override {
        CTownInfoMgr::DeleteInstance();
        platform::SetMessageBoxHandler(nullptr);
    }
    bool LoadSource(const std::string& source) {
        folder.Put("System/Towninfo.lub", source);
        return g_townInfoMgr->Load();
    }
    TempDataFolder folder;
    std::vector<std::string> boxes;
};

// The calls run while the file loads, and main judges them afterwards. Braces keep both return
// values, the flag and the message. Call 5 passes the number 7 as a name and is refused only for
// its missing fifth argument, while call 6 with a table is refused for the name.
const char kTown[] = R"(
results = {}
results[1] = {AddTownInfo("prontera", "Tool shop", 150, 120, 0)}
results[2] = {AddTownInfo("prontera", "Smith", "x", 120, 3)}
results[3] = {AddTownInfo("prontera", "Odd", 1, 2, 9)}
results[4] = {AddTownInfo("prontera", "Inn", 10.7, 20, 5)}
results[5] = {AddTownInfo("prontera", 7, 1, 2)}
results[6] = {AddTownInfo("prontera", {}, 1, 2, 1)}
results[7] = {AddTownInfo(nil, "a", 1, 2, 1)}
function main()
  local want = {{true, "good"}, {false, "3th argment is must number"}, {true, "good"},
                {true, "good"}, {false, "5th argment is must number"},
                {false, "2nd argment is must string"}, {false, "1st argment is must string"}}
  for i, w in ipairs(want) do
    if results[i][1] ~= w[1] or results[i][2] ~= w[2] then
      return false, "call " .. i .. " gave " .. tostring(results[i][2])
    end
  end
  return true, "ok"
end
)";

TEST_F(TownInfoMgr, MarksAndArgumentChecks) {
    ASSERT_TRUE(LoadSource(kTown)) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_TRUE(boxes.empty());
    // Marks added under "prontera" are found with .gat, with .rsw or with no extension.
    const TownInfo shop = g_townInfoMgr->GetTownInfo("prontera.gat", 0);
    EXPECT_EQ(shop.name, "Tool shop");
    EXPECT_EQ(shop.x, 150);
    EXPECT_EQ(shop.y, 120);
    EXPECT_EQ(shop.icon, IconvFromUtf8("유저인터페이스\\Information\\Store.bmp", "CP949"));
    // The mark of type 9 is not stored, so the inn after it still shows.
    const TownInfo inn = g_townInfoMgr->GetTownInfo("prontera.rsw", 1);
    // Index 1 is the inn because neither the refused smith nor the type 9 mark takes a place; its
    // x of 10.7 is cut to 10.
    EXPECT_EQ(inn.name, "Inn");
    EXPECT_EQ(inn.x, 10);
    const TownInfo none = g_townInfoMgr->GetTownInfo("prontera", 2);
    EXPECT_EQ(none.x, -1);
    EXPECT_EQ(none.y, -1);
    EXPECT_TRUE(none.icon.empty());
    EXPECT_TRUE(g_townInfoMgr->GetTownInfo("geffen", 0).icon.empty());
}

TEST_F(TownInfoMgr, PrecompiledFileRuns) {
    std::string chunk;
    ASSERT_TRUE(CompileWithLuac(kTown, chunk));
    ASSERT_TRUE(LoadSource(chunk));
    EXPECT_EQ(g_townInfoMgr->GetTownInfo("prontera", 0).name, "Tool shop");
}

TEST_F(TownInfoMgr, FailuresAreReported) {
    struct Row {
        std::string source;
        std::string box;
    };
    // In the first three rows main runs and its results are judged: a nil flag counts as failure,
    // and a number is no message. The last three fail in Lua or lack main, so an empty box means
    // only the caption is compared.
    const std::vector<Row> rows = {
        {"function main() return true, 5 end", "CTownInfoMgr|second return value is not string..."},
        {"function main() return false, 'bad row' end", "CTownInfoMgr|error found :bad row"},
        {"function main() return nil, 'nil row' end", "CTownInfoMgr|error found :nil row"},
        {"this is not lua", ""},
        {"error('boom')", ""},
        {"x = 1", ""},
    };
    for (const Row& r : rows) {
        boxes.clear();
        EXPECT_FALSE(LoadSource(r.source)) << r.source;
        ASSERT_EQ(boxes.size(), 1u) << r.source;
        if (!r.box.empty())
            EXPECT_EQ(boxes[0], r.box);
        else
            EXPECT_EQ(boxes[0].rfind("CTownInfoMgr|", 0), 0u) << boxes[0];
    }
}

TEST_F(TownInfoMgr, MissingFileShowsItsBox) {
    EXPECT_FALSE(g_townInfoMgr->Load());
    EXPECT_EQ(boxes, std::vector<std::string>{"CTownInfoMgr|cannot open System/Towninfo.lub"});
}

} // namespace
