// The public chat's flood guard: the last lines and their times, the repeated-line events and the
// mute the own account is given for flooding, and the three-line chant of one job family.

#include <algorithm>
#include <cstdint>
#include <string>

#include "actors/player.h"
#include "app/window_mgr_messages.h"
#include "common/client_locale.h"
#include "gamemode/game_mode.h"
#include "gamemode/messages/message_handlers.h"
#include "net/packet_fields.h"
#include "net/packet_ids.h"
#include "platform/clock.h"
#include "session/game_session.h"
#include "session/job_class.h"
#include "text/msg_string.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "world/world.h"

namespace {

// Watches the player's own public lines for flooding and requests a mute of the account when a
// limit is passed. SendChatLine hands each accepted public line to GuardChatFlood, which stores it
// with its time and scans the history. A history filled too quickly is penalised at once, while
// near copies become events that RecordChatRepeatEvent counts. A full history is also offered to
// CheckChant. The history and the flood stage live in CGameMode and last from line to line.
constexpr int kHistory = 10;
// Shorter lines still fill the history and count towards the speed limits; only the repeat test
// leaves them out. The minimum also keeps n - 2 in MakeVariants from wrapping below zero.
constexpr size_t kShortestCounted = 7;
constexpr uint32_t kBurstMs = 10000;
constexpr uint32_t kRepeatMs = 30000;
constexpr uint32_t kEventSpanMs = 90000;
constexpr size_t kLongLine = 20;
constexpr uint32_t kTooFastColour = 0x6E96FF;
constexpr int kChantFirstMsg = 790;
constexpr int kChantMiddleMsg = 791;
constexpr int kChantMiddleEndMsg = 792;
constexpr int kChantLastMsg = 793;
constexpr int kChantTooHighMsg = 2015;
constexpr uint32_t kChantTooHighColour = 0x0000FF;
constexpr int kSittingState = 3;

// The line and the four near copies a flooder types: its end doubled or cut by one or two bytes.
struct LineVariants {
    std::string texts[5];
    bool Matches(const std::string& entry) const {
        return std::find(std::begin(texts), std::end(texts), entry) != std::end(texts);
    }
};

// For example "hello!!", 7 bytes long, gives "hello!!!!", "hello!!!", "hello!" and "hello" beside
// itself.
LineVariants MakeVariants(const std::string& line) {
    LineVariants v;
    // Slots not replaced below keep the line itself; left empty, they would match history entries
    // without text.
    std::fill(std::begin(v.texts), std::end(v.texts), line);
    const size_t n = line.size();
    if (n < kShortestCounted)
        return v;
    if (n <= 243)
        v.texts[1] = line + line.substr(n - 2);
    if (n <= 245) {
        v.texts[2] = line + line.substr(n - 1);
        v.texts[3] = line.substr(0, n - 1);
        v.texts[4] = line.substr(0, n - 2);
    }
    return v;
}

const char* ChantMsg(int id) {
    return g_serviceType == 0 ? GetMsgStr(id) : GetMsgStrRaw(id);
}

} // namespace

// True only when the level is too high and the message was shown, which ends the caller's scan. A
// completed chant sends its packet and returns false, just as a mismatch does.
bool CGameMode::CheckChant() {
    const int job = g_session.m_job;
    if (!IsAnySuperNoviceJob(job))
        return false;
    const std::string first = ChantMsg(kChantFirstMsg);
    const std::string middle = std::string(ChantMsg(kChantMiddleMsg)) + " " +
                               g_session.GetCharName() + ChantMsg(kChantMiddleEndMsg);
    const std::string last = ChantMsg(kChantLastMsg);
    // All three lines, in order.
    if (m_recentChats[9] != last || m_recentChats[8] != middle || m_recentChats[7] != first)
        return false;
    const CPlayer* player = m_world ? m_world->m_player : nullptr;
    if (player && player->m_state == kSittingState)
        return false;
    if ((IsSuperNoviceJob(job) && g_session.m_baseLevel >= 99) ||
        (IsExpandedSuperNoviceJob(job) && g_session.m_baseLevel >= 150)) {
        g_windowMgr.SendMsg(kWndMgrChatLine,
                            reinterpret_cast<intptr_t>(GetMsgStr(kChantTooHighMsg)),
                            kChantTooHighColour, 0, 0);
        return true;
    }
    uint8_t packet[2];
    PacketOut p(packet, sizeof packet);
    p.U16(0, PACKET_CZ_CHANT_DONE);
    SendZonePacket(packet, sizeof packet);
    return false;
}

// The stage is the number of times held. Events at 0, 50000 and 100000 ms span too long, so the
// stage becomes 3; one at 120000 drops the oldest, and 120000 - 50000 = 70000 is below 90000, so
// the penalty is sent and counting restarts.
void CGameMode::RecordChatRepeatEvent(uint32_t now) {
    int& stage = m_chatFloodStage;
    int* times = m_chatFloodValues;
    if (stage == 3) {
        times[0] = times[1];
        times[1] = times[2];
        stage = 2;
    }
    times[std::clamp(stage, 0, 2)] = int(now);
    if (stage >= 2 && uint32_t(times[2] - times[0]) < kEventSpanMs) {
        SendChatFloodPenalty();
        stage = 0;
    } else {
        stage = std::min(stage + 1, 3);
    }
}

void CGameMode::GuardChatFlood(const std::string& line) {
    const uint32_t now = platform::timeGetTime();
    int& count = m_recentChatCount;
    count = std::clamp(count, 0, kHistory);
    // The shift reads index 10, and the new line is then stored there, so both arrays need eleven
    // elements.
    if (count == kHistory)
        for (int k = 0; k < kHistory; ++k) {
            m_recentChats[k] = m_recentChats[k + 1];
            m_recentChatTimes[k] = m_recentChatTimes[k + 1];
        }
    m_recentChats[count] = line;
    m_recentChatTimes[count] = now;
    count = std::min(count + 1, kHistory);

    const LineVariants variants = MakeVariants(line);
    const uint32_t oldest = m_recentChatTimes[0];
    int repeats = 0;
    for (int k = 0; k <= count; ++k) {
        // Reached only with a full history, after indices 0 to 9 were compared. A third near copy
        // among those returns earlier and skips these checks.
        if (k == kHistory) {
            // Unsigned subtraction keeps the age right when the millisecond clock wraps round.
            if (now - oldest < kBurstMs && now != oldest) {
                SendChatFloodPenalty();
                m_chatFloodStage = 0;
                return;
            }
            const bool allLong =
                std::all_of(m_recentChats, m_recentChats + count,
                            [](const std::string& s) { return s.size() >= kLongLine; });
            // Unlike the burst case this does not return, so the chant check still follows.
            if (now - oldest < kRepeatMs && now != oldest && allLong) {
                g_windowMgr.SendMsg(kWndMgrChatLine,
                                    reinterpret_cast<intptr_t>("TOO FAST CHATTING!"),
                                    kTooFastColour, 0, 0);
                SendChatFloodPenalty();
                m_chatFloodStage = 0;
            }
            if (CheckChant())
                return;
        }
        if (line.size() >= kShortestCounted && variants.Matches(m_recentChats[k]) &&
            now - m_recentChatTimes[k] < kRepeatMs && now != oldest) {
            // The new line is already stored and matches itself, so two earlier near copies within
            // 30 seconds are enough for an event.
            if (repeats >= 2) {
                RecordChatRepeatEvent(now);
                return;
            }
            ++repeats;
        }
    }
}
