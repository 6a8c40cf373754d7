#pragma once
// What the work windows (pick lists, repair, refine, crafting, slot machines) share: requests to
// the current mode, the OK and Cancel buttons, and the walk over their replay state blocks.

#include <cstddef>
#include <cstdint>
#include <vector>

class UIWindow;

// A request to the current mode; 0 without a mode.
intptr_t WorkModeMsg(int message, intptr_t a = 0, intptr_t b = 0);

// The OK (138) and Cancel (139) bitmap buttons at (okX, y) and (cancelX, y).
void MakeOkCancelButtons(UIWindow* parent, int okX, int cancelX, int y);
// The OK button alone.
void MakeOkButton(UIWindow* parent, int x, int y);

// The blocks after the first 6-byte header, in order, until the last tag; other tags are
// skipped by their length and a block running past the end stops the walk. False when the state
// does not start with the first tag.
template <class F>
bool WalkWorkState(const uint8_t* data, size_t size, uint16_t firstTag, uint16_t lastTag,
                   F&& visit);

// A state of the first block, the data blocks and the last block.
void AppendEmptyBlock(std::vector<uint8_t>& out, uint16_t tag);
void AppendU32Block(std::vector<uint8_t>& out, uint16_t tag, uint32_t value);
uint32_t ReadU32(const uint8_t* data);
uint16_t ReadU16(const uint8_t* data);

// Item ids of the elemental stones and the star crumb the forging rules treat apart.
inline bool IsForgeStone(int id) {
    return id >= 994 && id <= 997;
}
inline bool IsForgeSpecial(int id) {
    return id >= 994 && id <= 1000;
}

#include "session/tagged_block.h"

template <class F>
bool WalkWorkState(const uint8_t* data, size_t size, uint16_t firstTag, uint16_t lastTag,
                   F&& visit) {
    TaggedBlockHeader outer;
    if (!data || !ReadTaggedBlockHeader(data, size, 0, outer) || outer.tag != firstTag)
        return false;
    size_t at = kTaggedBlockHeaderSize;
    TaggedBlockHeader inner;
    while (ReadTaggedBlockHeader(data, size, at, inner) && inner.tag != lastTag) {
        const size_t body = at + kTaggedBlockHeaderSize;
        if (inner.length > size - body)
            break;
        visit(inner.tag, data + body, size_t(inner.length));
        at = body + inner.length;
    }
    return true;
}
