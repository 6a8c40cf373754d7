// Actors in view move, slide, turn and vanish; one map cell changes its type; the answer to the
// time request sets, then corrects, the server clock and measures the reply delay.

#include "actors/entry_records.h"
#include "actors/game_actor.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "common/client_locale.h"
#include "files/altitude.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/packed_cells.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "platform/clock.h"
#include "platform/code_page_convert.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/pet_monster_talk.h"
#include "session/state_bits.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/items/merchant_item_shop_wnd.h"
#include "world/world.h"

using ActorMovePath = ActorMoveInfo;

namespace {

// Applies the server's word on where actors are, and keeps the clock their moves are timed by.
// Both move packets are read into the same path record and go through one helper, which adjusts
// the server time before the actor gets the path. A vanish packet branches on its reason: death
// leaves the actor in the world and, for the own account id, also runs the steps of the player's
// own death, while every other reason removes the actor. Replies to the time request depend on the
// reply count and last ping time held in the mode.
enum VanishType : uint8_t { kOutOfSight = 0, kDied = 1, kLoggedOut = 2, kTeleported = 3 };

constexpr int kOwnDeathMsg = 13;
constexpr int kHeadDirMsg = 100;
constexpr int kMessengerForget = 6;
constexpr int kLogoutEffect = 314, kLogoutEffectLife = 600;
constexpr int kTeleportEffect = 304, kTeleportEffectLife = 300;
constexpr int kDeathBoxService = 4;
constexpr int kDeathBoxText = 695;
constexpr int kPetDiedSituation = 3;
constexpr int kPetHungerValue = 1, kPetIntimacyValue = 2;
constexpr int kJob565 = 565;
// Closed when the player dies: the quit, dialog and shop windows.
constexpr int kClosedOnDeath[] = {kQuitWnd,     kSayDialogWnd,    kChooseWnd,  kChooseSellBuyWnd,
                                  kItemShopWnd, kItemPurchaseWnd, kItemSellWnd};

// The local player for the own account id, else the world's actor.
CGameActor* FindActor(CGameMode& mode, uint32_t id) {
    if (!mode.m_world)
        return nullptr;
    if (id == g_session.m_accountId && mode.m_world->m_player)
        return mode.m_world->m_player;
    return mode.m_world->GetActor(id);
}

// The start time is passed in by value because the two move packets keep it in different places,
// at 12 for other actors and at 2 for the player; the packed cells start at moveAt.
ActorMovePath ReadPath(const PacketIn& packet, size_t moveAt, uint32_t startTime) {
    const PackedMove m = ReadPackedMove(packet, moveAt);
    ActorMovePath path;
    path.moveStartTime = int32_t(startTime);
    path.x0 = m.x0;
    path.y0 = m.y0;
    path.subX0 = m.subX;
    path.subY0 = m.subY;
    path.x1 = m.x1;
    path.y1 = m.y1;
    return path;
}

// The clock is adjusted even when the actor is not found, so a move of an unknown actor still
// counts for the time. The message carries the address of the caller's local path, which is gone
// once the handler returns.
void Move(CGameActor* actor, ActorMovePath& path) {
    g_session.AdjustServerTime(uint32_t(path.moveStartTime));
    if (actor)
        actor->SendMsg(nullptr, AM_MOVE, reinterpret_cast<intptr_t>(&path), 0, 0, 0);
}

// The two slide packets share one layout and differ only in this flag, which goes out as the
// message's last value.
void Slide(CGameMode& mode, const PacketIn& packet, int flag) {
    CGameActor* actor = FindActor(mode, packet.U32(2));
    if (!actor)
        return;
    const int16_t x = int16_t(packet.U16(6)), y = int16_t(packet.U16(8));
    actor->SendMsg(nullptr, AM_SLIDE_TO_CELL, x, y, 0, flag);
}

void ForgetInMessenger(uint32_t id) {
    if (UIWindow* messenger = g_windowMgr.GetWindow(kMessengerGroupWnd))
        messenger->SendMsg(nullptr, kMessengerForget, kMessengerGroupWnd, intptr_t(id), 0, 0);
}

// Needs a world: OnActorVanish returns early without one, which is why the helpers from here on
// use it unchecked. The cell is given up only if RemoveActor reports success, so an unknown id
// sends no message.
void RemoveFromWorld(CGameMode& mode, uint32_t id) {
    if (mode.m_world->RemoveActor(id))
        mode.SendMsg(MM_REMOVE_ACTOR_CELL, intptr_t(id), 0, 0, 0);
}

// Both ends of the job range count: 1001 and 3998 give up their cell, while 3999 does so only if
// one of the other tests holds.
bool LeavesItsCellWhenDying(const CGameActor* actor) {
    const int job = actor->SpriteJobOf();
    return (job >= 1001 && job <= 3998) || actor->m_objectType == 9 || IsHomunculusJob(job) ||
           job == kJob565;
}

// A pet id of -1, or a pet not in the world, ends this quietly. Otherwise two requests go out: a
// talk line chosen by the pet's job and hunger, then an emotion chosen by hunger and intimacy.
void AskPetToMourn(CGameMode& mode) {
    CGameActor* pet =
        g_session.m_petId == -1 ? nullptr : mode.m_world->GetActor(uint32_t(g_session.m_petId));
    if (!pet)
        return;
    const int hunger = GetPetLevel100(g_session.m_petValues[kPetHungerValue]);
    const int intimacy = GetPetLevel1000(g_session.m_petValues[kPetIntimacyValue]);
    mode.SendMsg(MM_REQ_PET_ACT,
                 g_session.GetPetTalkId(pet->SpriteJobOf(), kPetDiedSituation, hunger), 0, 0, 0);
    mode.SendMsg(MM_REQ_PET_ACT, g_session.GetPetEmotion(hunger, intimacy, kPetDiedSituation), 0, 0,
                 0);
}

void OwnDeath(CGameMode& mode) {
    if (CPlayer* player = mode.m_world->m_player) {
        player->SendMsg(nullptr, kOwnDeathMsg, 0, 0, 0, 0);
        // Sent to the local player directly, so it hears of its death whether or not Died found an
        // actor under the account id.
        player->SendMsg(nullptr, AM_DEAD, 0, 0, 0, 0);
    }
    mode.m_isNpcTalking = 1;
    mode.m_isPlayerDead = 1;
    for (int window : kClosedOnDeath)
        g_windowMgr.DeleteWindow(window);
    AskPetToMourn(mode);
    // On this service a message box takes the place of the kEscOptionWnd handling below.
    if (g_serviceType == kDeathBoxService) {
        g_windowMgr.ErrorMsg(GetMsgStr(kDeathBoxText), 0, 1, 0, 0, CodePageLiteral("메시지", 949));
    } else if (g_windowMgr.GetWindow(kEscOptionWnd)) {
        g_windowMgr.DeleteWindow(kEscOptionWnd);
    } else {
        g_windowMgr.MakeWindow(kEscOptionWnd);
    }
}

void Died(CGameMode& mode, uint32_t id) {
    if (CGameActor* actor = mode.m_world->GetActor(id)) {
        CPlayer* player = mode.m_world->m_player;
        // A dead actor must not stay the player's target, so the id is dropped before the actor is
        // told.
        if (player && player->m_targetId == id)
            player->m_targetId = 0;
        actor->SendMsg(nullptr, AM_DEAD, 0, 0, 0, 0);
        // The body stays in the world; only its cell is given up.
        if (LeavesItsCellWhenDying(actor))
            mode.SendMsg(MM_REMOVE_ACTOR_CELL, intptr_t(id), 0, 0, 0);
    }
    // Stands outside the lookup above, so the own death is handled even when GetActor finds
    // nothing for the account id.
    if (id == g_session.m_accountId)
        OwnDeath(mode);
}

// A stall whose owner has logged out has nothing left to sell: its windows close.
void CloseStallOf(CGameMode& mode, uint32_t id) {
    // The cast gives null both for a window that is not open and for one of another class, so a
    // single test covers the two.
    const auto* shop =
        dynamic_cast<UIMerchantItemShopWnd*>(g_windowMgr.GetWindow(kMerchantItemShopWnd));
    if (!shop || uint32_t(shop->m_ownerId) != id)
        return;
    mode.SendMsg(MM_CLOSE_TRADE_WINDOWS, 0, 0, 0, 0);
    g_session.ClearMerchantTradeLists();
}

} // namespace

void OnActorMove(CGameMode& mode, const PacketIn& packet) {
    ActorMovePath path = ReadPath(packet, 6, packet.U32(12));
    Move(FindActor(mode, packet.U32(2)), path);
}

void OnPlayerMove(CGameMode& mode, const PacketIn& packet) {
    // This packet names no actor; the path always goes to the local player.
    ActorMovePath path = ReadPath(packet, 6, packet.U32(2));
    Move(mode.m_world ? mode.m_world->m_player : nullptr, path);
}

void OnActorSlide(CGameMode& mode, const PacketIn& packet) {
    Slide(mode, packet, 0);
}

void OnActorSlide2(CGameMode& mode, const PacketIn& packet) {
    Slide(mode, packet, 1);
}

void OnActorTurn(CGameMode& mode, const PacketIn& packet) {
    CGameActor* actor = FindActor(mode, packet.U32(2));
    if (!actor)
        return;
    const int dir = packet.U8(8);
    // Directions are eighths of a turn, offset by half a turn and kept below 360: 0 gives 180, 4
    // gives 0 and 6 gives 90.
    actor->m_roty = float((dir * 45 + 180) % 360);
    actor->SendMsg(nullptr, kHeadDirMsg, int16_t(packet.U16(6)), 0, 0, 0);
}

void OnActorVanish(CGameMode& mode, const PacketIn& packet) {
    const uint32_t id = packet.U32(2);
    // Done before the world is checked and for every reason, death included. The plain name in
    // m_actorNames is not touched here.
    mode.m_actorNameInfo.erase(int(id));
    if (!mode.m_world)
        return;
    CGameActor* actor = mode.m_world->GetActor(id);
    switch (packet.U8(6)) {
    case kOutOfSight:
        if (actor) {
            actor->SendMsg(nullptr, AM_LEAVE, 0, 0, 0, 0);
            mode.SendMsg(MM_REMOVE_ACTOR_CELL, intptr_t(id), 0, 0, 0);
        }
        RemoveFromWorld(mode, id);
        ForgetInMessenger(id);
        return;
    case kDied:
        Died(mode, id);
        return;
    case kLoggedOut:
        // The effect takes its place from the actor, so it has to start before RemoveFromWorld,
        // after which the pointer must not be used.
        if (actor)
            mode.SpawnEffectLauncher(kLogoutEffect, actor->m_pos, kLogoutEffectLife);
        CloseStallOf(mode, id);
        RemoveFromWorld(mode, id);
        return;
    case kTeleported:
        // An actor with this state bit set goes without the effect, but is removed all the same.
        if (actor && !IsStateBit6(actor->m_effectState))
            mode.SpawnEffectLauncher(kTeleportEffect, actor->m_pos, kTeleportEffectLife);
        RemoveFromWorld(mode, id);
        ForgetInMessenger(id);
        return;
    default:
        RemoveFromWorld(mode, id);
        return;
    }
}

void OnCellType(CGameMode& mode, const PacketIn& packet) {
    C3dAttr* grid = mode.m_world ? mode.m_world->m_attr : nullptr;
    if (!grid)
        return;
    if (AttrCell* cell = grid->GetCell(int16_t(packet.U16(2)), int16_t(packet.U16(4))))
        cell->type = int16_t(packet.U16(6));
}

void OnServerTime(CGameMode& mode, const PacketIn& packet) {
    const uint32_t serverTime = packet.U32(2);
    // The first reply has nothing to correct and sets the clock outright; later ones only adjust
    // it. The count must therefore go up after this test.
    if (mode.m_timeReplyCount == 0)
        g_session.SetServerTime(serverTime);
    else
        g_session.AdjustServerTime(serverTime);
    ++mode.m_timeReplyCount;
    // A request sent at 5000 and answered at 5080 adds a sample of 80 milliseconds.
    g_session.AddPingSample(platform::timeGetTime() - mode.m_lastPingTime);
}
