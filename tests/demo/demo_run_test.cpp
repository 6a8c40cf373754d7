// The whole demo as "sh tools/dev.sh run" starts it, in one process: the demo folder, the demo
// server and the client's own start-up in that folder, driven by synthetic input from the
// account-server choice to the zone hand-over.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "actors/game_actor.h"
#include "actors/item.h"
#include "actors/player.h"
#include "app/app_globals.h"
#include "app/login_state.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "demo_client_fixture.h"
#include "demo_folder.h"
#include "demo_server.h"
#include "gamemode/game_mode.h"
#include "login/login_mode.h"
#include "platform/code_page_convert.h"
#include "platform/registry/registry.h"
#include "platform/text/text_font.h"
#include "platform/win32_defs.h"
#include "platform/window/message_box.h"
#include "render/device/font_mgr.h"
#include "render/device/renderer.h"
#include "render/device/text_dc.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "session/login_globals.h"
#include "startup/startup_steps.h"
#include "startup/win_main.h"
#include "support/login_road_driver.h"
#include "support/settings_folder.h"
#include "text/msg_string.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/list_box.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/ui_message_box.h"
#include "ui/windows/character/equip_wnd.h"
#include "ui/windows/quest/npc/choose_wnd.h"
#include "ui/windows/quest/npc/say_dialog_wnd.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "world/world.h"

namespace {

namespace fs = std::filesystem;

LoginRoadDriver* g_driver = nullptr;
std::vector<std::string> g_shownBoxes;
std::string g_gameWorld;
// Every world a game mode started on, in order.
std::vector<std::string> g_worldsEntered;
int g_gameFrames = 0;
bool g_mapLoaded = false;
// The demo map's actors by job, counted once they stand with their sprites.
std::map<int, int> g_drawnJobs;
// Pixels of the demo's monster and guide colours on the screen once everyone stands.
std::map<uint32_t, int> g_shownColours;
constexpr uint32_t kSlimeGreen = 0x40C040, kBeetlePurple = 0x8040A0, kGuideGold = 0xD0A020;

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

// Counts the pixels of each colour in the back buffer, in either channel order.
void CountShownColours() {
    g_shownColours.clear();
    if (!g_renderer || !g_renderer->LockBackBuffer() || !g_renderer->m_lockedPixels)
        return;
    const int bytes = g_renderer->m_lockedBitsPerPixel / 8;
    for (int y = 0; bytes == 4 && y < g_renderer->m_height; ++y)
        for (int x = 0; x < g_renderer->m_width; ++x) {
            uint32_t v = 0;
            std::memcpy(&v,
                        g_renderer->m_lockedPixels + size_t(y) * size_t(g_renderer->m_lockedPitch) +
                            size_t(x) * 4,
                        4);
            const uint32_t swapped = (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
            for (uint32_t c : {kSlimeGreen, kBeetlePurple, kGuideGold})
                if (Near(v, c) || Near(swapped, c))
                    g_shownColours[c]++;
        }
    g_renderer->UnlockBackBuffer(false);
}

// Pixels of one colour in a rectangle of the back buffer, in either channel order.
int CountColourIn(int left, int top, int w, int h, uint32_t colour) {
    int count = 0;
    if (!g_renderer || !g_renderer->LockBackBuffer() || !g_renderer->m_lockedPixels)
        return 0;
    const int bytes = g_renderer->m_lockedBitsPerPixel / 8;
    for (int y = std::max(0, top); bytes == 4 && y < std::min(g_renderer->m_height, top + h); ++y)
        for (int x = std::max(0, left); x < std::min(g_renderer->m_width, left + w); ++x) {
            uint32_t v = 0;
            std::memcpy(&v,
                        g_renderer->m_lockedPixels + size_t(y) * size_t(g_renderer->m_lockedPitch) +
                            size_t(x) * 4,
                        4);
            v &= 0xFFFFFF;
            const uint32_t swapped = (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
            if (Near(v, colour) || Near(swapped, colour))
                ++count;
        }
    g_renderer->UnlockBackBuffer(false);
    return count;
}

// The ink of the labels the generated pictures carry: white on buttons, the frame colour on
// window backgrounds.
constexpr uint32_t kButtonInk = 0xFFFFFF, kLabelInk = 0x4A5A7A;
std::map<int, int> g_windowLabels;
bool g_menuShown = false;
// How far the guide's dialog got, for the test to name when the play stops there.
std::string g_talkSeen;
int g_menuButtons = 0, g_menuLabels = 0;

// How well a text drawn with the program's own font matches a strip of the screen: the best
// share of ink in common (0 to 1) over the places the text can start at.
struct TextMatch {
    double shown = 0; // the text the window should show
    double other = 0; // another text of the table, which it should not
};
bool g_mapLineChecked = false;
TextMatch g_mapLine;

// The ink of the text in the font a window's text of that kind and height is drawn with.
std::vector<uint8_t> DrawnInk(const std::string& text, int kind, int height, int& w, int& h) {
    CTextDC dc(nullptr);
    dc.SetFont(kind, height, false);
    text::TextFont* font = g_fontMgr.GetFont(dc.m_kind, dc.m_height, dc.m_charset, false);
    std::u32string wide;
    if (!font || !code_page_convert::ToUtf32(1252, text, wide))
        return {};
    const text::TextExtent size = font->Measure(wide);
    w = size.width;
    h = size.height;
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0);
    font->Draw(text::Canvas{pixels.data(), w, h, w * 4, 4}, 0, 0, wide, 1);
    return std::vector<uint8_t>(pixels.begin(), pixels.end());
}

double BestOverlap(const std::vector<uint8_t>& screen, int sw, int sh, const std::string& text) {
    int w = 0, h = 0;
    const std::vector<uint8_t> ink = DrawnInk(text, 0, 12, w, h);
    double best = 0;
    for (int oy = 0; oy + h <= sh; ++oy)
        for (int ox = 0; ox + w <= sw; ++ox) {
            int both = 0, either = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool a = ink[size_t(y * w + x)] != 0;
                    const bool b = screen[size_t((oy + y) * sw + ox + x)] != 0;
                    both += a && b;
                    either += a || b;
                }
            if (either > 0)
                best = std::max(best, double(both) / double(either));
        }
    return best;
}

// Black text as the window shows it: a dark grey, whatever the channel order.
bool IsDarkInk(uint32_t v) {
    const int r = int(v & 0xFF), g = int(v >> 8 & 0xFF), b = int(v >> 16 & 0xFF);
    return std::max({r, g, b}) < 140 && std::max({r, g, b}) - std::min({r, g, b}) < 12;
}

// The dark ink of the character select screen's map line (at (70, 302) of the window), compared
// with the map's shown name and with the text of a map the table does not know.
void CheckMapLine(const UIWindow& window) {
    constexpr int kStripW = 140, kStripH = 20;
    if (!g_renderer || !g_renderer->LockBackBuffer() || !g_renderer->m_lockedPixels)
        return;
    std::vector<uint8_t> screen(size_t(kStripW) * kStripH, 0);
    for (int y = 0; y < kStripH; ++y)
        for (int x = 0; x < kStripW; ++x) {
            const int sx = window.m_x + 66 + x, sy = window.m_y + 298 + y;
            if (sx < 0 || sy < 0 || sx >= g_renderer->m_width || sy >= g_renderer->m_height ||
                g_renderer->m_lockedBitsPerPixel != 32)
                continue;
            uint32_t v = 0;
            std::memcpy(&v,
                        g_renderer->m_lockedPixels +
                            size_t(sy) * size_t(g_renderer->m_lockedPitch) + size_t(sx) * 4,
                        4);
            screen[size_t(y * kStripW + x)] = IsDarkInk(v) ? 1 : 0;
        }
    g_renderer->UnlockBackBuffer(false);
    g_mapLine.shown = BestOverlap(screen, kStripW, kStripH, kDemoMapName);
    g_mapLine.other = BestOverlap(screen, kStripW, kStripH, GetMsgStr(187));
    g_mapLineChecked = true;
}

// The real login mode, with the player after each frame; a box that opens is noted and closed.
class DrivenLoginMode : public CLoginMode {
public:
    void OnUpdate() override {
        CLoginMode::OnUpdate();
        // The character select screen's map line, a few frames after it listed the character.
        UIWindow* select = g_windowMgr.GetWindow(LoginRoadDriver::kSelectWnd);
        m_selectFrames = select && g_charCount > 0 ? m_selectFrames + 1 : 0;
        if (m_selectFrames == 2 && !g_mapLineChecked)
            CheckMapLine(*select);
        if (AnswerLoginBox(m_lastBox, g_shownBoxes))
            return;
        DriveLoginRoad(g_driver);
    }
    UIMessageBox* m_lastBox = nullptr;
    int m_selectFrames = 0;
};

// The play on the demo map, step by step: each step acts once and then waits for what shows
// that it happened, in the client or at the server.
enum class Play {
    kSeeEveryone,
    kWindows,
    kWalk,
    kApproach,
    kFight,
    kPickUp,
    kEquip,
    kUnequip,
    kChat,
    kTalk,
    kPortal,
    kDone
};
Play g_play = Play::kSeeEveryone;
const char* const kPlayNames[] = {"see everyone", "windows", "walk",   "approach",
                                  "fight",        "pick up", "equip",  "take off",
                                  "chat",         "talk",    "portal", "done"};
// The inventory's drag kind and the demo weapon's index there.
constexpr int kFromInventory = 1, kWeaponIndex = 3;
// The player's weapon look while the weapon was on.
int g_wornLook = -1;
// Writes of the settings file from the moment the play quits.
int g_exitSettingsWrites = 0;
void CountExitSettingsWrite() {
    ++g_exitSettingsWrites;
}
// The say dialog's next and close buttons and the menu's OK; answers are taken 300 ms apart.
constexpr int kNextButton = 172, kCloseButton = 155, kOkButton = 138;
constexpr auto kAnswerGap = std::chrono::milliseconds(400);
std::map<int, int> g_firstMapJobs;
DemoServer* g_server = nullptr;
constexpr auto kStepLimit = std::chrono::seconds(20);

// The player's own chat line in the chat window, on the first map and again on the meadow.
constexpr char kChatLine[] = "hello there";
bool g_chatLineBeforePortal = false, g_chatLineOnMeadow = false;

bool ChatWindowShows(const char* text) {
    const auto* chat = dynamic_cast<const UINewChatWnd*>(g_windowMgr.GetWindow(kNewChatWnd));
    if (chat)
        for (const UIChatHisBox* box : chat->m_tabBoxes)
            for (const std::string& line : box->m_sourceTexts)
                if (line.find(text) != std::string::npos)
                    return true;
    return false;
}

int CountDrawn(int job) {
    return g_drawnJobs.count(job) ? g_drawnJobs[job] : 0;
}

// The game mode as it starts on the hand-over (and again on the second map), played through.
class ProbedGameMode : public CGameMode {
public:
    void OnInit(const char* world) override {
        if (g_gameWorld.empty())
            g_gameWorld = world;
        g_worldsEntered.push_back(world);
        CGameMode::OnInit(world);
    }
    void OnUpdate() override {
        CGameMode::OnUpdate();
        ++g_gameFrames;
        g_mapLoaded = m_world && m_world->m_ground && m_world->m_attr;
        g_drawnJobs.clear();
        if (m_world)
            for (const CGameActor* actor : m_world->m_actors)
                if (actor->GetSpriteRes() && actor->GetActRes())
                    g_drawnJobs[actor->m_job]++;
        if (g_play != m_step) {
            m_step = g_play;
            m_stepStart = std::chrono::steady_clock::now();
            m_acted = false;
        }
        if (std::chrono::steady_clock::now() - m_stepStart > kStepLimit) {
            g_modeMgr.Quit(); // the test names the step it stopped at
            return;
        }
        StepPlay();
    }

private:
    CGameActor* FindActor(int job) const {
        if (m_world)
            for (CGameActor* actor : m_world->m_actors)
                if (actor->m_job == job)
                    return actor;
        return nullptr;
    }
    void Cell(const Vector3d& at, int& x, int& y) const {
        int32_t cx = 0, cy = 0;
        WorldToCell(at.x, at.z, cx, cy);
        x = cx;
        y = cy;
    }
    bool Once() {
        const bool first = !m_acted;
        m_acted = true;
        return first;
    }
    void Next(Play step) { g_play = step; }
    int PlayerLook() const {
        return m_world && m_world->m_player ? m_world->m_player->GetWeapon() : -1;
    }
    static bool WornWeapon() {
        for (int slot = 0; slot < 32; ++slot)
            if (g_session.GetEquipItem(slot).m_itemIndex == kWeaponIndex)
                return true;
        return false;
    }
    static void DoubleClickWeaponSlot() {
        auto* equip = dynamic_cast<UIEquipWnd*>(g_windowMgr.GetWindow(kEquipWnd));
        if (!equip)
            return;
        for (int y = 0; y < equip->m_h; y += 2)
            for (int x = 0; x < equip->m_w; x += 2) {
                const int slot = equip->GetSlotAt(x, y);
                if (slot >= 0 && equip->GetSlotItem(slot).m_itemIndex == kWeaponIndex) {
                    equip->OnLBtnDblClk(x, y);
                    return;
                }
            }
    }

    void StepPlay() {
        if (!g_server)
            return;
        const DemoZoneReport report = g_server->ZoneReport();
        switch (g_play) {
        case Play::kSeeEveryone:
            // A few frames more, for the sprites to be drawn where the actors stand.
            m_framesWithEveryone =
                CountDrawn(kDemoSlimeJob) == 2 && CountDrawn(kDemoBeetleJob) == 2 &&
                        CountDrawn(kDemoGuideJob) == 1 && CountDrawn(kDemoWalkerJob) == 1
                    ? m_framesWithEveryone + 1
                    : 0;
            if (m_framesWithEveryone == 10) {
                CountShownColours();
                g_firstMapJobs = g_drawnJobs;
                Next(Play::kWindows);
            }
            break;
        case Play::kWindows: // the game windows open and draw with their pictures' labels
            Windows();
            break;
        case Play::kWalk: // a click on a cell reaches the server as that cell
            if (Once())
                SendMsg(MM_REQ_MOVE, 18, 18, 0, 0);
            if (report.x == 18 && report.y == 18)
                Next(Play::kApproach);
            break;
        case Play::kApproach:
            if (CGameActor* slime = FindActor(kDemoSlimeJob)) {
                Cell(slime->m_pos, m_targetX, m_targetY);
                m_targetId = slime->m_gid;
                SendMsg(MM_REQ_MOVE, m_targetX, m_targetY, 0, 0);
                Next(Play::kFight);
            }
            break;
        case Play::kFight: // hit until the server reports it defeated
            if (report.defeated > 0) {
                Next(Play::kPickUp);
            } else if (g_gameFrames % 20 == 0) {
                SendMsg(MM_REQ_ACT, 0, intptr_t(m_targetId), 0, 0);
            }
            break;
        case Play::kPickUp:
            if (m_world && !m_world->m_items.empty() && Once()) {
                const CItem* item = m_world->m_items.front();
                int x = 0, y = 0;
                Cell(item->m_pos, x, y);
                SendMsg(MM_REQ_MOVE, x, y, 0, 0);
                m_itemId = item->m_objectId;
                m_pickAt = g_gameFrames + 60;
            }
            if (m_acted && g_gameFrames == m_pickAt)
                SendMsg(MM_REQ_0865, intptr_t(m_itemId), 0, 0, 0);
            if (g_session.HasInventoryItem(5))
                Next(Play::kEquip);
            break;
        case Play::kEquip: // the weapon dragged from the inventory onto the equipment window
            if (Once())
                if (auto* equip = dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(kEquipWnd))) {
                    const ItemInfo weapon = g_session.GetInventoryItem(kWeaponIndex);
                    SetDragItem(kFromInventory, weapon, 1, -1);
                    equip->DragAndDrop(equip->m_w / 2, equip->m_h / 2, nullptr);
                }
            if (report.wears == 1 && WornWeapon()) {
                g_wornLook = PlayerLook();
                Next(Play::kUnequip);
            }
            break;
        case Play::kUnequip: // and taken off with a double click on its slot
            if (Once())
                DoubleClickWeaponSlot();
            if (report.takeOffs == 1 && !WornWeapon() && PlayerLook() == 0)
                Next(Play::kChat);
            break;
        case Play::kChat:
            if (Once()) {
                g_chatText = kChatLine;
                SendMsg(MM_CHAT, 0, 0, 0, 0);
            }
            if (report.chatLines == 1)
                Next(Play::kTalk);
            break;
        case Play::kTalk: // the guide's pages, its menu, the answer, and the close
            Talk(report);
            break;
        case Play::kPortal: // the second map, in a game mode of its own, with its beetles drawn
            if (g_worldsEntered.size() == 1 && Once()) {
                g_chatLineBeforePortal = ChatWindowShows(kChatLine);
                SendMsg(MM_REQ_MOVE, 32, 20, 0, 0);
            }
            if (std::string(g_session.m_curMap) == kDemoSecondMapName &&
                g_worldsEntered.back() == std::string(kDemoSecondMapName) + ".rsw" && g_mapLoaded &&
                CountDrawn(kDemoBeetleJob) == 2) {
                g_chatLineOnMeadow = ChatWindowShows(kChatLine);
                Next(Play::kDone);
                g_exitSettingsWrites = 0;
                platform::RegSetBeforeRenameHook(CountExitSettingsWrite);
                g_modeMgr.Quit();
            }
            break;
        case Play::kDone:
            break;
        }
    }

    // The status window and the escape menu opened over the map, read back a few frames later,
    // and closed again; the basic panel's menu buttons stand where the data's script placed them.
    void Windows() {
        if (Once()) {
            // A key on the map asks the data's key script what the key does.
            LoginRoadDriver::Key(VK_F9);
            // The status window above the menu, which opens where it would.
            if (UIWindow* status = g_windowMgr.MakeWindow(kStatusWnd))
                status->Move(status->m_x, std::max(0, status->m_y - status->m_h - 40));
            g_windowMgr.MakeWindow(kEscOptionWnd);
            m_windowFrames = 0;
        }
        if (++m_windowFrames < 5)
            return;
        g_windowLabels.clear();
        for (int id : {int(kStatusWnd), int(kEscOptionWnd)})
            if (UIWindow* window = g_windowMgr.GetWindow(id))
                g_windowLabels[id] =
                    CountColourIn(window->m_x, window->m_y, window->m_w, window->m_h,
                                  id == kStatusWnd ? kLabelInk : kButtonInk);
        if (UIWindow* buttons = g_windowMgr.GetWindow(kButtonsOfBasicWnd)) {
            g_menuShown = buttons->m_show != 0;
            g_menuButtons = 0;
            for (UIWindow* child : buttons->m_children)
                if (child->m_x >= 0 && child->m_y >= 0 && child->m_w == 48)
                    ++g_menuButtons;
            g_menuLabels =
                CountColourIn(buttons->m_x, buttons->m_y, buttons->m_w, buttons->m_h, kButtonInk);
        }
        g_windowMgr.DeleteWindow(kEscOptionWnd);
        g_windowMgr.DeleteWindow(kStatusWnd);
        Next(Play::kWalk);
    }

    // One answer to the guide's dialog at a time, each a while after the last.
    void Talk(const DemoZoneReport& report) {
        if (Once()) {
            const int32_t guide[3] = {int32_t(DemoZone::kGuideId), kDemoGuideJob, 1};
            SendMsg(MM_CONTACTNPC, reinterpret_cast<intptr_t>(guide), 0, 0, 0);
            m_answered = std::chrono::steady_clock::now();
            return;
        }
        if (std::chrono::steady_clock::now() - m_answered < kAnswerGap)
            return;
        // The dialog is answered once it shows its button: its pages can come frames before the
        // packet that gives it one, and a command to a dialog without it is not heard.
        auto* dialog = dynamic_cast<UISayDialogWnd*>(g_windowMgr.GetWindow(kSayDialogWnd));
        UIWindow* say = dialog && dialog->m_buttons.size() == 1 ? dialog : nullptr;
        auto* menu = dynamic_cast<UIChooseWnd*>(g_windowMgr.GetWindow(kChooseWnd));
        g_talkSeen = "answers " + std::to_string(m_answers) + ", dialog " +
                     (dialog ? std::to_string(dialog->m_buttons.size()) + " buttons" : "none") +
                     ", menu " + (menu ? "open" : "none") + ", server talks " +
                     std::to_string(report.talks);
        auto answer = [this](UIWindow* window, int button) {
            window->SendMsg(nullptr, kWndMsgCommand, button, 0, 0, 0);
            m_answered = std::chrono::steady_clock::now();
            ++m_answers;
        };
        if (m_answers == 0 && say) {
            answer(say, kNextButton);
        } else if (m_answers == 1 && menu) {
            menu->m_list->SendMsg(nullptr, kWndMsgSelectRow, 1, 0, 0, 0); // "The portal"
            answer(menu, kOkButton);
        } else if (m_answers == 2 && say && report.talks == 1) {
            answer(say, kCloseButton);
        } else if (m_answers == 3 && report.closedDialogs == 1) {
            Next(Play::kPortal);
        }
    }

    Play m_step = Play::kDone;
    std::chrono::steady_clock::time_point m_answered;
    int m_answers = 0;
    std::chrono::steady_clock::time_point m_stepStart;
    bool m_acted = false;
    int m_framesWithEveryone = 0;
    int m_windowFrames = 0;
    int m_targetX = 0, m_targetY = 0;
    uint32_t m_targetId = 0, m_itemId = 0;
    int m_pickAt = -1;
};

class DemoRun : public DemoClientTest {
protected:
    DemoRun() : DemoClientTest("5f0c1e9a27d4b8e3") {}
    void SetUp() override {
        DemoClientTest::SetUp();
        if (HasFatalFailure())
            return;
        g_shownBoxes.clear();
        g_mapLineChecked = false;
        g_mapLine = {};
        g_gameWorld.clear();
        g_worldsEntered.clear();
        g_gameFrames = 0;
        g_mapLoaded = false;
        g_drawnJobs.clear();
        g_shownColours.clear();
        g_firstMapJobs.clear();
        g_play = Play::kSeeEveryone;
        g_wornLook = -1;
        g_windowLabels.clear();
        g_menuShown = false;
        g_talkSeen.clear();
        g_menuButtons = g_menuLabels = 0;
        g_chatLineBeforePortal = g_chatLineOnMeadow = false;
        g_server = m_server.get();
        UseModes<DrivenLoginMode, ProbedGameMode>();
    }
    void TearDown() override {
        g_driver = nullptr;
        g_server = nullptr;
        DemoClientTest::TearDown();
    }
    // As the run command starts it: the launcher's token and the account.
    int RunClient(LoginRoadDriver& driver) {
        g_driver = &driver;
        std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
        return WinMain(*steps, LauncherCommandLine());
    }
};

TEST_F(DemoRun, TheLaunchedAccountMakesACharacterAndPlaysTheDemoMaps) {
    LoginRoadDriver driver;
    driver.ChooseFromList("account server choice", 2);
    driver.ChooseFromList("server list", 6);
    driver.MakeCharacter("Walker");
    driver.PlayCharacter(1);

    g_exitSettingsWrites = -1;
    EXPECT_EQ(RunClient(driver), 0);
    platform::RegSetBeforeRenameHook(nullptr);
    EXPECT_TRUE(driver.Finished()) << "stopped at " << driver.Waiting();
    EXPECT_EQ(g_play, Play::kDone)
        << "stopped at " << kPlayNames[int(g_play)] << " (talk: " << g_talkSeen << ")";
    // What the end stores (the game mode's shortcuts and skill levels, the name balloons' place,
    // the windows' places) reaches the settings file in one write.
    EXPECT_EQ(g_exitSettingsWrites, 1);
    EXPECT_TRUE(m_systemBoxes.empty()) << ::testing::PrintToString(m_systemBoxes);
    EXPECT_TRUE(g_shownBoxes.empty()) << ::testing::PrintToString(g_shownBoxes);
    // The zone server's monsters, guide and wanderer stood on the first map with their sprites,
    // in their colours on the screen (of 640, 864 and 800 pixels).
    EXPECT_EQ(g_firstMapJobs[kDemoSlimeJob], 2);
    EXPECT_EQ(g_firstMapJobs[kDemoBeetleJob], 2);
    EXPECT_EQ(g_firstMapJobs[kDemoGuideJob], 1);
    EXPECT_EQ(g_firstMapJobs[kDemoWalkerJob], 1);
    EXPECT_GT(g_shownColours[kSlimeGreen], 200);
    EXPECT_GT(g_shownColours[kBeetlePurple], 200);
    EXPECT_GT(g_shownColours[kGuideGold], 200);
    // The status window's field names and the escape menu's button labels were drawn; the
    // basic panel's eleven menu buttons stood in the place the script gave them.
    EXPECT_GT(g_windowLabels[kStatusWnd], 200);
    EXPECT_GT(g_windowLabels[kEscOptionWnd], 200);
    EXPECT_TRUE(g_menuShown);
    EXPECT_GE(g_menuButtons, 11);
    EXPECT_GT(g_menuLabels, 200);
    // A slime fought to the end, its drop in the inventory, a chat line, the guide's dialog,
    // then the meadow.
    const DemoZoneReport report = m_server->ZoneReport();
    EXPECT_GE(report.defeated, 1);
    EXPECT_EQ(report.pickedUp, 1);
    EXPECT_EQ(report.chatLines, 1);
    // The weapon put on showed on the player and came off again.
    EXPECT_EQ(g_wornLook, kDemoWeaponItem);
    EXPECT_EQ(report.wears, 1);
    EXPECT_EQ(report.takeOffs, 1);
    EXPECT_EQ(report.weaponLook, 0);
    EXPECT_EQ(report.talks, 1); // the guide's pages, menu and answer, closed by the client
    EXPECT_EQ(report.closedDialogs, 1);
    EXPECT_EQ(report.map, 1);
    // The chat window kept its lines over the map change.
    EXPECT_TRUE(g_chatLineBeforePortal);
    EXPECT_TRUE(g_chatLineOnMeadow);
    EXPECT_EQ(g_gameWorld, std::string(kDemoMapName) + ".rsw"); // the map the game mode started on
    EXPECT_EQ(std::string(g_session.m_curMap), kDemoSecondMapName);
    EXPECT_TRUE(g_mapLoaded); // with its ground and altitude grid
    EXPECT_EQ(m_server->ZoneEntries(), 1);
    // The character came as a new one: job level 1 and every stat 1, none of them 0.
    EXPECT_EQ(g_session.m_jobLevel, 1);
    for (int stat : g_session.m_stats)
        EXPECT_EQ(stat, 1);
    // The character select screen named the character's map by its shown name.
    ASSERT_TRUE(g_mapLineChecked);
    EXPECT_GT(g_mapLine.shown, 0.9);
    EXPECT_LT(g_mapLine.other, 0.5);
    ASSERT_EQ(driver.Shots().size(), 5u);
    for (const LoginRoadDriver::Shot& shot : driver.Shots())
        EXPECT_GT(shot.colours, 1) << shot.screen;

    // The character is in the file and a second server start lists it.
    m_server->Stop();
    DemoServer again(m_settings);
    ASSERT_TRUE(again.Start());
    const std::vector<DemoCharacter> list = again.Characters();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Walker");
    EXPECT_EQ(list[0].slot, 0);
    EXPECT_NE(ReadTextFile(m_folder.File(kDemoCharactersFile)).find(" Walker\n"),
              std::string::npos);
}

} // namespace

namespace {

// Started by hand, without the run command's token: the account and password the run command
// prints, typed into the login window, log in.
TEST_F(DemoRun, TheAccountTypedIntoAClientStartedByHandLogsIn) {
    LoginRoadDriver driver;
    driver.ChooseFromList("account server choice", 2);
    driver.LogIn(kDemoAccountName, kDemoPassword);
    driver.Screen(
        "server list", LoginRoadDriver::kListWnd, [] { g_modeMgr.Quit(); },
        [] {
            const CLoginMode* mode = g_modeMgr.GetLoginMode();
            return mode && mode->m_state == kLoginServerSelect;
        });
    g_driver = &driver;
    g_modeMgr.m_running = 1; // as in a fresh process, whatever ran before
    g_isQuitting = 0;
    std::unique_ptr<StartupSteps> steps = MakeProductionStartupSteps();
    EXPECT_EQ(WinMain(*steps, ""), 0);
    g_modeMgr.m_running = 1;
    EXPECT_TRUE(driver.Finished()) << "stopped at " << driver.Waiting();
    EXPECT_TRUE(g_shownBoxes.empty()) << ::testing::PrintToString(g_shownBoxes);
    const std::vector<std::string> log = m_server->Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "account server: demo logged in"), log.end());
}

} // namespace
