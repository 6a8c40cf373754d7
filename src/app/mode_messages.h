/*
 * Keeps the message ids in one macro list and expands that list twice: into the ModeMessage
 * enumerators and into the constant table kModeMessages. A named entry gives both an enumerator
 * and a row, while an unnamed one gives a row alone, so the table has no gaps. FindModeMessageInfo
 * turns an id straight into its row by its place, without a search. That works because two
 * static_asserts, on the number of rows and on their order, stop the build when an edit of the
 * list breaks the rule. All of it is constant data, fixed at compile time.
 */
#pragma once
// The game mode's messages (CMode::SendMsg on the current mode): one row per id 1 to 281 with
// its name, what each of the four values carries and the family that answers it. Ids of the
// passed-on family, and every id outside the rows, reach the base mode with the fourth value 0;
// the base acts on two of them. Under the login mode these ids mean nothing.

#include <cstdint>

// What a message value carries: nothing read, an integer, a pointer to a NUL-terminated text,
// to a record the caller owns, or to a 32-bit float.
enum class ModeMsgValue : uint8_t { kNone, kInt, kText, kRecord, kFloat };

// Who answers a message: the base mode, the handler itself (the actor cells, the ignored ids)
// or one family of handlers (gamemode/messages/<family>_messages.cpp).
enum class ModeMsgFamily : uint8_t {
    // Every PASS row gets this family from its macro, but two named rows have it as well: 2
    // (MM_QUIT) and 68 (kModeMsgScreenShot). To tell whether an id has a name, test the name of
    // its row, not this family.
    kPassedOn,
    // Rows 12 and 13. Setting a cell reads three integers, removing one reads just the first.
    kActorCells,
    // Rows 36, 85, 98, 160, 161 and 167, which read none of their values. They differ from PASS
    // rows in having a name and in ending at the handler, without reaching the base mode.
    kIgnored,
    // The ids of a family need not be neighbours: this one has 6, 7, 11, 66, 116, 129, 166 and
    // 255. Take the family from the row; a test on a range of ids would catch rows of other
    // families.
    kChat,
    // Wider than the carried items: the storage rows 55 to 57, the cart rows 76 to 80 and the pet
    // rows 145 to 150 belong here too.
    kItems,
    // Holds the script dialogue (22 and 23, for example) together with the shops and the exchange
    // rows 49 to 54.
    kNpcTrade,
    // The chat room rows 43 to 48 are here and not under kChat, next to the party, guild and
    // friend rows.
    kSocial,
    // The two rows that read a fourth value, 69 (MM_REQ_USE_SKILL) and 113 (MM_BEGIN_SKILL_USE),
    // are both in this family. In every other row the fourth value is None.
    kSkills,
    // One unbroken run of ids, 192 to 207.
    kMailAuction,
    // The broadest family, with rows from id 1 to id 277. It holds the one row that reads floats,
    // 135 (MM_SET_VIEW), whose first three values each point to a 32-bit float.
    kControl,
    // One unbroken run of ids, 269 to 276, none of which reads a value.
    kReplay,
};

// MSG(id, name, a1, a2, a3, a4, family) names an id; PASS(id) is an unnamed id of the base.
// clang-format off
#define GC_MODE_MESSAGES(MSG, PASS) \
    MSG(1, MM_DISCONNECTED, None, None, None, None, Control) \
    MSG(2, MM_QUIT, None, None, None, None, PassedOn) \
    PASS(3) \
    MSG(4, MM_SHOW_POINTER_MARK, Int, Int, Int, None, Control) \
    MSG(5, MM_HIDE_POINTER_MARK, Int, None, None, None, Control) \
    MSG(6, MM_CHAT, None, None, None, None, Chat) \
    MSG(7, MM_BROADCAST, Int, None, None, None, Chat) \
    PASS(8) \
    MSG(9, MM_GET_RSW_NAME, None, None, None, None, Control) \
    MSG(10, MM_CONTACTNPC, Record, None, None, None, NpcTrade) \
    MSG(11, MM_WHISPER, Text, None, None, None, Chat) \
    MSG(12, MM_SET_ACTOR_CELL, Int, Int, Int, None, ActorCells) \
    MSG(13, MM_REMOVE_ACTOR_CELL, Int, None, None, None, ActorCells) \
    MSG(14, MM_REQ_DISCONNECT_CHARACTER, Int, None, None, None, Control) \
    MSG(15, MM_REQ_DISCONNECT_ALL, None, None, None, None, Control) \
    MSG(16, MM_REQ_DROP_ITEM, Int, Int, None, None, Items) \
    MSG(17, MM_DROP_DRAGGED, Int, Int, None, None, Items) \
    MSG(18, MM_CANCEL_DRAG, None, None, None, None, Items) \
    MSG(19, MM_REQ_WEAR_EQUIP, Int, Int, None, None, Items) \
    MSG(20, MM_REQ_TAKEOFF_EQUIP, Int, Int, None, None, Items) \
    MSG(21, MM_DROP_DRAGGED_COUNT, Int, None, None, None, Items) \
    MSG(22, MM_REQ_NEXT_SCRIPT, Int, None, None, None, NpcTrade) \
    MSG(23, MM_REQ_CHOOSE_MENU, Int, Int, None, None, NpcTrade) \
    MSG(24, MM_POPUP_MENU_SELECT, Int, None, None, None, Social) \
    MSG(25, MM_REQ_RESTART, Int, None, None, None, Control) \
    MSG(26, MM_SET_ATTACK_ENGAGED, Int, None, None, None, Control) \
    MSG(27, MM_REQ_USE_ITEM, Int, None, None, None, Items) \
    PASS(28) \
    MSG(29, MM_REQ_STATUS_0BA, None, None, None, None, Control) \
    MSG(30, MM_REQ_STATUS_CHANGE, Int, Int, None, None, Control) \
    MSG(31, MM_REQ_EMOTION, Int, None, None, None, Control) \
    MSG(32, MM_REQ_USER_COUNT, None, None, None, None, Control) \
    MSG(33, MM_EMOTION_DONE, None, None, None, None, Control) \
    MSG(34, MM_REQ_BUY_NPC_ITEMS, None, None, None, None, NpcTrade) \
    MSG(35, MM_REQ_SELL_NPC_ITEMS, None, None, None, None, NpcTrade) \
    MSG(36, MM_IGNORED_36, None, None, None, None, Ignored) \
    MSG(37, MM_REQ_DEAL_SELL, Int, None, None, None, NpcTrade) \
    MSG(38, MM_REQ_DEAL_BUY, Int, None, None, None, NpcTrade) \
    PASS(39) \
    MSG(40, MM_CLOSE_DEAL_WINDOWS, Int, None, None, None, NpcTrade) \
    MSG(41, MM_TOGGLE_PLAYER_GAGE, None, None, None, None, Control) \
    MSG(42, MM_CHAT_COMMAND, Int, Record, None, None, Control) \
    MSG(43, MM_REQ_CREATE_CHATROOM, Record, None, None, None, Social) \
    MSG(44, MM_REQ_CHANGE_CHATROOM, Record, None, None, None, Social) \
    MSG(45, MM_REQ_ENTER_CHATROOM, Int, Text, None, None, Social) \
    MSG(46, MM_REQ_CHATROOM_CHANGE_OWNER, Text, Int, None, None, Social) \
    MSG(47, MM_REQ_CHATROOM_EXPEL, Text, None, None, None, Social) \
    MSG(48, MM_REQ_EXIT_CHATROOM, None, None, None, None, Social) \
    MSG(49, MM_REQ_EXCHANGE, Int, None, None, None, NpcTrade) \
    MSG(50, MM_ACK_EXCHANGE, Int, None, None, None, NpcTrade) \
    MSG(51, MM_REQ_ADD_EXCHANGE_ITEM, Int, Int, None, None, NpcTrade) \
    MSG(52, MM_REQ_CONCLUDE_EXCHANGE, None, None, None, None, NpcTrade) \
    MSG(53, MM_REQ_CANCEL_EXCHANGE, None, None, None, None, NpcTrade) \
    MSG(54, MM_REQ_EXEC_EXCHANGE, None, None, None, None, NpcTrade) \
    MSG(55, MM_REQ_PUT_STORAGE, Int, Int, None, None, Items) \
    MSG(56, MM_REQ_GET_STORAGE, Int, Int, None, None, Items) \
    MSG(57, MM_REQ_CLOSE_STORAGE, None, None, None, None, Items) \
    MSG(58, MM_OPEN_PARTY_SETUP, Text, None, None, None, Social) \
    MSG(59, MM_REQ_INVITE_PARTY, Text, None, None, None, Social) \
    MSG(60, MM_ACK_PARTY_INVITE, Int, Int, None, None, Social) \
    MSG(61, MM_REQ_LEAVE_PARTY, None, None, None, None, Social) \
    MSG(62, MM_REQ_EXPEL_PARTY_MEMBER, Text, None, None, None, Social) \
    MSG(63, MM_SET_PARTY_MEMBER_MARK, Int, Int, Int, None, Social) \
    MSG(64, MM_REMOVE_PARTY_MEMBER_MARK, Int, None, None, None, Social) \
    MSG(65, MM_CLEAR_PARTY_MEMBER_MARKS, None, None, None, None, Social) \
    MSG(66, MM_PARTY_CHAT, None, None, None, None, Chat) \
    MSG(67, MM_REQ_SKILL_UP, Int, None, None, None, Skills) \
    MSG(68, kModeMsgScreenShot, Text, None, None, None, PassedOn) \
    MSG(69, MM_REQ_USE_SKILL, Int, Int, Int, Int, Skills) \
    MSG(70, MM_REQ_USE_CELL_SKILL, Record, None, None, None, Skills) \
    MSG(71, MM_CANCEL_SKILL_TARGETING, None, None, None, None, Skills) \
    MSG(72, MM_BEGIN_SKILL_TARGETING, Int, Record, Int, None, Skills) \
    MSG(73, MM_REQ_STOP_ATTACK, None, None, None, None, Control) \
    MSG(74, MM_REQ_SELECT_WARP, Text, Int, None, None, Skills) \
    MSG(75, MM_REQ_MEMO_WARP, None, None, None, None, Skills) \
    MSG(76, MM_REQ_PUT_CART, Int, Int, None, None, Items) \
    MSG(77, MM_REQ_GET_CART, Int, Int, None, None, Items) \
    MSG(78, MM_REQ_STORAGE_TO_CART, Int, Int, None, None, Items) \
    MSG(79, MM_REQ_CART_TO_STORAGE, Int, Int, None, None, Items) \
    MSG(80, MM_REQ_REMOVE_CART, None, None, None, None, Items) \
    MSG(81, MM_REQ_CLOSE_SHOP, None, None, None, None, NpcTrade) \
    MSG(82, MM_REQ_OPENSTORE, Text, Int, None, None, NpcTrade) \
    MSG(83, MM_REQ_BUY_FROM_SHOP, Int, Int, None, None, NpcTrade) \
    MSG(84, MM_REQ_SHOP_ITEM_LIST, Int, None, None, None, NpcTrade) \
    MSG(85, MM_IGNORED_85, None, None, None, None, Ignored) \
    MSG(86, MM_SKILL_NAME_BALLOON, Int, Record, Int, None, Skills) \
    MSG(87, MM_WEAR_EQUIP_ARROW, Int, Int, None, None, Items) \
    MSG(88, MM_REQ_QUIT, None, None, None, None, Control) \
    MSG(89, MM_REQ_CLOSE_NPC_DIALOG, Int, None, None, None, NpcTrade) \
    MSG(90, MM_APPLY_BGM_OPTION, None, None, None, None, Control) \
    MSG(91, MM_REQ_ITEM_CREATE, Text, None, None, None, Control) \
    MSG(92, MM_REQ_MOVETO_MAP, Text, Int, Int, None, Control) \
    MSG(93, MM_RAISE_SKILL_USE_LEVEL, Int, None, None, None, Skills) \
    MSG(94, MM_LOWER_SKILL_USE_LEVEL, Int, None, None, None, Skills) \
    MSG(95, MM_GET_SKILL_USE_STATE, None, None, None, None, Skills) \
    MSG(96, MM_REQ_CHANGE_PARTY_EXP_OPTION, Int, None, None, None, Social) \
    MSG(97, MM_GET_SKILL_USE_LEVEL, None, None, None, None, Skills) \
    MSG(98, MM_IGNORED_98, None, None, None, None, Ignored) \
    MSG(99, MM_REQ_INPUT_NUMBER, Int, Int, None, None, NpcTrade) \
    MSG(100, MM_SET_ILLUST, Text, Int, None, None, NpcTrade) \
    MSG(101, MM_OPEN_NAME_MENU, Text, None, None, None, Social) \
    MSG(102, MM_REQ_REGISTER_EMBLEM, Record, Int, None, None, Social) \
    MSG(103, MM_REQ_CHANGE_MEMBER_POSITIONS, None, None, None, None, Social) \
    MSG(104, MM_REQ_CHANGE_POSITION_INFO, None, None, None, None, Social) \
    MSG(105, MM_REQ_GUILD_MENU_INTERFACE, None, None, None, None, Social) \
    MSG(106, MM_REQ_DISBAND_GUILD, Text, None, None, None, Social) \
    MSG(107, MM_REQ_GUILD_MENU, Int, None, None, None, Social) \
    MSG(108, MM_REQ_GUILD_EMBLEM, Int, None, None, None, Social) \
    MSG(109, MM_REQ_GUILD_0157, Int, None, None, None, Social) \
    MSG(110, MM_REQ_LEAVE_GUILD, Int, None, None, None, Social) \
    MSG(111, MM_REQ_EXPEL_GUILD_MEMBER, Record, Int, None, None, Social) \
    MSG(112, MM_REQ_CREATE_GUILD, Text, None, None, None, Social) \
    MSG(113, MM_BEGIN_SKILL_USE, Record, Int, Int, Int, Skills) \
    MSG(114, MM_ACK_GUILD_INVITE, Int, Int, None, None, Social) \
    MSG(115, MM_REQ_INVITE_GUILD, Int, None, None, None, Social) \
    MSG(116, MM_SEND_EMPTY_CHAT, None, None, None, None, Chat) \
    MSG(117, MM_REQ_MUTE, Int, Int, Int, None, Control) \
    MSG(118, MM_REQ_GUILD_NOTICE, Int, Text, Text, None, Social) \
    MSG(119, MM_REQ_ALLY_GUILD, Int, None, None, None, Social) \
    MSG(120, MM_ACK_ALLY_GUILD, Int, Int, None, None, Social) \
    MSG(121, MM_REQ_IDENTIFY_ITEM, Int, None, None, None, Items) \
    MSG(122, MM_SHAKE_VIEW, Int, None, None, None, Control) \
    MSG(123, MM_REQ_CARD_TARGETS, Int, None, None, None, Items) \
    MSG(124, MM_REQ_INSERT_CARD, Int, Int, None, None, Items) \
    MSG(125, MM_REQ_HOSTILE_GUILD, Int, None, None, None, Social) \
    MSG(126, MM_QUEUE_EMBLEM_REQUEST, Int, None, None, None, Social) \
    MSG(127, MM_REQ_DELETE_RELATED_GUILD, Int, Int, None, None, Social) \
    MSG(128, MM_REQ_QUIT_GAME, None, None, None, None, Control) \
    MSG(129, MM_GUILD_CHAT, None, None, None, None, Chat) \
    MSG(130, MM_REQ_MAKE_ITEM, Int, Int, None, None, Items) \
    MSG(131, MM_REQ_USE_SKILL_TEXT, Record, None, None, None, Skills) \
    MSG(132, MM_REQ_REMOVE_OPTION_BIT4, None, None, None, None, Items) \
    MSG(133, MM_REQ_REMOVE_OPTION_OTHER, None, None, None, None, Items) \
    MSG(134, MM_DRAG_MAKE_MATERIAL, Text, None, None, None, Items) \
    MSG(135, MM_SET_VIEW, Float, Float, Float, None, Control) \
    MSG(136, MM_REQ_0865, Int, None, None, None, Control) \
    MSG(137, MM_REQ_ACT, Int, Int, None, None, Skills) \
    MSG(138, MM_REQ_MOVE, Int, Int, None, None, Control) \
    MSG(139, MM_REQ_CHANGE_DIR, Int, Int, None, None, Control) \
    MSG(140, MM_SHOW_ONOFF_NOTICE, Text, Int, None, None, Social) \
    MSG(141, MM_RETURN_TO_LOGIN, None, None, None, None, Control) \
    MSG(142, MM_REQ_RESET, Int, None, None, None, Control) \
    MSG(143, MM_REQ_CHANGE_MAPTYPE, Int, Int, Int, None, Control) \
    MSG(144, MM_REQ_CHANGE_EFFECT_STATE, Int, None, None, None, Control) \
    MSG(145, MM_REQ_RENAME_PET, Text, None, None, None, Items) \
    MSG(146, MM_REQ_SELECT_PET_EGG, Int, None, None, None, Items) \
    MSG(147, MM_REQ_PET_EGG_INFO, Int, None, None, None, Items) \
    MSG(148, MM_REQ_PET_ACT, Int, None, None, None, Items) \
    MSG(149, MM_REQ_CAPTURE_MONSTER, Int, None, None, None, Items) \
    MSG(150, MM_REQ_PET_COMMAND, Int, None, None, None, Items) \
    MSG(151, MM_UNMUTE_MENU_TARGET, Int, None, None, None, Social) \
    MSG(152, MM_MUTE_MENU_TARGET, Int, None, None, None, Social) \
    MSG(153, MM_REQ_MAKE_ARROW, Int, None, None, None, Items) \
    MSG(154, MM_REQ_CHANGE_CART, Int, None, None, None, Items) \
    PASS(155) \
    MSG(156, MM_REQ_REMOVE_AID, Text, None, None, None, Control) \
    MSG(157, MM_REQ_SHIFT, Text, None, None, None, Control) \
    MSG(158, MM_REQ_RECALL_AID, Text, None, None, None, Control) \
    MSG(159, MM_REQ_RECALL, Text, None, None, None, Control) \
    MSG(160, MM_IGNORED_160, None, None, None, None, Ignored) \
    MSG(161, MM_IGNORED_161, None, None, None, None, Ignored) \
    MSG(162, MM_REQ_REMAIN_TIME, None, None, None, None, Control) \
    PASS(163) \
    MSG(164, MM_REQ_SELECT_AUTOSPELL, Int, None, None, None, Skills) \
    MSG(165, MM_REQ_INPUT_TEXT, Int, Text, None, None, NpcTrade) \
    MSG(166, MM_SHOUT_RANDOM_LINE, Int, None, None, None, Chat) \
    MSG(167, MM_IGNORED_167, None, None, None, None, Ignored) \
    MSG(168, MM_ACK_COUPLE_PROPOSAL, None, Int, None, None, Social) \
    MSG(169, MM_REQ_CREATE_PARTY, None, Int, Int, None, Social) \
    MSG(170, MM_REQ_01E7, None, None, None, None, Control) \
    MSG(171, MM_SET_GUILD_MEMBER_MARK, Int, Int, Int, None, Social) \
    MSG(172, MM_REMOVE_GUILD_MEMBER_MARK, Int, None, None, None, Social) \
    MSG(173, MM_CLEAR_GUILD_MEMBER_MARKS, None, None, None, None, Social) \
    MSG(174, MM_ACK_BABY_PROPOSAL, None, Int, None, None, Social) \
    MSG(175, MM_REQ_REPAIR_ITEM, Record, None, None, None, Items) \
    MSG(176, MM_ACK_FRIEND_REQUEST, Int, Int, Int, None, Social) \
    MSG(177, MM_REQ_DELETE_FRIEND, Int, Int, None, None, Social) \
    MSG(178, MM_REQ_0213, Record, None, None, None, Control) \
    MSG(179, MM_REQ_0212, Record, None, None, None, Control) \
    MSG(180, MM_REQ_ADOPT, Int, None, None, None, Social) \
    MSG(181, MM_REQ_BLACKSMITH_RANK, None, None, None, None, Control) \
    MSG(182, MM_REQ_ALCHEMIST_RANK, None, None, None, None, Control) \
    MSG(183, MM_REQ_REFINE_WEAPON, Int, None, None, None, Items) \
    MSG(184, MM_REQ_TAEKWON_RANK, None, None, None, None, Control) \
    MSG(185, MM_REQ_HOMUN_MENU, Int, None, None, None, Skills) \
    MSG(186, MM_REQ_RENAME_HOMUN, Text, None, None, None, Skills) \
    MSG(187, MM_REQ_MERC_COMMAND, Int, None, None, None, Skills) \
    MSG(188, MM_REQ_KILLER_RANK, None, None, None, None, Control) \
    PASS(189) \
    MSG(190, MM_HOMUN_AI_RESET, None, None, None, None, Skills) \
    MSG(191, MM_ACK_STARPLACE, Int, None, None, None, Skills) \
    MSG(192, MM_REQ_MAIL_LIST, None, None, None, None, MailAuction) \
    MSG(193, MM_REQ_SEND_MAIL, Text, Text, Text, None, MailAuction) \
    MSG(194, MM_REQ_MAIL_RESET_ITEM, Int, None, None, None, MailAuction) \
    MSG(195, MM_REQ_OPEN_MAIL, Int, None, None, None, MailAuction) \
    MSG(196, MM_REQ_MAIL_ADD_ITEM, Int, Int, None, None, MailAuction) \
    MSG(197, MM_REQ_DELETE_MAIL, Int, None, None, None, MailAuction) \
    MSG(198, MM_REQ_RETURN_MAIL, Int, Record, None, None, MailAuction) \
    MSG(199, MM_REQ_MAIL_GET_ITEM, Int, None, None, None, MailAuction) \
    MSG(200, MM_REQ_AUCTION_CREATE, Int, None, None, None, MailAuction) \
    MSG(201, MM_REQ_AUCTION_ADD_ITEM, Int, Int, None, None, MailAuction) \
    MSG(202, MM_REQ_AUCTION_ADD, Int, Int, Int, None, MailAuction) \
    MSG(203, MM_REQ_AUCTION_CANCEL, Int, None, None, None, MailAuction) \
    MSG(204, MM_REQ_AUCTION_BID, Int, Int, None, None, MailAuction) \
    MSG(205, MM_REQ_AUCTION_SEARCH, Int, Int, Int, None, MailAuction) \
    MSG(206, MM_REQ_AUCTION_MY_INFO, Int, None, None, None, MailAuction) \
    MSG(207, MM_REQ_AUCTION_END, Int, None, None, None, MailAuction) \
    MSG(208, MM_REQ_MAKE_ITEM2, Int, Int, None, None, Items) \
    PASS(209) \
    PASS(210) \
    PASS(211) \
    PASS(212) \
    PASS(213) \
    PASS(214) \
    PASS(215) \
    PASS(216) \
    PASS(217) \
    PASS(218) \
    PASS(219) \
    PASS(220) \
    PASS(221) \
    PASS(222) \
    PASS(223) \
    PASS(224) \
    PASS(225) \
    PASS(226) \
    PASS(227) \
    PASS(228) \
    PASS(229) \
    PASS(230) \
    PASS(231) \
    PASS(232) \
    PASS(233) \
    PASS(234) \
    PASS(235) \
    PASS(236) \
    PASS(237) \
    PASS(238) \
    PASS(239) \
    PASS(240) \
    PASS(241) \
    PASS(242) \
    PASS(243) \
    PASS(244) \
    PASS(245) \
    MSG(246, MM_CLOSE_TRADE_WINDOWS, None, None, None, None, NpcTrade) \
    MSG(247, MM_REQ_0279, None, None, None, None, Control) \
    MSG(248, MM_REQ_095C_4050, None, None, None, None, Control) \
    MSG(249, MM_REQ_095C_4051, None, None, None, None, Control) \
    MSG(250, MM_REQ_BUY_CASH_ITEMS, Int, None, None, None, NpcTrade) \
    MSG(251, MM_REQ_STANDING_RESURRECTION, None, None, None, None, Control) \
    MSG(252, MM_REQ_095C_4052, None, None, None, None, Control) \
    MSG(253, MM_REQ_CHANGE_SHORTCUT, Int, None, None, None, Control) \
    MSG(254, MM_REQ_EQUIP_OPEN_CONFIG, Int, None, None, None, Control) \
    MSG(255, MM_BATTLE_CHAT, None, None, None, None, Chat) \
    PASS(256) \
    MSG(257, MM_REQ_0443, Int, Int, None, None, Skills) \
    PASS(258) \
    PASS(259) \
    MSG(260, MM_REQ_CHANGE_PARTY_OPTION, Int, Int, Int, None, Social) \
    MSG(261, MM_REQ_CHANGE_PARTY_LEADER, Int, None, None, None, Social) \
    PASS(262) \
    MSG(263, MM_REQ_SELL_LIST_0870, Int, None, None, None, NpcTrade) \
    MSG(264, MM_REQ_EMPTY_SELL_LIST_0870, Int, None, None, None, NpcTrade) \
    MSG(265, MM_REQ_CLOSE_BUYING_STORE, None, None, None, None, NpcTrade) \
    MSG(266, MM_REQ_OPENBUYINGSTORE, Text, Int, Int, None, NpcTrade) \
    MSG(267, MM_REQ_BUYING_STORE_ITEM_LIST, Int, None, None, None, NpcTrade) \
    MSG(268, MM_REQ_SELL_TO_BUYING_STORE, Int, Int, None, None, NpcTrade) \
    MSG(269, MM_START_REPLAY_RECORDING, None, None, None, None, Replay) \
    MSG(270, MM_STOP_REPLAY_RECORDING, None, None, None, None, Replay) \
    MSG(271, MM_RESUME_REPLAY, None, None, None, None, Replay) \
    MSG(272, MM_PAUSE_REPLAY, None, None, None, None, Replay) \
    MSG(273, MM_END_REPLAY, None, None, None, None, Replay) \
    MSG(274, MM_REPLAY_SPEED_UP, None, None, None, None, Replay) \
    MSG(275, MM_REPLAY_SLOW_DOWN, None, None, None, None, Replay) \
    MSG(276, MM_STOP_REPLAY, None, None, None, None, Replay) \
    MSG(277, MM_REQ_08B5, Int, None, None, None, Control) \
    PASS(278) \
    PASS(279) \
    MSG(280, MM_SET_PARTY_NAME, Text, None, None, None, Social) \
    MSG(281, MM_REQ_INVITE_GUILD_BY_NAME, Text, None, None, None, Social)

// clang-format on

#define GC_MODE_MESSAGE_ENUM(id, name, a1, a2, a3, a4, family) name = id,
// Expands to nothing, so an unnamed id has no enumerator: the list goes from MM_QUIT = 2 to
// MM_SHOW_POINTER_MARK = 4, and 3 can be written as a plain number only. Each enumerator has its
// value given outright, so a skipped id does not shift the ones after it.
#define GC_MODE_MESSAGE_SKIP(id)
// An unscoped enum, so its names stand in the enclosing scope and convert to int without a cast,
// as the int parameter of FindModeMessageInfo needs. A name used twice in the list fails to
// compile here, but a number used twice does not: two enumerators may share a value, and it is the
// order check at the end that finds it.
enum ModeMessage : int { GC_MODE_MESSAGES(GC_MODE_MESSAGE_ENUM, GC_MODE_MESSAGE_SKIP) };
#undef GC_MODE_MESSAGE_ENUM
#undef GC_MODE_MESSAGE_SKIP

// One row of the table. It is a plain aggregate filled by position from the two row macros, so the
// order of its fields must match the order in those macros.
struct ModeMessageInfo {
    // Repeats what the place of the row already tells. It is kept so that ModeMessagesInOrder can
    // compare the two.
    int id;
    // Otherwise the enumerator's spelling as a string literal, which lives as long as the program
    // and is not to be freed. Test it before printing, as a found row may still have no name.
    const char* name; // null for an unnamed id of the base
    // In the order of the message's four values, so the place counts. Row 42 has kInt, kRecord,
    // kNone, kNone. An unread value can stand before a read one: row 168 has kNone first and kInt
    // second, and its integer must go in the second value.
    ModeMsgValue values[4];
    // For a named row this is the last entry of its MSG line; for an unnamed one the macro sets
    // kPassedOn.
    ModeMsgFamily family;
};

// The id at index 0 of the table; the lookup and the order check both subtract or add it to go
// between id and index.
constexpr int kFirstModeMessage = 1;
// Serves as the last id and also as the number of rows, which are equal only while the first id is
// 1. Adding message 282 at the end of the list means raising this to 282 too, or the count check
// stops the build.
constexpr int kLastModeMessage = 281;

// Builds a row from a MSG entry. The # operator turns the name into text, and ## puts a k before
// the short words of the list, so Int becomes ModeMsgValue::kInt and Chat becomes
// ModeMsgFamily::kChat. A misspelt word in the list therefore names no enumerator and fails to
// compile. Renaming an enumerator of either enum means changing the matching word in the list as
// well.
#define GC_MODE_MESSAGE_ROW(id, name, a1, a2, a3, a4, family)                                      \
    {id,                                                                                           \
     #name,                                                                                        \
     {ModeMsgValue::k##a1, ModeMsgValue::k##a2, ModeMsgValue::k##a3, ModeMsgValue::k##a4},         \
     ModeMsgFamily::k##family},
// The empty braces zero the four values, and zero is kNone because it is the first enumerator of
// ModeMsgValue. Another enumerator put before kNone would silently change what all unnamed rows
// say.
#define GC_MODE_MESSAGE_PASS_ROW(id) {id, nullptr, {}, ModeMsgFamily::kPassedOn},
// The second expansion of the list. Entry 11 becomes {11, "MM_WHISPER", {kText, kNone, kNone,
// kNone}, kChat} and entry 8 becomes {8, nullptr, {}, kPassedOn}. Being inline, the table is one
// object for the whole program however many sources include the header, so a pointer to a row is
// the same everywhere. The row macros are dropped afterwards, but GC_MODE_MESSAGES stays defined
// and can be expanded again with other macros.
inline constexpr ModeMessageInfo kModeMessages[] = {
    GC_MODE_MESSAGES(GC_MODE_MESSAGE_ROW, GC_MODE_MESSAGE_PASS_ROW)};
#undef GC_MODE_MESSAGE_ROW
#undef GC_MODE_MESSAGE_PASS_ROW

// Catches a row added or lost. It cannot see a swap, or one id doubled while another is left out,
// since the count is still 281 then; the order check below covers those cases.
static_assert(sizeof kModeMessages / sizeof kModeMessages[0] == kLastModeMessage);

// The row of an id, found by its place; null outside 1..281.
constexpr const ModeMessageInfo* FindModeMessageInfo(int id) {
    // Zero, negative ids and 282 or more end here, so the index below stays within 0 to 280.
    if (id < kFirstModeMessage || id > kLastModeMessage)
        return nullptr;
    // Id 42 gives index 41, the row of MM_CHAT_COMMAND. An unnamed id such as 3 also gives a row,
    // not null, so callers have to check the pointer and then the name. The row is constant and
    // lasts for the whole run; nobody has to release it.
    return &kModeMessages[id - kFirstModeMessage];
}

// True when the rows are in id order without a gap, so that the place of a row is its id. Run
// by the static_assert below, at compile time only.
constexpr bool ModeMessagesInOrder() {
    // Counts indexes, not ids: index 0 must hold id 1 and index 280 id 281. If rows 4 and 5
    // changed places, index 3 would hold 5 where 4 is expected, and the result would be false. The
    // bound relies on the row count asserted above.
    for (int i = 0; i < kLastModeMessage; ++i)
        if (kModeMessages[i].id != i + kFirstModeMessage)
            return false;
    // Reached when all 281 ids match their places, which also proves that no id is doubled or left
    // out.
    return true;
}
// FindModeMessageInfo indexes without comparing the id of the row it returns. Without this check a
// misplaced entry would compile and give callers the name, values and family of another message.
static_assert(ModeMessagesInOrder());
