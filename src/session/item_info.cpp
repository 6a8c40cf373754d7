#include "session/item_info.h"

#include "session/game_session.h"

size_t ItemInfo::GetIdentifiedName(std::string& out) const {
    auto it = g_session.m_identifiedItemNames.find(m_itemId);
    out = it != g_session.m_identifiedItemNames.end() && !it->second.empty() ? it->second : " ";
    return out.size();
}

uint32_t ItemInfo::GetNameColor() const {
    static const uint32_t kByCards[] = {0xADFF2F, 0x00BFFF, 0xFFA500, 0x9400D3};
    if (m_extraCards <= 0)
        return 0;
    return kByCards[m_extraCards > 4 ? 3 : m_extraCards - 1];
}
