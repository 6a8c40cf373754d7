/*
 * Declares the functions that the rows of kModeMessageRows point at, so that one table can name
 * handlers spread over many source files. CGameMode::SendMsg finds the handler for an id, calls it
 * with the mode and the message's values, and hands its result back to the sender unchanged.
 * Handlers keep the signature of ModeMessageHandler, since a function of another shape cannot
 * stand in a row; PackMoveCell and SendMuteRequest are helpers outside that scheme. Several rows
 * may share one handler, which then has msg.message to tell the ids apart. A new handler needs
 * both a declaration here and a row in the table.
 */
#pragma once
// The named handlers of the game mode's messages, by family. A handler whose family is still to
// come keeps what the mode did before: it keeps the request (KeepPlayerRequest), sets the one
// member it set, or answers 0.

#include "gamemode/messages/message_table.h"

// ---- the handler's own (actor_cell_messages.cpp)
intptr_t SetActorCell(CGameMode& mode, const ModeMsgArgs& msg);
// Has its own id and row beside SetActorCell, so setting and removing are told apart by the table
// and not by a value in the message.
intptr_t RemoveActorCell(CGameMode& mode, const ModeMsgArgs& msg);
// A row with this handler is not the same as no row. SendMsg returns right after a handler, so the
// base mode does not see the message, while an id without a row is passed on to CMode::SendMsg.
intptr_t IgnoreMessage(CGameMode& mode, const ModeMsgArgs& msg);

// ---- requests kept until their packets come (kept_requests.cpp)
intptr_t KeepPlayerRequest(CGameMode& mode, const ModeMsgArgs& msg);

// ---- game control, status and camera (control_messages.cpp)
intptr_t Disconnected(CGameMode& mode, const ModeMsgArgs& msg);
// Bound to another id than Disconnected, so a sender picks one of the two paths by the id alone.
intptr_t ReturnToLogin(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ShowPointerMark(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t HidePointerMark(CGameMode& mode, const ModeMsgArgs& msg);
// The result travels back through SendMsg as an intptr_t, which can carry a number or a pointer.
// The sender has to know which of them this id gives.
intptr_t GetRswName(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t SetAttackEngaged(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t EmotionDone(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t TogglePlayerGage(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ShakeView(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t SetView(CGameMode& mode, const ModeMsgArgs& msg);
// Chat commands come under MM_CHAT_COMMAND and so reach this handler directly, apart from the chat
// ids that SendChatLine answers.
intptr_t RunChatCommand(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ApplyBgmOption(CGameMode& mode, const ModeMsgArgs& msg);

// ---- the control family's requests (control_requests.cpp)
// The cell of a walk request in the three bytes the move packet carries.
void PackMoveCell(int x, int y, int direction, uint8_t out[3]);
// The mute request, its minutes held to 0..30000; nothing on server type 3.
bool SendMuteRequest(uint32_t accountId, int kind, intptr_t minutes);
// Shared by many rows, among them the disconnect requests, the rank lists and the remaining time.
// The signature carries nothing but the mode and the message, so msg.message is what names the
// request; a change here touches all of those rows.
intptr_t SendBareRequest(CGameMode& mode, const ModeMsgArgs& msg);
// Serves MM_REQ_STOP_ATTACK and MM_REQ_0865. Moving a row between this handler and SendBareRequest
// still compiles and passes the table's check, because that check compares ids and not handlers.
intptr_t SendBareRequestKept(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestRestart(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestQuit(CGameMode& mode, const ModeMsgArgs& msg);
// MM_REQ_QUIT_GAME leads here and MM_REQ_QUIT to RequestQuit. The signatures are equal, so the
// compiler does not notice if the two are swapped in the table.
intptr_t RequestQuitGame(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestMove(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestChangeDir(CGameMode& mode, const ModeMsgArgs& msg);
// Two rows lead here, MM_REQ_STATUS_0BA and MM_REQ_STATUS_CHANGE; the id in msg.message is what
// sets them apart.
intptr_t RequestStatusChange(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestEmotion(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestUserCount(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestItemCreate(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestMoveToMap(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestMute(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestReset(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestChangeMapType(CGameMode& mode, const ModeMsgArgs& msg);
// Serves the two requests whose ids end in AID, remove and recall. The recall by name is a
// separate id that goes to RequestByName.
intptr_t RequestByAccountText(CGameMode& mode, const ModeMsgArgs& msg);
// Four rows share this one: shift, recall, 0212 and 0213. The name alone does not say what is
// asked for, so the id in msg.message has to be read with it.
intptr_t RequestByName(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestChangeShortcut(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestEquipOpenConfig(CGameMode& mode, const ModeMsgArgs& msg);

// ---- chat (chat_messages.cpp)
intptr_t SendChatLine(CGameMode& mode, const ModeMsgArgs& msg);
// A broadcast has its own handler, while plain, party, guild and battle chat all share
// SendChatLine and differ there by msg.message.
intptr_t SendBroadcast(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t SendWhisper(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ShoutRandomLine(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t SendEmptyChat(CGameMode& mode, const ModeMsgArgs& msg);

// ---- items, equipment, cart, storage and pets (item_messages.cpp)
intptr_t RequestDropItem(CGameMode& mode, const ModeMsgArgs& msg);
// Dropping on the ground is what IsBlockedByWindows guards: an NPC talk or an open equipment,
// deal, storage, mail or auction window refuses it. A new path that drops items has to ask the
// same guard.
intptr_t DropDragged(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t CancelDrag(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t DropDraggedCount(CGameMode& mode, const ModeMsgArgs& msg);
// Equipping is refused while the deal window is open, which is the question IsDealOpen answers;
// taking off and using items fall under the same rule.
intptr_t RequestWearEquip(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t WearEquipArrow(CGameMode& mode, const ModeMsgArgs& msg);
// 1 when the request went out.
intptr_t RequestTakeOffEquip(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestUseItem(CGameMode& mode, const ModeMsgArgs& msg);
// Six rows lead here: into and out of the storage, into and out of the cart, and both ways between
// the two. The direction of the move lies in msg.message, so a new direction needs a row and a
// case for its id.
intptr_t RequestMoveItem(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t SendItemRequest(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestCardTargets(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestInsertCard(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestForgeItem(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestMakeItem2(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t DragMakeMaterial(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestRenamePet(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestPetAct(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestRepairItem(CGameMode& mode, const ModeMsgArgs& msg);

// ---- NPCs, shops, deals and stores (npc_trade_messages.cpp, store_messages.cpp)
// a1 points at {NPC id, job, kind}.
intptr_t ContactNpc(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestNextScript(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestChooseMenu(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestCloseNpcDialog(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestInputNumber(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestInputText(CGameMode& mode, const ModeMsgArgs& msg);
// A refused name shows no illustration.
intptr_t SetIllust(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t CloseDealWindows(CGameMode& mode, const ModeMsgArgs& msg);
// Answers MM_CLOSE_TRADE_WINDOWS, not MM_CLOSE_DEAL_WINDOWS, which goes to CloseDealWindows. The
// ids look alike but are separate rows.
intptr_t CloseTradeWindows(CGameMode& mode, const ModeMsgArgs& msg);
// Messages 37 and 38: the NPC shop's sell or buy side.
intptr_t RequestDealType(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestBuyNpcItems(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestSellNpcItems(CGameMode& mode, const ModeMsgArgs& msg);
// Cash purchases do not pass through RequestBuyNpcItems; a change to how bought items are sent may
// be needed in both.
intptr_t RequestBuyCashItems(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestExchange(CGameMode& mode, const ModeMsgArgs& msg);
// The start of a deal, its answer and each added item have a handler of their own, while locking,
// cancelling and confirming share RequestDealStep.
intptr_t AckExchange(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAddExchangeItem(CGameMode& mode, const ModeMsgArgs& msg);
// Messages 52 to 54: lock, cancel and confirm.
intptr_t RequestDealStep(CGameMode& mode, const ModeMsgArgs& msg);
// Messages 81 and 265.
intptr_t RequestCloseStore(CGameMode& mode, const ModeMsgArgs& msg);
// Opening has one handler for each kind of store, but closing shares RequestCloseStore. Message 81
// or 265 tells that one which kind is meant.
intptr_t RequestOpenStore(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestOpenBuyingStore(CGameMode& mode, const ModeMsgArgs& msg);
// Buying from a shop and selling to a buying store are separate handlers, though the item lists
// before them share RequestShopItemList and its limit. A list asked for with 84 therefore also
// holds back one asked for with 267 in the same second.
intptr_t RequestBuyFromShop(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestSellToBuyingStore(CGameMode& mode, const ModeMsgArgs& msg);
// Messages 84 and 267, one per second between them.
intptr_t RequestShopItemList(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestSellList0870(CGameMode& mode, const ModeMsgArgs& msg);
// The empty list is an id of its own, so a sender with nothing to sell uses that id and does not
// rely on RequestSellList0870 to notice it.
intptr_t RequestEmptySellList0870(CGameMode& mode, const ModeMsgArgs& msg);

// ---- chat rooms (chat_room_messages.cpp)
intptr_t RequestCreateChatRoom(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestChangeChatRoom(CGameMode& mode, const ModeMsgArgs& msg);
// One join per second while no answer came.
intptr_t RequestEnterChatRoom(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestChatRoomGiveOwner(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestChatRoomExpel(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestExitChatRoom(CGameMode& mode, const ModeMsgArgs& msg);

// ---- pop-up menu, chat rooms, party, guild, friends and family (social_messages.cpp)
intptr_t RequestGuildEmblem(CGameMode& mode, const ModeMsgArgs& msg);
// Queueing an emblem request and sending one are two ids; RequestGuildEmblem answers the other.
intptr_t QueueEmblemRequest(CGameMode& mode, const ModeMsgArgs& msg);
// the pop-up menu's picked line, the name menu, mute and unmute of the menu's target
// (popup_menu_messages.cpp)
intptr_t PopupMenuSelect(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t OpenNameMenu(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t UnmuteMenuTarget(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t MuteMenuTarget(CGameMode& mode, const ModeMsgArgs& msg);
// the party's requests and marks, the guild marks
intptr_t OpenPartySetup(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t SetPartyName(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestCreateParty(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestInviteParty(CGameMode& mode, const ModeMsgArgs& msg);
// The handlers named Answer belong to ids that start with MM_ACK: the player replies to somebody
// else's proposal, where the Request handlers start something.
intptr_t AnswerPartyInvite(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestLeaveParty(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestExpelPartyMember(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestPartyExpOption(CGameMode& mode, const ModeMsgArgs& msg);
// Not to be confused with RequestPartyExpOption, which keeps its own id,
// MM_REQ_CHANGE_PARTY_EXP_OPTION.
intptr_t RequestPartyOptions(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestPartyLeader(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t SetPartyMemberMark(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RemovePartyMemberMark(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ClearPartyMemberMarks(CGameMode& mode, const ModeMsgArgs& msg);
// Party and guild marks have three handlers each, for set, remove and clear. The handler already
// settles which group is meant, so a change to the party's marks does not reach the guild's.
intptr_t SetGuildMemberMark(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RemoveGuildMemberMark(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ClearGuildMemberMarks(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ShowOnOffNotice(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t AnswerFriendRequest(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestDeleteFriend(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAdopt(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t AnswerCoupleProposal(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t AnswerBabyProposal(CGameMode& mode, const ModeMsgArgs& msg);
// the guild's requests
intptr_t RequestRegisterEmblem(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestChangeMemberPositions(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestChangePositionInfo(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestGuildMenuInterface(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestDisbandGuild(CGameMode& mode, const ModeMsgArgs& msg);
// MM_REQ_GUILD_MENU leads here, while MM_REQ_GUILD_MENU_INTERFACE leads to
// RequestGuildMenuInterface; keep the two pairs apart when editing rows.
intptr_t RequestGuildMenu(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestGuild0157(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestLeaveGuild(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestExpelGuildMember(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestCreateGuild(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t AnswerGuildInvite(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestInviteGuild(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestGuildNotice(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAllyGuild(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t AnswerAllyGuild(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestHostileGuild(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestDeleteRelatedGuild(CGameMode& mode, const ModeMsgArgs& msg);
// Inviting by name is a second way into a guild invitation, with an id apart from the one
// RequestInviteGuild answers.
intptr_t RequestInviteGuildByName(CGameMode& mode, const ModeMsgArgs& msg);

// ---- skills, targeting and companions (skill_messages.cpp, skill_requests.cpp)
intptr_t GetSkillUseState(CGameMode& mode, const ModeMsgArgs& msg);
// The pending level read here is the one that messages 93 and 94 step through StepSkillUseLevel,
// so the answer can differ between two calls.
intptr_t GetSkillUseLevel(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t BeginSkillUse(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t BeginSkillTargeting(CGameMode& mode, const ModeMsgArgs& msg);
// Has its own id, so targeting can be ended without sending a skill request.
intptr_t CancelSkillTargeting(CGameMode& mode, const ModeMsgArgs& msg);
// Messages 93 and 94: the pending use's level raised or lowered by a1.
intptr_t StepSkillUseLevel(CGameMode& mode, const ModeMsgArgs& msg);
// The skill lock of IsSkillLocked refuses the player's own skills and attacks. That guard counts a
// missing world or player as unlocked, so it does not prove that a player exists.
intptr_t RequestUseSkill(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestUseCellSkill(CGameMode& mode, const ModeMsgArgs& msg);
// Skills with a text, on a cell and on a target come under three ids with three handlers. A rule
// for all skill use has to hold in each of them.
intptr_t RequestUseSkillText(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ShowSkillNameBalloon(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestSkillUp(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestSelectWarp(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestMemoWarp(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestSelectAutoSpell(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAct(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestHomunMenu(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestRenameHomun(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestMercCommand(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t AnswerStarPlace(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t Request0443(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ResetHomunAI(CGameMode& mode, const ModeMsgArgs& msg);

// ---- mail and auctions (mail_auction_messages.cpp)
intptr_t RequestMailList(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestSendMail(CGameMode& mode, const ModeMsgArgs& msg);
// An open mail list or mail view also blocks dropping items on the ground, through
// IsBlockedByWindows.
intptr_t RequestMailResetItem(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestOpenMail(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestMailAddItem(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestDeleteMail(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestReturnMail(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestMailGetItem(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAuctionCreate(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAuctionAddItem(CGameMode& mode, const ModeMsgArgs& msg);
// Creating, adding an item and adding the auction are three ids with a handler each, so the sender
// decides which step runs.
intptr_t RequestAuctionAdd(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAuctionCancel(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAuctionBid(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAuctionSearch(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAuctionMyInfo(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t RequestAuctionEnd(CGameMode& mode, const ModeMsgArgs& msg);

// ---- replay (replay_messages.cpp)
intptr_t StartReplayRecording(CGameMode& mode, const ModeMsgArgs& msg);
// Answers the play time packed as hours (bits 0-15), minutes (16-23) and seconds (24-31).
intptr_t StopReplayRecordingMessage(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ResumeReplay(CGameMode& mode, const ModeMsgArgs& msg);
// Pausing and resuming are separate ids and not one toggle, so the sender has to know which state
// it wants.
intptr_t PauseReplay(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t EndReplay(CGameMode& mode, const ModeMsgArgs& msg);
intptr_t ReplaySpeedUp(CGameMode& mode, const ModeMsgArgs& msg);
// Each direction of the speed has its own handler, unlike the skill level, where StepSkillUseLevel
// serves both 93 and 94.
intptr_t ReplaySlowDown(CGameMode& mode, const ModeMsgArgs& msg);
// MM_STOP_REPLAY leads here and MM_END_REPLAY to EndReplay. Neither concerns recording, which
// StopReplayRecordingMessage ends.
intptr_t StopReplay(CGameMode& mode, const ModeMsgArgs& msg);
