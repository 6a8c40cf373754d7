// Every window of the catalogue made once over the demo's data folder on the offscreen device:
// it opens, lays out and draws, fits on the screen, and every picture it asks for is there; every
// button, check box and scroll bar it makes has its pictures and a size. The text files they read
// are there too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/data_script_functions.h"
#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "demo_data_fixture.h"
#include "demo_data_parts.h"
#include "demo_paint.h"
#include "demo_zone.h"
#include "files/sprite.h"
#include "files/ui_resource_mgr.h"
#include "gamemode/chatcmd/chat_command_table.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/dc_bitmap.h"
#include "render/device/device.h"
#include "render/device/renderer.h"
#include "replay/replay_mgr.h"
#include "replay/windows/replay_control_wnd.h"
#include "support/session_items.h"
#include "support/window_fixtures.h"
#include "text/token_text_files.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/history_edit_ctrl.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/static_text.h"
#include "ui/controls/tab_control.h"
#include "ui/controls/text_viewer.h"
#include "ui/framework/skin_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/emotion_wnds.h"
#include "ui/windows/character/hot_key_wnd.h"
#include "ui/windows/items/item_collection_wnd.h"
#include "ui/windows/items/item_wnd.h"
#include "ui/windows/quest/navigation/navi_mgr.h"
#include "ui/windows/social/battle_msg_option_wnd.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;

// The names of the resources that did not load while one window was made and drawn.
std::vector<std::string>* g_missing = nullptr;

template <class Res> class Noted : public Res {
public:
    std::unique_ptr<CRes> Clone() const override { return std::make_unique<Noted<Res>>(); }
    void ReportMissingFile(const char* name) override {
        if (g_missing)
            g_missing->push_back(name);
        Res::ReportMissingFile(name);
    }
};

// Text files the windows read and do not find, through the program's own source of them.
class NotedTextFiles : public CTextFileSource {
public:
    explicit NotedTextFiles(CTextFileSource& source) : m_source(source) {}
    bool FileExists(const std::string& name) override { return m_source.FileExists(name); }
    bool ResourceExists(const std::string& name) override { return m_source.ResourceExists(name); }
    bool ReadFile(const std::string& name, std::vector<char>& bytes) override {
        return Noted(name, m_source.ReadFile(name, bytes));
    }
    bool ReadLocalTextFile(const std::string& name, std::vector<char>& bytes) override {
        return Noted(name, m_source.ReadLocalTextFile(name, bytes));
    }

private:
    static bool Noted(const std::string& name, bool read) {
        if (!read && g_missing)
            g_missing->push_back(name);
        return read;
    }
    CTextFileSource& m_source;
};

// The game mode's number: the windows act as they do on a map.
constexpr int kGameModeType = 1;

// A box the windows open is noted and closed at once.
class BoxNotingMode : public CMode {
public:
    void OnUpdate() override {
        m_boxes.push_back(g_windowMgr.m_modalBox ? g_windowMgr.m_modalBox->m_id : -1);
        g_windowMgr.m_modalResult = 139;
    }
    intptr_t SendMsg(int, intptr_t, intptr_t, intptr_t, intptr_t) override { return 0; }
    std::vector<int> m_boxes;
};

bool Loads(const std::string& name) {
    return !name.empty() && GetResMgr().GetRes(name.c_str()) != nullptr;
}

// What is wrong with a control: a button, check box or scroll bar without its pictures or size.
std::string ControlFault(UIWindow* control) {
    const bool sized = control->m_w > 0 && control->m_h > 0;
    if (auto* button = dynamic_cast<UIBitmapButton*>(control)) {
        // A button kept out of sight gets its picture when it is first shown (a row's icon).
        const bool inSight = control->m_x >= 0 && control->m_y >= 0;
        if (inSight && !Loads(button->m_normalName))
            return "a button without its picture";
        return sized ? "" : "a button of no size";
    }
    if (auto* box = dynamic_cast<UICheckBox*>(control)) {
        if (!Loads(box->m_checkedName) || !Loads(box->m_uncheckedName))
            return "a check box without its pictures";
        return sized ? "" : "a check box of no size";
    }
    if (dynamic_cast<UIScrollBar*>(control))
        return sized ? "" : "a scroll bar of no size";
    return "";
}

void CheckControls(UIWindow* window, std::vector<std::string>& faults) {
    for (UIWindow* child : window->m_children) {
        const std::string fault = ControlFault(child);
        if (!fault.empty())
            faults.push_back(fault + " (control " + std::to_string(child->m_id) + ")");
        CheckControls(child, faults);
    }
}

class DemoWindows : public DemoDataTest {
protected:
    void SetUp() override {
        DemoDataTest::SetUp();
        if (!StartDevice(kScreenW, kScreenH))
            GTEST_SKIP() << "no OpenGL context";
        CResMgr& res = GetResMgr();
        for (const char* picture : {"bmp", "tga", "jpg"})
            res.SetPrototype(picture, std::make_unique<Noted<CBitmapRes>>());
        res.SetPrototype("spr", std::make_unique<Noted<CSprRes>>());
        res.SetPrototype("act", std::make_unique<Noted<CActRes>>());
        CUIResourceMgr::CreateInstance();
        SetTextFiles(&m_textFiles);
        // The client runs in its folder, where it reads the tip files.
        m_oldFolder = std::filesystem::current_path();
        std::filesystem::current_path(m_folder.Path());
        LoadScripts();
        g_session.BuildSpriteNameTables();
        g_windowMgr.SetSize(kScreenW, kScreenH);
        m_savedMode = g_modeMgr.m_curMode;
        m_savedType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = &m_mode;
        g_modeMgr.m_curModeType = kGameModeType;
        g_windowMgr.ResetOpenFlags(g_windowMgr.m_chatWndShow, 0);
        CreateNaviMgr();
        g_naviMgr->m_guideMode = 0;
        // The companion windows open while their companion is out; the memorial dungeon window
        // for a named dungeon; the quest overlay while its option is on.
        g_session.m_petId = g_session.m_homunId = g_session.m_merId = 1;
        g_session.m_memorialDunName = "demo_dungeon";
        g_session.m_questDisplay = 1;
    }
    void TearDown() override {
        g_missing = nullptr;
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.m_recentWindowIds.clear();
        g_modeMgr.m_curMode = m_savedMode;
        g_modeMgr.m_curModeType = m_savedType;
        g_session.m_petId = g_session.m_homunId = g_session.m_merId = -1;
        g_session.m_memorialDunName.clear();
        g_session.m_questDisplay = 0;
        CUIResourceMgr::DestroyInstance();
        SetTextFiles(nullptr);
        if (!m_oldFolder.empty())
            std::filesystem::current_path(m_oldFolder);
        RegisterPictureResources();
        RegisterSpriteResources();
        RegisterActionResources();
        DemoDataTest::TearDown();
    }
    // One frame of every window, as the game draws them.
    static bool DrawFrame() {
        g_windowMgr.OnProcess();
        g_windowMgr.InvalidateAll();
        if (g_device.Clear(0xFF000000) != S_OK)
            return false;
        g_windowMgr.Render();
        return g_renderer->DrawScene();
    }
    // The faults of the windows that making this id opened.
    std::vector<std::string> MakeAndDraw(int id) {
        std::vector<std::string> missing, faults;
        g_missing = &missing;
        m_mode.m_boxes.clear();
        g_windowMgr.MakeWindow(id);
        if (!DrawFrame())
            faults.push_back("the frame did not draw");
        g_missing = nullptr;
        for (const std::string& name : std::set<std::string>(missing.begin(), missing.end())) {
            std::string readable;
            if (!code_page_convert::ToUtf8(949, name, readable))
                readable = name;
            faults.push_back("\"" + readable + "\" is missing");
        }
        for (int box : m_mode.m_boxes)
            faults.push_back("a box opened (" + std::to_string(box) + ")");
        for (UIWindow* window : g_windowMgr.m_zOrder) {
            CheckControls(window, faults);
            if (window->m_w > kScreenW || window->m_h > kScreenH)
                faults.push_back("window " + std::to_string(window->m_id) + " of " +
                                 std::to_string(window->m_w) + " x " + std::to_string(window->m_h) +
                                 " is larger than the screen");
        }
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ProcessMouse(); // the delete queue runs
        return faults;
    }
    KeptWindowRecords m_kept{"ITEMWNDINFO",         "EQUIPWNDINFO",          "STATUSWNDINFO",
                             "OPTIONWNDINFO",       "MESSENGERGROUPWNDINFO", "SKILLLISTWNDINFO",
                             "MERCHANTITEMWNDINFO", "QUESTWNDINFO",          "SHORTCUTWNDINFO"};
    NotedTextFiles m_textFiles{TextFiles()};
    std::filesystem::path m_oldFolder;
    BoxNotingMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedType = 0;
};

TEST_F(DemoWindows, EveryWindowOfTheCatalogueFindsWhatItDrawsAndFitsTheScreen) {
    std::ostringstream report;
    int made = 0;
    for (const WndCatalogueEntry* e = CatalogueBegin(); e != CatalogueEnd(); ++e) {
        const std::vector<std::string> faults = MakeAndDraw(e->id);
        ++made;
        for (const std::string& fault : faults)
            report << "window " << e->id << " (" << (e->className ? e->className : "-")
                   << "): " << fault << "\n";
    }
    EXPECT_EQ(made, 187);
    EXPECT_TRUE(report.str().empty()) << report.str();
    EXPECT_TRUE(m_boxes.empty()) << ::testing::PrintToString(m_boxes);
}

TEST_F(DemoWindows, TheInventoryGridIsDrawnWhole) {
    KeptWindowRecords kept{"ITEMWNDINFO"};
    UIWindow* items = g_windowMgr.MakeWindow(kItemWnd);
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(DrawFrame());
    ASSERT_NE(items->m_dc, nullptr);
    const uint32_t* pixels = items->m_dc->Pixels();
    ASSERT_NE(pixels, nullptr);
    // The cells between the side strips and above the button bar, where the items lie: no pixel
    // of them lets the map show through.
    int seeThrough = 0, looked = 0;
    for (int y = 17; y < items->m_h - 21; ++y)
        for (int x = 40; x < items->m_w - 20; ++x, ++looked)
            seeThrough +=
                (pixels[size_t(y) * size_t(items->m_w) + size_t(x)] & 0xFFFFFF) == kDemoSeeThrough;
    EXPECT_GT(looked, 0);
    EXPECT_EQ(seeThrough, 0);
}

// The pixels of a window's surface in the see-through colour, where the map would show.
int SeeThroughPixels(UIWindow& window) {
    if (!window.m_dc || !window.m_dc->Pixels())
        return -1;
    const uint32_t* pixels = window.m_dc->Pixels();
    int count = 0;
    for (size_t i = 0, n = size_t(window.m_w) * size_t(window.m_h); i < n; ++i)
        count += (pixels[i] & 0xFFFFFF) == kDemoSeeThrough;
    return count;
}

// The NPC dialog is one system box: its frame pieces join, nothing of the map shows through.
TEST_F(DemoWindows, TheNpcDialogIsOneUnbrokenBox) {
    UIWindow* dialog = g_windowMgr.MakeWindow(kSayDialogWnd);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(DrawFrame());
    EXPECT_EQ(SeeThroughPixels(*dialog), 0);
}

// The equipment window draws the player whole: the head over the body, in the hair's colours.
TEST_F(DemoWindows, TheEquipmentWindowShowsThePlayersHead) {
    g_session.m_job = 0;
    g_session.m_sex = 1;
    g_session.m_ownHead = 5;
    g_session.m_ownHeadPalette = 0;
    UIWindow* equipment = g_windowMgr.MakeWindow(kEquipWnd);
    ASSERT_NE(equipment, nullptr);
    ASSERT_TRUE(DrawFrame());
    ASSERT_NE(equipment->m_dc, nullptr);
    const uint32_t* pixels = equipment->m_dc->Pixels();
    ASSERT_NE(pixels, nullptr);
    // The hair's ramp: the first four entries after the outline.
    const DemoPalette palette = DemoHeadPalette(0);
    std::set<uint32_t> hair;
    for (int entry = Ramp(0); entry < Ramp(1); ++entry)
        hair.insert(uint32_t(palette[size_t(entry) * 4]) << 16 |
                    uint32_t(palette[size_t(entry) * 4 + 1]) << 8 | palette[size_t(entry) * 4 + 2]);
    int hairPixels = 0;
    for (size_t i = 0, n = size_t(equipment->m_w) * size_t(equipment->m_h); i < n; ++i)
        hairPixels += hair.count(pixels[i] & 0xFFFFFF) != 0;
    EXPECT_GT(hairPixels, 20);
    g_session.m_sex = g_session.m_ownHead = 0;
}

// Each slot of the shortcut bar and of the quick slots is seen as a cell apart from the bar
// around it, where a player drops a skill or an item.
TEST_F(DemoWindows, TheShortcutBarsShowTheirSlots) {
    const struct { int id, slots, y; } bars[] = {{kShortCutWnd, 9, 4}, {kQuikSlotWnd, 2, 5}};
    for (const auto& bar : bars) {
        UIWindow* window = g_windowMgr.MakeWindow(bar.id);
        ASSERT_NE(window, nullptr) << bar.id;
        ASSERT_TRUE(DrawFrame());
        ASSERT_NE(window->m_dc, nullptr) << bar.id;
        const uint32_t* pixels = window->m_dc->Pixels();
        ASSERT_NE(pixels, nullptr) << bar.id;
        auto at = [&](int x, int y) {
            return pixels[size_t(y) * size_t(window->m_w) + size_t(x)] & 0xFFFFFF;
        };
        for (int c = 0; c < bar.slots; ++c) {
            const int x = 5 + 29 * c, y = bar.y + 12;
            EXPECT_NE(at(x - 1, y), at(x + 26, y)) << bar.id << ": the edge of slot " << c;
        }
        g_windowMgr.RemoveAllWindows();
    }
}

// The colours of a rectangle of a surface, without the see-through one.
std::set<uint32_t> ColoursIn(const UIWindow& window, int x0, int y0, int x1, int y1) {
    std::set<uint32_t> colours;
    const uint32_t* pixels = window.m_dc ? window.m_dc->Pixels() : nullptr;
    for (int y = std::max(0, y0); pixels && y < std::min(window.m_h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(window.m_w, x1); ++x) {
            const uint32_t rgb = pixels[size_t(y) * size_t(window.m_w) + size_t(x)] & 0xFFFFFF;
            if (rgb != kDemoSeeThrough)
                colours.insert(rgb);
        }
    return colours;
}

// The windows a player opens first say what they are: a title in the title bar and a caption on
// every tab, each drawn as letters over the bar's own colours.
TEST_F(DemoWindows, TheInventoryAndEquipmentShowTheirTitlesAndTabCaptions) {
    for (int id : {kItemWnd, kEquipWnd}) {
        UIWindow* window = g_windowMgr.MakeWindow(id);
        ASSERT_NE(window, nullptr) << id;
        ASSERT_TRUE(DrawFrame());
        // The title's letters between the icon button and the title buttons.
        EXPECT_GE(ColoursIn(*window, 16, 0, window->m_w - 32, 17).size(), 3u) << id;
        UITabControl* tabs = nullptr;
        for (UIWindow* child : window->m_children)
            if (auto* t = dynamic_cast<UITabControl*>(child))
                tabs = t;
        ASSERT_NE(tabs, nullptr) << id;
        ASSERT_GT(tabs->GetTabCount(), 1) << id;
        for (int tab = 0; tab < tabs->GetTabCount(); ++tab) {
            const int from = tabs->TabOffset(tab), to = tabs->TabOffset(tab + 1);
            const bool down = tabs->m_style == 0 || tabs->m_style == 2;
            const std::set<uint32_t> colours = down ? ColoursIn(*tabs, 0, from, tabs->m_w, to)
                                                    : ColoursIn(*tabs, from, 0, to, tabs->m_h);
            EXPECT_GE(colours.size(), 3u) << id << ": tab " << tab << " has no caption";
        }
        g_windowMgr.RemoveAllWindows();
    }
}

// The chat options say what each switch is for, and the chat mode list what each mode is: a label
// is letters over the row's own colour.
TEST_F(DemoWindows, TheChatOptionsAndTheChatModesAreLabelled) {
    UIWindow* chat = g_windowMgr.MakeWindow(kNewChatWnd);
    ASSERT_NE(chat, nullptr);
    chat->SendMsg(nullptr, 6, 147, 0, 0, 0); // the options button of the first tab
    auto* options = dynamic_cast<UIBattleMsgOptionWnd*>(g_windowMgr.GetWindow(kBattleMsgOptionWnd));
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(DrawFrame());
    EXPECT_GE(ColoursIn(*options, 16, 0, options->m_w - 32, 17).size(), 3u) << "the title";
    ASSERT_GT(options->m_visibleRows, 0);
    for (int row = 0; row < options->m_visibleRows; ++row) {
        const int y = 22 + 20 * row;
        EXPECT_GE(ColoursIn(*options, 50, y, options->m_w - 20, y + 14).size(), 2u)
            << "option " << row + 1 << " has no label";
    }
    chat->SendMsg(nullptr, 6, 192, 0, 0, 0); // the chat mode button
    UIWindow* modes = g_windowMgr.GetWindow(kComboBoxWnd);
    ASSERT_NE(modes, nullptr);
    ASSERT_TRUE(DrawFrame());
    UIWindow* list = modes->m_children.empty() ? modes : modes->m_children.front();
    for (int row = 0; row < 3; ++row)
        EXPECT_GE(ColoursIn(*list, 2, 16 * row, list->m_w - 2, 16 * row + 16).size(), 2u)
            << "chat mode " << row << " has no name";
    g_windowMgr.RemoveAllWindows();
}

// The hot-key window says what it is, names its three lists on their tabs (a tab without a caption
// has no width to click), labels its chat-mode switch and says "no key" in an empty key box.
TEST_F(DemoWindows, TheHotKeyWindowShowsItsTitleTabCaptionsAndLabels) {
    auto* window = dynamic_cast<UIHotKeyWnd*>(g_windowMgr.MakeWindow(kHotKeyWnd));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(DrawFrame());
    EXPECT_GE(ColoursIn(*window, 16, 0, window->m_w - 32, 17).size(), 3u) << "the title";
    ASSERT_NE(window->m_tab, nullptr);
    ASSERT_EQ(window->m_tab->GetTabCount(), 3);
    for (int tab = 0; tab < 3; ++tab) {
        const int from = window->m_tab->TabOffset(tab), to = window->m_tab->TabOffset(tab + 1);
        EXPECT_GE(to - from, 20) << "tab " << tab << " is too narrow to click";
        EXPECT_GE(ColoursIn(*window->m_tab, from, 0, to, window->m_tab->m_h).size(), 3u)
            << "tab " << tab << " has no caption";
        // The caption ends before the tab's right edge: the last columns are the tab's fill.
        EXPECT_LE(ColoursIn(*window->m_tab, to - 3, 3, to - 1, window->m_tab->m_h - 2).size(), 1u)
            << "tab " << tab << ": the caption runs into the frame";
    }
    // The switch's label is letters drawn over the see-through ground.
    const UICheckBox& check = *window->m_chatModeCheck;
    EXPECT_FALSE(ColoursIn(check, 14, 0, check.m_w, check.m_h).empty()) << "the chat mode switch";
    // The tenth row of the shortcut list, "Shortcut 2-1", has no key in the demo.
    const int boxX = window->m_w / 2 - 80, boxY = 17 + 9 * 20 + 23;
    EXPECT_GE(ColoursIn(*window, boxX, boxY, boxX + 80, boxY + 19).size(), 2u) << "the empty key";
    g_windowMgr.RemoveAllWindows();
}

// The emotion list shows each emotion's picture, and the word a click puts into the chat line is
// the chat command of that same emotion.
TEST_F(DemoWindows, TheEmotionListShowsEachEmotionAndItsWordIsThatEmotionsCommand) {
    auto* list = dynamic_cast<UIEmotionListWnd*>(g_windowMgr.MakeWindow(kEmotionListWnd));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(DrawFrame());
    ASSERT_EQ(list->m_count, kDemoEmotionCount);
    ASSERT_GE(int(list->m_buttons.size()), list->m_count);
    g_session.BuildSlashCommandTable(); // as the data load does, from the message table
    for (int i = 0; i < list->m_count; ++i) {
        const UIWindow& button = *list->m_buttons[size_t(i)];
        EXPECT_GE(ColoursIn(button, 0, 0, button.m_w, button.m_h).size(), 3u)
            << "emotion " << i << " shows no picture";
        const char* word = nullptr;
        ASSERT_TRUE(LuaCall(&g_luaHost, DataScript::GetEmotionMsg, "d>s", i, &word));
        ASSERT_NE(word, nullptr);
        int command = 0;
        std::vector<std::string> args(3);
        g_session.ParseChatPrefixCommand(word, command, args);
        EXPECT_EQ(ChatCommandEmotion(command), i) << word;
    }
    g_windowMgr.RemoveAllWindows();
}

// A player without a guild gets the guild helper instead of the guild window: it says what it is
// and what it is for.
TEST_F(DemoWindows, TheGuildHelperSaysWhatItIs) {
    UIWindow* helper = g_windowMgr.MakeWindow(kGuildHelperWnd);
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(DrawFrame());
    EXPECT_GE(ColoursIn(*helper, 16, 0, helper->m_w - 32, 17).size(), 3u) << "the title";
    EXPECT_GE(ColoursIn(*helper, 15, 32, helper->m_w - 10, 46).size(), 2u) << "the explanation";
    g_windowMgr.RemoveAllWindows();
}

// The graphics options name what each bar and switch sets.
TEST_F(DemoWindows, TheGraphicsOptionsAreLabelled) {
    UIWindow* detail = g_windowMgr.MakeWindow(kDetailLevelWnd);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(DrawFrame());
    EXPECT_GE(ColoursIn(*detail, 16, 0, detail->m_w - 32, 17).size(), 3u) << "the title";
    for (int y : {22, 54, 100, 125, 150})
        EXPECT_GE(ColoursIn(*detail, 18, y, 56, y + 12).size(), 2u) << "no label at y " << y;
    g_windowMgr.RemoveAllWindows();
}

// A line called back from the chat history is selected whole, so that typing replaces it: the
// selection shows, in a colour that stands out from the input line's own.
TEST_F(DemoWindows, SelectedTextInTheChatLineShows) {
    UIWindow* chat = g_windowMgr.MakeWindow(kNewChatWnd);
    ASSERT_NE(chat, nullptr);
    UIEditCtrl* line = nullptr;
    for (UIWindow* child : chat->m_children)
        if (auto* edit = dynamic_cast<UIChatEditCtrl*>(child))
            line = edit;
    ASSERT_NE(line, nullptr);
    g_windowMgr.m_isChatInputOn = 1;
    g_windowMgr.SetFocusEdit(line);
    line->SetText("hello there");
    ASSERT_TRUE(DrawFrame());
    const uint32_t highlight = ColorChipColorRef(6, 2);
    const uint32_t rgb = (highlight & 0xFF) << 16 | (highlight & 0xFF00) | (highlight >> 16 & 0xFF);
    const std::set<uint32_t> colours = ColoursIn(*line, 3, 0, line->m_w, line->m_h);
    EXPECT_EQ(colours.count(rgb), 1u) << "the selection is drawn";
    int contrast = 0;
    for (int shift : {0, 8, 16})
        contrast = std::max(contrast, std::abs(int(rgb >> shift & 0xFF) - 0xF0));
    EXPECT_GE(contrast, 48) << "against the line's light grey";
    g_windowMgr.SetFocusEdit(nullptr);
    g_windowMgr.m_isChatInputOn = 0;
    g_windowMgr.RemoveAllWindows();
}

// A tab's caption keeps clear of the lines that frame its tab, so two captions never run into one
// another.
TEST_F(DemoWindows, TabCaptionsStayInsideTheirTabs) {
    for (int id : {kItemWnd, kEquipWnd, kHotKeyWnd}) {
        UIWindow* window = g_windowMgr.MakeWindow(id);
        ASSERT_NE(window, nullptr) << id;
        ASSERT_TRUE(DrawFrame());
        UITabControl* tabs = nullptr;
        for (UIWindow* child : window->m_children)
            if (auto* t = dynamic_cast<UITabControl*>(child))
                tabs = t;
        ASSERT_NE(tabs, nullptr) << id;
        const bool down = tabs->m_style == 0 || tabs->m_style == 2;
        ASSERT_TRUE(tabs->m_dc);
        const uint32_t* pixels = tabs->m_dc->Pixels();
        // Pixels as the surface holds them; tabs without captions may leave it without any.
        auto dark = [&](int along, int across) {
            const int x = down ? across : along, y = down ? along : across;
            if (x < 0 || y < 0 || x >= tabs->m_dc->Width() || y >= tabs->m_dc->Height())
                return false;
            const uint32_t v = pixels[size_t(y) * size_t(tabs->m_w) + size_t(x)] & 0xFFFFFF;
            return v != kDemoSeeThrough && std::max({v & 0xFF, v >> 8 & 0xFF, v >> 16}) < 0x80;
        };
        const int across = down ? tabs->m_w : tabs->m_h;
        for (int tab = 0; tab < tabs->GetTabCount(); ++tab) {
            // The tab's two edge lines and the line beside each.
            const int from = tabs->TabOffset(tab), to = tabs->TabOffset(tab + 1);
            int onEdges = 0;
            for (int along : {from, from + 1, to - 1, to})
                for (int c = 0; c < across; ++c)
                    onEdges += dark(along, c);
            EXPECT_EQ(onEdges, 0) << id << ": tab " << tab;
        }
        g_windowMgr.RemoveAllWindows();
    }
}

// The battleground list and the skill tree are larger than the saved places they are put at were
// checked for, and the hot-key window takes its place from the data's script: on the smallest
// screen they stay on it whole (the hot-key window takes every key, its buttons alone close it).
TEST_F(DemoWindows, TheLargerWindowsStayOnTheSmallestScreen) {
    for (int id : {kEntryQueueWnd, kNewSkillListWnd, kHotKeyWnd}) {
        UIWindow* window = g_windowMgr.MakeWindow(id);
        ASSERT_NE(window, nullptr) << id;
        EXPECT_GE(window->m_x, 0) << id;
        EXPECT_GE(window->m_y, 0) << id;
        EXPECT_LE(window->m_x + window->m_w, kScreenW) << id;
        EXPECT_LE(window->m_y + window->m_h, kScreenH) << id;
        g_windowMgr.RemoveAllWindows();
    }
}

// The world map covers the screen: its picture, the sea with the two maps, is what is seen.
TEST_F(DemoWindows, TheWorldMapShowsItsPicture) {
    ASSERT_NE(g_windowMgr.MakeWindow(kVoMapWnd), nullptr);
    ASSERT_TRUE(DrawFrame());
    const std::vector<uint32_t> screen = ReadTestPicture();
    ASSERT_EQ(screen.size(), size_t(kScreenW) * kScreenH);
    int sea = 0, land = 0;
    for (uint32_t rgb : screen) {
        const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
        sea += b > r + 40 && b > g + 10;
        land += g > r + 20 && g > b + 20;
    }
    EXPECT_GT(sea, int(screen.size()) / 2);
    EXPECT_GT(land, int(screen.size()) / 40);
}

// A right click on each of the demo's items in the inventory opens its description: the item's
// picture large at the window's left and the description's line beside it.
TEST_F(DemoWindows, AnItemsDescriptionShowsItsPictureAndItsText) {
    g_session.LoadItemTables();
    KeptWindowRecords kept{"ITEMWNDINFO", "ITEMCOLLECTIONWNDINFO"};
    const struct {
        int id, kind;
        const char* line;
    } items[] = {{kDemoPotionItem, 0, "Heals 40 HP."},
                 {kDemoWeaponItem, 5, "A short blade."},
                 {kDemoArmourItem, 4, "Plain but warm."},
                 {kDemoDropItem, 3, "What a slime leaves behind."}};
    for (const auto& item : items) {
        g_session.m_inventoryItems = {MakeHeldItem(2, item.id, item.kind, 1)};
        g_session.m_inventoryItems[0].m_equipMask = item.kind >= 4 ? 2 : 0;
        auto* inventory = dynamic_cast<UIItemWnd*>(g_windowMgr.MakeWindow(kItemWnd));
        ASSERT_NE(inventory, nullptr);
        // The tab that lists the item, then the click on the first cell.
        inventory->SendMsg(nullptr, kWndMsgSelectTab,
                           item.kind >= 4   ? 1
                           : item.kind == 3 ? 2
                                            : 0,
                           0, 0, 0);
        inventory->OnRBtnDown(50, 30);
        auto* shown = dynamic_cast<UIItemCollectionWnd*>(g_windowMgr.GetWindow(kItemCollectionWnd));
        ASSERT_NE(shown, nullptr) << item.id;
        ASSERT_TRUE(DrawFrame());
        ASSERT_NE(shown->m_textViewer, nullptr);
        // The viewer breaks its lines at 26 bytes.
        std::string text;
        for (const std::string& row : shown->m_textViewer->m_rows)
            text += row;
        EXPECT_EQ(text, item.line) << item.id;
        EXPECT_GE(ColoursIn(*shown->m_textViewer, 0, 0, shown->m_textViewer->m_w, 16).size(), 2u)
            << item.id << ": no letters drawn";
        EXPECT_GE(ColoursIn(*shown, 12, 13, 80, 85).size(), 3u) << item.id << ": no picture";
        g_windowMgr.RemoveAllWindows();
        g_windowMgr.ProcessMouse();
    }
    g_session.m_inventoryItems.clear();
}

// Half of a ten-minute replay played at each step of speed: the panel says the speed, and its
// seek bar shows the played half apart from the rest.
TEST_F(DemoWindows, TheReplayPanelShowsItsSpeedAndThePartPlayed) {
    CReplayMgr& replay = *CReplayMgr::GetInstance();
    replay.m_timeBase = platform::timeGetTime() - 600000;
    replay.UpdateTotalTime();
    replay.m_playPosition = int32_t(replay.GetHeader().totalTime / 2);
    auto* panel = dynamic_cast<UIReplayControlWnd*>(g_windowMgr.MakeWindow(kReplayControlWnd));
    ASSERT_NE(panel, nullptr);
    for (float speed : {0.25f, 0.5f, 1.0f, 2.0f, 4.0f}) {
        replay.m_speed = speed;
        panel->RefreshTexts();
        ASSERT_NE(panel->m_texts[1], nullptr);
        const std::string line = panel->m_texts[1]->GetText();
        EXPECT_FALSE(line.empty()) << speed;
        EXPECT_EQ(line.find("NO MSG"), std::string::npos) << speed;
    }
    ASSERT_TRUE(DrawFrame());
    ASSERT_NE(panel->m_bar, nullptr);
    ASSERT_NE(panel->m_bar->m_dc, nullptr);
    const uint32_t* bar = panel->m_bar->m_dc->Pixels();
    ASSERT_NE(bar, nullptr);
    const int w = panel->m_bar->m_w, middle = panel->m_bar->m_h / 2;
    const uint32_t played = bar[size_t(middle) * size_t(w) + size_t(w / 4)] & 0xFFFFFF;
    const uint32_t ahead = bar[size_t(middle) * size_t(w) + size_t(w * 3 / 4)] & 0xFFFFFF;
    const uint32_t frame = bar[size_t(w / 2)] & 0xFFFFFF;
    EXPECT_NE(played, ahead);
    EXPECT_NE(ahead, frame);
    replay.m_speed = 1.0f;
    replay.m_playPosition = 0;
    replay.m_timeBase = 0;
    replay.ResetHeader();
}

} // namespace
