#pragma once
// Least body of an item lying on the ground until the actor subsystem lands: its object id and its
// place.

#include <cstdint>

#include "actors/render_object.h"

class CItem : public CRenderObject {
public:
    uint32_t m_itemId = 0;
};
