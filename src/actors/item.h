#pragma once
// An item lying on the ground: its sprite with a shadow, a short yellow flash every 2.2 seconds,
// the upward arc of a drop, and its label (name and amount) for the name balloon.

#include <cstdint>
#include <string>

#include "actors/render_object.h"

// Zero-filled by the sender before use.
struct ItemEntryInfo {
    char itemIdText[32] = {};
    uint32_t objectId = 0;
    int32_t cellX = 0, cellY = 0;
    int32_t subX = 0, subY = 0;
    int32_t falling = 0;
    int32_t amount = 0;
    uint8_t identified = 0;
    uint16_t itemType = 0;
};

class CItem : public CRenderObject {
public:
    // The job every ground item's pick entry carries.
    static constexpr int kPickJob = 25018;

    CItem();
    ~CItem() override = default;

    bool OnProcess() override;
    // Message 4 with an ItemEntryInfo enters the item; every other message is ignored.
    intptr_t SendMsg(CGameObject* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d = 0) override;
    void Render(const Matrix& view) override;
    void AddPickRect(const SpriteBox& box, float x, float y) override;

    std::string m_label;
    uint16_t m_itemIdShort = 0;
    uint8_t m_identified = 0;
    int32_t m_itemId = 0;
    uint32_t m_objectId = 0;
    int32_t m_falling = 0;
    float m_fallVelocity = 0.0f;
    float m_startHeight = 0.0f;
    uint16_t m_itemType = 0;
    // The count the ground packet gave, kept so that a replay can write the item again.
    int16_t m_amount = 0;

private:
    void Enter(const ItemEntryInfo& info);
    float GroundHeight() const;
};
