// Resize grips, tab strips, chat-room and shop signs, and the marks that follow actors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/game_actor.h"
#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "render/device/dc_bitmap.h"
#include "session/game_session.h"
#include "support/ui_pictures.h"
#include "ui/controls/actor_mark_wnd.h"
#include "ui/controls/resizer.h"
#include "ui/controls/static_text.h"
#include "ui/controls/title_board.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"

namespace {

struct Message {
    int message, a, b, c;
};

// Records each message and still passes it to the base class, so the window behaves as usual while
// its children are watched.
class Owner : public UIWindow {
public:
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override {
        m_messages.push_back({message, int(a), int(b), int(c)});
        return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
    void SnapToEdges() override { ++m_snaps; }
    std::vector<Message> m_messages;
    int m_snaps = 0;
};

// Takes the place of the current game mode, so that requests made by the signs can be read back
// without a running game.
class RecordingGameMode : public CGameMode {
public:
    intptr_t SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        m_requests.push_back({message, int(a)});
        return 0;
    }
    std::vector<std::pair<int, int>> m_requests;
};

// Global because the password window is made by a plain factory function, which leaves the test no
// pointer to it.
std::vector<Message> g_passwordMessages;

class PasswordWnd : public UIWindow {
public:
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) override {
        g_passwordMessages.push_back({message, int(a), 0, 0});
        return 0;
    }
};

UIWindow* MakePasswordWnd() {
    return new PasswordWnd();
}

// Puts a recording mode in as the current one. The mode is a member of the fixture, so TearDown
// has to put the saved pointer and type back before the fixture is destroyed.
class Signs : public UIPictureTest {
protected:
    void SetUp() override {
        UIPictureTest::SetUp();
        Picture("chat_close.bmp", 8, 8, 0xFF0000);
        Picture("chat_open.bmp", 8, 8, 0x00FF00);
        Picture("shop.bmp", 8, 8, 0x0000FF);
        Picture("basic_interface\\tab_itm_02.bmp", 10, 90, 0x123456);
        Mount();
        g_windowMgr.SetSize(640, 480);
        m_savedMode = g_modeMgr.m_curMode;
        m_savedType = g_modeMgr.m_curModeType;
        g_modeMgr.m_curMode = &m_mode;
        g_modeMgr.m_curModeType = 1;
        m_owner.Create(300, 200);
    }
    void TearDown() override {
        g_modeMgr.m_curMode = m_savedMode;
        g_modeMgr.m_curModeType = m_savedType;
        // The session is global too; a shopping flag or store left set would change how signs in
        // later tests react and draw.
        g_session.m_isShoppingOn = 0;
        g_session.m_selectedStoreId = 0;
        UIPictureTest::TearDown();
    }
    RecordingGameMode m_mode;
    CMode* m_savedMode = nullptr;
    int m_savedType = 0;
    Owner m_owner;
};

// Each drag goes from (2, 2) to (12, 7), a change of (10, 5) on a 300 by 200 owner. Directions on
// the right or bottom add it, those on the left or top subtract it: 4 gives 290 by 195. Directions
// 0 and 3 change one side and leave the other alone.
TEST_F(Signs, GripsAskTheParentForTheDraggedSize) {
    struct Case {
        int direction, w, h;
    } cases[] = {{7, 310, 205}, {4, 290, 195}, {0, 290, 200}, {3, 300, 205}, {5, 310, 195}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Owner owner;
        owner.Create(300, 200);
        owner.Move(40, 30);
        auto* grip = new UIResizer();
        grip->SetDirection(c.direction);
        grip->Create(10, 10);
        grip->Move(290, 190);
        owner.AddChild(grip);
        // Must send nothing, or the count of one message checked after the real drag would be
        // wrong.
        grip->OnMouseMove(8, 8); // no capture yet
        grip->OnLBtnDown(2, 2);
        grip->OnMouseMove(12, 7);
        ASSERT_EQ(owner.m_messages.size(), 1u);
        EXPECT_EQ(owner.m_messages[0].message, 14);
        EXPECT_EQ(owner.m_messages[0].a, c.direction);
        EXPECT_EQ(owner.m_messages[0].b, c.w);
        EXPECT_EQ(owner.m_messages[0].c, c.h);
        // Letting go makes the owner snap to the edges once and gives the capture back.
        grip->OnLBtnUp(12, 7);
        EXPECT_EQ(owner.m_snaps, 1);
        EXPECT_EQ(g_windowMgr.GetCapture(), nullptr);
    }
}

TEST_F(Signs, TabStripHitsAndPictures) {
    auto* tabs = new UITab();
    tabs->Create(10, 90);
    m_owner.AddChild(tabs);
    // Three tabs share 90 pixels, 30 each, so 29 is still tab 0 and 30 is tab 1. A point past the
    // end, such as 200, is held to the last tab. The comma runs the press before the state is
    // read.
    for (auto [y, tab] : {std::pair{29, 0}, {30, 1}, {89, 2}, {200, 2}})
        EXPECT_EQ((tabs->OnLBtnDown(2, y), tabs->m_state), tab);
    m_owner.m_messages.clear();
    tabs->OnLBtnDown(2, 89); // the selected tab: nothing
    EXPECT_TRUE(m_owner.m_messages.empty());
    // Message 13 sets the selected tab. Tabs count from 0 and the picture names from 1, so tab 1
    // draws tab_itm_02.
    tabs->SendMsg(nullptr, 13, 1, 0, 0, 0);
    tabs->OnDraw();
    EXPECT_EQ(At(*tabs, 5, 45), 0x123456u);
    tabs->m_tabCount = 0;
    tabs->OnLBtnDown(2, 10); // no tabs: no division by zero
}

// Type 0 shows the closed picture, and a double click opens window 29 for the password. Type 1
// shows the open picture and joins at once with request 45 and the room's number, 77. Type 3 has
// no head count in its title, and a double click does neither.
TEST_F(Signs, ChatRoomSignsShowTheirLockAndJoin) {
    SetCatalogueFactory(29, MakePasswordWnd);
    struct Case {
        int type;
        uint32_t picture;
        const char* shown;
    } cases[] = {
        {0, 0xFF0000, "Trade (2/20)"}, {1, 0x00FF00, "Trade (2/20)"}, {3, 0x00FF00, "Trade"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        g_passwordMessages.clear();
        m_mode.m_requests.clear();
        auto* sign = new UIChatRoomTitle();
        m_owner.AddChild(sign);
        sign->Create(200, 40);
        ChatRoomInfo room{"Trade", "", c.type, 2, 20, 77};
        // The room travels as an address inside an integer argument, so it has to be alive while
        // the message is handled.
        sign->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&room), 0, 0, 0);
        EXPECT_EQ(sign->m_titleText->GetText(), c.shown);
        sign->OnDraw();
        EXPECT_EQ(At(*sign, 5, 5), c.picture);
        sign->OnLBtnDblClk(5, 5);
        EXPECT_EQ(g_passwordMessages.size(), c.type == 0 ? 1u : 0u);
        EXPECT_EQ(m_mode.m_requests.size(), c.type == 1 ? 1u : 0u);
        if (c.type == 1) {
            EXPECT_EQ(m_mode.m_requests[0], (std::pair{45, 77}));
        }
    }
    // The factory is reset first, so that later tests don't get this window; the password window
    // opened by the type 0 sign is then removed.
    SetCatalogueFactory(29, nullptr);
    g_windowMgr.RemoveAllWindows();

    auto* narrow = new UIChatRoomTitle();
    m_owner.AddChild(narrow);
    narrow->Create(60, 40);
    ChatRoomInfo room{"A very long chat room title", "", 1, 1, 2, 1};
    narrow->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>(&room), 0, 0, 0);
    // Shortening affects what is drawn: GetText still returns the whole title with its count.
    EXPECT_EQ(narrow->m_titleText->m_ellipsized, 1);
    EXPECT_EQ(narrow->m_titleText->GetText(), "A very long chat room title (1/2)");
}

TEST_F(Signs, ShopSignsOpenOnDoubleClickOrSingleClickWhenAsked) {
    auto* sign = new UIMerchantShopTitle(0);
    m_owner.AddChild(sign);
    sign->Create(150, 40);
    EXPECT_EQ(sign->m_id, 189);
    // Message 28 gives the sign its store number, which later goes out with request 84. Message 34
    // takes a plain string here, where the chat-room sign takes a ChatRoomInfo.
    sign->SendMsg(nullptr, 28, 555, 0, 0, 0);
    sign->SendMsg(nullptr, 34, reinterpret_cast<intptr_t>("Cheap potions"), 0, 0, 0);
    EXPECT_EQ(sign->m_titleText->GetText(), "Cheap potions");
    // While shopping is off, single presses of either button ask for nothing, and opening takes a
    // double click. With it on, a left press opens the store and a right press sends request 246.
    sign->OnLBtnDown(1, 1);
    sign->OnRBtnDown(1, 1);
    EXPECT_TRUE(m_mode.m_requests.empty());
    sign->OnLBtnDblClk(1, 1);
    g_session.m_isShoppingOn = 1;
    sign->OnLBtnDown(1, 1);
    sign->OnRBtnDown(1, 1);
    EXPECT_EQ(m_mode.m_requests,
              (std::vector<std::pair<int, int>>{{84, 555}, {84, 555}, {246, 0}}));
    sign->OnDraw();
    EXPECT_EQ(At(*sign, 5, 5), 0x0000FFu);
    // This point lies outside the 8 by 8 shop picture, so it shows the sign's background.
    EXPECT_EQ(At(*sign, 100, 20), 0xFFFFFFu);
    g_session.m_selectedStoreId = 555;
    sign->OnDraw();
    EXPECT_EQ(At(*sign, 100, 20), 0xFFFA7Du); // the shop chosen in the store search
}

TEST_F(Signs, MarksFollowTheirActorAndEmblemsClearWithoutAnEmblem) {
    CGameActor actor;
    actor.m_screenX = 300;
    actor.m_screenY = 200;
    UIEmblemWnd emblem;
    EXPECT_EQ(emblem.m_w, 24);
    int lastX = 0, lastY = 0;
    // The mark goes 5 pixels left of and 100 above the actor's screen point: 300 - 5 = 295 and 200
    // - 100 = 100. The last point is kept in lastX and lastY, and the window moves when it
    // changes.
    FollowActor(emblem, &actor, lastX, lastY);
    EXPECT_EQ(emblem.m_x, 295);
    EXPECT_EQ(emblem.m_y, 100);
    emblem.Move(0, 0);
    FollowActor(emblem, &actor, lastX, lastY); // unchanged point: stays
    EXPECT_EQ(emblem.m_x, 0);
    // The distance grows with the scale: 100 - 5 * 2 = 90 and 200 - 100 * 2 = 0.
    actor.m_screenScale = 2.0f;
    actor.m_screenX = 100;
    FollowActor(emblem, &actor, lastX, lastY);
    EXPECT_EQ(emblem.m_x, 90);
    EXPECT_EQ(emblem.m_y, 0);
    // Without an actor the window stays where it is.
    FollowActor(emblem, nullptr, lastX, lastY);
    EXPECT_EQ(emblem.m_x, 90);

    // Filled with another colour first, so that the check below proves OnDraw repainted the
    // surface.
    emblem.ClearDC(0x123456);
    emblem.SendMsg(nullptr, 34, 5, 9, 1, 0);
    EXPECT_EQ(emblem.m_actorId, 5);
    emblem.OnDraw();
    EXPECT_EQ(Raw(emblem, 3, 3), 0xFFFF00FFu);
}

TEST_F(Signs, TheGameModeAttachesOneMarkOfEachKindPerActor) {
    CGameMode mode;
    CGameActor actor;
    actor.m_gid = 42;
    EXPECT_EQ(mode.AttachEmblemWnd(&actor, 0, 1), nullptr); // no guild, no emblem
    UIWindow* emblem = mode.AttachEmblemWnd(&actor, 7, 1);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(static_cast<UIEmblemWnd*>(emblem)->m_actorId, 42);
    // A second call finds the window the actor already has and returns it instead of making
    // another.
    EXPECT_EQ(mode.AttachEmblemWnd(&actor, 7, 1), emblem);
    UIWindow* word = mode.AttachWordDisplayWnd(&actor);
    ASSERT_NE(word, nullptr);
    EXPECT_NE(word, emblem);
    EXPECT_TRUE(g_windowMgr.HasWindow(word));
    // Both are the actor's own.
    EXPECT_EQ(actor.m_emblemWnd, emblem);
    EXPECT_EQ(actor.m_wordWnd, word);
    EXPECT_EQ(mode.AttachEmblemWnd(nullptr, 7, 1), nullptr);
    // The manager deletes them; the actor must not hand them back afterwards.
    actor.m_emblemWnd = actor.m_wordWnd = nullptr;
    g_windowMgr.RemoveAllWindows();
}

} // namespace
