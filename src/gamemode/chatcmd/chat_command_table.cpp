// The slash commands' tables.

#include "gamemode/chatcmd/chat_command_table.h"

#include <vector>

#include "app/client_info.h"
#include "app/frame_timer.h"
#include "app/mode_messages.h"
#include "app/sound_play_wave.h"
#include "common/random.h"
#include "render/device/renderer.h"
#include "session/game_session.h"
#include "world/view.h"

// The single instance behind the rows below and the state-info and equipment commands.
ChatCommandFlags g_chatCommandFlags;

namespace {

// A lambda without captures converts to a plain function pointer, which a constexpr row can hold.
// The address is taken when the row's function is called, not when the table is built.
#define FLAG(expr) [] { return &(expr); }

// Fields are positional, so take care with the two message numbers: they descend in rows 113 and
// 147 and ascend in the others. Command numbers must stay unique because FindChatToggle returns
// the first match. Row 107 also carries a function that passes the new value on to the text
// drawing.
constexpr ChatToggleRow kToggles[] = {
    {10, FLAG(g_frameSkip), 29, 30, true, false},
    {45, FLAG(g_session.m_monsterSnapOn_Skill), 273, 274, true, true},
    {46, FLAG(g_session.m_monsterSnapOn_NoSkill), 271, 272, true, true},
    {47, FLAG(g_session.m_isItemSnap), 276, 277, true, true},
    {53, FLAG(g_session.m_bMakeMissEffect), 317, 318, true, false},
    {54, FLAG(g_isFixedCamera), 319, 320, true, false},
    {105, FLAG(g_chatCommandFlags.noShift), 701, 702, true, false},
    {106, FLAG(g_chatCommandFlags.aura), 711, 712, true, false},
    {107, FLAG(g_chatCommandFlags.showName), 722, 723, true, false,
     [](int value) { SetTextDrawFlags(value, value); }},
    {108, FLAG(g_session.m_isNoCtrl), 717, 718, true, true},
    {112, FLAG(g_chatCommandFlags.skillFail), 730, 731, true, false},
    {113, FLAG(g_session.m_isNoTalkMsgOn), 734, 733, true, false},
    {119, FLAG(g_chatCommandFlags.quickSpell), 765, 766, true, false},
    {120, FLAG(g_chatCommandFlags.quickSpell2), 768, 769, true, false},
    {135, FLAG(g_chatCommandFlags.noTrade), 805, 806, true, false},
    {140, FLAG(g_chatCommandFlags.window), 850, 851, true, false},
    {147, FLAG(g_session.m_isNoTalkMsg2On), 909, 908, true, false},
    {164, FLAG(g_session.m_friendLoginNotice), 1044, 1045, true, false},
    {166, FLAG(g_session.m_isShoppingOn), 1108, 1109, true, false},
    {185, FLAG(g_chatCommandFlags.battleChat), 1365, 1366, true, false},
};

#undef FLAG

// Maps an inclusive run of commands onto consecutive emotions starting at firstEmotion.
struct EmotionRow {
    int firstCommand, lastCommand, firstEmotion;
};
// Commands 66 to 78 cover emotions 15 to 27, and 79 needs its own row because it goes back to 14.
// The ranges must not overlap, or the earlier row would win.
constexpr EmotionRow kEmotions[] = {
    {29, 41, 0},    {66, 78, 15},   {79, 79, 14},   {80, 85, 28},   {122, 133, 36},
    {153, 158, 52}, {170, 170, 65}, {174, 179, 68}, {186, 192, 74},
};
constexpr int kDiceCommand = 159;
// The faces take emotions 58 to 63, directly after the 52 to 57 of commands 153 to 158.
constexpr int kDiceFirstFace = 58;
constexpr int kDiceFaces = 6;

// Commands that need no more than one message with one argument. The last number is nonzero only
// in kFixed rows, where it tells commands sharing a message apart: 61 and 62 both send
// MM_REQ_RESET, with 0 and 1.
constexpr ChatForwardRow kForwards[] = {
    {1, MM_BROADCAST, ChatArg::kFixed, 0},
    {4, MM_REQ_DISCONNECT_CHARACTER, ChatArg::kText, 0},
    {5, MM_REQ_DISCONNECT_ALL, ChatArg::kNone, 0},
    {6, MM_REQ_USER_COUNT, ChatArg::kNone, 0},
    {24, MM_REQ_EXIT_CHATROOM, ChatArg::kNone, 0},
    {26, MM_OPEN_PARTY_SETUP, ChatArg::kText, 0},
    {27, MM_REQ_LEAVE_PARTY, ChatArg::kNone, 0},
    {28, MM_REQ_EXPEL_PARTY_MEMBER, ChatArg::kText, 0},
    {43, MM_REQ_MEMO_WARP, ChatArg::kNone, 0},
    {48, MM_REQ_ITEM_CREATE, ChatArg::kText, 0},
    {55, MM_REQ_CREATE_GUILD, ChatArg::kText, 0},
    {56, MM_REQ_DISBAND_GUILD, ChatArg::kText, 0},
    {57, MM_GUILD_CHAT, ChatArg::kNone, 0},
    {61, MM_REQ_RESET, ChatArg::kFixed, 0},
    {62, MM_REQ_RESET, ChatArg::kFixed, 1},
    {87, MM_BROADCAST, ChatArg::kFixed, 1},
    {88, MM_REQ_CHANGE_EFFECT_STATE, ChatArg::kFixed, 0x40},
    {90, MM_BROADCAST, ChatArg::kFixed, 2},
    {91, MM_BROADCAST, ChatArg::kFixed, 3},
    {95, MM_REQ_REMOVE_AID, ChatArg::kText, 0},
    {96, MM_REQ_SHIFT, ChatArg::kText, 0},
    {97, MM_REQ_RECALL_AID, ChatArg::kText, 0},
    {98, MM_REQ_RECALL, ChatArg::kText, 0},
    {101, MM_REQ_REMAIN_TIME, ChatArg::kNone, 0},
    {102, MM_BROADCAST, ChatArg::kFixed, 4},
    {103, MM_BROADCAST, ChatArg::kFixed, 5},
    {142, MM_REQ_0213, ChatArg::kText, 0},
    {143, MM_REQ_0212, ChatArg::kText, 0},
    {145, MM_REQ_BLACKSMITH_RANK, ChatArg::kNone, 0},
    {146, MM_REQ_ALCHEMIST_RANK, ChatArg::kNone, 0},
    {151, MM_REQ_TAEKWON_RANK, ChatArg::kNone, 0},
    {160, MM_REQ_KILLER_RANK, ChatArg::kNone, 0},
    {162, MM_HOMUN_AI_RESET, ChatArg::kNone, 0},
    {167, MM_REQ_095C_4050, ChatArg::kNone, 0},
    {169, MM_REQ_095C_4051, ChatArg::kNone, 0},
    {171, MM_REQ_095C_4052, ChatArg::kNone, 0},
    {183, MM_REQ_INVITE_PARTY, ChatArg::kText, 0},
    {210, MM_REQ_INVITE_GUILD_BY_NAME, ChatArg::kText, 0},
};

} // namespace

// The result points into the static table and stays valid for the whole run; null means the
// command is no plain toggle.
const ChatToggleRow* FindChatToggle(int command) {
    for (const ChatToggleRow& row : kToggles)
        if (row.command == command)
            return &row;
    return nullptr;
}

// For example, command 124 falls in the row from 122 and gives 36 + 124 - 122 = 38. Commands
// outside the rows give -1.
int ChatCommandEmotion(int command) {
    // Rolls anew on each call, so a caller should ask once and keep the answer.
    if (command == kDiceCommand)
        return kDiceFirstFace + Rand() % kDiceFaces;
    for (const EmotionRow& row : kEmotions)
        if (command >= row.firstCommand && command <= row.lastCommand)
            return row.firstEmotion + command - row.firstCommand;
    return -1;
}

const ChatForwardRow* FindChatForward(int command) {
    for (const ChatForwardRow& row : kForwards)
        if (row.command == command)
            return &row;
    return nullptr;
}

// Hands out the bare flag. Writing through it does not run what the commands do besides, such as
// ApplyFog for 60 or the light fade's copy for 118.
int* ChatCommandFlagOf(int command) {
    switch (command) {
    case 7:
        return &g_session.isBgmOn;
    case 8:
        return &g_session.isEffectOn;
    // Commands 10 and 185 have rows in kToggles, so they must be refused here, before the table
    // lookup below would find them.
    case 10:
    case 161:
    case 185:
        // Switched only by their commands, never by the option scripts.
        return nullptr;
    case 11:
        return &g_isSoundOn;
    case 60:
        return &g_session.FOG;
    case 118:
        return &g_worldRenderFlag;
    case 163:
        return &g_session.m_homunUserAI;
    case 173:
        return &g_session.m_merUserAI;
    case 196:
        return &g_session.m_bShowBattleFieldIcon;
    case 200:
        return &g_chatCommandFlags.stateInfo;
    default:
        break;
    }
    // The cases above that return a flag have no row in kToggles; the remaining toggles are found
    // through their row.
    const ChatToggleRow* row = FindChatToggle(command);
    return row ? row->flag() : nullptr;
}

ChatCommandFlag GetChatCommandFlag(const char* line) {
    ChatCommandFlag found;
    if (!line)
        return found;
    std::vector<std::string> args;
    // If the parser leaves this start value alone, the flag is null, since 3 has neither a case
    // nor a toggle row. The parsed arguments are not used.
    int command = 3;
    g_session.ParseChatPrefixCommand(line, command, args);
    found.command = command;
    found.flag = ChatCommandFlagOf(command);
    return found;
}
