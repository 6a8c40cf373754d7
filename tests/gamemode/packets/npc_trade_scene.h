#pragma once
// The NPC and deal packets against the session's real lists, with noting windows standing in
// for the dialog, menu, shop and deal windows: each notes the messages it gets and the texts
// they carry.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/window_messages.h"
#include "gamemode/game_mode.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "support/fake_clock.h"
#include "support/msg_text_overrides.h"
#include "support/window_fixtures.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "zone_delivery.h"

struct NotingWnd : UIWindow {
    struct Noted {
        int message;
        intptr_t a, b, c;
        std::string text;
    };
    intptr_t SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c,
                     intptr_t) override {
        // The manager's set-up of a made window is not the packets' doing.
        if (message == kWndMsgSetUp)
            return 0;
        // The texts of the page, the menu lines and the partner's name.
        const bool text = message == 26 || message == 27 || message == 50;
        noted.push_back({message, a, b, c, text && a ? reinterpret_cast<const char*>(a) : ""});
        return 0;
    }
    std::vector<int> Messages() const {
        std::vector<int> ids;
        for (const Noted& n : noted)
            ids.push_back(n.message);
        return ids;
    }
    std::vector<Noted> noted;
};

template <int Id> UIWindow* MakeNotingWnd() {
    return new NotingWnd();
}

inline std::vector<uint8_t> Packet(uint16_t id, size_t size) {
    std::vector<uint8_t> bytes(size, 0);
    PacketOut(bytes.data(), size).U16(0, id);
    return bytes;
}

// A writer over a packet made by Packet; the writer zeroes what it covers, so the id is put back.
inline PacketOut Writer(std::vector<uint8_t>& bytes) {
    const uint32_t id = bytes.size() >= 2 ? bytes[0] | bytes[1] << 8 : 0;
    PacketOut out(bytes.data(), bytes.size());
    out.U16(0, id);
    return out;
}

class NpcTradeScene : public ::testing::Test {
protected:
    void SetUp() override {
        m_chat = AddChatWindow();
        Stand<kSayDialogWnd>();
        Stand<kChooseWnd>();
        Stand<kItemShopWnd>();
        Stand<kItemPurchaseWnd>();
        Stand<kItemSellWnd>();
        Stand<kChooseSellBuyWnd>();
        Stand<kExchangeWnd>();
        Stand<kExchangeAcceptWnd>();
        Stand<kMerchantItemWnd>();
        Stand<kMerchantShopMakeWnd>();
        Stand<kMerchantItemShopWnd>();
        Stand<kMerchantItemPurchaseWnd>();
        Stand<kMerchantItemMyShopWnd>();
        m_savedAccount = g_session.m_accountId;
        m_savedMoney = g_session.m_money;
    }
    void TearDown() override {
        for (int id : m_stood)
            SetCatalogueFactory(id, nullptr);
        m_texts.Restore();
        g_windowMgr.RemoveAllWindows();
        g_session.m_inventoryItems.clear();
        g_session.ClearNpcTradeLists();
        g_session.ClearOwnExchangeOffer();
        g_session.ClearPartnerExchangeOffer();
        g_session.ClearCartList();
        g_session.ClearShopMakeList();
        g_session.ClearMerchantShopList();
        g_session.ClearMyShopList();
        g_session.m_accountId = m_savedAccount;
        g_session.m_money = m_savedMoney;
    }
    template <int Id> void Stand() {
        SetCatalogueFactory(Id, &MakeNotingWnd<Id>);
        m_stood.push_back(Id);
    }
    NotingWnd* Window(int id) const { return dynamic_cast<NotingWnd*>(g_windowMgr.GetWindow(id)); }
    NotingWnd* Open(int id) { return dynamic_cast<NotingWnd*>(g_windowMgr.MakeWindow(id)); }
    std::vector<std::string> Lines() const { return ChatTexts(m_chat); }

    FakeClock m_clock{500000};
    CGameMode m_mode;
    ChatLineLog* m_chat = nullptr;
    std::vector<int> m_stood;
    uint32_t m_savedAccount = 0;
    int m_savedMoney = 0;
    MsgTextOverrides m_texts;
};
