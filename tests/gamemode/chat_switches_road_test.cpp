// Switches the player types into the chat line, as a keyboard gives them: keys and text go
// through the window layer into the game mode on the fixture map, the zone server is a scripted
// peer. "/tingonly" leaves only the button sound audible, "/effect" stops and starts the effects
// the server asks for, and "/resetskill" makes the skill being raised start again from nothing.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/app_globals.h"
#include "app/client_info.h"
#include "app/main_window.h"
#include "app/sound_play_wave.h"
#include "common/client_locale.h"
#include "effects/byid/vel_effect.h"
#include "files/res_mgr.h"
#include "files/wave.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "platform/sound/sound_driver.h"
#include "platform/sound/sound_system.h"
#include "platform/window/native_window.h"
#include "platform/window/window.h"
#include "session/game_session.h"
#include "support/play_session_packets.h"
#include "support/sound_fixtures.h"
#include "support/zone_map_mode_test.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/world.h"

namespace {

using play_session::Bytes;
using play_session::Out;

constexpr int kScreenW = 640, kScreenH = 480;
constexpr uint32_t kOwnId = 2000001;
// An effect that is no one of those that always run.
constexpr int kPlainEffect = 10;
constexpr int kBash = 5;

class ChatSwitchesRoad : public ZoneMapModeTest {
protected:
    TestDeviceSetup DeviceSetup() const override {
        return TestDeviceSetup{.width = kScreenW, .height = kScreenH};
    }
    bool KeepsEntryWindows() const override { return true; }
    void BeforeZoneEntry() override {
        m_saved = Saved{g_serviceType, g_isAppActive, g_session.m_accountId, g_session.isEffectOn};
        g_serviceType = 0;
        SetupLanguage();
        g_session.m_accountId = kOwnId;
        g_session.isEffectOn = 1;
        g_session.SetCharName("Ann");
        // The slash commands as the data load makes them.
        g_session.BuildSlashCommandTable();
        g_windowMgr.SetSize(kScreenW, kScreenH);
        // Without the chat mode the input line is always open.
        g_windowMgr.m_bCanSetChatMode = 0;
        g_isQuitting = 0;
        g_isAppActive = 1;
        ASSERT_EQ(CreateMainWindow(nullptr, SW_SHOW), 1);
        PumpMessages();
    }
    void AfterZoneExit() override {
        StopSound();
        g_windowMgr.RemoveAllWindows();
        if (g_hMainWnd)
            DestroyMainWindow();
        g_windowMgr.m_bCanSetChatMode = 1;
        g_windowMgr.m_isChatInputOn = 0;
        g_session.m_chatTabList.clear();
        g_session.m_subChatWndList.clear();
        g_session.m_chatLayoutLoaded = false;
        g_session.SetCharName("");
        g_session.m_skillList.clear();
        g_session.m_skillTree[0].clear();
        g_session.m_skillRaiseNotes.clear();
        g_session.m_skillRaisePending.clear();
        g_buttonSoundOnly = 0;
        g_chatText.clear();
        g_serviceType = m_saved.serviceType;
        g_isAppActive = m_saved.appActive;
        g_session.m_accountId = m_saved.account;
        g_session.isEffectOn = m_saved.effectsOn;
    }
    void SetUp() override {
        ZoneMapModeTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AllSent(); // the entry's requests
        m_chat = dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(kNewChatWnd));
        ASSERT_NE(m_chat, nullptr);
        ASSERT_NE(m_chat->m_chatEdit, nullptr);
        m_mode->m_world->m_player->m_gid = kOwnId;
        Frame();
    }

    Uint32 WindowId() const { return SDL_GetWindowID(platform::NativeWindowOf(g_hMainWnd)); }
    void PushKey(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = WindowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
    }
    // The line typed letter by letter and sent with Enter, then one frame.
    void TypeLine(const std::string& text) {
        for (char c : text) {
            const SDL_Scancode code = SDL_GetScancodeFromKey(SDL_Keycode(c));
            PushKey(code, true);
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = WindowId();
            e.text.text[0] = c;
            SDL_PushEvent(&e);
            PushKey(code, false);
        }
        PushKey(SDL_SCANCODE_RETURN, true);
        PushKey(SDL_SCANCODE_RETURN, false);
        Frame();
    }
    void Frame() { m_mode->OnUpdate(); }
    // ---- sound: two waves in the data folder, mixed into the loopback output
    void StartSound() {
        std::filesystem::create_directories(m_folder->root / "data/wav");
        ASSERT_TRUE(
            MakeToneFile((m_folder->root / "data/wav/hit.wav").string(), 0.5, 22050, 1, 0.5));
        ASSERT_TRUE(MakeToneFile((m_folder->root / u8"data/wav/버튼소리.wav").string(), 0.5, 22050,
                                 1, 0.5));
        g_fileMgr.ForgetDiskListings();
        RegisterWaveResources();
        platform::sound::SetOutput(platform::sound::Output::Loopback);
        SoundStartupSettings settings;
        settings.soundMode = 1;
        ASSERT_TRUE(SoundStartup(settings));
        g_isSoundReady = 1;
        m_soundStarted = true;
    }
    void StopSound() {
        if (!m_soundStarted)
            return;
        SoundShutdown();
        g_isSoundReady = 0;
        m_soundStarted = false;
    }
    // The zone server's sound at the player, mixed for a tenth of a second.
    bool HeardFromServer(const std::string& wave) {
        Serve(Out(PACKET_ZC_SOUND).Text(2, wave).U8(26, 0));
        Frame();
        std::vector<float> mix(4410 * 2);
        EXPECT_TRUE(RenderSound(mix.data(), 4410));
        StopAllSamples();
        return Peak(mix) > 0.1f;
    }

    // ---- effects the server starts on the player
    size_t PlayerEffects() const {
        size_t n = 0;
        for (const CVelEffect* effect : m_mode->m_world->m_player->m_effectList)
            n += effect && effect->m_effectId == kPlainEffect;
        return n;
    }
    void ServePlayerEffect() {
        Serve(Out(PACKET_ZC_ACTOR_EFFECT).U32(2, kOwnId).U32(6, kPlainEffect));
        Frame();
    }

    struct Saved {
        int serviceType, appActive;
        uint32_t account;
        int effectsOn;
    } m_saved{};
    UINewChatWnd* m_chat = nullptr;
    bool m_soundStarted = false;
};

TEST_F(ChatSwitchesRoad, TingOnlyLeavesOnlyTheButtonSoundUntilItIsTypedAgain) {
    StartSound();
    if (HasFatalFailure())
        return;
    const std::string button = CodePageLiteral("버튼소리.wav", 949);
    EXPECT_TRUE(HeardFromServer("hit.wav")) << "every sound plays at first";

    TypeLine("/tingonly");
    EXPECT_FALSE(HeardFromServer("hit.wav"));
    EXPECT_TRUE(HeardFromServer(button));

    TypeLine("/tingonly");
    EXPECT_TRUE(HeardFromServer("hit.wav"));
}

TEST_F(ChatSwitchesRoad, TheSoundSwitchTurnedOnEndsTheButtonOnlySound) {
    StartSound();
    if (HasFatalFailure())
        return;
    TypeLine("/tingonly");
    TypeLine("/sound");
    EXPECT_FALSE(HeardFromServer("hit.wav")) << "effect sounds off";
    TypeLine("/sound");
    EXPECT_TRUE(HeardFromServer("hit.wav")) << "turned on, every sound plays again";
}

TEST_F(ChatSwitchesRoad, TheEffectSwitchStopsAndStartsTheServersEffects) {
    ServePlayerEffect();
    const size_t first = PlayerEffects();
    EXPECT_GT(first, 0u) << "effects are shown at first";

    TypeLine("/effect");
    EXPECT_EQ(AllSent(), Bytes({0x1D, 0x02, 1, 0, 0, 0}));
    ServePlayerEffect();
    EXPECT_EQ(PlayerEffects(), first) << "no effect is made while they are off";

    TypeLine("/effect");
    EXPECT_EQ(AllSent(), Bytes({0x1D, 0x02, 0, 0, 0, 0}));
    ServePlayerEffect();
    EXPECT_GT(PlayerEffects(), first);
}

TEST_F(ChatSwitchesRoad, ASkillResetMakesTheSkillBeingRaisedStartFromNothing) {
    // The skill tree the data scripts give: bash learnt at level 3.
    SkillInfo tree;
    tree.m_valid = 1;
    tree.m_skillId = kBash;
    tree.m_level = 3;
    g_session.m_skillTree[0].push_back(tree);
    // The server grants level 5: the tree notes it is raised from 3.
    Serve(Out(PACKET_ZC_SKILL_ADD).U16(2, kBash).U32(4, 1).U16(8, 5).U8(38, 1));
    Frame();
    int from = -1;
    g_session.GetSkillRaiseFromLevel(from, 0, kBash);
    ASSERT_EQ(from, 3);

    TypeLine("/resetskill");
    EXPECT_EQ(AllSent(), Bytes({0x97, 0x01, 1, 0}));
    from = -1;
    g_session.GetSkillRaiseFromLevel(from, 0, kBash);
    EXPECT_EQ(from, 0) << "the levels went back with the reset";

    // The reset of the statuses leaves the skills' notes alone.
    g_session.m_skillRaiseNotes[kBash].first = 2;
    TypeLine("/resetstate");
    EXPECT_EQ(AllSent(), Bytes({0x97, 0x01, 0, 0}));
    g_session.GetSkillRaiseFromLevel(from, 0, kBash);
    EXPECT_EQ(from, 2);
}

} // namespace
