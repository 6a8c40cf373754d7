// The answers to what a player types into the chat line, in the running client: started in the
// demo folder against the demo server, the character made and entered, each line typed key by key
// as SDL delivers a keyboard to the main window, and the answer read back from the chat window's
// first tab, the one a new player has, and from the drawn screen where the answer's row stands.
// A whisper to a name nobody has is answered by the server. The whole play is one run of the
// client: it starts once in a process, as the program does.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/player.h"
#include "app/app_globals.h"
#include "app/frame_timer.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/sound_play_wave.h"
#include "demo_client_fixture.h"
#include "demo_folder.h"
#include "demo_steps.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "gamemode/game_mode.h"
#include "login/login_mode.h"
#include "platform/window/native_window.h"
#include "session/game_session.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"
#include "support/login_road_driver.h"
#include "support/main_window_keys.h"
#include "support/test_device.h"
#include "text/msg_string.h"
#include "ui/controls/chat_his_box.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/whisper_wnd.h"
#include "world/view.h"
#include "world/world.h"

namespace {

constexpr int kScreenW = 640;
// Frames between an answer's arrival and the look at the screen: it is drawn by then.
constexpr int kDrawFrames = 3;
// The colours the answers are printed in (0x00BBGGRR).
constexpr uint32_t kSwitchColour = 0x64FFFF;
constexpr uint32_t kHelpColour = 0xFFFF64;
constexpr uint32_t kNoticeColour = 0x00FFFF;
// The demo data's first help text.
constexpr char kFirstHelpText[] = "/sit, /stand: sit down or stand up";
constexpr char kUnknownName[] = "Nobody";

LoginRoadDriver* g_driver = nullptr;
std::vector<std::string> g_shownBoxes;

// ---- the keyboard, as SDL delivers it to the main window

void Key(SDL_Scancode code) {
    PressMainWindowKey(code);
}
void Type(const std::string& text) {
    TypeIntoMainWindow(text);
}
void TypeLine(const std::string& text) {
    Type(text);
    Key(SDL_SCANCODE_RETURN);
}

// ---- what the chat shows

UINewChatWnd* Chat() {
    return dynamic_cast<UINewChatWnd*>(g_windowMgr.GetWindow(kNewChatWnd));
}
// The first tab's box: the tab a player has who never changed the chat layout.
UIChatHisBox* DefaultTab() {
    UINewChatWnd* chat = Chat();
    return chat && !chat->m_tabBoxes.empty() ? chat->m_tabBoxes[0] : nullptr;
}
UIWhisperWnd* WhisperWindowOf(const std::string& name) {
    auto it = g_windowMgr.m_whisperWnds.find(name);
    return it == g_windowMgr.m_whisperWnds.end() ? nullptr : it->second;
}

// Pixels of the drawn screen near the colour (0x00BBGGRR) in the box's row where its newest
// written line of that colour is drawn; -1 when that row is out of the box's view or the box off
// the screen.
int AnswerRowInk(const UIChatHisBox* box, uint32_t colour) {
    if (!box || box->m_x < 0 || box->m_y < 0)
        return -1;
    int last = int(std::min(box->m_rows.size(), box->m_lineColours.size())) - 1;
    // A blank row (a tip of one space) shows no ink.
    while (last >= 0 && (box->m_lineColours[size_t(last)] != colour ||
                         box->m_rows[size_t(last)].find_first_not_of(' ') == std::string::npos))
        --last;
    const int row = last - box->m_firstRow;
    if (last < 0 || row < 0 || row >= box->Visible())
        return -1;
    int left = 0, top = 0;
    box->GetGlobalCoor(left, top);
    top += row * box->m_rowHeight;
    const std::vector<uint32_t> screen = ReadTestPicture();
    if (screen.empty())
        return -1;
    const int screenH = int(screen.size() / kScreenW);
    const int r = int(colour & 0xFF), g = int(colour >> 8 & 0xFF), b = int(colour >> 16 & 0xFF);
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(top + box->m_rowHeight, screenH); ++y)
        for (int x = std::max(left, 0); x < std::min(left + box->m_w, kScreenW); ++x) {
            const uint32_t p = screen[size_t(y) * kScreenW + size_t(x)];
            n += std::abs(int(p >> 16 & 0xFF) - r) < 12 && std::abs(int(p >> 8 & 0xFF) - g) < 12 &&
                 std::abs(int(p & 0xFF) - b) < 12;
        }
    return n;
}

// ---- the play: steps that each act once and then wait for what shows they happened

using Step = DemoStep;
DemoStepPlay g_play;

// What a typed line brought: the whole lines the box took since, and its newest row's ink.
struct Answer {
    std::string typed;
    std::vector<std::string> lines;
    uint32_t colour = 0;
    int ink = -1;
};

// Something typed, and the lines of the answer's colour the box took for it once they have been
// drawn; lines of others (a passer-by's chat) are not its answer.
Step Answered(std::string name, std::function<void()> type, std::function<UIChatHisBox*()> box,
              uint32_t colour, std::vector<Answer>& answers) {
    auto start = std::make_shared<size_t>(0);
    auto waited = std::make_shared<int>(0);
    return {name,
            [type, box, start] {
                UIChatHisBox* b = box();
                *start = b ? b->m_sourceTexts.size() : 0;
                type();
            },
            [name, box, colour, start, waited, &answers] {
                UIChatHisBox* b = box();
                std::vector<std::string> lines;
                for (size_t i = b ? *start : 0; b && i < b->m_sourceTexts.size(); ++i)
                    if (b->m_sourceColours[i] == colour)
                        lines.push_back(b->m_sourceTexts[i]);
                if (lines.empty() || ++*waited < kDrawFrames)
                    return false;
                answers.push_back({name, lines, colour, AnswerRowInk(b, colour)});
                return true;
            }};
}
// A line typed into the open chat line and sent with Enter.
Step Typed(const std::string& line, std::function<UIChatHisBox*()> box, uint32_t colour,
           std::vector<Answer>& answers) {
    return Answered(
        line, [line] { TypeLine(line); }, box, colour, answers);
}

// The whisper line: Tab to the name box, the name, Tab back, the text, Enter.
void TypeWhisper(const std::string& name, const std::string& text) {
    Key(SDL_SCANCODE_TAB);
    Type(name);
    Key(SDL_SCANCODE_TAB);
    TypeLine(text);
}

using DrivenLoginMode = RoadLoginMode<g_driver, g_shownBoxes>;

// The real game mode with the steps of the play after each frame.
class TypingGameMode : public CGameMode {
public:
    void OnUpdate() override {
        CGameMode::OnUpdate();
        g_play.Frame();
    }
};

CGameMode* Game() {
    return g_modeMgr.GetGameMode();
}

std::function<bool()> AfterFrames(int frames) {
    auto left = std::make_shared<int>(frames);
    return [left] { return --*left <= 0; };
}

class DemoChatAnswers : public DemoClientTest {
protected:
    DemoChatAnswers() : DemoClientTest("3c8e51d07a9f24b6") {}
    void SetUp() override {
        DemoClientTest::SetUp();
        if (HasFatalFailure())
            return;
        g_shownBoxes.clear();
        g_play.Start({});
        UseModes<DrivenLoginMode, TypingGameMode>();
    }
    void TearDown() override {
        g_driver = nullptr;
        g_play.Start({});
        g_session.AutoOpen1to1Window = 1;
        DemoClientTest::TearDown();
    }
    // The launched client through the login road into the first map, the chat line opened with
    // Enter as the data's keys have it, then the play's steps.
    void Play(std::vector<Step> steps) {
        g_play.steps = {{"see the map", nullptr,
                         [] {
                             return Game() && Game()->m_world && Game()->m_world->m_player &&
                                    Chat() && g_windowMgr.GetWindow(kButtonsOfBasicWnd);
                         }},
                        {"let it settle", nullptr, AfterFrames(30)},
                        {"open the chat line", [] { Key(SDL_SCANCODE_RETURN); },
                         [] { return g_windowMgr.m_isChatInputOn != 0; }}};
        g_play.steps.insert(g_play.steps.end(), steps.begin(), steps.end());
        LoginRoadDriver driver;
        driver.ChooseFromList("account server choice", 2);
        driver.ChooseFromList("server list", 6);
        driver.MakeCharacter("Walker");
        driver.PlayCharacter(1);
        g_driver = &driver;
        g_modeMgr.m_running = 1; // as in a fresh process, whatever ran before
        g_isQuitting = 0;
        std::unique_ptr<StartupSteps> startup = MakeProductionStartupSteps();
        EXPECT_EQ(WinMain(*startup, LauncherCommandLine()), 0);
        EXPECT_TRUE(driver.Finished()) << "stopped at " << driver.Waiting();
        EXPECT_TRUE(g_play.Finished()) << "stopped at " << g_play.Reached();
        EXPECT_TRUE(m_systemBoxes.empty()) << ::testing::PrintToString(m_systemBoxes);
        EXPECT_TRUE(g_shownBoxes.empty()) << ::testing::PrintToString(g_shownBoxes);
    }
};

// A switch typed twice: what the first prints depends on where the program started it.
struct Switch {
    const char* typed;
    int onMsg, offMsg;
    std::function<int()> flag;
};

TEST_F(DemoChatAnswers, EachTypedCommandAndAWhisperToNobodyIsAnsweredWhereThePlayerSeesIt) {
    const Switch switches[] = {
        {"/tingonly", 1498, 1499, [] { return g_buttonSoundOnly; }},
        {"/sound", 27, 28, [] { return g_isSoundOn; }},
        {"/effect", 23, 24, [] { return g_session.isEffectOn; }},
        {"/skip", 29, 30, [] { return g_frameSkip; }},
        {"/miss", 317, 318, [] { return g_session.m_bMakeMissEffect; }},
        {"/camera", 319, 320, [] { return g_isFixedCamera; }},
        {"/notrade", 805, 806, [] { return g_chatCommandFlags.noTrade; }},
    };
    std::vector<Answer> answers;
    // The texts the answers must be, by the state when their line is typed.
    std::vector<std::vector<std::string>> expected;
    std::vector<Step> steps;
    for (const Switch& s : switches)
        for (int twice = 0; twice < 2; ++twice) {
            Step step = Typed(s.typed, DefaultTab, kSwitchColour, answers);
            step.act = [act = step.act, &s, &expected] {
                expected.push_back({GetMsgStr(s.flag() ? s.offMsg : s.onMsg)});
                act();
            };
            steps.push_back(step);
        }
    // "/where": the map's shown name, its file name and the player's cell.
    std::string where;
    Step position = Typed("/where", DefaultTab, kSwitchColour, answers);
    position.act = [act = position.act, &where] {
        int32_t x = 0, y = 0;
        const CPlayer& player = *Game()->m_world->m_player;
        Game()->WorldToCell(player.m_pos.x, player.m_pos.z, x, y);
        where =
            std::string("(") + kDemoMapName + ") : " + std::to_string(x) + ", " + std::to_string(y);
        act();
    };
    steps.push_back(position);
    steps.push_back(Typed("/help", DefaultTab, kHelpColour, answers));
    std::string unknown, note;
    Step word = Typed("/nosuchword", DefaultTab, kNoticeColour, answers);
    word.act = [act = word.act, &unknown, &note] {
        unknown = GetMsgStr(95);
        note = std::string("(") + kUnknownName + ")" + GetMsgStr(148);
        act();
    };
    steps.push_back(word);
    // A whisper to a name nobody has, with the option that opens a whisper window for every
    // whisper switched off by the player: the server's answer is a chat line.
    steps.push_back(Answered(
        "whisper to nobody, no whisper windows",
        [] {
            g_session.AutoOpen1to1Window = 0;
            TypeWhisper(kUnknownName, "are you there");
        },
        DefaultTab, kNoticeColour, answers));
    bool windowWithoutOption = true;
    steps.push_back(
        {"look for a whisper window",
         [&windowWithoutOption] { windowWithoutOption = WhisperWindowOf(kUnknownName) != nullptr; },
         nullptr});
    // Again with the session's default, the name still in the name box: a whisper window of the
    // name opens and shows the answer in its yellow.
    size_t tabLines = 0;
    steps.push_back(Answered(
        "whisper to nobody again",
        [&tabLines] {
            g_session.AutoOpen1to1Window = 1;
            tabLines = DefaultTab()->m_sourceTexts.size();
            TypeLine("anyone there");
        },
        [] {
            UIWhisperWnd* window = WhisperWindowOf(kUnknownName);
            return window ? static_cast<UIChatHisBox*>(window->m_box) : nullptr;
        },
        kNoticeColour, answers));
    std::vector<std::string> tabLinesAfter;
    steps.push_back({"look at the tab",
                     [&tabLines, &tabLinesAfter] {
                         const std::vector<std::string>& all = DefaultTab()->m_sourceTexts;
                         tabLinesAfter.assign(all.begin() + long(std::min(tabLines, all.size())),
                                              all.end());
                     },
                     nullptr});
    Play(steps);

    ASSERT_EQ(answers.size(), expected.size() + 5);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(answers[i].lines, expected[i]) << answers[i].typed;
    EXPECT_NE(expected[0], expected[1]) << "the second /tingonly turns it back";
    const Answer* rest = &answers[expected.size()];
    ASSERT_EQ(rest[0].lines.size(), 1u);
    const std::string& line = rest[0].lines[0];
    EXPECT_GT(line.size(), where.size());
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), where.size())), where);
    // "/help": the data's help texts first, then perhaps a tip.
    ASSERT_FALSE(rest[1].lines.empty());
    EXPECT_EQ(rest[1].lines[0], kFirstHelpText);
    EXPECT_EQ(rest[2].lines, std::vector<std::string>{unknown});
    EXPECT_EQ(rest[3].lines, std::vector<std::string>{note});
    EXPECT_FALSE(windowWithoutOption);
    EXPECT_EQ(rest[4].lines, std::vector<std::string>{note});
    EXPECT_TRUE(tabLinesAfter.empty()) << ::testing::PrintToString(tabLinesAfter);
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.typed);
        EXPECT_GT(answer.ink, 15)
            << "the answer's row is drawn in its colour where its box shows it";
    }
}

} // namespace
