// The actor pop-up menu's picked line: the line's command (m_menuCommands, in line order) is
// looked up in one table of command rows and carried out for m_menuTargetId. The name menu of a
// whisper or friend line gives two commands on m_menuTargetName; mute and unmute of the menu's
// target go to the server and to the chat-ban log.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "actors/actor_records.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/client_info.h"
#include "app/mode_messages.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "gamemode/messages/zone_record.h"
#include "net/packet_ids.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/item_info.h"
#include "text/language.h"
#include "text/language_env.h"
#include "text/msg_string.h"
#include "ui/framework/control_ids.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/account/cnt_wnd.h"
#include "world/world.h"

namespace {

// Runs the command behind a picked menu line. PopupMenuSelect turns the line number into a command
// id, FindMenuCommand finds its row, and the row's function gets a MenuTarget. Many commands only
// pass a mode message on; others change the session, open windows or send a packet themselves. The
// target and the command list live in the mode and must be set before the pick. Chat bans take two
// steps: the command opens a count box, and its answer comes back to MuteMenuTarget or
// UnmuteMenuTarget, which read the target from the mode again.
constexpr int kChatCommandRefuseWhispers = 18, kChatCommandAllowWhispers = 19;
constexpr int kFriendLabelText = 102, kConfirmText = 601;
constexpr int kLiftChatBanText = 389, kChatBanText = 390;
constexpr int kBoxYesAnswer = kYes, kOkCancelBox = 2;
constexpr int kSetTargetMsg = 34;
constexpr int kAiReset = 9;
constexpr uint32_t kBusyState = 2;

// What a command works on.
struct MenuTarget {
    CGameMode& mode;
    // Taken from m_menuTargetId when the line is picked. The commands of the name menu ignore it
    // and read m_menuTargetName.
    int id;
};

std::string TargetName(const MenuTarget& t) {
    return t.mode.GetActorName(uint32_t(t.id));
}

void SendAccountPacket(uint16_t id, int accountId) {
    ZoneRecord<6> p(id);
    p.U32(2, uint32_t(accountId));
    p.Send();
}

// Deletes the window when it is open, else makes it.
void ToggleWindow(int id) {
    if (g_windowMgr.GetWindow(id))
        g_windowMgr.DeleteWindow(id);
    else
        g_windowMgr.MakeWindow(id);
}

// Holds the caller until the box is answered. Only a yes counts; another answer leaves the command
// undone.
bool Confirmed() {
    return g_windowMgr.ErrorMsg(GetMsgStr(kConfirmText), kOkCancelBox, 1, 0, 0,
                                CodePageLiteral("메시지", 949)) == kBoxYesAnswer;
}

// The friend field holds 24 bytes. At most 23 are copied into the zeroed buffer, so it always ends
// in a zero; a 30-byte name loses its last 7 bytes.
void RequestFriend(const std::string& name) {
    char field[24] = {};
    std::strncpy(field, name.c_str(), sizeof field - 1);
    g_windowMgr.ReqAddFriend(field);
}

// The index both finds the companion and goes along with the reset command. Without such a
// companion nothing happens.
void ResetCompanionAI(CGameMode& mode, int index) {
    if (CGameActor* companion = mode.CompanionWithAI(index))
        companion->SetAICommand(AICommandMsg{{kAiReset, 0, 0, 0, 0, 0}}, index);
}

// ---- the commands

void Exchange(const MenuTarget& t) {
    const CPlayer* player = t.mode.m_world ? t.mode.m_world->m_player : nullptr;
    // The state is compared as a whole, not as a bit: 2 blocks the request, 3 does not. Without a
    // world or a player the request is passed on.
    if (player && player->m_effectState == kBusyState)
        return;
    t.mode.SendMsg(MM_REQ_EXCHANGE, t.id, 0, 0, 0);
}

void InviteToParty(const MenuTarget& t) {
    const std::string name = TargetName(t);
    // The pointer is into a local string, so it holds only until this function returns; a receiver
    // that needs the name later has to copy it.
    t.mode.SendMsg(MM_REQ_INVITE_PARTY, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
}

void AddFriend(const MenuTarget& t) {
    RequestFriend(TargetName(t));
}

void ActivateWhisper(const MenuTarget& t) {
    g_windowMgr.RefreshWhisperWnd(t.mode.m_menuTargetName);
}

// The block is made twice: by the chat command and in the session's own list. AllowWhispers undoes
// both, so the two functions must be changed together.
void RefuseWhispers(const MenuTarget& t) {
    const std::string name = TargetName(t);
    t.mode.ProcessChatCommand(kChatCommandRefuseWhispers, name.c_str());
    g_session.AddWhisperBlock(name, t.id);
}

void AllowWhispers(const MenuTarget& t) {
    const std::string name = TargetName(t);
    t.mode.ProcessChatCommand(kChatCommandAllowWhispers, name.c_str());
    g_session.RemoveWhisperBlock(name, t.id);
}

void OpenWhisper(const MenuTarget& t) {
    const std::string name = TargetName(t);
    const char* label = nullptr;
    // A friend is looked for first, so someone who is both friend and guild member gets the friend
    // label. Anyone else gets a null label.
    if (g_windowMgr.IsFriendName(name))
        label = GetMsgStr(kFriendLabelText);
    else if (g_session.IsGuildMemberName(name))
        label = "GuildMember";
    g_windowMgr.SendMsg(kWndMgrOpenWhisper, reinterpret_cast<intptr_t>(name.c_str()),
                        reinterpret_cast<intptr_t>(label), 0, 0);
}

void AddNamedFriend(const MenuTarget& t) {
    RequestFriend(t.mode.m_menuTargetName);
}

void InviteToGuild(const MenuTarget& t) {
    t.mode.SendMsg(MM_REQ_INVITE_GUILD, t.id, 0, 0, 0);
}

// The chat-ban time is asked in a count box, which answers with the request. The staff lists
// only decide whether the box is offered; the server judges the request.
void LiftChatBan(const MenuTarget&) {
    // Lifting a ban asks a different account list from imposing one, which goes by IsAdminAccount.
    // An account not on the list sees nothing happen.
    if (IsYellowAccount(int(g_session.m_accountId)))
        OpenCountBox(MM_UNMUTE_MENU_TARGET, GetMsgStr(kLiftChatBanText));
}

void ChatBan(const MenuTarget&) {
    if (IsAdminAccount(int(g_session.m_accountId)))
        OpenCountBox(MM_MUTE_MENU_TARGET, GetMsgStr(kChatBanText));
}

void AllyGuild(const MenuTarget& t) {
    t.mode.SendMsg(MM_REQ_ALLY_GUILD, t.id, 0, 0, 0);
}

void OpposeGuild(const MenuTarget& t) {
    t.mode.SendMsg(MM_REQ_HOSTILE_GUILD, t.id, 0, 0, 0);
}

void Disconnect(const MenuTarget& t) {
    t.mode.SendMsg(MM_REQ_DISCONNECT_CHARACTER, t.id, 0, 0, 0);
}

// The numbers used by the callers are 0 for information, 1 to feed, 2 to perform, 3 to return to
// the egg and 4 to take off the accessory.
void PetCommand(CGameMode& mode, int command) {
    mode.SendMsg(MM_REQ_PET_COMMAND, command, 0, 0, 0);
}

void FeedPet(const MenuTarget& t) {
    if (Confirmed())
        PetCommand(t.mode, 1);
}

void PetPerform(const MenuTarget& t) {
    PetCommand(t.mode, 2);
}

// The pet goes back into its egg: the egg held out is free again.
void ReturnPet(const MenuTarget& t) {
    PetCommand(t.mode, 3);
    // A negative index means that no egg is out. This step needs the index, so it has to come
    // before the reset to -1 below.
    if (g_session.m_outPetEggIndex >= 0) {
        ItemInfo egg = g_session.GetInventoryItem(g_session.m_outPetEggIndex);
        // The index is compared again so that a record for some other item, or for none, is not
        // written back to the inventory.
        if (egg.m_itemIndex == g_session.m_outPetEggIndex) {
            egg.m_isLocked = 0;
            // egg is a local copy, so clearing its lock has no effect on the inventory until it is
            // stored here.
            g_session.UpdateInventoryItem(egg);
        }
    }
    g_session.m_outPetEggIndex = -1;
    g_session.m_petId = -1;
    // The item window is redrawn only if open, after the lock and the ids have changed, so that it
    // does not draw the old state.
    if (UIWindow* items = g_windowMgr.GetWindow(kItemWnd))
        items->Invalidate();
    g_windowMgr.DeleteWindow(kPetInfoWnd);
}

void UnequipPetAccessory(const MenuTarget& t) {
    PetCommand(t.mode, 4);
}

void PetInformation(const MenuTarget& t) {
    // Sent on each pick, even when the toggle after it closes the window. The homunculus and
    // mercenary information commands work the same way.
    PetCommand(t.mode, 0);
    ToggleWindow(kPetInfoWnd);
}

void InsertIdLine(const MenuTarget& t) {
    CLanguage* language = LangCurrent();
    if (!language)
        return;
    char text[128];
    // For a server named Alpha and id 150 the line reads "Alpha : 150 (GID)". It replaces what was
    // in the input, and snprintf cuts it to 127 characters.
    std::snprintf(text, sizeof text, "%s : %d (GID)", g_session.m_serverName.c_str(), t.id);
    language->ClearInput();
    language->InsertText(text);
}

void OpenProhibitList(const MenuTarget& t) {
    // The window may not be made; when it is, it is told at once whose id it is for.
    if (UIWindow* list = g_windowMgr.MakeWindow(kProhibitListWnd))
        list->SendMsg(nullptr, kSetTargetMsg, t.id, 0, 0, 0);
}

void Adopt(const MenuTarget& t) {
    t.mode.SendMsg(MM_REQ_ADOPT, t.id, 0, 0, 0);
}

void HomunculusInformation(const MenuTarget& t) {
    t.mode.SendMsg(MM_REQ_HOMUN_MENU, 0, 0, 0, 0);
    ToggleWindow(kHomunInfoWnd);
}

void FeedHomunculus(const MenuTarget& t) {
    if (Confirmed())
        t.mode.SendMsg(MM_REQ_HOMUN_MENU, 1, 0, 0, 0);
}

void ResetHomunculusAI(const MenuTarget& t) {
    ResetCompanionAI(t.mode, CGameMode::kHomunculus);
}

void MercenaryInformation(const MenuTarget& t) {
    // Information is command 1 here, whereas for the homunculus it is 0 and 1 means feeding.
    t.mode.SendMsg(MM_REQ_MERC_COMMAND, 1, 0, 0, 0);
    ToggleWindow(kMerInfoWnd);
}

void ResetMercenaryAI(const MenuTarget& t) {
    ResetCompanionAI(t.mode, CGameMode::kMercenary);
}

void ViewEquipment(const MenuTarget& t) {
    SendAccountPacket(PACKET_CZ_REQ_EQUIPMENT_VIEW, t.id);
}

// The operator's request changes only what this client sends; the server judges it.
void OperatorRequest(const MenuTarget& t) {
    if (IsAdminAccount(int(g_session.m_accountId)))
        SendAccountPacket(PACKET_CZ_REQ_07F5, t.id);
}

struct MenuCommandRow {
    // The id as it stands in m_menuCommands. Ids have gaps, so rows are found by value and not by
    // position.
    int command;
    void (*run)(const MenuTarget&);
};

// The menu's commands, by command id.
constexpr MenuCommandRow kMenuCommands[] = {
    {4, Exchange},
    {5, InviteToParty},
    {10, AddFriend},
    {11, ActivateWhisper},
    {12, RefuseWhispers},
    {13, AllowWhispers},
    {20, OpenWhisper},
    {21, AddNamedFriend},
    {22, InviteToGuild},
    {23, LiftChatBan},
    {24, ChatBan},
    {25, AllyGuild},
    {26, OpposeGuild},
    {28, Disconnect},
    {29, FeedPet},
    {30, PetPerform},
    {31, ReturnPet},
    {32, UnequipPetAccessory},
    {33, PetInformation},
    {34, InsertIdLine},
    {35, OpenProhibitList},
    {36, Adopt},
    {37, HomunculusInformation},
    {38, FeedHomunculus},
    {39, ResetHomunculusAI},
    {40, MercenaryInformation},
    {41, ResetMercenaryAI},
    {42, ViewEquipment},
    {44, OperatorRequest},
};

// Returns null for an id without a row, such as 27 or 43, and the pick then does nothing. If two
// rows shared an id, the first would win.
const MenuCommandRow* FindMenuCommand(int command) {
    for (const MenuCommandRow& row : kMenuCommands)
        if (row.command == command)
            return &row;
    return nullptr;
}

// Kind 0 lifts the ban and another kind imposes it. The log is changed right after the request is
// passed on, without waiting for the server to accept it.
void SendTargetMute(CGameMode& mode, int kind, intptr_t minutes) {
    mode.SendMsg(MM_REQ_MUTE, mode.m_menuTargetId, kind, minutes, 0);
    if (kind == 0)
        g_session.RemoveProhibitionLog(mode.m_menuTargetId, int(minutes));
    else
        g_session.AddProhibitionLog(mode.m_menuTargetId, int(minutes));
}

} // namespace

intptr_t PopupMenuSelect(CGameMode& mode, const ModeMsgArgs& msg) {
    // The menu closes before the checks, so it goes away even when the pick is then ignored, as it
    // is while the item store window is open.
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    if (g_windowMgr.GetWindow(kItemStoreWnd))
        return 0;
    // A line the menu does not have picks nothing.
    if (msg.a1 < 0 || size_t(msg.a1) >= mode.m_menuCommands.size())
        return 0;
    if (const MenuCommandRow* row = FindMenuCommand(mode.m_menuCommands[size_t(msg.a1)]))
        row->run(MenuTarget{mode, mode.m_menuTargetId});
    return 0;
}

intptr_t OpenNameMenu(CGameMode& mode, const ModeMsgArgs& msg) {
    const char* name = reinterpret_cast<const char*>(msg.a1);
    mode.m_menuTargetName = name ? name : "";
    mode.m_menuCommands = {11, 21};
    return 0;
}

// a1 is the count box's answer in minutes. The target is whoever m_menuTargetId names now, not
// when the box was opened.
intptr_t UnmuteMenuTarget(CGameMode& mode, const ModeMsgArgs& msg) {
    SendTargetMute(mode, 0, msg.a1);
    return 0;
}

intptr_t MuteMenuTarget(CGameMode& mode, const ModeMsgArgs& msg) {
    SendTargetMute(mode, 1, msg.a1);
    return 0;
}
