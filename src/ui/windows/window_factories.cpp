/*
 * Ties window ids to the code that builds them and to the extra work some of them need. Three
 * tables hold the ties: factories that construct a window, hooks that get a made window and set
 * its state or hand it its saved place, and texture passes for two windows that show pictures
 * beneath their surface. RegisterWindowFactories feeds the tables to the window catalogue row by
 * row. It builds no window itself; the catalogue is given plain function pointers to call later.
 */
#include "ui/windows/window_factories.h"

#include <new>

#include "app/window_messages.h"
#include "session/login_globals.h"
#include "ui/controls/combo_box_wnd.h"
#include "ui/framework/illust_wnd.h"
#include "ui/framework/ime_windows.h"
#include "ui/framework/window_catalogue.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/change_name_wnd.h"
#include "ui/windows/account/loading_wnd.h"
#include "ui/windows/account/login_wnd.h"
#include "ui/windows/account/make_char_wnd.h"
#include "ui/windows/account/notice_wnd.h"
#include "ui/windows/account/second_password_wnd.h"
#include "ui/windows/account/sel_char_for_userver_wnd.h"
#include "ui/windows/account/select_char_wnd.h"
#include "ui/windows/account/select_server_wnd.h"
#include "ui/windows/account/wait_wnd.h"
#include "ui/windows/items/item_drop_cnt_wnd.h"
#include "ui/windows/items/item_wnd.h"
// Item descriptions and notices
#include "ui/windows/items/card_item_illust_wnd.h"
#include "ui/windows/items/item_collection_wnd.h"
#include "ui/windows/items/item_param_change_display_wnd.h"
#include "ui/windows/items/monster_display_wnd.h"
#include "ui/windows/items/notify_item_obtain_wnd.h"
#include "ui/windows/items/notify_wnds.h"
#include "ui/windows/items/quest_detail_wnd.h"
// Skill windows
#include "ui/windows/character/new_skill_list_wnd.h"
#include "ui/windows/character/skill_describe_wnd.h"
#include "ui/windows/character/skill_list_wnd.h"
// NPC dialogs and shared menus
#include "ui/windows/quest/npc/book_wnd.h"
#include "ui/windows/quest/npc/choose_wnd.h"
#include "ui/windows/quest/npc/confirm_boxes.h"
#include "ui/windows/quest/npc/menu_wnd.h"
#include "ui/windows/quest/npc/npc_input_wnd.h"
#include "ui/windows/quest/npc/say_dialog_wnd.h"
// Chat windows
#include "ui/windows/social/auto_message_wnd.h"
#include "ui/windows/social/battle_msg_option_wnd.h"
#include "ui/windows/social/chat_room_make_wnd.h"
#include "ui/windows/social/chat_room_wnd.h"
#include "ui/windows/social/command_list_wnd.h"
#include "ui/windows/social/new_chat_wnd.h"
#include "ui/windows/social/prohibit_list_wnd.h"
#include "ui/windows/social/sub_chat_his_wnd.h"
// Trade and storage windows
#include "ui/windows/items/choose_sell_buy_wnd.h"
#include "ui/windows/items/item_purchase_wnd.h"
#include "ui/windows/items/item_sell_wnd.h"
#include "ui/windows/items/item_shop_wnd.h"
#include "ui/windows/items/item_store_wnd.h"
#include "ui/windows/items/merchant_item_shop_wnd.h"
#include "ui/windows/items/merchant_item_wnd.h"
#include "ui/windows/social/exchange_wnd.h"
// Work windows
#include "ui/windows/items/make_target_wnds.h"
#include "ui/windows/items/pick_list_wnds.h"
#include "ui/windows/items/repair_refine_wnds.h"
#include "ui/windows/items/slot_machine_wnds.h"
// Options, hot keys and the escape menu
#include "ui/windows/character/esc_option_wnd.h"
#include "ui/windows/character/hot_key_wnd.h"
#include "ui/windows/character/option_wnd.h"
#include "ui/windows/character/tip_of_the_day_wnd.h"
// Equipment and the basic panel
#include "ui/windows/character/basic_buttons_wnd.h"
#include "ui/windows/character/basic_info_wnd.h"
#include "ui/windows/character/equip_wnd.h"
// Shortcut bars and status
#include "ui/windows/character/quik_slot_wnd.h"
#include "ui/windows/character/short_cut_wnd.h"
#include "ui/windows/character/status_wnd.h"
// Request boxes
#include "ui/windows/social/exchange_accept_wnd.h"
// Merge, store search, mail and auction windows
#include "ui/windows/items/auction_wnd.h"
#include "ui/windows/items/mail_wnds.h"
#include "ui/windows/items/merge_item_wnd.h"
#include "ui/windows/items/store_search_wnd.h"
// Guild window and its boxes
#include "ui/windows/social/guild/guild_dialogs.h"
#include "ui/windows/social/guild/guild_info_manage_wnd.h"
#include "ui/windows/social/guild/guild_member_manage_wnd.h"
#include "ui/windows/social/guild/guild_notice_wnd.h"
#include "ui/windows/social/guild/guild_position_manage_wnd.h"
#include "ui/windows/social/guild/guild_skill_wnd.h"
#include "ui/windows/social/guild/guild_wnd.h"
// Quest log, quest book and the quest overlay
#include "ui/windows/quest/new_quest_wnd.h"
#include "ui/windows/quest/quest_display.h"
#include "ui/windows/quest/quest_wnd.h"
// Small game windows
#include "ui/windows/character/companion_info_wnds.h"
#include "ui/windows/character/creature_info_wnds.h"
#include "ui/windows/character/emotion_wnds.h"
#include "ui/windows/character/small_dialogs.h"
#include "ui/windows/character/tool_tip_wnd.h"
// Navigation
#include "ui/windows/quest/navigation/navigation_wnd.h"
// Parties and the battleground queue
#include "ui/windows/social/entryqueue/entry_queue_wnds.h"
#include "ui/windows/social/party/messenger_group_wnd.h"
#include "ui/windows/social/party/party_recruit_wnds.h"
#include "ui/windows/social/party/party_setting_wnd.h"
#include "ui/windows/social/party/seek_party_list_wnd.h"
#include "ui/windows/social/party/seek_party_mb_wnd.h"
#include "ui/windows/social/party/seek_party_wnd.h"
// Shop set-up
#include "ui/windows/items/merchant_shop_make_wnd.h"
// Memorial dungeon, stopwatch and web pages
#include "ui/windows/quest/browser/web_browser.h"
#include "ui/windows/quest/map/memorial_dun_wnd.h"
#include "ui/windows/quest/map/stop_watch_wnd.h"
// World map and the minimap strip
#include "ui/windows/quest/map/minimap_zoom_wnd.h"
#include "ui/windows/quest/map/vo_map_wnd.h"

namespace {

// Each class gets a function of its own with the same signature, which lets one table hold them
// all as plain pointers. T needs a constructor that can be called without arguments and must
// derive from UIWindow. Failed allocation gives null instead of an exception, so the caller has to
// be ready for null.
template <class T> UIWindow* Make() {
    return new (std::nothrow) T();
}

// The companion skill lists are built with their kind.
template <int Kind> UIWindow* MakeSkillList() {
    // The kind is a template argument because a factory takes no parameters: each kind becomes a
    // separate function that can stand in a row. The table uses 1 for kHomunSkillListWnd and 2 for
    // kMerSkillListWnd.
    return new (std::nothrow) UISkillListWnd(Kind);
}

// The stall windows are built with their kind: 0 a vending shop, 1 a buying store; the mirrors
// with their mode.
template <class T, int Kind> UIWindow* MakeStall() {
    // One class serves several ids this way. UIMerchantItemShopWnd, for example, is built with 0
    // for kMerchantItemShopWnd and with 1 for kBuyingStoreShopWnd, while UIMerchantMirrorItemWnd
    // also has a row with 2. A wrong number in a row still compiles, so check the kind against the
    // id when adding one.
    return new (std::nothrow) T(Kind);
}

// The sub chat windows of the saved rectangles stand outside the indexed list.
UIWindow* MakeSavedSubChatWnd() {
    // With -1 the window's lookups in m_subChatWndList find no entry, so OnCreate copies no name
    // or options, and Move and Resize write nothing to the list. Its place comes from the record
    // sent with kWndMsgSetUp instead, and StoreInfo writes back to that record.
    return new (std::nothrow) UISubChatHisWnd(-1);
}

// Another player's equipment is the same window, read only; it knows before it is made.
UIWindow* MakeEquipViewWnd() {
    auto* window = new (std::nothrow) UIEquipWnd();
    // The flag is set between construction and handing the window over, so it already holds when
    // OnCreate or any other method is called by the receiver.
    if (window)
        window->m_isOtherPlayer = 1;
    return window;
}

// The guild name box is built with its kind: creating, or confirming a disbanding.
template <int Kind> UIWindow* MakeCreateGuild() {
    // kCreateGuildWnd uses 0 and kCreateGuildWnd2 uses 1. As these are two ids, the catalogue can
    // tell the two boxes apart although they share a class.
    return new (std::nothrow) UICreateGuildWnd(Kind);
}

// The id is a plain int so that a row can use a computed one, such as kItemStoreSubWnd + 3. make
// returns a new window, or null when memory runs out.
struct FactoryRow {
    int id;
    UIWindow* (*make)();
};

// A new window of a fixed id needs its header above and a row here. An id should stand in one row,
// but a class may stand in several: UIPartySettingWnd has two, and UIItemStoreSubWnd has seven,
// from kItemStoreSubWnd to kItemStoreSubWnd + 6, so those seven numbers must stay free of other
// windows. Whisper windows have no row, since they are kept by partner name and not by id.
const FactoryRow kFactories[] = {
    {kSelectServerWnd, Make<UISelectServerWnd>},
    {kLoginWnd, Make<UILoginWnd>},
    {kMakeCharWnd, Make<UIMakeCharWnd>},
    {kSelectCharWnd, Make<UISelectCharWnd>},
    {kWaitWnd, Make<UIWaitWnd>},
    {kLoadingWnd, Make<UILoadingWnd>},
    {kItemWnd, Make<UIItemWnd>},
    {kItemDropCntWnd, Make<UIItemDropCntWnd>},
    {kComboBoxWnd, Make<UIComboBoxWnd>},
    {kCandidateWnd, Make<UICandidateWnd>},
    {kCompositionWnd, Make<UICompositionWnd>},
    {kIllustWnd, Make<UIIllustWnd>},
    {kKeyStrokeWnd, Make<UIKeyStrokeWnd>},
    {kNoticeWnd, Make<UINoticeWnd>},
    {kSelCharForUServerWnd, Make<UISelCharForUServerWnd>},
    {kChangeNameWnd, Make<UIChangeNameWnd>},
    {kSecondPasswordInputWnd, Make<UISecondPasswordInputWnd>},
    {kSecondPasswordEditWnd, Make<UISecondPasswordEditWnd>},
    // Item descriptions and notices
    {kItemCollectionWnd, Make<UIItemCollectionWnd>},
    {kCardItemIllustWnd, Make<UICardItemIllustWnd>},
    {kCombinedCardItemCollectionWnd, Make<UICombinedCardItemCollectionWnd>},
    {kMonsterDisplayWnd, Make<UIMonsterDisplayWnd>},
    {kNotifyLevelUpWnd, Make<UINotifyLevelUpWnd>},
    {kNotifyJobLevelUpWnd, Make<UINotifyJobLevelUpWnd>},
    {kNotifyQuestWnd, Make<UINotifyQuestWnd>},
    {kQuestCallWnd, Make<UInQuest_CallWnd>},
    {kNotifyItemObtainWnd, Make<UINotifyItemObtainWnd>},
    {kItemParamChangeDisplayWnd, Make<UIItemParamChangeDisplayWnd>},
    {kQuestDetailWnd, Make<UIQuestDetailWnd>},
    // Skill windows
    {kNewSkillListWnd, Make<UINewSkillListWnd>},
    {kSkillDescribeWnd, Make<UISkillDescribeWnd>},
    {kSkillNameChangeWnd, Make<UISkillNameChangeWnd>},
    {kHomunSkillListWnd, MakeSkillList<1>},
    {kMerSkillListWnd, MakeSkillList<2>},
    // NPC dialogs and shared menus
    {kSayDialogWnd, Make<UISayDialogWnd>},
    {kChooseWnd, Make<UIChooseWnd>},
    {kChooseWarpWnd, Make<UIChooseWarpWnd>},
    {kMenuWnd, Make<UIMenuWnd>},
    {kNoticeConfirmWnd, Make<UINoticeConfirmWnd>},
    {kGraffiStrboxWnd, Make<UIGraffiStrboxWnd>},
    {kNpcEditDialogWnd, Make<UINpcEditDialogWnd>},
    {kNpcTextEditDialogWnd, Make<UINpcTextEditDialogWnd>},
    {kBookWnd, Make<UIBookWnd>},
    // Chat windows
    {kNewChatWnd, Make<UINewChatWnd>},
    {kSubChatHisWnd, MakeSavedSubChatWnd},
    {kSubChatHisWnd2, MakeSavedSubChatWnd},
    {kBattleMsgOptionWnd, Make<UIBattleMsgOptionWnd>},
    {kSubChatMiniWnd, Make<UISubChatMiniWnd>},
    {kChatRoomMakeWnd, Make<UIChatRoomMakeWnd>},
    {kChatRoomWnd, Make<UIChatRoomWnd>},
    {kPasswordWnd, Make<UIPasswordWnd>},
    {kChatRoomChangeWnd, Make<UIChatRoomChangeWnd>},
    {kProhibitListWnd, Make<UIProhibitListWnd>},
    {kCommandListWnd, Make<UICommandListWnd>},
    {kAutoMessageWnd, Make<UIAutoMessageWnd>},
    // Trade and storage windows
    {kItemShopWnd, Make<UIItemShopWnd>},
    {kItemPurchaseWnd, Make<UIItemPurchaseWnd>},
    {kChooseSellBuyWnd, Make<UIChooseSellBuyWnd>},
    {kItemSellWnd, Make<UIItemSellWnd>},
    {kItemShopWnd2, Make<UIItemShopWnd2>},
    {kItemSellWnd2, Make<UIItemSellWnd2>},
    {kExchangeWnd, Make<UIExchangeWnd>},
    // Work windows
    {kItemIdentifyWnd, Make<UIItemIdentifyWnd>},
    {kItemCompositionWnd, Make<UIItemCompositionWnd>},
    {kMakeTargetListWnd, Make<UIMakeTargetListWnd>},
    {kMakeTargetProcessWnd, Make<UIMakeTargetProcessWnd>},
    {kMakeTargetResultWnd, Make<UIMakeTargetResultWnd>},
    {kPetEggListWnd, Make<UIPetEggListWnd>},
    {kPetTamingDeceiveWnd, Make<UIPetTamingDeceiveWnd>},
    {kMakingArrowListWnd, Make<UIMakingArrowListWnd>},
    {kSelectCartWnd, Make<UISelectCartWnd>},
    {kSpellListWnd, Make<UISpellListWnd>},
    {kItemRepairWnd, Make<UIItemRepairWnd>},
    {kWeaponRefineWnd, Make<UIWeaponRefineWnd>},
    {kCollectionSystemWnd, Make<CUICollectionSystemWnd>},
    // Options, hot keys and the escape menu
    {kOptionWnd, Make<UIOptionWnd>},
    {kDetailLevelWnd, Make<UIDetailLevelWnd>},
    {kEscOptionWnd, Make<UIEscOptionWnd>},
    {kHotKeyWnd, Make<UIHotKeyWnd>},
    {kQuitWnd, Make<UIQuitWnd>},
    {kRestartWnd, Make<UIRestartWnd>},
    {kRebirthWnd, Make<UIRebirthWnd>},
    {kTipOfTheDayWnd, Make<UITipOfTheDayWnd>},
    // Equipment and the basic panel
    {kBasicInfoWnd, Make<UIBasicInfoWnd>},
    {kEquipWnd, Make<UIEquipWnd>},
    {kEquipViewWnd, MakeEquipViewWnd},
    {kButtonsOfBasicWnd, Make<UIButtonsOfBasicWnd>},
    // Shortcut bars and status
    {kShortCutWnd, Make<UIShortCutWnd>},
    {kQuikSlotWnd, Make<UIQuikSlotWnd>},
    {kStatusWnd, Make<UIStatusWnd>},
    {kItemStoreWnd, Make<UIItemStoreWnd>},
    {kItemStoreSubWnd, Make<UIItemStoreSubWnd>},
    {kItemStoreSubWnd + 1, Make<UIItemStoreSubWnd>},
    {kItemStoreSubWnd + 2, Make<UIItemStoreSubWnd>},
    {kItemStoreSubWnd + 3, Make<UIItemStoreSubWnd>},
    {kItemStoreSubWnd + 4, Make<UIItemStoreSubWnd>},
    {kItemStoreSubWnd + 5, Make<UIItemStoreSubWnd>},
    {kItemStoreSubWnd + 6, Make<UIItemStoreSubWnd>},
    {kItemStoreFindWnd, Make<UIItemStoreFindWnd>},
    {kMerchantItemShopWnd, MakeStall<UIMerchantItemShopWnd, 0>},
    {kMerchantItemPurchaseWnd, MakeStall<UIMerchantItemPurchaseWnd, 0>},
    {kBuyingStoreShopWnd, MakeStall<UIMerchantItemShopWnd, 1>},
    {kBuyingStorePurchaseWnd, MakeStall<UIMerchantItemPurchaseWnd, 1>},
    {kMerchantItemWnd, Make<UIMerchantItemWnd>},
    {kMerchantItemMyShopWnd, MakeStall<UIMerchantItemMyShopWnd, 0>},
    {kBuyingStoreMyShopWnd, MakeStall<UIMerchantItemMyShopWnd, 1>},
    {kMerchantMirrorItemWnd, MakeStall<UIMerchantMirrorItemWnd, 0>},
    {kBuyingStoreMirrorItemWnd, MakeStall<UIMerchantMirrorItemWnd, 1>},
    {kMerchantMirrorItemWnd2, MakeStall<UIMerchantMirrorItemWnd, 2>},
    // Request boxes
    {kExchangeAcceptWnd, Make<UIExchangeAcceptWnd>},
    {kJoinPartyAcceptWnd, Make<UIJoinPartyAcceptWnd>},
    {kJoinGuildAcceptWnd, Make<UIJoinGuildAcceptWnd>},
    {kCoupleAcceptWnd, Make<UICoupleAcceptWnd>},
    {kBabyAcceptWnd, Make<UIBabyAcceptWnd>},
    {kJoinFriendAcceptWnd, Make<UIJoinFriendAcceptWnd>},
    {kBabyAcceptWnd2, Make<UIBabyAcceptWnd2>},
    {kStarPlaceAcceptWnd, Make<UIStarPlaceAcceptWnd>},
    {kYourItemWnd, Make<UIYourItemWnd>},
    {kMixAcceptWnd, Make<UIMixAcceptWnd>},
    // Merge, store search, mail and auction windows
    {kMergeItemWnd, Make<CMergeItemWnd>},
    {kSerachStoreInfoWnd, Make<UISerachStoreInfoWnd>},
    {kMailListWnd, Make<UIMailListWnd>},
    {kMailViewWnd, Make<UIMailViewWnd>},
    {kAuctionWnd, Make<UIAuctionWnd>},
    {kAuctionMsgWnd, Make<UIAuctionMsgWnd>},
    {kImgMenuWnd, Make<UIImgMenuWnd>},
    // Guild window and its boxes
    {kGuildInfoManageWnd, Make<UIGuildInfoManageWnd>},
    {kGuildMemberManageWnd, Make<UIGuildMemberManageWnd>},
    {kGuildPositionManageWnd, Make<UIGuildPositionManageWnd>},
    {kGuildSkillWnd, Make<UIGuildSkillWnd>},
    {kGuildBanishedMemberWnd, Make<UIGuildBanishedMemberWnd>},
    {kGuildNoticeWnd, Make<UIGuildNoticeWnd>},
    {kGuildHelperWnd, Make<UIGuildHelperWnd>},
    {kCreateGuildWnd, MakeCreateGuild<0>},
    {kGuildTipWnd, Make<UIGuildTipWnd>},
    {kCreateGuildWnd2, MakeCreateGuild<1>},
    {kGuildLeaveReasonDescWnd, Make<UIGuildLeaveReasonDescWnd>},
    {kGuildBanReasonDescWnd, Make<UIGuildBanReasonDescWnd>},
    // Quest log, quest book and the quest overlay
    {kQuestWnd, Make<UIQuestWnd>},
    {kQuestDisplay, Make<UIQuestDisplay>},
    {kNewQuestWnd, Make<UINewQuestWnd>},
    // Small game windows
    {kAllyGuildAcceptWnd, Make<UIAllyGuildAcceptWnd>},
    {kTalkboxTrapInputWnd, Make<UITalkboxTrapInputWnd>},
    {kMonsterInfoWnd, Make<UIMonsterInfoWnd>},
    {kPetInfoWnd, Make<UIPetInfoWnd>},
    {kHomunInfoWnd, Make<UIHomunInfoWnd>},
    {kMerInfoWnd, Make<UIMerInfoWnd>},
    {kEmotionWnd, Make<UIEmotionWnd>},
    {kEmotionListWnd, Make<UIEmotionListWnd>},
    {kToolTipWnd, Make<UIToolTipWnd>},
    // Navigation
    {kNavigationWnd, Make<UINavigationWnd>},
    // Parties and the battleground queue
    {kPartySettingWnd, Make<UIPartySettingWnd>},
    {kPartySettingWnd2, Make<UIPartySettingWnd>},
    {kPartyInvitationToWnd, Make<UIPartyInvitationToWnd>},
    {kEntryQueueWnd, Make<UIEntryQueueWnd>},
    {kEntryQueueStandByWnd, Make<UIEntryQueueStandByWnd>},
    {kEntryQueueRequestWnd, Make<UIEntryQueueRequestWnd>},
    {kEntryQueueHelpWnd, Make<UIEntryQueueHelpWnd>},
    {kMessengerGroupWnd, Make<UIMessengerGroupWnd>},
    {kFriendOptionWnd, Make<UIFriendOptionWnd>},
    {kPartyRecruitCallWnd, Make<UIPartyRecruitCallWnd>},
    {kPartyRecruitCutWnd, Make<UIPartyRecruitCutWnd>},
    {kPartyRecruitMoneyWnd, Make<UIPartyRecruitMoneyWnd>},
    {kPartyRecruitRecallMsgWnd, Make<UIPartyRecruitRecallMsgWnd>},
    {kPartyBookingHelpWnd, Make<UIPartyBookingHelpWnd>},
    {kSeekPartyListWnd, Make<UISeekPartyListWnd>},
    {kSeekPartyMBWnd, Make<UISeekPartyMBWnd>},
    {kSeekPartyWnd, Make<UISeekPartyWnd>},
    {kSeekPartyMBReMakeWnd, Make<UISeekPartyMBReMakeWnd>},
    // Shop set-up
    {kMerchantShopMakeWnd, MakeStall<UIMerchantShopMakeWnd, 0>},
    {kBuyingStoreMakeWnd, MakeStall<UIMerchantShopMakeWnd, 1>},
    // Memorial dungeon, stopwatch and web pages
    {kMemorialDunWnd, Make<UIMemorialDunWnd>},
    {kStopWatchWnd, Make<UIStopWatchWnd>},
    // World map and the minimap strip
    {kMinimapZoomWnd, Make<UIMinimapZoomWnd>},
    {kVoMapWnd, Make<UIVoMapWnd>},
};

// The character list shows the second-password button only while a second password is set.
void SelectCharMade(int, UIWindow* window) {
    // The cast gives null for a null window as well as for one of another class, so both leave the
    // hook without effect.
    auto* select = dynamic_cast<UISelectCharWnd*>(window);
    if (!select)
        return;
    // State 1 brings back button 371 and leaves 369 and 370 as they are. Every other state hides
    // all three, so a button left over from an earlier state does not stay in view.
    if (g_secondPwdState == 1) {
        select->ShowButton(371);
    } else {
        for (int code : {371, 369, 370})
            select->HideButton(code);
    }
}

// Every opening of a second-password keypad shuffles its keys anew.
void SecondPasswordMade(int id, UIWindow* window) {
    // One hook serves both keypad ids. The edit window is reached through this cast only because
    // it is a UISecondPasswordInputWnd too. The key order comes from g_secondPwdSeed, so the seed
    // must be in place before the window is made. The id then picks the mode: 1 for
    // kSecondPasswordEditWnd, 0 for kSecondPasswordInputWnd.
    if (auto* keypad = dynamic_cast<UISecondPasswordInputWnd*>(window)) {
        keypad->BuildShuffledKeypad(g_secondPwdSeed);
        keypad->SetEditMode(id == kSecondPasswordEditWnd ? 1 : 0);
    }
}

// Every guild page takes its place from the one record of the guild window.
void GuildPageMade(int, UIWindow* window) {
    // Six ids share this hook and one global record, which is how the pages come up in the same
    // place. A page that already has m_info is skipped, so it is not set up a second time. The
    // address of the global is handed over, not a copy, and the global outlives the pages.
    if (auto* page = dynamic_cast<UIGuildWnd*>(window); page && !page->m_info)
        page->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&g_guildWndInfo), 0, 0, 0);
}

// The board and the registration windows take the rectangles they keep for the run.
void SeekPartyListMade(int, UIWindow* window) {
    // The window is used without a test, so this hook must be called with a window that was really
    // made. The address passed is that of the kept record itself, which lets the window refer to
    // it later.
    window->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&SeekPartyListWndInfo()), 0,
                    0, 0);
}

// Stands in two rows, kSeekPartyMBWnd and kSeekPartyMBReMakeWnd, so both windows work from the
// same rectangle: a place written there by one is what the other is given next.
void SeekPartyMBMade(int, UIWindow* window) {
    window->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&SeekPartyMBWndInfo()), 0, 0,
                    0);
}

// The recruitment windows keep their places in records of this run, given once when built.
void SeekPartyMade(int, UIWindow* window) {
    // A window that already holds its record is left alone; sending the set-up again could put it
    // back at the recorded place.
    if (auto* seek = dynamic_cast<UISeekPartyWnd*>(window); seek && !seek->m_savedRect)
        seek->SendMsg(nullptr, kWndMsgSetUp, reinterpret_cast<intptr_t>(&SeekPartyWndInfo()), 0,
                      0, 0);
}

// The id is passed along because one hook may serve several windows. SecondPasswordMade is the one
// that reads it; the others tell what they need from the window.
struct MadeRow {
    int id;
    void (*made)(int, UIWindow*);
};

// Every id here also has a row in kFactories, and an id without special needs is simply absent.
// When a window gets a second id, as the keypad and the registration window have, the hook needs a
// row for each, because nothing is carried over from one id to the other.
const MadeRow kMadeHooks[] = {
    {kSelectCharWnd, SelectCharMade},
    {kSecondPasswordInputWnd, SecondPasswordMade},
    {kSecondPasswordEditWnd, SecondPasswordMade},
    // Guild window and its boxes
    {kGuildInfoManageWnd, GuildPageMade},
    {kGuildMemberManageWnd, GuildPageMade},
    {kGuildPositionManageWnd, GuildPageMade},
    {kGuildSkillWnd, GuildPageMade},
    {kGuildBanishedMemberWnd, GuildPageMade},
    {kGuildNoticeWnd, GuildPageMade},
    // Parties and the battleground queue
    {kSeekPartyListWnd, SeekPartyListMade},
    {kSeekPartyMBWnd, SeekPartyMBMade},
    {kSeekPartyWnd, SeekPartyMade},
    {kSeekPartyMBReMakeWnd, SeekPartyMBMade},
};

// The world map's pictures, fills and arrows lie under its surface.
void WorldMapTextures(UIWindow* window) {
    // The cast guards against a window of another class under this id; such a window, or null,
    // draws nothing here.
    if (auto* map = dynamic_cast<UIVoMapWnd*>(window))
        map->RenderTextures();
}

// The navigation window's target picture shows through its surface.
void NavigationPicture(UIWindow* window) {
    if (auto* navigation = dynamic_cast<UINavigationWnd*>(window))
        navigation->RenderPicture();
}

// Unlike a made hook, a pass is not told the id, so a function shared by several rows would have
// to tell its windows apart by class.
struct TexturePassRow {
    int id;
    void (*pass)(UIWindow*);
};

const TexturePassRow kTexturePasses[] = {
    // Navigation
    {kNavigationWnd, NavigationPicture},
    // World map and the minimap strip
    {kVoMapWnd, WorldMapTextures},
};

} // namespace

// Call this before any of these ids is asked for, since the catalogue learns of the factories and
// hooks here. The tables are constants with static lifetime, so the function pointers stay valid
// for the whole run. The three loops pass every row on without looking for duplicates or null
// entries; keeping the tables free of them is up to whoever edits them.
void RegisterWindowFactories() {
    for (const FactoryRow& row : kFactories)
        RegisterCatalogueFactory(row.id, row.make);
    for (const MadeRow& row : kMadeHooks)
        RegisterCatalogueMadeHook(row.id, row.made);
    // Memorial dungeon, stopwatch and web pages
    InstallWebLinks();
    for (const TexturePassRow& row : kTexturePasses)
        RegisterCatalogueTexturePass(row.id, row.pass);
    RegisterWindowMakers();
}
