/*
 * Keeps the chat bans given to actors as records in memory and mirrors them in a binary file.
 * Loading reads a count and then the records through a bounds-checked reader. Adding or removing a
 * ban changes the list first and then rewrites the file from it, so the list is the master copy.
 * Actor lookups and message boxes go through two replaceable function pointers shared by the whole
 * file.
 */
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "files/file_mgr.h"
#include "platform/code_page_convert.h"
#include "platform/files/temporary_file.h"
#include "session/game_session.h"
#include "session/session_events.h"

namespace {

const char kLogName[] = "ProhibitionLog.gd";

// The actor of the current world: its kept id and the game mode's name for it.
bool WorldActor(int actorId, int* keptId, std::string* name) {
    // Only the kept id decides whether the actor is found; without a name function the name is
    // empty and the lookup still succeeds.
    if (!session_events::ActorKeptId(actorId, keptId))
        return false;
    *name = g_session.m_actorNameOf ? g_session.m_actorNameOf(actorId) : std::string();
    return true;
}

void ShowBox(const char* text) {
    session_events::ErrorBox(text, CodePageLiteral("메시지", 949));
}

CGameSession::ProhibitionActorLookup g_actorLookup = WorldActor;
CGameSession::ProhibitionBox g_box = ShowBox;

// Fills the field with zeros first, so a text of up to 31 bytes always ends in a zero and no old
// bytes reach the record; longer texts are cut by bytes.
void CopyName(char (&out)[32], const std::string& text) {
    std::memset(out, 0, sizeof out);
    std::memcpy(out, text.data(), std::min(text.size(), sizeof out - 1));
}

// A cursor over the file's bytes. `at` never passes the end, which keeps the unsigned
// `bytes.size() - at` from wrapping around. It holds a reference, so the string must outlive the
// reader.
struct Reader {
    const std::string& bytes;
    size_t at = 0;
    bool I32(int32_t& v) {
        if (bytes.size() - at < 4)
            return false;
        uint32_t u = 0;
        // Lowest byte first whatever the machine's own order: 2C 01 00 00 gives 300.
        for (int i = 0; i < 4; ++i)
            u |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
        v = int32_t(u);
        at += 4;
        return true;
    }
    // A text of the given length with its terminator, cut at 31 bytes.
    bool Text(char (&out)[32]) {
        // The length counts the terminator, so an empty text has length 1 and 0 is refused. "Bob"
        // takes 8 bytes: the length 4, three letters and a zero.
        int32_t length = 0;
        if (!I32(length) || length < 1 || size_t(length) > bytes.size() - at)
            return false;
        const std::string text(bytes.data() + at, strnlen(bytes.data() + at, size_t(length)));
        CopyName(out, text);
        // Moves by the stored length, not by what was copied, so the next field is found even when
        // the text was cut or held an early zero.
        at += size_t(length);
        return true;
    }
};

void PutI32(std::string& out, int32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(char((uint32_t(v) >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, const char* text) {
    const size_t n = strnlen(text, 31);
    PutI32(out, int32_t(n + 1));
    out.append(text, n);
    out.push_back('\0');
}

} // namespace

// A null argument puts the default back, so neither pointer is ever null when it is called.
void CGameSession::SetProhibitionSeams(ProhibitionActorLookup lookup, ProhibitionBox box) {
    g_actorLookup = lookup ? lookup : WorldActor;
    g_box = box ? box : ShowBox;
}

// Every count and length is checked against the file; reading stops at the first record that
// does not fit, keeping those before it.
void CGameSession::LoadProhibitionLog() {
    std::string path;
    if (!g_fileMgr.DiskPath(kLogName, false, &path))
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Reader r{bytes};
    int32_t count = 0;
    if (!r.I32(count) || count < 0)
        return;
    // The records are appended to what the log already holds. The field order here must match the
    // one in SaveProhibitionLog, as the file has no tags.
    for (int32_t i = 0; i < count; ++i) {
        ProhibitionRecord rec;
        if (!r.Text(rec.name) || !r.Text(rec.serverName) || !r.I32(rec.actorId) ||
            !r.I32(rec.actorKeptId) || !r.I32(rec.minutes) || !r.I32(rec.date) || !r.I32(rec.time))
            return;
        m_prohibitionLog.push_back(rec);
    }
}

// The whole log goes to a temporary file that then replaces the old one, so a lifted ban is
// gone from the file too and a crash never leaves half a log.
bool CGameSession::SaveProhibitionLog() const {
    std::string path;
    if (!g_fileMgr.DiskPath(kLogName, true, &path))
        return false;
    std::string out;
    PutI32(out, int32_t(m_prohibitionLog.size()));
    for (const ProhibitionRecord& rec : m_prohibitionLog) {
        PutText(out, rec.name);
        PutText(out, rec.serverName);
        for (int32_t v : {rec.actorId, rec.actorKeptId, rec.minutes, rec.date, rec.time})
            PutI32(out, v);
    }
    const std::string temp = path + ".tmp";
    bool written = false;
    {
        // The inner block closes the stream before the temporary file is handed on; the flush
        // makes `written` cover the buffered bytes too.
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        written = bool(file.write(out.data(), std::streamsize(out.size())).flush());
    }
    return platform::CommitTemporaryFile(temp, path, written);
}

void CGameSession::AddProhibitionLog(int actorId, int minutes) {
    int keptId = 0;
    std::string name;
    if (!g_actorLookup(actorId, &keptId, &name))
        return;
    ProhibitionRecord rec;
    rec.actorId = actorId;
    rec.actorKeptId = keptId;
    rec.minutes = minutes;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Packs year, month and day so that later dates compare greater. The time works the same way:
    // 13:05:09 becomes 13 * 65536 + 5 * 256 + 9 = 853257.
    rec.date = (local.tm_year + 1900) * 65536 + (local.tm_mon + 1) * 256 + local.tm_mday;
    rec.time = local.tm_hour * 65536 + local.tm_min * 256 + local.tm_sec;
    CopyName(rec.name, name);
    CopyName(rec.serverName, m_serverName);
    m_prohibitionLog.push_back(rec);
    SaveProhibitionLog();
}

// Searches from the newest record back and deals with the first match only. Returns 0 when the
// actor has no record, 1 when the ban is longer than `minutes`, and 2 when the record was removed.
int CGameSession::RemoveProhibitionLog(int actorId, int minutes) {
    for (auto it = m_prohibitionLog.rbegin(); it != m_prohibitionLog.rend(); ++it) {
        if (it->actorId != actorId)
            continue;
        // With a stored ban of 60, 30 is refused while 60 or more removes it. The comparison is
        // unsigned, so a negative argument counts as a very large one.
        if (uint32_t(it->minutes) > uint32_t(minutes)) {
            g_box(CodePageLiteral("채팅 로그 삭제 안함 : 마이너스 된 시간이 기존의 채팅 금지 "
                                  "시간보다 짧습니다.",
                                  949));
            return 1;
        }
        // The base of a reverse iterator points one past its element; stepping on once first makes
        // it point at the matched record itself.
        m_prohibitionLog.erase(std::next(it).base());
        SaveProhibitionLog();
        g_box(CodePageLiteral("채팅 로그 삭제 성공", 949));
        return 2;
    }
    g_box(CodePageLiteral("채팅 로그 삭제 실패 : 채팅 금지를 준 기록이 없습니다.", 949));
    return 0;
}

// Matches by kept id and server name, not by actor id, so bans logged under another actor id with
// the same kept id count too. Returns -1 when the actor is not found, which differs from 0 for no
// bans.
int CGameSession::CountProhibitions(int actorId) {
    int keptId = 0;
    std::string name;
    if (!g_actorLookup(actorId, &keptId, &name))
        return -1;
    int n = 0;
    for (const ProhibitionRecord& rec : m_prohibitionLog)
        n += rec.actorKeptId == keptId && m_serverName == rec.serverName;
    return n;
}
