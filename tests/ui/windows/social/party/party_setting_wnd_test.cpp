// The party settings window in its three layouts and the invitation window: what OK asks of the
// game mode in each case, who may choose an option, and the member record's list colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "session/game_session.h"
#include "support/msg_text_overrides.h"
#include "support/ui_pictures.h"
#include "support/window_fixtures.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/party/party_setting_wnd.h"

namespace {

// One message to the game mode in a form that can be compared. Requests that carry a string keep
// it in the text, with the first number set to 0, so expected values need no addresses.
struct Request {
    int message;
    intptr_t a, b, c;
    std::string text;
    bool operator==(const Request&) const = default;
};

// GoogleTest prints values through this operator when a comparison fails; it has to stay in the
// namespace of Request to be found.
std::ostream& operator<<(std::ostream& out, const Request& r) {
    return out << "{" << r.message << ", " << r.a << ", " << r.b << ", " << r.c << ", \"" << r.text
               << "\"}";
}

// Notes the requests; the party name request deletes window 212 as the game mode does.
class RecordingPartyMode : public CMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) override {
        Request r{message, a, b, c, {}};
        // For these two messages the first argument is a pointer to characters. The text is copied
        // during the call, because the pointer need not stay valid afterwards, and the number is
        // cleared.
        if (message == MM_SET_PARTY_NAME || message == MM_REQ_INVITE_PARTY) {
            r.text = reinterpret_cast<const char*>(a);
            r.a = 0;
            // The deletion comes after the copy above, since the text may belong to the window
            // being deleted. It also happens while the window's own OK is still running, which
            // that code has to survive.
            if (message == MM_SET_PARTY_NAME)
                g_windowMgr.DeleteWindow(kPartySettingWnd2);
        }
        // Requests are kept in the order of arrival, and the expected lists depend on it: the name
        // must come before the creation.
        m_requests.push_back(r);
        return 0;
    }
    std::vector<Request> m_requests;
};

// Each test runs against a recording game mode and a chat window, so an action on a window can be
// judged by the requests it posts and the lines it prints. The party state is put into the session
// before a window is made, because the window picks its layout from it.
class PartySettingWndTest : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        Picture("btn_ok.bmp", 30, 18, 0x00FF00);
        Picture("btn_cancel.bmp", 30, 18, 0xFF0000);
        Mount();
        // The size matters to the placement test, which expects the window to be moved up to fit
        // in a height of 480.
        g_windowMgr.SetSize(640, 480);
        // The mode in use is remembered because the recording one is a member of the fixture: left
        // in place, the global pointer would outlive it.
        m_saved = g_modeMgr.m_curMode;
        g_modeMgr.m_curMode = &m_mode;
        // Each refusal gets a text of its own, so the chat line tells which check has spoken.
        m_texts.Set({{2073, "no name"}, {2072, "no one"}, {294, "not the leader"}});
        m_chat = AddChatWindow();
    }
    void TearDown() override {
        // The global pointer is put back before anything else is taken down, so the rest of the
        // teardown no longer reaches the recording mode.
        g_modeMgr.m_curMode = m_saved;
        g_session.ClearParty();
        g_session.m_partyExpShare = 0;
        g_session.m_partyItemOption1 = 0;
        g_session.m_partyItemOption2 = 0;
        m_texts.Restore();
        UIPictureTest::TearDown();
    }
    // One member record is enough for the session to count as having a party. The leader flag is
    // written in both cases, so a plain member does not inherit a flag from before.
    void JoinParty(bool leader) {
        MemberInfo own;
        own.m_value = 1;
        own.m_name = "Hero";
        g_session.UpdatePartyMember(own);
        g_session.m_isPartyLeader = leader ? 1 : 0;
    }
    // The result is null both when no window is made and when it has another type, so callers
    // check it before use.
    UIPartySettingWnd* Make(int id) {
        return dynamic_cast<UIPartySettingWnd*>(g_windowMgr.MakeWindow(id));
    }
    // Message 6 with a button's code is how a pressed button reaches its window; here it is sent
    // directly, with no sender.
    static void Press(UIWindow* window, int code) { window->SendMsg(nullptr, 6, code, 0, 0, 0); }
    static void Click(UIWindow* window, UIRadioBtn* radio) {
        // A fatal assertion leaves this helper only, and the calling test runs on; it also
        // requires the helper to return void.
        ASSERT_NE(radio, nullptr);
        radio->OnLBtnDown(1, 1);
        (void)window;
    }

    RecordingPartyMode m_mode;
    CMode* m_saved = nullptr;
    MsgTextOverrides m_texts;
    ChatLineLog* m_chat = nullptr;
};

TEST_F(PartySettingWndTest, TheHeightAndTheLayoutFollowTheParty) {
    UIPartySettingWnd* alone = Make(kPartySettingWnd);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->m_h, 180);
    EXPECT_EQ(alone->m_layout, UIPartySettingWnd::kNewParty);
    // A party that does not exist yet has no experience choice, so these pointers stay null and
    // code using them must know the layout.
    EXPECT_EQ(alone->m_expRadio[0], nullptr);
    EXPECT_EQ(alone->m_pickupRadio[0]->m_y, 5 + 37);
    // The first window has to go, so that the next Make builds one for the changed party state.
    g_windowMgr.DeleteWindow(kPartySettingWnd);

    JoinParty(true);
    UIPartySettingWnd* settings = Make(kPartySettingWnd);
    ASSERT_NE(settings, nullptr);
    // The window grows by 65, from 180 to 245, and the base of the item options moves down by the
    // same 65, from 5 to 70.
    EXPECT_EQ(settings->m_h, 245);
    EXPECT_EQ(settings->m_layout, UIPartySettingWnd::kSettings);
    ASSERT_NE(settings->m_expRadio[1], nullptr);
    EXPECT_EQ(settings->m_divideRadio[1]->m_y, 70 + 122);
    // The saved rectangle this narrow window writes never passes its check; its place, 280, 246,
    // puts the grown window's bottom past the screen's, so it stands just inside.
    EXPECT_EQ(settings->m_x, 280);
    // The place kept would put the bottom at 246 + 245 = 491, beyond 480, so the window is moved
    // up to 235.
    EXPECT_EQ(settings->m_y, 480 - 245);
    // 212 shares 53's place: making it shows the one settings window.
    EXPECT_EQ(g_windowMgr.MakeWindow(kPartySettingWnd2), settings);
}

// One press of OK: the party and session state before it, what the user types and clicks, and then
// the requests and chat lines it has to produce. A null name leaves the edit alone, while an empty
// one sets it to nothing.
struct OkCase {
    const char* name;
    int partyMembers; // 0: no party
    bool leader;
    int id;
    const char* typedName;
    int sessionExp;
    int clickPickup; // -1: no click
    std::vector<Request> expected;
    std::vector<std::string> lines;
};

// Joining the two bases gives each case the full fixture, with a fresh recording mode and so an
// empty request list.
class PartySettingOk : public PartySettingWndTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(PartySettingOk, SendsWhatTheCaseAsks) {
    const OkCase& c = GetParam();
    if (c.partyMembers)
        JoinParty(c.leader);
    // The option is set before the window is made, so the window starts from it and OK can compare
    // against it.
    g_session.m_partyExpShare = c.sessionExp;
    UIPartySettingWnd* window = Make(c.id);
    ASSERT_NE(window, nullptr);
    // The name edit does not exist in every layout, so the pointer is tested as well as the case.
    if (c.typedName && window->m_nameEdit)
        window->m_nameEdit->SetText(c.typedName);
    if (c.clickPickup >= 0)
        Click(window, window->m_pickupRadio[c.clickPickup]);
    // OK may delete the window, so nothing after this line goes through the pointer; only the
    // recorded requests and the chat are read.
    Press(window, 138);
    EXPECT_EQ(m_mode.m_requests, c.expected);
    EXPECT_EQ(ChatTexts(m_chat), c.lines);
}

// This is a creation with every choice left at 0. In the cases below, a click on pickup choice 1
// turns the second number into 1.
const Request kCreate{MM_REQ_CREATE_PARTY, 0, 0, 0, ""};

// In the case with a typed name, the recording mode deletes the window during the name request,
// yet the creation that follows must still carry pickup choice 1. The last argument makes the test
// names from the cases, so those must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartySettingOk,
    ::testing::Values(
        OkCase{"NoPartyNoName", 0, false, kPartySettingWnd2, "", 0, -1, {}, {"no name"}},
        OkCase{"NoPartyWithName",
               0,
               false,
               kPartySettingWnd2,
               "Wanderers",
               0,
               1,
               {{MM_SET_PARTY_NAME, 0, 0, 0, "Wanderers"}, {MM_REQ_CREATE_PARTY, 0, 1, 0, ""}},
               {}},
        OkCase{"NoPartyNameKnown", 0, false, kPartySettingWnd, nullptr, 0, -1, {kCreate}, {}},
        OkCase{"LeaderUnchanged", 1, true, kPartySettingWnd, nullptr, 0, -1, {}, {}},
        OkCase{"LeaderChanged",
               1,
               true,
               kPartySettingWnd,
               nullptr,
               0,
               1,
               {{MM_REQ_CHANGE_PARTY_OPTION, 0, 1, 0, ""}},
               {}},
        // The server's option 2 is shown as choice 0, which differs from it: the leader's OK
        // sends 0, with or without a change of the other options.
        OkCase{"LeaderSendsZeroForOptionTwo",
               1,
               true,
               kPartySettingWnd,
               nullptr,
               2,
               -1,
               {{MM_REQ_CHANGE_PARTY_OPTION, 0, 0, 0, ""}},
               {}},
        OkCase{"LeaderChangesWithOptionTwo",
               1,
               true,
               kPartySettingWnd,
               nullptr,
               2,
               1,
               {{MM_REQ_CHANGE_PARTY_OPTION, 0, 1, 0, ""}},
               {}},
        OkCase{"Member", 1, false, kPartySettingWnd, nullptr, 0, -1, {}, {}}),
    [](const ::testing::TestParamInfo<OkCase>& info) { return std::string(info.param.name); });

TEST_F(PartySettingWndTest, OkClosesTheWindowExceptForAMissingName) {
    ASSERT_NE(Make(kPartySettingWnd2), nullptr);
    Press(g_windowMgr.GetWindow(kPartySettingWnd2), 138);
    EXPECT_NE(g_windowMgr.GetWindow(kPartySettingWnd2), nullptr);
    // The window is still open from the refused OK. Making it again gives a usable window and does
    // not close it.
    auto* named = Make(kPartySettingWnd2);
    named->m_nameEdit->SetText("Wanderers");
    Press(named, 138);
    EXPECT_EQ(g_windowMgr.GetWindow(kPartySettingWnd2), nullptr);
    JoinParty(true);
    // The leader has changed nothing, so no request is due, but OK still closes the window.
    Press(Make(kPartySettingWnd), 138);
    EXPECT_EQ(g_windowMgr.GetWindow(kPartySettingWnd), nullptr);
}

TEST_F(PartySettingWndTest, AMemberCannotChooseAndIsTold) {
    JoinParty(false);
    UIPartySettingWnd* window = Make(kPartySettingWnd);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_expRadio[0]->m_enabled, 0);
    EXPECT_EQ(window->m_pickupRadio[0]->m_enabled, 0);
    // The message is sent by hand in the name of a disabled button, to show that the window itself
    // refuses a member's choice and does not rely on the button being disabled.
    window->SendMsg(window->m_pickupRadio[1], 6, 169, 0, 0, 0);
    EXPECT_EQ(window->m_itemPickup, 0);
    EXPECT_EQ(ChatTexts(m_chat), std::vector<std::string>{"not the leader"});
    EXPECT_EQ(m_chat->m_lines.back().colour, 0xFFFF64u);
}

TEST_F(PartySettingWndTest, AChoiceMarksItsGroupAndTheServersOptionsOverwriteIt) {
    JoinParty(true);
    UIPartySettingWnd* window = Make(kPartySettingWnd);
    ASSERT_NE(window, nullptr);
    // The click reaches the window through the radio button. The window then stores the choice and
    // marks exactly one button of the pair.
    Click(window, window->m_divideRadio[1]);
    EXPECT_EQ(window->m_itemDivide, 1);
    EXPECT_EQ(window->m_divideRadio[1]->m_state, 1);
    EXPECT_EQ(window->m_divideRadio[0]->m_state, 0);
    g_session.m_partyExpShare = 1;
    g_session.m_partyItemOption2 = 0;
    // Message 60 makes the window read the session's options again. The choice of 1, not yet
    // confirmed, gives way to the session's 0, and the experience mark moves to 1.
    window->SendMsg(nullptr, 60, 0, 0, 0, 0);
    EXPECT_EQ(window->m_itemDivide, 0);
    EXPECT_EQ(window->m_divideRadio[0]->m_state, 1);
    EXPECT_EQ(window->m_expRadio[1]->m_state, 1);
}

TEST_F(PartySettingWndTest, TheNewPartyWindowClosesWhenThePartyExists) {
    ASSERT_NE(Make(kPartySettingWnd), nullptr);
    // No party was put into the session here: in this layout the message alone closes the window,
    // so the pointer must not be used after it.
    g_windowMgr.GetWindow(kPartySettingWnd)->SendMsg(nullptr, 60, 0, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kPartySettingWnd), nullptr);
    // The named layout stays and marks only its item options.
    auto* named = Make(kPartySettingWnd2);
    ASSERT_NE(named, nullptr);
    g_session.m_partyItemOption1 = 1;
    named->SendMsg(nullptr, 60, 0, 0, 0, 0);
    EXPECT_NE(g_windowMgr.GetWindow(kPartySettingWnd2), nullptr);
    // The first item option of the session drives the pickup pair; the second drives the divide
    // pair, as the test before shows.
    EXPECT_EQ(named->m_pickupRadio[1]->m_state, 1);
}

TEST_F(PartySettingWndTest, CancelAndCloseDeleteTheWindow) {
    // Both codes, cancel and close, end the window, and each round needs a new one because the
    // last round deleted it.
    for (int code : {139, 155}) {
        ASSERT_NE(Make(kPartySettingWnd), nullptr);
        Press(g_windowMgr.GetWindow(kPartySettingWnd), code);
        EXPECT_EQ(g_windowMgr.GetWindow(kPartySettingWnd), nullptr) << code;
    }
}

TEST_F(PartySettingWndTest, TheInvitationAsksOncePerOkAndStaysOpen) {
    auto* window =
        dynamic_cast<UIPartyInvitationToWnd*>(g_windowMgr.MakeWindow(kPartyInvitationToWnd));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_w, 150);
    // With the edit still empty, OK prints a line and sends nothing, which the list of just two
    // requests further down confirms.
    Press(window, 138);
    EXPECT_EQ(ChatTexts(m_chat), std::vector<std::string>{"no one"});
    EXPECT_EQ(m_chat->m_lines.back().colour, 0x0000FFu);
    window->m_inviteEdit->SetText("Ayla");
    Press(window, 138);
    // The second press with the same name must send again: the window keeps no memory of whom it
    // has asked.
    Press(window, 138);
    const Request invite{MM_REQ_INVITE_PARTY, 0, 0, 0, "Ayla"};
    EXPECT_EQ(m_mode.m_requests, (std::vector<Request>{invite, invite}));
    EXPECT_EQ(g_windowMgr.GetWindow(kPartyInvitationToWnd), window);
    Press(window, 139);
    EXPECT_EQ(g_windowMgr.GetWindow(kPartyInvitationToWnd), nullptr);
}

TEST(MemberRecord, ListPositionsGiveTheirColoursAndMissesTheEmptyRecord) {
    // This test has no fixture, so it clears the shared session itself, here and again at the end.
    g_session.ClearParty();
    // Seventeen members fill positions 0 to 16, enough to reach the position that has a colour of
    // its own at the end.
    for (int i = 0; i < 17; ++i) {
        MemberInfo m;
        m.m_value = 1;
        m.m_name = "m" + std::to_string(i);
        m.m_mapName = "prontera.gat";
        g_session.UpdatePartyMember(m);
    }
    // The pairs probe the edges: position 0 stands alone, 3 and 15 share a colour, and 16 is the
    // first after them to differ.
    const std::vector<std::pair<int, uint32_t>> colours = {
        {0, 0xFF0A3278}, {3, 0xFF780000}, {15, 0xFF780000}, {16, 0xFF323232}};
    for (const auto& [position, colour] : colours)
        EXPECT_EQ(g_session.GetPartyMemberAt(size_t(position)).m_color, colour) << position;
    // The map was stored with the ending .gat and comes back with .rsw, so comparisons with a
    // member's map must use the latter.
    EXPECT_EQ(g_session.GetPartyMemberAt(0).m_mapName, "prontera.rsw");
    // Position 17 is one past the last member. The braces hold copies of both results, so the
    // references stay valid through the loop.
    for (const MemberInfo& miss :
         {g_session.GetPartyMemberAt(17), g_session.FindPartyMemberByName("nobody")}) {
        // A miss is reported by an empty record and not by an error; the value 0 sets it apart
        // from the stored ones, which have 1.
        EXPECT_EQ(miss.m_value, 0);
        EXPECT_TRUE(miss.m_name.empty());
        EXPECT_TRUE(miss.m_mapName.empty());
    }
    g_session.ClearParty();
}

} // namespace
