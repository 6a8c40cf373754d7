#include "actors/item.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "actors/actor_messages.h"
#include "common/format.h"
#include "files/altitude.h"
#include "platform/clock.h"
#include "render/device/renderer.h"
#include "render/world/actor_pick_node.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/msg_string.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

constexpr float kTickMs = 24.0f;
constexpr float kDropLift = 15.0f;
constexpr float kDropVelocity = -0.6f;
constexpr float kGravity = 0.083f;
// Two ticks of every 92 show the flash.
constexpr int kFlashCycle = 92;
constexpr int kFlashFrom = 90;
constexpr float kMinPickSize = 34.0f;
constexpr float kPickDepthBias = 300.0f;
constexpr int kLabelMsg = 183;

// The decimal value of the leading digits; 0 without any.
int32_t ParseId(const char* text) {
    long long v = 0;
    for (const char* p = text; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        if (v > 0x7FFFFFFF)
            return 0x7FFFFFFF;
    }
    return int32_t(v);
}

} // namespace

CItem::CItem() {
    m_zoom = 1.0f;
    m_hasShadow = 1;
    m_isPickable = 1;
    m_overrideColor = 0xFFFFFF00u;
}

float CItem::GroundHeight() const {
    const CWorld* world = CurrentWorld();
    return world && world->m_attr ? world->m_attr->GetHeight(m_pos.x, m_pos.z) : 0.0f;
}

intptr_t CItem::SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                        intptr_t d) {
    if (message == AM_ENTER_NEW) {
        if (a)
            Enter(*reinterpret_cast<const ItemEntryInfo*>(a));
        return 0;
    }
    return CRenderObject::SendMsg(sender, message, a, b, c, d);
}

void CItem::Enter(const ItemEntryInfo& info) {
    // The id text comes from a packet: never read past its field.
    const std::string idText(
        info.itemIdText,
        std::find(info.itemIdText, info.itemIdText + sizeof info.itemIdText, '\0'));
    m_objectId = info.objectId;
    m_label = idText;
    if (CGameServices* mode = GameServices())
        mode->SubCellToWorld(info.cellX, info.cellY, info.subX, info.subY, m_pos.x, m_pos.z);
    m_pos.y = GroundHeight();
    m_falling = info.falling ? 1 : 0;
    if (m_falling) {
        m_pos.y -= kDropLift;
        m_fallVelocity = kDropVelocity;
    }
    m_startHeight = m_pos.y;

    const std::string base = g_session.GetItemResPath(idText.c_str(), info.identified != 0);
    AssignSpriteRes((base + ".spr").c_str());
    AssignActRes((base + ".act").c_str());

    m_itemId = ParseId(idText.c_str());
    m_itemIdShort = uint16_t(m_itemId);
    m_identified = info.identified;
    m_itemType = info.itemType;
    m_amount = int16_t(info.amount);

    ItemInfo shown;
    shown.m_itemName = idText;
    shown.m_identified = info.identified;
    shown.m_refine = 0;
    // The text is data: used as a format only when it takes exactly a name and then a number.
    const char* format = GetMsgStr(kLabelMsg);
    m_label = FormatMatches(format, "sd")
                  ? FormatString(format, shown.MakeFullName().c_str(), int(info.amount))
                  : std::string(format);
    m_motionStartTime = platform::timeGetTime();
}

bool CItem::OnProcess() {
    const float t = float(platform::timeGetTime() - m_motionStartTime) / kTickMs;
    m_useOverrideColor = (int64_t(t) % kFlashCycle) >= kFlashFrom;
    if (m_falling) {
        m_pos.y = m_startHeight + t * (m_fallVelocity + kGravity * t);
        const float ground = GroundHeight();
        if (ground < m_pos.y) {
            m_pos.y = ground;
            m_falling = 0;
        }
    }
    return true;
}

void CItem::Render(const Matrix& view) {
    if (!m_isVisible)
        return;
    DrawShadow(view, 0.4f * m_zoom);
    DrawBody(view, 0);
}

void CItem::AddPickRect(const SpriteBox& box, float x, float y) {
    if (m_isPickable) {
        // Taken at every pick, not once per run, so that a changed screen size is followed.
        const float ratio = g_renderer ? g_renderer->GetXRatio() : 1.0f;
        const int minimum = int(ratio * kMinPickSize);
        PickEntry* entry = CActorPickNode::NewEntry();
        SetPickRect(*entry, box.left, box.top, box.right, box.bottom, minimum);
        entry->priorityA = entry->priorityB = box.depth + kPickDepthBias;
        entry->id = int(m_objectId);
        entry->job = kPickJob;
        entry->type = PickType::kGroundItem;
        entry->object = this;
        g_actorPicker.AddActor(entry);
    }
    SetScreenPos(x, y);
}
