// The pop-up menu of the secondary button over an actor: the orders of the own homunculus,
// mercenary and pet, or the social commands for another player. The window gets one line per
// command; m_menuCommands keeps the commands in line order for the line the player picks.

#include <cstdio>
#include <string>

#include "actors/game_actor.h"
#include "actors/pc.h"
#include "actors/player.h"
#include "app/client_info.h"
#include "app/mouse_device.h"
#include "gamemode/game_mode.h"
#include "gamemode/input/input_keys.h"
#include "render/world/actor_pick_node.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/guild_info.h"
#include "session/job_class.h"
#include "session/state_bits.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

// The menu window's messages.
constexpr int kMenuFinish = 30;
constexpr int kMenuAddLine = 31;
constexpr int kMenuSeparator = 72;
// HasPetHead compares this value with two different fields, because the place it is kept in
// depends on the actor's class.
constexpr int kPetHead = 100;

// One line of a companion menu: the command is stored in m_menuCommands and the message number is
// turned into the line's text by GetMsgStr.
struct MenuLine {
    int command;
    int message;
};

constexpr MenuLine kHomunculusMenu[] = {{37, 1112}, {38, 1113}, {39, 1114}};
constexpr MenuLine kMercenaryMenu[] = {{40, 1112}, {41, 1114}};
constexpr MenuLine kPetMenu[] = {{33, 596}, {29, 592}, {30, 593}, {32, 595}, {31, 594}};

// What the player menu's conditions read.
struct MenuContext {
    // The members are references, so a context must not outlive the locals of OpenActorMenu it is
    // built from.
    const CGameMode& mode;
    const PickEntry& entry;
    CGameActor& target;
    const std::string& name;
    bool isOperator;
};

bool InParty(const MenuContext& c) {
    // An empty name in the lookup's result counts as not being in the party.
    return !g_session.FindPartyMemberByName(c.name).m_name.empty();
}
bool HasGuild() {
    return g_guildInfo.m_guildId != 0;
}
bool Always(const MenuContext&) {
    return true;
}
bool Operator(const MenuContext& c) {
    return c.isOperator;
}
bool OperatorOffServer3(const MenuContext& c) {
    return c.isOperator && g_serverType != 3;
}
bool FreeToDeal(const MenuContext& c) {
    // m_world is used unchecked because OpenActorMenu has already returned when it is null. A
    // missing player counts as state word 0.
    const CPlayer* player = c.mode.m_world->m_player;
    const uint32_t word = player ? player->m_effectState : 0;
    return !IsStateBit1(word) && !IsStateBit2(word);
}
bool MayInviteToParty(const MenuContext& c) {
    return g_session.m_isPartyLeader && !InParty(c);
}
bool MayInviteToGuild(const MenuContext& c) {
    return HasGuild() && g_guildInfo.m_canInvite && c.target.GetGuildId() == 0;
}
// The separator before the two guild commands uses this same condition, so it appears only
// together with them.
bool MayAllyOrOppose(const MenuContext& c) {
    return HasGuild() && g_guildInfo.m_canExpel && c.target.GetGuildId() != g_guildInfo.m_guildId;
}
// Adoption needs level 70 or more, the skill the flag stands for, and a party member of a first
// job.
bool MayAdopt(const MenuContext& c) {
    const int job = g_session.GetPlayerJob();
    const int targetJob = c.target.m_job;
    // A base level of 69 fails and 70 passes. The player's own job must lie outside 4023 to 4045,
    // the target's must be below 7 or exactly 23.
    return g_session.m_baseLevel > 69 && !(job >= 4023 && job <= 4045) &&
           g_session.m_skill336Flag != 0 && InParty(c) && (targetJob < 7 || targetJob == 23);
}
bool MayAddFriend(const MenuContext& c) {
    return !IsAdminAccount(c.entry.id) && !g_windowMgr.IsFriendName(c.name) && g_serverType != 3;
}

// Kinds of line text: a message, a message formatted with the name, a separator, the whisper
// switch (command 13 or 12 by the refusal list), the operator's number and id lines.
enum LineText { kPlain, kWithName, kSeparator, kWhisper, kNumber, kIdLine };

// AddPlayerLine ignores both numbers for kSeparator and kWhisper lines, and the message for
// kIdLine.
struct PlayerMenuLine {
    int command;
    int message;
    LineText text;
    bool (*condition)(const MenuContext&);
};

// The player menu, in line order. The operator lines change only what this client offers: the
// server checks every request they send.
constexpr PlayerMenuLine kPlayerMenu[] = {
    {28, 458, kWithName, Operator},
    {42, 1360, kWithName, FreeToDeal},
    {4, 391, kWithName, FreeToDeal},
    {5, 392, kWithName, MayInviteToParty},
    {36, 887, kWithName, MayAdopt},
    {22, 382, kWithName, MayInviteToGuild},
    {0, 0, kSeparator, MayAllyOrOppose},
    {25, 399, kPlain, MayAllyOrOppose},
    {26, 403, kPlain, MayAllyOrOppose},
    {0, 0, kSeparator, Always},
    {20, 360, kPlain, Always},
    {10, 358, kPlain, MayAddFriend},
    {0, 0, kSeparator, Always},
    {12, 315, kWhisper, Always},
    {0, 0, kSeparator, Operator},
    {44, 1590, kPlain, Operator},
    {23, 389, kPlain, OperatorOffServer3},
    {24, 390, kPlain, OperatorOffServer3},
    {35, 713, kNumber, OperatorOffServer3},
    {34, 0, kIdLine, Operator},
};

// The message text itself is the format and must take exactly one string; snprintf cuts the result
// to 255 characters.
std::string Formatted(int message, const char* value) {
    char text[256];
    std::snprintf(text, sizeof text, GetMsgStr(message), value);
    return text;
}

void AddLine(CGameMode& mode, UIWindow* menu, int command, const std::string& text) {
    // The command is recorded even when no window was made. The text pointer is lent only for the
    // call, since callers pass temporaries that die right after it.
    mode.m_menuCommands.push_back(command);
    if (menu)
        menu->SendMsg(nullptr, kMenuAddLine, reinterpret_cast<intptr_t>(text.c_str()), 0, 0, 0);
}

// An open menu is deleted and the command list emptied before the new window is made, so the first
// command added gets index 0 and none of an earlier menu remains.
UIWindow* StartMenu(CGameMode& mode) {
    if (g_windowMgr.GetWindow(kMenuWnd))
        g_windowMgr.DeleteWindow(kMenuWnd);
    mode.m_menuCommands.clear();
    return g_windowMgr.MakeWindow(kMenuWnd);
}

void FinishMenu(UIWindow* menu) {
    if (!menu)
        return;
    menu->SendMsg(nullptr, kMenuFinish, 0, 0, 0, 0);
    menu->Move(g_mouse.m_x, g_mouse.m_y);
}

// N is deduced from the table, so menus of three, two and five lines share this code with no
// length to keep in step. m_menuTargetId is left untouched.
template <size_t N> void OpenCompanionMenu(CGameMode& mode, const MenuLine (&lines)[N]) {
    UIWindow* menu = StartMenu(mode);
    for (const MenuLine& line : lines)
        AddLine(mode, menu, line.command, GetMsgStr(line.message));
    FinishMenu(menu);
}

void AddPlayerLine(CGameMode& mode, UIWindow* menu, const PlayerMenuLine& line,
                   const MenuContext& c) {
    switch (line.text) {
    case kPlain:
        AddLine(mode, menu, line.command, GetMsgStr(line.message));
        break;
    case kWithName:
        AddLine(mode, menu, line.command, Formatted(line.message, c.name.c_str()));
        break;
    case kSeparator:
        // A separator adds nothing to m_menuCommands, so an index there counts command lines only.
        if (menu)
            menu->SendMsg(nullptr, kMenuSeparator, 0, 0, 0, 0);
        break;
    case kWhisper: {
        // A name on the refusal list gets command 13 with message 316, any other name command 12
        // with message 315.
        const bool blocked = g_session.IsWhisperBlockedName(c.name);
        AddLine(mode, menu, blocked ? 13 : 12, GetMsgStr(blocked ? 316 : 315));
        break;
    }
    case kNumber: {
        char text[256];
        // This message must take an integer, unlike the kWithName ones. The count is looked up by
        // m_menuTargetId, which therefore has to be set before any line is added.
        std::snprintf(text, sizeof text, GetMsgStr(line.message),
                      g_session.CountProhibitions(mode.m_menuTargetId));
        AddLine(mode, menu, line.command, text);
        break;
    }
    case kIdLine: {
        char text[256];
        std::snprintf(text, sizeof text, "%s : %d (GID) : %s", g_session.m_serverName.c_str(),
                      mode.m_menuTargetId, c.name.c_str());
        AddLine(mode, menu, line.command, text);
        break;
    }
    }
}

// A pet wears the head value 100: a monster-like actor keeps it as its kind, a player-like one
// as its head.
bool HasPetHead(const CGameActor& actor) {
    // The cast gives null for an actor that is not a CPc, and then m_monsterKind alone decides.
    const auto* pc = dynamic_cast<const CPc*>(&actor);
    return actor.m_monsterKind == kPetHead || (pc && pc->m_head == kPetHead);
}

} // namespace

// Runs through a series of early returns and opens at most one menu. Own companions are tried
// first; whatever they do not claim goes on to the stricter tests of the player menu.
void CGameMode::OpenActorMenu(PickEntry* entry, int ui) {
    if (g_isReplayPlayback || input::PrimaryState() == kButtonHeld || input::IsShiftHeld())
        return;
    if (!entry || ui != 0 || !m_world)
        return;
    // The menu opens in the frame the secondary button is released, not when it goes down.
    if (input::SecondaryState() != kButtonReleased || g_windowMgr.GetWindow(kItemStoreWnd))
        return;
    CGameActor* actor = m_world->GetActor(uint32_t(entry->id));
    if (!actor)
        return;
    const int job = entry->job;
    // The job or pick type only admits the actor to the ownership tests. A companion or pet of
    // somebody else matches none of them and falls through to the player rules.
    if ((job >= 45 && job <= 3999) || IsHomunculusJob(job) || entry->type == PickType::kCompanion) {
        if (g_session.IsMyHomunculus(entry->id))
            return OpenCompanionMenu(*this, kHomunculusMenu);
        if (g_session.IsMyMercenary(entry->id))
            return OpenCompanionMenu(*this, kMercenaryMenu);
        if (entry->id == g_session.m_petId && HasPetHead(*actor))
            return OpenCompanionMenu(*this, kPetMenu);
    }
    if (uint32_t(entry->id) == g_session.m_accountId)
        return;
    const bool isOperator = IsAdminAccount(int(g_session.m_accountId));
    // Operators may open the menu over actors that are not players, and skip the name test below
    // as well.
    if (!IsPcJob(job) && !isOperator)
        return;
    // The name must have arrived already and not be empty, since several lines are built around it
    // and the party and friend conditions search by it.
    if (!isOperator && (m_actorNameInfo.find(entry->id) == m_actorNameInfo.end() ||
                        GetActorName(uint32_t(entry->id)).empty()))
        return;
    // Pressing at (200, 150) and releasing at (201, 150) opens nothing. The companion menus above
    // have returned by now and do not depend on this.
    if (g_mouse.m_x != m_rBtnDownX || g_mouse.m_y != m_rBtnDownY)
        return;
    UIWindow* menu = StartMenu(*this);
    // Set before the loop because the number and id lines read it while they are being added.
    m_menuTargetId = entry->id;
    const std::string name = GetActorName(uint32_t(entry->id));
    const MenuContext context{*this, *entry, *actor, name, isOperator};
    for (const PlayerMenuLine& line : kPlayerMenu)
        if (line.condition(context))
            AddPlayerLine(*this, menu, line, context);
    FinishMenu(menu);
}
