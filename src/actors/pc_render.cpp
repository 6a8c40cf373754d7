/*
 * Draws a player character once per frame. RenderPc chooses a path by status, visibility and kind
 * of character, BeginDraw projects the position and fills a DrawState, the pieces are placed and
 * drawn with their effects, and FinishDraw leaves the pick rectangle. The DrawState carries scale,
 * box and depth counter through one pass, while members such as the head offset, hover and body
 * blend hand results from one layer to a later one. The order of layers therefore matters:
 * headgear reads the offset the head stored, and the robe borrows the blend mode the body layer
 * recorded.
 */
#include "actors/pc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/lua_host.h"
#include "files/action.h"
#include "files/layered_image.h"
#include "files/palette.h"
#include "files/res_mgr.h"
#include "files/sprite.h"
#include "platform/code_page_convert.h"
#include "render/device/fog.h"
#include "render/device/renderer.h"
#include "render/math/trig_tables.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/status_timers.h"
#include "text/msg_string.h"
#include "world/game_services.h"
#include "world/view.h"

namespace {

constexpr uint32_t kModeLayer = kRenderSprite; // 257
constexpr int kQueryEffectId = 166;

const CView* View() {
    CGameServices* mode = GameServices();
    return mode ? mode->View() : nullptr;
}

// Without a camera the distance of one effect unit per pixel.
float CameraDistance() {
    // A distance of zero takes the fallback too, because Unit and the sinking effect divide by
    // this value.
    const CView* view = View();
    return view && view->m_distance != 0.0f ? view->m_distance : 400.0f;
}

float CameraPitch() {
    const CView* view = View();
    return view ? view->m_latitude : 0.0f;
}

// Pixels per effect unit: 1 at camera distance 400, 2 at 200 and 0.5 at 800, so effect offsets
// shrink with the sprite as the camera draws back.
float Unit() {
    return 400.0f / CameraDistance();
}

// The clamp comes before the shift because an alpha of 256 would otherwise lose its top bit and
// turn fully transparent.
uint32_t White(int alpha) {
    return (uint32_t(std::clamp(alpha, 0, 255)) << 24) | 0xFFFFFFu;
}

// The values are reciprocal depths, so a positive d brings the quad nearer and a negative one
// pushes it back.
void ShiftDepth(SpriteQuad& quad, float d) {
    quad.topRhw += d;
    quad.bottomRhw += d;
}

void MoveDown(SpriteQuad& quad, float d) {
    quad.top += d;
    quad.bottom += d;
}

// A mirrored quad has left greater than right, and the sign keeps it growing outwards: edges 50
// and 10 grown by 2 become 52 and 8.
SpriteQuad GrownBy(const SpriteQuad& q, float g) {
    SpriteQuad out = q;
    const float sign = out.left <= out.right ? 1.0f : -1.0f;
    out.left -= g * sign;
    out.right += g * sign;
    out.top -= g;
    out.bottom += g;
    return out;
}

// Scaling signed distances from the centre keeps a mirrored quad mirrored. Edges 10 and 50 with k
// of 1.01 become 9.8 and 50.2.
SpriteQuad ScaledAboutCentre(const SpriteQuad& q, float k) {
    SpriteQuad out = q;
    const float cx = (q.left + q.right) * 0.5f, cy = (q.top + q.bottom) * 0.5f;
    out.left = cx + (q.left - cx) * k;
    out.right = cx + (q.right - cx) * k;
    out.top = cy + (q.top - cy) * k;
    out.bottom = cy + (q.bottom - cy) * k;
    return out;
}

// Uses g_renderer without a test, so it may be called only after BeginDraw has succeeded. Left and
// right are sorted first because a mirrored quad has them exchanged.
bool OnScreen(const SpriteQuad& q) {
    const CRenderer& r = *g_renderer;
    const float lo = std::min(q.left, q.right), hi = std::max(q.left, q.right);
    return q.top < float(r.m_screenHeight) && q.bottom > 0.0f && lo < float(r.m_screenWidth) &&
           hi > 0.0f;
}

const ActAttachPoint* FirstAttach(const ActMotion& m) {
    return m.attachPoints.empty() ? nullptr : &m.attachPoints[0];
}

// (from - to) of two frames' attach points when both have one of the same kind.
bool AttachDelta(const ActMotion& from, const ActMotion& to, float& dx, float& dy) {
    const ActAttachPoint* a = FirstAttach(from);
    const ActAttachPoint* b = FirstAttach(to);
    // On a missing point or differing kinds dx and dy are left untouched, so a caller must look at
    // the result before adding them.
    if (!a || !b || a->Kind() != b->Kind())
        return false;
    dx = float(a->X() - b->X());
    dy = float(a->Y() - b->Y());
    return true;
}

// Takes the direction as an offset from the base action, not the action number itself.
bool InFrontDirections(int d) {
    return d >= 2 && d <= 5;
}

bool OwnStatus184() {
    return std::any_of(g_statusTimers.begin(), g_statusTimers.end(),
                       [](const StatusTimer& t) { return t.statusId == 184; });
}

// A missing file counts as zero frames, so a frame test against this result also rejects a null
// act.
int FrameCount(const CActRes* act, int action) {
    return act ? int(act->GetAction(action).size()) : 0;
}

} // namespace

// Looks the name up again only when it changed or the manager has unloaded something since, as a
// kept pointer could then be stale. A null result is kept as well, so a missing file is not
// searched for on each drawing. The count is read before the load, so an unload during GetRes
// leads to a new lookup next time.
CRes* CPc::CachedRes::Get(const std::string& name) {
    const uint32_t count = GetResMgr().UnloadCount();
    if (!valid || count != unloadCount || name != key) {
        key = name;
        res = name.empty() ? nullptr : GetResMgr().GetRes(name.c_str());
        unloadCount = count;
        valid = true;
    }
    return res;
}

// ---- Render

void CPc::Render(const Matrix& view) {
    RenderPc(view);
}

// Returns nonzero when something was drawn. The footprint calls come before the visibility tests,
// so the step counter advances for a hidden character too.
int CPc::RenderPc(const Matrix& view) {
    if (m_effectState & (1u << 14))
        MakeFootprints(1);
    if (m_displayFlags & 0x8000)
        MakeFootprints(2);
    // With status 184 in the session's timers, a character that is not fully visible is still
    // drawn, with its colour parts at 0, unless effect bit 6 is set. This has to precede the
    // visibility tests, which would skip such a character.
    if (OwnStatus184() && !(m_isVisible && m_isVisibleBody) && !(m_effectState & (1u << 6))) {
        SetColor(-1, 0, 0, 0);
        return RenderLayers(view, 0);
    }
    if (m_isVisible) {
        const int job = SpriteJobOf();
        // States 3 and 6 cast no shadow, except that job 4048 keeps its shadow in state 6.
        if ((m_state != 6 && m_state != 3) || (m_state == 6 && job == 4048))
            DrawShadow(view, m_zoom);
        if (m_isVisibleBody) {
            if (IsGm2Aid(m_gid))
                return RenderOperator(view);
            if (m_plainSprite) {
                DrawBody(view, 0);
                return m_isDrawn;
            }
            return RenderLayers(view, 0);
        }
    }
    // Reached when the character or its body is hidden. The screen position is still refreshed,
    // though no sprite is drawn.
    UpdateScreenPos(view);
    return 0;
}

// False tells the caller to draw nothing. Without a renderer nothing is changed; with a point that
// cannot be projected the screen position is still stored and the character marked as drawn.
bool CPc::BeginDraw(const Matrix& view, DrawState& s) {
    if (!g_renderer)
        return false;
    CRenderer& r = *g_renderer;
    r.ProjectPoint(m_pos, view, s.x, s.y, s.oow);
    // Written as a negated comparison so that a NaN is rejected along with zero and negative
    // values.
    if (!(s.oow > 0.0f)) {
        SetScreenPos(s.x, s.y);
        m_isDrawn = 1;
        return false;
    }
    s.viewPoint.Transform(m_pos, view);
    // The global sprite scale is divided out here, and a scale of zero counts as 1 to avoid
    // dividing by it.
    m_screenScale = r.GetScreenScale(s.oow) / (g_spriteScale != 0.0f ? g_spriteScale : 1.0f);
    s.shift = r.GetXRatio() * float(m_sprShift) * m_zoom * m_screenScale;
    // The box starts inside out, with left and top at the screen size and right and bottom at 0,
    // so the first piece's edges win each min and max in WidenPickBox.
    s.box = SpriteBox{r.m_screenWidth, r.m_screenHeight, 0, 0, s.oow};
    s.scale = PulsedScale(m_screenScale) * g_session.GetJobSpriteScale(SpriteJobOf());
    // The counters advance here, once per drawing and not per layer, so the layers of one frame
    // share a phase. This one runs from 0 to 180 and then starts again at 0.
    if (m_displayFlags & 0x8)
        m_glowCounter = m_glowCounter >= 180 ? 0 : uint8_t(m_glowCounter + 1);
    if (m_displayFlags & 0x200)
        m_risingCounter = m_risingCounter >= 199 ? 0 : uint8_t(m_risingCounter + 1);
    s.hover = SpriteJobOf() == 4048 ? float(GetHoverOffset()) : 0.0f;
    return true;
}

void CPc::WidenPickBox(DrawState& s, const SpriteBox& box) const {
    if (!m_isPickable)
        return;
    s.box.left = std::min(s.box.left, box.left);
    s.box.top = std::min(s.box.top, box.top);
    s.box.right = std::max(s.box.right, box.right);
    s.box.bottom = std::max(s.box.bottom, box.bottom);
}

// The pick rectangle is added only when a piece was placed. The drawn mark is set either way.
void CPc::FinishDraw(DrawState& s) {
    if (s.any)
        AddPickRect(s.box, s.x, s.y);
    else
        SetScreenPos(s.x, s.y);
    m_isDrawn = 1;
}

// ---- the layered drawing

int CPc::LayerAtSlot(const CImfRes* imf, int slot, int baseAction, int action, int frame) {
    // Without a layer file the two slots it would decide yield -1, which RenderLayers turns into
    // layer 0.
    auto fromImf = [&](int priority) { return imf ? imf->FindLayer(priority, action, frame) : -1; };
    // RenderLayers walks the slots from 7 down to 0. In directions 2 to 5 layer 7 comes first,
    // then the file's priorities 1 and 0, then layers 2 to 6. In the other directions the file's
    // two come first and layers 2 to 7 follow, so layer 7 moves from the start of the order to its
    // end.
    if (InFrontDirections(action - baseAction)) {
        if (slot == 7)
            return 7;
        if (slot == 5 || slot == 6)
            return fromImf(slot - 5);
        return 6 - slot;
    }
    if (slot == 6 || slot == 7)
        return fromImf(slot - 6);
    return 7 - slot;
}

// Picks the frame a layer shows. For jobs 4046 to 4048 layers 1 to 4 may borrow frame 0 of another
// action; useAlt is then 1, and only then does altAction hold a value. DrawLayer needs both to
// read the head's attach point from the same borrowed pose.
const ActMotion* CPc::SelectLayerMotion(int layer, const CActRes* act, int& altAction,
                                        int& useAlt) const {
    useAlt = 0;
    if (!act)
        return nullptr;
    const int job = SpriteJobOf();
    const int a = m_curAction, f = m_curMotion;
    if (job >= 4046 && job <= 4048 && layer >= 1 && layer <= 4) {
        if (a >= 88 && a <= 95 && f >= 3 && f <= 5) {
            // Frames 4 and 5 for sex 0, 3 and 4 for sex 1: the second of each pair is column 1.
            const int first = m_sex == 0 ? 4 : 3;
            if (f == first || f == first + 1) {
                static constexpr int kPose[4][2] = {{6, 5}, {6, 7}, {2, 1}, {2, 3}};
                // Integer division lets two neighbouring actions share a row. Action 90 at frame 5
                // with sex 0 gives row 1, column 1, so altAction is 7.
                altAction = kPose[(a - 88) / 2][f - first];
                useAlt = 1;
            }
        } else if (a >= 96 && f == 1) {
            // Actions 96 and 97 take 0, 98 and 99 take 6, 100 and 101 take 4, and those above take
            // 2.
            altAction = a <= 97 ? 0 : a <= 99 ? 6 : a <= 101 ? 4 : 2;
            useAlt = 1;
        }
        if (useAlt)
            return &act->GetMotion(altAction, 0);
    }
    return &act->GetMotion(a, f);
}

// Adds tiny steps to the reciprocal depth so that layers at nearly the same depth keep a fixed
// order. The weapon gets its step at any camera distance, layers 1 to 4 only below 320.
void CPc::LayerDepthOffset(int layer, SpriteQuad& quad, float topOow, float bottomOow) {
    float offset = 0.0f;
    if (layer == PC_LAYER_WEAPON) {
        offset = 0.00006f;
    } else if (CameraDistance() < 320.0f) {
        static constexpr float kNear[5] = {0.0f, 0.000025f, 0.000027f, 0.00004f, 0.00003f};
        if (layer >= 1 && layer <= 4)
            offset = kNear[layer];
    }
    quad.topRhw = topOow + offset;
    quad.bottomRhw = bottomOow + offset;
    // For body style 1 the layers that pass this test ask a script. Its result is subtracted from
    // the original depth and replaces the offset set above; if the call fails, that offset stays.
    if (m_bodyStyle != 1 || layer == PC_LAYER_WEAPON || (layer >= 2 && layer <= 4))
        return;
    const DataScript fn = layer == PC_LAYER_HEAD ? DataScript::GetHeadOow : DataScript::GetBodyOow;
    double result = 0.0;
    if (LuaCall(g_session.m_luaHost, fn, "ddd>l", m_job, m_curAction, m_curMotion, &result)) {
        quad.topRhw = topOow - float(result);
        quad.bottomRhw = bottomOow - float(result);
    }
}

// Extra copies are drawn here at once, while the quad and mode are only changed for the caller to
// draw afterwards. The copies must come before the moves at the end, which alter the quad they are
// taken from.
void CPc::ApplyLayerEffects(SpriteQuad& quad, const SpriteBox& box, int layer,
                            const SprPalette* palette, uint32_t& mode, float shift) {
    const uint32_t flags = m_displayFlags;
    const float unit = Unit();
    const bool rising = (flags & (0x10000 | 0x20000)) != 0;
    if ((flags & 0x1) && layer <= 4)
        mode = kRenderAdditive;
    if ((flags & 0x2) && layer == PC_LAYER_WEAPON)
        mode = kRenderAdditive;
    if ((flags & 0x4) && layer == PC_LAYER_WEAPON) {
        // The toggle flips each time a weapon quad gets here, so the additional additive copy
        // appears on every second one.
        m_layerEffectToggle ^= 1;
        if (m_layerEffectToggle)
            RenderSpriteQuad(quad, palette, kRenderAdditive);
    }
    if ((flags & 0x8) && !rising && layer <= 4) {
        const float s = GetSin(m_glowCounter);
        // At camera distance 400 the two copies grow by 3 and 5 pixels when the sine is 0, and by
        // 4 and 7 when it is 1. Both are pushed behind the layer by the negative depth shift.
        const float grow[2] = {unit * (s + 3.0f), unit * (2.0f * s + 5.0f)};
        const uint32_t colour[2] = {0x64FFFFFFu, 0x78FFFFFFu};
        for (int k = 0; k < 2; ++k) {
            SpriteQuad copy = GrownBy(quad, grow[k]);
            copy.color = colour[k];
            ShiftDepth(copy, -0.00005f);
            RenderSpriteQuad(copy, palette, kRenderAdditive);
        }
    }
    if ((flags & (0x800 | 0x80000)) && !(flags & 0x20000)) {
        // When both flags are set, 0x800 decides the colour.
        const uint32_t rgb = (flags & 0x800) ? 0x3737FFu : 0x056405u;
        // The quad already has the screen scale and the job's sprite scale.
        for (int t = 1; t <= 2; ++t) {
            SpriteQuad copy = ScaledAboutCentre(quad, 1.0f + 0.01f * float(t));
            // The copies are 1 and 2 percent larger and lie in front of the quad, by 0.000025 for
            // the first and 0.00004 for the second.
            ShiftDepth(copy, 3.0f * float(t) * 5e-6f + 0.00001f);
            copy.color = (uint32_t(m_copyAlpha) << 24) | rgb;
            if (OnScreen(copy))
                RenderSpriteQuad(copy, palette, kRenderAdditive);
        }
    }
    if (!rising) {
        if (flags & 0x1000)
            RenderAfterImage(quad, box, palette);
        if (flags & 0x200)
            RenderRisingImage(quad, box, palette, mode);
    }
    if (flags & 0x2000)
        CalcShakeOffsets(quad, box, shift);
    // The quad climbs 20 units per count and fades as it goes: at 5 it is 100 units up with alpha
    // 155, and from 13 on it is fully transparent.
    if (flags & 0x10000) {
        const int s = m_effectCounter;
        MoveDown(quad, -unit * 20.0f * float(s));
        quad.color = White(std::max(0, 255 - 20 * s));
    }
    // The reverse movement: the quad comes down from 500 units and lands at count 25. It stays
    // invisible up to 10 and then fades in; at 15 it is 200 units up with alpha 85, at 25 it has
    // alpha 255.
    if (flags & 0x20000) {
        const int s = m_tintFade;
        MoveDown(quad, -std::max(0.0f, unit * float(500 - 20 * s)));
        quad.color = White(s <= 9 ? 0 : s <= 25 ? 17 * s - 170 : 255);
    }
    if (m_drawHover != 0.0f)
        MoveDown(quad, -m_drawHover);
    // Sinks every layer by 60 pixels at camera distance 400. Only the body and the layers from the
    // weapon up are turned into faint additive shapes.
    if (flags & 0x100000) {
        if (layer == PC_LAYER_BODY || layer >= PC_LAYER_WEAPON) {
            quad.color = 0x1E373737u;
            mode = kRenderAdditive;
        }
        MoveDown(quad, 24000.0f / CameraDistance());
    }
}

int CPc::RenderLayers(const Matrix& view, int copyFlag) {
    // Each actor's head offset is its own: one player's head never moves another's headgear.
    m_headOffsetX = m_headOffsetY = 0.0f;
    DrawState s;
    if (!BeginDraw(view, s))
        return 0;
    // Stored before the disguise branch because ApplyLayerEffects reads it on both paths.
    m_drawHover = s.hover;
    auto* imf = dynamic_cast<CImfRes*>(m_imfRes.Get(m_imfName));
    if (GetDisguiseId() > 0)
        return RenderDisguise(s);
    // This pass runs before the body layer, so it uses the blend mode left by an earlier drawing.
    RenderRobe(0, s);
    bool headSeen = false;
    int swap = 0;
    for (int slot = 7; slot >= 0; --slot) {
        int i = LayerAtSlot(imf, slot, m_baseAction, m_curAction, m_curMotion);
        int j = -1;
        if (!headSeen) {
            headSeen = i == 1;
        } else if (i == 0) {
            // If the head came before the body, the body trades places with layer 4. With
            // directions 2 to 5 and a file giving head then body, the layers drawn are 7, 1, 4, 0,
            // 3, 2, 5, 6; with body then head they are 7, 0, 1, 4, 3, 2, 5, 6.
            i = 2;
            swap = 1;
        } else if (swap == 1 && i == 2) {
            swap = 2;
            j = 0;
        }
        // Layers 2 and 4 are exchanged, and a number outside 0 to 7 falls back to layer 0.
        if (j < 0)
            j = (i < 0 || i > 7) ? 0 : i == 2 ? 4 : i == 4 ? 2 : i;
        DrawLayer(slot, j, copyFlag, s);
    }
    FinishDraw(s);
    return s.any ? 1 : 0;
}

// Chooses the layer's frame, adds up its offset, places it, and only then applies palette, effects
// and blend mode. The head has to be drawn before layers 2 to 4, which add the offset it stores.
void CPc::DrawLayer(int slot, int j, int copyFlag, DrawState& s) {
    if (IsLayerEmpty(j))
        return;
    const int a = m_curAction;
    // The weapon and the layers after it show only in actions 32 to 39 and 80 to 95.
    if (j >= PC_LAYER_WEAPON && !((a >= 32 && a <= 39) || (a >= 80 && a <= 95)))
        return;
    CActRes* act = m_actResList[size_t(j)];
    CSprRes* spr = m_sprResList[size_t(j)];
    if (j == PC_LAYER_HEAD && (m_effectState & (1u << 11))) {
        act = dynamic_cast<CActRes*>(m_orcFaceAct.Get(OrcFaceName(true)));
        spr = dynamic_cast<CSprRes*>(m_orcFaceSpr.Get(OrcFaceName(false)));
    }
    // Files of one character may differ in length, so a layer whose action has no such frame is
    // left out for this drawing.
    if (!act || !spr || m_curMotion >= FrameCount(act, a))
        return;
    int altAction = 0, useAlt = 0;
    const ActMotion* motion = SelectLayerMotion(j, act, altAction, useAlt);
    CActRes* headAct = m_actResList[PC_LAYER_HEAD];
    if (j >= 2 && j <= 4 && !useAlt) {
        // Headgear may hold several frames for each one of the head. With 3 head frames and 9
        // here, head frame 2 selects frame 6.
        const int q = FrameCount(headAct, a), r = FrameCount(act, a);
        if (q > 0 && q < r && r % q == 0)
            motion = &act->GetMotion(a, (r / q) * m_curMotion);
    }
    if (j == PC_LAYER_TRAIL && motion->eventIndex >= 0) {
        const char* name = act->GetEventName(motion->eventIndex);
        // An event without a wave name plays the one kept from before again.
        if (std::strstr(name, ".wav"))
            std::snprintf(m_pendingSoundName, sizeof m_pendingSoundName, "%s", name);
        // Only marks the sound; it is played later, outside the drawing, by PlayPendingSound.
        m_pendingSound = 1;
    }
    float dx = 0.0f, dy = 0.0f;
    // In body style 1 the script's body offset moves the head as well, and a head of sex 0 adds a
    // second offset of its own. A failed call adds nothing.
    if (j <= 1 && m_bodyStyle == 1) {
        int ex = 0, ey = 0;
        if (LuaCall(g_session.m_luaHost, DataScript::GetBodySprEditInfo, "ddd>dd", m_job, a,
                    m_curMotion, &ex, &ey)) {
            dx = float(ex);
            dy = float(ey);
        }
        if (j == PC_LAYER_HEAD && m_sex == 0) {
            ex = ey = 0;
            if (LuaCall(g_session.m_luaHost, DataScript::GetHeadSprEditInfo, "ddd>dd", m_job, a,
                        m_curMotion, &ex, &ey)) {
                dx += float(ex);
                dy += float(ey);
            }
        }
    }
    if (j == PC_LAYER_HEAD) {
        if (CActRes* bodyAct = m_actResList[PC_LAYER_BODY]) {
            float ax = 0, ay = 0;
            // Shifts the head so that its attach point lands on the body's. A body point at (2,
            // -60) and a head point at (1, -10) add (1, -50).
            if (AttachDelta(bodyAct->GetMotion(a, m_curMotion), *motion, ax, ay)) {
                dx += ax;
                dy += ay;
            }
        }
        m_headOffsetX = dx;
        m_headOffsetY = dy;
    } else if (j >= 2 && j <= 4) {
        int synced = m_curMotion;
        // A frame returned here replaces the one chosen above, so the attach points are compared
        // only afterwards.
        if (const ActMotion* m =
                SyncActionFrame(headAct, act, a, m_curMotion, m_motionStartTime, &synced))
            motion = m;
        if (headAct) {
            const ActMotion& head =
                useAlt ? headAct->GetMotion(altAction, 0) : headAct->GetMotion(a, m_curMotion);
            float ax = 0, ay = 0;
            if (AttachDelta(head, *motion, ax, ay)) {
                dx += ax;
                dy += ay;
            }
        }
        // The gear's own delta is relative to the head, so the head's whole offset is added to
        // follow it.
        dx += m_headOffsetX;
        dy += m_headOffsetY;
    }
    if (j == PC_LAYER_HEAD)
        GetSpinOffset(1, dx, dy, &m_headOffsetX, &m_headOffsetY);
    else if (j >= 2)
        GetSpinOffset(2, dx, dy, nullptr, nullptr);
    // The head's piece is its second; head files whose frames hold the head alone have it first.
    const bool secondPiece = j == PC_LAYER_HEAD && motion->layers.size() > 1;
    const ActLayer& piece = motion->GetLayer(secondPiece ? 1 : 0);
    if (piece.spriteIndex == -1)
        return;
    const SprFrame* image = spr->GetFrame(piece.spriteType, piece.spriteIndex);
    if (!image)
        return;
    SpriteQuad quad;
    SpriteBox box;
    if (!ComputeSpriteRect(slot, s.counter, s.scale, piece, s.x, s.y, s.viewPoint, s.shift, image,
                           quad, box, dx, dy, false))
        return;
    // Only a placed piece uses up a depth index. Layers skipped above leave no gap in the count.
    ++s.counter;
    s.any = true;
    LayerDepthOffset(j, quad, quad.topRhw, quad.bottomRhw);
    // Gear and weapons do not enlarge the area in which the character can be picked.
    if (j <= 1)
        WidenPickBox(s, box);
    // In this style the weapon is placed and takes its depth index, but its quad is not drawn.
    if (j == PC_LAYER_WEAPON && m_bodyStyle == 1)
        return;
    const SprPalette* palette = &spr->m_palette;
    // A separate palette is used only if it loads as one; otherwise the sprite's own stays in
    // place.
    if (j == PC_LAYER_BODY && m_usePalName) {
        if (auto* pal = dynamic_cast<CPaletteRes*>(m_bodyPalRes.Get(m_palName)))
            palette = &pal->m_palette;
    } else if (j == PC_LAYER_HEAD && m_headPalette) {
        if (auto* pal = dynamic_cast<CPaletteRes*>(m_headPalRes.Get(m_headPalName)))
            palette = &pal->m_palette;
    }
    int effectId = kQueryEffectId;
    SendMsg(this, AM_QUERY_EFFECT, reinterpret_cast<intptr_t>(&effectId), 0, 0);
    uint32_t mode = kModeLayer;
    if (j == PC_LAYER_ACCESSORY || j == PC_LAYER_ACCESSORY2)
        mode = kRenderAlpha;
    else if (j == PC_LAYER_ACCESSORY3)
        mode = m_accessory3 == 185 ? 0 : kRenderAlpha;
    ApplyLayerEffects(quad, box, j, palette, mode, s.shift);
    // Comes after the effects so that the copy flag has the last word on the weapon's blend mode.
    if (j == PC_LAYER_WEAPON && copyFlag == 1)
        mode = kRenderAdditive;
    RenderSpriteQuad(quad, palette, mode);
    DrawFlagCopies(quad, box, palette);
    if (j == PC_LAYER_BODY) {
        // Recorded after the effects have changed the mode, and before the robe's second pass,
        // which draws with this value.
        m_bodyBlend = int(mode);
        m_bodyLayerX = piece.x;
        m_bodyLayerY = piece.y;
        RenderRobe(1, s);
    }
}

const std::string& CPc::OrcFaceName(bool act) {
    // Converted once to code page 949 on first use; being static, the strings outlive the
    // references returned.
    static const std::string kAct = CodePageLiteral("이팩트\\orcface.act", 949);
    static const std::string kSpr = CodePageLiteral("이팩트\\orcface.spr", 949);
    return act ? kAct : kSpr;
}

// Every piece of a frame that is on screen, placed; depth index: the piece's own, or one for all.
template <class Each>
void CPc::ForEachPiece(const CActRes& act, const CSprRes& spr, int action, int frame, DrawState& s,
                       Each each, int depthIndex) {
    const ActMotion& motion = act.GetMotion(action, frame);
    for (size_t k = 0; k < motion.layers.size(); ++k) {
        const ActLayer& piece = motion.layers[k];
        const SprFrame* image = spr.GetFrame(piece.spriteType, piece.spriteIndex);
        if (piece.spriteIndex == -1 || !image)
            continue;
        SpriteQuad quad;
        SpriteBox box;
        if (ComputeSpriteRect(int(k), depthIndex >= 0 ? depthIndex : int(k), s.scale, piece, s.x,
                              s.y, s.viewPoint, s.shift, image, quad, box, 0.0f, 0.0f, false))
            each(quad, box);
    }
}

// ---- the robe

bool CPc::IsRobeOnTop() {
    // The robe counts as on top when the script call fails.
    unsigned char onTop = 1;
    if (!LuaCall(g_session.m_luaHost, DataScript::DrawOnTop, "ddddd>b", m_robe, m_sex, m_job,
                 m_curAction, m_curMotion, &onTop))
        return true;
    return onTop != 0;
}

void CPc::RenderRobe(int pass, DrawState& s) {
    if (m_robe < 1 || (m_curAction >= 64 && m_curAction <= 71))
        return;
    // The robe takes its blend mode from the body, so with all three values at -1 there is nothing
    // to take.
    if (m_bodyBlend == -1 && m_bodyLayerX == -1 && m_bodyLayerY == -1)
        return;
    const int onTop = IsRobeOnTop() ? 1 : 0;
    if (pass != onTop) {
        // The pass that does not draw still uses up an index, so the layers that follow get the
        // same depth whichever pass the robe belongs to.
        ++s.counter;
        return;
    }
    std::string sprName, actName;
    g_session.GetRobeSprName(sprName, SpriteJobOf(), m_sex, m_robe, m_bodyStyle);
    g_session.GetRobeActName(actName, SpriteJobOf(), m_sex, m_robe, m_bodyStyle);
    if (!GetResMgr().Exists(sprName.c_str()) || !GetResMgr().Exists(actName.c_str()))
        return;
    auto* spr = dynamic_cast<CSprRes*>(GetResMgr().GetRes(sprName.c_str()));
    auto* act = dynamic_cast<CActRes*>(GetResMgr().GetRes(actName.c_str()));
    if (!spr || !act)
        return;
    // All pieces of the robe share this one depth index, and the counter moves on once after them.
    const int counter = s.counter;
    ForEachPiece(
        *act, *spr, m_curAction, m_curMotion, s,
        [&](SpriteQuad& quad, SpriteBox& box) {
            // Pushes a robe drawn behind the body slightly back. In actions 58 to 61 the next
            // shift is equal and opposite, so the two cancel.
            if (pass == 0 && CameraPitch() >= -40.0f)
                ShiftDepth(quad, -6.5e-6f);
            if (m_curAction >= 58 && m_curAction <= 61)
                ShiftDepth(quad, 6.5e-6f);
            uint32_t mode = uint32_t(m_bodyBlend);
            ApplyLayerEffects(quad, box, PC_LAYER_BODY, &spr->m_palette, mode, s.shift);
            RenderSpriteQuad(quad, &spr->m_palette, uint32_t(m_bodyBlend));
            DrawFlagCopies(quad, box, &spr->m_palette);
        },
        counter);
    ++s.counter;
}

// ---- disguise and operators

int CPc::RenderDisguise(DrawState& s) {
    CActRes* act = m_actResList[PC_LAYER_BODY];
    CSprRes* spr = m_sprResList[PC_LAYER_BODY];
    int action = m_curAction, frame = m_curMotion;
    if (act && (m_state == 3 || m_stateLock)) {
        // State 3 or a locked state holds the last frame of its action, keeping the direction as
        // the offset from the base action. With 5 frames that is frame 4; a missing action gives 0
        // instead of -1.
        action = StateActionGroupSimple(m_state) + (m_curAction - m_baseAction);
        frame = std::max(0, FrameCount(act, action) - 1);
    }
    if (act && spr && !IsLayerEmpty(PC_LAYER_BODY)) {
        ForEachPiece(*act, *spr, action, frame, s, [&](SpriteQuad& quad, SpriteBox& box) {
            s.any = true;
            if (CameraDistance() >= 320.0f)
                ShiftDepth(quad, -2.5e-6f);
            SetSpriteHeightMark(int((quad.bottom - quad.top) / 4.0f));
            WidenPickBox(s, box);
            // The mode is a scratch value: the effects may change it, but the quad is drawn with
            // the plain layer mode.
            uint32_t mode = kModeLayer;
            ApplyLayerEffects(quad, box, PC_LAYER_BODY, &spr->m_palette, mode, s.shift);
            RenderSpriteQuad(quad, &spr->m_palette, kModeLayer);
            DrawFlagCopies(quad, box, &spr->m_palette);
        });
    }
    FinishDraw(s);
    return s.any ? 1 : 0;
}

// Draws the body file alone, without robe, gear or layer effects, though with the separate body
// palette when there is one.
int CPc::RenderOperator(const Matrix& view) {
    DrawState s;
    if (!BeginDraw(view, s))
        return 0;
    CActRes* act = m_actResList[PC_LAYER_BODY];
    CSprRes* spr = m_sprResList[PC_LAYER_BODY];
    if (act && spr && !IsLayerEmpty(PC_LAYER_BODY) && m_curMotion < FrameCount(act, m_curAction)) {
        const SprPalette* palette = &spr->m_palette;
        if (m_usePalName)
            if (auto* pal = dynamic_cast<CPaletteRes*>(m_bodyPalRes.Get(m_palName)))
                palette = &pal->m_palette;
        ForEachPiece(
            *act, *spr, m_curAction, m_curMotion, s, [&](SpriteQuad& quad, SpriteBox& box) {
                s.any = true;
                WidenPickBox(s, box);
                int effectId = kQueryEffectId;
                SendMsg(this, AM_QUERY_EFFECT, reinterpret_cast<intptr_t>(&effectId), 0, 0);
                RenderSpriteQuad(quad, palette, kModeLayer);
            });
    }
    FinishDraw(s);
    return s.any ? 1 : 0;
}
