#include <algorithm>
#include <string>

#include "demo_stats.h"
#include "demo_zone.h"
#include "demo_zone_rules.h"
#include "net/packet_ids.h"

using namespace demo_zone;

namespace {

constexpr const char* kStatNames[] = {"STR", "AGI", "VIT", "INT", "DEX", "LUK"};

} // namespace

// The six stats with their raise costs, the status points and the fourteen values they make.
void DemoZone::SendStats(Bytes& out) const {
    ZoneOut stats(out);
    stats.Begin(PACKET_ZC_CHAR_STATS).U16(2, uint32_t(m_progress.statusPoints));
    for (size_t i = 0; i < m_progress.stats.size(); ++i)
        stats.U8(4 + 2 * i, uint32_t(m_progress.stats[i]))
            .U8(5 + 2 * i, uint32_t(DemoRaiseCost(m_progress.stats[i])));
    const std::array<int, 14> values = DeriveStats(m_progress).Values();
    for (size_t i = 0; i < values.size(); ++i)
        stats.U16(16 + 2 * i, uint32_t(values[i]));
}

// Weights travel in tenths.
void DemoZone::SendWeight(Bytes& out) const {
    SendParam(kWeightParam, uint32_t(10 * DemoCarriedWeight(m_progress)), out);
    SendParam(kMaxWeightParam, uint32_t(10 * DemoMaxWeight(m_progress)), out);
}

void DemoZone::SendHpSp(Bytes& out) const {
    SendParam(kMaxHpParam, uint32_t(DemoMaxHp(m_progress)), out);
    SendParam(kHpParam, uint32_t(m_progress.hp), out);
    SendParam(kMaxSpParam, uint32_t(DemoMaxSp(m_progress)), out);
    SendParam(kSpParam, uint32_t(m_progress.sp), out);
}

// A level gives status points to spend, fills the hit points and makes HIT and FLEE grow; the
// client plays the level-up itself when the level comes.
void DemoZone::LevelUp(Bytes& out) {
    m_report.level = ++m_progress.level;
    m_progress.statusPoints += DemoStatusPointsFor(m_progress.level);
    m_progress.hp = DemoMaxHp(m_progress);
    SendParam(kLevelParam, uint32_t(m_progress.level), out);
    SendHpSp(out);
    SendParam(kNextExpParam, uint32_t(NextExp(m_progress.level)), out);
    SendParam(kStatusPointParam, uint32_t(m_progress.statusPoints), out);
    SendStats(out);
    Note("zone server: " + m_playerName + " reached level " + std::to_string(m_progress.level));
}

// A stat goes up by one when the points for it are there; a raise refused still answers, so
// that the client stops waiting for it.
void DemoZone::OnRaiseStatus(const uint8_t* p, size_t length, uint32_t, Bytes& out) {
    if (length < 5 || !m_entered)
        return;
    const int param = ReadU16(p, 2);
    const int stat = param - kFirstStatParam;
    if (stat < 0 || stat >= int(m_progress.stats.size()))
        return;
    int& value = m_progress.stats[size_t(stat)];
    const int cost = DemoRaiseCost(value);
    const bool raised = value < kTopStat && m_progress.statusPoints >= cost;
    if (raised) {
        ++value;
        m_progress.statusPoints -= cost;
    }
    ZoneOut(out)
        .Begin(PACKET_ZC_STAT_RAISE_RESULT)
        .U16(2, uint32_t(param))
        .U8(4, raised ? 1 : 0)
        .U8(5, uint32_t(value));
    if (!raised)
        return;
    ZoneOut(out)
        .Begin(PACKET_ZC_STAT_RAISE_COST)
        .U16(2, uint32_t(kFirstStatCostParam + stat))
        .U8(4, uint32_t(DemoRaiseCost(value)));
    SendParam(kStatusPointParam, uint32_t(m_progress.statusPoints), out);
    SendStats(out);
    SendHpSp(out);
    SendWeight(out);
    Note("zone server: " + m_playerName + " raised " + kStatNames[stat] + " to " +
         std::to_string(value));
}
