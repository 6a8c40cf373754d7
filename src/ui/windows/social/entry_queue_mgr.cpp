#include "ui/windows/social/entry_queue_mgr.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "app/sound_play_wave.h"
#include "platform/code_page_convert.h"
#include "ui/framework/ui_singletons.h"
#include "ui/framework/ui_window_mgr.h"
#include "ui/framework/window_ids.h"

CEntryQueueMgr* CEntryQueueMgr::s_instance = nullptr;

namespace {

constexpr int kKoreanCodePage = 949;
constexpr size_t kNameField = 24;
constexpr uint32_t kQueuedColour = 0x4763FF;
constexpr uint32_t kCancelledColour = 0x0000FF;

uint8_t ByteAt(const uint8_t* packet, size_t length, size_t at) {
    return packet && at < length ? packet[at] : 0;
}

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

} // namespace

CEntryQueueMgr::CEntryQueueMgr() = default;

bool CEntryQueueMgr::CreateInstance() {
    if (s_instance)
        return false;
    // Only an allocation failure counts here.
    s_instance = new (std::nothrow) CEntryQueueMgr();
    return s_instance != nullptr;
}

CEntryQueueMgr* CEntryQueueMgr::GetInstance() {
    return s_instance;
}

void CEntryQueueMgr::DeleteInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void CEntryQueueMgr::AddEntry(const EntryQueueInfo& info) {
    m_entries.emplace(info.id, info);
}

void CEntryQueueMgr::SetCurrentEntry(int id) {
    const auto it = m_entries.find(id);
    m_current = it == m_entries.end() ? nullptr : &it->second;
}

void CEntryQueueMgr::PrintEntryLine(const char* utf8Text, uint32_t colour) const {
    std::string line = "[";
    if (m_current)
        line += m_current->displayName;
    line += "]";
    line += CodePageLiteral(utf8Text, kKoreanCodePage);
    g_windowMgr.SendMsg(1, reinterpret_cast<intptr_t>(line.c_str()), colour, 0, 0);
}

void CEntryQueueMgr::OnApplyResult(const uint8_t* packet, size_t length) {
    const uint8_t result = ByteAt(packet, length, 2);
    if (result == 1) {
        if (g_windowMgr.GetWindow(kEntryQueueStandByWnd))
            g_windowMgr.DeleteWindow(kEntryQueueStandByWnd);
        else
            g_windowMgr.MakeWindow(kEntryQueueStandByWnd);
        m_queueName = NameAt(packet, length, 3);
        Play("se_btg_request.wav");
        PrintEntryLine(" 전장에 입장 대기를 신청하셨습니다.", kQueuedColour);
        m_waiting = 1;
        return;
    }
    if (const char* text = TextOf(kApplyRefusals, result))
        Box(text);
}

void CEntryQueueMgr::OnQueueStatus(const uint8_t* packet, size_t length) {
    m_waiting = 1;
    if (!g_windowMgr.GetWindow(kEntryQueueStandByWnd))
        g_windowMgr.MakeWindow(kEntryQueueStandByWnd);
    const std::string name = NameAt(packet, length, 2);
    if (!m_current) {
        for (const auto& [id, entry] : m_entries) {
            if (entry.name == name) {
                m_current = &entry;
                break;
            }
        }
    }
    // Kept for the stand-by window, which shows them while it is open.
    if (m_current) {
        m_queueName = name;
        m_queueSize = m_current->ownSideSize + m_current->otherSideSize;
        m_queuePosition = Int32At(packet, length, 26);
    }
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
    PrintEntryLine(" 전장 입장을 취소하였습니다.", kCancelledColour);
    m_current = nullptr;
}

void CEntryQueueMgr::OnQueueNotice(const uint8_t*, size_t) {}

void CEntryQueueMgr::OnQueueError(const uint8_t* packet, size_t length) {
    if (const char* text = TextOf(kQueueErrors, ByteAt(packet, length, 2)))
        Box(text);
}

void CEntryQueueMgr::OnEntryOffer(const uint8_t* packet, size_t length) {
    m_offerName = NameAt(packet, length, 26);
    if (g_windowMgr.GetWindow(kEntryQueueRequestWnd)) {
        g_windowMgr.DeleteWindow(kEntryQueueRequestWnd);
        return;
    }
    g_windowMgr.MakeWindow(kEntryQueueRequestWnd);
    Play("se_btg_ready.wav");
    PrintEntryLine(" 전장에 입장하시겠습니까?", kQueuedColour);
}

void CEntryQueueMgr::OnAnswerResult(const uint8_t* packet, size_t length) {
    if (ByteAt(packet, length, 2) == 1)
        Play("se_btg_forward.wav");
}

void CEntryQueueMgr::OnQueueClear(const uint8_t*, size_t) {
    m_current = nullptr;
    m_waiting = 0;
}
