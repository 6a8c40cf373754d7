#pragma once
// The full-screen world map: the world (or monster) picture with the maps where the party
// stands, the hovered map's picture, shown name and transport arrows, the section names view,
// and the member list of a hovered party map. Outlines and texts go on the window's surface;
// pictures, fills and arrows are queued on the renderer under it, every frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "session/map_tables.h"
#include "ui/framework/frame_wnd.h"

class CTexture;

// One map's place on the world picture, in screen pixels, and who of the party stands on it.
struct WorldMapArea {
    std::string name;
    MapRect rect;
    std::vector<std::string> names;
};

class UIVoMapWnd : public UIFrameWnd {
public:
    UIVoMapWnd();
    ~UIVoMapWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    // Only the map-move aid: the map neither drags nor comes forward.
    void OnLBtnDown(int x, int y) override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    // The texture pass, queued every frame just before the surface goes on the screen.
    void RenderTextures();
    void RenderServiceArrows();
    void RebuildPartyAreas();

    // The member list box: x, y, w, h.
    struct ListBox {
        int x = 0, y = 0, w = 0, h = 0;
    };

    CTexture* m_titleTexture = nullptr;
    CTexture* m_worldTexture = nullptr;
    CTexture* m_hoveredPicture = nullptr;
    CTexture* m_monsterTexture = nullptr;
    uint8_t m_monsterView = 0;
    std::vector<WorldMapArea> m_partyAreas;
    const WorldMapArea* m_hoveredPartyArea = nullptr;
    std::unique_ptr<WorldMapArea> m_hoveredMap;
    std::optional<ListBox> m_partyListBox;
    // left, top, right, bottom of the hovered map's popup.
    std::optional<MapRect> m_popupBox;
    uint8_t m_sectionView = 0;
    std::string m_arrowMap;
    uint32_t m_arrowTick = 0;
    float m_arrowProgress = 0.0f;
    uint8_t m_arrowReset = 1;

private:
    void ToggleMonsterView();
    void ToggleSectionView();
    void Close();
    void Refresh();
    void DrawSectionNames();
    void DrawPartyAreas(const std::string& currentMap);
    void DrawPartyList();
    void DrawPopup();

    struct ArrowDestination {
        const std::string* name = nullptr;
        MapRect rect;
    };
    // Rebuilt every frame; kept so that a steady frame allocates nothing.
    std::vector<ArrowDestination> m_arrowDestinations;
    // The destinations' outlines and names are on the surface until it is drawn again.
    bool m_arrowLabelsDrawn = false;

    struct CommandRow {
        int control;
        void (UIVoMapWnd::*run)();
    };
    static const CommandRow kCommands[];
};

// The current map's file name while the game runs, else empty.
std::string CurrentGameMapName();
// Where a map's label starts: |(text width - left - right) / 2|.
int WorldMapLabelX(int textWidth, const MapRect& r);
