// The equipment window's preview drawn on the offscreen device and read back: the layers meet at
// their attach points, the head shows its second clip, a raised middle headgear, and view ids
// without a name draw nothing.

#include <gtest/gtest.h>

#include <string>

#include "files/ui_resource_mgr.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "support/window_fixtures.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/char_window_fixture.h"
#include "ui/windows/character/equip_wnd.h"

namespace {

struct Corner {
    int x = -1, y = -1;
    bool operator==(const Corner&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Corner& c) {
    return out << "(" << c.x << ", " << c.y << ")";
}

// The top-left pixel of a colour in the surface; (-1, -1) when it is not there.
Corner CornerOf(UIWindow& w, uint32_t rgb) {
    Corner c;
    for (int y = 0; y < w.m_h; ++y)
        for (int x = 0; x < w.m_w; ++x)
            if (At(w, x, y) == rgb && (c.x < 0 || x < c.x || y < c.y)) {
                if (c.x < 0 || y < c.y)
                    c.y = y;
                if (c.x < 0 || x < c.x)
                    c.x = x;
            }
    return c;
}

ItemInfo Headgear(int index, int mask, int view) {
    ItemInfo item;
    item.m_itemIndex = index;
    item.m_count = 1;
    item.m_kind = 4;
    item.SetItemId(2200 + index);
    item.m_equipMask = item.m_wornMask = mask;
    item.m_lookId = view;
    return item;
}

class EquipPreview : public CharWindowTest {
protected:
    void SetUp() override {
        CharWindowTest::SetUp();
        g_session.m_accessoryNames[7] = "_a7";
        g_session.m_accessoryNames[181] = "_a181";
        g_session.m_accessoryNames[290] = "_a290";
        g_session.m_job = 0;
        g_session.m_ownHead = 2;
        g_session.m_ownBodyPalette = g_session.m_ownHeadPalette = 0;
    }
    void TearDown() override {
        g_session.ClearEquipment();
        g_session.m_accessoryNames[7].clear();
        g_session.m_accessoryNames[181].clear();
        g_session.m_accessoryNames[290].clear();
        g_session.m_ownHead = 0;
        CharWindowTest::TearDown();
    }
    // The head's action: its first clip shows frame 0, its second frame 1.
    void HeadAction(const std::string& name) {
        ActionFixture a;
        ActionFrameFixture f;
        for (int frame : {0, 1}) {
            ActionLayerFixture layer;
            layer.spriteIndex = frame;
            layer.width = layer.height = 4;
            f.layers.push_back(layer);
        }
        f.attachPoints.push_back({0, 0, 0, 0});
        a.actions.push_back({f});
        File(ArchiveName(name, "sprite\\"), WriteAction(a));
    }
    KeptWindowRecords m_kept{"EQUIPWNDINFO"};
};

TEST_F(EquipPreview, LayersMeetAtTheirAttachOffsets) {
    int head = 2;
    std::string body, bodyAct, headSpr, headAct, top, topAct, middle, middleAct;
    g_session.GetBodySprName(body, 0, 1);
    g_session.GetBodyActName(bodyAct, 0, 1);
    g_session.GetHeadSprName(headSpr, 0, 1, &head);
    g_session.GetHeadActName(headAct, 0, 1, &head);
    g_session.GetAccessorySprName(top, 0, 1, &head, 7);
    g_session.GetAccessoryActName(topAct, 0, 1, &head, 7);
    g_session.GetAccessorySprName(middle, 0, 1, &head, 181);
    g_session.GetAccessoryActName(middleAct, 0, 1, &head, 181);
    ASSERT_FALSE(top.empty());
    // The body's point (10, -20) against the head's (0, 0): the head sits 10 right, 20 up.
    Sprite(body, {kRed});
    Action(bodyAct, {.attach = {10, -20, 0}});
    Sprite(headSpr, {kGreen, kYellow});
    HeadAction(headAct);
    // The top headgear's point (-10, 0): 10 further right than the head. The middle one's
    // (0, 10) puts it 10 above the head, and view 181 lifts it 7 more.
    Sprite(top, {kBlue});
    Action(topAct, {.attach = {-10, 0, 0}});
    Sprite(middle, {kCyan});
    Action(middleAct, {.attach = {0, 10, 0}});
    Mount();
    g_session.SetEquipItem(Headgear(11, 0x100, 7));
    g_session.SetEquipItem(Headgear(12, 0x200, 181));

    auto* w = dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(kEquipWnd));
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    EXPECT_EQ(w->m_look[UIEquipWnd::kTopView], 7);
    EXPECT_EQ(w->m_look[UIEquipWnd::kMidView], 181);
    const Corner b = CornerOf(*w, kRed);
    ASSERT_GE(b.x, 0);
    EXPECT_EQ(CornerOf(*w, kYellow), (Corner{b.x + 10, b.y - 20}));
    EXPECT_EQ(CornerOf(*w, kGreen), Corner{}) << "the head's first clip is not drawn";
    EXPECT_EQ(CornerOf(*w, kBlue), (Corner{b.x + 20, b.y - 20}));
    EXPECT_EQ(CornerOf(*w, kCyan), (Corner{b.x + 10, b.y - 37}));

    // A view id without a name in the table draws nothing, and the rest stays.
    g_session.SetEquipItem(Headgear(11, 0x100, 99999));
    w->OnDraw();
    EXPECT_EQ(CornerOf(*w, kBlue), Corner{});
    EXPECT_EQ(CornerOf(*w, kRed), b);
    EXPECT_EQ(CornerOf(*w, kCyan), (Corner{b.x + 10, b.y - 37}));
}

TEST_F(EquipPreview, AHelmetShowsItsExtraPieceOnce) {
    int head = 2;
    std::string body, bodyAct, headSpr, headAct, middle, middleAct;
    g_session.GetBodySprName(body, 0, 1);
    g_session.GetBodyActName(bodyAct, 0, 1);
    g_session.GetHeadSprName(headSpr, 0, 1, &head);
    g_session.GetHeadActName(headAct, 0, 1, &head);
    g_session.GetAccessorySprName(middle, 0, 1, &head, 290);
    g_session.GetAccessoryActName(middleAct, 0, 1, &head, 290);
    const char* suffix = CodePageLiteral("_헬름", 949);
    const std::string helm = CUIResourceMgr::GetInstance()->GetAccessoryResPathByName(
        CUIResourceMgr::kExtSpr, 1, suffix);
    const std::string helmAct = CUIResourceMgr::GetInstance()->GetAccessoryResPathByName(
        CUIResourceMgr::kExtAct, 1, suffix);
    Sprite(body, {kRed});
    Action(bodyAct, {.attach = {10, -20, 0}});
    Sprite(headSpr, {kGreen, kYellow});
    HeadAction(headAct);
    Sprite(middle, {kCyan});
    Action(middleAct, {.attach = {0, 10, 0}});
    // The extra piece is placed as a headgear of its own: 5 right and 5 up of the head.
    Sprite(helm, {kPurple});
    Action(helmAct, {.attach = {-5, 5, 0}});
    Mount();
    g_session.SetEquipItem(Headgear(12, 0x200, 290));
    auto* w = dynamic_cast<UIEquipWnd*>(g_windowMgr.MakeWindow(kEquipWnd));
    ASSERT_NE(w, nullptr);
    w->OnDraw();
    const Corner b = CornerOf(*w, kRed);
    ASSERT_GE(b.x, 0);
    EXPECT_EQ(CornerOf(*w, kCyan), (Corner{b.x + 10, b.y - 30}));
    EXPECT_EQ(CornerOf(*w, kPurple), (Corner{b.x + 15, b.y - 25}));
    // Another middle headgear has no extra piece.
    g_session.SetEquipItem(Headgear(12, 0x200, 181));
    w->OnDraw();
    EXPECT_EQ(CornerOf(*w, kPurple), Corner{});
}

} // namespace
