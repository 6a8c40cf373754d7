// The zone packet pump: every complete packet of the frame, once, to the handler of its id.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/mode_messages.h"
#include "gamemode/packets/zone_dispatch.h"
#include "gamemode/packets/zone_pump.h"
#include "login/login_globals.h"
#include "login/packet_fields.h"
#include "net/packet_buffer.h"
#include "net/packet_length_table.h"
#include "net/protocol_settings.h"
#include "net/vel_connection.h"
#include "replay/replay_mgr.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

constexpr int kReplayRecording = 2;
constexpr int kReplayPlaying = 7;
// The block index is rewritten on every this many calls of a recording.
constexpr int kReplayHeaderCalls = 12;
constexpr int kReplayPacketRecord = '*';
constexpr int kReplayControlTick = 60;
constexpr int kReplayRecControlTick = 116;
constexpr int kFixedReplyLength = 2;
constexpr int kLeastVariableLength = 4;

void DefaultNote(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}

ZonePumpNoteFn g_note = DefaultNote;
std::bitset<65536> g_notedIds;

void SendCurrentMode(int message) {
    if (CMode* mode = g_modeMgr.GetCurMode())
        mode->SendMsg(message, 0, 0, 0, 0);
}

void SendWindow(int windowId, int message) {
    if (UIWindow* window = g_windowMgr.GetWindow(windowId))
        window->SendMsg(nullptr, message, 0, 0, 0, 0);
}

// The length of a packet a replay handed back: its table length, or its length field held to
// what the buffer has.
int ReplayPacketLength(int id) {
    const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
    if (entry.kind == 1)
        return entry.length;
    const int field = g_packetBuffer[2] | g_packetBuffer[3] << 8;
    return field < kLeastVariableLength ? kLeastVariableLength
                                        : (field > kPacketBufferSize ? kPacketBufferSize : field);
}

void TakeAndDrop(CGameMode&, const PacketIn&) {}

void SkipUndispatched(CGameMode&, const PacketIn& packet) {
    NoteZonePacketOnce(packet.U16(0), "has no handler; skipped");
}

void AnswerFixedQuestion(CGameMode&, const PacketIn& packet) {
    const uint16_t id = packet.U16(0);
    const uint16_t reply = GetFixedReplySettings().Find(id);
    if (reply == 0) {
        NoteZonePacketOnce(id, "has no fixed reply configured; not answered");
        return;
    }
    uint8_t answer[kFixedReplyLength] = {uint8_t(reply), uint8_t(reply >> 8)};
    ConnectionInstance()->PostPacket(kFixedReplyLength, answer);
}

// What the pump does with an id, by id: one load and one call per packet. Ids without a row
// are skipped; rows whose family is still to come are taken and dropped.
struct PumpAction {
    ZoneHandler run;
    int16_t least;
};

ZoneHandler ActionOf(const ZoneDispatchRow& row) {
    switch (row.kind) {
    case ZoneKind::kIgnored:
        return TakeAndDrop;
    case ZoneKind::kFixedReply:
        return AnswerFixedQuestion;
    default:
        return row.handler ? row.handler : TakeAndDrop;
    }
}

constexpr PumpAction kSkip = {SkipUndispatched, 0};

// Built once at start-up rather than at compile time: the sanitizer build cannot compare
// function addresses in a constant expression.
const auto kActions = [] {
    std::array<PumpAction, kZoneIdLimit> actions{};
    actions.fill(kSkip);
    for (std::size_t i = 0; i < kZoneDispatchCount; ++i) {
        const ZoneDispatchRow& row = ZoneDispatchRows()[i];
        actions[row.id] = {ActionOf(row), row.length};
    }
    return actions;
}();

class ZonePump {
public:
    ZonePump(CGameMode& mode, CVelConnection& connection, CReplayMgr& replay, bool recording,
             bool disconnected)
        : m_mode(mode), m_connection(connection), m_replay(replay), m_recording(recording),
          m_disconnected(disconnected) {}

    // Takes the next packet into the buffer; false when none is complete (or the stream had
    // to be closed).
    bool Take(int& length) {
        if (g_isReplayPlayback) {
            int id = 0;
            if (!m_replay.ReadPacket(g_packetBuffer, kPacketBufferSize, &id))
                return false;
            length = ReplayPacketLength(id);
            return true;
        }
        if (!m_connection.IsConnected() && m_connection.RecvQueue().GetSize() == 0)
            return false;
        const CByteQueue& received = m_connection.RecvQueue();
        // An id the length table does not know cannot be framed: whatever follows it is
        // noise, so the connection ends before a byte of it is taken.
        if (received.GetSize() >= 2 &&
            g_packetLengthTable.Lookup(received.Data()[0] | received.Data()[1] << 8).kind < 0) {
            CloseStream();
            return false;
        }
        if (!m_connection.PopPacket(g_packetBuffer, kPacketBufferSize, &length)) {
            // A length below 4 or past the buffer ended the connection inside PopPacket.
            if (m_connection.GetErrorFlag() && !m_connection.IsConnected())
                SendDisconnected();
            return false;
        }
        if (m_recording)
            m_replay.WriteRecord(size_t(length), g_packetBuffer, kReplayPacketRecord, 0);
        return true;
    }

    void Dispatch(int length) {
        const uint16_t id = uint16_t(g_packetBuffer[0] | g_packetBuffer[1] << 8);
        // Ids from 0x8000 up (negative as signed ids) are unknown with the rest past the limit.
        const PumpAction& action = id < kZoneIdLimit ? kActions[id] : kSkip;
        if (length < action.least) {
            NoteZonePacketOnce(id, "is shorter than its least length; skipped");
            return;
        }
        action.run(m_mode, PacketIn(g_packetBuffer, size_t(length)));
    }

private:
    void CloseStream() {
        m_connection.CloseConnection();
        m_connection.ResetQueues();
        SendDisconnected();
    }

    // The mode hears of a lost connection once a call, however it was lost.
    void SendDisconnected() {
        if (m_disconnected)
            return;
        m_disconnected = true;
        SendCurrentMode(MM_DISCONNECTED);
    }

    CGameMode& m_mode;
    CVelConnection& m_connection;
    CReplayMgr& m_replay;
    const bool m_recording;
    bool m_disconnected;
};

} // namespace

void SetZonePumpNote(ZonePumpNoteFn note) {
    g_note = note ? note : DefaultNote;
}

void NoteZonePacketOnce(uint16_t id, const char* what) {
    if (g_notedIds.test(id))
        return;
    g_notedIds.set(id);
    char text[96];
    std::snprintf(text, sizeof text, "zone packet 0x%04X %s", unsigned(id), what);
    g_note(text);
}

void ForgetZonePacketNotes() {
    g_notedIds.reset();
}

void CGameMode::ProcessReceivedPackets() {
    if (m_isPumping)
        return;
    m_isPumping = true;
    std::memset(g_packetBuffer, 0, sizeof g_packetBuffer);
    CVelConnection* connection = ConnectionInstance();
    bool disconnected = false;
    if (!g_isReplayPlayback) {
        ShowPlayTimeNotice();
        if (!connection->PumpConnection()) {
            SendCurrentMode(MM_DISCONNECTED);
            disconnected = true;
        }
        if (g_waitRawAccountId == 1) {
            uint8_t raw[4];
            if (connection->ReadRaw(raw, sizeof raw, true) == int(sizeof raw))
                g_waitRawAccountId = 0;
            m_isPumping = false;
            return;
        }
    }
    CReplayMgr* replay = CReplayMgr::GetInstance();
    const int replayState = replay->GetState();
    if (replayState == kReplayPlaying) {
        SendWindow(kReplayControlWnd, kReplayControlTick);
    } else if (replayState == kReplayRecording) {
        replay->WriteHeader(kReplayHeaderCalls);
        SendWindow(kReplayRECControlWnd, kReplayRecControlTick);
    }
    ZonePump pump(*this, *connection, *replay, replayState == kReplayRecording, disconnected);
    int length = 0;
    while (pump.Take(length))
        pump.Dispatch(length);
    replay->EndPacketPass();
    m_isPumping = false;
}
