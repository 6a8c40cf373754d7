// The own character's numbers as the zone server sends them: speed, HP and SP, levels,
// experience, money, weight, stats and their raise costs, the derived combat values, with the
// feedback that goes with a change (level-up sound, effects and notices, weight lines, ban
// notices, recovery numbers and the stat calculation dump).

#include <algorithm>
#include <cstdint>
#include <string>

#include "actors/actor_messages.h"
#include "actors/player.h"
#include "app/mode_messages.h"
#include "app/sound_play_wave.h"
#include "app/window_mgr_messages.h"
#include "common/random.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/packet_actors.h"
#include "gamemode/packets/zone_dispatch.h"
#include "net/packet_fields.h"
#include "replay/replay_mgr.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "session/pet_monster_talk.h"
#include "text/msg_format.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/character/basic_info_wnd.h"
#include "world/world.h"

namespace {

// What a parameter id names and which packets may set it.
enum class CharValue : uint8_t {
    // The answer of ValueOf for an id without a row, such as 10, 19 or 21.
    kNone,
    kMoveSpeed,
    kBaseExp,
    kJobExp,
    kParam3,
    kManner,
    kHp,
    kMaxHp,
    kSp,
    kMaxSp,
    kStatusPoints,
    kBaseLevel,
    kSkillPoints,
    kStat, // 13-18
    kMoney,
    kBaseExpNext,
    kJobExpNext,
    kWeight,
    kMaxWeight,
    kRaiseCost, // 32-37
    kDerived,   // 41-54
    kJobLevel,
    kBanNotice,
};

// Both ends belong to the range, and a single id is written as a range of one.
struct CharValueRow {
    int first, last;
    CharValue value;
};

constexpr CharValueRow kCharValues[] = {
    {0, 0, CharValue::kMoveSpeed},     {1, 1, CharValue::kBaseExp},
    {2, 2, CharValue::kJobExp},        {3, 3, CharValue::kParam3},
    {4, 4, CharValue::kManner},        {5, 5, CharValue::kHp},
    {6, 6, CharValue::kMaxHp},         {7, 7, CharValue::kSp},
    {8, 8, CharValue::kMaxSp},         {9, 9, CharValue::kStatusPoints},
    {11, 11, CharValue::kBaseLevel},   {12, 12, CharValue::kSkillPoints},
    {13, 18, CharValue::kStat},        {20, 20, CharValue::kMoney},
    {22, 22, CharValue::kBaseExpNext}, {23, 23, CharValue::kJobExpNext},
    {24, 24, CharValue::kWeight},      {25, 25, CharValue::kMaxWeight},
    {32, 37, CharValue::kRaiseCost},   {41, 54, CharValue::kDerived},
    {55, 55, CharValue::kJobLevel},    {60, 60, CharValue::kBanNotice},
};

// Subtracted from an id to get its array index: id 15 is stat 2, id 34 is raise cost 2 and id 41
// is derived value 0.
constexpr int kFirstStat = 13, kFirstCost = 32, kFirstDerived = 41;

CharValue ValueOf(int varId) {
    for (const CharValueRow& row : kCharValues)
        if (varId >= row.first && varId <= row.last)
            return row.value;
    return CharValue::kNone;
}

constexpr int kStatusWndRefresh = 35;
constexpr int kMessengerMaxHp = 6;
constexpr int kPrivilegeExpLine = 2;
constexpr uint32_t kExpLineColour = 0xF51EF5;
constexpr uint32_t kYellow = 0x00FFFF, kRed = 0x0000FF, kCyan = 0xFFFF00, kGreenish = 0x00FF37;
constexpr int kWeightChannel = 7;
constexpr int kMannerBanText = 664, kMannerFreeText = 665, kBanNoticeText = 858;
constexpr int kWeight50Up = 306, kWeight90Up = 307, kWeight50Down = 308, kWeight90Down = 309;
constexpr int kBanEmotion = 34;
constexpr int kLowHpPercent = 25, kPetTalkChance = 50;
constexpr int kPetLowHpSituation = 2, kPetLevelUpSituation = 6;
constexpr int kPetHungerValue = 1, kPetIntimacyValue = 2;
constexpr int kHpRecoveryKind = 5, kSpRecoveryKind = 7;
constexpr int kHpEffect = 331, kSpEffect = 332;
constexpr uint32_t kNumberColourTag = 114;
constexpr int kLevelUpEffect = 371, kLevelUpEffectHigh = 338, kLevelUpEffectDoram = 582;
constexpr int kJobLevelUpEffect = 158, kJobLevelUpEffectHigh = 337, kJobLevelHigh = 50;
constexpr int kBanNoticeLimit = -60;

struct NumberColour {
    int effect;
    uint32_t colour;
};

// The numbers shown with these effects, in 0xAARRGGBB.
constexpr NumberColour kNumberColours[] = {
    {331, 0xFF00FF00}, {657, 0xFF00FF00}, {332, 0xFF0000FF}, {658, 0xFF0000FF}, {659, 0xFFFF0000},
    {660, 0xFFFF00FF}, {661, 0xFF000000}, {662, 0xFFFFFFFF}, {663, 0xFFFFFF00}, {664, 0xFFFF55B1},
};

// The text is passed as a bare pointer inside an integer, so the string must live until the call
// returns. Unlike ChatLine, this does not ask for the chat window to be shown first.
void Line(const std::string& text, uint32_t colour, int channel = 0) {
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(text.c_str()), colour, channel,
                        0);
}

void ChatLine(const std::string& text, uint32_t colour, int channel) {
    g_windowMgr.SendMsg(kWndMgrShowChat, 0, 0, 0, 0);
    Line(text, colour, channel);
}

void ToWindow(int windowId, int message, intptr_t a = 0, intptr_t b = 0) {
    if (UIWindow* window = g_windowMgr.GetWindow(windowId))
        window->SendMsg(nullptr, message, a, b, 0, 0);
}

void Invalidate() {
    g_session.InvalidateStatusWindows();
}

// Null both without a world and when the world has no player, so callers test the result before
// they use it.
CGameActor* Player(const CGameMode& mode) {
    return mode.m_world ? mode.m_world->m_player : nullptr;
}

void StartOnPlayer(const CGameMode& mode, int effect) {
    if (CGameActor* player = Player(mode))
        player->StartEffectById(effect, 0, 0, 0, 0);
}

// HP, max HP, SP and max SP: a change is stored and the gauges follow.
void StoreGauge(int& stored, int value) {
    // An unchanged value returns early and spares the gauge refresh. The reference lets one
    // function serve the four session fields.
    if (stored == value)
        return;
    stored = value;
    g_session.RefreshHpSp();
}

CGameActor* OwnPet(const CGameMode& mode) {
    // A pet id of -1 means there is no pet. The lookup by id may also find no actor, so callers
    // check the result too.
    if (!mode.m_world || g_session.m_petId == -1)
        return nullptr;
    return mode.m_world->GetActor(uint32_t(g_session.m_petId));
}

// Sends two requests for one situation, the talk and then the emotion. The raw hunger and intimacy
// values are first reduced to levels, and the talk depends on hunger alone while the emotion uses
// both. The pet pointer must not be null.
void PetRemark(CGameMode& mode, CGameActor* pet, int situation) {
    const int hunger = GetPetLevel100(g_session.m_petValues[kPetHungerValue]);
    const int intimacy = GetPetLevel1000(g_session.m_petValues[kPetIntimacyValue]);
    mode.SendMsg(MM_REQ_PET_ACT, g_session.GetPetTalkId(pet->SpriteJobOf(), situation, hunger), 0,
                 0, 0);
    mode.SendMsg(MM_REQ_PET_ACT, g_session.GetPetEmotion(hunger, intimacy, situation), 0, 0, 0);
}

void LowHpPetRemark(CGameMode& mode, int hp) {
    // Widening to 64 bits keeps hp * 100 from overflowing, which an int would do above 21474836.
    // The first test guards the division. With a maximum of 1000, 249 HP gives 24 and goes on,
    // while 250 gives 25 and stops.
    if (g_session.m_maxHp <= 0 || int64_t(hp) * 100 / g_session.m_maxHp >= kLowHpPercent)
        return;
    CGameActor* pet = OwnPet(mode);
    // The chance is rolled just when there is a pet, and about half of the rolls lead to a remark.
    if (pet && Rand() % 100 < kPetTalkChance)
        PetRemark(mode, pet, kPetLowHpSituation);
}

// Rounds down, so 999 of 2000 is 49 percent. A maximum of zero is treated as 1 to keep the
// division valid.
int WeightPercent(int weight, int maxWeight) {
    return int(int64_t(weight) * 100 / std::max(maxWeight, 1));
}

// Prints a line for each limit that was crossed downwards, so a drop from 95 to 40 percent gives
// both. Staying on one side of a limit prints nothing.
void WeightFell(int before, int after) {
    if (after < 50 && before >= 50)
        ChatLine(GetMsgStr(kWeight50Down), kCyan, kWeightChannel);
    if (after < 90 && before >= 90)
        ChatLine(GetMsgStr(kWeight90Down), kCyan, kWeightChannel);
}

// The value comes in tenths. With a maximum of 3000, going from 14000 to 15000 moves the
// percentage from 46 to 50 and prints the 50 percent line.
void SetWeight(int value) {
    const int w = value / 10;
    // Must be taken before the new weight is stored, or the old and new percentages would be equal
    // and no crossing would be seen.
    const int before = WeightPercent(g_session.m_weight, g_session.m_maxWeight);
    g_session.m_weight = w;
    Invalidate();
    // Until a maximum is known there is no meaningful percentage, so the weight is stored and
    // shown without a notice.
    if (g_session.m_maxWeight == 0)
        return;
    const int after = WeightPercent(w, g_session.m_maxWeight);
    if (after >= 50 && before < 50)
        ChatLine(GetMsgStr(kWeight50Up), kRed, kWeightChannel);
    if (after >= 90 && before < 90)
        ChatLine(GetMsgStr(kWeight90Up), kRed, kWeightChannel);
    WeightFell(before, after);
}

void SetMaxWeight(int value) {
    const int m = value / 10;
    const int oldMax = g_session.m_maxWeight;
    const int before = WeightPercent(g_session.m_weight, oldMax);
    g_session.m_maxWeight = m;
    Invalidate();
    // A higher maximum can lower the percentage without a change in weight: 1000 of 1800 is 55
    // percent, 1000 of 2100 is 47, and the 50 percent line appears. The first maximum, coming
    // after 0, and a reduced one print nothing.
    if (oldMax != 0 && m > oldMax)
        WeightFell(before, WeightPercent(g_session.m_weight, m));
}

// A negative value is a ban and the text shows it as a positive number, so -5 is printed as 5.
// Zero and above print the release text and switch the emotion off. The notice does not depend on
// the stored value, so a repeated packet prints it again.
void SetManner(CGameMode& mode, int value) {
    std::string text;
    CGameActor* player = Player(mode);
    if (value < 0) {
        text = FormatMsg(kMannerBanText, {-value});
        if (player)
            player->SendMsg(nullptr, AM_EMOTION, kBanEmotion, 0, 0, 0);
    } else {
        text = GetMsgStr(kMannerFreeText);
        if (player)
            player->SendMsg(nullptr, AM_EMOTION_34_OFF, 0, 0, 0, 0);
    }
    Line(text, kYellow);
    g_session.m_manner = value;
    Invalidate();
}

// The panel's level line changes width with the numbers, so it is laid out again in the size
// it has.
void RelayoutBasicInfo() {
    // The cast gives null both when the window is not open and when it has another type, and
    // either way nothing is laid out.
    if (auto* basic = dynamic_cast<UIBasicInfoWnd*>(g_windowMgr.GetWindow(kBasicInfoWnd)))
        basic->ApplyLayout(basic->m_h);
}

void BaseLevelUp(CGameMode& mode, int value) {
    // Stored before the feedback below, so that the relayout at the end measures the new level.
    g_session.m_baseLevel = value;
    Invalidate();
    PlayWave("levelup.wav", 0, 0, 0, 250, 40, 1.0f);
    const int job = g_session.GetPlayerJob();
    // The job picks one of three effects: 371 unless the super novice test or the range 4050 to
    // 4052 gives 338, or 4046 to 4049 gives 582.
    int effect = kLevelUpEffect;
    if (IsAnySuperNoviceJob(job) || (job >= 4050 && job <= 4052))
        effect = kLevelUpEffectHigh;
    else if (job >= 4046 && job <= 4049)
        effect = kLevelUpEffectDoram;
    StartOnPlayer(mode, effect);
    // Replay playback leaves out the notice window and the relayout, while the sound, the effect
    // and the pet's remark still happen.
    if (!g_isReplayPlayback)
        g_windowMgr.MakeWindow(kNotifyLevelUpWnd);
    if (CGameActor* pet = OwnPet(mode))
        PetRemark(mode, pet, kPetLevelUpSituation);
    if (!g_isReplayPlayback)
        RelayoutBasicInfo();
}

void JobLevelUp(CGameMode& mode, int value) {
    g_session.m_jobLevel = value;
    Invalidate();
    // The limit itself belongs to the lower effect: level 50 starts 158 and level 51 starts 337.
    StartOnPlayer(mode, value > kJobLevelHigh ? kJobLevelUpEffectHigh : kJobLevelUpEffect);
    if (!g_isReplayPlayback) {
        g_windowMgr.MakeWindow(kNotifyJobLevelUpWnd);
        RelayoutBasicInfo();
    }
}

// The values both 0x00B0 and the stat packets store: stats, derived values and the job level.
bool StoreStatLike(CGameMode& mode, int varId, int value) {
    // Returns true when the id was one of the three kinds and has been stored, and false with
    // nothing changed otherwise.
    switch (ValueOf(varId)) {
    case CharValue::kStat:
        g_session.m_stats[varId - kFirstStat] = value;
        Invalidate();
        return true;
    case CharValue::kDerived:
        g_session.m_derivedValues[varId - kFirstDerived] = value;
        Invalidate();
        return true;
    case CharValue::kJobLevel:
        JobLevelUp(mode, value);
        return true;
    default:
        return false;
    }
}

void SetParam(CGameMode& mode, int varId, int value) {
    switch (ValueOf(varId)) {
    case CharValue::kMoveSpeed:
        if (g_session.m_ownMoveSpeed != value) {
            g_session.m_ownMoveSpeed = value;
            Invalidate();
        }
        break;
    case CharValue::kParam3:
        g_session.m_param3 = value;
        Invalidate();
        break;
    case CharValue::kManner:
        SetManner(mode, value);
        break;
    case CharValue::kHp:
        // Judged by the new HP against the stored maximum, and done for each HP packet, even when
        // the value is the same and StoreGauge does nothing.
        LowHpPetRemark(mode, value);
        StoreGauge(g_session.m_hp, value);
        break;
    case CharValue::kMaxHp:
        StoreGauge(g_session.m_maxHp, value);
        // Sent whether or not the maximum changed, with the own account id to say whose value it
        // is.
        ToWindow(kMessengerGroupWnd, kMessengerMaxHp, 34, intptr_t(g_session.m_accountId));
        break;
    case CharValue::kSp:
        StoreGauge(g_session.m_sp, value);
        break;
    case CharValue::kMaxSp:
        StoreGauge(g_session.m_maxSp, value);
        break;
    case CharValue::kStatusPoints:
        g_session.m_statusPoints = value;
        Invalidate();
        ToWindow(kStatusWnd, kStatusWndRefresh);
        break;
    case CharValue::kBaseLevel:
        BaseLevelUp(mode, value);
        break;
    case CharValue::kSkillPoints:
        g_session.m_skillPoints = value;
        Invalidate();
        g_session.RefreshSkillWnds();
        break;
    case CharValue::kWeight:
        SetWeight(value);
        break;
    case CharValue::kMaxWeight:
        SetMaxWeight(value);
        break;
    case CharValue::kBanNotice:
        // The limit itself is silent: -60 prints nothing and -61 prints the notice.
        if (value < kBanNoticeLimit)
            Line(GetMsgStr(kBanNoticeText), kYellow);
        break;
    default:
        // The remaining ids end up here. Stats, derived values and the job level are stored;
        // experience, money and raise costs fall through without effect, because other handlers
        // take them.
        StoreStatLike(mode, varId, value);
        break;
    }
}

void AddRecovery(int kind, int amount) {
    // The amount is added to the stored value, not put in its place, so zero needs no refresh. A
    // kind other than HP counts as SP, which is why callers pass just those two.
    if (amount == 0)
        return;
    (kind == kHpRecoveryKind ? g_session.m_hp : g_session.m_sp) += amount;
    g_session.RefreshHpSp();
}

void ShowNumber(CGameActor* actor, int value, uint32_t colour) {
    actor->SendMsg(nullptr, AM_DAMAGE_NUMBER, value, intptr_t(colour), kNumberColourTag, 0);
}

} // namespace

void OnCharParam(CGameMode& mode, const PacketIn& packet) {
    SetParam(mode, packet.U16(2), int32_t(packet.U32(4)));
}

void OnCharParamLong(CGameMode& mode, const PacketIn& packet) {
    const int value = int32_t(packet.U32(4));
    switch (ValueOf(packet.U16(2))) {
    case CharValue::kBaseExp: {
        const int old = g_session.m_baseExp;
        // Comparing with the old value also guards the division, since the gain is then not zero.
        // Going from 1000 to 1200 with a limit of 5000 prints a gain of 200 and (5000 - 1000) /
        // 200 = 20 more. The line has to be built before the new value is stored.
        if (g_session.IsPrivilegedAccount(kPrivilegeExpLine) && value != 0 && value != old) {
            const int gain = value - old;
            const int next = g_session.m_baseExpLimit;
            Line(FormatChecked("%d : %d/%d More : %d", {gain, value, next, (next - old) / gain}),
                 kExpLineColour);
        }
        g_session.m_baseExp = value;
        break;
    }
    case CharValue::kJobExp:
        g_session.m_jobExp = value;
        break;
    case CharValue::kMoney:
        // A money update while an exchange is marked also completes that exchange. The mark is
        // cleared first, so the next money packet does not apply the received items again.
        if (mode.m_exchangeState != 0) {
            mode.m_exchangeState = 0;
            g_session.ApplyExchangeReceived();
        }
        // Written after the exchange is applied, so the amount in the packet is the one that
        // stays.
        g_session.m_money = value;
        break;
    case CharValue::kBaseExpNext:
        g_session.m_baseExpLimit = value;
        break;
    case CharValue::kJobExpNext:
        g_session.m_jobExpLimit = value;
        break;
    default:
        // Leaves without invalidating the status windows, as an id of another kind has stored
        // nothing.
        return;
    }
    Invalidate();
}

void OnStatRaiseResult(CGameMode& mode, const PacketIn& packet) {
    // Cleared before the result is read, so that a refusal, marked by a zero in byte 4, ends the
    // waiting as well.
    mode.m_isStatUpPending = 0;
    if (packet.U8(4) == 0)
        return;
    const int statId = packet.U16(2);
    const int value = packet.U8(5);
    switch (ValueOf(statId)) {
    case CharValue::kStat:
        StoreStatLike(mode, statId, value);
        ToWindow(kStatusWnd, kStatusWndRefresh);
        break;
    case CharValue::kDerived:
        StoreStatLike(mode, statId, value);
        break;
    case CharValue::kJobLevel:
        // Only the notice here: the job level effect belongs to the parameter packet.
        g_session.m_jobLevel = value;
        Invalidate();
        g_windowMgr.MakeWindow(kNotifyJobLevelUpWnd);
        break;
    default:
        break;
    }
}

void OnCharStats(CGameMode&, const PacketIn& packet) {
    for (int i = 0; i < 6; ++i) {
        // Stats and their costs alternate in the packet: stat i is at 4 + 2i and its cost right
        // behind it, so i = 2 reads bytes 8 and 9. The twelve bytes end at 15, where the derived
        // values follow.
        g_session.m_stats[i] = packet.U8(size_t(4 + 2 * i));
        Invalidate();
    }
    for (int i = 0; i < 6; ++i) {
        g_session.m_statRaiseCosts[i] = packet.U8(size_t(5 + 2 * i));
        Invalidate();
    }
    g_session.m_statusPoints = int16_t(packet.U16(2));
    Invalidate();
    for (int i = 0; i < CGameSession::kDerivedValues; ++i) {
        // Read as signed, so negative values survive. Entry i shares its slot with parameter id 41
        // + i, so the order in this packet has to match the order of those ids.
        g_session.m_derivedValues[i] = int16_t(packet.U16(size_t(16 + 2 * i)));
        Invalidate();
    }
    ToWindow(kStatusWnd, kStatusWndRefresh);
}

void OnStatRaiseCost(CGameMode&, const PacketIn& packet) {
    const int statId = packet.U16(2);
    // Guards the array index, which would be out of range for ids outside 32 to 37. The status
    // window is refreshed in either case.
    if (ValueOf(statId) == CharValue::kRaiseCost) {
        g_session.m_statRaiseCosts[statId - kFirstCost] = packet.U8(4);
        Invalidate();
    }
    ToWindow(kStatusWnd, kStatusWndRefresh);
}

void OnStatDetailText(CGameMode&, const PacketIn& packet) {
    // Two readers by offset: b takes one unsigned byte and s a signed 16-bit value. The six stats
    // use b and alternate like those in OnCharStats, even offsets for the first line and odd ones
    // for the second, while the combat values use s.
    auto b = [&](size_t at) { return int(packet.U8(at)); };
    auto s = [&](size_t at) { return int(int16_t(packet.U16(at))); };
    Line(FormatChecked("             STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d "
                       "     LUK=%d",
                       {b(2), b(4), b(6), b(8), b(10), b(12)}),
         kYellow);
    Line(FormatChecked("standard STR=%3d      AGI=%3d      VIT=%3d      INT=%3d      DEX=%3d      "
                       "LUK=%2d",
                       {b(3), b(5), b(7), b(9), b(11), b(13)}),
         kGreenish);
    Line(FormatChecked("    attPower=%3d    refiningPow=%3d    MAXmatPow=%3d    MINmatPower=%3d "
                       "      ASPD=%3d",
                       {s(14), s(16), s(18), s(20), s(38)}),
         kYellow);
    Line(FormatChecked("itemdefPow=%3d     plusdefPow=%3d    mdefPower=%3d    plusmdefPow=%3d    "
                       "plusASPD=%3d",
                       {s(22), s(24), s(26), s(28), s(40)}),
         kGreenish);
    Line(FormatChecked("hitSuccessVal=%3d    avoidSuccessVal=%3d    plusAvoidSuccessValue=%3d",
                       {s(30), s(32), s(34)}),
         kYellow);
}

void OnRecovery(CGameMode& mode, const PacketIn& packet) {
    const int kind = int16_t(packet.U16(2));
    const int amount = int16_t(packet.U16(4));
    if (kind != kHpRecoveryKind && kind != kSpRecoveryKind)
        return;
    // Done before the player is looked up, so the session's HP or SP is right even when there is
    // no actor to show the number on.
    AddRecovery(kind, amount);
    CGameActor* player = Player(mode);
    if (!player)
        return;
    const bool hp = kind == kHpRecoveryKind;
    ShowNumber(player, amount, hp ? 0xFF00FF00 : 0xFF0000FF);
    player->StartEffectById(hp ? kHpEffect : kSpEffect, 0, 0, 0, 0);
}

void OnEffectWithNumber(CGameMode& mode, const PacketIn& packet) {
    const uint32_t actorId = packet.U32(2);
    CGameActor* actor = PacketActor(mode, actorId);
    // Without the actor the packet is dropped whole, including the change to the own HP or SP
    // below.
    if (!actor)
        return;
    const int effect = int32_t(packet.U32(6));
    const int value = int32_t(packet.U32(10));
    // Just the own character's HP and SP are kept in the session, and just effects 331 and 332
    // change them. Effect 657 on the same actor shows a green number and leaves the HP alone.
    if (actorId == g_session.m_accountId && (effect == kHpEffect || effect == kSpEffect))
        AddRecovery(effect == kHpEffect ? kHpRecoveryKind : kSpRecoveryKind, value);
    // An effect without a row is started below without a number.
    for (const NumberColour& row : kNumberColours)
        if (row.effect == effect)
            ShowNumber(actor, value, row.colour);
    actor->StartEffectById(effect, 0, 0, 0, 0);
}
