#pragma once
// A hostile server on 127.0.0.1: on a thread of its own it accepts the client, reads the
// client's request, sends one burst of bytes and then closes, resets the connection or holds it
// open without a word. The rows of the hostile tables are played through it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/scripted_peer.h"

class HostilePeer {
public:
    enum class End { kClose, kReset, kHold };
    struct Script {
        size_t take = 0; // bytes of the client's request read before anything is sent
        std::vector<uint8_t> send;
        End end = End::kClose;
    };

    HostilePeer() = default;
    // A held connection is let go and the thread joined.
    ~HostilePeer();
    HostilePeer(const HostilePeer&) = delete;
    HostilePeer& operator=(const HostilePeer&) = delete;

    uint16_t Port() const { return m_peer.Port(); }
    void Play(Script script);
    // The script reached its end step (a held connection is being held). A client that hung up
    // during the burst counts as played: a hostile stream may be refused half way.
    bool Played() const { return m_played; }
    // Why the script could not be played (no client, a short request); empty when it was.
    std::string Problem() const;
    // Bytes the client sent after the request while the connection was held.
    size_t HeldBytes() const { return m_heldBytes; }

private:
    void Serve();
    void Note(const std::string& problem);

    ScriptedPeer m_peer;
    Script m_script;
    std::thread m_thread;
    std::atomic<bool> m_played{false};
    std::atomic<bool> m_release{false};
    std::atomic<size_t> m_heldBytes{0};
    mutable std::mutex m_mutex;
    std::string m_problem;
};

// The resident memory of this process in bytes; 0 when it cannot be read.
size_t ResidentBytes();
