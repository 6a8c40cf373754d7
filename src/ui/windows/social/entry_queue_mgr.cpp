/*
 * Keeps the battlegrounds a Lua script describes, turns the player's choices into request packets
 * and carries the server's answers over to windows, sounds and chat lines. LoadTable registers
 * AddEntryQueue and runs the script, which fills g_entryQueueTable; one of those records then
 * becomes m_current, chosen in the list window or named by a status packet. The Req methods build
 * zero-filled packets, and the On methods read the replies and update m_current and m_waiting.
 * m_current points into the table, so it has to be dropped before the records are freed.
 */
#include "ui/windows/social/entry_queue_mgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <lua.hpp>

#include "app/lua_host.h"
#include "app/sound_play_wave.h"
#include "app/window_mgr_messages.h"
#include "net/packet_ids.h"
#include "net/vel_connection.h"
#include "platform/code_page_convert.h"
#include "tables/table_text.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"
#include "ui/windows/social/entryqueue/entry_queue_wnds.h"

std::map<int32_t, std::unique_ptr<EntryQueueInfo>> g_entryQueueTable;
CEntryQueueMgr* g_entryQueueMgr = nullptr;

namespace {

constexpr int kKoreanCodePage = 949;
constexpr size_t kNameField = 24;
constexpr uint32_t kQueuedColour = 0x4763FF;
constexpr uint32_t kCancelledColour = 0x0000FF;
// The cap is told once per load.
bool s_capReported = false;

// Yields 0 for a null packet or an offset past its end, so a short packet reads as zeros. The
// result tables below have no row for 0, so a missing result code brings up no box.
uint8_t ByteAt(const uint8_t* packet, size_t length, size_t at) {
    return packet && at < length ? packet[at] : 0;
}

// Puts four bytes together lowest first, whatever the machine's byte order: 2C 01 00 00 gives 300.
int32_t Int32At(const uint8_t* packet, size_t length, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i)
        v |= uint32_t(ByteAt(packet, length, at + i)) << (8 * i);
    return int32_t(v);
}

// A name field: up to its first zero, or its whole width, and never past the packet.
std::string NameAt(const uint8_t* packet, size_t length, size_t at) {
    if (!packet || at >= length)
        return {};
    const size_t size = std::min(kNameField, length - at);
    const void* zero = std::memchr(packet + at, 0, size);
    const size_t n = zero ? size_t(static_cast<const uint8_t*>(zero) - (packet + at)) : size;
    return std::string(reinterpret_cast<const char*>(packet + at), n);
}

void Box(const char* utf8) {
    g_windowMgr.ErrorMsg(CodePageLiteral(utf8, kKoreanCodePage), 0, 1, 1, 0,
                         CodePageLiteral("메시지", kKoreanCodePage));
}

void Play(const char* wave) {
    PlayWave(wave, 0, 0, 0, 250, 40, 1.0f);
}

struct ResultBox {
    uint8_t result;
    const char* text;
};

constexpr ResultBox kApplyRefusals[] = {
    {2, "인원이 가득 찼습니다."},
    {3, "확인되지 않은 전장명입니다."},
    {4, "확인되지 않은 신청타입입니다."},
    {5, "최대 인원을 초과하였습니다."},
    {6, "입장 레벨이 맞지 않습니다."},
    {7, "중복 신청하셨습니다."},
    {8, "재접속후 다시 신청하여 주시기 바랍니다."},
    {9, "파티장이나 길드장만이 신청할 수 있습니다."},
    {10, "직업이 맞지 않습니다."},
    {15, "전장을 이용 중인 팀원이 있어 신청이 불가능 합니다."},
};

// Of these, 1 and 14 also end the wait in OnCancelResult; 3 and 11 leave the stand-by window and
// m_waiting as they are.
constexpr ResultBox kCancelResults[] = {
    {1, "전장 입장 대기가 취소되었습니다."},
    {3, "잘못된 전장명 입니다."},
    {11, "전장 입장 대기 순위에 없습니다."},
    {14, "선택하신 전장은 현재 이용하실 수 없으므로 대기가 취소됩니다."},
};

constexpr ResultBox kQueueErrors[] = {
    {3, "잘못된 전장명 입니다."},
    {11, "전장 입장 대기 순위에 없습니다."},
};

template <size_t N> const char* TextOf(const ResultBox (&rows)[N], uint8_t result) {
    for (const ResultBox& row : rows)
        if (row.result == result)
            return row.text;
    return nullptr;
}

// A request of the queue: zero-filled, its id in front, posted with the table's length.
class QueueRequest {
public:
    // Offsets given to the setters have to stay inside these 64 bytes. The longest layout built
    // here is ReqAnswer's, whose last field runs from 27 to 50. The id goes in low byte first,
    // 0x1234 as 34 12.
    explicit QueueRequest(uint16_t id) : m_id(id), m_bytes(64, 0) {
        m_bytes[0] = uint8_t(id & 0xFF);
        m_bytes[1] = uint8_t(id >> 8);
    }
    void U8(size_t at, uint32_t v) { m_bytes[at] = uint8_t(v); }
    void U16(size_t at, uint32_t v) {
        m_bytes[at] = uint8_t(v);
        m_bytes[at + 1] = uint8_t(v >> 8);
    }
    // At most 23 bytes and a terminator; the rest of the field stays zero.
    void Name(size_t at, const char* name) {
        if (name)
            std::memcpy(&m_bytes[at], name, strnlen(name, kNameField - 1));
    }
    // The whole field, as the server gave it.
    void Field(size_t at, const char* text) {
        // Copies up to 24 bytes, so a name that fills the field goes out without a terminator,
        // unlike Name.
        std::memcpy(&m_bytes[at], text, strnlen(text, kNameField));
    }
    void Post() {
        // The length comes from the connection's packet table, not from what was written, so bytes
        // no setter touched go out as zeros. An id without a positive length there, or with one
        // larger than the buffer, is dropped silently, as is a request made while there is no
        // connection.
        const int length = CVelConnection::PacketLengthOf(m_id);
        if (length <= 0 || size_t(length) > m_bytes.size())
            return;
        if (CVelConnection* connection = ConnectionInstance())
            connection->PostPacket(length, m_bytes.data());
    }

private:
    uint16_t m_id;
    std::vector<uint8_t> m_bytes;
};

// Texts longer than the record's field are cut at a character boundary.
void CopyText(char (&field)[EntryQueueInfo::kTextSize], const char* text) {
    const std::string_view kept =
        table_text::FitBytes(text ? text : "", EntryQueueInfo::kTextSize - 1);
    std::memcpy(field, kept.data(), kept.size());
    field[kept.size()] = 0;
}

} // namespace

// Walks the map in order, so of two records with one name the lower id wins. The pointer belongs
// to the table and goes stale with FreeEntries.
const EntryQueueInfo* FindEntryQueueByName(const char* name) {
    if (!name)
        return nullptr;
    for (const auto& [id, entry] : g_entryQueueTable)
        if (std::strcmp(entry->m_name, name) == 0)
            return entry.get();
    return nullptr;
}

CEntryQueueMgr::CEntryQueueMgr() {
    // g_entryQueueMgr is not set yet while this runs, so the script's calls can't go through
    // GetInstance; AddEntryQueue is static and writes to the global table instead.
    LoadTable();
}

CEntryQueueMgr::~CEntryQueueMgr() {
    FreeEntries();
}

bool CEntryQueueMgr::CreateInstance() {
    if (g_entryQueueMgr)
        return false;
    g_entryQueueMgr = new (std::nothrow) CEntryQueueMgr();
    return g_entryQueueMgr != nullptr;
}

CEntryQueueMgr* CEntryQueueMgr::GetInstance() {
    return g_entryQueueMgr;
}

void CEntryQueueMgr::DestroyInstance() {
    delete g_entryQueueMgr;
    g_entryQueueMgr = nullptr;
}

void CEntryQueueMgr::LoadTable() {
    lua_State* L = g_luaHost.GetState();
    if (!L)
        return;
    // The script was run with the other data scripts; its calls reach this table from now on.
    s_capReported = false;
    // Registered before the script function runs, since that calls it by this name. A second load
    // without FreeEntries in between adds only ids the table doesn't have yet.
    lua_register(L, "AddEntryQueue", &CEntryQueueMgr::AddEntryQueue);
    // Without the script the table stays empty, which the windows show as such.
    if (DefinesDataScript(&g_luaHost, DataScript::ReadEntryQueueList))
        LuaCall(&g_luaHost, DataScript::ReadEntryQueueList, "");
}

void CEntryQueueMgr::FreeEntries() {
    // Dropped first, since it points at one of the records the next line destroys.
    m_current = nullptr;
    g_entryQueueTable.clear();
}

int CEntryQueueMgr::AddEntryQueue(lua_State* L) {
    // luaL_checknumber and luaL_checkstring leave the function through a Lua error, which may skip
    // C++ destructors. That is why all 17 arguments are read into plain values and pointers before
    // the record is allocated.
    auto number = [L](int arg) { return int32_t(luaL_checknumber(L, arg)); };
    auto text = [L](int arg) { return luaL_checkstring(L, arg); };
    // Every argument is checked before anything is kept: a bad call adds nothing.
    const int32_t id = number(1);
    const char* name = text(2);
    const char* displayName = text(3);
    const int32_t ownSide = number(4), otherSide = number(5);
    const int32_t values[4] = {number(6), number(7), number(8), number(9)};
    const int32_t levelRule = number(10), level1 = number(11), level2 = number(12);
    const char* texts[5] = {text(13), text(14), text(15), text(16), text(17)};

    // 23 bytes is the longest name accepted, the same limit as in QueueRequest::Name; a longer one
    // would go out cut short.
    if (std::strlen(name) >= kNameField) {
        std::fprintf(stderr,
                     "Battleground %d refused: its name \"%s\" is %zu bytes, at most %zu fit\n",
                     int(id), name, std::strlen(name), kNameField - 1);
        return 0;
    }
    if (g_entryQueueTable.size() >= kMaxEntries) {
        if (!s_capReported)
            std::fprintf(stderr, "Battleground %d and later refused: the table holds %zu\n",
                         int(id), kMaxEntries);
        s_capReported = true;
        return 0;
    }
    if (g_entryQueueTable.count(id))
        return 0;
    auto record = std::make_unique<EntryQueueInfo>();
    record->m_id = id;
    CopyText(record->m_name, name);
    CopyText(record->m_displayName, displayName);
    record->m_ownSideSize = ownSide;
    record->m_otherSideSize = otherSide;
    // The script's values have to lie in 0 to 255: only the low byte is kept, so 256 would be
    // stored as 0.
    for (int i = 0; i < 4; ++i)
        record->m_values[i] = uint8_t(values[i]);
    record->m_levelRule = uint8_t(levelRule);
    record->m_level1 = level1;
    record->m_level2 = level2;
    CopyText(record->m_rewardWin, texts[0]);
    CopyText(record->m_rewardDraw, texts[1]);
    CopyText(record->m_rewardLoss, texts[2]);
    CopyText(record->m_goal, texts[3]);
    CopyText(record->m_picture, texts[4]);
    g_entryQueueTable.emplace(id, std::move(record));
    return 0;
}

void CEntryQueueMgr::Clear() {
    m_current = nullptr;
    m_waiting = 0;
}

const char* CEntryQueueMgr::CurrentName() const {
    return m_current ? m_current->m_name : "";
}

void CEntryQueueMgr::ReqApply(int type, const char* name) {
    QueueRequest p(PACKET_CZ_ENTRY_QUEUE_APPLY);
    p.U16(2, uint32_t(type));
    p.Name(4, name);
    p.Post();
}

void CEntryQueueMgr::ReqStatus() {
    QueueRequest p(PACKET_CZ_ENTRY_QUEUE_QUERY);
    p.Name(2, CurrentName());
    p.Post();
}

void CEntryQueueMgr::ReqCancel() {
    QueueRequest p(PACKET_CZ_ENTRY_QUEUE_CANCEL);
    p.Name(2, CurrentName());
    p.Post();
}

void CEntryQueueMgr::ReqAnswer(int answer) {
    // Declining ends the wait at once, without a reply from the server; accepting leaves m_waiting
    // as it is.
    if (answer == kDecline)
        m_waiting = 0;
    QueueRequest p(PACKET_CZ_ENTRY_QUEUE_ANSWER);
    p.U8(2, uint32_t(answer));
    p.Name(3, CurrentName());
    // The offer's name follows directly on the 24 bytes of the current name: 3 + 24 = 27.
    p.Field(27, m_offerName);
    p.Post();
}

void CEntryQueueMgr::PrintEntryLine(const char* utf8Text, uint32_t colour,
                                    const char* packetName) const {
    std::string line = "[";
    // m_current wins over the packet's name, so a handler that drops it has to print first. With
    // neither an entry nor a name, just the brackets come before the text.
    if (m_current)
        line += m_current->m_displayName;
    else if (const EntryQueueInfo* named = FindEntryQueueByName(packetName))
        line += named->m_displayName;
    else if (packetName)
        line += packetName;
    line += "]";
    line += CodePageLiteral(utf8Text, kKoreanCodePage);
    g_windowMgr.SendMsg(kWndMgrChatLine, reinterpret_cast<intptr_t>(line.c_str()), colour, 0, 0);
}

void CEntryQueueMgr::OnApplyResult(const uint8_t* packet, size_t length) {
    const uint8_t result = ByteAt(packet, length, 2);
    if (result == 1) {
        if (g_windowMgr.GetWindow(kEntryQueueStandByWnd))
            g_windowMgr.DeleteWindow(kEntryQueueStandByWnd);
        else
            g_windowMgr.MakeWindow(kEntryQueueStandByWnd);
        Play("se_btg_request.wav");
        PrintEntryLine(" 전장에 입장 대기를 신청하셨습니다.", kQueuedColour,
                       NameAt(packet, length, 3).c_str());
        m_waiting = 1;
        return;
    }
    if (const char* text = TextOf(kApplyRefusals, result))
        Box(text);
}

void CEntryQueueMgr::OnQueueStatus(const uint8_t* packet, size_t length) {
    m_waiting = 1;
    UIWindow* window = g_windowMgr.GetWindow(kEntryQueueStandByWnd);
    if (!window)
        window = g_windowMgr.MakeWindow(kEntryQueueStandByWnd);
    const std::string name = NameAt(packet, length, 2);
    // With no entry current, the packet's name picks one, so later requests and chat lines can
    // name the battleground. An unknown name leaves it null, and the stand-by window is then
    // opened but not filled.
    if (!m_current)
        m_current = FindEntryQueueByName(name.c_str());
    // The head count is both sides together, 10 and 10 making 20; the position follows the name
    // field, 2 + 24 = 26.
    if (auto* standBy = dynamic_cast<UIEntryQueueStandByWnd*>(window); standBy && m_current)
        standBy->SetQueueInfo(name.c_str(), m_current->m_ownSideSize + m_current->m_otherSideSize,
                              Int32At(packet, length, 26));
    g_windowMgr.DeleteWindow(kEntryQueueWnd);
}

void CEntryQueueMgr::OnCancelResult(const uint8_t* packet, size_t length) {
    const uint8_t result = ByteAt(packet, length, 2);
    if (const char* text = TextOf(kCancelResults, result))
        Box(text);
    if (result == 1 || result == 14) {
        g_windowMgr.DeleteWindow(kEntryQueueStandByWnd);
        m_waiting = 0;
    }
    PrintEntryLine(" 전장 입장을 취소하였습니다.", kCancelledColour,
                   NameAt(packet, length, 3).c_str());
    // Dropped for every result code, and only after the chat line, which takes its display name
    // from it.
    m_current = nullptr;
}

void CEntryQueueMgr::OnQueueNotice(const uint8_t*, size_t) {}

void CEntryQueueMgr::OnQueueError(const uint8_t* packet, size_t length) {
    if (const char* text = TextOf(kQueueErrors, ByteAt(packet, length, 2)))
        Box(text);
}

void CEntryQueueMgr::OnEntryOffer(const uint8_t* packet, size_t length) {
    const std::string offer = NameAt(packet, length, 26);
    // The array is 25 bytes and cleared first, so a name that fills all 24 keeps a zero behind it.
    // ReqAnswer sends it back later, when the request window has been answered.
    std::memset(m_offerName, 0, sizeof m_offerName);
    std::memcpy(m_offerName, offer.data(), std::min(offer.size(), kNameField));
    if (g_windowMgr.GetWindow(kEntryQueueRequestWnd)) {
        g_windowMgr.DeleteWindow(kEntryQueueRequestWnd);
        return;
    }
    g_windowMgr.MakeWindow(kEntryQueueRequestWnd);
    Play("se_btg_ready.wav");
    PrintEntryLine(" 전장에 입장하시겠습니까?", kQueuedColour, NameAt(packet, length, 2).c_str());
}

void CEntryQueueMgr::OnAnswerResult(const uint8_t* packet, size_t length) {
    if (ByteAt(packet, length, 2) == 1)
        Play("se_btg_forward.wav");
}

void CEntryQueueMgr::OnQueueClear(const uint8_t*, size_t) {
    Clear();
}
