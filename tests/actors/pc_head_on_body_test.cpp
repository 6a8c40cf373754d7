// A player's head on the map sits where the attach points of its frame and of the body's frame
// meet, as the action files keep them (x, y, kind): drawn on the offscreen device and read back.

#include "actor_scene.h"

#include "actors/pc.h"
#include "actors/player.h"
#include "files/layered_image.h"
#include "support/sprite_readback.h"
#include "world/view.h"

namespace {

constexpr uint32_t kBody = 0xFF0000, kHead = 0x00FF00;
constexpr int kActions = 104;
constexpr int kBodySide = 16, kHeadSide = 8;

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < left; }
    float CentreX() const { return float(left + right + 1) / 2.0f; }
    float CentreY() const { return float(top + bottom + 1) / 2.0f; }
    int Width() const { return right - left + 1; }
};

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

// Where a colour shows on the back buffer.
Box InkOf(uint32_t colour) {
    Box box;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (Near(ReadTestPixel(x, y) & 0xFFFFFF, colour)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

struct Point {
    int x, y, kind;
};

class PcHeadOnBody : public ActorSceneTest {
protected:
    void SetUp() override {
        ActorSceneTest::SetUp();
        if (!StartSpriteReadback())
            GTEST_SKIP() << "no OpenGL context";
        RegisterLayeredImageResources();
        // Far enough that a sprite pixel is about one screen pixel.
        m_viewMatrix.MakeTranslation(0.0f, 0.0f, 320.0f);
        m_savedFactor = g_viewSpriteFactor;
        m_savedFactor2 = g_viewSpriteFactor2;
        g_viewSpriteFactor = 0.00001f;
        g_viewSpriteFactor2 = 0.0f;
        // The body first, so that the head is drawn over it.
        LayeredImageFixture imf;
        imf.layers.resize(2);
        imf.layers[0].assign(kActions, {LayeredImageFrame{1, 0, 0}});
        imf.layers[1].assign(kActions, {LayeredImageFrame{0, 0, 0}});
        PutFile("data/imf/pc_attach.imf", WriteLayeredImage(imf));
    }
    void TearDown() override {
        EndSpriteReadback();
        g_viewSpriteFactor = m_savedFactor;
        g_viewSpriteFactor2 = m_savedFactor2;
        ActorSceneTest::TearDown();
    }

    // A square of one colour centred on the anchor in every action, with one attach point; the
    // head's square is its frame's second piece, as head files have it.
    void PutLayer(const std::string& base, uint32_t colour, int side, bool head, Point point) {
        PutColourSprite(base, side, {0xFF000000u | colour});
        ActionLayerFixture square;
        square.x = square.y = -side / 2;
        square.spriteType = 1;
        ActionFrameFixture frame;
        if (head) {
            ActionLayerFixture none;
            none.spriteIndex = -1;
            frame.layers = {none, square};
        } else {
            frame.layers = {square};
        }
        frame.attachPoints = {{point.x, point.y, point.kind, 0}};
        ActionFixture act;
        act.actions.assign(kActions, {frame});
        PutAction(base, act);
    }
    void Dress(CPc& pc, bool withHead) {
        std::vector<std::string> act(PC_LAYER_COUNT), spr(PC_LAYER_COUNT);
        act[PC_LAYER_BODY] = "pc\\attach_body.act";
        spr[PC_LAYER_BODY] = "pc\\attach_body.spr";
        if (withHead) {
            act[PC_LAYER_HEAD] = "pc\\attach_head.act";
            spr[PC_LAYER_HEAD] = "pc\\attach_head.spr";
        }
        pc.SetLayerActNames(act);
        pc.SetLayerSprNames(spr);
        pc.m_imfName = "pc_attach.imf";
        pc.m_hasShadow = 0;
        pc.m_baseAction = 0;
        pc.m_curAction = 0;
        pc.m_curMotion = 0;
    }

    Matrix m_viewMatrix;
    float m_savedFactor = 0.0f, m_savedFactor2 = 0.0f;
};

TEST_F(PcHeadOnBody, TheHeadMeetsTheBodyAtTheirAttachPoints) {
    const struct {
        const char* what;
        Point body, head;
        int dx, dy; // where the head's centre lands from the body's, in sprite pixels
    } cases[] = {
        {"a point straight above the body's centre", {0, -12, 0}, {0, 0, 0}, 0, -12},
        {"a point to the right", {5, -10, 0}, {0, 0, 0}, 5, -10},
        {"the head's own point counts against it", {3, -12, 0}, {-2, -4, 0}, 5, -8},
        {"points of other kinds do not meet", {0, -12, 0}, {0, 0, 1}, 0, 0},
    };
    for (const auto& c : cases) {
        PutLayer("pc/attach_body", kBody, kBodySide, false, c.body);
        PutLayer("pc/attach_head", kHead, kHeadSide, true, c.head);
        GetResMgr().UnloadAll();
        g_renderer->ClearSpriteCache();
        CPc other;
        CPlayer own;
        for (CPc* pc : {&other, static_cast<CPc*>(&own)}) {
            const char* who = pc == &own ? "own character" : "other player";
            Dress(*pc, false);
            ASSERT_TRUE(DrawObjects({pc}, m_viewMatrix));
            const Box body = InkOf(kBody);
            ASSERT_FALSE(body.Empty()) << c.what << ", " << who;
            const float scale = float(body.Width()) / float(kBodySide);
            Dress(*pc, true);
            ASSERT_TRUE(DrawObjects({pc}, m_viewMatrix));
            const Box head = InkOf(kHead);
            ASSERT_FALSE(head.Empty()) << c.what << ", " << who;
            EXPECT_NEAR(head.CentreX() - body.CentreX(), float(c.dx) * scale, 1.0f)
                << c.what << ", " << who;
            EXPECT_NEAR(head.CentreY() - body.CentreY(), float(c.dy) * scale, 1.0f)
                << c.what << ", " << who;
        }
    }
}

} // namespace
