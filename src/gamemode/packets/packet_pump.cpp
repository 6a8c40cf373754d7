// The zone packet pump: every complete packet of the frame, once, to the handler of its id.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "app/mode_messages.h"
#include "app/mode_mgr.h"
#include "gamemode/game_mode.h"
#include "gamemode/packets/zone_dispatch.h"
#include "gamemode/packets/zone_pump.h"
#include "net/packet_buffer.h"
#include "net/packet_fields.h"
#include "net/packet_length_table.h"
#include "net/protocol_settings.h"
#include "net/vel_connection.h"
#include "platform/clock.h"
#include "replay/replay_mgr.h"
#include "session/login_globals.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

namespace {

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
ZonePumpSpyFn g_spy = nullptr;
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
    CGameMode::SendZonePacket(answer, kFixedReplyLength);
}

// What the pump does with an id, by id: one load and one call per packet. Ids without a row
// are skipped; rows whose family is still to come are taken and dropped.
struct PumpAction {
    ZoneHandler run;
    int16_t least;
    // How the length table frames the id, for the pump's quick framing: fixed packets their
    // length, variable packets -1, ids left to the connection's framing (not listed, or longer
    // than the buffer) 0.
    int16_t fixedLength;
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

constexpr PumpAction kSkip = {SkipUndispatched, 0, 0};

// Built once at start-up rather than at compile time: the sanitizer build cannot compare
// function addresses in a constant expression.
const auto kActions = [] {
    std::array<PumpAction, kZoneIdLimit> actions{};
    actions.fill(kSkip);
    for (std::size_t i = 0; i < kZoneDispatchCount; ++i) {
        const ZoneDispatchRow& row = ZoneDispatchRows()[i];
        actions[row.id] = {ActionOf(row), row.length, 0};
    }
    return actions;
}();

// The pump's actions with the length table's framing, so that one load serves both; made at the
// first pump, once the length table is filled.
using PumpRows = std::array<PumpAction, kZoneIdLimit>;

PumpRows MakePumpRows() {
    PumpRows rows = kActions;
    for (int id = 0; id < kZoneIdLimit; ++id) {
        const PacketLengthLookup entry = g_packetLengthTable.Lookup(id);
        int16_t framing = 0;
        if (entry.kind == 0)
            framing = -1;
        else if (entry.kind == 1 && entry.length <= kPacketBufferSize)
            framing = int16_t(entry.length <= 2 ? 2 : entry.length); // as the connection frames
        rows[size_t(id)].fixedLength = framing;
    }
    return rows;
}

const PumpRows& Rows() {
    static const PumpRows rows = MakePumpRows();
    return rows;
}

class ZonePump {
public:
    ZonePump(CGameMode& mode, CVelConnection& connection, CReplayMgr& replay, bool recording,
             bool disconnected)
        : m_mode(mode), m_connection(connection), m_replay(replay), m_rows(Rows()),
          m_recording(recording), m_disconnected(disconnected) {}

    // Takes the next packet into the buffer; false when none is complete (or the stream had
    // to be closed). `action` is the packet's action when the taking found it, else null.
    bool Take(int& length, const PumpAction*& action) {
        action = nullptr;
        if (g_isReplayPlayback) {
            int id = 0;
            if (!m_replay.ReadNextRecord(g_packetBuffer, kPacketBufferSize, &id))
                return false;
            length = ReplayPacketLength(id);
            return true;
        }
        if (TakeWhole(length, action))
            return true;
        return TakeFromConnection(length);
    }

    void Dispatch(int length, const PumpAction* found) {
        const uint16_t id = uint16_t(g_packetBuffer[0] | g_packetBuffer[1] << 8);
        // Ids from 0x8000 up (negative as signed ids) are unknown with the rest past the limit.
        const PumpAction& action = found ? *found : id < kZoneIdLimit ? kActions[id] : kSkip;
        if (length < action.least) {
            NoteZonePacketOnce(id, "is shorter than its least length; skipped");
            return;
        }
        if (g_spy)
            g_spy(g_packetBuffer, length);
        action.run(m_mode, PacketIn(g_packetBuffer, size_t(length)));
    }

private:
    // The common case in one lookup: a whole packet of a listed id whose length the buffer
    // holds. Anything else is left to the connection's own framing, with its faults.
    bool TakeWhole(int& length, const PumpAction*& action) {
        const CByteQueue& received = m_connection.RecvQueue();
        const size_t queued = received.GetSize();
        if (queued < size_t(kLeastVariableLength))
            return false;
        const uint8_t* head = received.Data();
        const unsigned id = head[0] | unsigned(head[1]) << 8;
        if (id >= unsigned(kZoneIdLimit))
            return false;
        const PumpAction& row = m_rows[id];
        const int framed = row.fixedLength < 0 ? head[2] | head[3] << 8 : row.fixedLength;
        if (framed < 2 || (row.fixedLength < 0 && framed < kLeastVariableLength) ||
            framed > kPacketBufferSize || size_t(framed) > queued)
            return false;
        m_connection.TakeFramed(g_packetBuffer, kPacketBufferSize, framed);
        if (m_recording)
            m_replay.WriteRecord(size_t(framed), g_packetBuffer, kReplayPacketRecord, 0);
        length = framed;
        action = &row;
        return true;
    }

    bool TakeFromConnection(int& length) {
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
    const PumpRows& m_rows;
    const bool m_recording;
    bool m_disconnected;
};

} // namespace

void SetZonePumpNote(ZonePumpNoteFn note) {
    g_note = note ? note : DefaultNote;
}

void SetZonePumpSpy(ZonePumpSpyFn spy) {
    g_spy = spy;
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
        if (m_isServerMoveConnecting && !AwaitServerMoveConnect()) {
            m_isPumping = false;
            return;
        }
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
    } else if (replayState == kReplayRecordingState) {
        replay->WriteHeader(kReplayHeaderCalls);
        SendWindow(kReplayRECControlWnd, kReplayRecControlTick);
    }
    ZonePump pump(*this, *connection, *replay, replayState == kReplayRecordingState, disconnected);
    const platform::ClockHold oneReadingForThePass;
    int length = 0;
    const PumpAction* action = nullptr;
    replay->SetInPacketPass(g_isReplayPlayback != 0);
    while (pump.Take(length, action))
        pump.Dispatch(length, action);
    replay->SetInPacketPass(false);
    replay->ApplySeekPosition();
    m_isPumping = false;
}
