#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A server on 127.0.0.1 that a test drives step by step from its own thread: it can hold the
// client's connect in progress, accept late, send bytes in any split and close mid-packet.
class ScriptedPeer {
public:
    // Listens on the given port of 127.0.0.1; 0 takes any free one. IsListening tells whether
    // the port could be had.
    explicit ScriptedPeer(uint16_t port = 0);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    bool IsListening() const { return m_listener >= 0; }
    uint16_t Port() const { return m_port; }

    // Fills the (zero-length) accept queue with a connection of the peer's own, so that the
    // next client's connect stays in progress until AcceptClient.
    bool HoldNextConnect();
    // Accepts the client (dropping the filler first). Waits at most timeoutMs.
    bool AcceptClient(int timeoutMs = 5000);

    bool Send(const std::vector<uint8_t>& bytes);
    bool Send(const uint8_t* bytes, size_t length);
    // Reads exactly length bytes from the client, waiting at most timeoutMs in all.
    bool Receive(size_t length, std::vector<uint8_t>* out, int timeoutMs = 5000);
    // Whatever the client sent, up to capacity bytes, waiting at most timeoutMs for the first:
    // the count read, 0 when nothing came in time, -1 when the client has gone.
    long ReceiveSome(uint8_t* buffer, size_t capacity, int timeoutMs);
    // Bytes the client sent that are readable right now, without waiting.
    size_t Available();
    void CloseClient();
    // Ends the connection with a reset instead of an orderly close.
    void ResetClient();

private:
    int m_listener = -1;
    int m_filler = -1;
    int m_client = -1;
    uint16_t m_port = 0;
};

// The client side for tests of servers: a blocking connection to 127.0.0.1.
class ScriptedClient {
public:
    ScriptedClient() = default;
    ~ScriptedClient();
    ScriptedClient(const ScriptedClient&) = delete;
    ScriptedClient& operator=(const ScriptedClient&) = delete;

    bool Connect(uint16_t port);
    bool Send(const std::vector<uint8_t>& bytes);
    // Reads exactly length bytes, waiting at most timeoutMs in all.
    bool Receive(size_t length, std::vector<uint8_t>* out, int timeoutMs = 5000);
    // True when the server closed the connection within timeoutMs (bytes still coming are
    // read and dropped).
    bool ClosedByPeer(int timeoutMs = 5000);
    void Close();

private:
    int m_socket = -1;
};

// Calls step until done() holds or timeoutMs pass; true when done() held.
bool PumpUntil(const std::function<void()>& step, const std::function<bool()>& done,
               int timeoutMs = 5000);
