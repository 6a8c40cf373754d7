// The world map: party areas, strict hover over sections and areas, the popup and the member
// list near the screen edges, its views and buttons, the texture pass and the map-move aid.

#include "ui/windows/quest/map/vo_map_wnd.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cstdlib>

#include "app/lua_host.h"
#include "app/window_messages.h"
#include "ui/controls/button.h"
#include "ui/windows/quest/map/world_map_fixture.h"

namespace {

using VoMapWnd = WorldMapTest;

// Textures keep fewer bits per channel than the pictures.
bool Near(uint32_t got, uint32_t want) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > 8)
            return false;
    return true;
}

struct PartyCase {
    const char* what;
    std::vector<std::tuple<const char*, const char*, int>> members; // name, map, offline
    std::vector<std::pair<std::string, std::vector<std::string>>> areas;
};

TEST_F(VoMapWnd, PartyAreas) {
    const PartyCase cases[] = {
        {"no party", {}, {{"prontera.rsw", {"Self"}}}},
        {"two members on one map and one elsewhere",
         {{"Ann", "geffen.rsw", 0}, {"Bob", "izlude.rsw", 0}, {"Cid", "geffen.rsw", 0}},
         {{"geffen.rsw", {"Ann", "Cid"}}, {"izlude.rsw", {"Bob"}}}},
        {"an offline member and one on a map of no section",
         {{"Ann", "geffen.rsw", 1}, {"Bob", "nowhere.rsw", 0}, {"Self", "izlude.rsw", 0}},
         {{"izlude.rsw", {"Self"}}}},
    };
    for (const PartyCase& c : cases) {
        g_session.m_partyList.clear();
        for (const auto& [name, map, offline] : c.members)
            AddMember(name, map, offline);
        UIVoMapWnd* map = OpenMap();
        ASSERT_NE(map, nullptr) << c.what;
        ASSERT_EQ(map->m_partyAreas.size(), c.areas.size()) << c.what;
        for (size_t i = 0; i < c.areas.size(); ++i) {
            EXPECT_EQ(map->m_partyAreas[i].name, c.areas[i].first) << c.what;
            EXPECT_EQ(map->m_partyAreas[i].names, c.areas[i].second) << c.what;
        }
        g_windowMgr.RemoveAllWindows();
    }
    // The all-areas table keeps the layout; the window scales what it takes.
    g_session.m_partyList.clear();
    UIVoMapWnd* map = OpenMap();
    ASSERT_EQ(map->m_partyAreas.size(), 1u);
    const MapRect& r = map->m_partyAreas[0].rect;
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.right, 160);
    EXPECT_EQ(r.bottom, 150);
    EXPECT_EQ(r.valid, 1);
}

TEST_F(VoMapWnd, HoverIsStrictAndTheFirstSectionThenTheFirstNameWins) {
    UIVoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const struct {
        int x, y;
        const char* hovered; // null: none
        bool onPartyArea;
    } cases[] = {
        {100, 120, nullptr, false},       // prontera's left border
        {130, 100, nullptr, false},       // its top border
        {101, 101, "prontera.rsw", true}, // just inside
        {155, 130, "geffen.rsw", true},   // prontera and geffen: the first name
        {155, 145, "geffen.rsw", true},   // over alberta too: section 0 comes first
        {250, 200, nullptr, false},       // in section 0's box but on no map of it
        {470, 80, "zuzazi.rsw", false},   // section 1 only
        {10, 10, nullptr, false},         // no section
    };
    for (const auto& c : cases) {
        map->OnMouseMove(c.x, c.y);
        if (c.hovered) {
            ASSERT_NE(map->m_hoveredMap, nullptr) << c.x << "," << c.y;
            EXPECT_EQ(map->m_hoveredMap->name, c.hovered) << c.x << "," << c.y;
        } else {
            EXPECT_EQ(map->m_hoveredMap, nullptr) << c.x << "," << c.y;
        }
        EXPECT_EQ(map->m_hoveredPartyArea != nullptr, c.onPartyArea) << c.x << "," << c.y;
    }
    // Nothing changes while the map holds the mouse capture.
    map->OnMouseMove(101, 101);
    g_windowMgr.SetCapture(map);
    map->OnMouseMove(470, 80);
    g_windowMgr.ReleaseCapture();
    ASSERT_NE(map->m_hoveredMap, nullptr);
    EXPECT_EQ(map->m_hoveredMap->name, "prontera.rsw");
}

TEST_F(VoMapWnd, PopupsNearTheRightAndBottomEdgesAndTheMemberList) {
    g_miniMapPosExceptions["izlude.rsw"] = {-10.6f, 5.7f};
    AddMember("Self", "prontera.rsw", 0);
    AddMember("Ann", "prontera.rsw", 0);
    UIVoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const struct {
        int x, y;
        MapRect popup;
    } cases[] = {
        {130, 120, {170, 110, 300, 240, 1}}, // right of and below the top of the map
        {600, 450, {420, 399, 550, 529, 1}}, // payon: left of it, at screen height - 130
        {320, 320, {339, 315, 469, 445, 1}}, // izlude shifted by (-10.6, 5.7), truncated
    };
    for (const auto& c : cases) {
        map->OnMouseMove(c.x, c.y);
        map->OnDraw();
        ASSERT_TRUE(map->m_popupBox.has_value()) << c.x;
        EXPECT_EQ(map->m_popupBox->left, c.popup.left) << c.x;
        EXPECT_EQ(map->m_popupBox->top, c.popup.top) << c.x;
        EXPECT_EQ(map->m_popupBox->right, c.popup.right) << c.x;
        EXPECT_EQ(map->m_popupBox->bottom, c.popup.bottom) << c.x;
        // The popup square is cleared through to what the texture pass puts under it.
        EXPECT_EQ(Raw(*map, c.popup.left + 60, c.popup.top + 60), 0xFFFF00FFu) << c.x;
    }
    // Over the party's map the member list stands right of the popup, 17 lower, as wide as the
    // widest name and ten; the hovered map's picture is that map's.
    map->OnMouseMove(130, 120);
    map->OnDraw();
    map->OnDraw();
    ASSERT_TRUE(map->m_partyListBox.has_value());
    const int line = UIWindow::GetTextHeight(" ", 1, 0, 12, false);
    const int widest = std::max(UIWindow::GetTextWidth("Self", 0, 0, 12, false),
                                UIWindow::GetTextWidth("Ann", 0, 0, 12, false));
    EXPECT_EQ(map->m_partyListBox->x, 300 + 10);
    EXPECT_EQ(map->m_partyListBox->y, 110 + 17);
    EXPECT_EQ(map->m_partyListBox->w, widest + 10);
    EXPECT_EQ(map->m_partyListBox->h, (line + 3) * 2 + 7);
    EXPECT_EQ(map->m_hoveredPicture,
              Texture(CodePageLiteral("유저인터페이스\\map\\prontera.bmp", 949), false));
    // Off the party's map the list goes.
    map->OnMouseMove(320, 320);
    map->OnDraw();
    EXPECT_FALSE(map->m_partyListBox.has_value());
}

TEST_F(VoMapWnd, TheLabelFormula) {
    const struct {
        int width;
        MapRect r;
        int x;
    } cases[] = {
        {20, {100, 0, 200, 0, 1}, 140}, // centred: (300 - 20) / 2
        {21, {100, 0, 200, 0, 1}, 139}, // the division truncates towards zero
        {50, {0, 0, 10, 0, 1}, 20},     // wider than both edges: the absolute value
        {0, {3, 0, 4, 0, 1}, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorldMapLabelX(c.width, c.r), c.x) << c.width;
}

TEST_F(VoMapWnd, ButtonsViewsAndTheTexturePass) {
    UIVoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->m_w, kW);
    EXPECT_EQ(map->m_h, kH);
    const struct {
        int id, x, y;
        const char* tip;
    } buttons[] = {
        {173, kW - 30, 0, "Alt"}, {155, kW - 15, 0, "ctrl+`"}, {146, kW - 48, kH - 50, "Tab"}};
    ASSERT_EQ(map->m_children.size(), 3u);
    auto child = map->m_children.begin();
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<UIButton*>(*child++);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_id, b.id);
        EXPECT_EQ(button->m_x, b.x);
        EXPECT_EQ(button->m_y, b.y);
        EXPECT_EQ(button->m_w, 13);
        EXPECT_EQ(button->m_toolTip, b.tip);
    }

    // Views: Tab (146) the monster picture, Alt (173) the section names; each ends the other.
    map->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
    EXPECT_EQ(map->m_monsterView, 1);
    map->SendMsg(nullptr, kWndMsgCommand, 173, 0, 0, 0);
    EXPECT_EQ(map->m_monsterView, 0);
    EXPECT_EQ(map->m_sectionView, 1);
    map->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
    EXPECT_EQ(map->m_sectionView, 0);
    EXPECT_EQ(map->m_monsterView, 1);

    // Monster view: the monster picture, no party fill, no darkening, but the popup.
    map->OnMouseMove(130, 120);
    map->OnDraw();
    g_renderer->ResetLists();
    map->RenderTextures();
    std::vector<const RenderPoly*> quads = Quads();
    CTexture* popupPicture = map->m_hoveredPicture;
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0]->texture, map->m_titleTexture);
    EXPECT_EQ(quads[1]->texture, map->m_monsterTexture);
    EXPECT_EQ(quads[2]->vertices[0].diffuse, 0x88000000u);
    EXPECT_EQ(quads[3]->texture, popupPicture);
    EXPECT_FLOAT_EQ(quads[3]->vertices[3].x, 300.0f);

    // Plain view: the party fill in the first colour and the hovered map darkened.
    map->SendMsg(nullptr, kWndMsgCommand, 146, 0, 0, 0);
    map->OnDraw();
    g_renderer->ResetLists();
    map->RenderTextures();
    quads = Quads();
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_EQ(quads[1]->texture, map->m_worldTexture);
    EXPECT_EQ(quads[2]->vertices[0].diffuse, 0x66DC143Cu);
    EXPECT_FLOAT_EQ(quads[2]->vertices[0].x, 100.0f);
    EXPECT_FLOAT_EQ(quads[2]->vertices[3].y, 150.0f);
    EXPECT_EQ(quads[5]->vertices[0].diffuse, 0x66000000u);
    EXPECT_EQ(quads[6]->vertices[0].diffuse, 0x66000000u); // the member list
    EXPECT_FLOAT_EQ(quads[6]->vertices[0].x, 310.0f);

    // The manager runs the pass under the surface: the world picture shows through the key,
    // the popup's picture inside its square.
    g_renderer->ResetLists();
    g_renderer->BeginFrame();
    g_windowMgr.Render();
    g_renderer->DrawScene();
    EXPECT_TRUE(Near(ReadTestPixel(5, 300), 0x406080)) << std::hex << ReadTestPixel(5, 300);
    EXPECT_TRUE(Near(ReadTestPixel(5, 5), 0x203040)) << std::hex << ReadTestPixel(5, 5);
    EXPECT_TRUE(Near(ReadTestPixel(235, 175), 0x30C030)) << std::hex << ReadTestPixel(235, 175);

    // 155 closes, and refresh rebuilds the areas and forgets the hover.
    map->SendMsg(nullptr, kWndMsgRefreshState, 0, 0, 0, 0);
    EXPECT_EQ(map->m_hoveredMap, nullptr);
    EXPECT_FALSE(map->m_popupBox.has_value());
    EXPECT_EQ(map->m_partyAreas.size(), 1u);
    map->SendMsg(nullptr, kWndMsgCommand, 155, 0, 0, 0);
    EXPECT_EQ(g_windowMgr.GetWindow(kVoMapWnd), nullptr);
}

TEST_F(VoMapWnd, TheMapMoveAidNeedsItsFileAndKeepsTheMacroLinesBounded) {
    CLuaHost host;
    host.Open();
    g_session.m_luaHost = &host;
    g_session.m_emotionCommands.assign(3, "");
    UIVoMapWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->OnMouseMove(130, 120);
    map->OnLBtnDown(130, 120);
    EXPECT_TRUE(m_mode->m_commands.empty()); // no "xofyldas.lub"

    m_folder.Put("data/xofyldas.lub", "");
    ASSERT_EQ(luaL_dostring(host.GetState(), "SaveToMacroLine = 2"), 0);
    map->OnLBtnDown(130, 120);
    ASSERT_EQ(m_mode->m_commands.size(), 1u);
    ASSERT_GE(m_mode->m_args.size(), 1u);
    EXPECT_EQ(m_mode->m_args[0], "prontera.gat");
    EXPECT_EQ(g_session.m_emotionCommands[2], "/mm prontera.gat");
    // A line past the list, or none, is left alone.
    for (const char* line : {"SaveToMacroLine = 3", "SaveToMacroLine = -1"}) {
        g_session.m_emotionCommands.assign(3, "");
        ASSERT_EQ(luaL_dostring(host.GetState(), line), 0);
        map->OnLBtnDown(130, 120);
        EXPECT_EQ(g_session.m_emotionCommands, std::vector<std::string>(3, "")) << line;
    }
    // Without the value the script stack is left as it was.
    ASSERT_EQ(luaL_dostring(host.GetState(), "SaveToMacroLine = nil"), 0);
    const int top = lua_gettop(host.GetState());
    map->OnLBtnDown(130, 120);
    map->OnLBtnDown(130, 120);
    EXPECT_EQ(lua_gettop(host.GetState()), top);
    // Nothing hovered, nothing sent.
    map->OnMouseMove(10, 10);
    map->OnLBtnDown(10, 10);
    EXPECT_EQ(m_mode->m_commands.size(), 5u);
    g_session.m_luaHost = nullptr;
    g_session.m_emotionCommands.clear();
}

} // namespace
