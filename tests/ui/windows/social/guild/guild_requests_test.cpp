// The guild pages and boxes on an entered map: the bytes their requests send reach the scripted
// zone peer (member positions, position edits, the notice, leaving, expelling, creating,
// disbanding and the emblem upload).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/window_messages.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "support/bitmap_writer.h"
#include "support/temp_folder.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/guild/guild_dialogs.h"
#include "ui/windows/social/guild/guild_info_manage_wnd.h"
#include "ui/windows/social/guild/guild_member_manage_wnd.h"
#include "ui/windows/social/guild/guild_notice_wnd.h"
#include "ui/windows/social/guild/guild_position_manage_wnd.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the value with its lowest byte first, as the packets carry it: 0x11223344 becomes 44 33
// 22 11.
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// Fills a text field of fixed width: "bye" in 40 bytes is three letters and 37 zeros. A text as
// long as the field or longer is cut at the width and gets no closing zero, so a caller that needs
// one has to write it.
void PutText(Bytes& b, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i)
        b.push_back(i < text.size() ? uint8_t(text[i]) : 0);
}

GuildMember Member(int account, int charId, int position) {
    GuildMember m;
    m.m_accountId = account;
    m.m_charId = charId;
    m.m_memberName = "m" + std::to_string(charId);
    m.m_positionId = position;
    return m;
}

// Runs the pages against a scripted zone connection and compares whole packets byte by byte. The
// ids are made of differing bytes, so a swapped field or a wrong byte order cannot pass unnoticed.
class GuildRequests : public ZoneMapModeTest {
protected:
    void BeforeZoneEntry() override {
        // The account id is saved here and put back after the zone is left, since g_session is
        // shared with the other tests.
        m_savedAccount = g_session.m_accountId;
        g_session.m_accountId = 0x0A0B0C0D;
        g_session.m_charId = 0x01020304;
    }
    void AfterZoneExit() override {
        g_session.m_accountId = m_savedAccount;
        g_session.m_charId = 0;
        g_windowMgr.RemoveAllWindows();
        g_guildInfo.Clear();
        g_session.m_guildTab = -1;
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        // A fatal failure or a skip inside the base SetUp only returns from that function, so it
        // has to be asked for here before the connection is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Throws away what entering the map has sent, so that the first bytes a test reads belong
        // to its own request.
        AllSent();
        g_guildInfo.m_guildId = 0x11223344;
        g_guildInfo.m_name = "Lions";
        g_guildInfo.m_masterName = "Ayla";
        g_guildInfo.m_guildMenuMask = 0xFF;
        g_guildInfo.m_isMaster = 1;
        g_session.SetCharName("Ayla");
    }
    // Opens a page and drops the requests it makes on opening. A test that uses Open therefore
    // sees only what its later commands send.
    template <class T> T* Open(int id) {
        auto* page = dynamic_cast<T*>(g_windowMgr.MakeWindow(id));
        AllSent(); // what the page asks for as it opens
        return page;
    }
    uint32_t m_savedAccount = 0;
};

TEST_F(GuildRequests, MemberPositionsGoInCharacterOrderOneEntryEach) {
    for (int i = 0; i < 3; ++i)
        g_guildInfo.m_positionTitles[i] = "p";
    // The members are listed with falling character ids (0x30, 0x20, 0x10), so a packet that
    // simply followed the list would have the wrong order.
    g_guildInfo.m_members = {Member(0xA1, 0x30, 1), Member(0xA2, 0x20, 1), Member(0xA3, 0x10, 0)};
    auto* page = Open<UIGuildMemberManageWnd>(kGuildMemberManageWnd);
    ASSERT_NE(page, nullptr);
    // The selected row says which member is meant, and the list message carries the new position,
    // here 2 for character 0x30.
    page->m_list.selected = 0;
    page->SendMsg(nullptr, kWndMsgListSelected, 2, 0, 0, 0);
    page->m_list.selected = 1;
    page->SendMsg(nullptr, kWndMsgListSelected, 2, 0, 0, 0);
    // The second choice for character 0x20 replaces its 2 with 3 instead of adding another entry.
    page->SendMsg(nullptr, kWndMsgListSelected, 3, 0, 0, 0); // changed twice: the last wins
    page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    // The length word is 28: a 4 byte header and two entries of 12 bytes, each with account,
    // character and position. Character 0x10 was never changed and is left out.
    Bytes want = {0x55, 0x01, 28, 0};
    for (uint32_t v : {0xA2u, 0x20u, 3u, 0xA1u, 0x30u, 2u})
        Put32(want, v);
    EXPECT_EQ(AllSent(), want);
}

TEST_F(GuildRequests, PositionEditsCarryTheirNameCutAtTheField) {
    GuildPosition p;
    p.m_positionId = 5;
    p.m_ranking = 2;
    p.m_payRate = 7;
    p.m_title = "old";
    g_guildInfo.m_positions = {p};
    auto* page = Open<UIGuildPositionManageWnd>(kGuildPositionManageWnd);
    ASSERT_NE(page, nullptr);
    page->OnDraw();
    UIEditCtrlVarId* name = page->m_nameEdits[0];
    ASSERT_NE(name, nullptr);
    // The name is committed when the edit loses the focus, so the focus is set before the text is
    // typed and dropped before OK is sent.
    g_windowMgr.SetFocusEdit(name);
    name->SetText("A name longer than the field");
    g_windowMgr.SetFocusEdit(nullptr);
    page->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    // The length word 44 covers the header (4), four values (16) and the name field (24). The
    // values are position id 5, rights 0, ranking 2 and pay rate 7.
    Bytes want = {0x61, 0x01, 44, 0};
    for (uint32_t v : {5u, 0u, 2u, 7u})
        Put32(want, v);
    // This text is exactly 24 characters long and fills the field, then its last letter "f" is
    // overwritten by the closing zero. What remains is the 23 bytes the edit lets through.
    PutText(want, "A name longer than the f", 24);
    want[want.size() - 1] = 0; // 23 bytes and the zero
    EXPECT_EQ(AllSent(), want);
}

TEST_F(GuildRequests, TheNoticeSendsTheJoinedLines) {
    auto* page = Open<UIGuildNoticeWnd>(kGuildNoticeWnd);
    ASSERT_NE(page, nullptr);
    page->m_subject->SetText("Meet");
    page->m_body[0]->SetText("a");
    page->m_body[1]->SetText("");
    page->m_body[2]->SetText("b");
    // No focus change has marked the fields as edited here, yet the command sends what they hold
    // at that moment. The empty second line vanishes from the body.
    page->SendMsg(nullptr, kWndMsgCommand, 231, 0, 0, 0);
    // This packet has no length word, as its size is fixed: 2 + 4 + 60 + 120 = 186 bytes.
    Bytes want = {0x6E, 0x01};
    Put32(want, 0x11223344);
    PutText(want, "Meet", 60);
    PutText(want, "a b ", 120);
    EXPECT_EQ(AllSent(), want);
}

TEST_F(GuildRequests, LeavingExpellingCreatingAndDisbanding) {
    // Each box sends one packet of fixed size, and Sent reads just the expected number of bytes,
    // so the packets are checked one after another on the same connection. The empty AllSent at
    // the end proves that none of them was longer or sent twice.
    auto* leave =
        dynamic_cast<UIGuildLeaveReasonDescWnd*>(g_windowMgr.MakeWindow(kGuildLeaveReasonDescWnd));
    ASSERT_NE(leave, nullptr);
    leave->m_reason->SetText("bye");
    leave->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    Bytes want = {0x59, 0x01};
    // Leaving names the player's own ids from the session in the order guild, account, character.
    // With the 40 byte reason the packet has 54 bytes.
    for (uint32_t v : {0x11223344u, 0x0A0B0C0Du, 0x01020304u})
        Put32(want, v);
    PutText(want, "bye", 40);
    EXPECT_EQ(Sent(want.size()), want);

    auto* ban =
        dynamic_cast<UIGuildBanReasonDescWnd*>(g_windowMgr.MakeWindow(kGuildBanReasonDescWnd));
    ASSERT_NE(ban, nullptr);
    // The box for expelling cannot take its ids from the session, so the set-up message hands it
    // the address of guild, account and character, in the order the packet uses.
    const int32_t who[3] = {0x11223344, 0x55, 0x66};
    ban->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(who), 0, 0, 0);
    ban->m_reason->SetText("rude");
    ban->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    want = {0x5B, 0x01};
    for (uint32_t v : {0x11223344u, 0x55u, 0x66u})
        Put32(want, v);
    PutText(want, "rude", 40);
    EXPECT_EQ(Sent(want.size()), want);

    // One class serves two windows, and the id it is made with decides the request. As
    // kCreateGuildWnd it sends the character id and a 24 byte guild name.
    auto* create = dynamic_cast<UICreateGuildWnd*>(g_windowMgr.MakeWindow(kCreateGuildWnd));
    ASSERT_NE(create, nullptr);
    create->m_name->SetText("Wolves");
    create->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    want = {0x65, 0x01};
    Put32(want, 0x01020304);
    PutText(want, "Wolves", 24);
    EXPECT_EQ(Sent(want.size()), want);

    // Made as kCreateGuildWnd2, the same OK command asks to disband instead: the typed name goes
    // out alone in a 40 byte field, without any id.
    auto* disband = dynamic_cast<UICreateGuildWnd*>(g_windowMgr.MakeWindow(kCreateGuildWnd2));
    ASSERT_NE(disband, nullptr);
    disband->m_name->SetText("Lions");
    disband->SendMsg(nullptr, kWndMsgCommand, 138, 0, 0, 0);
    want = {0x5D, 0x01};
    PutText(want, "Lions", 40);
    EXPECT_EQ(Sent(want.size()), want);
    EXPECT_TRUE(AllSent().empty());
}

TEST_F(GuildRequests, TheEmblemGoesUpFromTheMasterOnly) {
    TempFolder base;
    char saved[128];
    // The base folder is a global buffer, so its text is copied here and written back at the end.
    // In between it points at a temporary folder whose "emblem" folder holds a single picture.
    std::snprintf(saved, sizeof saved, "%s", g_baseDir);
    std::snprintf(g_baseDir, sizeof g_baseDir, "%s", base.Path().c_str());
    std::filesystem::create_directories(std::filesystem::path(base.Path()) / "emblem");
    const Bytes file = MakeSolidBmp(24, 24, 0x204060);
    std::ofstream(std::filesystem::path(base.Path()) / "emblem" / "lion.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    g_session.m_isGuildEmblemOn = 1;
    // The same clicks run first as a plain member and then as the master, so the two passes differ
    // only in m_isMaster.
    for (int master : {0, 1}) {
        g_guildInfo.m_isMaster = master;
        auto* page = Open<UIGuildInfoManageWnd>(kGuildInfoManageWnd);
        ASSERT_NE(page, nullptr);
        page->SendMsg(nullptr, kWndMsgCommand, 232, 0, 0, 0);
        // Selects the first entry of the emblem list, which can only be lion.bmp.
        page->SendMsg(nullptr, kWndMsgListSelected, 0, 0, 0, 0);
        const Bytes got = AllSent();
        // The request for the emblem is 6 bytes, the id word and the guild id. Both roles send it,
        // and for the master it follows the upload.
        Bytes ask = {0x51, 0x01};
        Put32(ask, 0x11223344);
        if (!master) {
            EXPECT_EQ(got, ask); // only the emblem asked back
        } else {
            // The master's bytes are the upload, a 4 byte header with the emblem data, followed by
            // the 6 byte request.
            ASSERT_EQ(got.size(), 4 + page->m_emblemBytes.size() + ask.size());
            EXPECT_EQ(got[0], 0x53);
            EXPECT_EQ(got[1], 0x01);
            // The length word has its low byte first and counts the header along with the data.
            EXPECT_EQ(size_t(got[2] | got[3] << 8), 4 + page->m_emblemBytes.size());
            // Dropping 4 bytes in front and the 6 byte request at the back leaves the picture data
            // as the page prepared it.
            EXPECT_EQ(Bytes(got.begin() + 4, got.end() - 6), page->m_emblemBytes);
        }
        // The page is removed so that the next pass builds a new one under the other role.
        g_windowMgr.RemoveAllWindows();
    }
    std::snprintf(g_baseDir, sizeof g_baseDir, "%s", saved);
}

} // namespace
