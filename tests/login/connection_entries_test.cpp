/*
 * Writes small client information files into a temporary data folder, loads them and checks the
 * login lists built from them: one entry for each connection, then the subconnections of a chosen
 * one. The loaded information is shared by the whole program, so it is cleared before and after
 * each test and also before a second file is loaded within one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/client_info.h"
#include "login/connection_entries.h"
#include "support/temp_data_folder.h"
#include "support/text_tools.h"

namespace {

class ConnectionEntries : public ::testing::Test {
protected:
    void SetUp() override { ClearClientInfo(); }
    void TearDown() override { ClearClientInfo(); }
    void Load(const std::string& xml) {
        // Checks the test's own XML first, so a typing error in it is not taken for a loader
        // failure.
        ASSERT_TRUE(XmllintAccepts(xml)) << xml;
        m_folder.Put("data/clientinfo.xml", xml);
        LoadClientInfo("clientinfo.xml");
    }
    static std::vector<std::string> Displays(const std::vector<ConnectionEntry>& list) {
        std::vector<std::string> out;
        for (const ConnectionEntry& e : list)
            out.push_back(e.display);
        return out;
    }
    TempDataFolder m_folder;
};

const char kTwoConnections[] = R"(<?xml version="1.0" encoding="euc-kr"?>
<clientinfo>
  <servicetype>america</servicetype>
  <connection>
    <display>First</display><desc>one</desc><balloon>tip one</balloon>
    <address>10.0.0.1</address><port>6900</port>
    <subconnection><display>A</display><balloon>ta</balloon></subconnection>
    <subconnection><display>B</display></subconnection>
  </connection>
  <connection>
    <display>Second</display>
    <address>10.0.0.2</address><port>6900</port>
  </connection>
</clientinfo>
)";

TEST_F(ConnectionEntries, EveryConnectionGivesAnEntryInOrder) {
    Load(kTwoConnections);
    std::vector<ConnectionEntry> list;
    EXPECT_TRUE(LoadConnectionEntries(list));
    EXPECT_EQ(Displays(list), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(list[0].balloon, "tip one");
    EXPECT_EQ(list[1].balloon, "");
    // Read once: a later call keeps the list.
    list[0].display = "kept";
    EXPECT_TRUE(LoadConnectionEntries(list));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].display, "kept");
}

// Connection 0 lists its two subconnections, while connection 1 has none and stands in for itself.
// An index past the end, here 5, still succeeds but leaves the list empty.
TEST_F(ConnectionEntries, SubconnectionsOrTheConnectionItself) {
    Load(kTwoConnections);
    std::vector<ConnectionEntry> subs;
    EXPECT_TRUE(LoadSubConnectionEntries(subs, 0));
    EXPECT_EQ(Displays(subs), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(subs[0].balloon, "ta");
    std::vector<ConnectionEntry> single;
    EXPECT_TRUE(LoadSubConnectionEntries(single, 1));
    EXPECT_EQ(Displays(single), std::vector<std::string>{"Second"});
    std::vector<ConnectionEntry> none;
    EXPECT_TRUE(LoadSubConnectionEntries(none, 5));
    EXPECT_TRUE(none.empty());
}

TEST_F(ConnectionEntries, NoConnectionOrAHiddenListFails) {
    Load("<clientinfo><servicetype>america</servicetype></clientinfo>");
    std::vector<ConnectionEntry> list;
    EXPECT_FALSE(LoadConnectionEntries(list));
    EXPECT_TRUE(list.empty());

    ClearClientInfo();
    std::string hidden = kTwoConnections;
    // Replacing zero characters inserts the tag in front of the first connection.
    hidden.replace(hidden.find("<connection>"), 0, "<hideaccountlist/>");
    Load(hidden);
    // The list is still empty from the failed call above, so this call does fill it; the false
    // result only reports that the list is hidden.
    EXPECT_FALSE(LoadConnectionEntries(list));
    EXPECT_EQ(list.size(), 2u); // filled all the same
    std::vector<ConnectionEntry> subs;
    EXPECT_FALSE(LoadSubConnectionEntries(subs, 0));
}

TEST_F(ConnectionEntries, WithoutClientInformationNothingLoads) {
    std::vector<ConnectionEntry> list;
    EXPECT_FALSE(LoadConnectionEntries(list));
    EXPECT_FALSE(LoadSubConnectionEntries(list, 0));
}

} // namespace
