// How a deal's offers are settled once it has ended, traded or not.

#include "session/game_session.h"

void CGameSession::ApplyExchangeReceived() {
    for (const ItemInfo& item : m_partnerExchangeItems)
        if (item.m_itemIndex != 0 && item.m_count > 0)
            AddInventoryItem(item);
    m_money += m_partnerExchangeMoney;
    ClearPartnerExchangeOffer();
    ClearOwnExchangeOffer();
}

void CGameSession::ReturnExchangeOffer() {
    for (const ItemInfo& item : m_myExchangeItems)
        if (item.m_itemIndex != 0 && item.m_count > 0)
            AddInventoryItem(item);
    m_money += m_myExchangeMoney;
    ClearOwnExchangeOffer();
    ClearPartnerExchangeOffer();
}
