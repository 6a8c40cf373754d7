/*
 * Describes windows by id: a constant table holds the rule, size and place for each row, and four
 * arrays indexed by the same id hold the functions that build and serve the windows. Start-up code
 * fills the arrays through the Register calls; later lookups read a row by binary search and an
 * array slot directly. The two halves meet in CatalogueFactory, which wants both a row and a
 * function. A lookup made before its registration yields null. The search relies on the rows
 * standing in ascending id order, so a new row has to go in at its id's position, not at the end.
 */
#include "ui/framework/window_catalogue.h"

#include <algorithm>
#include <iterator>

#include "ui/framework/window_ids.h"

namespace {

using R = WndRule;
using P = WndPlace;

// Builds a row with the rule spelled out, for the rules the shorter helpers below do not cover or
// when a Fresh row lists all four place numbers. What a to d mean depends on the place. For
// example, kSeekPartyListWnd is 550 x 350 with Screen 2, -275, 2, -175: on a 640 x 480 screen x is
// 640 / 2 - 275 = 45 and y is 480 / 2 - 175 = 65, which centres it.
constexpr WndCatalogueEntry E(int id, const char* cls, R rule, int w, int h, P place, int a = 0,
                              int b = 0, int c = 0, int d = 0) {
    // The values are matched to the fields by position, so this list must follow the declaration
    // order of WndCatalogueEntry. The record field comes last and is left out, which keeps it null
    // until a row chains Saved.
    return WndCatalogueEntry{id, cls, rule, w, h, place, a, b, c, d};
}
// Row for a window that is kept and shown again. A divisor of 0 in a Screen place means the near
// edge, with no division: kNotifyJobLevelUpWnd has 0, 0, 1, -43, so on 640 x 480 it sits at x 0
// and y 480 - 43 = 437, the bottom left corner. kNotifyLevelUpWnd has 1, -43, 1, -43 and lands at
// 597, 437, the bottom right corner for its 43 x 43 size.
constexpr WndCatalogueEntry S(int id, const char* cls, int w, int h, P place, int a = 0, int b = 0,
                              int c = 0, int d = 0) {
    // Saved returns a changed copy, so it has to be chained onto this result inside the table; the
    // finished rows are const. Rows may give the same prefix, as kQuestWnd and kNewQuestWnd do,
    // while the kItemStoreSubWnd rows carry the suffixes _0 to _6 to keep their records apart.
    return E(id, cls, R::Singleton, w, h, place, a, b, c, d);
}
// Row for a window that is built anew on each call. It takes no d, so a Fresh window with a Screen
// place and a vertical offset has to be written with E instead.
constexpr WndCatalogueEntry F(int id, const char* cls, int w, int h, P place, int a = 0, int b = 0,
                              int c = 0) {
    // The missing d falls back to E's default of 0. With CentredScaled, c is added after b has
    // been scaled: kTalkboxTrapInputWnd gives 300 and -60, so its top is ScaleScreenY(300) - 60.
    return E(id, cls, R::Fresh, w, h, place, a, b, c);
}
// Row for a window whose size and place come from the script. The class name may be null, as for
// ids 158 and 165 to 167; such an id still has a row, so FindCatalogueEntry finds it and a factory
// registered for it can be returned.
constexpr WndCatalogueEntry L(int id, const char* cls) {
    // The zero size and the Special place are fillers here, since the rule tells the manager to
    // ask the script. Saved can still be chained, as the kQuikSlotWnd row does.
    return E(id, cls, R::LuaPlaced, 0, 0, P::Special);
}

// Sizes and places are laid out for a 640 x 480 screen; the places adapt to the real one.
const WndCatalogueEntry kCatalogue[] = {
    S(kBasicInfoWnd, "UIBasicInfoWnd", 220, 55, P::Fixed, 0, 0).Saved("BASICINFOWNDINFO"),
    S(kNewChatWnd, "UINewChatWnd", 600, -1, P::NotMoved),
    E(kSelectServerWnd, "UISelectServerWnd", R::Fresh, 280, 200, P::CentredScaled, 185, 300, -80,
      0),
    E(kLoginWnd, "UILoginWnd", R::Fresh, 280, 120, P::CentredScaled, 185, 300, 0, 0),
    E(kMakeCharWnd, "UIMakeCharWnd", R::Fresh, 150, 286, P::Centred, 150, 65, 0, 0),
    E(kSelectCharWnd, "UISelectCharWnd", R::Fresh, 576, 358, P::Centred, 33, 65, 0, 0),
    E(kWaitWnd, "UIWaitWnd", R::Fresh, 280, 120, P::CentredScaled, 185, 300, 0, 0),
    S(kLoadingWnd, "UILoadingWnd", 240, 15, P::Screen, 2, -100, 2, 160),
    S(kItemWnd, "UIItemWnd", 280, 120, P::Fixed, 0, 120).Saved("ITEMWNDINFO"),
    F(kToolTipWnd, "UIToolTipWnd", 200, 120, P::CentredScaled, 185, 300),
    S(kEquipWnd, "UIEquipWnd", 280, 167, P::CentredScaled, 185, 300).Saved("EQUIPWNDINFO"),
    S(kStatusWnd, "UIStatusWnd", 280, 103, P::NotMoved).Saved("STATUSWNDINFO"),
    S(kItemCollectionWnd, "UIItemCollectionWnd", 280, 120, P::CentredScaled, 185, 300)
        .Saved("ITEMCOLLECTIONWNDINFO"),
    S(kOptionWnd, "UIOptionWnd", 250, 90, P::CentredScaled, 185, 300).Saved("OPTIONWNDINFO"),
    S(kMinimapZoomWnd, "UIMinimapZoomWnd", 145, 128, P::Screen, 1, -145, 0, 17),
    S(kItemDropCntWnd, "UIItemDropCntWnd", 182, 46, P::CentredScaled, 200, 200),
    S(kSayDialogWnd, "UISayDialogWnd", 280, 180, P::CentredScaled, 200, 100)
        .Saved("SAYDIALOGWNDINFO"),
    S(kChooseWnd, "UIChooseWnd", 280, 120, P::CentredScaled, 200, 300).Saved("CHOOSEWNDINFO"),
    S(kMenuWnd, "UIMenuWnd", 4, 4, P::CentredScaled, 200, 300),
    S(kRestartWnd, "UIRestartWnd", 280, 120, P::CentredScaled, 185, 300),
    F(kNoticeConfirmWnd, "UINoticeConfirmWnd", 280, 120, P::CentredScaled, 185, 300),
    S(kNotifyLevelUpWnd, "UINotifyLevelUpWnd", 43, 43, P::Screen, 1, -43, 1, -43),
    S(kItemShopWnd, "UIItemShopWnd", 280, 120, P::Fixed, 0, 200),
    S(kItemPurchaseWnd, "UIItemPurchaseWnd", 280, 120, P::Fixed, 300, 200),
    S(kItemSellWnd, "UIItemSellWnd", 280, 120, P::Fixed, 300, 200),
    S(kChooseSellBuyWnd, "UIChooseSellBuyWnd", 280, 120, P::CentredScaled, 185, 300),
    S(kComboBoxWnd, "UIComboBoxWnd", 16, 16, P::CentredScaled, 200, 300, 0, 0),
    S(kChatRoomMakeWnd, "UIChatRoomMakeWnd", 280, 120, P::CentredScaled, 185, 300),
    S(kChatRoomWnd, "UIChatRoomWnd", 280, 120, P::CentredScaled, 200, 300),
    S(kPasswordWnd, "UIPasswordWnd", 176, 46, P::CentredScaled, 200, 200),
    S(kChatRoomChangeWnd, "UIChatRoomChangeWnd", 280, 120, P::CentredScaled, 185, 300),
    S(kExchangeWnd, "UIExchangeWnd", 560, 377, P::CentredScaled, 100, 100),
    S(kExchangeAcceptWnd, "UIExchangeAcceptWnd", 280, 120, P::CentredScaled, 200, 200)
        .Saved("EXCHANGEACCEPTWNDINFO"),
    S(kItemStoreWnd, "UIItemStoreWnd", 280, 330, P::CentredScaled, 200, 200)
        .Saved("ITEMSTOREWNDINFO"),
    S(kMessengerGroupWnd, "UIMessengerGroupWnd", 140, 155, P::CentredScaled, 200, 200)
        .Saved("MESSENGERGROUPWNDINFO"),
    S(kJoinPartyAcceptWnd, "UIJoinPartyAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(kShortCutWnd, "UIShortCutWnd", 280, 34, P::CentredScaled, 200, 200).Saved("SHORTCUTWNDINFO"),
    S(kNewSkillListWnd, "UINewSkillListWnd", 560, 400, P::CentredScaled, 50, 50)
        .Saved("SKILLLISTWNDINFO"),
    S(kTipOfTheDayWnd, "UITipOfTheDayWnd", 280, 180, P::CentredScaled, 200, 120),
    S(kChooseWarpWnd, "UIChooseWarpWnd", 280, 120, P::CentredScaled, 200, 300),
    S(kMerchantItemWnd, "UIMerchantItemWnd", 280, 120, P::CentredScaled, 200, 120)
        .Saved("MERCHANTITEMWNDINFO"),
    S(kMerchantShopMakeWnd, "UIMerchantShopMakeWnd", 280, 220, P::CentredScaled, 185, 200)
        .Saved("MERCHANTSHOPMAKEWNDINFO"),
    S(kMerchantMirrorItemWnd, "UIMerchantMirrorItemWnd", 280, 120, P::CentredScaled, 0, 120)
        .Saved("MERCHANTMIRRORITEMWNDINFO"),
    S(kMerchantItemShopWnd, "UIMerchantItemShopWnd", 280, 120, P::Fixed, 0, 200)
        .Saved("MERCHANTITEMSHOPWNDINFO"),
    S(kMerchantItemPurchaseWnd, "UIMerchantItemPurchaseWnd", 280, 120, P::Fixed, 300, 200)
        .Saved("MERCHANTITEMPURCHASEWNDINFO"),
    S(kMerchantItemMyShopWnd, "UIMerchantItemMyShopWnd", 280, 120, P::Fixed, 0, 200)
        .Saved("MERCHANTITEMMYSHOPWNDINFO"),
    S(kSkillDescribeWnd, "UISkillDescribeWnd", 280, 120, P::CentredScaled, 185, 300, -120),
    S(kCardItemIllustWnd, "UICardItemIllustWnd", 300, 417, P::CentredScaled, 0, 0),
    S(kQuitWnd, "UIQuitWnd", 280, 120, P::CentredScaled, 185, 300),
    S(kNotifyJobLevelUpWnd, "UINotifyJobLevelUpWnd", 43, 43, P::Screen, 0, 0, 1, -43),
    S(kItemParamChangeDisplayWnd, "UIItemParamChangeDisplayWnd", 280, 34, P::CentredScaled, 185,
      300, -34)
        .Saved("ITEMPARAMCHANGEDISPLAYWNDINFO"),
    S(kCandidateWnd, "UICandidateWnd", 292, 34, P::Special),
    S(kCompositionWnd, "UICompositionWnd", 34, 34, P::Fixed),
    S(kPartySettingWnd, "UIPartySettingWnd", 130, 245, P::CentredScaled, 200, 120)
        .Saved("PARTYSETTINGWNDINFO"),
    S(kSkillNameChangeWnd, "UISkillNameChangeWnd", 280, 48, P::Centred, 185, 180),
    S(kNpcEditDialogWnd, "UINpcEditDialogWnd", 176, 46, P::CentredScaled, 200, 200),
    S(kDetailLevelWnd, "UIDetailLevelWnd", 260, 200, P::CentredScaled, 200, 200)
        .Saved("DETAILLEVELWNDINFO"),
    S(kNotifyItemObtainWnd, "UINotifyItemObtainWnd", 180, 32, P::CentredX, 220, 51),
    E(kGuildWnd, nullptr, R::Reached, 0, 0, P::Special),
    S(kGuildInfoManageWnd, "UIGuildInfoManageWnd", 400, 317, P::Fixed, 0, 147),
    S(kGuildMemberManageWnd, "UIGuildMemberManageWnd", 400, 317, P::Fixed, 0, 147),
    S(kGuildPositionManageWnd, "UIGuildPositionManageWnd", 400, 317, P::Fixed, 0, 147),
    S(kGuildSkillWnd, "UIGuildSkillWnd", 400, 317, P::Fixed, 0, 147),
    S(kGuildBanishedMemberWnd, "UIGuildBanishedMemberWnd", 400, 317, P::Fixed, 0, 147),
    S(kGuildNoticeWnd, "UIGuildNoticeWnd", 400, 317, P::Fixed, 0, 147),
    S(kGuildTotalInfoWnd, "UIGuildTotalInfoWnd", 400, 317, P::Fixed, 0, 147),
    S(kFriendOptionWnd, "UIFriendOptionWnd", 213, 90, P::CentredScaled, 200, 120)
        .Saved("FRIENDOPTIONWNDINFO"),
    E(kMessengerTabWnd, nullptr, R::Reached, 0, 0, P::Special),
    S(kJoinGuildAcceptWnd, "UIJoinGuildAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(kAllyGuildAcceptWnd, "UIAllyGuildAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(kItemIdentifyWnd, "UIItemIdentifyWnd", 200, 200, P::CentredScaled, 200, 200)
        .Saved("ITEMIDENTIFYWNDINFO"),
    S(kItemCompositionWnd, "UIItemCompositionWnd", 200, 200, P::CentredScaled, 200, 200)
        .Saved("ITEMCOMPOSITIONWNDINFO"),
    S(kGuildLeaveReasonDescWnd, "UIGuildLeaveReasonDescWnd", 280, 80, P::CentredScaled, 200, 120),
    S(kGuildBanReasonDescWnd, "UIGuildBanReasonDescWnd", 280, 80, P::CentredScaled, 200, 120),
    F(kMonsterInfoWnd, "UIMonsterInfoWnd", 400, 200, P::Fixed, 0, 0),
    S(kIllustWnd, "UIIllustWnd", 4, 4, P::CentredScaled, 200, 120, 0, 0),
    S(kMakeTargetListWnd, "UIMakeTargetListWnd", 280, 150, P::CentredScaled, 185, 300, -60),
    S(kMakeTargetProcessWnd, "UIMakeTargetProcessWnd", 280, 150, P::CentredScaled, 185, 300, -60),
    S(kMakeTargetResultWnd, "UIMakeTargetResultWnd", 280, 120, P::CentredScaled, 185, 300, -60),
    S(kCombinedCardItemCollectionWnd, "UICombinedCardItemCollectionWnd", 280, 120, P::CentredScaled,
      185, 300)
        .Saved("COMBINEDCARDITEMCOLLECTIONWNDINFO"),
    F(kTalkboxTrapInputWnd, "UITalkboxTrapInputWnd", 280, 120, P::CentredScaled, 185, 300, -60),
    S(kKeyStrokeWnd, "UIKeyStrokeWnd", 60, 18, P::CentredScaled, 185, 300, -60, 0),
    S(kEmotionWnd, "UIEmotionWnd", 375, 260, P::CentredScaled, 185, 300, -60),
    S(kEmotionListWnd, "UIEmotionListWnd", 246, 330, P::CentredScaled, 185, 400, -60),
    S(kPetInfoWnd, "UIPetInfoWnd", 280, 160, P::CentredScaled, 185, 400, -60),
    S(kPetEggListWnd, "UIPetEggListWnd", 200, 200, P::CentredScaled, 200, 200),
    S(kPetTamingDeceiveWnd, "UIPetTamingDeceiveWnd", 196, 256, P::Screen, 2, -98, 2, -128),
    E(kNoticeWnd, "UINoticeWnd", R::Fresh, 600, 400, P::Centred, 33, 40, 0, 0),
    S(kMakingArrowListWnd, "UIMakingArrowListWnd", 200, 200, P::CentredScaled, 200, 200),
    S(kSelectCartWnd, "UISelectCartWnd", 385, 98, P::CentredScaled, 200, 200),
    S(kSpellListWnd, "UISpellListWnd", 200, 200, P::CentredScaled, 200, 200),
    S(kNpcTextEditDialogWnd, "UINpcTextEditDialogWnd", 346, 46, P::CentredScaled, 200, 200),
    F(kGraffiStrboxWnd, "UIGraffiStrboxWnd", 280, 120, P::CentredScaled, 185, 300, -60),
    S(kProhibitListWnd, "UIProhibitListWnd", 500, 400, P::CentredScaled, 100, 100),
    S(kCoupleAcceptWnd, "UICoupleAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(kBabyAcceptWnd, "UIBabyAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(kBookWnd, "UIBookWnd", 600, 420, P::CentredScaled, 0, 0),
    S(kItemRepairWnd, "UIItemRepairWnd", 280, 150, P::CentredScaled, 185, 300, -60),
    S(kJoinFriendAcceptWnd, "UIJoinFriendAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(kBabyAcceptWnd2, "UIBabyAcceptWnd2", 280, 120, P::CentredScaled, 200, 200),
    S(kWeaponRefineWnd, "UIWeaponRefineWnd", 280, 150, P::CentredScaled, 185, 300, -60),
    S(kCommandListWnd, "UICommandListWnd", 250, 200, P::CentredScaled, 400, 200),
    S(kHomunInfoWnd, "UIHomunInfoWnd", 280, 180, P::CentredScaled, 185, 400, -60),
    S(kHomunSkillListWnd, "UISkillListWnd", 280, 120, P::CentredScaled, 200, 200)
        .Saved("SKILLLISTWNDINFO"),
    S(kAutoMessageWnd, "UIAutoMessageWnd", 280, 48, P::Centred, 185, 180),
    S(kMailListWnd, "UIMailListWnd", 300, 400, P::CentredScaled, 100, 100),
    S(kMailViewWnd, "UIMailViewWnd", 300, 400, P::CentredScaled, 400, 100),
    S(kStarPlaceAcceptWnd, "UIStarPlaceAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(kAuctionWnd, "UIAuctionWnd", 550, 300, P::CentredScaled, 200, 100),
    S(kAuctionMsgWnd, "UIAuctionMsgWnd", 236, 161, P::CentredScaled, 300, 130),
    S(kImgMenuWnd, "UIImgMenuWnd", 16, 16, P::CentredScaled, 200, 300),
    S(kMerInfoWnd, "UIMerInfoWnd", 280, 180, P::CentredScaled, 185, 400, -60),
    S(kMerSkillListWnd, "UISkillListWnd", 280, 120, P::CentredScaled, 200, 200)
        .Saved("SKILLLISTWNDINFO"),
    E(kSelCharForUServerWnd, "UISelCharForUServerWnd", R::Fresh, 540, 400, P::Special),
    S(kChangeNameWnd, "UIChangeNameWnd", 184, 105, P::Centred, 260, 180, 0, 0),
    S(kRebirthWnd, "UIRebirthWnd", 280, 143, P::CentredScaled, 185, 300),
    S(kSubChatHisWnd, "UISubChatHisWnd", 300, 95, P::NotMoved).Saved("SUBCHATWNDST"),
    S(kSubChatHisWnd2, "UISubChatHisWnd", 300, 95, P::NotMoved).Saved("SUBCHATWNDBT"),
    S(kBattleMsgOptionWnd, "UIBattleMsgOptionWnd", 280, 200, P::CentredScaled, 400, 200),
    S(kSubChatMiniWnd, "UISubChatMiniWnd", 5, 5, P::NotMoved),
    S(kQuestWnd, "UIQuestWnd", 600, 422, P::Fixed, 0, 120).Saved("QUESTWNDINFO"),
    S(kQuestDetailWnd, "UIQuestDetailWnd", 350, 375, P::CentredScaled, 10, 50),
    S(kMemorialDunWnd, "UIMemorialDunWnd", 200, 150, P::Special),
    S(kYourItemWnd, "UIYourItemWnd", 280, 120, P::CentredScaled, 200, 200),
    S(kEquipViewWnd, "UIEquipWnd", 280, 167, P::CentredScaled, 185, 300),
    S(kVoMapWnd, "UIVoMapWnd", -1, -1, P::Fixed, 0, 0),
    S(kNotifyQuestWnd, "UINotifyQuestWnd", 43, 43, P::Screen, 1, -43, 1, -43),
    S(kItemStoreSubWnd, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200)
        .Saved("ITEMSTOREWNDINFO_0"),
    S(kItemStoreSubWnd + 1, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200)
        .Saved("ITEMSTOREWNDINFO_1"),
    S(kItemStoreSubWnd + 2, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200)
        .Saved("ITEMSTOREWNDINFO_2"),
    S(kItemStoreSubWnd + 3, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200)
        .Saved("ITEMSTOREWNDINFO_3"),
    S(kItemStoreSubWnd + 4, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200)
        .Saved("ITEMSTOREWNDINFO_4"),
    S(kItemStoreSubWnd + 5, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200)
        .Saved("ITEMSTOREWNDINFO_5"),
    S(kItemStoreSubWnd + 6, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200)
        .Saved("ITEMSTOREWNDINFO_6"),
    S(kItemStoreFindWnd, "UIItemStoreFindWnd", 140, 145, P::CentredScaled, 200, 200)
        .Saved("ITEMSTOREFINDWNDINFO"),
    S(kEscOptionWnd, "UIEscOptionWnd", 280, 143, P::CentredScaled, 185, 300),
    L(kHotKeyWnd, "UIHotKeyWnd"),
    E(kEntryQueueWnd, "UIEntryQueueWnd", R::Found, 350, 350, P::NotMoved)
        .Saved("BATTLEFIELDWNDINFO"),
    L(158, nullptr),
    L(kQuikSlotWnd, "UIQuikSlotWnd").Saved("QUICKSLOTWNDINFO"),
    S(kItemShopWnd2, "UIItemShopWnd2", 280, 120, P::Fixed, 0, 200),
    S(kItemSellWnd2, "UIItemSellWnd2", 280, 120, P::Fixed, 300, 200),
    S(kMixAcceptWnd, "UIMixAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(kSeekPartyWnd, "UISeekPartyWnd", 152, 199, P::CentredScaled, 200, 200),
    L(165, nullptr),
    L(166, nullptr),
    L(167, nullptr),
    S(kSeekPartyMBWnd, "UISeekPartyMBWnd", 360, 90, P::CentredScaled, 200, 200),
    E(kSeekPartyListWnd, "UISeekPartyListWnd", R::Toggle, 550, 350, P::Screen, 2, -275, 2, -175),
    E(kPartyBookingHelpWnd, "UIPartyBookingHelpWnd", R::SingleUntilClosed, 400, 230, P::Screen, 2,
      -160, 2, -100),
    S(kBuyingStoreMakeWnd, "UIMerchantShopMakeWnd", 330, 249, P::CentredScaled, 185, 200)
        .Saved("BUYINGSTOREMAKEWNDINFO"),
    S(kBuyingStoreMirrorItemWnd, "UIMerchantMirrorItemWnd", 280, 120, P::CentredScaled, 0, 120)
        .Saved("BUYINGSTOREMIRRORITEMWNDINFO"),
    S(kBuyingStoreMyShopWnd, "UIMerchantItemMyShopWnd", 280, 120, P::Fixed, 0, 200)
        .Saved("BUYINGSTOREITEMMYSHOPWNDINFO"),
    S(kBuyingStoreShopWnd, "UIMerchantItemShopWnd", 350, 120, P::Fixed, 0, 200)
        .Saved("BUYINGSTOREITEMSHOPWNDINFO"),
    S(kBuyingStorePurchaseWnd, "UIMerchantItemPurchaseWnd", 280, 120, P::Fixed, 300, 200)
        .Saved("BUYINGSTOREITEMSELLWNDINFO"),
    S(kMerchantMirrorItemWnd2, "UIMerchantMirrorItemWnd", 280, 120, P::Fixed, 300, 0)
        .Saved("BUYINGSTOREMIRRORSELLLISTWNDINFO"),
    L(kSerachStoreInfoWnd, "UISerachStoreInfoWnd"),
    L(kButtonsOfBasicWnd, "UIButtonsOfBasicWnd"),
    L(183, nullptr),
    F(kSelectReplayDataWnd, "UISelectReplayDataWnd", 280, 311, P::Centred, 180, 80),
    E(kReplayControlWnd, "UIReplayControlWnd", R::SingleUntilClosed, 197, 138, P::BottomRight),
    L(191, nullptr),
    S(kCollectionSystemWnd, "CUICollectionSystemWnd", 196, 256, P::Screen, 2, -98, 2, -128),
    E(kReplayRECControlWnd, "UIReplayRECControlWnd", R::SingleUntilClosed, 194, 34, P::Centred, 259,
      230),
    S(kSecondPasswordInputWnd, "UISecondPasswordInputWnd", 540, 365, P::Special),
    S(kSecondPasswordEditWnd, "UISecondPasswordEditWnd", 540, 365, P::Special),
    S(kMonsterDisplayWnd, "UIMonsterDisplayWnd", 100, 150, P::CentredScaled, 0, 0),
    E(kStopWatchWnd, "UIStopWatchWnd", R::SingleUntilClosed, 167, 93, P::Special),
    E(kNavigationWnd, "UINavigationWnd", R::SingleUntilClosed, 375, 179, P::Special),
    E(kQuestDisplay, "UIQuestDisplay", R::Reached, 250, 400, P::Special),
    S(kNewQuestWnd, "UINewQuestWnd", 600, 422, P::Fixed, 0, 120).Saved("QUESTWNDINFO"),
    S(kQuestCallWnd, "UInQuest_CallWnd", 43, 43, P::Screen, 1, -187, 0, 59),
    E(kPartyRecruitMoneyWnd, "UIPartyRecruitMoneyWnd", R::SingleUntilClosed, 320, 100,
      P::CentredScaled, 200, 200),
    S(kPartyRecruitCallWnd, "UIPartyRecruitCallWnd", 152, 199, P::CentredScaled, 200, 200),
    S(kPartyRecruitCutWnd, "UIPartyRecruitCutWnd", 152, 199, P::CentredScaled, 200, 200),
    E(kSeekPartyMBReMakeWnd, "UISeekPartyMBReMakeWnd", R::Toggle, 360, 90, P::CentredScaled, 200,
      200),
    E(kPartyRecruitRecallMsgWnd, "UIPartyRecruitRecallMsgWnd", R::Toggle, 300, 130,
      P::CentredScaled, 200, 200),
    S(kPartySettingWnd2, "UIPartySettingWnd", 130, 220, P::CentredScaled, 200, 120)
        .Saved("PARTYSETTINGWNDINFO"),
    S(kPartyInvitationToWnd, "UIPartyInvitationToWnd", 150, 100, P::CentredScaled, 200, 120),
    E(kEntryQueueStandByWnd, "UIEntryQueueStandByWnd", R::Found, 0, 0, P::NotMoved),
    E(kEntryQueueRequestWnd, "UIEntryQueueRequestWnd", R::Found, 0, 0, P::NotMoved),
    E(kEntryQueueHelpWnd, "UIEntryQueueHelpWnd", R::Found, 100, 100, P::NotMoved),
    S(kGuildHelperWnd, "UIGuildHelperWnd", 200, 100, P::Centred, 220, 120)
        .Saved("GUILDHELPERWNDINFO"),
    S(kCreateGuildWnd, "UICreateGuildWnd", 150, 100, P::Centred, 200, 120),
    S(kGuildTipWnd, "UIGuildTipWnd", 330, 230, P::NotMoved),
    S(kCreateGuildWnd2, "UICreateGuildWnd", 150, 100, P::Centred, 200, 120),
    E(kMergeItemWnd, "CMergeItemWnd", R::Found, 1, 1, P::Special),
};

using Factory = UIWindow* (*)();
// Indexed directly by window id, not by row position. The array is zeroed before any constructor
// of a global runs, so an id that nobody registers reads as null and an early registration is not
// wiped later.
Factory g_factories[256] = {};
Factory g_factoryStandIns[256] = {};
using MadeHook = void (*)(int, UIWindow*);
// One slot per id: a second registration replaces the first, it does not add to it. The hook is
// passed the id as well as the window, so one function can serve several ids.
MadeHook g_madeHooks[256] = {};
using TexturePass = void (*)(UIWindow*);
// Also one slot per id, but the function gets only the window, so a pass shared between ids has to
// tell them apart from the window itself.
TexturePass g_texturePasses[256] = {};

// The bounds check in front of the array accesses below. It measures g_factories alone, so the
// other three arrays must keep the same length: if one were shorter, an id that passes here could
// index beyond its end.
bool InTable(int id) {
    // Ids 0 to 255 pass; -1 and 256 do not. The size is cast to int so that the comparison stays
    // signed.
    return id >= 0 && id < int(std::size(g_factories));
}

} // namespace

// Stores the factory without looking for a row, so registering an id that has none succeeds
// quietly, yet CatalogueFactory still answers null for it. The last registration for an id wins,
// and null clears the slot.
void RegisterCatalogueFactory(int id, UIWindow* (*make)()) {
    // An id outside the array is dropped without any report to the caller.
    if (InTable(id))
        g_factories[id] = make;
}

// Takes precedence over the registered factory for as long as it is set, whichever of the two was
// stored first. The slot stays set until it is cleared with null, so a test that leaves one behind
// affects later lookups of that id.
void SetCatalogueFactory(int id, UIWindow* (*make)()) {
    if (InTable(id))
        g_factoryStandIns[id] = make;
}

// Returns the function that makes the window, not a window; nothing is built here. The lookup goes
// by id and not by class name, so ids that share a class, such as kEquipWnd and kEquipViewWnd with
// UIEquipWnd, each need their own registration. Callers must check for null before calling the
// result.
UIWindow* (*CatalogueFactory(int id))() {
    // Two separate reasons for null: the id does not fit the arrays, or it fits but the table has
    // no row for it. The range test comes first, so the binary search is skipped for ids that
    // could not be indexed anyway. A row with an id above 255 would be found by FindCatalogueEntry
    // but would get no factory here.
    if (!InTable(id) || !FindCatalogueEntry(id))
        return nullptr;
    return g_factoryStandIns[id] ? g_factoryStandIns[id] : g_factories[id];
}

// Like the factories, hooks are stored with no check for a row, and an id out of range is ignored.
// Passing null removes the hook.
void RegisterCatalogueMadeHook(int id, void (*made)(int id, UIWindow* window)) {
    if (InTable(id))
        g_madeHooks[id] = made;
}

// Only hands the hook out; running it after the window is made or shown again is up to the caller.
// Null is the ordinary answer for an id with nothing to do at that point.
void (*CatalogueMadeHook(int id))(int id, UIWindow* window) {
    // Unlike CatalogueFactory, this does not ask for a row, so a hook stored for an id without one
    // is still returned.
    return InTable(id) ? g_madeHooks[id] : nullptr;
}

// Replaces any earlier pass of the id, so a window that needs several drawing steps has to do them
// all in the one function.
void RegisterCatalogueTexturePass(int id, void (*pass)(UIWindow* window)) {
    if (InTable(id))
        g_texturePasses[id] = pass;
}

// Costs a range test and one array read with no search of the table, which suits a lookup repeated
// for each window in each frame. Null means the id has nothing to queue.
void (*CatalogueTexturePass(int id))(UIWindow* window) {
    return InTable(id) ? g_texturePasses[id] : nullptr;
}

// Finds a row in about log2 of the row count steps. The pointer leads into the constant table, so
// it stays valid for the whole run and is not the caller's to free. A found row may still have a
// null className, so a result that is not null does not promise a class name.
const WndCatalogueEntry* FindCatalogueEntry(int id) {
    // Gives the first row whose id is not below the wanted one. This holds only while the rows are
    // in ascending order: a row placed too late or too early can be missed, though it is in the
    // table. Should two rows carry the same id, the first is the one found.
    const auto* it =
        std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), id,
                         [](const WndCatalogueEntry& e, int value) { return e.id < value; });
    // The search stops at a neighbour when the id is absent, so the id has to be compared again:
    // -1 stops at the first row and is turned down because the ids differ. An id above the last
    // row gives the end position, which must be ruled out before it->id is read.
    return it != std::end(kCatalogue) && it->id == id ? it : nullptr;
}

// First row of a half-open range that ends at CatalogueEnd, so a walk runs while the pointer
// differs from that end. The range holds the rows present, not every number from 0 to 255.
const WndCatalogueEntry* CatalogueBegin() {
    return std::begin(kCatalogue);
}

// One past the last row, to compare against and not to read. It follows from the array's own size,
// so adding a row needs no separate count to be changed.
const WndCatalogueEntry* CatalogueEnd() {
    return std::end(kCatalogue);
}
