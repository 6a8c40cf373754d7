/*
 * Runs one effect attached to an owner: it is set up by InitEffect, stepped by OnProcess until its
 * lifetime is used up, and steered by messages in between. The primitives it launches are listed
 * both here and in the world, and each side must be told when the other goes, as they hold plain
 * pointers to each other. The destructor and two messages do that unlinking.
 */
#include "effects/byid/vel_effect.h"

#include <algorithm>
#include <new>

#include "effects/byid/common_frame.h"
#include "effects/byid/effect_dispatch.h"
#include "effects/byid/effect_lifetime.h"
#include "effects/byid/effect_names.h"
#include "effects/prim/effect_prim.h"
#include "effects/prim/prim_world.h"
#include "files/effect_anim.h"
#include "session/game_session.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// Primitive variants that message 143 may set, by the first value.
constexpr intptr_t kVariantFirst = 735;
// Both ends of the range are included.
constexpr intptr_t kVariantLast = 738;

// Message 44's colour presets by the second value (the effect's position holds the colour).
struct ColorPreset {
    intptr_t value;
    float red, green, blue;
    bool setsLifetime; // the third value becomes the lifetime
};
constexpr ColorPreset kColorPresets[] = {
    {128, 250, 150, 150, false}, {130, 200, 200, 0, false},   {250, 200, 200, 0, false},
    {169, 180, 180, 250, false}, {243, 250, 250, 250, true},  {792, 250, 250, 250, false},
    {824, 250, 250, 250, false}, {925, 250, 250, 250, false},
};

// Message 44's position marks by the second value.
struct PositionMark {
    intptr_t value;
    float v;
};
constexpr PositionMark kPositionMarks[] = {{128, -1.0f}, {130, -2.0f}};

// A null address leaves the point as it was; any other must lead to at least three floats.
void ReadPoint(intptr_t at, Vector3d& out) {
    if (const auto* p = reinterpret_cast<const float*>(at))
        out = {p[0], p[1], p[2]};
}

} // namespace

CVelEffect::CVelEffect() = default;

CVelEffect::~CVelEffect() {
    // The primitives were given a pointer to this effect, so they are told before it disappears.
    ReleaseAllPrims();
    if (m_owner)
        m_owner->SendMsg(this, kMsgEffectEnded, 0, 0, 0, 0);
    if (m_strRes)
        m_strRes->Release();
}

// Tells the primitives that their owner is gone but does not delete them; the world's list still
// holds them. A primitive must not answer by removing itself from m_primList, since the loop is
// walking that list.
void CVelEffect::ReleaseAllPrims() {
    for (CEffectPrim* prim : m_primList)
        prim->HandleMsg(nullptr, kEffectMsgOwnerGone, 0, 0, 0);
    m_primList.clear();
    m_prim = nullptr;
}

void CVelEffect::InitEffect(CGameObject* owner, int effectId, float x, float y, float z) {
    m_effectId = effectId;
    m_owner = owner;
    m_ownerObject = dynamic_cast<CRenderObject*>(owner);
    // An owner that is not a render object, or is null, leaves position and angle unchanged.
    if (m_ownerObject) {
        m_pos = m_ownerObject->m_pos;
        m_angleY = m_ownerObject->m_roty;
    }
    m_lifetime = EffectLifetime(effectId);
    m_targetPos.Set(x, y, z);
    char name[kNameBytes];
    ChooseEffectAnimName(effectId, g_session.m_minEffect != 0, name, sizeof name);
    // An empty name means there is no animation to load. The buffer is not initialised here, so
    // ChooseEffectAnimName has to terminate it in every case.
    if (name[0])
        LoadStrEffect(name);
}

bool CVelEffect::OnProcess() {
    if (!m_owner)
        return false;
    // While no steps pass, the frame is held as well, so work tied to a given frame is neither
    // lost nor repeated.
    if (g_frameSteps == 0 && !effect_dispatch::IsAlwaysRun(m_effectId))
        return true;
    effect_frame::ResetOwnerFlags(*this);
    if (!effect_dispatch::RunRow(*this))
        return false;
    // Counted after the routine, which therefore sees frame 0 first. With a lifetime of 3 it runs
    // on frames 0, 1 and 2, and the third call returns false.
    ++m_frame;
    return m_frame < m_lifetime;
}

CEffectPrim* CVelEffect::LaunchEffectPrim(int kind, float dx, float dy, float dz) {
    // Without a world the primitive could never end: none is made.
    CWorld* world = PrimWorld();
    if (!world)
        return nullptr;
    auto* prim = new (std::nothrow) CEffectPrim;
    if (!prim)
        return nullptr;
    prim->Init(this, kind, dx, dy, dz);
    // This entry lets the effect notify the primitive later, and the world's entry below keeps it
    // among the world's objects. The returned pointer must not be deleted by the caller.
    m_primList.push_back(prim);
    world->m_objects.push_back(prim);
    return prim;
}

intptr_t CVelEffect::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                             intptr_t) {
    HandleMsg(sender, message, a, b, c);
    return 0;
}

void CVelEffect::HandleMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c) {
    switch (message) {
    case kEffectMsgSetTarget:
        ReadPoint(a, m_targetPos);
        ReadPoint(b, m_endPos);
        // The id is copied, and the flag marks it as given even when it is 0. Nothing in this
        // handler clears the flag again.
        if (const auto* id = reinterpret_cast<const uint32_t*>(c)) {
            m_linkedActorId = *id;
            m_hasLinkedActorId = true;
        }
        break;
    case kEffectMsgOwnerGone:
        m_owner = nullptr;
        m_ownerObject = nullptr;
        break;
    case kMsgPrimGone:
        // A nonzero first value drops all primitives; zero drops just the sender.
        if (a != 0) {
            ReleaseAllPrims();
        } else if (sender) {
            auto it = std::find(m_primList.begin(), m_primList.end(), sender);
            if (it != m_primList.end())
                m_primList.erase(it);
            // A primitive that has gone is never written through again.
            if (m_prim == sender)
                m_prim = nullptr;
        }
        break;
    case kEffectMsgCount:
        // The two special codes are tested before the plain level, so neither can be taken for
        // one. With the preset code, 243 sets the position to 250, 250, 250 and the lifetime to c;
        // an unlisted value changes nothing.
        if (a == kEffectPresetByValue) {
            for (const ColorPreset& p : kColorPresets)
                if (p.value == b) {
                    m_pos = {p.red, p.green, p.blue};
                    if (p.setsLifetime)
                        m_lifetime = int(c);
                }
        } else if (a == kEffectMarkByValue) {
            for (const PositionMark& m : kPositionMarks)
                if (m.value == b)
                    m_pos = {m.v, m.v, m.v};
        } else {
            m_level = a > kMaxLevel ? kMaxLevel : int(a);
        }
        break;
    case kEffectMsgSource:
        if (const auto* p = reinterpret_cast<const float*>(a))
            std::copy(p, p + 4, m_auxParams);
        break;
    case kEffectMsgSetValue:
        // Takes effect at the next comparison in OnProcess: a value of 5 set at frame 10 ends the
        // effect on its next processed step.
        m_lifetime = int(a);
        break;
    case kEffectMsgIdValue:
        // The first value only opens the gate; the variant stored is the second. Without a current
        // primitive the message is dropped.
        if (a >= kVariantFirst && a <= kVariantLast && m_prim)
            m_prim->m_variant = int32_t(b);
        break;
    default:
        break;
    }
}

void CVelEffect::SetColorOverride(int red, int green, int blue) {
    m_colorOverride[0] = red;
    m_colorOverride[1] = green;
    m_colorOverride[2] = blue;
}
