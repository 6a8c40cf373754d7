// The demo's sprites, drawn rather than filled: a round slime with eyes, a beetle on six legs, a
// player of a body and a head that face where they go, a robed guide, the portal's ring, the
// items of their kinds, the damage digits, the cursor and the sprites some windows show.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "demo_account.h"
#include "demo_data_parts.h"
#include "demo_paint.h"
#include "support/archive_writer.h"
#include "support/sprite_writers.h"

namespace {

// Where a direction (0 south, 2 west, 4 north, 6 east) faces on the screen: sideways (-1 left,
// 1 right) and towards the viewer (1), across (0) or away (-1).
constexpr int kFacingX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kFacingZ[8] = {1, 1, 0, -1, -1, -1, 0, 1};

constexpr uint32_t kSkin = 0xF0C8A0;

SpriteFixture Sprite(const DemoPalette& palette) {
    SpriteFixture s;
    s.version = 0x201;
    s.palette = palette;
    return s;
}

void AddSprite(CArchiveWriter& pak, const std::string& stem, const SpriteFixture& sprite,
               const ActionFixture& action) {
    pak.Add("data\\sprite\\" + stem + ".spr", DemoText(WriteSprite(sprite)));
    pak.Add("data\\sprite\\" + stem + ".act", DemoText(WriteAction(action)));
}

// Without layer sizes in the file, the reader centres each layer on its position by the size of
// its sprite frame, as the game's own files are drawn.
constexpr uint16_t kDemoActionVersion = 0x204;

// Character actions: 13 kinds of motion times 8 directions, one frame each, showing the
// direction's frame at (0, y) with one attach point at (0, attachY).
constexpr int kCharacterActions = 13 * 8;

ActionFixture CharacterAction(int y, int attachY) {
    ActionFixture a;
    a.version = kDemoActionVersion;
    for (int i = 0; i < kCharacterActions; ++i) {
        ActionFrameFixture frame;
        ActionLayerFixture layer;
        layer.y = y;
        layer.spriteIndex = i % 8;
        frame.layers = {layer};
        frame.attachPoints = {{0, attachY, 0, 0}}; // x, y, kind, unused
        a.actions.push_back({frame});
        a.delays.push_back(4.0f);
    }
    return a;
}

// A head's frames: the map, the equipment window and the guild's member list draw a head
// frame's second piece, the previews its first; the head is both pieces. Its attach point is
// the chin, which the drawing puts on the body's point.
ActionFixture HeadAction(int y, int chinY) {
    ActionFixture a = CharacterAction(y, chinY);
    for (auto& action : a.actions)
        for (ActionFrameFixture& frame : action)
            frame.layers.push_back(frame.layers.front());
    return a;
}

// actions x frames, frame f of every action showing sprite frame f (or frame 0 when there are
// fewer), centred at (x, y).
ActionFixture Frames(int actions, int frames, int spriteFrames, int x = 0, int y = 0) {
    ActionFixture a;
    a.version = kDemoActionVersion;
    for (int i = 0; i < actions; ++i) {
        std::vector<ActionFrameFixture> motion;
        for (int f = 0; f < frames; ++f) {
            ActionFrameFixture frame;
            ActionLayerFixture layer;
            layer.x = x;
            layer.y = y;
            layer.spriteIndex = f < spriteFrames ? f : 0;
            frame.layers = {layer};
            motion.push_back(frame);
        }
        a.actions.push_back(motion);
        a.delays.push_back(4.0f);
    }
    return a;
}

void Eye(DemoSpriteCanvas& c, int x, int y, uint8_t white) {
    c.Put(x, y, white);
    c.Put(x, y + 1, kOutline);
    c.Put(x + 1, y, kOutline);
    c.Put(x + 1, y + 1, kOutline);
}

// ---- the monsters

constexpr uint32_t kSlimeGreen = 0x40C040, kBeetlePurple = 0x8040A0, kGuideGold = 0xD0A020;
constexpr uint8_t kWhiteEntry = 30;

DemoPalette MonsterPalette(uint32_t body, uint32_t second, uint32_t third) {
    DemoPalette p = MakeRampPalette({body, second, third});
    SetEntry(p, kWhiteEntry, 0xF8F8F8);
    return p;
}

// A dome of jelly, lit from the upper left, with eyes towards where it goes.
SpriteFrameFixture Slime(int d) {
    DemoSpriteCanvas c(28, 24);
    c.Ball(14, 13, 13, 11, Ramp(0));
    c.Ball(14, 19, 13, 5, Ramp(0));
    c.Outline();
    // The shine on the jelly.
    for (int x = 7; x < 10; ++x)
        c.Put(x, 6, Ramp(0) + 3);
    c.Put(7, 7, Ramp(0) + 3);
    const int fx = kFacingX[d], fz = kFacingZ[d];
    if (fz >= 0) {
        const int centre = 14 + fx * (fz ? 4 : 7);
        if (fz)
            Eye(c, centre - 4, 12, kWhiteEntry);
        Eye(c, centre + (fz ? 3 : 0), 12, kWhiteEntry);
        if (fz)
            for (int x = centre - 2; x <= centre + 2; ++x)
                c.Put(x, 17, kOutline);
    }
    return c.Frame();
}

// A shell over six legs with the head at the front; from behind the head is hidden.
SpriteFrameFixture Beetle(int d) {
    DemoSpriteCanvas c(36, 26);
    const int fx = kFacingX[d], fz = kFacingZ[d];
    const uint8_t leg = Ramp(2) + 1;
    for (int i = 0; i < 3; ++i) {
        const int x = 10 + 8 * i;
        c.Line(x, 16, x - 3, 24, leg);
        c.Line(x + 1, 16, x + 4, 24, leg);
    }
    const int headX = 18 + fx * (fz ? 7 : 13), headY = fz > 0 ? 17 : 14;
    const bool headFirst = fz < 0;
    auto head = [&] {
        c.Line(headX - 2, headY - 4, headX - 5, headY - 9, leg);
        c.Line(headX + 2, headY - 4, headX + 5, headY - 9, leg);
        c.Ball(headX, headY, 5, 4.5, Ramp(1));
    };
    if (headFirst)
        head();
    c.Ball(18 - fx * 2, 12, 13, 9, Ramp(0));
    if (!headFirst)
        head();
    c.Outline();
    // The seam between the wing cases, along the body.
    if (fz != 0)
        for (int y = 5; y < 19; ++y)
            c.Put(18 - fx * 2, y, kOutline);
    else
        for (int x = 8; x < 28; ++x)
            c.Put(x, 10, kOutline);
    if (fz >= 0) {
        c.Put(headX - 2, headY - 1, kWhiteEntry);
        c.Put(headX + (fz ? 2 : fx), headY - 1, kWhiteEntry);
    }
    return c.Frame();
}

// ---- people: the player's body and heads, and the guide

// Seated, the legs fold under the tunic and the figure is this much lower.
constexpr int kSeatedDrop = 7;
// The body's frame, from the top of its neck to its feet; the head's chin goes on the neck's
// second row, so that the head covers the neck's top and never floats over the collar.
constexpr int kBodyW = 24, kBodyH = 40;
constexpr int kNeckTop = 4;
constexpr int kChinRow = kNeckTop + 1;
// The actions of sitting: the third kind of motion, in its 8 directions.
constexpr int kSitActions = 2 * 8;

// A body from the shoulders down: legs, a tunic and arms; the head is its own sprite. Seated, the
// legs are knees folded in front.
SpriteFrameFixture Body(int d, bool seated = false) {
    DemoSpriteCanvas c(kBodyW, kBodyH);
    const int fx = kFacingX[d], fz = kFacingZ[d];
    const int half = fz ? 8 : 5; // narrower from the side
    // Legs in the trousers' colour, apart when seen from the front, a stride from the side.
    if (seated) {
        if (fz) {
            c.Box(12 - half, 27, 7, 5, Ramp(2));
            c.Box(12 + half - 7, 27, 7, 5, Ramp(2));
        } else {
            c.Box(fx > 0 ? 9 : 4, 27, 11, 5, Ramp(2));
        }
    } else if (fz) {
        c.Box(12 - half + 2, 28, 5, 11, Ramp(2));
        c.Box(12 + half - 7, 28, 5, 11, Ramp(2));
    } else {
        c.Box(9 + fx, 28, 5, 11, Ramp(2));
        c.Box(11 - fx * 2, 29, 5, 10, Ramp(2));
    }
    c.Ball(12, 10, half + 1, 5, Ramp(0));
    c.Box(12 - half, 10, half * 2, 19, Ramp(0));
    // Arms at the sides, or one in front from the side.
    if (fz) {
        c.Box(12 - half - 3, 9, 3, 15, Ramp(0));
        c.Box(12 + half, 9, 3, 15, Ramp(0));
        c.Ball(12 - half - 1.5, 25, 2, 2, Ramp(1));
        c.Ball(12 + half + 1.5, 25, 2, 2, Ramp(1));
    } else {
        c.Box(11 + fx, 10, 3, 15, Ramp(0));
        c.Ball(12.5 + fx, 26, 2, 2, Ramp(1));
    }
    // The neck the head sits on.
    c.Box(10, kNeckTop, 4, 4, Ramp(1));
    c.Outline();
    // A belt, and the collar from the front.
    for (int x = 12 - half + 1; x < 12 + half - 1; ++x)
        c.Put(x, 22, kOutline);
    if (fz > 0) {
        c.Put(11, 9, kOutline);
        c.Put(12, 10, kOutline);
        c.Put(13, 9, kOutline);
    }
    return c.Frame();
}

// A head of a hair style: the hair's ramp first, then the skin's.
SpriteFrameFixture Head(int d, int style, int w, int h) {
    DemoSpriteCanvas c(w, h);
    const int fx = kFacingX[d], fz = kFacingZ[d];
    const double cx = w / 2.0, cy = h / 2.0 + 1;
    const double r = std::min(w, h) / 2.0 - 1.5;
    c.Ball(cx, cy, r, r, Ramp(1));
    // The hair: a cap whose depth and fringe differ by style, all round from behind, towards the
    // back from the side.
    const double depth = 0.35 + 0.05 * (style % 4);
    const int hairTo = int(cy - r + 2 * r * (fz < 0 ? 0.9 : depth));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!c.At(x, y))
                continue;
            const bool back = fz == 0 && (x - cx) * fx < -1;
            if (y <= hairTo || back)
                c.Put(x, y, uint8_t(Ramp(0) + (y < cy - r / 2 ? 3 : 2) - (x > cx + 2 ? 1 : 0)));
        }
    // Some styles have a tail or buns at the sides.
    if (style % 3 == 1)
        c.Ball(cx - fx * r - (fz ? r : 0), cy + 1, 2.5, 3.5, Ramp(0));
    if (style % 3 == 2) {
        c.Ball(cx - r + 1, cy - r + 2, 2.5, 2.5, Ramp(0));
        c.Ball(cx + r - 1, cy - r + 2, 2.5, 2.5, Ramp(0));
    }
    c.Outline();
    if (fz >= 0) {
        const int eyeY = int(cy + 1);
        const int centre = int(cx) + fx * (fz ? 2 : 4);
        if (fz) {
            c.Put(centre - 3, eyeY, kOutline);
            c.Put(centre - 3, eyeY + 1, kOutline);
        }
        c.Put(centre + (fz ? 2 : 0), eyeY, kOutline);
        c.Put(centre + (fz ? 2 : 0), eyeY + 1, kOutline);
        if (fz)
            c.Put(centre - 1, eyeY + 4, kOutline);
    }
    return c.Frame();
}

// The lowest row the head fills in the middle of its frame: its chin, seen from every side.
int ChinRow(const SpriteFrameFixture& head) {
    const int x = head.width / 2;
    for (int y = head.height - 1; y > 0; --y)
        if (head.indexes[size_t(y) * head.width + size_t(x)])
            return y;
    return head.height - 1;
}

// The guide: a robed figure with a hood's shadow, a head over the robe, hands in front.
SpriteFrameFixture Guide(int d) {
    DemoSpriteCanvas c(30, 54);
    const int fx = kFacingX[d], fz = kFacingZ[d];
    // The robe widens from the shoulders to the hem.
    for (int y = 18; y < 53; ++y) {
        const int half = 7 + (y - 18) * 7 / 35;
        for (int x = 15 - half; x < 15 + half; ++x) {
            const int shade = x < 15 - half + 3 ? 3 : x > 15 + half - 4 ? 1 : 2;
            c.Put(x, y, uint8_t(Ramp(0) + shade));
        }
    }
    c.Ball(15, 19, 8, 4, Ramp(0));
    // Hands together in front, or one at the side.
    if (fz >= 0)
        c.Ball(15 + fx * 4, 32, 3, 2.5, Ramp(1));
    c.Ball(15 + fx, 10, 8, 8.5, Ramp(1));
    c.Outline();
    // The hood's rim and the hair under it.
    for (int y = 2; y < 18; ++y)
        for (int x = 6; x < 25; ++x) {
            if (!c.At(x, y) || c.At(x, y) == kOutline)
                continue;
            const bool hood = y < 7 || fz < 0 || (fz == 0 && (x - 15 - fx) * fx < 0);
            if (hood)
                c.Put(x, y, uint8_t(Ramp(2) + (y < 4 ? 3 : 2)));
        }
    if (fz >= 0) {
        const int centre = 15 + fx * (fz ? 2 : 4);
        if (fz)
            Eye(c, centre - 4, 10, kWhiteEntry);
        Eye(c, centre + (fz ? 2 : 0), 10, kWhiteEntry);
    }
    for (int x = 9; x < 21; ++x)
        c.Put(x, 36, Ramp(2) + 1); // the sash
    return c.Frame();
}

// A flat ring of light, seen from above at a slant.
SpriteFrameFixture PortalRing() {
    DemoSpriteCanvas c(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const double dx = (x + 0.5 - 20) / 19.0, dy = (y + 0.5 - 10) / 9.0;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.0 || d < 0.6)
                continue;
            const int shade = d > 0.9 || d < 0.7 ? 1 : (y < 10 ? 3 : 2);
            c.Put(x, y, uint8_t(Ramp(0) + shade));
        }
    c.Outline();
    return c.Frame();
}

// The layer-order file of a job: the body under the head in every frame.
std::vector<uint8_t> LayerOrder() {
    LayeredImageFixture f;
    for (int layer = 0; layer < 2; ++layer) {
        std::vector<std::vector<LayeredImageFrame>> actions;
        for (int a = 0; a < kCharacterActions; ++a)
            actions.push_back({LayeredImageFrame{layer, 0, 0}});
        f.layers.push_back(actions);
    }
    return WriteLayeredImage(f);
}

// Job 0 of both sexes: the body, every head the make window can choose with its hair colours and
// the layer order; head names are the numbers 1 to 27 as the data folders name them. Then the
// guide and the portal.
void AddPeople(CArchiveWriter& pak) {
    const std::string novice = DemoKorean("초보자");
    for (int sex = 0; sex < 2; ++sex) {
        const std::string s = DemoKorean(sex ? "남" : "여");
        const uint32_t cloth = sex ? 0x3060A0 : 0xA04060;
        SpriteFixture body = Sprite(MakeRampPalette({cloth, kSkin, 0x604830}));
        for (int d = 0; d < 8; ++d)
            body.paletteFrames.push_back(Body(d));
        for (int d = 0; d < 8; ++d)
            body.paletteFrames.push_back(Body(d, true));
        // The frame stands on the anchor; its row r lies r - kBodyH above it.
        ActionFixture bodyAction = CharacterAction(-kBodyH / 2, kChinRow - kBodyH);
        for (int d = 0; d < 8; ++d) {
            ActionFrameFixture& frame = bodyAction.actions[size_t(kSitActions + d)].front();
            frame.layers.front().spriteIndex = 8 + d;
            frame.layers.front().y += kSeatedDrop;
            frame.attachPoints.front()[1] += kSeatedDrop; // the head comes down with it
        }
        AddSprite(pak, DemoKorean("인간족\\몸통\\") + s + "\\" + novice + "_" + s, body,
                  bodyAction);
        for (int head = 1; head <= 27; ++head) {
            // Styles differ in the head's size and its hair.
            const int w = 16 + head % 5, h = 14 + head % 6;
            SpriteFixture sprite = Sprite(DemoHeadPalette(0));
            for (int d = 0; d < 8; ++d)
                sprite.paletteFrames.push_back(Head(d, head, w, h));
            const std::string name = std::to_string(head);
            AddSprite(pak, DemoKorean("인간족\\머리통\\") + s + "\\" + name + "_" + s, sprite,
                      HeadAction(-h / 2, ChinRow(sprite.paletteFrames.front()) - h));
            for (int c = 0; c < kDemoHairColours; ++c)
                pak.Add("data\\palette\\" + DemoKorean("머리\\머리") + name + "_" + s + "_" +
                            std::to_string(c + 1) + ".pal",
                        DemoText(WritePalette(DemoHeadPalette(c))));
        }
        pak.Add("data\\imf\\" + novice + "_" + s + ".imf", DemoText(LayerOrder()));
    }
    SpriteFixture guide = Sprite(MonsterPalette(kGuideGold, kSkin, 0x704818));
    for (int d = 0; d < 8; ++d)
        guide.paletteFrames.push_back(Guide(d));
    AddSprite(pak, "NPC\\demo_guide", guide, CharacterAction(-27, -54));
    // The portal draws as its effect; the body, a ring too, is only looked up.
    SpriteFixture portal = Sprite(MakeRampPalette({0x4080F0}));
    portal.paletteFrames = {PortalRing()};
    AddSprite(pak, "NPC\\demo_portal", portal, Frames(kCharacterActions, 1, 1, 0, -10));
}

void AddMonsters(CArchiveWriter& pak) {
    SpriteFixture slime = Sprite(MonsterPalette(kSlimeGreen, 0x206020, 0x206020));
    SpriteFixture beetle = Sprite(MonsterPalette(kBeetlePurple, 0x402050, 0x302030));
    for (int d = 0; d < 8; ++d) {
        slime.paletteFrames.push_back(Slime(d));
        beetle.paletteFrames.push_back(Beetle(d));
    }
    AddSprite(pak, DemoKorean("몬스터\\demo_slime"), slime, CharacterAction(-12, -24));
    AddSprite(pak, DemoKorean("몬스터\\demo_beetle"), beetle, CharacterAction(-13, -26));
}

// ---- the dagger in the hand and the gleam its swing leaves

SpriteFrameFixture Blade(int d, bool gleam) {
    DemoSpriteCanvas c(10, 24);
    const int lean = kFacingX[d];
    if (gleam) {
        for (int y = 0; y < 20; ++y)
            c.Put(5 + lean * (10 - y) / 5, y, uint8_t(Ramp(0) + 3));
        return c.Frame();
    }
    c.Line(5 + lean * 2, 1, 5, 15, Ramp(0) + 3);
    c.Line(6 + lean * 2, 1, 6, 15, Ramp(0) + 1);
    c.Box(3, 15, 5, 2, Ramp(1));
    c.Box(4, 17, 3, 5, Ramp(1));
    c.Outline();
    return c.Frame();
}

void AddWeapons(CArchiveWriter& pak) {
    const std::string novice = DemoKorean("초보자");
    for (int sex = 0; sex < 2; ++sex) {
        const std::string s = DemoKorean(sex ? "남" : "여");
        const std::string dagger =
            DemoKorean("인간족\\") + novice + "\\" + novice + "_" + s + "_" + DemoKorean("단검");
        SpriteFixture blade = Sprite(MakeRampPalette({0xC8D0D8, 0x805830}));
        SpriteFixture gleam = Sprite(MakeRampPalette({0xE0F0FF}));
        for (int d = 0; d < 8; ++d) {
            blade.paletteFrames.push_back(Blade(d, false));
            gleam.paletteFrames.push_back(Blade(d, true));
        }
        AddSprite(pak, dagger, blade, CharacterAction(-24, 0));
        AddSprite(pak, dagger + DemoKorean("_검광"), gleam, CharacterAction(-24, 0));
    }
}

// ---- the common sprites: the cursor, the shadow, the damage digits and the hit's spark

// An arrow pointing to the upper left in the light shade of a ramp, with a dark edge.
SpriteFrameFixture Arrow(int ramp) {
    DemoSpriteCanvas c(12, 16);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x <= y * 2 / 3 && x < 9; ++x)
            c.Put(x, y, Ramp(ramp) + 3);
    c.Box(3, 11, 3, 5, Ramp(ramp));
    c.Outline();
    return c.Frame();
}

// The digits 0 to 9: a white glyph with a dark edge, which the fight tints.
SpriteFrameFixture Digit(int digit) {
    DemoCanvas glyph(8, 12, kDemoSeeThrough);
    glyph.Text(1, 1, std::to_string(digit), 2, 0xFFFFFF);
    DemoSpriteCanvas c(8, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
            if (glyph.At(x, y) != kDemoSeeThrough)
                c.Put(x, y, Ramp(0) + 3);
    // The edge around the strokes, kept apart from them.
    DemoSpriteCanvas edged = c;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 8; ++x)
            if (!c.At(x, y) &&
                (c.At(x - 1, y) || c.At(x + 1, y) || c.At(x, y - 1) || c.At(x, y + 1)))
                edged.Put(x, y, kOutline);
    return edged.Frame();
}

// The level-up's rising light: a white ball over the player that rises, grows and fades out
// over thirty frames. A key's state is the quad's anchor on the 640 x 480 canvas whose middle is
// where the effect stands, its texture square and its corners clockwise from the upper left.
void AddLevelUpAnimation(CArchiveWriter& pak) {
    EffectLayerFixture layer;
    layer.textures = {"demo_light.bmp"};
    EffectKeyFixture start;
    start.state = {320, 240, 0, 0, 1, 1, 0, 0, 0, 0, -16, 16, 16, -16, -16, -16, 16, 16};
    start.color = {255.0f, 255.0f, 255.0f, 255.0f};
    EffectKeyFixture rise; // added on every frame until the last key
    rise.frame = 1;
    rise.kind = 1;
    rise.state = {0, -2,    0,    0,    0,     0,     0,     0,    0,
                  0, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, -0.5f, 0.5f, 0.5f};
    rise.color = {0.0f, 0.0f, 0.0f, -8.0f};
    EffectKeyFixture end = start;
    end.frame = 30;
    end.color[3] = 0.0f;
    layer.keys = {start, rise, end};
    // The effects never draw an animation's first layer: it stays empty.
    EffectAnimFixture anim;
    anim.layers = {EffectLayerFixture{}, layer};
    pak.Add("data\\texture\\effect\\angel.str", DemoText(WriteEffectAnim(anim)));
    DemoCanvas light(16, 16, kDemoSeeThrough);
    light.Ball(8, 8, 7, 7, 0xFFFFF0);
    pak.Add("data\\texture\\effect\\demo_light.bmp", DemoText(light.Bmp()));
}

void AddCommonSprites(CArchiveWriter& pak) {
    // One action per cursor kind, the arrow's tip at the pointer, in the colour of what a click
    // there does: grey on the ground, green to talk, red to attack or on the target a skill is
    // aimed at, blue into a portal, yellow to pick up.
    SpriteFixture arrow =
        Sprite(MakeRampPalette({0xD8D8D8, 0x70E070, 0xF06060, 0x70A8F0, 0xF0D850}));
    for (int ramp = 0; ramp < 5; ++ramp)
        arrow.paletteFrames.push_back(Arrow(ramp));
    ActionFixture cursors = Frames(13, 1, 1, 6, 8);
    const struct { int kind, ramp; } kColours[] = {{1, 1}, {5, 2}, {7, 3}, {9, 4}, {11, 2}};
    for (const auto& c : kColours)
        cursors.actions[size_t(c.kind)][0].layers[0].spriteIndex = c.ramp;
    AddSprite(pak, "cursors", arrow, cursors);

    SpriteFixture shadow = Sprite(MakeRampPalette({0x202020}));
    DemoSpriteCanvas oval(18, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 18; ++x) {
            const double dx = (x + 0.5 - 9) / 9.0, dy = (y + 0.5 - 4) / 4.0;
            if (dx * dx + dy * dy <= 1.0)
                oval.Put(x, y, Ramp(0));
        }
    shadow.paletteFrames = {oval.Frame()};
    AddSprite(pak, "shadow", shadow, Frames(1, 1, 1));

    // The frames of the one action are the digits.
    SpriteFixture digits = Sprite(MakeRampPalette({0xFFFFFF}));
    for (int d = 0; d < 10; ++d)
        digits.paletteFrames.push_back(Digit(d));
    ActionFixture digitAction = Frames(1, 10, 10);
    AddSprite(pak, DemoKorean("이팩트\\숫자"), digits, digitAction);

    // The spark of a hit: a small star.
    SpriteFixture spark = Sprite(MakeRampPalette({0xFFE080}));
    DemoSpriteCanvas star(7, 7);
    star.Line(3, 0, 3, 6, Ramp(0) + 3);
    star.Line(0, 3, 6, 3, Ramp(0) + 3);
    star.Put(2, 2, Ramp(0) + 2);
    star.Put(4, 4, Ramp(0) + 2);
    star.Put(2, 4, Ramp(0) + 2);
    star.Put(4, 2, Ramp(0) + 2);
    spark.paletteFrames = {star.Frame()};
    AddSprite(pak, DemoKorean("이팩트\\particle1"), spark, Frames(8, 1, 1));
}

// ---- the items: an icon for the windows and the same picture lying on the ground

enum class ItemKind { Potion, Knife, Shirt, Jelly };

SpriteFrameFixture ItemPicture(ItemKind kind) {
    DemoSpriteCanvas c(24, 24);
    switch (kind) {
    case ItemKind::Potion:
        c.Ball(12, 15, 7, 7, Ramp(0));
        c.Box(10, 3, 5, 6, Ramp(1));
        c.Box(9, 2, 7, 2, Ramp(2));
        break;
    case ItemKind::Knife:
        for (int i = 0; i < 13; ++i) {
            c.Put(5 + i, 18 - i, Ramp(0) + 3);
            c.Put(6 + i, 18 - i, Ramp(0) + 2);
            c.Put(6 + i, 19 - i, Ramp(0) + 1);
        }
        c.Line(2, 17, 7, 22, Ramp(1) + 2);
        c.Line(3, 21, 5, 19, Ramp(1) + 1);
        break;
    case ItemKind::Shirt:
        c.Box(7, 6, 10, 15, Ramp(0));
        c.Box(2, 6, 5, 7, Ramp(0));
        c.Box(17, 6, 5, 7, Ramp(0));
        break;
    case ItemKind::Jelly:
        c.Ball(12, 14, 9, 7, Ramp(0));
        c.Ball(12, 10, 5, 4, Ramp(0));
        break;
    }
    c.Outline();
    if (kind == ItemKind::Shirt)
        for (int y = 7; y < 20; ++y)
            c.Put(12, y, kOutline);
    if (kind == ItemKind::Potion)
        c.Put(9, 12, Ramp(0) + 3);
    return c.Frame();
}

// The frame in its palette's colours on magenta, as the windows' icons are kept.
// The frame's pixels, each a square of scale x scale, on a background.
std::vector<uint8_t> IconBmp(const SpriteFrameFixture& frame, const DemoPalette& palette,
                             int scale = 1, uint32_t background = kDemoSeeThrough) {
    DemoCanvas canvas(frame.width * scale, frame.height * scale, background);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const uint8_t i = frame.indexes[size_t(y) * frame.width + size_t(x)];
            if (i)
                canvas.Box(x * scale, y * scale, scale, scale,
                           uint32_t(palette[i * 4u]) << 16 | uint32_t(palette[i * 4u + 1]) << 8 |
                               palette[i * 4u + 2]);
        }
    return canvas.Bmp();
}

// ---- sprites some windows show: the book's buttons, the slot machines and the carts

SpriteFrameFixture LabelFrame(int w, int h, const std::string& label, int frame) {
    DemoCanvas text(w, h, kDemoSeeThrough);
    text.Label(label, 0xFFFFFF);
    DemoSpriteCanvas c(w, h);
    c.Box(0, 0, w, h, Ramp(0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (text.At(x, y) == 0xFFFFFF)
                c.Put(x, y, Ramp(1) + 3);
    c.Outline();
    // A mark that moves from frame to frame, so that a turning wheel is seen to turn.
    c.Put(2 + frame % (w - 4), h - 3, Ramp(1) + 3);
    return c.Frame();
}

void AddLabelSprite(CArchiveWriter& pak, const std::string& stem, int w, int h,
                    const std::string& label, uint32_t rgb, int actions, int frames) {
    SpriteFixture s = Sprite(MakeRampPalette({rgb, 0xFFFFFF}));
    for (int f = 0; f < frames; ++f)
        s.paletteFrames.push_back(LabelFrame(w, h, label, f));
    AddSprite(pak, stem, s, Frames(actions, frames, frames, w / 2, h / 2));
}

SpriteFrameFixture Cart(int size) {
    DemoSpriteCanvas c(36, 28);
    c.Box(4, 6, 26 + size / 4, 12, Ramp(0));
    c.Ball(10, 21, 5, 5, Ramp(1));
    c.Ball(26, 21, 5, 5, Ramp(1));
    c.Line(30, 8, 35, 3, Ramp(0) + 1);
    c.Outline();
    return c.Frame();
}

void AddWindowSprites(CArchiveWriter& pak) {
    const struct {
        const char* name;
        const char* label;
    } book[] = {{"book\\책갈피", "MARK"},
                {"book\\책왼쪽", "<"},
                {"book\\책오른쪽", ">"},
                {"book\\책닫기", "X"},
                {"book\\책읽기", "READ"}};
    for (const auto& b : book)
        AddLabelSprite(pak, DemoKorean(b.name), 20, 20, b.label, 0x8C6C4C, 3, 1);
    AddLabelSprite(pak, "slotmachine", 64, 48, "SLOT", 0x7C6C9C, 3, 8);
    AddLabelSprite(pak, "collection_slotmachine", 64, 48, "SLOT", 0x7C6C9C, 3, 8);
    SpriteFixture carts = Sprite(MakeRampPalette({0xA07040, 0x404040}));
    carts.paletteFrames = {Cart(0)};
    AddSprite(pak, DemoKorean("이팩트\\손수레"), carts, Frames(3, 1, 1));
    for (int n = 1; n <= 8; ++n) {
        SpriteFixture cart = Sprite(MakeRampPalette({Shade(0xA07040, 0.8 + 0.05 * n), 0x404040}));
        cart.paletteFrames = {Cart(n * 2)};
        AddSprite(pak, DemoKorean("이팩트\\손수레") + std::to_string(n), cart, Frames(3, 1, 1));
    }
}

} // namespace

DemoPalette DemoHeadPalette(int hairColour) {
    static const uint32_t kHair[kDemoHairColours] = {0x302010, 0xC0A040, 0xA03020, 0x404080,
                                                     0x208040, 0x808080, 0xE0E0E0, 0x804080};
    const int c = hairColour >= 0 && hairColour < kDemoHairColours ? hairColour : 0;
    return MakeRampPalette({kHair[c], kSkin});
}

// ---- the emotions: a balloon with a sign over the head, one action per emotion, rising a little
// over its frames

struct DemoEmotionLook {
    const char* sign;
    int ink; // a ramp of the emotion palette
};
// In the order of the demo's emotion list and the emotion numbers 0 to 9.
constexpr DemoEmotionLook kEmotionLooks[] = {
    {"!", 1},  {"?", 2},  {"HA", 4}, {"<3", 3}, {"..", 2},
    {"!?", 4}, {":/", 2}, {"GR", 1}, {"+", 4},  {"...", 2},
};
static_assert(std::size(kEmotionLooks) == kDemoEmotionCount);

SpriteFrameFixture EmotionPicture(const DemoEmotionLook& look) {
    constexpr int kW = 26, kH = 20;
    DemoSpriteCanvas c(kW, kH);
    c.Ball(kW / 2.0, kH / 2.0 - 1, kW / 2.0 - 1, kH / 2.0 - 2, Ramp(0));
    c.Outline();
    DemoCanvas glyph(kW, kH, kDemoSeeThrough);
    const int scale = std::strlen(look.sign) > 2 ? 1 : 2;
    glyph.Text((kW - DemoCanvas::TextWidth(look.sign, scale)) / 2, kH / 2 - 3 * scale - 1,
               look.sign, scale, 0x000000);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (glyph.At(x, y) != kDemoSeeThrough)
                c.Put(x, y, Ramp(look.ink));
    return c.Frame();
}

void AddEmotions(CArchiveWriter& pak) {
    SpriteFixture balloons =
        Sprite(MakeRampPalette({0xF8F8F0, 0xC03030, 0x3050B0, 0xD04090, 0x30A040}));
    ActionFixture rising;
    rising.version = kDemoActionVersion;
    constexpr int kFrames = 8; // the emotion list shows frame 5
    for (size_t e = 0; e < std::size(kEmotionLooks); ++e) {
        balloons.paletteFrames.push_back(EmotionPicture(kEmotionLooks[e]));
        std::vector<ActionFrameFixture> motion;
        for (int f = 0; f < kFrames; ++f) {
            ActionFrameFixture frame;
            ActionLayerFixture layer;
            layer.y = -std::min(f, 4) * 2;
            layer.spriteIndex = int(e);
            frame.layers = {layer};
            motion.push_back(frame);
        }
        rising.actions.push_back(motion);
        rising.delays.push_back(6.0f);
    }
    AddSprite(pak, DemoKorean("이팩트\\emotion"), balloons, rising);
}

void AddDemoSprites(CArchiveWriter& pak) {
    AddLevelUpAnimation(pak);
    AddCommonSprites(pak);
    AddPeople(pak);
    AddWeapons(pak);
    AddMonsters(pak);
    AddWindowSprites(pak);
    AddEmotions(pak);
}

void AddDemoItemLook(CArchiveWriter& pak, const std::string& res, int kind, uint32_t rgb,
                     bool onGround) {
    const DemoPalette palette = MakeRampPalette({rgb, 0xB0B8C0, 0x604830});
    const SpriteFrameFixture picture = ItemPicture(ItemKind(kind));
    if (onGround) {
        SpriteFixture look = Sprite(palette);
        look.paletteFrames = {picture};
        AddSprite(pak, DemoKorean("아이템\\") + res, look, Frames(1, 1, 1));
    }
    pak.Add("data\\texture\\" + DemoKorean("유저인터페이스\\item\\") + res + ".bmp",
            DemoText(IconBmp(picture, palette)));
    // The item description window shows an item's picture large, on white.
    if (onGround)
        pak.Add("data\\texture\\" + DemoKorean("유저인터페이스\\collection\\") + res + ".bmp",
                DemoText(IconBmp(picture, palette, 3, 0xFFFFFF)));
}
