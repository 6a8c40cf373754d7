/*
 * Plays a server's half of a login conversation from a list of steps, and builds the packets such
 * a script sends. The step methods append to m_steps without a lock; Start then hands the list to
 * Serve on a second thread, so every step must be added before it. Serve runs the steps in order
 * up to the first failure, and its results cross back to the caller under m_mutex. The packet
 * builders are free functions that join little-endian pieces with Cat and let Packet put the id,
 * and where asked the length, in front.
 */
#include "support/login_peers.h"

#include <chrono>
#include <sstream>
#include <thread>

// Destroying a thread that is still joinable would end the process. The join cancels nothing, so
// it lasts as long as the steps still to run.
ScriptedLoginPeer::~ScriptedLoginPeer() {
    if (m_thread.joinable())
        m_thread.join();
}

void ScriptedLoginPeer::Accept() {
    m_steps.push_back({Step::kAccept, {}, 0});
}
void ScriptedLoginPeer::Expect(const Bytes& bytes) {
    // The count is the size of the bytes, so Serve reads an Expect and a Take through the same
    // Receive call.
    m_steps.push_back({Step::kExpect, bytes, bytes.size()});
}
void ScriptedLoginPeer::Take(size_t count) {
    m_steps.push_back({Step::kTake, {}, count});
}
void ScriptedLoginPeer::Send(const Bytes& bytes) {
    m_steps.push_back({Step::kSend, bytes, 0});
}
void ScriptedLoginPeer::Close() {
    m_steps.push_back({Step::kClose, {}, 0});
}

void ScriptedLoginPeer::Pause(int ms) {
    // For a pause the count field holds milliseconds, not bytes.
    m_steps.push_back({Step::kPause, {}, size_t(ms)});
}

void ScriptedLoginPeer::Start() {
    m_thread = std::thread([this] { Serve(); });
}

void ScriptedLoginPeer::Serve() {
    for (size_t i = 0; i < m_steps.size(); ++i) {
        const Step& step = m_steps[i];
        std::string problem;
        switch (step.kind) {
        case Step::kAccept:
            if (!m_peer.AcceptClient(m_stepTimeoutMs))
                problem = "no client connected";
            break;
        case Step::kExpect:
        case Step::kTake: {
            Bytes got;
            if (!m_peer.Receive(step.count, &got, m_stepTimeoutMs)) {
                problem = "the client sent " + std::to_string(got.size()) + " of " +
                          std::to_string(step.count) + " bytes";
            } else if (step.kind == Step::kExpect && got != step.bytes) {
                std::ostringstream text;
                text << "step " << i << ": bytes differ:";
                // Names each differing position with the received value first: "[2] 5!=7" means
                // byte 2 came as 5 where the script wanted 7.
                for (size_t b = 0; b < got.size(); ++b)
                    if (got[b] != step.bytes[b])
                        text << " [" << b << "] " << int(got[b]) << "!=" << int(step.bytes[b]);
                problem = text.str();
            }
            // The bytes are kept even when the step failed, so the test can see what did arrive.
            // Entries match the Expect and Take steps in order, not the step numbers. The lock
            // ends with this case's braces; held any longer, it would deadlock with the lock taken
            // below for the problem.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.push_back(got);
            break;
        }
        case Step::kSend:
            if (!m_peer.Send(step.bytes))
                problem = "send failed";
            break;
        case Step::kClose:
            m_peer.CloseClient();
            break;
        case Step::kPause:
            std::this_thread::sleep_for(std::chrono::milliseconds(step.count));
            break;
        }
        // This break leaves the loop, not the switch: after a failed step the conversation is out
        // of step, so the rest is not played and at most one problem is noted.
        if (!problem.empty()) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_problems.push_back(problem);
            break;
        }
    }
    // Set after a failure as well, so Done alone does not mean success; Finish also looks at the
    // problems.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = true;
}

bool ScriptedLoginPeer::Done() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_done;
}

// Polls every 2 ms. On a time-out the thread is left running for the destructor to join. Without a
// Start nothing sets m_done, so the whole time-out passes and the answer is false.
bool ScriptedLoginPeer::Finish(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Done() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!Done())
        return false;
    if (m_thread.joinable())
        m_thread.join();
    return Problems().empty();
}

std::vector<Bytes> ScriptedLoginPeer::Received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

std::vector<std::string> ScriptedLoginPeer::Problems() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_problems;
}

Bytes Le16(uint16_t v) {
    return {uint8_t(v), uint8_t(v >> 8)};
}
Bytes Le32(uint32_t v) {
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
// Pads with zeros or cuts to exactly size bytes. "abc" in 5 gives 61 62 63 00 00; a text that
// fills the field has no closing zero.
Bytes Field(const std::string& text, size_t size) {
    Bytes out(size, 0);
    for (size_t i = 0; i < size && i < text.size(); ++i)
        out[i] = uint8_t(text[i]);
    return out;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// The length counts the id and itself: a 3-byte body gives 7. It is a 16-bit field, so a variable
// body may have at most 65531 bytes.
Bytes Packet(uint16_t id, const Bytes& body, bool variable) {
    if (variable)
        return Cat({Le16(id), Le16(uint16_t(4 + body.size())), body});
    return Cat({Le16(id), body});
}

// The fixed part of the body is 43 bytes and each server adds 32, so with the 4-byte header one
// server makes a packet of 79 bytes.
Bytes AccountAccept(const AccountRow& a, const std::vector<ServerRow>& servers) {
    Bytes body = Cat({Le32(a.loginId1), Le32(a.accountId), Le32(a.loginId2), Le32(0),
                      Field("last", 26), Bytes{a.sex}});
    for (const ServerRow& s : servers)
        body = Cat({body, Bytes(s.ip, s.ip + 4), Le16(s.port), Field(s.name, 20), Le16(s.users),
                    Le16(s.kind), Le16(s.isNew)});
    return Packet(0x0069, body, true);
}

// A record is 144 bytes with its fields at fixed offsets; the offsets not written here stay zero.
Bytes CharacterRecord(const CharacterRow& c) {
    Bytes r(144, 0);
    // Copies without a bounds check: the offset plus the size of the piece must stay within 144.
    auto put = [&](size_t at, const Bytes& b) {
        std::copy(b.begin(), b.end(), r.begin() + long(at));
    };
    put(0, Le32(c.charId));
    put(4, Le32(c.exp));
    put(8, Le32(c.money));
    put(16, Le32(c.jobLevel));
    put(40, Le16(c.statusPoints));
    put(42, Le32(c.hp));
    put(46, Le32(c.maxHp));
    put(50, Le16(c.sp));
    put(52, Le16(c.maxSp));
    put(54, Le16(c.speed));
    put(56, Le16(c.job));
    put(58, Le16(c.head));
    put(60, Le16(c.weapon));
    put(62, Le16(c.level));
    put(64, Le16(c.skillPoints));
    put(74, Le16(c.headPalette));
    put(78, Field(c.name, 24));
    // The six stats fill bytes 102 to 107, right before the slot at 108.
    std::copy(c.stats.begin(), c.stats.end(), r.begin() + 102);
    r[108] = c.slot;
    put(112, Field(c.map, 16));
    put(128, Le32(c.deleteTime));
    return r;
}

Bytes CharacterList(const std::vector<CharacterRow>& chars, uint8_t premiumFirst,
                    const Bytes& billing) {
    Bytes block = billing;
    // Pads or cuts the billing block to 20 bytes, so the records start at byte 27 of the packet
    // whatever the caller passed.
    block.resize(20, 0);
    Bytes body = Cat({Bytes{9, premiumFirst, 8}, block});
    for (const CharacterRow& c : chars)
        body = Cat({body, CharacterRecord(c)});
    return Packet(0x006B, body, true);
}

Bytes ZoneAddress(uint32_t charId, const std::string& map, uint16_t port) {
    return Packet(0x0071, Cat({Le32(charId), Field(map, 16), Bytes{127, 0, 0, 1}, Le16(port)}));
}

Bytes ZoneAccept(uint32_t tick, uint8_t b0, uint8_t b1, uint8_t b2) {
    return Packet(0x0073, Cat({Le32(tick), Bytes{b0, b1, b2}, Bytes{5, 5}}));
}

// The state advances before a key is taken, so the starting state itself yields none. The
// arithmetic wraps at 32 bits and bits 16 to 30 become the key. With state 1, mul 0x10000 and add
// 0 the first state is 0x10000 and its key 1; the next state wraps to 0, and so does the key.
std::vector<uint16_t> ZoneKeys(uint32_t state, uint32_t mul, uint32_t add, int n) {
    std::vector<uint16_t> keys;
    for (int i = 0; i < n; ++i) {
        state = state * mul + add;
        keys.push_back(uint16_t((state >> 16) & 0x7FFF));
    }
    return keys;
}
