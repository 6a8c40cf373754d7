/*
 * Feeds lines of model action text to CRmaRes and checks the records, keyword values and error
 * reports that come out. Most cases join the lines in memory through Load and then read the
 * resource's fields. They set up a MapErrorCapture before the load, so that the reports land in
 * its list. The last case goes through the resource manager instead, after registering the
 * resource type.
 */
#include <gtest/gtest.h>

#include "file_fixture.h"
#include "files/model_action.h"
#include "files/res_mgr.h"
#include "map_error_capture.h"
#include "platform/code_page_convert.h"
#include "support/sprite_writers.h"

namespace {

void Load(CRmaRes& res, const std::vector<std::string>& lines) {
    const std::string text = WriteModelActionText(ModelActionFixture{lines});
    res.LoadFromText(text.data(), text.size());
}

TEST(ModelAction, ActionLinesFillTheirRecords) {
    MapErrorCapture errors;
    CRmaRes res;
    Load(res, {ModelActionLineText({3, {10, 20, 30}}), ModelActionLineText({1, {5, 6, 7, 8, 9}})});
    // The highest index, 3, makes the list four long; records 0 and 2, which no line names, keep
    // the defaults -1, -1 and 4.
    ASSERT_EQ(res.m_actions.size(), 4u);
    for (int i : {0, 2}) {
        EXPECT_EQ(res.m_actions[size_t(i)].first, -1);
        EXPECT_EQ(res.m_actions[size_t(i)].second, -1);
        EXPECT_EQ(res.m_actions[size_t(i)].third, 4);
    }
    // The first value of a line goes to third, the next two to first and second, the rest to
    // further: 10, 20, 30 reads as first 20, second 30, third 10.
    EXPECT_EQ(res.m_actions[3].first, 20);
    EXPECT_EQ(res.m_actions[3].second, 30);
    EXPECT_EQ(res.m_actions[3].third, 10);
    EXPECT_TRUE(res.m_actions[3].further.empty());
    EXPECT_EQ(res.m_actionModelSets[3], -1);
    EXPECT_EQ(res.m_actions[1].further, (std::vector<int32_t>{8, 9}));
    EXPECT_TRUE(errors.Texts().empty());
}

TEST(ModelAction, RepeatedActionIsReportedAndOverwritten) {
    MapErrorCapture errors;
    CRmaRes res;
    Load(res, {ModelActionLineText({3, {10, 20, 30}}), ModelActionLineText({3, {1, 2, 3}})});
    ASSERT_EQ(errors.Texts().size(), 1u);
    EXPECT_EQ(errors.Texts()[0], CodePageLiteral("중복되는 액션이 있음", 949));
    EXPECT_EQ(res.m_actions[3].first, 2);
}

TEST(ModelAction, ARepeatedActionWithoutFurtherValuesKeepsTheEarlierOnes) {
    const struct {
        std::vector<int32_t> firstLine, secondLine;
        // Three values leave the 8 and 9 of the earlier line in place. A fourth value replaces the
        // whole list, so 4 ends up alone and not in front of the old 9.
        std::vector<int32_t> further;
    } cases[] = {
        {{10, 20, 30, 8, 9}, {1, 2, 3}, {8, 9}},
        {{10, 20, 30, 8, 9}, {1, 2, 3, 4}, {4}},
        {{10, 20, 30}, {1, 2, 3, 5, 6, 7}, {5, 6, 7}},
    };
    for (const auto& c : cases) {
        MapErrorCapture errors;
        CRmaRes res;
        Load(res, {ModelActionLineText({2, c.firstLine}), ModelActionLineText({2, c.secondLine})});
        ASSERT_EQ(res.m_actions.size(), 3u);
        EXPECT_EQ(res.m_actions[2].first, 2);
        EXPECT_EQ(res.m_actions[2].further, c.further);
    }
}

TEST(ModelAction, KeywordsCommentsAndModelSets) {
    MapErrorCapture errors;
    CRmaRes res;
    Load(res, {"// only a comment", "", "   ", "#rsxname body.rsx", "#action 0 1 2 3",
               "#rsxname head.rsx // the head", "#action 1 1 2 3", "#interiorzoom 1.5",
               "#interioroffsetx -4", "#interioroffsety 9", "#interiorframes 2 7",
               "#shadowzoom 0.25", "#unknown 1"});
    EXPECT_EQ(res.m_modelSetNames, (std::vector<std::string>{"body.rsx", "head.rsx"}));
    // An action takes the index of the latest #rsxname above it: action 0 follows body.rsx, action
    // 1 follows head.rsx. With no such line above, it is -1.
    EXPECT_EQ(res.m_actionModelSets, (std::vector<int32_t>{0, 1}));
    EXPECT_FLOAT_EQ(res.m_interiorZoom, 1.5f);
    EXPECT_EQ(res.m_interiorOffsetX, -4);
    EXPECT_EQ(res.m_interiorOffsetY, 9);
    EXPECT_EQ(res.m_interiorFrames[1], 7);
    EXPECT_FLOAT_EQ(res.m_shadowZoom, 0.25f);
    // Comment, empty and blank lines report nothing, which leaves the one report for #unknown.
    EXPECT_EQ(errors.Texts(), (std::vector<std::string>{"Syntax Error in Rma"}));
}

TEST(ModelAction, BadLines) {
    MapErrorCapture errors;
    CRmaRes res;
    Load(res, {"#action -1 1 2 3", "#action 99999999 1 2 3", "#action 2 7", std::string(1030, 'x'),
               "#action 0 1 2 3"});
    // The bad indexes are refused; missing words read as 0 after the tokenizer's report; the
    // long line ends the reading.
    ASSERT_EQ(res.m_actions.size(), 3u);
    EXPECT_EQ(res.m_actions[2].third, 7);
    EXPECT_EQ(res.m_actions[2].first, 0);
    // Record 0 exists because action 2 made the list three long, but the line that would fill it
    // comes after the 1030-character one.
    EXPECT_EQ(res.m_actions[0].first, -1);
    // Two refused indexes and the two words that "#action 2 7" lacks make four reports; the one at
    // [2] is the first from the tokenizer.
    ASSERT_GE(errors.Texts().size(), 4u);
    EXPECT_EQ(errors.Texts()[0], "Syntax Error in Rma");
    EXPECT_EQ(errors.Texts()[2], "Error in CTokenizer :: operator []");
}

class ModelActionFiles : public FileFolderTest {
protected:
    void TearDown() override {
        // The manager outlives a test, so what it loaded is dropped here before a later test can
        // ask for the same name.
        GetResMgr().UnloadAll();
        FileFolderTest::TearDown();
    }
};

TEST_F(ModelActionFiles, MissingFileGivesAnEmptyResource) {
    RegisterModelActionResources();
    Put("data/model/guard.rma", "#rsxname a.rsx\n#action 0 1 2 3\n");
    auto* res = dynamic_cast<CRmaRes*>(GetResMgr().GetRes("guard.rma"));
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(res->m_actions.size(), 1u);
    // A file that does not exist still gives a resource object rather than null, so a caller sees
    // an empty action list.
    auto* empty = dynamic_cast<CRmaRes*>(GetResMgr().GetRes("nothing.rma"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->m_actions.empty());
    res->Reset();
    EXPECT_TRUE(res->m_modelSetNames.empty());
}

} // namespace
