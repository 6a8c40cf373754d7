// The player character's layered drawing on the offscreen device, read back: which layer shows
// where two overlap, by direction and layer-order file, and the robe, black figures, depth
// offsets, attach points and the trail's sound.

#include "actor_scene.h"

#include <algorithm>

#include "actors/pc.h"
#include "actors/player.h"
#include "app/lua_host.h"
#include "files/layered_image.h"
#include "files/sprite_seams.h"
#include "files/ui_resource_mgr.h"
#include "platform/code_page_convert.h"
#include "render/device/renderer.h"
#include "render/device/sprite_resource_seams.h"
#include "support/sprite_readback.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "world/view.h"

namespace {

// One colour per layer: body, head, three headgear, weapon, trail, shield.
constexpr uint32_t kColours[PC_LAYER_COUNT] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                               0x00FF80, 0x00FFFF, 0xFFFFFF, 0xFF8000};
// Indexed by layer number like kColours, so the two tables must keep the same order.
constexpr const char* kLayerFiles[PC_LAYER_COUNT] = {"body", "head",   "acc1",  "acc2",
                                                     "acc3", "weapon", "trail", "shield"};
// Thirteen groups of eight directions. The highest action a test asks for is 102, so the files
// hold every action used here.
constexpr int kActions = 104;

// Gives each test eight one-colour layers on disk and two layer-order files, then draws a CPc and
// reads pixels back. As each layer has its own colour and the blocks share the anchor, the colour
// at the centre tells which layer ended up in front. MakeLayer and PutImf write the files,
// OnlyLayers and Face pose the character, and DrawAndRead and Winner give the result.
class PcRenderTest : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        if (!StartSpriteReadback())
            GTEST_SKIP() << "no OpenGL context";
        // Has to come before a character asks for its .imf file, which could not be loaded as a
        // layer order otherwise.
        RegisterLayeredImageResources();
        m_viewMatrix.MakeTranslation(0.0f, 0.0f, 100.0f);
        // Each layer drawn a step nearer than the one before, as the camera sets it.
        m_savedFactor = g_viewSpriteFactor;
        // Both factors are globals shared with other tests; TearDown puts the saved values back.
        m_savedFactor2 = g_viewSpriteFactor2;
        g_viewSpriteFactor = 0.00001f;
        g_viewSpriteFactor2 = 0.0f;
        for (int i = 0; i < PC_LAYER_COUNT; ++i)
            MakeLayer(i);
        // The layer with the higher priority takes the earlier slot and is drawn first, so it ends
        // up underneath: body 1 and head 0 puts the body below the head.
        PutImf("body_first", 1, 0);
        PutImf("head_first", 0, 1);
    }
    void TearDown() override {
        EndSpriteReadback();
        g_viewSpriteFactor = m_savedFactor;
        g_viewSpriteFactor2 = m_savedFactor2;
        // Status timers are global as well; the 184 pushed by the hidden-player test must not
        // reach the next one.
        g_statusTimers.clear();
        // The robe test points the session at a CLuaHost on its own stack. A failed ASSERT there
        // returns before that test's own reset, so the pointer is dropped here too.
        g_session.m_luaHost = nullptr;
        ActorSceneTest::TearDown();
        SetSpriteResourceSeams(SpriteResourceSeams{});
    }

    // A 16 x 16 block of the layer's colour centred on the anchor in every action; the head's
    // block is its second piece.
    void MakeLayer(int i, const ActionFixture* act = nullptr) {
        const std::string base = std::string("pc/") + kLayerFiles[i];
        // The added top byte makes the block opaque; kColours holds only red, green and blue.
        PutColourSprite(base, 16, {0xFF000000u | kColours[i]});
        // A test's own action file takes the place of the default one, while the coloured sprite
        // stays the same.
        if (act) {
            PutAction(base, *act);
            return;
        }
        ActionLayerFixture block;
        // Half of the 16-pixel side, so the block reaches equally far on each side of the anchor.
        block.x = block.y = -8;
        block.spriteType = 1;
        ActionFrameFixture frame;
        if (i == PC_LAYER_HEAD) {
            ActionLayerFixture none;
            // Index -1 names no sprite, so the first piece draws nothing and the colour sits in
            // the second.
            none.spriteIndex = -1;
            frame.layers = {none, block};
        } else {
            frame.layers = {block};
        }
        ActionFixture fixture;
        // Each action gets exactly one frame, so motion 0 is the only one that exists in the
        // default files.
        fixture.actions.assign(kActions, {frame});
        PutAction(base, fixture);
    }
    // Two layers for every action and frame: the body and the head at the given priorities.
    void PutImf(const std::string& name, int bodyPriority, int headPriority) {
        LayeredImageFixture f;
        f.layers.resize(2);
        f.layers[0].assign(kActions, {LayeredImageFrame{bodyPriority, 0, 0}});
        f.layers[1].assign(kActions, {LayeredImageFrame{headPriority, 0, 0}});
        PutFile("data/imf/" + name + ".imf", WriteLayeredImage(f));
    }
    // Only the listed layers have files.
    void OnlyLayers(CPc& pc, std::initializer_list<int> layers) {
        // Layers that are not listed keep an empty name, which clears whatever an earlier call had
        // set; a character can therefore be dressed again and again.
        std::vector<std::string> act(PC_LAYER_COUNT), spr(PC_LAYER_COUNT);
        for (int i : layers) {
            act[size_t(i)] = std::string("pc\\") + kLayerFiles[i] + ".act";
            spr[size_t(i)] = std::string("pc\\") + kLayerFiles[i] + ".spr";
        }
        pc.SetLayerActNames(act);
        pc.SetLayerSprNames(spr);
    }
    // The base is stored beside the action because the direction is their difference: group 32
    // with direction 3 gives action 35.
    void Face(CPc& pc, int group, int direction) {
        pc.m_baseAction = group;
        pc.m_curAction = group + direction;
        pc.m_curMotion = 0;
    }
    // The default point is the middle of the 64 x 64 buffer, where the blocks overlap. The mask
    // drops alpha, so an untouched pixel reads 0. EXPECT is used because a gtest ASSERT cannot
    // stand in a function that returns a value.
    uint32_t DrawAndRead(CPc& pc, int x = 32, int y = 32) {
        EXPECT_TRUE(DrawObjects({&pc}, m_viewMatrix));
        return ReadTestPixel(x, y) & 0xFFFFFF;
    }
    // The layer whose colour shows where the two layers overlap, -1 for none.
    int Winner(CPc& pc, int a, int b) {
        OnlyLayers(pc, {a, b});
        return LayerOfColour(DrawAndRead(pc));
    }
    // The device may keep fewer bits of a channel than the sprite.
    static bool Near(uint32_t x, uint32_t y) {
        // Compares blue, green and red in turn. Two layer colours differ by at least 127 in some
        // channel, as 0xFF8000 and 0xFFFF00 do in green, so a tolerance of 24 cannot take one for
        // another.
        for (int shift : {0, 8, 16})
            if (std::abs(int((x >> shift) & 0xFF) - int((y >> shift) & 0xFF)) > 24)
                return false;
        return true;
    }
    // Black is near none of the colours, so the cleared screen and a black figure both give -1;
    // tests that must tell them apart need a second check.
    static int LayerOfColour(uint32_t rgb) {
        for (int i = 0; i < PC_LAYER_COUNT; ++i)
            if (Near(rgb, kColours[i]))
                return i;
        return -1;
    }
    std::unique_ptr<CPc> MakePc(const char* imf) {
        auto pc = std::make_unique<CPc>();
        pc->m_imfName = std::string(imf) + ".imf";
        // A shadow would add pixels that belong to no layer.
        pc->m_hasShadow = 0;
        // Group 32 is one in which the weapon, trail and shield are drawn, so no layer is left out
        // by the pose.
        Face(*pc, 32, 0);
        return pc;
    }

    Matrix m_viewMatrix;
    float m_savedFactor = 0.0f, m_savedFactor2 = 0.0f;
};

TEST_F(PcRenderTest, WhichLayerShowsByDirectionAndLayerOrder) {
    struct Row {
        const char* imf;
        float distance;
        int a, b;    // the two layers drawn
        bool frontA; // a shows in the front directions (2 to 5)
        bool backA;  // a shows in the others
    };
    // Each pair is tried in all eight directions. For the first row direction 3 is a front one, so
    // the shield is drawn first and the body shows; direction 0 is not, so the shield shows. The
    // rows at 319 and 320 pin the distance at which the lift of head and headgear stops.
    const Row rows[] = {
        // The shield first in the front directions, last in the others.
        {"body_first", 400, PC_LAYER_SHIELD, PC_LAYER_BODY, false, true},
        {"head_first", 400, PC_LAYER_SHIELD, PC_LAYER_BODY, false, true},
        // The layer-order file decides between body and head.
        {"body_first", 400, PC_LAYER_HEAD, PC_LAYER_BODY, true, true},
        {"head_first", 400, PC_LAYER_HEAD, PC_LAYER_BODY, false, false},
        // With the head first the third headgear comes between head and body.
        {"body_first", 400, PC_LAYER_ACCESSORY3, PC_LAYER_BODY, true, true},
        {"head_first", 400, PC_LAYER_ACCESSORY3, PC_LAYER_BODY, false, false},
        {"head_first", 400, PC_LAYER_ACCESSORY3, PC_LAYER_HEAD, true, true},
        {"body_first", 400, PC_LAYER_ACCESSORY, PC_LAYER_ACCESSORY3, true, true},
        // Close up, the head and headgear are lifted over the body whatever the order.
        {"head_first", 319, PC_LAYER_HEAD, PC_LAYER_BODY, true, true},
        {"head_first", 319, PC_LAYER_ACCESSORY3, PC_LAYER_BODY, true, true},
        {"head_first", 320, PC_LAYER_HEAD, PC_LAYER_BODY, false, false},
        // The weapon is always lifted.
        {"body_first", 400, PC_LAYER_WEAPON, PC_LAYER_SHIELD, true, true},
        {"head_first", 319, PC_LAYER_WEAPON, PC_LAYER_ACCESSORY2, true, true},
    };
    for (const Row& r : rows) {
        // Read while drawing to decide whether the head and headgear are lifted, so it is set
        // before the row's first draw.
        m_view.m_distance = r.distance;
        auto pc = MakePc(r.imf);
        for (int d = 0; d < 8; ++d) {
            Face(*pc, 32, d);
            const bool front = d >= 2 && d <= 5;
            const int expected = (front ? r.frontA : r.backA) ? r.a : r.b;
            EXPECT_EQ(Winner(*pc, r.a, r.b), expected)
                << r.imf << " " << r.distance << " layers " << r.a << "/" << r.b << " dir " << d;
        }
    }
}

TEST_F(PcRenderTest, NoWeaponTrailOrShieldWhileWalking) {
    auto pc = MakePc("body_first");
    for (int layer : {PC_LAYER_WEAPON, PC_LAYER_TRAIL, PC_LAYER_SHIELD}) {
        // Group 8 is the walk. The same layer is drawn again in groups 32 and 80, which shows that
        // its files are good and that the pose alone hid it.
        Face(*pc, 8, 0);
        OnlyLayers(*pc, {layer});
        EXPECT_EQ(DrawAndRead(*pc), 0u) << layer;
        Face(*pc, 32, 0);
        EXPECT_EQ(LayerOfColour(DrawAndRead(*pc)), layer);
        Face(*pc, 80, 0);
        EXPECT_EQ(LayerOfColour(DrawAndRead(*pc)), layer);
    }
    Face(*pc, 8, 0);
    // The body and headgear still show in group 8, so the rule is about the three layers and not
    // about the whole character.
    OnlyLayers(*pc, {PC_LAYER_BODY, PC_LAYER_ACCESSORY});
    EXPECT_EQ(DrawAndRead(*pc), kColours[PC_LAYER_ACCESSORY]);
}

TEST_F(PcRenderTest, HiddenPlayersAreBlackFiguresUnderStatus184) {
    // A white wall behind the player tells the black figure from the cleared screen.
    CRenderObject wall;
    // Borrows the trail layer's white block, so wherever the wall shows, LayerOfColour answers
    // PC_LAYER_TRAIL.
    wall.SetSpriteRes(dynamic_cast<CSprRes*>(GetResMgr().GetRes("pc\\trail.spr")));
    wall.SetActRes(dynamic_cast<CActRes*>(GetResMgr().GetRes("pc\\trail.act")));
    // Five units further along the view axis than the player, so the player covers the wall when
    // it is drawn at all.
    wall.m_pos.Set(0, 0, 5);
    auto pc = MakePc("body_first");
    OnlyLayers(*pc, {PC_LAYER_BODY});
    pc->m_isVisible = 0;
    // Builds the frame by hand, since the wall and the player must go into the same scene before
    // DrawScene puts it on the buffer.
    auto draw = [&] {
        g_renderer->BeginFrame();
        g_renderer->ClearFrame(true);
        wall.Render(m_viewMatrix);
        pc->Render(m_viewMatrix);
        EXPECT_TRUE(g_renderer->DrawScene());
        return LayerOfColour(ReadTestPixel(32, 32) & 0xFFFFFF);
    };
    // Without the status a hidden player leaves the white wall untouched.
    EXPECT_EQ(draw(), PC_LAYER_TRAIL);
    g_statusTimers.push_back({184, 0});
    EXPECT_EQ(draw(), -1);
    // The wall is white at this pixel, so a plain 0 can only come from the figure drawn over it.
    EXPECT_EQ(ReadTestPixel(32, 32) & 0xFFFFFF, 0u);
    // The figure is fully opaque; a lower alpha would let the wall show through.
    EXPECT_EQ(pc->m_color.a, 255);
    // Option bit 6 keeps it hidden.
    pc->m_effectState = 1u << 6;
    // The timer is still in the list here, so bit 6 takes precedence over status 184.
    EXPECT_EQ(draw(), PC_LAYER_TRAIL);
}

TEST_F(PcRenderTest, TheRobeGoesWhereDrawOnTopSays) {
    // Every robe gets the name "cape", so one pair of files serves robes 1 and 2, while only robe
    // 2 is reported as on top.
    m_folder.Put("data/LuaFiles514/Robe.lua",
                 "function ReqRobSprName(robe) return 'cape' end\n"
                 "function DrawOnTop(robe, sex, job, action, frame) return robe == 2 end\n");
    CLuaHost host;
    host.Open();
    ASSERT_TRUE(host.LoadScript("Robe", true, false));
    g_session.m_luaHost = &host;
    const bool made = CUIResourceMgr::CreateInstance();
    g_session.BuildSpriteNameTables();
    g_session.ConnectSpritePathBuilder();
    std::string spr, act;
    // Built for job 0, sex 1 and robe 1. The character below has to match these, or it would look
    // for other files.
    g_session.GetRobeSprName(spr, 0, 1, 1, 0);
    g_session.GetRobeActName(act, 0, 1, 1, 0);
    ASSERT_FALSE(spr.empty());
    // The robe's names begin with the sprite folder.
    auto onDisk = [](std::string name) {
        std::replace(name.begin(), name.end(), '\\', '/');
        return "data/" + name;
    };
    SpriteFixture robe;
    SpriteFrameFixture frame;
    frame.width = frame.height = 16;
    // 256 pixels fill the 16 x 16 frame. The colour is near none of the layer colours, so
    // LayerOfColour gives -1 for the robe and Near can identify it.
    frame.pixels.assign(256, 0xFF123456u);
    robe.colourFrames = {frame};
    const std::vector<uint8_t> robeSprite = WriteSprite(robe);
    // Copied by iterators, so zero bytes inside the file survive; building the string from a char
    // pointer would stop at the first one.
    m_folder.Put(onDisk(spr), std::string(robeSprite.begin(), robeSprite.end()));
    ActionLayerFixture block;
    block.x = block.y = -8;
    block.spriteType = 1;
    ActionFrameFixture motion;
    motion.layers = {block};
    ActionFixture robeAct;
    robeAct.actions.assign(kActions, {motion});
    const std::vector<uint8_t> robeBytes = WriteAction(robeAct);
    m_folder.Put(onDisk(act), std::string(robeBytes.begin(), robeBytes.end()));

    auto pc = MakePc("body_first");
    pc->m_sex = 1;
    OnlyLayers(*pc, {PC_LAYER_BODY});
    // Makes 1 the robe; the 0 is what lets the call change it.
    pc->SetOptionValue(1, 0);
    // Not before the body was drawn once.
    EXPECT_EQ(pc->m_bodyBlend, -1);
    EXPECT_FALSE(pc->IsRobeOnTop());
    // The robe waits for the blend mode the body was drawn with, which is -1 until this first draw
    // records it.
    EXPECT_EQ(DrawAndRead(*pc), kColours[PC_LAYER_BODY]);
    EXPECT_EQ(pc->m_bodyBlend, int(kRenderSprite));
    // "DrawOnTop" false: before every layer, under the body.
    EXPECT_EQ(DrawAndRead(*pc), kColours[PC_LAYER_BODY]);
    // True: right after the body, over it.
    pc->SetOptionValue(2, 0);
    g_session.GetRobeSprName(spr, 0, 1, 2, 0);
    EXPECT_TRUE(pc->IsRobeOnTop());
    // The result -1 only rules out the layer colours; the check after it confirms that the pixel
    // is the robe and not the cleared screen.
    EXPECT_EQ(LayerOfColour(DrawAndRead(*pc)), -1);
    EXPECT_TRUE(Near(ReadTestPixel(32, 32), 0x123456u));
    // A failed call counts as on top; without its name the robe has no files.
    g_session.m_luaHost = nullptr;
    pc->SetOptionValue(1, 0);
    EXPECT_TRUE(pc->IsRobeOnTop());
    // The robe counts as on top, yet the body shows: with no host there is no name, hence no file
    // to draw.
    EXPECT_EQ(DrawAndRead(*pc), kColours[PC_LAYER_BODY]);
    if (made)
        CUIResourceMgr::DestroyInstance();
}

TEST_F(PcRenderTest, AttachPointsPlaceTheHeadAndItsHeadgear) {
    // The body's point 6 pixels above the head's: head and headgear move up by 6 scaled pixels.
    auto withPoint = [](int layer, int y) {
        // Gives each layer the same block as MakeLayer but with one attach point, so a shift can
        // only come from the points.
        ActionLayerFixture block;
        block.x = block.y = -8;
        block.spriteType = 1;
        ActionFrameFixture frame;
        if (layer == PC_LAYER_HEAD) {
            ActionLayerFixture none;
            none.spriteIndex = -1;
            frame.layers = {none, block};
        } else {
            frame.layers = {block};
        }
        frame.attachPoints = {{0, y, 0, 0}}; // x, y, kind, unused
        ActionFixture f;
        f.actions.assign(kActions, {frame});
        return f;
    };
    // The head moves by the body's point less its own: -6 - 0 = -6, which is upwards because y
    // grows downwards.
    const ActionFixture body = withPoint(PC_LAYER_BODY, -6);
    const ActionFixture head = withPoint(PC_LAYER_HEAD, 0);
    const ActionFixture hat = withPoint(PC_LAYER_ACCESSORY, 0);
    MakeLayer(PC_LAYER_BODY, &body);
    MakeLayer(PC_LAYER_HEAD, &head);
    MakeLayer(PC_LAYER_ACCESSORY, &hat);
    // Makes sure the rewritten files are read, not resources kept under the same names.
    GetResMgr().UnloadAll();
    auto pc = MakePc("body_first");
    // With no body there is no point to meet, so this draw gives the row where the unmoved head
    // begins.
    OnlyLayers(*pc, {PC_LAYER_HEAD});
    DrawAndRead(*pc);
    int top = -1;
    // Walks down the middle column and stops at the first head pixel; -1 remains if there is none.
    for (int y = 0; y < 64 && top < 0; ++y)
        if ((ReadTestPixel(32, y) & 0xFFFFFF) == kColours[PC_LAYER_HEAD])
            top = y;
    OnlyLayers(*pc, {PC_LAYER_BODY, PC_LAYER_HEAD});
    DrawAndRead(*pc);
    int movedTop = -1;
    for (int y = 0; y < 64 && movedTop < 0; ++y)
        if ((ReadTestPixel(32, y) & 0xFFFFFF) == kColours[PC_LAYER_HEAD])
            movedTop = y;
    ASSERT_GE(top, 0);
    EXPECT_LT(movedTop, top);
    // The headgear follows the head; another player's head never moves it.
    OnlyLayers(*pc, {PC_LAYER_BODY, PC_LAYER_HEAD, PC_LAYER_ACCESSORY});
    DrawAndRead(*pc);
    // The first row of the moved head now has the headgear's colour: it was shifted by the same
    // amount and lies over the head.
    EXPECT_EQ(ReadTestPixel(32, movedTop) & 0xFFFFFF, kColours[PC_LAYER_ACCESSORY]);
    auto other = MakePc("body_first");
    // This character has no head of its own, so its headgear stays in the unmoved place, and the
    // row that the first character's reached stays empty.
    OnlyLayers(*other, {PC_LAYER_ACCESSORY});
    EXPECT_EQ(DrawAndRead(*other, 32, top), kColours[PC_LAYER_ACCESSORY]);
    EXPECT_EQ(ReadTestPixel(32, movedTop) & 0xFFFFFF, 0u);
}

// Head files whose frames hold the head alone: the own character shows its head at the body's
// attach point, as the previews of the character select do.
TEST_F(PcRenderTest, TheOwnCharactersHeadOfOnePieceShowsAtTheAttachPoint) {
    // Unlike the default head file, the colour is in the frame's first and only piece, with no
    // empty piece before it.
    auto onePiece = [](int attachY) {
        ActionLayerFixture block;
        block.x = block.y = -8;
        block.spriteType = 1;
        ActionFrameFixture frame;
        frame.layers = {block};
        frame.attachPoints = {{0, attachY, 0, 0}};
        ActionFixture f;
        f.actions.assign(kActions, {frame});
        return f;
    };
    // The difference of the points is -12 - 0 = -12. The 16-row blocks then overlap by 4 sprite
    // rows, which leaves 12 rows of the body in sight below the head, so the top of each can be
    // found.
    const ActionFixture body = onePiece(-12);
    const ActionFixture head = onePiece(0);
    MakeLayer(PC_LAYER_BODY, &body);
    MakeLayer(PC_LAYER_HEAD, &head);
    GetResMgr().UnloadAll();
    // A CPlayer and not a CPc, since this is about how the own character is drawn.
    CPlayer player;
    player.m_imfName = "body_first.imf";
    player.m_hasShadow = 0;
    Face(player, 0, 0);
    OnlyLayers(player, {PC_LAYER_BODY, PC_LAYER_HEAD});
    ASSERT_TRUE(DrawObjects({&player}, m_viewMatrix));
    // The body's block spans 16 rows around the anchor; the head's, 12 pixels higher, tops it.
    int bodyTop = -1, headTop = -1;
    // One pass finds both tops; the minus ones let only the first row of each colour count.
    for (int y = 0; y < 64; ++y) {
        const int layer = LayerOfColour(ReadTestPixel(32, y) & 0xFFFFFF);
        if (layer == PC_LAYER_HEAD && headTop < 0)
            headTop = y;
        if (layer == PC_LAYER_BODY && bodyTop < 0)
            bodyTop = y;
    }
    ASSERT_GE(headTop, 0) << "no head drawn";
    ASSERT_GE(bodyTop, 0);
    EXPECT_LT(headTop, bodyTop);
    // Without the attach points the head would cover the body's block exactly.
    OnlyLayers(player, {PC_LAYER_HEAD});
    ASSERT_TRUE(DrawObjects({&player}, m_viewMatrix));
    int aloneTop = -1;
    for (int y = 0; y < 64 && aloneTop < 0; ++y)
        if (LayerOfColour(ReadTestPixel(32, y) & 0xFFFFFF) == PC_LAYER_HEAD)
            aloneTop = y;
    // Compares with the same head drawn alone, so the shift is shown to come from the body's point
    // and not from a head that sits high anyway.
    EXPECT_LT(headTop, aloneTop);
}

TEST_F(PcRenderTest, BrokenLayersAreSkipped) {
    auto pc = MakePc("body_first");
    // A frame past the action's end.
    OnlyLayers(*pc, {PC_LAYER_BODY});
    // The default files hold one frame per action, so index 1 is just past the end; the layer is
    // left out and the pixel stays 0.
    pc->m_curMotion = 1;
    EXPECT_EQ(DrawAndRead(*pc), 0u);
    pc->m_curMotion = 0;
    // A missing file, an empty name.
    pc->SetLayerSpr(PC_LAYER_BODY, "pc\\missing.spr");
    // The action file is still in place, but without its sprite the layer draws nothing, and the
    // draw itself still succeeds.
    EXPECT_EQ(DrawAndRead(*pc), 0u);
    pc->SetLayerSpr(PC_LAYER_BODY, "");
    EXPECT_EQ(DrawAndRead(*pc), 0u);
    // No layer-order file: the imf layers count as the body.
    pc->m_imfName = "none.imf";
    OnlyLayers(*pc, {PC_LAYER_BODY, PC_LAYER_ACCESSORY2});
    EXPECT_EQ(DrawAndRead(*pc), kColours[PC_LAYER_ACCESSORY2]);
    // The anchor lands on the middle column of the 64-pixel buffer and is recorded even without a
    // layer-order file.
    EXPECT_EQ(pc->m_screenX, 32);
}

TEST_F(PcRenderTest, ATrailEventWithoutAWaveNamePlaysTheKeptNameAgain) {
    ActionLayerFixture block;
    block.x = block.y = -8;
    block.spriteType = 1;
    ActionFrameFixture wave, other;
    wave.layers = other.layers = {block};
    // An index into the events list below: frame 0 names "swing.wav" and frame 1 names "atk".
    wave.eventIndex = 0;
    other.eventIndex = 1;
    ActionFixture trail;
    trail.events = {"swing.wav", "atk"};
    trail.actions.assign(kActions, {wave, other});
    MakeLayer(PC_LAYER_TRAIL, &trail);
    auto pc = MakePc("body_first");
    OnlyLayers(*pc, {PC_LAYER_TRAIL});
    DrawAndRead(*pc);
    EXPECT_EQ(pc->m_pendingSound, 1);
    EXPECT_STREQ(pc->m_pendingSoundName, "swing.wav");
    // Cleared by hand so that the second draw has to raise it again; a flag left from the first
    // draw would hide a missing one.
    pc->m_pendingSound = 0;
    pc->m_curMotion = 1;
    DrawAndRead(*pc);
    EXPECT_EQ(pc->m_pendingSound, 1);
    // "atk" is not a wave name, so it does not replace the kept one, yet the sound is still asked
    // for.
    EXPECT_STREQ(pc->m_pendingSoundName, "swing.wav");
}

TEST_F(PcRenderTest, DepthOffsetsByLayerAndCameraDistance) {
    struct Row {
        float distance;
        int layer;
        float offset;
    };
    // Below 320 the lift grows from head (0.000025) through layers 2, 4 and 3 to the weapon
    // (0.00006); the head's alone is more than two of the fixture's 0.00001 steps, enough to bring
    // it over a body drawn later. From 320 on only the weapon keeps its lift. Body, trail and
    // shield get none at 319.
    const Row rows[] = {
        {319, 0, 0},        {319, 1, 0.000025f}, {319, 2, 0.000027f}, {319, 3, 0.00004f},
        {319, 4, 0.00003f}, {319, 5, 0.00006f},  {319, 6, 0},         {319, 7, 0},
        {320, 1, 0},        {320, 2, 0},         {320, 4, 0},         {320, 5, 0.00006f},
    };
    CPc pc;
    for (const Row& r : rows) {
        m_view.m_distance = r.distance;
        SpriteQuad q;
        // The two ends start from different values, so the checks show that the same offset is
        // added to each and that neither is copied from the other.
        pc.LayerDepthOffset(r.layer, q, 0.5f, 0.25f);
        EXPECT_FLOAT_EQ(q.topRhw, 0.5f + r.offset) << r.distance << " " << r.layer;
        EXPECT_FLOAT_EQ(q.bottomRhw, 0.25f + r.offset) << r.distance << " " << r.layer;
    }
}

} // namespace

namespace {

TEST_F(PcRenderTest, ADisguiseAndAnOperatorDrawOnlyTheBody) {
    auto pc = MakePc("body_first");
    OnlyLayers(*pc, {0, 1, 2, 3, 4, 5, 6, 7});
    // Guards the checks below: with all layers on, something covers the body, so seeing the body's
    // colour later means the other layers were left out.
    ASSERT_NE(LayerOfColour(DrawAndRead(*pc)), PC_LAYER_BODY);
    pc->m_disguiseDirect = 1002;
    EXPECT_EQ(LayerOfColour(DrawAndRead(*pc)), PC_LAYER_BODY);
    // Ends the disguise, so that the next result can only come from the operator list.
    pc->m_disguiseDirect = -1;
    pc->m_gid = 55;
    // Matched against m_gid, set just above to the same number.
    SetGm2AccountIds({55});
    EXPECT_EQ(LayerOfColour(DrawAndRead(*pc)), PC_LAYER_BODY);
    // Empties the shared list for later tests and also shows that the other layers come back at
    // once, without dressing the character again.
    SetGm2AccountIds({});
    EXPECT_NE(LayerOfColour(DrawAndRead(*pc)), PC_LAYER_BODY);
}

// Needs neither device nor scene: the action file is loaded from memory and SelectLayerMotion is
// asked directly.
TEST(PcLayerMotion, TheUnionJobsHoldAStandingHeadInSomeAttackFrames) {
    ActionFixture fixture;
    // Six frames per action, so the highest frame in the rows, 5, exists.
    fixture.actions.assign(kActions, std::vector<ActionFrameFixture>(6));
    const std::vector<uint8_t> bytes = WriteAction(fixture);
    CActRes act;
    ASSERT_TRUE(act.LoadFromBuffer("t.act", bytes.data(), bytes.size()));
    struct Row {
        int job, sex, layer, action, frame;
        int altAction; // -1: the current action and frame
    };
    // Only layers 1 to 4, the head and headgear, are swapped; layers 0 and 5 keep their frame, as
    // job 0 does. The frames depend on the sex: for sex 0 frame 4 of action 88 is swapped and
    // frame 3 is not, while for sex 1 frame 3 of action 90 is swapped and frame 5 is not. The
    // replacements lie in the first eight actions.
    const Row rows[] = {
        {4046, 0, 1, 88, 4, 6},  {4046, 0, 1, 89, 5, 5},  {4046, 0, 1, 88, 3, -1},
        {4047, 1, 2, 90, 3, 6},  {4047, 1, 2, 91, 4, 7},  {4047, 1, 2, 90, 5, -1},
        {4048, 0, 4, 92, 4, 2},  {4048, 1, 3, 95, 4, 3},  {4046, 0, 1, 96, 1, 0},
        {4046, 0, 1, 99, 1, 6},  {4046, 0, 1, 100, 1, 4}, {4046, 0, 1, 102, 1, 2},
        {4046, 0, 1, 96, 2, -1}, {4046, 0, 0, 88, 4, -1}, {4046, 0, 5, 88, 4, -1},
        {0, 0, 1, 88, 4, -1},
    };
    for (const Row& r : rows) {
        CPc pc;
        pc.SetJob(r.job);
        pc.m_sex = r.sex;
        pc.m_curAction = r.action;
        pc.m_curMotion = r.frame;
        // Both start at -1, so the check for 0 proves that the call also writes useAlt when
        // nothing is swapped.
        int alt = -1, useAlt = -1;
        const ActMotion* m = pc.SelectLayerMotion(r.layer, &act, alt, useAlt);
        EXPECT_EQ(useAlt, r.altAction >= 0 ? 1 : 0) << r.job << " " << r.action << " " << r.frame;
        if (r.altAction >= 0) {
            EXPECT_EQ(alt, r.altAction) << r.job << " " << r.action << " " << r.frame;
            // Addresses are compared because the frames all hold the same empty content. A swapped
            // layer always takes frame 0 of the other action.
            EXPECT_EQ(m, &act.GetMotion(r.altAction, 0));
        } else {
            EXPECT_EQ(m, &act.GetMotion(r.action, r.frame));
        }
    }
}

} // namespace

namespace {

TEST_F(PcRenderTest, DisplayFlagsOnOneLayer) {
    struct Row {
        uint32_t flags;
        int layer;
        uint32_t mode;
        uint32_t colour;
        float down; // how far the quad moved down
    };
    // One screen unit at a distance of 400, which comes to 1, so the moves below read as plain
    // pixels.
    const float unit = 400.0f / 400.0f;
    // Flag 0x1 changes layers 0 and 4 but not 5, and 0x2 changes 5 but not 1. Flag 0x100000 moves
    // both layers down by 24000 / 400 = 60, though only the body changes its colour and mode. With
    // the counter at 3, 0x10000 takes 60 off the alpha, 255 to 195, and lifts the quad by 60. With
    // the fade at 5, 0x20000 lifts it by 500 - 100 = 400 and leaves alpha 0.
    const Row rows[] = {
        {0x1, 0, kRenderAdditive, 0xFFFFFFFFu, 0},
        {0x1, 4, kRenderAdditive, 0xFFFFFFFFu, 0},
        {0x1, 5, kRenderSprite, 0xFFFFFFFFu, 0},
        {0x2, 5, kRenderAdditive, 0xFFFFFFFFu, 0},
        {0x2, 1, kRenderSprite, 0xFFFFFFFFu, 0},
        {0x100000, 0, kRenderAdditive, 0x1E373737u, 24000.0f / 400.0f},
        {0x100000, 1, kRenderSprite, 0xFFFFFFFFu, 24000.0f / 400.0f},
        {0x10000, 2, kRenderSprite, 0xFFFFFFFFu - (60u << 24), -unit * 20.0f * 3.0f},
        {0x20000, 2, kRenderSprite, 0x00FFFFFFu, -unit * (500.0f - 20.0f * 5.0f)},
    };
    for (const Row& r : rows) {
        CPc pc;
        pc.m_displayFlags = r.flags;
        // The counter feeds the 0x10000 row and the fade the 0x20000 row; different values show
        // which one each flag reads.
        pc.m_effectCounter = 3;
        pc.m_tintFade = 5;
        SpriteQuad quad;
        quad.top = 10;
        quad.bottom = 20;
        quad.right = 10;
        // Passed by reference and overwritten only by flags that change the blend, so it has to
        // start as the ordinary sprite mode.
        uint32_t mode = kRenderSprite;
        pc.ApplyLayerEffects(quad, SpriteBox{}, r.layer, nullptr, mode, 0.0f);
        EXPECT_EQ(mode, r.mode) << std::hex << r.flags << " " << r.layer;
        EXPECT_EQ(quad.color, r.colour) << std::hex << r.flags << " " << r.layer;
        // The top starts at 10, so a lift of 60 ends at -50 and a drop of 60 at 70.
        EXPECT_FLOAT_EQ(quad.top, 10.0f + r.down) << std::hex << r.flags << " " << r.layer;
    }
}

} // namespace
