#include "ui/windows/items/merchant_shop_make_wnd.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "replay/replay_mgr.h"

void UIMerchantShopMakeWnd::RecordReplayText(int a, const char* text) {
    if (!CReplayMgr::GetInstance()->IsRecording())
        return;
    std::vector<uint8_t> body(104, 0);
    for (int i = 0; i < 4; ++i)
        body[size_t(i)] = uint8_t(uint32_t(a) >> (8 * i));
    if (text)
        std::memcpy(body.data() + 4, text, std::min<size_t>(std::strlen(text), 100));
    WriteUIRecord(907, m_id, body.data(), body.size(), 42);
}
