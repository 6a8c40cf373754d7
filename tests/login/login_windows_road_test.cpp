// The whole login road through its windows against the scripted servers: the warning's OK, the
// account and password typed into the login window, the server chosen, a character made and chosen,
// the second password clicked on the keypad, the map chosen from the zone list, up to the zone
// hand-over; every screen is captured and must not be blank where its window lies.

#include <filesystem>
#include <fstream>
#include <utility>

#include "common/client_locale.h"
#include "demo_folder.h"
#include "files/action.h"
#include "files/bitmap_res.h"
#include "files/file_mgr.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "login_fixture.h"
#include "net/packet_ids.h"
#include "net/protocol_settings.h"
#include "render/device/sprite_resource_seams.h"
#include "session/game_session.h"
#include "startup/client_info_seams.h"
#include "support/login_road_driver.h"
#include "ui/windows/account/second_password_wnd.h"

namespace {

const AccountRow kWalker{"walker", "pwXq7zz9", 0x01020304u, 0x11111111u, 0x22222222u, 1};

// The warning screen's OK and Cancel box.
constexpr int kNoticeWnd = 20;

// The keypad's button of digit 0; the others follow.
constexpr int kFirstDigit = 247;

class LoginWindowsRoad : public LoginRoad {
protected:
    void SetUp() override {
        LoginRoad::SetUp();
        // The client information reads its tables and chooses its language as the program's.
        InstallClientInfoSeams();
        // The whole screen, so that every window is captured where it lies.
        TestDeviceSetup screen;
        screen.width = 640;
        screen.height = 480;
        ASSERT_TRUE(StartTestDevice(screen));
        InstallSpriteResourceSeams();
        RegisterPictureResources();
        RegisterSpriteResources();
        RegisterActionResources();
    }
    void TearDown() override {
        GetResMgr().UnloadAll();
        g_fileMgr.Clear();
        RemoveClientInfoSeams();
        LoginRoad::TearDown();
    }
    // The demo's pictures and sprites, with a client-information file that names the account
    // server at port: the demo's own, on a service whose account is typed in.
    void MountData(uint16_t port) {
        std::string error;
        ASSERT_TRUE(WriteDemoFolder(m_data.Path(), port, &error)) << error;
        std::string info = DemoClientInfo(port);
        for (auto [from, to] : {std::pair<std::string, std::string>{">france<", ">america<"},
                                {"<langtype>18<", "<langtype>1<"}}) {
            const size_t at = info.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            info.replace(at, from.size(), to);
        }
        std::filesystem::create_directories(m_data.File("data"));
        std::ofstream(m_data.File("data/typed_clientinfo.xml"), std::ios::binary) << info;
        g_fileMgr.Clear();
        g_fileMgr.SetDiskRoot(m_data.Path());
        ASSERT_TRUE(g_fileMgr.AddPak(kDemoArchiveName));
        LoadClientInfo("typed_clientinfo.xml");
        ASSERT_NE(GetClientInfoRoot(), nullptr);
        ASSERT_EQ(g_serviceType, kServiceAmerica);
    }
    // A frame as the mode's loop runs it, then the player. The clock moves slowly so that no
    // keep-alive falls between the scripted packets.
    // Until the mode manager is asked for the game mode, or the player is stuck.
    bool Drive(LoginRoadDriver& driver) {
        bool stuck = false;
        PumpUntil(
            [&] {
                m_clock.Advance(2);
                m_mode.ApplyPendingState();
                m_mode.OnUpdate();
                stuck = !driver.AfterFrame() && !driver.Finished();
            },
            [&] { return stuck || g_modeMgr.m_nextModeType == 1; }, 120000);
        return driver.Finished();
    }
    TempFolder m_data;
};

TEST_F(LoginWindowsRoad, TypedAccountToTheZoneHandOverThroughEveryWindow) {
    ScriptedLoginPeer account, chars, zone;
    account.Accept();
    account.Expect(Packet(
        0x0064, Cat({Le32(1), Field(kWalker.name, 24), Field(kWalker.password, 24), Bytes{1}})));
    account.Send(
        AccountAccept(kWalker, {ServerRow{{127, 0, 0, 1}, chars.Port(), "Midgard", 10, 0, 0}}));
    chars.Accept();
    chars.Expect(Packet(0x0065, Cat({Le32(kWalker.accountId), Le32(kWalker.loginId1),
                                     Le32(kWalker.loginId2), Le16(0), Bytes{kWalker.sex}})));
    chars.Send(Le32(kWalker.accountId));
    chars.Send(CharacterList({}));
    // The account has a second password: seed 7, value 8, state 1 (enter it).
    chars.Send(Packet(PACKET_HC_SECOND_PASSWORD_STATE, Cat({Le32(7), Le32(8), Le16(1)})));
    chars.Take(10); // the code, as keypad positions
    chars.Send(Packet(PACKET_HC_SECOND_PASSWORD_STATE, Cat({Le32(9), Le32(8), Le16(0)})));
    chars.Take(31); // the make request
    CharacterRow made{501, "Walker", 0, 0, 1, "prontera.gat"};
    chars.Send(Packet(PACKET_HC_CHAR_MADE, CharacterRecord(made)));
    chars.Expect(Packet(0x0066, Bytes{0}));
    chars.Send(Packet(PACKET_HC_ZONE_LIST,
                      Cat({Le32(1), Field("closed.gat", 16), Le32(0), Field("prontera.gat", 16),
                           Le32(0), Field("izlude.gat", 16)}),
                      true));
    chars.Take(4); // the chosen map
    chars.Send(ZoneAddress(501, "izlude.gat", zone.Port()));
    zone.Accept();
    zone.Take(19);
    zone.Send(ZoneAccept(777, 0x12, 0x34, 0x56));
    // Each waits as long as the whole road may take on a loaded machine; the zone server from
    // the zone list on.
    for (ScriptedLoginPeer* p : {&account, &chars, &zone})
        p->m_stepTimeoutMs = 60000;
    account.Start();
    chars.Start();
    MountData(account.Port());
    m_mode.RequestState(kLoginNotice); // the warning screen comes first

    const int digits[4] = {3, 1, 4, 1};
    std::string positions;
    LoginRoadDriver driver;
    driver.Screen("warning", kNoticeWnd,
                  [] { LoginRoadDriver::Press(kNoticeWnd, LoginRoadDriver::kOk); });
    driver.ChooseFromList("account server choice", 2);
    driver.LogIn(kWalker.name, kWalker.password);
    driver.ChooseFromList("server list", 6);
    driver.Screen("second password", LoginRoadDriver::kSecondPasswordWnd, [&] {
        auto* keypad = dynamic_cast<UISecondPasswordInputWnd*>(
            LoginRoadDriver::Find(LoginRoadDriver::kSecondPasswordWnd));
        ASSERT_NE(keypad, nullptr);
        for (int d : digits) {
            positions += std::to_string(keypad->FindDigitPosition(d));
            LoginRoadDriver::Press(LoginRoadDriver::kSecondPasswordWnd, kFirstDigit + d);
        }
        LoginRoadDriver::Press(LoginRoadDriver::kSecondPasswordWnd, LoginRoadDriver::kOk);
    });
    driver.MakeCharacter("Walker");
    driver.PlayCharacter(1);
    driver.Screen(
        "zone list", LoginRoadDriver::kListWnd,
        [&] {
            zone.Start();
            LoginRoadDriver::Press(LoginRoadDriver::kListWnd, LoginRoadDriver::kOk);
        },
        [this] { return m_mode.m_state == kLoginZoneSelect; });

    EXPECT_TRUE(Drive(driver)) << "stopped at " << driver.Waiting();
    for (ScriptedLoginPeer* p : {&account, &chars, &zone})
        EXPECT_TRUE(p->Finish()) << ::testing::PrintToString(p->Problems());
    EXPECT_EQ(g_modeMgr.m_nextModeType, 1);
    EXPECT_EQ(std::string(g_modeMgr.m_nextWorld), "izlude.rsw");
    EXPECT_TRUE(g_seenBoxes.empty()) << ::testing::PrintToString(BoxTexts());
    ASSERT_EQ(driver.Shots().size(), 9u);
    for (const LoginRoadDriver::Shot& shot : driver.Shots())
        EXPECT_GT(shot.colours, 1) << shot.screen;

    const std::vector<Bytes> got = chars.Received();
    ASSERT_EQ(got.size(), 5u);
    // The second password: the value echoed and the clicked digits as their keypad positions.
    EXPECT_EQ(got[1], Packet(0x08B8, Cat({Le32(8), Field(positions, 4)})));
    // The make request: the typed name in the chosen slot.
    EXPECT_EQ(Bytes(got[2].begin(), got[2].begin() + 27),
              Packet(0x0970, Cat({Field("Walker", 24), Bytes{0}})));
    // The map chosen from the two that can be: its index in the zone list.
    ASSERT_EQ(got[4].size(), 4u);
    EXPECT_EQ(got[4][0] | got[4][1] << 8, 0x0841);
    EXPECT_EQ(got[4][2], 0);
    EXPECT_TRUE(got[4][3] == 1 || got[4][3] == 2);
}

} // namespace
