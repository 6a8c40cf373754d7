// CGameMode::SendMsg: the id is looked up in one table of rows, in id order; an id without a row
// goes to the base mode with its fourth value 0.

#include <array>

#include "app/mode.h"
#include "app/mode_messages.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/message_table.h"

namespace {

// The single place where an id is tied to its handler. The lookup does not depend on the order of
// the rows, because BuildHandlerIndex files each one under its id, but id order keeps a row easy
// to find. Keep one row for each id: with two, the later one would overwrite the earlier in the
// index, and RowsMatchTheHeader asks only whether a row exists. Where a handler stands in several
// rows, the id still reaches it in msg.message.
constexpr ModeMessageRow kModeMessageRows[] = {
    {MM_DISCONNECTED, Disconnected},
    {MM_SHOW_POINTER_MARK, ShowPointerMark},
    {MM_HIDE_POINTER_MARK, HidePointerMark},
    {MM_CHAT, SendChatLine},
    {MM_BROADCAST, SendBroadcast},
    {MM_GET_RSW_NAME, GetRswName},
    {MM_CONTACTNPC, ContactNpc},
    {MM_WHISPER, SendWhisper},
    {MM_SET_ACTOR_CELL, SetActorCell},
    {MM_REMOVE_ACTOR_CELL, RemoveActorCell},
    {MM_REQ_DISCONNECT_CHARACTER, SendBareRequest},
    {MM_REQ_DISCONNECT_ALL, SendBareRequest},
    {MM_REQ_DROP_ITEM, RequestDropItem},
    {MM_DROP_DRAGGED, DropDragged},
    {MM_CANCEL_DRAG, CancelDrag},
    {MM_REQ_WEAR_EQUIP, RequestWearEquip},
    {MM_REQ_TAKEOFF_EQUIP, RequestTakeOffEquip},
    {MM_DROP_DRAGGED_COUNT, DropDraggedCount},
    {MM_REQ_NEXT_SCRIPT, RequestNextScript},
    {MM_REQ_CHOOSE_MENU, RequestChooseMenu},
    {MM_POPUP_MENU_SELECT, PopupMenuSelect},
    {MM_REQ_RESTART, RequestRestart},
    {MM_SET_ATTACK_ENGAGED, SetAttackEngaged},
    {MM_REQ_USE_ITEM, RequestUseItem},
    {MM_REQ_STATUS_0BA, RequestStatusChange},
    {MM_REQ_STATUS_CHANGE, RequestStatusChange},
    {MM_REQ_EMOTION, RequestEmotion},
    {MM_REQ_USER_COUNT, RequestUserCount},
    {MM_EMOTION_DONE, EmotionDone},
    {MM_REQ_BUY_NPC_ITEMS, RequestBuyNpcItems},
    {MM_REQ_SELL_NPC_ITEMS, RequestSellNpcItems},
    {MM_IGNORED_36, IgnoreMessage},
    {MM_REQ_DEAL_SELL, RequestDealType},
    {MM_REQ_DEAL_BUY, RequestDealType},
    {MM_CLOSE_DEAL_WINDOWS, CloseDealWindows},
    {MM_TOGGLE_PLAYER_GAGE, TogglePlayerGage},
    {MM_CHAT_COMMAND, RunChatCommand},
    {MM_REQ_CREATE_CHATROOM, RequestCreateChatRoom},
    {MM_REQ_CHANGE_CHATROOM, RequestChangeChatRoom},
    {MM_REQ_ENTER_CHATROOM, RequestEnterChatRoom},
    {MM_REQ_CHATROOM_CHANGE_OWNER, RequestChatRoomGiveOwner},
    {MM_REQ_CHATROOM_EXPEL, RequestChatRoomExpel},
    {MM_REQ_EXIT_CHATROOM, RequestExitChatRoom},
    {MM_REQ_EXCHANGE, RequestExchange},
    {MM_ACK_EXCHANGE, AckExchange},
    {MM_REQ_ADD_EXCHANGE_ITEM, RequestAddExchangeItem},
    {MM_REQ_CONCLUDE_EXCHANGE, RequestDealStep},
    {MM_REQ_CANCEL_EXCHANGE, RequestDealStep},
    {MM_REQ_EXEC_EXCHANGE, RequestDealStep},
    {MM_REQ_PUT_STORAGE, RequestMoveItem},
    {MM_REQ_GET_STORAGE, RequestMoveItem},
    {MM_REQ_CLOSE_STORAGE, SendItemRequest},
    {MM_OPEN_PARTY_SETUP, OpenPartySetup},
    {MM_REQ_INVITE_PARTY, RequestInviteParty},
    {MM_ACK_PARTY_INVITE, AnswerPartyInvite},
    {MM_REQ_LEAVE_PARTY, RequestLeaveParty},
    {MM_REQ_EXPEL_PARTY_MEMBER, RequestExpelPartyMember},
    {MM_SET_PARTY_MEMBER_MARK, SetPartyMemberMark},
    {MM_REMOVE_PARTY_MEMBER_MARK, RemovePartyMemberMark},
    {MM_CLEAR_PARTY_MEMBER_MARKS, ClearPartyMemberMarks},
    {MM_PARTY_CHAT, SendChatLine},
    {MM_REQ_SKILL_UP, RequestSkillUp},
    {MM_REQ_USE_SKILL, RequestUseSkill},
    {MM_REQ_USE_CELL_SKILL, RequestUseCellSkill},
    {MM_CANCEL_SKILL_TARGETING, CancelSkillTargeting},
    {MM_BEGIN_SKILL_TARGETING, BeginSkillTargeting},
    {MM_REQ_STOP_ATTACK, SendBareRequestKept},
    {MM_REQ_SELECT_WARP, RequestSelectWarp},
    {MM_REQ_MEMO_WARP, RequestMemoWarp},
    {MM_REQ_PUT_CART, RequestMoveItem},
    {MM_REQ_GET_CART, RequestMoveItem},
    {MM_REQ_STORAGE_TO_CART, RequestMoveItem},
    {MM_REQ_CART_TO_STORAGE, RequestMoveItem},
    {MM_REQ_REMOVE_CART, SendItemRequest},
    {MM_REQ_CLOSE_SHOP, RequestCloseStore},
    {MM_REQ_OPENSTORE, RequestOpenStore},
    {MM_REQ_BUY_FROM_SHOP, RequestBuyFromShop},
    {MM_REQ_SHOP_ITEM_LIST, RequestShopItemList},
    {MM_IGNORED_85, IgnoreMessage},
    {MM_SKILL_NAME_BALLOON, ShowSkillNameBalloon},
    {MM_WEAR_EQUIP_ARROW, WearEquipArrow},
    {MM_REQ_QUIT, RequestQuit},
    {MM_REQ_CLOSE_NPC_DIALOG, RequestCloseNpcDialog},
    {MM_APPLY_BGM_OPTION, ApplyBgmOption},
    {MM_REQ_ITEM_CREATE, RequestItemCreate},
    {MM_REQ_MOVETO_MAP, RequestMoveToMap},
    {MM_RAISE_SKILL_USE_LEVEL, StepSkillUseLevel},
    {MM_LOWER_SKILL_USE_LEVEL, StepSkillUseLevel},
    {MM_GET_SKILL_USE_STATE, GetSkillUseState},
    {MM_REQ_CHANGE_PARTY_EXP_OPTION, RequestPartyExpOption},
    {MM_GET_SKILL_USE_LEVEL, GetSkillUseLevel},
    {MM_IGNORED_98, IgnoreMessage},
    {MM_REQ_INPUT_NUMBER, RequestInputNumber},
    {MM_SET_ILLUST, SetIllust},
    {MM_OPEN_NAME_MENU, OpenNameMenu},
    {MM_REQ_REGISTER_EMBLEM, RequestRegisterEmblem},
    {MM_REQ_CHANGE_MEMBER_POSITIONS, RequestChangeMemberPositions},
    {MM_REQ_CHANGE_POSITION_INFO, RequestChangePositionInfo},
    {MM_REQ_GUILD_MENU_INTERFACE, RequestGuildMenuInterface},
    {MM_REQ_DISBAND_GUILD, RequestDisbandGuild},
    {MM_REQ_GUILD_MENU, RequestGuildMenu},
    {MM_REQ_GUILD_EMBLEM, RequestGuildEmblem},
    {MM_REQ_GUILD_0157, RequestGuild0157},
    {MM_REQ_LEAVE_GUILD, RequestLeaveGuild},
    {MM_REQ_EXPEL_GUILD_MEMBER, RequestExpelGuildMember},
    {MM_REQ_CREATE_GUILD, RequestCreateGuild},
    {MM_BEGIN_SKILL_USE, BeginSkillUse},
    {MM_ACK_GUILD_INVITE, AnswerGuildInvite},
    {MM_REQ_INVITE_GUILD, RequestInviteGuild},
    {MM_SEND_EMPTY_CHAT, SendEmptyChat},
    {MM_REQ_MUTE, RequestMute},
    {MM_REQ_GUILD_NOTICE, RequestGuildNotice},
    {MM_REQ_ALLY_GUILD, RequestAllyGuild},
    {MM_ACK_ALLY_GUILD, AnswerAllyGuild},
    {MM_REQ_IDENTIFY_ITEM, SendItemRequest},
    {MM_SHAKE_VIEW, ShakeView},
    {MM_REQ_CARD_TARGETS, RequestCardTargets},
    {MM_REQ_INSERT_CARD, RequestInsertCard},
    {MM_REQ_HOSTILE_GUILD, RequestHostileGuild},
    {MM_QUEUE_EMBLEM_REQUEST, QueueEmblemRequest},
    {MM_REQ_DELETE_RELATED_GUILD, RequestDeleteRelatedGuild},
    {MM_REQ_QUIT_GAME, RequestQuitGame},
    {MM_GUILD_CHAT, SendChatLine},
    {MM_REQ_MAKE_ITEM, RequestForgeItem},
    {MM_REQ_USE_SKILL_TEXT, RequestUseSkillText},
    {MM_REQ_REMOVE_OPTION_BIT4, SendItemRequest},
    {MM_REQ_REMOVE_OPTION_OTHER, SendItemRequest},
    {MM_DRAG_MAKE_MATERIAL, DragMakeMaterial},
    {MM_SET_VIEW, SetView},
    {MM_REQ_0865, SendBareRequestKept},
    {MM_REQ_ACT, RequestAct},
    {MM_REQ_MOVE, RequestMove},
    {MM_REQ_CHANGE_DIR, RequestChangeDir},
    {MM_SHOW_ONOFF_NOTICE, ShowOnOffNotice},
    {MM_RETURN_TO_LOGIN, ReturnToLogin},
    {MM_REQ_RESET, RequestReset},
    {MM_REQ_CHANGE_MAPTYPE, RequestChangeMapType},
    {MM_REQ_CHANGE_EFFECT_STATE, SendBareRequest},
    {MM_REQ_RENAME_PET, RequestRenamePet},
    {MM_REQ_SELECT_PET_EGG, SendItemRequest},
    {MM_REQ_PET_EGG_INFO, SendItemRequest},
    {MM_REQ_PET_ACT, RequestPetAct},
    {MM_REQ_CAPTURE_MONSTER, SendItemRequest},
    {MM_REQ_PET_COMMAND, SendItemRequest},
    {MM_UNMUTE_MENU_TARGET, UnmuteMenuTarget},
    {MM_MUTE_MENU_TARGET, MuteMenuTarget},
    {MM_REQ_MAKE_ARROW, SendItemRequest},
    {MM_REQ_CHANGE_CART, SendItemRequest},
    {MM_REQ_REMOVE_AID, RequestByAccountText},
    {MM_REQ_SHIFT, RequestByName},
    {MM_REQ_RECALL_AID, RequestByAccountText},
    {MM_REQ_RECALL, RequestByName},
    {MM_IGNORED_160, IgnoreMessage},
    {MM_IGNORED_161, IgnoreMessage},
    {MM_REQ_REMAIN_TIME, SendBareRequest},
    {MM_REQ_SELECT_AUTOSPELL, RequestSelectAutoSpell},
    {MM_REQ_INPUT_TEXT, RequestInputText},
    {MM_SHOUT_RANDOM_LINE, ShoutRandomLine},
    {MM_IGNORED_167, IgnoreMessage},
    {MM_ACK_COUPLE_PROPOSAL, AnswerCoupleProposal},
    {MM_REQ_CREATE_PARTY, RequestCreateParty},
    {MM_REQ_01E7, SendBareRequest},
    {MM_SET_GUILD_MEMBER_MARK, SetGuildMemberMark},
    {MM_REMOVE_GUILD_MEMBER_MARK, RemoveGuildMemberMark},
    {MM_CLEAR_GUILD_MEMBER_MARKS, ClearGuildMemberMarks},
    {MM_ACK_BABY_PROPOSAL, AnswerBabyProposal},
    {MM_REQ_REPAIR_ITEM, RequestRepairItem},
    {MM_ACK_FRIEND_REQUEST, AnswerFriendRequest},
    {MM_REQ_DELETE_FRIEND, RequestDeleteFriend},
    {MM_REQ_0213, RequestByName},
    {MM_REQ_0212, RequestByName},
    {MM_REQ_ADOPT, RequestAdopt},
    {MM_REQ_BLACKSMITH_RANK, SendBareRequest},
    {MM_REQ_ALCHEMIST_RANK, SendBareRequest},
    {MM_REQ_REFINE_WEAPON, SendItemRequest},
    {MM_REQ_TAEKWON_RANK, SendBareRequest},
    {MM_REQ_HOMUN_MENU, RequestHomunMenu},
    {MM_REQ_RENAME_HOMUN, RequestRenameHomun},
    {MM_REQ_MERC_COMMAND, RequestMercCommand},
    {MM_REQ_KILLER_RANK, SendBareRequest},
    {MM_HOMUN_AI_RESET, ResetHomunAI},
    {MM_ACK_STARPLACE, AnswerStarPlace},
    {MM_REQ_MAIL_LIST, RequestMailList},
    {MM_REQ_SEND_MAIL, RequestSendMail},
    {MM_REQ_MAIL_RESET_ITEM, RequestMailResetItem},
    {MM_REQ_OPEN_MAIL, RequestOpenMail},
    {MM_REQ_MAIL_ADD_ITEM, RequestMailAddItem},
    {MM_REQ_DELETE_MAIL, RequestDeleteMail},
    {MM_REQ_RETURN_MAIL, RequestReturnMail},
    {MM_REQ_MAIL_GET_ITEM, RequestMailGetItem},
    {MM_REQ_AUCTION_CREATE, RequestAuctionCreate},
    {MM_REQ_AUCTION_ADD_ITEM, RequestAuctionAddItem},
    {MM_REQ_AUCTION_ADD, RequestAuctionAdd},
    {MM_REQ_AUCTION_CANCEL, RequestAuctionCancel},
    {MM_REQ_AUCTION_BID, RequestAuctionBid},
    {MM_REQ_AUCTION_SEARCH, RequestAuctionSearch},
    {MM_REQ_AUCTION_MY_INFO, RequestAuctionMyInfo},
    {MM_REQ_AUCTION_END, RequestAuctionEnd},
    {MM_REQ_MAKE_ITEM2, RequestMakeItem2},
    {MM_CLOSE_TRADE_WINDOWS, CloseTradeWindows},
    {MM_REQ_0279, SendBareRequest},
    {MM_REQ_095C_4050, SendBareRequest},
    {MM_REQ_095C_4051, SendBareRequest},
    {MM_REQ_BUY_CASH_ITEMS, RequestBuyCashItems},
    {MM_REQ_STANDING_RESURRECTION, SendBareRequest},
    {MM_REQ_095C_4052, SendBareRequest},
    {MM_REQ_CHANGE_SHORTCUT, RequestChangeShortcut},
    {MM_REQ_EQUIP_OPEN_CONFIG, RequestEquipOpenConfig},
    {MM_BATTLE_CHAT, SendChatLine},
    {MM_REQ_0443, Request0443},
    {MM_REQ_CHANGE_PARTY_OPTION, RequestPartyOptions},
    {MM_REQ_CHANGE_PARTY_LEADER, RequestPartyLeader},
    {MM_REQ_SELL_LIST_0870, RequestSellList0870},
    {MM_REQ_EMPTY_SELL_LIST_0870, RequestEmptySellList0870},
    {MM_REQ_CLOSE_BUYING_STORE, RequestCloseStore},
    {MM_REQ_OPENBUYINGSTORE, RequestOpenBuyingStore},
    {MM_REQ_BUYING_STORE_ITEM_LIST, RequestShopItemList},
    {MM_REQ_SELL_TO_BUYING_STORE, RequestSellToBuyingStore},
    {MM_START_REPLAY_RECORDING, StartReplayRecording},
    {MM_STOP_REPLAY_RECORDING, StopReplayRecordingMessage},
    {MM_RESUME_REPLAY, ResumeReplay},
    {MM_PAUSE_REPLAY, PauseReplay},
    {MM_END_REPLAY, EndReplay},
    {MM_REPLAY_SPEED_UP, ReplaySpeedUp},
    {MM_REPLAY_SLOW_DOWN, ReplaySlowDown},
    {MM_STOP_REPLAY, StopReplay},
    {MM_REQ_08B5, SendBareRequest},
    {MM_SET_PARTY_NAME, SetPartyName},
    {MM_REQ_INVITE_GUILD_BY_NAME, RequestInviteGuildByName},
};

using HandlerIndex = std::array<ModeMessageHandler, kLastModeMessage + 1>;

// Turns the list of rows into an array with one slot for each id from 0 to kLastModeMessage, so
// that a lookup is one array read instead of a search through the rows. The extra slot in the
// array's size is there because kLastModeMessage is itself a valid id: if it were 9, the array
// would need 10 slots.
constexpr HandlerIndex BuildHandlerIndex() {
    // The empty braces set every slot to null. Ids without a row keep that null, and SendMsg takes
    // it as the sign to pass the message to the base mode.
    HandlerIndex index{};
    // A row whose id lies outside the array stops the build, because an out-of-range access is not
    // allowed while a constexpr value is computed. A negative id is caught too, as size_t turns it
    // into a very large index.
    for (const ModeMessageRow& row : kModeMessageRows)
        index[size_t(row.id)] = row.handler;
    return index;
}
// Computed by the compiler, so the index is ready before any constructor of a static object runs
// and costs nothing at start-up. It has to stand below both the rows and the function that reads
// them.
constexpr HandlerIndex kHandlerIndex = BuildHandlerIndex();

// Every row answers an id that the shared header gives a family other than the base's, and every
// such id has a row. Ids are compared, not handlers: the sanitizer build cannot compare function
// addresses at compile time.
constexpr bool HasRow(int id) {
    // A plain search through all the rows is enough here, since only the static_assert below leads
    // to it and the game does not run it for a message.
    for (const ModeMessageRow& row : kModeMessageRows)
        if (row.id == id)
            return true;
    return false;
}
// Compares the rows with the shared header in both directions, so neither a forgotten row nor a
// surplus one gets through. It covers only ids from kFirstModeMessage to kLastModeMessage; a row
// below that range would not be noticed here, and FindModeMessageHandler would not return it
// either.
constexpr bool RowsMatchTheHeader() {
    // Both ends are included, matching the range that FindModeMessageHandler accepts. Change the
    // two together.
    for (int id = kFirstModeMessage; id <= kLastModeMessage; ++id) {
        // The result is used without a null check, so the header must describe every id in the
        // range, gaps included. A null here would stop the build, because the compiler itself
        // evaluates this line.
        const bool passedOn = FindModeMessageInfo(id)->family == ModeMsgFamily::kPassedOn;
        // The two must differ for each id. Message 37 has a row and a family of its own: passedOn
        // is false, HasRow is true, and the loop goes on. An id of the base's family without a row
        // gives true and false, which is fine as well. Equal values are the two errors: both true
        // means a row for an id the base should answer, both false means an id that nobody here
        // answers.
        if (passedOn == HasRow(id))
            return false;
    }
    return true;
}
// Adding an id to the shared header with a family other than kPassedOn breaks the build here until
// it gets a row, and so does removing a row while the header still gives its id such a family. The
// message does not name the id, so compare the latest changes in both places.
static_assert(RowsMatchTheHeader());

} // namespace

// Gives null in two cases, an id outside the range and an id inside it without a row. Callers need
// not tell them apart, since both mean that the base mode answers.
ModeMessageHandler FindModeMessageHandler(int id) {
    // This has to come before the array read: the id may be any int a sender passes, and
    // std::array's operator[] does not promise to check its index.
    if (id < kFirstModeMessage || id > kLastModeMessage)
        return nullptr;
    return kHandlerIndex[size_t(id)];
}

// The entry point for messages to the game mode. One handler at most runs for a message, and its
// result is returned as it is, so a handler that also wants the base mode's behaviour has to ask
// for it itself.
intptr_t CGameMode::SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // The arguments are a temporary that lives until the handler returns. A handler that needs
    // them later must copy the values and not keep the reference. The handler gets all four
    // values, the fourth as a4.
    if (ModeMessageHandler handler = FindModeMessageHandler(message))
        return handler(*this, ModeMsgArgs{message, a, b, c, d});
    // The fourth value is dropped only on this path. A message without a row sent with 1, 2, 3, 4
    // reaches the base mode as 1, 2, 3, 0.
    return PassMsgToBase(message, a, b, c, 0);
}

// Hands a message straight to the base mode without looking at the table. It forwards d as given;
// the 0 comes from SendMsg, so another caller's fourth value does reach the base.
intptr_t CGameMode::PassMsgToBase(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
    // The CMode:: prefix is needed. A plain SendMsg would call CGameMode::SendMsg again, and for
    // an id without a row the two functions would call each other without end.
    return CMode::SendMsg(message, a, b, c, d);
}
