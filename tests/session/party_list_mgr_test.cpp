// The party advertisement store: pages with the row for further ads, held ads shown twelve at a
// time, new ads by the open board's level, the lists of applicants, recruits and applied ads, and
// what a new connection resets.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "session/member_info.h"
#include "session/party_list_mgr.h"

namespace {

// The leader's name fills both name fields, so tests can check either one. The level text spans
// fifteen levels: level 50 gives "50~65".
PartyBookingData Ad(int id, int level = 50, const std::string& leader = "Ayla") {
    PartyBookingData ad;
    ad.m_name = ad.m_leaderName = leader;
    ad.m_levels = std::to_string(level) + "~" + std::to_string(level + 15);
    ad.m_id = id;
    return ad;
}

std::vector<PartyBookingData> Ads(int first, int count) {
    std::vector<PartyBookingData> ads;
    for (int i = 0; i < count; ++i)
        ads.push_back(Ad(first + i));
    return ads;
}

struct Board : PartyAdBoard {
    explicit Board(int from) : from(from) {}
    bool MatchesLevel(int level) const override {
        return from < 1 || (level >= from && level <= from + 15);
    }
    int from;
};

std::vector<int> Range(int first, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

// The store is const, so these getters must work without changing it. The value -1 stands for
// "none", both for the last id and for the id of the blank ad that a lookup of an unknown page id
// returns.
TEST(PartyListMgrTest, StartsAsAnEmptyStoreWithFurtherAdsAssumed) {
    const PartyListMgr store;
    EXPECT_TRUE(store.HasMoreAds());
    EXPECT_EQ(store.GetLastId(), -1);
    EXPECT_EQ(store.GetSearchLevel(), -1);
    EXPECT_EQ(store.m_seekWndOpen, 0);
    EXPECT_EQ(store.m_newAdAlarm, 0);
    EXPECT_FALSE(store.HasMarker());
    const PartyBookingData none = store.GetPageEntry(5);
    EXPECT_EQ(none.m_id, -1);
    EXPECT_TRUE(none.m_name.empty());
}

TEST(PartyListMgrTest, APageWithFurtherAdsLeavesTheHeldAdsAndAddsTheMarker) {
    PartyListMgr store;
    // Tests fill the held map directly. The key has to equal the ad's own id, because ads are
    // updated and removed by that id.
    store.m_held.emplace(90, Ad(90));
    // The nonzero second argument says further pages exist, so held ad 90 must stay where it is.
    // Id 7 comes twice to show that the second ad neither replaces the first nor adds another
    // shown id.
    store.insertPartyList({Ad(7), Ad(3), Ad(7, 99, "Second")}, 1);
    EXPECT_EQ(store.GetShownIds(), (std::vector<int>{7, 3}));
    EXPECT_EQ(store.GetPageEntry(7).m_name, "Ayla") << "an id on the page keeps its first ad";
    EXPECT_EQ(store.GetLastId(), 7);
    EXPECT_TRUE(store.HasMarker());
    // The marker's id is the last id plus one, here 7 + 1 = 8.
    EXPECT_EQ(store.GetMarker().m_id, 8);
    EXPECT_TRUE(store.HasMoreAds());
    EXPECT_EQ(store.m_held.size(), 1u);
}

// The marker is no page entry: a real ad of the id after the last one stays.
TEST(PartyListMgrTest, AnAdWithTheIdAfterTheLastIsKeptBesideTheMarker) {
    PartyListMgr store;
    store.insertPartyList({Ad(4)}, 1);
    // Id 5 is the one the marker after ad 4 carries. If the marker were stored in the page map,
    // this held ad would collide with it when it moves over.
    store.m_held.emplace(5, Ad(5, 60, "Brin"));
    store.SetMoreAds(false);
    EXPECT_FALSE(store.ShowNextHeld());
    EXPECT_EQ(store.GetPageEntry(5).m_name, "Brin");
    EXPECT_TRUE(store.HasMarker());
    EXPECT_EQ(store.GetShownIds(), (std::vector<int>{4, 5}));
}

// Held ads move in batches of twelve. Of ids 100 to 114 the first call moves 100 to 111, and the
// second moves 112 to 114.
TEST(PartyListMgrTest, ALastPageShowsTwelveOfFifteenHeldAdsThenTheRest) {
    PartyListMgr store;
    for (const PartyBookingData& ad : Ads(100, 15))
        store.m_held.emplace(ad.m_id, ad);
    // Zero means the last page has arrived, and that releases the first batch of held ads behind
    // the page's own ad.
    store.insertPartyList({Ad(1)}, 0);
    std::vector<int> shown = {1};
    for (int id : Range(100, 12))
        shown.push_back(id);
    EXPECT_EQ(store.GetShownIds(), shown);
    EXPECT_EQ(store.m_held.size(), 3u);
    EXPECT_TRUE(store.HasMarker());
    // Three ads are still held, so browsing goes on although the last page is in.
    EXPECT_TRUE(store.HasMoreAds());

    // A false result does not mean that nothing moved: this call still puts the last three ads on
    // the page, 1 + 12 + 3 = 16.
    EXPECT_FALSE(store.ShowNextHeld());
    EXPECT_TRUE(store.m_held.empty());
    EXPECT_EQ(store.m_page.size(), 16u);
    EXPECT_EQ(store.GetShownIds().back(), 114);
    EXPECT_FALSE(store.ShowNextHeld()) << "nothing held";
}

// With nothing held, a last page clears the further-ads flag, which a new store starts with set.
// The second half moves a full batch onto the three ads present, 3 + 12 = 15.
TEST(PartyListMgrTest, ALastPageWithoutHeldAdsEndsTheBrowsing) {
    PartyListMgr store;
    store.insertPartyList(Ads(1, 3), 0);
    EXPECT_FALSE(store.HasMarker());
    EXPECT_FALSE(store.HasMoreAds());
    // Exactly twelve held: all move and none remain.
    for (const PartyBookingData& ad : Ads(50, 12))
        store.m_held.emplace(ad.m_id, ad);
    EXPECT_FALSE(store.ShowNextHeld());
    EXPECT_EQ(store.m_page.size(), 15u);
}

// An ad accepted by the open board is held while further pages are expected and otherwise goes
// straight to the page. A refused ad ends up in neither map, so both counts are zero.
TEST(PartyListMgrTest, NewAdsFollowTheOpenBoardAndTheFurtherAdsFlag) {
    const struct {
        const char* what;
        int boardFrom;
        bool moreAds;
        int level;
        size_t page, held;
    } cases[] = {
        {"held while further pages wait", 0, true, 40, 0, 1},
        {"onto the page after the last page", 0, false, 40, 1, 0},
        {"refused below the board's level", 50, false, 49, 0, 0},
        {"refused above the board's span", 50, false, 66, 0, 0},
        {"taken at the span's top", 50, false, 65, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PartyListMgr store;
        // The alarm is switched on so that a false result can come only from the open board, not
        // from the setting.
        store.m_newAdAlarm = 1;
        store.SetMoreAds(c.moreAds);
        const Board board(c.boardFrom);
        EXPECT_FALSE(store.AddNewAd(Ad(9, c.level), &board)) << "no alarm while the board is open";
        EXPECT_EQ(store.m_page.size(), c.page);
        EXPECT_EQ(store.m_held.size(), c.held);
        // Held ads do not appear among the shown ids, so this count follows the page alone.
        EXPECT_EQ(store.GetShownIds().size(), c.page);
        EXPECT_FALSE(store.HasMarker());
    }
}

// The new ad goes onto the page and a batch of twelve held ads follows, giving 13 on the page. The
// thirteenth held ad stays behind, which adds the marker and sets the further-ads flag again.
TEST(PartyListMgrTest, ANewAdBringsHeldAdsAlongAndTheMarkerWhenSomeRemain) {
    PartyListMgr store;
    store.SetMoreAds(false);
    for (const PartyBookingData& ad : Ads(200, 13))
        store.m_held.emplace(ad.m_id, ad);
    const Board board(0);
    store.AddNewAd(Ad(9), &board);
    EXPECT_EQ(store.m_page.size(), 13u);
    EXPECT_EQ(store.m_held.size(), 1u);
    EXPECT_TRUE(store.HasMarker());
    EXPECT_TRUE(store.HasMoreAds());
}

// A null board means the board is closed. The ad is then stored nowhere, and the result tells the
// caller whether to sound the alarm, which depends on m_newAdAlarm.
TEST(PartyListMgrTest, ANewAdWithTheBoardClosedOnlyAsksForTheAlarm) {
    PartyListMgr store;
    store.SetMoreAds(false);
    EXPECT_FALSE(store.AddNewAd(Ad(9), nullptr));
    EXPECT_TRUE(store.m_page.empty());
    EXPECT_TRUE(store.m_held.empty());
    EXPECT_TRUE(store.GetShownIds().empty());
    EXPECT_FALSE(store.HasMoreAds());
    store.m_newAdAlarm = 1;
    EXPECT_TRUE(store.AddNewAd(Ad(9), nullptr));
    EXPECT_TRUE(store.m_page.empty());
}

// Callers do not say which map an ad is in: memo changes and removals by id must reach the page
// and the held ads alike.
TEST(PartyListMgrTest, AdsChangeAndGoFromBothMaps) {
    PartyListMgr store;
    store.insertPartyList({Ad(1), Ad(2), Ad(3)}, 1);
    store.m_held.emplace(8, Ad(8));
    store.UpdateMemo(2, "page memo");
    store.UpdateMemo(8, "held memo");
    // An unknown id must not create an entry; the check below that the held map is empty would
    // catch one there.
    store.UpdateMemo(77, "nowhere");
    EXPECT_EQ(store.GetPageEntry(2).m_memo, "page memo");
    EXPECT_EQ(store.m_held[8].m_memo, "held memo");
    store.RemoveAd(2);
    store.RemoveAd(8);
    // A removed ad reads like one that was never there: the lookup returns the blank ad with id
    // -1.
    EXPECT_EQ(store.GetPageEntry(2).m_id, -1);
    EXPECT_TRUE(store.m_held.empty());
    EXPECT_EQ(store.GetShownIds(), (std::vector<int>{1, 3}));
    store.ClearPage();
    EXPECT_TRUE(store.m_page.empty());
    EXPECT_TRUE(store.GetShownIds().empty());
    EXPECT_FALSE(store.HasMarker());
}

// The first argument is the account id, and it identifies an applicant. Names may repeat, and
// removal by name takes just the first match, so of the two called Brin the one with id 3 stays.
TEST(PartyListMgrTest, ApplicantsComeOncePerIdAndLeaveFirstMatchFirst) {
    PartyListMgr store;
    EXPECT_TRUE(store.AddApplicant(1, 4001, 90, "Ayla"));
    EXPECT_FALSE(store.AddApplicant(1, 7, 7, "Other"));
    EXPECT_TRUE(store.AddApplicant(2, 4002, 91, "Brin"));
    EXPECT_TRUE(store.AddApplicant(3, 4003, 92, "Brin"));
    EXPECT_EQ(store.GetApplicantAt(0).m_name, "Ayla");
    // An index past the end gives a blank applicant with account id 0 instead of failing.
    EXPECT_EQ(store.GetApplicantAt(3).m_accountId, 0) << "past the end";
    store.RemoveApplicantByName("Brin");
    ASSERT_EQ(store.GetApplicantCount(), 2);
    EXPECT_EQ(store.GetApplicantAt(1).m_accountId, 3);
    // The argument is an account id, not a position: position 1 holds id 3, yet id 3 is the one
    // that remains. The unknown id 42 changes nothing.
    store.RemoveEntry(1);
    store.RemoveEntry(42);
    ASSERT_EQ(store.GetApplicantCount(), 1);
    EXPECT_EQ(store.GetApplicantAt(0).m_accountId, 3);
}

// In the party below role 0 marks the leader, so "Lead" leads and "Hero" does not.
MemberInfo Member(const char* name, int role) {
    MemberInfo m;
    m.m_value = 1;
    m.m_name = name;
    m.m_role = role;
    return m;
}

// OnMemberLeft takes the leaving name, the player's own name and the party. When the two names are
// equal the player has left, and the applied ads are treated instead of the applicants.
TEST(PartyListMgrTest, AMemberLeavingDropsTheApplicantOrFreesTheLeadersAd) {
    const std::list<MemberInfo> party = {Member("Hero", 1), Member("Lead", 0)};
    PartyListMgr store;
    store.insertPartyList({Ad(1, 50, "Other"), Ad(2, 50, "Lead"), Ad(3, 50, "Lead")}, 0);
    store.AddAppliedId(9); // not on the page
    store.AddAppliedId(1);
    store.AddAppliedId(2);
    store.AddAppliedId(3);
    store.AddApplicant(5, 1, 1, "Cato");
    // An applicant with the leader's name shows that the player's own leaving does not touch the
    // applicants.
    store.AddApplicant(6, 1, 1, "Lead");

    // Another member: the applicant of that name goes; the applied ads stay.
    store.OnMemberLeft("Cato", "Hero", party);
    ASSERT_EQ(store.GetApplicantCount(), 1);
    EXPECT_EQ(store.m_appliedIds, (std::vector<int>{9, 1, 2, 3}));

    // The player: the first applied ad of the party's leader may be applied to again.
    store.OnMemberLeft("Hero", "Hero", party);
    // The applied ids are walked in order: 9 has no page entry and is passed over, 1 has another
    // leader, and 2 belongs to "Lead" and goes. Ad 3 has the same leader but stays, as one id is
    // freed per call.
    EXPECT_EQ(store.m_appliedIds, (std::vector<int>{9, 1, 3}));
    EXPECT_EQ(store.GetApplicantCount(), 1);
}

// A second entry for a known id is ignored for recruits and applied ids alike. Recruit names must
// match in full, so "Ayl" does not find "Ayla", and removing an absent applied id does nothing.
TEST(PartyListMgrTest, RecruitsAndAppliedIdsKeepTheirFirstEntry) {
    PartyListMgr store;
    store.AddEntry(4, "Ayla");
    store.AddEntry(4, "Other");
    EXPECT_EQ(store.GetRecruits().at(4), "Ayla");
    EXPECT_TRUE(store.IsRecruitName("Ayla"));
    EXPECT_FALSE(store.IsRecruitName("Ayl"));
    store.RemoveRecruit(4);
    EXPECT_FALSE(store.IsRecruitName("Ayla"));
    store.AddAppliedId(7);
    store.AddAppliedId(7);
    EXPECT_EQ(store.m_appliedIds, std::vector<int>{7});
    EXPECT_TRUE(store.HasAppliedId(7));
    store.RemoveId(7);
    store.RemoveId(7);
    EXPECT_FALSE(store.HasAppliedId(7));
}

TEST(PartyListMgrTest, ResetEndsTheBrowsingAndKeepsTheLists) {
    PartyListMgr store;
    store.insertPartyList({Ad(1)}, 0);
    store.m_held.emplace(2, Ad(2));
    store.m_seekWndOpen = 1;
    store.AddApplicant(3, 1, 1, "Cato");
    store.AddEntry(4, "Ayla");
    store.AddAppliedId(1);
    store.SetSearchLevel(30);
    store.SetOwnAd(30, "memo");
    // An empty page must be accepted too; it leaves the shown id from the earlier page in place.
    store.insertPartyList({}, 1);
    store.Reset();
    EXPECT_TRUE(store.HasMoreAds());
    EXPECT_EQ(store.GetLastId(), -1);
    EXPECT_EQ(store.m_seekWndOpen, 0);
    EXPECT_TRUE(store.m_page.empty());
    EXPECT_TRUE(store.m_held.empty());
    EXPECT_FALSE(store.HasMarker());
    // Applicants go with the page and the held ads. Recruits, applied ids, the search level and
    // the player's own ad survive the reset.
    EXPECT_EQ(store.GetApplicantCount(), 0);
    EXPECT_EQ(store.GetRecruits().size(), 1u);
    EXPECT_TRUE(store.HasAppliedId(1));
    // The shown ids are kept apart from the page map. Reset empties the map but leaves this list,
    // while ClearPage empties both.
    EXPECT_EQ(store.GetShownIds(), std::vector<int>{1});
    EXPECT_TRUE(store.IsSearchLevel(30));
    EXPECT_EQ(store.GetOwnMemo(), "memo");
    EXPECT_EQ(store.GetOwnLevel(), 30);
}

} // namespace
