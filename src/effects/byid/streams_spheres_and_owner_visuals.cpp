// Ivy lines and light streams from the owner towards the target, the spheres that orbit it,
// the thunder column and the rising sparks, a sound only, the line the player shouts, and the
// blue after-images the owner leaves behind.

#include <cmath>
#include <new>

#include "actors/player_copies.h"
#include "app/mode_messages.h"
#include "effects/byid/common_frame.h"
#include "effects/byid/effect_routines.h"
#include "effects/byid/sprites_streams_and_rings.h"
#include "effects/byid/vel_effect.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "render/math/trig_tables.h"
#include "world/game_services.h"
#include "world/world.h"

// Sub-record fields as the primitives read them: .tilt is angle, .radius limit, .angle heading,
// .seg values, .segFlag modes, .speed radius, .target pos, .pos pos2, .vec vel.

namespace streams_and_spheres {

namespace {

using effect_frame::FollowOwner;
using effect_frame::LaunchForEffectLife;
using effect_frame::R;
using effect_rows::CallArgs;

// The launch with a texture: render flags 5, the effect's lifetime, one texture, scale 0.
CEffectPrim* LaunchTextured(CVelEffect& effect, int kind, const char* texture) {
    // Null means the launch gave no primitive, and callers stop there. Texture and scale are
    // written only after that test.
    CEffectPrim* p = LaunchForEffectLife(effect, kind);
    if (!p)
        return nullptr;
    effect_frame::OneTexture(*p, texture);
    p->m_scale = 0.0f;
    return p;
}

// Height is left out, so two points one above the other are 0 apart; offsets of 3 in x and 4 in z
// give 5.
float GroundDistance(const Vector3d& a, const Vector3d& b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Launches one primitive on frame 0, with element 0 carrying the whole ivy line. FollowOwner comes
// before the frame test, so it runs on every call and not only at launch. A given sound plays
// before the launch and is heard even when no primitive comes back; a null sound means silence.
void Ivy(CVelEffect& effect, int kind, const char* sound) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return;
    if (sound)
        effect_frame::PlayEffectSound(effect, sound);
    CEffectPrim* p = LaunchTextured(effect, kind, "effect\\blue_ivy.bmp");
    if (!p)
        return;
    const Vector3d& E = effect.m_pos;
    const Vector3d& T = effect.m_targetPos;
    p->m_offset = T;
    PrimElement& s = p->m_elements[0];
    s.state = 1;
    s.frame = -15;
    // By the field mapping at the top, limit is what the primitive reads as its radius, and the
    // field called radius on the next line is its speed. At level 10 that speed is 0.4 * 10 + 2 =
    // 6.
    s.limit = GroundDistance(E, T);
    s.radius = 0.4f * float(effect.m_level) + 2.0f;
    s.values[8] = 0.0f;
    s.alpha = 5;
    s.pos = {E.x, E.y - 8.0f, E.z};
    s.heading = 0;
    // values[2] is the height change that goes with each values[1] of ground distance. With the
    // target 20 away and 10 lower in y, it is 2 / 20 * -10 = -1.
    s.values[1] = 2.0f;
    // A target straight above or below has no slope to climb along.
    s.values[2] = s.limit > 0.0f ? s.values[1] / s.limit * (T.y - E.y) : 0.0f;
    s.angle = 0;
    s.modes[0] = 0;
    s.modes[1] = 0;
    s.modes[2] = 1;
    s.values[7] = 0.0f;
    // Element 0 is already set up, so the loop starts at 1. The others get the same state but zero
    // alpha, which leaves element 0 as the only one given anything to show.
    for (int k = 1; k < CEffectPrim::kElementCount; ++k) {
        p->m_elements[k].state = 1;
        p->m_elements[k].alpha = 0;
    }
}

bool IvyStrike(CVelEffect& effect, const CallArgs&) {
    Ivy(effect, 42, effect_frame::Res("effect\\mon_탄지신통.wav"));
    return true;
}

bool IvyBolt(CVelEffect& effect, const CallArgs&) {
    Ivy(effect, 97, nullptr);
    return true;
}

// One stream routine's row: a value is base + per x R(draw) (no draw for draw 0).
struct Drawn {
    // With base 8, per 0.04 and a draw of 50 the value is 10.
    float base, per;
    int draw;
};

struct StreamLook {
    // The last frame that still launches, counted inclusively: 3 means one primitive on each of
    // frames 0, 1, 2 and 3.
    int lastFrame;
    const char* texture;
    Drawn frame; // negated
    // Scatter of the starting point on both ground axes: the offset is -w + s * draw. With w 3 and
    // s 0.06 a draw of 50 lands on the effect itself, so s * 100 should stay twice w to keep the
    // scatter centred.
    float w, s;
    Drawn radius, seg0, speed;
    // When set, the ground distance to the target replaces speed.base, so the base in such a row
    // has no effect.
    bool speedFromDistance;
    float seg4;
};

constexpr StreamLook kCloudStream = {1,
                                     "effect\\cloud11.tga",
                                     {0.0f, 1.0f, 20},
                                     3.0f,
                                     0.06f,
                                     {0.25f, 0.0f, 0},
                                     {8.0f, 0.04f, 100},
                                     {20.0f, 0.2f, 100},
                                     false,
                                     0.0f};
constexpr StreamLook kLightStream = {3,
                                     "effect\\alpha_center.tga",
                                     {45.0f, 1.0f, 20},
                                     4.0f,
                                     0.08f,
                                     {0.05f, 0.0f, 0},
                                     {8.0f, 0.04f, 100},
                                     {0.0f, 0.6f, 100},
                                     true,
                                     2.0f};
constexpr StreamLook kLightSpray = {8,
                                    "effect\\alpha_center.tga",
                                    {30.0f, 1.0f, 110},
                                    4.0f,
                                    0.08f,
                                    {0.02f, 0.008f, 11},
                                    {4.0f, 0.06f, 100},
                                    {0.0f, 0.3f, 100},
                                    true,
                                    3.0f};

// The base is passed separately so that Stream can put the distance in its place while keeping the
// row's random part. A draw of 0 skips R altogether rather than calling it with an empty range.
float Value(const Drawn& d, float base) {
    return base + (d.draw > 0 ? d.per * float(R(d.draw)) : 0.0f);
}

// Launches one primitive per call while the frame lies in 0 to lastFrame, and fills every element
// of it with its own random start. The three stream routines differ only in the row they pass,
// apart from the sounds of CloudStream.
void Stream(CVelEffect& effect, const StreamLook& look) {
    FollowOwner(effect);
    if (effect.m_frame < 0 || effect.m_frame > look.lastFrame)
        return;
    CEffectPrim* p = LaunchTextured(effect, 69, look.texture);
    if (!p)
        return;
    const Vector3d& E = effect.m_pos;
    const Vector3d& T = effect.m_targetPos;
    p->m_offset = T;
    const float D = GroundDistance(E, T);
    for (PrimElement& s : p->m_elements) {
        s.state = 1;
        // The start frame is negated, so a larger draw gives a lower count: base 45 with a draw of
        // 10 starts at -55. The fraction is cut off in the conversion.
        s.frame = -int32_t(Value(look.frame, look.frame.base));
        s.heading = effect_frame::TargetDirection(effect);
        s.alpha = 0;
        s.pos.x = E.x - look.w + look.s * float(R(100));
        s.pos.z = E.z - look.w + look.s * float(R(100));
        s.pos.y = E.y;
        // Each element is moved back against its heading by up to about 15 units, a draw of 40
        // giving 6. The heading must be set before this, and values[1] keeps the same distance for
        // the primitive.
        s.values[1] = 0.15f * float(R(100));
        s.pos.x -= GetCos(s.heading) * s.values[1];
        s.pos.z -= GetSin(s.heading) * s.values[1];
        // Copied after the step back, so that pos2 matches the final start point and not the
        // scattered one.
        s.pos2 = {s.pos.x, E.y, s.pos.z};
        s.limit = Value(look.radius, look.radius.base);
        s.values[0] = Value(look.seg0, look.seg0.base);
        // For kLightStream with the target 50 away, a draw of 50 gives 50 + 0.6 * 50 = 80;
        // kCloudStream gives 20 + 0.2 * 50 = 30 at any distance.
        s.radius = Value(look.speed, look.speedFromDistance ? D : look.speed.base);
        s.values[4] = look.seg4;
    }
}

// The launches are over after frame 1, while the sounds follow at frames 10, 20 and 30, so the
// effect has to live past its last launch to be heard in full.
bool CloudStream(CVelEffect& effect, const CallArgs&) {
    Stream(effect, kCloudStream);
    const int f = effect.m_frame;
    if (f == 10 || f == 30)
        effect_frame::PlayEffectSound(effect, "effect\\EF_hit2.wav");
    else if (f == 20)
        effect_frame::PlayEffectSound(effect, "effect\\EF_hit4.wav");
    return true;
}

bool LightStream(CVelEffect& effect, const CallArgs&) {
    Stream(effect, kLightStream);
    return true;
}

bool LightSpray(CVelEffect& effect, const CallArgs&) {
    Stream(effect, kLightSpray);
    return true;
}

// Caps the primitives launched, not the count itself: Sphere still receives the full count and
// shows anything above five by changing the look of the five.
constexpr int kMaxSpheres = 5;

const char* SphereTexture(int v) {
    switch (v) {
    case 10:
        return "effect\\fire-1.bmp";
    case 11:
        return "effect\\lightning-1.bmp";
    case 12:
        return "effect\\water-1.bmp";
    case 13:
        return "effect\\stone-1.bmp";
    default:
        return "effect\\thunder_center.bmp";
    }
}

// Spreads a count above five over the same five spheres, as layers filled from index 0. Count 8
// gives look 20 to spheres 0 to 2 and 0 to the rest; count 13 gives 21 to spheres 0 to 2 and 20 to
// spheres 3 and 4.
uint8_t SphereLook(float c, int i) {
    if (c > 10.0f && c - float(i) >= 11.0f)
        return 21;
    if ((c > 10.0f && c - float(i) < 11.0f) || (c > 5.0f && c <= 10.0f && c - float(i) >= 6.0f))
        return 20;
    return 0;
}

// Sets up element 0 of one primitive as sphere i of the ring. The count c is the uncapped one, and
// values[6] holds the sphere's angle, 72 degrees from its neighbour unless a branch below changes
// it.
void Sphere(CEffectPrim& p, int v, float c, int i) {
    PrimElement& s = p.m_elements[0];
    s.state = 1;
    for (int n = 0; n < 6; ++n)
        s.values[n] = float(R(360));
    if (v == 1) {
        s.values[6] = float(72 * i);
        s.values[7] = -14.0f;
        s.radius = 1.3f;
        s.values[10] = 1.0f;
        s.modes[0] = 0;
    } else if (v == 3) {
        // Up to five spheres share the circle evenly, three standing at 0, 120 and 240.
        // SpiritSpheres launches nothing for a count below 1, so c is not zero here.
        s.values[6] = c <= 5.0f ? 360.0f * float(i) / c : float(72 * i);
        s.values[7] = -15.0f;
        // The second layer shows as a larger sphere: with a count of 7, spheres 0 and 1 get radius
        // 2 and the others 1.
        s.radius = c > 5.0f && c - float(i) >= 6.0f ? 2.0f : 1.0f;
        s.values[10] = 0.0f;
        s.modes[0] = 1;
    } else {
        s.values[6] = float(72 * i);
        s.values[7] = -15.0f;
        s.radius = 2.0f;
        s.values[10] = 0.0f;
        s.modes[0] = SphereLook(c, i);
        if (v >= 10) {
            // The extra turn is drawn separately for each sphere, so these are not evenly spaced.
            // The largest base is 288, hence one subtraction brings the sum back under 360: 288 +
            // 100 becomes 28.
            s.values[6] += float(R(360));
            if (s.values[6] >= 360.0f)
                s.values[6] -= 360.0f;
            // Replaces the layer look chosen above with the variant number, so for variants from
            // 10 up the count changes only how many spheres appear.
            s.modes[0] = uint8_t(v);
            s.radius = 6.0f;
            p.m_frameCount = 1;
        }
    }
    s.values[8] = float(R(360));
    s.alpha = 0;
    s.frame = 0;
    effect_frame::OneTexture(p, SphereTexture(v));
}

// The first target coordinate carries the count; a value that is not a finite number counts
// none.
bool SpiritSpheres(CVelEffect& effect, const CallArgs& args) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    // The argument is narrowed to a signed byte, so 200 arrives as -56 and takes the default
    // texture and the last branch of Sphere.
    const int v = int8_t(args.i[0]);
    const float c = std::isfinite(effect.m_targetPos.x) ? effect.m_targetPos.x : 0.0f;
    // The cap is tested on the float, before the conversion, so a huge count never reaches int. A
    // count of 7 launches 5, 2.9 launches 2, and 0.5 or a negative one launches none.
    const int n = c >= float(kMaxSpheres) ? kMaxSpheres : c > 0.0f ? int(c) : 0;
    for (int i = 0; i < n; ++i)
        if (CEffectPrim* p = LaunchForEffectLife(effect, 32))
            Sphere(*p, v, c, i);
    return true;
}

bool MagicRodSound(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    if (effect.m_frame == 0)
        effect_frame::PlayEffectSound(effect, "effect\\sage_magic rod.wav");
    return true;
}

// The line goes out in the player's name: only an effect on the local player says it.
bool JokeOrScream(CVelEffect& effect, const CallArgs& args) {
    if (effect.m_frame != 0)
        return true;
    // The comparison is by pointer, so without a local player, or with another owner, nothing is
    // sent.
    const CRenderObject* player = PrimPlayer();
    if (!player || effect.m_owner != player)
        return true;
    if (CGameServices* mode = GameServices())
        mode->SendMsg(MM_SHOUT_RANDOM_LINE, int8_t(args.i[0]), 0, 0, 0);
    return true;
}

bool ThunderStormParticle(CVelEffect& effect, const CallArgs&) {
    FollowOwner(effect);
    if (effect.m_frame != 0)
        return true;
    // The height comes from the first extra parameter only if it is finite and above 1; exactly 1,
    // or anything lower, falls back to 50.
    const float param = effect.m_auxParams[0];
    const float h = std::isfinite(param) && param > 1.0f ? param : 50.0f;
    CEffectPrim* p = LaunchTextured(effect, 127, effect_frame::Res("effect\\썬더스톰파티클.tga"));
    if (!p)
        return true;
    PrimElement& s = p->m_elements[0];
    s.state = 1;
    s.frame = 0;
    s.radius = 1.0f;
    s.alpha = 0;
    // The velocity keeps the full height as a float, while modes[4] below holds only its low byte;
    // the two differ from 256 upwards.
    s.vel = {0.0f, -h, 0.0f};
    s.heading = 0;
    s.values[1] = 1.0f;
    s.angle = int16_t(R(360));
    s.modes[0] = 0;
    s.modes[2] = 2;
    // The height kept in one byte, as the kind reads it: 300 is 44.
    s.modes[4] = uint8_t(effect_frame::FloatToInt(h));
    for (int k = 1; k < CEffectPrim::kElementCount; ++k) {
        p->m_elements[k].state = 1;
        p->m_elements[k].alpha = 0;
    }
    return true;
}

void RisingSpark(CVelEffect& effect, int v) {
    CEffectPrim* p = effect_frame::LaunchPrim(effect, 16);
    if (!p)
        return;
    p->m_lifetime = 50;
    // This rotation serves only to place the spark: Turned carries the offset round the owner by
    // it, and MakeRotationX then overwrites it. Swapping these steps would put every spark on the
    // same bearing.
    p->m_orientation.MakeRotationY(GetRadian(R(360)));
    p->m_ownerOffset = effect_frame::Turned(0.0f, 0.0f, float(2 + R(7)), p->m_orientation);
    p->m_orientation.MakeRotationX(GetRadian(90));
    // Variants from 2 up get faster and wider sparks. A draw of 30 gives speed 0.5 and width 5 in
    // the first branch, 0.7 and 7 in the second.
    if (v < 2) {
        p->m_speed = float(20 + R(50)) / 100.0f;
        p->m_width = float(20 + R(100)) / 10.0f;
        p->m_height = 0.1f + 0.1f * float(R(4));
    } else {
        p->m_speed = float(40 + R(50)) / 100.0f;
        p->m_width = float(40 + R(100)) / 10.0f;
        p->m_height = 0.1f + 0.05f * float(R(6));
    }
    p->m_alpha = 0.0f;
    p->m_alphaMax = 60.0f;
    // 60 / 20 is 3 a step, so the peak takes 20 steps; the fade is set to start at frame 30 of 50.
    p->m_alphaSpeed = p->m_alphaMax / 20.0f;
    p->m_fadeStartFrame = p->m_lifetime - 20;
    effect_frame::OneTexture(*p, "effect\\ac_center2.tga");
}

// Launches a spark on every even frame, the first together with the sound on frame 0. No frame
// limit applies here and the result is always true, so the sparks go on for as long as the routine
// is called.
bool RisingSparks(CVelEffect& effect, const CallArgs& args) {
    const int v = int8_t(args.i[0]);
    effect_frame::ScreenAnchor(effect);
    FollowOwner(effect);
    if (effect.m_frame == 0)
        effect_frame::PlayEffectSound(effect, v == 3 ? effect_frame::Res("effect\\소울 체인지.wav")
                                                     : "effect\\EF_IncAgility.wav");
    if (effect.m_frame % 2 == 0)
        RisingSpark(effect, v);
    return true;
}

} // namespace

namespace {

// A blurred copy of a player owner in the colour the effect's position carries, appended to the
// world. Only a player character has the look a copy takes.
void BlurOwner(CVelEffect& effect) {
    // The cast gives null both for a missing owner and for one that is not a player character, so
    // this one test covers both.
    const auto* pc = dynamic_cast<const CPc*>(effect.m_owner);
    CWorld* world = PrimWorld();
    if (!pc || !world)
        return;
    auto* copy = new (std::nothrow) CBlurPC(*pc);
    if (!copy)
        return;
    // The copy is tinted before it joins the world's list. The list receives the raw pointer, and
    // nothing here keeps or frees it afterwards.
    copy->SendMsg(&effect, AM_COPY_TINT, effect_frame::FloatToInt(effect.m_pos.x),
                  effect_frame::FloatToInt(effect.m_pos.y),
                  effect_frame::FloatToInt(effect.m_pos.z), 0);
    world->m_objects.push_back(copy);
}

} // namespace

// The colour rides in the effect's position; a copy every period frames, the count cycling
// before it would end the effect.
void AfterImages(CVelEffect& effect, int red, int green, int blue, int period) {
    // Must come before BlurOwner, which reads the tint back from the position. As it is rewritten
    // on every call, the position of such an effect cannot also serve as its place. The period
    // must not be 0, since the frame is divided by it.
    effect.m_pos = {float(red), float(green), float(blue)};
    if (CRenderObject* owner = effect.OwnerObject())
        owner->SetColor(-1, red, green, blue);
    // The reset comes before the period test, so frame 0 makes a copy at once. With a period of 20
    // the last copy before it falls on frame 9980, which makes that one gap 18 frames.
    if (effect.m_frame == 9998)
        effect.m_frame = 0;
    if (effect.m_frame % period == 0)
        BlurOwner(effect);
}

namespace {

bool BlueAfterImages(CVelEffect& effect, const CallArgs&) {
    AfterImages(effect, 155, 155, 255, 20);
    return true;
}

} // namespace

// The routines bound here have internal linkage, so other code reaches them only through these
// pointers, and this must run before the rows are used.
void SetRoutines() {
    using namespace effect_rows;
    ProcessIvyStrike.fn = &IvyStrike;
    ProcessIvyBolt.fn = &IvyBolt;
    ProcessCloudStream.fn = &CloudStream;
    ProcessLightStream.fn = &LightStream;
    ProcessLightSpray.fn = &LightSpray;
    ProcessSpiritSpheres.fn = &SpiritSpheres;
    ProcessMagicRodSound.fn = &MagicRodSound;
    ProcessJokeOrScream.fn = &JokeOrScream;
    ProcessThunderStormParticle.fn = &ThunderStormParticle;
    ProcessRisingSparks.fn = &RisingSparks;
    ProcessBlueAfterImages.fn = &BlueAfterImages;
}

} // namespace streams_and_spheres
