#include "effects/prim/effect_prim.h"

#include "app/error_msg.h"
#include "common/format.h"
#include "effects/byid/vel_effect.h"
#include "platform/slot_pool.h"
#include "render/device/texture_manager.h"
#include "world/game_services.h"

namespace {

constexpr int kMsgOwnerGone = 24;
constexpr int kMsgPrimGone = 25;
constexpr int kLastPreStepKind = 161;
constexpr uint8_t kStatusIconState = 98;
constexpr uint8_t kAlwaysRunState = 99;
// Most kinds file two to four records a draw.
constexpr size_t kPrefetchedRecords = 4;

SlotPool& PrimSlots() {
    // Never destroyed: a primitive may end after the program's statics are gone.
    static SlotPool* const slots = new SlotPool(sizeof(CEffectPrim));
    return *slots;
}

} // namespace

CEffectPrim::CEffectPrim() = default;

void* CEffectPrim::operator new(size_t bytes, const std::nothrow_t&) noexcept {
    // A class made from this one with members of its own takes the heap.
    if (bytes != sizeof(CEffectPrim))
        return ::operator new(bytes, std::nothrow);
    return PrimSlots().Take();
}

void* CEffectPrim::operator new(size_t bytes) {
    if (void* p = operator new(bytes, std::nothrow))
        return p;
    return ::operator new(bytes);
}

void CEffectPrim::operator delete(void* p) noexcept {
    if (p && !PrimSlots().Give(p))
        ::operator delete(p);
}

CEffectPrim::~CEffectPrim() {
    if (m_owner)
        m_owner->HandleMsg(this, kMsgPrimGone, 0, 0, 0);
}

void CEffectPrim::Init(CVelEffect* owner, int kind, float dx, float dy, float dz) {
    m_owner = owner;
    m_offset.x += dx;
    m_offset.y += dy;
    m_offset.z += dz;
    m_kind = kind;
    if (owner)
        m_origin = owner->m_pos;
    m_pos = m_origin;
    m_variant = 0;
}

void CEffectPrim::HandleMsg(CGameObject*, int message, intptr_t, intptr_t, intptr_t) {
    if (message == kMsgOwnerGone)
        m_owner = nullptr;
}

CTexture* CEffectPrim::TextureAt(int index) const {
    if (!m_textures || index < 0 || index >= m_frameCount || !m_textures[index])
        return &g_blankTexture;
    return m_textures[index];
}

bool CEffectPrim::OnProcess() {
    if (!m_owner)
        return false;
    const KindRow* row = GetKindRow(m_kind);
    bool ungated = false;
    if (m_kind >= 0 && m_kind <= kLastPreStepKind) {
        if (m_kind == 0)
            ungated = int8_t(m_elements[0].state) >= int8_t(kStatusIconState);
        else if (m_kind == 16)
            ungated = m_elements[0].state == kAlwaysRunState;
        else if (row->followsOwner)
            m_pos = m_owner->m_pos;
    }
    if (!ungated && g_frameSteps == 0)
        return true;
    if (!row || !row->legal) {
        // Shown once: the primitive ends with it, instead of living out its life on an error
        // box at every step.
        ErrorMsg(FormatString("Illegal Effect PrimitiveId %d", m_kind).c_str());
        return false;
    }
    if (row->update) {
        const bool result = (this->*row->update)();
        if (row->resultCounts && !result)
            return false;
    }
    ++m_frame;
    return m_frame <= m_lifetime;
}

void CEffectPrim::Render(const Matrix& viewMatrix) {
    if (!m_isVisible)
        return;
    // The draw computes its corners before it writes its first records: their lines are asked
    // for now, to arrive while it does.
    if (const char* records = reinterpret_cast<const char*>(m_polys.FirstBlock()))
        for (size_t at = 0; at < kPrefetchedRecords * sizeof(PrimPoly); at += 64)
            __builtin_prefetch(records + at, 1);
    const KindRow* row = GetKindRow(m_kind);
    if (row && row->draw)
        (this->*row->draw)(viewMatrix);
}
