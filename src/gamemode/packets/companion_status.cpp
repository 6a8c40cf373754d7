// The own homunculus's, mercenary's and further companion's status: their information, single
// changes of their values, and the starvation warning of the homunculus.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "actors/game_actor.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/chat_output.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "session/game_session.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "world/world.h"

namespace {

constexpr size_t kNameField = 24;
constexpr int kActorRefresh = 34, kWndRefresh = 23;
constexpr uint32_t kRed = 0x0000FF, kIntimacyColour = 0xF5F5F5, kFullColour = 0x1EF5F5;
constexpr int kStarvingText = 1018;
// The hungers at which the homunculus's starvation is warned of, once each time.
constexpr int kWarnedHungers[] = {1, 5, 10};
// Staff accounts see the homunculus's intimacy and hunger as they change.
constexpr int kCompanionValuesPrivilege = 3;
constexpr int kHungerMaximum = 100;

// The status types of the single-value changes.
enum StatType {
    kExp = 1,
    kHp = 5,
    kMaxHp = 6,
    kSp = 7,
    kMaxSp = 8,
    kMerceFirstStat = 41,
    kMerceThirdStat = 49,
    kMerceEighthStat = 53,
    kMerceSeventhStat = 165,
    kMerceKills = 189,
    kMerceFaith = 190,
};

// The values 0 to 3 are matched against the type byte of OnHomunChange's packet, so the order must
// not change.
enum HomunChange { kId, kIntimacy, kHunger, kAccessory };

CGameActor* ActorOf(const CGameMode& mode, uint32_t id) {
    return mode.m_world ? mode.m_world->GetActor(id) : nullptr;
}

void CopyName(char (&to)[32], const std::string& name) {
    // At most 24 bytes are copied into 32 that were zeroed before, so the name always ends in a
    // zero.
    std::memset(to, 0, sizeof to);
    std::memcpy(to, name.data(), std::min(name.size(), kNameField));
}

void LayOutHomunWnd() {
    if (UIWindow* window = g_windowMgr.GetWindow(kHomunInfoWnd))
        window->Invalidate();
}

// The gauges read m_homunInfo, the AI script its own copies.
void SetHomunHp(int hp) {
    // Slots 0 to 3 of m_homunInfo are HP, maximum HP, SP and maximum SP; 4 and 5 are hunger and
    // its maximum. The setters write both copies at once, so a direct write to one would let
    // gauges and script disagree.
    g_session.m_homunInfo[0] = g_session.m_homunAIValues.hp = hp;
}
void SetHomunMaxHp(int hp) {
    g_session.m_homunInfo[1] = g_session.m_homunAIValues.maxHp = hp;
}
void SetHomunSp(int sp) {
    g_session.m_homunInfo[2] = g_session.m_homunAIValues.sp = sp;
}
void SetHomunMaxSp(int sp) {
    g_session.m_homunInfo[3] = g_session.m_homunAIValues.maxSp = sp;
}
void SetHomunHunger(int hunger) {
    // Hunger has no copy among the script's values. The maximum is rewritten with it, since no
    // packet supplies one.
    g_session.m_homunInfo[4] = hunger;
    g_session.m_homunInfo[5] = kHungerMaximum;
}

void SetMerceHp(int hp) {
    // m_merInfo follows the same order as the homunculus's first four slots.
    g_session.m_merInfo[0] = g_session.m_merAIValues.hp = hp;
}
void SetMerceMaxHp(int hp) {
    g_session.m_merInfo[1] = g_session.m_merAIValues.maxHp = hp;
}
void SetMerceSp(int sp) {
    g_session.m_merInfo[2] = g_session.m_merAIValues.sp = sp;
}
void SetMerceMaxSp(int sp) {
    g_session.m_merInfo[3] = g_session.m_merAIValues.maxSp = sp;
}

void WarnOfStarving(int hunger) {
    // Only an exact hit warns: a drop from 11 to 9 passes 10 silently. The last warned value is
    // kept, so 10, 9, 10 warns once, while 10, 5, 10 warns three times.
    CGameSession::HomunStatus& homun = g_session.m_homunStatus;
    if (std::find(std::begin(kWarnedHungers), std::end(kWarnedHungers), hunger) ==
            std::end(kWarnedHungers) ||
        hunger == homun.lastHungerWarning)
        return;
    PrintChatLine(GetMsgStr(kStarvingText), kRed);
    homun.lastHungerWarning = hunger;
}

void ShowToStaff(const char* format, int value, uint32_t colour) {
    // The format must hold exactly one integer directive, as a single value is passed.
    if (g_session.IsPrivilegedAccount(kCompanionValuesPrivilege))
        PrintChatLine(FormatChecked(format, {value}), colour);
}

// The actor must not be null; OnHomunChange tests it. Zero takes the accessory off and puts back
// the body sprite of the actor's job, while another value is only recorded.
void ChangeHomunAccessory(CGameActor* actor, uint32_t homunId, int value) {
    if (value != 0) {
        g_session.m_homunStatus.accessory = value;
    } else {
        g_session.m_homunStatus.accessory = 0;
        actor->SetBodySprite(actor->SpriteJobOf());
    }
    if (g_session.IsMyHomunculus(int(homunId)))
        LayOutHomunWnd();
}

// One value of the mercenary a status type selects; null for the others.
int* MerceValue(int type) {
    CGameSession::MerceStatus& merce = g_session.m_merceStatus;
    // The pointer leads into the session's own status, so the caller changes the value by writing
    // through it. Only four of the eight stats have a type here, and the numbers do not follow the
    // index: 53 is stats[7] but 165 is stats[6].
    switch (type) {
    case kMerceFirstStat:
        return &merce.stats[0];
    case kMerceThirdStat:
        return &merce.stats[2];
    case kMerceEighthStat:
        return &merce.stats[7];
    case kMerceSeventhStat:
        return &merce.stats[6];
    case kMerceKills:
        return &merce.killCount;
    case kMerceFaith:
        return &merce.faith;
    default:
        return nullptr;
    }
}

void TellCompanionActor(CGameMode& mode) {
    if (CGameActor* actor = ActorOf(mode, uint32_t(g_session.m_fourthCompanionId)))
        actor->SendMsg(nullptr, kActorRefresh, g_session.m_fourthInfo[0], g_session.m_fourthInfo[1],
                       0, 0);
}

} // namespace

void OnHomunInfo(CGameMode&, const PacketIn& packet) {
    CGameSession::HomunStatus& homun = g_session.m_homunStatus;
    // The name fills bytes 2 to 25, so the flags sit at 26 and the 16-bit fields after them start
    // at odd offsets, from the level at 27.
    CopyName(g_session.m_homunName, packet.Text(2, kNameField));
    // The cast restores the sign: 0xFFFF is stored as -1, not 65535.
    homun.intimacy = int16_t(packet.U16(31));
    homun.accessory = packet.U16(33);
    homun.flags = packet.U8(26);
    for (size_t i = 0; i < 8; ++i)
        homun.stats[i] = int16_t(packet.U16(35 + 2 * i));
    homun.level = int16_t(packet.U16(27));
    SetHomunHp(int16_t(packet.U16(51)));
    g_session.RelayoutFrameWnd3();
    // The packet holds HP, maximum HP, SP and maximum SP at 51, 53, 55 and 57, but SP is set
    // before maximum HP, so the offsets do not rise with the lines.
    SetHomunSp(int16_t(packet.U16(55)));
    g_session.RelayoutFrameWnd3();
    SetHomunMaxHp(int16_t(packet.U16(53)));
    g_session.RelayoutFrameWnd3();
    SetHomunMaxSp(int16_t(packet.U16(57)));
    g_session.RelayoutFrameWnd3();
    homun.exp = int32_t(packet.U32(59));
    g_session.RelayoutFrameWnd3();
    homun.maxExp = int32_t(packet.U32(63));
    g_session.RelayoutFrameWnd3();
    const int hunger = int16_t(packet.U16(29));
    SetHomunHunger(hunger);
    g_session.RelayoutFrameWnd3();
    g_session.m_homunSkillPoint = int16_t(packet.U16(67));
    g_session.InvalidateStatusWindows();
    g_session.m_homunAIValues.attackRange = int16_t(packet.U16(69));
    // Refreshed after the skill points are stored, so that the window can draw the new number.
    if (UIWindow* skills = g_windowMgr.GetWindow(kHomunSkillListWnd))
        skills->SendMsg(nullptr, kWndRefresh, 0, 0, 0, 0);
    WarnOfStarving(hunger);
}

void OnHomunChange(CGameMode& mode, const PacketIn& packet) {
    const int type = int8_t(packet.U8(3));
    const uint32_t homunId = packet.U32(4);
    const int value = int32_t(packet.U32(8));
    CGameActor* actor = ActorOf(mode, homunId);
    switch (type) {
    case kId:
        // The id is kept even when the actor is not in the world yet; the map flag and the type
        // need the actor. The intimacy and hunger changes set the type again whenever they find
        // it.
        g_session.m_homunId = int(homunId);
        if (actor) {
            g_session.m_isHomunculusOnMap = 1;
            g_session.m_homunType = actor->SpriteJobOf();
        }
        break;
    case kIntimacy:
        g_session.m_homunStatus.intimacy = value;
        if (actor)
            g_session.m_homunType = actor->SpriteJobOf();
        LayOutHomunWnd();
        ShowToStaff("%d", value, kIntimacyColour);
        break;
    case kHunger:
        SetHomunHunger(value);
        g_session.RelayoutFrameWnd3();
        if (actor)
            g_session.m_homunType = actor->SpriteJobOf();
        LayOutHomunWnd();
        ShowToStaff("Full : %d", value, kFullColour);
        break;
    case kAccessory:
        // Without an actor the change is ignored, because taking an accessory off needs a sprite
        // to reset.
        if (actor)
            ChangeHomunAccessory(actor, homunId, value);
        break;
    default:
        break;
    }
}

void OnHomunStatChange(CGameMode&, const PacketIn& packet) {
    const int value = int32_t(packet.U32(4));
    // Maximum HP and SP are not handled here; they arrive through OnHomunInfo. Values are 32 bits
    // wide, while OnHomunInfo reads 16.
    switch (packet.U16(2)) {
    case kHp:
        SetHomunHp(value);
        g_session.RelayoutFrameWnd3();
        break;
    case kSp:
        SetHomunSp(value);
        g_session.RelayoutFrameWnd3();
        break;
    case kExp:
        g_session.m_homunStatus.exp = value;
        g_session.RelayoutFrameWnd3();
        break;
    default:
        break;
    }
    g_session.RelayoutFrameWnd3();
}

void OnMerceInfo(CGameMode& mode, const PacketIn& packet) {
    CGameSession::MerceStatus& merce = g_session.m_merceStatus;
    // Fresh information starts with an empty skill list; nothing in this function fills it again.
    g_session.m_merceSkillList.clear();
    const uint32_t merceId = packet.U32(2);
    CGameActor* actor = ActorOf(mode, merceId);
    g_session.m_merId = int(merceId);
    // Opens the way for OnMerceStatChange, which ignores changes until this is set.
    merce.valid = 1;
    if (actor)
        merce.spriteJob = actor->SpriteJobOf();
    CopyName(g_session.m_merceName, packet.Text(22, kNameField));
    // The eight stats fill bytes 6 to 21, directly before the name at 22.
    for (size_t i = 0; i < 8; ++i)
        merce.stats[i] = int16_t(packet.U16(6 + 2 * i));
    merce.level = int16_t(packet.U16(46));
    SetMerceHp(int32_t(packet.U32(48)));
    g_session.RelayoutFrameWnd4();
    // As with the homunculus, SP from 56 is set before maximum HP from 52.
    SetMerceSp(int32_t(packet.U32(56)));
    g_session.RelayoutFrameWnd4();
    SetMerceMaxHp(int32_t(packet.U32(52)));
    g_session.RelayoutFrameWnd4();
    SetMerceMaxSp(int32_t(packet.U32(60)));
    g_session.RelayoutFrameWnd4();
    merce.faith = int16_t(packet.U16(68));
    merce.summonCount = int32_t(packet.U32(70));
    merce.killCount = int32_t(packet.U32(74));
    g_session.m_merAIValues.attackRange = int16_t(packet.U16(78));
    merce.expireTime = packet.U32(64);
}

void OnMerceStatChange(CGameMode&, const PacketIn& packet) {
    if (!g_session.m_merceStatus.valid)
        return;
    const int type = packet.U16(2);
    const int value = int32_t(packet.U32(4));
    switch (type) {
    case kHp:
        SetMerceHp(value);
        break;
    case kMaxHp:
        SetMerceMaxHp(value);
        break;
    case kSp:
        SetMerceSp(value);
        break;
    case kMaxSp:
        SetMerceMaxSp(value);
        break;
    default:
        // HP and SP types are taken by the cases above; the stats, kills and faith are looked up
        // here, and an unknown type yields null and changes nothing.
        if (int* field = MerceValue(type))
            *field = value;
        break;
    }
    g_session.RelayoutFrameWnd4();
}

void OnCompanionStatus(CGameMode& mode, const PacketIn& packet) {
    g_session.m_fourthCompanionId = int32_t(packet.U32(2));
    // The four values lie at 6, 10, 14 and 18, in the order HP, maximum HP, SP, maximum SP that
    // OnCompanionStatChange relies on.
    for (size_t i = 0; i < 4; ++i)
        g_session.m_fourthInfo[i] = int32_t(packet.U32(6 + 4 * i));
    TellCompanionActor(mode);
}

void OnCompanionStatChange(CGameMode& mode, const PacketIn& packet) {
    // An id of -1 stands for no companion, so there is nothing to change.
    if (g_session.m_fourthCompanionId == -1)
        return;
    const int value = int32_t(packet.U32(4));
    switch (packet.U16(2)) {
    case kHp:
        g_session.m_fourthInfo[0] = value;
        break;
    case kMaxHp:
        g_session.m_fourthInfo[1] = value;
        break;
    case kSp:
        g_session.m_fourthInfo[2] = value;
        break;
    case kMaxSp:
        g_session.m_fourthInfo[3] = value;
        break;
    default:
        break;
    }
    TellCompanionActor(mode);
}
