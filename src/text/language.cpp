/*
 * Keeps an edit field's text as code page bytes, with an anchor and a caret marking the selection,
 * and feeds it from keys, the clipboard and the input method. OnTextEditing stores the window
 * layer's composition in m_ime and then sends start, change and end messages through
 * HandleImeMessage, whose readers take their data from m_ime. Insertions and deletions go through
 * InsertText and DeleteSelection, which bring anchor and caret together again. The input language
 * can decide the code page for conversions and caret steps, and the last functions pick localized
 * paths and the charset prefix.
 */
#include "text/language.h"

#include "common/client_locale.h"

#include <algorithm>
#include <cstring>

#include "common/code_page.h"
#include "common/format.h"
#include "platform/code_page_convert.h"
#include "platform/secure_wipe.h"
#include "platform/window/window.h"
#include "text/language_env.h"
#include "text/language_host.h"
#include "text/token_text_files.h"

namespace {

// Bounds of the input method's strings once in the code page.
constexpr size_t kImeTextBytes = 256;
constexpr size_t kCandidateBytes = 255;
constexpr size_t kPathBufferBytes = 260;

// The two tables are used in turn, from primary language to charset to code page: 18 gives 129,
// which gives 949.
struct CharsetEntry {
    int primaryLanguage;
    int charset;
};

// Chinese (4) is decided by its sublanguage and is not in this table.
constexpr CharsetEntry kLanguageCharsets[] = {
    {17, 128}, {18, 129}, {8, 161},  {31, 162}, {42, 163}, {13, 177}, {1, 178},  {37, 186},
    {38, 186}, {39, 186}, {2, 204},  {25, 204}, {34, 204}, {35, 204}, {30, 222}, {5, 238},
    {14, 238}, {21, 238}, {24, 238}, {26, 238}, {27, 238}, {36, 238}, {47, 238},
};

struct CharsetCodePage {
    int charset;
    int codePage;
};

constexpr CharsetCodePage kCharsetCodePages[] = {
    {128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258},
    {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
};

struct UserLanguage {
    int primaryLanguage;
    const char* folder;
};

constexpr UserLanguage kUserLanguages[] = {
    {7, "german\\"},
    {16, "italian\\"},
    {22, "portuguese\\"},
    {31, "turkish\\"},
};

bool ShiftDown() {
    return LanguageHost().IsKeyDown(VK_SHIFT);
}

} // namespace

int LangIdToCharset(uint16_t langId) {
    // The low ten bits are the primary language and the rest the sublanguage: 0x0804 splits into 4
    // and 2 and gives 134, 0x0404 into 4 and 1 and gives 136.
    const int primary = langId & 0x3FF;
    if (primary == 4) {
        // Simplified for the PRC (2) and Singapore (4); traditional for the others.
        const int sub = langId >> 10;
        return sub == 2 || sub == 4 ? 134 : 136;
    }
    for (const CharsetEntry& entry : kLanguageCharsets) {
        if (entry.primaryLanguage == primary)
            return entry.charset;
    }
    // Charset 0 has no row in the code page table, so these languages end at 1252.
    return 0;
}

int CharsetToCodePage(int charset) {
    for (const CharsetCodePage& entry : kCharsetCodePages) {
        if (entry.charset == charset)
            return entry.codePage;
    }
    return 1252;
}

CLanguage::CLanguage() {
    // Read first, because UpdateCodePage may derive the code page from it.
    m_inputLangId = LanguageHost().GetKeyboardLangId();
    UpdateCodePage();
    const int userPrimary = LanguageHost().GetUserDefaultLangId() & 0x3FF;
    // English stands unless a row of kUserLanguages matches.
    m_userLangId = 9;
    m_langFolder = "english\\";
    for (const UserLanguage& entry : kUserLanguages) {
        if (entry.primaryLanguage == userPrimary) {
            m_userLangId = static_cast<uint16_t>(userPrimary);
            m_langFolder = entry.folder;
        }
    }
    // Comes after UpdateCodePage, which would overwrite it.
    if (g_serviceType == kServiceVietnam)
        m_codePage = 1258;
}

void CLanguage::UpdateCodePage() {
    m_codePage = static_cast<uint16_t>(
        LangTextMark() ? CharsetToCodePage(LangIdToCharset(m_inputLangId)) : LangCodePage());
}

// ---- subclass operations, base forms ----

const std::string& CLanguage::GetReadingString() {
    return m_reading;
}

int CLanguage::GetReadingLength() {
    return static_cast<int>(m_reading.size());
}

void CLanguage::OnImeKey(int) {}

// The remaining count bounds the step. With null or nothing left the pointer comes back unchanged,
// so a loop has to test the count itself.
const char* CLanguage::CharNext(const char* text, size_t remaining) const {
    if (!text || remaining == 0)
        return text;
    return text + code_page::CharNext(LangCodePage(), std::string_view(text, remaining), 0);
}

void CLanguage::UpdateComposition() {
    ReadCompositionString();
}

void CLanguage::OnStartComposition() {}

void CLanguage::OnEndComposition() {}

void CLanguage::OnCompositionChanged() {}

// The result is 0 for every message; handled alone tells the caller whether the message was used
// up here.
LRESULT CLanguage::HandleImeMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                    bool& handled) {
    handled = true;
    switch (message) {
    case WM_INPUTLANGCHANGE:
        m_inputLangId = static_cast<uint16_t>(lParam & 0xFFFF);
        UpdateCodePage();
        break;
    case WM_IME_STARTCOMPOSITION:
        OnStartComposition();
        // What is being composed replaces the selected text, so the selection goes at the start.
        DeleteSelection();
        break;
    case WM_IME_ENDCOMPOSITION:
        OnEndComposition();
        m_composition.clear();
        break;
    case WM_IME_COMPOSITION:
        // The flags are tested apart because one message can carry several, as the one from
        // OnTextEditing does.
        if (lParam & GCS_COMPSTR) {
            UpdateComposition();
            OnCompositionChanged();
        }
        if (lParam & GCS_CURSORPOS)
            ReadCompositionCursor();
        if (lParam & GCS_RESULTSTR)
            InsertResultString();
        break;
    case WM_IME_NOTIFY:
        if (wParam == IMN_OPENCANDIDATE || wParam == IMN_CHANGECANDIDATE) {
            ReadCandidateList();
        } else if (wParam == IMN_CLOSECANDIDATE) {
            m_candidateCount = 0;
        }
        break;
    case platform::WM_UTF8_EDITING:
        // The window layer's form of the composition messages.
        OnTextEditing(wParam ? reinterpret_cast<const char*>(wParam) : "",
                      static_cast<int>(lParam));
        break;
    case platform::WM_UTF8_TEXT:
        // Committed text ends a composition; its characters follow as WM_CHAR.
        if (m_ime.composing) {
            // The state is reset before the end message runs. The inner call gets a flag of its
            // own, as the outer one must end false for the commit message itself.
            bool ended = false;
            m_ime = ImeContext{};
            HandleImeMessage(nullptr, WM_IME_ENDCOMPOSITION, 0, 0, ended);
        }
        handled = false;
        break;
    default:
        handled = false;
        break;
    }
    return 0;
}

// ---- input method ----

void CLanguage::ReadCompositionString() {
    std::string text;
    code_page_convert::FromUtf8(m_codePage, m_ime.compositionUtf8, text);
    // The bound counts code page bytes, so it can be applied only after the conversion from UTF-8.
    text.resize(code_page::FitPrefix(m_codePage, text, kImeTextBytes));
    m_composition = text;
}

void CLanguage::ReadCompositionCursor() {
    m_compositionCursor = m_ime.cursor;
}

void CLanguage::InsertResultString() {
    std::string text;
    code_page_convert::FromUtf8(m_codePage, m_ime.resultUtf8, text);
    text.resize(code_page::FitPrefix(m_codePage, text, kImeTextBytes));
    // Emptied so that a repeated result message does not insert the same text twice.
    m_ime.resultUtf8.clear();
    InsertText(text.c_str());
}

void CLanguage::ReadCandidateList() {
    // The desktop's input methods draw their own candidate lists and report none.
    m_candidateCount = static_cast<int>(m_candidates.size());
    if (m_candidateCount <= 0)
        m_candidateCount = 0;
}

// The pointer holds until the next call, which reuses the buffer; an index out of range gives an
// empty string, not null. The count is tested beside the list because closing the list zeroes the
// count and leaves the entries.
const char* CLanguage::GetCandidate(int i) {
    m_candidateBuffer.clear();
    if (i < 0 || i >= m_candidateCount || i >= static_cast<int>(m_candidates.size())) {
        return m_candidateBuffer.c_str();
    }
    code_page_convert::FromUtf8(m_codePage, m_candidates[i], m_candidateBuffer);
    m_candidateBuffer.resize(code_page::FitPrefix(m_codePage, m_candidateBuffer, kCandidateBytes));
    return m_candidateBuffer.c_str();
}

void CLanguage::OnTextEditing(const std::string& utf8, int cursor) {
    bool handled = false;
    // Empty text ends a running composition and does nothing when there is none.
    if (utf8.empty()) {
        if (m_ime.composing) {
            m_ime = ImeContext{};
            HandleImeMessage(nullptr, WM_IME_ENDCOMPOSITION, 0, 0, handled);
        }
        return;
    }
    if (!m_ime.composing) {
        m_ime.composing = true;
        HandleImeMessage(nullptr, WM_IME_STARTCOMPOSITION, 0, 0, handled);
    }
    // Both fields must be stored before the message goes out, since its handling reads them back
    // from m_ime.
    m_ime.compositionUtf8 = utf8;
    m_ime.cursor = cursor;
    HandleImeMessage(nullptr, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS, handled);
}

// ---- the edit buffer ----

void CLanguage::ClearInput() {
    // Asked while m_ime still knows of the composition; the reset below forgets it.
    if (m_ime.composing)
        LanguageHost().CancelComposition();
    m_ime = ImeContext{};
    // The buffer may have held a password.
    platform::SecureWipe(m_text.data(), m_text.size());
    // Cleared only after the wipe, which takes its length from the text's size.
    m_text.clear();
    m_anchor = m_caret = 0;
    m_reading.clear();
    m_composition.clear();
    m_candidateCount = 0;
}

// Even a null text deletes the selection first. With "abcd" and the caret at 2, inserting "xy"
// gives "abxycd" and leaves the caret at 4.
void CLanguage::InsertText(const char* s) {
    DeleteSelection();
    if (!s)
        return;
    const size_t length = std::strlen(s);
    // DeleteSelection returns early when nothing is selected and leaves the caret unclamped, so it
    // is put in range here before the insert.
    m_caret = std::clamp(m_caret, 0, static_cast<int>(m_text.size()));
    m_text.insert(static_cast<size_t>(m_caret), s, length);
    m_caret += static_cast<int>(length);
    m_anchor = m_caret;
}

// The buffer is emptied before s is read, so s must not point into this object's own text.
void CLanguage::SetText(const char* s) {
    ClearInput();
    InsertText(s);
}

void CLanguage::DeleteSelection() {
    if (m_anchor == m_caret)
        return;
    const int size = static_cast<int>(m_text.size());
    // The selection may run either way: anchor 5 and caret 2 remove bytes 2 to 4.
    int start = std::clamp(std::min(m_anchor, m_caret), 0, size);
    int end = std::clamp(std::max(m_anchor, m_caret), 0, size);
    m_text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
    m_anchor = m_caret = start;
}

int CLanguage::GetSelection(int& anchor, int& caret) const {
    anchor = m_anchor;
    caret = m_caret;
    return m_caret;
}

// Orders the ends without clamping them; CopyToClipboard clamps them itself.
void CLanguage::GetOrderedSelection(int& start, int& end) const {
    start = std::min(m_anchor, m_caret);
    end = std::max(m_anchor, m_caret);
}

void CLanguage::SetSelection(int anchor, int caret) {
    const int size = static_cast<int>(m_text.size());
    m_anchor = std::clamp(anchor, 0, size);
    m_caret = std::clamp(caret, 0, size);
}

// Counts bytes, not characters, and moves in full or not at all: from caret 1 a move of 2 stays at
// 1.
void CLanguage::MoveCaretLeft(int n) {
    if (m_caret == 0)
        return;
    if (m_caret < 0) {
        m_caret = 0;
    } else if (m_caret - n >= 0) {
        m_caret -= n;
    }
    // With Shift held the anchor stays behind, which extends the selection.
    if (!ShiftDown())
        m_anchor = m_caret;
}

void CLanguage::MoveCaretRight(int n) {
    const int size = static_cast<int>(m_text.size());
    if (m_caret == size)
        return;
    if (m_caret > size) {
        m_caret = size;
    } else if (m_caret + n <= size) {
        m_caret += n;
    }
    if (!ShiftDown())
        m_anchor = m_caret;
}

// Goes back one character of the code page and leaves the anchor alone, so callers can use the gap
// between the two as a selection.
void CLanguage::StepCaretLeft() {
    if (m_caret == 0)
        return;
    if (m_caret < 0) {
        m_caret = 0;
        return;
    }
    m_caret =
        static_cast<int>(code_page::CharPrev(m_codePage, m_text, static_cast<size_t>(m_caret)));
}

void CLanguage::StepCaretRight() {
    const int size = static_cast<int>(m_text.size());
    if (m_caret == size)
        return;
    if (m_caret > size) {
        m_caret = size;
        return;
    }
    m_caret = static_cast<int>(
        code_page::CharNext(m_codePage, m_text, static_cast<size_t>(std::max(m_caret, 0))));
}

void CLanguage::OnChar(uint32_t character, LPARAM) {
    if (character == VK_BACK) {
        // With nothing selected, the step back selects the previous character for DeleteSelection
        // to remove. At the start of the text nothing moves, so nothing is deleted.
        if (m_anchor == m_caret)
            StepCaretLeft();
        DeleteSelection();
        return;
    }
    if (character < 32)
        return;
    // The lowest byte goes in first: 0xA1B0 inserts B0, then A1. The fifth byte stays zero and
    // ends the string that InsertText measures.
    char bytes[5] = {};
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((character >> (8 * i)) & 0xFF);
    InsertText(bytes);
}

void CLanguage::OnKeyDown(int virtualKey, LPARAM) {
    const int size = static_cast<int>(m_text.size());
    CLanguageHost& host = LanguageHost();
    // The Shift cases that move the caret leave the anchor, so the selection grows. Shift is
    // tested before Control, so with both held only this table applies.
    if (host.IsKeyDown(VK_SHIFT)) {
        switch (virtualKey) {
        case VK_END:
            m_caret = size;
            break;
        case VK_HOME:
            m_caret = 0;
            break;
        case VK_LEFT:
            StepCaretLeft();
            break;
        case VK_RIGHT:
            StepCaretRight();
            break;
        case VK_INSERT:
            PasteFromClipboard();
            break;
        case VK_DELETE:
            CutToClipboard();
            break;
        default:
            break;
        }
        return;
    }
    if (host.IsKeyDown(VK_CONTROL)) {
        switch (virtualKey) {
        case 'C':
            CopyToClipboard();
            break;
        case 'V':
            PasteFromClipboard();
            break;
        case 'X':
            CutToClipboard();
            break;
        default:
            break;
        }
        return;
    }
    switch (virtualKey) {
    case VK_END:
        m_anchor = m_caret = size;
        break;
    case VK_HOME:
        m_anchor = m_caret = 0;
        break;
    case VK_LEFT:
        StepCaretLeft();
        m_anchor = m_caret;
        break;
    case VK_RIGHT:
        StepCaretRight();
        m_anchor = m_caret;
        break;
    case VK_DELETE:
        // The mirror of Backspace: the step right selects the next character, and at the end of
        // the text nothing happens.
        if (m_anchor == m_caret)
            StepCaretRight();
        DeleteSelection();
        break;
    default:
        break;
    }
}

void CLanguage::CopyToClipboard() {
    int start = 0, end = 0;
    GetOrderedSelection(start, end);
    const int size = static_cast<int>(m_text.size());
    // substr throws for a start beyond the text, so the ends are clamped first; an empty range
    // then leaves the clipboard as it was.
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    if (start == end)
        return;
    // Password mode copies one star for each selected byte in place of the text.
    std::string bytes = m_passwordMode ? std::string(static_cast<size_t>(end - start), '*')
                                       : m_text.substr(static_cast<size_t>(start),
                                                       static_cast<size_t>(end - start));
    std::string utf8;
    code_page_convert::ToUtf8(m_codePage, bytes, utf8);
    LanguageHost().SetClipboardText(utf8);
}

void CLanguage::CutToClipboard() {
    // The copy must come first, as it reads the bytes that the deletion removes.
    CopyToClipboard();
    DeleteSelection();
}

void CLanguage::PasteFromClipboard() {
    std::string utf8;
    // When the host gives no text, the selection survives; otherwise InsertText replaces it.
    if (!LanguageHost().GetClipboardText(utf8))
        return;
    std::string text;
    code_page_convert::FromUtf8(m_codePage, utf8, text);
    // A zero byte ends a clipboard text, as it does in the buffer.
    InsertText(text.c_str());
}

// The composition is shown at the caret without entering m_text: "abcd" with the caret at 2 and
// "x" being composed reads "abxcd".
void CLanguage::GetDisplayText(std::string& out) const {
    out = m_text;
    if (!m_composition.empty()) {
        const size_t at = std::min(static_cast<size_t>(std::max(m_caret, 0)), out.size());
        out.insert(at, m_composition);
    }
}

// ---- service ----

const char* CLanguage::LocalizePath(const char* name) {
    if (!name)
        return name;
    const int serviceType = g_serviceType;
    if (serviceType == kServiceKorea || serviceType == kServiceJapan)
        return name;
    std::string path = m_langFolder + name;
    // The original path buffer holds 259 bytes and a terminating zero.
    if (path.size() >= kPathBufferBytes)
        return name;
    const std::string_view view(name);
    bool present = false;
    // Names containing ".txt" or ".xml" are looked up as files, all others as resources.
    if (view.find(".txt") != std::string_view::npos ||
        view.find(".xml") != std::string_view::npos) {
        present = TextFiles().FileExists(path);
    } else {
        present = TextFiles().ResourceExists(path);
    }
    if (!present)
        return name;
    m_pathBuffer = std::move(path);
    return m_pathBuffer.c_str();
}

const char* CLanguage::GetCharsetPrefix(bool ofUserLanguage) {
    m_prefixBuffer.clear();
    if (LangTextMark()) {
        // The charset is written as two hex digits, so 129 gives "|81"; without the text mark the
        // prefix is empty.
        m_prefixBuffer =
            FormatString("|%02x", LangIdToCharset(ofUserLanguage ? m_userLangId : m_inputLangId));
    }
    return m_prefixBuffer.c_str();
}
