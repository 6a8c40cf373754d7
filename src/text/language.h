#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32_defs.h"

// The language object: the program's single edit buffer (text, caret, selection), typed keys and
// characters, input-method composition, the clipboard, and the service's code page and language
// folder. Texts are bytes in m_codePage.
class CLanguage {
public:
    CLanguage();
    virtual ~CLanguage() = default;

    // ---- operations the subclasses change ----
    virtual const std::string& GetReadingString();
    virtual int GetReadingLength();
    virtual void OnImeKey(int virtualKey);
    virtual LRESULT HandleImeMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     bool& handled);
    // The next character boundary after text within remaining bytes, in the global code page.
    // Never text itself while remaining is not 0.
    virtual const char* CharNext(const char* text, size_t remaining) const;
    virtual void UpdateComposition();
    virtual void OnStartComposition();
    virtual void OnEndComposition();
    virtual void OnCompositionChanged();

    // Non-zero while an input-method composition is in progress.
    int IsComposing() const { return m_ime.composing ? 1 : 0; }

    // ---- the edit buffer ----
    void ClearInput();
    void InsertText(const char* s);
    void SetText(const char* s);
    void DeleteSelection();
    int GetSelection(int& anchor, int& caret) const;
    void GetOrderedSelection(int& start, int& end) const;
    void SetSelection(int anchor, int caret);
    void SetPasswordMode(bool flag) { m_passwordMode = flag; }
    void MoveCaretLeft(int n);
    void MoveCaretRight(int n);
    void StepCaretLeft();
    void StepCaretRight();
    void OnChar(uint32_t character, LPARAM lParam);
    void OnKeyDown(int virtualKey, LPARAM lParam);
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void GetDisplayText(std::string& out) const;

    const std::string& GetText() const { return m_text; }
    int GetCaret() const { return m_caret; }
    int GetAnchor() const { return m_anchor; }
    const std::string& GetComposition() const { return m_composition; }
    int GetCompositionCursor() const { return m_compositionCursor; }

    // ---- input method ----
    void InsertResultString();
    void ReadCompositionCursor();
    void ReadCandidateList();
    int GetCandidateCount() const { return m_candidateCount; }
    int GetCandidateSelection() const { return m_candidateSelection; }
    const char* GetCandidate(int i);

    // The window layer's composition text (empty when it ends) with its cursor in characters:
    // drives HandleImeMessage as the input-method messages would.
    void OnTextEditing(const std::string& utf8, int cursor);

    // ---- service ----
    const char* LocalizePath(const char* name);
    const char* GetCharsetPrefix(bool ofUserLanguage);
    void SetLanguageFolder(const char* folder) { m_langFolder = folder ? folder : ""; }
    const std::string& GetLanguageFolder() const { return m_langFolder; }
    uint16_t GetUserLangId() const { return m_userLangId; }
    void SetUserLangId(uint16_t langId) { m_userLangId = langId; }
    int GetCodePage() const { return m_codePage; }

protected:
    void UpdateCodePage();
    // Reads the composition into m_composition, converted and bounded.
    void ReadCompositionString();

    struct ImeContext {
        bool composing = false;
        std::string compositionUtf8;
        int cursor = 0;
        std::string resultUtf8;
    };

    // Candidates as the input method gave them (UTF-8); the desktop reports none.
    std::vector<std::string> m_candidates;
    int m_candidateCount = 0;
    int m_candidateSelection = 0;
    std::string m_text;
    int m_caret = 0;
    int m_anchor = 0;
    std::string m_reading;
    std::string m_composition;
    int m_compositionCursor = 0;
    bool m_passwordMode = false;
    uint16_t m_inputLangId = 0;
    uint16_t m_codePage = 0;
    std::string m_langFolder;
    uint16_t m_userLangId = 9;

    ImeContext m_ime;
    std::string m_candidateBuffer;
    std::string m_pathBuffer;
    std::string m_prefixBuffer;
};

// GDI charset of a Windows language id (primary language in the low 10 bits).
int LangIdToCharset(uint16_t langId);
// Windows code page of a GDI charset; 1252 for every charset not known.
int CharsetToCodePage(int charset);
