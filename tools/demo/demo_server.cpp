/*
 * Runs an account, a character and a zone server in one process, each on its own thread and port,
 * with one client at a time on each. A client passes through them in order: AccountSession checks
 * the login and fills m_login with fresh ids, CharacterSession accepts only those ids and Select
 * adds the character, and ZoneSession checks them again before PlayZone runs the map. The threads
 * share m_login, the character list, the progress cache and the log under m_mutex. Characters and
 * progress are kept in files in the settings' folder and written when they change.
 */
#include "demo_server.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>

#include "demo_stats.h"
#include "demo_zone.h"
#include "demo_zone_rules.h"
#include "net/packet_key_stream.h"
#include "net/protocol_settings.h"
#include "support/login_peers.h"

namespace {

constexpr uint32_t kDemoAccountId = 100001;
constexpr uint32_t kFirstCharId = 150001;
// Valid slots are 0 to 8: Make refuses the rest, and the character list tells the client the same
// number.
constexpr int kSlots = 9;
constexpr int kLastHead = 27;
constexpr char kServerName[] = "Demo";

// Little-endian, and the caller must have read at least at + 4 bytes. Each byte is widened before
// its shift, because a byte of 0x80 or more shifted by 24 as a plain int would not fit.
uint32_t U32(const Bytes& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
// Little-endian as well: the bytes 64 00 give 0x0064.
uint16_t U16(const Bytes& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
// A zero-padded text field: its bytes up to the first zero.
std::string FieldText(const Bytes& b, size_t at, size_t size) {
    // A field without a zero gives all its size bytes, so a 24-byte name may use the whole field.
    // The field must lie inside b; the sessions see to that by reading a fixed or checked length
    // first.
    const auto begin = b.begin() + long(at);
    return std::string(begin, std::find(begin, begin + long(size), uint8_t(0)));
}

// Used both for the character rows and for the zone address, so that the client is told one and
// the same map name in both places.
std::string MapFile() {
    return std::string(kDemoMapName) + ".gat";
}

// Joins the two stores of a character: name, slot and looks come from the characters file,
// everything that play changes from its progress. Called with progress from ProgressLocked, or
// with the new values in Make.
CharacterRow RowOf(const DemoCharacter& c, const DemoProgress& p) {
    CharacterRow row;
    row.charId = c.id;
    row.name = c.name;
    row.slot = c.slot;
    row.job = 0;
    row.level = uint16_t(p.level);
    row.exp = uint32_t(p.exp);
    row.map = MapFile();
    row.head = c.head;
    row.headPalette = c.headPalette;
    row.jobLevel = demo_zone::kStartJobLevel;
    // The maximum is worked out from the progress and not stored, so the saved HP may lie above
    // it; the row never shows more than the maximum. SP is treated alike.
    row.hp = uint32_t(std::min(p.hp, DemoMaxHp(p)));
    row.maxHp = uint32_t(DemoMaxHp(p));
    row.sp = uint16_t(std::min(p.sp, DemoMaxSp(p)));
    row.maxSp = uint16_t(DemoMaxSp(p));
    row.speed = demo_zone::kSpeed;
    row.money = p.zeny;
    row.statusPoints = uint16_t(p.statusPoints);
    row.skillPoints = uint16_t(p.skillPoints);
    row.weapon = uint16_t(p.weaponWorn != 0 ? kDemoWeaponItem : 0);
    // The row's size sets the count and p.stats holds six values, so the row must not have more
    // than six. The order is that of DemoProgress: STR, AGI, VIT, INT, DEX, LUK.
    for (size_t i = 0; i < row.stats.size(); ++i)
        row.stats[i] = uint8_t(p.stats[i]);
    return row;
}

// The packed cell of the zone accept: x and y in 10 bits each, then the direction.
Bytes PackedCell(int x, int y, int dir) {
    // x fills the first byte and the top two bits of the second, y the next ten bits, and the
    // direction the last four. Cell 20, 20 with direction 0 gives 05 01 40: 20 >> 2 is 5, 20 >> 4
    // is 1, and the low four bits of 20 are 4, moved up to 0x40. Coordinates must stay below 1024
    // and the direction below 16, or they spill into their neighbours.
    return {uint8_t(x >> 2), uint8_t((x & 3) << 6 | y >> 4), uint8_t((y & 15) << 4 | dir)};
}

// The billing block of the character list, which the select screen's charge button shows: a
// kind whose text carries no numbers (the numbers would be big-endian).
Bytes DemoBilling() {
    // Written with the high byte first, unlike the other numbers here: 300 is 0x012C, so the block
    // is 00 00 00 01 2C.
    constexpr uint32_t kNoTimeLimit = 300;
    return {0, uint8_t(kNoTimeLimit >> 24), uint8_t(kNoTimeLimit >> 16), uint8_t(kNoTimeLimit >> 8),
            uint8_t(kNoTimeLimit)};
}

uint32_t NowMs() {
    // A steady clock, so setting the system time does not make the map jump. The 32-bit value
    // wraps after about 49.7 days; only differences between two readings mean anything.
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}

} // namespace

// Whole packets from the client, a piece at a time, giving up when the client goes or the
// server stops.
class DemoServer::Reader {
public:
    // Holds references only: the peer and the stop flag must outlive the reader, which Serve makes
    // anew for each client so that no bytes pass from one connection to the next.
    Reader(ScriptedPeer& peer, const std::atomic<bool>& stop) : m_peer(peer), m_stop(stop) {}
    bool Read(size_t n, Bytes* out) {
        // A packet may come in pieces or several at once. Bytes beyond n stay in the buffer for
        // the next call, and the 100 ms wait lets the loop notice m_stop while the client is
        // silent.
        while (m_buffer.size() - m_at < n) {
            if (m_stop)
                return false;
            uint8_t chunk[4096];
            const long got = m_peer.ReceiveSome(chunk, sizeof chunk, 100);
            if (got < 0)
                return false;
            m_buffer.insert(m_buffer.end(), chunk, chunk + got);
        }
        out->assign(m_buffer.begin() + long(m_at), m_buffer.begin() + long(m_at + n));
        m_at += n;
        // What was read is not kept: it may hold a password.
        if (m_at == m_buffer.size()) {
            // Wiping must come before clear(), which sets the size to zero but leaves the old
            // bytes in the storage.
            Wipe();
            m_buffer.clear();
            m_at = 0;
        }
        return true;
    }
    // Takes what arrives within timeoutMs; false once the client has gone or the server stops.
    bool Poll(int timeoutMs) {
        // Unlike Read this waits once and returns true even when nothing came, so that PlayZone
        // can go on with its tick.
        if (m_stop)
            return false;
        uint8_t chunk[4096];
        const long got = m_peer.ReceiveSome(chunk, sizeof chunk, timeoutMs);
        if (got < 0)
            return false;
        m_buffer.insert(m_buffer.end(), chunk, chunk + got);
        return true;
    }
    // The bytes taken and not read yet.
    size_t Pending() const { return m_buffer.size() - m_at; }
    // Points into the buffer, and only until the next Poll, Read or Skip, which may move or clear
    // it. It is writable because PlayZone puts the decoded packet id back in place.
    uint8_t* Front() { return m_buffer.data() + m_at; }
    void Skip(size_t n) {
        // Cut to what is pending, so m_at never passes the end of the buffer; Pending() would
        // otherwise wrap round to a huge number.
        m_at += std::min(n, Pending());
        if (m_at == m_buffer.size()) {
            m_buffer.clear();
            m_at = 0;
        }
    }
    bool Send(const Bytes& bytes) { return m_peer.Send(bytes); }
    void Wipe() { std::fill(m_buffer.begin(), m_buffer.end(), uint8_t(0)); }

private:
    ScriptedPeer& m_peer;
    const std::atomic<bool>& m_stop;
    Bytes m_buffer;
    size_t m_at = 0; // the first byte not read yet
};

DemoServer::DemoServer(DemoServerSettings settings) : m_settings(std::move(settings)) {}

// Destroying a thread that is still joinable ends the program, so the threads are joined here. A
// Stop that was called before does no harm: by then there are no threads to join and the pointers
// are empty.
DemoServer::~DemoServer() {
    Stop();
}

std::string DemoServer::CharactersPath() const {
    return (std::filesystem::path(m_settings.folder) / kDemoCharactersFile).string();
}

bool DemoServer::Start() {
    // All three listen before any thread starts, because the account server hands out the
    // character server's port and the character server the zone's. If one cannot listen, all are
    // dropped and Start returns false.
    m_account = std::make_unique<ScriptedPeer>(m_settings.accountPort);
    m_chars = std::make_unique<ScriptedPeer>();
    m_zone = std::make_unique<ScriptedPeer>();
    if (!m_account->IsListening() || !m_chars->IsListening() || !m_zone->IsListening()) {
        m_account.reset();
        m_chars.reset();
        m_zone.reset();
        return false;
    }
    std::string aside;
    std::vector<DemoCharacter> list = LoadDemoCharacters(CharactersPath(), &aside);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_characters = std::move(list);
    }
    if (!aside.empty())
        Note("the characters file did not parse; it was kept as " + aside +
             " and the list starts empty");
    // Must be cleared before the threads start: after an earlier Stop it is still true, and Serve
    // would return at once.
    m_stop = false;
    m_threads.emplace_back(
        [this] { Serve(*m_account, "account server", &DemoServer::AccountSession); });
    m_threads.emplace_back(
        [this] { Serve(*m_chars, "character server", &DemoServer::CharacterSession); });
    m_threads.emplace_back([this] { Serve(*m_zone, "zone server", &DemoServer::ZoneSession); });
    // Only the demo's own password is shown; one chosen by the user is not repeated.
    const std::string password =
        m_settings.password == kDemoPassword ? m_settings.password : "(as chosen)";
    Note("account server on 127.0.0.1:" + std::to_string(m_account->Port()) + ", account " +
         m_settings.account + ", password " + password);
    return true;
}

void DemoServer::Stop() {
    // The flag comes first, then the joins, and only then are the peers destroyed, since the
    // threads use them by reference. The waits in Serve, Read and PlayZone are 100 ms or less, so
    // each thread soon sees the flag.
    m_stop = true;
    for (std::thread& t : m_threads)
        if (t.joinable())
            t.join();
    m_threads.clear();
    // The ports are free again.
    m_account.reset();
    m_chars.reset();
    m_zone.reset();
}

uint16_t DemoServer::AccountPort() const {
    // 0 before a successful Start and again after Stop.
    return m_account ? m_account->Port() : 0;
}

void DemoServer::Note(const std::string& line) {
    std::lock_guard<std::mutex> lock(m_mutex);
    NoteLocked(line);
}

// The caller holds m_mutex. Code that holds it must call this and not Note, which would lock the
// same mutex a second time. The printer runs under the lock too, so it must not call back into
// methods that take it, such as Log.
void DemoServer::NoteLocked(const std::string& line) {
    m_log.push_back(line);
    if (m_printer)
        m_printer(line);
}

std::vector<std::string> DemoServer::Log() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

void DemoServer::SetPrinter(std::function<void(const std::string&)> printer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_printer = std::move(printer);
}

std::vector<DemoCharacter> DemoServer::Characters() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_characters;
}

// Returns a copy, since the entry itself may change once the lock is released.
DemoProgress DemoServer::ProgressOf(uint32_t charId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return ProgressLocked(charId, "demo server");
}

// The caller holds m_mutex. The file is read the first time a character is asked for; after that
// m_progress answers, until Delete drops the entry. The reference is into that map, so callers
// copy the values or finish with them before they unlock.
const DemoProgress& DemoServer::ProgressLocked(uint32_t charId, const char* server) {
    const auto known = m_progress.find(charId);
    if (known != m_progress.end())
        return known->second;
    DemoProgress progress;
    std::string aside;
    const std::string path = DemoProgressPath(m_settings.folder, charId);
    if (LoadDemoProgress(path, &progress, &aside) == DemoProgressRead::kSetAside)
        NoteLocked(std::string(server) + ": the file of character " + std::to_string(charId) +
                   " is cut or damaged; it was kept as " + (aside.empty() ? path : aside) +
                   " and the character starts afresh");
    // Kept whether the file was read, absent or set aside, so a damaged file is reported once and
    // not at every list.
    return m_progress[charId] = progress;
}

void DemoServer::KeepProgress(uint32_t charId, const DemoProgress& progress) {
    std::lock_guard<std::mutex> lock(m_mutex);
    DemoProgress& kept = m_progress[charId];
    // PlayZone calls this on every round, some 20 times a second when idle; the comparison keeps
    // the file from being written unless a value has changed.
    if (kept == progress)
        return;
    kept = progress;
    if (!SaveDemoProgress(DemoProgressPath(m_settings.folder, charId), progress))
        NoteLocked("zone server: cannot write " + DemoProgressPath(m_settings.folder, charId));
}

DemoZoneReport DemoServer::ZoneReport() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_zoneReport;
}

int DemoServer::ZoneEntries() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_zoneEntries;
}

void DemoServer::Serve(ScriptedPeer& peer, const char* name, void (DemoServer::*session)(Reader&)) {
    while (!m_stop) {
        // The short wait brings the loop back to m_stop. The session then runs on this same
        // thread, so the next client is accepted only after this one has left.
        if (!peer.AcceptClient(100))
            continue;
        // A log-in that went wrong then shows whether its connection came at all.
        Note(std::string(name) + ": a client connected");
        Reader in(peer, m_stop);
        (this->*session)(in);
        in.Wipe();
        peer.CloseClient();
    }
}

namespace {

// Equal texts, compared over their whole length whatever the first difference.
bool SameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    // Collects the bits in which the texts differ, so one mismatch anywhere leaves it nonzero: 'a'
    // against 'b' adds 0x61 ^ 0x62 = 0x03, and no later equal byte takes that away.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= uint8_t(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

void DemoServer::AccountSession(Reader& in) {
    Bytes id;
    if (!in.Read(2, &id))
        return;
    std::string name, secret;
    bool known = false, right = false;
    if (U16(id, 0) == 0x0064) { // account and password
        Bytes body;
        // The 53 bytes after the id: four that are skipped, the name in 24, the password in 24 and
        // one more that is not read.
        if (!in.Read(53, &body))
            return;
        name = FieldText(body, 4, 24);
        secret = FieldText(body, 28, 24);
        known = name == m_settings.account;
        right = known && SameSecret(secret, m_settings.password);
        std::fill(body.begin(), body.end(), uint8_t(0));
    } else if (U16(id, 0) == 0x0825) { // the launcher's account and token
        constexpr size_t kHead = 92, kLongestToken = 500;
        Bytes size, body;
        if (!in.Read(2, &size))
            return;
        // The length counts the whole packet, with the id and the length itself. Four bytes are
        // thus already read: a packet of 100 leaves 96, of which the token is the last 100 - 92 =
        // 8. The lower bound also keeps length - 4 from wrapping below zero.
        const size_t length = U16(size, 0);
        if (length < kHead || length > kHead + kLongestToken) {
            Note("account server: a token login of " + std::to_string(length) + " bytes");
            return;
        }
        if (!in.Read(length - 4, &body))
            return;
        name = FieldText(body, 5, 23);
        secret = std::string(body.begin() + long(kHead - 4), body.end());
        known = name == m_settings.account;
        // Without a token of the run's own no token logs in.
        right = known && !m_settings.token.empty() && SameSecret(secret, m_settings.token);
        std::fill(body.begin(), body.end(), uint8_t(0));
    } else {
        Note("account server: packet " + std::to_string(U16(id, 0)) + " is not a login");
        return;
    }
    std::fill(secret.begin(), secret.end(), '\0');
    if (!right) {
        // 0: no such account, 1: wrong password.
        Note(known ? "account server: wrong password" : "account server: unknown account");
        in.Send(Packet(0x006A, Cat({Bytes{uint8_t(known ? 1 : 0)}, Bytes(20, 0)})));
        return;
    }
    std::random_device seed;
    std::mt19937 random(seed());
    AccountRow row{name,          "", kDemoAccountId, uint32_t(random()), uint32_t(random()),
                   m_settings.sex};
    {
        // Set before the answer goes out, because the client may reach the character server as
        // soon as it has read it. There is one login at a time: a new one replaces the last, and
        // its charId of 0 keeps the zone closed until Select has run.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_login = Login{row.accountId, row.loginId1, row.loginId2, 0, true};
    }
    in.Send(AccountAccept(row, {ServerRow{{127, 0, 0, 1}, m_chars->Port(), kServerName, 0, 0, 0}}));
    Note("account server: " + name + " logged in");
}

void DemoServer::CharacterSession(Reader& in) {
    Bytes enter;
    // This read takes the whole packet with its id, so the offsets below count from the id; in the
    // loop further down the id is read apart and offsets count from the body.
    if (!in.Read(17, &enter))
        return;
    Login login;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        login = m_login;
    }
    if (U16(enter, 0) != 0x0065 || !login.valid || U32(enter, 2) != login.accountId ||
        U32(enter, 6) != login.loginId1 || U32(enter, 10) != login.loginId2) {
        Note("character server: refused a client that did not log in");
        in.Send(Packet(0x006C, Bytes{0}));
        return;
    }
    std::vector<CharacterRow> rows;
    {
        // Held over the whole loop, since both the character list and the references from
        // ProgressLocked are only good under the lock.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const DemoCharacter& c : m_characters) {
            rows.push_back(RowOf(c, ProgressLocked(c.id, "character server")));
            const auto reserved = m_deleteTimes.find(c.id);
            if (reserved != m_deleteTimes.end())
                rows.back().deleteTime = reserved->second;
        }
    }
    // The account id goes first, raw; then the list and the news that no second password is
    // asked for.
    in.Send(Le32(login.accountId));
    in.Send(CharacterList(rows, kSlots, DemoBilling())); // no premium slots
    in.Send(Packet(0x08B9, Cat({Le32(0), Le32(0), Le16(0)})));
    Note("character server: listed " + std::to_string(rows.size()) + " characters");

    while (!m_stop) {
        Bytes id;
        if (!in.Read(2, &id))
            return;
        Bytes body;
        // Each case must read exactly the body its packet has, even the bytes it does not use: one
        // byte too few or too many and the next id would be read from the wrong place.
        switch (U16(id, 0)) {
        case 0x0187: // keep-alive
            if (!in.Read(4, &body))
                return;
            break;
        case 0x0066:
            if (!in.Read(1, &body))
                return;
            in.Send(Select(body[0]));
            break;
        case 0x0970:
            if (!in.Read(29, &body))
                return;
            in.Send(Make(body));
            break;
        case 0x0827:
            if (!in.Read(4, &body))
                return;
            in.Send(ReserveDeletion(U32(body, 0)));
            break;
        case 0x082B:
            if (!in.Read(4, &body))
                return;
            in.Send(CancelDeletion(U32(body, 0)));
            break;
        case 0x0829: // the deletion key is not checked: the demo account has none
            if (!in.Read(10, &body))
                return;
            in.Send(Delete(U32(body, 0)));
            break;
        case 0x01FB:
            if (!in.Read(54, &body))
                return;
            in.Send(Delete(U32(body, 0)));
            break;
        default:
            // The length of anything else is unknown here: the stream cannot be followed.
            Note("character server: packet " + std::to_string(U16(id, 0)) +
                 " is not served; closing");
            return;
        }
    }
}

Bytes DemoServer::Select(uint8_t slot) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const DemoCharacter& c : m_characters) {
        if (c.slot != slot)
            continue;
        // Written before the address is returned, so the zone server finds the character when the
        // client arrives. An empty slot leaves m_login as it was.
        m_login.charId = c.id;
        NoteLocked("character server: " + c.name + " goes to the zone server");
        return ZoneAddress(c.id, MapFile(), m_zone->Port());
    }
    NoteLocked("character server: slot " + std::to_string(slot) + " is empty");
    return Packet(0x006C, Bytes{0});
}

Bytes DemoServer::Make(const Bytes& body) {
    DemoCharacter c;
    c.name = FieldText(body, 0, 24);
    // The body's 29 bytes are the name in 0 to 23, the slot in 24, the hair colour in 25 and 26
    // and the head in 27 and 28.
    const uint8_t slot = body[24];
    c.headPalette = U16(body, 25);
    c.head = U16(body, 27);
    c.slot = slot;
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool taken = std::any_of(m_characters.begin(), m_characters.end(),
                                   [&](const DemoCharacter& o) { return o.name == c.name; });
    // Checked before the other rules because it has an answer code of its own, 0; the other
    // refusals, a failed write among them, answer 0xFF.
    if (taken) {
        NoteLocked("character server: the name " + c.name + " is taken");
        return Packet(0x006E, Bytes{0});
    }
    const bool slotUsed = std::any_of(m_characters.begin(), m_characters.end(),
                                      [&](const DemoCharacter& o) { return o.slot == slot; });
    if (slot >= kSlots || slotUsed || !IsDemoCharacterName(c.name) || c.head > kLastHead ||
        c.headPalette > kDemoHairColours) {
        NoteLocked("character server: refused to make a character");
        return Packet(0x006E, Bytes{0xFF});
    }
    // One above the highest id in use: with 150001 and 150003 the next is 150004. Once the highest
    // is deleted its number is given out again, which is why an old progress file of that id has
    // to go.
    c.id = kFirstCharId;
    for (const DemoCharacter& o : m_characters)
        c.id = std::max(c.id, o.id + 1);
    // The change is made on a copy and saved first; m_characters takes it over only when the write
    // succeeded, so the list in memory and the file stay alike. Delete works the same way.
    std::vector<DemoCharacter> next = m_characters;
    next.push_back(c);
    if (!SaveDemoCharacters(CharactersPath(), next)) {
        NoteLocked("character server: cannot write " + CharactersPath());
        return Packet(0x006E, Bytes{0xFF});
    }
    m_characters = std::move(next);
    // A new character starts afresh whatever an old file of its id says.
    std::error_code ec;
    // With an error code the call does not throw, and a file that is not there is no error.
    std::filesystem::remove(DemoProgressPath(m_settings.folder, c.id), ec);
    m_progress[c.id] = DemoProgress{};
    NoteLocked("character server: made " + c.name + " in slot " + std::to_string(slot));
    return Packet(0x006D, CharacterRecord(RowOf(c, m_progress[c.id])));
}

Bytes DemoServer::Delete(uint32_t charId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<DemoCharacter> next = m_characters;
    std::erase_if(next, [&](const DemoCharacter& c) { return c.id == charId; });
    // An unchanged size means no character had this id, and then the file is not written.
    if (next.size() == m_characters.size() || !SaveDemoCharacters(CharactersPath(), next)) {
        NoteLocked("character server: could not delete character " + std::to_string(charId));
        return Packet(0x0070, Bytes{0xFF});
    }
    m_characters = std::move(next);
    // Ids can be given out again, so a reservation or progress left behind would fall to the next
    // character with this id.
    m_deleteTimes.erase(charId);
    m_progress.erase(charId);
    std::error_code ec;
    std::filesystem::remove(DemoProgressPath(m_settings.folder, charId), ec);
    NoteLocked("character server: deleted character " + std::to_string(charId));
    return Packet(0x006F, {});
}

// The demo has no waiting time: a reserved deletion may go through at once.
Bytes DemoServer::ReserveDeletion(uint32_t charId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool known = std::any_of(m_characters.begin(), m_characters.end(),
                                   [&](const DemoCharacter& c) { return c.id == charId; });
    if (!known) {
        NoteLocked("character server: no character " + std::to_string(charId) + " to reserve");
        return Packet(0x0828, Cat({Le32(charId), Le32(0), Le32(0)}));
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // One second back, so that the time has already passed when the client compares it: at second
    // 1000 the reservation says 999. CharacterSession puts it in the character's row when the list
    // is next sent.
    const uint32_t at = uint32_t(std::chrono::duration_cast<std::chrono::seconds>(now).count() - 1);
    m_deleteTimes[charId] = at;
    NoteLocked("character server: deletion of character " + std::to_string(charId) + " reserved");
    return Packet(0x0828, Cat({Le32(charId), Le32(1), Le32(at)}));
}

Bytes DemoServer::CancelDeletion(uint32_t charId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_deleteTimes.erase(charId) == 0) {
        NoteLocked("character server: no deletion of character " + std::to_string(charId) +
                   " to cancel");
        return Packet(0x082C, Cat({Le32(charId), Le32(0)}));
    }
    NoteLocked("character server: deletion of character " + std::to_string(charId) + " cancelled");
    return Packet(0x082C, Cat({Le32(charId), Le32(1)}));
}

void DemoServer::ZoneSession(Reader& in) {
    Bytes enter;
    if (!in.Read(19, &enter))
        return;
    const ZoneKeyStreamSettings& z = GetZoneKeyStreamSettings();
    // The client scrambles the id of its enter request with the first key of the stream, so one
    // key is enough to check it.
    const uint16_t key = ZoneKeys(z.initialState, z.multiplier, z.addend, 1)[0];
    Login login;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        login = m_login;
    }
    const bool entered = uint16_t(U16(enter, 0) ^ key) == 0x086A && login.valid &&
                         login.charId != 0 && U32(enter, 2) == login.accountId &&
                         U32(enter, 6) == login.charId && U32(enter, 10) == login.loginId1 &&
                         enter[18] == m_settings.sex;
    if (!entered) {
        Note("zone server: refused an enter request");
        in.Send(Packet(0x0074, Bytes{0}));
        return;
    }
    // Counted before the answer goes out, so that whoever reads the answer sees the count.
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_zoneEntries;
    }
    const Bytes cell = PackedCell(kDemoStartX, kDemoStartY, 0);
    in.Send(ZoneAccept(NowMs(), cell[0], cell[1], cell[2]));
    std::string name;
    // Characters() returns a copy, so the lock is not held here. The name stays empty if no
    // character has this id any more.
    for (const DemoCharacter& c : Characters())
        if (c.id == login.charId)
            name = c.name;
    Note("zone server: character " + std::to_string(login.charId) + " entered " + kDemoMapName);
    CPacketKeyStream keys;
    keys.SetUp(z.initialState, z.multiplier, z.addend);
    // Without this step the ids that follow would be decoded with the key before their own and
    // come out wrong.
    keys.Next(); // the enter request's
    DemoProgress progress;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        progress = ProgressLocked(login.charId, "zone server");
    }
    DemoZone zone(login.accountId, name, kDemoStartX, kDemoStartY, NowMs(), progress);
    PlayZone(in, zone, keys, login.charId);
}

// Whole packets of the client go to the zone as they come, and the map lives on between them.
// A packet the protocol does not have, or one of an impossible length, ends the connection: the
// stream cannot be followed past it.
void DemoServer::PlayZone(Reader& in, DemoZone& zone, CPacketKeyStream& keys, uint32_t charId) {
    constexpr size_t kLongestPacket = 8192;
    int key = keys.Next();
    // Waits at most 50 ms, so the map ticks about 20 times a second with a silent client and
    // sooner when packets come.
    while (in.Poll(50)) {
        Bytes out;
        while (in.Pending() >= 2) {
            uint8_t* p = in.Front();
            // Only the two id bytes are scrambled, with the low 15 bits of the key: with key
            // 0x9234 the bytes 17 13 give 0x1317 ^ 0x1234 = 0x0123.
            const uint16_t id = uint16_t((p[0] | p[1] << 8) ^ (key & 0x7FFF));
            const long length = ClientPacketLength(id, p, in.Pending(), kLongestPacket);
            if (length < 0) {
                Note("zone server: packet " + std::to_string(id) + " cannot be followed; closing");
                return;
            }
            // An incomplete packet stays in the buffer with its id still scrambled and the key not
            // advanced, so the next round decodes it again in the same way.
            if (length == 0 || in.Pending() < size_t(length))
                break;
            // The zone gets the packet with its plain id. This waits until the packet is complete,
            // as a second decoding of an id already restored would spoil it.
            p[0] = uint8_t(id);
            p[1] = uint8_t(id >> 8);
            const bool served = zone.OnPacket(p, size_t(length), NowMs(), out);
            // Only after OnPacket, since p points into the buffer. The key then moves on by one
            // per packet, in step with the client.
            in.Skip(size_t(length));
            key = keys.Next();
            if (!served) {
                Note("zone server: packet " + std::to_string(id) + " is not served; closing");
                return;
            }
        }
        // Runs after the waiting packets, so the tick sees what they did; its output joins their
        // answers in one send.
        zone.Tick(NowMs(), out);
        for (const std::string& line : zone.TakeNotes())
            Note(line);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_zoneReport = zone.Report();
        }
        // Before the send, so that the progress is kept even when the client has gone and the send
        // fails.
        KeepProgress(charId, zone.Progress());
        if (!out.empty() && !in.Send(out))
            return;
    }
}
