/*
 * Shows the world map with the party's places, the section maps or the monster picture, and a
 * popup for the map under the mouse. OnMouseMove finds the hovered map and party area, OnDraw puts
 * frames and names on the window's surface and works out the popup and list boxes, and
 * RenderTextures then uses those boxes for the pictures and fills. The party areas are built by
 * RebuildPartyAreas at creation and on a refresh message, not while drawing. The textures are held
 * by reference count through Hold.
 */
#include "ui/windows/quest/map/vo_map_wnd.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <new>

#include "app/lua_host.h"
#include "app/mode.h"
#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "app/window_messages.h"
#include "common/file_names.h"
#include "files/file.h"
#include "platform/code_page_convert.h"
#include "render/device/screen_draw.h"
#include "render/device/texture_manager.h"
#include "session/game_session.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/control_support.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/quest/map/map_service_routes.h"

namespace {

constexpr uint32_t kKey = 0xFFFF00FFu;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kSectionOutline = 0x8F8FBC;
constexpr uint32_t kOwnName = 0x8080F0;
constexpr uint32_t kShownName = 0x00D2FF;
constexpr uint32_t kPopupNameOutline = 0x5C5C5C;
// The world picture starts below this height, and the title picture fills the space above it.
constexpr int kTitleHeight = 17;
constexpr int kPopupSize = 130;

// A party area's fill by its place in the list, taken round.
constexpr uint32_t kPartyFills[] = {0x66DC143C, 0x66FFA500, 0x66FFFF00, 0x66ADFF2F,
                                    0x6600BFFF, 0x66483D8B, 0x669400D3, 0x66FF1493,
                                    0x66FFF5EE, 0x66F5FFFA, 0x66F0F8FF, 0x66778899};

struct ButtonRow {
    const char* name;
    int control;
    const char* toolTip;
};
const ButtonRow kButtons[] = {{"view", 173, "Alt"}, {"close", 155, "ctrl+`"}, {"mob", 146, "Tab"}};

// All four edges are outside: for left 10 and right 20, x counts from 11 to 19. An empty rectangle
// contains nothing.
bool Inside(const MapRect& r, int x, int y) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

// The name without its four-character extension.
size_t StemLength(const std::string& name) {
    // "prontera.rsw" has 12 characters and gives 8. A name of four characters or fewer gives 0,
    // which the callers take as no label to draw.
    return name.size() > 4 ? name.size() - 4 : 0;
}

int LabelX(const char* text, size_t len, int height, const MapRect& r) {
    return WorldMapLabelX(UIWindow::GetTextWidth(text, len, 0, height, false), r);
}

// Fills in the rectangle for the area's name and scales a copy, so the session's table keeps its
// own values. False means that the map has no place on the world map, and the callers then drop
// the area.
bool LookUpArea(WorldMapArea& area) {
    const auto it = g_session.m_mapPosAll.find(area.name);
    if (it == g_session.m_mapPosAll.end())
        return false;
    area.rect = it->second;
    g_session.ScaleMapRect(area.rect);
    return true;
}

CTexture* UITexture(const char* utf8) {
    return g_textureCache.GetTexture(CodePageLiteral(utf8, 949), false);
}

// The window keeps its pictures in use, so that the cache's purge at a map change leaves them.
void Hold(CTexture*& slot, CTexture* texture) {
    // The new reference is taken before the old one is released. If both are the same texture, its
    // count goes from 1 to 2 and back to 1 and never reaches zero. Passing null just empties the
    // slot.
    if (texture)
        texture->AddRef();
    if (slot)
        slot->Release();
    slot = texture;
}

void FillRect(const MapRect& r, uint32_t colour) {
    FillScreenRect(r.left, r.top, r.right - r.left, r.bottom - r.top, colour);
}

} // namespace

int WorldMapLabelX(int textWidth, const MapRect& r) {
    // Gives the x that centres a text in the rectangle. For edges 100 and 160 and a text 40 wide,
    // (40 - 260) / 2 is -110, so the text starts at 110 and ends at 150, ten pixels from either
    // edge.
    return std::abs((textWidth - r.left - r.right) / 2);
}

// Asks the current mode for its map name. The result is empty outside the game mode or when the
// mode gives no name, so callers need no null check.
std::string CurrentGameMapName() {
    CMode* mode = g_modeMgr.GetCurMode();
    if (!mode || !mode->AsGameMode())
        return std::string();
    const auto* name = reinterpret_cast<const char*>(mode->SendMsg(MM_GET_RSW_NAME, 0, 0, 0, 0));
    return name ? name : "";
}

const UIVoMapWnd::CommandRow UIVoMapWnd::kCommands[] = {
    {146, &UIVoMapWnd::ToggleMonsterView},
    {173, &UIVoMapWnd::ToggleSectionView},
    {155, &UIVoMapWnd::Close},
};

UIVoMapWnd::UIVoMapWnd() = default;

// Gives back the reference behind each of the four texture slots.
UIVoMapWnd::~UIVoMapWnd() {
    for (CTexture** held : {&m_titleTexture, &m_worldTexture, &m_hoveredPicture, &m_monsterTexture})
        Hold(*held, nullptr);
}

void UIVoMapWnd::OnCreate(int w, int h) {
    Hold(m_titleTexture, UITexture("유저인터페이스\\titlebarmap.bmp"));
    Hold(m_worldTexture, UITexture("유저인터페이스\\worldmap.bmp"));
    Hold(m_monsterTexture, UITexture("유저인터페이스\\worldmap_mob.bmp"));
    // In the order of kButtons: view and close in the title bar, mob near the bottom right corner.
    const int places[][2] = {{w - 30, 0}, {w - 15, 0}, {w - 48, h - 50}};
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        auto* button = new (std::nothrow) UIBitmapButton();
        if (!button)
            continue;
        const std::string stem =
            std::string("유저인터페이스\\basic_interface\\world_") + kButtons[i].name;
        button->SetBitmapName(UIPathText((stem + "_off.bmp").c_str()).c_str(), 0);
        const std::string on = UIPathText((stem + "_on.bmp").c_str());
        button->SetBitmapName(on.c_str(), 1);
        button->SetBitmapName(on.c_str(), 2);
        button->Create(button->m_widest, button->m_tallest);
        button->Move(places[i][0], places[i][1]);
        button->m_id = kButtons[i].control;
        button->SetToolTip(kButtons[i].toolTip);
        AddChild(button);
    }
    RebuildPartyAreas();
}

// Groups the members by map, so that each map has one area with all its names. Three members of
// whom two share a map give two areas.
void UIVoMapWnd::RebuildPartyAreas() {
    m_partyAreas.clear();
    // This points into m_partyAreas, so it must be dropped whenever that list is emptied or
    // refilled.
    m_hoveredPartyArea = nullptr;
    const int count = g_session.GetPartyMemberCount();
    // Without a party the player's own map and name form the single area.
    if (count < 1) {
        WorldMapArea area;
        area.name = CurrentGameMapName();
        area.names.emplace_back(g_session.GetCharName());
        if (LookUpArea(area))
            m_partyAreas.push_back(std::move(area));
        return;
    }
    for (int i = 0; i < count; ++i) {
        const MemberInfo member = g_session.GetPartyMemberAt(size_t(i));
        // Members marked offline, or with m_value 0, get no area and no name.
        if (member.m_value == 0 || member.m_offline != 0)
            continue;
        auto it = std::find_if(m_partyAreas.begin(), m_partyAreas.end(),
                               [&](const WorldMapArea& a) { return a.name == member.m_mapName; });
        if (it != m_partyAreas.end()) {
            it->names.push_back(member.m_name);
            continue;
        }
        WorldMapArea area;
        area.name = member.m_mapName;
        area.names.push_back(member.m_name);
        if (LookUpArea(area))
            m_partyAreas.push_back(std::move(area));
    }
}

// A command that is not in kCommands goes on to the frame window, as does every message other than
// the refresh.
intptr_t UIVoMapWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t d) {
    if (message == kWndMsgCommand) {
        for (const CommandRow& row : kCommands)
            if (row.control == a) {
                (this->*row.run)();
                return 0;
            }
    } else if (message == kWndMsgRefreshState) {
        Refresh();
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

// The two views exclude each other, so each toggle clears the other flag. With both at 0 the party
// areas are shown.
void UIVoMapWnd::ToggleMonsterView() {
    m_monsterView = m_monsterView ? 0 : 1;
    m_sectionView = 0;
    Invalidate();
}

void UIVoMapWnd::ToggleSectionView() {
    m_monsterView = 0;
    m_sectionView = m_sectionView ? 0 : 1;
    Invalidate();
}

void UIVoMapWnd::Close() {
    g_windowMgr.DeleteWindow(kVoMapWnd);
}

// Forgets everything tied to the old hover and party list before rebuilding. The section view is
// switched off, but the monster view stays as it was.
void UIVoMapWnd::Refresh() {
    m_partyAreas.clear();
    Hold(m_hoveredPicture, nullptr);
    m_hoveredPartyArea = nullptr;
    m_hoveredMap.reset();
    m_partyListBox.reset();
    m_popupBox.reset();
    m_sectionView = 0;
    RebuildPartyAreas();
    Invalidate();
}

void UIVoMapWnd::OnMouseMove(int x, int y) {
    // While this window holds the mouse capture, the hover stays as it was.
    if (g_windowMgr.GetCapture() == this)
        return;
    m_hoveredPartyArea = nullptr;
    for (const WorldMapArea& area : m_partyAreas)
        if (Inside(area.rect, x, y)) {
            // The first match wins where areas overlap. Only a pointer is kept, which is valid
            // until m_partyAreas next changes.
            m_hoveredPartyArea = &area;
            break;
        }
    Invalidate();
    m_hoveredMap.reset();
    // Tests the section's box first, then only that section's maps. The search ends at the first
    // box around the mouse, even if none of its maps contains the point.
    for (const auto& [section, box] : g_session.m_mapGroupBoxes) {
        if (!Inside(box, x, y))
            continue;
        // The box's key serves as an index into the groups, so it is checked against both ends
        // first.
        if (section >= 0 && size_t(section) < g_session.m_mapPosGroups.size())
            for (const auto& [name, rect] : g_session.m_mapPosGroups[size_t(section)])
                if (Inside(rect, x, y)) {
                    // A copy, so the hovered map does not depend on the session's tables. If the
                    // allocation fails, there is simply no hovered map.
                    m_hoveredMap.reset(new (std::nothrow) WorldMapArea{name, rect, {}});
                    break;
                }
        break;
    }
    Invalidate();
}

// Turns the hovered map into a chat command, runs it through the current mode and may also store
// its text in a macro line. Nothing happens without a hovered map or without the file tested here.
void UIVoMapWnd::OnLBtnDown(int, int) {
    if (!m_hoveredMap || !FileExists("xofyldas.lub", false))
        return;
    const std::string& name = m_hoveredMap->name;
    // The map's own extension is replaced, so "prontera.rsw" becomes "/mm prontera.gat".
    const std::string text = "/mm " + name.substr(0, StemLength(name)) + ".gat";
    int command = 0;
    std::vector<std::string> args;
    g_session.ParseChatPrefixCommand(text.c_str(), command, args);
    // args is passed by address and lives only until this method returns.
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(MM_CHAT_COMMAND, command, reinterpret_cast<intptr_t>(&args), 0, 0);
    // The session's own script host is preferred, with the global one as the fallback.
    CLuaHost* host = g_session.m_luaHost ? g_session.m_luaHost : &g_luaHost;
    lua_State* L = host->GetState();
    const int top = L ? lua_gettop(L) : 0;
    const int line = host->GetGlobalInt("SaveToMacroLine");
    // A value that is no number stays on the stack; every click would leave one more.
    if (L)
        lua_settop(L, top);
    // Only an existing macro line takes the text.
    if (line >= 0 && size_t(line) < g_session.m_emotionCommands.size())
        g_session.m_emotionCommands[size_t(line)] = text;
}

// Redraws the surface for the current view, with the popup last because it clears its own square.
// The monster view has no names or frames of its own, but the popup still appears in it.
void UIVoMapWnd::OnDraw() {
    ClearDC(kKey);
    m_arrowLabelsDrawn = false;
    // The member list's fill follows only a list drawn on this surface.
    m_partyListBox.reset();
    if (m_sectionView) {
        DrawSectionNames();
    } else if (!m_monsterView) {
        DrawPartyAreas(CurrentGameMapName());
        DrawPartyList();
    }
    if (m_hoveredMap)
        DrawPopup();
}

void UIVoMapWnd::DrawSectionNames() {
    for (const auto& section : g_session.m_mapPosGroups) {
        int i = 0;
        for (const auto& [name, r] : section) {
            DrawRoundFrame(r.left, r.top, r.right - r.left, r.bottom - r.top, kSectionOutline);
            const size_t len = StemLength(name);
            if (len > 0) {
                const int x = LabelX(name.c_str(), len, 10, r);
                // Names alternate between the top and the bottom edge, so that those of
                // neighbouring maps are less likely to run together. For a top of 100 and a bottom
                // of 150 they start at 102 and 138.
                const int y = i % 2 == 0 ? r.top + 2 : r.bottom - 12;
                TextOutA(x, y, name.c_str(), len, 0, 10, kWhite);
            }
            ++i;
        }
    }
}

void UIVoMapWnd::DrawPartyAreas(const std::string& currentMap) {
    static const std::string star = CodePageLiteral("★", 949);
    for (const WorldMapArea& area : m_partyAreas) {
        const MapRect& r = area.rect;
        DrawRoundFrame(r.left, r.top, r.right - r.left, r.bottom - r.top, kWhite);
        const size_t len = StemLength(area.name);
        if (len > 0)
            TextOutWithOutline(LabelX(area.name.c_str(), len, 12, r), r.top + 2, area.name.c_str(),
                               len, kWhite, kBlack, 0, 12, false);
        // The star marks the player's own map, 14 pixels below the start of the map's name.
        if (area.name == currentMap)
            TextOutWithOutline(LabelX(star.c_str(), star.size(), 12, r), r.top + 16, star.c_str(),
                               star.size(), kOwnName, kWhite, 0, 12, false);
    }
}

// Lists the members on the hovered area's map next to the popup. The popup's box is the anchor and
// comes from an earlier pass, since OnDraw calls DrawPopup after this method. Without a box
// nothing is drawn.
void UIVoMapWnd::DrawPartyList() {
    if (!m_hoveredPartyArea || !m_popupBox)
        return;
    const WorldMapArea& area = *m_hoveredPartyArea;
    const MapRect& popup = *m_popupBox;
    const int line = GetTextHeight(" ", 1, 0, 12, false);
    // Each row is the text height plus 3, with 7 added for the margins. With 12-pixel text, three
    // names need 15 * 3 + 7 = 52.
    const int t = (line + 3) * int(area.names.size()) + 7;
    int widest = 0;
    for (const std::string& name : area.names)
        widest = std::max(widest, GetTextWidth(name.c_str(), 0, 0, 12, false));
    const int w = widest + 10;
    // A popup that ends left of the area's right edge was put on the left side, so the list goes
    // further left to keep clear of the area.
    const bool leftOfPopup = popup.right < area.rect.right;
    int x = leftOfPopup ? popup.left - 10 - w : popup.right + 10;
    int y = popup.top;
    // With no room on the right, the list moves to the left of the area. With left 500 and widest
    // 70, x is 410 and the box ends at 490, ten pixels short of the area.
    if (m_w < x + w)
        x = area.rect.left - widest - 20;
    else if (!leftOfPopup)
        y = popup.top + 17;
    if (m_h < y + t)
        y = m_h - t + 10;
    const std::string own = g_session.GetCharName();
    for (size_t k = 0; k < area.names.size(); ++k)
        TextOutWithOutline(x + 5, y + 5 + int(k) * (line + 3), area.names[k].c_str(), 0,
                           area.names[k] == own ? kOwnName : kWhite, kBlack, 0, 12, false);
    // Kept for RenderTextures, which fills this box.
    m_partyListBox = ListBox{x, y, w, t};
    DrawRoundFrame(x, y, w, t, kWhite);
}

// Frames the hovered map and places a square beside it with the map's names, then records the
// square in m_popupBox for RenderTextures and DrawPartyList.
void UIVoMapWnd::DrawPopup() {
    const WorldMapArea& map = *m_hoveredMap;
    MapRect r = map.rect;
    DrawRoundFrame(r.left, r.top, r.right - r.left, r.bottom - r.top, kWhite);
    // Some maps have an offset that moves only the popup. The frame above and the fill in
    // RenderTextures use the unmoved rectangle.
    if (const auto it = g_miniMapPosExceptions.find(map.name); it != g_miniMapPosExceptions.end()) {
        const float dx = it->second.first, dy = it->second.second;
        r.left = int32_t(float(r.left) + dx);
        r.right = int32_t(float(r.right) + dx);
        r.top = int32_t(float(r.top) + dy);
        r.bottom = int32_t(float(r.bottom) + dy);
    }
    // The square needs 130 pixels plus a gap of 10. With m_w 640 and right 560 it does not fit on
    // the right, so for left 520 it starts at 380 and ends at 510.
    const int x = m_w < r.right + 140 ? r.left - 140 : r.right + 10;
    // Near the bottom the square is pushed up to end at the window's edge: with m_h 480 and top
    // 400, y is 350.
    const int y = m_h < r.top + 140 ? m_h - kPopupSize : r.top + 10;
    m_popupBox = MapRect{x, y, x + kPopupSize, y + kPopupSize, 1};
    const RECT square{x, y, x + kPopupSize, y + kPopupSize};
    // Removes the frames and names already drawn inside the square, so that they do not mix with
    // the popup's own text.
    ClearDCRect(square, kKey);
    const size_t len = StemLength(map.name);
    const std::string stem = map.name.substr(0, len);
    if (len > 0)
        TextOutWithOutline(x + 3, y + 115, stem.c_str(), len, kWhite, kPopupNameOutline, 0, 12,
                           false);
    // The map's name becomes a picture path only as one plain file name.
    Hold(m_hoveredPicture,
         IsPlainFileName(stem)
             ? g_textureCache.GetTexture(
                   (CodePageLiteral("유저인터페이스\\map\\", 949) + stem + ".bmp").c_str(), false)
             : &g_blankTexture);
    const std::string shown = g_session.GetMapDisplayName(map.name.c_str());
    TextOutWithOutline(x + 3, y + 3, shown.c_str(), 0, kShownName, kBlack, 0, 12, false);
}

// Draws the pictures and fills from the back to the front: title, world, party areas, popup,
// member list. The popup and list boxes come from OnDraw, so what is filled here matches the text
// placed there.
void UIVoMapWnd::RenderTextures() {
    if (m_titleTexture)
        m_titleTexture->DrawSurfaceStretch(0, 0, m_w, kTitleHeight);
    if (CTexture* world = m_monsterView ? m_monsterTexture : m_worldTexture)
        world->DrawSurfaceStretch(0, kTitleHeight, m_w, m_h - kTitleHeight);
    // Only the party view colours its areas. The colours repeat after twelve, so the thirteenth
    // area has the first colour again.
    if (!m_monsterView && !m_sectionView)
        for (size_t i = 0; i < m_partyAreas.size(); ++i)
            FillRect(m_partyAreas[i].rect, kPartyFills[i % std::size(kPartyFills)]);
    // Both are needed, because the box can remain from an earlier hover after the mouse has left
    // the map.
    if (m_hoveredMap && m_popupBox) {
        const MapRect& popup = *m_popupBox;
        // Laid down before the picture, so the square has a background even when no picture is
        // held.
        FillRect(popup, 0x88000000u);
        if (m_hoveredPicture)
            m_hoveredPicture->DrawSurfaceStretch(popup.left, popup.top, kPopupSize, kPopupSize);
        if (!m_monsterView)
            FillRect(m_hoveredMap->rect, 0x66000000u);
    }
    // OnDraw empties this box each time, so a list that was not drawn in the last pass leaves no
    // fill behind.
    if (m_partyListBox)
        FillScreenRect(m_partyListBox->x, m_partyListBox->y, m_partyListBox->w, m_partyListBox->h,
                       0x66000000u);
    RenderServiceArrows();
}
