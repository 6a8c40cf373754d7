#pragma once
// The shop keeper's question: buy, sell or cancel. Its picture and members are also the base of
// the yes/no request boxes.

#include <cstdint>

#include "ui/framework/frame_wnd.h"

class UITextViewer;

class UIChooseSellBuyWnd : public UIFrameWnd {
public:
    UIChooseSellBuyWnd();
    ~UIChooseSellBuyWnd() override;

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::vector<uint8_t> GetStateData() override;
    intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t d) override;

    int32_t m_npcId = 0;
    UITextViewer* m_textViewer = nullptr;

private:
    void RestoreState(const uint8_t* data, size_t size);
};

// Walks the tagged blocks of a window's replay state: the outer block must carry the first tag
// and fit the buffer; the inner blocks are visited from offset 6 while they fit. False when the
// outer block is refused.
template <class F>
bool WalkStateBlocks(const uint8_t* data, size_t size, uint16_t firstTag, F&& visit);

#include "session/tagged_block.h"

template <class F>
bool WalkStateBlocks(const uint8_t* data, size_t size, uint16_t firstTag, F&& visit) {
    TaggedBlockHeader outer;
    if (!data || !ReadTaggedBlockHeader(data, size, 0, outer) || outer.tag != firstTag)
        return false;
    size_t at = kTaggedBlockHeaderSize;
    TaggedBlockHeader inner;
    while (ReadTaggedBlockHeader(data, size, at, inner)) {
        const size_t body = at + kTaggedBlockHeaderSize;
        if (inner.length > size - body)
            break;
        visit(inner.tag, data + body, size_t(inner.length));
        at = body + inner.length;
    }
    return true;
}
