/*
 * Turns an actor's state into queued sprite quads: it picks a direction and frame from the clock,
 * plays the sounds tied to the frames passed, then projects the position and builds one quad per
 * sprite layer. ProcessMotion must run before PlayFrameSounds and DrawBody, since both read the
 * action and frame it settles. DrawBody shapes a quad for each layer, lets the display flags add
 * copies before and after it, and hands them all to RenderSpriteQuad. The flag effects take their
 * timing from counters on the object, and pixel sizes that depend on the camera go through one
 * shared unit. DrawBody also stores the screen scale that the shadow's depth uses.
 */
#include "actors/render_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <type_traits>

#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/replay_status.h"
#include "app/sound_play_wave.h"
#include "common/random.h"
#include "files/action.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"
#include "render/device/texture.h"
#include "render/math/trig_tables.h"
#include "render/world/ground.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/view.h"
#include "world/world.h"

// PlayFrameSounds calls through this pointer without a null test, so a replacement must be a real
// function.
void (*g_frameSoundPlayer)(const char* name, float x, float y, float z) =
    [](const char* name, float x, float y, float z) { PlayWave(name, x, y, z, 250, 40, 1.0f); };

namespace {

constexpr float kPi = 3.141592f;
// The 1/w of the device's near plane (w = 10).
constexpr float kNearRhw = 0.1f;

const CView* CurrentView() {
    CGameServices* mode = GameServices();
    return mode ? mode->View() : nullptr;
}

// The camera-relative angle in [0, 360); false without a game mode.
bool RelativeAngle(float angle, float& out) {
    const CView* view = CurrentView();
    if (!view)
        return false;
    // Both angles are subtracted, so turning the camera or the object shifts the result the same
    // way. With longitude 30 and angle 350 this is -380, which the loops bring to 340.
    float a = -view->m_longitude - angle;
    while (a < 0.0f)
        a += 360.0f;
    while (a >= 360.0f)
        a -= 360.0f;
    out = a;
    return true;
}

float Wrap360(float a) {
    while (a < 0.0f)
        a += 360.0f;
    while (a >= 360.0f)
        a -= 360.0f;
    return a;
}

// Pixels of one "unit" of the display effects: 400 / the camera distance.
float EffectUnit() {
    const CView* view = CurrentView();
    // Without a view, or at distance zero, the unit falls back to 1 and avoids a division by zero.
    // A camera distance of 200 gives 2 pixels per unit.
    return view && view->m_distance != 0.0f ? 400.0f / view->m_distance : 1.0f;
}

bool ReplayPlaying() {
    return g_isReplayPlayback != 0;
}

float ReplaySpeedFactor() {
    return ReplayStatus().GetSpeedFactor();
}

// A resource looked up by a fixed name, looked up again only after the manager unloaded
// something, so that drawing every frame does not build names.
class CachedRes {
public:
    explicit CachedRes(const char* utf8Name) : m_utf8(utf8Name) {}
    CRes* Get() {
        // The count is read before the lookup, so an unload that happens during GetRes makes the
        // next call look the name up again. A null result is cached too and is not retried until
        // the count changes. No reference is taken, so callers should fetch the pointer through
        // Get each time rather than keep it.
        const uint32_t count = GetResMgr().UnloadCount();
        if (!m_valid || count != m_count) {
            m_res = GetResMgr().GetRes(CodePageLiteral(m_utf8, 949));
            m_count = count;
            m_valid = true;
        }
        return m_res;
    }

private:
    // Only the pointer is stored, so the text must outlive the object; the instances below pass
    // string literals.
    const char* m_utf8;
    CRes* m_res = nullptr;
    uint32_t m_count = 0;
    bool m_valid = false;
};

CachedRes g_shadowSpr("shadow.spr");
CachedRes g_shadowAct("shadow.act");
CachedRes g_state45Act("인간족\\몸통\\여\\아크비숍_여2.Act");

uint32_t Argb(uint8_t a, uint32_t rgb) {
    return (uint32_t(a) << 24) | (rgb & 0xFFFFFFu);
}

uint8_t ToByte(float v) {
    // The limits are tested before the cast because converting an out-of-range float to uint8_t is
    // undefined. Values between them lose their fraction.
    return v <= 0.0f ? 0 : v >= 255.0f ? 255 : uint8_t(v);
}

// The quad grown by g pixels on every side, whichever way it is mirrored.
SpriteQuad Grown(const SpriteQuad& q, float g) {
    SpriteQuad out = q;
    // A mirrored quad has left greater than right, so its signs swap: left 50 and right 10 grown
    // by 2 become 52 and 8.
    if (out.left <= out.right) {
        out.left -= g;
        out.right += g;
    } else {
        out.left += g;
        out.right -= g;
    }
    out.top -= g;
    out.bottom += g;
    return out;
}

} // namespace

// ---- CGameObject

intptr_t CGameObject::SendMsg(CGameObject*, int, intptr_t, intptr_t, intptr_t, intptr_t) {
    return 0;
}

int CGameObject::GetDirection(float angle) {
    return GetDirection8(angle, false);
}

// Unrounded sectors begin at multiples of 45, so 44 gives 0 and 45 gives 1. Rounded sectors are
// centred on those multiples, so 23 already gives 1 and 340 gives 0 again. Without a view the
// answer is 0.
int GetDirection8(float angle, bool rounded) {
    float a = 0.0f;
    if (!RelativeAngle(angle, a))
        return 0;
    if (!rounded)
        return std::min(7, int(a / 45.0f));
    if (a < 22.5f || a >= 337.5f)
        return 0;
    return std::min(7, int((a + 22.5f) / 45.0f));
}

int GetScreenAngle(float angle) {
    const CView* view = CurrentView();
    if (!view)
        return 0;
    // The angle is cut to whole degrees first. The remainder of a negative number stays negative
    // in C++, so -380 gives -20 and needs the added 360 to become 340.
    int a = int(-view->m_longitude - angle);
    a %= 360;
    if (a < 0)
        a += 360;
    return a;
}

float GetDirectionAngle(float x1, float z1, float x2, float z2) {
    // Zero degrees points toward smaller z and 90 toward larger x, because x feeds the sine side
    // and the negated z difference the cosine side. For two equal points atan2 receives +0 and -0,
    // so the result is about 180, not 0.
    return Wrap360(std::atan2(x2 - x1, -(z2 - z1)) * 180.0f / kPi);
}

CWorld* CurrentWorld() {
    CGameServices* mode = GameServices();
    return mode ? mode->World() : nullptr;
}

// ---- CRenderObject

CRenderObject::CRenderObject() {
    m_createTime = platform::timeGetTime();
    // Every object starts with the placeholder NPC sprite until it is given its own.
    const std::string job = g_session.GetJobName(46);
    if (!job.empty()) {
        char name[160];
        std::snprintf(name, sizeof name, "NPC\\%s.spr", job.c_str());
        AssignSpriteRes(name);
        std::snprintf(name, sizeof name, "NPC\\%s.act", job.c_str());
        AssignActRes(name);
    }
}

CRenderObject::~CRenderObject() {
    // Passing null through the setters gives back the references this object holds.
    SetSpriteRes(nullptr);
    SetActRes(nullptr);
}

void CRenderObject::SetSpriteRes(CSprRes* res) {
    // The new reference is taken before the old one is released, so assigning the resource already
    // held cannot drop its count to zero in between.
    if (res)
        res->AddRef();
    if (m_sprRes)
        m_sprRes->Release();
    m_sprRes = res;
}

void CRenderObject::SetActRes(CActRes* res) {
    if (res)
        res->AddRef();
    if (m_actRes)
        m_actRes->Release();
    m_actRes = res;
}

void CRenderObject::AssignSpriteRes(const char* name) {
    // A null name, a failed lookup or a resource of another type all end in null, which clears the
    // current sprite instead of keeping it.
    SetSpriteRes(name ? dynamic_cast<CSprRes*>(GetResMgr().GetRes(name)) : nullptr);
}

void CRenderObject::AssignActRes(const char* name) {
    SetActRes(name ? dynamic_cast<CActRes*>(GetResMgr().GetRes(name)) : nullptr);
}

const char* CRenderObject::GetActName() const {
    return m_actRes ? m_actRes->GetName() : nullptr;
}

// State 45 swaps in a shared action while the sprite stays the object's own. Timing, sounds and
// drawing all ask here, so they agree on the frame count; GetActName still reports the object's
// own action.
CActRes* CRenderObject::ShownActRes() const {
    if (m_state == 45)
        return dynamic_cast<CActRes*>(g_state45Act.Get());
    return m_actRes;
}

// A value of -1 leaves that channel as it was. Other values are cut to their low eight bits, so
// 256 becomes 0 rather than 255.
void CRenderObject::SetColor(int alpha, int red, int green, int blue) {
    if (alpha != -1)
        m_color.a = uint8_t(alpha);
    if (red != -1)
        m_color.r = uint8_t(red);
    if (green != -1)
        m_color.g = uint8_t(green);
    if (blue != -1)
        m_color.b = uint8_t(blue);
}

float CRenderObject::GetDistance(float x, float z) const {
    const float dx = x - m_pos.x;
    const float dz = z - m_pos.z;
    return FSqrt(dx * dx + dz * dz);
}

float CRenderObject::GetDistance3D(float x, float y, float z) const {
    const float dx = x - m_pos.x;
    const float dy = y - m_pos.y;
    const float dz = z - m_pos.z;
    return FSqrt(dx * dx + dy * dy + dz * dz);
}

void CRenderObject::FacePoint(float x, float z) {
    m_roty = GetDirectionAngle(m_pos.x, m_pos.z, x, z);
}

// Fills out in every case; the return value tells whether the id was found. The player is compared
// first, then the world's actors are searched.
bool CRenderObject::GetActorPosOrMirror(uint32_t id, Vector3d& out) const {
    CWorld* world = CurrentWorld();
    const CPlayer* player = world ? world->m_player : nullptr;
    if (player && player->m_gid == id) {
        out = player->m_pos;
        return true;
    }
    if (world)
        if (const CGameActor* actor = world->GetActor(id)) {
            out = actor->m_pos;
            return true;
        }
    // An unknown id yields the player's position reflected through this object: with this object
    // at x 10 and the player at x 4, the result is x 16. Without a player the origin is reflected
    // instead.
    const Vector3d p = player ? player->m_pos : Vector3d{};
    out.Set(2.0f * m_pos.x - p.x, 2.0f * m_pos.y - p.y, 2.0f * m_pos.z - p.z);
    return false;
}

void CRenderObject::SetScreenPos(float x, float y) {
    m_screenX = int(x);
    m_screenY = int(y);
}

void CRenderObject::SetMotionSpeed(float ticks) {
    if (ReplayPlaying())
        ticks *= ReplaySpeedFactor();
    // Zero and negative speeds are ignored and the earlier speed stays, which keeps the division
    // in ProcessMotion meaningful.
    if (ticks > 0.0f)
        m_motionSpeed = ticks;
}

void CRenderObject::ScaleMotionSpeed(float factor) {
    const CActRes* act = ShownActRes();
    // The factor applies to the action's own delay, not to the current speed, so repeated calls do
    // not build up: a factor of 2 given twice still yields twice the delay.
    SetMotionSpeed((act ? act->GetDelay(m_baseAction) : CActRes::kDefaultDelay) * factor);
}

// Starts an action from its first frame and cancels a running script. ProcessMotion counts time
// from m_motionStartTime, which is not touched here, so a caller that wants the motion to begin at
// frame 0 must set that as well.
void CRenderObject::SetMotion(int actionGroup, int, int motionType) {
    const bool playing = ReplayPlaying();
    const float factor = playing ? ReplaySpeedFactor() : 1.0f;
    if (const CActRes* act = ShownActRes()) {
        float d = act->GetDelay(actionGroup);
        if (playing)
            d *= factor;
        if (d > 0.0f)
            m_motionSpeed = d;
    }
    // The floor of 1 is applied before the modify factor, so the final speed can still be lower: a
    // delay of 0.5 is raised to 1 and a modify factor of 0.5 then brings it back to 0.5.
    if (m_motionSpeed < 1.0f)
        m_motionSpeed = playing && factor > 0.0f ? factor : 1.0f;
    float d = m_modifyFactor * m_motionSpeed;
    if (playing)
        d *= factor;
    if (d > 0.0f)
        m_motionSpeed = d;
    m_baseAction = m_curAction = actionGroup;
    m_loopCount = 1.0f;
    // The modify factor serves one motion only and has to be set again before the next SetMotion.
    m_modifyFactor = 1.0f;
    m_curMotion = 0;
    m_isMotionFinished = 0;
    m_scriptSingleActive = 0;
    m_scriptSeqActive = 0;
    m_motionType = motionType;
}

// Runs one of two scripts, the five-entry sequence taking precedence over the single action. True
// means the frame has been chosen and ProcessMotion must not work it out from time; false means no
// script is active.
bool CRenderObject::StepScriptedMotion(uint32_t now) {
    // The facing is recovered as the distance between the two actions, so ProcessMotion has to set
    // m_curAction from m_baseAction before this call. The lambda below moves both together and so
    // keeps the facing.
    const int direction = m_curAction - m_baseAction;
    const int divisor = std::max<int>(1, m_scriptStepDivisor);
    auto show = [&](int group, int frame) {
        m_baseAction = group;
        m_curAction = group + direction;
        m_curMotion = frame;
    };
    // An end time of 0 counts as already reached, so a timed script without one ends on its first
    // timed step.
    auto endReached = [&] { return m_scriptEndTime == 0 || TimeReached(now, m_scriptEndTime); };
    if (m_scriptSeqActive) {
        int i = std::min<int>(m_scriptStartFrame, 4);
        m_scriptAction = m_seqActions[i];
        m_scriptFrame = m_seqFrames[i];
        // The second phase holds the last entry, index 4, until the end time. Without an end time
        // the script is over at once and the motion goes back to type 1.
        if (m_scriptPhase2) {
            show(m_seqActions[4], m_seqFrames[4]);
            if (m_scriptEndTime == 0) {
                m_scriptSeqActive = 0;
                m_motionType = 1;
            }
        } else {
            show(m_scriptAction, m_scriptFrame);
        }
        if (!m_scriptTimed || !m_scriptSeqActive)
            return true;
        if (endReached()) {
            m_scriptSeqActive = 0;
            m_scriptEndTime = 0;
            m_motionType = 1;
            // The finished flag makes later ProcessMotion calls hold the frame shown last instead
            // of computing one from the clock.
            m_isMotionFinished = 1;
            return true;
        }
        // The entry for this call is already shown, so a move takes effect on the next one. The
        // counter is raised after the test: counting from 0 with a divisor of 3, the index moves
        // at steps 0, 3 and 6.
        if (!m_scriptPhase2 && m_scriptStep % uint32_t(divisor) == 0) {
            ++i;
            if (i > 4) {
                if (m_scriptLoop) {
                    m_scriptStartFrame = 0;
                    ++m_scriptStep;
                    return true;
                }
                i = 4;
                m_scriptPhase2 = 1;
            }
            m_scriptStartFrame = uint8_t(i);
        }
        ++m_scriptStep;
        return true;
    }
    if (!m_scriptSingleActive)
        return false;
    if (m_scriptPhase2) {
        show(m_scriptAction2, m_scriptFrame2);
        if (m_scriptEndTime == 0) {
            m_scriptSingleActive = 0;
            m_motionType = 1;
        }
    } else {
        show(m_scriptAction, m_scriptFrame);
    }
    if (!m_scriptTimed || !m_scriptSingleActive)
        return true;
    if (endReached()) {
        m_scriptSingleActive = 0;
        m_scriptEndTime = 0;
        m_motionType = 1;
        m_isMotionFinished = 1;
        return true;
    }
    if (!m_scriptPhase2 && m_scriptStep % uint32_t(divisor) == 0) {
        // With looping on and no second action, m_scriptFrame2 is used as a flag for one step
        // back. For start 2 and end 4 the frames run 2, 3, 4, 3, 2, 3, 4, 3: passing the end jumps
        // to start + 1 and sets the flag, and the next step returns to the start and clears it.
        if (m_scriptLoop && m_scriptAction2 == 0 && m_scriptFrame2) {
            --m_scriptFrame;
            m_scriptFrame2 = 0;
        } else if (++m_scriptFrame > m_scriptEndFrame) {
            if (m_scriptLoop) {
                if (m_scriptAction2 != 0) {
                    // When a second action is set, the loop restarts plainly: 2, 3, 4, 2, 3, 4.
                    m_scriptFrame = m_scriptStartFrame;
                } else {
                    m_scriptFrame = uint8_t(m_scriptStartFrame + 1);
                    m_scriptFrame2 = 1;
                }
            } else {
                // Without looping the frame stays at the end value, and the second phase shows the
                // second action's frame from the next call on.
                m_scriptFrame = m_scriptEndFrame;
                m_scriptPhase2 = 1;
            }
        }
    }
    ++m_scriptStep;
    return true;
}

void CRenderObject::ProcessMotion() {
    m_curAction = m_baseAction + GetDirection(m_roty);
    const uint32_t now = platform::timeGetTime();
    // The unsigned subtraction stays right when the millisecond clock wraps. Time is counted in
    // steps of 24 ms, and m_motionSpeed is the number of steps per frame: 480 ms is 20 steps, so a
    // speed of 4 gives frame 5.
    const double t = double(uint32_t(now - m_motionStartTime)) / 24.0;
    const CActRes* act = ShownActRes();
    if (!act)
        return;
    if (StepScriptedMotion(now))
        return;
    const int n = act->GetMotionCount(m_curAction);
    if (m_isMotionFinished || m_isMotionFreezed) {
        m_curMotion = std::clamp(m_curMotion, 0, n - 1);
        return;
    }
    // For other motion types the frame is left as it is.
    if (m_motionType != 0 && m_motionType != 1)
        return;
    const double speed = m_motionSpeed > 0.0f ? double(m_motionSpeed) : 1.0;
    // Wide, then modulo the count: a tiny speed never overflows the frame.
    const double plays = t / speed;
    const double whole = std::floor(plays);
    m_curMotion = std::isfinite(whole) ? int(std::fmod(whole, double(n))) : 0;
    // Type 1 plays through once and then rests on the last frame, while the finished flag waits
    // for m_loopCount cycles. With 8 frames and a count of 1, the eighth completed frame sets
    // frame 7 and the flag together; with a count of 3 the flag comes two cycles later.
    if (m_motionType == 1) {
        const double played = plays / double(n);
        if (played >= 1.0)
            m_curMotion = n - 1;
        if (played >= double(m_loopCount))
            m_isMotionFinished = 1;
    }
}

// Visits each frame passed since the last call, not just the current one, so a sound is not lost
// when drawing is slower than the animation. The early return keeps a frame that stays on screen
// from sounding again.
void CRenderObject::PlayFrameSounds() {
    if (m_curMotion == m_sndMotion && m_baseAction == m_sndAction)
        return;
    if (m_baseAction != m_sndAction)
        m_sndMotion = 0;
    if (const CActRes* act = ShownActRes()) {
        CWorld* world = CurrentWorld();
        const CPlayer* player = world ? world->m_player : nullptr;
        // The sound position is relative to the player, with height always 0; without a player it
        // is the origin.
        const float dx = player ? m_pos.x - player->m_pos.x : 0.0f;
        const float dz = player ? m_pos.z - player->m_pos.z : 0.0f;
        auto visit = [&](int frame) {
            const ActMotion& motion = act->GetMotion(m_curAction, frame);
            if (motion.eventIndex == -1)
                return;
            const char* event = act->GetEventName(motion.eventIndex);
            if (std::strstr(event, ".wav"))
                g_frameSoundPlayer(event, dx, 0.0f, dz);
        };
        const int n = act->GetMotionCount(m_curAction);
        // Going from frame 2 to 5 visits 3, 4 and 5. A smaller frame number means the motion
        // wrapped: with 8 frames, going from 6 to 1 visits 7, 0 and 1.
        if (m_curMotion > m_sndMotion) {
            for (int f = m_sndMotion + 1; f <= m_curMotion; ++f)
                visit(f);
        } else if (m_curMotion < m_sndMotion) {
            m_sndMotion = std::min(m_sndMotion, n - 1);
            for (int f = m_sndMotion + 1; f < n; ++f)
                visit(f);
            for (int f = 0; f <= m_curMotion; ++f)
                visit(f);
        }
    }
    m_sndMotion = m_curMotion;
    m_sndAction = m_baseAction;
}

void CRenderObject::Render(const Matrix& view) {
    if (!m_isVisible)
        return;
    // The shadow is drawn first, so its depth uses the m_screenScale stored by the previous
    // DrawBody.
    DrawShadow(view, m_zoom);
    DrawBody(view, 0);
}

void CRenderObject::DrawShadow(const Matrix& view, float zoom) {
    if (m_npcJob == 565 || !m_hasShadow || m_shadowZoom == 0.0f || zoom == 0.0f || !g_renderer)
        return;
    auto* spr = dynamic_cast<CSprRes*>(g_shadowSpr.Get());
    auto* act = dynamic_cast<CActRes*>(g_shadowAct.Get());
    if (!spr || !act)
        return;
    const ActLayer& layer = act->GetMotion(0, 0).GetLayer(0);
    const SprFrame* image = spr->GetFrame(layer.spriteType, 0);
    if (!image)
        return;
    // The shadow takes the terrain height under the object when the world has attributes, so it
    // stays on the ground while the object itself is raised.
    Vector3d ground = m_pos;
    if (CWorld* world = CurrentWorld(); world && world->m_attr)
        ground.y = world->GetHeightAt(m_pos);
    CRenderer& r = *g_renderer;
    float x = 0, y = 0, rhw = 0;
    r.ProjectPoint(ground, view, x, y, rhw);
    if (rhw <= 0.0f)
        return;
    Vector3d viewPoint;
    viewPoint.Transform(ground, view);
    const float s = r.GetScreenScale(rhw);
    const float k = zoom * m_shadowZoom;
    // A set halved flag doubles the size: an image stored 32 wide with halvedX of 1 is laid out 64
    // wide.
    const float w = float(image->width * (1 + image->halvedX));
    const float h = float(image->height * (1 + image->halvedY));
    SpriteQuad quad;
    quad.top = y + k * float(layer.y) * s * layer.yScale;
    quad.bottom = y + k * layer.yScale * s * (float(layer.y) + h) + 1.0f;
    quad.left = x + k * s * float(layer.x) * layer.xScale;
    quad.right = x + k * s * (float(layer.x) + w) * layer.xScale + 1.0f;
    if (quad.top >= float(r.m_screenHeight) || quad.bottom <= 0.0f ||
        quad.left >= float(r.m_screenWidth) || quad.right <= 0.0f)
        return;
    quad.left += float(m_sprShift);
    quad.right += float(m_sprShift);
    const float lift = m_screenScale * g_viewSpriteFactor2;
    const float step = g_viewSpriteFactor;
    // Each edge gets its own 1/w, a larger value being nearer the viewer. The bias terms match
    // those of a body layer with depth index 0, plus a small 0.00001, so a change to them here
    // should be weighed against ComputeSpriteRect.
    auto depth = [&](float yy) {
        return 1.0f / (viewPoint.z - (yy - y) * g_billboardDepthSlope2) +
               float(m_depthBias + 3) * step + lift + 0.00001f;
    };
    quad.bottomRhw = depth(quad.bottom);
    quad.topRhw = depth(quad.top);
    quad.color = Argb(layer.color[3], (uint32_t(layer.color[0]) << 16) |
                                          (uint32_t(layer.color[1]) << 8) | layer.color[2]);
    quad.angle = float(layer.angle);
    quad.image = image;
    RenderSpriteQuad(quad, &spr->m_palette, kRenderSprite);
}

// Flag 0x10 eases the scale from 1 down to 0.5 and 0x400 from 1 up to 1.5, each over 45 steps of
// its own counter: step 0 is 90 degrees, where the sine is 1, and step 45 is 270, after which the
// end value holds. With both flags set the factors multiply.
float CRenderObject::PulsedScale(float scale) const {
    if (m_displayFlags & 0x10) {
        const int a = 4 * m_pulseStep + 90;
        scale *= a < 270 ? (GetSin(a) + 1.0f) * 0.25f + 0.5f : 0.5f;
    }
    if (m_displayFlags & 0x400) {
        const int a = 4 * m_pulseStep2 + 90;
        scale *= a < 270 ? 1.5f - (GetSin(a) + 1.0f) * 0.25f : 1.5f;
    }
    return scale;
}

void CRenderObject::DrawBody(const Matrix& view, int dateVariant) {
    if (!g_renderer)
        return;
    CActRes* act = ShownActRes();
    CSprRes* spr = m_sprRes;
    if (g_session.m_status260 && dateVariant == 1) {
        std::time_t now = std::time(nullptr);
        std::tm day{};
        localtime_r(&now, &day);
        static constexpr int kDayJobs[3] = {1312, 1389, 1272};
        // The day of the month picks the entry: on the 14th, 14 % 3 is 2, the third one. The
        // resources found replace the object's own for this call only, and if either is missing
        // nothing is drawn.
        const std::string job = g_session.GetJobName(kDayJobs[day.tm_mday % 3]);
        char name[160];
        std::snprintf(name, sizeof name, "%s%s.act", CodePageLiteral("몬스터\\", 949), job.c_str());
        act = dynamic_cast<CActRes*>(GetResMgr().GetRes(name));
        std::snprintf(name, sizeof name, "%s%s.spr", CodePageLiteral("몬스터\\", 949), job.c_str());
        spr = dynamic_cast<CSprRes*>(GetResMgr().GetRes(name));
    }
    if (!act || !spr)
        return;
    CRenderer& r = *g_renderer;
    const ActMotion& motion = act->GetMotion(m_curAction, m_curMotion);
    Vector3d viewPoint;
    viewPoint.Transform(m_pos, view);
    float x = 0, y = 0, rhw = 0;
    r.ProjectPoint(m_pos, view, x, y, rhw);
    // Set before the visibility tests, so the flag also holds for an object behind the camera or
    // off screen.
    m_isDrawn = 1;
    // Behind the camera nothing can be drawn.
    if (!(rhw > 0.0f)) {
        SetScreenPos(x, y);
        return;
    }
    m_screenScale = r.GetScreenScale(rhw) / (g_spriteScale != 0.0f ? g_spriteScale : 1.0f);
    // The shift is given in pixels of a 640-wide screen, so at 1280 it doubles before zoom and
    // scale apply.
    const float shift =
        float(r.m_screenWidth) / 640.0f * float(m_sprShift) * m_zoom * m_screenScale;
    // The box starts inside out, left at the screen width and right at 0, so the first layer's
    // edges replace these values. When the object is not pickable it stays that way until it
    // reaches AddPickRect.
    SpriteBox box{r.m_screenWidth, r.m_screenHeight, 0, 0, rhw};
    const float scale = PulsedScale(m_screenScale);
    // Both counters advance once per body drawn in front of the camera and wrap after 180 and 199.
    // The glow and rising effects rely on these ranges.
    if (m_displayFlags & 0x8)
        m_glowCounter = m_glowCounter >= 180 ? 0 : uint8_t(m_glowCounter + 1);
    if (m_displayFlags & 0x200)
        m_risingCounter = m_risingCounter >= 199 ? 0 : uint8_t(m_risingCounter + 1);
    const SprPalette* palette = &spr->m_palette;
    if (m_usePalName)
        if (auto* pal = dynamic_cast<CPaletteRes*>(GetResMgr().GetRes(m_palName.c_str())))
            palette = &pal->m_palette;
    bool drawn = false;
    const int layers = int(motion.layers.size());
    for (int i = 0; i < layers; ++i) {
        const ActLayer& layer = motion.layers[size_t(i)];
        if (layer.spriteIndex == -1)
            continue;
        // Outside data: a layer naming no image is skipped.
        const SprFrame* image = spr->GetFrame(layer.spriteType, layer.spriteIndex);
        if (!image)
            continue;
        SpriteQuad quad;
        SpriteBox lbox;
        if (!ComputeSpriteRect(i, i, scale, layer, x, y, viewPoint, shift, image, quad, lbox, 0.0f,
                               0.0f, false))
            continue;
        drawn = true;
        if (m_isPickable) {
            box.left = std::min(box.left, lbox.left);
            box.top = std::min(box.top, lbox.top);
            box.right = std::max(box.right, lbox.right);
            box.bottom = std::max(box.bottom, lbox.bottom);
        }
        uint32_t kind = (quad.color >> 24) < 255 ? kRenderAlpha : kRenderSprite;
        // The call may change the quad's corners, angle and colour as well as the kind, so it must
        // come before the layer's own quad is queued. DrawFlagCopies then works from the changed
        // quad.
        DrawLayerEffects(quad, lbox, palette, kind, shift);
        if (m_npcJob == 565) {
            // A slightly lower 1/w sets this job's sprites a touch farther back than others at the
            // same place.
            quad.bottomRhw -= 0.0000003f;
            quad.topRhw -= 0.0000003f;
        }
        RenderSpriteQuad(quad, palette, kind);
        DrawFlagCopies(quad, lbox, palette);
    }
    if (drawn)
        AddPickRect(box, x, y);
    else
        SetScreenPos(x, y);
}

// Fills the quad and box for one layer, or returns false and leaves both untouched when the layer
// falls wholly off screen. The caller must not use them after false.
bool CRenderObject::ComputeSpriteRect(int layerIndex, int depthIndex, float scale,
                                      const ActLayer& layer, float x0, float y0,
                                      const Vector3d& viewPoint, float shift, const SprFrame* image,
                                      SpriteQuad& quad, SpriteBox& box, float extraX, float extraY,
                                      bool useFixedSlope) {
    if (!g_renderer || !image)
        return false;
    const CRenderer& r = *g_renderer;
    const float w = float(image->width * (1 + image->halvedX));
    const float h = float(image->height * (1 + image->halvedY));
    const float sx = layer.xScale * scale * m_zoom;
    const float sy = layer.yScale * scale * m_zoom;
    // Layer offsets are in image pixels from the anchor: with y0 300, layer y -40, height 30 and a
    // scale of 2, top is 220 and bottom is 300 - 20 + 1 = 281.
    float top = y0 + (float(layer.y) + extraY) * sy;
    float bottom = y0 + sy * (float(layer.y) + extraY + h) + 1.0f;
    float left = x0 + (float(layer.x) + extraX) * sx;
    float right = x0 + sx * (float(layer.x) + extraX + w) + 1.0f;
    // A negative horizontal scale puts left beyond right, so the screen test uses the ordered
    // pair. The shift is not yet included in this test.
    const float lo = std::min(left, right), hi = std::max(left, right);
    if (top >= float(r.m_screenHeight) || bottom <= 0.0f || lo >= float(r.m_screenWidth) ||
        hi <= 0.0f)
        return false;
    const int c = m_effectCounter;
    if (m_displayFlags & 0x80) {
        // A hop: the lift grows along a sine to 0.3 of the height at count 18, holds to 20, then
        // falls by 0.1 per count to 0 at 23. Both edges move, so the size stays the same.
        float g = 0.0f;
        if (c <= 18)
            g = 0.3f * GetSin(5 * c);
        else if (c <= 20)
            g = 0.3f;
        else if (c <= 23)
            g = float(23 - c) * 0.1f;
        const float up = (bottom - top) * g;
        top -= up;
        bottom -= up;
    }
    if (m_displayFlags & 0x20) {
        // A squash toward the bottom edge, g being the share of height that remains: 1.0 at count
        // 0, 0.4 at 3, then a flicker between 0.35 and 0.40 up to 33, and full height afterwards.
        float g = 1.0f;
        if (c <= 3)
            g = float(100 - 20 * c) * 0.01f;
        else if (c <= 33)
            g = 0.4f - float(Rand() % 6) * 0.01f;
        top += (bottom - top) * (1.0f - g);
    }
    const float step = g_viewSpriteFactor;
    if (m_isScreenDepth) {
        // Here the depth ignores the world position: both edges share a value near 0.1, and only
        // the layer index and bias order the layers.
        quad.bottomRhw = quad.topRhw = 0.1f + float(layerIndex - 20 + m_depthBias) * step;
    } else {
        const float z = viewPoint.z;
        // The depth changes with the distance from the anchor line, so the sprite leans instead of
        // standing flat. With the fixed slope, a top edge 50 pixels above y0 at z 100 gets 1/97,
        // nearer than its foot at 1/100. A sprite lying on the ground leans with the opposite
        // sign, as the shadow does.
        auto depth = [&](float yy) {
            const float dy = yy - y0;
            if (m_isLieOnGround)
                return 1.0f / (z - dy * g_billboardDepthSlope2);
            if (useFixedSlope)
                return 1.0f / (dy * 0.06f + z);
            return 1.0f / (dy * g_billboardDepthSlope + z);
        };
        const float lift = m_screenScale * g_viewSpriteFactor2;
        // Each higher depth index adds one step, which keeps the layers of one sprite apart in
        // depth.
        const float terms = float(m_depthBias + depthIndex + 3) * step + lift;
        quad.bottomRhw = depth(bottom) + terms;
        quad.topRhw = depth(top) + terms;
    }
    const bool mirrored = (layer.mirror & 1) != 0;
    quad.top = top;
    quad.bottom = bottom;
    if (mirrored) {
        // Mirroring swaps the two edges and leaves the texture coordinates alone, so left ends up
        // greater than right and later code must accept that.
        quad.left = x0 + sx * (float(layer.x) + extraX + w) + shift;
        quad.right = x0 + (float(layer.x) + extraX) * sx + 1.0f + shift;
    } else {
        quad.left = left + shift;
        quad.right = right + shift;
    }
    quad.angle = float(layer.angle + m_sprAngle);
    quad.image = image;
    // The box keeps whole pixels without the shift and without mirroring, which is why
    // CalcShakeOffsets adds the shift itself.
    box.left = int(left);
    box.top = int(top);
    box.right = int(right);
    box.bottom = int(bottom);
    // Light stays at 1 unless the world flag is on and the ground has cell colours; it then tints
    // red, green and blue but not alpha.
    float light[3] = {1.0f, 1.0f, 1.0f};
    if (g_worldRenderFlag)
        if (CWorld* world = CurrentWorld(); world && world->m_ground) {
            C3dGround15& ground = *world->m_ground;
            if (ground.HasCellColours()) {
                int32_t cx = 0, cy = 0;
                ground.WorldToCell(m_pos.x, m_pos.z, cx, cy);
                ground.GetCellColour(cx, cy, light[0], light[1], light[2]);
            }
        }
    // The override replaces the layer colour, object colour, ground light and alpha together.
    if (m_useOverrideColor && m_overrideColor != kNoOverrideColor) {
        quad.color = m_overrideColor;
    } else {
        // The product is taken in int before the division, so 200 with an object alpha of 128
        // gives 25600 / 255 = 100.
        const uint8_t a = uint8_t(layer.color[3] * m_color.a / 255);
        const uint8_t red = ToByte(float(layer.color[0]) * (float(m_color.r) * light[0]) / 255.0f);
        const uint8_t green =
            ToByte(float(layer.color[1]) * (float(m_color.g) * light[1]) / 255.0f);
        const uint8_t blue = ToByte(float(layer.color[2]) * (float(m_color.b) * light[2]) / 255.0f);
        quad.color = (uint32_t(a) << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
    }
    // One full turn that eases in and out and replaces the layer's angle: 0 at count 0, 180 at 18,
    // and 360 wrapped to 0 at 36, staying 0 after that. GetSpinOffset uses the same curve, so the
    // two must change together.
    if (m_displayFlags & 0x40) {
        float a = 0.0f;
        if (c <= 36) {
            a = 180.0f - GetCos(5 * c) * 180.0f;
            if (a >= 360.0f)
                a -= 360.0f;
        }
        quad.angle = a;
    }
    return true;
}

void CRenderObject::DrawLayerEffects(SpriteQuad& quad, const SpriteBox& box,
                                     const SprPalette* palette, uint32_t& renderKind, float shift) {
    const uint32_t flags = m_displayFlags;
    if (flags == 0)
        return;
    const float unit = EffectUnit();
    // The kind is settled before the copies: the rising copies of an additive layer ask for it.
    if (flags & 0x1)
        renderKind = kRenderAdditive;
    if (flags & 0x100000) {
        float a = quad.angle + 60.0f;
        // Keeps the angle below 300: 0 becomes 60, while 250 becomes 310 and then -50.
        if (a >= 300.0f)
            a -= 360.0f;
        quad.angle = a;
    }
    if (flags & 0x2000)
        CalcShakeOffsets(quad, box, shift);
    if (flags & (0x2 | 0x80000)) {
        const uint32_t rgb = (flags & 0x80000) ? 0x059B05u : 0x3737FFu;
        for (int g = 1; g <= 2; ++g) {
            SpriteQuad copy = Grown(quad, float(g) * unit);
            // Copies are raised toward the viewer, more for the wider one. With a unit of 2, the
            // first copy grows by 2 pixels and rises by 0.00002.
            const float raise = 0.000005f * float(g) * unit + 0.00001f;
            copy.topRhw += raise;
            copy.bottomRhw += raise;
            copy.color = Argb(m_copyAlpha, rgb);
            RenderSpriteQuad(copy, palette, kRenderAdditive);
        }
        quad.color = Argb(0x64, rgb);
    }
    if (flags & 0x8) {
        // As the counter runs from 0 to 180 the halo swells from 5 units to 6.5 and back; the
        // lowered 1/w keeps it behind the sprite.
        SpriteQuad copy = Grown(quad, (GetSin(m_glowCounter) * 1.5f + 5.0f) * unit);
        copy.topRhw -= 0.00005f;
        copy.bottomRhw -= 0.00005f;
        RenderSpriteQuad(copy, palette, kRenderAdditive);
    }
    if (flags & 0x200) {
        RenderRisingImage(quad, box, palette, renderKind);
        quad.color = 0x96FFFFFFu;
    }
    if (flags & 0x800) {
        const int c = m_effectCounter;
        for (int e = 1; e <= 10; ++e) {
            // The outer copies fade in later and out sooner. At count 100 the first has alpha 45
            // and the tenth is clamped to 0; past 130 the other branch falls with the count,
            // giving the first 85 at 150. The clamp also keeps a negative alpha from wrapping in
            // the byte cast.
            int alpha = c > 130 ? 245 - 10 * e - c : c - 5 * e - 50;
            alpha = std::clamp(alpha, 0, 200);
            SpriteQuad copy = Grown(quad, float(3 * e) * unit);
            const float raise = 0.000005f * float(3 * e) * unit + 0.00001f;
            copy.topRhw += raise;
            copy.bottomRhw += raise;
            copy.color = Argb(uint8_t(alpha), 0xFFFFFF);
            RenderSpriteQuad(copy, palette, kRenderAdditive);
        }
    }
    if (flags & 0x1000)
        RenderAfterImage(quad, box, palette);
}

void CRenderObject::DrawFlagCopies(const SpriteQuad& quad, const SpriteBox&,
                                   const SprPalette* palette) {
    const uint32_t flags = m_displayFlags;
    if (flags & 0x100) {
        const int c = m_effectCounter;
        int alpha = -1;
        // A short flash: alpha climbs by 50 to 250 at count 5, holds 255 to 8, then drops to 175,
        // 95 and 15. From 12 on alpha stays -1 and nothing is drawn.
        if (c <= 5)
            alpha = 50 * c;
        else if (c <= 8)
            alpha = 255;
        else if (c <= 11)
            alpha = 175 - 80 * (c - 9);
        if (alpha >= 0) {
            SpriteQuad copy = quad;
            copy.color = Argb(uint8_t(alpha), 0xFFFFFF);
            RenderSpriteQuad(copy, palette, kRenderAdditive);
        }
    }
    auto tint = [&](uint32_t rgb) {
        const int f = m_tintFade;
        int alpha = -1;
        // The tint rises to 150 at 10, holds 160 to 20, then fades from 150 at 21 to 5 at 50.
        if (f <= 10)
            alpha = 15 * f;
        else if (f <= 20)
            alpha = 160;
        else if (f <= 50)
            alpha = 255 - 5 * f;
        if (alpha < 0)
            return;
        SpriteQuad copy = quad;
        copy.color = Argb(uint8_t(alpha), rgb);
        RenderSpriteQuad(copy, palette, kRenderAdditive);
        // Queued twice, so the additive tint counts double.
        RenderSpriteQuad(copy, palette, kRenderAdditive);
    };
    if (flags & 0x4000)
        tint(0x0505FF);
    if (flags & 0x40000)
        tint(0xFF0505);
}

void CRenderObject::RenderAfterImage(const SpriteQuad& quad, const SpriteBox&,
                                     const SprPalette* palette) {
    const int c = m_effectCounter;
    const float unit = EffectUnit();
    // Four copies spread out in a cross. At count 10, with a height of 80 and a unit of 1, they
    // sit 40 pixels away with alpha 100; from count 30 on the alpha is 0.
    const float d = float(c) * 0.05f * std::fabs(quad.bottom - quad.top) * unit;
    const uint8_t alpha = uint8_t(std::max(0, 150 - 5 * c));
    const float offsets[4][2] = {{d, 0.0f}, {-d, 0.0f}, {0.0f, d}, {0.0f, -d}};
    for (const auto& o : offsets) {
        SpriteQuad copy = quad;
        copy.left += o[0];
        copy.right += o[0];
        copy.top += o[1];
        copy.bottom += o[1];
        // Raised toward the viewer but held at the near plane, where the device still draws.
        copy.topRhw = std::min(copy.topRhw + 0.1f, kNearRhw);
        copy.bottomRhw = std::min(copy.bottomRhw + 0.1f, kNearRhw);
        copy.color = Argb(alpha, 0xFFFFFF);
        RenderSpriteQuad(copy, palette, kRenderAfterImage);
    }
}

void CRenderObject::RenderRisingImage(const SpriteQuad& quad, const SpriteBox&,
                                      const SprPalette* palette, uint32_t renderKind) {
    const float unit = EffectUnit();
    // Copies of an additive layer switch to plain alpha blending, while other kinds keep their
    // own.
    const uint32_t kind = renderKind == kRenderAdditive ? kRenderAlpha : renderKind;
    for (int k = 5; k <= 20; k += 5) {
        // Four copies, five units apart, share a cycle of 20: at counter 60 they stand at 11, 16,
        // 1 and 6. The counter stays below 200, so one subtraction is enough. Alpha falls to 0 as
        // h nears 20, so the jump back to 0 is not seen.
        float h = float(m_risingCounter) * 0.1f + float(k);
        if (h >= 20.0f)
            h -= 20.0f;
        SpriteQuad copy = Grown(quad, h * unit);
        const float lower = 0.000005f * h * unit + 0.00001f;
        copy.topRhw -= lower;
        copy.bottomRhw -= lower;
        copy.color = Argb(ToByte(100.0f - 5.0f * h), 0xFFFFFF);
        RenderSpriteQuad(copy, palette, kind);
    }
}

void CRenderObject::CalcShakeOffsets(SpriteQuad& quad, const SpriteBox& box, float shift) {
    const float unit = EffectUnit();
    // Each edge draws its own offset of up to 10 units either way, so the sprite is stretched as
    // well as moved.
    auto jitter = [&] { return float(Rand() % 21 - 10) * unit; };
    quad.left = float(box.left) + jitter() + shift;
    quad.top = float(box.top) + jitter();
    quad.right = float(box.right) + jitter() + shift;
    quad.bottom = float(box.bottom) + jitter();
}

void CRenderObject::RenderSpriteQuad(const SpriteQuad& quad, const SprPalette* palette,
                                     uint32_t flags) {
    if (!g_renderer || !quad.image)
        return;
    CTexture* texture = quad.image->texture;
    AtlasRect rect;
    if (texture) {
        const gpu::Texture* gpuTexture = texture->Gpu();
        if (gpuTexture && gpuTexture->Width() && gpuTexture->Height()) {
            // The texture can be larger than the image, so only the covered part is sampled: 48
            // pixels in a 64-wide texture end at 0.75.
            rect.right = float(quad.image->width) / float(gpuTexture->Width());
            rect.bottom = float(quad.image->height) / float(gpuTexture->Height());
        }
    } else {
        if (!palette)
            return;
        texture = g_renderer->FindOrAddSpriteTexture(quad.image, palette, rect);
        if (!texture)
            return;
    }
    // An entry is taken only once a texture is certain, so a quad that cannot be drawn uses none
    // up.
    RenderQuad* entry = g_renderer->AllocQuad();
    if (!entry)
        return;
    const bool rotated = quad.angle != 0.0f;
    // The tables take whole degrees, so any fraction of the angle is dropped.
    const float c = rotated ? GetCos(int32_t(quad.angle)) : 1.0f;
    const float s = rotated ? GetSin(int32_t(quad.angle)) : 0.0f;
    const float cx = (quad.left + quad.right) * 0.5f;
    const float cy = (quad.top + quad.bottom) * 0.5f;
    // The top corners share one 1/w and the bottom ones another: each depth is worked out once,
    // and the four corners are written out, the turn tested once.
    const float topDepth = RhwToDepth(quad.topRhw);
    const float bottomDepth = RhwToDepth(quad.bottomRhw);
    const auto corner = [&](TLVertex& v, float x, float y, float rhw, float depth, float u,
                            float tv, auto turned) {
        if constexpr (decltype(turned)::value) {
            // The turn is about the quad's centre, in pixels. Since y grows downward, a positive
            // angle turns clockwise.
            const float dx = x - cx, dy = y - cy;
            x = cx + c * dx - s * dy;
            y = cy + s * dx + c * dy;
        }
        // The half pixel is added after the turn, so it does not rotate with the corner.
        v.x = x + 0.5f;
        v.y = y + 0.5f;
        v.z = depth;
        v.rhw = rhw;
        v.diffuse = quad.color;
        v.specular = 0xFF000000u;
        v.u = u;
        v.v = tv;
    };
    const auto corners = [&](auto turned) {
        TLVertex* v = entry->quad;
        // The strip needs this order: top left, top right, bottom left, bottom right. Another
        // order would fold the two triangles.
        corner(v[0], quad.left, quad.top, quad.topRhw, topDepth, rect.left, rect.top, turned);
        corner(v[1], quad.right, quad.top, quad.topRhw, topDepth, rect.right, rect.top, turned);
        corner(v[2], quad.left, quad.bottom, quad.bottomRhw, bottomDepth, rect.left, rect.bottom,
               turned);
        corner(v[3], quad.right, quad.bottom, quad.bottomRhw, bottomDepth, rect.right, rect.bottom,
               turned);
    };
    if (rotated)
        corners(std::true_type{});
    else
        corners(std::false_type{});
    // The pointer refers to storage inside the entry itself, so copying the entry elsewhere would
    // leave it pointing at the old one.
    entry->vertices = entry->quad;
    entry->vertexCount = 4;
    entry->primitiveType = gpu::PT_TRIANGLESTRIP;
    entry->texture = texture;
    entry->srcBlend = gpu::BLEND_SRCALPHA;
    entry->destBlend = flags == kRenderAdditive ? gpu::BLEND_ONE : gpu::BLEND_INVSRCALPHA;
    g_renderer->AddPoly(entry, flags);
}

// Each call advances the hover by one step, so calling it more than once per frame would speed up
// the motion.
uint16_t CRenderObject::GetHoverOffset() {
    m_hoverAngle = uint16_t((m_hoverAngle + 2) % 360);
    int target = -1;
    if (m_state == 0 || m_state == 1 || (m_displayFlags & 0x40000))
        target = 20;
    else if (m_state == 6)
        target = 100;
    if (target >= 0) {
        // The height moves toward its target only when the angle is a multiple of 30, at most once
        // in 15 calls. Without a target it sinks by one on every call.
        if (m_hoverAngle % 30 == 0) {
            if (m_hoverHeight < target)
                ++m_hoverHeight;
            else if (m_hoverHeight > target)
                --m_hoverHeight;
        }
    } else if (m_hoverHeight > 0) {
        --m_hoverHeight;
    }
    // The sine bobs by 4 around the height: at height 20 and angle 90 the lift is 24, which a unit
    // of 2 turns into 48 pixels.
    const int lift = int(GetSin(m_hoverAngle) * 4.0f + float(m_hoverHeight));
    const int offset = int(EffectUnit() * float(lift));
    // A negative offset, possible when the height is near 0, becomes 0 instead of wrapping to a
    // large unsigned value.
    return int16_t(offset) < 0 ? 0 : uint16_t(offset);
}

// Adds a circular offset to x and y while flag 0x40 is set. outX and outY are written only for
// kind 1 with the flag on, so callers must give them starting values.
void CRenderObject::GetSpinOffset(int kind, float& x, float& y, float* outX, float* outY) const {
    if (!(m_displayFlags & 0x40))
        return;
    const int c = m_effectCounter;
    float a = 0.0f;
    if (c <= 36) {
        a = 180.0f - GetCos(5 * c) * 180.0f;
        if (a >= 360.0f)
            a -= 360.0f;
    }
    const int deg = int(a);
    const float r = kind == 1 ? 40.0f : 10.0f;
    // The path starts and ends at no offset. With a radius of 10, a quarter turn adds 10 to both x
    // and y, and a half turn adds 0 and 20.
    x += GetSin(deg) * r;
    y += -(GetCos(deg) * r - r);
    if (kind == 1) {
        if (outX)
            *outX = x;
        if (outY)
            *outY = y;
    }
}
