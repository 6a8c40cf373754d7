#include "ui/framework/window_catalogue.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "ui/framework/illust_wnd.h"
#include "ui/framework/ime_windows.h"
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
#include "ui/windows/quest/combo_box_wnd.h"

namespace {

template <class T> UIWindow* Make() {
    return new (std::nothrow) T();
}

using R = WndRule;
using P = WndPlace;

constexpr WndCatalogueEntry E(int id, const char* cls, R rule, int w, int h, P place, int a = 0,
                              int b = 0, int c = 0, int d = 0, UIWindow* (*make)() = nullptr) {
    return WndCatalogueEntry{id, cls, rule, w, h, place, a, b, c, d, make};
}
constexpr WndCatalogueEntry S(int id, const char* cls, int w, int h, P place, int a = 0, int b = 0,
                              int c = 0, int d = 0, UIWindow* (*make)() = nullptr) {
    return E(id, cls, R::Singleton, w, h, place, a, b, c, d, make);
}
constexpr WndCatalogueEntry F(int id, const char* cls, int w, int h, P place, int a = 0, int b = 0,
                              int c = 0) {
    return E(id, cls, R::Fresh, w, h, place, a, b, c);
}
constexpr WndCatalogueEntry L(int id, const char* cls) {
    return E(id, cls, R::LuaPlaced, 0, 0, P::Special);
}

// Sizes and places are laid out for a 640 x 480 screen; the places adapt to the real one.
const WndCatalogueEntry kCatalogue[] = {
    S(0, "UIBasicInfoWnd", 220, 55, P::Fixed, 0, 0),
    S(1, "UINewChatWnd", 600, -1, P::NotMoved),
    E(2, "UISelectServerWnd", R::Fresh, 280, 200, P::CentredScaled, 185, 300, -80, 0,
      Make<UISelectServerWnd>),
    E(3, "UILoginWnd", R::Fresh, 280, 120, P::CentredScaled, 185, 300, 0, 0, Make<UILoginWnd>),
    E(4, "UIMakeCharWnd", R::Fresh, 150, 286, P::Centred, 150, 65, 0, 0, Make<UIMakeCharWnd>),
    E(5, "UISelectCharWnd", R::Fresh, 576, 358, P::Centred, 33, 65, 0, 0, Make<UISelectCharWnd>),
    E(6, "UIWaitWnd", R::Fresh, 280, 120, P::CentredScaled, 185, 300, 0, 0, Make<UIWaitWnd>),
    S(7, "UILoadingWnd", 240, 15, P::Screen, 2, -100, 2, 160, Make<UILoadingWnd>),
    S(8, "UIItemWnd", 280, 120, P::Fixed, 0, 120),
    F(9, "UIToolTipWnd", 200, 120, P::CentredScaled, 185, 300),
    S(10, "UIEquipWnd", 280, 167, P::CentredScaled, 185, 300),
    S(11, "UIStatusWnd", 280, 103, P::NotMoved),
    S(12, "UIItemCollectionWnd", 280, 120, P::CentredScaled, 185, 300),
    S(13, "UIOptionWnd", 250, 90, P::CentredScaled, 185, 300),
    S(14, "UIMinimapZoomWnd", 145, 128, P::Screen, 1, -145, 0, 17),
    S(15, "UIItemDropCntWnd", 182, 46, P::CentredScaled, 200, 200),
    S(16, "UISayDialogWnd", 280, 180, P::CentredScaled, 200, 100),
    S(17, "UIChooseWnd", 280, 120, P::CentredScaled, 200, 300),
    S(18, "UIMenuWnd", 4, 4, P::CentredScaled, 200, 300),
    S(19, "UIRestartWnd", 280, 120, P::CentredScaled, 185, 300),
    F(20, "UINoticeConfirmWnd", 280, 120, P::CentredScaled, 185, 300),
    S(21, "UINotifyLevelUpWnd", 43, 43, P::Screen, 1, -43, 1, -43),
    S(22, "UIItemShopWnd", 280, 120, P::Fixed, 0, 200),
    S(23, "UIItemPurchaseWnd", 280, 120, P::Fixed, 300, 200),
    S(24, "UIItemSellWnd", 280, 120, P::Fixed, 300, 200),
    S(25, "UIChooseSellBuyWnd", 280, 120, P::CentredScaled, 185, 300),
    S(26, "UIComboBoxWnd", 16, 16, P::CentredScaled, 200, 300, 0, 0, Make<UIComboBoxWnd>),
    S(27, "UIChatRoomMakeWnd", 280, 120, P::CentredScaled, 185, 300),
    S(28, "UIChatRoomWnd", 280, 120, P::CentredScaled, 200, 300),
    S(29, "UIPasswordWnd", 176, 46, P::CentredScaled, 200, 200),
    S(30, "UIChatRoomChangeWnd", 280, 120, P::CentredScaled, 185, 300),
    S(31, "UIExchangeWnd", 560, 377, P::CentredScaled, 100, 100),
    S(32, "UIExchangeAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(33, "UIItemStoreWnd", 280, 330, P::CentredScaled, 200, 200),
    S(34, "UIMessengerGroupWnd", 140, 155, P::CentredScaled, 200, 200),
    S(35, "UIJoinPartyAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(36, "UIShortCutWnd", 280, 34, P::CentredScaled, 200, 200),
    S(37, "UINewSkillListWnd", 560, 400, P::CentredScaled, 50, 50),
    S(38, "UITipOfTheDayWnd", 280, 180, P::CentredScaled, 200, 120),
    S(39, "UIChooseWarpWnd", 280, 120, P::CentredScaled, 200, 300),
    S(40, "UIMerchantItemWnd", 280, 120, P::CentredScaled, 200, 120),
    S(41, "UIMerchantShopMakeWnd", 280, 220, P::CentredScaled, 185, 200),
    S(42, "UIMerchantMirrorItemWnd", 280, 120, P::CentredScaled, 0, 120),
    S(43, "UIMerchantItemShopWnd", 280, 120, P::Fixed, 0, 200),
    S(44, "UIMerchantItemPurchaseWnd", 280, 120, P::Fixed, 300, 200),
    S(45, "UIMerchantItemMyShopWnd", 280, 120, P::Fixed, 0, 200),
    S(46, "UISkillDescribeWnd", 280, 120, P::CentredScaled, 185, 300, -120),
    S(47, "UICardItemIllustWnd", 300, 417, P::CentredScaled, 0, 0),
    S(48, "UIQuitWnd", 280, 120, P::CentredScaled, 185, 300),
    S(49, "UINotifyJobLevelUpWnd", 43, 43, P::Screen, 0, 0, 1, -43),
    S(50, "UIItemParamChangeDisplayWnd", 280, 34, P::CentredScaled, 185, 300, -34),
    S(51, "UICandidateWnd", 292, 34, P::Special, 0, 0, 0, 0, Make<UICandidateWnd>),
    S(52, "UICompositionWnd", 34, 34, P::Fixed, 0, 0, 0, 0, Make<UICompositionWnd>),
    S(53, "UIPartySettingWnd", 130, 245, P::CentredScaled, 200, 120),
    S(55, "UISkillNameChangeWnd", 280, 48, P::Centred, 185, 180),
    S(56, "UINpcEditDialogWnd", 176, 46, P::CentredScaled, 200, 200),
    S(57, "UIDetailLevelWnd", 260, 200, P::CentredScaled, 200, 200),
    S(58, "UINotifyItemObtainWnd", 180, 32, P::CentredX, 220, 51),
    E(59, nullptr, R::Reached, 0, 0, P::Special),
    S(60, "UIGuildInfoManageWnd", 400, 317, P::Fixed, 0, 147),
    S(61, "UIGuildMemberManageWnd", 400, 317, P::Fixed, 0, 147),
    S(62, "UIGuildPositionManageWnd", 400, 317, P::Fixed, 0, 147),
    S(63, "UIGuildSkillWnd", 400, 317, P::Fixed, 0, 147),
    S(64, "UIGuildBanishedMemberWnd", 400, 317, P::Fixed, 0, 147),
    S(65, "UIGuildNoticeWnd", 400, 317, P::Fixed, 0, 147),
    S(66, "UIGuildTotalInfoWnd", 400, 317, P::Fixed, 0, 147),
    S(68, "UIFriendOptionWnd", 213, 90, P::CentredScaled, 200, 120),
    E(69, nullptr, R::Reached, 0, 0, P::Special),
    S(70, "UIJoinGuildAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(72, "UIAllyGuildAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(73, "UIItemIdentifyWnd", 200, 200, P::CentredScaled, 200, 200),
    S(74, "UIItemCompositionWnd", 200, 200, P::CentredScaled, 200, 200),
    S(75, "UIGuildLeaveReasonDescWnd", 280, 80, P::CentredScaled, 200, 120),
    S(76, "UIGuildBanReasonDescWnd", 280, 80, P::CentredScaled, 200, 120),
    F(77, "UIMonsterInfoWnd", 400, 200, P::Fixed, 0, 0),
    S(78, "UIIllustWnd", 4, 4, P::CentredScaled, 200, 120, 0, 0, Make<UIIllustWnd>),
    S(79, "UIMakeTargetListWnd", 280, 150, P::CentredScaled, 185, 300, -60),
    S(80, "UIMakeTargetProcessWnd", 280, 150, P::CentredScaled, 185, 300, -60),
    S(81, "UIMakeTargetResultWnd", 280, 120, P::CentredScaled, 185, 300, -60),
    S(82, "UICombinedCardItemCollectionWnd", 280, 120, P::CentredScaled, 185, 300),
    F(84, "UITalkboxTrapInputWnd", 280, 120, P::CentredScaled, 185, 300, -60),
    S(85, "UIKeyStrokeWnd", 60, 18, P::CentredScaled, 185, 300, -60, 0, Make<UIKeyStrokeWnd>),
    S(86, "UIEmotionWnd", 375, 260, P::CentredScaled, 185, 300, -60),
    S(87, "UIEmotionListWnd", 246, 330, P::CentredScaled, 185, 400, -60),
    S(88, "UIPetInfoWnd", 280, 160, P::CentredScaled, 185, 400, -60),
    S(90, "UIPetEggListWnd", 200, 200, P::CentredScaled, 200, 200),
    S(91, "UIPetTamingDeceiveWnd", 196, 256, P::Screen, 2, -98, 2, -128),
    E(93, "UINoticeWnd", R::Fresh, 600, 400, P::Centred, 33, 40, 0, 0, Make<UINoticeWnd>),
    S(94, "UIMakingArrowListWnd", 200, 200, P::CentredScaled, 200, 200),
    S(95, "UISelectCartWnd", 385, 98, P::CentredScaled, 200, 200),
    S(99, "UISpellListWnd", 200, 200, P::CentredScaled, 200, 200),
    S(100, "UINpcTextEditDialogWnd", 346, 46, P::CentredScaled, 200, 200),
    F(101, "UIGraffiStrboxWnd", 280, 120, P::CentredScaled, 185, 300, -60),
    S(103, "UIProhibitListWnd", 500, 400, P::CentredScaled, 100, 100),
    S(104, "UICoupleAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(105, "UIBabyAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(106, "UIBookWnd", 600, 420, P::CentredScaled, 0, 0),
    S(107, "UIItemRepairWnd", 280, 150, P::CentredScaled, 185, 300, -60),
    S(109, "UIJoinFriendAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(110, "UIBabyAcceptWnd2", 280, 120, P::CentredScaled, 200, 200),
    S(111, "UIWeaponRefineWnd", 280, 150, P::CentredScaled, 185, 300, -60),
    S(112, "UICommandListWnd", 250, 200, P::CentredScaled, 400, 200),
    S(113, "UIHomunInfoWnd", 280, 180, P::CentredScaled, 185, 400, -60),
    S(114, "UISkillListWnd", 280, 120, P::CentredScaled, 200, 200),
    S(116, "UIAutoMessageWnd", 280, 48, P::Centred, 185, 180),
    S(117, "UIMailListWnd", 300, 400, P::CentredScaled, 100, 100),
    S(118, "UIMailViewWnd", 300, 400, P::CentredScaled, 400, 100),
    S(119, "UIStarPlaceAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(120, "UIAuctionWnd", 550, 300, P::CentredScaled, 200, 100),
    S(121, "UIAuctionMsgWnd", 236, 161, P::CentredScaled, 300, 130),
    S(122, "UIImgMenuWnd", 16, 16, P::CentredScaled, 200, 300),
    S(125, "UIMerInfoWnd", 280, 180, P::CentredScaled, 185, 400, -60),
    S(126, "UISkillListWnd", 280, 120, P::CentredScaled, 200, 200),
    E(127, "UISelCharForUServerWnd", R::Fresh, 540, 400, P::Special, 0, 0, 0, 0,
      Make<UISelCharForUServerWnd>),
    S(128, "UIChangeNameWnd", 184, 105, P::Centred, 260, 180, 0, 0, Make<UIChangeNameWnd>),
    S(129, "UIRebirthWnd", 280, 143, P::CentredScaled, 185, 300),
    S(130, "UISubChatHisWnd", 300, 95, P::NotMoved),
    S(131, "UISubChatHisWnd", 300, 95, P::NotMoved),
    S(132, "UIBattleMsgOptionWnd", 280, 200, P::CentredScaled, 400, 200),
    S(133, "UISubChatMiniWnd", 5, 5, P::NotMoved),
    S(134, "UIQuestWnd", 600, 422, P::Fixed, 0, 120),
    S(135, "UIQuestDetailWnd", 350, 375, P::CentredScaled, 10, 50),
    S(137, "UIMemorialDunWnd", 200, 150, P::Special),
    S(138, "UIYourItemWnd", 280, 120, P::CentredScaled, 200, 200),
    S(139, "UIEquipWnd", 280, 167, P::CentredScaled, 185, 300),
    S(140, "UIVoMapWnd", -1, -1, P::Fixed, 0, 0),
    S(143, "UINotifyQuestWnd", 43, 43, P::Screen, 1, -43, 1, -43),
    S(146, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200),
    S(147, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200),
    S(148, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200),
    S(149, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200),
    S(150, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200),
    S(151, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200),
    S(152, "UIItemStoreSubWnd", 140, 145, P::CentredScaled, 200, 200),
    S(153, "UIItemStoreFindWnd", 140, 145, P::CentredScaled, 200, 200),
    S(155, "UIEscOptionWnd", 280, 143, P::CentredScaled, 185, 300),
    L(156, "UIHotKeyWnd"),
    E(157, "UIEntryQueueWnd", R::Found, 350, 350, P::NotMoved),
    L(158, nullptr),
    L(159, "UIQuikSlotWnd"),
    S(160, "UIItemShopWnd2", 280, 120, P::Fixed, 0, 200),
    S(161, "UIItemSellWnd2", 280, 120, P::Fixed, 300, 200),
    S(163, "UIMixAcceptWnd", 280, 120, P::CentredScaled, 200, 200),
    S(164, "UISeekPartyWnd", 152, 199, P::CentredScaled, 200, 200),
    L(165, nullptr),
    L(166, nullptr),
    L(167, nullptr),
    S(168, "UISeekPartyMBWnd", 360, 90, P::CentredScaled, 200, 200),
    E(169, "UISeekPartyListWnd", R::Toggle, 550, 350, P::Screen, 2, -275, 2, -175),
    E(173, "UIPartyBookingHelpWnd", R::SingleUntilClosed, 400, 230, P::Screen, 2, -160, 2, -100),
    S(174, "UIMerchantShopMakeWnd", 330, 249, P::CentredScaled, 185, 200),
    S(175, "UIMerchantMirrorItemWnd", 280, 120, P::CentredScaled, 0, 120),
    S(176, "UIMerchantItemMyShopWnd", 280, 120, P::Fixed, 0, 200),
    S(177, "UIMerchantItemShopWnd", 350, 120, P::Fixed, 0, 200),
    S(178, "UIMerchantItemPurchaseWnd", 280, 120, P::Fixed, 300, 200),
    S(179, "UIMerchantMirrorItemWnd", 280, 120, P::Fixed, 300, 0),
    L(181, "UISerachStoreInfoWnd"),
    L(182, "UIButtonsOfBasicWnd"),
    L(183, nullptr),
    F(186, "UISelectReplayDataWnd", 280, 311, P::Centred, 180, 80),
    E(187, "UIReplayControlWnd", R::SingleUntilClosed, 197, 138, P::BottomRight),
    L(191, nullptr),
    S(196, "CUICollectionSystemWnd", 196, 256, P::Screen, 2, -98, 2, -128),
    E(198, "UIReplayRECControlWnd", R::SingleUntilClosed, 194, 34, P::Centred, 259, 230),
    S(199, "UISecondPasswordInputWnd", 540, 365, P::Special, 0, 0, 0, 0,
      Make<UISecondPasswordInputWnd>),
    S(200, "UISecondPasswordEditWnd", 540, 365, P::Special, 0, 0, 0, 0,
      Make<UISecondPasswordEditWnd>),
    S(201, "UIMonsterDisplayWnd", 100, 150, P::CentredScaled, 0, 0),
    E(202, "UIStopWatchWnd", R::SingleUntilClosed, 167, 93, P::BottomRight),
    E(203, "UINavigationWnd", R::SingleUntilClosed, 375, 179, P::Special),
    E(204, "UIQuestDisplay", R::Reached, 250, 400, P::Special),
    S(205, "UINewQuestWnd", 600, 422, P::Fixed, 0, 120),
    S(206, "UInQuest_CallWnd", 43, 43, P::Screen, 1, -187, 0, 59),
    E(207, "UIPartyRecruitMoneyWnd", R::SingleUntilClosed, 320, 100, P::CentredScaled, 200, 200),
    S(208, "UIPartyRecruitCallWnd", 152, 199, P::CentredScaled, 200, 200),
    S(209, "UIPartyRecruitCutWnd", 152, 199, P::CentredScaled, 200, 200),
    E(210, "UISeekPartyMBReMakeWnd", R::Toggle, 360, 90, P::CentredScaled, 200, 200),
    E(211, "UIPartyRecruitRecallMsgWnd", R::Toggle, 300, 130, P::CentredScaled, 200, 200),
    S(212, "UIPartySettingWnd", 130, 220, P::CentredScaled, 200, 120),
    S(213, "UIPartyInvitationToWnd", 150, 100, P::CentredScaled, 200, 120),
    E(214, "UIEntryQueueStandByWnd", R::Found, 0, 0, P::NotMoved),
    E(215, "UIEntryQueueRequestWnd", R::Found, 0, 0, P::NotMoved),
    E(216, "UIEntryQueueHelpWnd", R::Found, 100, 100, P::NotMoved),
    S(217, "UIGuildHelperWnd", 200, 100, P::Centred, 220, 120),
    S(218, "UICreateGuildWnd", 150, 100, P::Centred, 200, 120),
    S(219, "UIGuildTipWnd", 330, 230, P::NotMoved),
    S(220, "UICreateGuildWnd", 150, 100, P::Centred, 200, 120),
    E(232, "CMergeItemWnd", R::Found, 1, 1, P::Special),
};

UIWindow* (*g_factoryOverrides[256])() = {};

} // namespace

void SetCatalogueFactory(int id, UIWindow* (*make)()) {
    if (id >= 0 && id < int(std::size(g_factoryOverrides)))
        g_factoryOverrides[id] = make;
}

UIWindow* (*CatalogueFactory(int id))() {
    if (id >= 0 && id < int(std::size(g_factoryOverrides)) && g_factoryOverrides[id])
        return g_factoryOverrides[id];
    const WndCatalogueEntry* entry = FindCatalogueEntry(id);
    return entry ? entry->make : nullptr;
}

const WndCatalogueEntry* FindCatalogueEntry(int id) {
    const auto* it =
        std::lower_bound(std::begin(kCatalogue), std::end(kCatalogue), id,
                         [](const WndCatalogueEntry& e, int value) { return e.id < value; });
    return it != std::end(kCatalogue) && it->id == id ? it : nullptr;
}

const WndCatalogueEntry* CatalogueBegin() {
    return std::begin(kCatalogue);
}

const WndCatalogueEntry* CatalogueEnd() {
    return std::end(kCatalogue);
}
