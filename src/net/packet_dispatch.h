#pragma once
// Packet dispatch as data: a pump keeps one table of {packet id, handler} rows and looks the
// received id up in it. The context is whatever the pump's handlers work on.

#include <cstdint>
#include <span>

template <class Context> struct PacketHandlerRow {
    uint16_t id;
    void (*handle)(Context& context);
};

// The row of the id, or null when the table has none.
template <class Context>
const PacketHandlerRow<Context>* FindPacketHandler(std::span<const PacketHandlerRow<Context>> rows,
                                                   int id) {
    for (const PacketHandlerRow<Context>& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}
