// The functions an AI script may call: what the companion sees of the world and the requests
// it may send. Calls about ids that are not the own companions, or actors out of view, do
// nothing and give the documented "nothing" results; they never raise errors of their own.

#include <lua.hpp>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "actors/actor_windows.h"
#include "actors/mercenary_ai.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/window_mgr_messages.h"
#include "net/cell_packing.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/skill_attack_range.h"
#include "session/skill_info.h"
#include "session/state_bits.h"
#include "world/game_services.h"
#include "world/world.h"

namespace {

// The largest sum of the horizontal and vertical cell distance that Move accepts: 10 and 14 pass,
// 15 and 10 do not.
constexpr int kMoveReach = 24;
constexpr int kChatColour = 0xFFFF;
constexpr int kChatKind = 4;

// Shared by the scripts of both companions, so a line from one is also skipped when the other has
// just written the same text.
std::string g_lastTrace;

// A number taken by truncation; NaN, the infinities and values outside 64 bits count as 0.
int64_t TruncatedArg(lua_State* L, int n) {
    // An argument that is missing or cannot be read as a number raises a Lua error here, which
    // ends the script's call unless the script catches it.
    const double d = luaL_checknumber(L, n);
    // The upper bound is 2 to the power of 63, itself excluded because it does not fit. Converting
    // a value out of range would be undefined in C++, so the test has to come first.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        return 0;
    return int64_t(d);
}
uint32_t IdArg(lua_State* L, int n) {
    // Keeps the low 32 bits: -1 becomes 4294967295 and 4294967297 becomes 1.
    return uint32_t(uint64_t(TruncatedArg(L, n)));
}
int IntArg(lua_State* L, int n) {
    // Goes through the same 32 bits, so 4294967295 reads back as -1.
    return int(int32_t(IdArg(L, n)));
}

CWorld* World() {
    return CurrentWorld();
}
CGameServices* Mode() {
    return GameServices();
}
CGameActor* WorldActor(uint32_t id) {
    CWorld* world = World();
    return world ? world->GetActor(id) : nullptr;
}
uint32_t PlayerId() {
    return g_session.m_accountId;
}
CGameActor* ActorOrPlayer(uint32_t id) {
    CWorld* world = World();
    if (!world)
        return nullptr;
    // The player is taken from the world's own pointer and not looked up by id, and may still be
    // null.
    if (id == PlayerId())
        return world->m_player;
    return world->GetActor(id);
}
bool IsHomunculusId(uint32_t id) {
    // Id 0 is refused before the session is asked, so an empty id is not taken for a companion.
    return id != 0 && g_session.IsMyHomunculus(int(id));
}
bool IsMercenaryId(uint32_t id) {
    return id != 0 && g_session.IsMyMercenary(int(id));
}
bool IsOwnCompanion(uint32_t id) {
    return IsHomunculusId(id) || IsMercenaryId(id);
}
bool IsCompanionSkill(int skill) {
    return IsHomunSkillId(skill) || IsMerceSkillId(skill);
}
// Actors in these states are out of the scripts' reach.
bool IsHiddenState(uint32_t w) {
    return IsStateBit1(w) || IsStateBit2(w) || IsStateBit6(w);
}
bool IsCommandableState(int state) {
    return state == 0 || state == 1 || state == 4;
}
void CellOf(const CGameActor& actor, int& x, int& y) {
    int32_t cx = 0, cy = 0;
    // Without the game services both coordinates come out as 0. The position's x and z span the
    // ground, so y, the height, is left out.
    if (CGameServices* mode = Mode())
        mode->WorldToCell(actor.m_pos.x, actor.m_pos.z, cx, cy);
    x = cx;
    y = cy;
}
void PushInt(lua_State* L, int64_t value) {
    // Lua numbers are doubles here, so 32-bit ids and ticks are carried exactly.
    lua_pushnumber(L, double(value));
}

void Post(uint8_t* packet, int id) {
    packet[0] = uint8_t(id);
    packet[1] = uint8_t(id >> 8);
    // The length comes from the packet table and not from the caller, so each caller's buffer must
    // hold at least that many bytes. The id goes into the first two, low byte first, which is why
    // callers write from offset 2.
    ConnectionInstance()->PostPacket(CVelConnection::PacketLengthOf(id), packet);
}
void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

// The range grows to the body of the companion's last attack target.
int RaiseRange(int range, uint32_t companionId) {
    CGameActor* companion = WorldActor(companionId);
    if (!companion)
        return range;
    const AICommandMsg* command = companion->GetAICommand(0);
    if (!command)
        return range;
    // Word 5 is still there after the script has fetched the command, because PushCommand clears
    // only word 0.
    CGameActor* target = WorldActor(uint32_t(command->value[5]));
    if (target) {
        const int radius = target->GetNpcLocationRadius();
        // The larger of the two wins: range 1 against a radius of 3 gives 3, and range 5 stays 5.
        if (range < radius)
            return radius;
    }
    return range;
}

uint32_t CompanionIdOfKind(int kind) {
    return uint32_t(kind == CMercenaryAI::kHomunculus ? g_session.m_homunId : g_session.m_merId);
}

// Moves the cell of an actor towards the host's companion by the (raised) range.
void AdjustCell(int kind, const CGameActor& actor, bool isPlayer, int& x, int& y, int range) {
    // The player and the own companions keep their true cell; only other actors are shifted.
    if (isPlayer || g_session.IsMyCompanionId(int(actor.m_gid)))
        return;
    CGameActor* companion = WorldActor(CompanionIdOfKind(kind));
    if (!companion)
        return;
    int ox = 0, oy = 0;
    CellOf(*companion, ox, oy);
    const float r = float(RaiseRange(range, uint32_t(g_session.m_homunId)));
    // GetV kind 1 passes range 0, so its cell is moved only when the target's radius raises that
    // range.
    if (r <= 0.0f)
        return;
    float dx = float(ox - x), dy = float(y - oy);
    const float length = std::sqrt(dx * dx + dy * dy);
    // Both stand on the same cell, so there is no direction to move in and the division below
    // would be by zero.
    if (length == 0.0f)
        return;
    dx /= length;
    dy /= length;
    const float a = std::acos(dx);
    int32_t nx = int32_t(std::cos(a) * r + float(x));
    int32_t ny = int32_t(-std::sin(a) * r + float(y));
    CGameServices* mode = Mode();
    // If the computed cell cannot be reached, the search may replace it in place. When that fails
    // too, the companion's own cell is used.
    if (mode && !mode->IsReachableCell(nx, ny) && !mode->FindReachableCell(&nx, &ny)) {
        nx = ox;
        ny = oy;
    }
    x = nx;
    y = ny;
}

// ---- the functions

int GetActors(lua_State* L) {
    lua_newtable(L);
    int key = 1;
    if (CWorld* world = World())
        for (const CGameActor* actor : world->m_actors) {
            PushInt(L, actor->m_gid);
            lua_rawseti(L, -2, key++);
        }
    // The player's id takes the key after the last actor, so the table has at least this one entry
    // even without a world.
    PushInt(L, PlayerId());
    lua_rawseti(L, -2, key);
    return 1;
}

int Trace(lua_State* L) {
    // Only checks that the argument is a string or a number; nothing is written.
    luaL_checkstring(L, 1);
    return 0;
}

int GetTick(lua_State* L) {
    PushInt(L, platform::timeGetTime());
    return 1;
}

int SkillGround(lua_State* L) {
    const uint32_t id = IdArg(L, 1);
    const int level = IntArg(L, 2), skill = IntArg(L, 3), x = IntArg(L, 4), y = IntArg(L, 5);
    if (!IsOwnCompanion(id) || !IsCompanionSkill(skill))
        return 0;
    CGameActor* actor = WorldActor(id);
    CGameServices* mode = Mode();
    if (!actor || !mode)
        return 0;
    if (IsCommandableState(actor->m_state)) {
        // The script passes level, skill, x, y, while the message wants skill, x, y, level. The
        // record lives on this stack frame, so it is valid only until SendMsg returns.
        int32_t record[4] = {skill, x, y, level};
        mode->SendMsg(MM_REQ_USE_CELL_SKILL, reinterpret_cast<intptr_t>(record), 0, 0, 0);
    }
    // Sent even when the actor's state held back the skill request above.
    mode->SendMsg(MM_SET_ATTACK_ENGAGED, 0, 0, 0, 0);
    return 0;
}

int IsMonster(lua_State* L) {
    CGameActor* actor = WorldActor(IdArg(L, 1));
    auto answer = [L](bool yes) {
        PushInt(L, yes ? 1 : 0);
        return 1;
    };
    if (!actor)
        return answer(false);
    const int job = actor->SpriteJobOf();
    // Jobs 1001 to 3998 count as monsters unless the kind is 100 or the object type is 9 or 10.
    // Everything else is tested below as a possible player character.
    if (job >= 1001 && job <= 3998 && actor->m_monsterKind != 100) {
        if (actor->m_objectType == 9 || actor->m_objectType == 10)
            return answer(false);
    } else {
        if (!IsPcJob(job))
            return answer(false);
        const CWorld* world = World();
        // Here a player character counts as a target if it is outside the party. World() needs no
        // null check, since the actor was just found through it.
        if (world->m_isPvpMap || world->m_attackFlag2) {
            if (g_session.IsPartyMemberId(actor->m_gid, 1))
                return answer(false);
        } else if (world->m_attackFlag) {
            // Under this flag only the other guilds are targets. With no player the guild is taken
            // as 0, so actors with guild 0 are then spared.
            const int guild = world->m_player ? world->m_player->GetGuildId() : 0;
            if (actor->GetGuildId() == guild)
                return answer(false);
        } else {
            return answer(false);
        }
    }
    // Even a valid target is answered with 0 while its effect state hides it.
    return answer(!IsHiddenState(actor->m_effectState));
}

int TraceAI(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    if (!g_session.m_traceAI || g_lastTrace == text)
        return 0;
    // Stored before the file is opened, so a text that could not be written is still skipped when
    // it repeats.
    g_lastTrace = text;
    std::fprintf(stderr, "%s\n", text);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[96];
    // The stamp is converted to code page 949, while the script's text follows it byte for byte as
    // the script gave it.
    std::snprintf(stamp, sizeof stamp, CodePageLiteral("%d년 %d월 %d일 %d시 %d분 %d초 ", 949),
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec);
    // Opened and closed for each line in append mode, so a line is handed to the file before the
    // script goes on.
    std::ofstream out(ProgramFolderPath("TraceAI.txt"), std::ios::binary | std::ios::app);
    out << stamp << text << "\r\n";
    return 0;
}

int MoveToOwner(lua_State* L) {
    const uint32_t id = IdArg(L, 1);
    if (!IsOwnCompanion(id) || !WorldActor(id))
        return 0;
    // Two bytes of packet id followed by the companion's four-byte id.
    uint8_t packet[6] = {};
    Put32(packet + 2, id);
    Post(packet, PACKET_CZ_COMPANION_MOVE_TO_OWNER);
    return 0;
}

int Move(lua_State* L) {
    const uint32_t id = IdArg(L, 1);
    int32_t x = IntArg(L, 2), y = IntArg(L, 3);
    CGameActor* actor = IsOwnCompanion(id) ? WorldActor(id) : nullptr;
    CGameServices* mode = Mode();
    if (!actor || !mode)
        return 0;
    // An unreachable goal may be replaced here, and the distance below is then measured to the
    // replacement. With no reachable cell the request is dropped.
    if (!mode->IsReachableCell(x, y) && !mode->FindReachableCell(&x, &y))
        return 0;
    int cx = 0, cy = 0;
    CellOf(*actor, cx, cy);
    if (std::abs(x - cx) + std::abs(y - cy) > kMoveReach)
        return 0;
    // Two bytes of packet id, four of companion id and three for the packed cell.
    uint8_t packet[9] = {};
    Put32(packet + 2, id);
    PackCellPos(x, y, 0, packet + 6);
    Post(packet, PACKET_CZ_COMPANION_MOVE);
    return 0;
}

int PushCommand(lua_State* L, bool reserved) {
    const uint32_t id = IdArg(L, 1);
    int kind;
    if (IsHomunculusId(id))
        kind = CMercenaryAI::kHomunculus;
    else if (IsMercenaryId(id))
        kind = CMercenaryAI::kMercenary;
    else
        return 0;
    CGameActor* actor = WorldActor(id);
    if (!actor)
        return 0;
    const AICommandMsg* stored =
        reserved ? actor->GetAIReservedCommand(kind) : actor->GetAICommand(kind);
    if (!stored)
        return 0;
    // Works on a copy, which is stored back at the end with its command word cleared. The pointer
    // below refers to this copy, so the words must be pushed before that.
    AICommandMsg record = *stored;
    const int32_t* w = record.value;
    int order[5] = {};
    int count = 0;
    // Picks which words follow the command in the table, and in what order. Command 1 with 50 and
    // 60 in words 1 and 2 gives {1, 50, 60}; command 8 puts words 3 and 4 ahead of 1 and 2. Other
    // values, including the 0 left after a fetch, give a table with the command word alone.
    switch (w[0]) {
    case 1:
    case 4:
    case 5:
        order[count++] = 1;
        order[count++] = 2;
        break;
    case 3:
        order[count++] = 5;
        break;
    case 7:
        order[count++] = 3;
        order[count++] = 4;
        order[count++] = 5;
        break;
    case 8:
        order[count++] = 3;
        order[count++] = 4;
        order[count++] = 1;
        order[count++] = 2;
        break;
    default:
        break;
    }
    lua_createtable(L, count + 1, 0);
    PushInt(L, w[0]);
    lua_rawseti(L, -2, 1);
    for (int i = 0; i < count; ++i) {
        PushInt(L, w[order[i]]);
        lua_rawseti(L, -2, i + 2);
    }
    // Only the command word is consumed: the target in word 5 still raises ranges later.
    record.value[0] = 0;
    if (reserved)
        actor->SetAIReservedCommand(record, kind);
    else
        actor->SetAICommand(record, kind);
    return 1;
}
int GetMsg(lua_State* L) {
    return PushCommand(L, false);
}
int GetResMsg(lua_State* L) {
    return PushCommand(L, true);
}

int SkillObject(lua_State* L) {
    const uint32_t id = IdArg(L, 1);
    const int level = IntArg(L, 2), skill = IntArg(L, 3);
    const uint32_t targetId = IdArg(L, 4);
    // The skill must be known to the session and belong to a companion, and the id must be one of
    // the own companions; otherwise neither message below is sent.
    if (!g_session.GetSkillInfo(skill).m_valid || !IsOwnCompanion(id) || !IsCompanionSkill(skill))
        return 0;
    CGameActor* target = ActorOrPlayer(targetId);
    // The player stays a valid target while hidden, so a companion can still use a skill on its
    // owner.
    if (target && targetId != PlayerId() && IsHiddenState(target->m_effectState))
        return 0;
    CGameServices* mode = Mode();
    if (!mode)
        return 0;
    CGameActor* actor = WorldActor(id);
    // A missing target or a busy companion only holds back the request; the engaged message below
    // is sent all the same.
    if (target && actor && IsCommandableState(actor->m_state))
        mode->SendMsg(MM_REQ_USE_SKILL, skill, intptr_t(targetId), level, 0);
    mode->SendMsg(MM_SET_ATTACK_ENGAGED, 0, 0, 0, 0);
    // Only these skills give the script a value, 1; for the others the call returns nothing.
    if (IsShiftTargetSkill(skill)) {
        PushInt(L, 1);
        return 1;
    }
    return 0;
}

int TraceValue(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    ActorWindows().SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text), kChatColour,
                           kChatKind, 0);
    // Gives the argument back, so the call can be wrapped around a value in an expression. A
    // number has been turned into a string by the check above, so 5 comes back as "5".
    lua_pushvalue(L, 1);
    return 1;
}

// The two hosts answer some kinds differently.
int GetVOf(lua_State* L, int host) {
    // Kept in 64 bits so that a large number is not cut down to a valid kind: 4294967296 would
    // become 0 in 32 bits.
    const int64_t kind = TruncatedArg(L, 1);
    const uint32_t id = IdArg(L, 2);
    // Gives no value at all for an unknown kind. The default case below depends on this test,
    // because it uses the kind as an array index.
    if (kind < 0 || kind > 14)
        return 0;
    const bool homunculus = host == CMercenaryAI::kHomunculus;
    CGameActor* actor = ActorOrPlayer(id);
    const bool isPlayer = id == PlayerId();
    const CGameSession::CompanionAIValues& own =
        homunculus ? g_session.m_homunAIValues : g_session.m_merAIValues;
    const bool isOwn = homunculus ? IsHomunculusId(id) : IsMercenaryId(id);
    switch (kind) {
    case 0:
        PushInt(L, PlayerId());
        return 1;
    case 1:
    case 13: {
        // The script gets -1, -1 for an actor that is out of view or hidden, though the player's
        // own cell is given even while hidden.
        if (!actor || (!isPlayer && IsHiddenState(actor->m_effectState))) {
            PushInt(L, -1);
            PushInt(L, -1);
            return 2;
        }
        int x = 0, y = 0;
        CellOf(*actor, x, y);
        // Kind 13 reads a skill and a level as arguments 3 and 4; kind 1 does not touch them.
        const int range = kind == 13 ? QuerySkillAttackRange(IntArg(L, 3), IntArg(L, 4)) : 0;
        AdjustCell(host, *actor, isPlayer, x, y, range);
        PushInt(L, x);
        PushInt(L, y);
        return 2;
    }
    case 2:
        // Hands back the last argument unchanged.
        lua_pushvalue(L, lua_gettop(L));
        return 1;
    case 3:
        PushInt(L, actor ? actor->m_state : -1);
        return 1;
    case 4:
        // The range is the companion's own value, whichever actor was asked about; the actor only
        // has to be in view.
        PushInt(L, actor && own.attackRange != 0 ? own.attackRange : -1);
        return 1;
    case 5:
        // A mercenary's script gets -1 for an actor in state 3, where a homunculus's script still
        // gets the target id.
        if (!actor || (!homunculus && actor->m_state == 3))
            PushInt(L, -1);
        else
            PushInt(L, actor->m_targetGid);
        return 1;
    case 6:
    case 14: {
        const int skill = IntArg(L, 3);
        const SkillInfo info =
            homunculus ? g_session.GetHomunSkillInfo(skill) : g_session.GetMerceSkillInfo(skill);
        // A skill missing from the companion's own list answers 1, without the raise by the
        // target's radius.
        int range = 1;
        if (info.m_valid) {
            range = kind == 6 ? info.m_range : QuerySkillAttackRange(skill, IntArg(L, 4));
            range = RaiseRange(range, CompanionIdOfKind(host));
        }
        PushInt(L, range);
        return 1;
    }
    case 7:
        if (!homunculus)
            return 0;
        // Job 6001 becomes 1 and 6052 becomes 52. A mercenary's script gets no value for this
        // kind.
        PushInt(L, actor ? actor->SpriteJobOf() % 6000 : -1);
        return 1;
    case 12: {
        if (homunculus)
            return 0;
        if (!actor) {
            PushInt(L, -1);
            return 1;
        }
        const int job = actor->SpriteJobOf();
        // Job 6018 gives 2 and 6052 gives 36; jobs outside that span give 1. A homunculus's script
        // gets no value for this kind.
        PushInt(L, job >= 6018 && job <= 6052 ? job % 6017 + 1 : 1);
        return 1;
    }
    default: { // 8 to 11: HP, SP and their maxima
        int value = -1;
        if (isPlayer || isOwn) {
            // Rows follow the kinds 8 to 11, and the column picks the player or the companion.
            // Kind 10 for the player reads row 2, column 0, the maximum HP. Other actors get -1.
            const int values[4][2] = {{g_session.m_hp, own.hp},
                                      {g_session.m_sp, own.sp},
                                      {g_session.m_maxHp, own.maxHp},
                                      {g_session.m_maxSp, own.maxSp}};
            value = values[kind - 8][isPlayer ? 0 : 1];
        }
        PushInt(L, value);
        return 1;
    }
    }
}
int GetVHomunculus(lua_State* L) {
    return GetVOf(L, CMercenaryAI::kHomunculus);
}
int GetVMercenary(lua_State* L) {
    return GetVOf(L, CMercenaryAI::kMercenary);
}

int AttackOf(lua_State* L, int host) {
    const uint32_t id = IdArg(L, 1);
    const uint32_t targetId = IdArg(L, 2);
    const bool homunculus = host == CMercenaryAI::kHomunculus;
    // Neither companion may attack the other.
    if (homunculus ? !IsHomunculusId(id) || IsMercenaryId(targetId)
                   : !IsMercenaryId(id) || IsHomunculusId(targetId))
        return 0;
    CGameActor* actor = WorldActor(id);
    CGameActor* target = WorldActor(targetId);
    if (!actor || !target || IsHiddenState(target->m_effectState))
        return 0;
    const uint32_t delay = uint32_t(homunculus ? g_session.m_homunAIValues.attackDelay
                                               : g_session.m_merAIValues.attackDelay);
    // Lives outside the host, so loading the script again does not shorten the wait.
    uint32_t& last = CMercenaryAI::s_lastAttack[homunculus ? 0 : 1];
    const uint32_t now = platform::timeGetTime();
    // The gap must be larger than the delay: with a delay of 500 and a last request at 1000, 1500
    // is refused and 1501 passes. The time is stored only after sending, so refused calls do not
    // prolong the wait.
    if (now - last <= delay)
        return 0;
    uint8_t packet[11] = {};
    Put32(packet + 2, id);
    Put32(packet + 6, targetId);
    Post(packet, PACKET_CZ_COMPANION_ATTACK);
    last = now;
    return 0;
}
int AttackHomunculus(lua_State* L) {
    return AttackOf(L, CMercenaryAI::kHomunculus);
}
int AttackMercenary(lua_State* L) {
    return AttackOf(L, CMercenaryAI::kMercenary);
}

} // namespace

void RegisterMercenaryAIFunctions(lua_State* L, int kind) {
    const bool homunculus = kind == CMercenaryAI::kHomunculus;
    // GetV and Attack are bound to the kind here, so a script needs no argument to say which
    // companion it drives. The other functions are the same for both kinds.
    const luaL_Reg functions[] = {
        {"GetActors", GetActors},
        {"Trace", Trace},
        {"GetTick", GetTick},
        {"SkillGround", SkillGround},
        {"IsMonster", IsMonster},
        {"TraceAI", TraceAI},
        {"MoveToOwner", MoveToOwner},
        {"Move", Move},
        {"GetMsg", GetMsg},
        {"GetResMsg", GetResMsg},
        {"SkillObject", SkillObject},
        {"GetV", homunculus ? GetVHomunculus : GetVMercenary},
        {"Attack", homunculus ? AttackHomunculus : AttackMercenary},
        {"TraceValue", TraceValue},
    };
    for (const luaL_Reg& f : functions)
        lua_register(L, f.name, f.func);
}

void ResetTraceAI() {
    g_lastTrace.clear();
}
