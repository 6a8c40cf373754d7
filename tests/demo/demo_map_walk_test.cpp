// The demo's map as a new player finds a way around it: the client started in the demo folder
// against the demo server, the character made and entered, then the mini-map and the navigation
// window used with the mouse as SDL delivers it to the main window and with keys through the
// window procedure; what the player sees is read back from the drawn screen.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/app_globals.h"
#include "app/main_window.h"
#include "app/mode_mgr.h"
#include "app/mouse_device.h"
#include "demo_client_fixture.h"
#include "demo_folder.h"
#include "demo_server.h"
#include "demo_steps.h"
#include "demo_zone.h"
#include "gamemode/game_mode.h"
#include "login/login_mode.h"
#include "platform/win32_defs.h"
#include "platform/window/message_box.h"
#include "platform/window/native_window.h"
#include "render/world/actor_pick_node.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"
#include "support/login_road_driver.h"
#include "support/queued_mouse_hand.h"
#include "support/settings_folder.h"
#include "support/temp_folder.h"
#include "support/test_device.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/quest/navigation/navigation_wnd.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenW = 640;

// The player's hand.
QueuedMouseHand g_hand;
LoginRoadDriver* g_driver = nullptr;
std::vector<std::string> g_shownBoxes;

// ---- what the screen shows

struct Rgb {
    int r, g, b;
};

// Pixels of the drawn screen inside the rectangle (clipped to the screen) that the test holds;
// on the world alone, the pixels under a window are left out.
int CountPixels(int left, int top, int w, int h, const std::function<bool(Rgb)>& test,
                bool worldOnly = false) {
    const std::vector<uint32_t> screen = ReadTestPicture();
    if (screen.empty())
        return 0;
    const int sh = int(screen.size() / kScreenW);
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(top + h, sh); ++y)
        for (int x = std::max(left, 0); x < std::min(left + w, kScreenW); ++x) {
            if (worldOnly && g_windowMgr.HitTest(x, y))
                continue;
            const uint32_t p = screen[size_t(y) * kScreenW + size_t(x)];
            n += test(Rgb{int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)});
        }
    return n;
}

int CountPixelsOver(const UIWindow* window, const std::function<bool(Rgb)>& test) {
    if (!window)
        return 0;
    int x = 0, y = 0;
    window->GetGlobalCoor(x, y);
    return CountPixels(x, y, window->m_w, window->m_h, test);
}

// ---- the play: steps that each act once and then wait for what shows they happened

using Step = DemoStep;
DemoStepPlay g_play;

using DrivenLoginMode = RoadLoginMode<g_driver, g_shownBoxes>;

// The real game mode with the player's hand and the steps of the play after each frame.
class WalkingGameMode : public CGameMode {
public:
    void OnUpdate() override {
        g_hand.Step();
        CGameMode::OnUpdate();
        g_play.Frame([] { return g_hand.Idle(); });
    }
};

CGameMode* Game() {
    return g_modeMgr.GetGameMode();
}

CGameActor* FindActor(int job) {
    if (CGameMode* mode = Game(); mode && mode->m_world)
        for (CGameActor* actor : mode->m_world->m_actors)
            if (actor->m_job == job && actor->GetSpriteRes() && actor->GetActRes())
                return actor;
    return nullptr;
}

// A number of frames, the step's wait.
std::function<bool()> AfterFrames(int frames) {
    auto left = std::make_shared<int>(frames);
    return [left] { return --*left <= 0; };
}

UIWindow* ChildWithId(UIWindow* window, int id) {
    if (window)
        for (UIWindow* child : window->m_children)
            if (child->m_id == id)
                return child;
    return nullptr;
}

UINavigationWnd* Navigation() {
    return dynamic_cast<UINavigationWnd*>(g_windowMgr.GetWindow(kNavigationWnd));
}

class DemoMapWalk : public DemoClientTest {
protected:
    DemoMapWalk() : DemoClientTest("5f0c1e9a27d4b8e3") {}
    void SetUp() override {
        DemoClientTest::SetUp();
        if (HasFatalFailure())
            return;
        g_shownBoxes.clear();
        g_hand.Forget();
        g_play.Start({});
        UseModes<DrivenLoginMode, WalkingGameMode>();
    }
    void TearDown() override {
        g_driver = nullptr;
        g_play.Start({});
        g_hand.Forget();
        DemoClientTest::TearDown();
    }
    // The launched client through the login road into the first map, then the play's steps.
    void Play(std::vector<Step> steps) {
        g_play.steps = {{"see the map", nullptr,
                         [] {
                             return FindActor(kDemoGuideJob) && Game()->m_world->m_player &&
                                    g_windowMgr.GetWindow(kButtonsOfBasicWnd);
                         }},
                        {"let it settle", nullptr, AfterFrames(30)}};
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
    }
};

} // namespace

namespace {

// The red of the player's arrow the demo's mini-map shows.
bool ArrowRed(Rgb p) {
    return p.r > 200 && p.g < 80 && p.b < 80;
}

TEST_F(DemoMapWalk, TheMiniMapShowsWhereThePlayerStands) {
    int arrow = -1;
    Play({{"look at the mini-map",
           [&arrow] {
               if (g_windowMgr.GetWindow(kMinimapZoomWnd))
                   arrow = CountPixels(kScreenW - 144, 16, 128, 128, ArrowRed);
           },
           nullptr}});
    EXPECT_GT(arrow, 10);
}

// ---- the navigation window: the guide looked for by name, chosen and guided to

// The list's black rows on its grey.
bool Ink(Rgb p) {
    return std::max({p.r, p.g, p.b}) < 70;
}

std::vector<Step> SearchForTheGuide() {
    return {
        {"open the navigation window",
         [] { g_hand.Click(ChildWithId(g_windowMgr.GetWindow(kButtonsOfBasicWnd), 383)); },
         [] { return Navigation() != nullptr; }},
        // The window opens partly off the screen's right edge: its search field's left end.
        {"click into the search field",
         [] {
             int x = 0, y = 0;
             Navigation()->m_searchEdit->GetGlobalCoor(x, y);
             g_hand.ClickAt(x + 20, y + Navigation()->m_searchEdit->m_h / 2);
         },
         nullptr},
        {"type the guide's name and Enter",
         [] {
             LoginRoadDriver::Type("Guide");
             LoginRoadDriver::Key(VK_RETURN);
         },
         [] { return g_naviMgr && g_naviMgr->GetSearchResultCount() > 0; }},
        {"let the results draw", nullptr, AfterFrames(5)},
    };
}

TEST_F(DemoMapWalk, ASearchOfTheNavigationWindowListsWhatItFound) {
    int ink = -1, found = -1;
    std::vector<Step> steps = SearchForTheGuide();
    steps.push_back({"read the list",
                     [&ink, &found] {
                         found = g_naviMgr->GetSearchResultCount();
                         ink = CountPixelsOver(Navigation()->m_searchList, Ink);
                     },
                     nullptr});
    Play(steps);
    EXPECT_EQ(found, 1);
    // The header and the guide's row, in black on the list's grey.
    EXPECT_GT(ink, 60);
}

} // namespace

namespace {

// The result found, chosen from the list, the window dragged by its title until its buttons are
// on the screen, and its GUIDE pressed.
std::vector<Step> GuideToTheGuide() {
    std::vector<Step> steps = SearchForTheGuide();
    const std::vector<Step> more = {
        {"choose the guide's row",
         [] {
             int x = 0, y = 0;
             UIListBoxNavi* list = Navigation()->m_searchList;
             list->GetGlobalCoor(x, y);
             g_hand.ClickAt(x + 30, y + list->m_rowHeight + list->m_rowHeight / 2);
         },
         [] { return g_naviMgr->GetShownTarget().kind == 2; }},
        // Down to the bottom of the screen too, clear of the player in its middle.
        {"drag the window onto the screen",
         [] {
             const UINavigationWnd* w = Navigation();
             g_hand.Drag(w->m_x + 60, w->m_y + 8, w->m_x + 60 - 200, 300 + 8);
         },
         [] { return Navigation()->m_x + Navigation()->m_w <= kScreenW; }},
        {"press GUIDE", [] { g_hand.Click(Navigation()->m_buttons[UINavigationWnd::kStartBtn]); },
         [] { return g_naviMgr->m_guideMode == 2; }},
    };
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

TEST_F(DemoMapWalk, TheGuideFoundInTheNavigationWindowIsGuidedTo) {
    int goalKind = -1;
    bool inMap = false;
    std::vector<Step> steps = GuideToTheGuide();
    steps.push_back({"read the guidance",
                     [&] {
                         goalKind = g_naviMgr->GetGoal().kind;
                         inMap = g_naviMgr->IsGuidingInMap();
                     },
                     nullptr});
    Play(steps);
    EXPECT_EQ(goalKind, 2);
    EXPECT_TRUE(inMap); // the guide stands on this map: walked to, not warped to
}

CPlayer* Player() {
    return Game() && Game()->m_world ? Game()->m_world->m_player : nullptr;
}

int PlayerCellX() {
    int32_t x = -1, y = -1;
    if (Game())
        Game()->GetPlayerCell(x, y);
    return x;
}

// The trail's red over the green ground.
bool TrailRed(Rgb p) {
    return p.r > p.g + 30 && p.r > p.b + 30 && p.g < 110;
}

TEST_F(DemoMapWalk, TheGuidanceLaysATrailOnTheGroundToTheGuide) {
    // First a walk away from the guide, so that the trail has some length.
    int startX = -1, before = -1, after = -1;
    auto trail = [] {
        const CGameActor* guide = FindActor(kDemoGuideJob);
        const CPlayer* player = Player();
        if (!guide || !player)
            return -1;
        const int l = std::min(guide->m_screenX, player->m_screenX) - 20;
        const int r = std::max(guide->m_screenX, player->m_screenX) + 20;
        const int t = std::min(guide->m_screenY, player->m_screenY) - 30;
        const int b = std::max(guide->m_screenY, player->m_screenY) + 30;
        return CountPixels(l, t, r - l, b - t, TrailRed, true);
    };
    std::vector<Step> steps = {
        {"walk away from the guide",
         [&startX] {
             startX = PlayerCellX();
             const CPlayer* player = Player();
             g_hand.ClickAt(player->m_screenX - 90, player->m_screenY + 10);
         },
         [&startX] { return PlayerCellX() <= startX - 3 && Player()->m_state == 0; }},
        {"look between the player and the guide", [&] { before = trail(); }, nullptr},
    };
    const std::vector<Step> guide = GuideToTheGuide();
    steps.insert(steps.end(), guide.begin(), guide.end());
    steps.push_back({"let the trail draw", nullptr, AfterFrames(10)});
    steps.push_back({"look again", [&] { after = trail(); }, nullptr});
    Play(steps);
    EXPECT_GE(before, 0);
    EXPECT_GT(after - before, 40) << before << " red pixels before, " << after << " after";
}

} // namespace

namespace {

// A point where the actor is picked and no window lies over it, near its feet; false when none.
bool PointOver(const CGameActor& actor, int& px, int& py) {
    for (int dy = 2; dy <= 40; dy += 4)
        for (const int dx : {0, -6, 6}) {
            const int x = actor.m_screenX + dx, y = actor.m_screenY - dy;
            const PickEntry* picked = g_actorPicker.Pick(float(x), float(y));
            if (picked && uint32_t(picked->id) == actor.m_gid && !g_windowMgr.HitTest(x, y)) {
                px = x;
                py = y;
                return true;
            }
        }
    return false;
}

// The cursor's green over an NPC, brighter than the ground's.
bool TalkGreen(Rgb p) {
    return p.g > 190 && p.g > p.r + 30 && p.g > p.b + 30;
}

TEST_F(DemoMapWalk, TheCursorOverTheGuideShowsThatAClickTalks) {
    int x = -1, y = -1, green = -1;
    Play({{"point at the guide",
           [&x, &y] {
               if (const CGameActor* guide = FindActor(kDemoGuideJob);
                   guide && PointOver(*guide, x, y))
                   g_hand.MoveTo(x, y);
           },
           AfterFrames(10)},
          {"look at the cursor", [&] { green = CountPixels(x, y, 16, 20, TalkGreen); }, nullptr}});
    ASSERT_GE(x, 0) << "no point of the guide to point at";
    EXPECT_GT(green, 10);
}

} // namespace
