/*
 * Creates message effects and puts them in the world's object list. The three public makers differ
 * only in how they pick sprite, action and type: by table row, by the fixed plain message row, or
 * by asking a Lua script for an emotion's action. They all end in one helper that allocates,
 * initialises and registers the effect. The result is null when there is no world or allocation
 * fails, so callers must check it before use.
 */
#include "actors/msg_effect.h"
#include "app/lua_host.h"
#include "gamemode/game_mode.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "world/world.h"

#include <iterator>
#include <new>

namespace {

// The sprite files are named in the data archives' code page.
constexpr int kResCodePage = 949;

// One table row: the sprite and act file names, the action passed with the show message, and the
// type passed with the owner message. Rows can share files and differ only in the numbers, as the
// emotion.spr rows do.
struct MsgEffectKind {
    const char* spr;
    const char* act;
    int action;
    int type;
};

// Request kinds 0 to 52; 15 is the plain message sprite that every unknown kind also gets.
constexpr MsgEffectKind kMsgEffectKinds[] = {
    {"이팩트\\mvp.spr", "이팩트\\mvp.act", 0, 2},
    {"이팩트\\손수레.spr", "이팩트\\손수레.act", 0, 3},
    {"이팩트\\emotion.spr", "이팩트\\emotion.act", 8, 4},
    {"이팩트\\얼음땡.spr", "이팩트\\얼음땡.act", 0, 5},
    {"이팩트\\얼음땡.spr", "이팩트\\얼음땡.act", 1, 6},
    {"이팩트\\smoke.spr", "이팩트\\smoke.act", 0, 6},
    {"이팩트\\Status-curse.spr", "이팩트\\Status-curse.act", 0, 7},
    {"이팩트\\Status-sleep.spr", "이팩트\\Status-sleep.act", 0, 8},
    {"이팩트\\Status-stun.spr", "이팩트\\Status-stun.act", 0, 9},
    {"이팩트\\emotion.spr", "이팩트\\emotion.act", 10, 10},
    {"이팩트\\msg.spr", "이팩트\\msg.act", 1, 11},
    {"이팩트\\msg.spr", "이팩트\\msg.act", 2, 12},
    {"이팩트\\msg.spr", "이팩트\\msg.act", 2, 15},
    {"이팩트\\msg.spr", "이팩트\\msg.act", 3, 17},
    {"이팩트\\매.spr", "이팩트\\매.act", 0, 18},
    {"이팩트\\msg.spr", "이팩트\\msg.act", 0, 0},
    {"이팩트\\손수레1.spr", "이팩트\\손수레1.act", 0, 3},
    {"이팩트\\손수레2.spr", "이팩트\\손수레2.act", 0, 3},
    {"이팩트\\손수레3.spr", "이팩트\\손수레3.act", 0, 3},
    {"이팩트\\손수레4.spr", "이팩트\\손수레4.act", 0, 3},
    {"이팩트\\msg.spr", "이팩트\\msg.act", 1, 24},
    {"이팩트\\슈노손수레.spr", "이팩트\\슈노손수레.act", 0, 3},
    {"이팩트\\bluemsg.spr", "이팩트\\msg.act", 2, 25},
    {"이팩트\\매2.spr", "이팩트\\매2.act", 0, 18},
    {"이팩트\\매.spr", "이팩트\\베이비매.act", 0, 18},
    {"이팩트\\손수레.spr", "이팩트\\베이비손수레.act", 0, 3},
    {"이팩트\\손수레1.spr", "이팩트\\베이비손수레1.act", 0, 3},
    {"이팩트\\손수레2.spr", "이팩트\\베이비손수레2.act", 0, 3},
    {"이팩트\\손수레3.spr", "이팩트\\베이비손수레3.act", 0, 3},
    {"이팩트\\손수레4.spr", "이팩트\\베이비손수레4.act", 0, 3},
    {"이팩트\\슈노손수레.spr", "이팩트\\베이비슈노손수레.act", 0, 3},
    {"cursors.spr", "cursors.act", 10, 26},
    {"몬스터\\demon_pungus.spr", "몬스터\\demon_pungus.act", 0, 18},
    {"몬스터\\explosion.spr", "몬스터\\explosion.act", 0, 18},
    {"몬스터\\lude.spr", "몬스터\\lude.act", 0, 18},
    {"몬스터\\워그.spr", "몬스터\\워그.act", 0, 27},
    {"이팩트\\emotion.spr", "이팩트\\emotion.act", 80, 28},
    {"이팩트\\emotion.spr", "이팩트\\emotion.act", 81, 28},
    {"이팩트\\emotion.spr", "이팩트\\emotion.act", 82, 29},
    {"이팩트\\emotion.spr", "이팩트\\emotion.act", 83, 29},
    {"이팩트\\emotion.spr", "이팩트\\emotion.act", 84, 30},
    {"이팩트\\emotion.spr", "이팩트\\emotion.act", 85, 30},
    {"몬스터\\워그.spr", "몬스터\\베이비워그.act", 0, 31},
    {"이팩트\\shield.spr", "이팩트\\shield.act", 0, 32},
    {"이팩트\\costumebody.spr", "이팩트\\costumebody.act", 0, 33},
    {"이팩트\\손수레5.spr", "이팩트\\손수레5.act", 0, 3},
    {"이팩트\\손수레5베이비.spr", "이팩트\\손수레5베이비.act", 0, 3},
    {"이팩트\\손수레6.spr", "이팩트\\손수레6.act", 0, 3},
    {"이팩트\\손수레6베이비.spr", "이팩트\\손수레6베이비.act", 0, 3},
    {"이팩트\\손수레7.spr", "이팩트\\손수레7.act", 0, 3},
    {"이팩트\\손수레7베이비.spr", "이팩트\\손수레7베이비.act", 0, 3},
    {"이팩트\\손수레8.spr", "이팩트\\손수레8.act", 0, 3},
    {"이팩트\\손수레8베이비.spr", "이팩트\\손수레8베이비.act", 0, 3},
};
// Doubles as an index into the table above, so inserting a row before it would shift both the
// fallback and the sprite used by MakeMsgSprite.
constexpr int kPlainMsgKind = 15;
constexpr int kNumberBubbleType = 13;
constexpr int kEmotionType = 1;

// The returned reference points into the constant table, so it stays valid for the whole run.
const MsgEffectKind& KindOf(int kind) {
    // The size is cast to int to keep the comparison signed. With 53 rows, 52 is the last kind
    // accepted as is, while 53 and -1 both become 15.
    if (kind < 0 || kind >= int(std::size(kMsgEffectKinds)))
        kind = kPlainMsgKind;
    return kMsgEffectKinds[kind];
}

// Made, given its owner and kind, shown and handed to the world.
CMsgEffect* StartMsgEffect(CWorld* world, uint32_t ownerId, int type, const Vector3d& pos,
                           const char* spr, const char* act, int action) {
    if (!world)
        return nullptr;
    auto* effect = new (std::nothrow) CMsgEffect;
    if (!effect)
        return nullptr;
    // The owner and type go in before the show message, and the effect joins the world's list only
    // after both, so the list never receives a half-initialised one.
    effect->SendMsg(nullptr, CMsgEffect::kMsgSetOwner, intptr_t(ownerId), type, 0, 0);
    // The position travels as an address inside an integer parameter, so the receiver has to cast
    // it back to a Vector3d pointer.
    effect->SendMsg(nullptr, CMsgEffect::kMsgShow, reinterpret_cast<intptr_t>(&pos),
                    reinterpret_cast<intptr_t>(CodePageLiteral(spr, kResCodePage)),
                    reinterpret_cast<intptr_t>(CodePageLiteral(act, kResCodePage)), action);
    world->m_objects.push_back(effect);
    return effect;
}

} // namespace

CMsgEffect* CGameMode::MakeMsgEffect(int kind, const Vector3d& pos, uint32_t ownerId) {
    const MsgEffectKind& k = KindOf(kind);
    return StartMsgEffect(m_world.get(), ownerId, k.type, pos, k.spr, k.act, k.action);
}

// Borrows only the file names from the plain message row; type 13 and action 0 are passed
// explicitly, so the row's own type is ignored.
CMsgEffect* CGameMode::MakeMsgSprite(const Vector3d& pos, uint32_t argbColor, uint32_t ownerId) {
    const MsgEffectKind& k = KindOf(kPlainMsgKind);
    CMsgEffect* effect =
        StartMsgEffect(m_world.get(), ownerId, kNumberBubbleType, pos, k.spr, k.act, 0);
    // The colour is split from the top byte down, alpha first: 0x80FF4020 gives 128, 255, 64, 32.
    // The top byte needs no mask because the value is unsigned and 32 bits wide.
    if (effect)
        effect->SetColor(int(argbColor >> 24), int(argbColor >> 16 & 0xFF),
                         int(argbColor >> 8 & 0xFF), int(argbColor & 0xFF));
    return effect;
}

CMsgEffect* CGameMode::MakeEmotionEffect(const Vector3d& pos, int emotion, uint32_t ownerId) {
    int action = 0;
    // The order of the tests matters: a null host skips the call, and the action is examined only
    // after the call succeeds. A missing host, a failed call or a negative answer all end in
    // action 0, so the effect is still made.
    if (!g_session.m_luaHost ||
        !LuaCall(g_session.m_luaHost, DataScript::GetEmotionAction, "d>d", emotion, &action) ||
        action < 0)
        action = 0;
    return StartMsgEffect(m_world.get(), ownerId, kEmotionType, pos, "이팩트\\emotion.spr",
                          "이팩트\\emotion.act", action);
}
