// Effects that are an animated sprite: thrown sprites and the punch sprites that face the camera
// by the quarter they are seen in, the demonstration, stop and valentine sprites, and the one
// routine of sixty-four looks (slashes, spears, traps, fireworks, monster images, elements)
// whose rows are data.

#include <cstdint>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/sprites_streams_and_rings.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"

// Sub-record fields as the primitives read them: .radius is limit, .vec vel, .segFlag modes.

namespace sprite_effects {

namespace {

using effect_frame::FollowOwner;
using effect_frame::LaunchPrim;
using effect_frame::R;
using effect_frame::Res;
using effect_rows::CallArgs;

constexpr int kFullCircle = 360;
// The same bit goes into two separate fields, m_flags and m_renderFlags. It is added, not or-ed,
// so each field may take it once per primitive: a second add would carry into 0x400.
constexpr int kSharedFlag = 0x200;

// The quarter (0 to 3) the sprite is seen in: its direction back from the target turned by the
// camera's heading.
int CameraQuarter(const CVelEffect& effect) {
    // The angle is taken from x and z alone, so height plays no part. With a heading of 300 and an
    // angle of 100 the sum 400 wraps to 40 and gives quarter 0.
    const int a =
        VectorAngle(effect.m_pos.x - effect.m_targetPos.x, effect.m_pos.z - effect.m_targetPos.z);
    int d = (effect_frame::FloatToInt(PrimCameraYaw()) + a) % kFullCircle;
    // The remainder keeps the sign of the sum in C++, so -20 stays -20 and would divide to quarter
    // 0. Lifted by a full circle it is 340, quarter 3, and the result can index a table of four.
    if (d < 0)
        d += kFullCircle;
    return d / 90;
}

void SpriteFiles(CEffectPrim& p, const char* sprite, const char* action) {
    p.AssignSpriteRes(Res(sprite));
    p.AssignActRes(Res(action));
}

// Leaves the first sub-record alone, for the sprites that fill in only m_elements[0]. Its callers
// run it after InitSpriteCopies, so these states have the last word.
void QuietAfterFirst(CEffectPrim& p) {
    for (int k = 1; k < CEffectPrim::kElementCount; ++k)
        p.m_elements[k].state = 0;
}

struct ThrownLook {
    int variant;
    const char* sprite;
    const char* action;
};
constexpr ThrownLook kThrown[] = {
    {0, "이팩트\\침투경_.spr", "이팩트\\침투경_.act"},
    {1, "이팩트\\wink.spr", "이팩트\\wink.act"},
    {2, "이팩트\\fvoice.spr", "이팩트\\fvoice.act"},
    {12, "이팩트\\헌드레드스피어.spr", "이팩트\\헌드레드스피어.act"},
};
// The action by the quarter: 0-89, 90-179, 180-269, 270-359.
constexpr int kThrownFacing[4] = {2, 1, 0, 3};

// Follows its owner on each call but builds its primitive on frame 0 only, so the facing is not
// chosen again when the camera turns later. A variant without a row makes neither sound nor
// sprite.
bool ThrownSprite(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    // Only the low byte counts, and it is signed: 258 reads as variant 2 and 255 as -1.
    const int v = int8_t(args.i[0]);
    const ThrownLook* look = nullptr;
    for (const ThrownLook& t : kThrown)
        if (t.variant == v)
            look = &t;
    if (!look)
        return true;
    if (v == 0)
        effect_frame::PlayEffectSound(effect, Res("effect\\mon_침투경.wav"));
    CEffectPrim* p = LaunchPrim(effect, 46);
    if (!p)
        return true;
    p->m_lifetime = effect.m_lifetime;
    PrimElement& s = p->m_elements[0];
    s.state = 1;
    s.limit = 0.0f;
    // The vel field holds a place here, not a speed: the target's position, where the
    // demonstration and stop sprites start from the effect's own.
    s.vel = effect.m_targetPos;
    if (v == 0) {
        p->m_alpha = 200.0f;
        SpriteFiles(*p, look->sprite, look->action);
        p->m_animInterval = 2;
        p->m_scale = 2.5f;
    } else {
        SpriteFiles(*p, look->sprite, look->action);
        p->m_animInterval = 6;
        p->m_scale = 1.0f;
        p->m_loopAnim = 0;
        p->m_flags += kSharedFlag;
    }
    p->m_renderFlags += kSharedFlag;
    // A summed angle of 200 is quarter 2 and shows action 0; one of 300 is quarter 3 and shows
    // action 3.
    p->SetMotion(kThrownFacing[CameraQuarter(effect)], 16, 1);
    p->InitSpriteCopies();
    QuietAfterFirst(*p);
    return true;
}

// The frame test comes before FollowOwner here, so the owner is followed on frame 0 alone and
// later calls do nothing.
bool DemonstrationSprite(CVelEffect& effect, const CallArgs&) {
    if (effect.m_frame != 0)
        return true;
    FollowOwner(effect);
    CEffectPrim* p = LaunchPrim(effect, 51);
    if (!p)
        return true;
    p->m_lifetime = effect.m_lifetime;
    PrimElement& s = p->m_elements[0];
    s.state = 1;
    s.frame = 0;
    s.limit = 0.0f;
    p->m_scale = 1.2f;
    s.vel = effect.m_pos;
    s.vel.y -= 1.0f;
    s.modes[4] = 0;
    p->m_alpha = 200.0f;
    SpriteFiles(*p, "이팩트\\데몬스트레이션.spr", "이팩트\\데몬스트레이션.act");
    p->m_animInterval = 4;
    p->SetMotion(0, 16, 0);
    p->InitSpriteCopies();
    QuietAfterFirst(*p);
    return true;
}

// Variant 2 takes its own files at the effect's height and sets no action; all other variants
// share one look, shifted by 7 in y.
bool StopSprite(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    const int v = int8_t(args.i[0]);
    FollowOwner(effect);
    CEffectPrim* p = LaunchPrim(effect, 51);
    if (!p)
        return true;
    p->m_renderFlags += kSharedFlag;
    p->m_lifetime = effect.m_lifetime;
    PrimElement& s = p->m_elements[0];
    s.state = 1;
    s.frame = 0;
    s.limit = 0.0f;
    p->m_scale = 1.0f;
    s.vel = effect.m_pos;
    if (v != 2)
        s.vel.y -= 7.0f;
    s.modes[4] = 1;
    if (v == 2) {
        p->m_alpha = 100.0f;
        SpriteFiles(*p, "이팩트\\cconfine.spr", "이팩트\\cconfine.act");
        p->m_animInterval = 12;
        p->m_loopAnim = 0;
        // An assignment, not an addition: it drops whatever flags the launch set, while the shared
        // bit added to m_renderFlags above stays.
        p->m_flags = 0x800;
    } else {
        p->m_alpha = 200.0f;
        SpriteFiles(*p, "이팩트\\스톱.spr", "이팩트\\스톱.act");
        p->m_animInterval = 4;
        p->SetMotion(0, 16, 0);
    }
    p->InitSpriteCopies();
    QuietAfterFirst(*p);
    return true;
}

// Variants 2, 3 and 4 have files of their own and show action 0; the rest share one pair of files,
// where the variant is itself the action number. The sound is started before the launch, so it
// does not depend on getting a primitive.
bool ValentineSprite(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    const int v = int8_t(args.i[0]);
    effect_frame::PlayEffectSound(effect, "effect\\vallentine.wav");
    CEffectPrim* p = LaunchPrim(effect, 5);
    if (!p)
        return true;
    p->m_flags += kSharedFlag;
    p->m_lifetime = effect.m_lifetime;
    p->m_ownerOffset.y = 0.0f;
    p->m_animInterval = 2;
    p->m_loopAnim = 0;
    int action = 0;
    switch (v) {
    case 2:
        SpriteFiles(*p, "이팩트\\05vallentine.spr", "이팩트\\05vallentine.act");
        break;
    case 3:
        SpriteFiles(*p, "이팩트\\fast.spr", "이팩트\\fast.act");
        p->m_animInterval = 4;
        break;
    case 4:
        p->m_renderFlags += kSharedFlag;
        SpriteFiles(*p, "이팩트\\vo2effect.spr", "이팩트\\vo2effect.act");
        p->m_animInterval = 4;
        break;
    default:
        SpriteFiles(*p, "이팩트\\vallentine.spr", "이팩트\\vallentine.act");
        action = v;
        break;
    }
    p->SetMotion(action, 16, 1);
    p->InitSpriteCopies();
    return true;
}

// ---- the sprite effect of sixty-four looks

enum class Set : uint8_t { None, Y, F, M, Vis, Fl0, A, S };
// A setting's value: base + per x R(draw) (no draw for draw 0).
struct Setting {
    // None is the enumerator of value zero, so the slots a row leaves out of its seven are None
    // and Apply passes over them.
    Set what;
    float base;
    float per;
    // Only M, A and S use per and draw; Y and F take the base alone, and Vis and Fl0 ignore all
    // three numbers.
    int draw;
};
// None and Fixed with action 0 are not the same: None makes no SetMotion call at all, Fixed calls
// it with 0.
enum class Act : uint8_t { None, Fixed, Facing, OneOfTwo, Drawn };
// Here is played before the settings are applied, Listener after the action is chosen. Both wait
// for a successful launch, so a failed one is silent.
enum class Sound : uint8_t { None, Here, Listener };

// SpriteEffect writes its defaults first, and a row changes only what it names. The numbers have
// gaps, such as 62, so a variant is looked up and not used as an index.
struct SpriteRow {
    int variant;
    const char* sprite;
    const char* action;
    Setting settings[7];
    bool coloured;
    uint8_t red, green, blue;
    Act act;
    int acts[4]; // Fixed: [0]; Facing: by quarter; OneOfTwo: [0] when R(2) is [2], else [1]
    Sound sound;
    const char* wave;
};

// Fills two neighbouring fields, sprite and action, from one name. It relies on adjacent string
// literals being joined, so the name must be a literal and not a variable.
#define SPRITE(name) "이팩트\\" name ".spr", "이팩트\\" name ".act"
#define MONSTER(name) "몬스터\\" name ".spr", "몬스터\\" name ".act"
constexpr Setting kM4 = {Set::M, 4, 0, 0};
constexpr Setting kVis = {Set::Vis, 0, 0, 0};
constexpr Setting kFl0 = {Set::Fl0, 0, 0, 0};
// The F setting overwrites the render flags with 1, so flat looks lose the shared bit there but
// keep it in m_flags. kFl0 does the opposite and clears m_flags.
constexpr Setting kLowFlat[3] = {{Set::Y, -1, 0, 0}, {Set::F, 1, 0, 0}, kVis};
#define PLAIN(v, name)                                                                             \
    { v, SPRITE(name), {}, false, 0, 0, 0, Act::None, {}, Sound::None, nullptr }
// The trailing arguments are the act, its actions, the sound and the wave. Commas inside a braced
// list split it for the preprocessor, and __VA_ARGS__ puts the pieces back in order.
#define MODE4(v, name, ...)                                                                        \
    { v, SPRITE(name), {kM4}, false, 0, 0, 0, __VA_ARGS__ }
#define FLAT(v, name)                                                                              \
    {                                                                                              \
        v, SPRITE(name), {kLowFlat[0], kLowFlat[1], kLowFlat[2]}, false, 0, 0, 0, Act::Fixed, {0}, \
            Sound::None, nullptr                                                                   \
    }
#define SHOWN(v, name)                                                                             \
    { v, SPRITE(name), {kVis}, false, 0, 0, 0, Act::None, {}, Sound::None, nullptr }
#define NO_SOUND Sound::None, nullptr
#define FIREWORKS(v, name)                                                                         \
    MODE4(v, name, Act::Fixed, {0}, Sound::Listener, "effect\\itempokjuk.wav")
#define ELEMENT(v, name, mode, a)                                                                  \
    {                                                                                              \
        v, MONSTER(name),                                                                          \
            {{Set::Y, -1, 0, 0},  {Set::F, 5, 0, 0},   kVis, {Set::M, mode, 0, 0}, kFl0,           \
             {Set::A, 205, 0, 0}, {Set::S, 2.5f, 0, 0}},                                           \
            true, 155, 155, 155, Act::Fixed, {a}, NO_SOUND                                         \
    }

const SpriteRow kSpriteRows[] = {
    PLAIN(0, "캐슬링"),
    {1,
     SPRITE("블러드러스트"),
     {},
     false,
     0,
     0,
     0,
     Act::None,
     {},
     Sound::Here,
     "effect\\h_blood_lust.wav"},
    PLAIN(2, "item_thunder"),
    PLAIN(3, "item_cloud"),
    PLAIN(4, "item_curse"),
    PLAIN(5, "item_zzz"),
    PLAIN(6, "item_rain"),
    {7,
     SPRITE("m_ef01"),
     {{Set::M, 3, 0, 0}, kFl0, {Set::A, 220, 0, 0}},
     false,
     0,
     0,
     0,
     Act::None,
     {},
     Sound::Here,
     "effect\\ef_firehit.wav"},
    MODE4(8, "m_ef02", Act::Facing, {0, 3, 2, 1}, NO_SOUND),
    MODE4(9, "m_ef03", Act::None, {}, NO_SOUND),
    {10, SPRITE("m_ef04"), {kM4, kVis}, false, 0, 0, 0, Act::None, {}, NO_SOUND},
    MODE4(11, "m_ef05", Act::None, {}, NO_SOUND),
    MODE4(12, "m_ef06", Act::None, {}, NO_SOUND),
    MODE4(13, "m_ef07", Act::None, {}, NO_SOUND),
    PLAIN(14, "합격_"),
    MODE4(15, "그림자베기", Act::OneOfTwo, {0, 4, 1}, NO_SOUND),
    {16,
     SPRITE("다다미"),
     {{Set::Y, -6, 0, 0}, {Set::F, 1, 0, 0}, {Set::M, 6, 0, 0}},
     false,
     0,
     0,
     0,
     Act::Fixed,
     {0},
     NO_SOUND},
    MODE4(17, "안개베기", Act::OneOfTwo, {0, 2, 1}, NO_SOUND),
    {18, SPRITE("일섬"), {{Set::Y, -6, 0, 0}}, false, 0, 0, 0, Act::Fixed, {0}, NO_SOUND},
    {19,
     SPRITE("화염진"),
     {{Set::Y, -1, 0, 0}, {Set::F, 1, 0, 0}, {Set::M, 3, 1, 5}, kVis},
     false,
     0,
     0,
     0,
     Act::Fixed,
     {0},
     NO_SOUND},
    MODE4(20, "데스페라도", Act::Fixed, {0}, NO_SOUND),
    FLAT(21, "라이트닝스피어"),
    FLAT(22, "블라인드스피어"),
    FLAT(23, "포이즌스피어"),
    FLAT(24, "프리징스피어"),
    FLAT(25, "플레어스피어"),
    MODE4(26, "래피드샤워", Act::Fixed, {0}, NO_SOUND),
    {27, SPRITE("매지컬불릿"), {{Set::M, 2, 0, 0}}, false, 0, 0, 0, Act::Fixed, {0}, NO_SOUND},
    MODE4(28, "스프레드", Act::Facing, {0, 6, 4, 2}, NO_SOUND),
    {29, SPRITE("트래킹"), {{Set::M, 2, 0, 0}}, false, 0, 0, 0, Act::Fixed, {0}, NO_SOUND},
    {30, SPRITE("트리플액션"), {{Set::M, 2, 0, 0}}, false, 0, 0, 0, Act::Fixed, {0}, NO_SOUND},
    MODE4(31, "어스퀘이크", Act::Fixed, {0}, NO_SOUND),
    FIREWORKS(32, "폭죽_러브"),
    FIREWORKS(33, "폭죽_화이트데이"),
    FIREWORKS(34, "폭죽_발렌타인"),
    FIREWORKS(35, "폭죽_생일"),
    FIREWORKS(36, "폭죽_크리스마스"),
    MODE4(37, "mobile_ef04", Act::Fixed, {0}, NO_SOUND),
    MODE4(38, "mashofa", Act::Fixed, {0}, Sound::Listener, "effect\\t_에너지방출.wav"),
    MODE4(39, "soule", Act::Fixed, {0}, Sound::Listener, "effect\\매직 크래쉬.wav"),
    FLAT(50, "기본트랩"),
    FLAT(51, "담황색트랩"),
    FLAT(52, "암청색트랩"),
    FLAT(53, "자홍색트랩"),
    FLAT(54, "청록색트랩"),
    {60,
     MONSTER("stapo"),
     {kM4, {Set::Y, -8, 0, 0}},
     false,
     0,
     0,
     0,
     Act::OneOfTwo,
     {0, 7, 0},
     NO_SOUND},
    {61,
     MONSTER("Ancient_tree"),
     {{Set::Y, -1, 0, 0},
      {Set::F, 5, 0, 0},
      kVis,
      {Set::M, 8, 1, 3},
      kFl0,
      {Set::A, 70, 1, 71},
      {Set::S, 0.4f, 0.04f, 11}},
     true,
     85,
     255,
     85,
     Act::Drawn,
     {0},
     NO_SOUND},
    {63,
     MONSTER("mavka_bullet"),
     {{Set::Y, -1, 0, 0},
      {Set::F, 5, 0, 0},
      kVis,
      {Set::M, 6, 0, 0},
      kFl0,
      {Set::A, 255, 0, 0},
      {Set::S, 0.7f, 0, 0}},
     true,
     155,
     255,
     155,
     Act::Drawn,
     {0},
     NO_SOUND},
    ELEMENT(64, "breeze", 3, 0),
    ELEMENT(65, "breeze", 2, 4),
    SHOWN(70, "거스트"),
    SHOWN(71, "블래스트"),
    SHOWN(72, "아쿠아플레이"),
    SHOWN(73, "업히벌"),
    SHOWN(74, "와일드스톰"),
    SHOWN(75, "칠리에어"),
    SHOWN(76, "커즈드소일"),
    SHOWN(77, "쿨러"),
    SHOWN(78, "트로픽"),
    SHOWN(79, "파이로테크닉"),
    SHOWN(80, "페트롤로지"),
    SHOWN(81, "히터"),
    {82, SPRITE("silent_brz"), {kM4, kVis}, false, 0, 0, 0, Act::None, {}, NO_SOUND},
    MODE4(83, "magma_flow", Act::None, {}, NO_SOUND),
};
#undef SPRITE
#undef MONSTER
#undef PLAIN
#undef MODE4
#undef FLAT
#undef SHOWN
#undef NO_SOUND
#undef FIREWORKS
#undef ELEMENT

const SpriteRow* FindSpriteRow(int variant) {
    for (const SpriteRow& r : kSpriteRows)
        if (r.variant == variant)
            return &r;
    return nullptr;
}

// With {S, 0.4, 0.04, 11} a draw of 5 gives 0.4 + 0.04 x 5 = 0.6. A draw limit of 0 skips R, so
// fixed settings use up no random number.
float Drawn(const Setting& s) {
    return s.base + (s.draw > 0 ? s.per * float(R(s.draw)) : 0.0f);
}

// Has to run after SpriteEffect has written its defaults, since settings overwrite fields
// outright; run earlier, a row's y offset, interval and loop setting would be lost.
void Apply(CEffectPrim& p, const SpriteRow& row) {
    for (const Setting& s : row.settings) {
        switch (s.what) {
        case Set::None:
            break;
        case Set::Y:
            p.m_ownerOffset.y = s.base;
            break;
        case Set::F:
            p.m_renderFlags = int32_t(s.base);
            break;
        case Set::M:
            p.m_animInterval = int32_t(Drawn(s));
            break;
        case Set::Vis:
            p.m_loopAnim = 1;
            break;
        case Set::Fl0:
            p.m_flags = 0;
            break;
        case Set::A:
            p.m_alpha = Drawn(s);
            break;
        case Set::S:
            p.m_scale = Drawn(s);
            break;
        }
    }
    if (row.coloured) {
        p.m_red = row.red;
        p.m_green = row.green;
        p.m_blue = row.blue;
    }
}

// Gives -1 where the row leaves the action alone, and SpriteEffect then skips SetMotion. Row 8
// seen in quarter 1 takes acts[1], action 3.
int RowAction(const SpriteRow& row, const CVelEffect& effect) {
    switch (row.act) {
    case Act::Fixed:
        return row.acts[0];
    case Act::Facing:
        return row.acts[CameraQuarter(effect)];
    case Act::OneOfTwo:
        // Row 15 holds {0, 4, 1}: a draw of 1 shows action 0, a draw of 0 action 4. Row 60 holds
        // {0, 7, 0}, so there the draw of 0 shows action 0.
        return R(2) == row.acts[2] ? row.acts[0] : row.acts[1];
    case Act::Drawn:
        return R(8);
    case Act::None:
        break;
    }
    return -1;
}

bool SpriteEffect(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    const int v = int8_t(args.i[0]);
    // Variant 30 launches only when the count reaches frame 30; all others launch on frame 0.
    const int actingFrame = v == 30 ? 30 : 0;
    // Winds a count that has run this far back to 0. The test below then passes in the same call
    // and the sprite is launched again, except for variant 30, which waits for its own frame.
    if (effect.m_frame == 99999998)
        effect.m_frame = 0;
    if (effect.m_frame != actingFrame)
        return true;
    const SpriteRow* row = FindSpriteRow(v);
    if (!row)
        return true;
    CEffectPrim* p = LaunchPrim(effect, 5);
    if (!p)
        return true;
    p->m_lifetime = effect.m_lifetime;
    p->m_ownerOffset.y = 0.0f;
    p->m_renderFlags += kSharedFlag;
    p->m_flags += kSharedFlag;
    p->m_animInterval = 2;
    p->m_loopAnim = 0;
    p->m_alphaSpeed = 0.0f;
    if (row->sound == Sound::Here)
        effect_frame::PlayEffectSound(effect, Res(row->wave));
    Apply(*p, *row);
    SpriteFiles(*p, row->sprite, row->action);
    if (const int action = RowAction(*row, effect); action >= 0)
        p->SetMotion(action, 16, 1);
    if (row->sound == Sound::Listener)
        effect_frame::PlayListenerSound(Res(row->wave));
    p->InitSpriteCopies();
    return true;
}

} // namespace

// The routines sit in an unnamed namespace, so code elsewhere reaches them through these pointers,
// and the rows do not lead here until this has run.
void SetRoutines() {
    using namespace effect_rows;
    ProcessThrownSprite.fn = &ThrownSprite;
    ProcessDemonstrationSprite.fn = &DemonstrationSprite;
    ProcessStopSprite.fn = &StopSprite;
    ProcessValentineSprite.fn = &ValentineSprite;
    ProcessSpriteEffect.fn = &SpriteEffect;
}

} // namespace sprite_effects
