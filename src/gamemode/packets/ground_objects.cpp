// Items lying on the ground and skill objects on cells: each is found by its id in the world or
// made once, then handed its record; graffiti objects get their text.

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "actors/item.h"
#include "actors/skill.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "world/world.h"

using GroundItemRecord = ItemEntryInfo;
using SkillObjectRecord = SkillUnitEntry;

namespace {

constexpr int kItemEnterMsg = 4;
constexpr int kGraffitiIdMsg = 22;
// Kinds below this make no object of their own when the id is new.
constexpr int kLeastUnitTypeMade = 45;
constexpr int kGraffitiUnitType = 176;
constexpr size_t kGraffitiTextAt = 17, kGraffitiTextSize = 80;
constexpr size_t kSkillObject2TextAt = 19;

struct ItemLayout {
    size_t itemType, identified, x, y, subX, subY, amount; // 0: the layout has no such field
    int32_t dropping;
};
constexpr ItemLayout kLying = {0, 8, 9, 11, 15, 16, 13, 0};
constexpr ItemLayout kFell = {0, 8, 9, 11, 13, 14, 15, 1};
constexpr ItemLayout kFell2 = {8, 10, 11, 13, 15, 16, 17, 1};

void EnterItem(CGameMode& mode, const PacketIn& packet, const ItemLayout& layout) {
    if (!mode.m_world)
        return;
    GroundItemRecord record;
    std::snprintf(record.itemIdText, sizeof record.itemIdText, "%u", unsigned(packet.U16(6)));
    record.objectId = packet.U32(2);
    record.cellX = int16_t(packet.U16(layout.x));
    record.cellY = int16_t(packet.U16(layout.y));
    record.subX = packet.U8(layout.subX);
    record.subY = packet.U8(layout.subY);
    record.falling = layout.dropping;
    record.amount = int16_t(packet.U16(layout.amount));
    record.identified = packet.U8(layout.identified);
    record.itemType = layout.itemType ? packet.U16(layout.itemType) : 0;
    CItem* item = mode.m_world->GetItem(record.objectId);
    if (!item) {
        item = new (std::nothrow) CItem;
        if (!item)
            return;
        mode.m_world->m_objects.push_back(item);
        mode.m_world->m_items.push_back(item);
    }
    item->SendMsg(nullptr, kItemEnterMsg, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
}

SkillObjectRecord ReadUnit(const PacketIn& packet, size_t at) {
    SkillObjectRecord record;
    record.unitId = packet.U32(at);
    record.ownerId = packet.U32(at + 4);
    record.cellX = int16_t(packet.U16(at + 8));
    record.cellY = int16_t(packet.U16(at + 10));
    record.job = packet.U8(at + 12);
    return record;
}

// An id goes into the list once: a second one would outlive the removal of the object.
void KeepUnitId(CGameMode& mode, uint32_t id) {
    if (std::find(mode.m_skillUnitIds.begin(), mode.m_skillUnitIds.end(), int(id)) ==
        mode.m_skillUnitIds.end())
        mode.m_skillUnitIds.push_back(int(id));
}

void ForgetUnitId(CGameMode& mode, uint32_t id) {
    auto it = std::find(mode.m_skillUnitIds.begin(), mode.m_skillUnitIds.end(), int(id));
    if (it != mode.m_skillUnitIds.end())
        mode.m_skillUnitIds.erase(it);
}

// The object of the id, made when the kind asks for one; null when there is none.
CSkill* FindOrMakeUnit(CGameMode& mode, const SkillObjectRecord& record) {
    if (CSkill* unit = mode.m_world->GetSkill(record.unitId))
        return unit;
    if (record.job < kLeastUnitTypeMade)
        return nullptr;
    return mode.MakeSkillUnit(record.unitId, false);
}

void EnterUnit(CSkill* unit, SkillObjectRecord& record) {
    unit->SendMsg(nullptr, CSkill::kMsgEntry, reinterpret_cast<intptr_t>(&record), 0, 0, 0);
}

void MakeGraffiti(CGameMode& mode, const SkillObjectRecord& record, const std::string& text) {
    // An id already on the ground keeps its object; it only takes the new text.
    CSkill* existing = mode.m_world->GetSkill(record.unitId);
    auto* graffiti = existing ? dynamic_cast<CGraffiSkill*>(existing)
                              : static_cast<CGraffiSkill*>(mode.MakeSkillUnit(record.unitId, true));
    if (!graffiti)
        return;
    graffiti->SetGraffiti(nullptr, kGraffitiIdMsg, intptr_t(record.unitId), 0, 0, 0);
    graffiti->SetGraffiti(nullptr, CGraffiSkill::kMsgText, reinterpret_cast<intptr_t>(text.c_str()),
                          record.cellX, record.cellY, 0);
}

} // namespace

void OnItemLying(CGameMode& mode, const PacketIn& packet) {
    EnterItem(mode, packet, kLying);
}

void OnItemFell(CGameMode& mode, const PacketIn& packet) {
    EnterItem(mode, packet, kFell);
}

void OnItemFell2(CGameMode& mode, const PacketIn& packet) {
    EnterItem(mode, packet, kFell2);
}

void OnSkillObject(CGameMode& mode, const PacketIn& packet) {
    if (!mode.m_world)
        return;
    SkillObjectRecord record = ReadUnit(packet, 2);
    record.visible = 1;
    KeepUnitId(mode, record.unitId);
    CSkill* unit = FindOrMakeUnit(mode, record);
    if (!unit)
        return;
    unit->m_ownerId = record.ownerId;
    EnterUnit(unit, record);
}

void OnSkillObjectGraffiti(CGameMode& mode, const PacketIn& packet) {
    if (!mode.m_world)
        return;
    SkillObjectRecord record = ReadUnit(packet, 2);
    record.visible = 1;
    if (packet.U8(16) == 1) {
        MakeGraffiti(mode, record, packet.Text(kGraffitiTextAt, kGraffitiTextSize));
        return;
    }
    KeepUnitId(mode, record.unitId);
    if (CSkill* unit = FindOrMakeUnit(mode, record))
        EnterUnit(unit, record);
}

void OnSkillObject2(CGameMode& mode, const PacketIn& packet) {
    if (!mode.m_world)
        return;
    SkillObjectRecord record = ReadUnit(packet, 4);
    record.range = packet.U8(17);
    record.visible = packet.U8(18);
    if (record.job == kGraffitiUnitType) {
        // A graffiti without a single byte of text is not one.
        if (packet.Length() > kSkillObject2TextAt)
            MakeGraffiti(mode, record,
                         packet.Text(kSkillObject2TextAt, packet.Length() - kSkillObject2TextAt));
        return;
    }
    if (record.ownerId != g_session.m_accountId && record.visible == 0)
        ForgetUnitId(mode, record.unitId);
    else if (record.visible == 1)
        KeepUnitId(mode, record.unitId);
    if (CSkill* unit = FindOrMakeUnit(mode, record))
        EnterUnit(unit, record);
}
