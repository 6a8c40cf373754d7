#pragma once
// The fixture map entered with a real game mode whose zone connection goes to a scripted peer on
// 127.0.0.1, on a held clock. A test reads every byte the mode sent and hands it the server's.

#include <cstdio>
#include <vector>

#include "net/connection.h"
#include "net/vel_connection.h"
#include "support/fake_clock.h"
#include "support/fixture_map_mode_test.h"
#include "support/scripted_peer.h"

class ZoneMapModeTest : public FixtureMapModeTest {
protected:
    void BeforeEntry() override {
        ASSERT_TRUE(StartNetwork());
        ASSERT_TRUE(m_peer.IsListening());
        ServerAddress address;
        std::snprintf(address.ip, sizeof address.ip, "127.0.0.1");
        address.port = m_peer.Port();
        ASSERT_TRUE(ConnectionInstance()->OpenConnection(address));
        ASSERT_TRUE(m_peer.AcceptClient());
        BeforeZoneEntry();
    }
    void AfterExit() override {
        ConnectionInstance()->CloseConnection();
        AfterZoneExit();
    }
    virtual void BeforeZoneEntry() {}
    virtual void AfterZoneExit() {}

    // Flushes what the mode queued and reads exactly length bytes of it at the peer.
    std::vector<uint8_t> Sent(size_t length) {
        CVelConnection* c = ConnectionInstance();
        EXPECT_TRUE(
            PumpUntil([c] { c->PumpConnection(); }, [c] { return c->SendQueue().GetSize() == 0; }));
        std::vector<uint8_t> got;
        EXPECT_TRUE(m_peer.Receive(length, &got));
        return got;
    }
    // Everything the mode sent so far, after a flush; empty when nothing came.
    std::vector<uint8_t> AllSent() {
        CVelConnection* c = ConnectionInstance();
        EXPECT_TRUE(
            PumpUntil([c] { c->PumpConnection(); }, [c] { return c->SendQueue().GetSize() == 0; }));
        std::vector<uint8_t> got(CConnection::kQueueSize);
        long n = m_peer.ReceiveSome(got.data(), got.size(), 200);
        size_t have = n > 0 ? size_t(n) : 0;
        // The stack may split what was flushed at once over segments: take them all.
        while (n > 0 && have < got.size()) {
            n = m_peer.ReceiveSome(got.data() + have, got.size() - have, 50);
            have += n > 0 ? size_t(n) : 0;
        }
        got.resize(have);
        return got;
    }
    // Bytes of the server, waiting in the client's receive queue once the call returns.
    void Serve(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(m_peer.Send(bytes));
        CVelConnection* c = ConnectionInstance();
        const size_t before = c->RecvQueue().GetSize();
        EXPECT_TRUE(PumpUntil(
            [c] { c->PumpConnection(); },
            [c, before, &bytes] { return c->RecvQueue().GetSize() >= before + bytes.size(); }));
    }

    FakeClock m_clock{1000000};
    ScriptedPeer m_peer;
};
