/*
 * Maps a received packet id to how it is framed and who handles it, entirely at compile time. The
 * constant row table is the single source: the row count, the id limit and the id-to-row index are
 * all derived from it, so a new packet needs one row in id order and, unless it is dropped or
 * answered with the fixed reply, a handler declared above the table. A lookup checks the id's
 * range, reads the row number from the index and returns a pointer into the table, or null for an
 * unknown id. The caller then acts on the row's kind, length, framing and handler.
 */
#pragma once
// The zone protocol as the game mode's pump knows it: one row per id, in id order, with the
// record it carries, what the pump does with it, the family of handlers it belongs to and the
// length the packet length table gives it. The pump looks a received id up once, by index.

#include <array>
#include <cstddef>
#include <cstdint>

#include "net/packet_ids.h"

// The names alone are enough here, since handlers take both by reference; a source file that
// defines a handler needs the full types.
class CGameMode;
class PacketIn;

// The kind decides whether the handler field may be used: ignored and fixed-reply rows hold null
// there, while the other four kinds hold a function.
enum class ZoneKind : uint8_t {
    // This kind does not promise that the handler serves one id. OnItemList stands in ten rows of
    // this kind and OnCartList in five.
    kHandler,       // the family's handler
    // Used for example by the three skill list ids and by the two vending lists, whose least
    // lengths are 8 and 12.
    kSharedHandler, // one handler for several ids; it reads the id where the layouts differ
    // A dropped id still needs its row: the row gives the length of the packet to skip, and
    // without it the lookup would return null as for an unknown id.
    kIgnored,       // taken and dropped
    // Six rows have this kind. They still name a handler function, so a non-null handler does not
    // by itself mean the kind is kHandler.
    kInPump,        // handled by the pump itself
    // Eight rows have this kind, each with its own handler and all in the family
    // kBattlegroundEntryQueue.
    kEntryQueue,    // passed whole to the battleground entry queue
    // The 84 question rows have this kind. Each is 2 bytes long, which is the id and nothing more,
    // so there is no content for a handler to read.
    kFixedReply,    // answered at once with the reply id of the protocol settings
};

// Named for what the packets are about; a family's handlers live in one file of packets/.
enum class ZoneFamily : uint8_t {
    // Two rows: one cooldown in a fixed 8 bytes, and a list of variable length.
    kSkillCooldowns,
    // Nineteen rows, and one handler for all of them. The least lengths run from 44 to 71 bytes,
    // so no offset may be taken over from one layout to another unchecked.
    kActorAppearance,
    // Six rows create things on the ground. The removal of a skill object belongs to kActorStates
    // instead.
    kGroundItemsAndSkillObjects,
    // Eight rows, all of fixed length. The server time is among them because its handler is
    // declared with the movement ones.
    kMovementAndVanish,
    // Four forms of an action, of 29, 23, 33 and 34 bytes, each with a handler of its own.
    kActorActions,
    // Four rows but three handlers, since both forms of the accept go to OnZoneEnterOk.
    kZoneEntry,
    // Additions and updates of one skill. Whole lists, the shared level updates and the deletion
    // are in kSkillLists.
    kSingleSkills,
    // Four rows: the member list, the second member form, a member leaving and an addition to the
    // booking list. Other party packets are in kParty or kPartyBooking.
    kPartyListsAndMembers,
    // Six rows, three of variable length and three that change a single entry with a fixed length.
    kGuildLists,
    // A mixed group of six rows: a chat-room member joining, mail content, an auction item result,
    // a mail deletion, the quest list and the deal's newer item form. Their handlers are declared
    // in the sections of those subjects, so look there and not for a section of this name.
    kOlderListForms,
    // Eight rows, all of fixed length, from the 5-byte raise cost to the 44-byte set of stats.
    kCharacterParameters,
    // Thirteen rows: ten list forms with one handler, and three storage packets for the count, a
    // removal and the closing.
    kItemLists,
    // Nine rows and seven handlers, because the wear and take-off answers each come under two ids.
    kItemResults,
    // Nine rows for the deal between players. The newer item form, OnDealItemAdded, is counted
    // under kOlderListForms.
    kExchange,
    // Eleven rows. The dialog text, the menu and the two shop lists vary in length; the rest are
    // fixed.
    kNpcDialogsAndShops,
    // Fifteen rows, which also take in the guild member position and the proposal, adoption and
    // star-place requests.
    kParty,
    // Eight rows. A member joining a room is handled beside these but carries the family
    // kOlderListForms.
    kWhisperAndChatRoomResults,
    // Ten rows. The kill ranking's list and points use the same handlers as these rows but are in
    // kNoticeSoundAndMapState.
    kRanksAndMissions,
    // Fifteen rows, of which the rate information is the one with a variable length.
    kNotices,
    // Twenty-four rows, each with its own handler. What the actor says is the one of variable
    // length.
    kActorLooksAndEffects,
    // Eleven rows: five go to the list handler, two to the single addition and the other four to a
    // handler each.
    kCart,
    // Eight rows. Another player's list comes under two ids, the own list under one.
    kVending,
    // Eleven rows. The two forms of the guild information share a handler although one is 4 bytes
    // longer.
    kGuildInformation,
    // Twelve rows, all of fixed length. The expelling of a member is in kGuildLists.
    kGuildMembers,
    // Six rows. The homunculus's feed result is one of them, since it uses the pet's handler; its
    // status is in kCompanionStatus.
    kPets,
    // Seventeen rows, each with a handler of its own. Most pick lists vary in length, but the warp
    // list and the first spell list are fixed.
    kItemTools,
    // Seven rows and five handlers: one handler takes all three pick-up forms.
    kItemGainAndUse,
    // Two rows of fixed length, 14 bytes for the plan and 10 for the time left.
    kBillingNotices,
    // Three rows of fixed length: two short names of 30 bytes and the full form of 102.
    kNames,
    // Two rows of variable length. The broadcast made of a message number is in kChat.
    kBroadcasts,
    // Four rows for rooms as such. The answers to the player's own room requests are in
    // kWhisperAndChatRoomResults.
    kChatRooms,
    // Five rows. The plain quest list is under kOlderListForms although its handler is declared
    // with these.
    kQuests,
    // Two rows of fixed length, 23 bytes for the compass and 14 for the quest mark.
    kCompassAndQuestMarks,
    // Two rows with one handler; the second form has one byte more than the first.
    kCasting,
    // Fourteen rows, all of fixed length and each with its own handler.
    kActorStates,
    // Three rows. The map's property record, which varies in length, is in
    // kNoticeSoundAndMapState.
    kMapPropertiesAndPvpRanks,
    // Twelve rows, all of fixed length, with eleven handlers, as both illustration forms share
    // one.
    kNpcInputAndAssortedNotices,
    // Eleven rows. The two that carry no text of their own length, PACKET_ZC_MSG and
    // PACKET_ZC_MSG_VALUE, are fixed; the others vary.
    kChat,
    // Seventeen rows and sixteen handlers: the two equipment-open states share one. The friends
    // list alone varies in length.
    kFriendFamilyAndPartyNotices,
    // Seven rows, all of fixed length. Three of them are single value changes with the same length
    // of 8 bytes.
    kCompanionStatus,
    // Eight rows. The list and the update each come under three ids, which is why six of the rows
    // are of the shared kind.
    kSkillLists,
    // Eleven rows. Three more mail and auction packets have the family kOlderListForms.
    kMailAndAuction,
    // Eighteen rows, half of them the nine equipment list forms and three more the viewed
    // equipment.
    kEquipmentListsAndItemNotices,
    // Sixteen rows, each with its own handler. The store-search mark is in kHandledInThePump
    // instead.
    kShopsAndStores,
    // Fifteen rows, each with its own handler. The booking list's addition is in
    // kPartyListsAndMembers.
    kPartyBooking,
    // Sixteen rows of mixed subject, among them both shortcut forms and the kill ranking's list
    // and points.
    kNoticeSoundAndMapState,
    // Seven rows. The list of items to merge is among them, while the answer to a merge is in
    // kItemResults.
    kSkillNotifications,
    // Three rows of fixed length: 9 bytes plain, 25 timed and 24 for a status already active.
    kStatusChanges,
    // One row, the record of the player's interface actions, and the one row framed as
    // kNotInLengthTable.
    kInterfaceReplay,
    // Goes together with the kind kInPump: the same six rows have both.
    kHandledInThePump,
    // Goes together with the kind kEntryQueue: the same eight rows have both.
    kBattlegroundEntryQueue,
    // Goes together with the kind kIgnored. Twenty-one rows have both, including the keep-alive
    // packet and the two skipped SC records.
    kTakenAndDropped,
    // Goes together with the kind kFixedReply: all 84 question rows have both.
    kHandshakeAnswers,
};

// The framing tells how to read the row's length. The two must be used together, since 4 can mean
// exactly 4 bytes or at least 4.
enum class ZoneLength : uint8_t {
    // The length counts the 2-byte id, so a fixed row of 2 has no content and a fixed row of 6 has
    // 4 bytes behind the id.
    kFixed,            // the packet has exactly the length
    // The least length covers the id, the length field and any fixed head. A list row of 4 may
    // therefore arrive with no entries: OnWhisperBlockList then counts zero names.
    kVariable,         // the length field at offset 2 says; the length is the least one
    // One row uses it, with a length of 0 that is no usable packet size. Code that frames packets
    // must test for this value before it trusts the length.
    kNotInLengthTable, // comes only from a replay
};

// A handler reads the packet through the bounded reader; it keeps no pointer into the buffer.
using ZoneHandler = void (*)(CGameMode& mode, const PacketIn& packet);

// Rows are written as plain brace lists without field names, so the order of the fields is fixed
// by the table: moving one means rewriting every row.
struct ZoneDispatchRow {
    // The unsigned packet id and the key of the index. It must be unique: of two rows with the
    // same id, the later one would win in kIndex.
    uint16_t id;
    // A text name for the record and not a key. Three ids all carry "PACKET_ZC_SKILLINFO_LIST",
    // and one row uses a name without the usual prefix.
    const char* record;
    // Read this before calling the handler, as it says whether there is one.
    ZoneKind kind;
    // Groups rows by subject. The lookup and the index do not use it.
    ZoneFamily family;
    // Total bytes with the id included, to be read according to the framing. The largest value in
    // the table is 284.
    int16_t length;
    // Says whether the length is exact, a minimum or not given.
    ZoneLength framing;
    // Null only where the pump drops the packet or answers it itself.
    ZoneHandler handler;
};

// ---- the handlers that exist (packets/pump_packets.cpp, packets/skill_cooldowns.cpp)
void OnSkillCooldown(CGameMode& mode, const PacketIn& packet);
// The list form has no fixed size. Its row asks for 4 bytes, so a list without entries is still a
// valid packet.
void OnSkillCooldownList(CGameMode& mode, const PacketIn& packet);
// Its packet is the bare 2-byte id, so the arrival itself is the whole message and there is no
// field to read.
void OnMoveAllowed(CGameMode& mode, const PacketIn& packet);
// Two bytes follow the id, at offsets 2 and 3.
void OnAttackRange(CGameMode& mode, const PacketIn& packet);
// Four bytes follow the id, enough for one 32-bit value at offset 2.
void OnGuildMenuMask(CGameMode& mode, const PacketIn& packet);
// The packet is just the id and belongs to the SC records, unlike the other five that the pump
// handles itself, which are ZC records.
void OnNoEncryption(CGameMode& mode, const PacketIn& packet);
// Handled by the pump, with 4 bytes of content behind the id.
void OnBattleScore(CGameMode& mode, const PacketIn& packet);
// The one store-search packet that the pump keeps for itself; the list, the failure and the
// opening go to the shop handlers.
void OnStoreSearchMark(CGameMode& mode, const PacketIn& packet);
// The row fixes 27 bytes, the same as the cancel answer and the error, so the length cannot tell
// the three apart; the id does.
void OnEntryQueueApplyResult(CGameMode& mode, const PacketIn& packet);
// Three bytes longer than the apply answer, 30 in all.
void OnEntryQueueStatus(CGameMode& mode, const PacketIn& packet);
// Shares its 27-byte size with the apply answer but has its own id and handler.
void OnEntryQueueCancelResult(CGameMode& mode, const PacketIn& packet);
// At 26 bytes, one byte shorter than the error that follows it in the table.
void OnEntryQueueNotice(CGameMode& mode, const PacketIn& packet);
// Its content ends at offset 26, as the row fixes 27 bytes.
void OnEntryQueueError(CGameMode& mode, const PacketIn& packet);
// The offer takes 50 bytes, and the result of answering it takes one more.
void OnEntryQueueOffer(CGameMode& mode, const PacketIn& packet);
// The longest of the queue packets, with 51 bytes.
void OnEntryQueueAnswerResult(CGameMode& mode, const PacketIn& packet);
// No content behind the id. Its row stands well after the other seven queue rows, because the
// table goes by id and not by subject.
void OnEntryQueueClear(CGameMode& mode, const PacketIn& packet);

// ---- actions (packets/actor_actions.cpp)
void OnActorAction(CGameMode& mode, const PacketIn& packet);
// Six bytes shorter than the 29-byte OnActorAction packet, so offsets 23 to 28 of that form do not
// exist here.
void OnActorActionShort(CGameMode& mode, const PacketIn& packet);
// Four bytes longer than the first form. It has its own handler, so a change to one layout does
// not reach the others by itself.
void OnActorAction2(CGameMode& mode, const PacketIn& packet);
// One byte longer than OnActorAction2's packet, 34 against 33.
void OnActorAction3(CGameMode& mode, const PacketIn& packet);

// ---- actor looks, effects, spheres, marks (packets/actor_packets.cpp) and the targeting
// requests (packets/actor_targeting.cpp)
void OnEmotion(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes, which leaves 6 behind the id.
void OnLookChange(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes, the last valid offset being 9.
void OnActorSetPosition(CGameMode& mode, const PacketIn& packet);
// Not to be mixed up with OnActorEffect: both packets have 10 bytes, but they have different ids
// and different handlers.
void OnActorEffectKind(CGameMode& mode, const PacketIn& packet);
// Same size as the effect-kind packet, so a row pointing to the wrong one of the two would pass
// any length check.
void OnActorEffect(CGameMode& mode, const PacketIn& packet);
// Four bytes of content, room for a single 32-bit value.
void OnWeddingEffect(CGameMode& mode, const PacketIn& packet);
// Both this and OnSpheres2 take 8 bytes under ids of their own.
void OnSpheres(CGameMode& mode, const PacketIn& packet);
// A separate handler and not a second row of OnSpheres, although the packet sizes agree.
void OnSpheres2(CGameMode& mode, const PacketIn& packet);
// Two bytes longer than the two plain sphere forms.
void OnShieldSpheres(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes, like the element spheres that the next handler takes.
void OnActorMessage144(CGameMode& mode, const PacketIn& packet);
// Ten bytes, as for the shield spheres. These two forms and the two plain ones are four ids with
// four handlers.
void OnElementSpheres(CGameMode& mode, const PacketIn& packet);
// Twelve bytes of content behind the id.
void OnActorsLocked(CGameMode& mode, const PacketIn& packet);
// Varies in length with a head of at least 8 bytes, so text is bounded by the received length and
// not by the row.
void OnActorSay(CGameMode& mode, const PacketIn& packet);
// Thirty bytes behind the id, a fixed block whatever the content.
void OnActorTeam(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnActorMarkValue(CGameMode& mode, const PacketIn& packet);
// Carries 8 bytes behind the id, where the matching cancel carries none.
void OnProgressStart(CGameMode& mode, const PacketIn& packet);
// Nothing but the id arrives, so the cancel names no actor and no progress.
void OnProgressCancel(CGameMode& mode, const PacketIn& packet);
// The packet brings no target: it is the bare id. The result comes later in a packet of its own.
void OnCaptureTarget(CGameMode& mode, const PacketIn& packet);
// Also a bare id, like the capture and adopt requests; the id alone tells which targeting is
// meant.
void OnProposeTarget(CGameMode& mode, const PacketIn& packet);
// A bare id of 2 bytes.
void OnAdoptTarget(CGameMode& mode, const PacketIn& packet);
// A second id with a handler of its own, again without content.
void OnCaptureTarget2(CGameMode& mode, const PacketIn& packet);
// One byte follows the id, at offset 2.
void OnCaptureResult(CGameMode& mode, const PacketIn& packet);
// One byte follows the id, as with the capture result.
void OnCollectionResult(CGameMode& mode, const PacketIn& packet);
// Twenty-four bytes follow the id, the same size as the name fields read by the whisper and
// chat-room handlers.
void OnPartnerName(CGameMode& mode, const PacketIn& packet);

// ---- actor states and sprite changes (packets/actor_states.cpp)
void OnStateChange(CGameMode& mode, const PacketIn& packet);
// Two bytes longer than the first form, 15 against 13. The two forms have separate handlers, so a
// rule for states has to be kept in both.
void OnStateChange2(CGameMode& mode, const PacketIn& packet);
// Fixed at 11 bytes; the job change has the same size under another id.
void OnSpriteChange(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnResurrection(CGameMode& mode, const PacketIn& packet);
// Four bytes of content behind the id. The start of a cast comes through OnNotifyCast, in another
// section.
void OnCastCancelled(CGameMode& mode, const PacketIn& packet);
// Nine bytes of content, like the sprite change, but with its own id and handler.
void OnActorJobChange(CGameMode& mode, const PacketIn& packet);
// Fixed at 12 bytes, the last valid offset being 11.
void OnActorEmblem(CGameMode& mode, const PacketIn& packet);
// Eight bytes of content behind the id.
void OnActionDelay(CGameMode& mode, const PacketIn& packet);
// Fixed at 16 bytes. The simpler OnAttackRange packet has 4 and is handled by the pump.
void OnAttackRangeCheck(CGameMode& mode, const PacketIn& packet);
// Twenty-six bytes of content in a block of fixed size.
void OnDevotion(CGameMode& mode, const PacketIn& packet);
// Takes away what the skill object handlers of the next section put on the ground; its packet has
// just 4 bytes behind the id.
void OnSkillObjectRemoved(CGameMode& mode, const PacketIn& packet);
// Fixed at 86 bytes although it carries text, so the text field is padded and its end is not the
// end of the packet.
void OnSkillObjectText(CGameMode& mode, const PacketIn& packet);
// Same size as the removal, 6 bytes, so the id alone separates the two.
void OnSkillObjectAct(CGameMode& mode, const PacketIn& packet);
// Ten bytes of content behind the id.
void OnActorParam(CGameMode& mode, const PacketIn& packet);

// ---- actor appearance (packets/actor_appearance.cpp): one handler for the fifteen layouts and
// the older ids read as the fifth form; the id selects the layout and the rules.
void OnActorAppearance(CGameMode& mode, const PacketIn& packet);

// ---- ground items and skill objects (packets/ground_objects.cpp)
void OnItemLying(CGameMode& mode, const PacketIn& packet);
// Its packet has the 17 bytes of OnItemLying's, yet each has its own handler.
void OnItemFell(CGameMode& mode, const PacketIn& packet);
// Two bytes longer than the first form, 19 against 17.
void OnItemFell2(CGameMode& mode, const PacketIn& packet);
// The plain form has 16 bytes. The two other skill object forms are longer and have their own
// handlers.
void OnSkillObject(CGameMode& mode, const PacketIn& packet);
// The longest of the ground packets, fixed at 97 bytes.
void OnSkillObjectGraffiti(CGameMode& mode, const PacketIn& packet);
// The one ground packet of variable length. Its head takes at least 19 bytes.
void OnSkillObject2(CGameMode& mode, const PacketIn& packet);

// ---- movement, vanish and server time (packets/movement.cpp)
void OnServerTime(CGameMode& mode, const PacketIn& packet);
// Fixed at 7 bytes: 5 behind the id.
void OnActorVanish(CGameMode& mode, const PacketIn& packet);
// Four bytes longer than the player's own move, 16 against 12.
void OnActorMove(CGameMode& mode, const PacketIn& packet);
// Kept apart from OnActorMove: the packet is shorter, so the actor's offsets do not carry over.
void OnPlayerMove(CGameMode& mode, const PacketIn& packet);
// Ten bytes, as in the second form.
void OnActorSlide(CGameMode& mode, const PacketIn& packet);
// The same size as the first slide packet, so the row's id decides which of the two handlers runs.
void OnActorSlide2(CGameMode& mode, const PacketIn& packet);
// Fixed at 9 bytes.
void OnActorTurn(CGameMode& mode, const PacketIn& packet);
// Fixed at 24 bytes, the longest of the movement family.
void OnCellType(CGameMode& mode, const PacketIn& packet);

// ---- names (packets/names.cpp) and mini-map marks (packets/marks.cpp)
void OnActorName(CGameMode& mode, const PacketIn& packet);
// Same 30 bytes as OnActorName's packet under a different id; a mixed-up row would not show in the
// length.
void OnCharName(CGameMode& mode, const PacketIn& packet);
// Fixed at 102 bytes, 72 more than the short name forms.
void OnActorNameFull(CGameMode& mode, const PacketIn& packet);
// Fixed at 23 bytes.
void OnCompass(CGameMode& mode, const PacketIn& packet);
// Fixed at 14 bytes. It has a handler of its own although it shares a family with the compass.
void OnQuestMark(CGameMode& mode, const PacketIn& packet);

// ---- zone entry and map changes (packets/zone_changes.cpp)
void OnZoneEnterOk(CGameMode& mode, const PacketIn& packet); // both forms of the accept
// Reads the name from offsets 2 to 17 and the cell from 18 and 20, which fills the 22 bytes. A
// refused name sends the player back to the login screen. The name of the current map reloads the
// objects in place, while another name switches the mode to the new map.
void OnMapChange(CGameMode& mode, const PacketIn& packet);
// Starts like the map change and adds the address at offset 22 and the port at 26, 28 bytes in
// all. Outside a playback it does nothing without a connection. The old connection is closed
// before the new one is opened, and the send hold set there is lifted by OnZoneEnterOk.
void OnServerMove(CGameMode& mode, const PacketIn& packet);

// ---- chat, broadcasts, whisper results and chat rooms (packets/chat.cpp, packets/broadcasts.cpp,
// packets/whisper_results.cpp, packets/chat_rooms.cpp)
void OnNotifyChat(CGameMode& mode, const PacketIn& packet);
// Its head is the bare 4 bytes of id and length, where OnNotifyChat needs at least 8.
void OnNotifyPlayerChat(CGameMode& mode, const PacketIn& packet);
// At least 8 bytes come before the text can start, as with OnNotifyChat.
void OnPartyChat(CGameMode& mode, const PacketIn& packet);
// The least length of 4 leaves no room for a sender field: what follows the head is all variable.
void OnGuildChat(CGameMode& mode, const PacketIn& packet);
// A head of at least 32 bytes, the same as a whisper's, but the two have different ids and
// handlers.
void OnBattlefieldChat(CGameMode& mode, const PacketIn& packet);
// A head of at least 12 bytes.
void OnNpcChat(CGameMode& mode, const PacketIn& packet);
// At least 9 bytes. It is declared with the chat handlers and has the chat family, not the one of
// the broadcasts.
void OnBroadcastColorMsg(CGameMode& mode, const PacketIn& packet);
// At least 6 bytes: two more than the id and length field.
void OnFormatStringMsg(CGameMode& mode, const PacketIn& packet);
// Fixed at 4 bytes, so offsets 2 and 3 are all it brings. There is no length field, and the same
// two bytes mean something else than in the variable packets.
void OnMsg(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes, which is the plain message packet and 4 bytes more.
void OnMsgValue(CGameMode& mode, const PacketIn& packet);
// Takes incoming whispers. The answers to the player's own whispers go to OnWhisperResult.
void OnWhisper(CGameMode& mode, const PacketIn& packet);
// The plain broadcast: variable, with nothing in the head but id and length.
void OnBroadcast(CGameMode& mode, const PacketIn& packet);
// At least 16 bytes, so 12 bytes of fixed fields precede the text that the plain form starts at
// once.
void OnBroadcastColored(CGameMode& mode, const PacketIn& packet);
// The one byte at offset 2 is all the packet says. The name and text come from the mode's record
// of the last whisper, so a newer whisper sent in between would be the one shown.
void OnWhisperResult(CGameMode& mode, const PacketIn& packet);
// Type at offset 2 and result at 3. The name in the line is the one the mode keeps, as the packet
// carries none.
void OnWhisperBlockResult(CGameMode& mode, const PacketIn& packet);
// The same two bytes as the single refusal, with two results for each type, so type 1 with result
// 1 gives message 58 + 2 + 1 = 61.
void OnWhisperBlockAllResult(CGameMode& mode, const PacketIn& packet);
// Names stand in 24-byte steps from offset 4. With none it prints message 62, otherwise 63
// followed by the names.
void OnWhisperBlockList(CGameMode& mode, const PacketIn& packet);
// Results 1 and 2 print an error, 0 opens the room with the player as its first member, and others
// just end the pending request.
void OnChatRoomCreateResult(CGameMode& mode, const PacketIn& packet);
// Translates the result through a table of eight entries; a code without a message prints nothing.
void OnChatRoomEnterFailed(CGameMode& mode, const PacketIn& packet);
// Count at offset 2, name at 4 to 27, so 28 bytes in all. Its row has the family kOlderListForms,
// unlike the leaving and role packets.
void OnChatRoomMemberJoined(CGameMode& mode, const PacketIn& packet);
// The joining layout plus one byte at offset 28 for the kind of departure, which makes 29.
void OnChatRoomMemberLeft(CGameMode& mode, const PacketIn& packet);
// The role is 32 bits wide at offset 2, which moves the name to offset 6, not 4 as in the two
// member packets.
void OnChatRoomRoleChange(CGameMode& mode, const PacketIn& packet);
// At least 17 bytes, the same head size as the change packet.
void OnChatRoomShow(CGameMode& mode, const PacketIn& packet);
// Has the least length of OnChatRoomShow's packet, so the two heads must be told apart by id.
void OnChatRoomChanged(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes: 4 bytes of content and no reason code beyond them.
void OnChatRoomClosed(CGameMode& mode, const PacketIn& packet);
// Varies in length from a head of 8 bytes. Failure to enter arrives under another id and goes to
// OnChatRoomEnterFailed.
void OnChatRoomEntered(CGameMode& mode, const PacketIn& packet);

// ---- character values (packets/char_parameters.cpp)
void OnCharParam(CGameMode& mode, const PacketIn& packet);
// Its packet has the same 8 bytes as OnCharParam's; the separate id and handler set the two kinds
// of value apart.
void OnCharParamLong(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnStatRaiseResult(CGameMode& mode, const PacketIn& packet);
// The whole set in one fixed block of 44 bytes.
void OnCharStats(CGameMode& mode, const PacketIn& packet);
// Fixed at 5 bytes, 3 behind the id, so a 16-bit and an 8-bit value at most.
void OnStatRaiseCost(CGameMode& mode, const PacketIn& packet);
// Fixed at 42 bytes, hence any text inside ends by its field and not by the packet's length.
void OnStatDetailText(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnRecovery(CGameMode& mode, const PacketIn& packet);
// Fixed at 14 bytes. Plain actor effects have their own packets and handlers.
void OnEffectWithNumber(CGameMode& mode, const PacketIn& packet);

// ---- item lists (packets/item_lists.cpp): one handler for the ten list forms
void OnItemList(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes, room for two 16-bit values behind the id.
void OnStorageCount(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes, the same as a removal from the cart, but the two have separate handlers.
void OnStorageItemRemoved(CGameMode& mode, const PacketIn& packet);
// Just the id: the closing carries no detail.
void OnStorageClosed(CGameMode& mode, const PacketIn& packet);

// ---- item results (packets/item_results.cpp)
void OnItemDisappear(CGameMode& mode, const PacketIn& packet);
// Fixed at 7 bytes. The second form, of 13 bytes, goes to OnUseItemAck2 and is in another family.
void OnUseItemAck(CGameMode& mode, const PacketIn& packet);
// Serves PACKET_ZC_WEAR_ACK and PACKET_ZC_WEAR_ACK2, both of 9 bytes. Any difference between them
// must be found through the id, as the size gives none.
void OnWearAck(CGameMode& mode, const PacketIn& packet);
// Serves two ids as well, each of 7 bytes.
void OnTakeOffAck(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes. It reports on the player's own item; things appearing on the ground come
// through OnItemFell.
void OnItemDropped(CGameMode& mode, const PacketIn& packet);
// Two bytes behind the id.
void OnItemBound(CGameMode& mode, const PacketIn& packet);
// Fixed at 7 bytes. The list that goes before it is handled by OnMergeItemList, in the skill
// notices.
void OnMergeItemAck(CGameMode& mode, const PacketIn& packet);

// ---- item gains and uses (packets/item_gains.cpp); the replay's user-interface records
// (drag_record.cpp)
void OnItemPickupAck(CGameMode& mode, const PacketIn& packet);
// Fixed at 22 bytes, with a single form, where the pick-up answer has three of 23, 27 and 29
// bytes.
void OnStorageItemAdded(CGameMode& mode, const PacketIn& packet);
// Fixed at 13 bytes, 6 more than OnUseItemAck's packet, and not a second row of that handler.
void OnUseItemAck2(CGameMode& mode, const PacketIn& packet);
// Two bytes behind the id.
void OnAmmoEquipped(CGameMode& mode, const PacketIn& packet);
// Also 4 bytes in all, like the ammunition packet.
void OnActionFailed(CGameMode& mode, const PacketIn& packet);
// Gets a record from a replay and none from the server's length table: its row says
// kNotInLengthTable with length 0. The handler is the judge of the record's size, as the row gives
// no bound.
void OnInterfaceRecord(CGameMode& mode, const PacketIn& packet);

// ---- single skills (packets/single_skills.cpp) and skill lists (packets/skill_lists.cpp)
void OnSkillAdd(CGameMode& mode, const PacketIn& packet);
// Same 39 bytes as OnSkillAdd's packet, but another id and handler.
void OnSkillGranted(CGameMode& mode, const PacketIn& packet);
// Fixed at 15 bytes and so without the 24 further bytes that the two 39-byte forms have.
void OnSkillUpdate(CGameMode& mode, const PacketIn& packet);
// Stands in three rows, each with a least length of 4 and the same record name. Nothing but the id
// tells which of the three lists has come.
void OnSkillInfoList(CGameMode& mode, const PacketIn& packet);
// The single-entry partner of OnSkillInfoList, again with three ids. All three forms have 11
// bytes, so only the id can separate them.
void OnSkillInfoUpdate(CGameMode& mode, const PacketIn& packet);
// At least 6 bytes, two more than the other skill lists, so entries cannot start at offset 4 as
// they may there.
void OnGuildSkillList(CGameMode& mode, const PacketIn& packet);
// Fixed at 4 bytes, leaving room for one 16-bit value.
void OnSkillDelete(CGameMode& mode, const PacketIn& packet);

// ---- skill notices (packets/skill_notices.cpp)
void OnNotifySkill(CGameMode& mode, const PacketIn& packet);
// Fixed at 35 bytes, 4 more than OnNotifySkill's packet.
void OnNotifySkillPosition(CGameMode& mode, const PacketIn& packet);
// Fixed at 33 bytes, 2 more than the first form. The two have handlers of their own.
void OnNotifySkill2(CGameMode& mode, const PacketIn& packet);
// Fixed at 15 bytes.
void OnUseSkill(CGameMode& mode, const PacketIn& packet);
// Fixed at 18 bytes, the same as the effect state that follows.
void OnNotifySkillOnCell(CGameMode& mode, const PacketIn& packet);
// Fixed at 18 bytes.
void OnActorEffectState(CGameMode& mode, const PacketIn& packet);
// Varies in length from 4 bytes. It is the one handler in this section with a list.
void OnMergeItemList(CGameMode& mode, const PacketIn& packet);

// ---- status changes (packets/status_changes.cpp) and casting (packets/skill_casts.cpp)
void OnStatusChange(CGameMode& mode, const PacketIn& packet);
// Fixed at 25 bytes, 16 more than the plain status change.
void OnStatusChangeTimed(CGameMode& mode, const PacketIn& packet);
// Fixed at 24 bytes. It is one byte short of the timed form, so the two layouts cannot be the
// same.
void OnStatusActive(CGameMode& mode, const PacketIn& packet);
// Serves two ids, of 24 and 25 bytes. The byte at offset 24 exists in the second form alone and
// must not be read for the first.
void OnNotifyCast(CGameMode& mode, const PacketIn& packet);

// ---- equipment lists and item notices (packets/equipment_lists.cpp): one handler for the nine
// list forms and one for the three viewed-equipment forms
void OnEquipmentItemList(CGameMode& mode, const PacketIn& packet);
// Stands in three rows with least lengths of 43, 45 and 45. Two rows are marked as shared and the
// third is not, so the kind should not be used to find all its ids.
void OnViewedEquipment(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes, 6 behind the id.
void OnCashTimeCounter(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnCashItemDelete(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnItemThrowAck(CGameMode& mode, const PacketIn& packet);
// Fixed at 5 bytes: 3 behind the id.
void OnItemFlagChange(CGameMode& mode, const PacketIn& packet);
// Varies in length from a bare head of 4 bytes, so a list with no entries is valid.
void OnUntradeableItems(CGameMode& mode, const PacketIn& packet);
// Varies in length with at least 7 bytes, of which 3 are fixed fields behind the length.
void OnItemObtainAnnounce(CGameMode& mode, const PacketIn& packet);

// ---- server notices (packets/server_notices.cpp)
void OnDisconnected(CGameMode& mode, const PacketIn& packet);
// One byte of result at offset 2.
void OnRestartAck(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2. It differs from OnDisconnected's packet, which has the same 3 bytes, by
// its id.
void OnDisconnectCharacterResult(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id, enough for one 32-bit count.
void OnUserCount(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes.
void OnSkillFailed(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnSkillMessage(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes, like the adoption result.
void OnBlessingNote(CGameMode& mode, const PacketIn& packet);
// The result of an adoption. The request for one goes to OnProposalRequest and the choice of a
// target to OnAdoptTarget.
void OnAdoptionResult(CGameMode& mode, const PacketIn& packet);
// Two bytes behind the id.
void OnMvpItem(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id.
void OnMvpExp(CGameMode& mode, const PacketIn& packet);
// The same 6 bytes in size as the experience packet, so the id keeps the two apart.
void OnMvp(CGameMode& mode, const PacketIn& packet);
// The bare id, without the item it concerns.
void OnMvpItemOverweight(CGameMode& mode, const PacketIn& packet);
// At least 10 bytes and variable, the exception among these notices.
void OnRateInfo(CGameMode& mode, const PacketIn& packet);
// The bare id; the notice needs no fields.
void OnNpcStorageFull(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnState96b(CGameMode& mode, const PacketIn& packet);

// ---- map properties and PvP ranks (packets/map_properties.cpp)
void OnMapType(CGameMode& mode, const PacketIn& packet);
// Its packet has the 4 bytes of OnMapType's, under another id and with a separate handler.
void OnMapType2(CGameMode& mode, const PacketIn& packet);
// Fixed at 14 bytes. Further PvP figures come in a 22-byte packet to OnPvpInfo, in the friends
// section.
void OnPvpRank(CGameMode& mode, const PacketIn& packet);

// ---- NPC dialogs, menus, shops and guidance (packets/npc_dialogs.cpp)
void OnSayDialog(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes. Waiting, closing, clearing and choosing the deal all have this size.
void OnWaitDialog(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes, like the waiting packet, so the id alone says that the dialog ends.
void OnCloseDialog(CGameMode& mode, const PacketIn& packet);
// At least 8 bytes, as for the dialog text; the choices are the variable part.
void OnMenuList(CGameMode& mode, const PacketIn& packet);
// Same size as the closing packet but a different request. Its id lies much later in the table
// than the other dialog ids.
void OnClearDialog(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id. The buy and sell lists have packets of their own.
void OnSelectDealType(CGameMode& mode, const PacketIn& packet);
// Varies in length; entries may begin right behind the 4-byte head.
void OnShopBuyList(CGameMode& mode, const PacketIn& packet);
// The least length is 4, as for the buy list, so the two must not be told apart by size.
void OnShopSellList(CGameMode& mode, const PacketIn& packet);
// One result byte at offset 2.
void OnBuyResult(CGameMode& mode, const PacketIn& packet);
// One result byte at offset 2, in its own number range as far as this table goes.
void OnSellResult(CGameMode& mode, const PacketIn& packet);
// Fixed at 27 bytes.
void OnNavigateTo(CGameMode& mode, const PacketIn& packet);

// ---- the deal between players (packets/exchange.cpp); the request and the reply serve both
// their forms
void OnExchangeRequest(CGameMode& mode, const PacketIn& packet);
// The older reply has 3 bytes and the newer 9. Offset 2 is in both; offsets 3 to 8 exist in the
// newer alone.
void OnExchangeReply(CGameMode& mode, const PacketIn& packet);
// Fixed at 5 bytes, 3 behind the id.
void OnExchangeItemAck(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnExchangeLocked(CGameMode& mode, const PacketIn& packet);
// The bare id, so it does not say who cancelled.
void OnExchangeCancelled(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnExchangeDone(CGameMode& mode, const PacketIn& packet);
// The bare id again, as with the cancelling.
void OnExchangeSettled(CGameMode& mode, const PacketIn& packet);
// The newer form of the partner's offer: an item or money.
void OnDealItemAdded(CGameMode& mode, const PacketIn& packet);

// ---- the cart (packets/cart.cpp): one handler for its five lists and one for both forms of
// the single addition
void OnCartInfo(CGameMode& mode, const PacketIn& packet);
// Stands in five rows, all variable with a least length of 4. As size and framing agree, the id is
// what selects the entry layout.
void OnCartList(CGameMode& mode, const PacketIn& packet);
// The two forms have 21 and 22 bytes. The extra byte moves any field behind the place where it was
// added, so offsets have to follow the id.
void OnCartItemAdded(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnCartItemRemoved(CGameMode& mode, const PacketIn& packet);
// The bare id: the cart as a whole goes.
void OnCartOff(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnCartAddFailed(CGameMode& mode, const PacketIn& packet);

// ---- player shops (packets/vending.cpp); the two forms of another player's list share one
// handler that reads each with its own layout
void OnOpenVendingMaker(CGameMode& mode, const PacketIn& packet);
// Fixed at 86 bytes, as is the sign of a buying store, which has its own id and handler.
void OnShopSign(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id.
void OnShopSignRemoved(CGameMode& mode, const PacketIn& packet);
// The least lengths are 8 and 12, so the newer form has 4 more bytes of head and its entries
// cannot begin before offset 12.
void OnVendingList(CGameMode& mode, const PacketIn& packet);
// The own list: one id, with at least 8 bytes.
void OnMyVendingList(CGameMode& mode, const PacketIn& packet);
// Fixed at 7 bytes.
void OnVendingBuyFailed(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes, room for two 16-bit values.
void OnVendingItemSold(CGameMode& mode, const PacketIn& packet);

// ---- NPC inputs and illustrations, monster information and assorted notices
// (packets/npc_notices.cpp); both illustration forms share one handler
void OnNpcNumberInput(CGameMode& mode, const PacketIn& packet);
// Its packet has the 6 bytes of the number input; which kind of input is wanted lies in the id.
void OnNpcTextInput(CGameMode& mode, const PacketIn& packet);
// Serves a 19-byte and a 67-byte form. The difference of 48 bytes means that what stands at the
// end of one is not at the end of the other.
void OnNpcIllust(CGameMode& mode, const PacketIn& packet);
// Fixed at 29 bytes.
void OnMonsterInfo(CGameMode& mode, const PacketIn& packet);
// Fixed at 7 bytes.
void OnScreenTimer(CGameMode& mode, const PacketIn& packet);
// Fixed at 14 bytes.
void OnStatValue(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes. PACKET_ZC_PARTY_OPTIONS has 8 and goes to OnPartyOptions.
void OnPartyExpOption(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnMannerPointResult(CGameMode& mode, const PacketIn& packet);
// Fixed at 27 bytes: 25 behind the id.
void OnMannerPointGiven(CGameMode& mode, const PacketIn& packet);
// Two bytes behind the id.
void OnQuitResult(CGameMode& mode, const PacketIn& packet);
// Two bytes behind the id, like the quit result.
void OnMapRestriction(CGameMode& mode, const PacketIn& packet);

// ---- the item services' pick lists and results (packets/item_tools.cpp)
void OnIdentifyList(CGameMode& mode, const PacketIn& packet);
// Varies in length. It comes before the card insert result, which has its own fixed packet.
void OnCardTargetList(CGameMode& mode, const PacketIn& packet);
// Fixed at 5 bytes.
void OnIdentifyResult(CGameMode& mode, const PacketIn& packet);
// Fixed at 7 bytes, two more than the identify result.
void OnCardInsertResult(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes, the same as the refine notice.
void OnRefineResult(CGameMode& mode, const PacketIn& packet);
// Varies in length, with no entries at its least of 4.
void OnMakableList(CGameMode& mode, const PacketIn& packet);
// Varies in length like the identify list, but repair entries have their own layout to read.
void OnRepairList(CGameMode& mode, const PacketIn& packet);
// Varies in length; the least of 4 allows an empty list.
void OnRefineList(CGameMode& mode, const PacketIn& packet);
// Has the size of OnRefineResult's packet and a different id, so a swap of the two rows' handlers
// would not show in the lengths.
void OnRefineNotice(CGameMode& mode, const PacketIn& packet);
// Fixed at 5 bytes.
void OnRepairResult(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnMakeResult(CGameMode& mode, const PacketIn& packet);
// Varies in length from the bare 4-byte head.
void OnArrowMakeList(CGameMode& mode, const PacketIn& packet);
// Varies in length from the bare 4-byte head.
void OnItemPickList(CGameMode& mode, const PacketIn& packet);
// A fixed block of 30 bytes: 28 behind the id, whatever the number of spells in use.
void OnSpellList(CGameMode& mode, const PacketIn& packet);
// The variable form, with at least 8 bytes. It does not share OnSpellList's handler, because one
// has a length field at offset 2 and the other has content there.
void OnSpellList2(CGameMode& mode, const PacketIn& packet);
// Fixed at 68 bytes, so unused places are still sent and have to be skipped by their content.
void OnWarpList(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnMemoResult(CGameMode& mode, const PacketIn& packet);

// ---- the own pet: its values, look, egg list, feeding and talk (packets/pets.cpp); both feed
// results share one handler
void OnPetInfo(CGameMode& mode, const PacketIn& packet);
// Fixed at 11 bytes and far shorter than the 37 of the full pet information.
void OnPetChange(CGameMode& mode, const PacketIn& packet);
// Varies in length; no eggs means a packet of 4 bytes.
void OnPetEggList(CGameMode& mode, const PacketIn& packet);
// Both the pet's and the homunculus's result have 5 bytes, which leaves the id as the one way to
// know which of them was fed.
void OnFeedResult(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes.
void OnPetAct(CGameMode& mode, const PacketIn& packet);

// ---- the homunculus's, mercenary's and further companion's status
// (packets/companion_status.cpp)
void OnHomunInfo(CGameMode& mode, const PacketIn& packet);
// Fixed at 12 bytes, against 71 for the full information.
void OnHomunChange(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes, as for the mercenary and the further companion; each has its own id, so a
// value cannot reach the wrong one.
void OnHomunStatChange(CGameMode& mode, const PacketIn& packet);
// Fixed at 80 bytes, 9 more than the homunculus's, so the two layouts differ.
void OnMerceInfo(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnMerceStatChange(CGameMode& mode, const PacketIn& packet);
// Fixed at 22 bytes, the shortest of the three full records.
void OnCompanionStatus(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnCompanionStatChange(CGameMode& mode, const PacketIn& packet);

// ---- the cash shop, the special sell list, buying stores and the store search
// (packets/shops_and_stores.cpp)
void OnCashShopList(CGameMode& mode, const PacketIn& packet);
// Fixed at 12 bytes, which is also the least length of the shop list; here there is no length
// field.
void OnCashBuyAck(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id.
void OnSellListSpecial(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnOpenBuyingStore(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnBuyingStoreOpenFail(CGameMode& mode, const PacketIn& packet);
// Varies in length behind a head of at least 12 bytes.
void OnMyBuyingStoreList(CGameMode& mode, const PacketIn& packet);
// Fixed at 86 bytes, the same as a vending shop's sign.
void OnBuyingStoreEntry(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id.
void OnBuyingStoreEntryGone(CGameMode& mode, const PacketIn& packet);
// At least 16 bytes, 4 more than the own list, so the entries of the two do not start at the same
// offset.
void OnBuyingStoreItemList(CGameMode& mode, const PacketIn& packet);
// Two bytes behind the id.
void OnMyBuyingStoreClosed(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnSellToBuyingStoreFail(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes, as is the seller's side below.
void OnMyBuyingStoreItemBought(CGameMode& mode, const PacketIn& packet);
// The other side of OnMyBuyingStoreItemBought: same size, different id and handler.
void OnSoldToBuyingStore(CGameMode& mode, const PacketIn& packet);
// Fixed at 5 bytes.
void OnOpenStoreSearch(CGameMode& mode, const PacketIn& packet);
// At least 7 bytes, so 3 bytes of fixed fields stand between the length and the entries.
void OnStoreSearchList(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnStoreSearchFail(CGameMode& mode, const PacketIn& packet);

// ---- the party: results, invitations, members, HP and marks (packets/party_packets.cpp), and
// the member list, leaving and the booking list's additions (packets/party_lists.cpp)
void OnPartyCreateResult(CGameMode& mode, const PacketIn& packet);
// Serves two ids, of 27 and 30 bytes. Both rows are marked as shared, so fields near the end have
// to be chosen by the id.
void OnPartyInviteResult(CGameMode& mode, const PacketIn& packet);
// Serves two ids of the same 30 bytes, so the size is no help in telling the forms apart.
void OnPartyInvitation(CGameMode& mode, const PacketIn& packet);
// Fixed at 79 bytes. The second form has 81 and goes to OnPartyMember2, in another family.
void OnPartyMember(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes. The three HP forms have 10, 14 and 34 bytes and a handler each.
void OnPartyMemberHp(CGameMode& mode, const PacketIn& packet);
// Four bytes longer than the first form.
void OnPartyMemberHp2(CGameMode& mode, const PacketIn& packet);
// Twenty bytes longer than the second form. Its row comes before that one in the table, so the
// numbers in the names do not follow the ids.
void OnPartyMemberHp3(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes, the same as the guild member's position.
void OnPartyMemberPos(CGameMode& mode, const PacketIn& packet);
// Fixed at 36 bytes, 26 more than the first form.
void OnPartyMemberPos2(CGameMode& mode, const PacketIn& packet);
// The guild's counterpart of OnPartyMemberPos, with the same size and the family kParty.
void OnGuildMemberPos(CGameMode& mode, const PacketIn& packet);
// Serves the proposal and the adoption request, both of 34 bytes. Their rows are of the plain kind
// although the handler has two ids.
void OnProposalRequest(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnStarPlaceRequest(CGameMode& mode, const PacketIn& packet);
// Varies in length behind a head of at least 28 bytes.
void OnPartyList(CGameMode& mode, const PacketIn& packet);
// Two bytes longer than OnPartyMember's packet, 81 against 79.
void OnPartyMember2(CGameMode& mode, const PacketIn& packet);
// Fixed at 31 bytes.
void OnPartyMemberLeft(CGameMode& mode, const PacketIn& packet);
// Fixed at 73 bytes. The later updates of an entry go to the booking handlers of the next section.
void OnPartyBookingAdded(CGameMode& mode, const PacketIn& packet);

// ---- party booking: registration, search results and applicants (packets/party_booking.cpp)
void OnPartyBookingAddAck(CGameMode& mode, const PacketIn& packet);
// At least 5 bytes, so one byte of fixed content stands before the entries.
void OnPartyBookingSearchAck(CGameMode& mode, const PacketIn& packet);
// Two bytes behind the id, as with the answer to a registration.
void OnPartyBookingDeleteAck(CGameMode& mode, const PacketIn& packet);
// Fixed at 43 bytes.
void OnPartyBookingUpdateMemo(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id.
void OnPartyBookingDeleteNotify(CGameMode& mode, const PacketIn& packet);
// Fixed at 36 bytes.
void OnPartyBookingUpdate(CGameMode& mode, const PacketIn& packet);
// Varies in length behind a head of at least 8 bytes.
void OnPartyApplicantList(CGameMode& mode, const PacketIn& packet);
// Fixed at 22 bytes; the answer to a summon has 7.
void OnPartyApplicantSummon(CGameMode& mode, const PacketIn& packet);
// Fixed at 7 bytes.
void OnPartyApplicantSummonAck(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnPartyApplicationDenied(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes. Several booking packets have this size, and each has an id and a handler of
// its own.
void OnPartyBookingDropId(CGameMode& mode, const PacketIn& packet);
// Fixed at 30 bytes, the same as the withdrawal that follows.
void OnPartyApplicantAdd(CGameMode& mode, const PacketIn& packet);
// Mirrors OnPartyApplicantAdd in size, so the id is what separates adding from taking away.
void OnPartyApplicantCancel(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnPartyBookingEntryGone(CGameMode& mode, const PacketIn& packet);
// The second id for an entry that is gone, again 6 bytes, with a handler of its own.
void OnPartyBookingEntryGone2(CGameMode& mode, const PacketIn& packet);

// ---- the server's tunes, sounds, books, boss and hunting-list notices
// (packets/sound_book_notices.cpp); the memorial dungeon, the map's property record and the
// shortcut bar (packets/memorial_map_states.cpp); both shortcut forms share one handler
void OnPlayBgm(CGameMode& mode, const PacketIn& packet);
// Fixed at 35 bytes, 9 more than the tune's packet of 26.
void OnSound(CGameMode& mode, const PacketIn& packet);
// Eight bytes behind the id, room for two 32-bit values.
void OnOpenBook(CGameMode& mode, const PacketIn& packet);
// Fixed at 70 bytes.
void OnBossInfo(CGameMode& mode, const PacketIn& packet);
// Varies in length; no entries means 4 bytes.
void OnHuntingList(CGameMode& mode, const PacketIn& packet);
// Fixed at 14 bytes.
void OnPremiumNotice(CGameMode& mode, const PacketIn& packet);
// Fixed at 65 bytes.
void OnMemorialQueueInfo(CGameMode& mode, const PacketIn& packet);
// Two bytes behind the id, so the position is at most a 16-bit number.
void OnMemorialQueuePosition(CGameMode& mode, const PacketIn& packet);
// Fixed at 71 bytes, 6 more than the queue information.
void OnMemorialInfo(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes.
void OnMemorialNotify(CGameMode& mode, const PacketIn& packet);
// The bare id: it tells of an error but gives no code.
void OnMemorialError(CGameMode& mode, const PacketIn& packet);
// At least 6 bytes and variable, so the record may grow behind its first 2 bytes of content. It is
// not the same packet as the 4-byte map types.
void OnMapProperty(CGameMode& mode, const PacketIn& packet);
// The two forms have 191 and 268 bytes, so the number of slots to read follows from the id and
// must not be taken as a constant.
void OnShortcutList(CGameMode& mode, const PacketIn& packet);

// ---- the top-ten lists and the points of the job races and the kill ranking
// (packets/rank_points.cpp): one handler reads the id for the lists of one form, one for all
// the point forms
void OnTopTenRank(CGameMode& mode, const PacketIn& packet);
// Two bytes longer than the 282-byte lists of OnTopTenRank, so its fields are not at the same
// offsets throughout.
void OnJobRank(CGameMode& mode, const PacketIn& packet);
// Serves five ids: four of 10 bytes and the job form of 12. The two extra bytes exist in the job
// form alone.
void OnRankPoint(CGameMode& mode, const PacketIn& packet);
// ---- the question and star-place missions in the announcement balloon
// (packets/mission_notices.cpp)
void OnQuestionMission(CGameMode& mode, const PacketIn& packet);
// Fixed at 32 bytes, against 6 for the question mission.
void OnStarPlaceMission(CGameMode& mode, const PacketIn& packet);

// ---- the play-time plan and the time left on it (packets/billing_notices.cpp)
void OnBillingInfo(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes, 4 fewer than the plan's packet.
void OnBillingTimeLeft(CGameMode& mode, const PacketIn& packet);

// ---- the guild: its information, emblem, positions, notice and funds
// (packets/guild_information.cpp), its members and request results (packets/guild_members.cpp)
// and its lists (packets/guild_lists.cpp)
void OnGuildInfo(CGameMode& mode, const PacketIn& packet);
// Fixed at 43 bytes.
void OnMyGuildState(CGameMode& mode, const PacketIn& packet);
// Varies in length behind a head of at least 12 bytes; the image is as long as the rest of the
// packet, not a set size.
void OnGuildEmblem(CGameMode& mode, const PacketIn& packet);
// Varies in length. Names, positions, changed positions and the members' positions are four ids
// with the same least length of 4 and four handlers.
void OnGuildPositionNames(CGameMode& mode, const PacketIn& packet);
// Varies in length from the bare head.
void OnGuildPositions(CGameMode& mode, const PacketIn& packet);
// Varies in length like the full positions list, but under an id of its own, so a partial change
// is not taken for the whole list.
void OnGuildPositionsChanged(CGameMode& mode, const PacketIn& packet);
// Varies in length from the bare head.
void OnGuildMemberPositions(CGameMode& mode, const PacketIn& packet);
// Fixed at 182 bytes, so a short notice still fills its fields.
void OnGuildNotice(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes. The matching addition has 34 and is handled with the guild lists.
void OnGuildRelationRemoved(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnGuildMoneyResult(CGameMode& mode, const PacketIn& packet);
// Fixed at 106 bytes, the whole entry of a member.
void OnGuildMemberAdded(CGameMode& mode, const PacketIn& packet);
// Fixed at 14 bytes.
void OnGuildMemberOnline(CGameMode& mode, const PacketIn& packet);
// Six bytes longer than the plain online packet, 20 against 14.
void OnGuildMemberOnlineLook(CGameMode& mode, const PacketIn& packet);
// Fixed at 66 bytes, the same as the expelling, which has another id and goes to
// OnGuildMemberExpelled.
void OnGuildMemberLeft(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnGuildBreakResult(CGameMode& mode, const PacketIn& packet);
// Fixed at 42 bytes; any text is in a field of set size.
void OnGuildBreakReason(CGameMode& mode, const PacketIn& packet);
// Fixed at 30 bytes, as is the alliance request.
void OnGuildInvitation(CGameMode& mode, const PacketIn& packet);
// The same size as the invitation, so the answer to give depends on the id alone.
void OnGuildAllianceRequest(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2. The creating, inviting, alliance and hostility results all have this
// 3-byte form, and each has its own handler for its own codes.
void OnGuildCreateResult(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnGuildInviteResult(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnGuildAllianceResult(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnGuildHostileResult(CGameMode& mode, const PacketIn& packet);
// Varies in length; entries may begin at offset 4.
void OnGuildMemberList(CGameMode& mode, const PacketIn& packet);
// Fixed at 66 bytes. It is in the family of the lists, not with OnGuildMemberLeft.
void OnGuildMemberExpelled(CGameMode& mode, const PacketIn& packet);
// Varies in length from the bare head.
void OnGuildRelationList(CGameMode& mode, const PacketIn& packet);
// Fixed at 34 bytes, a single entry for the list above.
void OnGuildRelationAdded(CGameMode& mode, const PacketIn& packet);
// Varies in length from the bare head.
void OnGuildExpelledList(CGameMode& mode, const PacketIn& packet);
// Fixed at 26 bytes, 24 behind the id.
void OnGuildMemberMap(CGameMode& mode, const PacketIn& packet);

// ---- friends and the family, party and experience notices (packets/friend_notices.cpp)
void OnFriendsList(CGameMode& mode, const PacketIn& packet);
// Fixed at 36 bytes, 2 more than the request it answers.
void OnAddFriendAck(CGameMode& mode, const PacketIn& packet);
// Fixed at 34 bytes.
void OnAskAddFriend(CGameMode& mode, const PacketIn& packet);
// Eight bytes behind the id, room for two 32-bit values.
void OnDeleteFriend(CGameMode& mode, const PacketIn& packet);
// One byte longer than the deletion, 11 against 10.
void OnFriendState(CGameMode& mode, const PacketIn& packet);
// Fixed at 26 bytes, the same as the partner name.
void OnDivorce(CGameMode& mode, const PacketIn& packet);
// Fixed at 22 bytes.
void OnPvpInfo(CGameMode& mode, const PacketIn& packet);
// Fixed at 66 bytes.
void OnStatusExtraInfo(CGameMode& mode, const PacketIn& packet);
// One byte at offset 2.
void OnPartyInviteState(CGameMode& mode, const PacketIn& packet);
// Serves a 10-byte and a 3-byte form. In the short one offset 2 is the last byte, so the handler
// has to know the id before it reads further.
void OnEquipOpenState(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes, two more than PACKET_ZC_PARTY_EXP_OPTION, which has its own handler.
void OnPartyOptions(CGameMode& mode, const PacketIn& packet);
// Eight bytes behind the id.
void OnPartyLeaderChanged(CGameMode& mode, const PacketIn& packet);
// Fixed at 14 bytes.
void OnExpNotice(CGameMode& mode, const PacketIn& packet);
// Fixed at 22 bytes.
void OnPartyMemberItemPickup(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnEquipDamaged(CGameMode& mode, const PacketIn& packet);
// Fixed at 10 bytes.
void OnMarkActor(CGameMode& mode, const PacketIn& packet);

// ---- quests: list changes, deadlines and hunting counts (packets/quests.cpp)
void OnQuestList(CGameMode& mode, const PacketIn& packet);
// Fixed at 107 bytes, so one added quest is a block of set size.
void OnQuestAdded(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id.
void OnQuestDeleted(CGameMode& mode, const PacketIn& packet);
// One byte longer than the deletion, 7 against 6.
void OnQuestActive(CGameMode& mode, const PacketIn& packet);
// At least 8 bytes, as for the quest list, but with entries of its own under another id.
void OnQuestMissionList(CGameMode& mode, const PacketIn& packet);
// Varies in length from a head of 6 bytes, 2 fewer than the two lists have.
void OnQuestHuntCount(CGameMode& mode, const PacketIn& packet);

// ---- mail and auction: lists, windows and results (packets/mail_auction.cpp)
void OnMailList(CGameMode& mode, const PacketIn& packet);
// One result byte at offset 2.
void OnMailItemTaken(CGameMode& mode, const PacketIn& packet);
// One result byte at offset 2, like the taking of an item and the auction answer; the codes are
// read by separate handlers.
void OnMailSent(CGameMode& mode, const PacketIn& packet);
// Fixed at 70 bytes.
void OnMailArrived(CGameMode& mode, const PacketIn& packet);
// One result byte at offset 2.
void OnAuctionResult(CGameMode& mode, const PacketIn& packet);
// Varies in length behind a head of at least 12 bytes, 4 more than the mail list's.
void OnAuctionList(CGameMode& mode, const PacketIn& packet);
// Fixed at 5 bytes.
void OnMailAttached(CGameMode& mode, const PacketIn& packet);
// Fixed at 5 bytes, like the attaching of a mail item, so the two are easy to swap in the table
// without any length check noticing.
void OnAuctionItemResult(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes, the same as the sending back.
void OnMailDeleted(CGameMode& mode, const PacketIn& packet);
// At least 99 bytes: a large fixed head comes before the part of variable length, and that part
// may be empty.
void OnMailContent(CGameMode& mode, const PacketIn& packet);
// Fixed at 6 bytes.
void OnAuctionClosed(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id, as in the mail window's packet.
void OnAuctionWindow(CGameMode& mode, const PacketIn& packet);
// Four bytes behind the id.
void OnMailWindow(CGameMode& mode, const PacketIn& packet);
// Fixed at 8 bytes.
void OnMailReturned(CGameMode& mode, const PacketIn& packet);

namespace zone_dispatch_detail {

using enum ZoneKind;
using enum ZoneLength;

// clang-format off
inline constexpr ZoneDispatchRow kRows[] = {
    {PACKET_ZC_ZONE_ENTER_OK, "PACKET_ZC_ZONE_ENTER_OK", kHandler, ZoneFamily::kZoneEntry, 11, kFixed, OnZoneEnterOk},
    {PACKET_ZC_DROPPED_01, "PACKET_ZC_DROPPED_01", kIgnored, ZoneFamily::kTakenAndDropped, 11, kVariable, nullptr},
    {PACKET_ZC_DROPPED_02, "PACKET_ZC_DROPPED_02", kIgnored, ZoneFamily::kTakenAndDropped, 9, kFixed, nullptr},
    {PACKET_ZC_DROPPED_03, "PACKET_ZC_DROPPED_03", kIgnored, ZoneFamily::kTakenAndDropped, 5, kFixed, nullptr},
    {PACKET_ZC_ACTOR_STANDING, "PACKET_ZC_ACTOR_STANDING", kHandler, ZoneFamily::kActorAppearance, 55, kFixed, OnActorAppearance},
    {PACKET_ZC_ACTOR_ARRIVED, "PACKET_ZC_ACTOR_ARRIVED", kHandler, ZoneFamily::kActorAppearance, 53, kFixed, OnActorAppearance},
    {PACKET_ZC_DROPPED_04, "PACKET_ZC_DROPPED_04", kIgnored, ZoneFamily::kTakenAndDropped, 58, kFixed, nullptr},
    {PACKET_ZC_ACTOR_WALKING, "PACKET_ZC_ACTOR_WALKING", kHandler, ZoneFamily::kActorAppearance, 60, kFixed, OnActorAppearance},
    {PACKET_ZC_ACTOR_SPAWNED, "PACKET_ZC_ACTOR_SPAWNED", kHandler, ZoneFamily::kActorAppearance, 44, kFixed, OnActorAppearance},
    {PACKET_ZC_SERVER_TIME, "PACKET_ZC_SERVER_TIME", kHandler, ZoneFamily::kMovementAndVanish, 6, kFixed, OnServerTime},
    {PACKET_ZC_ACTOR_VANISH, "PACKET_ZC_ACTOR_VANISH", kHandler, ZoneFamily::kMovementAndVanish, 7, kFixed, OnActorVanish},
    {PACKET_ZC_DISCONNECTED, "PACKET_ZC_DISCONNECTED", kHandler, ZoneFamily::kNotices, 3, kFixed, OnDisconnected},
    {PACKET_ZC_DROPPED_05, "PACKET_ZC_DROPPED_05", kIgnored, ZoneFamily::kTakenAndDropped, 2, kFixed, nullptr},
    {PACKET_ZC_DROPPED_06, "PACKET_ZC_DROPPED_06", kIgnored, ZoneFamily::kTakenAndDropped, 2, kFixed, nullptr},
    {PACKET_ZC_ACTOR_MOVE, "PACKET_ZC_ACTOR_MOVE", kHandler, ZoneFamily::kMovementAndVanish, 16, kFixed, OnActorMove},
    {PACKET_ZC_PLAYER_MOVE, "PACKET_ZC_PLAYER_MOVE", kHandler, ZoneFamily::kMovementAndVanish, 12, kFixed, OnPlayerMove},
    {PACKET_ZC_ACTOR_SLIDE, "PACKET_ZC_ACTOR_SLIDE", kHandler, ZoneFamily::kMovementAndVanish, 10, kFixed, OnActorSlide},
    {PACKET_ZC_ACTOR_ACTION, "PACKET_ZC_ACTOR_ACTION", kHandler, ZoneFamily::kActorActions, 29, kFixed, OnActorAction},
    {PACKET_ZC_ACTOR_ACTION_SHORT, "PACKET_ZC_ACTOR_ACTION_SHORT", kHandler, ZoneFamily::kActorActions, 23, kFixed, OnActorActionShort},
    {PACKET_ZC_NOTIFY_CHAT, "PACKET_ZC_NOTIFY_CHAT", kHandler, ZoneFamily::kChat, 8, kVariable, OnNotifyChat},
    {PACKET_ZC_NOTIFY_PLAYERCHAT, "PACKET_ZC_NOTIFY_PLAYERCHAT", kHandler, ZoneFamily::kChat, 4, kVariable, OnNotifyPlayerChat},
    {PACKET_ZC_MAP_CHANGE, "PACKET_ZC_MAP_CHANGE", kHandler, ZoneFamily::kZoneEntry, 22, kFixed, OnMapChange},
    {PACKET_ZC_SERVER_MOVE, "PACKET_ZC_SERVER_MOVE", kHandler, ZoneFamily::kZoneEntry, 28, kFixed, OnServerMove},
    {PACKET_ZC_MOVE_ALLOWED, "PACKET_ZC_MOVE_ALLOWED", kInPump, ZoneFamily::kHandledInThePump, 2, kFixed, OnMoveAllowed},
    {PACKET_ZC_ACTOR_NAME, "PACKET_ZC_ACTOR_NAME", kHandler, ZoneFamily::kNames, 30, kFixed, OnActorName},
    {PACKET_ZC_WHISPER, "PACKET_ZC_WHISPER", kHandler, ZoneFamily::kChat, 32, kVariable, OnWhisper},
    {PACKET_ZC_WHISPER_RESULT, "PACKET_ZC_WHISPER_RESULT", kHandler, ZoneFamily::kWhisperAndChatRoomResults, 3, kFixed, OnWhisperResult},
    {PACKET_ZC_BROADCAST, "PACKET_ZC_BROADCAST", kHandler, ZoneFamily::kBroadcasts, 4, kVariable, OnBroadcast},
    {PACKET_ZC_ACTOR_TURN, "PACKET_ZC_ACTOR_TURN", kHandler, ZoneFamily::kMovementAndVanish, 9, kFixed, OnActorTurn},
    {PACKET_ZC_ITEM_LYING, "PACKET_ZC_ITEM_LYING", kHandler, ZoneFamily::kGroundItemsAndSkillObjects, 17, kFixed, OnItemLying},
    {PACKET_ZC_ITEM_FELL, "PACKET_ZC_ITEM_FELL", kHandler, ZoneFamily::kGroundItemsAndSkillObjects, 17, kFixed, OnItemFell},
    {PACKET_ZC_ITEM_PICKUP_ACK, "PACKET_ZC_ITEM_PICKUP_ACK", kHandler, ZoneFamily::kItemGainAndUse, 23, kFixed, OnItemPickupAck},
    {PACKET_ZC_ITEM_DISAPPEAR, "PACKET_ZC_ITEM_DISAPPEAR", kHandler, ZoneFamily::kItemResults, 6, kFixed, OnItemDisappear},
    {PACKET_ZC_INVENTORY_LIST, "PACKET_ZC_INVENTORY_LIST", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_EQUIPMENT_LIST, "PACKET_ZC_EQUIPMENT_LIST", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_STORAGE_LIST, "PACKET_ZC_STORAGE_LIST", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_STORAGE_EQUIPMENT_LIST, "PACKET_ZC_STORAGE_EQUIPMENT_LIST", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_USE_ITEM_ACK, "PACKET_ZC_USE_ITEM_ACK", kHandler, ZoneFamily::kItemResults, 7, kFixed, OnUseItemAck},
    {PACKET_ZC_WEAR_ACK, "PACKET_ZC_WEAR_ACK", kHandler, ZoneFamily::kItemResults, 9, kFixed, OnWearAck},
    {PACKET_ZC_TAKEOFF_ACK, "PACKET_ZC_TAKEOFF_ACK", kHandler, ZoneFamily::kItemResults, 7, kFixed, OnTakeOffAck},
    {PACKET_ZC_ITEM_DROPPED, "PACKET_ZC_ITEM_DROPPED", kHandler, ZoneFamily::kItemResults, 6, kFixed, OnItemDropped},
    {PACKET_ZC_CHAR_PARAM, "PACKET_ZC_CHAR_PARAM", kHandler, ZoneFamily::kCharacterParameters, 8, kFixed, OnCharParam},
    {PACKET_ZC_CHAR_PARAM_LONG, "PACKET_ZC_CHAR_PARAM_LONG", kHandler, ZoneFamily::kCharacterParameters, 8, kFixed, OnCharParamLong},
    {PACKET_ZC_RESTART_ACK, "PACKET_ZC_RESTART_ACK", kHandler, ZoneFamily::kNotices, 3, kFixed, OnRestartAck},
    {PACKET_ZC_SAY_DIALOG, "PACKET_ZC_SAY_DIALOG", kHandler, ZoneFamily::kNpcDialogsAndShops, 8, kVariable, OnSayDialog},
    {PACKET_ZC_WAIT_DIALOG, "PACKET_ZC_WAIT_DIALOG", kHandler, ZoneFamily::kNpcDialogsAndShops, 6, kFixed, OnWaitDialog},
    {PACKET_ZC_CLOSE_DIALOG, "PACKET_ZC_CLOSE_DIALOG", kHandler, ZoneFamily::kNpcDialogsAndShops, 6, kFixed, OnCloseDialog},
    {PACKET_ZC_MENU_LIST, "PACKET_ZC_MENU_LIST", kHandler, ZoneFamily::kNpcDialogsAndShops, 8, kVariable, OnMenuList},
    {PACKET_ZC_STAT_RAISE_RESULT, "PACKET_ZC_STAT_RAISE_RESULT", kHandler, ZoneFamily::kCharacterParameters, 6, kFixed, OnStatRaiseResult},
    {PACKET_ZC_CHAR_STATS, "PACKET_ZC_CHAR_STATS", kHandler, ZoneFamily::kCharacterParameters, 44, kFixed, OnCharStats},
    {PACKET_ZC_STAT_RAISE_COST, "PACKET_ZC_STAT_RAISE_COST", kHandler, ZoneFamily::kCharacterParameters, 5, kFixed, OnStatRaiseCost},
    {PACKET_ZC_EMOTION, "PACKET_ZC_EMOTION", kHandler, ZoneFamily::kActorLooksAndEffects, 7, kFixed, OnEmotion},
    {PACKET_ZC_USER_COUNT, "PACKET_ZC_USER_COUNT", kHandler, ZoneFamily::kNotices, 6, kFixed, OnUserCount},
    {PACKET_ZC_LOOK_CHANGE, "PACKET_ZC_LOOK_CHANGE", kHandler, ZoneFamily::kActorLooksAndEffects, 8, kFixed, OnLookChange},
    {PACKET_ZC_SELECT_DEALTYPE, "PACKET_ZC_SELECT_DEALTYPE", kHandler, ZoneFamily::kNpcDialogsAndShops, 6, kFixed, OnSelectDealType},
    {PACKET_ZC_SHOP_BUY_LIST, "PACKET_ZC_SHOP_BUY_LIST", kHandler, ZoneFamily::kNpcDialogsAndShops, 4, kVariable, OnShopBuyList},
    {PACKET_ZC_SHOP_SELL_LIST, "PACKET_ZC_SHOP_SELL_LIST", kHandler, ZoneFamily::kNpcDialogsAndShops, 4, kVariable, OnShopSellList},
    {PACKET_ZC_BUY_RESULT, "PACKET_ZC_BUY_RESULT", kHandler, ZoneFamily::kNpcDialogsAndShops, 3, kFixed, OnBuyResult},
    {PACKET_ZC_SELL_RESULT, "PACKET_ZC_SELL_RESULT", kHandler, ZoneFamily::kNpcDialogsAndShops, 3, kFixed, OnSellResult},
    {PACKET_ZC_DISCONNECT_CHARACTER_RESULT, "PACKET_ZC_DISCONNECT_CHARACTER_RESULT", kHandler, ZoneFamily::kNotices, 3, kFixed, OnDisconnectCharacterResult},
    {PACKET_ZC_WHISPER_BLOCK_RESULT, "PACKET_ZC_WHISPER_BLOCK_RESULT", kHandler, ZoneFamily::kWhisperAndChatRoomResults, 4, kFixed, OnWhisperBlockResult},
    {PACKET_ZC_WHISPER_BLOCK_ALL_RESULT, "PACKET_ZC_WHISPER_BLOCK_ALL_RESULT", kHandler, ZoneFamily::kWhisperAndChatRoomResults, 4, kFixed, OnWhisperBlockAllResult},
    {PACKET_ZC_WHISPER_BLOCK_LIST, "PACKET_ZC_WHISPER_BLOCK_LIST", kHandler, ZoneFamily::kWhisperAndChatRoomResults, 4, kVariable, OnWhisperBlockList},
    {PACKET_ZC_CHATROOM_CREATE_RESULT, "PACKET_ZC_CHATROOM_CREATE_RESULT", kHandler, ZoneFamily::kWhisperAndChatRoomResults, 3, kFixed, OnChatRoomCreateResult},
    {PACKET_ZC_CHATROOM_SHOW, "PACKET_ZC_CHATROOM_SHOW", kHandler, ZoneFamily::kChatRooms, 17, kVariable, OnChatRoomShow},
    {PACKET_ZC_CHATROOM_CLOSED, "PACKET_ZC_CHATROOM_CLOSED", kHandler, ZoneFamily::kChatRooms, 6, kFixed, OnChatRoomClosed},
    {PACKET_ZC_CHATROOM_ENTER_FAILED, "PACKET_ZC_CHATROOM_ENTER_FAILED", kHandler, ZoneFamily::kWhisperAndChatRoomResults, 3, kFixed, OnChatRoomEnterFailed},
    {PACKET_ZC_CHATROOM_ENTERED, "PACKET_ZC_CHATROOM_ENTERED", kHandler, ZoneFamily::kChatRooms, 8, kVariable, OnChatRoomEntered},
    {PACKET_ZC_CHATROOM_MEMBER_JOINED, "PACKET_ZC_CHATROOM_MEMBER_JOINED", kHandler, ZoneFamily::kOlderListForms, 28, kFixed, OnChatRoomMemberJoined},
    {PACKET_ZC_CHATROOM_MEMBER_LEFT, "PACKET_ZC_CHATROOM_MEMBER_LEFT", kHandler, ZoneFamily::kWhisperAndChatRoomResults, 29, kFixed, OnChatRoomMemberLeft},
    {PACKET_ZC_CHATROOM_CHANGED, "PACKET_ZC_CHATROOM_CHANGED", kHandler, ZoneFamily::kChatRooms, 17, kVariable, OnChatRoomChanged},
    {PACKET_ZC_CHATROOM_ROLE_CHANGE, "PACKET_ZC_CHATROOM_ROLE_CHANGE", kHandler, ZoneFamily::kWhisperAndChatRoomResults, 30, kFixed, OnChatRoomRoleChange},
    {PACKET_ZC_REQ_EXCHANGE, "PACKET_ZC_REQ_EXCHANGE", kHandler, ZoneFamily::kExchange, 26, kFixed, OnExchangeRequest},
    {PACKET_ZC_EXCHANGE_REPLY, "PACKET_ZC_EXCHANGE_REPLY", kHandler, ZoneFamily::kExchange, 3, kFixed, OnExchangeReply},
    {PACKET_ZC_ADD_EXCHANGE_ITEM_ACK, "PACKET_ZC_ADD_EXCHANGE_ITEM_ACK", kHandler, ZoneFamily::kExchange, 5, kFixed, OnExchangeItemAck},
    {PACKET_ZC_EXCHANGE_LOCKED, "PACKET_ZC_EXCHANGE_LOCKED", kHandler, ZoneFamily::kExchange, 3, kFixed, OnExchangeLocked},
    {PACKET_ZC_EXCHANGE_CANCELLED, "PACKET_ZC_EXCHANGE_CANCELLED", kHandler, ZoneFamily::kExchange, 2, kFixed, OnExchangeCancelled},
    {PACKET_ZC_EXCHANGE_DONE, "PACKET_ZC_EXCHANGE_DONE", kHandler, ZoneFamily::kExchange, 3, kFixed, OnExchangeDone},
    {PACKET_ZC_EXCHANGE_SETTLED, "PACKET_ZC_EXCHANGE_SETTLED", kHandler, ZoneFamily::kExchange, 2, kFixed, OnExchangeSettled},
    {PACKET_ZC_STORAGE_COUNT, "PACKET_ZC_STORAGE_COUNT", kHandler, ZoneFamily::kItemLists, 6, kFixed, OnStorageCount},
    {PACKET_ZC_STORAGE_ITEM_REMOVED, "PACKET_ZC_STORAGE_ITEM_REMOVED", kHandler, ZoneFamily::kItemLists, 8, kFixed, OnStorageItemRemoved},
    {PACKET_ZC_STORAGE_CLOSED, "PACKET_ZC_STORAGE_CLOSED", kHandler, ZoneFamily::kItemLists, 2, kFixed, OnStorageClosed},
    {PACKET_ZC_PARTY_CREATE_RESULT, "PACKET_ZC_PARTY_CREATE_RESULT", kHandler, ZoneFamily::kParty, 3, kFixed, OnPartyCreateResult},
    {PACKET_ZC_PARTY_LIST, "PACKET_ZC_PARTY_LIST", kHandler, ZoneFamily::kPartyListsAndMembers, 28, kVariable, OnPartyList},
    {PACKET_ZC_PARTY_INVITE_RESULT, "PACKET_ZC_PARTY_INVITE_RESULT", kSharedHandler, ZoneFamily::kParty, 27, kFixed, OnPartyInviteResult},
    {PACKET_ZC_PARTY_INVITATION, "PACKET_ZC_PARTY_INVITATION", kSharedHandler, ZoneFamily::kParty, 30, kFixed, OnPartyInvitation},
    {PACKET_ZC_PARTY_EXP_OPTION, "PACKET_ZC_PARTY_EXP_OPTION", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 6, kFixed, OnPartyExpOption},
    {PACKET_ZC_PARTY_MEMBER, "PACKET_ZC_PARTY_MEMBER", kHandler, ZoneFamily::kParty, 79, kFixed, OnPartyMember},
    {PACKET_ZC_PARTY_MEMBER_LEFT, "PACKET_ZC_PARTY_MEMBER_LEFT", kHandler, ZoneFamily::kPartyListsAndMembers, 31, kFixed, OnPartyMemberLeft},
    {PACKET_ZC_PARTY_MEMBER_HP, "PACKET_ZC_PARTY_MEMBER_HP", kHandler, ZoneFamily::kParty, 10, kFixed, OnPartyMemberHp},
    {PACKET_ZC_PARTY_MEMBER_POS, "PACKET_ZC_PARTY_MEMBER_POS", kHandler, ZoneFamily::kParty, 10, kFixed, OnPartyMemberPos},
    {PACKET_ZC_NOTIFY_CHAT_PARTY, "PACKET_ZC_NOTIFY_CHAT_PARTY", kHandler, ZoneFamily::kChat, 8, kVariable, OnPartyChat},
    {PACKET_ZC_MVP_ITEM, "PACKET_ZC_MVP_ITEM", kHandler, ZoneFamily::kNotices, 4, kFixed, OnMvpItem},
    {PACKET_ZC_MVP_EXP, "PACKET_ZC_MVP_EXP", kHandler, ZoneFamily::kNotices, 6, kFixed, OnMvpExp},
    {PACKET_ZC_MVP, "PACKET_ZC_MVP", kHandler, ZoneFamily::kNotices, 6, kFixed, OnMvp},
    {PACKET_ZC_MVP_ITEM_OVERWEIGHT, "PACKET_ZC_MVP_ITEM_OVERWEIGHT", kHandler, ZoneFamily::kNotices, 2, kFixed, OnMvpItemOverweight},
    {PACKET_ZC_SKILLINFO_UPDATE, "PACKET_ZC_SKILLINFO_UPDATE", kSharedHandler, ZoneFamily::kSkillLists, 11, kFixed, OnSkillInfoUpdate},
    {PACKET_ZC_SKILLINFO_LIST, "PACKET_ZC_SKILLINFO_LIST", kSharedHandler, ZoneFamily::kSkillLists, 4, kVariable, OnSkillInfoList},
    {PACKET_ZC_SKILL_FAILED, "PACKET_ZC_SKILL_FAILED", kHandler, ZoneFamily::kNotices, 10, kFixed, OnSkillFailed},
    {PACKET_ZC_SKILL_ADD, "PACKET_ZC_SKILL_ADD", kHandler, ZoneFamily::kSingleSkills, 39, kFixed, OnSkillAdd},
    {PACKET_ZC_NOTIFY_SKILL, "PACKET_ZC_NOTIFY_SKILL", kHandler, ZoneFamily::kSkillNotifications, 31, kFixed, OnNotifySkill},
    {PACKET_ZC_NOTIFY_SKILL_POSITION, "PACKET_ZC_NOTIFY_SKILL_POSITION", kHandler, ZoneFamily::kSkillNotifications, 35, kFixed, OnNotifySkillPosition},
    {PACKET_ZC_NOTIFY_SKILL_ON_CELL, "PACKET_ZC_NOTIFY_SKILL_ON_CELL", kHandler, ZoneFamily::kSkillNotifications, 18, kFixed, OnNotifySkillOnCell},
    {PACKET_ZC_STATE_CHANGE, "PACKET_ZC_STATE_CHANGE", kHandler, ZoneFamily::kActorStates, 13, kFixed, OnStateChange},
    {PACKET_ZC_USE_SKILL, "PACKET_ZC_USE_SKILL", kHandler, ZoneFamily::kSkillNotifications, 15, kFixed, OnUseSkill},
    {PACKET_ZC_WARP_LIST, "PACKET_ZC_WARP_LIST", kHandler, ZoneFamily::kItemTools, 68, kFixed, OnWarpList},
    {PACKET_ZC_MEMO_RESULT, "PACKET_ZC_MEMO_RESULT", kHandler, ZoneFamily::kItemTools, 3, kFixed, OnMemoResult},
    {PACKET_ZC_SKILL_OBJECT, "PACKET_ZC_SKILL_OBJECT", kHandler, ZoneFamily::kGroundItemsAndSkillObjects, 16, kFixed, OnSkillObject},
    {PACKET_ZC_SKILL_OBJECT_REMOVED, "PACKET_ZC_SKILL_OBJECT_REMOVED", kHandler, ZoneFamily::kActorStates, 6, kFixed, OnSkillObjectRemoved},
    {PACKET_ZC_CART_INFO, "PACKET_ZC_CART_INFO", kHandler, ZoneFamily::kCart, 14, kFixed, OnCartInfo},
    {PACKET_ZC_CART_EQUIPMENT_LIST, "PACKET_ZC_CART_EQUIPMENT_LIST", kHandler, ZoneFamily::kCart, 4, kVariable, OnCartList},
    {PACKET_ZC_CART_LIST, "PACKET_ZC_CART_LIST", kHandler, ZoneFamily::kCart, 4, kVariable, OnCartList},
    {PACKET_ZC_CART_ITEM_ADDED, "PACKET_ZC_CART_ITEM_ADDED", kHandler, ZoneFamily::kCart, 21, kFixed, OnCartItemAdded},
    {PACKET_ZC_CART_ITEM_REMOVED, "PACKET_ZC_CART_ITEM_REMOVED", kHandler, ZoneFamily::kCart, 8, kFixed, OnCartItemRemoved},
    {PACKET_ZC_CART_OFF, "PACKET_ZC_CART_OFF", kHandler, ZoneFamily::kCart, 2, kFixed, OnCartOff},
    {PACKET_ZC_CART_ADD_FAILED, "PACKET_ZC_CART_ADD_FAILED", kHandler, ZoneFamily::kCart, 3, kFixed, OnCartAddFailed},
    {PACKET_ZC_OPEN_VENDING_MAKER, "PACKET_ZC_OPEN_VENDING_MAKER", kHandler, ZoneFamily::kVending, 4, kFixed, OnOpenVendingMaker},
    {PACKET_ZC_SHOP_SIGN, "PACKET_ZC_SHOP_SIGN", kHandler, ZoneFamily::kVending, 86, kFixed, OnShopSign},
    {PACKET_ZC_SHOP_SIGN_REMOVED, "PACKET_ZC_SHOP_SIGN_REMOVED", kHandler, ZoneFamily::kVending, 6, kFixed, OnShopSignRemoved},
    {PACKET_ZC_VENDING_LIST, "PACKET_ZC_VENDING_LIST", kSharedHandler, ZoneFamily::kVending, 8, kVariable, OnVendingList},
    {PACKET_ZC_VENDING_BUY_FAILED, "PACKET_ZC_VENDING_BUY_FAILED", kHandler, ZoneFamily::kVending, 7, kFixed, OnVendingBuyFailed},
    {PACKET_ZC_MY_VENDING_LIST, "PACKET_ZC_MY_VENDING_LIST", kHandler, ZoneFamily::kVending, 8, kVariable, OnMyVendingList},
    {PACKET_ZC_VENDING_ITEM_SOLD, "PACKET_ZC_VENDING_ITEM_SOLD", kHandler, ZoneFamily::kVending, 6, kFixed, OnVendingItemSold},
    {PACKET_ZC_ATTACK_RANGE_CHECK, "PACKET_ZC_ATTACK_RANGE_CHECK", kHandler, ZoneFamily::kActorStates, 16, kFixed, OnAttackRangeCheck},
    {PACKET_ZC_ATTACK_RANGE, "PACKET_ZC_ATTACK_RANGE", kInPump, ZoneFamily::kHandledInThePump, 4, kFixed, OnAttackRange},
    {PACKET_ZC_ACTION_FAILED, "PACKET_ZC_ACTION_FAILED", kHandler, ZoneFamily::kItemGainAndUse, 4, kFixed, OnActionFailed},
    {PACKET_ZC_AMMO_EQUIPPED, "PACKET_ZC_AMMO_EQUIPPED", kHandler, ZoneFamily::kItemGainAndUse, 4, kFixed, OnAmmoEquipped},
    {PACKET_ZC_RECOVERY, "PACKET_ZC_RECOVERY", kHandler, ZoneFamily::kCharacterParameters, 6, kFixed, OnRecovery},
    {PACKET_ZC_NOTIFY_CAST, "PACKET_ZC_NOTIFY_CAST", kHandler, ZoneFamily::kCasting, 24, kFixed, OnNotifyCast},
    {PACKET_ZC_STAT_VALUE, "PACKET_ZC_STAT_VALUE", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 14, kFixed, OnStatValue},
    {PACKET_ZC_NPC_NUMBER_INPUT, "PACKET_ZC_NPC_NUMBER_INPUT", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 6, kFixed, OnNpcNumberInput},
    {PACKET_ZC_COMPASS, "PACKET_ZC_COMPASS", kHandler, ZoneFamily::kCompassAndQuestMarks, 23, kFixed, OnCompass},
    {PACKET_ZC_NPC_ILLUST, "PACKET_ZC_NPC_ILLUST", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 19, kFixed, OnNpcIllust},
    {PACKET_ZC_SKILL_GRANTED, "PACKET_ZC_SKILL_GRANTED", kHandler, ZoneFamily::kSingleSkills, 39, kFixed, OnSkillGranted},
    {PACKET_ZC_RESURRECTION, "PACKET_ZC_RESURRECTION", kHandler, ZoneFamily::kActorStates, 8, kFixed, OnResurrection},
    {PACKET_ZC_MANNER_POINT_RESULT, "PACKET_ZC_MANNER_POINT_RESULT", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 6, kFixed, OnMannerPointResult},
    {PACKET_ZC_MANNER_POINT_GIVEN, "PACKET_ZC_MANNER_POINT_GIVEN", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 27, kFixed, OnMannerPointGiven},
    {PACKET_ZC_GUILD_RELATION_LIST, "PACKET_ZC_GUILD_RELATION_LIST", kHandler, ZoneFamily::kGuildLists, 4, kVariable, OnGuildRelationList},
    {PACKET_ZC_GUILD_MENU_MASK, "PACKET_ZC_GUILD_MENU_MASK", kInPump, ZoneFamily::kHandledInThePump, 6, kFixed, OnGuildMenuMask},
    {PACKET_ZC_GUILD_INFO, "PACKET_ZC_GUILD_INFO", kHandler, ZoneFamily::kGuildInformation, 110, kFixed, OnGuildInfo},
    {PACKET_ZC_GUILD_EMBLEM, "PACKET_ZC_GUILD_EMBLEM", kHandler, ZoneFamily::kGuildInformation, 12, kVariable, OnGuildEmblem},
    {PACKET_ZC_GUILD_MEMBER_LIST, "PACKET_ZC_GUILD_MEMBER_LIST", kHandler, ZoneFamily::kGuildLists, 4, kVariable, OnGuildMemberList},
    {PACKET_ZC_GUILD_MEMBER_POSITIONS, "PACKET_ZC_GUILD_MEMBER_POSITIONS", kHandler, ZoneFamily::kGuildInformation, 4, kVariable, OnGuildMemberPositions},
    {PACKET_ZC_GUILD_MEMBER_LEFT, "PACKET_ZC_GUILD_MEMBER_LEFT", kHandler, ZoneFamily::kGuildMembers, 66, kFixed, OnGuildMemberLeft},
    {PACKET_ZC_GUILD_BREAK_RESULT, "PACKET_ZC_GUILD_BREAK_RESULT", kHandler, ZoneFamily::kGuildMembers, 6, kFixed, OnGuildBreakResult},
    {PACKET_ZC_GUILD_BREAK_REASON, "PACKET_ZC_GUILD_BREAK_REASON", kHandler, ZoneFamily::kGuildMembers, 42, kFixed, OnGuildBreakReason},
    {PACKET_ZC_GUILD_POSITIONS, "PACKET_ZC_GUILD_POSITIONS", kHandler, ZoneFamily::kGuildInformation, 4, kVariable, OnGuildPositions},
    {PACKET_ZC_GUILD_SKILLINFO_LIST, "PACKET_ZC_GUILD_SKILLINFO_LIST", kHandler, ZoneFamily::kSkillLists, 6, kVariable, OnGuildSkillList},
    {PACKET_ZC_GUILD_EXPELLED_LIST, "PACKET_ZC_GUILD_EXPELLED_LIST", kHandler, ZoneFamily::kGuildLists, 4, kVariable, OnGuildExpelledList},
    {PACKET_ZC_DROPPED_07, "PACKET_ZC_DROPPED_07", kIgnored, ZoneFamily::kTakenAndDropped, 4, kVariable, nullptr},
    {PACKET_ZC_GUILD_POSITION_NAMES, "PACKET_ZC_GUILD_POSITION_NAMES", kHandler, ZoneFamily::kGuildInformation, 4, kVariable, OnGuildPositionNames},
    {PACKET_ZC_GUILD_CREATE_RESULT, "PACKET_ZC_GUILD_CREATE_RESULT", kHandler, ZoneFamily::kGuildMembers, 3, kFixed, OnGuildCreateResult},
    {PACKET_ZC_GUILD_INVITE_RESULT, "PACKET_ZC_GUILD_INVITE_RESULT", kHandler, ZoneFamily::kGuildMembers, 3, kFixed, OnGuildInviteResult},
    {PACKET_ZC_GUILD_INVITATION, "PACKET_ZC_GUILD_INVITATION", kHandler, ZoneFamily::kGuildMembers, 30, kFixed, OnGuildInvitation},
    {PACKET_ZC_MY_GUILD_STATE, "PACKET_ZC_MY_GUILD_STATE", kHandler, ZoneFamily::kGuildInformation, 43, kFixed, OnMyGuildState},
    {PACKET_ZC_GUILD_MEMBER_ONLINE, "PACKET_ZC_GUILD_MEMBER_ONLINE", kHandler, ZoneFamily::kGuildMembers, 14, kFixed, OnGuildMemberOnline},
    {PACKET_ZC_GUILD_NOTICE, "PACKET_ZC_GUILD_NOTICE", kHandler, ZoneFamily::kGuildInformation, 182, kFixed, OnGuildNotice},
    {PACKET_ZC_GUILD_ALLIANCE_REQUEST, "PACKET_ZC_GUILD_ALLIANCE_REQUEST", kHandler, ZoneFamily::kGuildMembers, 30, kFixed, OnGuildAllianceRequest},
    {PACKET_ZC_GUILD_ALLIANCE_RESULT, "PACKET_ZC_GUILD_ALLIANCE_RESULT", kHandler, ZoneFamily::kGuildMembers, 3, kFixed, OnGuildAllianceResult},
    {PACKET_ZC_GUILD_POSITIONS_CHANGED, "PACKET_ZC_GUILD_POSITIONS_CHANGED", kHandler, ZoneFamily::kGuildInformation, 4, kVariable, OnGuildPositionsChanged},
    {PACKET_ZC_IDENTIFY_LIST, "PACKET_ZC_IDENTIFY_LIST", kHandler, ZoneFamily::kItemTools, 4, kVariable, OnIdentifyList},
    {PACKET_ZC_IDENTIFY_RESULT, "PACKET_ZC_IDENTIFY_RESULT", kHandler, ZoneFamily::kItemTools, 5, kFixed, OnIdentifyResult},
    {PACKET_ZC_CARD_TARGET_LIST, "PACKET_ZC_CARD_TARGET_LIST", kHandler, ZoneFamily::kItemTools, 4, kVariable, OnCardTargetList},
    {PACKET_ZC_CARD_INSERT_RESULT, "PACKET_ZC_CARD_INSERT_RESULT", kHandler, ZoneFamily::kItemTools, 7, kFixed, OnCardInsertResult},
    {PACKET_ZC_GUILD_CHAT, "PACKET_ZC_GUILD_CHAT", kHandler, ZoneFamily::kChat, 4, kVariable, OnGuildChat},
    {PACKET_ZC_GUILD_HOSTILE_RESULT, "PACKET_ZC_GUILD_HOSTILE_RESULT", kHandler, ZoneFamily::kGuildMembers, 3, kFixed, OnGuildHostileResult},
    {PACKET_ZC_GUILD_MEMBER_ADDED, "PACKET_ZC_GUILD_MEMBER_ADDED", kHandler, ZoneFamily::kGuildMembers, 106, kFixed, OnGuildMemberAdded},
    {PACKET_ZC_GUILD_RELATION_REMOVED, "PACKET_ZC_GUILD_RELATION_REMOVED", kHandler, ZoneFamily::kGuildInformation, 10, kFixed, OnGuildRelationRemoved},
    {PACKET_ZC_GUILD_RELATION_ADDED, "PACKET_ZC_GUILD_RELATION_ADDED", kHandler, ZoneFamily::kGuildLists, 34, kFixed, OnGuildRelationAdded},
    {PACKET_KEEP_ALIVE, "PACKET_KEEP_ALIVE", kIgnored, ZoneFamily::kTakenAndDropped, 6, kFixed, nullptr},
    {PACKET_ZC_REFINE_RESULT, "PACKET_ZC_REFINE_RESULT", kHandler, ZoneFamily::kItemTools, 8, kFixed, OnRefineResult},
    {PACKET_ZC_MAP_RESTRICTION, "PACKET_ZC_MAP_RESTRICTION", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 4, kFixed, OnMapRestriction},
    {PACKET_ZC_QUIT_RESULT, "PACKET_ZC_QUIT_RESULT", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 4, kFixed, OnQuitResult},
    {PACKET_ZC_MONSTER_INFO, "PACKET_ZC_MONSTER_INFO", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 29, kFixed, OnMonsterInfo},
    {PACKET_ZC_MAKABLE_LIST, "PACKET_ZC_MAKABLE_LIST", kHandler, ZoneFamily::kItemTools, 4, kVariable, OnMakableList},
    {PACKET_ZC_MAKE_RESULT, "PACKET_ZC_MAKE_RESULT", kHandler, ZoneFamily::kItemTools, 6, kFixed, OnMakeResult},
    {PACKET_ZC_SKILL_OBJECT_TEXT, "PACKET_ZC_SKILL_OBJECT_TEXT", kHandler, ZoneFamily::kActorStates, 86, kFixed, OnSkillObjectText},
    {PACKET_ZC_CELL_TYPE, "PACKET_ZC_CELL_TYPE", kHandler, ZoneFamily::kMovementAndVanish, 24, kFixed, OnCellType},
    {PACKET_ZC_CHAR_NAME, "PACKET_ZC_CHAR_NAME", kHandler, ZoneFamily::kNames, 30, kFixed, OnCharName},
    {PACKET_ZC_ACTOR_NAME_FULL, "PACKET_ZC_ACTOR_NAME_FULL", kHandler, ZoneFamily::kNames, 102, kFixed, OnActorNameFull},
    {PACKET_ZC_STATUS_CHANGE, "PACKET_ZC_STATUS_CHANGE", kHandler, ZoneFamily::kStatusChanges, 9, kFixed, OnStatusChange},
    {PACKET_ZC_MAP_TYPE, "PACKET_ZC_MAP_TYPE", kHandler, ZoneFamily::kMapPropertiesAndPvpRanks, 4, kFixed, OnMapType},
    {PACKET_ZC_PVP_RANK, "PACKET_ZC_PVP_RANK", kHandler, ZoneFamily::kMapPropertiesAndPvpRanks, 14, kFixed, OnPvpRank},
    {PACKET_ZC_ACTOR_EFFECT_KIND, "PACKET_ZC_ACTOR_EFFECT_KIND", kHandler, ZoneFamily::kActorLooksAndEffects, 10, kFixed, OnActorEffectKind},
    {PACKET_ZC_CAPTURE_TARGET, "PACKET_ZC_CAPTURE_TARGET", kHandler, ZoneFamily::kActorLooksAndEffects, 2, kFixed, OnCaptureTarget},
    {PACKET_ZC_CAPTURE_RESULT, "PACKET_ZC_CAPTURE_RESULT", kHandler, ZoneFamily::kActorLooksAndEffects, 3, kFixed, OnCaptureResult},
    {PACKET_ZC_PET_INFO, "PACKET_ZC_PET_INFO", kHandler, ZoneFamily::kPets, 37, kFixed, OnPetInfo},
    {PACKET_ZC_FEED_RESULT, "PACKET_ZC_FEED_RESULT", kSharedHandler, ZoneFamily::kPets, 5, kFixed, OnFeedResult},
    {PACKET_ZC_PET_CHANGE, "PACKET_ZC_PET_CHANGE", kHandler, ZoneFamily::kPets, 11, kFixed, OnPetChange},
    {PACKET_ZC_PET_EGG_LIST, "PACKET_ZC_PET_EGG_LIST", kHandler, ZoneFamily::kPets, 4, kVariable, OnPetEggList},
    {PACKET_ZC_PET_ACT, "PACKET_ZC_PET_ACT", kHandler, ZoneFamily::kPets, 10, kFixed, OnPetAct},
    {PACKET_ZC_ACTOR_PARAM, "PACKET_ZC_ACTOR_PARAM", kHandler, ZoneFamily::kActorStates, 12, kFixed, OnActorParam},
    {PACKET_ZC_SKILL_OBJECT_ACT, "PACKET_ZC_SKILL_OBJECT_ACT", kHandler, ZoneFamily::kActorStates, 6, kFixed, OnSkillObjectAct},
    {PACKET_ZC_ARROW_MAKE_LIST, "PACKET_ZC_ARROW_MAKE_LIST", kHandler, ZoneFamily::kItemTools, 4, kVariable, OnArrowMakeList},
    {PACKET_ZC_ACTOR_JOB_CHANGE, "PACKET_ZC_ACTOR_JOB_CHANGE", kHandler, ZoneFamily::kActorStates, 11, kFixed, OnActorJobChange},
    {PACKET_ZC_SCREEN_TIMER, "PACKET_ZC_SCREEN_TIMER", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 7, kFixed, OnScreenTimer},
    {PACKET_ZC_NPC_ILLUST2, "PACKET_ZC_NPC_ILLUST2", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 67, kFixed, OnNpcIllust},
    {PACKET_ZC_ACTOR_EMBLEM, "PACKET_ZC_ACTOR_EMBLEM", kHandler, ZoneFamily::kActorStates, 12, kFixed, OnActorEmblem},
    {PACKET_ZC_GUILD_INFO2, "PACKET_ZC_GUILD_INFO2", kHandler, ZoneFamily::kGuildInformation, 114, kFixed, OnGuildInfo},
    {PACKET_ZC_GUILD_MONEY_RESULT, "PACKET_ZC_GUILD_MONEY_RESULT", kHandler, ZoneFamily::kGuildInformation, 3, kFixed, OnGuildMoneyResult},
    {PACKET_ZC_CAST_CANCELLED, "PACKET_ZC_CAST_CANCELLED", kHandler, ZoneFamily::kActorStates, 6, kFixed, OnCastCancelled},
    {PACKET_ZC_BILLING_INFO, "PACKET_ZC_BILLING_INFO", kHandler, ZoneFamily::kBillingNotices, 14, kFixed, OnBillingInfo},
    {PACKET_ZC_BILLING_TIME_LEFT, "PACKET_ZC_BILLING_TIME_LEFT", kHandler, ZoneFamily::kBillingNotices, 10, kFixed, OnBillingTimeLeft},
    {PACKET_ZC_BROADCAST_COLORED, "PACKET_ZC_BROADCAST_COLORED", kHandler, ZoneFamily::kBroadcasts, 16, kVariable, OnBroadcastColored},
    {PACKET_ZC_STORAGE_ITEM_ADDED, "PACKET_ZC_STORAGE_ITEM_ADDED", kHandler, ZoneFamily::kItemGainAndUse, 22, kFixed, OnStorageItemAdded},
    {PACKET_ZC_CART_ITEM_ADDED2, "PACKET_ZC_CART_ITEM_ADDED2", kHandler, ZoneFamily::kCart, 22, kFixed, OnCartItemAdded},
    {PACKET_SC_NO_ENCRYPTION, "PACKET_SC_NO_ENCRYPTION", kInPump, ZoneFamily::kHandledInThePump, 2, kFixed, OnNoEncryption},
    {PACKET_ZC_USE_ITEM_ACK2, "PACKET_ZC_USE_ITEM_ACK2", kHandler, ZoneFamily::kItemGainAndUse, 13, kFixed, OnUseItemAck2},
    {PACKET_ZC_SKILL_OBJECT_GRAFFITI, "PACKET_ZC_SKILL_OBJECT_GRAFFITI", kHandler, ZoneFamily::kGroundItemsAndSkillObjects, 97, kFixed, OnSkillObjectGraffiti},
    {PACKET_ZC_DROPPED_08, "PACKET_ZC_DROPPED_08", kIgnored, ZoneFamily::kTakenAndDropped, 9, kFixed, nullptr},
    {PACKET_ZC_SPELL_LIST, "PACKET_ZC_SPELL_LIST", kHandler, ZoneFamily::kItemTools, 30, kFixed, OnSpellList},
    {PACKET_ZC_DEVOTION, "PACKET_ZC_DEVOTION", kHandler, ZoneFamily::kActorStates, 28, kFixed, OnDevotion},
    {PACKET_ZC_SPHERES, "PACKET_ZC_SPHERES", kHandler, ZoneFamily::kActorLooksAndEffects, 8, kFixed, OnSpheres},
    {PACKET_ZC_ACTORS_LOCKED, "PACKET_ZC_ACTORS_LOCKED", kHandler, ZoneFamily::kActorLooksAndEffects, 14, kFixed, OnActorsLocked},
    {PACKET_ZC_ACTION_DELAY, "PACKET_ZC_ACTION_DELAY", kHandler, ZoneFamily::kActorStates, 10, kFixed, OnActionDelay},
    {PACKET_ZC_SOUND, "PACKET_ZC_SOUND", kHandler, ZoneFamily::kNoticeSoundAndMapState, 35, kFixed, OnSound},
    {PACKET_ZC_NPC_TEXT_INPUT, "PACKET_ZC_NPC_TEXT_INPUT", kHandler, ZoneFamily::kNpcInputAndAssortedNotices, 6, kFixed, OnNpcTextInput},
    {PACKET_ZC_MAP_TYPE2, "PACKET_ZC_MAP_TYPE2", kHandler, ZoneFamily::kMapPropertiesAndPvpRanks, 4, kFixed, OnMapType2},
    {PACKET_ZC_SPRITE_CHANGE, "PACKET_ZC_SPRITE_CHANGE", kHandler, ZoneFamily::kActorStates, 11, kFixed, OnSpriteChange},
    {PACKET_ZC_ACTOR_STANDING2, "PACKET_ZC_ACTOR_STANDING2", kHandler, ZoneFamily::kActorAppearance, 54, kFixed, OnActorAppearance},
    {PACKET_ZC_ACTOR_ARRIVED2, "PACKET_ZC_ACTOR_ARRIVED2", kHandler, ZoneFamily::kActorAppearance, 53, kFixed, OnActorAppearance},
    {PACKET_ZC_ACTOR_WALKING2, "PACKET_ZC_ACTOR_WALKING2", kHandler, ZoneFamily::kActorAppearance, 60, kFixed, OnActorAppearance},
    {PACKET_ZC_NOTIFY_SKILL2, "PACKET_ZC_NOTIFY_SKILL2", kHandler, ZoneFamily::kSkillNotifications, 33, kFixed, OnNotifySkill2},
    {PACKET_ZC_DROPPED_09, "PACKET_ZC_DROPPED_09", kIgnored, ZoneFamily::kTakenAndDropped, 30, kFixed, nullptr},
    {PACKET_ZC_SPHERES2, "PACKET_ZC_SPHERES2", kHandler, ZoneFamily::kActorLooksAndEffects, 8, kFixed, OnSpheres2},
    {PACKET_ZC_PROPOSAL_REQUEST, "PACKET_ZC_PROPOSAL_REQUEST", kHandler, ZoneFamily::kParty, 34, kFixed, OnProposalRequest},
    {PACKET_ZC_PROPOSE_TARGET, "PACKET_ZC_PROPOSE_TARGET", kHandler, ZoneFamily::kActorLooksAndEffects, 2, kFixed, OnProposeTarget},
    {PACKET_ZC_PARTNER_NAME, "PACKET_ZC_PARTNER_NAME", kHandler, ZoneFamily::kActorLooksAndEffects, 26, kFixed, OnPartnerName},
    {PACKET_ZC_PARTY_MEMBER2, "PACKET_ZC_PARTY_MEMBER2", kHandler, ZoneFamily::kPartyListsAndMembers, 81, kFixed, OnPartyMember2},
    {PACKET_ZC_WEDDING_EFFECT, "PACKET_ZC_WEDDING_EFFECT", kHandler, ZoneFamily::kActorLooksAndEffects, 6, kFixed, OnWeddingEffect},
    {PACKET_ZC_GUILD_MEMBER_POS, "PACKET_ZC_GUILD_MEMBER_POS", kHandler, ZoneFamily::kParty, 10, kFixed, OnGuildMemberPos},
    {PACKET_ZC_GUILD_MEMBER_MAP, "PACKET_ZC_GUILD_MEMBER_MAP", kHandler, ZoneFamily::kGuildLists, 26, kFixed, OnGuildMemberMap},
    {PACKET_ZC_INVENTORY_LIST_CARDS, "PACKET_ZC_INVENTORY_LIST_CARDS", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_CART_LIST_CARDS, "PACKET_ZC_CART_LIST_CARDS", kHandler, ZoneFamily::kCart, 4, kVariable, OnCartList},
    {PACKET_ZC_STORAGE_LIST_CARDS, "PACKET_ZC_STORAGE_LIST_CARDS", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_GUILD_MEMBER_ONLINE_LOOK, "PACKET_ZC_GUILD_MEMBER_ONLINE_LOOK", kHandler, ZoneFamily::kGuildMembers, 20, kFixed, OnGuildMemberOnlineLook},
    {PACKET_ZC_ACTOR_EFFECT, "PACKET_ZC_ACTOR_EFFECT", kHandler, ZoneFamily::kActorLooksAndEffects, 10, kFixed, OnActorEffect},
    {PACKET_ZC_REQ_EXCHANGE2, "PACKET_ZC_REQ_EXCHANGE2", kHandler, ZoneFamily::kExchange, 32, kFixed, OnExchangeRequest},
    {PACKET_ZC_EXCHANGE_REPLY2, "PACKET_ZC_EXCHANGE_REPLY2", kHandler, ZoneFamily::kExchange, 9, kFixed, OnExchangeReply},
    {PACKET_ZC_ADOPTION_REQUEST, "PACKET_ZC_ADOPTION_REQUEST", kHandler, ZoneFamily::kParty, 34, kFixed, OnProposalRequest},
    {PACKET_ZC_ADOPT_TARGET, "PACKET_ZC_ADOPT_TARGET", kHandler, ZoneFamily::kActorLooksAndEffects, 2, kFixed, OnAdoptTarget},
    {PACKET_ZC_REPAIR_LIST, "PACKET_ZC_REPAIR_LIST", kHandler, ZoneFamily::kItemTools, 4, kVariable, OnRepairList},
    {PACKET_ZC_REPAIR_RESULT, "PACKET_ZC_REPAIR_RESULT", kHandler, ZoneFamily::kItemTools, 5, kFixed, OnRepairResult},
    {PACKET_ZC_ACTOR_SET_POSITION, "PACKET_ZC_ACTOR_SET_POSITION", kHandler, ZoneFamily::kActorLooksAndEffects, 10, kFixed, OnActorSetPosition},
    {PACKET_ZC_FRIENDS_LIST, "PACKET_ZC_FRIENDS_LIST", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 4, kVariable, OnFriendsList},
    {PACKET_ZC_DIVORCE, "PACKET_ZC_DIVORCE", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 26, kFixed, OnDivorce},
    {PACKET_ZC_FRIEND_STATE, "PACKET_ZC_FRIEND_STATE", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 11, kFixed, OnFriendState},
    {PACKET_ZC_ASK_ADD_FRIEND, "PACKET_ZC_ASK_ADD_FRIEND", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 34, kFixed, OnAskAddFriend},
    {PACKET_ZC_ADD_FRIEND_ACK, "PACKET_ZC_ADD_FRIEND_ACK", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 36, kFixed, OnAddFriendAck},
    {PACKET_ZC_DELETE_FRIEND, "PACKET_ZC_DELETE_FRIEND", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 10, kFixed, OnDeleteFriend},
    {PACKET_ZC_STARPLACE_MISSION, "PACKET_ZC_STARPLACE_MISSION", kHandler, ZoneFamily::kRanksAndMissions, 32, kFixed, OnStarPlaceMission},
    {PACKET_ZC_PVP_INFO, "PACKET_ZC_PVP_INFO", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 22, kFixed, OnPvpInfo},
    {PACKET_ZC_STAT_DETAIL_TEXT, "PACKET_ZC_STAT_DETAIL_TEXT", kHandler, ZoneFamily::kCharacterParameters, 42, kFixed, OnStatDetailText},
    {PACKET_ZC_BLESSING_NOTE, "PACKET_ZC_BLESSING_NOTE", kHandler, ZoneFamily::kNotices, 6, kFixed, OnBlessingNote},
    {PACKET_ZC_ADOPTION_RESULT, "PACKET_ZC_ADOPTION_RESULT", kHandler, ZoneFamily::kNotices, 6, kFixed, OnAdoptionResult},
    {PACKET_ZC_BLACKSMITH_RANK, "PACKET_ZC_BLACKSMITH_RANK", kHandler, ZoneFamily::kRanksAndMissions, 282, kFixed, OnTopTenRank},
    {PACKET_ZC_ALCHEMIST_RANK, "PACKET_ZC_ALCHEMIST_RANK", kHandler, ZoneFamily::kRanksAndMissions, 282, kFixed, OnTopTenRank},
    {PACKET_ZC_BLACKSMITH_POINT, "PACKET_ZC_BLACKSMITH_POINT", kHandler, ZoneFamily::kRanksAndMissions, 10, kFixed, OnRankPoint},
    {PACKET_ZC_ALCHEMIST_POINT, "PACKET_ZC_ALCHEMIST_POINT", kHandler, ZoneFamily::kRanksAndMissions, 10, kFixed, OnRankPoint},
    {PACKET_ZC_STATUS_EXTRA_INFO, "PACKET_ZC_STATUS_EXTRA_INFO", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 66, kFixed, OnStatusExtraInfo},
    {PACKET_ZC_MARK_ACTOR, "PACKET_ZC_MARK_ACTOR", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 10, kFixed, OnMarkActor},
    {PACKET_ZC_REFINE_LIST, "PACKET_ZC_REFINE_LIST", kHandler, ZoneFamily::kItemTools, 4, kVariable, OnRefineList},
    {PACKET_ZC_REFINE_NOTICE, "PACKET_ZC_REFINE_NOTICE", kHandler, ZoneFamily::kItemTools, 8, kFixed, OnRefineNotice},
    {PACKET_ZC_TAEKWON_POINT, "PACKET_ZC_TAEKWON_POINT", kHandler, ZoneFamily::kRanksAndMissions, 10, kFixed, OnRankPoint},
    {PACKET_ZC_TAEKWON_RANK, "PACKET_ZC_TAEKWON_RANK", kHandler, ZoneFamily::kRanksAndMissions, 282, kFixed, OnTopTenRank},
    {PACKET_ZC_DROPPED_10, "PACKET_ZC_DROPPED_10", kIgnored, ZoneFamily::kTakenAndDropped, 18, kFixed, nullptr},
    {PACKET_ZC_STATE_CHANGE2, "PACKET_ZC_STATE_CHANGE2", kHandler, ZoneFamily::kActorStates, 15, kFixed, OnStateChange2},
    {PACKET_ZC_ACTOR_STANDING3, "PACKET_ZC_ACTOR_STANDING3", kHandler, ZoneFamily::kActorAppearance, 58, kFixed, OnActorAppearance},
    {PACKET_ZC_ACTOR_ARRIVED3, "PACKET_ZC_ACTOR_ARRIVED3", kHandler, ZoneFamily::kActorAppearance, 57, kFixed, OnActorAppearance},
    {PACKET_ZC_ACTOR_WALKING3, "PACKET_ZC_ACTOR_WALKING3", kHandler, ZoneFamily::kActorAppearance, 65, kFixed, OnActorAppearance},
    {PACKET_ZC_FIXED_QUESTION_01, "PACKET_ZC_FIXED_QUESTION_01", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_HOMUN_INFO, "PACKET_ZC_HOMUN_INFO", kHandler, ZoneFamily::kCompanionStatus, 71, kFixed, OnHomunInfo},
    {PACKET_ZC_HOMUN_FEED_RESULT, "PACKET_ZC_HOMUN_FEED_RESULT", kSharedHandler, ZoneFamily::kPets, 5, kFixed, OnFeedResult},
    {PACKET_ZC_HOMUN_CHANGE, "PACKET_ZC_HOMUN_CHANGE", kHandler, ZoneFamily::kCompanionStatus, 12, kFixed, OnHomunChange},
    {PACKET_ZC_SKILLINFO_LIST_B, "PACKET_ZC_SKILLINFO_LIST", kSharedHandler, ZoneFamily::kSkillLists, 4, kVariable, OnSkillInfoList},
    {PACKET_ZC_KILLER_POINT, "PACKET_ZC_KILLER_POINT", kHandler, ZoneFamily::kNoticeSoundAndMapState, 10, kFixed, OnRankPoint},
    {PACKET_ZC_KILLER_RANK, "PACKET_ZC_KILLER_RANK", kHandler, ZoneFamily::kNoticeSoundAndMapState, 282, kFixed, OnTopTenRank},
    {PACKET_ZC_SKILLINFO_UPDATE_B, "PACKET_ZC_SKILLINFO_UPDATE", kSharedHandler, ZoneFamily::kSkillLists, 11, kFixed, OnSkillInfoUpdate},
    {PACKET_ZC_FIXED_QUESTION_02, "PACKET_ZC_FIXED_QUESTION_02", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_MAIL_LIST, "PACKET_ZC_MAIL_LIST", kHandler, ZoneFamily::kMailAndAuction, 8, kVariable, OnMailList},
    {PACKET_ZC_MAIL_CONTENT, "PACKET_ZC_MAIL_CONTENT", kHandler, ZoneFamily::kOlderListForms, 99, kVariable, OnMailContent},
    {PACKET_ZC_MAIL_ITEM_TAKE_ACK, "PACKET_ZC_MAIL_ITEM_TAKE_ACK", kHandler, ZoneFamily::kMailAndAuction, 3, kFixed, OnMailItemTaken},
    {PACKET_ZC_MAIL_SEND_ACK, "PACKET_ZC_MAIL_SEND_ACK", kHandler, ZoneFamily::kMailAndAuction, 3, kFixed, OnMailSent},
    {PACKET_ZC_MAIL_ARRIVED, "PACKET_ZC_MAIL_ARRIVED", kHandler, ZoneFamily::kMailAndAuction, 70, kFixed, OnMailArrived},
    {PACKET_ZC_AUCTION_ACK, "PACKET_ZC_AUCTION_ACK", kHandler, ZoneFamily::kMailAndAuction, 3, kFixed, OnAuctionResult},
    {PACKET_ZC_AUCTION_LIST, "PACKET_ZC_AUCTION_LIST", kHandler, ZoneFamily::kMailAndAuction, 12, kVariable, OnAuctionList},
    {PACKET_ZC_STARPLACE_REQUEST, "PACKET_ZC_STARPLACE_REQUEST", kHandler, ZoneFamily::kParty, 3, kFixed, OnStarPlaceRequest},
    {PACKET_ZC_MAIL_ATTACH_ACK, "PACKET_ZC_MAIL_ATTACH_ACK", kHandler, ZoneFamily::kMailAndAuction, 5, kFixed, OnMailAttached},
    {PACKET_ZC_AUCTION_ITEM_RESULT, "PACKET_ZC_AUCTION_ITEM_RESULT", kHandler, ZoneFamily::kOlderListForms, 5, kFixed, OnAuctionItemResult},
    {PACKET_ZC_MAIL_DELETE_RESULT, "PACKET_ZC_MAIL_DELETE_RESULT", kHandler, ZoneFamily::kOlderListForms, 8, kFixed, OnMailDeleted},
    {PACKET_ZC_ITEM_PICK_LIST, "PACKET_ZC_ITEM_PICK_LIST", kHandler, ZoneFamily::kItemTools, 4, kVariable, OnItemPickList},
    {PACKET_ZC_AUCTION_CLOSE_ACK, "PACKET_ZC_AUCTION_CLOSE_ACK", kHandler, ZoneFamily::kMailAndAuction, 6, kFixed, OnAuctionClosed},
    {PACKET_ZC_AUCTION_WINDOW, "PACKET_ZC_AUCTION_WINDOW", kHandler, ZoneFamily::kMailAndAuction, 6, kFixed, OnAuctionWindow},
    {PACKET_ZC_MAIL_WINDOW, "PACKET_ZC_MAIL_WINDOW", kHandler, ZoneFamily::kMailAndAuction, 6, kFixed, OnMailWindow},
    {PACKET_ZC_MAIL_SENDBACK_ACK, "PACKET_ZC_MAIL_SENDBACK_ACK", kHandler, ZoneFamily::kMailAndAuction, 8, kFixed, OnMailReturned},
    {PACKET_ZC_HUNTING_LIST, "PACKET_ZC_HUNTING_LIST", kHandler, ZoneFamily::kNoticeSoundAndMapState, 4, kVariable, OnHuntingList},
    {PACKET_ZC_PREMIUM_NOTICE, "PACKET_ZC_PREMIUM_NOTICE", kHandler, ZoneFamily::kNoticeSoundAndMapState, 14, kFixed, OnPremiumNotice},
    {PACKET_ZC_JOB_POINT, "PACKET_ZC_JOB_POINT", kHandler, ZoneFamily::kRanksAndMissions, 12, kFixed, OnRankPoint},
    {PACKET_ZC_JOB_RANK, "PACKET_ZC_JOB_RANK", kHandler, ZoneFamily::kRanksAndMissions, 284, kFixed, OnJobRank},
    {PACKET_SC_SKIPPED, "PACKET_SC_SKIPPED", kIgnored, ZoneFamily::kTakenAndDropped, 6, kFixed, nullptr},
    {PACKET_ZC_EFFECT_WITH_NUMBER, "PACKET_ZC_EFFECT_WITH_NUMBER", kHandler, ZoneFamily::kCharacterParameters, 14, kFixed, OnEffectWithNumber},
    {PACKET_ZC_QUESTION_MISSION, "PACKET_ZC_QUESTION_MISSION", kHandler, ZoneFamily::kRanksAndMissions, 6, kFixed, OnQuestionMission},
    {PACKET_ZC_CASH_SHOP_LIST, "PACKET_ZC_CASH_SHOP_LIST", kHandler, ZoneFamily::kShopsAndStores, 12, kVariable, OnCashShopList},
    {PACKET_ZC_CASH_BUY_ACK, "PACKET_ZC_CASH_BUY_ACK", kHandler, ZoneFamily::kShopsAndStores, 12, kFixed, OnCashBuyAck},
    {PACKET_ZC_ACTOR_EFFECT_STATE, "PACKET_ZC_ACTOR_EFFECT_STATE", kHandler, ZoneFamily::kSkillNotifications, 18, kFixed, OnActorEffectState},
    {PACKET_ZC_MSG, "PACKET_ZC_MSG", kHandler, ZoneFamily::kChat, 4, kFixed, OnMsg},
    {PACKET_ZC_BOSS_INFO, "PACKET_ZC_BOSS_INFO", kHandler, ZoneFamily::kNoticeSoundAndMapState, 70, kFixed, OnBossInfo},
    {PACKET_ZC_OPEN_BOOK, "PACKET_ZC_OPEN_BOOK", kHandler, ZoneFamily::kNoticeSoundAndMapState, 10, kFixed, OnOpenBook},
    {PACKET_ZC_EQUIPMENT_ITEMLIST, "PACKET_ZC_EQUIPMENT_ITEMLIST", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnEquipmentItemList},
    {PACKET_ZC_STORE_EQUIPMENT_ITEMLIST, "PACKET_ZC_STORE_EQUIPMENT_ITEMLIST", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnEquipmentItemList},
    {PACKET_ZC_CART_EQUIPMENT_ITEMLIST, "PACKET_ZC_CART_EQUIPMENT_ITEMLIST", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnEquipmentItemList},
    {PACKET_ZC_CASH_TIME_COUNTER, "PACKET_ZC_CASH_TIME_COUNTER", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 8, kFixed, OnCashTimeCounter},
    {PACKET_ZC_CASH_ITEM_DELETE, "PACKET_ZC_CASH_ITEM_DELETE", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 6, kFixed, OnCashItemDelete},
    {PACKET_ZC_ITEM_PICKUP_ACK2, "PACKET_ZC_ITEM_PICKUP_ACK2", kHandler, ZoneFamily::kItemGainAndUse, 27, kFixed, OnItemPickupAck},
    {PACKET_ZC_MERCE_INFO, "PACKET_ZC_MERCE_INFO", kHandler, ZoneFamily::kCompanionStatus, 80, kFixed, OnMerceInfo},
    {PACKET_ZC_SKILLINFO_LIST_C, "PACKET_ZC_SKILLINFO_LIST", kSharedHandler, ZoneFamily::kSkillLists, 4, kVariable, OnSkillInfoList},
    {PACKET_ZC_SKILLINFO_UPDATE_C, "PACKET_ZC_SKILLINFO_UPDATE", kSharedHandler, ZoneFamily::kSkillLists, 11, kFixed, OnSkillInfoUpdate},
    {PACKET_ZC_MERCE_STAT_CHANGE, "PACKET_ZC_MERCE_STAT_CHANGE", kHandler, ZoneFamily::kCompanionStatus, 8, kFixed, OnMerceStatChange},
    {PACKET_ZC_QUEST_LIST, "PACKET_ZC_QUEST_LIST", kHandler, ZoneFamily::kOlderListForms, 8, kVariable, OnQuestList},
    {PACKET_ZC_QUEST_MISSION_LIST, "PACKET_ZC_QUEST_MISSION_LIST", kHandler, ZoneFamily::kQuests, 8, kVariable, OnQuestMissionList},
    {PACKET_ZC_QUEST_ADDED, "PACKET_ZC_QUEST_ADDED", kHandler, ZoneFamily::kQuests, 107, kFixed, OnQuestAdded},
    {PACKET_ZC_QUEST_DELETED, "PACKET_ZC_QUEST_DELETED", kHandler, ZoneFamily::kQuests, 6, kFixed, OnQuestDeleted},
    {PACKET_ZC_QUEST_HUNT_COUNT, "PACKET_ZC_QUEST_HUNT_COUNT", kHandler, ZoneFamily::kQuests, 6, kVariable, OnQuestHuntCount},
    {PACKET_ZC_QUEST_ACTIVE, "PACKET_ZC_QUEST_ACTIVE", kHandler, ZoneFamily::kQuests, 7, kFixed, OnQuestActive},
    {PACKET_ZC_PARTY_MEMBER_ITEM_PICKUP, "PACKET_ZC_PARTY_MEMBER_ITEM_PICKUP", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 22, kFixed, OnPartyMemberItemPickup},
    {PACKET_ZC_SHORTCUT_LIST, "PACKET_ZC_SHORTCUT_LIST", kSharedHandler, ZoneFamily::kNoticeSoundAndMapState, 191, kFixed, OnShortcutList},
    {PACKET_ZC_EQUIP_DAMAGED, "PACKET_ZC_EQUIP_DAMAGED", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 8, kFixed, OnEquipDamaged},
    {PACKET_ZC_NPC_CHAT, "PACKET_ZC_NPC_CHAT", kHandler, ZoneFamily::kChat, 12, kVariable, OnNpcChat},
    {PACKET_ZC_FORMAT_STRING_MSG, "PACKET_ZC_FORMAT_STRING_MSG", kHandler, ZoneFamily::kChat, 6, kVariable, OnFormatStringMsg},
    {PACKET_ZC_PARTY_INVITE_RESULT2, "PACKET_ZC_PARTY_INVITE_RESULT2", kSharedHandler, ZoneFamily::kParty, 30, kFixed, OnPartyInviteResult},
    {PACKET_ZC_PARTY_INVITATION2, "PACKET_ZC_PARTY_INVITATION2", kSharedHandler, ZoneFamily::kParty, 30, kFixed, OnPartyInvitation},
    {PACKET_ZC_PARTY_INVITE_STATE, "PACKET_ZC_PARTY_INVITE_STATE", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 3, kFixed, OnPartyInviteState},
    {PACKET_ZC_MEMORIAL_QUEUE_INFO, "PACKET_ZC_MEMORIAL_QUEUE_INFO", kHandler, ZoneFamily::kNoticeSoundAndMapState, 65, kFixed, OnMemorialQueueInfo},
    {PACKET_ZC_MEMORIAL_QUEUE_POSITION, "PACKET_ZC_MEMORIAL_QUEUE_POSITION", kHandler, ZoneFamily::kNoticeSoundAndMapState, 4, kFixed, OnMemorialQueuePosition},
    {PACKET_ZC_MEMORIAL_INFO, "PACKET_ZC_MEMORIAL_INFO", kHandler, ZoneFamily::kNoticeSoundAndMapState, 71, kFixed, OnMemorialInfo},
    {PACKET_ZC_MEMORIAL_NOTIFY, "PACKET_ZC_MEMORIAL_NOTIFY", kHandler, ZoneFamily::kNoticeSoundAndMapState, 10, kFixed, OnMemorialNotify},
    {PACKET_ZC_EQUIPMENT_ITEMLIST2, "PACKET_ZC_EQUIPMENT_ITEMLIST2", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnEquipmentItemList},
    {PACKET_ZC_STORE_EQUIPMENT_ITEMLIST2, "PACKET_ZC_STORE_EQUIPMENT_ITEMLIST2", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnEquipmentItemList},
    {PACKET_ZC_CART_EQUIPMENT_ITEMLIST2, "PACKET_ZC_CART_EQUIPMENT_ITEMLIST2", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnEquipmentItemList},
    {PACKET_ZC_ITEM_BOUND, "PACKET_ZC_ITEM_BOUND", kHandler, ZoneFamily::kItemResults, 4, kFixed, OnItemBound},
    {PACKET_ZC_ITEM_PICKUP_ACK3, "PACKET_ZC_ITEM_PICKUP_ACK3", kHandler, ZoneFamily::kItemGainAndUse, 29, kFixed, OnItemPickupAck},
    {PACKET_ZC_MEMORIAL_ERROR, "PACKET_ZC_MEMORIAL_ERROR", kHandler, ZoneFamily::kNoticeSoundAndMapState, 2, kFixed, OnMemorialError},
    {PACKET_ZC_EQUIPWIN_MICROSCOPE, "PACKET_ZC_EQUIPWIN_MICROSCOPE", kSharedHandler, ZoneFamily::kEquipmentListsAndItemNotices, 43, kVariable, OnViewedEquipment},
    {PACKET_ZC_EQUIP_OPEN_STATE, "PACKET_ZC_EQUIP_OPEN_STATE", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 10, kFixed, OnEquipOpenState},
    {PACKET_ZC_EQUIP_OPEN_STATE2, "PACKET_ZC_EQUIP_OPEN_STATE2", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 3, kFixed, OnEquipOpenState},
    {PACKET_ZC_BATTLEFIELD_CHAT, "PACKET_ZC_BATTLEFIELD_CHAT", kHandler, ZoneFamily::kChat, 32, kVariable, OnBattlefieldChat},
    {PACKET_ZC_ACTOR_TEAM, "PACKET_ZC_ACTOR_TEAM", kHandler, ZoneFamily::kActorLooksAndEffects, 32, kFixed, OnActorTeam},
    {PACKET_ZC_BATTLE_SCORE, "PACKET_ZC_BATTLE_SCORE", kInPump, ZoneFamily::kHandledInThePump, 6, kFixed, OnBattleScore},
    {PACKET_ZC_PARTY_MEMBER_POS2, "PACKET_ZC_PARTY_MEMBER_POS2", kHandler, ZoneFamily::kParty, 36, kFixed, OnPartyMemberPos2},
    {PACKET_ZC_PARTY_MEMBER_HP3, "PACKET_ZC_PARTY_MEMBER_HP3", kHandler, ZoneFamily::kParty, 34, kFixed, OnPartyMemberHp3},
    {PACKET_ZC_ACTOR_ACTION2, "PACKET_ZC_ACTOR_ACTION2", kHandler, ZoneFamily::kActorActions, 33, kFixed, OnActorAction2},
    {PACKET_ZC_MAP_PROPERTY, "PACKET_ZC_MAP_PROPERTY", kHandler, ZoneFamily::kNoticeSoundAndMapState, 6, kVariable, OnMapProperty},
    {PACKET_ZC_INVENTORY_LIST_EXPIRE, "PACKET_ZC_INVENTORY_LIST_EXPIRE", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_CART_LIST_EXPIRE, "PACKET_ZC_CART_LIST_EXPIRE", kHandler, ZoneFamily::kCart, 4, kVariable, OnCartList},
    {PACKET_ZC_STORAGE_LIST_EXPIRE, "PACKET_ZC_STORAGE_LIST_EXPIRE", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_ZONE_ENTER_OK2, "PACKET_ZC_ZONE_ENTER_OK2", kHandler, ZoneFamily::kZoneEntry, 13, kFixed, OnZoneEnterOk},
    {PACKET_ZC_ACTOR_WALKING5, "PACKET_ZC_ACTOR_WALKING5", kSharedHandler, ZoneFamily::kActorAppearance, 67, kFixed, OnActorAppearance},
    {PACKET_ZC_ACTOR_ARRIVED4, "PACKET_ZC_ACTOR_ARRIVED4", kHandler, ZoneFamily::kActorAppearance, 59, kFixed, OnActorAppearance},
    {PACKET_ZC_ACTOR_STANDING4, "PACKET_ZC_ACTOR_STANDING4", kHandler, ZoneFamily::kActorAppearance, 60, kFixed, OnActorAppearance},
    {PACKET_ZC_ACTOR_MARK_VALUE, "PACKET_ZC_ACTOR_MARK_VALUE", kHandler, ZoneFamily::kActorLooksAndEffects, 8, kFixed, OnActorMarkValue},
    {PACKET_ZC_PROGRESS_START, "PACKET_ZC_PROGRESS_START", kHandler, ZoneFamily::kActorLooksAndEffects, 10, kFixed, OnProgressStart},
    {PACKET_ZC_PROGRESS_CANCEL, "PACKET_ZC_PROGRESS_CANCEL", kHandler, ZoneFamily::kActorLooksAndEffects, 2, kFixed, OnProgressCancel},
    {PACKET_ZC_FIXED_QUESTION_03, "PACKET_ZC_FIXED_QUESTION_03", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_04, "PACKET_ZC_FIXED_QUESTION_04", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_05, "PACKET_ZC_FIXED_QUESTION_05", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_06, "PACKET_ZC_FIXED_QUESTION_06", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_SKILL_COOLDOWN, "PACKET_ZC_SKILL_COOLDOWN", kHandler, ZoneFamily::kSkillCooldowns, 8, kFixed, OnSkillCooldown},
    {PACKET_ZC_SKILL_COOLDOWN_LIST, "PACKET_ZC_SKILL_COOLDOWN_LIST", kHandler, ZoneFamily::kSkillCooldowns, 4, kVariable, OnSkillCooldownList},
    {PACKET_ZC_STATUS_CHANGE_TIMED, "PACKET_ZC_STATUS_CHANGE_TIMED", kHandler, ZoneFamily::kStatusChanges, 25, kFixed, OnStatusChangeTimed},
    {PACKET_ZC_SHIELD_SPHERES, "PACKET_ZC_SHIELD_SPHERES", kHandler, ZoneFamily::kActorLooksAndEffects, 10, kFixed, OnShieldSpheres},
    {PACKET_ZC_SKILL_DELETE, "PACKET_ZC_SKILL_DELETE", kHandler, ZoneFamily::kSkillLists, 4, kFixed, OnSkillDelete},
    {PACKET_ZC_SPELL_LIST2, "PACKET_ZC_SPELL_LIST2", kHandler, ZoneFamily::kItemTools, 8, kVariable, OnSpellList2},
    {PACKET_ZC_QUEST_MARK, "PACKET_ZC_QUEST_MARK", kHandler, ZoneFamily::kCompassAndQuestMarks, 14, kFixed, OnQuestMark},
    {PACKET_ZC_PARTY_OPTIONS, "PACKET_ZC_PARTY_OPTIONS", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 8, kFixed, OnPartyOptions},
    {PACKET_ZC_SHORTCUT_LIST2, "PACKET_ZC_SHORTCUT_LIST2", kSharedHandler, ZoneFamily::kNoticeSoundAndMapState, 268, kFixed, OnShortcutList},
    {PACKET_ZC_HOMUN_STAT_CHANGE, "PACKET_ZC_HOMUN_STAT_CHANGE", kHandler, ZoneFamily::kCompanionStatus, 8, kFixed, OnHomunStatChange},
    {PACKET_ZC_SKILL_UPDATE, "PACKET_ZC_SKILL_UPDATE", kHandler, ZoneFamily::kSingleSkills, 15, kFixed, OnSkillUpdate},
    {PACKET_ZC_MSG_VALUE, "PACKET_ZC_MSG_VALUE", kHandler, ZoneFamily::kChat, 8, kFixed, OnMsgValue},
    {PACKET_ZC_SELL_LIST_SPECIAL, "PACKET_ZC_SELL_LIST_SPECIAL", kHandler, ZoneFamily::kShopsAndStores, 6, kFixed, OnSellListSpecial},
    {PACKET_ZC_FIXED_QUESTION_07, "PACKET_ZC_FIXED_QUESTION_07", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_SKILL_MESSAGE, "PACKET_ZC_SKILL_MESSAGE", kHandler, ZoneFamily::kNotices, 8, kFixed, OnSkillMessage},
    {PACKET_ZC_FIXED_QUESTION_08, "PACKET_ZC_FIXED_QUESTION_08", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_EXP_NOTICE, "PACKET_ZC_EXP_NOTICE", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 14, kFixed, OnExpNotice},
    {PACKET_ZC_ACTOR_WALKING5_B, "PACKET_ZC_ACTOR_WALKING5", kSharedHandler, ZoneFamily::kActorAppearance, 69, kVariable, OnActorAppearance},
    {PACKET_ZC_ACTOR_ARRIVED5, "PACKET_ZC_ACTOR_ARRIVED5", kSharedHandler, ZoneFamily::kActorAppearance, 62, kVariable, OnActorAppearance},
    {PACKET_ZC_ACTOR_STANDING5, "PACKET_ZC_ACTOR_STANDING5", kSharedHandler, ZoneFamily::kActorAppearance, 63, kVariable, OnActorAppearance},
    {PACKET_ZC_ITEM_THROW_ACK, "PACKET_ZC_ITEM_THROW_ACK", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 8, kFixed, OnItemThrowAck},
    {PACKET_ZC_NOTIFY_CAST2, "PACKET_ZC_NOTIFY_CAST2", kHandler, ZoneFamily::kCasting, 25, kFixed, OnNotifyCast},
    {PACKET_ZC_PARTY_LEADER_CHANGED, "PACKET_ZC_PARTY_LEADER_CHANGED", kHandler, ZoneFamily::kFriendFamilyAndPartyNotices, 10, kFixed, OnPartyLeaderChanged},
    {PACKET_ZC_ITEM_OBTAIN_ANNOUNCE, "PACKET_ZC_ITEM_OBTAIN_ANNOUNCE", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 7, kVariable, OnItemObtainAnnounce},
    {PACKET_ZC_PLAY_BGM, "PACKET_ZC_PLAY_BGM", kHandler, ZoneFamily::kNoticeSoundAndMapState, 26, kFixed, OnPlayBgm},
    {PACKET_ZC_VENDING_LIST_B, "PACKET_ZC_VENDING_LIST", kSharedHandler, ZoneFamily::kVending, 12, kVariable, OnVendingList},
    {PACKET_ZC_FIXED_QUESTION_09, "PACKET_ZC_FIXED_QUESTION_09", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_PARTY_MEMBER_HP2, "PACKET_ZC_PARTY_MEMBER_HP2", kHandler, ZoneFamily::kParty, 14, kFixed, OnPartyMemberHp2},
    {PACKET_ZC_DEAL_ITEM_ADDED, "PACKET_ZC_DEAL_ITEM_ADDED", kHandler, ZoneFamily::kOlderListForms, 20, kFixed, OnDealItemAdded},
    {PACKET_ZC_OPEN_BUYING_STORE, "PACKET_ZC_OPEN_BUYING_STORE", kHandler, ZoneFamily::kShopsAndStores, 3, kFixed, OnOpenBuyingStore},
    {PACKET_ZC_BUYING_STORE_OPEN_FAIL, "PACKET_ZC_BUYING_STORE_OPEN_FAIL", kHandler, ZoneFamily::kShopsAndStores, 8, kFixed, OnBuyingStoreOpenFail},
    {PACKET_ZC_MY_BUYING_STORE_LIST, "PACKET_ZC_MY_BUYING_STORE_LIST", kHandler, ZoneFamily::kShopsAndStores, 12, kVariable, OnMyBuyingStoreList},
    {PACKET_ZC_BUYING_STORE_ENTRY, "PACKET_ZC_BUYING_STORE_ENTRY", kHandler, ZoneFamily::kShopsAndStores, 86, kFixed, OnBuyingStoreEntry},
    {PACKET_ZC_BUYING_STORE_ENTRY_GONE, "PACKET_ZC_BUYING_STORE_ENTRY_GONE", kHandler, ZoneFamily::kShopsAndStores, 6, kFixed, OnBuyingStoreEntryGone},
    {PACKET_ZC_BUYING_STORE_ITEM_LIST, "PACKET_ZC_BUYING_STORE_ITEM_LIST", kHandler, ZoneFamily::kShopsAndStores, 16, kVariable, OnBuyingStoreItemList},
    {PACKET_ZC_MY_BUYING_STORE_CLOSED, "PACKET_ZC_MY_BUYING_STORE_CLOSED", kHandler, ZoneFamily::kShopsAndStores, 4, kFixed, OnMyBuyingStoreClosed},
    {PACKET_ZC_MY_BUYING_STORE_ITEM_BOUGHT, "PACKET_ZC_MY_BUYING_STORE_ITEM_BOUGHT", kHandler, ZoneFamily::kShopsAndStores, 10, kFixed, OnMyBuyingStoreItemBought},
    {PACKET_ZC_SOLD_TO_BUYING_STORE, "PACKET_ZC_SOLD_TO_BUYING_STORE", kHandler, ZoneFamily::kShopsAndStores, 10, kFixed, OnSoldToBuyingStore},
    {PACKET_ZC_COMPANION_STATUS, "PACKET_ZC_COMPANION_STATUS", kHandler, ZoneFamily::kCompanionStatus, 22, kFixed, OnCompanionStatus},
    {PACKET_ZC_COMPANION_STAT_CHANGE, "PACKET_ZC_COMPANION_STAT_CHANGE", kHandler, ZoneFamily::kCompanionStatus, 8, kFixed, OnCompanionStatChange},
    {PACKET_ZC_BROADCAST_COLOR_MSG, "PACKET_ZC_BROADCAST_COLOR_MSG", kHandler, ZoneFamily::kChat, 9, kVariable, OnBroadcastColorMsg},
    {PACKET_ZC_SELL_TO_BUYING_STORE_FAIL, "PACKET_ZC_SELL_TO_BUYING_STORE_FAIL", kHandler, ZoneFamily::kShopsAndStores, 6, kFixed, OnSellToBuyingStoreFail},
    {PACKET_ZC_STORE_SEARCH_LIST, "PACKET_ZC_STORE_SEARCH_LIST", kHandler, ZoneFamily::kShopsAndStores, 7, kVariable, OnStoreSearchList},
    {PACKET_ZC_STORE_SEARCH_FAIL, "PACKET_ZC_STORE_SEARCH_FAIL", kHandler, ZoneFamily::kShopsAndStores, 3, kFixed, OnStoreSearchFail},
    {PACKET_ZC_GUILD_MEMBER_EXPELLED, "PACKET_ZC_GUILD_MEMBER_EXPELLED", kHandler, ZoneFamily::kGuildLists, 66, kFixed, OnGuildMemberExpelled},
    {PACKET_ZC_OPEN_STORE_SEARCH, "PACKET_ZC_OPEN_STORE_SEARCH", kHandler, ZoneFamily::kShopsAndStores, 5, kFixed, OnOpenStoreSearch},
    {PACKET_ZC_STORE_SEARCH_MARK, "PACKET_ZC_STORE_SEARCH_MARK", kInPump, ZoneFamily::kHandledInThePump, 6, kFixed, OnStoreSearchMark},
    {PACKET_ZC_DROPPED_11, "PACKET_ZC_DROPPED_11", kIgnored, ZoneFamily::kTakenAndDropped, 10, kFixed, nullptr},
    {PACKET_ZC_DROPPED_12, "PACKET_ZC_DROPPED_12", kIgnored, ZoneFamily::kTakenAndDropped, 16, kFixed, nullptr},
    {PACKET_ZC_ITEM_FELL2, "PACKET_ZC_ITEM_FELL2", kHandler, ZoneFamily::kGroundItemsAndSkillObjects, 19, kFixed, OnItemFell2},
    {PACKET_SC_SKIPPED_LIST, "PACKET_SC_SKIPPED_LIST", kIgnored, ZoneFamily::kTakenAndDropped, 4, kVariable, nullptr},
    {PACKET_ZC_DROPPED_13, "PACKET_ZC_DROPPED_13", kIgnored, ZoneFamily::kTakenAndDropped, 4, kVariable, nullptr},
    {PACKET_ZC_DROPPED_14, "PACKET_ZC_DROPPED_14", kIgnored, ZoneFamily::kTakenAndDropped, 6, kFixed, nullptr},
    {PACKET_ZC_ACTOR_WALKING5_C, "PACKET_ZC_ACTOR_WALKING5", kSharedHandler, ZoneFamily::kActorAppearance, 71, kVariable, OnActorAppearance},
    {PACKET_ZC_ACTOR_STANDING5_B, "PACKET_ZC_ACTOR_STANDING5", kSharedHandler, ZoneFamily::kActorAppearance, 65, kVariable, OnActorAppearance},
    {PACKET_ZC_ACTOR_ARRIVED5_B, "PACKET_ZC_ACTOR_ARRIVED5", kSharedHandler, ZoneFamily::kActorAppearance, 64, kVariable, OnActorAppearance},
    {PACKET_ZC_EQUIPWIN_MICROSCOPE_B, "PACKET_ZC_EQUIPWIN_MICROSCOPE", kSharedHandler, ZoneFamily::kEquipmentListsAndItemNotices, 45, kVariable, OnViewedEquipment},
    {PACKET_ZC_FIXED_QUESTION_10, "PACKET_ZC_FIXED_QUESTION_10", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_11, "PACKET_ZC_FIXED_QUESTION_11", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_12, "PACKET_ZC_FIXED_QUESTION_12", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_13, "PACKET_ZC_FIXED_QUESTION_13", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_14, "PACKET_ZC_FIXED_QUESTION_14", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_15, "PACKET_ZC_FIXED_QUESTION_15", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_16, "PACKET_ZC_FIXED_QUESTION_16", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_17, "PACKET_ZC_FIXED_QUESTION_17", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_18, "PACKET_ZC_FIXED_QUESTION_18", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_19, "PACKET_ZC_FIXED_QUESTION_19", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_20, "PACKET_ZC_FIXED_QUESTION_20", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_21, "PACKET_ZC_FIXED_QUESTION_21", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_22, "PACKET_ZC_FIXED_QUESTION_22", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_23, "PACKET_ZC_FIXED_QUESTION_23", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_24, "PACKET_ZC_FIXED_QUESTION_24", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_25, "PACKET_ZC_FIXED_QUESTION_25", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_26, "PACKET_ZC_FIXED_QUESTION_26", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_27, "PACKET_ZC_FIXED_QUESTION_27", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_28, "PACKET_ZC_FIXED_QUESTION_28", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_29, "PACKET_ZC_FIXED_QUESTION_29", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_30, "PACKET_ZC_FIXED_QUESTION_30", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_31, "PACKET_ZC_FIXED_QUESTION_31", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_32, "PACKET_ZC_FIXED_QUESTION_32", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_33, "PACKET_ZC_FIXED_QUESTION_33", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_34, "PACKET_ZC_FIXED_QUESTION_34", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_35, "PACKET_ZC_FIXED_QUESTION_35", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_36, "PACKET_ZC_FIXED_QUESTION_36", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_37, "PACKET_ZC_FIXED_QUESTION_37", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_38, "PACKET_ZC_FIXED_QUESTION_38", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_39, "PACKET_ZC_FIXED_QUESTION_39", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_40, "PACKET_ZC_FIXED_QUESTION_40", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_41, "PACKET_ZC_FIXED_QUESTION_41", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_42, "PACKET_ZC_FIXED_QUESTION_42", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_43, "PACKET_ZC_FIXED_QUESTION_43", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_44, "PACKET_ZC_FIXED_QUESTION_44", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_45, "PACKET_ZC_FIXED_QUESTION_45", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_INTERFACE_RECORD, "PlayInterfaceRecord", kHandler, ZoneFamily::kInterfaceReplay, 0, kNotInLengthTable, OnInterfaceRecord},
    {PACKET_ZC_UNTRADEABLE_ITEMS, "PACKET_ZC_UNTRADEABLE_ITEMS", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnUntradeableItems},
    {PACKET_ZC_ACTOR_SAY, "PACKET_ZC_ACTOR_SAY", kHandler, ZoneFamily::kActorLooksAndEffects, 8, kVariable, OnActorSay},
    {PACKET_ZC_CAPTURE_TARGET2, "PACKET_ZC_CAPTURE_TARGET2", kHandler, ZoneFamily::kActorLooksAndEffects, 2, kFixed, OnCaptureTarget2},
    {PACKET_ZC_COLLECTION_RESULT, "PACKET_ZC_COLLECTION_RESULT", kHandler, ZoneFamily::kActorLooksAndEffects, 3, kFixed, OnCollectionResult},
    {PACKET_ZC_SKILL_OBJECT2, "PACKET_ZC_SKILL_OBJECT2", kHandler, ZoneFamily::kGroundItemsAndSkillObjects, 19, kVariable, OnSkillObject2},
    {PACKET_ZC_ACTOR_ACTION3, "PACKET_ZC_ACTOR_ACTION3", kHandler, ZoneFamily::kActorActions, 34, kFixed, OnActorAction3},
    {PACKET_ZC_RATE_INFO, "PACKET_ZC_RATE_INFO", kHandler, ZoneFamily::kNotices, 10, kVariable, OnRateInfo},
    {PACKET_ZC_ACTOR_SLIDE2, "PACKET_ZC_ACTOR_SLIDE2", kHandler, ZoneFamily::kMovementAndVanish, 10, kFixed, OnActorSlide2},
    {PACKET_ZC_NPC_STORAGE_FULL, "PACKET_ZC_NPC_STORAGE_FULL", kHandler, ZoneFamily::kNotices, 2, kFixed, OnNpcStorageFull},
    {PACKET_ZC_ELEMENT_SPHERES, "PACKET_ZC_ELEMENT_SPHERES", kHandler, ZoneFamily::kActorLooksAndEffects, 10, kFixed, OnElementSpheres},
    {PACKET_ZC_WEAR_ACK2, "PACKET_ZC_WEAR_ACK2", kHandler, ZoneFamily::kItemResults, 9, kFixed, OnWearAck},
    {PACKET_ZC_TAKEOFF_ACK2, "PACKET_ZC_TAKEOFF_ACK2", kHandler, ZoneFamily::kItemResults, 7, kFixed, OnTakeOffAck},
    {PACKET_ZC_ACTOR_MESSAGE_144, "PACKET_ZC_ACTOR_MESSAGE_144", kHandler, ZoneFamily::kActorLooksAndEffects, 10, kFixed, OnActorMessage144},
    {PACKET_ZC_CLEAR_DIALOG, "PACKET_ZC_CLEAR_DIALOG", kHandler, ZoneFamily::kNpcDialogsAndShops, 6, kFixed, OnClearDialog},
    {PACKET_ZC_ENTRY_QUEUE_APPLY_ACK, "PACKET_ZC_ENTRY_QUEUE_APPLY_ACK", kEntryQueue, ZoneFamily::kBattlegroundEntryQueue, 27, kFixed, OnEntryQueueApplyResult},
    {PACKET_ZC_ENTRY_QUEUE_STATUS, "PACKET_ZC_ENTRY_QUEUE_STATUS", kEntryQueue, ZoneFamily::kBattlegroundEntryQueue, 30, kFixed, OnEntryQueueStatus},
    {PACKET_ZC_ENTRY_QUEUE_CANCEL_ACK, "PACKET_ZC_ENTRY_QUEUE_CANCEL_ACK", kEntryQueue, ZoneFamily::kBattlegroundEntryQueue, 27, kFixed, OnEntryQueueCancelResult},
    {PACKET_ZC_ENTRY_QUEUE_NOTICE, "PACKET_ZC_ENTRY_QUEUE_NOTICE", kEntryQueue, ZoneFamily::kBattlegroundEntryQueue, 26, kFixed, OnEntryQueueNotice},
    {PACKET_ZC_ENTRY_QUEUE_ERROR, "PACKET_ZC_ENTRY_QUEUE_ERROR", kEntryQueue, ZoneFamily::kBattlegroundEntryQueue, 27, kFixed, OnEntryQueueError},
    {PACKET_ZC_ENTRY_QUEUE_OFFER, "PACKET_ZC_ENTRY_QUEUE_OFFER", kEntryQueue, ZoneFamily::kBattlegroundEntryQueue, 50, kFixed, OnEntryQueueOffer},
    {PACKET_ZC_ENTRY_QUEUE_ANSWER_ACK, "PACKET_ZC_ENTRY_QUEUE_ANSWER_ACK", kEntryQueue, ZoneFamily::kBattlegroundEntryQueue, 51, kFixed, OnEntryQueueAnswerResult},
    {PACKET_ZC_NAVIGATE_TO, "PACKET_ZC_NAVIGATE_TO", kHandler, ZoneFamily::kNpcDialogsAndShops, 27, kFixed, OnNavigateTo},
    {PACKET_ZC_PARTY_BOOKING_ADD_ACK, "PACKET_ZC_PARTY_BOOKING_ADD_ACK", kHandler, ZoneFamily::kPartyBooking, 4, kFixed, OnPartyBookingAddAck},
    {PACKET_ZC_PARTY_BOOKING_SEARCH_ACK, "PACKET_ZC_PARTY_BOOKING_SEARCH_ACK", kHandler, ZoneFamily::kPartyBooking, 5, kVariable, OnPartyBookingSearchAck},
    {PACKET_ZC_PARTY_BOOKING_DELETE_ACK, "PACKET_ZC_PARTY_BOOKING_DELETE_ACK", kHandler, ZoneFamily::kPartyBooking, 4, kFixed, OnPartyBookingDeleteAck},
    {PACKET_ZC_PARTY_BOOKING_ADDED, "PACKET_ZC_PARTY_BOOKING_ADDED", kHandler, ZoneFamily::kPartyListsAndMembers, 73, kFixed, OnPartyBookingAdded},
    {PACKET_ZC_PARTY_BOOKING_UPDATE_MEMO, "PACKET_ZC_PARTY_BOOKING_UPDATE_MEMO", kHandler, ZoneFamily::kPartyBooking, 43, kFixed, OnPartyBookingUpdateMemo},
    {PACKET_ZC_PARTY_BOOKING_DELETE_NOTIFY, "PACKET_ZC_PARTY_BOOKING_DELETE_NOTIFY", kHandler, ZoneFamily::kPartyBooking, 6, kFixed, OnPartyBookingDeleteNotify},
    {PACKET_ZC_PARTY_BOOKING_UPDATE, "PACKET_ZC_PARTY_BOOKING_UPDATE", kHandler, ZoneFamily::kPartyBooking, 36, kFixed, OnPartyBookingUpdate},
    {PACKET_ZC_PARTY_APPLICANT_LIST, "PACKET_ZC_PARTY_APPLICANT_LIST", kHandler, ZoneFamily::kPartyBooking, 8, kVariable, OnPartyApplicantList},
    {PACKET_ZC_PARTY_APPLICANT_SUMMON, "PACKET_ZC_PARTY_APPLICANT_SUMMON", kHandler, ZoneFamily::kPartyBooking, 22, kFixed, OnPartyApplicantSummon},
    {PACKET_ZC_PARTY_APPLICANT_SUMMON_ACK, "PACKET_ZC_PARTY_APPLICANT_SUMMON_ACK", kHandler, ZoneFamily::kPartyBooking, 7, kFixed, OnPartyApplicantSummonAck},
    {PACKET_ZC_PARTY_APPLICATION_DENIED, "PACKET_ZC_PARTY_APPLICATION_DENIED", kHandler, ZoneFamily::kPartyBooking, 6, kFixed, OnPartyApplicationDenied},
    {PACKET_ZC_DROPPED_15, "PACKET_ZC_DROPPED_15", kIgnored, ZoneFamily::kTakenAndDropped, 4, kVariable, nullptr},
    {PACKET_ZC_STATUS_ACTIVE, "PACKET_ZC_STATUS_ACTIVE", kHandler, ZoneFamily::kStatusChanges, 24, kFixed, OnStatusActive},
    {PACKET_ZC_INVENTORY_LIST_FLAGS, "PACKET_ZC_INVENTORY_LIST_FLAGS", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_EQUIPMENT_ITEMLIST3, "PACKET_ZC_EQUIPMENT_ITEMLIST3", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnEquipmentItemList},
    {PACKET_ZC_CART_LIST_FLAGS, "PACKET_ZC_CART_LIST_FLAGS", kHandler, ZoneFamily::kCart, 4, kVariable, OnCartList},
    {PACKET_ZC_CART_EQUIPMENT_ITEMLIST3, "PACKET_ZC_CART_EQUIPMENT_ITEMLIST3", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnEquipmentItemList},
    {PACKET_ZC_STORAGE_LIST_FLAGS, "PACKET_ZC_STORAGE_LIST_FLAGS", kHandler, ZoneFamily::kItemLists, 4, kVariable, OnItemList},
    {PACKET_ZC_STORE_EQUIPMENT_ITEMLIST3, "PACKET_ZC_STORE_EQUIPMENT_ITEMLIST3", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 4, kVariable, OnEquipmentItemList},
    {PACKET_ZC_EQUIPWIN_MICROSCOPE_C, "PACKET_ZC_EQUIPWIN_MICROSCOPE", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 45, kVariable, OnViewedEquipment},
    {PACKET_ZC_ITEM_FLAG_CHANGE, "PACKET_ZC_ITEM_FLAG_CHANGE", kHandler, ZoneFamily::kEquipmentListsAndItemNotices, 5, kFixed, OnItemFlagChange},
    {PACKET_ZC_PARTY_BOOKING_DROP_ID, "PACKET_ZC_PARTY_BOOKING_DROP_ID", kHandler, ZoneFamily::kPartyBooking, 6, kFixed, OnPartyBookingDropId},
    {PACKET_ZC_PARTY_APPLICANT_ADD, "PACKET_ZC_PARTY_APPLICANT_ADD", kHandler, ZoneFamily::kPartyBooking, 30, kFixed, OnPartyApplicantAdd},
    {PACKET_ZC_PARTY_APPLICANT_CANCEL, "PACKET_ZC_PARTY_APPLICANT_CANCEL", kHandler, ZoneFamily::kPartyBooking, 30, kFixed, OnPartyApplicantCancel},
    {PACKET_ZC_DROPPED_16, "PACKET_ZC_DROPPED_16", kIgnored, ZoneFamily::kTakenAndDropped, 10, kVariable, nullptr},
    {PACKET_ZC_ENTRY_QUEUE_CLEAR, "PACKET_ZC_ENTRY_QUEUE_CLEAR", kEntryQueue, ZoneFamily::kBattlegroundEntryQueue, 2, kFixed, OnEntryQueueClear},
    {PACKET_ZC_FIXED_QUESTION_46, "PACKET_ZC_FIXED_QUESTION_46", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_47, "PACKET_ZC_FIXED_QUESTION_47", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_48, "PACKET_ZC_FIXED_QUESTION_48", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_49, "PACKET_ZC_FIXED_QUESTION_49", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_50, "PACKET_ZC_FIXED_QUESTION_50", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_51, "PACKET_ZC_FIXED_QUESTION_51", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_52, "PACKET_ZC_FIXED_QUESTION_52", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_53, "PACKET_ZC_FIXED_QUESTION_53", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_54, "PACKET_ZC_FIXED_QUESTION_54", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_55, "PACKET_ZC_FIXED_QUESTION_55", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_56, "PACKET_ZC_FIXED_QUESTION_56", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_57, "PACKET_ZC_FIXED_QUESTION_57", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_58, "PACKET_ZC_FIXED_QUESTION_58", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_59, "PACKET_ZC_FIXED_QUESTION_59", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_60, "PACKET_ZC_FIXED_QUESTION_60", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_61, "PACKET_ZC_FIXED_QUESTION_61", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_62, "PACKET_ZC_FIXED_QUESTION_62", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_63, "PACKET_ZC_FIXED_QUESTION_63", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_64, "PACKET_ZC_FIXED_QUESTION_64", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_65, "PACKET_ZC_FIXED_QUESTION_65", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_66, "PACKET_ZC_FIXED_QUESTION_66", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_67, "PACKET_ZC_FIXED_QUESTION_67", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_68, "PACKET_ZC_FIXED_QUESTION_68", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_69, "PACKET_ZC_FIXED_QUESTION_69", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_70, "PACKET_ZC_FIXED_QUESTION_70", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_71, "PACKET_ZC_FIXED_QUESTION_71", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_72, "PACKET_ZC_FIXED_QUESTION_72", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_73, "PACKET_ZC_FIXED_QUESTION_73", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_74, "PACKET_ZC_FIXED_QUESTION_74", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_75, "PACKET_ZC_FIXED_QUESTION_75", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_76, "PACKET_ZC_FIXED_QUESTION_76", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_77, "PACKET_ZC_FIXED_QUESTION_77", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_78, "PACKET_ZC_FIXED_QUESTION_78", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_79, "PACKET_ZC_FIXED_QUESTION_79", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_80, "PACKET_ZC_FIXED_QUESTION_80", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_81, "PACKET_ZC_FIXED_QUESTION_81", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_82, "PACKET_ZC_FIXED_QUESTION_82", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_83, "PACKET_ZC_FIXED_QUESTION_83", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_FIXED_QUESTION_84, "PACKET_ZC_FIXED_QUESTION_84", kFixedReply, ZoneFamily::kHandshakeAnswers, 2, kFixed, nullptr},
    {PACKET_ZC_STATE_96B, "PACKET_ZC_STATE_96B", kHandler, ZoneFamily::kNotices, 3, kFixed, OnState96b},
    {PACKET_ZC_PARTY_BOOKING_ENTRY_GONE, "PACKET_ZC_PARTY_BOOKING_ENTRY_GONE", kHandler, ZoneFamily::kPartyBooking, 6, kFixed, OnPartyBookingEntryGone},
    {PACKET_ZC_MERGE_ITEM_LIST, "PACKET_ZC_MERGE_ITEM_LIST", kHandler, ZoneFamily::kSkillNotifications, 4, kVariable, OnMergeItemList},
    {PACKET_ZC_MERGE_ITEM_ACK, "PACKET_ZC_MERGE_ITEM_ACK", kHandler, ZoneFamily::kItemResults, 7, kFixed, OnMergeItemAck},
    {PACKET_ZC_PARTY_BOOKING_ENTRY_GONE2, "PACKET_ZC_PARTY_BOOKING_ENTRY_GONE2", kHandler, ZoneFamily::kPartyBooking, 6, kFixed, OnPartyBookingEntryGone2},
    {PACKET_ZC_DROPPED_17, "PACKET_ZC_DROPPED_17", kIgnored, ZoneFamily::kTakenAndDropped, 28, kVariable, nullptr},
    {PACKET_ZC_DROPPED_18, "PACKET_ZC_DROPPED_18", kIgnored, ZoneFamily::kTakenAndDropped, 28, kVariable, nullptr},
};
// clang-format on

} // namespace zone_dispatch_detail

// Follows the table by itself. The limit below takes the id of the last row, so that row must hold
// the highest id: a higher id further up would index past the end of kIndex, and the build would
// stop there because the index is computed at compile time.
inline constexpr std::size_t kZoneDispatchCount = std::size(zone_dispatch_detail::kRows);
// Every id from here up is unknown to the pump.
inline constexpr int kZoneIdLimit = zone_dispatch_detail::kRows[kZoneDispatchCount - 1].id + 1;

// Gives the first row. The caller has to bound its walk by kZoneDispatchCount, as the table has no
// end marker.
inline constexpr const ZoneDispatchRow* ZoneDispatchRows() {
    return zone_dispatch_detail::kRows;
}

namespace zone_dispatch_detail {

// The row number of every id below the limit, -1 for the ids the pump does not know.
inline constexpr auto kIndex = [] {
    // One 16-bit entry for each id below the limit, with or without a row. The highest id
    // therefore sets the size of the array, not the number of rows.
    std::array<int16_t, kZoneIdLimit> index{};
    // Zero cannot mark an unknown id, because 0 is the row number of PACKET_ZC_ZONE_ENTER_OK.
    // Without this fill, each id that has no row would lead to that first row.
    index.fill(-1);
    // Stores the position of each row under its id. Gaps between ids keep their -1.
    for (std::size_t i = 0; i < kZoneDispatchCount; ++i)
        index[kRows[i].id] = int16_t(i);
    // The finished array becomes a constant, so nothing has to be set up before the first lookup.
    return index;
}();

} // namespace zone_dispatch_detail

// The row of a received id, or null when the pump does not know it (0x8000 and up included).
inline const ZoneDispatchRow* FindZoneDispatchRow(int id) {
    // Both ends are checked before the cast below: a negative id would turn into a huge unsigned
    // index, and an id equal to the limit is already one past the last entry.
    if (id < 0 || id >= kZoneIdLimit)
        return nullptr;
    // An id inside the range may still have no row, so the value can be -1 and is tested before
    // use.
    const int16_t at = zone_dispatch_detail::kIndex[std::size_t(id)];
    // The pointer leads into the constant table, which lives as long as the program, so the caller
    // may keep it and must not free it. A found row may still have a null handler.
    return at < 0 ? nullptr : &zone_dispatch_detail::kRows[at];
}
