/*
 * Plays one scripted server side against a connecting client on a thread of its own: accept, take
 * a number of bytes, send a burst, then close, reset or hold. Problems are noted for the test
 * thread to read, and a separate helper measures the process's resident memory.
 */
#include "support/hostile_peer.h"

#include <chrono>
#include <fstream>
#include <unistd.h>

// Ends a hold, then joins; a peer still waiting for its client delays this until that wait times
// out.
HostilePeer::~HostilePeer() {
    m_release = true;
    if (m_thread.joinable())
        m_thread.join();
}

void HostilePeer::Play(Script script) {
    // Stored before the thread starts, since Serve reads it without a lock.
    m_script = std::move(script);
    m_thread = std::thread([this] { Serve(); });
}

void HostilePeer::Serve() {
    if (!m_peer.AcceptClient(5000)) {
        Note("no client connected");
        return;
    }
    std::vector<uint8_t> request;
    if (m_script.take > 0 && !m_peer.Receive(m_script.take, &request, 5000)) {
        Note("the client sent " + std::to_string(request.size()) + " of " +
             std::to_string(m_script.take) + " bytes");
        return;
    }
    // A failed send means the client hung up on the burst, which is its right.
    if (!m_script.send.empty())
        m_peer.Send(m_script.send);
    switch (m_script.end) {
    case End::kClose:
        m_peer.CloseClient();
        m_played = true;
        return;
    case End::kReset:
        m_peer.ResetClient();
        m_played = true;
        return;
    case End::kHold:
        break;
    }
    // Set before the hold starts, so a test can see the script as played while the connection is
    // still open.
    m_played = true;
    bool clientThere = true;
    while (!m_release) {
        uint8_t chunk[512];
        const long got = clientThere ? m_peer.ReceiveSome(chunk, sizeof chunk, 5) : 0;
        if (got > 0)
            m_heldBytes += size_t(got);
        else if (got < 0)
            clientThere = false;
        // With the client gone ReceiveSome no longer paces the loop, so this sleep does.
        if (!clientThere)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_peer.CloseClient();
}

void HostilePeer::Note(const std::string& problem) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_problem = problem;
}

std::string HostilePeer::Problem() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_problem;
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0, resident = 0;
    if (!(statm >> total >> resident))
        return 0;
    // The second field of statm counts pages: 500 pages of 4096 bytes give 2048000.
    return resident * size_t(::sysconf(_SC_PAGESIZE));
}
