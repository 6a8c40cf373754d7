#pragma once
// Least body of an item lying on the ground until the actor subsystem lands: its item id.

#include <cstdint>

#include "actors/game_object.h"

class CItem : public CGameObject {
public:
    uint32_t m_itemId = 0;
};
